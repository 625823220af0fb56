// The help system without a help window: choosing the help file, handing requests to the viewer,
// silence without a file, the Help menu's commands, F1 in forms and dialogs, the standard dialogs'
// Help button and the greeting at start-up.

#include "../TTempConfigFolder.h"
#include "TRecordingHelpViewer.h"

#include "HelpContexts.h"
#include "StandardDialogs.h"
#include "THelpActions.h"
#include "THelpSystem.h"
#include "TKELRegIniFile.h"
#include "TVersionInfo.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Creates any missing parent folders, then writes four bytes so the path exists as a non-empty
// file. A failed open leaves this helper through QVERIFY2 and fails the calling test with the path
// in the message.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("help");
}

// A help system with a recording viewer and an existing help file.
struct TRecordedHelp {
    // Declared first, so it is destroyed last: the help file stays on disk until after Help has
    // been destroyed.
    QTemporaryDir Folder;
    // Shared with the recording viewer, so the test can still read what the viewer received while
    // the help system owns that viewer.
    std::shared_ptr<QStringList> Log = std::make_shared<QStringList>();
    // Destroying it ends the help system, which asks its viewer to close, so a close entry is
    // appended at teardown. The tests compare the log before that happens.
    std::unique_ptr<THelpSystem> Help;
    QString File;

    // The help file is created before the help system is pointed at it, so that requests made by
    // the tests reach the viewer.
    TRecordedHelp() {
        File = Folder.filePath(QStringLiteral("vantreldiff.qch"));
        Touch(File);
        // While this system exists, it is the one the free ShowHelp functions reach, as
        // requestsReachTheViewerWithTheChosenFile shows.
        Help = std::make_unique<THelpSystem>(std::make_unique<TRecordingHelpViewer>(Log));
        Help->SetHelpFile(File);
    }
    // Builds the line the recording viewer logs for a context request. For example, Context(10)
    // gives "context <File> 10".
    QString Context(int context) const {
        return QStringLiteral("context %1 %2").arg(File).arg(context);
    }
};

// Answers every standard dialog by pressing its Help button once, then OK.
class THelpPressingPresenter : public TDialogPresenter {
public:
    // Presses Help only when the request has a positive context and a callback to call. A request
    // with context 0 goes straight to OK, so ShowInformation with 0 adds nothing to the log.
    TDialogResult Present(const TDialogRequest& request) override {
        if (request.HelpContext > 0 && request.ShowHelp)
            request.ShowHelp(request.HelpContext);
        return {TDialogButton::Ok, false};
    }
};

// The key is built from the compiled company and product words. startupGreeting relies on
// GreetUserWithHelp reading and writing LastRun/Version under this same key.
void WriteLastRunVersion(const QString& version) {
    TKELRegIniFile settings(QStringLiteral("Software\\") + CompanyWord() + QStringLiteral("\\") +
                            ProductWord());
    settings.WriteString(QStringLiteral("LastRun"), QStringLiteral("Version"), version);
}

QString ReadLastRunVersion() {
    const TKELRegIniFile settings(QStringLiteral("Software\\") + CompanyWord() +
                                  QStringLiteral("\\") + ProductWord());
    return settings.ReadString(QStringLiteral("LastRun"), QStringLiteral("Version"),
                               QStringLiteral("<none>"));
}

} // namespace

class HelpSystemTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choosesTheHelpFile_data();
    void choosesTheHelpFile();
    void installedProgramFindsItsDataFolder();
    void requestsReachTheViewerWithTheChosenFile();
    void missingHelpFileMakesEveryRequestDoNothing_data();
    void missingHelpFileMakesEveryRequestDoNothing();
    void missingHelpFileShowsNoWindowAndNoMessage();
    void requestsWithoutHelpSystemDoNothing();
    void endOfHelpSystemClosesItsWindows();
    void helpMenuCommands_data();
    void helpMenuCommands();
    void f1OpensTheFormsContext_data();
    void f1OpensTheFormsContext();
    void f1InModalDialogOpensTheDialogsContextOnly();
    void dialogHelpButtonOpensItsContext();
    void startupGreeting_data();
    void startupGreeting();
};

