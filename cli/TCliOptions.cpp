/*
 * Turns the command-line tool's arguments into a TCliOptions with getopt_long, and builds the
 * tool's help text. TParser copies the arguments into its own strings, puts a program name in
 * front and scans them inside a TGetoptScope, which resets getopt's global state. Each option code
 * passes down a chain of switches: Option, then ValueOption, then Flag, then CompareFlag, until
 * one of them handles it. After the scan, --binary and --text are settled, --help and --version
 * return at once, and only then are the option combinations and the two file operands checked.
 * Every complaint is thrown as a TUsageError.
 */
#include "TCliOptions.h"

#include <getopt.h>

#include <charconv>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// The number is read into a 64-bit value so that an entry such as 3000000000 fails the range check
// instead of wrapping. from_chars takes no leading '+' or blank, and "12x" is refused because ptr
// stops short of end. For example, --dump-width 0 is below least 1 and gives "--dump-width must be
// between 1 and …". A number too long even for 64 bits sets ec and is reported as invalid.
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

// Only the exact lower-case words are accepted; "HEX" is refused.
TBinaryBase ParseBase(std::string_view text) {
    if (text == "hex")
        return TBinaryBase::bbHex;
    if (text == "dec")
        return TBinaryBase::bbDecimal;
    throw TUsageError("invalid base '" + std::string(text) + "' for --base (use hex or dec)");
}

// The match is exact, as in ParseBase, so "Auto" or "yes" is refused with the list of valid words.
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

// Codes of the long options that have no short form; the short ones use their letter.
enum TLongCode : int {
    // The codes start at 256, above any value a char letter can have, so they never clash with the
    // short options' letters; the rest count up from there.
    OptContextLines = 256,
    OptDumpWidth,
    OptBase,
    OptPdf,
    OptColour,
    OptFull,
    OptContext,
    OptOnly,
    OptBoth,
    OptCombined,
    OptProportional,
    OptFixed,
    OptJson,
    OptNoWord,
    OptNoProgress,
    OptWord,
    OptVersion,
    OptUnified,
    OptIgnoreSpaceChange,
    OptDereference,
};

// Leading ':' makes getopt report a missing value apart from an unknown option; '+' is absent on
// purpose, so options may follow the file names as with the other GNU tools.
constexpr const char* ShortOptions = ":btnhuqU:L:wZiBrN";

// getopt_long needs the all-null last entry to find the end, and Matches stops there too. "color"
// and "colour" share one code, so they act as a single option. The PDF options are added only when
// PdfAvailable says the module was built; otherwise --pdf is rejected like any other unknown
// option.
std::vector<option> LongOptions() {
    std::vector<option> table = {
        {"context-lines", required_argument, nullptr, OptContextLines},
        {"dump-width", required_argument, nullptr, OptDumpWidth},
        {"base", required_argument, nullptr, OptBase},
        {"color", optional_argument, nullptr, OptColour},
        {"colour", optional_argument, nullptr, OptColour},
        {"full", no_argument, nullptr, OptFull},
        {"context", no_argument, nullptr, OptContext},
        {"only", no_argument, nullptr, OptOnly},
        {"both", no_argument, nullptr, OptBoth},
        {"combined", no_argument, nullptr, OptCombined},
        {"line-numbers", no_argument, nullptr, 'n'},
        {"binary", no_argument, nullptr, 'b'},
        {"text", no_argument, nullptr, 't'},
        {"json", no_argument, nullptr, OptJson},
        {"no-word", no_argument, nullptr, OptNoWord},
        {"no-progress", no_argument, nullptr, OptNoProgress},
        {"word", no_argument, nullptr, OptWord},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, OptVersion},
        {"unified", optional_argument, nullptr, OptUnified},
        {"brief", no_argument, nullptr, 'q'},
        {"label", required_argument, nullptr, 'L'},
        // GNU diff's long names of what a comparison may ignore.
        {"ignore-all-space", no_argument, nullptr, 'w'},
        {"ignore-space-change", no_argument, nullptr, OptIgnoreSpaceChange},
        {"ignore-trailing-space", no_argument, nullptr, 'Z'},
        {"ignore-case", no_argument, nullptr, 'i'},
        {"ignore-blank-lines", no_argument, nullptr, 'B'},
        {"recursive", no_argument, nullptr, 'r'},
        {"dereference", no_argument, nullptr, OptDereference},
        {"new-file", no_argument, nullptr, 'N'},
    };
    if (TCliOptions::PdfAvailable()) {
        table.push_back({"pdf", required_argument, nullptr, OptPdf});
        table.push_back({"proportional", no_argument, nullptr, OptProportional});
        table.push_back({"fixed", no_argument, nullptr, OptFixed});
    }
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// getopt keeps its position in globals; this puts them back for a fresh parse and silences its
// own messages, so that every complaint comes out as one TUsageError.
class TGetoptScope {
public:
    // Because the scope restores getopt's state when it is destroyed, this also happens when a
    // TUsageError is thrown during the scan.
    TGetoptScope() : FSavedErr(opterr) {
        optind = 0; // glibc: also resets the scan inside a bundle of short options
        opterr = 0;
    }
    // Resetting again here leaves a clean start for any later parse in the same process, and
    // opterr gets back the caller's setting.
    ~TGetoptScope() {
        optind = 0;
        opterr = FSavedErr;
    }
    TGetoptScope(const TGetoptScope&) = delete;
    TGetoptScope& operator=(const TGetoptScope&) = delete;

private:
    int FSavedErr;
};

