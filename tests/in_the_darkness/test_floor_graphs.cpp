// Floors of many seeds at every difficulty, dumped as JSON and checked with networkx
// (check_floor_graphs.py): reachability, goal, key, stairs and repeatability.
#include "app/framework/random/VelmoriaRandom.h"
#include "app/shell/Log.h"
#include "games/in_the_darkness/map/MapGenerator.h"
#include "games/in_the_darkness/model/TileType.h"
#include "games/in_the_darkness/rules/ActionRules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace test_floor_graphs {

using namespace velmoria::in_the_darkness;
using velmoria::framework::VelmoriaRandom;

// Turns the engine's UTF-16 names into UTF-8 for the JSON. Nothing is escaped on the way, so a
// name holding a quote or a backslash would break the dump.
std::string str(const ruv::String& s) { return ruv::utf16ToUtf8(s.view()); }

// The key flag is what the caller asked of the generator, not a look at the tiles, so the dump
// carries both the request and the objects actually placed.
std::string floorJson(const TileMap& map, bool key) {
    std::string j = "{\"start\":[" + std::to_string(map.getMapStartPosition().positionX) + "," +
                    std::to_string(map.getMapStartPosition().positionY) + "],\"finish\":[" +
                    std::to_string(map.getMapFinishPosition().positionX) + "," +
                    std::to_string(map.getMapFinishPosition().positionY) + "],\"key\":" + (key ? "true" : "false") +
                    ",\"tiles\":[";
    for (int32_t x = 0; x < map.getMapXSize(); ++x)
        for (int32_t y = 0; y < map.getMapYSize(); ++y) {
            // Each cell has to hold a room, since the pointer is used unchecked; a wall is a room
            // too, listed under its own kind.
            Tile* t = map.getTileAtPosition(x, y);
            if (x || y) j += ",";
            j += "[" + std::to_string(x) + "," + std::to_string(y) + ",\"" + str(t->getTileType().name()) + "\",\"" +
                 (t->getMapObject() ? str(t->getMapObject()->getMapObjectType().name()) : "") + "\"]";
        }
    return j + "]}";
}

// The floors of one game, as JSON, and the most attempts any floor needed.
std::string houseJson(const DaZozUvodudadDifficulty& d, int64_t seed, int32_t& attempts) {
    // One random runs through all floors of the house, so the draws of a floor depend on those
    // before it: floors must be built from the bottom up to repeat for a seed.
    VelmoriaRandom random(seed);
    const int32_t X = d.getMap().getSizeX(), Y = d.getMap().getSizeY();
    MapGenerator generator(random, MapContext::forSize(X, Y));
    const bool key = d.hasDifficultyActionType(DaZozUvodudadActionType::KEY);
    std::string j = "[";
    ruv::Ref<TileMap> below;
    for (int32_t f = 0; f < d.getFloorCount(); ++f) {
        const bool last = f == d.getFloorCount() - 1;
        // Each floor grows from the finish room of the one below, the first from null. With two
        // floors the first gets STAIRS and perhaps the key, the second SAFE and no key; a single
        // floor is first and last at once and gets SAFE with the key.
        auto map = generator.prepareMap(below ? below->getTileAtPosition(below->getMapFinishPosition()) : nullptr, X, Y,
                                        last ? MapObjectType::SAFE : MapObjectType::STAIRS, key && f == 0);
        // Only ever raised, so the caller has to start it at 0 for each house.
        attempts = std::max(attempts, generator.getLastAttemptCount());
        j += (f ? "," : "") + floorJson(*map, key && f == 0);
        below = map;
    }
    return j + "]";
}

TEST(FloorGraphs, NetworkxAgreesOverManySeeds) {
    using velmoria::shell::Log;
    Log::setLoglevel(Log::VelmoriaLogLevel::ERROR);
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time from writing over each other's
    // dump.
    const fs::path file = fs::temp_directory_path() / ("velmoria-floors-" + std::to_string(::getpid()) + ".json");
    {
        // The stream lives in its own block so that it is flushed and closed before the checker
        // opens the file.
        std::ofstream out(file);
        out << "[";
        bool first = true;
        // Seeds per difficulty; every tenth is built twice to check repeatability.
        const int64_t seeds = 1000;
        for (const DaZozUvodudadDifficulty* d : DaZozUvodudadDifficulty::values()) {
            if (d->isTutorial()) continue;
            for (int64_t seed = 0; seed < seeds; ++seed) {
                int32_t attempts = 0;
                // The dump names the loop's seed, not the one the generator gets: to rebuild house
                // 5, seed the random with 5 * 7919 + 13 = 39608.
                std::string floors = houseJson(*d, seed * 7919 + 13, attempts);
                out << (first ? "" : ",") << "{\"difficulty\":\"" << str(d->name()) << "\",\"seed\":" << seed
                    << ",\"attempts\":" << attempts << ",\"floors\":" << floors;
                // The attempts of the first build are already written, so this second one cannot
                // change the number reported.
                if (seed % 10 == 0) out << ",\"again\":" << houseJson(*d, seed * 7919 + 13, attempts);
                out << "}";
                first = false;
            }
        }
        out << "]";
    }
    Log::setLoglevel(Log::VelmoriaLogLevel::INFO);
    const char* source = std::getenv("VELMORIA_SOURCE_DIR");
    // Without the variable the root is found from this source's own path, three levels up; moving
    // the file to another depth breaks that.
    const fs::path root = source ? fs::path(source) : fs::path(__FILE__).parent_path().parent_path().parent_path();
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // The quotes keep paths with spaces whole, and stderr is joined to stdout so that a Python
    // traceback shows up in the failure message.
    const std::string command = python + " '" + (root / "tests/in_the_darkness/check_floor_graphs.py").string() +
                                "' '" + file.string() + "' " + std::to_string(MapGenerator::MAX_ATTEMPTS) + " 2>&1";
    std::string output;
    // Stays -1 when the pipe cannot be opened, which fails the test instead of passing it
    // unchecked.
    int status = -1;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) output += line;
        status = ::pclose(pipe);
    }
    fs::remove(file);
    EXPECT_EQ(status, 0) << output;
    // Guards against a checker that ends well after reading too little. The number is tied to the
    // 1000 seeds above, times four difficulties, and has to change with either.
    EXPECT_NE(output.find("checked 4000 houses"), std::string::npos) << output;
}

}  // namespace test_floor_graphs
