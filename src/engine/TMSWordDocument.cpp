#include "TMSWordDocument.h"

#include "DocFile.h"
#include "DocLists.h"
#include "WordText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint16_t SprmCharacterFont = 0x4A4F; // the font of ASCII text
constexpr std::uint16_t SprmParagraphInTable = 0x2416;
constexpr std::uint16_t SprmParagraphTableRowEnd = 0x2417;
constexpr std::uint16_t SprmParagraphTableDepth = 0x6649;
constexpr std::uint16_t SprmCharacterDeleted = 0x0800;
constexpr std::uint16_t SprmCharacterHidden = 0x083C;
constexpr std::uint16_t SprmCharacterSpecial = 0x0855;
constexpr std::uint16_t SprmCharacterSymbol = 0x6A09;
constexpr std::uint16_t SprmParagraphListLevel = 0x260A;
constexpr std::uint16_t SprmParagraphListOverride = 0x460B;

// ---------------------------------------------------------------------------------------------
// The text of the stories.

constexpr char32_t CellMark = 0x07;
constexpr char32_t ParagraphMark = 0x0D;
constexpr char32_t LineBreak = 0x0B;
constexpr char32_t PageBreak = 0x0C;
constexpr char32_t ColumnBreak = 0x0E;
constexpr char32_t NoteMark = 0x02;
constexpr char32_t ShapeAnchor = 0x08; // a floating shape, such as a text box, stands here
constexpr char32_t FieldBegin = 0x13;
constexpr char32_t FieldSeparator = 0x14;
constexpr char32_t FieldEnd = 0x15;
constexpr char32_t NonBreakingHyphen = 0x1E;
constexpr char32_t OptionalHyphen = 0x1F;

// Receives the text as it is told apart: characters and the ends of lines.
class TTextSink {
public:
    virtual ~TTextSink() = default;
    virtual void Character(char32_t c) = 0;
    virtual void LineEnd() = 0;
};

class TDocReader {
public:
    TDocReader(const TBytes& document, const TBytes& table, const TBytes& data, TTextSink& sink)
        : FDocument(document), FTable(table), FFib(ReadFib(document)), FSink(sink),
          FPieces(ReadPieces(table, FFib.Pair(PairPieceTable), document)),
          FParagraphs(table, FFib.Pair(PairParagraphBins), document, true),
          FCharacters(table, FFib.Pair(PairCharacterBins), document, false),
          FFootnoteRefs(ReadReferences(table, FFib.Pair(PairFootnoteRefs))),
          FEndnoteRefs(ReadReferences(table, FFib.Pair(PairEndnoteRefs))),
          FStyles(table, FFib.Pair(PairStyleSheet)),
          FLists(table, FFib.Pair(PairLists), FFib.Pair(PairListOverrides)),
          FFonts(ReadSymbolFonts(table, FFib.Pair(PairFonts))) {
        FParagraphs.ExpandHugeProperties(data);
    }

    void Read() {
        std::int64_t start = 0;
        const std::int64_t text = Story(CountText);
        const std::int64_t footnotes = Story(CountFootnotes);
        const std::int64_t endnotesStart =
            text + footnotes + Story(CountHeaders) + Story(CountMacros) + Story(CountComments);
        const std::int64_t endnotes = Story(CountEndnotes);
        const std::uint32_t last = FPieces.empty() ? 0 : FPieces.back().CpEnd;
        if (endnotesStart + endnotes > last)
            throw TStreamError("its text is shorter than its file information block states");

        ReadTextBoxStory(endnotesStart + endnotes, Story(CountTextBoxes), last);
        FStory = TStoryKind::Main;
        Emit(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(text));
        PlaceTextBoxes(); // anchored in a last paragraph without its mark
        start = text;
        FStory = TStoryKind::Footnotes;
        FNextMark = 0;
        EmitNotes(start, footnotes, FFib.Pair(PairFootnoteTexts));
        FStory = TStoryKind::Endnotes;
        FNextMark = 0;
        EmitNotes(endnotesStart, endnotes, FFib.Pair(PairEndnoteTexts));
    }

private:
    enum class TStoryKind { Main, Footnotes, Endnotes, TextBoxes };

