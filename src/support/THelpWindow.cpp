/*
 * Shows a help file in a window of its own. The constructor registers the file in a help
 * collection kept in FCollectionFolder. It then builds a contents tree (tab 0) and a keyword index
 * (tab 1) beside a THelpBrowser page pane, plus a Back/Forward/Contents tool bar. Each public
 * request checks FValid first, so a window whose file could not be registered ignores requests.
 * Requests and clicks all end in OpenPage, which sets the browser's source, and the browser's
 * sourceChanged signal then marks the matching contents entry. The content and index models fill
 * in the background, so their "created" signals apply the marking and the keyword filter again.
 */
#include "THelpWindow.h"

#include "ScreenScale.h"
#include "THelpBrowser.h"
#include "TVersionInfo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

// The folder the help project puts its pages in (the .qhp's virtualFolder).
const QString VirtualFolder = QStringLiteral("doc");
const QString StartTopic = QStringLiteral("index.html");

QUrl WithoutFragment(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment);
}

} // namespace

THelpWindow::THelpWindow(const QString& helpFile, QWidget* parent)
    : QMainWindow(parent), FHelpFile(helpFile) {
    setWindowTitle(ProductWord() + QStringLiteral(" Help"));
    setObjectName(QStringLiteral("form_help"));
    // An open help window must not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Without a usable collection folder the window stays empty and FValid is not set here, so
    // each request below returns at once.
    if (!FCollectionFolder.isValid())
        return;
    // The collection file help.qhc lives in that folder. The engine stays in a unique_ptr until
    // every step that can fail has passed.
    auto engine = std::make_unique<QHelpEngine>(
        QDir(FCollectionFolder.path()).filePath(QStringLiteral("help.qhc")));
    FEngine = engine.get();
    // A file that cannot be registered also leaves the window empty, with FValid not set.
    if (!LoadHelpFile())
        return;
    BuildWidgets();
    BuildToolBar();
    // Children are destroyed in the order they were made: the views first, then their models.
    engine.release()->setParent(this);
    FValid = true;
    // As large as designed where the screen has room for it, at any scale factor.
    const QRect designed(QPoint(), QSize(ScaleForScreen(900), ScaleForScreen(640)));
    resize(FitIntoArea(designed, AvailableAreaFor(designed)).size());
}

THelpWindow::~THelpWindow() {
    // Without a window the engine was never handed to Qt and died with the constructor's scope.
    if (!FValid)
        FEngine = nullptr;
}

// Registers the .qch file by its absolute path. An empty namespace means the file could not be
// read as help. setReadOnly(false) lets setupData create or update the collection before
// registerDocumentation adds the file to it. FNamespace is kept for TopicUrl.
bool THelpWindow::LoadHelpFile() {
    const QString absolute = QFileInfo(FHelpFile).absoluteFilePath();
    FNamespace = QHelpEngineCore::namespaceName(absolute);
    if (FNamespace.isEmpty())
        return false;
    FEngine->setReadOnly(false);
    if (!FEngine->setupData())
        return false;
    return FEngine->registerDocumentation(absolute);
}

