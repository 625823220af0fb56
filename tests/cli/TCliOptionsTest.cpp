/*
 * Checks TCliOptions::Parse against two tables and one build-dependent test. Each parse case gives
 * an argument list and an expected TCliOptions, and the result is compared field by field. Most
 * expected values come from With, which starts from the defaults with operands "a" and "b" and
 * applies a lambda's changes. Each reject case expects a TUsageError whose message contains a
 * given fragment. The last test checks that a build without PDF output refuses the PDF switches
 * and keeps them out of the usage text.
 */
#include "TCliOptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Name is also the gtest name that the generator returns, so it must be unique in its table and
// contain only letters, digits and underscores.
struct TParseCase {
    std::string Name;
    std::vector<std::string> Args;
    TCliOptions Expected;
};

// Takes a plain function pointer, so only lambdas without captures convert to it. The expected
// value is the defaults plus the listed changes: "Text", for example, gives File1 "a", File2 "b"
// and DiffMode dmText, with every other field at its default.
TCliOptions With(void (*change)(TCliOptions&)) {
    TCliOptions o;
    o.File1 = "a";
    o.File2 = "b";
    change(o);
    return o;
}

// Fields are compared one by one with EXPECT, so one mismatch does not hide the others. A
// TCliOptions field not listed here is never checked by any parse case.
void ExpectSameOptions(const TCliOptions& a, const TCliOptions& e) {
    EXPECT_EQ(a.File1, e.File1);
    EXPECT_EQ(a.File2, e.File2);
    EXPECT_EQ(a.Mode, e.Mode);
    EXPECT_EQ(a.BothView, e.BothView);
    EXPECT_EQ(a.LineNumbers, e.LineNumbers);
    EXPECT_EQ(a.Colour, e.Colour);
    EXPECT_EQ(a.DiffMode, e.DiffMode);
    EXPECT_EQ(a.ContextLines, e.ContextLines);
    EXPECT_EQ(a.DumpWidth, e.DumpWidth);
    EXPECT_EQ(a.Base, e.Base);
    EXPECT_EQ(a.Json, e.Json);
    EXPECT_EQ(a.WordDocuments, e.WordDocuments);
    EXPECT_EQ(a.ShowHelp, e.ShowHelp);
    EXPECT_EQ(a.ShowVersion, e.ShowVersion);
    EXPECT_EQ(a.Compare, e.Compare);
    EXPECT_EQ(a.Unified, e.Unified);
    EXPECT_EQ(a.UnifiedContext, e.UnifiedContext);
    EXPECT_EQ(a.Brief, e.Brief);
    EXPECT_EQ(a.Labels, e.Labels);
}

// gtest prints a failing parameter with this function, so a failure shows the case name instead of
// the struct's raw bytes.
void PrintTo(const TParseCase& c, std::ostream* os) {
    *os << c.Name;
}

class TCliOptionsParse : public testing::TestWithParam<TParseCase> {};