class TParser {
public:
    // FArgv points into FProgram and into FArgs's strings. Those pointers stay valid because FArgs
    // is never resized after this point. Slot 0 is the program name, because getopt starts
    // scanning at index 1. The trailing nullptr is left out of argc.
    explicit TParser(const std::vector<std::string>& args) : FArgs(args), FTable(LongOptions()) {
        FArgv.push_back(FProgram.data());
        for (std::string& arg : FArgs)
            FArgv.push_back(arg.data());
        FArgv.push_back(nullptr);
    }

    // The braces end the getopt scope before the checks run, so getopt's globals are reset before
    // any of the later TUsageErrors is thrown. The file names are read from optind while it is
    // still valid.
    TCliOptions Run() {
        {
            TGetoptScope scope;
            const int argc = static_cast<int>(FArgv.size() - 1);
            int code = 0;
            // getopt_long returns -1 when the arguments run out, or at a "--" argument; everything
            // after "--" counts as a file name, even one that begins with '-'.
            while ((code = getopt_long(argc, FArgv.data(), ShortOptions, FTable.data(), nullptr)) !=
                   -1)
                Option(code);
            // getopt moved the file names behind the options, in their order.
            for (int i = optind; i < argc; ++i)
                FFiles.emplace_back(FArgv[static_cast<std::size_t>(i)]);
        }
        // A binary request wins over a text request, whatever their order.
        if (FBinary)
            FOptions.DiffMode = TDiffMode::dmBinary;
        else if (FText)
            FOptions.DiffMode = TDiffMode::dmText;
        // Help and version skip every later check, so "--help" works on its own and even next to
        // conflicting options.
        if (FOptions.ShowHelp || FOptions.ShowVersion)
            return FOptions;
        CheckCombinations();
        // Exactly two file operands are needed. For example, "a b c" gives "extra operand 'c'".
        if (FFiles.size() < 2)
            throw TUsageError(FFiles.empty() ? "missing file operands (try --help)"
                                             : "missing second file operand (try --help)");
        if (FFiles.size() > 2)
            throw TUsageError("extra operand '" + FFiles[2] + "' (try --help)");
        // Standard input can be read only once, so it cannot stand for both files.
        if (FFiles[0] == "-" && FFiles[1] == "-")
            throw TUsageError("standard input ('-') can be named only once");
        FOptions.File1 = FFiles[0];
        FOptions.File2 = FFiles[1];
        return FOptions;
    }

private:
    void CheckCombinations() const {
        // The font options only make sense when a PDF is being written. The JSON output, the
        // unified output and the brief output each exclude the report formats.
        if (FOptions.PdfFile.empty() && FOptions.Font != TCliFontKind::Stored)
            throw TUsageError("--proportional and --fixed choose the font of --pdf only");
        if (!FOptions.PdfFile.empty() && FOptions.Json)
            throw TUsageError("--json and --pdf cannot be combined");
        const bool report = FOptions.Json || !FOptions.PdfFile.empty();
        if (report && FOptions.Unified)
            throw TUsageError("--unified cannot be combined with --json or --pdf");
        if (report && FOptions.Brief)
            throw TUsageError("--brief cannot be combined with --json or --pdf");
    }

