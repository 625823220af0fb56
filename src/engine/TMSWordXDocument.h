#pragma once

#include "TMSWBaseDocument.h"

#include <cstddef>

// Reader of Word XML documents (.docx, .dotx): the zip package, its main document part, the list
// numbering and the footnotes and endnotes.
//
// Reading order: the body's paragraphs and tables, then the footnotes and then the endnotes in the
// order they are referenced. A table row is one line, its cells separated by tabs (paragraphs
// within a cell joined by spaces). List paragraphs start with their label and its separator.
// Fields show their result, not their code. Equations give their text in reading order where they
// stand. The text boxes a paragraph anchors follow it, each once. Symbol-font characters become
// their Unicode equivalents. Headers, footers, comments, deleted text and hidden text are not part
// of the text.
class TMSWordXDocument : public TMSWBaseDocument {
public:
    TMSWordXDocument() = default;

    // No part of the package is inflated beyond this size; a larger part is refused as a likely
    // zip bomb.
    static constexpr std::size_t MaxPartSize = std::size_t{128} << 20;
    // Elements nested deeper than this are refused rather than walked.
    static constexpr int MaxNesting = 200;

protected:
    void Parse(std::string_view bytes) override;
};
