// The Word module's entry point: runs the conversion and turns its exceptions into a result code
// and a message, since exceptions do not cross the module's C boundary.
#include "WordModule.h"

#include "EngineError.h"
#include "TTextBudget.h"
#include "WordConversion.h"

#include <exception>
#include <string>

extern "C" __attribute__((visibility("default"))) int
vantrel_word_convert_cancellable(const char* name, std::int32_t wrapColumn,
                                 TWordModuleKeepGoing keepGoing, void* keepGoingContext,
                                 TWordModuleDeliver deliver, void* context) {
    try {
        std::function<bool()> goOn;
        if (keepGoing != nullptr)
            goOn = [keepGoing, keepGoingContext] { return keepGoing(keepGoingContext) != 0; };
        const std::string path = ConvertWordDocumentInProcess(name, wrapColumn, goOn);
        deliver(context, path.data(), path.size());
        return WordModuleConverted;
    } catch (const TConversionCancelled&) {
        return WordModuleCancelled;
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
