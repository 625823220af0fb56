/*
 * Builds a fixed-size modal dialog with two file-name boxes, a mode list and Open, Cancel and Help
 * buttons, each placed from 96-dpi design sizes scaled through s(). Leaving the first box fills an
 * empty second box with the first name's folder. The second box's validator rejects a repeated
 * name or a file paired with a folder, and Open validates both boxes in tab order before
 * accepting. Drops on the dialog or on either box all end in FilesDropped, which fills one or both
 * boxes. ShowOpenFilesDialog copies the caller's values in, runs the dialog, and copies them back
 * only when the dialog is accepted.
 */
#include "Tform_open.h"

#include "GuardedClick.h"
#include "HelpContexts.h"
#include "ScreenScale.h"
#include "TCompareWorkflow.h"
#include "TFileDropFilter.h"
#include "THelpSystem.h"
#include "TKELFileName.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// Design sizes at 96 pixels per inch.
constexpr int ClientWidth = 373;
constexpr int ClientHeight = 159;
constexpr int BoxLeft = 56;
constexpr int BoxWidth = 300;
constexpr int BoxHeight = 20;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonTop = 128;

// Turns a design size into screen pixels; every position and size in this dialog goes through it,
// so the layout keeps its proportions on any screen.
int s(int pixels) {
    return ScaleForScreen(pixels);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(s(left), s(top));
    // The label takes the size of its text instead of a fixed width, so a larger font does not
    // clip it.
    label->resize(label->sizeHint());
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(s(left), s(ButtonTop), s(ButtonWidth), s(ButtonHeight));
    return button;
}

} // namespace

Tform_open::Tform_open(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("form_open"));
    setWindowTitle(Caption());
    // The size is fixed after scaling, so the user cannot resize the dialog and the hand-placed
    // controls never need to move.
    setFixedSize(s(ClientWidth), s(ClientHeight));

    lab_file_1 = MakeLabel(this, "lab_file_1", QStringLiteral("File 1"), 16, 20);
    edit_file_1 = CreateFileBox("edit_file_1", QStringLiteral("File 1"), 16);
    lab_file_2 = MakeLabel(this, "lab_file_2", QStringLiteral("File 2"), 16, 60);
    edit_file_2 = CreateFileBox("edit_file_2", QStringLiteral("File 2"), 56);
    // The first box reports when the user leaves it, and the second box asks for an extra check
    // that compares it with the first.
    edit_file_1->OnExit = [this](TKELFileName& sender) { edit_file_1Exit(sender); };
    edit_file_2->OnValidate = [this](TKELFileName& sender) { return edit_file_2Validate(sender); };

    lab_mode = MakeLabel(this, "lab_mode", QStringLiteral("Mode"), 14, 100);
    combo_mode = new QComboBox(this);
    combo_mode->setObjectName(QStringLiteral("combo_mode"));
    combo_mode->setEditable(false);
    combo_mode->setMaxVisibleItems(30);
    // Item i is the mode of ordinal i.
    combo_mode->addItems(
        {QStringLiteral("Auto"), QStringLiteral("Text"), QStringLiteral("Binary")});
    combo_mode->setGeometry(s(BoxLeft), s(96), s(145), s(21));
    combo_mode->setAccessibleName(QStringLiteral("Mode"));

    CreateButtons();
    // The tab order chains the inner edit fields, not the box widgets, so Tab lands straight in
    // the text.
    setTabOrder(edit_file_1->Edit(), edit_file_2->Edit());
    setTabOrder(edit_file_2->Edit(), combo_mode);
    setTabOrder(combo_mode, but_open);
    setTabOrder(but_open, but_cancel);
    setTabOrder(but_cancel, but_help);

    InstallHelpKey(this, HelpContext::OpenFiles);
    TakeDrops();
    // Centring comes last, after the fixed size is set, so it uses the final width and height.
    CentreOnScreen();
}

