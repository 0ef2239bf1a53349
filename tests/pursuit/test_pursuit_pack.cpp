// The generated pack's pursuit maps read by Pillow (a decoder no one here wrote), cut
// into the pieces of every difficulty's grid: each piece shows which way is up (roofs
// over walls, crowns over trunks), so that a turned piece looks turned.
#include "games/pursuit/helper/MapLook.h"
#include "games/pursuit/helper/PursuitHelpers.h"
#include "games/pursuit/model/Maps.h"
#include "tests/runes/pack_check_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace pursuit_pack_test {

using namespace velmoria::games::pursuit;

std::string hex(uint32_t rgba) {
    char s[8];
    std::snprintf(s, sizeof s, "%06x", rgba >> 8);
    return s;
}

template <size_t N>
std::string list(const uint32_t (&colours)[N]) {
    std::string out;
    for (uint32_t c : colours) out += (out.empty() ? "" : ",") + hex(c);
    return out;
}

TEST(PursuitPack, EveryPieceOfEveryMapShowsWhichWayIsUp) {
    std::string maps, columns;
    for (const Maps* map : Maps::values()) maps += (maps.empty() ? "" : ",") + TextureHelper::getMapRegionName(*map).toUtf8();
    std::set<int32_t> sizes(std::begin(GameRulesHelper::COLUMNS_FOR_DIFFICULTY), std::end(GameRulesHelper::COLUMNS_FOR_DIFFICULTY));
    for (int32_t c : sizes) columns += (columns.empty() ? "" : ",") + std::to_string(c);
    const std::string tops = list(map_look::ROOFS) + "," + hex(map_look::TREE);
    const std::string bottoms = list(map_look::WALLS) + "," + hex(map_look::TRUNK);
    const auto check = reaction_test::runPackCheck("tests/pursuit/check_pursuit_maps.py",
                                                   "'" + maps + "' " + columns + " " + tops + " " + bottoms);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "ok\n");
}

}  // namespace pursuit_pack_test
