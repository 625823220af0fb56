/*
 * Chooses the help file and routes every help request to a THelpViewer. A THelpSystem records
 * itself in GInstance when it is constructed. The free functions, ShowHelpContext and the rest,
 * reach it only through Instance(), so they do nothing before it exists or after it is gone. The
 * file is chosen once, at construction, from the program's folder and the installed help folders,
 * and every request checks again that it exists. GreetUserWithHelp adds the first-start and
 * new-version greeting on top, using the settings.
 */
#include "THelpSystem.h"

#include "HelpContexts.h"
#include "StandardDialogs.h"
#include "THelpWindowViewer.h"
#include "TKELRegIniFile.h"
#include "TVersionInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {

// Set by the THelpSystem constructed most recently and read by Instance().
THelpSystem* GInstance = nullptr;

bool IsExistingFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace

THelpSystem::THelpSystem(std::unique_ptr<THelpViewer> viewer)
    : FViewer(viewer ? std::move(viewer) : std::make_unique<THelpWindowViewer>()),
      FHelpFile(DefaultHelpFile()) {
    // The system constructed last takes over both the instance and the Help button of the standard
    // dialogs.
    GInstance = this;
    SetDialogHelpHandler([](int context) { ShowHelpContext(context); });
}

THelpSystem::~THelpSystem() {
    SetDialogHelpHandler({});
    // The instance is cleared only if it is still this object, so destroying an older system
    // leaves a newer one reachable.
    if (GInstance == this)
        GInstance = nullptr;
    FViewer->CloseAll();
}

THelpSystem* THelpSystem::Instance() {
    return GInstance;
}

// The check runs on every request, so a file installed or removed while the program runs is
// noticed. A folder that has the file's name does not count.
QString THelpSystem::ExistingHelpFile() const {
    return IsExistingFile(FHelpFile) ? FHelpFile : QString();
}

// ShowContext and the three requests after it share one pattern: when the file does not exist they
// return false and never touch the viewer.
bool THelpSystem::ShowContext(int context) {
    const QString file = ExistingHelpFile();
    if (file.isEmpty())
        return false;
    FViewer->ShowContext(file, context);
    return true;
}

bool THelpSystem::ShowTableOfContents() {
    const QString file = ExistingHelpFile();
    if (file.isEmpty())
        return false;
    FViewer->ShowTableOfContents(file);
    return true;
}

bool THelpSystem::ShowTopic(const QString& topic) {
    const QString file = ExistingHelpFile();
    if (file.isEmpty())
        return false;
    FViewer->ShowTopic(file, topic);
    return true;
}

bool THelpSystem::ShowKeyword(const QString& keyword) {
    const QString file = ExistingHelpFile();
    if (file.isEmpty())
        return false;
    FViewer->ShowKeyword(file, keyword);
    return true;
}

void THelpSystem::CloseAll() {
    FViewer->CloseAll();
}

QString HelpFileName() {
    return QStringLiteral("vantreldiff.qch");
}

QStringList InstalledHelpFolders(const QString& programFolder) {
    QStringList folders;
#ifdef VANTREL_HELP_FROM_PROGRAM
    // The path is resolved against programFolder and cleaned of "." and ".." parts.
    folders << QDir::cleanPath(
        QDir(programFolder).filePath(QStringLiteral(VANTREL_HELP_FROM_PROGRAM)));
#else
    Q_UNUSED(programFolder)
#endif
#ifdef VANTREL_INSTALLED_HELP_DIR
    const QString built = QDir::cleanPath(QStringLiteral(VANTREL_INSTALLED_HELP_DIR));
    // The build-time folder is skipped when it is the same path as the program-relative one.
    if (!folders.contains(built))
        folders << built;
#endif
    return folders;
}

// For a program folder P the order is P/help/vantreldiff.qch, then P/vantreldiff.qch, then each
// installed folder in turn; the first that exists wins. Every candidate is written with native
// separators.
QString ChooseHelpFile(const QString& programFolder, const QStringList& installedFolders) {
    const QDir program(programFolder);
    const QString inHelpFolder =
        QDir::toNativeSeparators(program.filePath(QStringLiteral("help/") + HelpFileName()));
    if (IsExistingFile(inHelpFolder))
        return inHelpFolder;
    const QString besideProgram = QDir::toNativeSeparators(program.filePath(HelpFileName()));
    if (IsExistingFile(besideProgram))
        return besideProgram;
    for (const QString& folder : installedFolders) {
        const QString installed = QDir::toNativeSeparators(QDir(folder).filePath(HelpFileName()));
        if (IsExistingFile(installed))
            return installed;
    }
    // When nothing is found, the path beside the program is still returned, so ExistingHelpFile
    // reports it missing on each request.
    return besideProgram;
}

QString DefaultHelpFile() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    return ChooseHelpFile(programFolder, InstalledHelpFolders(programFolder));
}

void ShowHelpContext(int context) {
    if (THelpSystem* help = THelpSystem::Instance())
        help->ShowContext(context);
}

void ShowHelpContents() {
    if (THelpSystem* help = THelpSystem::Instance())
        help->ShowTableOfContents();
}

void ShowHelpTopic(const QString& topic) {
    if (THelpSystem* help = THelpSystem::Instance())
        help->ShowTopic(topic);
}

void ShowHelpKeyword(const QString& keyword) {
    if (THelpSystem* help = THelpSystem::Instance())
        help->ShowKeyword(keyword);
}

void CloseAllHelp() {
    if (THelpSystem* help = THelpSystem::Instance())
        help->CloseAll();
}

void InstallHelpKey(QWidget* form, int context) {
    form->setProperty("helpContext", context);
    // A window shortcut: F1 reaches the form whichever of its controls has the focus, and a
    // modal dialog's F1 is its own, not the main window's.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), form);
    key->setContext(Qt::WindowShortcut);
    // The lambda captures the context, so it does not follow later changes to the helpContext
    // property.
    QObject::connect(key, &QShortcut::activated, form, [context] { ShowHelpContext(context); });
}

int StartupHelpContext(const QString& lastRunVersion, const QString& currentVersion) {
    // For example, an empty last version with "x" running gives Help, "x" with "y" running gives
    // WhatsNew, and "x" with "x" running gives None.
    if (lastRunVersion == currentVersion)
        return HelpContext::None;
    return lastRunVersion.isEmpty() ? HelpContext::Help : HelpContext::WhatsNew;
}

int GreetUserWithHelp() {
    const QString section = QStringLiteral("LastRun");
    const QString ident = QStringLiteral("Version");
    const QString current = GetFileVersion();
    int context = HelpContext::None;
    {
        // The settings object lives only inside this block, so it is closed before the help opens.
        TKELRegIniFile settings(QStringLiteral("Software\\") + CompanyWord() +
                                QStringLiteral("\\") + ProductWord());
        context = StartupHelpContext(settings.ReadString(section, ident, QString()), current);
        // Nothing is written when this version has run before.
        if (context == HelpContext::None)
            return context;
        // The version is stored before the help is shown, and ShowHelpContext fails silently, so
        // the greeting happens once per version even when the help file is missing.
        settings.WriteString(section, ident, current);
    }
    ShowHelpContext(context);
    return context;
}
