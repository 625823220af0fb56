/*
 * Tests TKELEmail's translation of a message into composer arguments and its Send outcomes against
 * a stub composer. Send can return true or false, or throw TContactError with the composer's error
 * text. Addresses that could act as options, links or lists are refused before anything runs.
 * Modes that are not built are refused too, and Clear is checked for what it empties and what it
 * keeps.
 */
#include "TKELEmail.h"

#include "ContactTestHelpers.h"
#include "TContactError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A one-recipient message with one attachment, shared by the tests below.
TKELEmail Message(const QString& attachment) {
    TKELEmail email;
    email.Recipients = {QStringLiteral("support@vantrel.example")};
    email.Subject = QStringLiteral("Vantrel Diff screen shot");
    email.Body = QStringLiteral("Vantrel Software support: Vantrel Diff v2.0.3");
    email.AttachedFiles = {attachment};
    return email;
}

class TKELEmailTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        ASSERT_TRUE(FComposer.IsValid());
        // The attachment's name holds a space, so it only matches the expected arguments if it is
        // passed as one argument.
        FAttachment = QDir(FFolder.path()).filePath(QStringLiteral("shot one.jpg"));
        QFile file(FAttachment);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picture");
    }

    QTemporaryDir FFolder;
    QString FAttachment;
    TStubComposer FComposer;
};

TEST_F(TKELEmailTest, ComposerGetsEveryPartAsItsOwnArgument) {
    TKELEmail email = Message(FAttachment);
    email.BodyLines = {QStringLiteral("second line"), QStringLiteral("third & last")};
    email.Recipients.append(QStringLiteral("other@example.org"));
    email.CopyTo = {QStringLiteral("cc@example.org")};
    email.BlindCopyTo = {QStringLiteral("bcc@example.org")};
    // Subject, body, copy, blind copy and attachment options come first and every recipient
    // follows, in order; BodyLines are joined to Body with line feeds.
    const QStringList expected = {
        QStringLiteral("--utf8"),
        QStringLiteral("--subject"),
        QStringLiteral("Vantrel Diff screen shot"),
        QStringLiteral("--body"),
        QStringLiteral("Vantrel Software support: Vantrel Diff v2.0.3\nsecond line\nthird & last"),
        QStringLiteral("--cc"),
        QStringLiteral("cc@example.org"),
        QStringLiteral("--bcc"),
        QStringLiteral("bcc@example.org"),
        QStringLiteral("--attach"),
        FAttachment,
        QStringLiteral("support@vantrel.example"),
        QStringLiteral("other@example.org"),
    };
    EXPECT_EQ(email.ComposerArguments(), expected);

    FComposer.Install();
    EXPECT_TRUE(email.Send());
    EXPECT_FALSE(email.Cancelled());
    EXPECT_EQ(FComposer.Arguments(), expected); // nothing split, joined or quoted on the way
}

// Only --utf8 and the address remain; no --subject or --body is given an empty value.
TEST_F(TKELEmailTest, EmptySubjectAndBodyAreLeftOutNotPassedEmpty) {
    TKELEmail email;
    email.Recipients = {QStringLiteral("a@b.example")};
    EXPECT_EQ(email.ComposerArguments(),
              QStringList({QStringLiteral("--utf8"), QStringLiteral("a@b.example")}));
}

class TKELEmailAddressTest : public testing::TestWithParam<const char*> {};

// Each of these would reach the composer as an option, a link with its own fields or a list.
TEST_P(TKELEmailAddressTest, AddressThatIsNotOneIsRefusedBeforeAnythingRuns) {
    TStubComposer composer;
    composer.Install();
    // Loops over the three address lists through member pointers, putting the bad address in just
    // one list per message.
    for (QStringList TKELEmail::*list :
         {&TKELEmail::Recipients, &TKELEmail::CopyTo, &TKELEmail::BlindCopyTo}) {
        TKELEmail email;
        (email.*list).append(QString::fromUtf8(GetParam()));
        EXPECT_THROW(email.Send(), TContactError);
    }
    EXPECT_FALSE(composer.WasRun());
}

// Each value is refused: empty, leading dash, a mailto scheme, a query, a comma, a space, a line
// feed, no @, nothing before or after @, and two @ signs.
INSTANTIATE_TEST_SUITE_P(Refused, TKELEmailAddressTest,
                         testing::Values("", "--attach=/etc/passwd@x", "-a@b.example",
                                         "mailto:a@b.example", "a@b.example?attach=/etc/passwd",
                                         "a@b.example,c@d.example", "a b@c.example", "a\n@b",
                                         "plain", "@b.example", "a@", "a@b@c"));

