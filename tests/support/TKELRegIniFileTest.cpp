/*
 * Tests TKELRegIniFile, which reads and writes values by a backslash-separated key path, a section
 * and an ident, and keeps them in an INI file below $XDG_CONFIG_HOME. Each fixture test owns a
 * TTempConfigFolder, so every test starts from an empty configuration folder and can inspect the
 * exact files the class leaves there. The tests check four kinds of behaviour: defaults and
 * text-to-number conversion, round trips of awkward names, how far deletes and erases reach, and
 * the TRegIniError messages for files or folders that cannot be used. Later tests check batching
 * between BeginUpdate and EndUpdate, recovery from a damaged file, a FIFO in place of the file,
 * two writer processes running at once, and a round trip of the raw INI text helpers.
 */
#include "TKELRegIniFile.h"

#include "QtPrinters.h"
#include "TIniFormat.h"
#include "TRegIniError.h"
#include "TTempConfigFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

using support_test::PrintTo;

// The fixture's CompanyFolder and IniPath are the folder and file where the tests expect values
// under this key to be stored.
const QString ProductKey = QStringLiteral("Software\\Vantrel Software\\Vantrel Diff");
const QString Section = QStringLiteral("Settings");

// A fresh fixture object per test means a fresh temporary configuration folder, so no test sees
// files left by another.
class RegIniFileTest : public testing::Test {
protected:
    // ASSERT in SetUp ends the test before its body runs, so no test writes into the real profile
    // when the temporary folder could not be created.
    void SetUp() override { ASSERT_TRUE(FConfig.IsValid()); }

    QString CompanyFolder() const { return FConfig.Path() + QStringLiteral("/Vantrel Software"); }
    QString IniPath() const { return CompanyFolder() + QStringLiteral("/Vantrel Diff.ini"); }

    // Puts exact bytes on disk without the class, for tests that need a damaged or typed file; the
    // folder is created first because a fresh profile has none.
    void WriteRawIni(const QByteArray& text) const {
        ASSERT_TRUE(QDir().mkpath(CompanyFolder()));
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A short write would leave a different file than the test means to parse, so the byte
        // count is asserted.
        ASSERT_EQ(file.write(text), text.size());
    }

