/*
 * Gathers the fixed tables from which the difficulty rows take their evidence and obstacle lists,
 * next to plain constants for heights, speeds, frame times and results. Everything is constexpr,
 * and the lists store only addresses of GameObjectDefinition rows, so they are ready before those
 * rows are constructed. Nothing may read through these pointers until that construction has run.
 */
#pragma once
// The attention game's shared constant tables: evidence to collect and obstacles per
// difficulty, travel heights, speeds, frame times, result texts and sounds.

#include "games/attention/model/GameObjectDefinition.h"

#include <array>

namespace velmoria::games::attention {

struct AttentionGameProperties {
    using O = GameObjectDefinition;
    static constexpr const char16_t* SCORE_TOTAL = u"score_total";

    // Board order.
    static constexpr std::array<PickupRule, 3> PICKUP_RULES_EASY{
        {{O::KEY, 9}, {O::DOCUMENTS, 12}, {O::FINGER, 9}}};
    // Four kinds here against three in the other lists, for 8 + 9 + 7 + 8 = 32 pieces in all; easy
    // asks for 30, hard and bonus for 35 each.
    static constexpr std::array<PickupRule, 4> PICKUP_RULES_MEDIUM{
        {{O::KEY, 8}, {O::MUGSHOT, 9}, {O::MAGNIFIER, 7}, {O::BAG, 8}}};
    static constexpr std::array<PickupRule, 3> PICKUP_RULES_HARD{
        {{O::FINGER, 12}, {O::BAG, 12}, {O::FOOTPRINT, 11}}};
    static constexpr std::array<PickupRule, 3> PICKUP_RULES_BONUS{
        {{O::KEY, 11}, {O::BAG, 12}, {O::DOCUMENTS, 12}}};

    static constexpr std::array<const O*, 3> OBSTACLES_EASY{&O::BANANA, &O::BOMB, &O::TRAP};
    // A copy of the easy array, so a change to the easy obstacles changes medium too.
    static constexpr std::array<const O*, 3> OBSTACLES_MEDIUM = OBSTACLES_EASY;
    static constexpr std::array<const O*, 2> OBSTACLES_HARD{&O::BOMB, &O::TRAP};
    static constexpr std::array<const O*, 3> OBSTACLES_BONUS{&O::CHIMNEY, &O::NEST, &O::WIND_INDICATOR};

    // The PositionDefinition rows carry the same 0, 230 and 320 as literals of their own, so a
    // change here does not reach them.
    static constexpr float POSITION_BOTTOM = 0, POSITION_MID = 230, POSITION_TOP = 320;
    static constexpr float POSITION_BOTTOM_MOBILE = 0, POSITION_MID_MOBILE = 230, POSITION_TOP_MOBILE = 320;
    // Shares of the viewport height at which the bonus scene hangs its balloons.
    static constexpr float POSITION_BOTTOM_BONUS = 0.3f, POSITION_MIDDLE_BONUS = 0.6f, POSITION_TOP_BONUS = 0.75f;

    // The difficulty rows write these times and the speeds below as literals; the bonus row uses
    // the medium figures.
    static constexpr float ANIMATION_FRAME_DURATION_EASY = 0.062f, ANIMATION_FRAME_DURATION_MEDIUM = 0.055f,
                           ANIMATION_FRAME_DURATION_HARD = 0.05f;
    static constexpr float BACKGROUND_SPEED_EASY = 130, BACKGROUND_SPEED_MEDIUM = 150, BACKGROUND_SPEED_HARD = 140;
    static constexpr float FOREGROUND_SPEED_EASY = 250, FOREGROUND_SPEED_MEDIUM = 300, FOREGROUND_SPEED_HARD = 400;

    // Texts and sounds both run from 0 to 3, the same range as the hearts left, which start at
    // INITIAL_HEALTH = 3 and stop at 0.
    static constexpr std::array<const char16_t*, 4> RESULT_TEXT{
        u"game_attention_result_0", u"game_attention_result_1", u"game_attention_result_2",
        u"game_attention_result_3"};
    static constexpr const char16_t* RESULT_TEXT_SUMMARY = u"game_attention_stats";
    static constexpr std::array<const char16_t*, 4> RESULT_SOUNDS{
        u"common/sfx/result_0.mp3", u"common/sfx/result_1.mp3", u"common/sfx/result_2.mp3",
        u"common/sfx/result_3.mp3"};
};

}  // namespace velmoria::games::attention
