#include "WordConversion.h"

#include "EngineError.h"

// Placeholder until the document readers land.
std::string ConvertWordDocument(const std::string& name, std::int32_t) {
    throw TEngineError("Word documents cannot be read yet: \"" + name + "\"");
}