TKELFileName* Tform_open::CreateFileBox(const char* name, const QString& caption, int top) {
    auto* box = new TKELFileName(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(s(BoxLeft), s(top), s(BoxWidth), s(BoxHeight));
    box->Edit()->setAccessibleName(caption);
    box->Required = true;
    box->ValidateFile = true;
    // Two folders open a folder comparison.
    box->AcceptFolders = true;
    box->CompletePath = true;
    return box;
}

void Tform_open::CreateButtons() {
    but_open = MakeButton(this, "but_open", QStringLiteral("&Open"), 128);
    // As the default button, Open is clicked by Enter pressed in either box or in the mode list.
    but_open->setDefault(true);
    but_cancel = MakeButton(this, "but_cancel", QStringLiteral("Cancel"), 208);
    but_help = MakeButton(this, "but_help", QStringLiteral("&Help"), 288);
    ConnectGuardedClick(but_open, [this] { but_openClick(); });
    ConnectGuardedClick(but_cancel, [this] { reject(); });
    ConnectGuardedClick(but_help, [this] { but_helpClick(); });
}

void Tform_open::TakeDrops() {
    auto* dialogDrop = new TFileDropFilter(this, 2);
    // A drop on the dialog outside the boxes names no box, so FilesDropped chooses the first empty
    // one.
    dialogDrop->OnDropFiles = [this](const QStringList& names) { FilesDropped(nullptr, names); };
    // The edit field takes a drop itself, and the browse button passes its drops to the box.
    for (TKELFileName* box : {edit_file_1, edit_file_2}) {
        for (QWidget* target : {static_cast<QWidget*>(box->Edit()), static_cast<QWidget*>(box)}) {
            // Each filter captures its own box, so one file dropped on the second box goes there
            // even while the first box is empty.
            auto* boxDrop = new TFileDropFilter(target, 2);
            boxDrop->OnDropFiles = [this, box](const QStringList& names) {
                FilesDropped(box, names);
            };
        }
    }
}

void Tform_open::CentreOnScreen() {
    const QWidget* owner = parentWidget();
    // Centres on the owner's screen when there is an owner, otherwise on the primary screen; with
    // no screen at all the dialog stays where it is.
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // For example, an available area 1920 wide starting at 0 and a dialog 373 wide give a left
    // edge of (1920 - 373) / 2 = 773.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void Tform_open::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on every show, so the first box gets the focus with its text selected and typing
    // replaces the given name.
    edit_file_1->setFocus(Qt::OtherFocusReason);
    edit_file_1->Edit()->selectAll();
}

TDiffMode Tform_open::Mode() const {
    // currentIndex is -1 when nothing is selected; the clamp turns that into ordinal 0, the first
    // item, "Auto".
    return static_cast<TDiffMode>(std::max(0, combo_mode->currentIndex()));
}

void Tform_open::SetMode(TDiffMode mode) {
    // Relies on item i being the mode of ordinal i, as the list is filled in the constructor.
    combo_mode->setCurrentIndex(static_cast<int>(mode));
}

void Tform_open::but_openClick() {
    // In tab order; the first box that fails keeps the dialog open with the focus in it.
    for (TKELFileName* box : {edit_file_1, edit_file_2})
        if (!box->Validate())
            return;
    // Reached only when both boxes pass, so an accepted dialog always holds two checked names.
    accept();
}

void Tform_open::but_helpClick() {
    ShowHelpContext(HelpContext::OpenFiles);
}

void Tform_open::edit_file_1Exit(TKELFileName& sender) {
    // The second file is most often in the same folder: the user only types its name.
    if (edit_file_2->Text().isEmpty())
        edit_file_2->SetText(
            TKELFileName::FolderPart(sender.Text(), TKELFileName::NativePathStyle()));
}

QString Tform_open::edit_file_2Validate(TKELFileName& sender) {
    // Names are compared as typed and completed: letter case makes them different here.
    if (sender.Text() == edit_file_1->Text())
        return SameFilesMessage();
    // The two results differ when exactly one of the names is an existing folder, which means a
    // file paired with a folder.
    if (TCompareWorkflow::FolderExists(sender.Text()) !=
        TCompareWorkflow::FolderExists(edit_file_1->Text()))
        return FileAndFolderMessage();
    // An empty message is returned when neither check fails.
    return {};
}

void Tform_open::FilesDropped(TKELFileName* box, const QStringList& names) {
    if (names.isEmpty())
        return;
    TKELFileName* filled = box;
    // With two or more names the box the drop landed on is ignored; the first two names fill the
    // pair in order, any others are dropped, and the focus goes to the second box.
    if (names.size() >= 2) {
        edit_file_1->SetText(names.at(0));
        edit_file_2->SetText(names.at(1));
        filled = edit_file_2;
    } else {
        if (filled == nullptr)
            filled = edit_file_1->Text().isEmpty() ? edit_file_1 : edit_file_2;
        filled->SetText(names.at(0));
    }
    filled->setFocus(Qt::OtherFocusReason);
    filled->Edit()->selectAll();
}

bool ShowOpenFilesDialog(QString& name1, QString& name2, TDiffMode& mode, QWidget* parent) {
    // The form lives on the stack and is destroyed on return, so the results must be read out
    // before then.
    Tform_open form(parent);
    form.edit_file_1->SetText(name1);
    form.edit_file_2->SetText(name2);
    form.SetMode(mode);
    // On rejection the caller's name and mode arguments are left as they were.
    if (form.exec() != QDialog::Accepted)
        return false;
    name1 = form.edit_file_1->Text();
    name2 = form.edit_file_2->Text();
    mode = form.Mode();
    return true;
}
