/*
 * Tests how TMSWordXDocument pulls text lines out of .docx packages that are built in memory.
 * Small helpers wrap text in WordprocessingML runs, paragraphs, fields and table cells.
 * DocxBuilder puts those fragments, plus any numbering, styles, notes and settings parts, into a
 * zip package, and Read loads it under the name "test.docx". Body rows pair a body fragment with
 * the exact lines it must give. Failure rows pair a producer of bad bytes with a fragment that the
 * error message must contain, and every such message must start with a prefix that names the file.
 */
#include "TMSWordXDocument.h"

#include "DocxBuilder.h"
#include "EngineError.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::string_literals;

using TLines = std::vector<std::string>;

// Loads from memory, so no file on disk is involved. The name is set before loading so that an
// error thrown during LoadFromMemory can quote it, which ExpectFailure checks.
TLines Read(const std::string& bytes) {
    TMSWordXDocument document;
    document.SetFileName("test.docx");
    document.LoadFromMemory(bytes);
    return document.Lines();
}

// One paragraph holding one run. The text goes in as is, so it must already be valid XML character
// data, and xml:space="preserve" keeps its leading and trailing spaces.
std::string P(const std::string& text) {
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

std::string R(const std::string& inner) {
    return "<w:r>" + inner + "</w:r>";
}

std::string T(const std::string& text) {
    return "<w:t xml:space=\"preserve\">" + text + "</w:t>";
}

std::string MathRun(const std::string& text) {
    return "<m:r><m:t>" + text + "</m:t></m:r>";
}

// Builds a complex field from four parts: begin, instruction text, separate, the result runs, then
// end. The result is passed as runs that are already built, such as R(T("7")). The rows expect
// only the result to appear in the lines, never the code.
std::string Field(const std::string& code, const std::string& result) {
    return R("<w:fldChar w:fldCharType=\"begin\"/>") +
           R("<w:instrText>" + code + "</w:instrText>") +
           R("<w:fldChar w:fldCharType=\"separate\"/>") + result +
           R("<w:fldChar w:fldCharType=\"end\"/>");
}

// Table cell wrapper. The TableRowPerLine row expects one line per row, with a cell's paragraphs
// joined by spaces and cells joined by tabs.
std::string Cell(const std::string& inner) {
    return "<w:tc>" + inner + "</w:tc>";
}

// One body row. Name becomes the test name, Body is placed inside the document's body element, and
// Expected is the whole list of lines.
struct TBodyCase {
    std::string Name;
    std::string Body;
    TLines Expected;
};

// Test names show the row name, not the row's bytes.
void PrintTo(const TBodyCase& row, std::ostream* out) {
    *out << row.Name;
}

// Runs each TBodyCase through a package that has only a body part.
class TMSWordXDocumentBody : public testing::TestWithParam<TBodyCase> {};

TEST_P(TMSWordXDocumentBody, ReadsTheShownText) {
    TDocxParts parts;
    parts.Body = GetParam().Body;
    EXPECT_EQ(Read(BuildDocx(parts)), GetParam().Expected);
}

// Worked examples. In TableRowPerLine, the cell with "a" and "b" gives "a b" and the next cell
// adds "\tc". The second row's line break inside a cell becomes a space, and its empty cell leaves
// two tabs in a row, giving "d e\t\tf". In NestedFieldInCodeHidden, the inner PAGE result "1" lies
// inside the outer field's code, so only "yes" shows. In TextBoxFollowsItsParagraphOnce, the box
// appears once even though both the Choice and the Fallback hold it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TMSWordXDocumentBody,
    testing::Values(
        TBodyCase{"TabsAndBreaks",
                  "<w:p>" +
                      R(T("a") + "<w:tab/>" + T("b") + "<w:br/>" + T("c") + "<w:cr/>" + T("d")) +
                      "</w:p>",
                  {"a\tb", "c", "d"}},
        TBodyCase{"SpaceOnlyRun", "<w:p>" + R(T("a")) + R(T(" ")) + R(T("b")) + "</w:p>", {"a b"}},
        TBodyCase{"EmptyParagraph", P("a") + "<w:p/>" + P("b"), {"a", "", "b"}},
        TBodyCase{"HyphensAndSymbols",
                  "<w:p>" +
                      R(T("e") + "<w:noBreakHyphen/>" + T("mail") + "<w:softHyphen/>" +
                        "<w:sym w:font=\"Symbol\" w:char=\"F0B7\"/>") +
                      "</w:p>",
                  {"e\u2011mail\u2022"}},
        TBodyCase{"FieldShowsResult",
                  "<w:p>" + R(T("Page ")) + Field(" PAGE ", R(T("7"))) + "</w:p>",
                  {"Page 7"}},
        TBodyCase{"NestedFieldInCodeHidden",
                  "<w:p>" + R("<w:fldChar w:fldCharType=\"begin\"/>") +
                      R("<w:instrText> IF </w:instrText>") + Field(" PAGE ", R(T("1"))) +
                      R("<w:instrText> = 1 \"yes\" </w:instrText>") +
                      R("<w:fldChar w:fldCharType=\"separate\"/>") + R(T("yes")) +
                      R("<w:fldChar w:fldCharType=\"end\"/>") + "</w:p>",
                  {"yes"}},
        TBodyCase{"SimpleFieldShowsResult",
                  "<w:p><w:fldSimple w:instr=\" DATE \">" + R(T("1/2/26")) + "</w:fldSimple></w:p>",
                  {"1/2/26"}},
        TBodyCase{"TrackedChanges",
                  "<w:p>" + R(T("keep ")) + "<w:del>" + R("<w:delText>gone </w:delText>") +
                      "</w:del><w:ins>" + R(T("new")) + "</w:ins></w:p>",
                  {"keep new"}},
        TBodyCase{"HiddenText",
                  "<w:p><w:r><w:rPr><w:vanish/></w:rPr>" + T("secret") +
                      "</w:r><w:r><w:rPr><w:vanish w:val=\"false\"/></w:rPr>" + T("shown") +
                      "</w:r></w:p>",
                  {"shown"}},
        TBodyCase{"HyperlinksAndContentControls",
                  "<w:p><w:hyperlink>" + R(T("link")) + "</w:hyperlink><w:sdt><w:sdtContent>" +
                      R(T(" field")) + "</w:sdtContent></w:sdt></w:p><w:sdt><w:sdtContent>" +
                      P("block") + "</w:sdtContent></w:sdt>",
                  {"link field", "block"}},
        TBodyCase{"TableRowPerLine",
                  P("before") + "<w:tbl><w:tr>" + Cell(P("a") + P("b")) + Cell(P("c")) +
                      "</w:tr><w:tr>" + Cell("<w:p>" + R(T("d") + "<w:br/>" + T("e")) + "</w:p>") +
                      Cell("<w:p/>") + Cell(P("f")) + "</w:tr></w:tbl>" + P("after"),
                  {"before", "a b\tc", "d e\t\tf", "after"}},
        TBodyCase{"RubyBaseTextOnly",
                  "<w:p>" +
                      R("<w:ruby><w:rt>" + R(T("kan")) + "</w:rt><w:rubyBase>" + R(T("\u6f22")) +
                        "</w:rubyBase></w:ruby>") +
                      "</w:p>",
                  {"\u6f22"}},
        TBodyCase{"InlineEquationWhereItStands",
                  "<w:p>" + R(T("area ")) + "<m:oMath>" + MathRun("A=") + "<m:sSup><m:e>" +
                      MathRun("r") + "</m:e><m:sup>" + MathRun("2") +
                      "</m:sup></m:sSup></m:oMath>" + R(T(" here")) + "</w:p>",
                  {"area A=r2 here"}},
        TBodyCase{"DisplayEquationsEachOnALine",
                  "<w:p><m:oMathPara><m:oMathParaPr><m:jc m:val=\"center\"/></m:oMathParaPr>"
                  "<m:oMath>" +
                      MathRun("x=1") + "</m:oMath><m:oMath>" + MathRun("y=2") +
                      "</m:oMath></m:oMathPara></w:p>",
                  {"x=1", "y=2"}},
        TBodyCase{"DeletedAndHiddenEquationTextLeftOut",
                  "<w:p><m:oMath>" + MathRun("a") + "<w:del>" + MathRun("b") +
                      "</w:del><m:r><w:rPr><w:vanish/></w:rPr><m:t>c</m:t></m:r></m:oMath></w:p>",
                  {"a"}},
        TBodyCase{"TextBoxFollowsItsParagraphOnce",
                  "<w:p>" + R(T("before ")) +
                      R("<mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:anchor>"
                        "<a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent>" +
                        P("box") +
                        "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic>"
                        "</wp:anchor></w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape>"
                        "<v:textbox><w:txbxContent>" +
                        P("box") +
                        "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>"
                        "</mc:AlternateContent>") +
                      R(T("after")) + "</w:p>" + P("next"),
                  {"before after", "box", "next"}},
        TBodyCase{"HiddenAndDeletedTextBoxesLeftOut",
                  "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:pict><w:txbxContent>" + P("hidden") +
                      "</w:txbxContent></w:pict></w:r><w:del><w:r><w:pict><w:txbxContent>" +
                      P("gone") + "</w:txbxContent></w:pict></w:r></w:del>" + R(T("text")) +
                      "</w:p>",
                  {"text"}},
        TBodyCase{"SymbolCharactersByTheirFont",
                  "<w:p>" +
                      R("<w:sym w:font=\"Symbol\" w:char=\"F061\"/><w:sym w:font=\"Symbol\" "
                        "w:char=\"F0B3\"/><w:sym w:font=\"Wingdings\" w:char=\"F0FE\"/>"
                        "<w:sym w:font=\"Wingdings\" w:char=\"F0E8\"/>") +
                      "</w:p>",
                  {"\u03b1\u2265\u2611\u2794"}},
        // A glyph without an equivalent keeps its private-use code point, never a control code.
        TBodyCase{"UnmappedSymbolIsNoControlCharacter",
                  "<w:p>" + R("<w:sym w:font=\"Symbol\" w:char=\"F080\"/>") + "</w:p>",
                  {"\uf080"}},
        TBodyCase{"RunInTheSymbolFont",
                  "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Symbol\" w:hAnsi=\"Symbol\"/></w:rPr>" +
                      T("a\uf062=p") + "</w:r></w:p>",
                  {"\u03b1\u03b2=\u03c0"}}),
    TCaseName());

