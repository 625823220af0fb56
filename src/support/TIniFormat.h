#pragma once

#include <QByteArray>
#include <QSettings>

// The text of the program's INI files, read and written by our own rules so that nothing in a
// settings file is ever turned into a Qt type. The layout is the one QSettings' IniFormat uses
// (sections in brackets, "key=value" lines, the same escapes in names and values), so files
// written by earlier versions read the same and QSettings can still read ours.
//
// A value is either a plain string (a QString in the map) or text we do not convert: a list
// ("a, b") or anything QSettings would have read as a type of its own ("@Variant(...)",
// "@ByteArray(...)"). Such a value is kept as its raw text (a QByteArray in the map), so that a
// read of it can be refused and a rewrite of the file puts it back unchanged.
struct TIniText {
    QSettings::SettingsMap Values; // full keys "group/sub/name"
    bool Damaged = false;          // some line was not understood and is lost on a rewrite
};

TIniText ParseIniText(const QByteArray& text);
QByteArray IniTextOf(const QSettings::SettingsMap& values);

// Whether a raw value (kept as a QByteArray) is one that holds no value at all ("@Invalid()").
bool IsUndecodableIniValue(const QVariant& value);

// The QSettings format that reads and writes through the functions above; registered on first use.
QSettings::Format PlainIniFormat();
