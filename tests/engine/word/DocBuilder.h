#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Binary Word documents made in memory for the reader tests: a compound file with a document
// stream (file information block and text) and a table stream (piece table and other tables).

// One piece of text. An 8-bit piece stores the low byte of each unit (Windows-1252).
struct TDocPiece {
    std::u16string Text;
    bool Compressed = false;
};

// Character or paragraph properties (modifiers) for a stretch of the first piece's characters;
// paragraph runs also name their style.
struct TDocPropertyRun {
    std::uint32_t CpStart = 0;
    std::uint32_t CpEnd = 0;
    std::string Sprms;
    std::uint16_t Style = 0;
};

struct TDocPlan {
    std::vector<TDocPiece> Pieces;           // in the order of the text
    std::vector<std::size_t> StoreOrder;     // order of the pieces in the stream; empty: as given
    std::optional<std::uint32_t> MainLength; // characters of the main text; default all
    std::uint32_t FootnoteLength = 0;
    std::uint32_t EndnoteLength = 0;
    std::uint32_t TextBoxLength = 0; // after the endnotes
    std::uint16_t Version = 0x00C1;
    std::uint16_t Flags = 0x0200 | 0x0004; // table stream "1Table", complex
    bool WithTable = true;
    std::optional<std::uint32_t> FirstPieceOffset; // forces the stored offset of piece 0
    std::optional<std::string> PieceTable;         // replaces the whole piece table record
    std::map<std::size_t, std::string> TableParts; // further tables, by their pair index
    std::vector<TDocPropertyRun> CharacterRuns;    // written as one page of character runs
    std::vector<TDocPropertyRun> ParagraphRuns;    // written as one page of paragraph runs
    std::string DataStream;                        // the stream "Data"; left out when empty
};

std::string BuildDoc(const TDocPlan& plan);

// A compound file holding the given streams.
std::string BuildCompoundFile(const std::vector<std::pair<std::string, std::string>>& streams);

// Little-endian helpers for the tests' own tables.
std::string Le16(std::uint16_t value);
std::string Le32(std::uint32_t value);
