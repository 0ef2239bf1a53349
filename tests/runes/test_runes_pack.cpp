// The generated pack's runes pictures read by Pillow (a decoder no one here wrote):
// mirror runes differ from their mirror images, look-alike groups share their mark,
// corners are transparent, and the time bar's regions have the code's sizes.
#include "games/runes/RunesGame.h"
#include "app/loader/VelmoriaAssetsUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace runes_pack_test {

using namespace velmoria::games::runes;
namespace fs = std::filesystem;

std::string list(RuneDefinition::Pool pool) {
    std::string out;
    for (const RuneDefinition* r : pool) out += (out.empty() ? "" : ",") + std::to_string(r->ordinal() + 1);
    return out;
}

TEST(RunesPack, PicturesAgreeWithTheCode) {
    const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    fs::path pack;
    for (const auto& e : fs::directory_iterator(bundle / "download"))
        if (e.path().extension() == ".zip" && e.path().filename().string().rfind("cs_", 0) == 0) pack = e.path();
    ASSERT_FALSE(pack.empty());
    const fs::path dir = fs::temp_directory_path() / ("velmoria-runes-pack-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    velmoria::loader::VelmoriaAssetsUtil::unzip(pack, dir);
    const std::string groups = list(RuneDefinition::GROUP1()) + ";" + list(RuneDefinition::GROUP2()) + ";" +
                               list(RuneDefinition::GROUP3());
    // CTest names the source tree; run by hand, the script lies beside this file.
    const char* source = std::getenv("VELMORIA_SOURCE_DIR");
    const std::string script = source ? std::string(source) + "/tests/runes/check_runes_pack.py"
                                      : (fs::path(__FILE__).parent_path() / "check_runes_pack.py").string();
    // Debian's interpreter, which has Pillow; another one first on the path may not.
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string command = python + " '" + script + "' '" +
                                dir.string() + "' '" + list(RuneDefinition::MIRROR_RUNES()) + "' '" + groups +
                                "' 48x112 64x128 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) out += line;
    const int status = ::pclose(pipe);
    fs::remove_all(dir);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "ok\n");
}

}  // namespace runes_pack_test
