#pragma once
// The protocol game: a written protocol says where objects lie in a room; the child
// drags them from the strip into the room and asks for a check; every object is judged
// against the solution the generator recorded, lit green or red one after another with
// its words in the protocol, and after three rounds the result dialog shows the stars.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "games/protocol/ProtocolAssetNames.h"

#include <chrono>
#include <memory>
#include <optional>

namespace ruv::ui {
class Image;
}
namespace velmoria::framework {
class VelmoriaRandom;
}
namespace velmoria::ui {
class GameImageVelmoriaButton;
class VelmoriaLabel;
}  // namespace velmoria::ui
namespace velmoria::loader {
class VelmoriaTextureManager;
}

namespace velmoria::games::protocol {

class ProtocolGameState;
class ProtocolPlacement;
class ProtocolTextLookup;
struct ClickMap;

class ProtocolGame : public framework::AbstractVelmoriaGame {
public:
    static constexpr int32_t MAX_ROUNDS = 3;
    static constexpr float ANIMATION_DURATION = 0.3f;
    static constexpr float COLOR_CHANGE_DELAY = 0.5f;
    static constexpr float NEXT_ROUND_DELAY = 5.5f;
    static constexpr float DIMMER_FADE_DURATION = 1.2f;
    // How long the loader thread waits for the main thread to load the click map.
    static constexpr int64_t CLICK_MAP_WAIT_MS = 10000;

    struct ResultMapping {
        const GameResult* gameResult;
        const char16_t* textKey;
        const char16_t* soundName;
    };
    static const ResultMapping* getResultTextMappingForGameResult(const GameResult* result);

    ProtocolGame();
    ~ProtocolGame() override;

    // ---- the round, for the scene and for tests (main thread) ----
    // The round button's click: checks, or starts the next round once the results show.
    void roundButtonClicked();
    ProtocolGameState* getProtocolGameState() const;
    ProtocolPlacement& getPlacement() const;
    const ruv::Ref<ui::GameImageVelmoriaButton>& getRoundButton() const;
    const ruv::Ref<ui::VelmoriaLabel>& getProtocolLabel() const;
    bool isControlPosition() const noexcept { return controlPosition; }
    bool isButtonNextRound() const noexcept { return buttonNextRound; }
    int32_t getObjectControlIndex() const noexcept { return objectControlIndex; }
    // The click map's file for a difficulty: "<assets>excluded/clickmap_<difficulty>.png".
    ruv::String getClickMapName();
    // The loader's wait for the click map (CLICK_MAP_WAIT_MS; shorter in tests), set
    // before the game is shown.
    void setClickMapWait(std::chrono::milliseconds limit) noexcept { clickMapWait = limit; }
    // The textures the click map was loaded through, until the game is disposed.
    const ruv::Ref<loader::VelmoriaTextureManager>& getClickMapTextures() const noexcept { return textureManager; }

    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game& game) override;
    void gameComplete() override;
    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;

protected:
    ruv::Ref<ruv::Object> prepareGameData(State& state) override;
    void gameLoaded(const State& state) override;
    void gameAct(float delta) override;
    void gamePaused(State& state) override;
    void gameResumed() override;
    void gameEnd() override;
    void gameDisposed() override;
    void screenResized(int32_t width, int32_t height) override;

private:
    class Placement;
    class TextLookup;
    struct Scene;

    void createGameObjects();
    void addProtocolText();
    void enableControl(bool on);
    void gameFinished();
    void controlObjectAction(int32_t index, float delay);
    void controlContinuation();
    void changeProtocolTextColor();
    void startNextRound();
    void roundChange();
    void storeScores();
    int64_t now() const;

    std::unique_ptr<Scene> scene;
    std::unique_ptr<TextLookup> textLookup;
    std::unique_ptr<Placement> placement;
    ruv::Ref<ruv::Object> stateHolder;
    ruv::Ref<framework::VelmoriaRandom> random;
    ruv::Ref<loader::VelmoriaTextureManager> textureManager;
    std::chrono::milliseconds clickMapWait{CLICK_MAP_WAIT_MS};
    int64_t roundTime = 0;
    int64_t startPauseTime = 0;
    int64_t sumPauseTime = 0;
    int32_t objectControlIndex = 0;
    bool paused = false;
    bool buttonNextRound = false;
    bool controlPosition = false;
    bool actionColorFinished = false;
    bool mistakeInRound = false;
    float secondsElapsed = 0;
    // The verdicts of the round's check, in the round's object order.
    std::vector<std::pair<const void*, bool>> verdicts;
};

}  // namespace velmoria::games::protocol
