/*
 * Ties the framework to the play: protected overrides take loading, display, resizing, rendering
 * and disposal, while public methods let the sub-screens switch screens and share the counters,
 * the rule and the random source. The current sub-screen is held in actualScreen. The object
 * itself also serves the model as its source of texts and pictures. The constants and static
 * tables need no instance, so the asset manifest reads sound names, result rows and preloader
 * sizes from here and stays in step with them.
 */
#pragma once
// The robbery game: chooses the rule, builds the persons and hosts its two sub-screens
// (the rule and the door scene), keeping the play's counters and score keys.

#include "games/robbery/RobberySources.h"

#include "app/framework/game/AbstractVelmoriaGame.h"

namespace ruv::backend {
class InputMultiplexer;
}
namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::robbery {

// Forward declarations are enough here, since the inline getters only pass pointers and references
// on; code that uses these types needs their own headers.
class GameRule;
class GameRulesDefinition;
class RobberyDifficultyDefinition;

// Both AbstractVelmoriaGame and TextSource offer getText, so the override below names the
// framework's version explicitly; an unqualified call there would call itself without end.
class RobberyGame : public framework::AbstractVelmoriaGame, public TextSource, public RegionSource {
public:
    static constexpr int32_t CREATURE_PACK_DEFAULT_SIZE = 25;
    static constexpr int32_t THIEVES_PACK_DEFAULT_SIZE = 4;
    static constexpr int32_t TUTORIAL_GAMES_COMPLETED_THRESHOLD = 3;
    static constexpr const char16_t* SCORE_KEY_GAME_RULE = u"game_rule";
    static constexpr const char16_t* SCORE_KEY_PERSON_COUNT = u"person_count";
    static constexpr const char16_t* SCORE_KEY_THIEVES_COUNT = u"thieves_count";
    static constexpr const char16_t* SCORE_KEY_PERSON_NUMBER = u"person_number";
    static constexpr const char16_t* SCORE_KEY_INNOCENCE_PERSON = u"innocence_person";
    static constexpr const char16_t* SCORE_KEY_ESCAPED_THIEVES = u"escaped_thieves";
    static constexpr const char16_t* SCORE_KEY_CAUGHT_THIEF = u"caught_thief";
    // Takes three arguments: "Detektiv", "40" and "50" give "Detektiv: 40 von 50" in German. The
    // bonus text has only {0} and {1}, so it shows no total.
    static constexpr const char16_t* SUMMARY_TEXT_KEY = u"game_robbery_victorytext_summary";
    static constexpr const char16_t* SUMMARY_TEXT_KEY_BONUS = u"game_robbery_victorytext_summary_bonus";
    static constexpr const char16_t* SUMMARY_IDENTIFICATION_MALE_TEXT_KEY =
        u"game_robbery_victorytext_summary_identification_male";
    static constexpr const char16_t* SUMMARY_IDENTIFICATION_FEMALE_TEXT_KEY =
        u"game_robbery_victorytext_summary_identification_female";
    static constexpr const char16_t* PRELOADER_TEXT_KEY = u"game_robbery_preloader";
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = u"preloader_anim";
    // The manifest draws exactly this many frames and moves the magnifier by f / 10 of its path:
    // frame 0 starts at the left, frame 10 ends on the third person. At 0.5 s a frame, one pass
    // lasts 5.5 s.
    static constexpr int32_t PRELOADER_ANIM_FRAMES = 11;
    static constexpr float PRELOADER_ANIM_FRAME_DURATION = 0.5f;
    static constexpr int32_t MAXIMUM_MISTAKES_COUNT = 3;
    // The sounds the game loads, in this order.
    static const std::vector<const char16_t*>& soundNames();

    // The result dialog's text and sound per star count.
    struct ResultMapping {
        const GameResult* gameResult;
        const char16_t* textKey;
        // The manifest adds these jingles apart from soundNames(), turning each '/' of the name
        // into '.' to form the asset path.
        const char16_t* soundName;
    };
    // The manifest dereferences the row without a null check for NO_STAR to THREE_STAR, so each of
    // these four needs an entry.
    static const ResultMapping* getResultTextMappingForGameResult(const GameResult* result);

    RobberyGame();
    ~RobberyGame() override;

    ruv::backend::InputProcessor* getInputProcessor() override;
    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game& game) override;
    void onForceGameEnd(const model::definitions::GameResultDefinition& result) override;
    using AbstractVelmoriaGame::getScreenTextureRegion;
    // Overriding one overload hides the others of the same name; the using line above keeps them
    // callable on this class.
    ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& regionName,
                                                              std::optional<int32_t> index, bool logError) override;

    // The model's sources.
    ruv::String getText(const ruv::String& key) override { return AbstractVelmoriaGame::getText(key); }
    ruv::String getFormattedText(const ruv::String& key, const std::vector<ruv::String>& arguments) override;
    ruv::Ref<ruv::g2d::TextureRegion> getRegion(const ruv::String& name) override {
        return getScreenTextureRegion(name, std::nullopt, true);
    }

    // For the sub-screens (main thread).
    void showGameScreen(bool animated);
    void showRuleScreen(bool animated);
    int32_t getActualCreatureNumber() const noexcept { return actualCreatureNumber; }
    int32_t getInnocencePersons() const noexcept { return innocencePersons; }
    int32_t getThievesEscaped() const noexcept { return thievesEscaped; }
    int32_t getThievesCaught() const noexcept { return thievesCaught; }
    void setActualCreatureNumber(int32_t n);
    void setInnocencePersons(int32_t n);
    void setThievesEscaped(int32_t n);
    void setThievesCaught(int32_t n);
    const GameRulesDefinition* getRulesDefinition() const noexcept { return rulesDefinition; }
    // Only stores the pointer: the definition in use stays as it is, and the caller must keep the
    // object alive.
    void setForcedRulesDefinition(const GameRulesDefinition* definition) noexcept { forcedRulesDefinition = definition; }
    framework::AbstractVelmoriaScreen* getActualScreen() const noexcept { return actualScreen.get(); }
    GameRule* getRule() const noexcept { return rule.get(); }
    // Dereferences the handle, so random must be set before the first call.
    framework::VelmoriaRandom& getRandom() const { return *random; }
    const RobberyDifficultyDefinition& getRobberyDifficulty();
    ruv::String getVictoryDialogSummaryText(const model::Game& game, const ruv::String& identification);
    // Ends the play after a failure of the rules: logged, then the result dialog.
    void endAfterFailure(std::exception_ptr failure);

    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;
