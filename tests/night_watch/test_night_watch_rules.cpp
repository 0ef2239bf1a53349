// The night watch's tables, solutions and checks.
#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "games/night_watch/helper/NightWatchRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace test_night_watch_rules {

using namespace velmoria::games::night_watch;
using velmoria::framework::VelmoriaRandom;
using velmoria::model::definitions::GameDifficulty;

// One expected row of the difficulty table. The pointer fields are compared by address, so the
// code under test has to hand back the shared static objects; an equal copy would fail.
struct Row {
    const NightWatchDifficulty* row;
    const GameDifficulty* difficulty;
    // The difficulty whose setup this one borrows. It differs from the row's own difficulty only
    // for BONUS, which reuses HARD and so has the same 32 windows.
    const GameDifficulty* reuses;
    int32_t rounds, windows;
    // Lit time in the first and in the last round. For EASY the time falls from 1.5 in round 0 to
    // 0.76667 in round 11.
    float maxLit, lastLit;
    const WindowTypeDefinition* target;
    // Shadowed windows summed over all rounds, not per round: 0 for the three plain difficulties,
    // 73 across the 20 rounds of BONUS.
    int32_t distractionSum;
};

TEST(NightWatchRules, DifficultyRows) {
    const Row rows[] = {
        {&NightWatchDifficulty::EASY, &GameDifficulty::EASY, &GameDifficulty::EASY, 12, 16, 1.5f, 0.76667f,
         &WindowTypeDefinition::EMPTY, 0},
        {&NightWatchDifficulty::MEDIUM, &GameDifficulty::MEDIUM, &GameDifficulty::MEDIUM, 12, 24, 1.5f, 0.76667f,
         &WindowTypeDefinition::EMPTY, 0},
        {&NightWatchDifficulty::HARD, &GameDifficulty::HARD, &GameDifficulty::HARD, 12, 32, 1.5f, 0.76667f,
         &WindowTypeDefinition::EMPTY, 0},
        {&NightWatchDifficulty::BONUS, &GameDifficulty::BONUS, &GameDifficulty::HARD, 20, 32, 2.5f, 1.265f,
         &WindowTypeDefinition::SHADOWED, 73},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row->name().toUtf8());
        EXPECT_EQ(&NightWatchDifficulty::getNightWatchDifficultyForGameDifficulty(*r.difficulty), r.row);
        EXPECT_EQ(&r.row->getReusesGameDifficulty(), r.reuses);
        EXPECT_EQ(r.row->getNumberOfRounds(), r.rounds);
        EXPECT_EQ(r.row->getTotalNumberOfWindows(), r.windows);
        // The layout must hold exactly one position per window, because window numbers are used as
        // indexes into it.
        EXPECT_EQ(static_cast<int32_t>(r.row->getWindowsPositions().size()), r.windows);
        EXPECT_EQ(&r.row->getTargetTypeDefinition(), r.target);
        EXPECT_FLOAT_EQ(GameRulesHelper::getCurrentLidTime(*r.row, 0), r.maxLit);
        // Rounds count from 0, so the last one is rounds - 1. The expected values are rounded to
        // five decimals, hence a tolerance instead of an exact float match.
        EXPECT_NEAR(GameRulesHelper::getCurrentLidTime(*r.row, r.rounds - 1), r.lastLit, 1e-4f);
        int32_t distractions = 0;
        for (int32_t i = 0; i < r.rounds; ++i) {
            EXPECT_GE(r.row->getNumberOfWindowsLightenedInCurrentRound(i), 1);
            distractions += r.row->getNumberOfWindowsShadowedInCurrentRound(i);
        }
        EXPECT_EQ(distractions, r.distractionSum);
        // The index r.rounds is one past the last round, 12 for EASY. It has to throw, not yield a
        // count for a round that does not exist.
        EXPECT_THROW(r.row->getNumberOfWindowsLightenedInCurrentRound(r.rounds), ruv::IndexError);
    }
    // TUTORIAL has no row, and the lookup must say so by throwing and not fall back to another
    // difficulty.
    EXPECT_THROW(NightWatchDifficulty::getNightWatchDifficultyForGameDifficulty(GameDifficulty::TUTORIAL),
                 ruv::ArgumentError);
}

