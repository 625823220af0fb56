// The Word module's entry point: runs the conversion and turns its exceptions into a result code
// and a message, since exceptions do not cross the module's C boundary.
#include "WordModule.h"

#include "EngineError.h"
#include "WordConversion.h"

#include <exception>
#include <string>

extern "C" __attribute__((visibility("default"))) int
vantrel_word_convert(const char* name, std::int32_t wrapColumn, TWordModuleDeliver deliver,
                     void* context) {
    try {
        const std::string path = ConvertWordDocumentInProcess(name, wrapColumn);
        deliver(context, path.data(), path.size());
        return WordModuleConverted;
    } catch (const TFileError& e) {
        const std::string message = e.what();
        deliver(context, message.data(), message.size());
        return WordModuleFileError;
    } catch (const std::exception& e) {
        const std::string message = e.what();
        deliver(context, message.data(), message.size());
        return WordModuleError;
    }
}
