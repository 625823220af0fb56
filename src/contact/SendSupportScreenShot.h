#pragma once

#include <QImage>
#include <QString>

// The screen-shot e-mail to support.

// The whole primary screen, in its own pixels. Throws TContactError when there is no screen or it
// cannot be read (some display servers do not let programs read the screen).
QImage CaptureScreen();

// Captures the screen into "VantrelScreenShot.jpg" in the temporary folder (JPEG, quality 70) and
// hands it to the user's mail program, addressed to support, with the subject "<product> screen
// shot" and the support line as the text. Holds the busy state meanwhile and reports every
// failure to the user itself. The file is removed at once when the mail program did not take it,
// and otherwise when the program ends, since the mail program may read it only when the message
// is sent.
void SendSupportScreenShot(const QString& productWord);

// Asks "Do you want to do a screen shot and email it ?" and, on Yes, lets the question vanish from
// the screen and sends the screen shot with this build's product word.
void OfferSupportScreenShot();