// Each row creates the listed entries under a fresh root and names the path ChooseHelpFile must
// pick. Together the rows fix the order: the help/ folder first, then beside the program, then the
// installed folders.
void HelpSystemTest::choosesTheHelpFile_data() {
    QTest::addColumn<QStringList>("present"); // files (or folders ending in "/") that exist
    QTest::addColumn<QString>("expected");    // relative to the temporary root
    // program/ is the program's folder, data/ an installed help folder.
    QTest::newRow("help folder wins over beside the program")
        << QStringList{QStringLiteral("program/help/vantreldiff.qch"),
                       QStringLiteral("program/vantreldiff.qch")}
        << QStringLiteral("program/help/vantreldiff.qch");
    QTest::newRow("help folder wins over the installed folder")
        << QStringList{QStringLiteral("program/help/vantreldiff.qch"),
                       QStringLiteral("data/vantreldiff.qch")}
        << QStringLiteral("program/help/vantreldiff.qch");
    QTest::newRow("beside the program without a help folder")
        << QStringList{QStringLiteral("program/vantreldiff.qch")}
        << QStringLiteral("program/vantreldiff.qch");
    QTest::newRow("beside the program wins over the installed folder")
        << QStringList{QStringLiteral("program/vantreldiff.qch"),
                       QStringLiteral("data/vantreldiff.qch")}
        << QStringLiteral("program/vantreldiff.qch");
    QTest::newRow("installed folder when nothing is beside the program")
        << QStringList{QStringLiteral("data/vantreldiff.qch")}
        << QStringLiteral("data/vantreldiff.qch");
    // A folder that carries the help file's name is passed over, so the search needs a file, not
    // just an existing path.
    QTest::newRow("a folder of that name in help/ is not the file")
        << QStringList{QStringLiteral("program/help/vantreldiff.qch/"),
                       QStringLiteral("program/vantreldiff.qch")}
        << QStringLiteral("program/vantreldiff.qch");
    // When nothing is found, the path beside the program is still chosen, even though no file is
    // there.
    QTest::newRow("none present: beside the program")
        << QStringList{} << QStringLiteral("program/vantreldiff.qch");
    QTest::newRow("only folders present: beside the program")
        << QStringList{QStringLiteral("program/help/vantreldiff.qch/"),
                       QStringLiteral("program/vantreldiff.qch/")}
        << QStringLiteral("program/vantreldiff.qch");
}

void HelpSystemTest::choosesTheHelpFile() {
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    QTemporaryDir root;
    // The program folder is made in every row, including rows that list no entries, because it is
    // passed as the program's location.
    QDir(root.path()).mkpath(QStringLiteral("program"));
    for (const QString& entry : present) {
        // A trailing slash marks an entry as a folder to create rather than a file.
        if (entry.endsWith(QLatin1Char('/')))
            QVERIFY(QDir(root.path()).mkpath(entry));
        else
            Touch(root.filePath(entry));
    }
    // The data folder is passed as the only installed folder, whether or not the row created it.
    const QString chosen = ChooseHelpFile(root.filePath(QStringLiteral("program")),
                                          {root.filePath(QStringLiteral("data"))});
    // Native separators are turned into forward slashes before comparing, because
    // QTemporaryDir::filePath builds paths with forward slashes.
    QCOMPARE(QDir::fromNativeSeparators(chosen), root.filePath(expected));
}

void HelpSystemTest::installedProgramFindsItsDataFolder() {
    // Installed as <prefix>/bin/vantreldiff with the help in <prefix>/share/vantreldiff/help,
    // wherever the prefix has been moved to.
    const QStringList folders = InstalledHelpFolders(QStringLiteral("/opt/moved/bin"));
    QVERIFY(!folders.isEmpty());
    QCOMPARE(folders.first(), QStringLiteral("/opt/moved/share/vantreldiff/help"));
    // The same derivation is then tried on a real temporary prefix: ChooseHelpFile must find a
    // help file that exists only in the installed folder.
    QTemporaryDir prefix;
    Touch(prefix.filePath(QStringLiteral("share/vantreldiff/help/vantreldiff.qch")));
    const QString program = prefix.filePath(QStringLiteral("bin"));
    QCOMPARE(QDir::fromNativeSeparators(ChooseHelpFile(program, InstalledHelpFolders(program))),
             prefix.filePath(QStringLiteral("share/vantreldiff/help/vantreldiff.qch")));
}

