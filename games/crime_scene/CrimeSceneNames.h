#pragma once
// The names the crime scene loads its pictures and texts by. The game's screen takes them
// from here, and its manifest reads them without parsing the screen and the game
// framework.
#include <array>
#include <cstdint>

namespace velmoria::crime_scene {

struct CrimeSceneNames {
    static constexpr float ACTIONS_PANEL_WIDTH = 155;
    static constexpr const char16_t* RESULT_SCORE_COUNT = u"result_score_count";
    static constexpr const char16_t* STRIP_BACKGROUND = u"gfx/background/strip_widget_background";
    static constexpr const char16_t* EMPTY_CARD = u"gfx/actioncards/empty_card";
    static constexpr const char16_t* CONTROL_ACTUAL = u"gfx/control/actual";
    static constexpr const char16_t* CONTROL_NEXT = u"gfx/control/next";
    static constexpr const char16_t* TEXT_COMPLETE = u"complete";
    static constexpr const char16_t* TEXT_REPLAY = u"game_crimescene_replay";
    static constexpr const char16_t* PRELOADER_ANIM_1_IMAGE = u"preloader_anim1";
    static constexpr int32_t PRELOADER_ANIM_1_FRAMES = 4;
    static constexpr const char16_t* PRELOADER_ANIM_2_IMAGE = u"preloader_anim2";
    static constexpr int32_t PRELOADER_ANIM_2_FRAMES = 18;
    static constexpr const char16_t* PRELOADER_TEXT_KEY_1 = u"game_crime_scene_preloader_1";
    static constexpr const char16_t* PRELOADER_TEXT_KEY_2 = u"game_crime_scene_preloader_2";
    static constexpr const char16_t* PRELOADER_TEXT_KEY_2_DESKTOP = u"game_crime_scene_preloader_desktop_1";
    // A result's text and sound by its stars, 0 to 3 (ResultMapping's rows).
    static constexpr std::array<const char16_t*, 4> RESULT_TEXT_KEYS = {u"score_0", u"score_1", u"score_2", u"score_3"};
    static constexpr std::array<const char16_t*, 4> RESULT_SOUNDS = {
        u"sfx/score_rating_0.mp3", u"sfx/score_rating_1.mp3", u"sfx/score_rating_2.mp3", u"sfx/score_rating_3.mp3"};
};

}  // namespace velmoria::crime_scene
