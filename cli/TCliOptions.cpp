#include "TCliOptions.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Splits "--name=value" into name and value; the value is empty (not absent) for "--name=".
struct TLongOption {
    std::string_view Name;
    std::optional<std::string_view> Value;
};

TLongOption SplitLongOption(std::string_view arg) {
    const auto eq = arg.find('=');
    if (eq == std::string_view::npos)
        return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

std::int32_t ParseCount(std::string_view option, std::string_view text, std::int32_t least,
                        std::int32_t most) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw TUsageError("invalid number '" + std::string(text) + "' for " + std::string(option));
    if (value < least || value > most)
        throw TUsageError(std::string(option) + " must be between " + std::to_string(least) +
                          " and " + std::to_string(most));
    return static_cast<std::int32_t>(value);
}

TBinaryBase ParseBase(std::string_view text) {
    if (text == "hex")
        return TBinaryBase::bbHex;
    if (text == "dec")
        return TBinaryBase::bbDecimal;
    throw TUsageError("invalid base '" + std::string(text) + "' for --base (use hex or dec)");
}

TColourChoice ParseColour(std::string_view text) {
    if (text == "auto")
        return TColourChoice::Auto;
    if (text == "always")
        return TColourChoice::Always;
    if (text == "never")
        return TColourChoice::Never;
    throw TUsageError("invalid value '" + std::string(text) +
                      "' for --color (use auto, always or never)");
}

class TParser {
public:
    explicit TParser(const std::vector<std::string>& args) : FArgs(args) {}

    TCliOptions Run() {
        bool binary = false;
        bool text = false;
        std::vector<std::string> files;
        bool optionsEnded = false;
        for (FIndex = 0; FIndex < FArgs.size(); ++FIndex) {
            const std::string_view arg = FArgs[FIndex];
            if (optionsEnded || arg.size() < 2 || arg[0] != '-')
                files.emplace_back(arg);
            else if (arg == "--")
                optionsEnded = true;
            else if (arg.starts_with("--"))
                LongOption(arg, binary, text);
            else
                ShortOptions(arg, binary, text);
        }
        // A binary request wins over a text request, whatever their order.
        if (binary)
            FOptions.DiffMode = TDiffMode::dmBinary;
        else if (text)
            FOptions.DiffMode = TDiffMode::dmText;
        if (FOptions.ShowHelp || FOptions.ShowVersion)
            return FOptions;
        CheckPdfOptions();
        if (files.size() < 2)
            throw TUsageError(files.empty() ? "missing file operands (try --help)"
                                            : "missing second file operand (try --help)");
        if (files.size() > 2)
            throw TUsageError("extra operand '" + files[2] + "' (try --help)");
        FOptions.File1 = files[0];
        FOptions.File2 = files[1];
        return FOptions;
    }

private:
    void CheckPdfOptions() const {
        if (FOptions.PdfFile.empty() && FOptions.Font != TCliFontKind::Stored)
            throw TUsageError("--proportional and --fixed choose the font of --pdf only");
        if (!FOptions.PdfFile.empty() && FOptions.Json)
            throw TUsageError("--json and --pdf cannot be combined");
    }

    void ShortOptions(std::string_view arg, bool& binary, bool& text) {
        for (const char c : arg.substr(1)) {
            switch (c) {
            case 'b':
                binary = true;
                break;
            case 't':
                text = true;
                break;
            case 'n':
                FOptions.LineNumbers = true;
                break;
            case 'h':
                FOptions.ShowHelp = true;
                break;
            case 'w':
                FOptions.Compare.IgnoreAllSpace = true;
                break;
            case 'Z':
                FOptions.Compare.IgnoreTrailingSpace = true;
                break;
            case 'i':
                FOptions.Compare.IgnoreCase = true;
                break;
            case 'B':
                FOptions.Compare.IgnoreBlankLines = true;
                break;
            case 'r':
                FOptions.Recursive = true;
                break;
            case 'q':
                FOptions.Brief = true;
                break;
            default:
                throw TUsageError("unknown option '-" + std::string(1, c) + "' (try --help)");
            }
        }
    }

