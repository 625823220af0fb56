#include "TKELEmail.h"

#include "TContactError.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// Exit statuses of the composer that mean "no mail program could be reached": no way to open a
// mail program was found (3), or the mail program it started failed (4). The others name a fault
// in what it was given (1 syntax, 2 missing file, 5 unreadable file).
constexpr int ComposerFoundNoMailProgram = 3;
constexpr int ComposerMailProgramFailed = 4;

// How much of the composer's own complaint is worth showing.
constexpr qint64 ComposerMessageLimit = 4096;

// Characters that make the composer read an address as something else (a list, a link with
// fields, another option) or that no plain address contains.
bool IsPlainAddress(const QString& address) {
    static const QString forbidden = QStringLiteral(",;:?&<>\"'()[]\\");
    if (address.isEmpty() || address.startsWith(QLatin1Char('-')))
        return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    for (const QChar character : address) {
        if (character.isSpace() || character.category() == QChar::Other_Control ||
            forbidden.contains(character))
            return false;
    }
    return true;
}

void CheckAddresses(const QStringList& addresses) {
    for (const QString& address : addresses) {
        if (!IsPlainAddress(address))
            throw TContactError("'" + address.toStdString() + "' is not an e-mail address.");
    }
}

// The first line the composer wrote to its error output, or empty text.
QString ComposerComplaint(const QString& errorFileName) {
    QFile errors(errorFileName);
    if (errorFileName.isEmpty() || !errors.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines =
        QString::fromLocal8Bit(errors.read(ComposerMessageLimit)).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return {};
}

std::vector<QPointer<QProcess>>& RunningComposers() {
    static std::vector<QPointer<QProcess>> composers;
    return composers;
}

// A composer still busy when Send stopped waiting: it is left to finish on its own and cleaned
// up then, or ended when the program quits. The application owns it meanwhile.
void LetComposerRun(std::unique_ptr<QProcess> composer) {
    QCoreApplication* application = QCoreApplication::instance();
    static bool connected = false;
    if (!connected) {
        QObject::connect(application, &QCoreApplication::aboutToQuit, &EndComposerHandOffs);
        connected = true;
    }
    QProcess* running = composer.release();
    running->setParent(application);
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    std::erase_if(RunningComposers(), [](const QPointer<QProcess>& process) { return !process; });
    RunningComposers().emplace_back(running);
}

// Waits until the composer ends or the time is up. The wait keeps the windows painted but lets no
// user input through, as the modal compose window of a mail program would.
void WaitForHandOff(QProcess& composer, int timeoutMs) {
    if (composer.state() == QProcess::NotRunning)
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&composer, &QProcess::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void TKELEmail::Clear() {
    Subject.clear();
    Body.clear();
    BodyLines.clear();
    Recipients.clear();
    CopyTo.clear();
    BlindCopyTo.clear();
    AttachedFiles.clear();
}

QString TKELEmail::NoteText() const {
    QStringList lines;
    if (!Body.isEmpty())
        lines.append(Body);
    lines.append(BodyLines);
    return lines.join(QLatin1Char('\n'));
}

QStringList TKELEmail::ComposerArguments() const {
    CheckAddresses(Recipients);
    CheckAddresses(CopyTo);
    CheckAddresses(BlindCopyTo);

    // Our texts are UTF-8 already. The composer refuses an empty subject or body, so those are
    // left out rather than passed empty.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!Subject.isEmpty())
        arguments << QStringLiteral("--subject") << Subject;
    const QString note = NoteText();
    if (!note.isEmpty())
        arguments << QStringLiteral("--body") << note;
    for (const QString& address : CopyTo)
        arguments << QStringLiteral("--cc") << address;
    for (const QString& address : BlindCopyTo)
        arguments << QStringLiteral("--bcc") << address;
    for (const QString& file : AttachedFiles)
        arguments << QStringLiteral("--attach") << file;
    // Plain arguments are the "To" recipients; the checks above keep them from reading as options.
    arguments.append(Recipients);
    return arguments;
}

QString TKELEmail::ComposerProgram() {
    return QStringLiteral("xdg-email");
}

bool TKELEmail::Send() {
    FCancelled = false;
    if (SendType == TSendType::stSMTP)
        throw TContactError("Sending straight to a mail server is not available here.");
    if (!Interactive)
        throw TContactError("The mail program cannot send a message without showing it first.");
    return RunComposer(ComposerArguments());
}

bool TKELEmail::SendLink(const QString& mailtoLink) {
    FCancelled = false;
    return RunComposer({QStringLiteral("--utf8"), mailtoLink});
}

bool TKELEmail::RunComposer(const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(ComposerProgram());
    if (program.isEmpty())
        return false;

    // The composer's output goes to a file, never to a pipe: a mail program it starts inherits
    // the output and may outlive us, and a pipe closed by our exit would kill it when it writes.
    QTemporaryFile errors;
    const QString errorFileName = errors.open() ? errors.fileName() : QString();
    auto composer = std::make_unique<QProcess>();
    composer->setStandardInputFile(QProcess::nullDevice());
    composer->setStandardOutputFile(QProcess::nullDevice());
    composer->setStandardErrorFile(errorFileName.isEmpty() ? QProcess::nullDevice()
                                                           : errorFileName);
    composer->start(program, arguments);
    if (!composer->waitForStarted())
        return false;

    WaitForHandOff(*composer, HandOffTimeoutMs);
    if (composer->state() != QProcess::NotRunning) {
        LetComposerRun(std::move(composer));
        return true;
    }
    if (composer->exitStatus() == QProcess::CrashExit)
        throw TContactError("The mail composer " + program.toStdString() +
                            " stopped unexpectedly.");

    const int status = composer->exitCode();
    if (status == 0)
        return true;
    if (status == ComposerFoundNoMailProgram || status == ComposerMailProgramFailed)
        return false;
    const QString complaint = ComposerComplaint(errorFileName);
    if (!complaint.isEmpty())
        throw TContactError(complaint.toStdString());
    throw TContactError("The mail composer " + program.toStdString() + " ended with status " +
                        std::to_string(status) + ".");
}

void EndComposerHandOffs() {
    std::vector<QPointer<QProcess>> composers;
    composers.swap(RunningComposers());
    for (const QPointer<QProcess>& composer : composers) {
        if (!composer)
            continue;
        // Ended, it is deleted with the application that owns it, without a warning about a
        // process still running.
        composer->kill();
        composer->waitForFinished(1000);
    }
}
