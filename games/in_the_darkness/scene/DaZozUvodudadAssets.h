/*
 * Gives the scene code one place for the names by which it asks for pictures and sounds. It holds
 * constants and no state: single names come first, and the sound groups and the loading list are
 * put together from them, so a changed path is edited once.
 */
#pragma once
// The dark house's asset names: regions of the screen atlas and the sounds the screen loads.

#include <array>

namespace velmoria::in_the_darkness {

// The members are static constexpr and therefore inline, so the header can be included from
// several sources without separate definitions, and no object of the struct is needed.
struct DaZozUvodudadAssets {
    // Region names are written without a file extension, unlike the sound paths further down.
    static constexpr const char16_t* BACKGROUND = u"gfx/background/background";
    static constexpr const char16_t* BACKGROUND_SMALL_MAP = u"gfx/background/background_small_map";
    static constexpr const char16_t* BACKGROUND_LARGE_MAP = u"gfx/background/background_large_map";
    // The card palette does without its background when this region is not found.
    static constexpr const char16_t* BACKGROUND_ACTIONS = u"gfx/background/background_actions";
    static constexpr const char16_t* OBJECT_KEY = u"gfx/objects/key";
    static constexpr const char16_t* OBJECT_SAFE = u"gfx/objects/safe";
    static constexpr const char16_t* OBJECT_STAIRS = u"gfx/objects/stairs";
    // MapWidget turns a room's picture by quarter turns, so one picture can serve a room shape in
    // several directions.
    static constexpr const char16_t* TILE_TILE0 = u"gfx/tiles/tile0";
    static constexpr const char16_t* TILE_TILE1 = u"gfx/tiles/tile1";
    static constexpr const char16_t* TILE_TILE2I = u"gfx/tiles/tile2I";
    static constexpr const char16_t* TILE_TILE2L = u"gfx/tiles/tile2L";
    static constexpr const char16_t* TILE_TILE3 = u"gfx/tiles/tile3";
    static constexpr const char16_t* TILE_TILE4 = u"gfx/tiles/tile4";
    static constexpr const char16_t* OBSTACLE_DOG_ATTACK = u"gfx/obstacles/dog_attack";
    static constexpr const char16_t* OBSTACLE_DOG_SLEEP = u"gfx/obstacles/dog_sleep";
    static constexpr const char16_t* OBSTACLE_DOOR_CLOSED = u"gfx/obstacles/door_closed";
    static constexpr const char16_t* OBSTACLE_DOOR_OPENED = u"gfx/obstacles/door_opened";
    static constexpr const char16_t* CONTROL_ACTUAL = u"gfx/control/actual";
    static constexpr const char16_t* CONTROL_NEXT = u"gfx/control/next";
    static constexpr const char16_t* CONTROL_KEY = u"gfx/control/key";
    static constexpr const char16_t* INFO_CRASH = u"gfx/info/crash";
    static constexpr const char16_t* INFO_SAFE1 = u"gfx/info/safe1";
    static constexpr const char16_t* INFO_SAFE2 = u"gfx/info/safe2";
    static constexpr const char16_t* INFO_START_ARROW = u"gfx/info/start_arrow";
    static constexpr const char16_t* CREATURE_PLAYER_WALK = u"gfx/creature/player_walk";
    // The frame count goes with the picture named just above and has to change with it; walk, jump
    // and crash differ (8, 6 and 7), so one count can't stand for another.
    static constexpr int32_t CREATURE_PLAYER_WALK_FRAMES = 8;
    static constexpr const char16_t* CREATURE_PLAYER_JUMP = u"gfx/creature/player_jump";
    static constexpr int32_t CREATURE_PLAYER_JUMP_FRAMES = 6;
    static constexpr const char16_t* CREATURE_PLAYER_CRASH = u"gfx/creature/player_crash";
    static constexpr int32_t CREATURE_PLAYER_CRASH_FRAMES = 7;

    // Numbered names are variants of one sound. A new variant needs its constant here, a place in
    // its group and a place in GAME_SOUNDS, with both array sizes raised.
    static constexpr const char16_t* SOUND_BARK1 = u"common/sfx/bark1.mp3";
    static constexpr const char16_t* SOUND_BARK2 = u"common/sfx/bark2.mp3";
    static constexpr const char16_t* SOUND_BUMP1 = u"common/sfx/bump1.mp3";
    static constexpr const char16_t* SOUND_BUMP2 = u"common/sfx/bump2.mp3";
    static constexpr const char16_t* SOUND_JUMP1 = u"common/sfx/jump1.mp3";
    static constexpr const char16_t* SOUND_JUMP2 = u"common/sfx/jump2.mp3";
    static constexpr const char16_t* SOUND_STEPS1 = u"common/sfx/steps1.mp3";
    static constexpr const char16_t* SOUND_STEPS2 = u"common/sfx/steps2.mp3";
    static constexpr const char16_t* SOUND_STEPS3 = u"common/sfx/steps3.mp3";
    static constexpr const char16_t* SOUND_DOOR = u"common/sfx/door.mp3";
    static constexpr const char16_t* SOUND_KEY = u"common/sfx/key.mp3";
    static constexpr const char16_t* SOUND_ERROR = u"common/sfx/error.mp3";
    static constexpr const char16_t* SOUND_SAVE = u"common/sfx/safe.mp3";
    // The score sounds are not part of GAME_SOUNDS, so loading that list does not cover them.
    static constexpr const char16_t* SOUND_SCORE_0 = u"common/sfx/score_0.mp3";
    static constexpr const char16_t* SOUND_SCORE_1 = u"common/sfx/score_1.mp3";
    static constexpr const char16_t* SOUND_SCORE_2 = u"common/sfx/score_2.mp3";
    static constexpr const char16_t* SOUND_SCORE_3 = u"common/sfx/score_3.mp3";
    static constexpr const char16_t* SOUND_SCORE_TUTORIAL = u"common/sfx/score_tutorial.mp3";

    // The size is written out by hand. Too many entries for it fail to compile, but too few leave
    // null pointers at the end, which a pick by index could hit.
    static constexpr std::array<const char16_t*, 2> SOUND_BARKS{SOUND_BARK1, SOUND_BARK2};
    static constexpr std::array<const char16_t*, 2> SOUND_BUMPS{SOUND_BUMP1, SOUND_BUMP2};
    static constexpr std::array<const char16_t*, 2> SOUND_JUMPS{SOUND_JUMP1, SOUND_JUMP2};
    static constexpr std::array<const char16_t*, 3> SOUND_STEPS{SOUND_STEPS1, SOUND_STEPS2, SOUND_STEPS3};
    // The sounds the game screen loads, in order.
    static constexpr std::array<const char16_t*, 13> GAME_SOUNDS{
        SOUND_ERROR, SOUND_DOOR,  SOUND_KEY,   SOUND_STEPS1, SOUND_STEPS2, SOUND_STEPS3, SOUND_BUMP1,
        SOUND_BUMP2, SOUND_BARK1, SOUND_BARK2, SOUND_JUMP1,  SOUND_JUMP2,  SOUND_SAVE};
};

}  // namespace velmoria::in_the_darkness
