#pragma once
// The pursuit: a map picture cut into c x c turned, shuffled pieces. The child swaps
// pieces by dragging and turns them with two fingers or a double tap; once the picture
// is whole in any orientation, input stops, the finish flag appears and a vehicle
// drives the route; then the result dialog. Stars follow the playing time.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "games/pursuit/PursuitNames.h"

#include <atomic>
#include <memory>

namespace ruv::scene2d {
class Group;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::framework {
class VelmoriaRandom;
}
namespace velmoria::loader {
class VelmoriaTextureManager;
}
namespace velmoria::ui {
class DragAndRotateActorListener;
}

namespace velmoria::games::pursuit {

class Grid;
class Maps;
class PuzzlePiece;
class Vehicle;
class VehicleMoveAction;
class VehicleType;

class PursuitGame : public framework::AbstractVelmoriaGame {
public:
    static constexpr float GRID_PADDING = 10;
    static constexpr const char16_t* GRID = u"grid group";
    static constexpr const char16_t* EVENT_PIECE_DROPPED = u"piece dropped";
    static constexpr const char16_t* SCORE_KEY_LAST_MAP = u"last_map_index";
    static constexpr const char16_t* SCORE_KEY_MOVE_COUNT = u"move_count";
    static constexpr const char16_t* SUMMARY_TEXT_TIME = PursuitNames::SUMMARY_TEXT_TIME;
    static constexpr const char16_t* SUMMARY_TEXT_MOVE_COUNT = PursuitNames::SUMMARY_TEXT_MOVE_COUNT;
    static constexpr const char16_t* SUMMARY_TEXT_TIME_HOURS = PursuitNames::SUMMARY_TEXT_TIME_HOURS;
    static constexpr const char16_t* SUMMARY_TEXT_TIME_MINUTES = PursuitNames::SUMMARY_TEXT_TIME_MINUTES;
    static constexpr const char16_t* SUMMARY_TEXT_TIME_SECONDS = PursuitNames::SUMMARY_TEXT_TIME_SECONDS;
    static constexpr float OVERLAP_PIECE_SCALE = 1.2f;
    static constexpr int32_t MIN_ANGLE_TO_PLAY_ROTATE_SOUND = 45;
    static constexpr int64_t ROTATE_SOUND_MIN_INTERVAL = 420;
    static constexpr float NEXT_PATH_POINT = 0.01f, ANIMATION_DELAY_DURATION = 1.5f, ANIMATION_MOVING_DURATION = 5;
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = PursuitNames::PRELOADER_ANIM_IMAGE;
    static constexpr int32_t PRELOADER_ANIM_FRAMES = PursuitNames::PRELOADER_ANIM_FRAMES;
    static constexpr float PRELOADER_ANIM_FRAME_DURATION = 0.5f;
    static constexpr const char16_t* PRELOADER_TEXT_KEY = PursuitNames::PRELOADER_TEXT_KEY;
    static constexpr const char16_t* PRELOADER_DESKTOP_TEXT_KEY = PursuitNames::PRELOADER_DESKTOP_TEXT_KEY;
    static constexpr int32_t PRELOADER_TEXT_ALIGN = 8;
    static constexpr float PRELOADER_TEXT_PADDING = 10;
    static constexpr float PRELOADER_LEFT_COLUMN_WIDTH_RATIO = 0.25f, PRELOADER_RIGHT_COLUMN_RATIO = 0.625f,
                           PRELOADER_ROW_HEIGHT = 0.33333334f;
    static constexpr const char16_t* SOUND_CAR = PursuitNames::SOUND_CAR;
    static constexpr const char16_t* SOUND_TRAIN = PursuitNames::SOUND_TRAIN;
    static constexpr const char16_t* SOUND_BOAT = PursuitNames::SOUND_BOAT;
    static constexpr const char16_t* SOUND_MOTORCYCLE = PursuitNames::SOUND_MOTORCYCLE;
    static constexpr const char16_t* SOUND_LIFT = PursuitNames::SOUND_LIFT;
    static constexpr const char16_t* SOUND_ROTATE = PursuitNames::SOUND_ROTATE;
    static constexpr const char16_t* SOUND_SWITCH = PursuitNames::SOUND_SWITCH;
    static constexpr const char16_t* EMPTY_PUZZLE = PursuitNames::EMPTY_PUZZLE;
    // How long the data thread waits for the main thread to load the map picture.
    static constexpr int64_t MAP_TEXTURE_WAIT_MS = 10000;

