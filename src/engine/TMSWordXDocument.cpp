/*
 * Turns a Word XML package into lines of plain text. Parse rejects compound-file and Rich Text
 * signatures, opens the zip package and hands it to a TDocxReader. The reader finds the main part,
 * loads numbering, styles and note settings when they exist, and then walks the body recursively.
 * Blocks yields paragraphs and table rows, Inline and Run build each paragraph's string, and
 * TNumbering puts list labels in front of it. Note references get their marks during the body
 * walk, and the notes are read only after it, in reference order. The reader keeps three pieces of
 * state between calls: a stack of open fields, the text boxes waiting for the current paragraph,
 * and the mark of the note being read.
 */
#include "TMSWordXDocument.h"

#include "DocxPackage.h"
#include "TListCounter.h"
#include "WordText.h"

#include <pugixml.hpp>
#include <zip.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Parses a decimal integer and returns fallback when the text is empty, has no leading digits, or
// lies outside ±1000000. Trailing characters are ignored, so "12abc" gives 12. The copy is needed
// because strtol reads up to a terminating null, which a string_view does not promise.
int ToInt(std::string_view text, int fallback) {
    if (text.empty())
        return fallback;
    const std::string copy(text);
    char* end = nullptr;
    const long value = std::strtol(copy.c_str(), &end, 10);
    if (end == copy.c_str() || value < -1000000 || value > 1000000)
        return fallback;
    return static_cast<int>(value);
}

// ---------------------------------------------------------------------------------------------
// Number formats of list labels and note marks.

// ---------------------------------------------------------------------------------------------
// List numbering.

using TListLevel = TListCounter::TLevel;
using TListLevels = TListCounter::TLevels;

// One num element: the abstract list it uses, plus, for each level 0 to 8, an optional start
// override and an optional complete replacement of the level.
struct TListInstance {
    std::string Abstract;
    std::map<int, int> StartOverrides;
    std::map<int, TListLevel> LevelOverrides;
};

// The numbering a paragraph style sets. Each part is optional, so a missing part can be taken from
// the style it is based on.
struct TStyleNumbering {
    std::string BasedOn;
    std::optional<std::string> NumId;
    std::optional<int> Level;
};

// Holds every list definition and the running counts. FCounter keeps counting across calls, so
// Label must be called for paragraphs in reading order.
class TNumbering {
public:
    void Load(const TWordPart& part) {
        for (pugi::xml_node node : part.Root().children()) {
            if (part.Name(node) == "abstractNum")
                FAbstracts[part.Value(node, "abstractNumId").data()] = ReadLevels(part, node);
        }
        for (pugi::xml_node node : part.Root().children()) {
            if (part.Name(node) != "num")
                continue;
            TListInstance instance;
            instance.Abstract = part.Value(part.Child(node, "abstractNumId"));
            for (pugi::xml_node over : node.children()) {
                if (part.Name(over) != "lvlOverride")
                    continue;
                // A missing or unparsable ilvl gives -1. That value, and any level outside 0 to 8,
                // is skipped.
                const int level = ToInt(part.Value(over, "ilvl"), -1);
                if (level < 0 || level > 8)
                    continue;
                // A startOverride without a usable value restarts at 1.
                if (pugi::xml_node start = part.Child(over, "startOverride"))
                    instance.StartOverrides[level] = ToInt(part.Value(start), 1);
                if (pugi::xml_node lvl = part.Child(over, "lvl"))
                    instance.LevelOverrides[level] = ReadLevel(part, lvl);
            }
            // A later num with the same numId replaces the earlier one.
            FInstances[part.Value(node, "numId").data()] = std::move(instance);
        }
    }

    // Only paragraph styles are recorded. A style without numPr still keeps its basedOn link, so
    // the chain can be followed through it.
    void LoadStyles(const TWordPart& part) {
        for (pugi::xml_node node : part.Root().children()) {
            if (part.Name(node) != "style" || part.Value(node, "type") != "paragraph")
                continue;
            TStyleNumbering style;
            style.BasedOn = part.Value(part.Child(node, "basedOn"));
            if (pugi::xml_node numPr = part.Child(part.Child(node, "pPr"), "numPr")) {
                if (pugi::xml_node numId = part.Child(numPr, "numId"))
                    style.NumId = std::string(part.Value(numId));
                if (pugi::xml_node ilvl = part.Child(numPr, "ilvl"))
                    style.Level = ToInt(part.Value(ilvl), 0);
            }
            FStyles[part.Value(node, "styleId").data()] = std::move(style);
        }
    }

