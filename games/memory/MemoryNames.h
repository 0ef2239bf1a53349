#pragma once
// The names the memory game loads its pictures, sounds and texts by. The game's screen
// takes them from here, and its manifest reads them without parsing the screen and the
// game framework.
#include <array>
#include <cstdint>

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::memory {

struct MemoryNames {
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = u"preloader_anim";
    static constexpr const char16_t* BEFORE_PHOTO_SOUND = u"common/sfx/before_photo.mp3";
    static constexpr const char16_t* DONE_TEXT_KEY = u"memory_complete";
    static constexpr const char16_t* SUMMARY_TEXT_KEY = u"result_score_count";

    // The preloader per difficulty: text key, animation suffix and frames.
    struct PreloaderData {
        const char16_t* preloaderTextPath;
        const char16_t* suffix;
        int32_t framesCnt;
        static const PreloaderData EASY, MEDIUM_HARD, BONUS;
        static const PreloaderData& getPreloaderData(const model::definitions::GameDifficulty& difficulty);
    };
    // A result's text key and sound by its stars, 0 to 3.
    static constexpr std::array<const char16_t*, 4> RESULT_TEXT_KEYS = {
        u"game_memory_score_0", u"game_memory_score_1", u"game_memory_score_2", u"game_memory_score_3"};
    static constexpr std::array<const char16_t*, 4> RESULT_SOUNDS = {
        u"common/sfx/result_0.mp3", u"common/sfx/result_1.mp3", u"common/sfx/result_2.mp3", u"common/sfx/result_3.mp3"};
    // The sounds the game plays besides the result sounds.
    static constexpr std::array<const char16_t*, 5> SOUNDS = {
        BEFORE_PHOTO_SOUND, u"common/sfx/put_fix.mp3", u"common/sfx/object_back.mp3", u"common/sfx/object_back2.mp3",
        u"common/sfx/object_out_of_position.mp3"};
};

}  // namespace velmoria::games::memory
