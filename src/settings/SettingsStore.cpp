#include "SettingsStore.h"

#include "Colour.h"
#include "DiffTypes.h"
#include "TKELFileDiff.h"
#include "TKELRegIniFile.h"
#include "TVersionInfo.h"
#include "TViewChoices.h"
#include "TViewSettings.h"

#include <array>
#include <cstdint>
#include <type_traits>
#include <variant>

namespace {

// The holders an option can live in, with its default. Each kind is read and written one way:
// Booleans with ReadBool/WriteBool, integers and colours with ReadInteger/WriteInteger, font
// names with ReadString/WriteString.
struct TChoiceValue { // checked state of a view command
    bool TViewChoices::*Field;
    bool Default;
};
struct TFlagValue {
    bool TViewSettings::*Field;
    bool Default;
};
struct TIntegerValue { // integers and colours of the settings record
    std::int32_t TViewSettings::*Field;
    std::int32_t Default;
};
struct TFontSizeValue { // points; 0 or less is not a size
    std::int32_t TViewSettings::*Field;
    std::int32_t Default;
};
struct TFontNameValue { // empty is not a face
    QString TViewSettings::*Field;
    const char* Default;
};
enum class TDiffProperty { ContextLines, BinaryDumpWidth, BinaryBase };
struct TDiffValue { // property of the comparison component
    TDiffProperty Property;
    std::int32_t Default;
};

struct TIgnoreValue { // what the component's text comparisons ignore
    bool TCompareOptions::*Field;
    bool Default;
};

struct TStoredValue {
    const char* Name;
    std::variant<TChoiceValue, TFlagValue, TIntegerValue, TFontSizeValue, TFontNameValue,
                 TDiffValue, TIgnoreValue>
        Holder;
};

using S = TViewSettings;
using C = TViewChoices;

// Every option in the order both routines handle it. The order matters: when a value cannot be
// read or written, the ones after it are left alone.
const std::array<TStoredValue, 45> StoredValues = {{
    {"CombinedDiff", TChoiceValue{&C::CombinedDiff, false}},
    {"BothDiff", TChoiceValue{&C::BothDiff, true}},
    {"DiffFull", TChoiceValue{&C::DiffFull, true}},
    {"DiffContext", TChoiceValue{&C::DiffContext, false}},
    {"DiffOnly", TChoiceValue{&C::DiffOnly, false}},
    {"LineNos", TChoiceValue{&C::LineNos, false}},
    {"ProportionalFont", TChoiceValue{&C::ProportionalFont, false}},
    {"FixedFont", TChoiceValue{&C::FixedFont, true}},
    {"FirstDiff", TFlagValue{&S::FirstDiff, true}},
    {"ExpandTabs", TFlagValue{&S::ExpandTabs, true}},
    {"WordDocuments", TFlagValue{&S::WordDocuments, true}},
    {"GraphicView", TFlagValue{&S::GraphicView, true}},
    {"WordDocumentsWrapCol", TIntegerValue{&S::WordDocumentsWrapCol, 80}},
    {"ContextLines", TDiffValue{TDiffProperty::ContextLines, 5}},
    {"BinaryDumpWidth", TDiffValue{TDiffProperty::BinaryDumpWidth, 16}},
    {"BinaryBase", TDiffValue{TDiffProperty::BinaryBase, 0}},
    {"IgnoreAllSpace", TIgnoreValue{&TCompareOptions::IgnoreAllSpace, false}},
    {"IgnoreSpaceChange", TIgnoreValue{&TCompareOptions::IgnoreSpaceChange, false}},
    {"IgnoreTrailingSpace", TIgnoreValue{&TCompareOptions::IgnoreTrailingSpace, false}},
    {"IgnoreCase", TIgnoreValue{&TCompareOptions::IgnoreCase, false}},
    {"IgnoreBlankLines", TIgnoreValue{&TCompareOptions::IgnoreBlankLines, false}},
    {"ProportionalFontName", TFontNameValue{&S::ProportionalFontName, "Arial"}},
    {"ProportionalFontSize", TFontSizeValue{&S::ProportionalFontSize, 8}},
    {"FixedFontName", TFontNameValue{&S::FixedFontName, "Courier New"}},
    {"FixedFontSize", TFontSizeValue{&S::FixedFontSize, 8}},
    {"BackgroundColour", TIntegerValue{&S::BackgroundColour, clWindow}},
    {"BackgroundColourC", TIntegerValue{&S::BackgroundColourC, RgbColour(255, 255, 0)}},
    {"BackgroundColour1", TIntegerValue{&S::BackgroundColour1, RgbColour(255, 0, 0)}},
    {"BackgroundColour2", TIntegerValue{&S::BackgroundColour2, RgbColour(0, 255, 0)}},
    {"FontColour", TIntegerValue{&S::FontColour, clWindowText}},
    {"FontColourC", TIntegerValue{&S::FontColourC, clWindowText}},
    {"FontColour1", TIntegerValue{&S::FontColour1, clWindowText}},
    {"FontColour2", TIntegerValue{&S::FontColour2, clWindowText}},
    {"PrtProportionalFontName", TFontNameValue{&S::PrtProportionalFontName, "Arial"}},
    {"PrtProportionalFontSize", TFontSizeValue{&S::PrtProportionalFontSize, 8}},
    {"PrtFixedFontName", TFontNameValue{&S::PrtFixedFontName, "Courier New"}},
    {"PrtFixedFontSize", TFontSizeValue{&S::PrtFixedFontSize, 8}},
    {"PrtBackgroundColour", TIntegerValue{&S::PrtBackgroundColour, clWindow}},
    {"PrtBackgroundColourC", TIntegerValue{&S::PrtBackgroundColourC, RgbColour(255, 255, 0)}},
    {"PrtBackgroundColour1", TIntegerValue{&S::PrtBackgroundColour1, RgbColour(255, 0, 255)}},
    {"PrtBackgroundColour2", TIntegerValue{&S::PrtBackgroundColour2, RgbColour(0, 255, 0)}},
    {"PrtFontColour", TIntegerValue{&S::PrtFontColour, clWindowText}},
    {"PrtFontColourC", TIntegerValue{&S::PrtFontColourC, clWindowText}},
    {"PrtFontColour1", TIntegerValue{&S::PrtFontColour1, clWindowText}},
    {"PrtFontColour2", TIntegerValue{&S::PrtFontColour2, clWindowText}},
}};

template <class... Ts> struct TOverloaded : Ts... { using Ts::operator()...; };

// Only the ordinals of TBinaryBase are bases; any other number is taken as the default.
TBinaryBase BinaryBaseOf(std::int32_t ordinal) {
    return ordinal == static_cast<std::int32_t>(TBinaryBase::bbDecimal) ? TBinaryBase::bbDecimal
                                                                        : TBinaryBase::bbHex;
}

void SetDiffProperty(TKELFileDiff& diff, TDiffProperty property, std::int32_t value) {
    switch (property) {
    case TDiffProperty::ContextLines:
        diff.SetContextLines(value);
        return;
    case TDiffProperty::BinaryDumpWidth:
        diff.SetBinaryDumpWidth(value);
        return;
    case TDiffProperty::BinaryBase:
        diff.SetBinaryBase(BinaryBaseOf(value));
        return;
    }
}

std::int32_t DiffProperty(const TKELFileDiff& diff, TDiffProperty property) {
    switch (property) {
    case TDiffProperty::ContextLines:
        return diff.ContextLines();
    case TDiffProperty::BinaryDumpWidth:
        return diff.BinaryDumpWidth();
    case TDiffProperty::BinaryBase:
        return static_cast<std::int32_t>(diff.BinaryBase());
    }
    return 0;
}

void LoadValue(const TKELRegIniFile& ini, const TStoredValue& stored, TViewChoices& choices,
               TKELFileDiff& diff, TViewSettings& settings) {
    const QString section = SettingsSection();
    const QString name = QString::fromLatin1(stored.Name);
    std::visit(TOverloaded{
                   [&](const TChoiceValue& v) {
                       choices.*v.Field = ini.ReadBool(section, name, v.Default);
                   },
                   [&](const TFlagValue& v) {
                       settings.*v.Field = ini.ReadBool(section, name, v.Default);
                   },
                   [&](const TIntegerValue& v) {
                       settings.*v.Field = ini.ReadInteger(section, name, v.Default);
                   },
                   [&](const TFontSizeValue& v) {
                       const std::int32_t size = ini.ReadInteger(section, name, v.Default);
                       settings.*v.Field = size > 0 ? size : v.Default;
                   },
                   [&](const TFontNameValue& v) {
                       const QString fallback = QString::fromLatin1(v.Default);
                       const QString face = ini.ReadString(section, name, fallback);
                       settings.*v.Field = face.trimmed().isEmpty() ? fallback : face;
                   },
                   [&](const TDiffValue& v) {
                       SetDiffProperty(diff, v.Property, ini.ReadInteger(section, name, v.Default));
                   },
                   [&](const TIgnoreValue& v) {
                       TCompareOptions options = diff.CompareOptions();
                       options.*v.Field = ini.ReadBool(section, name, v.Default);
                       diff.SetCompareOptions(options);
                   },
               },
               stored.Holder);
}

void SaveValue(TKELRegIniFile& ini, const TStoredValue& stored, const TViewChoices& choices,
               const TKELFileDiff& diff, const TViewSettings& settings) {
    const QString section = SettingsSection();
    const QString name = QString::fromLatin1(stored.Name);
    std::visit(
        TOverloaded{
            [&](const TChoiceValue& v) { ini.WriteBool(section, name, choices.*v.Field); },
            [&](const TFlagValue& v) { ini.WriteBool(section, name, settings.*v.Field); },
            [&](const TIntegerValue& v) { ini.WriteInteger(section, name, settings.*v.Field); },
            [&](const TFontSizeValue& v) { ini.WriteInteger(section, name, settings.*v.Field); },
            [&](const TFontNameValue& v) { ini.WriteString(section, name, settings.*v.Field); },
            [&](const TDiffValue& v) {
                ini.WriteInteger(section, name, DiffProperty(diff, v.Property));
            },
            [&](const TIgnoreValue& v) {
                ini.WriteBool(section, name, diff.CompareOptions().*v.Field);
            },
        },
        stored.Holder);
}

} // namespace

