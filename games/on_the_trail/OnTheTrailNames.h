#pragma once
// The names the trail game loads its pictures, sounds and texts by. The game's screen
// takes them from here, and its manifest reads them without parsing the screen and the
// game framework.
#include <array>
#include <cstdint>

namespace velmoria::games::on_the_trail {

struct OnTheTrailNames {
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = u"preloader_anim";
    static constexpr int32_t PRELOADER_ANIM_FRAMES = 23;
    static constexpr const char16_t* PRELOADER_TEXT_KEY = u"game_on_the_trail_preloader";
    static constexpr const char16_t* CITY_ATMO = u"common/sfx/city_atmo.mp3";
    static constexpr const char16_t* RULE_SOUND = u"common/sfx/help/rule_bonus.mp3";
    static constexpr const char16_t* SUMMARY_TEXT_KEY = u"game_on_the_trail_summary_text";
    static constexpr const char16_t* FINISH_TEXT_KEY = u"game_on_the_trail_finish_button";
    static constexpr const char16_t* RULE_TEXT_KEY = u"game_bonus_rule";
    static constexpr const char16_t* RULE_BUTTON_TEXT_KEY = u"game_on_the_trail_rule_message_understand";
    static constexpr const char16_t* HANDCUFFS = u"common/sfx/handcuffs.mp3";
    // A result's text and sound by its stars, 0 to 3.
    static constexpr std::array<const char16_t*, 4> RESULT_TEXT_KEYS = {
        u"game_on_the_trail_result_0", u"game_on_the_trail_result_1", u"game_on_the_trail_result_2",
        u"game_on_the_trail_result_3"};
    static constexpr std::array<const char16_t*, 4> RESULT_SOUNDS = {
        u"common/sfx/result_0.mp3", u"common/sfx/result_1.mp3", u"common/sfx/result_2.mp3", u"common/sfx/result_3.mp3"};
    // The sounds the game loads besides the result sounds.
    static constexpr std::array<const char16_t*, 5> SOUND_ASSETS = {
        HANDCUFFS, u"common/sfx/detectiv_footsteps_long.mp3", u"common/sfx/detectiv_footsteps_short.mp3",
        u"common/sfx/thief_footsteps_long.mp3", u"common/sfx/thief_footsteps_short.mp3"};
};

}  // namespace velmoria::games::on_the_trail