// Checks list labels built from abstract definitions, num instances, level overrides and paragraph
// styles.
TEST(TMSWordXDocument, NumbersListsFromTheirDefinitions) {
    // One level definition. In the label text, %1 stands for level 0's counter and %2 for level
    // 1's, each written in this level's format when it is the current level.
    auto level = [](int ilvl, const std::string& format, const std::string& text) {
        return "<w:lvl w:ilvl=\"" + std::to_string(ilvl) +
               "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"" + format + "\"/><w:lvlText w:val=\"" +
               text + "\"/></w:lvl>";
    };
    // A list paragraph with direct numbering properties. numId "0" is used below to turn numbering
    // off.
    auto item = [](const std::string& numId, int ilvl, const std::string& text) {
        return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(ilvl) +
               "\"/><w:numId w:val=\"" + numId + "\"/></w:numPr></w:pPr>" + R(T(text)) + "</w:p>";
    };
    TDocxParts parts;
    // Abstract list 0 gives "%1." for level 0, "%1.%2)" for level 1 and "(%3)" for level 2. numIds
    // 1, 3 and 4 all use abstract list 0, but only numId 3 overrides the start value, setting it
    // to 5.
    parts.Numbering =
        "<w:abstractNum w:abstractNumId=\"0\">" + level(0, "decimal", "%1.") +
        level(1, "lowerLetter", "%1.%2)") + level(2, "upperRoman", "(%3)") + "</w:abstractNum>" +
        "<w:abstractNum w:abstractNumId=\"1\">" + level(0, "bullet", "\xEF\x82\xB7") +
        level(1, "none", "") + "</w:abstractNum>" +
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>" +
        "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>" +
        "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"0\"/><w:lvlOverride w:ilvl=\"0\">"
        "<w:startOverride w:val=\"5\"/></w:lvlOverride></w:num>" +
        "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"0\"/></w:num>";
    // The Bullet style carries no numbering itself. It inherits numId 2 from Base through basedOn.
    parts.Styles = "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:pPr><w:numPr>"
                   "<w:numId w:val=\"2\"/></w:numPr></w:pPr></w:style>"
                   "<w:style w:type=\"paragraph\" w:styleId=\"Bullet\"><w:basedOn w:val=\"Base\"/>"
                   "</w:style>";
    // Traced: "1. one", then level 1 counts "1.a)" and "1.b)". Level 2 gives "(I)". Returning to
    // level 0 gives "2.", and level 1 starts again at "a". numId 3 starts at 5. numId 4 has no
    // override and continues numId 1's count, so it gives 3. The styled paragraph takes the
    // bullet, and numId 2's level 1 has format none with empty text, so it gets no label.
    parts.Body = item("1", 0, "one") + item("1", 1, "one a") + item("1", 1, "one b") +
                 item("1", 2, "deep") + item("1", 0, "two") + item("1", 1, "two a") +
                 item("3", 0, "restarted") + item("4", 0, "shared count") +
                 "<w:p><w:pPr><w:pStyle w:val=\"Bullet\"/></w:pPr>" + R(T("styled")) + "</w:p>" +
                 item("2", 1, "no label") + item("0", 0, "numbering off");
    EXPECT_EQ(
        Read(BuildDocx(parts)),
        (TLines{"1. one", "1.a) one a", "1.b) one b", "(I) deep", "2. two", "2.a) two a",
                "5. restarted", "3. shared count", "\u2022 styled", "no label", "numbering off"}));
}