    // The argument getopt just turned down (it has stepped past it), without any "=value".
    std::string Offender() const {
        // optind - 1 points at the argument getopt has just stepped past. find returns npos when
        // there is no '=', and substr then keeps the whole text. For example, "--colr=always"
        // becomes "--colr".
        const std::string arg = FArgv[static_cast<std::size_t>(optind - 1)];
        return arg.substr(0, arg.find('='));
    }

    // Whether getopt's complaint is about a long option. A short option's complaint may come from
    // inside a bundle, where getopt has not stepped past the bundle yet, so its "previous"
    // argument can be any earlier one; only a long option is refused with a value or a zero code.
    bool LongComplaint() const {
        // optopt is 0 for an unknown long option. For a long option that was given a value it does
        // not take, optopt is that option's code: 256 or more for a long-only option. For one with
        // a letter, such as --line-numbers=x, the '=' in the argument gives it away.
        const std::string_view arg = FArgv[static_cast<std::size_t>(optind - 1)];
        return arg.starts_with("--") &&
               (optopt == 0 || optopt >= 256 || arg.find('=') != std::string_view::npos);
    }

    // The options whose long name is or begins with the given text; only the exact one if any.
    std::vector<const option*> Matches(std::string_view name) const {
        // An exact name wins even when it is also the start of other names. For example, "context"
        // returns only --context, not --context-lines. An empty name matches nothing.
        std::vector<const option*> found;
        for (const option& o : FTable) {
            if (o.name == nullptr)
                break;
            const std::string_view full = o.name;
            if (full == name)
                return {&o};
            if (!name.empty() && full.starts_with(name))
                found.push_back(&o);
        }
        return found;
    }

    // optopt holds the letter getopt refused.
    static std::string ShortName() { return "-" + std::string(1, static_cast<char>(optopt)); }

    // Three cases are told apart. If no option matches, the option is unknown. If several distinct
    // codes match, the name is ambiguous: "--con" could be --context or --context-lines. If
    // exactly one option matches, the only reason left for the refusal is a value given to an
    // option that takes none, so "--full=1" gives "option '--full' takes no value".
    [[noreturn]] void Refuse() const {
        if (!LongComplaint())
            throw TUsageError("unknown option '" + ShortName() + "' (try --help)");
        const std::string name = Offender();
        const auto found = Matches(std::string_view(name).substr(2));
        if (found.empty())
            throw TUsageError("unknown option '" + name + "' (try --help)");
        // The same option under two names ("--color", "--colour") is no real ambiguity.
        bool oneOption = true;
        for (const option* o : found)
            oneOption = oneOption && o->val == found.front()->val;
        if (!oneOption)
            throw TUsageError("option '" + name + "' is ambiguous (try --help)");
        throw TUsageError("option '--" + std::string(found.front()->name) + "' takes no value");
    }

    // getopt returns ':' for this case only because ShortOptions begins with ':'. For a long
    // option the full name is shown, so "--dump" given as the last argument is reported as
    // "--dump-width".
    [[noreturn]] void MissingValue() const {
        const std::string name = Offender();
        if (!name.starts_with("--"))
            throw TUsageError("option '" + ShortName() + "' needs a value");
        const auto found = Matches(std::string_view(name).substr(2));
        const std::string shown = found.empty() ? name : "--" + std::string(found.front()->name);
        throw TUsageError("option '" + shown + "' needs a value");
    }

    // A missing optarg becomes an empty view, so the handlers below never read a null pointer.
    // Refuse and MissingValue never return, which is why their cases need no break.
    void Option(int code) {
        const std::string_view value = optarg != nullptr ? optarg : "";
        switch (code) {
        case '?':
            Refuse();
        case ':':
            MissingValue();
        case 'b':
            FBinary = true;
            break;
        case 't':
            FText = true;
            break;
        case 'n':
            FOptions.LineNumbers = true;
            break;
        case 'h':
            FOptions.ShowHelp = true;
            break;
        case OptVersion:
            FOptions.ShowVersion = true;
            break;
        case 'q':
            FOptions.Brief = true;
            break;
        case 'u':
            FOptions.Unified = true;
            break;
        case 'U':
            Unified(value);
            break;
        // The value is optional, so getopt_long attaches it only in the "--unified=5" form; in
        // "--unified 5" the 5 is taken as a file operand. A bare --unified keeps the default
        // context.
        case OptUnified:
            FOptions.Unified = true;
            if (optarg != nullptr)
                Unified(value);
            break;
        // The first label given belongs to FILE1 and the second to FILE2; a third one is refused.
        case 'L':
            if (FOptions.Labels.size() == 2)
                throw TUsageError("too many file label options (at most two)");
            FOptions.Labels.emplace_back(value);
            break;
        default:
            ValueOption(code, value);
        }
    }

