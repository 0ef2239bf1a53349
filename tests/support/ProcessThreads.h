#pragma once
// The threads of this process by name (the kernel's, at most 15 characters).

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmoria::test {

inline std::vector<std::string> processThreadNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    return names;
}

}  // namespace velmoria::test
