/*
 * Implements the file-name box as a line edit with a browse button in a strip on its right, sized
 * for the screen and laid out again on each resize. The box filters the edit field's own events:
 * F4 browses, and leaving for another control of the window completes the name and then raises
 * OnExit. Validate and FailedCheck complete the name before testing that the file exists, so the
 * check sees the full name. Completion works on plain strings, following the path style of the
 * platform.
 */
#include "TKELFileName.h"

#include "ScreenScale.h"
#include "StandardDialogs.h"
#include "TCompareWorkflow.h"

#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace {

// Design sizes at 96 pixels per inch: the strip on the right that holds the browse button, and
// the button itself.
constexpr int ButtonStripWidth = 20;
constexpr int ButtonWidth = 17;

// With drives, ":" also ends a folder part, so "C:a.txt" has the folder part "C:".
bool IsSeparator(QChar c, TPathStyle style) {
    if (style == TPathStyle::Posix)
        return c == QLatin1Char('/');
    return c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':');
}

QChar FolderSeparator(TPathStyle style) {
    return style == TPathStyle::Posix ? QLatin1Char('/') : QLatin1Char('\\');
}

// A separator is added only when the folder lacks one: "C:\" with "a.txt" gives "C:\a.txt", and
// "C:\work" gives "C:\work\a.txt".
QString JoinFolder(const QString& folder, const QString& name, TPathStyle style) {
    const QChar separator = FolderSeparator(style);
    if (folder.endsWith(separator))
        return folder + name;
    return folder + separator + name;
}

QString CompleteDriveName(const QString& text, const QString& currentFolder) {
    QString name = text;
    const QString backslash = QStringLiteral("\\");
    // "\work\a.txt" names a folder on the current drive; "\\server\share" is whole already.
    if (name.startsWith(backslash) && !name.startsWith(QStringLiteral("\\\\")))
        name = currentFolder.left(currentFolder.indexOf(QLatin1Char('\\'))) + name;
    // Only a name with no separator at all is joined to the current folder: with "C:\work",
    // "a.txt" becomes "C:\work\a.txt", while "sub\a.txt" and "C:a.txt" are left as typed.
    if (TKELFileName::FolderPart(name, TPathStyle::Drives).isEmpty())
        name = JoinFolder(currentFolder, name, TPathStyle::Drives);
    return name;
}

} // namespace

TKELFileName::TKELFileName(QWidget* parent) : QWidget(parent) {
    FEdit = new QLineEdit(this);
    FEdit->setObjectName(QStringLiteral("edit"));
    FEdit->installEventFilter(this);
    FBrowse = new QToolButton(this);
    FBrowse->setObjectName(QStringLiteral("but_browse"));
    FBrowse->setText(QStringLiteral("..."));
    FBrowse->setToolTip(QStringLiteral("Select file"));
    // The focus stays in the edit field, so browsing is not leaving the box.
    FBrowse->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(FEdit);
    connect(FBrowse, &QToolButton::clicked, this, &TKELFileName::Browse);

    // The result is turned into the platform's separators so that a chosen name is written like a
    // typed one; a cancelled dialog gives empty text, which stays empty.
    ChooseFile = [](TKELFileName& box, const QString& initialFolder) {
        const QString chosen = QFileDialog::getOpenFileName(
            &box, QString(), initialFolder, QString(), nullptr, QFileDialog::DontResolveSymlinks);
        return QDir::toNativeSeparators(chosen);
    };
    LayoutParts();
}

QString TKELFileName::Text() const {
    return FEdit->text();
}

void TKELFileName::SetText(const QString& text) {
    FEdit->setText(text);
}

QString TKELFileName::InvalidMessage(const QString& name) {
    return QStringLiteral("File name \"") + name + QStringLiteral("\" is invalid");
}

TPathStyle TKELFileName::NativePathStyle() {
#ifdef Q_OS_WIN
    return TPathStyle::Drives;
#else
    return TPathStyle::Posix;
#endif
}

QString TKELFileName::CurrentFolder() {
    return QDir::toNativeSeparators(QDir::currentPath());
}

QString TKELFileName::CompleteFileName(const QString& text, const QString& currentFolder,
                                       TPathStyle style) {
    if (text.isEmpty())
        return text;
    if (style == TPathStyle::Drives)
        return CompleteDriveName(text, currentFolder);
    // A Posix name starting with "/" is already full; any other is joined, so "a.txt" in "/home"
    // becomes "/home/a.txt".
    if (text.startsWith(QLatin1Char('/')))
        return text;
    return JoinFolder(currentFolder, text, style);
}

QString TKELFileName::FolderPart(const QString& text, TPathStyle style) {
    // Scans back from the end to the last separator and keeps everything up to and including it.
    for (qsizetype i = text.size(); i > 0; --i)
        if (IsSeparator(text.at(i - 1), style))
            return text.left(i);
    return {};
}

void TKELFileName::CompleteText() {
    if (!CompletePath)
        return;
    const QString completed = CompleteFileName(Text(), CurrentFolder(), NativePathStyle());
    // The text is set only when completion changed it, so an unchanged name keeps its cursor and
    // undo history in the edit field.
    if (completed != Text())
        SetText(completed);
}

QString TKELFileName::FailedCheck() {
    // Required is tested on the raw text before completion; an empty box that is not required
    // skips the existence test and goes straight to OnValidate.
    if (Required && Text().isEmpty())
        return EmptyMessage();
    CompleteText();
    const QString text = Text();
    if (ValidateFile && !text.isEmpty() && !TCompareWorkflow::FileExists(text) &&
        !(AcceptFolders && TCompareWorkflow::FolderExists(text)))
        return InvalidMessage(text);
    if (OnValidate)
        return OnValidate(*this);
    return {};
}

bool TKELFileName::Validate() {
    const QString failure = FailedCheck();
    if (failure.isEmpty())
        return true;
    ShowError(failure);
    FocusAndSelect();
    return false;
}

void TKELFileName::FocusAndSelect() {
    FEdit->setFocus(Qt::OtherFocusReason);
    FEdit->selectAll();
}

void TKELFileName::Browse() {
    CompleteText();
    if (!ChooseFile)
        return;
    // The dialog starts in the folder of the completed name, or with no folder when the name has
    // none.
    const QString chosen = ChooseFile(*this, FolderPart(Text(), NativePathStyle()));
    // Cancelling leaves both the text and the focus as they were.
    if (chosen.isEmpty())
        return;
    SetText(chosen);
    FocusAndSelect();
}

bool TKELFileName::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FEdit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain F4 browses; returning true keeps the key from the edit field.
        if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
            Browse();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // Another window taking the focus (a message box, a menu, another program) is not
        // leaving the box; moving to another control of this window is.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            CompleteText();
            if (OnExit)
                OnExit(*this);
        }
    }
    // Every other event, including a FocusOut after OnExit, goes on to the edit field.
    return QWidget::eventFilter(watched, event);
}

void TKELFileName::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutParts();
}

void TKELFileName::LayoutParts() {
    // The strip is clamped to the widget's width so the edit field never gets a negative width,
    // and the button is centred in the strip: at 96 dpi the strip is 20 and the button 17, so the
    // button starts 1 pixel inside the strip.
    const int strip = std::min(ScaleForScreen(ButtonStripWidth), width());
    const int button = std::min(ScaleForScreen(ButtonWidth), strip);
    FEdit->setGeometry(0, 0, width() - strip, height());
    FBrowse->setGeometry(width() - strip + (strip - button) / 2, 0, button, height());
}
