/*
 * Tests loading and saving the program's options through SettingsStore inside a temporary
 * configuration folder, using the three holders the main window passes. Values are checked both
 * through the holders and as the texts stored under the options key, where a section saved from
 * freshly loaded holders must match a fixed table name for name. Hand-edited texts, one per row of
 * a parameterised suite, show how each loader turns odd or out-of-range text into a value. Two
 * further tests cover a load stopped by a wrongly typed value and a save that cannot be written.
 */
#include "SettingsStore.h"

#include "Colour.h"
#include "DiffTypes.h"
#include "TKELFileDiff.h"
#include "TKELRegIniFile.h"
#include "TRegIniError.h"
#include "TTempConfigFolder.h"
#include "TViewChoices.h"
#include "TViewSettings.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The three holders of the options, as the main window has them.
struct THolders {
    TViewChoices Choices;
    TKELFileDiff Diff;
    TViewSettings Settings;
};

// Every holder set away from its default, each value different from the others, so that a value
// read into or written from the wrong holder shows.
void SetAwayFromDefaults(THolders& h) {
    h.Choices = {false, true, false, true, true, true, true, false, false};
    // Diff settings go through the component's setters, so the setters' own limits apply; 7, 24
    // and decimal are all away from the defaults of 5, 16 and hex.
    h.Diff.SetContextLines(7);
    h.Diff.SetBinaryDumpWidth(24);
    h.Diff.SetBinaryBase(TBinaryBase::bbDecimal);
    TCompareOptions ignored;
    ignored.IgnoreAllSpace = true;
    ignored.IgnoreTrailingSpace = true;
    ignored.IgnoreBlankLines = true;
    h.Diff.SetCompareOptions(ignored);
    TViewSettings& s = h.Settings;
    s.FirstDiff = false;
    s.ExpandTabs = false;
    s.WordDocuments = false;
    s.WordDocumentsWrapCol = 72;
    s.GraphicView = false;
    s.ProportionalFontName = QStringLiteral("DejaVu Sans");
    s.ProportionalFontSize = 9;
    s.FixedFontName = QStringLiteral("DejaVu Sans Mono");
    s.FixedFontSize = 10;
    s.PrtProportionalFontName = QStringLiteral("Liberation Serif");
    s.PrtProportionalFontSize = 11;
    s.PrtFixedFontName = QStringLiteral("Liberation Mono");
    s.PrtFixedFontSize = 12;
    // Each colour takes the next value after RgbColour(1, 2, 3), so no two colours are equal and a
    // value stored under the wrong name shows after a round trip.
    Colour next = RgbColour(1, 2, 3);
    for (Colour* c :
         {&s.BackgroundColour, &s.BackgroundColourC, &s.BackgroundColour1, &s.BackgroundColour2,
          &s.FontColour, &s.FontColourC, &s.FontColour1, &s.FontColour2, &s.PrtBackgroundColour,
          &s.PrtBackgroundColourC, &s.PrtBackgroundColour1, &s.PrtBackgroundColour2,
          &s.PrtFontColour, &s.PrtFontColourC, &s.PrtFontColour1, &s.PrtFontColour2,
          &s.BackgroundColourInline, &s.PrtBackgroundColourInline})
        *c = next++;
}

using TStoredTexts = std::vector<std::pair<QString, QString>>;

