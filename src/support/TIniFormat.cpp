/*
 * Converts between INI text and a QSettings::SettingsMap, and registers that conversion as a
 * QSettings format. ParseIniText walks the lines and tracks the current section. It unescapes each
 * name with UnescapeKey and turns each value into a QString through TValueReader and ValueOf, or
 * keeps the raw bytes of lists and "@" types. IniTextOf goes the other way: it groups full keys by
 * their first level into sections, then writes names with EscapeKey and values with StoredValue,
 * so a raw QByteArray goes back exactly as it was read. ReadIni and WriteIni only adapt these two
 * functions to the callbacks that PlainIniFormat registers once.
 */
#include "TIniFormat.h"

#include <QIODevice>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

bool IsHexDigit(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Upper-case hex padded with zeros to the given width: Hex(0xE9, 2) is "E9", Hex(0x3A9, 4) is
// "03A9".
QByteArray Hex(uint value, int digits) {
    return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

// Names: "/" is written as "\", letters, digits, "_", "-" and "." as they are, any other
// character as %XX (or %UXXXX beyond Latin-1).
QByteArray EscapeKey(QStringView key) {
    // Example: "a b/é" becomes "a%20b\%E9", and U+03A9 becomes "%U03A9". Only ASCII letters and
    // digits pass through, because the output is built byte by byte.
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/')
            out += '\\';
        else if ((c < 0x80 && qc.isLetterOrNumber()) || c == '_' || c == '-' || c == '.')
            out += static_cast<char>(c);
        else if (c <= 0xFF)
            out += '%' + Hex(c, 2);
        else
            out += "%U" + Hex(c, 4);
    }
    return out;
}

// The inverse of EscapeKey: "\" gives "/", and "%XX" and "%UXXXX" give the character of that hex
// code. A "%" without enough hex digits after it is kept literally, with the characters that
// follow, so "%ZZ" stays "%ZZ" and "%U12" stays "%U12".
QString UnescapeKey(const QByteArray& stored) {
    const QString text = QString::fromUtf8(stored);
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            out += QLatin1Char('/');
            ++i;
            continue;
        }
        const bool wide =
            c == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('U');
        const qsizetype first = i + (wide ? 2 : 1);
        const int digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = c == QLatin1Char('%') && first + digits <= text.size()
                                ? QStringView(text).sliced(first, digits).toUShort(&ok, 16)
                                : 0;
        if (!ok) {
            out += c;
            ++i;
            continue;
        }
        out += QChar(code);
        i = first + digits;
    }
    return out;
}

