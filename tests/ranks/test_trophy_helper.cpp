// The hall of fame's tables: trophy picture names, heap pictures by star total, the
// mouse's remark lists, name lookups, the trophies a game can award and the two
// placement tables.
#include "app/model/definitions/GameDefinition.h"
#include "app/ranks/TrophyDefinitions.h"
#include "app/ranks/TrophyHelper.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace velmoria::test {
namespace {

using ranks::TrophyHelper;
using Heap = TrophyHelper::TrophyHeapAssets;
using Mouse = TrophyHelper::MouseTexts;

TEST(TrophyHelperNames, PicturePathsFollowTheNameKey) {
    // The type becomes the last part of the name and the ranked variant only adds a directory. The
    // key is not looked up: the "x" below belongs to no trophy and still gives a path.
    EXPECT_EQ(TrophyHelper::getFullPath(u"robbery_1_finished", TrophyHelper::TrophyType::FULL),
              ruv::String(u"trophy/trophy_robbery_1_finished_full"));
    EXPECT_EQ(TrophyHelper::getRankedFullPath(u"robbery_1_finished", TrophyHelper::TrophyType::EMPTY),
              ruv::String(u"trophy/ranked/trophy_robbery_1_finished_empty"));
    EXPECT_EQ(TrophyHelper::getFullPath(u"x", TrophyHelper::TrophyType::SMALL), ruv::String(u"trophy/trophy_x_small"));
    // Every trophy, three types each, no name twice; the small picture is the rows' own.
    const auto names = TrophyHelper::getTrophyNamesList();
    // 84 trophies times three picture types make 252. Putting the names into a set drops repeats,
    // so an equal size means that each name is different.
    EXPECT_EQ(names.size(), 252u);
    EXPECT_EQ(std::set<ruv::String>(names.begin(), names.end()).size(), 252u);
    for (const auto& trophy : TrophyHelper::allTrophies())
        EXPECT_EQ(TrophyHelper::getFullPath(trophy->getTrophyNameKey(), TrophyHelper::TrophyType::SMALL),
                  trophy->getSmallPicture());
}

TEST(TrophyHelperHeap, PictureByStarTotal) {
    struct Case {
        int32_t stars;
        const char16_t* plain;
        const char16_t* ranked;
    };
    // The picture is that of the highest step not above the total, so 14 stays at 10 and 15 moves
    // on. The steps are uneven: 199 still shows 160 and 699 shows 650. Totals outside the table
    // take the nearest end, 0 for -1 and 700 for 5000.
    const Case cases[] = {
        {0, u"trophy/trophyheap/0", u"trophy/trophyheap/ranked/0"},
        {1, u"trophy/trophyheap/1", u"trophy/trophyheap/ranked/1"},
        {10, u"trophy/trophyheap/10", u"trophy/trophyheap/ranked/10"},
        {11, u"trophy/trophyheap/10", u"trophy/trophyheap/ranked/10"},
        {14, u"trophy/trophyheap/10", u"trophy/trophyheap/ranked/10"},
        {15, u"trophy/trophyheap/15", u"trophy/trophyheap/ranked/15"},
        {199, u"trophy/trophyheap/160", u"trophy/trophyheap/ranked/160"},
        {699, u"trophy/trophyheap/650", u"trophy/trophyheap/ranked/650"},
        {700, u"trophy/trophyheap/700", u"trophy/trophyheap/ranked/700"},
        {5000, u"trophy/trophyheap/700", u"trophy/trophyheap/ranked/700"},
        {-1, u"trophy/trophyheap/0", u"trophy/trophyheap/ranked/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        EXPECT_EQ(Heap::forStarCount(c.stars).getTrophyHeapAssetName(false), ruv::String(c.plain));
        EXPECT_EQ(Heap::forStarCount(c.stars).getTrophyHeapAssetName(true), ruv::String(c.ranked));
    }
    EXPECT_EQ(Heap::values().size(), 31u);
    EXPECT_EQ(Heap::HALLOFFAME_TROPHYHEAP_700.name(), ruv::String(u"HALLOFFAME_TROPHYHEAP_700"));
    // The constant's name pads the number to two digits; the star count is the plain 5.
    EXPECT_EQ(Heap::HALLOFFAME_TROPHYHEAP_05.getStarCount(), 5);
}

// Asks repeatedly with the same count and writes "-" where no remark is left. Each remark given is
// used up in counters that outlive the call, so draining changes what later calls return.
std::vector<std::string> drain(int32_t count, int32_t times) {
    std::vector<std::string> said;
    for (int32_t i = 0; i < times; ++i) {
        auto text = Mouse::getMouseText(count);
        said.push_back(text ? text->toUtf8() : "-");
    }
    return said;
}

TEST(TrophyHelperMouse, RemarksByHeldTrophies) {
    struct Case {
        int32_t count;
        std::vector<std::string> said;
    };
    // The count picks the list with the highest start not above it: 25 still uses the list of 24
    // and 26 has its own. Counts below zero fall to the first list and 84 stays with the last. A
    // list is said once in order and does not start over, which the two dashes after the four
    // remarks for 0 show.
    const Case cases[] = {
        {0, {"mouse_0_1", "mouse_0_2", "mouse_0_3", "mouse_0_4", "-", "-"}},
        {3, {"mouse_0_1", "mouse_0_2"}},
        {4, {"mouse_4_1", "-"}},
        {5, {"mouse_4_1", "-"}},
        {25, {"mouse_24_1", "-"}},
        {26, {"mouse_26_1", "mouse_26_2", "mouse_26_3", "-"}},
        {46, {"mouse_46_1", "mouse_46_2", "mouse_46_3", "-"}},
        {84, {"mouse_46_1", "mouse_46_2", "mouse_46_3", "-"}},
        {-5, {"mouse_0_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Without this reset the case for 3 would find its list already used up by the case for 0.
        Mouse::resetAllTextCounters();
        EXPECT_EQ(drain(c.count, static_cast<int32_t>(c.said.size())), c.said);
    }
    // A used-up list is not refilled from a lower one, and the counters are shared
    // until reset.
    Mouse::resetAllTextCounters();
    // The answer is ignored; the call only uses up the single remark that 4 and 5 share. The next
    // line then gets nothing for 4, while the list for 0 is untouched.
    drain(5, 1);
    EXPECT_EQ(drain(4, 1), std::vector<std::string>{"-"});
    EXPECT_EQ(drain(0, 1), std::vector<std::string>{"mouse_0_1"});
    Mouse::resetAllTextCounters();
    EXPECT_EQ(drain(5, 1), std::vector<std::string>{"mouse_4_1"});
    EXPECT_EQ(Mouse::values().size(), 20u);
}

TEST(TrophyHelperLookup, NamesAndGames) {
    auto robbery = TrophyHelper::getTrophyDefinitionByName(u"ROBBERY_PLAY1");
    ASSERT_TRUE(robbery);
    // The helper returns the very row of the table and not a copy, so addresses are compared.
    EXPECT_EQ(robbery.get(), &ranks::GameTrophyDefinition::valueOf(u"ROBBERY_PLAY1"));
    auto days = TrophyHelper::getTrophyDefinitionByName(u"CONSECUTIVELY_DAYSBACK_3");
    ASSERT_TRUE(days);
    EXPECT_EQ(days.get(), &ranks::UserTrophyDefinition::valueOf(u"CONSECUTIVELY_DAYSBACK_3"));
    // Unlike valueOf in the tables, this lookup answers an unknown or empty name with nothing
    // instead of raising, so its callers have to test the result.
    EXPECT_FALSE(TrophyHelper::getTrophyDefinitionByName(u"NO_SUCH_TROPHY"));
    EXPECT_FALSE(TrophyHelper::getTrophyDefinitionByName(ruv::String()));

    std::vector<std::string> names;
    for (const auto& t : TrophyHelper::getPossibleTrophiesForGame(model::definitions::GameDefinition::PROTOCOL))
        names.push_back(t->name().toUtf8());
    // The user trophies come first here and the game's own after them, the reverse of what
    // TrophyCatalog returns for the same question. Positions cannot be carried over from one list
    // to the other.
    const std::vector<std::string> expected = {
        "CONSECUTIVELY_DAYSBACK_3", "CONSECUTIVELY_DAYSBACK_5", "CONSECUTIVELY_DAYSBACK_8",
        "ONEDAYALLGAMES_0STARS", "CONSECUTIVELYALLGAMES_MEDIUMDIFFICULTY", "CONSECUTIVELYALLGAMES_HARDDIFFICULTY",
        "PROTOCOL_PLAY1", "PROTOCOL_PLAY2", "PROTOCOL_PLAY3", "PROTOCOL_DIFF1", "PROTOCOL_DIFF2", "PROTOCOL_BONUS"};
    EXPECT_EQ(names, expected);
}

TEST(TrophyHelperPlacement, BothWallsPlaceEveryTrophyWithinTheirRanges) {
    const auto all = TrophyHelper::allTrophies();
    ASSERT_EQ(all.size(), 84u);
    // Index 0 is the ordinary wall and index 1 the ranked one. The starting values lie beyond both
    // ends of the walls, so the first trophy replaces them.
    float minX[2] = {100, 100}, maxX[2] = {0, 0};
    for (const auto& trophy : all) {
        SCOPED_TRACE(trophy->name().toUtf8());
        for (int ranked = 0; ranked < 2; ++ranked) {
            auto p = TrophyHelper::trophyProperties(*trophy, ranked == 1);
            ASSERT_TRUE(p);
            minX[ranked] = std::min(minX[ranked], p->first);
            maxX[ranked] = std::max(maxX[ranked], p->first);
            // The third value has its own range on each wall, 0.5 to 1.0 on the ordinary one and
            // 0.6 to 0.8 on the ranked one.
            EXPECT_GE(p->third, ranked ? 0.6f : 0.5f);
            EXPECT_LE(p->third, ranked ? 0.8f : 1.0f);
        }
        // The bonus trophies stand together at the right end of the ordinary wall.
        const bool bonus = trophy->name().toUtf8().ends_with("_BONUS");
        // The limits 9.96 and 9.6 leave a gap between the two groups, so an ordinary trophy moved
        // in among the bonus ones fails here.
        if (bonus) EXPECT_GE(TrophyHelper::trophyProperties(*trophy, false)->first, 9.96f);
        else EXPECT_LE(TrophyHelper::trophyProperties(*trophy, false)->first, 9.6f);
    }
    // These are the exact outermost positions and not just bounds. Moving the first or last trophy
    // of a wall, even inward, means changing the number here too.
    EXPECT_FLOAT_EQ(minX[0], 0.6f);
    EXPECT_FLOAT_EQ(maxX[0], 11.05f);
    EXPECT_FLOAT_EQ(minX[1], 0.7f);
    EXPECT_FLOAT_EQ(maxX[1], 10.89f);
    auto robbery = TrophyHelper::trophyProperties(*TrophyHelper::getTrophyDefinitionByName(u"ROBBERY_PLAY1"), false);
    EXPECT_FLOAT_EQ(robbery->first, 2.4f);
    EXPECT_FLOAT_EQ(robbery->second, 0.4f);
}

}  // namespace
}  // namespace velmoria::test
