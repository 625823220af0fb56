#include "SettingsStore.h"

#include "Colour.h"
#include "DiffTypes.h"
#include "TKELFileDiff.h"
#include "TKELRegIniFile.h"
#include "TVersionInfo.h"
#include "TViewChoices.h"
#include "TViewSettings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <variant>

namespace {

// The holders an option can live in; its default is the field's in a default-constructed record
// (TViewChoices, TViewSettings) or the comparison's (TCompareDefaults). Each kind is read and
// written one way: Booleans with ReadBool/WriteBool, integers and colours with
// ReadInteger/WriteInteger, font names with ReadString/WriteString.
struct TChoiceValue { // checked state of a view command
    bool TViewChoices::*Field;
};
struct TFlagValue {
    bool TViewSettings::*Field;
};
struct TIntegerValue { // integers and colours of the settings record
    std::int32_t TViewSettings::*Field;
};
struct TFontSizeValue { // points; outside 1 ... MaxFontSize is not a size
    std::int32_t TViewSettings::*Field;
};
struct TColumnValue { // a column, or 0 or less for none
    std::int32_t TViewSettings::*Field;
};
struct TFontNameValue { // empty is not a face
    QString TViewSettings::*Field;
};
enum class TDiffProperty { ContextLines, BinaryDumpWidth, BinaryBase };
struct TDiffValue { // property of the comparison component
    TDiffProperty Property;
};

struct TIgnoreValue { // what the component's text comparisons ignore
    bool TCompareOptions::*Field;
};

struct TStoredValue {
    const char* Name;
    std::variant<TChoiceValue, TFlagValue, TIntegerValue, TFontSizeValue, TColumnValue,
                 TFontNameValue, TDiffValue, TIgnoreValue>
        Holder;
};

using S = TViewSettings;
using C = TViewChoices;

// Every option in the order both routines handle it. The order matters: when a value cannot be
// read or written, the ones after it are left alone.
const std::array<TStoredValue, 48> StoredValues = {{
    {"CombinedDiff", TChoiceValue{&C::CombinedDiff}},
    {"BothDiff", TChoiceValue{&C::BothDiff}},
    {"DiffFull", TChoiceValue{&C::DiffFull}},
    {"DiffContext", TChoiceValue{&C::DiffContext}},
    {"DiffOnly", TChoiceValue{&C::DiffOnly}},
    {"LineNos", TChoiceValue{&C::LineNos}},
    {"ProportionalFont", TChoiceValue{&C::ProportionalFont}},
    {"FixedFont", TChoiceValue{&C::FixedFont}},
    {"InlineDifferences", TChoiceValue{&C::InlineDiff}},
    {"FirstDiff", TFlagValue{&S::FirstDiff}},
    {"ExpandTabs", TFlagValue{&S::ExpandTabs}},
    {"WordDocuments", TFlagValue{&S::WordDocuments}},
    {"GraphicView", TFlagValue{&S::GraphicView}},
    {"WordDocumentsWrapCol", TColumnValue{&S::WordDocumentsWrapCol}},
    {"ContextLines", TDiffValue{TDiffProperty::ContextLines}},
    {"BinaryDumpWidth", TDiffValue{TDiffProperty::BinaryDumpWidth}},
    {"BinaryBase", TDiffValue{TDiffProperty::BinaryBase}},
    {"IgnoreAllSpace", TIgnoreValue{&TCompareOptions::IgnoreAllSpace}},
    {"IgnoreSpaceChange", TIgnoreValue{&TCompareOptions::IgnoreSpaceChange}},
    {"IgnoreTrailingSpace", TIgnoreValue{&TCompareOptions::IgnoreTrailingSpace}},
    {"IgnoreCase", TIgnoreValue{&TCompareOptions::IgnoreCase}},
    {"IgnoreBlankLines", TIgnoreValue{&TCompareOptions::IgnoreBlankLines}},
    {"ProportionalFontName", TFontNameValue{&S::ProportionalFontName}},
    {"ProportionalFontSize", TFontSizeValue{&S::ProportionalFontSize}},
    {"FixedFontName", TFontNameValue{&S::FixedFontName}},
    {"FixedFontSize", TFontSizeValue{&S::FixedFontSize}},
    {"BackgroundColour", TIntegerValue{&S::BackgroundColour}},
    {"BackgroundColourC", TIntegerValue{&S::BackgroundColourC}},
    {"BackgroundColour1", TIntegerValue{&S::BackgroundColour1}},
    {"BackgroundColour2", TIntegerValue{&S::BackgroundColour2}},
    {"FontColour", TIntegerValue{&S::FontColour}},
    {"FontColourC", TIntegerValue{&S::FontColourC}},
    {"FontColour1", TIntegerValue{&S::FontColour1}},
    {"FontColour2", TIntegerValue{&S::FontColour2}},
    {"BackgroundColourInline", TIntegerValue{&S::BackgroundColourInline}},
    {"PrtProportionalFontName", TFontNameValue{&S::PrtProportionalFontName}},
    {"PrtProportionalFontSize", TFontSizeValue{&S::PrtProportionalFontSize}},
    {"PrtFixedFontName", TFontNameValue{&S::PrtFixedFontName}},
    {"PrtFixedFontSize", TFontSizeValue{&S::PrtFixedFontSize}},
    {"PrtBackgroundColour", TIntegerValue{&S::PrtBackgroundColour}},
    {"PrtBackgroundColourC", TIntegerValue{&S::PrtBackgroundColourC}},
    {"PrtBackgroundColour1", TIntegerValue{&S::PrtBackgroundColour1}},
    {"PrtBackgroundColour2", TIntegerValue{&S::PrtBackgroundColour2}},
    {"PrtFontColour", TIntegerValue{&S::PrtFontColour}},
    {"PrtFontColourC", TIntegerValue{&S::PrtFontColourC}},
    {"PrtFontColour1", TIntegerValue{&S::PrtFontColour1}},
    {"PrtFontColour2", TIntegerValue{&S::PrtFontColour2}},
    {"PrtBackgroundColourInline", TIntegerValue{&S::PrtBackgroundColourInline}},
}};

// Bounds of the stored numbers, so that no hand-edited value makes work without end: a font no
// page or window can show, a wrap column or a context far beyond any line or file.
constexpr std::int32_t MaxFontSize = 200;
constexpr std::int32_t MaxWrapColumn = 10000;
// More context than a result list has lines changes nothing; a combined list holds at most the
// lines of both files.
constexpr std::int32_t MaxContextLines = 2 * TKELFileDiff::MaxLines + 1;

template <class... Ts> struct TOverloaded : Ts... { using Ts::operator()...; };

// Only the ordinals of TBinaryBase are bases; any other number is taken as the default.
TBinaryBase BinaryBaseOf(std::int32_t ordinal) {
    return ordinal == static_cast<std::int32_t>(TBinaryBase::bbDecimal) ? TBinaryBase::bbDecimal
                                                                        : TBinaryBase::bbHex;
}

void SetDiffProperty(TKELFileDiff& diff, TDiffProperty property, std::int32_t value) {
    switch (property) {
    case TDiffProperty::ContextLines:
        diff.SetContextLines(std::clamp(value, 0, MaxContextLines));
        return;
    case TDiffProperty::BinaryDumpWidth:
        diff.SetBinaryDumpWidth(value);
        return;
    case TDiffProperty::BinaryBase:
        diff.SetBinaryBase(BinaryBaseOf(value));
        return;
    }
}

std::int32_t DiffPropertyDefault(TDiffProperty property) {
    switch (property) {
    case TDiffProperty::ContextLines:
        return TCompareDefaults::ContextLines;
    case TDiffProperty::BinaryDumpWidth:
        return TCompareDefaults::BinaryDumpWidth;
    case TDiffProperty::BinaryBase:
        break;
    }
    return static_cast<std::int32_t>(TCompareDefaults::BinaryBase);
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
    static const TViewChoices defaultChoices;
    static const TViewSettings defaults;
    std::visit(
        TOverloaded{
            [&](const TChoiceValue& v) {
                choices.*v.Field = ini.ReadBool(section, name, defaultChoices.*v.Field);
            },
            [&](const TFlagValue& v) {
                settings.*v.Field = ini.ReadBool(section, name, defaults.*v.Field);
            },
            [&](const TIntegerValue& v) {
                settings.*v.Field = ini.ReadInteger(section, name, defaults.*v.Field);
            },
            [&](const TFontSizeValue& v) {
                const std::int32_t fallback = defaults.*v.Field;
                const std::int32_t size = ini.ReadInteger(section, name, fallback);
                settings.*v.Field = size > 0 && size <= MaxFontSize ? size : fallback;
            },
            [&](const TColumnValue& v) {
                const std::int32_t column = ini.ReadInteger(section, name, defaults.*v.Field);
                settings.*v.Field = std::clamp(column, 0, MaxWrapColumn);
            },
            [&](const TFontNameValue& v) {
                const QString& fallback = defaults.*v.Field;
                const QString face = ini.ReadString(section, name, fallback);
                settings.*v.Field = face.trimmed().isEmpty() ? fallback : face;
            },
            [&](const TDiffValue& v) {
                SetDiffProperty(diff, v.Property,
                                ini.ReadInteger(section, name, DiffPropertyDefault(v.Property)));
            },
            [&](const TIgnoreValue& v) {
                static const TCompareOptions none;
                TCompareOptions options = diff.CompareOptions();
                options.*v.Field = ini.ReadBool(section, name, none.*v.Field);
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
            [&](const TColumnValue& v) { ini.WriteInteger(section, name, settings.*v.Field); },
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
    return QStringLiteral("Software\\") + CompanyWord() + QLatin1Char('\\') + ProductWord();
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
