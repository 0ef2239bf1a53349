#pragma once
// The night watch's pictures and sounds, the looks of a lit window, the colour key of
// the click maps, the three window layouts and the day-night picture lists.

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmoria::games::night_watch {

struct NightWatchAssets {
    static constexpr const char16_t* SOUNDS_PATH = u"common/sfx/";
    static constexpr const char16_t* MP3_EXTENSION = u".mp3";
    static constexpr const char16_t* BACKGROUND_FOLDER = u"background/";
    static constexpr const char16_t* WINDOWS_FOLDER = u"windows/";
    static constexpr const char16_t* SHADOWS_FOLDER = u"shadows/";
    static constexpr const char16_t* WATCH = u"watch";
    static constexpr const char16_t* WATCH_ONLY = u"watch_only";
    static constexpr const char16_t* HOUR_HAND = u"hour_hand_moving";
    static constexpr const char16_t* MINUTE_HAND = u"minute_hand_static";
    static constexpr const char16_t* SOUND_DAY = u"common/sfx/day.mp3";
    static constexpr const char16_t* SOUND_NIGHT = u"common/sfx/night.mp3";
    static constexpr std::array<const char16_t*, 3> SOUND_TRANSITION_EVENING = {
        u"common/sfx/transition_evening_1.mp3", u"common/sfx/transition_evening_2.mp3",
        u"common/sfx/transition_evening_3.mp3"};
    static constexpr std::array<const char16_t*, 3> SOUND_TRANSITION_MORNING = {
        u"common/sfx/transition_morning_1.mp3", u"common/sfx/transition_morning_2.mp3",
        u"common/sfx/transition_morning_3.mp3"};
    static constexpr const char16_t* SOUND_WATCH_1 = u"common/sfx/watch_1.mp3";
    static constexpr const char16_t* SOUND_WATCH_2 = u"common/sfx/watch_2.mp3";
    static constexpr std::array<const char16_t*, 4> VICTORYSPEECH = {
        u"common/sfx/result_0.mp3", u"common/sfx/result_1.mp3", u"common/sfx/result_2.mp3",
        u"common/sfx/result_3.mp3"};
    static constexpr std::array<const char16_t*, 4> VICTORYTEXT = {
        u"game_nightwatch_victory_text_0", u"game_nightwatch_victory_text_1", u"game_nightwatch_victory_text_2",
        u"game_nightwatch_victory_text_3"};
    static constexpr const char16_t* BUTTON_TEXT = u"game_nightwatch_btncontinue_text";

    // What the game preloads: the two watch sounds, then the morning and the evening
    // transitions (the day and night music is streamed).
    static std::vector<ruv::String> getSoundsToLoad();
    static std::vector<ruv::String> getMorningTransitionSounds();
    static std::vector<ruv::String> getEveningTransitionSounds();
};

// The two looks of a lit window; window i's picture is the region folder + i.
class WindowTypeDefinition : public ruv::Enum<WindowTypeDefinition> {
public:
    static const WindowTypeDefinition EMPTY, SHADOWED;
    const char16_t* getAssetsFolderName() const noexcept { return folder_; }
    ruv::String regionName(int32_t window) const;

private:
    WindowTypeDefinition(const char16_t* name, const char16_t* folder) : Enum(name), folder_(folder) {}
    const char16_t* folder_;
};

struct WindowPosition {
    int32_t x = 0, y = 0;
    bool operator==(const WindowPosition&) const = default;
};

class TextureHelper {
public:
    static constexpr int32_t NUMBER_OF_BACKGROUNDS_FOR_ANIMATION = 7;
    static constexpr int32_t NIGHT_TO_DAY_FIRST_TEXTURE_INDEX = 4;
    static constexpr int32_t KEY_COUNT = 32;
    // The click-map colour (RGBA8888, alpha 255) of each window.
    static const std::array<uint32_t, KEY_COUNT>& colorKeys();
    // The window a click-map colour stands for: the exact colour only, alpha included.
    static std::optional<int32_t> windowForColor(uint32_t rgba8888);

    static const std::vector<WindowPosition>& sixteenWindowsProperties();
    static const std::vector<WindowPosition>& twentyFourWindowsPositions();
    static const std::vector<WindowPosition>& thirtyTwoWindowsPositions();

    static std::vector<ruv::String> getBackgroundTexturesNames();
    static std::vector<ruv::String> getDaytimeTransitionTextureNames(bool dayToNight);
};

}  // namespace velmoria::games::night_watch