TEST(NightWatchRules, LayoutsAndColourKeys) {
    // The fixed points of the house pictures.
    EXPECT_EQ(TextureHelper::sixteenWindowsProperties()[0], (WindowPosition{27, 81}));
    EXPECT_EQ(TextureHelper::sixteenWindowsProperties()[15], (WindowPosition{864, 295}));
    EXPECT_EQ(TextureHelper::twentyFourWindowsPositions()[3], (WindowPosition{500, 392}));
    EXPECT_EQ(TextureHelper::twentyFourWindowsPositions()[6], (WindowPosition{374, 207}));
    EXPECT_EQ(TextureHelper::twentyFourWindowsPositions()[23], (WindowPosition{887, 157}));
    EXPECT_EQ(TextureHelper::thirtyTwoWindowsPositions()[31], (WindowPosition{938, 184}));
    // Every window has a spot of its own (one click-map colour per spot).
    for (const auto* layout : {&TextureHelper::sixteenWindowsProperties(), &TextureHelper::twentyFourWindowsPositions(),
                               &TextureHelper::thirtyTwoWindowsPositions()}) {
        // The set drops duplicates, so its size equals the layout's only when no two windows share
        // a position.
        std::set<std::pair<int32_t, int32_t>> spots;
        for (const auto& p : *layout) spots.insert({p.x, p.y});
        EXPECT_EQ(spots.size(), layout->size());
    }
    const auto& keys = TextureHelper::colorKeys();
    // Keys must be distinct, or the lookup from colour to window could not return the right index
    // for both owners of a shared colour.
    EXPECT_EQ(std::set<uint32_t>(keys.begin(), keys.end()).size(), keys.size());
    EXPECT_EQ(keys[0], 0x6e7882ffu);
    for (int32_t i = 0; i < TextureHelper::KEY_COUNT; ++i) EXPECT_EQ(TextureHelper::windowForColor(keys[i]), i);
    EXPECT_EQ(TextureHelper::windowForColor(0xff0000feu), std::nullopt) << "alpha must match too";
    EXPECT_EQ(TextureHelper::windowForColor(0x000000ffu), std::nullopt);
}

TEST(NightWatchRules, PictureAndSoundLists) {
    using V = std::vector<ruv::String>;
    // The two transitions together name pictures 0 to 6 once each, which gives the seven
    // background names expected below. The second list closes the circle by ending on picture 0.
    EXPECT_EQ(TextureHelper::getDaytimeTransitionTextureNames(true),
              (V{u"background/1", u"background/2", u"background/3"}));
    EXPECT_EQ(TextureHelper::getDaytimeTransitionTextureNames(false),
              (V{u"background/4", u"background/5", u"background/6", u"background/0"}));
    EXPECT_EQ(TextureHelper::getBackgroundTexturesNames().size(), 7u);
    const V sounds = NightWatchAssets::getSoundsToLoad();
    // Fatal on a wrong count, since the checks below index up to 7. The order is pinned too: the
    // morning transitions begin at index 2 and the last evening one sits at index 7.
    ASSERT_EQ(sounds.size(), 8u);
    EXPECT_EQ(sounds[0], ruv::String(u"common/sfx/watch_1.mp3"));
    EXPECT_EQ(sounds[2], ruv::String(u"common/sfx/transition_morning_1.mp3"));
    EXPECT_EQ(sounds[7], ruv::String(u"common/sfx/transition_evening_3.mp3"));
    EXPECT_EQ(WindowTypeDefinition::SHADOWED.regionName(5), ruv::String(u"shadows/5"));
}

