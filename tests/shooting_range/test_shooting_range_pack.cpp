// The generated pack's shooting range pictures read by Pillow (a decoder no one here
// wrote): flower corners transparent, the bonus pack's mirrored pictures lopsided, the
// watch's dial under the hand's pivot, the wheel's visible quarter.
#include "games/shooting_range/ShootingRangeGame.h"
#include "app/loader/VelmoriaAssetsUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace shooting_range_pack_test {

namespace sr = velmoria::games::shooting_range;
namespace fs = std::filesystem;

TEST(ShootingRangePack, PicturesAgreeWithTheCode) {
    const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    fs::path pack;
    for (const auto& e : fs::directory_iterator(bundle / "download"))
        if (e.path().extension() == ".zip" && e.path().filename().string().rfind("cs_", 0) == 0) pack = e.path();
    ASSERT_FALSE(pack.empty());
    const fs::path dir = fs::temp_directory_path() / ("velmoria-shooting-pack-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    velmoria::loader::VelmoriaAssetsUtil::unzip(pack, dir);
    // The pictures the bonus pack shows mirrored.
    std::set<int> lopsided;
    for (const sr::TextureType* t : sr::TextureType::FLOWERS_LEVEL_BONUS)
        if (t->isFlipped()) lopsided.insert(std::stoi(t->getResource().toUtf8().substr(std::string("flowers/bonus/").size())));
    std::string list;
    for (int n : lopsided) list += (list.empty() ? "" : ",") + std::to_string(n);
    const char* source = std::getenv("VELMORIA_SOURCE_DIR");
    const std::string script = source ? std::string(source) + "/tests/shooting_range/check_shooting_pack.py"
                                      : (fs::path(__FILE__).parent_path() / "check_shooting_pack.py").string();
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string command = python + " '" + script + "' '" + dir.string() + "' '" + list + "' " +
                                std::to_string(sr::actors::Watch::HAND_X + 8) + " " +
                                std::to_string(sr::actors::Watch::HAND_Y + sr::actors::Watch::HAND_ORIGIN_Y) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) out += line;
    const int status = ::pclose(pipe);
    fs::remove_all(dir);
    EXPECT_EQ(list, "1,4,5,8");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "ok\n");
}

}  // namespace shooting_range_pack_test