    // The label and its separator for a paragraph, counting it; empty when it is no list item.
    std::string Label(const TWordPart& part, pugi::xml_node pPr) {
        // The paragraph's own numPr is read first. The style chain then only fills the parts the
        // paragraph left unset.
        std::optional<std::string> numId;
        std::optional<int> level;
        if (pugi::xml_node numPr = part.Child(pPr, "numPr")) {
            if (pugi::xml_node node = part.Child(numPr, "numId"))
                numId = std::string(part.Value(node));
            if (pugi::xml_node node = part.Child(numPr, "ilvl"))
                level = ToInt(part.Value(node), 0);
        }
        StyleNumbering(std::string(part.Value(part.Child(pPr, "pStyle"))), numId, level);
        // A numId of "0" gives no label, even when a style would supply one, because
        // StyleNumbering has already run and leaves a set numId alone.
        if (!numId || *numId == "0")
            return {};
        const auto instance = FInstances.find(*numId);
        if (instance == FInstances.end())
            return {};
        const auto abstract = FAbstracts.find(instance->second.Abstract);
        if (abstract == FAbstracts.end())
            return {};
        // With no level from the paragraph or its styles, level 0 is used. For example, a
        // paragraph with numId "3" and no ilvl, whose style gives ilvl 1, is counted at level 1.
        const int ilvl = level.value_or(0);
        if (ilvl < 0 || ilvl > 8)
            return {};
        return Count(*numId, instance->second, abstract->second, static_cast<std::size_t>(ilvl));
    }

private:
    // Elements that are absent leave the TListLevel defaults in place. isLgl is read with IsOn, so
    // an isLgl element without a value counts as set.
    static TListLevel ReadLevel(const TWordPart& part, pugi::xml_node lvl) {
        TListLevel level;
        if (pugi::xml_node start = part.Child(lvl, "start"))
            level.Start = ToInt(part.Value(start), 1);
        if (pugi::xml_node format = part.Child(lvl, "numFmt"))
            level.Format = part.Value(format);
        level.Text = LevelText(part.Value(part.Child(lvl, "lvlText")));
        level.Legal = part.IsOn(part.Child(lvl, "isLgl"));
        return level;
    }

    // Levels are placed by their ilvl, not by document order. When two lvl elements share an
    // index, the later one wins, and out-of-range indexes are dropped.
    static TListLevels ReadLevels(const TWordPart& part, pugi::xml_node abstract) {
        TListLevels levels;
        for (pugi::xml_node lvl : abstract.children()) {
            if (part.Name(lvl) != "lvl")
                continue;
            const int index = ToInt(part.Value(lvl, "ilvl"), -1);
            if (index >= 0 && index <= 8)
                levels[static_cast<std::size_t>(index)] = ReadLevel(part, lvl);
        }
        return levels;
    }

    // Fills what the paragraph leaves open from its style and the styles that style is based on.
    void StyleNumbering(std::string styleId, std::optional<std::string>& numId,
                        std::optional<int>& level) const {
        // Walks up at most 32 basedOn links, which ends loops such as a style based on itself. A
        // nearer style wins over its ancestors. The walk stops early when both values are known,
        // when a style id is unknown, or when the chain ends with an empty basedOn.
        for (int guard = 0; guard < 32 && !styleId.empty() && (!numId || !level); ++guard) {
            const auto style = FStyles.find(styleId);
            if (style == FStyles.end())
                return;
            if (!numId && style->second.NumId)
                numId = style->second.NumId;
            if (!level && style->second.Level)
                level = style->second.Level;
            styleId = style->second.BasedOn;
        }
    }

