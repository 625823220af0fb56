// Loads the Word module on first use and forwards conversions to it.
#include "WordConversion.h"

#include "EngineError.h"
#include "WordModule.h"

#include <dlfcn.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* ModuleFile = "libvantrel_word.so";

std::string ExecutableFolder() {
    std::vector<char> path(4096);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return {};
    const std::string exe(path.data(), static_cast<std::size_t>(length));
    return exe.substr(0, exe.find_last_of('/'));
}

// Where the module may be: beside the program, in the installed library folder, and in the build
// tree, but the build tree only for a program that itself runs from there, so that an installed
// program never loads code from a folder it does not own.
std::vector<std::string> ModuleCandidates() {
    const std::string folder = ExecutableFolder();
    std::vector<std::string> candidates;
    if (folder.empty())
        return candidates;
    candidates.push_back(folder + "/" + ModuleFile);
    candidates.push_back(folder + "/../" VANTREL_INSTALL_LIBDIR "/vantreldiff/" + ModuleFile);
    const std::string build = VANTREL_BUILD_DIR;
    if (folder == build || folder.rfind(build + "/", 0) == 0)
        candidates.push_back(std::string(VANTREL_WORD_MODULE_BUILD_DIR) + "/" + ModuleFile);
    return candidates;
}

TWordModuleConvert LoadModule() {
    for (const std::string& candidate : ModuleCandidates()) {
        if (::access(candidate.c_str(), R_OK) != 0)
            continue;
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            continue;
        // The module stays loaded for the life of the process.
        if (void* entry = ::dlsym(handle, VANTREL_WORD_MODULE_ENTRY))
            return reinterpret_cast<TWordModuleConvert>(entry);
        ::dlclose(handle);
    }
    return nullptr;
}

TWordModuleConvert Module() {
    static std::once_flag once;
    static TWordModuleConvert convert = nullptr;
    std::call_once(once, [] { convert = LoadModule(); });
    return convert;
}

void Collect(void* context, const char* text, std::size_t length) {
    static_cast<std::string*>(context)->assign(text, length);
}

} // namespace

std::string ConvertWordDocument(const std::string& name, std::int32_t wrapColumn) {
    const TWordModuleConvert convert = Module();
    if (convert == nullptr)
        throw TEngineError("Word documents cannot be read: the Word module (" +
                           std::string(ModuleFile) + ") is not installed");
    std::string text;
    switch (convert(name.c_str(), wrapColumn, Collect, &text)) {
    case WordModuleConverted:
        return text;
    case WordModuleFileError:
        throw TFileError(text);
    default:
        throw TEngineError(text);
    }
}
