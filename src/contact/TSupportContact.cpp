#include "TSupportContact.h"

#include "SendSupportScreenShot.h"
#include "SupportMessage.h"
#include "TContactError.h"
#include "TKELEmail.h"
#include "TSupportShortCutFilter.h"

#include "BusyState.h"
#include "StandardDialogs.h"
#include "TVersionInfo.h"

#include <QAction>
#include <QCoreApplication>

namespace {

// The desktop's mail composer takes the link and says when it found no mail program; opening the
// link as any other address would leave that failure on standard error, unseen.
bool OpenMailtoLink(const QUrl& link) {
    TKELEmail mail;
    try {
        return mail.SendLink(link.toString());
    } catch (const TContactError& error) {
        ShowError(QStringLiteral("There was a problem sending the email: ") +
                  QString::fromStdString(error.what()));
        return true; // the problem has been told
    }
}

} // namespace

TSupportContact::TSupportContact(QObject* parent)
    : QObject(parent), FUrlOpener(&OpenMailtoLink), FShortCutAction(&OfferSupportScreenShot) {}

TSupportContact::~TSupportContact() = default;

QAction* TSupportContact::CreateFeedbackAction(QObject* parent) {
    auto* action = new QAction(QStringLiteral("Contact Support"), parent);
    action->setObjectName(QStringLiteral("act_feedback"));
    action->setStatusTip(QStringLiteral("Contact support"));
    action->setToolTip(QStringLiteral("Contact support"));
    connect(action, &QAction::triggered, this, &TSupportContact::act_feedbackExecute);
    return action;
}

void TSupportContact::InstallShortCutHandler() {
    if (FShortCutFilter || QCoreApplication::instance() == nullptr)
        return;
    // The action is looked up when the key comes, so SetShortCutAction works after installing.
    FShortCutFilter = std::make_unique<TSupportShortCutFilter>([this] {
        if (FShortCutAction)
            FShortCutAction();
    });
    QCoreApplication::instance()->installEventFilter(FShortCutFilter.get());
}

void TSupportContact::SetUrlOpener(TUrlOpener opener) {
    FUrlOpener = std::move(opener);
}

void TSupportContact::SetShortCutAction(std::function<void()> action) {
    FShortCutAction = std::move(action);
}

void TSupportContact::act_feedbackExecute() {
    if (IsBusy() || !FUrlOpener)
        return;
    if (FUrlOpener(QUrl(SupportMailtoText(), QUrl::TolerantMode)))
        return;
    // Without a mail program the link goes nowhere; the user still learns where to write.
    ShowError(QStringLiteral("The email could not be sent.  Please check that your email program "
                             "is running.  You can also write to ") +
              SupportEmail() + QLatin1Char('.'));
}
