// The help window on the program's real help file: every help context lands on its page, and the
// contents, index, topics, history and closing work as a user expects.

#include "HelpContexts.h"
#include "THelpSystem.h"
#include "THelpWindow.h"
#include "THelpWindowViewer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEngineCore>
#include <QListView>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <memory>

namespace {

// Path of the built help file; initTestCase checks that it exists before any test uses it.
const QString HelpFile = QStringLiteral(VANTREL_HELP_FILE);

// Drops the fragment and keeps the last path part, so a page URL with or without an anchor
// compares equal to a plain name such as "options.html".
QString PageName(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment).fileName();
}

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyContextLandsOnItsPage_data();
    void everyContextLandsOnItsPage();
    void unknownContextOpensTheContents();
    void everyPageOfTheContentsExists();
    void topicsOpenTheirPage();
    void contentsFollowTheShownPage();
    void keywordOpensTheIndex();
    void backAndForwardRetraceThePages();
    void linksBetweenPagesWork();
    void helpFileThatIsNotHelpGivesNoWindow();
    void viewerReusesOneWindowAndClosesIt();
    void helpFromAModalDialogIsNotBlocked();
    void opensNoLargerThanTheScreen();
};

void HelpWindowTest::initTestCase() {
    QVERIFY2(QFile::exists(HelpFile), qPrintable(HelpFile));
}

// Each row ties a context to the page it must open and to the text that page starts with, which
// checks the file's context mapping end to end.
void HelpWindowTest::everyContextLandsOnItsPage_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("heading"); // words the page's first heading starts with
    QTest::newRow("1 help") << HelpContext::Help << QStringLiteral("index.html")
                            << QStringLiteral("Vantrel Diff: getting started");
    QTest::newRow("6 what's new") << HelpContext::WhatsNew << QStringLiteral("whats-new.html")
                                  << QStringLiteral("What's new");
    QTest::newRow("7 tutorial") << HelpContext::Tutorial << QStringLiteral("tutorial.html")
                                << QStringLiteral("Tutorial");
    QTest::newRow("10 main window") << HelpContext::MainWindow << QStringLiteral("main-window.html")
                                    << QStringLiteral("The main window");
    QTest::newRow("12 options") << HelpContext::Options << QStringLiteral("options.html")
                                << QStringLiteral("Options");
    QTest::newRow("13 command line")
        << HelpContext::CommandLine << QStringLiteral("command-line.html")
        << QStringLiteral("The command line");
    QTest::newRow("30 open files") << HelpContext::OpenFiles << QStringLiteral("open-files.html")
                                   << QStringLiteral("Opening files");
    QTest::newRow("40 folders") << HelpContext::FolderComparison << QStringLiteral("folders.html")
                                << QStringLiteral("Comparing folders");
}

void HelpWindowTest::everyContextLandsOnItsPage() {
    QFETCH(int, context);
    QFETCH(QString, page);
    QFETCH(QString, heading);
    // Each row opens its own window directly on the help file, with no help system involved.
    THelpWindow window(HelpFile);
    QVERIFY(window.IsValid());
    QVERIFY(window.ShowContext(context));
    QCOMPARE(PageName(window.CurrentPage()), page);
    // The page text is read from the window's browser, found by its object name, so renaming that
    // widget breaks these tests.
    const auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("browser_page"));
    QVERIFY(browser != nullptr);
    // On failure, the message shows the first 80 characters of what is actually shown.
    QVERIFY2(browser->toPlainText().startsWith(heading),
             qPrintable(browser->toPlainText().left(80)));
}

// An unknown context returns false but still moves to the start page without switching to the
// index, and context 0 maps to no page at all.
void HelpWindowTest::unknownContextOpensTheContents() {
    THelpWindow window(HelpFile);
    QVERIFY(!window.ShowContext(999));
    QCOMPARE(PageName(window.CurrentPage()), QStringLiteral("index.html"));
    QVERIFY(!window.IsIndexShown());
    QVERIFY(window.PageForContext(0).isEmpty());
}

