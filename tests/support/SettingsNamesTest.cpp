/*
 * Checks the settings-name helpers. EncodeSettingsName and DecodeSettingsName must round-trip
 * awkward text into names free of key separators. LocateSettingsKey must split a
 * backslash-separated key path into a folder, an INI file and a group under a configuration
 * folder. Rows come from tables named through TCaseName. Location rows give paths relative to the
 * configuration folder, and the test prefixes "/config" itself.
 */
#include "SettingsNames.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using support_test::PrintTo;

struct TNameCase {
    const char* Name;
    QString Text;
};

// The rows cover INI special characters, both separators, literal percent signs, text that already
// looks like an escape, non-ASCII text, line breaks and the null string; each must survive the
// round trip.
std::vector<TNameCase> AwkwardNames() {
    return {
        {"Plain", QStringLiteral("plain")},
        {"Spaces", QStringLiteral(" with  spaces ")},
        {"IniSpecials", QStringLiteral("a&b;c=d#e[f]\"g\",h")},
        {"Backslash", QStringLiteral("back\\slash\\")},
        {"Slash", QStringLiteral("/for/ward/")},
        {"Percent", QStringLiteral("100%")},
        {"LoneEscapeText", QStringLiteral("%")},
        {"EscapeLookalike", QStringLiteral("a%2Fb%5C%25")},
        {"NonAscii",
         QString::fromUtf8("\xC3\xA4\xC3\xB6\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80")},
        {"LineBreak", QStringLiteral("first\nsecond\r\n")},
        {"Empty", QString()},
    };
}

class SettingsNameRoundTrip : public testing::TestWithParam<TNameCase> {};

// QSettings treats both '/' and '\\' as group separators, so either one left in an encoded name
// would split it into nested keys.
TEST_P(SettingsNameRoundTrip, EncodesWithoutSeparatorsAndDecodesBack) {
    const QString encoded = EncodeSettingsName(GetParam().Text);
    EXPECT_FALSE(encoded.contains(QLatin1Char('/')));
    EXPECT_FALSE(encoded.contains(QLatin1Char('\\')));
    EXPECT_FALSE(encoded.isEmpty()); // QSettings drops empty names
    EXPECT_EQ(DecodeSettingsName(encoded), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Names, SettingsNameRoundTrip, testing::ValuesIn(AwkwardNames()),
                         TCaseName());

// Percent signs typed by hand come back as written: "%41" is not turned into a letter, and
// "tail%2", too short to be an escape, stays whole.
TEST(SettingsNames, HandEditedPercentSignsSurviveDecoding) {
    EXPECT_EQ(DecodeSettingsName(QStringLiteral("50%off")), QStringLiteral("50%off"));
    EXPECT_EQ(DecodeSettingsName(QStringLiteral("tail%2")), QStringLiteral("tail%2"));
    EXPECT_EQ(DecodeSettingsName(QStringLiteral("%41")), QStringLiteral("%41"));
}

// One location row; when Valid is false the remaining fields are not compared.
struct TLocationCase {
    const char* Name;
    QString KeyPath;
    bool Valid;
    QString Folder;   // relative to the configuration folder
    QString FileName; // relative to the configuration folder
    QString Group;
};

class SettingsLocation : public testing::TestWithParam<TLocationCase> {};

TEST_P(SettingsLocation, MapsKeyPathToFolderFileAndGroup) {
    const QString config = QStringLiteral("/config");
    const TLocationCase& c = GetParam();
    const TSettingsLocation location = LocateSettingsKey(c.KeyPath, config);
    // ASSERT ends the row on a wrong Valid, because the paths of an invalid location carry no
    // meaning.
    ASSERT_EQ(location.Valid, c.Valid);
    if (!c.Valid)
        return;
    EXPECT_EQ(location.Folder, config + QLatin1Char('/') + c.Folder);
    EXPECT_EQ(location.FileName, config + QLatin1Char('/') + c.FileName);
    EXPECT_EQ(location.Group, c.Group);
}

// A leading "Software" level is optional and matched in any case. The next level names the folder,
// company and product together name the INI file, and any further levels, joined with '/', form
// the group. Empty levels from leading, doubled or trailing backslashes are dropped, and each
// level is encoded on its own. So "C/D" becomes "C%2FD" and ".." becomes "%2E%2E", which cannot
// climb out of the configuration folder. A path with only a company level, or none, is invalid.
INSTANTIATE_TEST_SUITE_P(
    KeyPaths, SettingsLocation,
    testing::Values(
        TLocationCase{"ProductKey", QStringLiteral("Software\\Vantrel Software\\Vantrel Diff"),
                      true, QStringLiteral("Vantrel Software"),
                      QStringLiteral("Vantrel Software/Vantrel Diff.ini"), QString()},
        TLocationCase{"ProgramLevel",
                      QStringLiteral("Software\\Vantrel Software\\Vantrel Diff\\VantrelDiff.exe"),
                      true, QStringLiteral("Vantrel Software"),
                      QStringLiteral("Vantrel Software/Vantrel Diff.ini"),
                      QStringLiteral("VantrelDiff.exe")},
        TLocationCase{
            "TwoLevelsAndStrayBackslashes", QStringLiteral("\\software\\Co\\\\Prod\\A b\\C/D\\"),
            true, QStringLiteral("Co"), QStringLiteral("Co/Prod.ini"), QStringLiteral("A b/C%2FD")},
        TLocationCase{"WithoutSoftwareLevel", QStringLiteral("Co\\Prod"), true,
                      QStringLiteral("Co"), QStringLiteral("Co/Prod.ini"), QString()},
        TLocationCase{"DotsStayInsideTheConfigFolder", QStringLiteral("Software\\..\\.."), true,
                      QStringLiteral("%2E%2E"), QStringLiteral("%2E%2E/%2E%2E.ini"), QString()},
        TLocationCase{"SlashInCompany", QStringLiteral("Software\\a/b\\c"), true,
                      QStringLiteral("a%2Fb"), QStringLiteral("a%2Fb/c.ini"), QString()},
        TLocationCase{
            "CompanyOnly", QStringLiteral("Software\\Vantrel Software"), false, {}, {}, {}},
        TLocationCase{"Empty", QString(), false, {}, {}, {}}),
    TCaseName());

} // namespace
