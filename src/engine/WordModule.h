#pragma once

#include <cstddef>
#include <cstdint>

// The one entry point of the Word module. It converts the document and passes either the name of
// the temporary text file or the error message to deliver; it asks keepGoing now and then whether
// to go on (nonzero: go on) and stops with WordModuleCancelled, leaving no file, when told not
// to. Returns a TWordModuleResult.
extern "C" {
enum TWordModuleResult {
    WordModuleConverted = 0,
    WordModuleFileError = 1,
    WordModuleError = 2,
    WordModuleCancelled = 3
};
typedef void (*TWordModuleDeliver)(void* context, const char* text, std::size_t length);
typedef int (*TWordModuleKeepGoing)(void* context);
typedef int (*TWordModuleConvert)(const char* name, std::int32_t wrapColumn,
                                  TWordModuleKeepGoing keepGoing, void* keepGoingContext,
                                  TWordModuleDeliver deliver, void* context);
}

// Named after what the entry point can do, so that a module of an older build, whose entry point
// took no keep-going callback, is never called with this signature.
#define VANTREL_WORD_MODULE_ENTRY "vantrel_word_convert_cancellable"
