#pragma once
// Runs a Pillow script of this folder over the generated Czech pack, unpacked into a
// folder of its own: the script's exit status and what it printed.

#include "app/loader/VelmoriaAssetsUtil.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace reaction_test {

inline std::filesystem::path czechPack() {
    namespace fs = std::filesystem;
    const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    for (const auto& e : fs::directory_iterator(bundle / "download"))
        if (e.path().extension() == ".zip" && e.path().filename().string().rfind("cs_", 0) == 0) return e.path();
    return {};
}

struct PackCheck {
    int status = -1;
    std::string output;
};

// `script` is relative to the source tree (CTest names it; by hand, it is found from
// this header's place); `arguments` follow the unpacked folder, already quoted.
inline PackCheck runPackCheck(const std::string& script, const std::string& arguments) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("velmoria-pack-check-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    velmoria::loader::VelmoriaAssetsUtil::unzip(czechPack(), dir);
    const char* source = std::getenv("VELMORIA_SOURCE_DIR");
    const fs::path root = source ? fs::path(source) : fs::path(__FILE__).parent_path().parent_path().parent_path();
    // Debian's interpreter, which has Pillow; another one first on the path may not.
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string command =
        python + " '" + (root / script).string() + "' '" + dir.string() + "' " + arguments + " 2>&1";
    PackCheck result;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) result.output += line;
        result.status = ::pclose(pipe);
    }
    fs::remove_all(dir);
    return result;
}

}  // namespace reaction_test