    // What a comparison ignores, and how folders are walked.
    bool CompareFlag(int code) {
        // Returning false for a code it does not know lets Flag report that code as unhandled.
        switch (code) {
        case 'w':
            FOptions.Compare.IgnoreAllSpace = true;
            return true;
        case OptIgnoreSpaceChange:
            FOptions.Compare.IgnoreSpaceChange = true;
            return true;
        case 'Z':
            FOptions.Compare.IgnoreTrailingSpace = true;
            return true;
        case 'i':
            FOptions.Compare.IgnoreCase = true;
            return true;
        case 'B':
            FOptions.Compare.IgnoreBlankLines = true;
            return true;
        case 'r':
            FOptions.Recursive = true;
            return true;
        case OptDereference:
            FOptions.FollowLinks = true;
            return true;
        case 'N':
            FOptions.NewFile = true;
            return true;
        default:
            return false;
        }
    }

    // -U N also switches on unified output, so "-U 0" alone is enough. N may be anywhere from 0 up
    // to the largest int32.
    void Unified(std::string_view value) {
        FOptions.Unified = true;
        FOptions.UnifiedContext =
            ParseCount("--unified", value, 0, std::numeric_limits<std::int32_t>::max());
    }

    void ValueOption(int code, std::string_view value) {
        switch (code) {
        case OptContextLines:
            FOptions.ContextLines =
                ParseCount("--context-lines", value, 0, std::numeric_limits<std::int32_t>::max());
            break;
        case OptDumpWidth:
            FOptions.DumpWidth = ParseCount("--dump-width", value, 1, TCliOptions::MaxDumpWidth);
            break;
        case OptBase:
            FOptions.Base = ParseBase(value);
            break;
        case OptPdf:
            // "--pdf=" passes an empty required value, which getopt accepts, so it is refused
            // here.
            FOptions.PdfFile = value;
            if (FOptions.PdfFile.empty())
                throw TUsageError("--pdf needs a file name");
            break;
        case OptColour:
            // As with other tools, a bare --color means auto.
            FOptions.Colour = optarg != nullptr ? ParseColour(value) : TColourChoice::Auto;
            break;
        default:
            Flag(code);
        }
    }

    void Flag(int code) {
        switch (code) {
        case OptFull:
            ChooseMode(TCliDisplayMode::Full);
            break;
        case OptContext:
            ChooseMode(TCliDisplayMode::Context);
            break;
        case OptOnly:
            ChooseMode(TCliDisplayMode::Only);
            break;
        case OptBoth:
            ChooseView(true);
            break;
        case OptCombined:
            ChooseView(false);
            break;
        case OptProportional:
            FOptions.Font = TCliFontKind::Proportional;
            break;
        case OptFixed:
            FOptions.Font = TCliFontKind::Fixed;
            break;
        case OptJson:
            FOptions.Json = true;
            break;
        case OptNoWord:
            FOptions.WordDocuments = false;
            break;
        case OptNoProgress:
            FOptions.Progress = false;
            break;
        case OptWord:
            FOptions.WordDocuments = true;
            break;
        default:
            if (CompareFlag(code))
                break;
            // This is reached only by a code that the table contains but that no switch handles.
            throw TUsageError("unhandled option code " + std::to_string(code));
        }
    }

    // The Given flag lets a mode chosen on the command line be told apart from the default value
    // of Mode.
    void ChooseMode(TCliDisplayMode mode) {
        FOptions.Mode = mode;
        FOptions.ModeGiven = true;
    }

    // As with ChooseMode, ViewGiven records that the user chose a view, kept separate from the
    // BothView value itself.
    void ChooseView(bool both) {
        FOptions.BothView = both;
        FOptions.ViewGiven = true;
    }

