#pragma once

#include <QString>

// Two file names that are compared with each other.
struct TFilePair {
    QString First;
    QString Second;
};

// A pair as the recent-files history stores it: "first;second". A pair whose names hold ";" would
// be ambiguous in that form, so it is stored with "\" before every ";" and every "\" of its names;
// such an entry holds more than one ";", which tells it from the plain form. Pairs without ";" keep
// the plain form exactly, backslashes included.
QString PairEntry(const QString& first, const QString& second);
// The pair of a stored entry; an entry without ";" is a first name alone.
TFilePair EntryPair(const QString& entry);
