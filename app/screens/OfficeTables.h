#pragma once
// The office's, the wall of games', the game pages' and the about screen's tables and
// picture names. The screens take them from here (OfficeMenuScreen::OfficeImageDefinition
// and the others name these), and the office's manifest reads them without parsing the
// screens and the screen framework.

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace velmoria::framework {
class GameDefinition;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::screens {

struct OfficeNames {
    static constexpr const char16_t* CLICK_MAP = u"excluded/clickmap";
    static constexpr const char16_t* CLICK_MAP_RANKED_SUFFIX = u"_ranked";
    static constexpr const char16_t* CLICK_MAP_TYPE = u".png";
    static constexpr const char16_t* OFFICE = u"gfx/office";
    static constexpr const char16_t* OFFICE_RANKED = u"gfx/office_ranked";
    static constexpr const char16_t* VIGNETTING = u"gfx/vignetting";
    static constexpr const char16_t* HELP_BUTTON_UNPRESSED = u"gfx/helpbutton_unpressed";
    static constexpr const char16_t* HELP_BUTTON_PRESSED = u"gfx/helpbutton_pressed";
    static constexpr const char16_t* INTRO_SPEECH = u"mfx/intro.mp3";
    static constexpr const char16_t* WALL_OF_GAMES_BACKGROUND = u"gfx/wallofgames/background";
    static constexpr const char16_t* WALL_OF_GAMES_PROGRESSBAR_BACKGROUND = u"gfx/wallofgames/progressbar_background";
    static constexpr const char16_t* WALL_OF_GAMES_PROGRESSBAR_FOREGROUND = u"gfx/wallofgames/progressbar_foreground";
    static constexpr const char16_t* GAME_PAGE_INTRO_SOUND = u"sfx/intro.mp3";
    // The six step sounds every game page shares.
    static constexpr const char16_t* STEP_SOUNDS[6] = {u"sfx/step_1_2.mp3", u"sfx/step_2_1.mp3", u"sfx/step_2_3.mp3",
                                                       u"sfx/step_3_2.mp3", u"sfx/step_3_4.mp3", u"sfx/step_4_3.mp3"};
    // The about screen's social icons.
    static constexpr const char16_t* SOCIAL_ICONS[3] = {u"gfx/facebook", u"gfx/mail", u"gfx/twitter"};
};

namespace gamemenu {

// Pressed and desk images: atlas region, lower-left corner in thousandths of the
// scene width and outer height, size in scene units.
class OfficeImageDefinition : public ruv::Enum<OfficeImageDefinition> {
public:
    static const OfficeImageDefinition ENCYCLOPEDIA, ENCYCLOPEDIA_RANKED, STATISTICS, STATISTICS_RANKED,
        HALL_OF_FAME_DOOR, HALL_OF_FAME_DOOR_RANKED, DESK, DESK_RANKED, DESK_PRESSED, DESK_RANKED_PRESSED,
        WALL_OF_GAMES, WALL_OF_GAMES_RANKED;
    const ruv::String& getAssetName() const noexcept { return assetName_; }
    int32_t getPosX() const noexcept { return posX_; }
    int32_t getPosY() const noexcept { return posY_; }
    int32_t getWidth() const noexcept { return width_; }
    int32_t getHeight() const noexcept { return height_; }

private:
    OfficeImageDefinition(const char16_t* name, const char16_t* asset, int32_t x, int32_t y, int32_t w, int32_t h)
        : Enum(name), assetName_(asset), posX_(x), posY_(y), width_(w), height_(h) {}
    ruv::String assetName_;
    int32_t posX_, posY_, width_, height_;
};

// Help bubbles: text key, picture, lower-left corner in the inner band, size, and
// the height of the pointer below the text.
class HelpBubbleDefinition : public ruv::Enum<HelpBubbleDefinition> {
public:
    static const HelpBubbleDefinition TROPHIES, TROPHIES_RANKED, ENCYCLOPEDIA, ENCYCLOPEDIA_RANKED, STATISTICS,
        STATISTICS_RANKED, GAMES, GAMES_RANKED, PROFILE, PROFILE_RANKED;
    const ruv::String& getTextKey() const noexcept { return textKey_; }
    const ruv::String& getAsset() const noexcept { return asset_; }
    int32_t getPosX() const noexcept { return posX_; }
    int32_t getPosY() const noexcept { return posY_; }
    int32_t getWidth() const noexcept { return width_; }
    int32_t getHeight() const noexcept { return height_; }
    int32_t getBubbleArray() const noexcept { return bubbleArray_; }

private:
    HelpBubbleDefinition(const char16_t* name, const char16_t* key, const char16_t* asset, int32_t x, int32_t y,
                         int32_t w, int32_t h, int32_t arrow)
        : Enum(name), textKey_(key), asset_(asset), posX_(x), posY_(y), width_(w), height_(h), bubbleArray_(arrow) {}
    ruv::String textKey_, asset_;
    int32_t posX_, posY_, width_, height_, bubbleArray_;
};

class GameIconDefinition : public ruv::Enum<GameIconDefinition> {
public:
    static const GameIconDefinition ROBBERY, PURSUIT, KIDNAPPING, NIGHTWATCH, SHOOTINGRANGE, DAZOZUVODUDAD,
        CRIMESCENE, RUNES, SAFE, PROTOCOL, ON_THE_TRAIL, MEMORY_GAME, ATTENTION_GAME;
    const ruv::String& getUnpressed() const noexcept { return unpressed_; }
    const ruv::String& getPressed() const noexcept { return pressed_; }
    float getX() const noexcept { return x_; }
    float getY() const noexcept { return y_; }
    const framework::GameDefinition& getGameDefinition() const noexcept { return *game_; }
    // Publishes the change to the game page of the icon's game (the game as the
    // page's constructor argument).
    static void performIconAction(const GameIconDefinition& icon);

private:
    GameIconDefinition(const char16_t* name, const char16_t* unpressed, const char16_t* pressed, float x, float y,
                       const framework::GameDefinition& game)
        : Enum(name), unpressed_(unpressed), pressed_(pressed), x_(x), y_(y), game_(&game) {}
    ruv::String unpressed_, pressed_;
    float x_, y_;
    const framework::GameDefinition* game_;
};

// The page folder of each game.
class GamePageDefinition : public ruv::Enum<GamePageDefinition> {
public:
    static const GamePageDefinition RobberyPage, PursuitPage, KidnappingPage, NightWatchPage, ShootingRangePage,
        DaZozUvodudadPage, RunesPage, CrimeScenePage, ProtocolPage, SafeGame, OnTheTrailPage, MemoryGame,
        AttentionGame;
    const framework::GameDefinition& getGameDefinition() const noexcept { return *game_; }
    const ruv::String& getGamePagePath() const noexcept { return path_; }
    // The path of the first row of that game; null (and a log line) for none.
    static ruv::String getGamePagePathForGameDefinition(const framework::GameDefinition* game);

private:
    GamePageDefinition(const char16_t* name, const framework::GameDefinition& game, const char16_t* path)
        : Enum(name), game_(&game), path_(path) {}
    const framework::GameDefinition* game_;
    ruv::String path_;
};

class DifficultyOption : public ruv::Enum<DifficultyOption> {
public:
    static const DifficultyOption EASY, MEDIUM, HARD, BONUS;
    const model::definitions::GameDifficulty& getGameDifficulty() const noexcept { return *difficulty_; }
    const ruv::String& getTexturePath() const noexcept { return texturePath_; }
    const ruv::String& getButtonName() const noexcept { return buttonName_; }

private:
    DifficultyOption(const char16_t* name, const model::definitions::GameDifficulty& difficulty, const char16_t* path,
                     const char16_t* button)
        : Enum(name), difficulty_(&difficulty), texturePath_(path), buttonName_(button) {}
    const model::definitions::GameDifficulty* difficulty_;
    ruv::String texturePath_, buttonName_;
};

}  // namespace gamemenu

}  // namespace velmoria::screens