    std::string FProgram = "vantreldiff-cli";
    std::vector<std::string> FArgs; // own copies: getopt reorders the pointers to them
    std::vector<char*> FArgv;
    std::vector<option> FTable;
    std::vector<std::string> FFiles;
    // Both requests are only recorded during the scan, so that Run can let --binary win whatever
    // order the two came in.
    bool FBinary = false;
    bool FText = false;
    TCliOptions FOptions;
};

} // namespace

// The answer is fixed when the tool is built. It decides both the option table and the help text,
// so the two always agree.
bool TCliOptions::PdfAvailable() {
#ifdef VANTREL_CLI_PDF
    return true;
#else
    return false;
#endif
}

// args holds the arguments only, without the program name, since TParser puts its own name in
// front. A new parser is used for each call.
TCliOptions TCliOptions::Parse(const std::vector<std::string>& args) {
    return TParser(args).Run();
}

namespace {

const char* const UsageHead = R"(Usage: vantreldiff-cli [OPTION]... FILE1 FILE2
Compare two files line by line (binary files as dumps) and print the result.
A FILE of '-' is standard input (for one of the two files); pipes, devices and
files under /proc or /sys are read to their end.

Display:
      --context          differences with the lines around them (default);
                         unlike GNU diff's -c/--context this chooses what is
                         shown, not an output format: use -u for a patch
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
  -u, -U N, --unified[=N]
                         the standard unified format with N lines of context
                         (default 3), for patch and git apply
  -q, --brief            print only "Files X and Y differ" when they do
  -L, --label NAME       show NAME instead of the file's name; the first
                         label is for FILE1, a second one for FILE2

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
  -u, -U N, --unified[=N]
                         with -r: a recursive unified diff as diff -ruN writes
                         it, which 'patch -p1' applies inside a copy of
                         FOLDER1; -N is implied, a pair's header line is the
                         diff command that writes the same, binary pairs give
                         "Binary files X and Y differ"
  -N, --new-file         a file found in one folder only is compared with an
                         empty file instead of "Only in D: name" (an empty file
                         then shows no difference)
      --dereference      compare what symbolic links lead to (default: the
                         texts of the links)
      --json             with two folders: {"entries": [{"path", "state",
                         "size1", "size2"}...]}, state one of "same",
                         "different", "only1", "only2", "error"; with ignore
                         options, "ignoring" first says what is ignored
  Text files whose bytes differ count as the same when they are equal under
  the ignore options given (-w, --ignore-space-change, -Z, -i, -B).
)";

// The leading newline makes a blank line between the head and the PDF section.
const char* const PdfUsage = R"(
PDF report (the comparison printed as the window prints it, with the stored
printer fonts and colours; view, mode and line numbers are the stored ones
unless given above):
      --pdf FILE         write the pages to FILE instead of printing text
      --proportional     print in the proportional printer font
      --fixed            print in the fixed-pitch printer font
)";

const char* const UsageTail =
    R"(      --no-progress      show no percentage on standard error (shown when it is
                         a terminal and the comparison lasts over a second)
  -h, --help             show this help and exit
      --version          show the version and exit

JSON: {"format": 1, "binary": B, "wordConverted": B, "lists": {"Diff": [...],
"DiffContext", "DiffOnly", "Diff1", "Diff2", "Diff1Context", "Diff2Context",
"Diff1Only", "Diff2Only"}}, each list an array of [text, kind, block, lineNo,
lineNo2] rows, kind one of "filler", "same", "changed", "only1", "only2"; text is
the line as UTF-8; a line whose bytes are not UTF-8 is given byte for byte as
Latin-1 and its row has a sixth element, "latin1".

Use as git's difftool:
  git config difftool.vantreldiff-cli.cmd \
    'vantreldiff-cli -u -L "a/$MERGED" -L "b/$MERGED" -- "$LOCAL" "$REMOTE"'
  git difftool -y -t vantreldiff-cli HEAD

Exit status: 0 the files are the same, 1 they differ, 2 trouble, 130 interrupted.
)";

} // namespace

// The parts are joined as head, then the PDF section when it was built, then a blank line and the
// tail. Without PDF support the head's final newline plus the "\n" leave one blank line before
// --no-progress.
std::string CliUsageText() {
    std::string text = UsageHead;
    if (TCliOptions::PdfAvailable())
        text += PdfUsage;
    return text + "\n" + UsageTail;
}