    // "%1." becomes the level placeholder 0 followed by ".".
    static std::u32string LevelText(std::string_view text) {
        // A '%' not followed by a digit 1 to 9 is kept as it is. For example, "Step %2-%1" becomes
        // "Step ", 1, "-", 0.
        std::u32string result;
        const std::u32string decoded = DecodeUtf8(text);
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            if (decoded[i] == U'%' && i + 1 < decoded.size() && decoded[i + 1] >= U'1' &&
                decoded[i + 1] <= U'9') {
                result.push_back(decoded[i + 1] - U'1');
                ++i;
                continue;
            }
            result.push_back(decoded[i]);
        }
        return result;
    }

    // The instance's level overrides go on a copy of the abstract levels, and its start overrides
    // are applied after them. A start override therefore wins over the start of an overriding lvl.
    std::string Count(const std::string& numId, const TListInstance& instance,
                      const TListLevels& abstractLevels, std::size_t ilvl) {
        TListLevels levels = abstractLevels;
        for (const auto& [index, level] : instance.LevelOverrides)
            levels[static_cast<std::size_t>(index)] = level;
        for (const auto& [index, start] : instance.StartOverrides)
            levels[static_cast<std::size_t>(index)].Start = start;
        // Instances that restart the list count on their own; the others share the count of
        // their abstract list, as word processors do.
        const bool own = !instance.StartOverrides.empty() || !instance.LevelOverrides.empty();
        // The "#" prefix keeps an instance's own counter key apart from abstract ids. For example,
        // nums 1 and 2 that both use abstract "5" without overrides share key "5", so the second
        // list continues from where the first stopped.
        const std::string label =
            FCounter.Count(own ? "#" + numId : instance.Abstract, levels, ilvl);
        // A space follows the label whatever separator the list asks for, as in the plain-text
        // export of word processors; a tab would only jump to the list's indent.
        return label.empty() ? label : label + " ";
    }

    std::map<std::string, TListLevels> FAbstracts;
    std::map<std::string, TListInstance> FInstances;
    std::map<std::string, TStyleNumbering> FStyles;
    TListCounter FCounter;
};

// ---------------------------------------------------------------------------------------------
// The text of the body and the notes.

enum class TNoteKind { Footnote, Endnote };

// One series of note marks. Next is the number of the next reference and grows by one with each
// reference that gets a number.
struct TNoteSeries {
    std::string Format;
    int Next = 1;
    std::vector<std::string> Order;           // note ids in the order of their references
    std::map<std::string, std::string> Marks; // note id to its mark
};

// Reads one package in a single pass. Read is meant to be called once, because the counters, note
// series and note marks keep their state between calls.
class TDocxReader {
public:
    TDocxReader(const TZipPackage& package, TTextBudget& budget)
        : FPackage(package), FBudget(budget) {}

    // The order is required. Relationships are read relative to the main part. The note formats
    // get their defaults first, then the settings, then the final section properties, each
    // overriding the one before. The notes are read after the body because the body walk fills
    // their order and marks.
    std::vector<std::string> Read() {
        const std::string main = MainPart();
        FMain = TWordPart(FPackage, main);
        const auto targets = ReadRelationships(FPackage, main);
        LoadOptional(targets, "numbering",
                     [this](const TWordPart& part) { FNumbering.Load(part); });
        LoadOptional(targets, "styles",
                     [this](const TWordPart& part) { FNumbering.LoadStyles(part); });
        FFootnotes.Format = "decimal";
        FEndnotes.Format = "lowerRoman";
        LoadOptional(targets, "settings", [this](const TWordPart& part) { ReadNoteFormats(part); });
        ReadSectionNoteFormats();

        const pugi::xml_node body = FMain.Child(FMain.Root(), "body");
        if (!body)
            throw TPackageError("the main document part has no body");
        std::vector<std::string> lines = Blocks(FMain, body, 0);
        ReadNotes(targets, "footnotes", "footnote", FFootnotes, lines);
        ReadNotes(targets, "endnotes", "endnote", FEndnotes, lines);
        return lines;
    }

private:
    // The package-level relationships, those with an empty source part, point to the main part.
    // When that target is absent or not in the package, the conventional path is tried before
    // giving up.
    std::string MainPart() const {
        const auto targets = ReadRelationships(FPackage, "");
        const auto found = targets.find("officeDocument");
        if (found != targets.end() && FPackage.Has(found->second))
            return found->second;
        if (FPackage.Has("word/document.xml"))
            return "word/document.xml";
        throw TPackageError("the package holds no main document part");
    }