// "a", "b" and "c" of "a/b//c/": QSettings ignores empty levels.
QString NormalisedKey(const QString& key) {
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// Pairs of escape letter and the character it stands for, used by the reader from letter to
// character and by EscapeValue from character to letter.
constexpr std::pair<char, char16_t> ValueEscapes[] = {
    {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
    {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};

// Reads a value by the rules QSettings writes it with: escapes, quoted parts, and unquoted commas
// that make a list. Returns the parts; more than one means a list.
class TValueReader {
public:
    // Holds only a reference to text, so the reader must not outlive the array; ValueOf uses it as
    // a temporary.
    explicit TValueReader(const QByteArray& text) : FText(text) {}

    // Each loop step consumes one token: an escape, a quote, a separating comma, or a run of
    // ordinary bytes. Example: a, "b,c" , d gives the three parts "a", "b,c" and "d". An empty
    // text gives one empty part.
    QStringList Parts() {
        SkipBlanks();
        while (FAt < FText.size()) {
            const char c = FText.at(FAt);
            if (c == '\\')
                Escape();
            else if (c == '"')
                Quote();
            else if (c == ',' && !FInQuotes)
                NextPart();
            else
                Run();
        }
        EndPart();
        return FParts;
    }

private:
    void SkipBlanks() {
        while (FAt < FText.size() && IsBlank(FText.at(FAt)))
            ++FAt;
    }

    // A backslash at the very end is dropped. After any escape FKeep moves to the end of the part,
    // so the escaped character survives EndPart's trim: an unquoted a\t ends in a real tab.
    void Escape() {
        ++FAt;
        if (FAt >= FText.size())
            return;
        const char c = FText.at(FAt++);
        for (const auto& [name, value] : ValueEscapes) {
            if (c == name) {
                FCurrent += QChar(value);
                FKeep = FCurrent.size();
                return;
            }
        }
        if (c == 'x')
            FCurrent += QChar(Number(16));
        else if (c >= '0' && c <= '7')
            FCurrent += QChar(Number(8, static_cast<uint>(c - '0')));
        FKeep = FCurrent.size(); // any other escaped character is dropped
    }

    // Takes every following digit of the base, with no length limit; value already holds the first
    // octal digit. "\x41" and "\101" both give 65. Each digit is converted as hex, which gives the
    // same number for the octal digits 0 to 7.
    char16_t Number(uint base, uint value = 0) {
        for (; FAt < FText.size(); ++FAt) {
            const char c = FText.at(FAt);
            const bool digit =
                base == 16 ? IsHexDigit(static_cast<char16_t>(c)) : (c >= '0' && c <= '7');
            if (!digit)
                break;
            value = value * base + static_cast<uint>(QByteArray(1, c).toUInt(nullptr, 16));
        }
        return static_cast<char16_t>(value);
    }

    // Quotes only toggle the state and never become text. A part that had a quote is not trimmed
    // at its end, and blanks after a closing quote are skipped.
    void Quote() {
        ++FAt;
        FQuoted = true;
        FInQuotes = !FInQuotes;
        if (!FInQuotes)
            SkipBlanks();
    }

    void NextPart() {
        ++FAt;
        EndPart();
        FCurrent.clear();
        FQuoted = false;
        FKeep = 0;
        SkipBlanks();
    }

    // Trailing white space is trimmed only down to FKeep, and not at all in a part that had
    // quotes.
    void EndPart() {
        if (!FQuoted) {
            while (FCurrent.size() > FKeep && FCurrent.back().isSpace())
                FCurrent.chop(1);
        }
        FParts.append(FCurrent);
    }

    // Takes the bytes up to the next backslash, quote or comma in one piece; a comma inside quotes
    // arrives here as the run's first byte. Cutting at these ASCII bytes never splits a UTF-8
    // sequence, whose bytes are all above 0x7F.
    void Run() {
        qsizetype end = FAt + 1;
        while (end < FText.size() && FText.at(end) != '\\' && FText.at(end) != '"' &&
               FText.at(end) != ',')
            ++end;
        FCurrent += QString::fromUtf8(FText.sliced(FAt, end - FAt));
        FAt = end;
    }

    const QByteArray& FText;
    qsizetype FAt = 0;
    QString FCurrent;
    qsizetype FKeep = 0; // escaped characters at the end are not trimmed away
    // Set by any quote in the current part; it turns off the part's trailing trim.
    bool FQuoted = false;
    // True between an opening and a closing quote; commas inside do not separate parts.
    bool FInQuotes = false;
    QStringList FParts;
};

// A list (more than one part) or an "@" type stays as raw bytes. "@@" marks a plain string that
// starts with "@", as StoredValue writes it: "@@home" reads as "@home".
QVariant ValueOf(const QByteArray& raw) {
    const QStringList parts = TValueReader(raw).Parts();
    if (parts.size() != 1)
        return raw;
    const QString& text = parts.front();
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return raw; // a Qt type: kept as text, never decoded
}

// Writes text so that TValueReader gives it back. ";", "," and "=" force quotes, because unquoted
// they would start a comment or a list. A leading or trailing blank also forces quotes, since the
// reader skips and trims blanks.
QByteArray EscapeValue(const QString& text) {
    QByteArray out;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // After a \0 or \x escape the reader keeps taking digits, so a hex digit right after one
        // is itself written as \x: U+0001 followed by "A" gives "\x1\x41", not "\x1A". The flag
        // stays set after such a digit, because the new escape has the same problem.
        if (escapeNextIfDigit && IsHexDigit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfDigit = false;
        const auto named = std::find_if(std::begin(ValueEscapes), std::end(ValueEscapes),
                                        [c](const auto& e) { return e.second == c; });
        if (c == 0) {
            out += "\\0";
            escapeNextIfDigit = true;
        } else if (named != std::end(ValueEscapes) && c != '?' && c != '\'') {
            out += '\\';
            out += named->first;
        } else if (c <= 0x1F || c == 0x7F) {
            out += "\\x" + QByteArray::number(c, 16);
            escapeNextIfDigit = true;
        } else if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                   text.at(i + 1).isLowSurrogate()) {
            // A complete surrogate pair is one character above U+FFFF and goes out as its four
            // UTF-8 bytes.
            out += QStringView(text).sliced(i, 2).toUtf8();
            ++i;
        } else if (text.at(i).isSurrogate()) {
            // Half a pair has no UTF-8 form; the escape keeps it as it is.
            out += "\\x" + QByteArray::number(c, 16);
            escapeNextIfDigit = true;
        } else {
            out += QString(QChar(c)).toUtf8();
        }
    }
    // Unquoted, the reader trims white space from a value's end, wide spaces (U+2007) included.
    const bool wideSpaceAtEnd =
        !text.isEmpty() && text.back().unicode() > 0x7F && text.back().isSpace();
    if (needsQuotes || wideSpaceAtEnd ||
        (!out.isEmpty() && (IsBlank(out.front()) || IsBlank(out.back()))))
        out = '"' + out + '"';
    return out;
}

// A QByteArray is raw text kept by ParseIniText and is written back unchanged. A string starting
// with "@" gets a second "@" so it is not read back as a Qt type: "@home" becomes "@@home".
QByteArray StoredValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray(); // raw text read from a file
    QString text = value.toString();
    if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));
    return EscapeValue(text);
}