    // An empty result means either no file or a zero-length file; tests that need to tell these
    // apart use ConfigEntries as well.
    QByteArray RawIni() const {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Everything below the configuration folder, relative to it.
    QStringList ConfigEntries() const {
        QStringList entries;
        // Hidden and recursive, so lock or temporary files the class might leave behind also show
        // up in exact comparisons; the list is sorted because iteration order is not fixed.
        QDirIterator it(FConfig.Path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries.append(QDir(FConfig.Path()).relativeFilePath(it.next()));
        entries.sort();
        return entries;
    }

    TTempConfigFolder FConfig;
};

// A read-only session is expected to create the folder and an empty file, but no section and no
// other entries.
TEST_F(RegIniFileTest, FreshProfileReadsDefaultsAndLeavesTheKeyButNoSection) {
    {
        const TKELRegIniFile ini(ProductKey);
        EXPECT_EQ(ini.ReadString(Section, QStringLiteral("Name"), QStringLiteral("dflt")),
                  QStringLiteral("dflt"));
        EXPECT_EQ(ini.ReadInteger(Section, QStringLiteral("Count"), 42), 42);
        EXPECT_TRUE(ini.ReadBool(Section, QStringLiteral("Flag"), true));
        EXPECT_FALSE(ini.ReadBool(Section, QStringLiteral("Flag"), false));
    }
    // An exact two-entry list, so any extra file left in the folder fails the test.
    EXPECT_EQ(ConfigEntries(), QStringList({QStringLiteral("Vantrel Software"),
                                            QStringLiteral("Vantrel Software/Vantrel Diff.ini")}));
    EXPECT_TRUE(TKELRegIniFile::KeyExists(ProductKey));
    EXPECT_FALSE(TKELRegIniFile::KeyExists(ProductKey + QLatin1Char('\\') + Section));
    EXPECT_TRUE(RawIni().isEmpty());
}

// Expected results for one stored text: Integer is what ReadInteger returns with default 7, so 7
// marks text rejected as a number; the two bools are ReadBool results with defaults true and
// false.
struct TConversionCase {
    const char* Name;
    QString Stored;
    std::int32_t Integer; // ReadInteger with default 7
    bool BoolDefaultTrue;
    bool BoolDefaultFalse;
};

class RegIniConversion : public RegIniFileTest,
                         public testing::WithParamInterface<TConversionCase> {};

// Written by one object and read by a fresh one, so each value passes through the file rather than
// memory.
TEST_P(RegIniConversion, ReadsStoredTextByTheConversionRules) {
    const TConversionCase& c = GetParam();
    {
        TKELRegIniFile ini(ProductKey);
        ini.WriteString(Section, QStringLiteral("Value"), c.Stored);
    }
    const TKELRegIniFile ini(ProductKey);
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("Value"), QStringLiteral("dflt")), c.Stored);
    EXPECT_EQ(ini.ReadInteger(Section, QStringLiteral("Value"), 7), c.Integer);
    EXPECT_EQ(ini.ReadBool(Section, QStringLiteral("Value"), true), c.BoolDefaultTrue);
    EXPECT_EQ(ini.ReadBool(Section, QStringLiteral("Value"), false), c.BoolDefaultFalse);
}

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// The cases show the rule: a whole 32-bit decimal gives that number, and ReadBool gives true
// unless it is 0; for example "-5" gives -5 and true. Text that does not parse, such as
// "2147483648" (one above the largest int32), " 5" or "0x10", gives the integer default 7 and
// makes ReadBool return whichever default it was given.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, RegIniConversion,
    testing::Values(TConversionCase{"One", QStringLiteral("1"), 1, true, true},
                    TConversionCase{"Two", QStringLiteral("2"), 2, true, true},
                    TConversionCase{"Zero", QStringLiteral("0"), 0, false, false},
                    TConversionCase{"Negative", QStringLiteral("-5"), -5, true, true},
                    TConversionCase{"PlusSign", QStringLiteral("+3"), 3, true, true},
                    TConversionCase{"Smallest", QStringLiteral("-2147483648"), Int32Min, true,
                                    true},
                    TConversionCase{"TooLarge", QStringLiteral("2147483648"), 7, true, false},
                    TConversionCase{"Yes", QStringLiteral("yes"), 7, true, false},
                    TConversionCase{"TrueWord", QStringLiteral("True"), 7, true, false},
                    TConversionCase{"Empty", QString(), 7, true, false},
                    TConversionCase{"Blanks", QStringLiteral(" 5"), 7, true, false},
                    TConversionCase{"Hex", QStringLiteral("0x10"), 7, true, false},
                    TConversionCase{"Fraction", QStringLiteral("1.5"), 7, true, false},
                    // Half a surrogate pair has no UTF-8 form: written as an escape.
                    TConversionCase{"HalfSurrogatePair",
                                    QString(QChar(0xD800)) + QStringLiteral("ab"), 7, true, false},
                    TConversionCase{"AtSign", QStringLiteral("@Variant(x)"), 7, true, false}),
    TCaseName());

// Integers and booleans go to disk as plain decimal text, not as typed QSettings values; "1" and
// "0" are the booleans.
TEST_F(RegIniFileTest, WritesIntegersAndBooleansAsDecimalStrings) {
    {
        TKELRegIniFile ini(ProductKey);
        ini.WriteBool(Section, QStringLiteral("On"), true);
        ini.WriteBool(Section, QStringLiteral("Off"), false);
        ini.WriteInteger(Section, QStringLiteral("Minus"), -5);
    }
    // QSettings opened on the path directly, so the check sees the file's own encoding, not the
    // class's view of it.
    QSettings raw(IniPath(), QSettings::IniFormat);
    for (const auto& [key, text] : {std::pair{"Settings/On", "1"}, std::pair{"Settings/Off", "0"},
                                    std::pair{"Settings/Minus", "-5"}}) {
        const QVariant value = raw.value(QLatin1String(key));
        EXPECT_EQ(value.typeId(), QMetaType::QString) << key;
        EXPECT_EQ(value.toString(), QLatin1String(text)) << key;
    }
}

