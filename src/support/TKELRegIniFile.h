#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QSettings;

// The program's settings file, with the interface of an INI file over a registry-like tree: the
// file is a key path ("Software\<company>\<product>\..."), a section is a subkey of it and an
// ident is a value in that subkey. Every value is a string: integers as decimal text, Booleans as
// "1" and "0".
//
// On Linux the tree lives in INI files under the user's configuration folder ($XDG_CONFIG_HOME,
// default ~/.config): "Software\<company>\<product>\<more levels>" is the file
// "<company>/<product>.ini", and the levels below the product, then the section, are nested groups
// in it (names escaped as SettingsNames.h describes). On Windows the same class uses the current
// user's registry under HKEY_CURRENT_USER.
//
// Open a settings file for one task and let it go at the end of that task. Every write is saved to
// disk at once (or at the end of an update, see BeginUpdate), under QSettings' lock file and
// through an atomic replace, so two instances of the program writing at the same time keep each
// other's values and a crash never leaves a half-written file. Read and write failures throw
// TRegIniError with the messages the rest of the program shows.
class TKELRegIniFile {
public:
    // Opens the key, creating the company folder and an empty product file when they are missing
    // (as opening a registry key creates it). A key that can be neither opened nor created reports
    // nothing here: it reads as empty and every write fails.
    explicit TKELRegIniFile(const QString& keyPath);
    ~TKELRegIniFile();
    TKELRegIniFile(const TKELRegIniFile&) = delete;
    TKELRegIniFile& operator=(const TKELRegIniFile&) = delete;

    const QString& KeyPath() const { return FKeyPath; }
    // The INI file behind the key; empty where the registry is used or the key path is unusable.
    const QString& FileName() const { return FFileName; }

    // A missing section or ident gives the default. Throws "Invalid data type for '<ident>'" when
    // the stored value is not a plain string (a hand-written list "a, b", "@ByteArray(...)"; such
    // text is never decoded) and "Failed to get data for '<ident>'" when it holds no value at all.
    // A settings file that is a FIFO or a device is never opened: every read throws.
    QString ReadString(const QString& section, const QString& ident,
                       const QString& defaultValue) const;
    // ReadString, then a decimal integer (optional sign, no blanks, within 32 bits); any other
    // text, empty text included, gives the default.
    std::int32_t ReadInteger(const QString& section, const QString& ident,
                             std::int32_t defaultValue) const;
    // ReadInteger with 1 or 0 as the default; any integer but 0 is true, so "2" reads as true and
    // "yes" as the default.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;

    // Throw "Failed to create key <section>" when a new section cannot be saved and "Failed to set
    // data for '<ident>'" when a value cannot be saved into an existing one.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, std::int32_t value);
    void WriteBool(const QString& section, const QString& ident, bool value);

    // Removes one value; a missing section or value is not an error.
    void DeleteKey(const QString& section, const QString& ident);
    // Removes the section with every value and subsection below it; a missing section does nothing.
    void EraseSection(const QString& section);

    // Groups the changes of one task into a single save. Between BeginUpdate() and the matching
    // EndUpdate() changes stay in memory (and are read back from there); EndUpdate() saves them
    // all at once, under one lock and one atomic replace, and throws the error of the first change
    // when the save fails. Without an update every change is saved as it is made, which costs a
    // flush to disk each time. A file released inside an update still saves what it holds, but can
    // no longer report a failure.
    void BeginUpdate();
    void EndUpdate();

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    // The idents held directly in the section, in the file's order.
    QStringList ReadSection(const QString& section) const;

    // Whether the key (a full path, sections included, e.g. "Software\A\B\Prog\form_dimensions")
    // exists, checked without creating anything. Levels below the product exist while they hold a
    // value somewhere below them.
    static bool KeyExists(const QString& keyPath);

private:
    QString SectionGroup(const QString& section) const;
    QString ValueKey(const QString& section, const QString& ident) const;
    void Save(const QString& section, const QString& ident, const QString& value);
    void Commit(const char* failurePattern, const QString& name);
    bool Synchronise();
    void KeepUnreadableCopy();

    QString FKeyPath;
    QString FFileName;
    QString FBaseGroup; // encoded groups of the levels below the product, "" for none
    std::unique_ptr<QSettings> FSettings; // null when the key path is unusable
    bool FUnparsable = false;             // the file holds lines that a rewrite would lose
    bool FNotRegular = false;             // a FIFO or device where the file should be: never opened
    int FUpdateDepth = 0;
    const char* FFirstPendingPattern = nullptr; // error of the first change held by an update
    QString FFirstPendingName;
};

// Plain forms used by the message dialogs and the main window; they behave exactly like the
// methods.
QString IniReadString(const TKELRegIniFile& ini, const QString& section, const QString& ident,
                      const QString& defaultValue = QString());
void IniWriteString(TKELRegIniFile& ini, const QString& section, const QString& ident,
                    const QString& value);
bool IniReadBool(const TKELRegIniFile& ini, const QString& section, const QString& ident,
                 bool defaultValue);
