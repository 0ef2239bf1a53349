// The generated pack's shooting range pictures read by Pillow (a decoder no one here
// wrote): flower corners transparent, the bonus pack's mirrored pictures lopsided, the
// watch's dial under the hand's pivot, the wheel's visible quarter.
#include "games/shooting_range/ShootingRangeGame.h"
#include "tests/runes/pack_check_support.h"

#include <gtest/gtest.h>

#include <set>

namespace shooting_range_pack_test {

namespace sr = velmoria::games::shooting_range;

TEST(ShootingRangePack, PicturesAgreeWithTheCode) {
    // The pictures the bonus pack shows mirrored.
    std::set<int> lopsided;
    for (const sr::TextureType* t : sr::TextureType::FLOWERS_LEVEL_BONUS)
        if (t->isFlipped()) lopsided.insert(std::stoi(t->getResource().toUtf8().substr(std::string("flowers/bonus/").size())));
    std::string list;
    for (int n : lopsided) list += (list.empty() ? "" : ",") + std::to_string(n);
    const auto check = reaction_test::runPackCheck(
        "tests/shooting_range/check_shooting_pack.py",
        "'" + list + "' " + std::to_string(sr::actors::Watch::HAND_X + 8) + " " +
            std::to_string(sr::actors::Watch::HAND_Y + sr::actors::Watch::HAND_ORIGIN_Y));
    EXPECT_EQ(list, "1,4,5,8");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "ok\n");
}

}  // namespace shooting_range_pack_test
