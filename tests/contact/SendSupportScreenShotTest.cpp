/*
 * Tests SendSupportScreenShot end to end against a stub mail composer and scripted dialogs, with
 * TMPDIR pointed at a private temporary folder. The success cases check the arguments handed to
 * the composer and the JPEG it received, and the kept screen-shot file's type and 0600 mode. They
 * also check the file's removal by RemoveKeptFiles. The failure cases check that exactly one error
 * dialog appears and what becomes of the file. Other cases plant a symbolic link, a dangling link,
 * a folder or another user's file under the screen shot's name and check that none is followed or
 * overwritten.
 */
#include "SendSupportScreenShot.h"

#include "ContactTestHelpers.h"
#include "SupportMessage.h"
#include "TScreenShotFile.h"

#include "BusyState.h"
#include "CommandLine.h"
#include "TVersionInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The two error texts the dialogs must show; Problem is followed by a detail such as the
// composer's own error line.
const QString NotSent = QStringLiteral(
    "The email could not be sent.  Please check that your email program is running.");
const QString Problem = QStringLiteral("There was a problem sending the email: ");

// Returns an empty array when the file cannot be opened, so a missing file compares equal only to
// empty content.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written.
bool WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

class SendSupportScreenShotTest : public testing::Test {
protected:
    // TMPDIR is redirected so the screen shot lands at FShot inside this test's own folder and not
    // in the shared temporary folder.
    void SetUp() override {
        ASSERT_TRUE(FTemporary.isValid());
        ASSERT_TRUE(FComposer.IsValid());
        FTemporaryFolder =
            std::make_unique<TScopedEnvironment>("TMPDIR", QFile::encodeName(FTemporary.path()));
        SetCommandLineArguments({QStringLiteral("/opt/vantrel/vantreldiff")});
        FShot = QDir(FTemporary.path()).filePath(QStringLiteral("VantrelScreenShot.jpg"));
    }

    // RemoveKeptFiles runs even after a failed test, so no kept screen shot leaks into the next
    // one; the busy state must also have been cleared by every send.
    void TearDown() override {
        RemoveKeptFiles();
        ResetCommandLineArguments();
        EXPECT_FALSE(IsBusy());
    }

    // Subject and body come before the attachment, and the recipient comes last after all options.
    QStringList ExpectedArguments() const {
        return {QStringLiteral("--utf8"),
                QStringLiteral("--subject"),
                QStringLiteral("Vantrel Diff screen shot"),
                QStringLiteral("--body"),
                SupportLine(),
                QStringLiteral("--attach"),
                FShot,
                QStringLiteral(EXPECTED_SUPPORT_EMAIL)};
    }

    // Members are destroyed in reverse order, so TMPDIR is restored before the temporary folder is
    // deleted, and the dialog script outlives both.
    TScriptedDialogs FDialogs;
    QTemporaryDir FTemporary;
    std::unique_ptr<TScopedEnvironment> FTemporaryFolder;
    TStubComposer FComposer;
    QString FShot;
};

