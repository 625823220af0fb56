#pragma once

#include "THelpViewer.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

// The program's help: chooses the help file, and hands every help request (a context number, the
// table of contents, a topic or an index keyword) to the help viewer. A request made while no help
// system exists, or while the chosen file is missing, does nothing and says nothing.
//
// main() creates one THelpSystem after the application object (it reads the program's folder from
// it) and before any window; it is the process's help system until it is destroyed, which closes
// every help window. While it exists it also answers the "&Help" button of the standard message
// dialogs.
class THelpSystem {
public:
    // viewer: null for the program's own help window (THelpWindowViewer); tests pass a recorder.
    explicit THelpSystem(std::unique_ptr<THelpViewer> viewer = nullptr);
    ~THelpSystem();
    THelpSystem(const THelpSystem&) = delete;
    THelpSystem& operator=(const THelpSystem&) = delete;

    // The process's help system, or null.
    static THelpSystem* Instance();

    // The help file requests use; DefaultHelpFile() unless set otherwise.
    const QString& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString& helpFile) { FHelpFile = helpFile; }

    // Each returns true when the request reached the viewer (the help file exists).
    bool ShowContext(int context);
    bool ShowTableOfContents();
    bool ShowTopic(const QString& topic);
    bool ShowKeyword(const QString& keyword);
    void CloseAll();

    THelpViewer& Viewer() { return *FViewer; }

private:
    // The help file when it exists as a file, else empty.
    QString ExistingHelpFile() const;

    std::unique_ptr<THelpViewer> FViewer;
    QString FHelpFile;
};

// "vantreldiff.qch".
QString HelpFileName();

// Where an installed program keeps its help: the data folder relative to the program's folder
// (so a moved installation still finds it) and the data folder it was built for.
QStringList InstalledHelpFolders(const QString& programFolder);

// The help file for a program in programFolder: "help/vantreldiff.qch" there when it exists, else
// "vantreldiff.qch" beside the program when it exists, else the first installed help folder holding
// the file; with none of them present, the name beside the program (which then does nothing).
// Folders do not count as files.
QString ChooseHelpFile(const QString& programFolder, const QStringList& installedFolders);

// ChooseHelpFile for the running program.
QString DefaultHelpFile();

// Requests to the process's help system; nothing happens without one.
void ShowHelpContext(int context);
void ShowHelpContents();
void ShowHelpTopic(const QString& topic);
void ShowHelpKeyword(const QString& keyword);
void CloseAllHelp();

// Gives a form its help context: F1 anywhere in the form opens the help at that context. The
// context is also kept in the form's "helpContext" property.
void InstallHelpKey(QWidget* form, int context);

// Which help a start greets the user with, given the last version that ran for this user (empty
// when none has) and the running one: HelpContext::Help for a first start, HelpContext::WhatsNew
// for a new version, HelpContext::None when the version has run before.
int StartupHelpContext(const QString& lastRunVersion, const QString& currentVersion);

// The greeting of a start: reads "LastRun"/"Version" from the program's settings key, and when it
// differs from the running version, stores the running version and opens the help at
// StartupHelpContext. Returns the context opened (None when the version has run before). Settings
// errors (TRegIniError) pass to the caller.
int GreetUserWithHelp();