struct TNameCase {
    const char* Name;
    QString Text;
};

// Names that stress an INI encoding: its special characters, both slashes, percent signs,
// non-ASCII text, control characters, "General" (the group name QSettings uses for top-level
// keys), a leading "@" and a long name.
std::vector<TNameCase> AwkwardNames() {
    return {
        {"Plain", QStringLiteral("plain")},
        {"Spaces", QStringLiteral(" leading and trailing ")},
        {"IniSpecials", QStringLiteral("a&b;c=d#e[f]\"g\",h")},
        {"Backslash", QStringLiteral("C:\\Files\\a.txt")},
        {"Slash", QStringLiteral("/usr/share/")},
        {"Percent", QStringLiteral("100% and %2F")},
        {"NonAscii", QString::fromUtf8("\xC3\xA4\xC3\xB6\xC3\xBC \xE6\x97\xA5 \xF0\x9F\x98\x80")},
        {"LineBreaks", QStringLiteral("first line\nsecond\tline")},
        {"General", QStringLiteral("General")},
        {"AtSign", QStringLiteral("@Invalid()")},
        {"Long", QString(240, QLatin1Char('m')) + QStringLiteral("-1234567")},
    };
}

class RegIniNames : public RegIniFileTest, public testing::WithParamInterface<TNameCase> {};

// The same text is used as section, ident and part of the key path, so one case exercises all
// three encodings.
TEST_P(RegIniNames, SectionIdentAndKeyLevelRoundTrip) {
    const QString name = GetParam().Text;
    // Backslashes are removed only from the key path, where they would split the name into extra
    // levels; section and ident keep them.
    const QString key =
        ProductKey + QStringLiteral("\\Level ") + QString(name).remove(QLatin1Char('\\'));
    const QString value = QStringLiteral("value of ") + name;
    {
        TKELRegIniFile ini(key);
        ini.WriteString(name, name, value);
    }
    const TKELRegIniFile ini(key);
    EXPECT_EQ(ini.ReadString(name, name, QString()), value);
    // Exactly one ident is listed, so the name must not be split or duplicated on the way to disk.
    EXPECT_EQ(ini.ReadSection(name), QStringList{name});
    EXPECT_TRUE(TKELRegIniFile::KeyExists(key));
    EXPECT_FALSE(TKELRegIniFile::KeyExists(key + QStringLiteral("\\other")));
    // Nothing was written under a name that differs from the given one.
    EXPECT_EQ(ini.ReadString(name + QLatin1Char('x'), name, QStringLiteral("none")),
              QStringLiteral("none"));
}

INSTANTIATE_TEST_SUITE_P(Names, RegIniNames, testing::ValuesIn(AwkwardNames()), TCaseName());

// All names share one section and store their index, so two names that encode to the same text
// would overwrite each other and read back the wrong number.
TEST_F(RegIniFileTest, AwkwardIdentsInOneSectionStayApart) {
    QStringList names;
    for (const TNameCase& c : AwkwardNames())
        names.append(c.Text);
    // Names that an escaping scheme could fold onto each other.
    names << QString() << QStringLiteral("%") << QStringLiteral("%25") << QStringLiteral("a/b")
          << QStringLiteral("a\\b") << QStringLiteral("a%2Fb") << QStringLiteral("a%5Cb");
    {
        TKELRegIniFile ini(ProductKey);
        for (qsizetype i = 0; i < names.size(); ++i)
            ini.WriteInteger(Section, names.at(i), static_cast<std::int32_t>(i));
    }
    const TKELRegIniFile ini(ProductKey);
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(ini.ReadInteger(Section, names.at(i), -1), i) << names.at(i).toStdString();
    // Both lists are sorted because the order ReadSection returns is not part of what is tested.
    QStringList listed = ini.ReadSection(Section);
    listed.sort();
    names.sort();
    EXPECT_EQ(listed, names);
}

