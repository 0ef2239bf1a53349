#pragma once
// Existence tests that never throw (links followed, as the file checks of the pack
// process expect).

#include <filesystem>
#include <sys/stat.h>

namespace velmoria::loader::paths {

inline bool present(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

inline bool isDirectory(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace velmoria::loader::paths
