#include "TMSWordDocument.h"

#include "DocBuilder.h"
#include "DocxBuilder.h"
#include "EngineError.h"
#include "TMSWordXDocument.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::string_literals;

using TLines = std::vector<std::string>;

TLines Read(const std::string& bytes) {
    TMSWordDocument document;
    document.SetFileName("test.doc");
    document.LoadFromMemory(bytes);
    return document.Lines();
}

TDocPlan OnePiece(const std::u16string& text, bool compressed = false) {
    TDocPlan plan;
    plan.Pieces = {{text, compressed}};
    return plan;
}

TEST(TMSWordDocument, ReadsSeveralPiecesStoredOutOfOrder) {
    // As in a fast-saved document: 8-bit and UTF-16 pieces, stored in another order than read.
    TDocPlan plan;
    plan.Pieces = {{u"Fast ", true},
                   {u"sav\u00e9d ", false},
                   {u"text for 100\x80 \x93quoted\x94\r", true},
                   {u"second \u20ac line\r", false}};
    plan.StoreOrder = {3, 1, 0, 2};
    EXPECT_EQ(Read(BuildDoc(plan)), (TLines{"Fast sav\u00e9d text for 100\u20ac \u201cquoted\u201d",
                                            "second \u20ac line"}));
}

TEST(TMSWordDocument, JoinsSurrogatePairsAndReplacesLoneHalves) {
    const std::u16string text = u"Smile \xD83D\xDE00, lone \xD83D!\r";
    EXPECT_EQ(Read(BuildDoc(OnePiece(text))), (TLines{"Smile \U0001F600, lone \uFFFD!"}));
}

struct TTextCase {
    std::string Name;
    std::u16string Text;
    TLines Expected;
};

// Test names show the row name, not the row's bytes.
void PrintTo(const TTextCase& row, std::ostream* out) {
    *out << row.Name;
}

class TMSWordDocumentText : public testing::TestWithParam<TTextCase> {};