// Checks that footnotes and endnotes come after the body, numbered in the order they are
// referenced rather than by their ids.
TEST(TMSWordXDocument, NotesFollowTheBodyInTheOrderOfTheirReferences) {
    // Builds one note whose paragraph starts with its own reference mark run. That mark is
    // rendered as the note's label, as in "A note five".
    auto note = [](const std::string& kind, const std::string& id, const std::string& text) {
        return "<w:" + kind + " w:id=\"" + id + "\"><w:p>" + R("<w:" + kind + "Ref/>") +
               R(T(text)) + "</w:p></w:" + kind + ">";
    };
    TDocxParts parts;
    // Footnote 5 is referenced before footnote 3. With the upperLetter format from the settings
    // part, 5 gets "A" and 3 gets "B", even though footnote 3 comes first in the footnotes part.
    parts.Body = "<w:p>" + R(T("first")) + R("<w:footnoteReference w:id=\"5\"/>") +
                 R(T(" second")) + R("<w:footnoteReference w:id=\"3\"/>") + R(T(" third")) +
                 R("<w:endnoteReference w:id=\"2\"/>") + "</w:p>";
    // The separator footnote, id 0, must add no line of its own.
    parts.Footnotes = "<w:footnote w:type=\"separator\" w:id=\"0\"><w:p>" + R("<w:separator/>") +
                      "</w:p></w:footnote>" + note("footnote", "3", " note three") +
                      note("footnote", "5", " note five");
    parts.Endnotes = note("endnote", "2", " the end");
    parts.Settings = "<w:footnotePr><w:numFmt w:val=\"upperLetter\"/></w:footnotePr>";
    // Footnotes are listed in reference order and are followed by the endnote, whose mark is "i".
    EXPECT_EQ(Read(BuildDocx(parts)),
              (TLines{"firstA secondB thirdi", "A note five", "B note three", "i the end"}));
}

