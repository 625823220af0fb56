#pragma once

#include <QString>

// The texts a message to support is made of.

// "Vantrel Software support: <product word> v<file version>", e.g.
// "Vantrel Software support: Vantrel Diff v2.0.3".
QString SupportLine(const QString& productWord, const QString& fileVersion);
// The same for this build's version information.
QString SupportLine();

// The link "Contact Support" opens: "mailto:<address>?Subject=Vantrel Software support&body=" and
// the support line. Every line break of the body becomes "%0A"; nothing else is encoded, so the
// spaces stay as they are.
QString SupportMailtoText(const QString& supportAddress, const QString& productWord,
                          const QString& fileVersion);
// The same for this build's version information and configured support address.
QString SupportMailtoText();
