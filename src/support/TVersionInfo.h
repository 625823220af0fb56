#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The program's own version information: lines "name=value" for the names the program knows, in a
// fixed order ("CompanyName", "FileDescription", "FileVersion", ... "ProductTitle"), a name without
// a value getting no line. The company and product words derived from it name every settings path.
class TVersionInfo {
public:
    using TEntries = std::vector<std::pair<QString, QString>>;

    // Keeps the known names among entries, in the known order; empty values and unknown names are
    // left out.
    explicit TVersionInfo(const TEntries& entries);

    // The version information compiled into this build.
    static TVersionInfo Compiled();

    const QStringList& Lines() const { return FLines; }
    // The value of a name, or empty text when it has no line.
    QString Value(const QString& name) const;

    // "CompanyName" and "ProductName", each "Kelmar" when missing.
    QString CompanyWord() const;
    QString ProductWord() const;
    QString FileVersion() const { return Value(QStringLiteral("FileVersion")); }
    // A beta build is marked by a lower-case "b" in its file version ("2.1b3").
    bool IsBeta() const { return FileVersion().contains(QLatin1Char('b')); }
    QString SupportEmail() const { return Value(QStringLiteral("SupportEmail")); }

    static const QStringList& KnownNames();

private:
    QStringList FLines;
};

// The process-wide version information, read once on first use.
const TVersionInfo& VersionInfo();
QString CompanyWord();
QString ProductWord();
QString GetFileVersion();
bool IsBetaVersion();
QString SupportEmail();