TEST_P(TCliOptionsParse, GivesTheExpectedOptions) {
    ExpectSameOptions(TCliOptions::Parse(GetParam().Args), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TCliOptionsParse,
    testing::Values(
        TParseCase{"Defaults", {"a", "b"}, With([](TCliOptions&) {})},
        TParseCase{"BinaryWinsOverTextInEitherOrder",
                   {"-t", "a", "b", "-b"},
                   With([](TCliOptions& o) { o.DiffMode = TDiffMode::dmBinary; })},
        TParseCase{"BinaryWinsInOneCluster", {"-bt", "a", "b"}, With([](TCliOptions& o) {
                       // -b and -t conflict, but binary wins whichever comes first. Display modes
                       // behave differently: in "LastDisplayModeWins" the later --full replaces
                       // --only.
                       o.DiffMode = TDiffMode::dmBinary;
                   })},
        TParseCase{
            "Text", {"a", "-t", "b"}, With([](TCliOptions& o) { o.DiffMode = TDiffMode::dmText; })},
        TParseCase{"ClusteredShortFlags", {"-nb", "a", "b"}, With([](TCliOptions& o) {
                       o.LineNumbers = true;
                       o.DiffMode = TDiffMode::dmBinary;
                   })},
        TParseCase{"LastDisplayModeWins", {"--only", "--full", "a", "b"}, With([](TCliOptions& o) {
                       o.Mode = TCliDisplayMode::Full;
                   })},
        TParseCase{"ValuesSeparateOrJoined",
                   {"--context-lines", "0", "--dump-width=8", "--base", "dec", "a", "b"},
                   With([](TCliOptions& o) {
                       o.ContextLines = 0;
                       o.DumpWidth = 8;
                       o.Base = TBinaryBase::bbDecimal;
                   })},
        TParseCase{"BareColourMeansAuto",
                   {"--color=never", "--color", "a", "b"},
                   With([](TCliOptions& o) { o.Colour = TColourChoice::Auto; })},
        TParseCase{"ColourAlways", {"--color=always", "a", "b"}, With([](TCliOptions& o) {
                       // In "BareColourMeansAuto" the bare --color after --color=never resets the
                       // choice to Auto rather than keeping never.
                       o.Colour = TColourChoice::Always;
                   })},
        TParseCase{
            "BothJsonNoWord", {"--both", "--json", "--no-word", "a", "b"}, With([](TCliOptions& o) {
                o.BothView = true;
                o.Json = true;
                o.WordDocuments = false;
            })},
        // A lone "-" and anything after "--" are file names, as is a name like "/b".
        TParseCase{"DashAndDoubleDashNames", {"-", "--", "-b"}, With([](TCliOptions& o) {
                       // "--" is consumed and is neither operand. "-b" becomes File2 and DiffMode
                       // stays at its default, so nothing after "--" was read as a switch.
                       o.File1 = "-";
                       o.File2 = "-b";
                   })},
        TParseCase{
            "IgnoreShortFlagsClusterWithBinary", {"-wZiBb", "a", "b"}, With([](TCliOptions& o) {
                // -Z sets IgnoreTrailingSpace and -B sets IgnoreBlankLines. Uppercase -B and
                // lowercase -b mean different things even inside one bundle.
                o.Compare.IgnoreAllSpace = true;
                o.Compare.IgnoreTrailingSpace = true;
                o.Compare.IgnoreCase = true;
                o.Compare.IgnoreBlankLines = true;
                o.DiffMode = TDiffMode::dmBinary;
            })},
        TParseCase{"IgnoreLongNames",
                   {"--ignore-all-space", "--ignore-space-change", "--ignore-trailing-space",
                    "--ignore-case", "--ignore-blank-lines", "a", "b"},
                   With([](TCliOptions& o) {
                       o.Compare.IgnoreAllSpace = true;
                       o.Compare.IgnoreSpaceChange = true;
                       o.Compare.IgnoreTrailingSpace = true;
                       o.Compare.IgnoreCase = true;
                       o.Compare.IgnoreBlankLines = true;
                   })},
        // GNU conventions: a value joined to a bundle of short options, unique abbreviations.
        TParseCase{"BundleWithJoinedValue", {"-nU1", "a", "b"}, With([](TCliOptions& o) {
                       // In "-nU1", n is a flag, U needs a value and takes the rest of the bundle,
                       // "1", as its context count.
                       o.LineNumbers = true;
                       o.Unified = true;
                       o.UnifiedContext = 1;
                   })},
        TParseCase{"UnifiedDefaultsToThreeLines", {"a", "-u", "b"}, With([](TCliOptions& o) {
                       // UnifiedContext stays at its default, so the default already holds the
                       // count that a bare -u uses.
                       o.Unified = true;
                   })},
        TParseCase{"UnifiedLongWithValue", {"--unified=7", "a", "b"}, With([](TCliOptions& o) {
                       o.Unified = true;
                       o.UnifiedContext = 7;
                   })},
        TParseCase{
            "Abbreviations", {"--line", "--dump=8", "--bri", "a", "b"}, With([](TCliOptions& o) {
                // --line, --dump and --bri each match exactly one long name, which is then used
                // with any joined value, as "--dump=8" sets DumpWidth to 8.
                o.LineNumbers = true;
                o.DumpWidth = 8;
                o.Brief = true;
            })},
        // --context is a whole name, not an abbreviation of --context-lines.
        TParseCase{"ExactNameBeatsLongerOne", {"--context", "a", "b"}, With([](TCliOptions&) {})},
        TParseCase{
            "TwoLabels", {"-L", "old", "--label=new", "-q", "a", "b"}, With([](TCliOptions& o) {
                o.Labels = {"old", "new"};
                o.Brief = true;
            })},
        TParseCase{"StandardInputOnce", {"-", "b"}, With([](TCliOptions& o) { o.File1 = "-"; })},
        TParseCase{"SlashIsNotASwitch", {"/b", "b"}, With([](TCliOptions& o) { o.File1 = "/b"; })},
        TParseCase{"HelpNeedsNoFiles",
                   {"--help"},
                   [] {
                       // Built without With because only --help is given: both file fields must
                       // stay at their defaults, and the missing operands raise no error.
                       TCliOptions o;
                       o.ShowHelp = true;
                       return o;
                   }()}),
    [](const testing::TestParamInfo<TParseCase>& p) { return p.param.Name; });

// MessagePart is searched for as a substring of what(), so each fragment stays short enough to
// survive small wording changes.
struct TBadCase {
    std::string Name;
    std::vector<std::string> Args;
    std::string MessagePart;
};

void PrintTo(const TBadCase& c, std::ostream* os) {
    *os << c.Name;
}

class TCliOptionsReject : public testing::TestWithParam<TBadCase> {};

// Parse returning normally is a recorded failure. An exception of another type is not caught here,
// and gtest reports it as a failure of the test.
TEST_P(TCliOptionsReject, ThrowsAUsageErrorNamingTheProblem) {
    try {
        TCliOptions::Parse(GetParam().Args);
        FAIL() << "no error";
    } catch (const TUsageError& e) {
        // A TUsageError with the wrong message still fails, and the failure shows the full
        // message.
        EXPECT_NE(std::string(e.what()).find(GetParam().MessagePart), std::string::npos)
            << e.what();
    }
}

// Both ends of each numeric range are probed: -1 and a value past 32 bits for context, 0 and
// 100000 for dump width. "--co" is refused because it is a prefix of more than one long name, such
// as --context and --context-lines.
INSTANTIATE_TEST_SUITE_P(
    Table, TCliOptionsReject,
    testing::Values(
        TBadCase{"NoFiles", {}, "missing file operands"},
        TBadCase{"OneFile", {"a"}, "missing second file operand"},
        TBadCase{"ThreeFiles", {"a", "b", "c"}, "extra operand 'c'"},
        TBadCase{"UnknownLong", {"--fast", "a", "b"}, "unknown option '--fast'"},
        TBadCase{"UnknownShort", {"-x", "a", "b"}, "unknown option '-x'"},
        TBadCase{"MissingValue", {"a", "b", "--dump-width"}, "needs a value"},
        TBadCase{"NotANumber", {"--context-lines", "5x", "a", "b"}, "invalid number"},
        TBadCase{"NegativeContext", {"--context-lines=-1", "a", "b"}, "between"},
        TBadCase{"ZeroDumpWidth", {"--dump-width=0", "a", "b"}, "between 1 and"},
        TBadCase{"HugeDumpWidth", {"--dump-width=100000", "a", "b"}, "between 1 and"},
        TBadCase{"ContextBeyond32Bits", {"--context-lines=99999999999", "a", "b"}, "between"},
        TBadCase{"BadBase", {"--base=oct", "a", "b"}, "invalid base"},
        TBadCase{"BadColour", {"--color=sometimes", "a", "b"}, "invalid value"},
        TBadCase{"FlagWithValue", {"--json=yes", "a", "b"}, "takes no value"},
        TBadCase{"ShortFlagsLongNameWithValue", {"--line-numbers=2", "a", "b"}, "takes no value"},
        TBadCase{"Ambiguous", {"--co", "a", "b"}, "'--co' is ambiguous"},
        TBadCase{"UnknownInsideBundle", {"--json", "-nx", "a", "b"}, "unknown option '-x'"},
        TBadCase{"ShortMissingValue", {"a", "b", "-U"}, "option '-U' needs a value"},
        TBadCase{"BadUnifiedCount", {"-U", "x", "a", "b"}, "invalid number"},
        TBadCase{"ThreeLabels", {"-La", "-Lb", "-Lc", "a", "b"}, "too many file label"},
        TBadCase{"StandardInputTwice", {"-", "-"}, "only once"},
        TBadCase{"UnifiedAsJson", {"-u", "--json", "a", "b"}, "cannot be combined"},
        TBadCase{"BriefAsJson", {"-q", "--json", "a", "b"}, "cannot be combined"}),
    [](const testing::TestParamInfo<TBadCase>& p) { return p.param.Name; });

// A build without the Qt parts writes no PDF files: there its switches are unknown options.
TEST(CliOptionsWithoutPdf, ReportSwitchesAreUnknown) {
    // Skipped where the build writes PDF files, because the switches are valid options there.
    if (TCliOptions::PdfAvailable())
        GTEST_SKIP() << "this build writes PDF files (CliPdfTest covers the switches)";
    // Any TUsageError counts here; the message is not checked.
    for (const char* option : {"--pdf", "--proportional", "--fixed"})
        EXPECT_THROW(TCliOptions::Parse({option, "r.pdf", "a", "b"}), TUsageError) << option;
    // The usage text must not mention a switch that this build rejects.
    EXPECT_EQ(CliUsageText().find("--pdf"), std::string::npos);
}

} // namespace
