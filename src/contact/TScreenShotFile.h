#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <memory>
#include <vector>

// A file of ours in a folder other users may write to, such as the temporary folder, under a fixed
// name. It is created so that nothing found there is followed or overwritten, and it is removed
// when the object goes - but only while the name still stands for the file this object made.
class TScreenShotFile {
public:
    // Writes data as folder/name. An entry of that name that belongs to this user and is not a
    // folder (an earlier screen shot, a link) is taken away first; a link is removed, never
    // followed. A folder or another user's entry stays as it is and the constructor throws
    // TContactError, as it does for every failure to write; nothing is left behind then. The file
    // is readable by this user only.
    TScreenShotFile(const QString& folder, const QString& name,
                    const std::vector<unsigned char>& data);
    ~TScreenShotFile();
    TScreenShotFile(const TScreenShotFile&) = delete;
    TScreenShotFile& operator=(const TScreenShotFile&) = delete;

    const QString& Path() const { return FPath; }

    // Removes the file if the name still stands for it. A file that is already gone, or was
    // replaced by someone else's, is left alone without complaint.
    void Remove() noexcept;

private:
    QString FPath;
    QByteArray FEncodedPath;
    dev_t FDevice = 0;
    ino_t FInode = 0;
    bool FRemoved = false;
};

// The folder and name of the support screen shot: "VantrelScreenShot.jpg" in the user's temporary
// folder ($TMPDIR, else /tmp).
QString ScreenShotFolder();
QString ScreenShotFileName();

// Keeps a file that another program may still read (an attachment handed to the mail composer)
// until the program ends: RemoveKeptFiles runs when the application is about to quit and, for
// whatever is left, when the process exits normally.
void KeepUntilExit(std::unique_ptr<TScreenShotFile> file);
void RemoveKeptFiles();