struct TOutcomeCase {
    const char* Name;
    bool ComposerPresent;
    const char* Lines;
    std::optional<bool> Sent;  // empty: an error is expected
    const char* ErrorContains; // for errors
};

class TKELEmailOutcomeTest : public TKELEmailTest,
                             public testing::WithParamInterface<TOutcomeCase> {};

// A known outcome is checked as Send's result; otherwise Send must throw with the given text in
// its message.
TEST_P(TKELEmailOutcomeTest, ComposerOutcomeBecomesSentNotSentOrError) {
    const TOutcomeCase& row = GetParam();
    FComposer.Install(row.ComposerPresent, QString::fromUtf8(row.Lines));
    TKELEmail email = Message(FAttachment);
    if (row.Sent.has_value()) {
        EXPECT_EQ(email.Send(), *row.Sent);
        EXPECT_FALSE(email.Cancelled());
        return;
    }
    try {
        email.Send();
        FAIL() << "no error";
    } catch (const TContactError& error) {
        EXPECT_NE(std::string(error.what()).find(row.ErrorContains), std::string::npos)
            << error.what();
    }
}

// Status 0 means handed over; no composer, status 3 and status 4 mean not sent; status 2 and
// status 1 and a killed composer are errors.
const TOutcomeCase OutcomeCases[] = {
    {"HandedOver", true, "", true, ""},
    {"NoComposer", false, "", false, ""},
    {"NoMailProgramFound", true, "echo 'xdg-email: no method available' >&2; exit 3", false, ""},
    {"MailProgramFailed", true, "exit 4", false, ""},
    {"MissingAttachment", true, "echo \"xdg-email: file 'x.jpg' does not exist\" >&2; exit 2",
     std::nullopt, "xdg-email: file 'x.jpg' does not exist"},
    {"SilentSyntaxError", true, "exit 1", std::nullopt, "ended with status 1"},
    {"Crashed", true, "kill -9 $$", std::nullopt, "stopped unexpectedly"},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, TKELEmailOutcomeTest, testing::ValuesIn(OutcomeCases),
                         [](const testing::TestParamInfo<TOutcomeCase>& testInfo) {
                             return std::string(testInfo.param.Name);
                         });

// The composer sleeps 20 seconds, far past the 200 ms wait, yet Send must report the message as
// handed over.
TEST_F(TKELEmailTest, ComposerStillBusyAfterTheWaitCountsAsHandedOver) {
    // Some composers run the mail program in the foreground and end only with it.
    FComposer.Install(true, QStringLiteral("exec /bin/sleep 20"));
    TKELEmail email = Message(FAttachment);
    email.HandOffTimeoutMs = 200;
    EXPECT_TRUE(email.Send());
    EXPECT_TRUE(FComposer.WasRun());
    EndComposerHandOffs();
}

// SMTP and non-interactive sending must both throw, and neither may run the composer.
TEST_F(TKELEmailTest, ModesThatAreNotBuiltAreErrorsNotSilentSuccess) {
    FComposer.Install();
    TKELEmail server = Message(FAttachment);
    server.SendType = TSendType::stSMTP;
    EXPECT_THROW(server.Send(), TContactError);
    TKELEmail unattended = Message(FAttachment);
    unattended.Interactive = false;
    EXPECT_THROW(unattended.Send(), TContactError);
    EXPECT_FALSE(FComposer.WasRun());
}

// Host and SendType survive Clear; SendType is never set here, so it must still be stMAPI
// afterwards.
TEST_F(TKELEmailTest, ClearEmptiesTheMessageButKeepsTheSettings) {
    TKELEmail email = Message(FAttachment);
    email.BodyLines = {QStringLiteral("x")};
    email.CopyTo = {QStringLiteral("c@d.example")};
    email.BlindCopyTo = {QStringLiteral("e@f.example")};
    email.Host = QStringLiteral("mail.example");
    email.Clear();
    EXPECT_TRUE(email.Subject.isEmpty());
    EXPECT_TRUE(email.Body.isEmpty());
    EXPECT_TRUE(email.BodyLines.isEmpty());
    EXPECT_TRUE(email.Recipients.isEmpty());
    EXPECT_TRUE(email.CopyTo.isEmpty());
    EXPECT_TRUE(email.BlindCopyTo.isEmpty());
    EXPECT_TRUE(email.AttachedFiles.isEmpty());
    EXPECT_EQ(email.Host, QStringLiteral("mail.example"));
    EXPECT_EQ(email.SendType, TSendType::stMAPI);
}

} // namespace
