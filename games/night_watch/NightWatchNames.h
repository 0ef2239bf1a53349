#pragma once
// The night watch's texts, preloader pictures and windows' offset by name. The game's
// screen takes them from here, and its manifest reads them without parsing the screen
// and the game framework.
#include <cstdint>

namespace velmoria::games::night_watch {

struct NightWatchNames {
    static constexpr float WINDOW_POSITION_Y_OFFSET = 38;
    static constexpr const char16_t* SUMMARY_TEXT_ROUNDS_KEY = u"game_nightwatch_victory_text_rounds";
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = u"preloader_anim";
    static constexpr int32_t PRELOADER_ANIM_FRAMES = 19;
    static constexpr const char16_t* PRELOADER_TEXT_KEY = u"game_night_watch_preloader";
    static constexpr const char16_t* PRELOADER_BONUS_TEXT_KEY = u"game_night_watch_preloader_bonus";
};

}  // namespace velmoria::games::night_watch