    struct ResultMapping {
        const GameResult* gameResult;
        const char16_t* textKey;
        const char16_t* soundName;
    };
    static const ResultMapping RESULT_MAPPINGS[4];
    static const ResultMapping* getResultTextMappingForGameResult(const GameResult* result);
    static const char16_t* const* soundsToLoad();

    PursuitGame();
    ~PursuitGame() override;

    // ---- what the listener and the actions call (main thread) ----
    void pieceSelected(float x, float y);
    void pieceMoved(ruv::scene2d::Actor* actor);
    void pieceRotated(float angle);
    void pieceDropped(ruv::scene2d::Actor* actor);
    void rotationSettled();
    void dropFinished(PuzzlePiece& piece);
    void driveFinished();
    void resetRotationSteps() { lastCirclePart = 0; }
    // Starts the drive once, when the picture is whole.
    void checkEndGameCondition();

    // ---- state, for the scene and for tests ----
    const Maps& getActualMap() const { return *actualMap; }
    const ruv::Ref<Grid>& getGrid() const;
    const ruv::Ref<ruv::ui::Image>& getBackgroundImage() const;
    const ruv::Ref<ruv::ui::Image>& getFinishFlag() const;
    const ruv::Ref<Vehicle>& getVehicle() const;
    const ruv::Ref<VehicleMoveAction>& getVehicleMoveAction() const;
    const ruv::Ref<ui::DragAndRotateActorListener>& getDragListener() const;
    bool isPuzzleSolved() const { return gameFinished.load(); }
    int32_t getMovesCounter() const { return movesCounter; }
    // The turning sound's last step and when it played (monotonic milliseconds).
    int32_t getLastCirclePart() const { return lastCirclePart; }
    int64_t getLastTimeRotateSoundPlayed() const { return lastTimeRotateSoundPlayed; }
    // The time text of the result dialog: hours (mod 24), minutes and seconds present.
    ruv::String getOverallTimeText(float millis);
    ruv::Ref<VelmoriaMusic> getVehicleSound(const VehicleType& type);
    // The engine's loop is the game's own music: it ends with the drive, or with the screen.
    void endVehicleSound();
    ruv::Ref<VelmoriaMusic> vehicleSound;

    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game& game) override;
    void onForceGameEnd(const model::definitions::GameResultDefinition& result) override;
    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;

protected:
    ruv::Ref<ruv::scene2d::viewport::Viewport> createViewport() override;
    ruv::Ref<ruv::Object> prepareGameData(State& state) override;
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    void gamePaused(State& state) override;
    void gameResumed() override;
    void gameEnd() override;
    void gameDisposed() override;
    void screenResized(int32_t width, int32_t height) override;
    void prepareGameSoundAssetNames(std::vector<ruv::String>& names) override;
    ruv::String preparePreloaderSpeechFileBaseName() override;

private:
    struct Scene;
    void updateMapIndex();
    void prepareBackground();
    void prepareGrid();
    void prepareFinishFlag();
    void prepareVehicle();
    void showCheckpoints();
    void countMove();
    void removeListener();
    void tryToDisposeTextureManager();
    void playSound(const char16_t* name);

    std::unique_ptr<Scene> scene;
    const Maps* actualMap = nullptr;
    ruv::String mapTextureName;
    ruv::Ref<loader::VelmoriaTextureManager> textureManager;
    ruv::Ref<framework::VelmoriaRandom> random;
    int32_t gridColumnCount = 3;
    int32_t overlappedPieceZIndex = 8;
    std::atomic<bool> gameFinished{false};
    int32_t movesCounter = 0;
    int32_t lastCirclePart = 0;
    int64_t lastTimeRotateSoundPlayed = 0;
    int64_t testCountDroppedEvent = 0;
};

}  // namespace velmoria::games::pursuit