// Checks that the main part is found through _rels/.rels, not through a fixed path.
TEST(TMSWordXDocument, FindsTheMainPartThroughThePackageRelationships) {
    // The Target is absolute ("/content/main.xml"), while the zip entry has no leading slash. The
    // test expects the target to be resolved from the package root.
    const std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"/content/main.xml\"/></Relationships>";
    // Another prefix for the word processing namespace reads the same.
    const std::string main =
        "<x:document xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<x:body><x:p><x:r><x:t>found</x:t></x:r></x:p></x:body></x:document>";
    // The package holds just these two entries.
    EXPECT_EQ(Read(BuildZip({{"_rels/.rels", rels}, {"content/main.xml", main}})),
              (TLines{"found"}));
}

// One failure row. Bytes is called only when the test runs, so a row can build its package or
// spoil one at that point.
struct TFailureCase {
    std::string Name;
    std::function<std::string()> Bytes;
    std::string Fragment;
};

// Test names show the row name, not the row's bytes.
void PrintTo(const TFailureCase& row, std::ostream* out) {
    *out << row.Name;
}

class TMSWordXDocumentFailure : public testing::TestWithParam<TFailureCase> {};

// Read must throw TEngineError. If it returns, FAIL reports the failure and leaves the function.
// Any other exception type escapes the catch and fails the test on its own.
void ExpectFailure(const std::string& bytes, const std::string& fragment) {
    try {
        Read(bytes);
        FAIL() << "no error";
    } catch (const TEngineError& error) {
        const std::string message = error.what();
        // rfind with a start position of 0 can only match at position 0, so this checks that the
        // message starts with the prefix.
        EXPECT_EQ(message.rfind("Cannot read the Word document \"test.docx\": ", 0), 0u) << message;
        EXPECT_NE(message.find(fragment), std::string::npos) << message;
    }
}