// A value X in section S and a section X in key ProductKey\S are different things; deleting the
// first must not touch the second.
TEST_F(RegIniFileTest, DeleteKeyRemovesOnlyThatValue) {
    TKELRegIniFile ini(ProductKey);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("X"), QStringLiteral("x"));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Y"), QStringLiteral("y"));
    TKELRegIniFile(ProductKey + QStringLiteral("\\S"))
        .WriteString(QStringLiteral("X"), QStringLiteral("below"), QStringLiteral("b"));

    TKELRegIniFile(ProductKey).DeleteKey(QStringLiteral("S"), QStringLiteral("X"));
    // Deleting a value that is already gone, or one in a section that never existed, is expected
    // to do nothing and not throw.
    EXPECT_NO_THROW(TKELRegIniFile(ProductKey).DeleteKey(QStringLiteral("S"), QStringLiteral("X")));
    EXPECT_NO_THROW(
        TKELRegIniFile(ProductKey).DeleteKey(QStringLiteral("None"), QStringLiteral("X")));

    const TKELRegIniFile after(ProductKey);
    EXPECT_FALSE(after.ValueExists(QStringLiteral("S"), QStringLiteral("X")));
    EXPECT_EQ(after.ReadString(QStringLiteral("S"), QStringLiteral("Y"), QString()),
              QStringLiteral("y"));
    // A subkey that shares the value's name is a different thing and stays.
    EXPECT_EQ(TKELRegIniFile(ProductKey + QStringLiteral("\\S"))
                  .ReadString(QStringLiteral("X"), QStringLiteral("below"), QString()),
              QStringLiteral("b"));
}

// EraseSection removes the section together with every key below it, here one two levels deeper,
// and leaves sibling sections as they were.
TEST_F(RegIniFileTest, EraseSectionRemovesTheSubtreeAndNothingElse) {
    TKELRegIniFile(ProductKey)
        .WriteString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1"));
    TKELRegIniFile(ProductKey + QStringLiteral("\\S\\Deeper"))
        .WriteString(QStringLiteral("D"), QStringLiteral("b"), QStringLiteral("2"));
    TKELRegIniFile(ProductKey)
        .WriteString(QStringLiteral("T"), QStringLiteral("c"), QStringLiteral("3"));
    TKELRegIniFile(ProductKey).EraseSection(QStringLiteral("S"));

    const TKELRegIniFile ini(ProductKey);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("S")));
    EXPECT_FALSE(TKELRegIniFile::KeyExists(ProductKey + QStringLiteral("\\S\\Deeper\\D")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("c"), QString()),
              QStringLiteral("3"));
}

// Erasing section S of key ProductKey\P must not touch a value named S in section P one level up.
TEST_F(RegIniFileTest, EraseSectionKeepsAValueOfTheSameNameOneLevelUp) {
    TKELRegIniFile(ProductKey)
        .WriteString(QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("kept"));
    TKELRegIniFile(ProductKey + QStringLiteral("\\P"))
        .WriteString(QStringLiteral("S"), QStringLiteral("v"), QStringLiteral("gone"));

    TKELRegIniFile(ProductKey + QStringLiteral("\\P")).EraseSection(QStringLiteral("S"));

    EXPECT_FALSE(TKELRegIniFile::KeyExists(ProductKey + QStringLiteral("\\P\\S")));
    EXPECT_EQ(
        TKELRegIniFile(ProductKey).ReadString(QStringLiteral("P"), QStringLiteral("S"), QString()),
        QStringLiteral("kept"));
}

// Erasing a missing section must leave the file byte-for-byte as it was.
TEST_F(RegIniFileTest, EraseSectionOfAMissingSectionChangesNothing) {
    TKELRegIniFile(ProductKey).WriteString(Section, QStringLiteral("a"), QStringLiteral("1"));
    const QByteArray before = RawIni();
    EXPECT_NO_THROW(TKELRegIniFile(ProductKey).EraseSection(QStringLiteral("Missing")));
    EXPECT_EQ(RawIni(), before);
}

