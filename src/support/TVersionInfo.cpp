/*
 * Holds the program's version information as "name=value" lines built from values compiled into
 * the build, and looks them up by name. The constructor filters entries through KnownNames, so the
 * lines follow the known order, not the order of the entries. VersionInfo builds one instance on
 * its first call, and the free functions below it read from that instance.
 */
#include "TVersionInfo.h"

#include "VantrelVersionConfig.h"

namespace {

const QString FallbackWord = QStringLiteral("Kelmar");

// Empty text becomes the fallback word, so the company and product words are never empty.
QString WordOrFallback(const QString& word) {
    return word.isEmpty() ? FallbackWord : word;
}

} // namespace

const QStringList& TVersionInfo::KnownNames() {
    static const QStringList names = {
        QStringLiteral("CompanyName"),      QStringLiteral("FileDescription"),
        QStringLiteral("FileVersion"),      QStringLiteral("InternalName"),
        QStringLiteral("LegalCopyright"),   QStringLiteral("LegalTradeMarks"),
        QStringLiteral("OriginalFileName"), QStringLiteral("ProductName"),
        QStringLiteral("ProductVersion"),   QStringLiteral("Comments"),
        QStringLiteral("VersionCreated"),   QStringLiteral("WebPage"),
        QStringLiteral("SupportEmail"),     QStringLiteral("ProductTitle"),
    };
    return names;
}

// The outer loop gives the known order, and the break keeps the first non-empty value for each
// name; for the entries ("FileVersion", "") and ("FileVersion", "2.1"), the empty one is skipped
// and "FileVersion=2.1" is kept.
TVersionInfo::TVersionInfo(const TEntries& entries) {
    for (const QString& name : KnownNames()) {
        for (const auto& [entryName, value] : entries) {
            if (entryName == name && !value.isEmpty()) {
                FLines.append(name + QLatin1Char('=') + value);
                break;
            }
        }
    }
}

// FileVersion and ProductVersion both take the build's file version; known names that are not
// listed here, such as Comments, get no line.
TVersionInfo TVersionInfo::Compiled() {
    const QString version = QStringLiteral(VANTREL_FILE_VERSION);
    return TVersionInfo({
        {QStringLiteral("CompanyName"), QStringLiteral("Vantrel Software")},
        {QStringLiteral("FileDescription"), QStringLiteral("Vantrel Diff file comparison")},
        {QStringLiteral("FileVersion"), version},
        {QStringLiteral("InternalName"), QStringLiteral("VantrelDiff")},
        {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) Vantrel Software")},
        {QStringLiteral("ProductName"), QStringLiteral("Vantrel Diff")},
        {QStringLiteral("ProductVersion"), version},
        {QStringLiteral("WebPage"), QStringLiteral(VANTREL_WEB_PAGE)},
        {QStringLiteral("SupportEmail"), QStringLiteral(VANTREL_SUPPORT_EMAIL)},
        {QStringLiteral("ProductTitle"), QStringLiteral("Vantrel Diff")},
    });
}

// The '=' in the prefix keeps "FileVersion" from matching a line for a longer name that begins
// with it; the first match wins, so "FileVersion=2.1b3" gives "2.1b3".
QString TVersionInfo::Value(const QString& name) const {
    const QString prefix = name + QLatin1Char('=');
    for (const QString& line : FLines) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

QString TVersionInfo::CompanyWord() const {
    return WordOrFallback(Value(QStringLiteral("CompanyName")));
}

QString TVersionInfo::ProductWord() const {
    return WordOrFallback(Value(QStringLiteral("ProductName")));
}

// A function-local static is built on the first call, and C++ makes its initialisation
// thread-safe.
const TVersionInfo& VersionInfo() {
    static const TVersionInfo info = TVersionInfo::Compiled();
    return info;
}

QString CompanyWord() {
    return VersionInfo().CompanyWord();
}

QString ProductWord() {
    return VersionInfo().ProductWord();
}

QString GetFileVersion() {
    return VersionInfo().FileVersion();
}

bool IsBetaVersion() {
    return VersionInfo().IsBeta();
}

QString SupportEmail() {
    return VersionInfo().SupportEmail();
}