TEST(NightWatchRules, SolutionsFollowTheSeed) {
    for (const auto* difficulty : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                   &GameDifficulty::BONUS}) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        const auto& row = NightWatchDifficulty::getNightWatchDifficultyForGameDifficulty(*difficulty);
        // Two generators with the same seed, because generating solutions advances the one it is
        // given; reusing a single generator would start the second run from a different state.
        VelmoriaRandom a(77), b(77);
        const auto first = GameSolutionGenerator::generateSolutions(*difficulty, a);
        const auto second = GameSolutionGenerator::generateSolutions(*difficulty, b);
        ASSERT_EQ(static_cast<int32_t>(first.size()), row.getNumberOfRounds());
        for (size_t r = 0; r < first.size(); ++r) {
            const auto& s = first[r];
            EXPECT_EQ(s.getWindowSequence(), second[r].getWindowSequence());
            EXPECT_EQ(s.getDistractionWindowSequence(), second[r].getDistractionWindowSequence());
            EXPECT_EQ(s.getTime(), second[r].getTime());
            // Hours run from 1 to 11, so 12 is never a solution. That matches the eleven outcomes
            // of the hour draw replayed below.
            EXPECT_GE(s.getTime(), 1);
            EXPECT_LE(s.getTime(), 11);
            EXPECT_EQ(static_cast<int32_t>(s.getWindowSequence().size()),
                      row.getNumberOfWindowsLightenedInCurrentRound(static_cast<int32_t>(r)));
            EXPECT_EQ(static_cast<int32_t>(s.getDistractionWindowSequence().size()),
                      row.getNumberOfWindowsShadowedInCurrentRound(static_cast<int32_t>(r)));
            std::set<int32_t> all(s.getWindowSequence().begin(), s.getWindowSequence().end());
            EXPECT_EQ(all.size(), s.getWindowSequence().size());
            // The set already holds the lit windows, so an insert fails both for a distraction
            // that is also lit and for one that repeats. Afterwards it holds both kinds, and the
            // range check below covers them together.
            for (int32_t d : s.getDistractionWindowSequence()) EXPECT_TRUE(all.insert(d).second) << "distraction " << d;
            for (int32_t w : all) EXPECT_LT(w, row.getTotalNumberOfWindows());
        }
        // Each round shuffles every window, then the rest (even with no distraction
        // asked for), then draws the hour: the generator stands where those draws end.
        VelmoriaRandom replay(77);
        // With 16 windows and one lit, a round costs 15 draws for the full shuffle with bounds 16
        // down to 2, 14 for the remaining 15 windows, and one for the hour: 30 in all.
        for (int32_t r = 0; r < row.getNumberOfRounds(); ++r) {
            const int32_t n = row.getTotalNumberOfWindows(), count = row.getNumberOfWindowsLightenedInCurrentRound(r);
            for (int32_t i = n - 1; i >= 1; --i) replay.nextInt(i + 1);
            for (int32_t i = n - count - 1; i >= 1; --i) replay.nextInt(i + 1);
            replay.nextInt(11);
        }
        // Equal next values show that generation consumed the expected draws. An added or skipped
        // draw would shift every later round and change what a given seed plays.
        EXPECT_EQ(a.nextInt(), replay.nextInt());
    }
}

TEST(NightWatchRules, Checks) {
    const Solution s({3, 7}, {}, 4);
    struct Case {
        std::vector<int32_t> selected;
        int32_t hour;
        bool windows, time;
    };
    // Selection order does not matter and extra windows are accepted: {3, 7, 9} still passes
    // because 3 and 7 are both in it. Only a missing lit window fails, as with {3} or an empty
    // selection. Hour 0 does not match the solution's 4.
    const Case cases[] = {
        {{7, 3}, 4, true, true},  {{3, 7, 9}, 4, true, true}, {{3}, 4, false, true},
        {{3, 7}, 0, true, false}, {{1, 2}, 5, false, false},  {{}, 4, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.checkWindows(c.selected), c.windows);
        EXPECT_EQ(s.checkTime(c.hour), c.time);
        // The combined check needs both halves: {3, 7} with hour 0 has the right windows but still
        // fails.
        EXPECT_EQ(s.check(c.selected, c.hour), c.windows && c.time);
    }
    // With no lit windows nothing can be missing, so any selection passes, even one naming window
    // 5.
    EXPECT_TRUE(Solution({}, {}, 2).checkWindows({5}));
}

}  // namespace test_night_watch_rules