void HelpWindowTest::everyPageOfTheContentsExists() {
    // Every entry of the table of contents and of the index opens a page that is in the file.
    QTemporaryDir folder;
    // Registers the help file in a collection of its own inside a temporary folder, so its pages
    // can be read straight from the engine.
    QHelpEngineCore engine(folder.filePath(QStringLiteral("check.qhc")));
    // The collection must be writable for registerDocumentation to succeed.
    engine.setReadOnly(false);
    engine.setUsesFilterEngine(true);
    QVERIFY(engine.setupData());
    QVERIFY(engine.registerDocumentation(HelpFile));
    // Pages are listed under the namespace stored in the help file, with no filter attributes, and
    // only html files are included.
    const QString space = QHelpEngineCore::namespaceName(HelpFile);
    const QList<QUrl> files = engine.files(space, QString(), QStringLiteral("html"));
    // At least 11 pages are expected; on failure, the message gives the count found.
    QVERIFY2(files.size() >= 11, qPrintable(QString::number(files.size())));
    for (const QUrl& file : files) {
        const QString text = QString::fromUtf8(engine.fileData(file));
        QVERIFY2(text.contains(QStringLiteral("<h1>")), qPrintable(file.toString()));
        // Each link to another page names a page that is in the file.
        qsizetype at = 0;
        // Scans the raw HTML for each href attribute. Moving at past the opening quote lets the
        // next search resume after this link, including after a skipped one.
        while ((at = text.indexOf(QStringLiteral("href=\""), at)) >= 0) {
            at += 6;
            // The target runs from just after the opening quote up to the next double quote.
            const QString target = text.mid(at, text.indexOf(QLatin1Char('"'), at) - at);
            // Web and mail links point outside the help file, so they are skipped.
            if (target.startsWith(QStringLiteral("http")) ||
                target.startsWith(QStringLiteral("mailto")))
                continue;
            // Relative targets are resolved against the page's own URL, and the fragment is
            // removed because fileData looks up whole files. Empty data means the linked page is
            // not in the file.
            const QUrl resolved = file.resolved(QUrl(target)).adjusted(QUrl::RemoveFragment);
            QVERIFY2(!engine.fileData(resolved).isEmpty(),
                     qPrintable(file.fileName() + QStringLiteral(" -> ") + target));
        }
    }
}

// A topic names a page inside the help file, optionally with an anchor. A missing page returns
// false and leaves the last page shown, here options.html.
void HelpWindowTest::topicsOpenTheirPage() {
    THelpWindow window(HelpFile);
    QVERIFY(window.ShowTopic(QStringLiteral("binary.html")));
    QCOMPARE(PageName(window.CurrentPage()), QStringLiteral("binary.html"));
    QVERIFY(window.ShowTopic(QStringLiteral("options.html#fonts")));
    QCOMPARE(window.CurrentPage().fragment(), QStringLiteral("fonts"));
    QVERIFY(!window.ShowTopic(QStringLiteral("no-such-page.html")));
    QCOMPARE(PageName(window.CurrentPage()), QStringLiteral("options.html"));
}

// The contents tree's current item must follow the shown page, whether that page was reached
// through ShowTopic or through the browser's history.
void HelpWindowTest::contentsFollowTheShownPage() {
    THelpWindow window(HelpFile);
    window.show();
    auto* contents = window.findChild<QTreeView*>(QStringLiteral("tree_contents"));
    QVERIFY(contents != nullptr);
    const auto marked = [contents] {
        const QModelIndex current = contents->currentIndex();
        return current.isValid() ? current.data().toString() : QString();
    };
    // The contents are built in the background; once there, they mark the page shown.
    QVERIFY(window.ShowTopic(QStringLiteral("printing.html")));
    // QTRY_VERIFY polls because the tree is filled later. The checks after it need no wait, since
    // the tree is then already built.
    QTRY_VERIFY(!marked().isEmpty());
    const QString printing = marked();
    QVERIFY(window.ShowTopic(QStringLiteral("binary.html")));
    QVERIFY(!marked().isEmpty());
    QVERIFY(marked() != printing);
    // Whatever way a page is reached: here by going back.
    auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("browser_page"));
    QVERIFY(browser != nullptr);
    browser->backward();
    QCOMPARE(marked(), printing);
}

// ShowKeyword switches to the index and puts the keyword into its text. Choosing the selected
// entry then opens the page it points to, here the find anchor of the main window page.
void HelpWindowTest::keywordOpensTheIndex() {
    THelpWindow window(HelpFile);
    window.show();
    window.ShowKeyword(QStringLiteral("Find"));
    QVERIFY(window.IsIndexShown());
    QCOMPARE(window.IndexText(), QStringLiteral("Find"));
    auto* index = window.findChild<QListView*>(QStringLiteral("list_index"));
    QVERIFY(index != nullptr);
    // The index is built in the background; once there, the keyword is selected.
    QTRY_COMPARE(index->currentIndex().data().toString(), QStringLiteral("Find"));
    // Emitting activated has the same effect as the user choosing the entry.
    Q_EMIT index->activated(index->currentIndex());
    QCOMPARE(PageName(window.CurrentPage()), QStringLiteral("main-window.html"));
    QCOMPARE(window.CurrentPage().fragment(), QStringLiteral("find"));
}

