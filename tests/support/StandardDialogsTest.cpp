/*
 * Exercises information, warning, error and confirmation dialogs through a scripted presenter
 * installed with SetDialogPresenter in place of real message boxes. Each fixture test runs in its
 * own temporary configuration folder with a switch-free command line. Remembered choices are
 * planted and read back directly through TKELRegIniFile under StandardDialogsKey, with
 * MessageValueName as the value name. The tests therefore see both what the dialogs consult and
 * what they store. The presenter hands out queued answers in the order dialogs appear and logs
 * every request.
 */
#include "StandardDialogs.h"

#include "CommandLine.h"
#include "QtPrinters.h"
#include "TKELRegIniFile.h"
#include "TTempConfigFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <deque>

namespace {

using support_test::PrintTo;

// Answers the dialogs from a script and records what was asked.
class TScriptedPresenter : public TDialogPresenter {
public:
    // The request is logged before the script is consulted. A dialog with no scripted answer
    // therefore still counts in Shown and gets a default-constructed result.
    TDialogResult Present(const TDialogRequest& request) override {
        Requests.push_back(request);
        if (Answers.empty())
            return {};
        const TDialogResult answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    // Consumed from the front, one answer per dialog that is actually presented.
    std::deque<TDialogResult> Answers;
    std::vector<TDialogRequest> Requests;
};

class StandardDialogsTest : public testing::Test {
protected:
    // A raw pointer is kept because ownership of the presenter passes to SetDialogPresenter.
    // FPresenter is used only while that presenter stays installed, which ends in TearDown.
    void SetUp() override {
        ASSERT_TRUE(FConfig.IsValid());
        SetCommandLineArguments({QStringLiteral("/opt/vantrel/vantreldiff")});
        auto presenter = std::make_unique<TScriptedPresenter>();
        FPresenter = presenter.get();
        SetDialogPresenter(std::move(presenter));
    }

    // Both globals are restored, so the next test starts from the defaults rather than this test's
    // presenter and arguments.
    void TearDown() override {
        SetDialogPresenter(nullptr);
        ResetCommandLineArguments();
    }

    void Answer(TDialogButton button, bool dontShowAgain) {
        FPresenter->Answers.push_back({button, dontShowAgain});
    }

    // Writes under the same key and value name the dialogs use, so a test can plant a stored
    // choice or hand-edited text before showing a dialog.
    static void Remember(const QString& section, const QString& message, const QString& value) {
        TKELRegIniFile(StandardDialogsKey()).WriteString(section, MessageValueName(message), value);
    }

    static QString Remembered(const QString& section, const QString& message) {
        return TKELRegIniFile(StandardDialogsKey())
            .ReadString(section, MessageValueName(message), QStringLiteral("<none>"));
    }

    std::size_t Shown() const { return FPresenter->Requests.size(); }

