#pragma once
// The night watch: windows of a house light up at night and a watch shows an hour; by
// morning the child taps the lit windows on the click map, turns the watch to the hour
// and confirms. A round with a mistake costs one of two hearts; the score is the count
// of rounds played.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/shell/Utility.h"
#include "games/night_watch/NightWatchNames.h"
#include "games/night_watch/helper/NightWatchRules.h"

#include <map>
#include <optional>
#include <utility>

namespace ruv::backend {
class FileHandle;
}
namespace ruv::scene2d {
class Group;
}
namespace ruv::ui {
class Image;
class Stack;
}
namespace velmoria::framework {
class HealthBar;
class VelmoriaRandom;
}
namespace velmoria::ui {
class GameImageVelmoriaButton;
}
namespace velmoria::loader {
class VelmoriaTextureManager;
}

namespace velmoria::games::night_watch {

class Watch;

class NightWatchGame : public framework::AbstractVelmoriaGame {
public:
    static constexpr const char16_t* SCORE_ROUND_COUNT = u"round_count";
    static constexpr int32_t MAX_GAME_ERRORS = 2;
    static constexpr float TRANSITION_DELAY = 2.0f;
    static constexpr float SOLUTION_DELAY = 0.5f;
    static constexpr float TRANSITION_ANIMATION_DELAY = 0.2f;
    static constexpr float TRANSITION_ANIMATION_FADE_IN = 0.2f;
    static constexpr float WINDOW_POSITION_Y_OFFSET = NightWatchNames::WINDOW_POSITION_Y_OFFSET;
    static constexpr float WATCH_WIDTH = 300;
    // The least share of that width the watch is made to keep every window in view.
    static constexpr float WATCH_SMALLEST_SHARE = 0.5f;
    static constexpr float BUTTON_X = 800, BUTTON_Y = 20, BUTTON_WIDTH = 150, BUTTON_HEIGHT = 80;
    static constexpr const char16_t* STACK_WINDOWS = u"stack windows";
    static constexpr const char16_t* WINDOWS_GROUP = u"windows group";
    static constexpr const char16_t* WATCH_NAME = u"watch";
    static constexpr const char16_t* COMPLETE_BUTTON = u"complete button";
    static constexpr const char16_t* WINDOW = u"window";
    static constexpr const char16_t* EVENT_NEW_DAY = u"new day";
    static constexpr const char16_t* EVENT_NEW_NIGHT = u"new night";
    static constexpr const char16_t* EVENT_WINDOW_SELECTED = u"window selected: ";
    static constexpr const char16_t* EVENT_EVALUATE_ROUND = u"evaluate round: ";
    static constexpr const char16_t* SUMMARY_TEXT_ROUNDS_KEY = NightWatchNames::SUMMARY_TEXT_ROUNDS_KEY;
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = NightWatchNames::PRELOADER_ANIM_IMAGE;
    static constexpr int32_t PRELOADER_ANIM_FRAMES = NightWatchNames::PRELOADER_ANIM_FRAMES;
    static constexpr float PRELOADER_ANIM_FRAME_DURATION = 0.5f;
    static constexpr const char16_t* PRELOADER_TEXT_KEY = NightWatchNames::PRELOADER_TEXT_KEY;
    static constexpr const char16_t* PRELOADER_BONUS_TEXT_KEY = NightWatchNames::PRELOADER_BONUS_TEXT_KEY;
    // How long the data thread waits for the main thread to load the click map.
    static constexpr int64_t CLICK_MAP_WAIT_MS = 10000;
    // Twice the scene's design width: a sharper map would add nothing to a tap's answer.
    static constexpr int32_t MAX_CLICK_MAP_SIDE = 2000;
    // Width and height from a PNG file's header; none when it is no PNG or unreadable.
    static std::optional<std::pair<int32_t, int32_t>> readPngSize(const ruv::backend::FileHandle& file);

    // Result rows: text key and speech per framework result.
    struct ResultMapping {
        const GameResult* gameResult;
        const char16_t* textKey;
        const char16_t* soundName;
    };
    static const ResultMapping* getResultTextMappingForGameResult(const GameResult* result);

