/*
 * Tests ConvertWordDocument, which turns .doc, .dot, .docx and .dotx files into temporary text
 * files, and tests its use inside TKELFileDiff comparisons. Each test points TMPDIR at its own
 * TTestFolder through TTempFolderScope. That way the converted "Diff..." files land there, and
 * CountDiffTempFiles can show that none remain after a failure, a cancellation or a success.
 * Fixture documents are checked against expected text files. DocxBuilder and DocBuilder make
 * oversized list labels, long texts and inputs for cancellation. The last group runs whole
 * comparisons with Word conversion turned on.
 */
#include "WordConversion.h"

#include "DocBuilder.h"
#include "DocxBuilder.h"
#include "EngineError.h"
#include "TKELFileDiff.h"
#include "TMSWordDocument.h"
#include "TMSWordXDocument.h"
#include "TestFiles.h"
#include "WordText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

const std::string Fixtures = VANTREL_WORD_FIXTURES;

// Binary mode keeps "\r\n" line ends byte for byte, which the tests compare. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Points the temporary folder at a test folder for the life of the object.
class TTempFolderScope {
public:
    // Saves any earlier TMPDIR value so the destructor can put it back.
    explicit TTempFolderScope(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR"))
            FOld = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    // An earlier value that was set but empty cannot be told apart from unset, so it is removed
    // rather than restored.
    ~TTempFolderScope() {
        if (FOld.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", FOld.c_str(), 1);
    }
    // Copying is deleted so that exactly one object restores the variable.
    TTempFolderScope(const TTempFolderScope&) = delete;
    TTempFolderScope& operator=(const TTempFolderScope&) = delete;

private:
    std::string FOld;
};

// Converts and returns the temporary file's bytes, checking where the file was made.
std::string Convert(const TTestFolder& folder, const std::string& name, std::int32_t column) {
    const std::string converted = ConvertWordDocument(name, column).value();
    const std::filesystem::path path(converted);
    // The converted file must lie directly in the test folder, which shows that TMPDIR was
    // honoured.
    EXPECT_EQ(path.parent_path().string(), folder.Path());
    EXPECT_EQ(path.filename().string().rfind("Diff", 0), 0u) << converted;
    const std::string text = ReadFile(converted);
    std::filesystem::remove(path);
    return text;
}

struct TExtensionCase {
    std::string Name;
    std::string FileName;
    bool Word;
};

void PrintTo(const TExtensionCase& row, std::ostream* out) {
    *out << row.Name;
}

class WordDocumentExtension : public testing::TestWithParam<TExtensionCase> {};

// Only the extension after the last dot of the file name counts, compared without regard to case.
TEST_P(WordDocumentExtension, DecidesByTheLowerCasedExtension) {
    EXPECT_EQ(TKELFileDiff::IsWordDocument(GetParam().FileName), GetParam().Word);
}

// ".docm" is not accepted. "letter.doc.txt" ends in .txt. A folder named "old.doc" does not make
// its contents Word files, and a bare "doc" has no extension at all.
INSTANTIATE_TEST_SUITE_P(Cases, WordDocumentExtension,
                         testing::Values(TExtensionCase{"Doc", "/tmp/letter.doc", true},
                                         TExtensionCase{"Dot", "letter.dot", true},
                                         TExtensionCase{"Docx", "letter.docx", true},
                                         TExtensionCase{"Dotx", "letter.dotx", true},
                                         TExtensionCase{"UpperCase", "LETTER.DOCX", true},
                                         TExtensionCase{"MixedCase", "Letter.DoC", true},
                                         TExtensionCase{"MacroEnabled", "letter.docm", false},
                                         TExtensionCase{"Text", "letter.txt", false},
                                         TExtensionCase{"DocThenText", "letter.doc.txt", false},
                                         TExtensionCase{"DotInFolderOnly", "/tmp/old.doc/letter",
                                                        false},
                                         TExtensionCase{"NoExtension", "doc", false}),
                         TCaseName());

struct TFixtureCase {
    std::string Name;
    std::string Document;
    std::string Expected;
};

// Test names show the row name, not the row's bytes.
void PrintTo(const TFixtureCase& row, std::ostream* out) {
    *out << row.Name;
}

class WordConversionFixture : public testing::TestWithParam<TFixtureCase> {};

// The expected texts are LibreOffice's text export with the differences listed in the fixtures'
// README.
TEST_P(WordConversionFixture, GivesTheDocumentsLines) {
    // The folder is declared before the scope, so the scope is destroyed first and TMPDIR is
    // restored before the folder goes away. Column 0 means no wrapping.
    const TTestFolder folder;
    const TTempFolderScope scope(folder.Path());
    EXPECT_EQ(Convert(folder, Fixtures + "/" + GetParam().Document, 0),
              ReadFile(Fixtures + "/" + GetParam().Expected));
}

// A .doc and a .docx with the same content share one expected text file.
INSTANTIATE_TEST_SUITE_P(
    Formats, WordConversionFixture,
    testing::Values(TFixtureCase{"SampleDocx", "sample.docx", "sample.expected.txt"},
                    TFixtureCase{"SampleDoc", "sample.doc", "sample.expected.txt"},
                    TFixtureCase{"SampleDotx", "sample.dotx", "sample.expected.txt"},
                    TFixtureCase{"SampleDot", "sample.dot", "sample.expected.txt"},
                    TFixtureCase{"ListsDocx", "lists.docx", "lists.expected.txt"},
                    TFixtureCase{"ListsDoc", "lists.doc", "lists.expected.txt"},
                    TFixtureCase{"HeadingsDocx", "headings.docx", "headings.expected.txt"},
                    TFixtureCase{"HeadingsDoc", "headings.doc", "headings.expected.txt"}),
    TCaseName());

// Wrapping only changes where lines break, so after removing spaces, tabs and line ends, the
// wrapped and unwrapped outputs must be identical.
std::string WithoutBreakCharacters(const std::string& text) {
    std::string result;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            result += c;
    return result;
}

// Converts the same file twice, unwrapped and at column 40, to check what wrapping may and may not
// change.
TEST(WordConversion, WrapsLinesAndKeepsEveryWord) {
    const TTestFolder folder;
    const TTempFolderScope scope(folder.Path());
    const std::string plain = Convert(folder, Fixtures + "/sample.docx", 0);
    const std::string wrapped = Convert(folder, Fixtures + "/sample.docx", 40);

    EXPECT_EQ(WithoutBreakCharacters(wrapped), WithoutBreakCharacters(plain));
    const std::vector<std::string> lines = SplitTextLines(wrapped);
    // Wrapping at 40 must split at least one line of the sample into several.
    EXPECT_GT(lines.size(), SplitTextLines(plain).size());
    for (const std::string& line : lines) {
        // At most the column and the break character that ends the line.
        EXPECT_LE(DecodeUtf8(line).size(), 41u) << line;
        EXPECT_FALSE(line.empty()) << "the single empty paragraph is folded away";
    }
    // The quoted phrase must come out whole on one line, with its spaces.
    EXPECT_NE(wrapped.find("\"quoted phrase stays together\""), std::string::npos);
    // Even the last line ends in "\r\n".
    EXPECT_EQ(wrapped.substr(wrapped.size() - 2), "\r\n");
}

// Both a path that does not exist and a directory with a .doc name must give a TFileError with
// exactly this message.
TEST(WordConversion, MissingFileIsNotFound) {
    const TTestFolder folder;
    const TTempFolderScope scope(folder.Path());
    std::filesystem::create_directory(folder.Path() + "/folder.doc");
    for (const std::string& name :
         {folder.Path() + "/absent.docx", folder.Path() + "/folder.doc"}) {
        try {
            ConvertWordDocument(name, 80);
            ADD_FAILURE() << "no error for " << name;
        } catch (const TFileError& error) {
            EXPECT_EQ(std::string(error.what()), "File " + name + " is not found.");
        }
    }
    EXPECT_EQ(CountDiffTempFiles(folder.Path()), 0);
}

struct TBadCase {
    std::string Name;
    std::string FileName;
    std::string Source; // fixture whose bytes are used
    std::size_t Keep;   // bytes of it kept; 0 for all
};

// Test names show the row name, not the row's bytes.
void PrintTo(const TBadCase& row, std::ostream* out) {
    *out << row.Name;
}

class WordConversionBadDocument : public testing::TestWithParam<TBadCase> {};

// Keep of 0 uses the whole fixture. The message must quote the full path that was written, in
// double quotes.
TEST_P(WordConversionBadDocument, FailsNamingTheFileAndLeavesNoTemporaryFile) {
    const TTestFolder folder;
    const TTempFolderScope scope(folder.Path());
    std::string bytes = ReadFile(Fixtures + "/" + GetParam().Source);
    if (GetParam().Keep != 0)
        bytes.resize(GetParam().Keep);
    const std::string name = folder.Write(GetParam().FileName, bytes);
    try {
        ConvertWordDocument(name, 80);
        ADD_FAILURE() << "no error";
    } catch (const TEngineError& error) {
        EXPECT_NE(std::string(error.what()).find("\"" + name + "\""), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(CountDiffTempFiles(folder.Path()), 0);
}

// No writer ever opens this FIFO, so the test only finishes if ConvertWordDocument refuses it
// without blocking on a read.
TEST(WordConversion, PipeIsRefusedWithoutWaiting) {
    const TTestFolder folder;
    const TTempFolderScope scope(folder.Path());
    const std::string name = folder.Path() + "/pipe.docx";
    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    EXPECT_THROW(ConvertWordDocument(name, 80), TEngineError);
    EXPECT_EQ(CountDiffTempFiles(folder.Path()), 0);
}

// Text renamed to .doc and .docx, a zip named .doc, fixtures cut to 3000 or 5000 bytes, and a
// one-byte .docx must all fail cleanly.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordConversionBadDocument,
    testing::Values(TBadCase{"RenamedTextDoc", "renamed.doc", "renamed-text.doc", 0},
                    TBadCase{"RenamedTextDocx", "renamed.docx", "renamed-text.docx", 0},
                    TBadCase{"DocxAsDoc", "wrong.doc", "sample.docx", 0},
                    TBadCase{"TruncatedDocx", "cut.docx", "sample.docx", 3000},
                    TBadCase{"TruncatedDoc", "cut.doc", "sample.doc", 5000},
                    TBadCase{"EmptyDocx", "empty.docx", "renamed-text.docx", 1}),
    TCaseName());

// The list label of the report that found this: one level whose label text repeats its number
// 200,000 times, on 2,000 paragraphs. A 2 KB document that grew to gigabytes before anything
// stopped it.
std::string ExplodingLabelDocx() {
    // Even the first counter value, "1", makes a label of 200,000 bytes, far past the 1024-byte
    // limit the test expects. So the first list paragraph should already stop the conversion.
    std::string labelText;
    for (int i = 0; i < 200'000; ++i)
        labelText += "%1";
    TDocxParts parts;
    parts.Numbering = "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start "
                      "w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"" +
                      labelText +
                      "\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
                      "w:val=\"0\"/></w:num>";
    for (int i = 0; i < 2'000; ++i)
        parts.Body += "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/>"
                      "</w:numPr></w:pPr><w:r><w:t>item</w:t></w:r></w:p>";
    return BuildDocx(parts);
}

// The same in the binary format: one simple list whose level text is 30,000 placeholders.
std::string ExplodingLabelDoc() {
    TDocPlan plan;
    // Two paragraphs of five characters each ("item" plus its mark), so the paragraph runs cover
    // character positions 0 to 5 and 5 to 10.
    plan.Pieces = {{u"item\ritem\r", false}};
    const std::string numbered = Le16(0x460B) + Le16(1);
    plan.ParagraphRuns = {{0, 5, numbered}, {5, 10, numbered}};
    std::string list = Le32(7) + std::string(24, '\0');
    list[26] = 1;
    // The 16-bit length 30,000 is followed by that many 16-bit units.
    std::string level = Le32(1) + std::string(24, '\0') + Le16(30'000);
    for (int i = 0; i < 30'000; ++i)
        level += Le16(0);
    plan.TableParts[73] = Le16(1) + list + level;
    plan.TableParts[74] = Le32(1) + Le32(7) + std::string(12, '\0') + Le32(0xFFFFFFFF);
    return BuildDoc(plan);
}

struct TExplodingCase {
    std::string Name;
    std::string FileName;
    std::function<std::string()> Build;
};

void PrintTo(const TExplodingCase& row, std::ostream* out) {
    *out << row.Name;
}

class WordConversionExplodingLabel : public testing::TestWithParam<TExplodingCase> {};

// Both formats must report the same limit, and the message must quote the file.
TEST_P(WordConversionExplodingLabel, StopsAtTheFirstLabelWithAnErrorNamingTheFile) {
    const TTestFolder folder;
    const TTempFolderScope scope(folder.Path());
    const std::string name = folder.Write(GetParam().FileName, GetParam().Build());
    try {
        ConvertWordDocument(name, 80);
        ADD_FAILURE() << "no error";
    } catch (const TEngineError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"" + name + "\""), std::string::npos) << message;
        EXPECT_NE(message.find("list label in it is longer than 1024 bytes; it is not compared"),
                  std::string::npos)
            << message;
    }
    EXPECT_EQ(CountDiffTempFiles(folder.Path()), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, WordConversionExplodingLabel,
                         testing::Values(TExplodingCase{"Docx", "labels.docx", ExplodingLabelDocx},
                                         TExplodingCase{"Doc", "labels.doc", ExplodingLabelDoc}),
                         TCaseName());

// A little over a megabyte of text in many paragraphs: long enough that its conversion asks
// several times whether to go on.
std::string LongDocx() {
    // 4,200 lines of 250 characters make 1,050,000 characters before line ends. That is already
    // more than 1 << 20 (1,048,576), and with one or two bytes per line end it stays far below 2
    // << 20 (2,097,152).
    TDocxParts parts;
    const std::string line(250, 'x');
    for (int i = 0; i < 4'200; ++i)
        parts.Body += "<w:p><w:r><w:t>" + line + "</w:t></w:r></w:p>";
    return BuildDocx(parts);
}

// The same 4,200 lines of 250 characters in the binary format, each ended by a paragraph mark.
std::string LongDoc() {
    std::u16string text;
    for (int i = 0; i < 4'200; ++i)
        text += std::u16string(250, u'x') + u"\r";
    TDocPlan plan;
    plan.Pieces = {{text, true}};
    return BuildDoc(plan);
}

struct TBoundCase {
    std::string Name;
    std::function<std::unique_ptr<TMSWBaseDocument>()> Make;
    std::function<std::string()> Build;
};

void PrintTo(const TBoundCase& row, std::ostream* out) {
    *out << row.Name;
}

class WordDocumentTextBound : public testing::TestWithParam<TBoundCase> {};

// The long document, each line charged with its line end, is past a bound of one megabyte and
// within one of two.
TEST_P(WordDocumentTextBound, TextPastTheBoundIsRefusedNamingTheFile) {
    // One document object is reused. After the refused load it is loaded again with a larger
    // bound, so the bound applies to each load.
    const std::string bytes = GetParam().Build();
    const std::unique_ptr<TMSWBaseDocument> document = GetParam().Make();
    document->SetFileName("long");
    document->SetMaxTextSize(std::size_t{1} << 20);
    try {
        document->LoadFromMemory(bytes);
        ADD_FAILURE() << "no error";
    } catch (const TEngineError& error) {
        EXPECT_STREQ(error.what(), "Cannot read the Word document \"long\": it produces more than "
                                   "1 MB of text; it is not compared.");
    }
    document->SetMaxTextSize(std::size_t{2} << 20);
    document->LoadFromMemory(bytes);
    // One line per paragraph once the bound allows the text.
    EXPECT_EQ(document->Lines().size(), 4'200u);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WordDocumentTextBound,
    testing::Values(TBoundCase{"Docx", [] { return std::make_unique<TMSWordXDocument>(); },
                               LongDocx},
                    TBoundCase{"Doc", [] { return std::make_unique<TMSWordDocument>(); }, LongDoc}),
    TCaseName());

struct TCancelCase {
    std::string Name;
    std::string FileName;
    std::function<std::string()> Build;
    // The 1-based number of the question whose answer is "stop".
    int StopAt; // the question answered "stop"
};

void PrintTo(const TCancelCase& row, std::ostream* out) {
    *out << row.Name;
}

class WordConversionCancel : public testing::TestWithParam<TCancelCase> {};

// The conversion stops at the first "no", early (while the file is read) or late (while its text
// is), and leaves nothing behind.
TEST_P(WordConversionCancel, StopsAtTheFirstRefusalWithoutAFile) {
    const TTestFolder folder;
    const TTempFolderScope scope(folder.Path());
    const std::string name = folder.Write(GetParam().FileName, GetParam().Build());
    int asked = 0;
    const int stopAt = GetParam().StopAt;
    // The callback answers "go on" to the first StopAt - 1 questions and "stop" to question
    // StopAt. An asked count equal to StopAt therefore also shows that no question is asked after
    // the refusal.
    const std::optional<std::string> converted = ConvertWordDocument(name, 80, [&asked, stopAt] {
        ++asked;
        return asked < stopAt;
    });
    EXPECT_FALSE(converted.has_value());
    EXPECT_EQ(asked, stopAt);
    EXPECT_EQ(CountDiffTempFiles(folder.Path()), 0);
}

// What Escape in the window and an interrupt in the command-line tool do: the pump cancels the
// comparison while a document is converted.
TEST_P(WordConversionCancel, CancelFromThePumpEndsTheComparisonAsCancelled) {
    const TTestFolder folder;
    const TTempFolderScope scope(folder.Path());
    const std::string name = folder.Write(GetParam().FileName, GetParam().Build());
    const std::string other = folder.Write("other.txt", "text\n");
    TKELFileDiff diff;
    diff.SetWordDocuments(true);
    int pumped = 0;
    // Cancel is requested on exactly the StopAt-th pump, while the document is being converted.
    diff.OnPump = [&diff, &pumped] {
        if (++pumped == GetParam().StopAt)
            diff.Cancel();
    };
    // A cancelled comparison returns false and keeps no result.
    EXPECT_FALSE(diff.CompareFiles(name, other));
    EXPECT_EQ(pumped, GetParam().StopAt);
    EXPECT_FALSE(diff.HasResult());
    EXPECT_EQ(CountDiffTempFiles(folder.Path()), 0);
    // The next comparison is not cancelled by the last one's request.
    diff.OnPump = {};
    // Clearing OnPump and comparing the same pair again must succeed, so a cancel request does not
    // carry over to the next comparison.
    EXPECT_TRUE(diff.CompareFiles(name, other));
    EXPECT_EQ(CountDiffTempFiles(folder.Path()), 0);
}

// The .doc file is about a megabyte, read in 64 KB blocks with a question after each: its 25th
// question comes while its text is read.
INSTANTIATE_TEST_SUITE_P(Formats, WordConversionCancel,
                         testing::Values(TCancelCase{"DocxEarly", "long.docx", LongDocx, 1},
                                         TCancelCase{"DocxLate", "long.docx", LongDocx, 12},
                                         TCancelCase{"DocEarly", "long.doc", LongDoc, 2},
                                         TCancelCase{"DocLate", "long.doc", LongDoc, 25}),
                         TCaseName());

// The comparison component converts documents before it compares them.
class WordComparison : public testing::Test {
protected:
    // Members are initialized in declaration order, so FFolder exists before FScope reads its
    // path, and FDiff is created after TMPDIR points at the folder.
    WordComparison() : FScope(FFolder.Path()) { FDiff.SetWordDocuments(true); }

    // Counts the lines in the first side's diff whose kind is not lkSame.
    std::int32_t ChangedLines() const {
        std::int32_t count = 0;
        for (std::int32_t i = 0; i < FDiff.Diff1().Count(); ++i)
            if (FDiff.Diff1Info(i).Kind != TLineKind::lkSame)
                ++count;
        return count;
    }

    TTestFolder FFolder;
    TTempFolderScope FScope;
    TKELFileDiff FDiff;
};

TEST_F(WordComparison, DocumentAgainstTextFile) {
    // The text file is plain ASCII: bytes above 127 count against text in the content test, and a
    // pair that fails it is compared as binary.
    std::string text = ReadFile(Fixtures + "/lists.expected.txt");
    // Everything from "Ende" onward is dropped from the text file.
    text.erase(text.find("Ende"));
    // 14 is the length of "Close the case" (5 + 1 + 3 + 1 + 4), so exactly that phrase becomes
    // "Close the lid". This leaves one changed list item.
    text.replace(text.find("Close the case"), 14, "Close the lid");
    const std::string name = FFolder.Write("lists.txt", text);
    FDiff.SetWordDocumentsWrapCol(0);

    ASSERT_TRUE(FDiff.CompareFiles(Fixtures + "/lists.docx", name));
    EXPECT_TRUE(FDiff.WordDocumentsConverted());
    EXPECT_FALSE(FDiff.BinaryResult());
    // Twelve lines of the converted document match the text file unchanged.
    EXPECT_EQ(FDiff.File1().Count() - ChangedLines(), 12);
    ASSERT_EQ(FDiff.Diff1Only().Count(), 2);
    // The differing line includes the list label "3.", which the conversion produced from the
    // numbering.
    EXPECT_EQ(FDiff.Diff1Only().Text(0), "3. Close the case");
    EXPECT_EQ(FDiff.Diff2Only().Text(0), "3. Close the lid");
    EXPECT_EQ(CountDiffTempFiles(FFolder.Path()), 0);
}

// The binary and XML versions of the sample, both wrapped at 80, must give the same lines.
TEST_F(WordComparison, SameTextInBothFormatsHasNoDifference) {
    FDiff.SetWordDocumentsWrapCol(80);
    ASSERT_TRUE(FDiff.CompareFiles(Fixtures + "/sample.doc", Fixtures + "/sample.docx"));
    EXPECT_TRUE(FDiff.WordDocumentsConverted());
    EXPECT_GT(FDiff.Diff1().Count(), 0);
    EXPECT_EQ(ChangedLines(), 0);
    EXPECT_TRUE(FDiff.DiffOnly().Empty());
    EXPECT_EQ(CountDiffTempFiles(FFolder.Path()), 0);
}

// A FIFO named like a document is read once; the document is converted from the bytes read.
TEST_F(WordComparison, DocumentFromAFifoIsConvertedFromTheBytesRead) {
    // Opening the FIFO for writing blocks until CompareFiles opens it for reading, so the writer
    // runs on its own thread and is joined after the comparison.
    const std::string fifo = FFolder.Path() + "/from-git.docx";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer(
        [&fifo] { std::ofstream(fifo, std::ios::binary) << ReadFile(Fixtures + "/sample.docx"); });
    FDiff.SetWordDocumentsWrapCol(80);
    const bool done = FDiff.CompareFiles(fifo, Fixtures + "/sample.doc");
    writer.join();
    ASSERT_TRUE(done);
    EXPECT_TRUE(FDiff.WordDocumentsConverted());
    EXPECT_GT(FDiff.Diff1().Count(), 0);
    // No differences against sample.doc shows that the bytes read from the FIFO were converted as
    // a .docx.
    EXPECT_TRUE(FDiff.DiffOnly().Empty());
    EXPECT_EQ(CountDiffTempFiles(FFolder.Path()), 0);
}

TEST_F(WordComparison, UnreadableDocumentFailsWithoutTemporaryFiles) {
    const std::string name = FFolder.Write("bad.doc", ReadFile(Fixtures + "/renamed-text.doc"));
    // An unreadable document makes CompareFiles throw TEngineError instead of returning false.
    EXPECT_THROW(FDiff.CompareFiles(Fixtures + "/sample.doc", name), TEngineError);
    EXPECT_EQ(CountDiffTempFiles(FFolder.Path()), 0);
}

} // namespace