// KeyExists is expected to create nothing: on an empty profile every key is absent and the folder
// stays empty.
TEST_F(RegIniFileTest, KeyExistsAnswersWithoutCreatingAnything) {
    const QStringList keys = {QStringLiteral("Software\\Vantrel Software"), ProductKey,
                              ProductKey +
                                  QStringLiteral("\\VantrelDiff.exe\\form_diffmain_dimensions"),
                              QStringLiteral("Software")};
    for (const QString& key : keys)
        EXPECT_FALSE(TKELRegIniFile::KeyExists(key)) << key.toStdString();
    EXPECT_TRUE(ConfigEntries().isEmpty());

    // After one write four levels deep, the written key and each ancestor down to the company
    // level exist; the bare "Software" root (the fourth entry, left out by mid(0, 3)) still
    // reports false.
    TKELRegIniFile(ProductKey + QStringLiteral("\\VantrelDiff.exe"))
        .WriteInteger(QStringLiteral("form_diffmain_dimensions"), QStringLiteral("FormTop"), 116);
    for (const QString& key : keys.mid(0, 3))
        EXPECT_TRUE(TKELRegIniFile::KeyExists(key)) << key.toStdString();
    EXPECT_FALSE(
        TKELRegIniFile::KeyExists(ProductKey + QStringLiteral("\\VantrelDiff.exe\\other")));
    EXPECT_FALSE(TKELRegIniFile::KeyExists(QStringLiteral("Software\\Vantrel Software\\Other")));
}

// Line is one raw INI line for ident x; Message is the exact text the TRegIniError must carry.
struct TReadErrorCase {
    const char* Name;
    QByteArray Line;
    const char* Message;
};

class RegIniReadErrors : public RegIniFileTest,
                         public testing::WithParamInterface<TReadErrorCase> {};

// Each of the three read kinds must throw with the same message. Another value in the same section
// must still read normally, so a bad value spoils only itself.
TEST_P(RegIniReadErrors, ValueThatIsNotAStringRaisesTheNamedError) {
    WriteRawIni("[Settings]\n" + GetParam().Line + "\nok=fine\n");
    const TKELRegIniFile ini(ProductKey);
    const std::string expected = GetParam().Message;
    for (int kind = 0; kind < 3; ++kind) {
        try {
            if (kind == 0)
                ini.ReadString(Section, QStringLiteral("x"), QString());
            else if (kind == 1)
                ini.ReadInteger(Section, QStringLiteral("x"), 0);
            else
                ini.ReadBool(Section, QStringLiteral("x"), false);
            // Reached only when the read returned instead of throwing.
            ADD_FAILURE() << "no error for read kind " << kind;
        } catch (const TRegIniError& error) {
            EXPECT_EQ(error.Message(), expected);
        }
    }
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("ok"), QString()), QStringLiteral("fine"));
}

// Text that decodes to a non-string type, including a comma list, gives "Invalid data type"; text
// that cannot be decoded at all gives "Failed to get data". Even the quoted form of "@Variant"
// text is rejected.
INSTANTIATE_TEST_SUITE_P(
    StoredLines, RegIniReadErrors,
    testing::Values(TReadErrorCase{"List", "x=a, b", "Invalid data type for 'x'"},
                    TReadErrorCase{"ByteArray", "x=@ByteArray(abc)", "Invalid data type for 'x'"},
                    TReadErrorCase{"Rectangle", "x=@Rect(1 2 3 4)", "Invalid data type for 'x'"},
                    TReadErrorCase{"Undecodable", "x=@Invalid()", "Failed to get data for 'x'"},
                    // A Qt type id that QVariant cannot load made QSettings abort the program.
                    TReadErrorCase{"UnknownType", "x=@Variant(\\0\\0\\0A\\0\\0\\0\\0\\0)",
                                   "Invalid data type for 'x'"},
                    TReadErrorCase{"QuotedVariant", "x=\"@Variant(\\0\\0\\0\\x2)\"",
                                   "Invalid data type for 'x'"}),
    TCaseName());

// Exceptions other than TRegIniError are not caught here, so googletest reports them as failures
// of the test.
void ExpectWriteError(TKELRegIniFile& ini, const QString& section, const QString& ident,
                      const std::string& message) {
    try {
        ini.WriteString(section, ident, QStringLiteral("value"));
        ADD_FAILURE() << "write did not fail";
    } catch (const TRegIniError& error) {
        EXPECT_EQ(error.Message(), message);
    }
}

