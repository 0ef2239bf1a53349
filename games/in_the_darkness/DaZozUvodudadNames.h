#pragma once
// The dark house's texts, preloader pictures and map geometry by name. The game's screen
// takes them from here, and its manifest reads them without parsing the screen and the
// game framework.
#include <array>
#include <cstdint>

namespace velmoria::in_the_darkness {

struct DaZozUvodudadNames {
    static constexpr int32_t TILE_SIZE = 78;
    static constexpr int32_t DEFAULT_MAP_START_POSITION_X = 62;
    static constexpr int32_t MAX_MAP_X_SIZE = 7;
    static constexpr int32_t MAP_START_POSITION_Y = 14;
    static constexpr std::array<const char16_t*, 4> SCORE_TEXT_KEYS{u"score_0", u"score_1", u"score_2", u"score_3"};
    static constexpr const char16_t* BOOKMARK_FLOOR_TEXT_KEY = u"floor";
    static constexpr const char16_t* RESULT_ERRORS_TEXT_KEY = u"result_errors_count";
    static constexpr const char16_t* START_BUTTON_TEXT_KEY = u"complete";
    static constexpr const char16_t* PRELOADER_INFO_IMAGE = u"preloader_info";
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = u"preloader_anim";
    static constexpr int32_t PRELOADER_ANIM_FRAMES = 15;
    static constexpr const char16_t* PRELOADER_TEXT1_KEY = u"game_in_the_darkness_preloader1";
    static constexpr const char16_t* PRELOADER_TEXT2_KEY = u"game_in_the_darkness_preloader2";
    static constexpr const char16_t* PRELOADER_TEXT2_KEY_DESKTOP = u"game_in_the_darkness_preloader_desktop_1";
};

}  // namespace velmoria::in_the_darkness