QString SettingsKeyPath() {
    return QStringLiteral("Software\\") + CompanyWord() + QStringLiteral("\\Vantrel Diff");
}

QString SettingsSection() {
    return QStringLiteral("Settings");
}

void LoadSettings(const TKELRegIniFile& ini, TViewChoices& choices, TKELFileDiff& diff,
                  TViewSettings& settings) {
    for (const TStoredValue& stored : StoredValues)
        LoadValue(ini, stored, choices, diff, settings);
}

void SaveSettings(TKELRegIniFile& ini, const TViewChoices& choices, const TKELFileDiff& diff,
                  const TViewSettings& settings) {
    // One update: the file is saved once, and a failure to save surfaces from EndUpdate with the
    // error of the first value that could not be stored.
    ini.BeginUpdate();
    for (const TStoredValue& stored : StoredValues)
        SaveValue(ini, stored, choices, diff, settings);
    ini.EndUpdate();
}

void LoadSettings(TViewChoices& choices, TKELFileDiff& diff, TViewSettings& settings) {
    const TKELRegIniFile ini(SettingsKeyPath());
    LoadSettings(ini, choices, diff, settings);
}

void SaveSettings(const TViewChoices& choices, const TKELFileDiff& diff,
                  const TViewSettings& settings) {
    TKELRegIniFile ini(SettingsKeyPath());
    SaveSettings(ini, choices, diff, settings);
}
