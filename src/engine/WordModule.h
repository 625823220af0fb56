#pragma once

#include <cstddef>
#include <cstdint>

// The one entry point of the Word module. It converts the document and passes either the name of
// the temporary text file or the error message to deliver. Returns a TWordModuleResult.
extern "C" {
enum TWordModuleResult { WordModuleConverted = 0, WordModuleFileError = 1, WordModuleError = 2 };
typedef void (*TWordModuleDeliver)(void* context, const char* text, std::size_t length);
typedef int (*TWordModuleConvert)(const char* name, std::int32_t wrapColumn,
                                  TWordModuleDeliver deliver, void* context);
}

#define VANTREL_WORD_MODULE_ENTRY "vantrel_word_convert"