    // The option's value: after "=", else the next argument.
    std::string_view ValueOf(const TLongOption& option) {
        if (option.Value)
            return *option.Value;
        if (FIndex + 1 >= FArgs.size())
            throw TUsageError("option '" + std::string(option.Name) + "' needs a value");
        return FArgs[++FIndex];
    }

    void NoValue(const TLongOption& option) const {
        if (option.Value)
            throw TUsageError("option '" + std::string(option.Name) + "' takes no value");
    }

    void LongOption(std::string_view arg, bool& binary, bool& text) {
        const TLongOption option = SplitLongOption(arg);
        const std::string_view name = option.Name;
        if (name == "--context-lines") {
            FOptions.ContextLines =
                ParseCount(name, ValueOf(option), 0, std::numeric_limits<std::int32_t>::max());
        } else if (name == "--dump-width") {
            FOptions.DumpWidth = ParseCount(name, ValueOf(option), 1, TCliOptions::MaxDumpWidth);
        } else if (name == "--base") {
            FOptions.Base = ParseBase(ValueOf(option));
        } else if (name == "--pdf" && TCliOptions::PdfAvailable()) {
            FOptions.PdfFile = ValueOf(option);
            if (FOptions.PdfFile.empty())
                throw TUsageError("--pdf needs a file name");
        } else if (name == "--color" || name == "--colour") {
            // As with other tools, a bare --color means auto.
            FOptions.Colour = option.Value ? ParseColour(*option.Value) : TColourChoice::Auto;
        } else {
            NoValue(option);
            Flag(name, binary, text);
        }
    }

    void Flag(std::string_view name, bool& binary, bool& text) {
        if (name == "--full")
            ChooseMode(TCliDisplayMode::Full);
        else if (name == "--context")
            ChooseMode(TCliDisplayMode::Context);
        else if (name == "--only")
            ChooseMode(TCliDisplayMode::Only);
        else if (name == "--both")
            ChooseView(true);
        else if (name == "--combined")
            ChooseView(false);
        else if (name == "--proportional" && TCliOptions::PdfAvailable())
            FOptions.Font = TCliFontKind::Proportional;
        else if (name == "--fixed" && TCliOptions::PdfAvailable())
            FOptions.Font = TCliFontKind::Fixed;
        else if (name == "--line-numbers")
            FOptions.LineNumbers = true;
        else if (name == "--binary")
            binary = true;
        else if (name == "--text")
            text = true;
        else if (name == "--json")
            FOptions.Json = true;
        else if (name == "--recursive")
            FOptions.Recursive = true;
        else if (name == "--brief")
            FOptions.Brief = true;
        else if (name == "--dereference")
            FOptions.FollowLinks = true;
        else if (name == "--no-word")
            FOptions.WordDocuments = false;
        else if (name == "--word")
            FOptions.WordDocuments = true;
        else if (IgnoreOption(name))
            return;
        else if (name == "--help")
            FOptions.ShowHelp = true;
        else if (name == "--version")
            FOptions.ShowVersion = true;
        else
            throw TUsageError("unknown option '" + std::string(name) + "' (try --help)");
    }

    // GNU diff's long names of what a comparison may ignore.
    bool IgnoreOption(std::string_view name) {
        static constexpr std::pair<std::string_view, bool TCompareOptions::*> names[] = {
            {"--ignore-all-space", &TCompareOptions::IgnoreAllSpace},
            {"--ignore-space-change", &TCompareOptions::IgnoreSpaceChange},
            {"--ignore-trailing-space", &TCompareOptions::IgnoreTrailingSpace},
            {"--ignore-case", &TCompareOptions::IgnoreCase},
            {"--ignore-blank-lines", &TCompareOptions::IgnoreBlankLines},
        };
        for (const auto& [longName, field] : names) {
            if (name == longName) {
                FOptions.Compare.*field = true;
                return true;
            }
        }
        return false;
    }

