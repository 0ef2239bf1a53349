#pragma once
// The hall of fame's pictures and speech by name. The screen takes them from here, and
// its manifest reads them without parsing the screen and the screen framework.

namespace velmoria::ranks {

struct HallOfFameNames {
    static constexpr const char16_t* SCREEN_NAME = u"halloffame";
    static constexpr const char16_t* HALL_OF_FAME_SPEECH = u"mfx/halloffame.mp3";
    static constexpr const char16_t* WALL = u"screen_halloffame_wall";
    static constexpr const char16_t* BACKGROUND_START = u"screen_halloffame_background_start";
    static constexpr const char16_t* BACKGROUND_START_TITLE = u"screen_halloffame_background_start_title";
    static constexpr const char16_t* BACKGROUND_TILE = u"screen_halloffame_background_tile";
    static constexpr const char16_t* DOOR_UNPRESSED = u"screen_halloffame_background_door_unpressed";
    static constexpr const char16_t* DOOR_PRESSED = u"screen_halloffame_background_door_pressed";
    static constexpr const char16_t* CARPET = u"screen_halloffame_background_carpet";
    static constexpr const char16_t* DIALOG_BANNER = u"screen_halloffame_dialog_banner";
    static constexpr const char16_t* BADGE_BOARD = u"screen_halloffame_badgeboard";
    static constexpr const char16_t* MOUSE_UNPRESSED = u"screen_halloffame_mouse_unpressed";
    static constexpr const char16_t* MOUSE_PRESSED = u"screen_halloffame_mouse_pressed";
    static constexpr const char16_t* MOUSE_CHEESE_PRESSED = u"screen_halloffame_mouse_cheese_pressed";
};

}  // namespace velmoria::ranks
