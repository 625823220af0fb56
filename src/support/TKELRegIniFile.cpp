#include "TKELRegIniFile.h"

#include "SettingsNames.h"
#include "TIniFormat.h"
#include "TRegIniError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace {

[[noreturn]] void Fail(const char* pattern, const QString& name, const QString& fileName) {
    throw TRegIniError(QString::fromLatin1(pattern).arg(name).toStdString(),
                       fileName.toStdString());
}

// Enters a group of a QSettings object for the life of the guard.
class TGroupScope {
public:
    TGroupScope(QSettings& settings, const QString& group) : FSettings(settings) {
        FSettings.beginGroup(group);
    }
    ~TGroupScope() { FSettings.endGroup(); }
    TGroupScope(const TGroupScope&) = delete;
    TGroupScope& operator=(const TGroupScope&) = delete;

private:
    QSettings& FSettings;
};

QString JoinGroups(const QString& outer, const QString& inner) {
    return outer.isEmpty() ? inner : outer + QLatin1Char('/') + inner;
}

bool HasAnythingBelow(QSettings& settings, const QString& group) {
    const TGroupScope scope(settings, group);
    return !settings.allKeys().isEmpty();
}

// QSettings::remove(key) also drops everything stored below key. In the registry a value and a
// subkey may share a name, so whatever lives below is put back after the removal.
void RemoveOnly(QSettings& settings, const QString& key, bool keepBelow, bool keepValue) {
    QList<std::pair<QString, QVariant>> kept;
    if (keepBelow) {
        const TGroupScope scope(settings, key);
        for (const QString& below : settings.allKeys())
            kept.append({key + QLatin1Char('/') + below, settings.value(below)});
    }
    if (keepValue && settings.contains(key))
        kept.append({key, settings.value(key)});
    settings.remove(key);
    for (const auto& [name, value] : kept)
        settings.setValue(name, value);
}

#ifndef Q_OS_WIN
// Creates the company folder and an empty product file if they are missing, as opening a registry
// key creates it. NewOnly never truncates a file that another process created meanwhile.
void CreateKeyFile(const TSettingsLocation& location) {
    if (QFileInfo::exists(location.FileName))
        return;
    if (!QDir().mkpath(location.Folder))
        return;
    QFile file(location.FileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.close();
}
#endif

// Whether the file holds lines that a rewrite would lose. Read by our own parser, never through
// QSettings, which answers for a file it has already read in this process from its shared cache.
bool FileDamaged(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ParseIniText(file.readAll()).Damaged;
}

// A FIFO or a device in place of the file would block a read or never hold what is written.
bool IsSpecialFile(const QString& fileName) {
    const QFileInfo info(fileName);
    return info.exists() && !info.isFile() && !info.isDir();
}

bool ParseDecimal(const QString& text, std::int32_t& result) {
    // QString::toInt would also take blanks around the number; the stored text must be the number.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok)
        result = value;
    return ok;
}

} // namespace

TKELRegIniFile::TKELRegIniFile(const QString& keyPath) : FKeyPath(keyPath) {
#ifdef Q_OS_WIN
    FSettings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + keyPath,
                                            QSettings::NativeFormat);
#else
    const TSettingsLocation location = LocateSettingsKey(keyPath, UserConfigFolder());
    if (!location.Valid)
        return;
    FFileName = location.FileName;
    FBaseGroup = location.Group;
    if (IsSpecialFile(FFileName)) {
        FNotRegular = true;
        return;
    }
    CreateKeyFile(location);
    FSettings = std::make_unique<QSettings>(FFileName, PlainIniFormat());
    FUnparsable = FileDamaged(FFileName);
#endif
}

TKELRegIniFile::~TKELRegIniFile() = default;

QString TKELRegIniFile::SectionGroup(const QString& section) const {
    return JoinGroups(FBaseGroup, EncodeSettingsName(section));
}

QString TKELRegIniFile::ValueKey(const QString& section, const QString& ident) const {
    return SectionGroup(section) + QLatin1Char('/') + EncodeSettingsName(ident);
}

QString TKELRegIniFile::ReadString(const QString& section, const QString& ident,
                                   const QString& defaultValue) const {
    if (FNotRegular)
        Fail("The settings file is not a regular file; '%1' was not read", ident, FFileName);
    if (!FSettings)
        return defaultValue;
    const QString key = ValueKey(section, ident);
    if (!FSettings->contains(key))
        return defaultValue;
    const QVariant value = FSettings->value(key);
    if (!value.isValid() || IsUndecodableIniValue(value))
        Fail("Failed to get data for '%1'", ident, FFileName);
    if (value.typeId() != QMetaType::QString)
        Fail("Invalid data type for '%1'", ident, FFileName);
    return value.toString();
}

std::int32_t TKELRegIniFile::ReadInteger(const QString& section, const QString& ident,
                                         std::int32_t defaultValue) const {
    std::int32_t result = defaultValue;
    if (!ParseDecimal(ReadString(section, ident, QString()), result))
        return defaultValue;
    return result;
}

