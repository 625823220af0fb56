#pragma once

#include "TMSWBaseDocument.h"

// Reader of binary Word documents of Word 97 and later (.doc, .dot): the compound file, the file
// information block, the piece table and the paragraph and character properties that tell table
// cells, deleted and hidden text apart.
//
// Reading order: the main text, then the footnotes and then the endnotes. The text boxes of the
// main text follow the paragraph that anchors their shape, each once (in a table, the row); a box
// whose anchor is deleted or hidden is left out. A table row is one line, its cells separated by
// tabs (paragraphs within a cell joined by spaces). Fields show their result, not their code.
// Pieces may be 8-bit (Windows-1252) or UTF-16 and may lie anywhere in the document stream in any
// order, as in fast-saved files. Older formats (Word 95 and before) and encrypted documents are
// refused with an error.
class TMSWordDocument : public TMSWBaseDocument {
public:
    TMSWordDocument() = default;

protected:
    void Parse(std::string_view bytes) override;
};
