#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// Points $XDG_CONFIG_HOME at a new empty folder for the life of the object, so settings written by
// a test land there and never in the real profile. The previous value comes back afterwards.
class TTempConfigFolder {
public:
    TTempConfigFolder()
        : FHadPrevious(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
          FPrevious(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", FFolder.path().toLocal8Bit());
    }
    ~TTempConfigFolder() {
        if (FHadPrevious)
            qputenv("XDG_CONFIG_HOME", FPrevious);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    TTempConfigFolder(const TTempConfigFolder&) = delete;
    TTempConfigFolder& operator=(const TTempConfigFolder&) = delete;

    QString Path() const { return FFolder.path(); }
    bool IsValid() const { return FFolder.isValid(); }

private:
    QTemporaryDir FFolder;
    bool FHadPrevious;
    QByteArray FPrevious;
};