// Reads fall back to the default, while a write is expected to fail with the section named in a
// "Failed to create key" message.
TEST_F(RegIniFileTest, KeyThatCannotBeCreatedReadsEmptyAndRefusesWrites) {
    // A plain file where the company folder should be: nothing can be created below it.
    QFile blocker(CompanyFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    TKELRegIniFile ini(ProductKey);
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("a"), QStringLiteral("d")),
              QStringLiteral("d"));
    ExpectWriteError(ini, Section, QStringLiteral("a"), "Failed to create key Settings");
}

TEST_F(RegIniFileTest, FolderInPlaceOfTheFileReadsEmptyAndRefusesWrites) {
    ASSERT_TRUE(QDir().mkpath(IniPath()));
    TKELRegIniFile ini(ProductKey);
    EXPECT_EQ(ini.ReadInteger(Section, QStringLiteral("a"), 3), 3);
    ExpectWriteError(ini, Section, QStringLiteral("a"), "Failed to create key Settings");
    // The failed write must not remove or replace the directory that sits where the file should
    // be.
    EXPECT_TRUE(QFileInfo(IniPath()).isDir());
}

// The message depends on the section: a write into a section already in the file reports "Failed
// to set data", while a write into a new section reports "Failed to create key".
TEST_F(RegIniFileTest, ValueThatCannotBeSavedIntoAnExistingSection) {
    TKELRegIniFile(ProductKey).WriteString(Section, QStringLiteral("a"), QStringLiteral("1"));
    TKELRegIniFile ini(ProductKey);
    // The folder disappears behind the open file and a plain file takes its place.
    ASSERT_TRUE(QDir(CompanyFolder()).removeRecursively());
    QFile blocker(CompanyFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ExpectWriteError(ini, Section, QStringLiteral("b"), "Failed to set data for 'b'");
    ExpectWriteError(ini, QStringLiteral("New"), QStringLiteral("c"), "Failed to create key New");
}

// Between BeginUpdate and EndUpdate, writes and deletes are served from memory and the file keeps
// its old content; EndUpdate saves them all at once.
TEST_F(RegIniFileTest, UpdateSavesAllItsChangesAtItsEnd) {
    TKELRegIniFile ini(ProductKey);
    ini.WriteString(Section, QStringLiteral("Old"), QStringLiteral("1"));
    ini.BeginUpdate();
    for (int i = 0; i < 40; ++i)
        ini.WriteInteger(Section, QStringLiteral("Value%1").arg(i), i);
    ini.DeleteKey(Section, QStringLiteral("Old"));
    EXPECT_EQ(ini.ReadInteger(Section, QStringLiteral("Value39"), -1), 39); // held in memory
    // Nothing reached the disk yet (other settings files of this process would already see the
    // change: QSettings shares one parsed copy of a file within a process).
    EXPECT_FALSE(RawIni().contains("Value0"));
    EXPECT_TRUE(RawIni().contains("Old"));
    ini.EndUpdate();

    const TKELRegIniFile saved(ProductKey);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(saved.ReadInteger(Section, QStringLiteral("Value%1").arg(i), -1), i);
    EXPECT_FALSE(saved.ValueExists(Section, QStringLiteral("Old")));
}

// Two changes are pending when saving becomes impossible; the error names the first one (the new
// section) rather than the later write into the existing section.
TEST_F(RegIniFileTest, UpdateThatCannotBeSavedReportsItsFirstChange) {
    TKELRegIniFile(ProductKey).WriteString(Section, QStringLiteral("a"), QStringLiteral("1"));
    TKELRegIniFile ini(ProductKey);
    ini.BeginUpdate();
    ini.WriteString(QStringLiteral("New"), QStringLiteral("c"), QStringLiteral("3"));
    ini.WriteString(Section, QStringLiteral("b"), QStringLiteral("2"));
    ASSERT_TRUE(QDir(CompanyFolder()).removeRecursively());
    QFile blocker(CompanyFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        ini.EndUpdate();
        ADD_FAILURE() << "update was not reported";
    } catch (const TRegIniError& error) {
        EXPECT_EQ(error.Message(), "Failed to create key New");
    }
}

// The file has an unclosed section header and a line with no '=', but the readable parts still
// load; writing keeps a copy of the original bytes in a ".bad" file beside it and then writes a
// file QSettings parses without error.
TEST_F(RegIniFileTest, UnparsableFileIsReadAsFarAsPossibleAndKeptBeforeRewriting) {
    const QByteArray broken = "[Settings\nFirst=1\n[Other]\nSecond=2\nthis is no pair\n";
    WriteRawIni(broken);
    {
        TKELRegIniFile ini(ProductKey);
        EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("Second"), QString()),
                  QStringLiteral("2"));
        ini.WriteString(QStringLiteral("Other"), QStringLiteral("Third"), QStringLiteral("3"));
        ini.WriteString(QStringLiteral("Other"), QStringLiteral("Fourth"), QStringLiteral("4"));
    }
    QFile kept(IniPath() + QStringLiteral(".bad"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The copy still holds the original bytes after two writes, so the second write did not
    // overwrite it with the already-rewritten file.
    EXPECT_EQ(kept.readAll(), broken);

    QSettings rewritten(IniPath(), QSettings::IniFormat);
    EXPECT_EQ(rewritten.status(), QSettings::NoError);
    EXPECT_EQ(rewritten.value(QStringLiteral("Other/Second")).toString(), QStringLiteral("2"));
    EXPECT_EQ(rewritten.value(QStringLiteral("Other/Third")).toString(), QStringLiteral("3"));
    EXPECT_EQ(rewritten.value(QStringLiteral("Other/Fourth")).toString(), QStringLiteral("4"));
}

// Text that is not a plain string is never decoded, and a rewrite of the file puts it back as it
// was, so that another program's value survives ours.
TEST_F(RegIniFileTest, ValueOfAQtTypeIsKeptAsTextThroughARewrite) {
    const QByteArray typed = "x=@Variant(\\0\\0\\0A\\0\\0\\0\\0\\0)";
    WriteRawIni("[Settings]\n" + typed + "\ny=a, b\n");
    {
        TKELRegIniFile ini(ProductKey);
        // A string that merely looks like typed QSettings text must read back unchanged, so the
        // writer must store it differently from real typed text.
        ini.WriteString(Section, QStringLiteral("z"), QStringLiteral("@Variant(looks typed)"));
    }
    const QByteArray text = RawIni();
    EXPECT_TRUE(text.contains(typed)) << text.constData();
    EXPECT_TRUE(text.contains("y=a, b")) << text.constData();
    // The file parsed without damage, so no ".bad" copy is made.
    EXPECT_FALSE(QFileInfo::exists(IniPath() + QStringLiteral(".bad")));
    const TKELRegIniFile ini(ProductKey);
    EXPECT_EQ(ini.ReadString(Section, QStringLiteral("z"), QString()),
              QStringLiteral("@Variant(looks typed)"));
}

// A FIFO where the settings file should be would block the first read for ever.
TEST_F(RegIniFileTest, SettingsFileThatIsAFifoIsNotOpened) {
    ASSERT_TRUE(QDir().mkpath(CompanyFolder()));
    // Mode 0600 lets only the owner open it, and a return value of 0 means the FIFO exists before
    // the class first touches the path.
    ASSERT_EQ(mkfifo(QFile::encodeName(IniPath()).constData(), 0600), 0);
    TKELRegIniFile ini(ProductKey);
    try {
        ini.ReadString(Section, QStringLiteral("x"), QString());
        ADD_FAILURE() << "no error";
    } catch (const TRegIniError& error) {
        // Checks what(), not Message(): the full text must contain the file's path in its local
        // 8-bit encoding.
        EXPECT_NE(std::string(error.what()).find(QFile::encodeName(IniPath()).toStdString()),
                  std::string::npos)
            << error.what();
    }
    EXPECT_THROW(ini.WriteString(Section, QStringLiteral("x"), QStringLiteral("1")), TRegIniError);
    // isFile is false for a FIFO, so this confirms the path was not replaced by a regular file.
    EXPECT_FALSE(QFileInfo(IniPath()).isFile()); // the FIFO is left in place
}

// Even when the section header in the file is damaged, a failed save is reported as "Failed to set
// data" for the ident.
TEST_F(RegIniFileTest, FailedWriteIntoAnUnparsableFileIsReported) {
    WriteRawIni("[Settings\nFirst=1\n");
    TKELRegIniFile ini(ProductKey);
    ASSERT_TRUE(QDir(CompanyFolder()).removeRecursively());
    QFile blocker(CompanyFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ExpectWriteError(ini, QStringLiteral("Settings"), QStringLiteral("Second"),
                     "Failed to set data for 'Second'");
}

// VANTREL_SETTINGS_WRITER is the writer program's path, set by the build; it gets the key, the
// section, a prefix and the count. The final loop expects a0 to a119 and b0 to b119, each stored
// with the value of its index.
TEST_F(RegIniFileTest, TwoProcessesWritingAtOnceKeepEachOthersValues) {
    constexpr int Count = 120;
    const QString key = ProductKey + QStringLiteral("\\VantrelDiff.exe");
    QProcess first;
    QProcess second;
    for (auto [process, prefix] : {std::pair{&first, "a"}, std::pair{&second, "b"}}) {
        // Merged channels let readAll show the writer's error output as well when its exit code is
        // not 0.
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(
            QStringLiteral(VANTREL_SETTINGS_WRITER),
            {key, QStringLiteral("FileHistory"), QLatin1String(prefix), QString::number(Count)});
    }
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(second.waitForStarted());

    // While both write, every read of the file sees a whole file.
    int reads = 0;
    QElapsedTimer clock;
    clock.start();
    // Repeatedly parses the file while either writer runs; a status other than NoError means a
    // reader saw a half-written file.
    while (first.state() != QProcess::NotRunning || second.state() != QProcess::NotRunning) {
        // 120000 ms is a two-minute limit; both writers are killed so a hung child does not
        // outlive the test.
        if (clock.elapsed() > 120000) {
            first.kill();
            second.kill();
            FAIL() << "writers did not finish";
        }
        const QSettings reader(IniPath(), QSettings::IniFormat);
        EXPECT_EQ(reader.status(), QSettings::NoError) << "read " << reads;
        ++reads;
        // The 5 ms waits pace the loop and let QProcess update the state the loop condition reads.
        first.waitForFinished(5);
        second.waitForFinished(5);
    }
    ASSERT_EQ(first.exitCode(), 0) << first.readAll().toStdString();
    ASSERT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
    EXPECT_GT(reads, 0);

    const TKELRegIniFile ini(key);
    QStringList missing;
    // 120 indexes times two prefixes gives 240 idents; any that is missing or holds the wrong
    // number means one writer's save lost the other's values.
    for (int i = 0; i < Count; ++i) {
        for (const char* prefix : {"a", "b"}) {
            const QString ident = QLatin1String(prefix) + QString::number(i);
            if (ini.ReadInteger(QStringLiteral("FileHistory"), ident, -1) != i)
                missing.append(ident);
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
}

// The reader trims white space from the end of an unquoted value, wide spaces included, so the
// writer quotes a value that ends in one (found by fuzzing: "w=\\20007" came back empty).
TEST(IniText, ValuesEndingInAWideSpaceComeBackWhole) {
    // U+2007, U+00A0 and U+3000 are figure, no-break and ideographic spaces, each placed at the
    // end of the value, plus one value that is nothing but such a space.
    for (const QString& value : {QStringLiteral("a\u2007"), QStringLiteral("\u2007"),
                                 QStringLiteral("b\u00a0"), QStringLiteral("c\u3000")}) {
        const QSettings::SettingsMap values{{QStringLiteral("Settings/w"), value}};
        // A purely in-memory round trip through the text helpers; Damaged false means the parser
        // found nothing it had to skip.
        const TIniText back = ParseIniText(IniTextOf(values));
        EXPECT_FALSE(back.Damaged);
        EXPECT_EQ(back.Values, values) << IniTextOf(values).toStdString();
    }
}

} // namespace