TEST_P(TMSWordDocumentText, ReadsTheShownText) {
    EXPECT_EQ(Read(BuildDoc(OnePiece(GetParam().Text))), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TMSWordDocumentText,
    testing::Values(TTextCase{"FieldShowsResult",
                              u"Page \x13 PAGE \x14"
                              u"7\x15 of 9\r",
                              {"Page 7 of 9"}},
                    TTextCase{"NestedFieldInCodeHidden",
                              u"\x13 IF \x13 PAGE \x14"
                              u"1\x15 = 1 \"yes\" \x14yes\x15!\r",
                              {"yes!"}},
                    TTextCase{"FieldWithoutResult",
                              u"A\x13 TC \"entry\" \x15"
                              u"B\r",
                              {"AB"}},
                    TTextCase{"ParagraphsAndEmptyParagraph", u"one\r\rtwo\r", {"one", "", "two"}},
                    TTextCase{"LineBreak", u"one\x0Btwo\r", {"one", "two"}},
                    TTextCase{"PageBreakBetweenParagraphs", u"one\r\x0Ctwo\r", {"one", "two"}},
                    TTextCase{"Hyphens", u"e\x1Email hy\x1Fphen\r", {"e\u2011mail hyphen"}},
                    TTextCase{"ObjectsHaveNoText", u"pic\x01tu\x08re\tend\r", {"picture\tend"}},
                    // Without paragraph properties a mark right after a cell mark ends the row.
                    TTextCase{"CellMarks",
                              u"a\x07"
                              u"b\x07\x07"
                              u"c\x07"
                              u"d\x07\x07",
                              {"a\tb", "c\td"}}),
    TCaseName());

TEST(TMSWordDocument, FootnotesFollowTheMainTextWithTheirMarks) {
    TDocPlan plan;
    plan.Pieces = {{u"Text\x02.\r", false}, {u"\x02 Note one.\r\r", false}};
    plan.MainLength = 7;
    plan.FootnoteLength = 13;
    plan.TableParts[2] = Le32(4) + Le32(7) + Le16(1);   // the reference at position 4
    plan.TableParts[3] = Le32(0) + Le32(12) + Le32(13); // one note and the closing mark
    EXPECT_EQ(Read(BuildDoc(plan)), (TLines{"Text1.", "1 Note one."}));
}

TEST(TMSWordDocument, CharacterPropertiesHideDeletedAndHiddenTextAndGiveSymbols) {
    // "gone " is a tracked deletion, "secret " hidden text, and "(" a special character that
    // stands for the Symbol font's bullet.
    TDocPlan plan = OnePiece(u"keep gone secret ( new\r");
    const std::string deleted = Le16(0x0800) + "\x01";
    const std::string hidden = Le16(0x083C) + "\x01";
    const std::string symbol = Le16(0x0855) + "\x01" + Le16(0x6A09) + Le16(0) + Le16(0xF0B7);
    plan.CharacterRuns = {
        {0, 5, ""}, {5, 10, deleted}, {10, 17, hidden}, {17, 18, symbol}, {18, 23, ""}};
    EXPECT_EQ(Read(BuildDoc(plan)), (TLines{"keep \u2022 new"}));
}

// A style: its base style and its paragraph modifiers, in the style sheet's stored form.
std::string Style(std::uint16_t base, const std::string& sprms) {
    std::string style =
        Le16(0) + Le16(static_cast<std::uint16_t>(1 | (base << 4))) + Le16(0) + Le16(0) + Le16(0);
    style += Le16(1) + Le16(u'S') + Le16(0); // the name "S"
    style += Le16(static_cast<std::uint16_t>(2 + sprms.size())) + Le16(0) + sprms;
    if (style.size() % 2 != 0)
        style += '\0';
    return Le16(static_cast<std::uint16_t>(style.size())) + style;
}

// One simple list (id 7) numbered "1.", "2.", ... and one override (1) that uses it.
void AddSimpleList(TDocPlan& plan) {
    // One simple list (id 7) numbered "1.", "2.", ... and one override that uses it.
    std::string list = Le32(7) + std::string(24, '\0');
    list[26] = 1;
    std::string level = Le32(1) + std::string(24, '\0');
    level += Le16(2) + Le16(0) + Le16(u'.');
    plan.TableParts[73] = Le16(1) + list + level;
    plan.TableParts[74] = Le32(1) + Le32(7) + std::string(12, '\0') + Le32(0xFFFFFFFF);
}

TEST(TMSWordDocument, ListLabelsComeFromTheParagraphOrItsStyle) {
    const std::string numbered = Le16(0x460B) + Le16(1); // list override 1
    const std::string unnumbered = Le16(0x460B) + Le16(0);
    TDocPlan plan = OnePiece(u"Intro\rBody\rNext\rDerived\rDirect\r");
    plan.ParagraphRuns = {{0, 6, "", 1},
                          {6, 11, "", 0},
                          {11, 16, unnumbered, 1},
                          {16, 24, "", 2},
                          {24, 31, numbered, 0}};
    // Styles: 0 plain, 1 numbered, 2 based on 1.
    const std::string header = Le16(3) + Le16(10) + std::string(14, '\0');
    plan.TableParts[1] = Le16(static_cast<std::uint16_t>(header.size())) + header +
                         Style(0x0FFF, "") + Style(0, numbered) + Style(1, "");
    AddSimpleList(plan);
    EXPECT_EQ(Read(BuildDoc(plan)),
              (TLines{"1. Intro", "Body", "Next", "2. Derived", "3. Direct"}));
}

// A section mark ends its paragraph, so the next paragraph starts with its label; a page break
// inside a paragraph starts no new one.
TEST(TMSWordDocument, SectionMarkEndsAParagraphForItsList) {
    const std::string numbered = Le16(0x460B) + Le16(1);
    TDocPlan plan = OnePiece(u"One\x0C"
                             u"Two\rThree\x0C"
                             u"Four\r");
    plan.ParagraphRuns = {{0, 4, numbered}, {4, 8, numbered}, {8, 19, numbered}};
    AddSimpleList(plan);
    EXPECT_EQ(Read(BuildDoc(plan)), (TLines{"1. One", "2. Two", "3. Three", "Four"}));
}

// Properties too large for their page (as in rows of many cells) are kept in the data stream;
// the row ends there must still end the rows.
TEST(TMSWordDocument, RowEndPropertiesInTheDataStreamEndTheRow) {
    const std::string inTable = Le16(0x2416) + "\x01";
    const std::string rowEnd = inTable + Le16(0x2417) + "\x01";
    TDocPlan plan = OnePiece(u"a\x07"
                             u"b\x07\x07"
                             u"c\x07"
                             u"d\x07\x07"
                             u"after\r");
    plan.DataStream = "pad" + Le16(static_cast<std::uint16_t>(rowEnd.size())) + rowEnd;
    const std::string huge = Le16(0x6646) + Le32(3); // at offset 3 of the data stream
    plan.ParagraphRuns = {{0, 2, inTable}, {2, 4, inTable}, {4, 5, huge}, {5, 7, inTable},
                          {7, 9, inTable}, {9, 10, huge},   {10, 16, ""}};
    EXPECT_EQ(Read(BuildDoc(plan)), (TLines{"a\tb", "c\td", "after"}));
}

// A font table of the given names, in the stored form of its entries.
std::string FontTable(const std::vector<std::u16string>& names) {
    std::string entries;
    for (const std::u16string& name : names) {
        std::string entry(39, '\0');
        for (char16_t c : name + u'\0')
            entry += Le16(c);
        entries += static_cast<char>(entry.size()) + entry;
    }
    return Le16(static_cast<std::uint16_t>(names.size())) + Le16(0) + entries;
}

// Symbols by the font they are drawn in, as the Word XML reader gives them: a symbol character
// of Symbol (alpha) and of Wingdings (ballot box with check), text in the Symbol font (greater or
// equal) and a glyph without an equivalent, which keeps its private-use code point.
TEST(TMSWordDocument, SymbolsMapByTheirFont) {
    TDocPlan plan = OnePiece(u"((\xF0B3(!\r");
    plan.TableParts[15] = FontTable({u"Times New Roman", u"Symbol", u"Wingdings"});
    auto special = [](std::uint16_t font, std::uint16_t code) {
        return Le16(0x0855) + "\x01" + Le16(0x6A09) + Le16(font) + Le16(code);
    };
    plan.CharacterRuns = {{0, 1, special(1, 0xF061)},
                          {1, 2, special(2, 0xF0FE)},
                          {2, 3, Le16(0x4A4F) + Le16(1)},
                          {3, 4, special(1, 0xF080)},
                          {4, 6, ""}};
    EXPECT_EQ(Read(BuildDoc(plan)), (TLines{"\u03b1\u2611\u2265\uf080!"}));
}

struct TFailureCase {
    std::string Name;
    std::function<std::string()> Bytes;
    std::string Fragment;
};

// Test names show the row name, not the row's bytes.
void PrintTo(const TFailureCase& row, std::ostream* out) {
    *out << row.Name;
}

class TMSWordDocumentFailure : public testing::TestWithParam<TFailureCase> {};

TEST_P(TMSWordDocumentFailure, ThrowsAClearErrorNamingTheFile) {
    const std::string bytes = GetParam().Bytes();
    try {
        Read(bytes);
        FAIL() << "no error";
    } catch (const TEngineError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("Cannot read the Word document \"test.doc\": ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().Fragment), std::string::npos) << message;
    }
}

TDocPlan Plain() {
    return OnePiece(u"Some text.\r");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TMSWordDocumentFailure,
    testing::Values(
        TFailureCase{"OlderFormat",
                     [] {
                         TDocPlan plan = Plain();
                         plan.Version = 0x0065;
                         return BuildDoc(plan);
                     },
                     "Word 95"},
        TFailureCase{"Encrypted",
                     [] {
                         TDocPlan plan = Plain();
                         plan.Flags |= 0x0100;
                         return BuildDoc(plan);
                     },
                     "encrypted"},
        TFailureCase{"PieceOutsideStream",
                     [] {
                         TDocPlan plan = Plain();
                         plan.FirstPieceOffset = 0x100000;
                         return BuildDoc(plan);
                     },
                     "outside"},
        TFailureCase{"TextLongerThanPieces",
                     [] {
                         TDocPlan plan = Plain();
                         plan.MainLength = 1000;
                         return BuildDoc(plan);
                     },
                     "shorter"},
        TFailureCase{"NoTableStream",
                     [] {
                         TDocPlan plan = Plain();
                         plan.WithTable = false;
                         return BuildDoc(plan);
                     },
                     "table stream"},
        TFailureCase{"NoPieceTable",
                     [] {
                         TDocPlan plan = Plain();
                         plan.PieceTable = "\x05\x00"s;
                         return BuildDoc(plan);
                     },
                     "piece table is missing"},
        TFailureCase{"DamagedPieceTable",
                     [] {
                         TDocPlan plan = Plain();
                         plan.PieceTable = "\x02" + Le32(7) + "abcdefg";
                         return BuildDoc(plan);
                     },
                     "piece table is damaged"},
        TFailureCase{"NotACompoundFile", [] { return std::string("Plain text.\r\n"); },
                     "no compound file"},
        TFailureCase{"Truncated", [] { return BuildDoc(Plain()).substr(0, 700); },
                     "damaged or truncated"},
        TFailureCase{"WordXmlRenamed", [] { return "PK\x03\x04 and more"s; },
                     "perhaps a Word XML document"},
        TFailureCase{"RichTextRenamed", [] { return std::string("{\\rtf1\\ansi Text}"); },
                     "Rich Text Format"},
        TFailureCase{"NoWordStream",
                     [] {
                         return BuildCompoundFile({{"Other", "data"}});
                     },
                     "no Word text stream"},
        TFailureCase{"NoWordSignature",
                     [] {
                         return BuildCompoundFile({{"WordDocument", std::string(600, '\0')}});
                     },
                     "no Word signature"}),
    TCaseName());

// Text boxes: the text-box story holds their texts, the shape table ties each to the anchor
// character (8) in the main text through the shape's identifier. Stories are laid out one after
// the other in one piece; character runs hide or delete stretches of it.
struct TTextBoxPlan {
    std::u16string Main;
    std::vector<std::u16string> Boxes;       // in the order of the text-box story
    std::vector<std::uint32_t> BoxShapes;    // the shape identifier of each box
    std::vector<std::uint32_t> AnchorShapes; // the shape of each anchor, in the main text's order
    std::vector<TDocPropertyRun> CharacterRuns;
    std::vector<TDocPropertyRun> ParagraphRuns;
};

std::string BuildTextBoxDoc(const TTextBoxPlan& boxes) {
    TDocPlan plan;
    std::u16string text = boxes.Main;
    std::string anchors;
    std::string shapes;
    std::size_t anchor = 0;
    for (std::size_t cp = 0; cp < boxes.Main.size(); ++cp) {
        if (boxes.Main[cp] != u'\x08')
            continue;
        anchors += Le32(static_cast<std::uint32_t>(cp));
        shapes += Le32(boxes.AnchorShapes.at(anchor++)) + std::string(22, '\0');
    }
    anchors += Le32(static_cast<std::uint32_t>(boxes.Main.size()));
    std::string positions;
    std::string records;
    std::uint32_t story = 0;
    for (std::size_t i = 0; i <= boxes.Boxes.size(); ++i) {
        positions += Le32(story);
        // The story ends with a paragraph mark of its own, whose record names no shape.
        const std::u16string box = i < boxes.Boxes.size() ? boxes.Boxes[i] : u"\r";
        const std::uint32_t shape = i < boxes.Boxes.size() ? boxes.BoxShapes[i] : 0;
        records += std::string(14, '\0') + Le32(shape) + Le32(0);
        text += box;
        story += static_cast<std::uint32_t>(box.size());
    }
    positions += Le32(story);
    plan.Pieces = {{text, false}};
    plan.MainLength = static_cast<std::uint32_t>(boxes.Main.size());
    plan.TextBoxLength = story;
    plan.TableParts[40] = anchors + shapes;
    plan.TableParts[56] = positions + records;
    plan.CharacterRuns = boxes.CharacterRuns;
    plan.ParagraphRuns = boxes.ParagraphRuns;
    return BuildDoc(plan);
}

// Main text: "Before", "Anchor<box 1> here", "Gone<deleted anchor>", "After<box 3>"; the boxes
// stored in the order 1, 3, 2 and box 3 with a hidden word.
TTextBoxPlan ThreeBoxes() {
    TTextBoxPlan plan;
    plan.Main = u"Before\rAnchor\x08 here\rGone\x08\rAfter\x08\r";
    plan.Boxes = {u"Box one\rBox two\r", u"Shown secret text\r", u"Deleted box\r"};
    plan.BoxShapes = {1025, 1027, 1026};
    plan.AnchorShapes = {1025, 1026, 1027};
    // Character runs lie end to end: plain, the deleted anchor, plain, the hidden word, plain.
    const auto deletedAnchor = static_cast<std::uint32_t>(plan.Main.find(u"Gone\x08") + 4);
    const auto hidden = static_cast<std::uint32_t>(plan.Main.size() + plan.Boxes[0].size() + 6);
    const auto end = static_cast<std::uint32_t>(plan.Main.size() + plan.Boxes[0].size() +
                                                plan.Boxes[1].size() + plan.Boxes[2].size() + 1);
    plan.CharacterRuns = {{0, deletedAnchor, ""},
                          {deletedAnchor, deletedAnchor + 1, Le16(0x0800) + "\x01"},
                          {deletedAnchor + 1, hidden, ""},
                          {hidden, hidden + 7, Le16(0x083C) + "\x01"},
                          {hidden + 7, end, ""}};
    return plan;
}

const TLines ThreeBoxesLines = {"Before", "Anchor here", "Box one",   "Box two",
                                "Gone",   "After",       "Shown text"};

TEST(TMSWordDocument, TextBoxesFollowTheParagraphThatAnchorsThem) {
    EXPECT_EQ(Read(BuildTextBoxDoc(ThreeBoxes())), ThreeBoxesLines);
}

// The same document saved as Word XML gives the same lines.
TEST(TMSWordDocument, TextBoxesReadAsInTheXmlFormat) {
    auto anchored = [](const std::string& inner) {
        return "<w:r><w:drawing><wp:anchor><a:graphic><a:graphicData><wps:wsp><wps:txbx>"
               "<w:txbxContent>" +
               inner +
               "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic>"
               "</wp:anchor></w:drawing></w:r>";
    };
    auto p = [](const std::string& inner) { return "<w:p>" + inner + "</w:p>"; };
    auto r = [](const std::string& text) {
        return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
    };
    TDocxParts parts;
    parts.Body = p(r("Before")) +
                 p(r("Anchor") + anchored(p(r("Box one")) + p(r("Box two"))) + r(" here")) +
                 p(r("Gone") + "<w:del>" + anchored(p(r("Deleted box"))) + "</w:del>") +
                 p(r("After") + anchored(p(r("Shown ") +
                                           "<w:r><w:rPr><w:vanish/></w:rPr><w:t xml:space="
                                           "\"preserve\">secret </w:t></w:r>" +
                                           r("text"))));
    TMSWordXDocument docx;
    docx.SetFileName("test.docx");
    docx.LoadFromMemory(BuildDocx(parts));
    EXPECT_EQ(docx.Lines(), ThreeBoxesLines);
    EXPECT_EQ(Read(BuildTextBoxDoc(ThreeBoxes())), docx.Lines());
}

// In a table the box follows the row; a box whose shape has no anchor is not read.
TEST(TMSWordDocument, TextBoxInATableFollowsTheRow) {
    TTextBoxPlan plan;
    plan.Main = u"A1\x08\x07"
                u"B1\x07\x07"
                u"Next\r";
    plan.Boxes = {u"Row box\r", u"Lost box\r"};
    plan.BoxShapes = {7, 8};
    plan.AnchorShapes = {7};
    const std::string inTable = Le16(0x2416) + "\x01";
    plan.ParagraphRuns = {
        {0, 4, inTable}, {4, 7, inTable}, {7, 8, inTable + Le16(0x2417) + "\x01"}, {8, 13, ""}};
    EXPECT_EQ(Read(BuildTextBoxDoc(plan)), (TLines{"A1\tB1", "Row box", "Next"}));
}

} // namespace
