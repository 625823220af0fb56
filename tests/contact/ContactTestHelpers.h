#pragma once

#include "StandardDialogs.h"
#include "TDialogPresenter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <vector>

// Helpers shared by the support-contact tests: answered dialogs, a private temporary folder and a
// stand-in for the desktop's mail composer, so no test waits for a person or starts a real mail
// program.

// Answers the standard dialogs from a script (an empty script answers "closed", i.e. No) and
// records what was asked. Puts itself in place for its lifetime.
class TScriptedDialogs {
public:
    TScriptedDialogs();
    ~TScriptedDialogs();
    TScriptedDialogs(const TScriptedDialogs&) = delete;
    TScriptedDialogs& operator=(const TScriptedDialogs&) = delete;

    void Answer(TDialogButton button);
    const std::vector<TDialogRequest>& Requests() const;
    QStringList Messages(TDialogKind kind) const;

private:
    class TPresenter;
    TPresenter* FPresenter; // owned by the dialogs module while in place
};

// Sets an environment variable for its lifetime and puts the old value back afterwards.
class TScopedEnvironment {
public:
    TScopedEnvironment(const char* name, const QByteArray& value);
    ~TScopedEnvironment();
    TScopedEnvironment(const TScopedEnvironment&) = delete;
    TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

private:
    const char* FName;
    bool FHadValue;
    QByteArray FOldValue;
};

// A folder holding a stand-in "xdg-email", and PATH pointing at that folder alone for the
// stand-in's lifetime. The stand-in records its arguments, copies every attached file while it
// runs (so a test can see what the mail program would have got), then runs the given shell
// lines (for example "exit 4"). Without lines it ends successfully. With Install(false) there is
// no composer at all.
class TStubComposer {
public:
    TStubComposer();
    bool IsValid() const;
    void Install(bool present = true, const QString& lines = QString());

    bool WasRun() const;
    QStringList Arguments() const;
    // The copies of the attachments made while the composer ran, in order.
    QStringList AttachmentCopies() const;

private:
    QTemporaryDir FFolder;
    std::unique_ptr<TScopedEnvironment> FPath;
};

// Holds the data of a JPEG file decoded with libjpeg.
struct TDecodedJpeg {
    bool Valid = false;
    QString Error;
    int Width = 0;
    int Height = 0;
    int Components = 0;
    std::vector<unsigned short> LuminanceTable;   // 64 values, natural order
    std::vector<unsigned short> ChrominanceTable; // 64 values, natural order
    std::vector<unsigned char> Pixels;            // RGB rows
};

TDecodedJpeg DecodeJpeg(const QByteArray& data);
TDecodedJpeg DecodeJpegFile(const QString& path);

// The quantisation tables libjpeg's compressor uses at a quality (luminance, chrominance).
std::vector<unsigned short> ExpectedQuantTable(int quality, int table);
