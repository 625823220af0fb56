/*
 * Shows information, warning, error and confirmation dialogs through a replaceable presenter and
 * remembers "don't show again" answers under the StandardDialogs key, one value per message in one
 * section per dialog kind. Each public call first checks a command-line switch that suppresses it,
 * then any remembered choice, then builds a TDialogRequest and stores the answer when the user
 * ticked the box. The presenter and the help handler are process-wide state; the presenter is
 * created on first use.
 */
#include "StandardDialogs.h"

#include "CommandLine.h"
#include "TKELRegIniFile.h"
#include "TMessageBoxPresenter.h"
#include "TRegIniError.h"
#include "TVersionInfo.h"

#include <QByteArray>

#include <zlib.h>

#include <cstdint>
#include <new>

namespace {

// Longer messages are cut at this many characters and given a checksum suffix, in
// MessageValueName.
constexpr qsizetype MaxPlainValueName = 240;

const QString InformationSection = QStringLiteral("Information");
const QString WarningSection = QStringLiteral("Warning");
const QString ConfirmSection = QStringLiteral("Confirm");
const QString OkAnswer = QStringLiteral("Ok");

struct TDialogsState {
    std::unique_ptr<TDialogPresenter> Presenter;
    std::function<void(int)> HelpHandler;
};

TDialogsState& State() {
    static TDialogsState state;
    return state;
}

TDialogPresenter& Presenter() {
    TDialogsState& state = State();
    // After SetDialogPresenter(nullptr) the next dialog creates a new default presenter here.
    if (!state.Presenter)
        state.Presenter = std::make_unique<TMessageBoxPresenter>();
    return *state.Presenter;
}

TDialogResult Present(TDialogKind kind, const QString& caption, const QString& message,
                      TDialogButton defaultButton, int helpContext, bool offerDontShowAgain) {
    TDialogRequest request;
    request.Kind = kind;
    request.Caption = caption;
    request.Message = message;
    request.DefaultButton = defaultButton;
    request.HelpContext = helpContext;
    request.OfferDontShowAgain = offerDontShowAgain;
    // The help handler is copied into each request; without SetDialogHelpHandler it is an empty
    // function.
    request.ShowHelp = State().HelpHandler;
    return Presenter().Present(request);
}

// Reading a remembered choice never stops the dialog: an unreadable value counts as none.
QString RememberedChoice(const QString& section, const QString& message) {
    try {
        // A TRegIniError thrown while opening or reading is caught below and counts as no
        // remembered choice.
        const TKELRegIniFile ini(StandardDialogsKey());
        return IniReadString(ini, section, MessageValueName(message));
    } catch (const TRegIniError&) {
        return {};
    }
}

// A choice that cannot be saved is lost; the user has already had the dialog.
void RememberChoice(const QString& section, const QString& message, const QString& value) {
    try {
        TKELRegIniFile ini(StandardDialogsKey());
        IniWriteString(ini, section, MessageValueName(message), value);
    } catch (const TRegIniError&) {
        // Nothing to do: see above.
    }
}

void ShowAcknowledged(TDialogKind kind, const QString& caption, const QString& section,
                      const QString& message, int helpContext, bool offerDontShowAgain) {
    // Only a stored "Ok" skips the dialog; any other stored text shows it again.
    if (offerDontShowAgain && RememberedChoice(section, message) == OkAnswer)
        return;
    const TDialogResult result =
        Present(kind, caption, message, TDialogButton::Ok, helpContext, offerDontShowAgain);
    // The choice is stored only when the box was offered and ticked.
    if (offerDontShowAgain && result.DontShowAgain)
        RememberChoice(section, message, OkAnswer);
}

bool IsYesAnswer(const QString& stored) {
    // Compared case-insensitively; any other non-empty text, such as "False" or "0", counts as No.
    for (const char* yes : {"TRUE", "T", "YES", "Y"}) {
        if (stored.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// storeNo wins over storeYes. Answering Yes with storeNo stores "False", so later calls return
// false without asking.
QString StoredAnswer(bool answer, bool storeNo, bool storeYes) {
    if (storeNo)
        return QStringLiteral("False");
    if (storeYes)
        return QStringLiteral("True");
    return answer ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString StandardDialogsKey() {
    return QStringLiteral("Software\\") + CompanyWord() + QLatin1Char('\\') + ProductWord() +
           QStringLiteral("\\StandardDialogs");
}

QString MessageValueName(const QString& message) {
    // Counted in characters (code points), so a character outside the BMP is never cut in half.
    qsizetype cut = 0;
    // Counts up to 240 characters, a surrogate pair as one, and leaves cut as the UTF-16 index
    // just after them: 240 BMP characters give 240, but one leading pair gives 241.
    for (qsizetype counted = 0; counted < MaxPlainValueName && cut < message.size(); ++counted) {
        const bool pair = message.at(cut).isHighSurrogate() && cut + 1 < message.size() &&
                          message.at(cut + 1).isLowSurrogate();
        cut += pair ? 2 : 1;
    }
    // A message of at most 240 characters is its own value name.
    if (cut >= message.size())
        return message;
    const QByteArray bytes = message.toUtf8();
    // CRC-32 of the whole message's UTF-8 bytes, seeded as zlib starts it, printed as a signed
    // number, so the suffix may begin with "-". Two long messages with the same head get different
    // names unless their CRCs collide.
    const auto crc = static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()),
              static_cast<uInt>(bytes.size())));
    const QString head = message.left(cut);
    return head + QString::number(static_cast<std::int32_t>(crc));
}

void ShowInformation(const QString& message, int helpContext, bool offerDontShowAgain) {
    // "-noinformation" or "-noinformation=..." in any case: nothing is shown and nothing is read
    // or stored.
    if (HasSwitch(QStringLiteral("noinformation")))
        return;
    ShowAcknowledged(TDialogKind::Information, QStringLiteral("Information"), InformationSection,
                     message, helpContext, offerDontShowAgain);
}

void ShowWarning(const QString& message, int helpContext, bool offerDontShowAgain) {
    if (HasSwitch(QStringLiteral("nowarning")))
        return;
    ShowAcknowledged(TDialogKind::Warning, QStringLiteral("Warning"), WarningSection, message,
                     helpContext, offerDontShowAgain);
}

void ShowError(const QString& message, int helpContext) {
    if (HasSwitch(QStringLiteral("noerror")))
        return;
    // Errors never offer "don't show again", so nothing is ever remembered for them.
    Present(TDialogKind::Error, QStringLiteral("Error"), message, TDialogButton::Ok, helpContext,
            false);
}

void ShowError(const std::exception& error) {
    ShowError(ErrorText(error));
}

QString ErrorText(const std::exception& error) {
    // Any other exception shows its what() text, decoded from the local 8-bit encoding.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return QStringLiteral("There is not enough memory to finish this; close other programs or "
                              "compare smaller files, and try again.");
    return QString::fromLocal8Bit(error.what());
}

bool AskConfirmation(const QString& message, bool defaultIsYes, int helpContext,
                     bool offerDontShowAgain, bool storeNo, bool storeYes) {
    // With -noconfirm the answer is Yes without a dialog, and nothing is read or stored.
    if (HasSwitch(QStringLiteral("noconfirm")))
        return true;
    if (offerDontShowAgain) {
        const QString remembered = RememberedChoice(ConfirmSection, message);
        // An empty value, none stored or unreadable, still asks.
        if (!remembered.isEmpty())
            return IsYesAnswer(remembered);
    }
    const TDialogResult result = Present(
        TDialogKind::Confirmation, QStringLiteral("Confirm"), message,
        defaultIsYes ? TDialogButton::Yes : TDialogButton::No, helpContext, offerDontShowAgain);
    // Any result button other than Yes counts as No.
    const bool answer = result.Button == TDialogButton::Yes;
    if (offerDontShowAgain && result.DontShowAgain)
        RememberChoice(ConfirmSection, message, StoredAnswer(answer, storeNo, storeYes));
    return answer;
}

void ForgetDialogChoices(const QString& message) {
    try {
        TKELRegIniFile ini(StandardDialogsKey());
        const QString name = MessageValueName(message);
        // All three sections are cleared, since the message alone does not say which kind of
        // dialog stored it.
        for (const QString& section : {InformationSection, WarningSection, ConfirmSection})
            ini.DeleteKey(section, name);
    } catch (const TRegIniError&) {
        // Forgetting is asked for from menus with no one to tell; a choice that stays remembered
        // only means the message stays quiet.
    }
}

std::unique_ptr<TDialogPresenter> SetDialogPresenter(std::unique_ptr<TDialogPresenter> presenter) {
    // The previous presenter is handed back so the caller can restore it; it is null if no dialog
    // had been shown yet.
    std::unique_ptr<TDialogPresenter> previous = std::move(State().Presenter);
    State().Presenter = std::move(presenter);
    return previous;
}

void SetDialogHelpHandler(std::function<void(int)> handler) {
    State().HelpHandler = std::move(handler);
}