    NightWatchGame();
    ~NightWatchGame() override;

    // ---- what the game's listeners call (main thread) ----
    // A touch-down on the house at (x, y) of the stack: lights or switches off a window.
    void clickMapTouched(float x, float y);
    // The continue button's click: judges the round.
    void continueClicked();
    // The colour of the click map under a point of the stack; black off the map.
    uint32_t getTouchedColor(float x, float y);

    // ---- state, for the scene and for tests ----
    const std::vector<Solution>& getGameSolution() const { return gameSolution; }
    int32_t getCurrentRound() const { return currentRound; }
    int32_t getRoundErrors() const { return roundErrors; }
    bool isUserPlaying() const { return userPlaying; }
    int32_t getNumberOfSelectedWindows() const { return numberOfSelectedWindows; }
    const ruv::Ref<Watch>& getWatch() const;
    const ruv::Ref<ui::GameImageVelmoriaButton>& getButton() const;
    const ruv::Ref<ruv::ui::Stack>& getBackgroundStack() const;
    const ruv::Ref<ruv::scene2d::Group>& getWindowsGroup() const;
    const NightWatchDifficulty& getNightWatchDifficulty();

    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game& game) override;
    using framework::AbstractVelmoriaGame::getScreenTextureRegion;
    ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& regionName,
                                                              std::optional<int32_t> index, bool logError) override;
    bool preloaderHasSpeech() override { return true; }
    void gameComplete() override;

    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;
protected:
    ruv::Ref<ruv::Object> prepareGameData(State& state) override;
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    void gamePaused(State& state) override;
    void gameResumed() override;
    void gameDisposed() override;
    void screenResized(int32_t width, int32_t height) override;
    void prepareGameSoundAssetNames(std::vector<ruv::String>& names) override;
    void prepareScreenAtlases(std::vector<ruv::String>& atlases) override;
    ruv::String preparePreloaderSpeechFileBaseName() override;

private:
    struct Scene;
    void startRound();
    void showSolution();
    void resetScene();
    void play();
    void evaluate();
    void animateDaytimeTransition(bool dayToNight);
    void saveScore();
    void decideWhatFollows();
    ruv::Ref<ruv::ui::Image> lightUpWindow(int32_t index);
    ruv::Ref<ruv::ui::Image> lightUpWindow(int32_t index, const WindowTypeDefinition& type);
    ruv::Ref<ruv::ui::Image> lightUpWindowWithColor(int32_t index, const WindowTypeDefinition& type,
                                                   const std::optional<ruv::graphics::Color>& color);
    void enableClickables(bool enabled);
    void resetWindows();
    void playBackgroundSound(const ruv::String& path);
    void stopBackgroundSound(bool dispose);
    void playRandomTransitionSound(bool evening);
    void prepareBackground();
    void prepareWindows();
    void prepareWatch();
    void placeWatch();
    void prepareHealthBar();
    void prepareButton();
    void tryToDisposeTextureManager();
    // A step of the round's sequence: runs fn on this game while it lives.
    ruv::Ref<ruv::scene2d::Action> step(void (NightWatchGame::*fn)());

    std::unique_ptr<Scene> scene;
    std::vector<Solution> gameSolution;
    std::map<int32_t, ruv::Ref<ruv::ui::Image>> selectedWindows;
    int32_t numberOfSelectedWindows = 0;
    int32_t currentRound = 0;
    int32_t roundErrors = 0;
    bool userPlaying = false;
    bool completed = false;
    int32_t testCountEvent = -1;
    ruv::Ref<VelmoriaMusic> backgroundSound;
    ruv::String actualBackgroundSound;
    ruv::String clickMapName;
    int32_t clickMapWidth = 0, clickMapHeight = 0;
    ruv::Ref<loader::VelmoriaTextureManager> textureManager;
    ruv::Ref<framework::VelmoriaRandom> random;
};

}  // namespace velmoria::games::night_watch
