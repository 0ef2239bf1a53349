#pragma once
// The names the pursuit game loads its pictures, sounds and texts by. The game's screen
// takes them from here, and its manifest reads them without parsing the screen and the
// game framework.
#include <array>
#include <cstdint>

namespace velmoria::games::pursuit {

struct PursuitNames {
    static constexpr const char16_t* SUMMARY_TEXT_TIME = u"victory_text_time";
    static constexpr const char16_t* SUMMARY_TEXT_MOVE_COUNT = u"victory_text_moves";
    static constexpr const char16_t* SUMMARY_TEXT_TIME_HOURS = u"victory_text_hours";
    static constexpr const char16_t* SUMMARY_TEXT_TIME_MINUTES = u"victory_text_minutes";
    static constexpr const char16_t* SUMMARY_TEXT_TIME_SECONDS = u"victory_text_seconds";
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = u"preloader_anim";
    static constexpr int32_t PRELOADER_ANIM_FRAMES = 14;
    static constexpr const char16_t* PRELOADER_TEXT_KEY = u"game_pursuit_preloader";
    static constexpr const char16_t* PRELOADER_DESKTOP_TEXT_KEY = u"game_pursuit_preloader_desktop";
    static constexpr const char16_t* SOUND_CAR = u"common/sfx/car.mp3";
    static constexpr const char16_t* SOUND_TRAIN = u"common/sfx/train.mp3";
    static constexpr const char16_t* SOUND_BOAT = u"common/sfx/boat.mp3";
    static constexpr const char16_t* SOUND_MOTORCYCLE = u"common/sfx/motorcycle.mp3";
    static constexpr const char16_t* SOUND_LIFT = u"common/sfx/lift.mp3";
    static constexpr const char16_t* SOUND_ROTATE = u"common/sfx/rotate.mp3";
    static constexpr const char16_t* SOUND_SWITCH = u"common/sfx/switch.mp3";
    static constexpr const char16_t* EMPTY_PUZZLE = u"empty_puzzle";
    // The sounds the game loads besides the result sounds, ending in null.
    static constexpr std::array<const char16_t*, 8> SOUNDS = {SOUND_CAR,  SOUND_TRAIN,  SOUND_BOAT,   SOUND_MOTORCYCLE,
                                                              SOUND_LIFT, SOUND_ROTATE, SOUND_SWITCH, nullptr};
    // A result's text key and sound by its stars, 0 to 3.
    static constexpr std::array<const char16_t*, 4> RESULT_TEXT_KEYS = {
        u"game_pronasledovani_victorytext_gameover", u"game_pronasledovani_victorytext_onestar",
        u"game_pronasledovani_victorytext_twostars", u"game_pronasledovani_victorytext_threestars"};
    static constexpr std::array<const char16_t*, 4> RESULT_SOUNDS = {
        u"common/sfx/result_0.mp3", u"common/sfx/result_1.mp3", u"common/sfx/result_2.mp3", u"common/sfx/result_3.mp3"};
};

}  // namespace velmoria::games::pursuit