    void ChooseMode(TCliDisplayMode mode) {
        FOptions.Mode = mode;
        FOptions.ModeGiven = true;
    }

    void ChooseView(bool both) {
        FOptions.BothView = both;
        FOptions.ViewGiven = true;
    }

    const std::vector<std::string>& FArgs;
    std::size_t FIndex = 0;
    TCliOptions FOptions;
};

} // namespace

bool TCliOptions::PdfAvailable() {
#ifdef VANTREL_CLI_PDF
    return true;
#else
    return false;
#endif
}

TCliOptions TCliOptions::Parse(const std::vector<std::string>& args) {
    return TParser(args).Run();
}

namespace {

const char* const UsageHead = R"(Usage: vantreldiff-cli [OPTION]... FILE1 FILE2
  or:  vantreldiff-cli [OPTION]... FOLDER1 FOLDER2
Compare two files line by line (binary files as dumps) and print the result.
Two folders are compared name by name as diff does; a folder and a file
compare the file with the file of its name in the folder.

Display:
      --context          differences with the lines around them (default)
      --full             every line of both files
      --only             the differences only
      --both             the two files side by side in the terminal's width
                         (COLUMNS, else the terminal, else 80 columns)
      --combined         one column, each row marked "<" (file 1), ">" (file 2)
                         or blank (both); the default
  -n, --line-numbers     show line numbers (byte offsets for binary dumps)
      --color[=WHEN]     colour rows by kind: auto (default; only on a terminal),
                         always or never
      --json             print every result list as one JSON object

Comparison:
  -b, --binary           compare as binary dumps
  -t, --text             compare as text (-b wins when both are given)
                         (neither: decided by the files' content)
      --context-lines N  lines kept around each difference (default 5)
      --dump-width N     bytes per dump line (default 16)
      --base hex|dec     number base of dump lines (default hex)
      --no-word          compare Word documents as they are, not as their text

Ignoring (text and Word documents, as GNU diff; ASCII white space and case):
  -w, --ignore-all-space       ignore all white space
      --ignore-space-change    ignore changes in the amount of white space
                               (no -b: here -b means --binary)
  -Z, --ignore-trailing-space  ignore white space at line end
  -i, --ignore-case            ignore differences in case
  -B, --ignore-blank-lines     ignore changes whose lines are all blank

Folders:
  -r, --recursive        compare folders found in both recursively
  -q, --brief            one line per difference, as diff -rq prints them
                         (otherwise each differing pair in the chosen view,
                         after a line with the command that shows it alone)
      --dereference      compare what symbolic links lead to (default: the
                         texts of the links)
      --json             with two folders: {"entries": [{"path", "state",
                         "size1", "size2"}...]}, state one of "same",
                         "different", "only1", "only2", "error"
)";

const char* const PdfUsage = R"(
PDF report (the comparison printed as the window prints it, with the stored
printer fonts and colours; view, mode and line numbers are the stored ones
unless given above):
      --pdf FILE         write the pages to FILE instead of printing text
      --proportional     print in the proportional printer font
      --fixed            print in the fixed-pitch printer font
)";

const char* const UsageTail = R"(  -h, --help             show this help and exit
      --version          show the version and exit

JSON: {"binary": B, "wordConverted": B, "lists": {"Diff": [...], "DiffContext", "DiffOnly",
"Diff1", "Diff2", "Diff1Context", "Diff2Context", "Diff1Only", "Diff2Only"}}, each list an
array of [text, kind, block, lineNo, lineNo2] rows, kind one of "filler", "same", "changed",
"only1", "only2"; text is the line as UTF-8, or byte for byte as Latin-1 when it is not UTF-8.

Exit status: 0 the files are the same, 1 they differ, 2 trouble, 130 interrupted.
)";

} // namespace

std::string CliUsageText() {
    std::string text = UsageHead;
    if (TCliOptions::PdfAvailable())
        text += PdfUsage;
    return text + "\n" + UsageTail;
}