// What a fresh profile's options are stored as, value by value.
const TStoredTexts& DefaultTexts() {
    // Built on first call only; the values are texts because they are compared with what the
    // settings file holds, and callers sort a copy, so the order here does not matter.
    static const TStoredTexts texts = [] {
        const std::vector<std::pair<const char*, const char*>> rows = {
            {"CombinedDiff", "0"},
            {"BothDiff", "1"},
            {"DiffFull", "1"},
            {"DiffContext", "0"},
            {"DiffOnly", "0"},
            {"LineNos", "0"},
            {"ProportionalFont", "0"},
            {"FixedFont", "1"},
            {"InlineDifferences", "1"},
            {"FirstDiff", "1"},
            {"ExpandTabs", "1"},
            {"WordDocuments", "1"},
            {"GraphicView", "1"},
            {"WordDocumentsWrapCol", "80"},
            {"ContextLines", "5"},
            {"BinaryDumpWidth", "16"},
            {"BinaryBase", "0"},
            {"IgnoreAllSpace", "0"},
            {"IgnoreSpaceChange", "0"},
            {"IgnoreTrailingSpace", "0"},
            {"IgnoreCase", "0"},
            {"IgnoreBlankLines", "0"},
            {"ProportionalFontName", "Arial"},
            {"ProportionalFontSize", "8"},
            {"FixedFontName", "Courier New"},
            {"FixedFontSize", "8"},
            {"BackgroundColour", "-16777211"},
            {"BackgroundColourC", "65535"},
            {"BackgroundColour1", "255"},
            {"BackgroundColour2", "65280"},
            {"FontColour", "-16777208"},
            {"FontColourC", "-16777208"},
            {"FontColour1", "-16777208"},
            {"FontColour2", "-16777208"},
            {"BackgroundColourInline", "49087"},
            {"PrtProportionalFontName", "Arial"},
            {"PrtProportionalFontSize", "8"},
            {"PrtFixedFontName", "Courier New"},
            {"PrtFixedFontSize", "8"},
            {"PrtBackgroundColour", "-16777211"},
            {"PrtBackgroundColourC", "65535"},
            {"PrtBackgroundColour1", "16711935"},
            {"PrtBackgroundColour2", "65280"},
            {"PrtFontColour", "-16777208"},
            {"PrtFontColourC", "-16777208"},
            {"PrtFontColour1", "-16777208"},
            {"PrtFontColour2", "-16777208"},
            {"PrtBackgroundColourInline", "49087"},
        };
        TStoredTexts out;
        for (const auto& [name, text] : rows)
            out.emplace_back(QString::fromLatin1(name), QString::fromLatin1(text));
        return out;
    }();
    return texts;
}

class SettingsStoreTest : public testing::Test {
protected:
    // A failed assertion in SetUp stops the test before it reads or writes any settings.
    void SetUp() override { ASSERT_TRUE(FConfig.IsValid()); }

