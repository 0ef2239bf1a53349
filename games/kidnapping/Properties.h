/*
 * Holds the game's fixed sizes, resource paths and text keys, and the type that pairs a general
 * difficulty with its rule sound and rule text. Properties has nothing but compile-time constants,
 * and the difficulty rows take their sound paths from it. The rows are fixed objects, and the
 * lookup hands them out by reference.
 */
#pragma once
// The kidnapping game's constants read outside the screen, and its difficulty rows.

#include "engine/utils/lang/Enum.h"

#include <array>
#include <cstdint>

namespace velmoria::model::definitions {
// Declared only, because the rows store no more than a pointer; code that reads a difficulty's
// members has to include the full type itself.
class GameDifficulty;
}

namespace velmoria::games::kidnapping {

struct Properties {
    static constexpr int32_t MAP_WIDTH = 17;
    static constexpr int32_t MAP_HEIGHT = 12;
    // Steps of the path; it has one position more.
    static constexpr int32_t GAME_STOPS = 5;
    // Twice as wide as high, a proportion GRID_WIDTH and GRID_HEIGHT keep at 1.5 times the size:
    // 264 * 1.5 = 396 and 132 * 1.5 = 198.
    static constexpr int32_t TILE_BASE_WIDTH = 264;
    static constexpr int32_t TILE_BASE_HEIGHT = 132;
    static constexpr const char16_t* RULE_EASY = u"common/mfx/help/rulehelp_easy.mp3";
    static constexpr const char16_t* RULE_MEDIUM = u"common/mfx/help/rulehelp_medium.mp3";
    static constexpr const char16_t* RULE_HARD = u"common/mfx/help/rulehelp_hard.mp3";
    static constexpr const char16_t* RULE_BONUS = u"common/mfx/help/rulehelp_bonus.mp3";
    static constexpr const char16_t* RESULT_TEXT_SUMMARY = u"game_kidnapping_stats";
    // Valid indexes are 0 to 3, in step with RESULT_SOUNDS: index 2 names result 2 in both, so a
    // new result needs an entry in each.
    static constexpr std::array<const char16_t*, 4> RESULT_TEXT = {
        u"game_kidnapping_result_0", u"game_kidnapping_result_1", u"game_kidnapping_result_2",
        u"game_kidnapping_result_3"};
    static constexpr std::array<const char16_t*, 4> RESULT_SOUNDS = {
        u"common/mfx/result/result_0.mp3", u"common/mfx/result/result_1.mp3", u"common/mfx/result/result_2.mp3",
        u"common/mfx/result/result_3.mp3"};
    // The screen's texts and preloader pictures (KidnappingGame), the tiles' size and
    // flag stop (KidnappingTile), the grid's diamond (KidnappingMap).
    static constexpr const char16_t* RULE_UNDERSTAND = u"game_kidnapping_rulemessage_understand";
    static constexpr const char16_t* PAY_ATTENTION = u"game_kidnapping_instructions_pay_attention";
    static constexpr const char16_t* REPLAY_TEXT = u"game_kidnapping_replay";
    static constexpr const char16_t* PRELOADER_ANIM1 = u"preloader_anim1";
    static constexpr int32_t PRELOADER_ANIM1_FRAMES = 5;
    static constexpr const char16_t* PRELOADER_ANIM2 = u"preloader_anim2";
    static constexpr int32_t PRELOADER_ANIM2_FRAMES = 6;
    static constexpr const char16_t* PRELOADER_INFO = u"preloader_info";
    static constexpr const char16_t* PRELOADER_TEXT1 = u"game_kidnapping_preloader1";
    static constexpr const char16_t* PRELOADER_TEXT2 = u"game_kidnapping_preloader2";
    static constexpr const char16_t* PRELOADER_TEXT3 = u"game_kidnapping_preloader3";
    static constexpr float TILE_WIDTH = 399, TILE_HEIGHT = 237;
    static constexpr float PATH_FLAG_X = 114, PATH_FLAG_Y = 6;
    static constexpr int32_t GRID_WIDTH = 396, GRID_HEIGHT = 198;
};

class KidnappingDifficultyDefinition : public ruv::Enum<KidnappingDifficultyDefinition> {
public:
    static const KidnappingDifficultyDefinition EASY, MEDIUM, HARD, BONUS;

    // The pointer is never null, since the constructor takes it from a reference.
    const velmoria::model::definitions::GameDifficulty& getGameDifficulty() const noexcept { return *difficulty_; }
    // Builds a new string from the stored characters on each call.
    ruv::String getRuleSoundPath() const { return ruv::String(ruleSoundPath_); }
    ruv::String getRuleDetailsDefinition() const { return ruv::String(ruleDetails_); }

    // RuntimeError "Unsupported difficulty" for the tutorial.
    static const KidnappingDifficultyDefinition& getKidnappingDifficultyDefinitionForGameDifficulty(
        const velmoria::model::definitions::GameDifficulty& difficulty);

private:
    // Private, so that rows stay the class's own static members. The text pointers are stored
    // without copying the characters, which must therefore outlive the row, as string literals do.
    KidnappingDifficultyDefinition(const char16_t* name, const velmoria::model::definitions::GameDifficulty& d,
                                   const char16_t* sound, const char16_t* details)
        : Enum(name), difficulty_(&d), ruleSoundPath_(sound), ruleDetails_(details) {}
    const velmoria::model::definitions::GameDifficulty* difficulty_;
    const char16_t* ruleSoundPath_;
    const char16_t* ruleDetails_;
};

}  // namespace velmoria::games::kidnapping