    template <typename Reader>
    void LoadOptional(const std::map<std::string, std::string>& targets, const std::string& type,
                      Reader reader) {
        // An absent relationship or an absent part is skipped silently, so numbering, styles and
        // settings are all optional.
        const auto found = targets.find(type);
        if (found == targets.end() || !FPackage.Has(found->second))
            return;
        const TWordPart part(FPackage, found->second);
        reader(part);
    }

    void ReadNoteFormats(const TWordPart& settings) {
        ReadNoteFormat(settings, settings.Child(settings.Root(), "footnotePr"), FFootnotes);
        ReadNoteFormat(settings, settings.Child(settings.Root(), "endnotePr"), FEndnotes);
    }

    // The section properties at the end of the body override the document-wide note formats.
    void ReadSectionNoteFormats() {
        const pugi::xml_node section = FMain.Child(FMain.Child(FMain.Root(), "body"), "sectPr");
        ReadNoteFormat(FMain, FMain.Child(section, "footnotePr"), FFootnotes);
        ReadNoteFormat(FMain, FMain.Child(section, "endnotePr"), FEndnotes);
    }

    // A numStart without a usable value restarts the series at 1.
    static void ReadNoteFormat(const TWordPart& part, pugi::xml_node properties,
                               TNoteSeries& series) {
        if (pugi::xml_node format = part.Child(properties, "numFmt"))
            series.Format = part.Value(format);
        if (pugi::xml_node start = part.Child(properties, "numStart"))
            series.Next = ToInt(part.Value(start), 1);
    }

    // Each recursive call passes depth + 1. A chain longer than MaxNesting throws TPackageError,
    // which Parse reports through Fail.
    static void CheckDepth(int depth) {
        if (depth > TMSWordXDocument::MaxNesting)
            throw TPackageError("its XML is nested too deeply");
    }

    // Paragraphs and table rows of a block container, one string each; a string may hold line
    // breaks of its own.
    std::vector<std::string> Blocks(const TWordPart& part, pugi::xml_node container, int depth) {
        CheckDepth(depth);
        std::vector<std::string> blocks;
        for (pugi::xml_node node : container.children()) {
            FBudget.Charge(0);
            const std::string_view name = part.Name(node);
            if (name == "p") {
                // The text boxes a paragraph anchors follow it.
                std::vector<std::string> outer = std::exchange(FBoxes, {});
                // FBoxes is set aside before the paragraph and restored after it. A paragraph
                // inside a text box then collects only its own boxes, and the outer paragraph's
                // pending boxes survive. The boxes gathered here follow their paragraph at once.
                blocks.push_back(Paragraph(part, node, depth + 1));
                for (std::string& block : std::exchange(FBoxes, std::move(outer)))
                    blocks.push_back(std::move(block));
            } else if (name == "tbl") {
                // Each table row becomes one block.
                for (std::string& row : Table(part, node, depth + 1))
                    blocks.push_back(std::move(row));
            } else if (name == "sdt") {
                // A block content control contributes the blocks of its sdtContent.
                for (std::string& block : Blocks(part, part.Child(node, "sdtContent"), depth + 1))
                    blocks.push_back(std::move(block));
            } else if (name == "customXml" || name == "ins" || name == "moveTo" ||
                       name == "smartTag") {
                // These wrappers are read through. Any other element, such as del, moveFrom or
                // sectPr, yields no block, so deleted and moved-away paragraphs drop out.
                for (std::string& block : Blocks(part, node, depth + 1))
                    blocks.push_back(std::move(block));
            }
        }
        return blocks;
    }

    // One string per row, with cells joined by tabs. A row without cells gives an empty line.
    std::vector<std::string> Table(const TWordPart& part, pugi::xml_node table, int depth) {
        CheckDepth(depth);
        std::vector<std::string> rows;
        for (pugi::xml_node row : RowsOf(part, table, depth + 1)) {
            std::string line;
            bool first = true;
            for (pugi::xml_node cell : CellsOf(part, row, depth + 1)) {
                if (!first)
                    line += '\t';
                first = false;
                line += Cell(part, cell, depth + 1);
            }
            rows.push_back(std::move(line));
        }
        return rows;
    }