    // Each helper opens its own TKELRegIniFile on the options key, so it sees what SaveSettings
    // wrote through a separate object; "<absent>" tells a missing value from an empty one.
    static QString Stored(const QString& name) {
        const TKELRegIniFile ini(SettingsKeyPath());
        return ini.ReadString(SettingsSection(), name, QStringLiteral("<absent>"));
    }
    static void Store(const QString& name, const QString& text) {
        TKELRegIniFile ini(SettingsKeyPath());
        ini.WriteString(SettingsSection(), name, text);
    }
    static TStoredTexts StoredTexts(const TKELRegIniFile& ini) {
        TStoredTexts texts;
        for (const QString& name : ini.ReadSection(SettingsSection()))
            texts.emplace_back(name, ini.ReadString(SettingsSection(), name, QString()));
        // Sorting by name, then text, lets two sections compare equal whatever order their values
        // were written in.
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // The settings file of the options key, written by hand.
    static void WriteSettingsFile(const QByteArray& text) {
        TKELRegIniFile ini(SettingsKeyPath()); // creates the file and its folder
        QFile file(ini.FileName());
        // Truncate replaces the whole file, so the section holds exactly the text given and
        // nothing from earlier writes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    TTempConfigFolder FConfig;
};

TEST_F(SettingsStoreTest, KeyEndsInTheFixedProductNameUnderTheCompany) {
    // Besides the fixed key text, a save must create the ini file whose folder and name are the
    // key's last two parts, and the Settings subkey must then exist.
    EXPECT_EQ(SettingsKeyPath(), QStringLiteral("Software\\Vantrel Software\\Vantrel Diff"));
    SaveSettings(TViewChoices{}, TKELFileDiff{}, TViewSettings{});
    EXPECT_TRUE(QFileInfo::exists(
        QDir(FConfig.Path()).filePath(QStringLiteral("Vantrel Software/Vantrel Diff.ini"))));
    EXPECT_TRUE(TKELRegIniFile::KeyExists(SettingsKeyPath() + QStringLiteral("\\Settings")));
}

// A fresh profile loads every default into holders that held something else; saved again, the
// section holds exactly the table of defaults.
TEST_F(SettingsStoreTest, FreshProfileGivesEveryDefault) {
    THolders h;
    SetAwayFromDefaults(h);
    // From an empty profile every holder must be overwritten; any value left from
    // SetAwayFromDefaults shows in the checks below or in the stored section.
    LoadSettings(h.Choices, h.Diff, h.Settings);

    EXPECT_EQ(h.Choices.View(), TViewKind::vkBoth);
    EXPECT_EQ(h.Choices.DisplayMode(), TDisplayMode::dmFull);
    EXPECT_FALSE(h.Choices.UsesProportionalFont());
    EXPECT_EQ(h.Diff.BinaryBase(), TBinaryBase::bbHex);
    EXPECT_EQ(h.Settings.PrtBackgroundColour1, RgbColour(255, 0, 255)); // fuchsia on paper
    EXPECT_EQ(h.Settings.BackgroundColour1, RgbColour(255, 0, 0));      // red on screen

    // A second key keeps this save apart from the options key, so the section read back holds only
    // what this SaveSettings call wrote from the loaded holders.
    const QString otherKey = QStringLiteral("Software\\Test\\Defaults");
    {
        TKELRegIniFile ini(otherKey);
        SaveSettings(ini, h.Choices, h.Diff, h.Settings);
    }
    TStoredTexts expected = DefaultTexts();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(StoredTexts(TKELRegIniFile(otherKey)), expected);
}

TEST_F(SettingsStoreTest, EveryValueSurvivesASaveAndALoad) {
    THolders before;
    SetAwayFromDefaults(before);
    // Save, load into fresh holders, then save those under another key: equal sections mean every
    // value went through both directions unchanged.
    SaveSettings(before.Choices, before.Diff, before.Settings);

    THolders after;
    LoadSettings(after.Choices, after.Diff, after.Settings);
    const QString otherKey = QStringLiteral("Software\\Test\\Reloaded");
    {
        TKELRegIniFile ini(otherKey);
        SaveSettings(ini, after.Choices, after.Diff, after.Settings);
    }
    const TStoredTexts saved = StoredTexts(TKELRegIniFile(SettingsKeyPath()));
    // The same count as the default table means the save wrote every name and no extra one.
    EXPECT_EQ(saved.size(), DefaultTexts().size());
    EXPECT_EQ(StoredTexts(TKELRegIniFile(otherKey)), saved);
    EXPECT_EQ(Stored(QStringLiteral("PrtFixedFontName")), QStringLiteral("Liberation Mono"));
    // Decimal, set in SetAwayFromDefaults, is stored as the text 1.
    EXPECT_EQ(Stored(QStringLiteral("BinaryBase")), QStringLiteral("1"));
}

// Each ignore option alone is stored under its own name and comes back into its own field.
TEST_F(SettingsStoreTest, EachIgnoreOptionSurvivesARestartAlone) {
    // Member pointers let one loop set each flag alone and read it back; SCOPED_TRACE names the
    // flag in any failure.
    const std::vector<std::pair<const char*, bool TCompareOptions::*>> options = {
        {"IgnoreAllSpace", &TCompareOptions::IgnoreAllSpace},
        {"IgnoreSpaceChange", &TCompareOptions::IgnoreSpaceChange},
        {"IgnoreTrailingSpace", &TCompareOptions::IgnoreTrailingSpace},
        {"IgnoreCase", &TCompareOptions::IgnoreCase},
        {"IgnoreBlankLines", &TCompareOptions::IgnoreBlankLines},
    };
    for (const auto& [name, field] : options) {
        SCOPED_TRACE(name);
        THolders closing;
        TCompareOptions chosen;
        // Only this field is true, so a load that filled a neighbouring field would break the
        // equality with chosen below.
        chosen.*field = true;
        closing.Diff.SetCompareOptions(chosen);
        SaveSettings(closing.Choices, closing.Diff, closing.Settings);
        EXPECT_EQ(Stored(QString::fromLatin1(name)), QStringLiteral("1"));

        THolders starting;
        LoadSettings(starting.Choices, starting.Diff, starting.Settings);
        EXPECT_EQ(starting.Diff.CompareOptions(), chosen);
    }
}

TEST_F(SettingsStoreTest, CombinedViewWithLineNumbersSurvivesARestart) {
    THolders closing;
    // The view is chosen through the same commands the menus use; ToggleLineNos turns line numbers
    // on from their default of off.
    closing.Choices.ChooseView(TViewKind::vkCombined);
    closing.Choices.ToggleLineNos();
    SaveSettings(closing.Choices, closing.Diff, closing.Settings);
    // The combined view is stored as CombinedDiff 1 together with BothDiff 0, not as one view
    // value.
    EXPECT_EQ(Stored(QStringLiteral("CombinedDiff")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("BothDiff")), QStringLiteral("0"));
    EXPECT_EQ(Stored(QStringLiteral("LineNos")), QStringLiteral("1"));

    THolders next; // design states of the commands until the settings are loaded
    LoadSettings(next.Choices, next.Diff, next.Settings);
    EXPECT_EQ(next.Choices.View(), TViewKind::vkCombined);
    EXPECT_FALSE(next.Choices.BothDiff);
    EXPECT_TRUE(next.Choices.LineNos);
}

// The flags load one by one, not as groups: a hand edit may check both views and all modes, and
// the view then resolves Combined first and Differences only first.
TEST_F(SettingsStoreTest, ViewFlagsLoadIndependently) {
    for (const char* name : {"CombinedDiff", "BothDiff", "DiffFull", "DiffContext", "DiffOnly",
                             "ProportionalFont", "FixedFont"})
        Store(QString::fromLatin1(name), QStringLiteral("1"));
    THolders h;
    LoadSettings(h.Choices, h.Diff, h.Settings);
    EXPECT_TRUE(h.Choices.CombinedDiff);
    EXPECT_TRUE(h.Choices.BothDiff);
    EXPECT_TRUE(h.Choices.DiffFull && h.Choices.DiffContext && h.Choices.DiffOnly);
    EXPECT_TRUE(h.Choices.ProportionalFont && h.Choices.FixedFont);
    EXPECT_EQ(h.Choices.View(), TViewKind::vkCombined);
    EXPECT_EQ(h.Choices.DisplayMode(), TDisplayMode::dmDiffOnly);
}

// One hand-edited value and what its holder gets.
struct THandEditCase {
    const char* Case;
    const char* Name;
    const char* Text;
    // Turns the field under test into text, so one comparison serves booleans, numbers, colours
    // and face names.
    std::function<QString(const THolders&)> Read;
    const char* Expected;
};

// Booleans pass through here as 1 or 0.
QString Number(int value) {
    return QString::number(value);
}

// Expected reads, traced: any nonzero number such as 2 or -1 is true and 0 is false; "true" is not
// a number, so FirstDiff keeps its default 1 and CombinedDiff its default 0; "x" or an empty text
// leaves ContextLines at 5, while 0 reaches the component unchanged; a missing face name is kept
// as stored, while an empty or blank one falls back to the default face.
const std::vector<THandEditCase>& HandEditCases() {
    // Numbers are clamped per field: BinaryDumpWidth of 0, -8 or the smallest int becomes 1 and
    // the largest int becomes 4096; WordDocumentsWrapCol runs 0 to 10000; ContextLines runs 0 to
    // 33554431; any BinaryBase other than 1 reads as hex 0; a screen font size of 200 is kept, but
    // 0, negatives, and printer sizes of 1500 or more fall back to 8.
    static const std::vector<THandEditCase> cases = {
        {"TwoIsTrue", "FirstDiff", "2",
         [](const THolders& h) { return Number(h.Settings.FirstDiff); }, "1"},
        {"ZeroIsFalse", "FirstDiff", "0",
         [](const THolders& h) { return Number(h.Settings.FirstDiff); }, "0"},
        {"WordTrueIsTheDefaultTrue", "FirstDiff", "true",
         [](const THolders& h) { return Number(h.Settings.FirstDiff); }, "1"},
        {"WordTrueIsTheDefaultFalse", "CombinedDiff", "true",
         [](const THolders& h) { return Number(h.Choices.CombinedDiff); }, "0"},
        {"NegativeIsTrue", "LineNos", "-1",
         [](const THolders& h) { return Number(h.Choices.LineNos); }, "1"},
        {"LetterIsTheDefault", "ContextLines", "x",
         [](const THolders& h) { return Number(h.Diff.ContextLines()); }, "5"},
        {"EmptyIsTheDefault", "ContextLines", "",
         [](const THolders& h) { return Number(h.Diff.ContextLines()); }, "5"},
        {"ContextZeroReachesTheComponent", "ContextLines", "0",
         [](const THolders& h) { return Number(h.Diff.ContextLines()); }, "0"},
        {"BlueInTheThirdByte", "BackgroundColour1", "16711680",
         [](const THolders& h) { return ResolveColour(h.Settings.BackgroundColour1).name(); },
         "#0000ff"},
        {"SystemColourStaysSymbolic", "FontColour1", "-16777211",
         [](const THolders& h) { return Number(h.Settings.FontColour1); }, "-16777211"},
        {"WrapColumnZero", "WordDocumentsWrapCol", "0",
         [](const THolders& h) { return Number(h.Settings.WordDocumentsWrapCol); }, "0"},
        {"DumpWidthZeroIsOne", "BinaryDumpWidth", "0",
         [](const THolders& h) { return Number(h.Diff.BinaryDumpWidth()); }, "1"},
        {"DumpWidthNegativeIsOne", "BinaryDumpWidth", "-8",
         [](const THolders& h) { return Number(h.Diff.BinaryDumpWidth()); }, "1"},
        {"DumpWidthBeyondTheLargestIsCapped", "BinaryDumpWidth", "2147483647",
         [](const THolders& h) { return Number(h.Diff.BinaryDumpWidth()); }, "4096"},
        {"BaseOneIsDecimal", "BinaryBase", "1",
         [](const THolders& h) { return Number(static_cast<int>(h.Diff.BinaryBase())); }, "1"},
        {"BaseSevenIsHex", "BinaryBase", "7",
         [](const THolders& h) { return Number(static_cast<int>(h.Diff.BinaryBase())); }, "0"},
        {"BaseNegativeIsHex", "BinaryBase", "-1",
         [](const THolders& h) { return Number(static_cast<int>(h.Diff.BinaryBase())); }, "0"},
        {"FontSizeZeroIsTheDefault", "FixedFontSize", "0",
         [](const THolders& h) { return Number(h.Settings.FixedFontSize); }, "8"},
        {"PrinterFontSizeNegativeIsTheDefault", "PrtProportionalFontSize", "-3",
         [](const THolders& h) { return Number(h.Settings.PrtProportionalFontSize); }, "8"},
        {"EmptyFaceIsTheDefault", "FixedFontName", "",
         [](const THolders& h) { return h.Settings.FixedFontName; }, "Courier New"},
        {"BlankFaceIsTheDefault", "PrtProportionalFontName", "  ",
         [](const THolders& h) { return h.Settings.PrtProportionalFontName; }, "Arial"},
        // Every stored number at its extremes stays within what the program can work with.
        {"WrapColumnLargest", "WordDocumentsWrapCol", "2147483647",
         [](const THolders& h) { return Number(h.Settings.WordDocumentsWrapCol); }, "10000"},
        {"WrapColumnSmallest", "WordDocumentsWrapCol", "-2147483648",
         [](const THolders& h) { return Number(h.Settings.WordDocumentsWrapCol); }, "0"},
        {"ContextLargest", "ContextLines", "2147483647",
         [](const THolders& h) { return Number(h.Diff.ContextLines()); }, "33554431"},
        {"ContextSmallest", "ContextLines", "-2147483648",
         [](const THolders& h) { return Number(h.Diff.ContextLines()); }, "0"},
        {"DumpWidthSmallest", "BinaryDumpWidth", "-2147483648",
         [](const THolders& h) { return Number(h.Diff.BinaryDumpWidth()); }, "1"},
        {"BaseLargestIsHex", "BinaryBase", "2147483647",
         [](const THolders& h) { return Number(static_cast<int>(h.Diff.BinaryBase())); }, "0"},
        {"FontSizeLargestShownIsKept", "FixedFontSize", "200",
         [](const THolders& h) { return Number(h.Settings.FixedFontSize); }, "200"},
        {"PrinterFontSizeTooLargeIsTheDefault", "PrtFixedFontSize", "1500",
         [](const THolders& h) { return Number(h.Settings.PrtFixedFontSize); }, "8"},
        {"PrinterFontSizeLargestIsTheDefault", "PrtProportionalFontSize", "2147483647",
         [](const THolders& h) { return Number(h.Settings.PrtProportionalFontSize); }, "8"},
        {"FontSizeSmallestIsTheDefault", "ProportionalFontSize", "-2147483648",
         [](const THolders& h) { return Number(h.Settings.ProportionalFontSize); }, "8"},
        {"MissingFaceIsKeptAsStored", "ProportionalFontName", "No Such Face",
         [](const THolders& h) { return h.Settings.ProportionalFontName; }, "No Such Face"},
    };
    return cases;
}

// Each row gets SettingsStoreTest's SetUp and its own temporary folder, so the stored value under
// test is the only one present.
class HandEditedValue : public SettingsStoreTest,
                        public testing::WithParamInterface<THandEditCase> {};

TEST_P(HandEditedValue, ReadsAsItsHolderExpects) {
    const THandEditCase& c = GetParam();
    // Stored before loading into holders set away from defaults, so an expected default shows the
    // loader wrote it rather than the holder keeping it.
    Store(QString::fromLatin1(c.Name), QString::fromLatin1(c.Text));
    THolders h;
    SetAwayFromDefaults(h);
    LoadSettings(h.Choices, h.Diff, h.Settings);
    EXPECT_EQ(c.Read(h), QString::fromLatin1(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Settings, HandEditedValue, testing::ValuesIn(HandEditCases()),
                         [](const testing::TestParamInfo<THandEditCase>& row) {
                             // The Case text becomes the test name, so each must be unique and a
                             // valid gtest name.
                             return std::string(row.param.Case);
                         });

// A value of another type stops the load with the settings file's error; the values before it
// are read and the ones after it keep what they held.
TEST_F(SettingsStoreTest, ValueOfAnotherTypeStopsTheLoadThere) {
    // The text "1, 2" for ContextLines is read back as another type; FirstDiff and the wrap column
    // come before it in the load, BinaryDumpWidth and FixedFontName after it.
    WriteSettingsFile("[Settings]\nFirstDiff=0\nWordDocumentsWrapCol=60\nContextLines=1, 2\n"
                      "BinaryDumpWidth=32\nFixedFontName=Liberation Mono\n");
    THolders h;
    // Set to 20 so that a width loaded after the error would show as 32.
    h.Diff.SetBinaryDumpWidth(20);
    try {
        LoadSettings(h.Choices, h.Diff, h.Settings);
        // Reached only if the load did not throw.
        ADD_FAILURE() << "no error";
    } catch (const TRegIniError& error) {
        EXPECT_EQ(error.Message(), "Invalid data type for 'ContextLines'");
        const TKELRegIniFile ini(SettingsKeyPath());
        // what() must carry the settings file's name as well as the message checked above.
        EXPECT_NE(std::string(error.what()).find(ini.FileName().toStdString()), std::string::npos)
            << "the report names the settings file: " << error.what();
    }
    // The values read before the bad one are applied; the width keeps 20 and the face keeps the
    // holder's default.
    EXPECT_FALSE(h.Settings.FirstDiff);
    EXPECT_EQ(h.Settings.WordDocumentsWrapCol, 60);
    EXPECT_EQ(h.Diff.BinaryDumpWidth(), 20);
    EXPECT_EQ(h.Settings.FixedFontName, QStringLiteral("Courier New"));
}

// A save that cannot be written reports it, and a settings file the caller passed in is not left
// inside the save's update, holding its later changes back.
TEST_F(SettingsStoreTest, FailedSaveThrowsAndLeavesTheCallersFileUsable) {
    // Writes a file so that ini below opens on an existing settings file before it is replaced.
    WriteSettingsFile("[Settings]\nBothDiff=1\n");
    TKELRegIniFile ini(SettingsKeyPath());
    const QString fileName = ini.FileName();
    const QString folder = QFileInfo(fileName).absolutePath();
    // The product file replaced by a folder: no save can replace it.
    ASSERT_TRUE(QFile::remove(fileName));
    ASSERT_TRUE(QDir(folder).mkdir(QFileInfo(fileName).fileName()));

    THolders h;
    EXPECT_THROW(SaveSettings(ini, h.Choices, h.Diff, h.Settings), TRegIniError);
    // Outside an update every write saves at once and so fails at once.
    EXPECT_THROW(ini.WriteString(QStringLiteral("Other"), QStringLiteral("x"), QStringLiteral("1")),
                 TRegIniError);
}

} // namespace