TEST_P(TMSWordXDocumentFailure, ThrowsAClearErrorNamingTheFile) {
    ExpectFailure(GetParam().Bytes(), GetParam().Fragment);
}

// Two hundred paragraphs make the package far longer than the 400 bytes that DamagedPart spoils,
// and give Truncated a meaningful half to keep.
std::string SmallDocx() {
    TDocxParts parts;
    for (int i = 0; i < 200; ++i)
        parts.Body += P("Paragraph number " + std::to_string(i) + " of the test document.");
    return BuildDocx(parts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TMSWordXDocumentFailure,
    testing::Values(
        TFailureCase{"NotAZip", [] { return std::string("Plain text.\r\n"); },
                     "not a valid zip package"},
        TFailureCase{"Truncated",
                     [] {
                         // Keeping only the first half removes the end of the archive, where the
                         // zip format keeps its central directory.
                         const std::string bytes = SmallDocx();
                         return bytes.substr(0, bytes.size() / 2);
                     },
                     "it is damaged or truncated (not a valid zip package"},
        TFailureCase{"DamagedPart",
                     [] {
                         // The expected message names the damaged part, "word/document.xml", and
                         // not only the package.
                         std::string bytes = SmallDocx();
                         // Spoil the compressed data of the first part, past its local header.
                         for (std::size_t i = 100; i < 400; ++i)
                             bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
                         return bytes;
                     },
                     "\"word/document.xml\""},
        TFailureCase{"CompoundFile", [] { return "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest"s; },
                     "protected by a password"},
        TFailureCase{"RichText", [] { return std::string("{\\rtf1\\ansi Text}"); },
                     "Rich Text Format"},
        TFailureCase{"NoMainPart",
                     [] {
                         // A valid zip with neither word/document.xml nor package relationships
                         // pointing to a main part.
                         return BuildZip({{"other.xml", "<a/>"}});
                     },
                     "no main document part"},
        TFailureCase{"MalformedXml",
                     [] {
                         // Elements that are opened and never closed must fail as XML, not as a
                         // missing body.
                         return BuildZip({{"word/document.xml", "<w:document><w:body>"}});
                     },
                     "not well-formed XML"},
        TFailureCase{"NoBody",
                     [] {
                         // A document element with empty content, so it has no body element.
                         return BuildZip({{"word/document.xml", WordXml("document", "")}});
                     },
                     "has no body"},
        TFailureCase{"DeeplyNested",
                     [] {
                         // 20,000 nested content controls must be refused with a depth error.
                         std::string body;
                         for (int i = 0; i < 20000; ++i)
                             body += "<w:sdt><w:sdtContent>";
                         for (int i = 0; i < 20000; ++i)
                             body += "</w:sdtContent></w:sdt>";
                         TDocxParts parts;
                         parts.Body = body;
                         return BuildDocx(parts);
                     },
                     "nested too deeply"}),
    TCaseName());

TEST(TMSWordXDocument, RefusesAPartThatInflatesBeyondTheLimit) {
    // A zip bomb in small: well compressed, but larger than any document part we read.
    std::string huge = WordXml("document", "<w:body>");
    // Padding with spaces to exactly one byte past MaxPartSize is enough to be refused. The
    // message gives the limit as 128 MB.
    huge.resize(TMSWordXDocument::MaxPartSize + 1, ' ');
    ExpectFailure(BuildZip({{"word/document.xml", huge}}), "unpacks to more than 128 MB");
}

} // namespace