bool TKELRegIniFile::ReadBool(const QString& section, const QString& ident,
                              bool defaultValue) const {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TKELRegIniFile::WriteString(const QString& section, const QString& ident,
                                 const QString& value) {
    Save(section, ident, value);
}

void TKELRegIniFile::WriteInteger(const QString& section, const QString& ident,
                                  std::int32_t value) {
    Save(section, ident, QString::number(value));
}

void TKELRegIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
    Save(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TKELRegIniFile::Save(const QString& section, const QString& ident, const QString& value) {
    if (!FSettings)
        Fail("Failed to create key %1", section, FFileName);
    const bool sectionExisted = SectionExists(section);
    FSettings->setValue(ValueKey(section, ident), value);
    if (sectionExisted)
        Commit("Failed to set data for '%1'", ident);
    else
        Commit("Failed to create key %1", section);
}

void TKELRegIniFile::DeleteKey(const QString& section, const QString& ident) {
    if (!FSettings)
        return;
    const QString key = ValueKey(section, ident);
    if (!FSettings->contains(key))
        return;
    RemoveOnly(*FSettings, key, true, false);
    Commit("Failed to delete '%1'", ident);
}

void TKELRegIniFile::EraseSection(const QString& section) {
    if (!FSettings || !SectionExists(section))
        return;
    RemoveOnly(*FSettings, SectionGroup(section), false, true);
    Commit("Failed to delete key %1", section);
}

bool TKELRegIniFile::SectionExists(const QString& section) const {
    return FSettings && HasAnythingBelow(*FSettings, SectionGroup(section));
}

bool TKELRegIniFile::ValueExists(const QString& section, const QString& ident) const {
    return FSettings && FSettings->contains(ValueKey(section, ident));
}

QStringList TKELRegIniFile::ReadSection(const QString& section) const {
    QStringList idents;
    if (!FSettings)
        return idents;
    const TGroupScope scope(*FSettings, SectionGroup(section));
    for (const QString& stored : FSettings->childKeys())
        idents.append(DecodeSettingsName(stored));
    return idents;
}

void TKELRegIniFile::BeginUpdate() {
    ++FUpdateDepth;
}

void TKELRegIniFile::EndUpdate() {
    if (FUpdateDepth == 0 || --FUpdateDepth > 0 || FFirstPendingPattern == nullptr)
        return;
    const char* pattern = FFirstPendingPattern;
    const QString name = FFirstPendingName;
    FFirstPendingPattern = nullptr;
    FFirstPendingName.clear();
    if (!Synchronise())
        Fail(pattern, name, FFileName);
}

// Saves a change now, or, inside an update, remembers how to report it should the save fail.
void TKELRegIniFile::Commit(const char* failurePattern, const QString& name) {
    if (FUpdateDepth > 0) {
        if (FFirstPendingPattern == nullptr) {
            FFirstPendingPattern = failurePattern;
            FFirstPendingName = name;
        }
        return;
    }
    if (!Synchronise())
        Fail(failurePattern, name, FFileName);
}

// Saves the pending changes. QSettings re-reads the file under its lock, merges our changes into
// what other processes wrote meanwhile and replaces the file atomically.
bool TKELRegIniFile::Synchronise() {
    if (FUnparsable)
        KeepUnreadableCopy();
    FSettings->sync();
    if (!FUnparsable)
        return FSettings->status() == QSettings::NoError;
    if (FSettings->status() != QSettings::NoError)
        return false;
    FUnparsable = false; // the file now holds only what we wrote
    return true;
}

// QSettings rewrites a file it could not fully parse with only the parts it understood. Before that
// happens the user's file is kept beside it as "<name>.ini.bad", so a hand edit gone wrong can be
// recovered.
void TKELRegIniFile::KeepUnreadableCopy() {
    const QString copy = FFileName + QStringLiteral(".bad");
    QFile::remove(copy);
    QFile::copy(FFileName, copy);
}

bool TKELRegIniFile::KeyExists(const QString& keyPath) {
#ifdef Q_OS_WIN
    QStringList levels = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (levels.isEmpty())
        return false;
    const QString last = levels.takeLast();
    QSettings parent(QStringLiteral("HKEY_CURRENT_USER\\") + levels.join(QLatin1Char('\\')),
                     QSettings::NativeFormat);
    return parent.childGroups().contains(last, Qt::CaseInsensitive);
#else
    const QString config = UserConfigFolder();
    const TSettingsLocation location = LocateSettingsKey(keyPath, config);
    if (location.Levels.size() == 1 && !config.isEmpty())
        return QFileInfo(QDir(config).filePath(EncodeFileNamePart(location.Levels.first())))
            .isDir();
    if (!location.Valid || !QFileInfo(location.FileName).isFile())
        return false;
    if (location.Group.isEmpty())
        return true;
    QSettings settings(location.FileName, PlainIniFormat());
    return HasAnythingBelow(settings, location.Group);
#endif
}

QString IniReadString(const TKELRegIniFile& ini, const QString& section, const QString& ident,
                      const QString& defaultValue) {
    return ini.ReadString(section, ident, defaultValue);
}

void IniWriteString(TKELRegIniFile& ini, const QString& section, const QString& ident,
                    const QString& value) {
    ini.WriteString(section, ident, value);
}

bool IniReadBool(const TKELRegIniFile& ini, const QString& section, const QString& ident,
                 bool defaultValue) {
    return ini.ReadBool(section, ident, defaultValue);
}
