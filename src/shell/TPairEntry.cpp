/*
 * Turns a pair of file names into one history text and back again. Both directions choose the
 * plain or the escaped form by counting ";", so an entry written by PairEntry reads back as the
 * same two names.
 */
#include "TPairEntry.h"

namespace {

constexpr QChar Separator = QLatin1Char(';');
constexpr QChar Escape = QLatin1Char('\\');

QString Escaped(const QString& name) {
    QString text;
    text.reserve(name.size());
    for (const QChar c : name) {
        if (c == Separator || c == Escape)
            text += Escape;
        text += c;
    }
    return text;
}

// The escaped form: the first ";" without "\" before it parts the names.
TFilePair EscapedPair(const QString& entry) {
    TFilePair pair;
    QString* name = &pair.First;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const QChar c = entry.at(i);
        // A "\" at the very end has nothing to escape, so it is kept as a literal character.
        if (c == Escape && i + 1 < entry.size()) {
            *name += entry.at(++i);
            continue;
        }
        // Only the first unescaped ";" switches to the second name; any later ones become part of
        // it.
        if (c == Separator && name == &pair.First) {
            name = &pair.Second;
            continue;
        }
        *name += c;
    }
    return pair;
}

} // namespace

QString PairEntry(const QString& first, const QString& second) {
    if (!first.contains(Separator) && !second.contains(Separator))
        return first + Separator + second;
    return Escaped(first) + Separator + Escaped(second);
}

TFilePair EntryPair(const QString& entry) {
    // An entry with a single ";" splits there, and one with no ";" gives an empty second name,
    // since section past the end is empty.
    if (entry.count(Separator) > 1)
        return EscapedPair(entry);
    return {entry.section(Separator, 0, 0), entry.section(Separator, 1, 1)};
}