// The order in which the tabs are added fixes the tab numbers that ShowTableOfContents (0), and
// ShowKeyword and IsIndexShown (1), rely on.
void THelpWindow::BuildWidgets() {
    FTabs = new QTabWidget;
    FContents = new QTreeView;
    FContents->setObjectName(QStringLiteral("tree_contents"));
    FContents->setHeaderHidden(true);
    FContents->setModel(FEngine->contentModel());
    // Both activated and clicked open an entry, so a single click is enough; OpenPage ignores a
    // second request for the page already shown.
    connect(FContents, &QTreeView::activated, this, &THelpWindow::OpenContentsEntry);
    connect(FContents, &QTreeView::clicked, this, &THelpWindow::OpenContentsEntry);
    // The contents model fills in the background. Once it has, the top level is expanded and the
    // page already shown gets its mark, which MarkContentsEntry could not find earlier.
    connect(FEngine->contentModel(), &QHelpContentModel::contentsCreated, FContents, [this] {
        FContents->expandToDepth(0);
        MarkContentsEntry(FBrowser->source());
    });
    FTabs->addTab(FContents, QStringLiteral("&Contents"));

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    FIndexText = new QLineEdit;
    FIndexText->setObjectName(QStringLiteral("edit_index"));
    FIndexText->setPlaceholderText(QStringLiteral("Type the keyword to find"));
    FIndex = new QListView;
    FIndex->setObjectName(QStringLiteral("list_index"));
    FIndex->setModel(FEngine->indexModel());
    FIndex->setEditTriggers(QAbstractItemView::NoEditTriggers);
    indexLayout->addWidget(FIndexText);
    indexLayout->addWidget(FIndex);
    connect(FIndexText, &QLineEdit::textChanged, this, &THelpWindow::FilterIndex);
    // Enter in the keyword box opens the entry that FilterIndex made current.
    connect(FIndexText, &QLineEdit::returnPressed, this,
            [this] { OpenIndexEntry(FIndex->currentIndex()); });
    connect(FIndex, &QListView::activated, this, &THelpWindow::OpenIndexEntry);
    // The index is built in the background; a keyword asked for meanwhile is applied once it is.
    connect(FEngine->indexModel(), &QHelpIndexModel::indexCreated, this,
            [this] { FilterIndex(FIndexText->text()); });
    FTabs->addTab(indexPage, QStringLiteral("&Index"));

    // The browser is created without a parent; the splitter takes ownership when the browser is
    // added to it.
    FBrowser = new THelpBrowser(*FEngine, nullptr);
    FBrowser->setObjectName(QStringLiteral("browser_page"));
    // The contents mark the page shown, however it was reached.
    connect(FBrowser, &QTextBrowser::sourceChanged, this, &THelpWindow::MarkContentsEntry);

    auto* splitter = new QSplitter;
    splitter->addWidget(FTabs);
    splitter->addWidget(FBrowser);
    // Only the page pane grows when the window is resized.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ScaleForScreen(240), ScaleForScreen(660)});
    setCentralWidget(splitter);
}