// The four member calls must each return true, and the free ShowHelpContext must reach the same
// system, since it is the only one alive. The log must list all five requests in call order, with
// MainWindow logged as 10 and OpenFiles as 30.
void HelpSystemTest::requestsReachTheViewerWithTheChosenFile() {
    TRecordedHelp help;
    QVERIFY(help.Help->ShowContext(HelpContext::MainWindow));
    QVERIFY(help.Help->ShowTableOfContents());
    QVERIFY(help.Help->ShowTopic(QStringLiteral("options.html")));
    QVERIFY(help.Help->ShowKeyword(QStringLiteral("Fonts")));
    ShowHelpContext(HelpContext::OpenFiles);
    const QStringList expected{help.Context(10), QStringLiteral("contents ") + help.File,
                               QStringLiteral("topic %1 options.html").arg(help.File),
                               QStringLiteral("keyword %1 Fonts").arg(help.File), help.Context(30)};
    QCOMPARE(*help.Log, expected);
}

void HelpSystemTest::missingHelpFileMakesEveryRequestDoNothing_data() {
    QTest::addColumn<QString>("fileName"); // relative to a temporary folder; "" for empty text
    QTest::newRow("file missing") << QStringLiteral("vantreldiff.qch");
    QTest::newRow("a folder in its place") << QStringLiteral("folder/");
    QTest::newRow("no file name") << QString();
}

// The fixture first points at an existing file. Replacing it with a missing file, a folder or an
// empty name must turn every request off, so the earlier valid file is not kept.
void HelpSystemTest::missingHelpFileMakesEveryRequestDoNothing() {
    QFETCH(QString, fileName);
    TRecordedHelp help;
    QTemporaryDir other;
    QString file;
    // An empty row leaves the name empty. A row ending in a slash gets a real folder at that path,
    // and any other row names a path that is never created.
    if (!fileName.isEmpty()) {
        file = other.filePath(fileName);
        if (fileName.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(file));
    }
    help.Help->SetHelpFile(file);
    QVERIFY(!help.Help->ShowContext(HelpContext::Help));
    QVERIFY(!help.Help->ShowTableOfContents());
    QVERIFY(!help.Help->ShowTopic(QStringLiteral("index.html")));
    QVERIFY(!help.Help->ShowKeyword(QStringLiteral("Find")));
    // The free functions return nothing, so only the empty log shows that their requests were
    // dropped.
    ShowHelpContext(HelpContext::Options);
    ShowHelpContents();
    // On failure, the message lists whatever reached the viewer.
    QVERIFY2(help.Log->isEmpty(), qPrintable(help.Log->join(QLatin1Char('\n'))));
}

void HelpSystemTest::missingHelpFileShowsNoWindowAndNoMessage() {
    // The real viewer, a file that is missing and one that is not help at all: every command,
    // button and key leaves the screen as it was.
    QTemporaryDir folder;
    const QString notHelp = folder.filePath(QStringLiteral("vantreldiff.qch"));
    Touch(notHelp);
    // The same checks run once for a path that does not exist and once for a four-byte file that
    // is not a help file.
    for (const QString& file : {folder.filePath(QStringLiteral("missing.qch")), notHelp}) {
        // Built without a viewer argument, so it uses its own window viewer, which is the thing
        // that must stay hidden.
        THelpSystem help;
        help.SetHelpFile(file);
        QMainWindow window;
        InstallHelpKey(&window, HelpContext::MainWindow);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // All five Help menu actions are triggered directly, and then F1 is sent to the window
        // that carries the help key.
        const THelpActions actions = CreateHelpActions(&window);
        for (QAction* action : {actions.act_help, actions.act_help_topics, actions.act_tutorial,
                                actions.act_whats_new, actions.act_command_line})
            action->trigger();
        QTest::keyClick(&window, Qt::Key_F1);
        ShowHelpTopic(QStringLiteral("index.html"));
        ShowHelpKeyword(QStringLiteral("Find"));
        // A short wait lets any window that a request queued appear before the top-level widgets
        // are collected.
        QTest::qWait(50);
        QWidgetList shown;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget != &window)
                shown << widget;
        QVERIFY2(shown.isEmpty(), qPrintable(file));
    }
}

