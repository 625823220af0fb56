/*
 * Takes a picture of the primary screen, encodes it as JPEG, stores it in a screen-shot file and
 * sends it as an attachment in an email to support. OfferSupportScreenShot asks first, waits for
 * the question to leave the screen, then calls SendSupportScreenShot, so the question is not in
 * the picture.
 */
#include "SendSupportScreenShot.h"

#include "JpegEncoder.h"
#include "SupportMessage.h"
#include "TContactError.h"
#include "TKELEmail.h"
#include "TScreenShotFile.h"

#include "StandardDialogs.h"
#include "TBusyGuard.h"
#include "TVersionInfo.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

// Quality on EncodeJpeg's scale of 1 to 100.
constexpr int ScreenShotQuality = 70;

// Time the window system gets to take the question off the screen before the screen is read:
// a compositor may still show a closed window for a frame or two.
constexpr int QuestionFadeMs = 150;

void LetQuestionVanish() {
    QEventLoop loop;
    QTimer::singleShot(QuestionFadeMs, &loop, &QEventLoop::quit);
    // Keys and clicks are held back during the wait, while the window system can still repaint.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QImage CaptureScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        throw TContactError("There is no screen to take a picture of.");
    // Window id 0 grabs the whole screen, not one window.
    const QPixmap picture = screen->grabWindow(0);
    if (picture.isNull())
        throw TContactError("The screen could not be read.");
    return picture.toImage();
}

void SendSupportScreenShot(const QString& productWord) {
    const TBusyGuard busy{QString()};
    TKELEmail email;
    std::unique_ptr<TScreenShotFile> file;
    try {
        // Capture, encode and file creation all throw on failure, landing in the catch below.
        file = std::make_unique<TScreenShotFile>(ScreenShotFolder(), ScreenShotFileName(),
                                                 EncodeJpeg(CaptureScreen(), ScreenShotQuality));
        email.Clear();
        email.Recipients.append(SupportEmail());
        email.Subject = productWord + QStringLiteral(" screen shot");
        email.Body = SupportLine();
        email.AttachedFiles.append(file->Path());
        const bool sent = email.Send();
        if (sent) {
            // The attachment must outlive this call, since the email program may read it later.
            KeepUntilExit(std::move(file));
            return;
        }
        file.reset();
        // A user who cancels the email gets no error.
        if (!email.Cancelled())
            ShowError(QStringLiteral(
                "The email could not be sent.  Please check that your email program is running."));
    } catch (const std::exception& error) {
        file.reset();
        ShowError(QStringLiteral("There was a problem sending the email: ") +
                  QString::fromUtf8(error.what()));
    }
}

void OfferSupportScreenShot() {
    if (!AskConfirmation(QStringLiteral("Do you want to do a screen shot and email it ?"), true))
        return;
    LetQuestionVanish();
    SendSupportScreenShot(ProductWord());
}
