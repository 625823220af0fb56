#pragma once

#include <QString>
#include <QStringList>

// How registry-style names become names inside an INI file and on disk.
//
// Group and value names inside the file: QSettings treats "/" (and, on Windows, "\") as the group
// separator and ignores empty names, so a section or value name is stored with exactly three
// characters replaced - "%" by "%25", "/" by "%2F", "\" by "%5C" - and the empty name as a lone
// "%". Every other character (spaces, "&", ";", "=", line breaks, non-ASCII) is left to QSettings,
// which escapes it in the file and restores it on reading. DecodeSettingsName reverses the mapping
// exactly; a "%" that does not start one of the three escapes (a hand-edited file) is kept as it
// is.
QString EncodeSettingsName(const QString& name);
QString DecodeSettingsName(const QString& stored);

// A company or product word used as a folder or file name: the same escapes, plus "." and ".." and
// control characters, so that no key path can reach outside the configuration folder.
QString EncodeFileNamePart(const QString& name);

// Where a key path such as "Software\Vantrel Software\Vantrel Diff\VantrelDiff.exe" lives on disk:
// the folder <config>/<company>, the file <product>.ini in it, and the levels below the product as
// nested groups (already encoded, joined by "/"). A leading "Software" level is implied by the
// configuration folder and dropped. Valid is false for a path without both company and product.
struct TSettingsLocation {
    bool Valid = false;
    QString Folder;   // absolute path of the company folder
    QString FileName; // absolute path of the product's INI file
    QString Group;    // encoded nested group below the product, empty for the product level itself
    QStringList Levels; // the key path's levels, "Software" dropped, not encoded
};

// Splits a key path into its levels: separated by "\", empty levels (doubled or trailing
// separators) dropped, a leading "Software" (any case) dropped.
QStringList SettingsKeyLevels(const QString& keyPath);

// configFolder is the user's configuration folder ($XDG_CONFIG_HOME or ~/.config).
TSettingsLocation LocateSettingsKey(const QString& keyPath, const QString& configFolder);

// The user's configuration folder as QStandardPaths reports it now (empty when there is none).
QString UserConfigFolder();