    // Rows and cells may sit inside content controls and custom XML; gather them in order.
    std::vector<pugi::xml_node> RowsOf(const TWordPart& part, pugi::xml_node node, int depth) {
        return Gather(part, node, "tr", depth);
    }
    std::vector<pugi::xml_node> CellsOf(const TWordPart& part, pugi::xml_node node, int depth) {
        return Gather(part, node, "tc", depth);
    }
    // Descends only through sdt, customXml and sdtContent wrappers, keeping document order. A row
    // or cell under any other element is not found.
    std::vector<pugi::xml_node> Gather(const TWordPart& part, pugi::xml_node node,
                                       std::string_view wanted, int depth) {
        CheckDepth(depth);
        std::vector<pugi::xml_node> found;
        for (pugi::xml_node child : node.children()) {
            const std::string_view name = part.Name(child);
            if (name == wanted) {
                found.push_back(child);
            } else if (name == "sdt" || name == "customXml" || name == "sdtContent") {
                for (pugi::xml_node inner : Gather(part, child, wanted, depth + 1))
                    found.push_back(inner);
            }
        }
        return found;
    }

    // A cell's paragraphs and nested rows joined by spaces, so that its row stays one line.
    std::string Cell(const TWordPart& part, pugi::xml_node cell, int depth) {
        std::string text;
        bool first = true;
        for (const std::string& block : Blocks(part, cell, depth)) {
            if (!first)
                text += ' ';
            first = false;
            for (char c : block)
                text += (c == '\n') ? ' ' : c;
        }
        return text;
    }

    // Each paragraph is read once, wherever it stands (body, cell, text box, note), so its text is
    // charged here, with the line end it becomes.
    std::string Paragraph(const TWordPart& part, pugi::xml_node paragraph, int depth) {
        // The label, if any, comes first. Text boxes met while reading the inline content go to
        // FBoxes, not into this text. The 2 pays for the line end the paragraph becomes.
        std::string text = FNumbering.Label(part, part.Child(paragraph, "pPr"));
        Inline(part, paragraph, depth, text);
        FBudget.Charge(text.size() + 2);
        return text;
    }

    // Only the listed wrappers and math are entered. del and moveFrom are not, so deleted and
    // moved-away inline text is left out.
    void Inline(const TWordPart& part, pugi::xml_node container, int depth, std::string& text) {
        CheckDepth(depth);
        for (pugi::xml_node node : container.children()) {
            const std::string_view name = part.Name(node);
            if (name == "r") {
                Run(part, node, depth + 1, text);
            } else if (name == "sdt") {
                Inline(part, part.Child(node, "sdtContent"), depth + 1, text);
            } else if (name == "hyperlink" || name == "smartTag" || name == "ins" ||
                       name == "moveTo" || name == "customXml" || name == "fldSimple" ||
                       name == "dir" || name == "bdo") {
                Inline(part, node, depth + 1, text);
            } else if (part.MathName(node) == "oMathPara" || part.MathName(node) == "oMath") {
                // Math is matched in the math namespace through MathName, apart from the
                // word-processing names above.
                Math(part, node, depth + 1, text);
            }
        }
    }

    // The text of an equation in reading order, where it stands; the equations of one display
    // block each on a line of their own.
    void Math(const TWordPart& part, pugi::xml_node node, int depth, std::string& text) {
        // Text nodes are appended in document order. For example, a fraction whose num holds "a"
        // and den holds "b" gives "ab", because fPr is skipped and num and den are read in turn.
        CheckDepth(depth);
        bool firstEquation = true;
        for (pugi::xml_node child : node.children()) {
            const std::string_view name = part.MathName(child);
            if (name == "t") {
                text += child.text().get();
            } else if (name == "oMath" && part.MathName(node) == "oMathPara") {
                if (!firstEquation)
                    text += '\n';
                firstEquation = false;
                Math(part, child, depth + 1, text);
            } else if (name == "r") {
                if (!IsRemoved(part, part.Child(child, "rPr")))
                    Math(part, child, depth + 1, text);
            } else if (name.ends_with("Pr") || part.Name(child) == "del" ||
                       part.Name(child) == "rPr") {
                continue; // properties, and deleted equation text
            } else {
                Math(part, child, depth + 1, text);
            }
        }
    }

    // Hidden or deleted by tracked changes.
    static bool IsRemoved(const TWordPart& part, pugi::xml_node runProperties) {
        // A del element in the run properties marks a deletion. vanish counts only when IsOn
        // reports it switched on.
        return part.IsOn(part.Child(runProperties, "vanish")) || part.Child(runProperties, "del");
    }

