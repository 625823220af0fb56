#include "SupportMessage.h"

#include "TVersionInfo.h"

namespace {

// The body of a mailto link may not hold raw line breaks. A CR LF pair is one line break, and so
// is a CR or an LF on its own.
QString EncodeLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text.replace(QLatin1Char('\r'), QStringLiteral("%0A"));
}

} // namespace

QString SupportLine(const QString& productWord, const QString& fileVersion) {
    return CompanyWord() + QStringLiteral(" support: ") + productWord + QStringLiteral(" v") +
           fileVersion;
}

QString SupportLine() {
    return SupportLine(ProductWord(), GetFileVersion());
}

QString SupportMailtoText(const QString& supportAddress, const QString& productWord,
                          const QString& fileVersion) {
    return QStringLiteral("mailto:") + supportAddress + QStringLiteral("?Subject=") +
           CompanyWord() + QStringLiteral(" support&body=") +
           EncodeLineBreaks(SupportLine(productWord, fileVersion));
}

QString SupportMailtoText() {
    return SupportMailtoText(SupportEmail(), ProductWord(), GetFileVersion());
}
