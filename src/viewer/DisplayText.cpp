/*
 * Decodes a line's raw bytes to characters and expands its tabs for display. DecodeLineBytes takes
 * one of three paths: pure ASCII, valid UTF-8, or one Windows-1252 character per byte.
 * ExpandTabStops works on the decoded text, so columns count UTF-16 characters, not bytes.
 */
#include "DisplayText.h"

#include "LineDecoding.h"
#include "TUtf8.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

bool IsAscii(std::string_view raw) {
    return std::all_of(raw.begin(), raw.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString FromWindows1252(std::string_view raw) {
    QString text;
    // Each byte becomes exactly one character here, so the raw size is the final length.
    text.reserve(static_cast<qsizetype>(raw.size()));
    for (const char c : raw)
        text.append(QChar(Windows1252Character(static_cast<unsigned char>(c))));
    return text;
}

} // namespace

QString DecodeLineBytes(std::string_view raw) {
    const auto size = static_cast<qsizetype>(raw.size());
    // Pure ASCII reads the same in all three encodings, so the plain Latin-1 conversion serves.
    if (IsAscii(raw))
        return QString::fromLatin1(raw.data(), size);
    // One invalid sequence sends the whole line down the byte-per-character path.
    if (!TUtf8::IsValid(raw))
        return FromWindows1252(raw);
    // A byte order mark is kept as a character, like every other byte.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(raw.data(), size));
}

QString ExpandTabStops(const QString& text) {
    const auto tab = QLatin1Char('\t');
    if (!text.contains(tab))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c != tab) {
            out.append(c);
            continue;
        }
        // The column is the length of the output so far, so earlier tabs count at their expanded
        // width: "ab\t" puts the tab at column 2 and adds 6 blanks, and a tab at column 8 adds a
        // full 8.
        const qsizetype blanks = 8 - out.size() % 8;
        out.append(QString(blanks, QLatin1Char(' ')));
    }
    return out;
}

QString DisplayText(std::string_view raw, bool expandTabs) {
    QString text = DecodeLineBytes(raw);
    return expandTabs ? ExpandTabStops(text) : text;
}
