/*
 * Maps registry-style key paths and names onto INI files under the user's configuration folder.
 * EncodeSettingsName and DecodeSettingsName round-trip section and value names through %XX escapes
 * of three characters. EncodeFileNamePart adds more escapes for folder and file names.
 * LocateSettingsKey splits a path with SettingsKeyLevels and builds the folder, the file and the
 * nested group from its levels.
 */
#include "SettingsNames.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// Escape one character as "%XX"; only used for characters below 0x100.
void AppendEscaped(QString& out, QChar ch) {
    out += QLatin1Char('%');
    // Two uppercase hex digits, zero-padded: "/" (0x2F) gives "%2F", a character 0x01 gives "%01".
    out += QStringLiteral("%1").arg(ch.unicode(), 2, 16, QLatin1Char('0')).toUpper();
}

int HexValue(QChar ch) {
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
        return ch.unicode() - u'0';
    if (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'))
        return ch.unicode() - u'A' + 10;
    if (ch >= QLatin1Char('a') && ch <= QLatin1Char('f'))
        return ch.unicode() - u'a' + 10;
    return -1;
}

bool IsNameEscape(QChar ch) {
    return ch == QLatin1Char('%') || ch == QLatin1Char('/') || ch == QLatin1Char('\\');
}

} // namespace

QString EncodeSettingsName(const QString& name) {
    // A non-empty name can never encode to a lone "%", because "%" itself becomes "%25", so the
    // decoder can tell the empty name apart.
    if (name.isEmpty())
        return QStringLiteral("%");
    QString out;
    out.reserve(name.size());
    for (QChar ch : name) {
        if (IsNameEscape(ch))
            AppendEscaped(out, ch);
        else
            out += ch;
    }
    return out;
}

QString DecodeSettingsName(const QString& stored) {
    if (stored == QStringLiteral("%"))
        return {};
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar ch = stored.at(i);
        // The test needs two more characters after the "%", so a "%2" at the end is kept as text.
        if (ch == QLatin1Char('%') && i + 2 < stored.size()) {
            const int high = HexValue(stored.at(i + 1));
            const int low = HexValue(stored.at(i + 2));
            if (high >= 0 && low >= 0) {
                const QChar decoded(static_cast<char16_t>(high * 16 + low));
                // Only the three escapes the encoder writes are decoded; "%41" stays as the three
                // characters, so decoding an encoded name gives back exactly the original.
                if (IsNameEscape(decoded)) {
                    out += decoded;
                    i += 2;
                    continue;
                }
            }
        }
        out += ch;
    }
    return out;
}

QString EncodeFileNamePart(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("%");
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QString(name).replace(QLatin1Char('.'), QStringLiteral("%2E"));
    QString out;
    out.reserve(name.size());
    for (QChar ch : name) {
        // A tab, 0x09, becomes "%09".
        if (IsNameEscape(ch) || ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            AppendEscaped(out, ch);
        else
            out += ch;
    }
    return out;
}

QStringList SettingsKeyLevels(const QString& keyPath) {
    // "Software\A\\B\" gives the levels A and B.
    QStringList levels = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!levels.isEmpty() &&
        levels.first().compare(QStringLiteral("Software"), Qt::CaseInsensitive) == 0)
        levels.removeFirst();
    return levels;
}

TSettingsLocation LocateSettingsKey(const QString& keyPath, const QString& configFolder) {
    TSettingsLocation location;
    location.Levels = SettingsKeyLevels(keyPath);
    // With fewer than two levels or no folder, Levels is still filled but Folder, FileName and
    // Group stay empty.
    if (location.Levels.size() < 2 || configFolder.isEmpty())
        return location;

    const QDir config(configFolder);
    // Levels A, B, C, D give the folder <config>/A, the file <config>/A/B.ini and the group "C/D".
    location.Folder = config.filePath(EncodeFileNamePart(location.Levels.at(0)));
    location.FileName =
        QDir(location.Folder)
            .filePath(EncodeFileNamePart(location.Levels.at(1)) + QStringLiteral(".ini"));
    QStringList groups;
    for (qsizetype i = 2; i < location.Levels.size(); ++i)
        groups.append(EncodeSettingsName(location.Levels.at(i)));
    location.Group = groups.join(QLatin1Char('/'));
    location.Valid = true;
    return location;
}

QString UserConfigFolder() {
    // GenericConfigLocation is the shared configuration root, with no per-application subfolder
    // added.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