// The history starts empty, so Back is disabled before any page is shown. Three context pages then
// give two steps back and, after those, one forward.
void HelpWindowTest::backAndForwardRetraceThePages() {
    THelpWindow window(HelpFile);
    auto* back = window.findChild<QAction*>(QStringLiteral("act_back"));
    auto* forward = window.findChild<QAction*>(QStringLiteral("act_forward"));
    QVERIFY(back != nullptr && forward != nullptr);
    QVERIFY(!back->isEnabled());
    window.ShowContext(HelpContext::Help);
    window.ShowContext(HelpContext::Options);
    window.ShowContext(HelpContext::CommandLine);
    QVERIFY(back->isEnabled());
    back->trigger();
    QCOMPARE(PageName(window.CurrentPage()), QStringLiteral("options.html"));
    back->trigger();
    QCOMPARE(PageName(window.CurrentPage()), QStringLiteral("index.html"));
    QVERIFY(!back->isEnabled());
    QVERIFY(forward->isEnabled());
    forward->trigger();
    QCOMPARE(PageName(window.CurrentPage()), QStringLiteral("options.html"));
}

// A link click in the browser is handled by the window, which loads the linked page from the help
// file. The emitted URL is relative, as links inside the pages are.
void HelpWindowTest::linksBetweenPagesWork() {
    THelpWindow window(HelpFile);
    window.ShowContext(HelpContext::Help);
    auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("browser_page"));
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("tutorial.html")));
    QCOMPARE(PageName(window.CurrentPage()), QStringLiteral("tutorial.html"));
    QVERIFY(browser->toPlainText().startsWith(QStringLiteral("Tutorial")));
}

// A file that is not a help file makes the window invalid and its requests fail, and the viewer
// then keeps no window at all.
void HelpWindowTest::helpFileThatIsNotHelpGivesNoWindow() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("vantreldiff.qch"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("not a help file");
    out.close();
    THelpWindow window(file);
    QVERIFY(!window.IsValid());
    QVERIFY(!window.ShowContext(HelpContext::Help));
    THelpWindowViewer viewer;
    viewer.ShowContext(file, HelpContext::Help);
    QVERIFY(viewer.Window() == nullptr);
}

// A help system made without a viewer uses a THelpWindowViewer, which the cast relies on. That
// viewer creates one window, reuses it for later requests and drops it on CloseAllHelp.
void HelpWindowTest::viewerReusesOneWindowAndClosesIt() {
    THelpSystem help;
    help.SetHelpFile(HelpFile);
    auto& viewer = static_cast<THelpWindowViewer&>(help.Viewer());
    ShowHelpContext(HelpContext::MainWindow);
    THelpWindow* window = viewer.Window();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(PageName(window->CurrentPage()), QStringLiteral("main-window.html"));
    // Closing the main window ends the program even while the help is open.
    QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
    // The contents request reuses the open window and does not change the page shown.
    ShowHelpContents();
    QCOMPARE(viewer.Window(), window);
    QCOMPARE(PageName(window->CurrentPage()), QStringLiteral("main-window.html"));
    CloseAllHelp();
    QVERIFY(viewer.Window() == nullptr);
    // After CloseAllHelp, no top-level widget may remain visible.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!widget->isVisible());
}

// A help window opened from inside a modal dialog must still accept mouse input, and it must stay
// open after the dialog has gone.
void HelpWindowTest::helpFromAModalDialogIsNotBlocked() {
    THelpSystem help;
    help.SetHelpFile(HelpFile);
    auto& viewer = static_cast<THelpWindowViewer&>(help.Viewer());
    QDialog dialog;
    bool opened = false;
    bool clickReachedHelp = false;
    QTimer::singleShot(0, &dialog, [&] {
        ShowHelpContext(HelpContext::OpenFiles);
        if (THelpWindow* window = viewer.Window()) {
            opened = true;
            // Mouse clicks on a window blocked by the modal dialog are dropped: a click on the
            // Index tab, sent the way the window system sends it, must switch to it.
            auto* tabs = window->findChild<QTabBar*>();
            if (tabs != nullptr && QTest::qWaitForWindowExposed(window)) {
                // Tab 1 must be the Index tab, since the click is expected to show the index. The
                // point is mapped into window coordinates because the click is sent to the window
                // handle.
                const QPoint at = tabs->mapTo(window, tabs->tabRect(1).center());
                QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
                clickReachedHelp = window->IsIndexShown();
            }
        }
        dialog.accept();
    });
    // The timer runs inside exec(), so the help opens while the dialog is modal. accept() ends
    // exec() even when no window opened, and opened then reports the failure.
    dialog.exec();
    QVERIFY(opened);
    QVERIFY(clickReachedHelp);
    // The help stays open after the dialog has gone.
    QVERIFY(viewer.Window() != nullptr && viewer.Window()->isVisible());
}

// Designed wider than the 800-pixel test screen: it opens inside the screen's available area.
void HelpWindowTest::opensNoLargerThanTheScreen() {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Guards the premise that the screen is narrower than the window's designed width; otherwise
    // the size checks below would pass without any shrinking.
    QVERIFY(available.width() < 900);
    THelpWindow window(HelpFile);
    QVERIFY(window.ShowContext(HelpContext::Help));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(window.width() <= available.width(), qPrintable(QString::number(window.width())));
    QVERIFY(window.height() <= available.height());
}

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
