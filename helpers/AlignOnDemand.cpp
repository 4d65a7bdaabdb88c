/*
 * Finds the alignment module in the folder of the running program, loads it with dlopen, looks its
 * entry up by name and passes the call and its result straight through.
 */
#include "AlignOnDemand.h"

#include "AlignModule.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <dlfcn.h>

namespace quillory::helpers {

namespace {

std::string ModulePath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return ((error ? std::filesystem::path() : self.parent_path()) / kAlignModuleFile).string();
}

}  // namespace

std::optional<Placement> AlignToPageOnDemand(Raster& scan, const std::string& maskPath, double scanPerPage, int factor)
{
    const std::string path = ModulePath();
    // Never closed: OpenCV's libraries under it end with the program.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = module ? dlsym(module, kAlignModuleEntry) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "fi_c44: cannot load the alignment \"%s\": %s\n", path.c_str(), dlerror());
        return std::nullopt;
    }
    // dlsym returns a bare address, so nothing here checks the signature: the module's entry and
    // AlignModuleEntry must be changed together.
    return reinterpret_cast<AlignModuleEntry>(entry)(scan, maskPath, scanPerPage, factor);
}

}  // namespace quillory::helpers