// Runs with no THelpSystem alive: every free function, CloseAllHelp included, must return without
// showing any window.
void HelpSystemTest::requestsWithoutHelpSystemDoNothing() {
    // Each TRecordedHelp in earlier test functions was destroyed on return, so no instance may be
    // left here.
    QVERIFY(THelpSystem::Instance() == nullptr);
    ShowHelpContext(HelpContext::Help);
    ShowHelpContents();
    ShowHelpTopic(QStringLiteral("index.html"));
    ShowHelpKeyword(QStringLiteral("Find"));
    CloseAllHelp();
    QWidgetList shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            shown << widget;
    QVERIFY(shown.isEmpty());
}

// The instance pointer follows the object's lifetime: it is set while the object exists, and on
// destruction it is cleared and the viewer is asked to close.
void HelpSystemTest::endOfHelpSystemClosesItsWindows() {
    auto log = std::make_shared<QStringList>();
    {
        THelpSystem help(std::make_unique<TRecordingHelpViewer>(log));
        QCOMPARE(THelpSystem::Instance(), &help);
    }
    // Exactly one close entry: destruction closes the viewer once and sends no other request.
    QCOMPARE(*log, QStringList{QStringLiteral("close")});
    QVERIFY(THelpSystem::Instance() == nullptr);
}

// Each row ties an action's object name to its caption, to one hint shared by its status tip and
// tool tip, and to the request that triggering it sends.
void HelpSystemTest::helpMenuCommands_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("request"); // "context <n>" or "contents"
    QTest::newRow("Help") << QStringLiteral("act_help") << QStringLiteral("Help")
                          << QStringLiteral("Help") << QStringLiteral("context 1");
    QTest::newRow("Help Topics") << QStringLiteral("act_help_topics")
                                 << QStringLiteral("Help Topics") << QStringLiteral("Help topics")
                                 << QStringLiteral("contents");
    QTest::newRow("Turorial") << QStringLiteral("act_tutorial") << QStringLiteral("Turorial")
                              << QStringLiteral("Tutorial") << QStringLiteral("context 7");
    QTest::newRow("Whats New") << QStringLiteral("act_whats_new") << QStringLiteral("Whats New")
                               << QStringLiteral("What's new") << QStringLiteral("context 6");
    QTest::newRow("Command Line") << QStringLiteral("act_command_line")
                                  << QStringLiteral("Command Line")
                                  << QStringLiteral("Command line") << QStringLiteral("context 13");
}

void HelpSystemTest::helpMenuCommands() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, request);
    TRecordedHelp help;
    QObject owner;
    const THelpActions actions = CreateHelpActions(&owner);
    // CreateHelpActions gives all five actions the owner as parent, so they can be found by name
    // and are deleted along with it.
    QCOMPARE(owner.findChildren<QAction*>().size(), 5);
    auto* action = owner.findChild<QAction*>(name);
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->statusTip(), hint);
    QCOMPARE(action->toolTip(), hint);
    action->trigger();
    // Splits the request at the first space. For example, "context 7" gives the kind "context" and
    // the number 7, compared as Context(7), while "contents" has no number.
    const QString kind = request.section(QLatin1Char(' '), 0, 0);
    const QString expected = kind == QStringLiteral("contents")
                                 ? QStringLiteral("contents ") + help.File
                                 : help.Context(request.section(QLatin1Char(' '), 1).toInt());
    QCOMPARE(*help.Log, QStringList{expected});
    // Only the Help action is checked for an icon.
    QVERIFY(!actions.act_help->icon().isNull()); // it also stands on the tool bar
}

void HelpSystemTest::f1OpensTheFormsContext_data() {
    QTest::addColumn<int>("context");
    QTest::newRow("main window") << HelpContext::MainWindow;
    QTest::newRow("options dialog") << HelpContext::Options;
    QTest::newRow("open-files dialog") << HelpContext::OpenFiles;
    QTest::newRow("folder comparison window") << HelpContext::FolderComparison;
    QTest::newRow("start-up wizard") << HelpContext::Help;
}

// The key is installed on the form, but F1 is sent to a focused line edit inside it, so the key
// must also work from a child widget.
void HelpSystemTest::f1OpensTheFormsContext() {
    QFETCH(int, context);
    TRecordedHelp help;
    QDialog form;
    InstallHelpKey(&form, context);
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new QLineEdit;
    layout->addWidget(edit);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    QCOMPARE(*help.Log, QStringList{help.Context(context)});
    // InstallHelpKey also stores the context in the form's helpContext property.
    QCOMPARE(form.property("helpContext").toInt(), context);
}

