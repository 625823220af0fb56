#include "DisplayText.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

// Windows-1252 in 0x80-0x9F; 0 where it assigns nothing, and the byte is read as Latin-1.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool IsAscii(std::string_view raw) {
    return std::all_of(raw.begin(), raw.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString FromWindows1252(std::string_view raw) {
    QString text;
    text.reserve(static_cast<qsizetype>(raw.size()));
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        char16_t unit = byte;
        if (byte >= 0x80 && byte <= 0x9F && Cp1252High.at(byte - 0x80u) != 0)
            unit = Cp1252High.at(byte - 0x80u);
        text.append(QChar(unit));
    }
    return text;
}

} // namespace

QString DecodeLineBytes(std::string_view raw) {
    const auto size = static_cast<qsizetype>(raw.size());
    if (IsAscii(raw))
        return QString::fromLatin1(raw.data(), size);
    // A byte order mark is kept as a character, like every other byte.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(QByteArrayView(raw.data(), size));
    if (!utf8.hasError())
        return text;
    return FromWindows1252(raw);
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
        const qsizetype blanks = 8 - out.size() % 8;
        out.append(QString(blanks, QLatin1Char(' ')));
    }
    return out;
}

QString DisplayText(std::string_view raw, bool expandTabs) {
    QString text = DecodeLineBytes(raw);
    return expandTabs ? ExpandTabStops(text) : text;
}