TEST_F(SendSupportScreenShotTest, ScreenShotReachesTheMailProgramAndGoesWhenTheProgramEnds) {
    FComposer.Install();
    SendSupportScreenShot(ProductWord());

    EXPECT_TRUE(FDialogs.Requests().empty());
    EXPECT_EQ(FComposer.Arguments(), ExpectedArguments());
    ASSERT_EQ(FComposer.AttachmentCopies().size(), 1);

    // What the mail program got: the whole screen as a JPEG of quality 70.
    const TDecodedJpeg jpeg = DecodeJpegFile(FComposer.AttachmentCopies().front());
    ASSERT_TRUE(jpeg.Valid) << jpeg.Error.toStdString();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The geometry is in device-independent pixels; multiplying by the pixel ratio gives the
    // grabbed picture's size in device pixels.
    const QSize screenSize = screen->geometry().size() * screen->devicePixelRatio();
    EXPECT_EQ(jpeg.Width, screenSize.width());
    EXPECT_EQ(jpeg.Height, screenSize.height());
    EXPECT_EQ(jpeg.LuminanceTable, ExpectedQuantTable(70, 0));
    EXPECT_EQ(jpeg.ChrominanceTable, ExpectedQuantTable(70, 1));

    // The mail program may read the attachment only when the user sends the message, so the file
    // stays, private to the user, until the program ends.
    struct stat status {};
    // lstat, not stat, so a symbolic link at FShot would be seen as a link and fail the
    // regular-file check.
    ASSERT_EQ(::lstat(QFile::encodeName(FShot).constData(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // Only the permission bits are compared: read and write for the owner, nothing for group or
    // others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadAll(FShot), ReadAll(FComposer.AttachmentCopies().front()));
    // The file stays after sending until RemoveKeptFiles deletes it.
    RemoveKeptFiles();
    EXPECT_FALSE(QFileInfo::exists(FShot));
}

// Sending twice must succeed without an error even though the first file is still kept under the
// same name.
TEST_F(SendSupportScreenShotTest, SecondScreenShotReplacesTheFirst) {
    FComposer.Install();
    SendSupportScreenShot(ProductWord());
    SendSupportScreenShot(ProductWord());
    EXPECT_TRUE(FDialogs.Requests().empty());
    EXPECT_TRUE(QFileInfo(FShot).isFile());
    RemoveKeptFiles();
    EXPECT_FALSE(QFileInfo::exists(FShot));
}

struct TFailureCase {
    const char* Name;
    bool ComposerPresent;
    const char* Lines;
    const char* Message; // after Problem when Problem is true
    bool IsProblem;
};

class SendSupportScreenShotFailureTest : public SendSupportScreenShotTest,
                                         public testing::WithParamInterface<TFailureCase> {};

// Whatever the composer did, the user sees exactly one message and the screen shot is deleted.
TEST_P(SendSupportScreenShotFailureTest, OneErrorMessageAndTheFileIsGone) {
    const TFailureCase& row = GetParam();
    FComposer.Install(row.ComposerPresent, QString::fromUtf8(row.Lines));
    SendSupportScreenShot(ProductWord());

    // Message is read only for the row where IsProblem is true; the others expect the fixed
    // NotSent text.
    const QString expected = row.IsProblem ? Problem + QString::fromUtf8(row.Message) : NotSent;
    EXPECT_EQ(FDialogs.Messages(TDialogKind::Error), QStringList{expected});
    EXPECT_EQ(FDialogs.Requests().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(FShot));
    if (row.ComposerPresent) { // the file was there while the composer ran
        EXPECT_EQ(FComposer.AttachmentCopies().size(), 1);
    }
}

// Exit statuses 3 and 4 and a missing composer all give NotSent, while status 5 with a line on
// standard error gives Problem followed by that line.
const TFailureCase FailureCases[] = {
    {"NoComposer", false, "", "", false},
    {"NoMailProgram", true, "exit 3", "", false},
    {"MailProgramFailed", true, "exit 4", "", false},
    {"ComposerRefusedTheAttachment", true,
     "echo \"xdg-email: no permission to read file 'VantrelScreenShot.jpg'\" >&2; exit 5",
     "xdg-email: no permission to read file 'VantrelScreenShot.jpg'", true},
};

INSTANTIATE_TEST_SUITE_P(Failures, SendSupportScreenShotFailureTest,
                         testing::ValuesIn(FailureCases),
                         [](const testing::TestParamInfo<TFailureCase>& testInfo) {
                             return std::string(testInfo.param.Name);
                         });

// Whatever already holds the screen shot's name in the shared temporary folder.
TEST_F(SendSupportScreenShotTest, OwnLinkInTheWayIsRemovedNeverFollowed) {
    const QString victim = QDir(FTemporary.path()).filePath(QStringLiteral("victim.txt"));
    ASSERT_TRUE(WriteFile(victim, "keep me"));
    // FShot becomes a link to a file holding "keep me", which must survive the send unchanged.
    ASSERT_TRUE(QFile::link(victim, FShot));
    FComposer.Install();
    SendSupportScreenShot(ProductWord());

    EXPECT_TRUE(FDialogs.Requests().empty());
    EXPECT_EQ(ReadAll(victim), QByteArray("keep me"));
    // The link itself is replaced by a regular file holding a valid JPEG.
    EXPECT_FALSE(QFileInfo(FShot).isSymLink());
    EXPECT_TRUE(DecodeJpegFile(FShot).Valid);
}

TEST_F(SendSupportScreenShotTest, DanglingLinkInTheWayIsNotFollowedToCreateAFile) {
    const QString target = QDir(FTemporary.path()).filePath(QStringLiteral("planted.jpg"));
    // The link points at a name that does not exist, so writing through it would create
    // planted.jpg.
    ASSERT_TRUE(QFile::link(target, FShot));
    FComposer.Install();
    SendSupportScreenShot(ProductWord());
    EXPECT_TRUE(FDialogs.Requests().empty());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo(FShot).isFile());
}

TEST_F(SendSupportScreenShotTest, FolderInTheWayIsAnErrorAndStays) {
    // A folder at the screen shot's name cannot be removed like a link, so the send stops with an
    // error before the composer is run.
    ASSERT_TRUE(QDir().mkdir(FShot));
    FComposer.Install();
    SendSupportScreenShot(ProductWord());
    EXPECT_EQ(FDialogs.Messages(TDialogKind::Error),
              QStringList{Problem + QStringLiteral("The screen shot cannot be saved as ") + FShot +
                          QStringLiteral(": a folder of that name is in the way.")});
    EXPECT_FALSE(FComposer.WasRun());
    EXPECT_TRUE(QFileInfo(FShot).isDir());
}

TEST_F(SendSupportScreenShotTest, AnotherUsersFileInTheWayIsAnErrorAndStays) {
    // Only root can give a file away with chown, so the test is skipped otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    ASSERT_TRUE(WriteFile(FShot, "theirs"));
    // Hands the file to user and group 65534, which differ from root's.
    ASSERT_EQ(::chown(QFile::encodeName(FShot).constData(), 65534, 65534), 0);
    FComposer.Install();
    SendSupportScreenShot(ProductWord());
    EXPECT_EQ(FDialogs.Messages(TDialogKind::Error),
              QStringList{Problem + QStringLiteral("The screen shot cannot be saved as ") + FShot +
                          QStringLiteral(": another user's file of that name is in the way.")});
    EXPECT_FALSE(FComposer.WasRun());
    // The other user's file is neither replaced nor deleted.
    EXPECT_EQ(ReadAll(FShot), QByteArray("theirs"));
}

} // namespace
