#pragma once

#include "DiffTypes.h"
#include "TCompareOptions.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A command line the tool cannot act on; main() prints the message and exits with status 2.
class TUsageError : public std::runtime_error {
public:
    explicit TUsageError(const std::string& message) : std::runtime_error(message) {}
};

enum class TCliDisplayMode : std::uint8_t { Full, Context, Only };
enum class TColourChoice : std::uint8_t { Auto, Always, Never };
// The printer font of a PDF: the stored choice, or the kind asked for.
enum class TCliFontKind : std::uint8_t { Stored, Proportional, Fixed };

// Everything the command line asks for. Defaults match the window's stored options, except the
// display mode: a terminal user wants the differences with the lines around them.
struct TCliOptions {
    std::string File1;
    std::string File2;
    TCliDisplayMode Mode = TCliDisplayMode::Context;
    bool BothView = false;
    bool LineNumbers = false;
    TColourChoice Colour = TColourChoice::Auto;
    TDiffMode DiffMode = TDiffMode::dmAuto;
    std::int32_t ContextLines = TCompareDefaults::ContextLines;
    std::int32_t DumpWidth = TCompareDefaults::BinaryDumpWidth;
    TBinaryBase Base = TCompareDefaults::BinaryBase;
    bool Json = false;
    bool WordDocuments = true; // as TViewSettings::WordDocuments
    TCompareOptions Compare;   // -w, --ignore-space-change, -Z, -i, -B
    // Folders: -r goes into folder pairs (-q then prints one line per difference as diff -rq
    // does), --dereference compares what links lead to instead of their texts.
    bool Recursive = false;
    bool FollowLinks = false;
    // -N, --new-file: a file found in one folder only is compared with an empty one. -u implies
    // it, so that a recursive unified diff creates and deletes files when applied.
    bool NewFile = false;
    bool ShowHelp = false;
    bool ShowVersion = false;
    // --pdf: the comparison printed to this PDF file, as the window prints it, instead of the
    // text output. Its view, mode and line numbers are the stored ones unless given here.
    std::string PdfFile;
    TCliFontKind Font = TCliFontKind::Stored;
    bool ModeGiven = false; // --full, --context or --only
    bool ViewGiven = false; // --both or --combined
    // -u, -U N, --unified[=N]: the standard unified format with this many lines of context.
    bool Unified = false;
    std::int32_t UnifiedContext = 3;
    // -q, --brief: only whether the files (or each pair of two folders) differ.
    bool Brief = false;
    // On a terminal, the comparison's percentage on standard error once a run lasts (off with
    // --no-progress).
    bool Progress = true;
    // --label, -L: the names shown for the files instead of their paths (first, then second).
    std::vector<std::string> Labels;

    // The name a file is shown by: its label when one was given, else the name as typed.
    const std::string& ShownName1() const { return Labels.empty() ? File1 : Labels[0]; }
    const std::string& ShownName2() const { return Labels.size() < 2 ? File2 : Labels[1]; }

    // Whether this build can write PDF files (it needs the Qt parts).
    static bool PdfAvailable();

    // Largest accepted --dump-width: every dump line is padded to this many cells, so an absurd
    // width would cost that much memory per line.
    static constexpr std::int32_t MaxDumpWidth = 4096;

    // Reads the arguments with GNU conventions: bundled short options, "--name=value", unique
    // abbreviations of long names, "--" ends the options, and a lone "-" names standard input.
    // Throws TUsageError for an unknown or ambiguous option, a missing or malformed value, or a
    // wrong number of file names. Help and version requests need no file names.
    static TCliOptions Parse(const std::vector<std::string>& args);
};

// The --help text.
std::string CliUsageText();
