#pragma once
// The table of the thirteen games as the user interface and the game framework see
// them: the model's game (number, score resolvers), the title and description keys,
// the screen that plays it, whether it has a tutorial, and the statistics text keys.
// A row is also a bus message (chosen in a menu, it announces itself) and a menu item.
//
// The screen class is named, not linked: it is resolved among the registered screen
// classes on first use, so the table needs no game and a game that is not registered
// (not built into this program) resolves to null and is skipped by the class lookup.

#include "app/model/definitions/GameDefinition.h"
#include "app/shell/bus/ApplicationBus.h"
#include "engine/utils/lang/Class.h"

#include <atomic>
#include <vector>

namespace velmoria::framework {

class GameDefinition : public model::definitions::NumberedEnum<GameDefinition>,
                       public shell::bus::ApplicationBus::ApplicationEvent {
public:
    using ModelGameDefinition = model::definitions::GameDefinition;
    using Resolver = ModelGameDefinition::Resolver;

    static const GameDefinition ROBBERY, PURSUIT, KIDNAPPING, NIGHT_WATCH, SHOOTING_RANGE, IN_THE_DARKNESS, RUNES,
        CRIME_SCENE, PROTOCOL, SAFE, ON_THE_TRAIL, MEMORY_GAME, ATTENTION_GAME;

    const ModelGameDefinition& getModelGameDefinition() const noexcept { return *modelGameDefinition_; }
    int32_t getGameNumber() const { return modelGameDefinition_->number(); }
    const ruv::String& getMenuTextKey() const noexcept { return menuTextKey_; }
    const ruv::String& getDescriptionResource() const noexcept { return descriptionResource_; }
    // The texts of the keys in the loaded application texts.
    ruv::String getTitle() const;
    ruv::String getDescription() const;
    const ruv::String& getStatisticsScoreDialogText() const noexcept { return statisticsScoreDialogText_; }
    const ruv::String& getStatisticsAverageScoreDialogText() const noexcept {
        return statisticsAverageScoreDialogText_;
    }
    // The registered dotted name of the game's screen class.
    const ruv::String& getScreenClassName() const noexcept { return screenClassName_; }
    // Null while no screen class of that name is registered. Any thread.
    const ruv::Class* getScreenClass() const;
    bool hasTutorial() const noexcept { return tutorial_; }

    // Menu item: announces the row on the bus, then changes to its game unless that game
    // is already shown.
    void performAction() const;
    // The menu framework's CLOSE row (null until that enumeration is registered).
    const ruv::EnumBase* getMenuAction() const;
    const ruv::Object* getSubmenu() const noexcept { return nullptr; }
    const ruv::Class* getItemGroupClass() const noexcept { return nullptr; }
    std::vector<ruv::String> getIcons() const { return {}; }

    const Resolver* getGameResultResolver(std::optional<int32_t> version) const {
        return modelGameDefinition_->getGameScoreResolver(version);
    }
    int32_t getGameScoreResolverVersion() const { return modelGameDefinition_->getCurrentGameScoreResolverVersion(); }
    const Resolver* getCurrentGameScoreResolver() const { return modelGameDefinition_->getCurrentGameScoreResolver(); }

    // Every row, by ascending game number (a new list on each call).
    static std::vector<const GameDefinition*> getSortedGameDefinitionList();
    // The first row whose screen class resolves to cls; null for none (or a null class).
    static const GameDefinition* getGameDefinitionForClass(const ruv::Class* cls);
    static const GameDefinition* getGameDefinitionForGameNumber(int32_t number) { return forNumber(number); }

private:
    GameDefinition(const char16_t* name, const ModelGameDefinition& model, const char16_t* menuTextKey,
                   const char16_t* descriptionResource, const char16_t* screenClassName, bool tutorial,
                   const char16_t* statisticsScoreDialogText, const char16_t* statisticsAverageScoreDialogText)
        : NumberedEnum(name, model.number()), modelGameDefinition_(&model), menuTextKey_(menuTextKey),
          descriptionResource_(descriptionResource), screenClassName_(screenClassName), tutorial_(tutorial),
          statisticsScoreDialogText_(statisticsScoreDialogText),
          statisticsAverageScoreDialogText_(statisticsAverageScoreDialogText) {}

    const ModelGameDefinition* modelGameDefinition_;
    ruv::String menuTextKey_;
    ruv::String descriptionResource_;
    ruv::String screenClassName_;
    bool tutorial_;
    ruv::String statisticsScoreDialogText_;
    ruv::String statisticsAverageScoreDialogText_;
    // Kept once found; registration is over before other threads look.
    mutable std::atomic<const ruv::Class*> screenClass_{nullptr};
};

// Packages hold no "game" after a letter, digit or underscore, so the name rule finds
// the class's own name (a package memory_game would name its game "memory_").
inline const GameDefinition GameDefinition::ROBBERY{
    u"ROBBERY", model::definitions::GameDefinition::ROBBERY, u"game_robbery_title", u"game_robbery_description",
    u"cz.pelnor.velmoria.game.games.robbery.RobberyGame", false, u"game_score", u"game_averagescore"};
inline const GameDefinition GameDefinition::PURSUIT{
    u"PURSUIT", model::definitions::GameDefinition::PURSUIT, u"game_pursuit_title", u"game_pursuit_description",
    u"cz.pelnor.velmoria.game.games.pursuit.PursuitGame", false, u"game_score_duration", u"game_averagescore_duration"};
inline const GameDefinition GameDefinition::KIDNAPPING{
    u"KIDNAPPING", model::definitions::GameDefinition::KIDNAPPING, u"game_kidnapping_title", u"game_kidnapping_description",
    u"cz.pelnor.velmoria.game.games.kidnapping.KidnappingGame", false, u"game_score_error", u"game_averagescore_error"};
inline const GameDefinition GameDefinition::NIGHT_WATCH{
    u"NIGHT_WATCH", model::definitions::GameDefinition::NIGHT_WATCH, u"game_night_watch_title", u"game_night_watch_description",
    u"cz.pelnor.velmoria.game.games.night_watch.NightWatchGame", false, u"game_score", u"game_averagescore"};
inline const GameDefinition GameDefinition::SHOOTING_RANGE{
    u"SHOOTING_RANGE", model::definitions::GameDefinition::SHOOTING_RANGE, u"game_shooting_range_title", u"game_shooting_range_description",
    u"cz.pelnor.velmoria.game.games.shooting_range.ShootingRangeGame", false, u"game_score", u"game_averagescore"};
inline const GameDefinition GameDefinition::IN_THE_DARKNESS{
    u"IN_THE_DARKNESS", model::definitions::GameDefinition::IN_THE_DARKNESS, u"game_in_the_darkness_title", u"game_in_the_darkness_description",
    u"cz.pelnor.velmoria.game.games.in_the_darkness.DaZozUvodudadGame", true, u"game_score_error", u"game_averagescore_error"};
inline const GameDefinition GameDefinition::RUNES{
    u"RUNES", model::definitions::GameDefinition::RUNES, u"game_runes_title", u"game_runes_description",
    u"cz.pelnor.velmoria.game.games.runes.RunesGame", false, u"game_score", u"game_averagescore"};
inline const GameDefinition GameDefinition::CRIME_SCENE{
    u"CRIME_SCENE", model::definitions::GameDefinition::CRIME_SCENE, u"game_crime_scene_title", u"game_crime_scene_description",
    u"cz.pelnor.velmoria.game.games.crime_scene.CrimeSceneGame", false, u"game_score", u"game_averagescore"};
inline const GameDefinition GameDefinition::PROTOCOL{
    u"PROTOCOL", model::definitions::GameDefinition::PROTOCOL, u"game_protocol_title", u"game_protocol_description",
    u"cz.pelnor.velmoria.game.games.protocol.ProtocolGame", false, u"game_score", u"game_averagescore"};
inline const GameDefinition GameDefinition::SAFE{
    u"SAFE", model::definitions::GameDefinition::SAFE, u"game_safe_title", u"game_safe_description",
    u"cz.pelnor.velmoria.game.games.safe.SafeGame", false, u"game_score", u"game_averagescore"};
inline const GameDefinition GameDefinition::ON_THE_TRAIL{
    u"ON_THE_TRAIL", model::definitions::GameDefinition::ON_THE_TRAIL, u"game_on_the_trail_title", u"game_on_the_trail_description",
    u"cz.pelnor.velmoria.game.games.on_the_trail.OnTheTrailGame", false, u"game_score", u"game_averagescore"};
inline const GameDefinition GameDefinition::MEMORY_GAME{
    u"MEMORY_GAME", model::definitions::GameDefinition::MEMORY_GAME, u"memory_game_title", u"memory_game_description",
    u"cz.pelnor.velmoria.game.games.memory.MemoryGame", false, u"game_score_error", u"game_averagescore_error"};
inline const GameDefinition GameDefinition::ATTENTION_GAME{
    u"ATTENTION_GAME", model::definitions::GameDefinition::ATTENTION_GAME, u"attention_game_title", u"attention_game_description",
    u"cz.pelnor.velmoria.game.games.attention.AttentionGame", false, u"game_score", u"game_averagescore"};

// Registers the rows' class as a bus message and a numbered definition (idempotent).
void registerGameDefinitionClasses();

}  // namespace velmoria::framework