protected:
    void prepareGameSoundAssetNames(std::vector<ruv::String>& names) override;
    // Names have to match the manifest's, such as "game/robbery/easy.atlas". The manifest puts
    // only the paper title in bonus.atlas, so persons and scenes for a bonus play come from the
    // hard atlas.
    void prepareScreenAtlases(std::vector<ruv::String>& atlases) override;
    // May still change the state, whereas gameLoaded gets it read-only.
    ruv::Ref<ruv::Object> prepareGameData(State& state) override;
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    void screenResized(int32_t width, int32_t height) override;
    void gameRender(float delta) override;
    void gameDisposed() override;

private:
    void showScreen(const ruv::Ref<framework::AbstractVelmoriaScreen>& screen, bool animated);
    void processNewScreen(const ruv::Ref<framework::AbstractVelmoriaScreen>& screen);
    void processLastScreen(const ruv::Ref<framework::AbstractVelmoriaScreen>& screen);
    void performComponentScreenVisible();
    // std::function needs a copyable task, so a lambda passed here cannot capture a move-only
    // object such as a unique_ptr.
    void post(std::function<void()> task);

    // Members are destroyed in reverse order: the rule's handle goes before the random source's,
    // and the screen's before the multiplexer's.
    ruv::Ref<ruv::backend::InputMultiplexer> inputMultiplexer;
    ruv::Ref<framework::AbstractVelmoriaScreen> actualScreen;
    ruv::Ref<framework::VelmoriaRandom> random;
    ruv::Ref<GameRule> rule;
    // Neither definition is owned; both are null until set.
    const GameRulesDefinition* rulesDefinition = nullptr;
    const GameRulesDefinition* forcedRulesDefinition = nullptr;
    bool isRootScreenVisible = false;
    bool isComponentScreenVisible = false;
    // Plain integers without a lock, so the counters must be read and written on one thread.
    int32_t actualCreatureNumber = 0;
    int32_t creaturesLimit = 0;
    int32_t thievesLimit = 0;
    int32_t innocencePersons = 0;
    int32_t thievesEscaped = 0;
    int32_t thievesCaught = 0;
    int32_t lastWidth = 0, lastHeight = 0;
};

}  // namespace velmoria::robbery
