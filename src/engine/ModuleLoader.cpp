/*
 * Finds the program's own folder through /proc/self/exe, lists the candidate module paths in a
 * fixed order, and returns the first entry point that a readable, loadable candidate exports.
 */
#include "ModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>
#include <vector>

namespace {

std::string ExecutableFolder() {
    std::vector<char> path(4096);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return {};
    const std::string exe(path.data(), static_cast<std::size_t>(length));
    // Keeps the part before the last slash, so /opt/v/bin/tool gives /opt/v/bin.
    return exe.substr(0, exe.find_last_of('/'));
}

std::vector<std::string> ModuleCandidates(const std::string& file, const std::string& buildFolder) {
    const std::string folder = ExecutableFolder();
    std::vector<std::string> candidates;
    if (folder.empty())
        return candidates;
    candidates.push_back(folder + "/" + file);
    candidates.push_back(folder + "/../" VANTREL_INSTALL_LIBDIR "/vantreldiff/" + file);
    const std::string build = VANTREL_BUILD_DIR;
    // The trailing slash makes the prefix test match whole folders only: a build tree /b accepts
    // /b/bin but not /b2.
    if (folder == build || folder.rfind(build + "/", 0) == 0)
        candidates.push_back(buildFolder + "/" + file);
    return candidates;
}

} // namespace

void* LoadModuleEntry(const std::string& file, const std::string& buildFolder, const char* entry) {
    for (const std::string& candidate : ModuleCandidates(file, buildFolder)) {
        if (::access(candidate.c_str(), R_OK) != 0)
            continue;
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            continue;
        // A module without the entry is closed, and the next candidate is tried.
        if (void* address = ::dlsym(handle, entry))
            return address;
        ::dlclose(handle);
    }
    return nullptr;
}