    // The text boxes of a drawing, a picture or an object, each kept for after the paragraph.
    // Where the document offers alternatives, only the first choice is read: the fallback is a
    // copy of the same box for older programs.
    void TextBoxes(const TWordPart& part, pugi::xml_node node, int depth) {
        // Every txbxContent below the node is read, however deep it lies. Everything else is
        // searched further, so the boxes keep document order.
        CheckDepth(depth);
        if (part.MarkupName(node) == "AlternateContent")
            node = part.MarkupChild(node, "Choice");
        for (pugi::xml_node child : node.children()) {
            if (part.Name(child) == "txbxContent") {
                for (std::string& block : Blocks(part, child, depth + 1))
                    FBoxes.push_back(std::move(block));
            } else {
                TextBoxes(part, child, depth + 1);
            }
        }
    }

    // True when any open field is in its code. A nested field's result therefore stays hidden
    // while it sits in the code of an outer field. For example, begin, begin, separate gives
    // [true, false], which is still code.
    bool InFieldCode() const {
        for (bool code : FFieldCode)
            if (code)
                return true;
        return false;
    }

    // A hidden run is dropped whole, including its fldChar elements, so a field boundary in a
    // hidden run does not change the field stack.
    void Run(const TWordPart& part, pugi::xml_node run, int depth, std::string& text) {
        CheckDepth(depth);
        const pugi::xml_node properties = part.Child(run, "rPr");
        if (part.IsOn(part.Child(properties, "vanish")))
            return;
        const TSymbolFont font =
            SymbolFontOf(part.Value(part.Child(properties, "rFonts"), "ascii"));
        for (pugi::xml_node node : run.children()) {
            const std::string_view name = part.Name(node);
            if (name == "fldChar") {
                Field(part.Value(node, "fldCharType"));
                continue;
            }
            // While in a field's code, everything except fldChar is skipped, including tabs,
            // breaks, drawings and note references. Those references then take no number.
            if (InFieldCode())
                continue;
            if (name == "t")
                AppendRunText(node.text().get(), font, text);
            else if (name == "tab" || name == "ptab")
                text += '\t';
            else if (name == "br" || name == "cr")
                text += '\n';
            else if (name == "noBreakHyphen")
                text += "\u2011";
            else if (name == "sym")
                Symbol(part.Value(node, "char"), SymbolFontOf(part.Value(node, "font")), text);
            else if (name == "drawing" || name == "pict" || name == "object" ||
                     part.MarkupName(node) == "AlternateContent")
                TextBoxes(part, node, depth + 1);
            else if (name == "ruby") // the base text, not its pronunciation guide
                Inline(part, part.Child(node, "rubyBase"), depth + 1, text);
            else if (name == "footnoteReference")
                text += Reference(part, node, FFootnotes);
            else if (name == "endnoteReference")
                text += Reference(part, node, FEndnotes);
            else if (name == "footnoteRef" || name == "endnoteRef")
                text += FCurrentNoteMark;
        }
    }

    // begin opens a field in its code. separate switches the innermost field to its result, and
    // end closes it. A field without separate shows nothing. A separate or end with no open field
    // is ignored.
    void Field(std::string_view type) {
        if (type == "begin") {
            FFieldCode.push_back(true);
        } else if (type == "separate") {
            if (!FFieldCode.empty())
                FFieldCode.back() = false;
        } else if (type == "end") {
            if (!FFieldCode.empty())
                FFieldCode.pop_back();
        }
    }

    // Text in a symbol font stands for that font's glyphs, by their byte or their private-use
    // code point.
    static void AppendRunText(std::string_view utf8, TSymbolFont font, std::string& text) {
        // Only a symbol font, or a private-use character (whose UTF-8 starts with 0xEF), needs
        // mapping.
        if (font == TSymbolFont::Unknown && utf8.find('\xEF') == std::string_view::npos) {
            // Plain text is copied unchanged, without decoding.
            text += utf8;
            return;
        }
        // Each code point goes through MapFontCharacter, so private-use characters are mapped even
        // when the font is not a known symbol font.
        for (char32_t c : DecodeUtf8(utf8))
            AppendUtf8(text, MapFontCharacter(c, font));
    }