void THelpWindow::BuildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setObjectName(QStringLiteral("toolbar_help"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QStyle* look = style();

    // Back and Forward start disabled and then follow the browser's history signals, so they are
    // enabled only while there is a page to go to.
    QAction* back =
        bar->addAction(look->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"));
    back->setObjectName(QStringLiteral("act_back"));
    back->setShortcuts(QKeySequence::Back);
    back->setEnabled(false);
    connect(back, &QAction::triggered, FBrowser, &QTextBrowser::backward);
    connect(FBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);

    QAction* forward =
        bar->addAction(look->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"));
    forward->setObjectName(QStringLiteral("act_forward"));
    forward->setShortcuts(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(forward, &QAction::triggered, FBrowser, &QTextBrowser::forward);
    connect(FBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    QAction* home =
        bar->addAction(look->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("C&ontents"));
    home->setObjectName(QStringLiteral("act_home"));
    // Contents switches to the contents tab and opens index.html, even over a page already shown.
    connect(home, &QAction::triggered, this, [this] {
        FTabs->setCurrentIndex(0);
        OpenPage(TopicUrl(StartTopic));
    });
}

// Context 7 gives "vantreldiff.context.7", the identifier the help file maps to a page.
QString THelpWindow::ContextIdentifier(int context) {
    return QStringLiteral("vantreldiff.context.") + QString::number(context);
}

QUrl THelpWindow::PageForContext(int context) const {
    if (!FValid)
        return {};
    // When several pages share an identifier, the first is taken; no page gives an empty URL,
    // which PageExists rejects.
    const QList<QHelpLink> links = FEngine->documentsForIdentifier(ContextIdentifier(context));
    return links.isEmpty() ? QUrl() : links.first().url;
}

QUrl THelpWindow::TopicUrl(const QString& topic) const {
    QString path = topic;
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return QUrl(QStringLiteral("qthelp://") + FNamespace + QLatin1Char('/') + VirtualFolder +
                QLatin1Char('/') + path);
}

bool THelpWindow::PageExists(const QUrl& url) const {
    // fileData is asked for the page without its fragment, because the file holds pages, not
    // anchors. An invalid URL, or a page with no data, counts as missing.
    return url.isValid() && !FEngine->fileData(WithoutFragment(url)).isEmpty();
}

void THelpWindow::OpenPage(const QUrl& url) {
    // Only a different source is set, so a repeated request for the page already shown does
    // nothing.
    if (FBrowser->source() != url)
        FBrowser->setSource(url);
}

bool THelpWindow::ShowContext(int context) {
    if (!FValid)
        return false;
    const QUrl page = PageForContext(context);
    // A context with no page mapped to it, or a page missing from the file, falls back to the
    // table of contents, and false tells the caller that nothing was found.
    if (!PageExists(page)) {
        ShowTableOfContents();
        return false;
    }
    OpenPage(page);
    return true;
}

void THelpWindow::ShowTableOfContents() {
    if (!FValid)
        return;
    FTabs->setCurrentIndex(0);
    // The page already shown is kept; only an empty pane gets the start page.
    if (FBrowser->source().isEmpty())
        OpenPage(TopicUrl(StartTopic));
}

bool THelpWindow::ShowTopic(const QString& topic) {
    if (!FValid)
        return false;
    const QUrl page = TopicUrl(topic);
    if (!PageExists(page)) {
        ShowTableOfContents();
        return false;
    }
    OpenPage(page);
    return true;
}

void THelpWindow::ShowKeyword(const QString& keyword) {
    if (!FValid)
        return;
    FTabs->setCurrentIndex(1);
    // setText emits textChanged only when the text actually changes, so FilterIndex is also called
    // directly to cover a repeated keyword. The focus then stays in the box so the user can go on
    // typing.
    FIndexText->setText(keyword);
    FilterIndex(keyword);
    FIndexText->setFocus();
    if (FBrowser->source().isEmpty())
        OpenPage(TopicUrl(StartTopic));
}

QUrl THelpWindow::CurrentPage() const {
    return FValid ? FBrowser->source() : QUrl();
}

bool THelpWindow::IsIndexShown() const {
    return FValid && FTabs->currentIndex() == 1;
}

QString THelpWindow::IndexText() const {
    return FValid ? FIndexText->text() : QString();
}

void THelpWindow::FilterIndex(const QString& text) {
    QHelpIndexModel* model = FEngine->indexModel();
    // While the index is still being built, filtering is skipped; the indexCreated connection
    // calls this again with the box's text.
    if (model->isCreatingIndex())
        return;
    // filter narrows the model to the matching keywords and returns the first match, which becomes
    // the current entry for Enter to open.
    const QModelIndex first = model->filter(text);
    if (first.isValid())
        FIndex->setCurrentIndex(first);
}

void THelpWindow::OpenIndexEntry(const QModelIndex& index) {
    if (!index.isValid())
        return;
    // The keyword is the entry's displayed text, and the first of its pages is opened.
    const QString keyword = index.data(Qt::DisplayRole).toString();
    const QList<QHelpLink> links = FEngine->documentsForKeyword(keyword);
    if (!links.isEmpty())
        OpenPage(links.first().url);
}

void THelpWindow::OpenContentsEntry(const QModelIndex& index) {
    const QHelpContentItem* item = FEngine->contentModel()->contentItemAt(index);
    // Entries with no page of their own (an invalid URL) are skipped.
    if (item != nullptr && item->url().isValid())
        OpenPage(item->url());
}

// Searches depth first, each parent before its children, and returns the first entry whose URL
// without its fragment equals page, so page must already have no fragment. An invalid index means
// that no entry matched.
QModelIndex THelpWindow::ContentsEntryOf(const QUrl& page, const QModelIndex& parent) const {
    const QHelpContentModel* model = FEngine->contentModel();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const QHelpContentItem* item = model->contentItemAt(index);
        if (item != nullptr && WithoutFragment(item->url()) == page)
            return index;
        const QModelIndex inner = ContentsEntryOf(page, index);
        if (inner.isValid())
            return inner;
    }
    return {};
}

void THelpWindow::MarkContentsEntry(const QUrl& url) {
    // The fragment is removed here too, so a browser at "options.html#colours" marks the entry for
    // options.html.
    const QModelIndex entry = ContentsEntryOf(WithoutFragment(url), QModelIndex());
    if (!entry.isValid()) {
        // A page with no entry clears the mark instead of leaving the previous page's entry
        // marked.
        FContents->clearSelection();
        FContents->setCurrentIndex(QModelIndex());
        return;
    }
    FContents->setCurrentIndex(entry);
    FContents->scrollTo(entry);
}
