#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

// How a platform writes a full file name: from the root of one tree ("/home/a.txt"), or from a
// drive ("C:\work\a.txt"), where a name that starts with a single "\" still lacks its drive.
enum class TPathStyle { Posix, Drives };

// A file-name box: an edit field with a browse button on its right (also F4). It can complete a
// typed name into a full one, check that a name was given and that the file exists, and ask its
// owner for one more check (OnValidate). Names are taken as typed: no shell, no wildcards, no "~"
// or variables are expanded.
class TKELFileName : public QWidget {
    Q_OBJECT
public:
    explicit TKELFileName(QWidget* parent = nullptr);

    // The settings of the box.
    bool Required = false;      // an empty box fails its check
    bool ValidateFile = false;  // the check fails unless the named file exists (folders do not)
    bool AcceptFolders = false; // with ValidateFile: an existing folder passes too
    bool CompletePath = false;  // a typed name is completed into a full one on leaving and checking

    QString Text() const;
    void SetText(const QString& text);
    QLineEdit* Edit() const { return FEdit; }
    QToolButton* BrowseButton() const { return FBrowse; }

    // Raised when the focus leaves the box for another control of the same window, after the
    // name was completed.
    std::function<void(TKELFileName&)> OnExit;
    // The owner's own check, after the box's: returns the message of the failure, or empty text.
    std::function<QString(TKELFileName&)> OnValidate;
    // Shows the file-open dialog: returns the chosen file's full name, or empty text when the user
    // cancelled. The default is the platform's file dialog, which offers only existing files and
    // does not resolve links; tests put their own in its place.
    std::function<QString(TKELFileName& box, const QString& initialFolder)> ChooseFile;

    // Runs the checks in order: required, path completion, file exists, OnValidate. On the first
    // failure it tells the user, puts the focus in the box with its whole text selected and
    // returns false.
    bool Validate();
    // The message of the first check that fails, or empty text; completes the name on the way.
    QString FailedCheck();
    // Completes the name in the box when CompletePath is set.
    void CompleteText();
    // The browse button and F4: completes the name, asks for a file starting in the folder of the
    // name, and takes the chosen one.
    void Browse();

    // A typed name made full: a relative name gets currentFolder and a separator in front. With
    // drives, a name starting with a single "\" gets the drive of currentFolder, and only a name
    // without any folder part gets the folder. An empty text stays empty.
    static QString CompleteFileName(const QString& text, const QString& currentFolder,
                                    TPathStyle style);
    // The folder part of a name, with its trailing separator ("/work/" of "/work/a.txt"); empty
    // when the name has none.
    static QString FolderPart(const QString& text, TPathStyle style);
    // The style of the platform the program runs on.
    static TPathStyle NativePathStyle();
    // The current folder as the platform writes it.
    static QString CurrentFolder();

    static QString EmptyMessage() { return QStringLiteral("Please enter a File name"); }
    static QString InvalidMessage(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FocusAndSelect();
    void LayoutParts();

    QLineEdit* FEdit = nullptr;
    QToolButton* FBrowse = nullptr;
};