// While a modal dialog is active, its own help key must win over its parent's, and the parent's
// key must work again once the dialog has closed. The expected log is OpenFiles (30) followed by
// MainWindow (10).
void HelpSystemTest::f1InModalDialogOpensTheDialogsContextOnly() {
    TRecordedHelp help;
    QMainWindow main;
    InstallHelpKey(&main, HelpContext::MainWindow);
    main.setCentralWidget(new QLineEdit);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    QDialog dialog(&main);
    InstallHelpKey(&dialog, HelpContext::OpenFiles);
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QLineEdit;
    layout->addWidget(edit);
    bool pressed = false;
    // exec() blocks, so the key press is queued to run inside the dialog's event loop. The dialog
    // is accepted even if it never became active, so exec() returns and pressed reports the
    // failure.
    QTimer::singleShot(0, &dialog, [&] {
        // isActiveWindow() of a dialog is already true while its parent is active.
        if (QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; })) {
            QTest::keyClick(edit, Qt::Key_F1);
            pressed = true;
        }
        dialog.accept();
    });
    dialog.exec();
    QVERIFY(pressed);
    // Activation is moved back to the main window before F1, so the second press is handled there.
    main.activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
    QTest::keyClick(main.centralWidget(), Qt::Key_F1);
    QCOMPARE(*help.Log, (QStringList{help.Context(30), help.Context(10)}));
}

// Every standard dialog gets its Help button pressed. The error carries the Options context and
// the note carries 0, so only context 12 may be logged.
void HelpSystemTest::dialogHelpButtonOpensItsContext() {
    SetDialogPresenter(std::make_unique<THelpPressingPresenter>());
    {
        TRecordedHelp help;
        ShowError(QStringLiteral("Something went wrong"), HelpContext::Options);
        ShowInformation(QStringLiteral("Note this"), 0);
        QCOMPARE(*help.Log, QStringList{help.Context(12)});
    }
    // Without a help system the button has nothing to call.
    ShowError(QStringLiteral("Something went wrong"), HelpContext::Options);
    // Clears the presenter so that it does not carry over into later tests.
    SetDialogPresenter(nullptr);
}

// Each row gives the version stored by the last run and the context the greeting must open. No
// stored value or an empty one gives Help, any other version in either direction gives WhatsNew,
// and the same version gives None.
void HelpSystemTest::startupGreeting_data() {
    QTest::addColumn<QString>("stored"); // "<none>": no value stored
    QTest::addColumn<int>("context");
    const QString current = GetFileVersion();
    QTest::newRow("first start for this user") << QStringLiteral("<none>") << HelpContext::Help;
    QTest::newRow("empty version stored") << QString() << HelpContext::Help;
    QTest::newRow("older version") << QStringLiteral("0.0.9") << HelpContext::WhatsNew;
    QTest::newRow("newer version (downgrade)") << QStringLiteral("99.0.0") << HelpContext::WhatsNew;
    QTest::newRow("same version") << current << HelpContext::None;
}

void HelpSystemTest::startupGreeting() {
    QFETCH(QString, stored);
    QFETCH(int, context);
    // A fresh configuration folder for each row keeps one row's stored version out of the next
    // row.
    const TTempConfigFolder config;
    QVERIFY(config.IsValid());
    if (stored != QStringLiteral("<none>"))
        WriteLastRunVersion(stored);
    TRecordedHelp help;
    // GreetUserWithHelp returns the context it opened. When that is None, nothing may reach the
    // viewer.
    QCOMPARE(GreetUserWithHelp(), context);
    const QStringList expected =
        context == HelpContext::None ? QStringList{} : QStringList{help.Context(context)};
    QCOMPARE(*help.Log, expected);
    // Whatever was stored before, the greeting leaves the current version stored as the last run.
    QCOMPARE(ReadLastRunVersion(), GetFileVersion());
    // The greeting comes once per user and version.
    help.Log->clear();
    // A second call finds the current version already stored and greets no more.
    QCOMPARE(GreetUserWithHelp(), HelpContext::None);
    QVERIFY(help.Log->isEmpty());
}

QTEST_MAIN(HelpSystemTest)
#include "HelpSystemTest.moc"