    // Built before SetUp runs, so every test gets a fresh folder and starts with no remembered
    // choices.
    TTempConfigFolder FConfig;
    TScriptedPresenter* FPresenter = nullptr;
};

const QString Message = QStringLiteral("Both files are the same");

// Messages of up to 240 characters are their own value name, and the null string stays null.
// Longer messages keep their first 240 characters followed by the CRC-32 as a signed decimal, so
// the suffix may begin with a minus sign.
TEST(MessageValueNameTest, ShortMessagesAreTheirOwnNameLongOnesEndInTheirCrc) {
    const QString exact(240, QLatin1Char('a'));
    EXPECT_EQ(MessageValueName(exact), exact);
    EXPECT_EQ(MessageValueName(QString()), QString());
    // Expected CRC-32 values computed independently (Python zlib.crc32), as signed 32-bit numbers.
    EXPECT_EQ(MessageValueName(QString(241, QLatin1Char('a'))),
              exact + QStringLiteral("-937109978"));
    EXPECT_EQ(MessageValueName(QString(300, QLatin1Char('x'))),
              QString(240, QLatin1Char('x')) + QStringLiteral("457387283"));
    EXPECT_EQ(MessageValueName(QString(241, QChar(0xE4))),
              QString(240, QChar(0xE4)) + QStringLiteral("597241317"));
}

// The emoji is one character but two UTF-16 units, so 239 letters plus the emoji make 240
// characters and fit unchanged. One more 'b' makes 241; the name then keeps the emoji whole and
// continues with CRC digits instead of the 'b'.
TEST(MessageValueNameTest, CountsCharactersNotUtf16Units) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString fits = QString(239, QLatin1Char('a')) + emoji; // 240 characters, 241 units
    EXPECT_EQ(MessageValueName(fits), fits);
    const QString name = MessageValueName(fits + QLatin1Char('b'));
    EXPECT_TRUE(name.startsWith(fits));
    EXPECT_NE(name.at(fits.size()), QLatin1Char('b'));
}

TEST_F(StandardDialogsTest, RemembersUnderTheProductsStandardDialogsKey) {
    EXPECT_EQ(StandardDialogsKey(),
              QStringLiteral("Software\\Vantrel Software\\Vantrel Diff\\StandardDialogs"));
}

struct TAcknowledgedCase {
    const char* Name;
    TDialogKind Kind;
    QString Section;
    QString Caption;
};

class AcknowledgedDialogs : public StandardDialogsTest,
                            public testing::WithParamInterface<TAcknowledgedCase> {
protected:
    // Dispatches on the row's Kind with help context 0, so one set of tests covers both
    // acknowledged kinds.
    void Show(const QString& message, bool offer) {
        if (GetParam().Kind == TDialogKind::Information)
            ShowInformation(message, 0, offer);
        else
            ShowWarning(message, 0, offer);
    }
};

TEST_P(AcknowledgedDialogs, ShowsTheKindWithOkFocused) {
    Show(Message, false);
    ASSERT_EQ(Shown(), 1u);
    const TDialogRequest& request = FPresenter->Requests.front();
    EXPECT_EQ(request.Kind, GetParam().Kind);
    EXPECT_EQ(request.Caption, GetParam().Caption);
    EXPECT_EQ(request.Message, Message);
    EXPECT_EQ(request.DefaultButton, TDialogButton::Ok);
    EXPECT_FALSE(request.OfferDontShowAgain);
    EXPECT_EQ(request.HelpContext, 0);
}

// "OK", "ok" and "Ok " are stored in turn, and all three still show the dialog. Only the exact
// text "Ok" silences it, so the comparison keeps case and trailing spaces.
TEST_P(AcknowledgedDialogs, OnlyExactlyOkSilencesTheMessage) {
    for (const QString& stored :
         {QStringLiteral("OK"), QStringLiteral("ok"), QStringLiteral("Ok ")}) {
        Remember(GetParam().Section, Message, stored);
        Show(Message, true);
    }
    EXPECT_EQ(Shown(), 3u);
    Remember(GetParam().Section, Message, QStringLiteral("Ok"));
    Show(Message, true);
    EXPECT_EQ(Shown(), 3u);
    // Without the check box the remembered choice is not consulted.
    Show(Message, false);
    EXPECT_EQ(Shown(), 4u);
}

// An Ok answer without the tick stores nothing. Closing with the box ticked stores "Ok" although
// Ok was not pressed. The third Show finds that value and presents nothing, which leaves two
// dialogs.
TEST_P(AcknowledgedDialogs, TickedBoxIsRememberedAsOkUnderTheKindsSection) {
    Answer(TDialogButton::Ok, false);
    Show(Message, true);
    EXPECT_TRUE(FPresenter->Requests.back().OfferDontShowAgain);
    EXPECT_EQ(Remembered(GetParam().Section, Message), QStringLiteral("<none>"));

    Answer(TDialogButton::Closed, true); // closed by Escape with the box ticked
    Show(Message, true);
    EXPECT_EQ(Remembered(GetParam().Section, Message), QStringLiteral("Ok"));
    Show(Message, true);
    EXPECT_EQ(Shown(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AcknowledgedDialogs,
    testing::Values(TAcknowledgedCase{"Information", TDialogKind::Information,
                                      QStringLiteral("Information"), QStringLiteral("Information")},
                    TAcknowledgedCase{"Warning", TDialogKind::Warning, QStringLiteral("Warning"),
                                      QStringLiteral("Warning")}),
    TCaseName());

// Ok is planted in every section, yet ShowError offers no check box and still shows the message.
TEST_F(StandardDialogsTest, ErrorsAreNeverRemembered) {
    for (const QString& section :
         {QStringLiteral("Information"), QStringLiteral("Warning"), QStringLiteral("Error")})
        Remember(section, Message, QStringLiteral("Ok"));
    ShowError(Message, 0);
    ASSERT_EQ(Shown(), 1u);
    EXPECT_EQ(FPresenter->Requests.front().Kind, TDialogKind::Error);
    EXPECT_EQ(FPresenter->Requests.front().Caption, QStringLiteral("Error"));
    EXPECT_FALSE(FPresenter->Requests.front().OfferDontShowAgain);
}

struct TRememberedAnswerCase {
    const char* Name;
    QString Stored;
    bool Shown;
    bool Answer;
};

class RememberedConfirmation : public StandardDialogsTest,
                               public testing::WithParamInterface<TRememberedAnswerCase> {};

// AskConfirmation's second argument picks the default button and its fourth offers the check box.
// The scripted Yes only matters if the question is really asked, which here happens only when the
// stored value is empty.
TEST_P(RememberedConfirmation, StoredTextDecidesWithoutAsking) {
    Remember(QStringLiteral("Confirm"), Message, GetParam().Stored);
    Answer(TDialogButton::Yes, false);
    EXPECT_EQ(AskConfirmation(Message, false, 0, true), GetParam().Answer);
    EXPECT_EQ(Shown(), GetParam().Shown ? 1u : 0u);
}

// "yes", "y", "t" and "true" count as yes in any case. Every other non-empty text, "1" included,
// is a remembered no, and only an empty value makes the question appear.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, RememberedConfirmation,
    testing::Values(TRememberedAnswerCase{"LowerYes", QStringLiteral("yes"), false, true},
                    TRememberedAnswerCase{"Y", QStringLiteral("Y"), false, true},
                    TRememberedAnswerCase{"T", QStringLiteral("t"), false, true},
                    TRememberedAnswerCase{"True", QStringLiteral("True"), false, true},
                    TRememberedAnswerCase{"No", QStringLiteral("no"), false, false},
                    TRememberedAnswerCase{"Zero", QStringLiteral("0"), false, false},
                    TRememberedAnswerCase{"One", QStringLiteral("1"), false, false},
                    TRememberedAnswerCase{"Maybe", QStringLiteral("maybe"), false, false},
                    TRememberedAnswerCase{"EmptyAsks", QString(), true, true}),
    TCaseName());

// The two-argument call offers no check box, so the stored "yes" is ignored and the scripted No
// decides.
TEST_F(StandardDialogsTest, RememberedConfirmationIsIgnoredWithoutTheCheckBox) {
    Remember(QStringLiteral("Confirm"), Message, QStringLiteral("yes"));
    Answer(TDialogButton::No, false);
    EXPECT_FALSE(AskConfirmation(Message, true));
    EXPECT_EQ(Shown(), 1u);
}

struct TStoreCase {
    const char* Name;
    TDialogButton Button;
    bool StoreNo;
    bool StoreYes;
    bool Answer;
    QString Stored;
};

class ConfirmationStore : public StandardDialogsTest,
                          public testing::WithParamInterface<TStoreCase> {};

// The fifth and sixth arguments are StoreNo and StoreYes. With the box ticked they decide what is
// stored, while the returned answer still follows the button.
TEST_P(ConfirmationStore, TickedBoxStoresByTheFlagsOrTheAnswer) {
    const TStoreCase& c = GetParam();
    Answer(c.Button, true);
    EXPECT_EQ(AskConfirmation(Message, true, 0, true, c.StoreNo, c.StoreYes), c.Answer);
    EXPECT_EQ(Remembered(QStringLiteral("Confirm"), Message), c.Stored);
}

// With neither flag set, Yes stores "True" and both No and Escape store "False". Escape with
// StoreYes returns false but stores "True". Yes with StoreNo returns true but stores "False", and
// with both flags set StoreNo wins.
INSTANTIATE_TEST_SUITE_P(Answers, ConfirmationStore,
                         testing::Values(TStoreCase{"Yes", TDialogButton::Yes, false, false, true,
                                                    QStringLiteral("True")},
                                         TStoreCase{"No", TDialogButton::No, false, false, false,
                                                    QStringLiteral("False")},
                                         TStoreCase{"EscapeOrClose", TDialogButton::Closed, false,
                                                    false, false, QStringLiteral("False")},
                                         TStoreCase{"EscapeWithStoreYes", TDialogButton::Closed,
                                                    false, true, false, QStringLiteral("True")},
                                         TStoreCase{"YesWithStoreNo", TDialogButton::Yes, true,
                                                    false, true, QStringLiteral("False")},
                                         TStoreCase{"YesWithBothFlags", TDialogButton::Yes, true,
                                                    true, true, QStringLiteral("False")}),
                         TCaseName());

// The first call asks with Yes focused and is answered Yes; the second asks with No focused and is
// answered No. Neither ticks the box, so nothing is stored.
TEST_F(StandardDialogsTest, ConfirmationFocusesTheRequestedDefaultAndStoresNothingUnticked) {
    Answer(TDialogButton::Yes, false);
    Answer(TDialogButton::No, false);
    EXPECT_TRUE(AskConfirmation(Message, true, 0, true));
    EXPECT_FALSE(AskConfirmation(Message, false, 0, true));
    ASSERT_EQ(Shown(), 2u);
    EXPECT_EQ(FPresenter->Requests.at(0).DefaultButton, TDialogButton::Yes);
    EXPECT_EQ(FPresenter->Requests.at(1).DefaultButton, TDialogButton::No);
    EXPECT_EQ(FPresenter->Requests.at(0).Caption, QStringLiteral("Confirm"));
    EXPECT_EQ(Remembered(QStringLiteral("Confirm"), Message), QStringLiteral("<none>"));
}

struct TSwitchCase {
    const char* Name;
    QString Parameter;
    bool InformationShown;
    bool WarningShown;
    bool ErrorShown;
    bool ConfirmationShown;
};

class SilencingSwitches : public StandardDialogsTest,
                          public testing::WithParamInterface<TSwitchCase> {};

// Each dialog is counted as the difference since the previous check. The script answers the
// question No, so a yes can only come from a switch silencing it.
TEST_P(SilencingSwitches, EachSwitchSilencesItsKind) {
    const TSwitchCase& c = GetParam();
    SetCommandLineArguments({QStringLiteral("vantreldiff"), c.Parameter, QStringLiteral("a.txt")});
    ShowInformation(Message);
    EXPECT_EQ(Shown(), c.InformationShown ? 1u : 0u);
    const std::size_t before = Shown();
    ShowWarning(Message);
    EXPECT_EQ(Shown() - before, c.WarningShown ? 1u : 0u);
    ShowError(Message);
    // Subtracts the warning's own dialog, if any, so only the error dialog is counted.
    EXPECT_EQ(Shown() - before - (c.WarningShown ? 1u : 0u), c.ErrorShown ? 1u : 0u);
    const std::size_t beforeQuestion = Shown();
    Answer(TDialogButton::No, false);
    const bool answer = AskConfirmation(Message, false);
    EXPECT_EQ(Shown() - beforeQuestion, c.ConfirmationShown ? 1u : 0u);
    EXPECT_EQ(answer, !c.ConfirmationShown); // a silenced question answers yes
}

// Switches are matched the way HasSwitch matches them: any case and an "=value" are allowed, but
// the dash is required and the name must be exact. So "noerror" and "-noerrors" silence nothing.
INSTANTIATE_TEST_SUITE_P(
    Parameters, SilencingSwitches,
    testing::Values(
        TSwitchCase{"None", QStringLiteral("-b"), true, true, true, true},
        TSwitchCase{"NoInformation", QStringLiteral("-noinformation"), false, true, true, true},
        TSwitchCase{"NoWarningWithValue", QStringLiteral("-nowarning=1"), true, false, true, true},
        TSwitchCase{"NoError", QStringLiteral("-noerror"), true, true, false, true},
        TSwitchCase{"UpperCaseNoConfirm", QStringLiteral("-NOCONFIRM"), true, true, true, false},
        TSwitchCase{"WithoutDash", QStringLiteral("noerror"), true, true, true, true},
        TSwitchCase{"LongerName", QStringLiteral("-noerrors"), true, true, true, true}),
    TCaseName());

// Every section holds both messages. Forgetting one must clear it from Information, Warning and
// Confirm, while the other message keeps all its choices.
TEST_F(StandardDialogsTest, ForgetDialogChoicesClearsAllThreeSectionsForThatMessageOnly) {
    const QString other = QStringLiteral("Another message");
    for (const QString& section :
         {QStringLiteral("Information"), QStringLiteral("Warning"), QStringLiteral("Confirm")}) {
        Remember(section, Message, QStringLiteral("Ok"));
        Remember(section, other, QStringLiteral("Ok"));
    }
    ForgetDialogChoices(Message);
    for (const QString& section :
         {QStringLiteral("Information"), QStringLiteral("Warning"), QStringLiteral("Confirm")}) {
        EXPECT_EQ(Remembered(section, Message), QStringLiteral("<none>")) << section.toStdString();
        EXPECT_EQ(Remembered(section, other), QStringLiteral("Ok")) << section.toStdString();
    }
}

// Both dialogs are still presented, and the confirmation still returns the scripted Yes. Failing
// to store the ticked choices, or to forget them, must not throw.
TEST_F(StandardDialogsTest, UnusableSettingsStillShowTheDialogAndLoseOnlyTheMemory) {
    // A folder where the settings file should be: nothing can be read or written there.
    ASSERT_TRUE(
        QDir().mkpath(FConfig.Path() + QStringLiteral("/Vantrel Software/Vantrel Diff.ini")));
    Answer(TDialogButton::Ok, true);
    Answer(TDialogButton::Yes, true);
    EXPECT_NO_THROW(ShowWarning(Message, 0, true));
    EXPECT_TRUE(AskConfirmation(Message, true, 0, true));
    EXPECT_NO_THROW(ForgetDialogChoices(Message));
    EXPECT_EQ(Shown(), 2u);
}

// The handler set through SetDialogHelpHandler reaches the presenter as the request's ShowHelp,
// and calling it passes the context through. It is cleared at the end because the lambda captures
// the local helpAsked by reference.
TEST_F(StandardDialogsTest, HelpContextAndHandlerReachThePresenter) {
    int helpAsked = 0;
    SetDialogHelpHandler([&helpAsked](int context) { helpAsked = context; });
    ShowError(Message, 12);
    ASSERT_EQ(Shown(), 1u);
    EXPECT_EQ(FPresenter->Requests.front().HelpContext, 12);
    ASSERT_TRUE(FPresenter->Requests.front().ShowHelp);
    FPresenter->Requests.front().ShowHelp(12);
    EXPECT_EQ(helpAsked, 12);
    SetDialogHelpHandler({});
}

} // namespace