// The text of a line up to a comment: ";" outside quotes, not escaped.
QByteArray WithoutComment(const QByteArray& line) {
    // A backslash skips the next character, so "\;" and "\"" neither end the text nor toggle
    // quotes.
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == '\\')
            ++i;
        else if (c == '"')
            inQuotes = !inQuotes;
        else if (c == ';' && !inQuotes)
            return line.left(i);
    }
    return line;
}

// A header without "]" takes the rest of the line as its name and marks the text damaged.
// "[General]" in any case is the top level, an empty section. "[%General]" in any case is the
// group literally named "General", which is how IniTextOf writes that group.
QString SectionOf(const QByteArray& header, bool& damaged) {
    const qsizetype close = header.indexOf(']');
    if (close < 0)
        damaged = true;
    const QByteArray name = header.mid(1, close < 0 ? -1 : close - 1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QStringLiteral("General");
    return UnescapeKey(name);
}

// The read reports success even when ParseIniText marks the text damaged; the map then holds only
// the lines it understood.
bool ReadIni(QIODevice& device, QSettings::SettingsMap& map) {
    map = ParseIniText(device.readAll()).Values;
    return true;
}

// A write counts as failed unless every byte went out.
bool WriteIni(QIODevice& device, const QSettings::SettingsMap& map) {
    const QByteArray text = IniTextOf(map);
    return device.write(text) == text.size();
}

} // namespace

// Lines are split at "\n" and trimmed, which also drops the "\r" of Windows line ends. In section
// "win", "b\c=1" gives the full key "win/b/c"; at the top level "x=1" gives "/x", which normalises
// to "x". A line without "=", starting with "=", or whose name normalises to nothing marks the
// text damaged and is skipped. A repeated key keeps its last value, since insert replaces.
TIniText ParseIniText(const QByteArray& text) {
    TIniText result;
    QString section;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            section = SectionOf(line, result.Damaged);
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        const QString key = equals > 0 ? UnescapeKey(line.left(equals).trimmed()) : QString();
        const QString fullKey = NormalisedKey(section + QLatin1Char('/') + key);
        if (key.isEmpty() || fullKey.isEmpty()) {
            result.Damaged = true;
            continue;
        }
        // The value starts after the first "=", so any later "=" belongs to the value.
        result.Values.insert(fullKey, ValueOf(WithoutComment(line.mid(equals + 1)).trimmed()));
    }
    return result;
}

QByteArray IniTextOf(const QSettings::SettingsMap& values) {
    // Grouped by the first level of each key, as QSettings does: "a/b/c" is "b\c" in [a].
    QMap<QString, QList<std::pair<QString, QVariant>>> sections;
    // Keys without "/" go to the empty section, written as [General]. QMap order puts that section
    // first and sorts the rest by name.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        sections[section].append({it.key().mid(slash + 1), it.value()});
    }
    QByteArray out;
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        if (!out.isEmpty())
            out += '\n';
        // A group of another case, such as "GENERAL", has its first letter written as %XX, giving
        // [%47ENERAL], which SectionOf reads back as "GENERAL".
        if (it.key().isEmpty())
            out += "[General]\n";
        else if (it.key() == QLatin1String("General"))
            out += "[%General]\n";
        else if (it.key().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            // [general] in any case is the top level; the first letter escaped keeps the name.
            out += "[%" + Hex(it.key().front().unicode(), 2) + EscapeKey(it.key().mid(1)) + "]\n";
        else
            out += '[' + EscapeKey(it.key()) + "]\n";
        // Only the part of the key after its first level is written, with its "/" turned into "\".
        for (const auto& [key, value] : it.value())
            out += EscapeKey(key) + '=' + StoredValue(value) + '\n';
    }
    return out;
}

// Only a raw QByteArray can match; ParseIniText never returns a QString starting with a single
// "@".
bool IsUndecodableIniValue(const QVariant& value) {
    return value.typeId() == QMetaType::QByteArray && value.toByteArray() == "@Invalid()";
}

// The function-local static registers the format on the first call only; later calls return the
// same handle.
QSettings::Format PlainIniFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), ReadIni, WriteIni);
    return format;
}