    // char is hexadecimal. The value is dropped when it is empty, has trailing characters, or
    // exceeds 0xFFFF.
    static void Symbol(std::string_view hex, TSymbolFont font, std::string& text) {
        const std::string copy(hex);
        char* end = nullptr;
        const unsigned long value = std::strtoul(copy.c_str(), &end, 16);
        if (copy.empty() || *end != '\0' || value > 0xFFFF)
            return;
        char32_t c = static_cast<char32_t>(value);
        // Both forms end up in the private-use range. For example, "B7" and "F0B7" both become
        // 0xF0B7.
        if (c < 0x100)
            c += 0xF000; // symbol fonts also give their glyphs as plain bytes
        AppendUtf8(text, MapSymbolCharacter(c, font));
    }

    std::string Reference(const TWordPart& part, pugi::xml_node node, TNoteSeries& series) {
        const std::string id(part.Value(node, "id"));
        // With a custom mark the mark's own text follows in the next run.
        const std::string_view flag = part.Value(node, "customMarkFollows");
        // A custom mark takes no number and leaves Next alone, so the series continues as if the
        // reference were absent.
        const bool custom = flag == "1" || flag == "true" || flag == "on";
        std::string mark =
            custom ? std::string() : TListCounter::FormatNumber(series.Next++, series.Format);
        // Only the first reference to an id fixes the note's mark and its place in the order. A
        // repeated reference still draws a new number for its own text.
        if (series.Marks.emplace(id, mark).second)
            series.Order.push_back(id);
        return mark;
    }

    void ReadNotes(const std::map<std::string, std::string>& targets, const std::string& type,
                   std::string_view element, TNoteSeries& series, std::vector<std::string>& lines) {
        // With no references in the body, the notes part is never opened.
        if (series.Order.empty())
            return;
        const auto found = targets.find(type);
        if (found == targets.end() || !FPackage.Has(found->second))
            return;
        const TWordPart part(FPackage, found->second);
        std::map<std::string, pugi::xml_node> notes;
        for (pugi::xml_node node : part.Root().children())
            if (part.Name(node) == element)
                notes.emplace(part.Value(node, "id"), node);
        // Notes are read in the order of their first reference. Referenced ids that have no note
        // are skipped.
        for (const std::string& id : series.Order) {
            const auto note = notes.find(id);
            if (note == notes.end())
                continue;
            // The mark is set so that footnoteRef and endnoteRef inside the note print it. The
            // field stack is cleared so that a field left open in the body or an earlier note
            // cannot hide this note's text.
            FCurrentNoteMark = series.Marks[id];
            FFieldCode.clear();
            for (std::string& block : Blocks(part, note->second, 0))
                lines.push_back(std::move(block));
        }
        // Cleared so that a note-reference mark read after the notes adds nothing.
        FCurrentNoteMark.clear();
    }

    const TZipPackage& FPackage;
    TTextBudget& FBudget;
    // Empty until Read assigns the main part.
    TWordPart FMain;
    TNumbering FNumbering;
    TNoteSeries FFootnotes;
    TNoteSeries FEndnotes;
    std::vector<bool> FFieldCode; // per open field: true while in its code, false in its result
    // The mark of the note being read. It is empty during the body, so a footnoteRef there adds
    // nothing.
    std::string FCurrentNoteMark;
    std::vector<std::string> FBoxes; // text boxes anchored in the paragraph being read
};

} // namespace

void TMSWordXDocument::Parse(std::string_view bytes) {
    // Word keeps a document protected by a password in a compound file, not in a zip package.
    if (SignatureOf(bytes) == TSignature::CompoundFile)
        Fail("it is a compound file, not a zip package: a document protected by a password, or a "
             "binary Word document (.doc) with the wrong extension");
    // A Rich Text document is refused before the package is opened.
    if (SignatureOf(bytes) == TSignature::RichText)
        Fail("it is a Rich Text Format document, not a Word XML document");
    std::vector<std::string> blocks;
    // Only TPackageError is turned into a failure message here. Any other exception passes
    // through.
    try {
        const TZipPackage package(bytes);
        TDocxReader reader(package, Budget());
        blocks = reader.Read();
    } catch (const TPackageError& error) {
        Fail(error.what());
    }
    // Each block ends its own line. Line breaks and tabs inside a block are passed on as they are.
    for (const std::string& block : blocks) {
        AppendText(block);
        EndLine();
    }
}