    // The text-box story follows the endnotes. A story that does not fit the text is left out
    // rather than failing a document whose other stories read.
    void ReadTextBoxStory(std::int64_t start, std::int64_t length, std::uint32_t last) {
        if (length == 0 || start + length > last)
            return;
        for (const TTextBox& box :
             ReadTextBoxes(FTable, FFib.Pair(PairShapeAnchors), FFib.Pair(PairTextBoxTexts))) {
            if (box.End > length)
                continue;
            FTextBoxes.emplace(box.Anchor, std::pair{static_cast<std::uint32_t>(start + box.Start),
                                                     static_cast<std::uint32_t>(start + box.End)});
        }
    }

    // A shape anchor in the main text: its text boxes wait for the end of the paragraph. Each box
    // is taken once.
    void AnchorTextBoxes(std::uint32_t cp) {
        if (FStory != TStoryKind::Main)
            return;
        const auto [first, last] = FTextBoxes.equal_range(cp);
        for (auto box = first; box != last; ++box)
            FPendingBoxes.push_back(box->second);
        FTextBoxes.erase(first, last);
    }

    // Reads the waiting text boxes as lines of their own, right after the line that ended the
    // anchoring paragraph (or table row), where nothing is open but a field the paragraph mark
    // stood in; that and the piece being read are kept for the main text.
    void PlaceTextBoxes() {
        if (FPendingBoxes.empty() || FStory != TStoryKind::Main)
            return;
        const std::vector<std::pair<std::uint32_t, std::uint32_t>> boxes =
            std::exchange(FPendingBoxes, {});
        const std::vector<bool> fieldCode = std::exchange(FFieldCode, {});
        const std::uint32_t unitSize = FUnitSize;
        FStory = TStoryKind::TextBoxes;
        for (const auto& [start, end] : boxes)
            Emit(start, end);
        FStory = TStoryKind::Main;
        FFieldCode = fieldCode;
        FUnitSize = unitSize;
    }

    std::int64_t Story(std::size_t index) const {
        const std::int64_t count = FFib.Count(index);
        if (count < 0)
            throw TStreamError("its file information block is damaged");
        return count;
    }

