/*
 * Holds the fixed numbers, text keys and sound paths of the runes game as compile-time constants,
 * with the tables read by a zero-based round index.
 */
#pragma once
// Constants of the runes game and its per-round tables (index: round 0 to 11).

#include <array>
#include <cstdint>

namespace velmoria::games::runes {

struct RunesGameProperties {
    using RoundTable = std::array<int32_t, 12>;
    static constexpr const char16_t* SCORE_TOTAL = u"score_total";
    static constexpr const char16_t* WRONG_RUNES = u"wrong_runes";
    static constexpr int32_t GAME_TIME = 15;
    static constexpr int32_t GAME_ROUNDS = 12;
    static constexpr int32_t RUNES_TO_FIND_TOTAL = 44;
    static constexpr const char16_t* MFX_PATH = u"common/sfx/";
    static constexpr const char16_t* RESULT_TEXT_SUMMARY = u"game_runes_stats";
    // In every round the three group tables are at least as large as RUNES_TO_FIND: round 9 has 5,
    // 6 and 5 groups against 5. Keep twelve values in each table, since a shorter list compiles
    // and fills the rest with zeros.
    static constexpr RoundTable GROUPS_EASY{2, 2, 3, 3, 4, 4, 4, 4, 5, 5, 6, 6};
    static constexpr RoundTable GROUPS_MEDIUM{3, 3, 4, 4, 4, 4, 5, 5, 6, 6, 6, 6};
    static constexpr RoundTable GROUPS_HARD{2, 2, 3, 3, 4, 4, 4, 4, 5, 5, 6, 6};
    static constexpr RoundTable BIG_GROUPS_ON_ROUND{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    static constexpr RoundTable RUNES_COUNT{6, 7, 8, 9, 10, 11, 11, 12, 13, 13, 14, 15};
    static constexpr RoundTable RUNES_TO_FIND{2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 5, 6};
    static constexpr std::array<const char16_t*, 4> RESULT_SOUNDS{
        u"common/sfx/result_0.mp3", u"common/sfx/result_1.mp3", u"common/sfx/result_2.mp3",
        u"common/sfx/result_3.mp3"};
    static constexpr std::array<const char16_t*, 4> RESULT_TEXT{u"game_runes_result_0", u"game_runes_result_1",
                                                                u"game_runes_result_2", u"game_runes_result_3"};

    static constexpr int32_t sum(const RoundTable& t) {
        int32_t s = 0;
        for (int32_t v : t) s += v;
        return s;
    }
};

// 2+2+3+3+3+3+4+4+4+5+5+6 = 44. Changing a round's number without the total stops the build.
static_assert(RunesGameProperties::sum(RunesGameProperties::RUNES_TO_FIND) == RunesGameProperties::RUNES_TO_FIND_TOTAL);

}  // namespace velmoria::games::runes
