#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Converts a Word document (.doc, .dot, .docx, .dotx, chosen by the extension of name) to a new
// temporary text file with the prefix "Diff": the document's text lines in reading order, UTF-8,
// each ended by CR LF, word-wrapped at wrapColumn characters when it is above 0. Returns the file's
// name; the caller deletes it. Throws TEngineError (or TFileError) for a document it cannot read.
// keepGoing, when given, is asked now and then while the document is read and its text prepared;
// when it returns false the conversion stops, leaves no file and returns nothing.
//
// The readers live in a module of their own (libvantrel_word.so), loaded the first time a document
// is converted, so that a program that never meets a Word document never loads them and the
// libraries they use.
std::optional<std::string> ConvertWordDocument(const std::string& name, std::int32_t wrapColumn,
                                               const std::function<bool()>& keepGoing = {});

// The same conversion done by the readers linked into the caller: what the module runs. A stop
// asked by keepGoing is thrown as TConversionCancelled.
std::string ConvertWordDocumentInProcess(const std::string& name, std::int32_t wrapColumn,
                                         const std::function<bool()>& keepGoing = {});