    // The notes' texts, from the positions where each note starts; the last range of those
    // positions is a closing paragraph mark that belongs to no note.
    void EmitNotes(std::int64_t start, std::int64_t length, TRange texts) {
        if (length == 0)
            return;
        std::int64_t end = start + length;
        if (texts.Length >= 8) {
            FTable.Check(texts.Offset, texts.Length);
            const std::uint32_t count = texts.Length / 4;
            const std::uint32_t guard =
                FTable.U32(std::uint64_t{texts.Offset} + 4ULL * (count - 2));
            end = std::min(end, start + std::int64_t{guard});
        }
        Emit(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end));
    }

    // Walks the characters of [cpStart, cpEnd) across the pieces that hold them.
    void Emit(std::uint32_t cpStart, std::uint32_t cpEnd) {
        auto piece =
            std::upper_bound(FPieces.begin(), FPieces.end(), cpStart,
                             [](std::uint32_t cp, const TPiece& p) { return cp < p.CpEnd; });
        for (; piece != FPieces.end() && piece->CpStart < cpEnd; ++piece) {
            const std::uint32_t from = std::max(cpStart, piece->CpStart);
            const std::uint32_t to = std::min(cpEnd, piece->CpEnd);
            FUnitSize = piece->Compressed ? 1 : 2;
            for (std::uint32_t cp = from; cp < to; ++cp) {
                const std::uint32_t offset = cp - piece->CpStart;
                if (piece->Compressed) {
                    const std::uint32_t fc = piece->Fc + offset;
                    Unit(static_cast<char16_t>(Cp1252ToUnicode(FDocument.U8(fc))), fc, cp);
                } else {
                    const std::uint32_t fc = piece->Fc + 2 * offset;
                    Unit(static_cast<char16_t>(FDocument.U16(fc)), fc, cp);
                }
            }
        }
        EndStory();
    }

    // Pairs UTF-16 surrogates, so that a character outside the basic plane passes the same tests
    // of properties and fields as any other; a lone half becomes U+FFFD.
    void Unit(char16_t unit, std::uint32_t fc, std::uint32_t cp) {
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            FlushSurrogate();
            FHighSurrogate = unit;
            FHighFc = fc;
            FHighCp = cp;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (FHighSurrogate == 0) {
                Character(0xFFFD, fc, cp);
                return;
            }
            const char32_t c = 0x10000 + ((static_cast<char32_t>(FHighSurrogate) - 0xD800) << 10) +
                               (static_cast<char32_t>(unit) - 0xDC00);
            FHighSurrogate = 0;
            Character(c, FHighFc, FHighCp);
            return;
        }
        FlushSurrogate();
        Character(unit, fc, cp);
    }

    void FlushSurrogate() {
        if (FHighSurrogate == 0)
            return;
        FHighSurrogate = 0;
        Character(0xFFFD, FHighFc, FHighCp);
    }

    void Character(char32_t c, std::uint32_t fc, std::uint32_t cp) {
        if (FParagraphStart) {
            FParagraphStart = false;
            ListLabel(fc);
        }
        if (c == ParagraphMark || c == CellMark || (c == PageBreak && EndsParagraph(fc)))
            FParagraphStart = true;
        const std::string_view chp = FCharacters.At(fc);
        if (!chp.empty() && (SprmOn(chp, SprmCharacterDeleted) || SprmOn(chp, SprmCharacterHidden)))
            return;
        switch (c) {
        case FieldBegin:
            FFieldCode.push_back(true);
            return;
        case FieldSeparator:
            if (!FFieldCode.empty())
                FFieldCode.back() = false;
            return;
        case FieldEnd:
            if (!FFieldCode.empty())
                FFieldCode.pop_back();
            return;
        default:
            break;
        }
        if (InFieldCode())
            return;
        switch (c) {
        case CellMark:
            TableMark(fc);
            return;
        case ParagraphMark:
        case LineBreak:
            if (InTable(fc)) {
                Text(U' ');
                return;
            }
            LineEnd();
            if (c == ParagraphMark)
                PlaceTextBoxes();
            return;
        case PageBreak:
        case ColumnBreak:
            if (FLineOpen)
                LineEnd();
            if (c == PageBreak && FParagraphStart)
                PlaceTextBoxes(); // a section mark
            return;
        case ShapeAnchor:
            AnchorTextBoxes(cp);
            break;
        case NoteMark:
            NoteReference(cp);
            return;
        case NonBreakingHyphen:
            Text(0x2011);
            return;
        case OptionalHyphen:
            return;
        default:
            break;
        }
        if (!chp.empty() && SprmOn(chp, SprmCharacterSpecial)) {
            Special(c, chp);
            return;
        }
        Text(MapFontCharacter(c, FontOf(chp, SprmCharacterFont, 0)));
    }

    // A section mark stands where a paragraph mark would and ends the paragraph as one does; a
    // page break within a paragraph does not. The paragraph's properties end with its mark.
    bool EndsParagraph(std::uint32_t fc) const {
        const TPropertyRun* run = FParagraphs.RunAt(fc);
        return run != nullptr && run->FcEnd == fc + FUnitSize;
    }

    // The symbol font named by a font index in the operand of a character modifier.
    TSymbolFont FontOf(std::string_view chp, std::uint16_t sprm, std::size_t at) const {
        const auto operand = FindSprm(chp, sprm);
        if (!operand || operand->size() < at + 2)
            return TSymbolFont::Unknown;
        const std::uint16_t index = Le16At(*operand, at);
        return index < FFonts.size() ? FFonts[index] : TSymbolFont::Unknown;
    }

    // A paragraph's list comes from its own properties or else from its style.
    void ListLabel(std::uint32_t fc) {
        const TPropertyRun* run = FParagraphs.RunAt(fc);
        if (run == nullptr)
            return;
        auto ilfo = FindSprm(run->Sprms, SprmParagraphListOverride);
        if (!ilfo)
            ilfo = FStyles.Find(run->Style, SprmParagraphListOverride);
        if (!ilfo || ilfo->size() != 2)
            return;
        auto ilvl = FindSprm(run->Sprms, SprmParagraphListLevel);
        if (!ilvl)
            ilvl = FStyles.Find(run->Style, SprmParagraphListLevel);
        const std::uint8_t level =
            ilvl && ilvl->size() == 1 ? static_cast<std::uint8_t>(ilvl->front()) : 0;
        const std::string label = FLists.Label(Le16At(*ilfo, 0), level);
        // A space follows the label, as in the plain-text export of word processors.
        if (!label.empty())
            TextString(label + " ");
    }

    // A special character stands for a symbol or an object; only symbols have text.
    void Special(char32_t c, std::string_view chp) {
        const auto symbol = FindSprm(chp, SprmCharacterSymbol);
        if (symbol && symbol->size() == 4) {
            const char32_t code = Le16At(*symbol, 2);
            const TSymbolFont font = FontOf(chp, SprmCharacterSymbol, 0);
            Text(MapSymbolCharacter(code < 0x100 ? code + 0xF000 : code, font));
            return;
        }
        if (c >= 0x20)
            Text(c);
    }

    bool InFieldCode() const {
        return std::find(FFieldCode.begin(), FFieldCode.end(), true) != FFieldCode.end();
    }

    bool InTable(std::uint32_t fc) const {
        const std::string_view pap = FParagraphs.At(fc);
        if (SprmOn(pap, SprmParagraphInTable))
            return true;
        const auto depth = FindSprm(pap, SprmParagraphTableDepth);
        return depth && depth->size() == 4 && (*depth)[0] != 0;
    }

    // A cell mark ends a cell, or the row when its paragraph carries the row-end property.
    // Without paragraph properties a mark right after another one is taken as the row end.
    void TableMark(std::uint32_t fc) {
        const bool rowEnd = FParagraphs.Empty()
                                ? FAfterCellMark
                                : SprmOn(FParagraphs.At(fc), SprmParagraphTableRowEnd);
        if (rowEnd) {
            FCellPending = false;
            FAfterCellMark = false;
            FSink.LineEnd();
            FLineOpen = false;
            PlaceTextBoxes();
            return;
        }
        if (FCellPending)
            FSink.Character(U'\t');
        FCellPending = true;
        FAfterCellMark = true;
        FLineOpen = true;
    }

    void NoteReference(std::uint32_t cp) {
        if (FStory == TStoryKind::TextBoxes)
            return;
        if (FStory == TStoryKind::Main) {
            if (FFootnoteRefs.count(cp) != 0)
                TextString(std::to_string(++FFootnoteCount));
            else if (FEndnoteRefs.count(cp) != 0)
                TextString(RomanNumber(++FEndnoteCount));
            return;
        }
        // Each note starts with its own mark, in the order of the references.
        ++FNextMark;
        TextString(FStory == TStoryKind::Footnotes ? std::to_string(FNextMark)
                                                   : RomanNumber(FNextMark));
    }

    void TextString(const std::string& utf8) {
        for (char32_t c : DecodeUtf8(utf8))
            Text(c);
    }

    void Text(char32_t c) {
        FAfterCellMark = false;
        if (FCellPending) {
            FSink.Character(U'\t');
            FCellPending = false;
        }
        FSink.Character(c);
        FLineOpen = true;
    }

    void LineEnd() {
        FAfterCellMark = false;
        FCellPending = false;
        FSink.LineEnd();
        FLineOpen = false;
    }

    // A story that ends inside a table row or a field does not carry it into the next story.
    void EndStory() {
        FlushSurrogate();
        if (FLineOpen)
            LineEnd();
        FFieldCode.clear();
        FParagraphStart = true;
        FCellPending = false;
        FAfterCellMark = false;
    }

    const TBytes& FDocument;
    const TBytes& FTable;
    TFib FFib;
    TTextSink& FSink;
    std::vector<TPiece> FPieces;
    TPropertyRuns FParagraphs;
    TPropertyRuns FCharacters;
    std::set<std::uint32_t> FFootnoteRefs;
    std::set<std::uint32_t> FEndnoteRefs;
    TDocStyles FStyles;
    TDocLists FLists;
    std::vector<TSymbolFont> FFonts; // by font index
    // Text boxes by the position of their anchor, until it is met; their stretches of the story.
    std::multimap<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> FTextBoxes;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> FPendingBoxes; // anchored, not yet read

    TStoryKind FStory = TStoryKind::Main;
    std::vector<bool> FFieldCode; // per open field: true while in its code, false in its result
    char16_t FHighSurrogate = 0;  // the first half of a pair, with where it stands
    std::uint32_t FHighFc = 0;
    std::uint32_t FHighCp = 0;
    bool FCellPending = false; // a cell ended; its tab goes out before the next cell's text
    bool FAfterCellMark = false;
    bool FLineOpen = false;
    bool FParagraphStart = true;
    int FFootnoteCount = 0;
    int FEndnoteCount = 0;
    int FNextMark = 0;
    std::uint32_t FUnitSize = 1; // bytes per character of the piece being read
};

