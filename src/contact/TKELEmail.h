#pragma once

#include <QString>
#include <QStringList>

// How TKELEmail sends: through the user's mail program (stMAPI) or straight to a mail server
// (stSMTP). Here the mail program is reached through the desktop's mail composer; sending to a
// server is not built, and Send reports it as an error.
enum class TSendType { stMAPI, stSMTP };

// A message handed to the user's mail program.
//
// Send starts the desktop's mail composer (xdg-email, found on PATH) with the recipients, subject,
// body and attachments as separate arguments - never through a shell - and waits for its hand-off,
// at most HandOffTimeoutMs. The composer cannot say whether the user later sends or discards the
// message, so a hand-off counts as sent and Cancelled() stays false.
//
// Outcomes of Send:
// - true: the composer took the message (it ended successfully, or is still busy opening the mail
//   program when the wait is over);
// - false: no mail program could be reached (no composer on PATH, it could not start, or it found
//   no mail program or its mail program failed);
// - TContactError: the message or its attachments were refused (an address that is not one, a
//   missing or unreadable attachment, a composer that crashed), with the composer's own words
//   where it gave any; also for a send type or mode that is not built.
class TKELEmail {
public:
    // Empties Subject, Body, BodyLines and every list.
    void Clear();
    bool Send();
    // Hands a mailto link to the composer, with the same outcomes as Send.
    bool SendLink(const QString& mailtoLink);
    // Whether the user cancelled the last message sent. The composer never reports it.
    bool Cancelled() const { return FCancelled; }

    TSendType SendType = TSendType::stMAPI;
    // The mail program shows its compose window. The composer always does; false is refused.
    bool Interactive = true;
    QString Subject;
    // The text of the message: Body, then each of BodyLines on a line of its own.
    QString Body;
    QStringList BodyLines;
    QStringList Recipients;
    QStringList CopyTo;
    QStringList BlindCopyTo;
    // Full paths of the files to attach.
    QStringList AttachedFiles;

    // Settings for sending to a mail server, kept for callers that fill them; unused here.
    QString Host;
    int Port = 25;
    QString UserName;
    QString Password;
    QString ReplyAddress;
    QString FromAddress;
    QString FromName;
    bool SMTPLoginNeed = false;

    // How long Send waits for the composer to hand the message over. Composers that start the mail
    // program in the foreground only end with it; past this time the message counts as handed
    // over and the composer is left to run.
    int HandOffTimeoutMs = 5000;

    // The text of the message as the composer gets it.
    QString NoteText() const;
    // The composer's arguments for this message. Throws TContactError for an address that the
    // composer would read as something else (an option, a link) or that is not an address.
    QStringList ComposerArguments() const;

    // The composer's program name, looked up on PATH.
    static QString ComposerProgram();

private:
    bool RunComposer(const QStringList& arguments);

private:
    bool FCancelled = false;
};

// Stops waiting for composers that outlasted Send: each one still running is ended (the mail
// program it started keeps running). Runs by itself when the application is about to quit.
void EndComposerHandOffs();