// Passes the reader's text on to the document's lines, charging it as it comes: each character
// by its UTF-8 size, each line end by the CR LF it becomes.
class TMSWordDocumentSink : public TTextSink {
public:
    TMSWordDocumentSink(std::u32string& line, std::vector<std::u32string>& lines,
                        TTextBudget& budget)
        : FLine(line), FLines(lines), FBudget(budget) {}
    void Character(char32_t c) override {
        FBudget.Charge(c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4);
        FLine.push_back(c);
    }
    void LineEnd() override {
        FBudget.Charge(2);
        FLines.push_back(std::move(FLine));
        FLine.clear();
    }

private:
    std::u32string& FLine;
    std::vector<std::u32string>& FLines;
    TTextBudget& FBudget;
};

} // namespace

void TMSWordDocument::Parse(std::string_view bytes) {
    if (SignatureOf(bytes) == TSignature::ZipPackage)
        Fail("it is a zip package, perhaps a Word XML document (.docx) with the wrong extension");
    if (SignatureOf(bytes) == TSignature::RichText)
        Fail("it is a Rich Text Format document, not a binary Word document");
    std::u32string line;
    std::vector<std::u32string> lines;
    try {
        const TCompoundFile file(bytes);
        if (!file.Has("WordDocument"))
            throw TStreamError("it is not a Word document (no Word text stream)");
        const std::string documentData = file.Read("WordDocument");
        const TBytes document(documentData, "document stream");
        // The table stream is named by a flag of the file information block.
        const bool table1 = document.Size() > 11 && (document.U16(10) & 0x0200) != 0;
        const char* tableName = table1 ? "1Table" : "0Table";
        std::string tableData;
        if (file.Has(tableName))
            tableData = file.Read(tableName);
        const TBytes table(tableData, "table stream");
        // Properties too large for their page are kept in the data stream.
        const std::string dataData = file.Has("Data") ? file.Read("Data") : std::string();
        const TBytes data(dataData, "data stream");
        TMSWordDocumentSink sink(line, lines, Budget());
        TDocReader reader(document, table, data, sink);
        reader.Read();
    } catch (const TStreamError& error) {
        Fail(error.what());
    }
    for (const std::u32string& text : lines) {
        for (char32_t c : text)
            AppendCharacter(c);
        EndLine();
    }
}
