/*
 * Runs a picture puzzle whose solved map becomes the road for a vehicle. Preparation picks the
 * next map for the user and loads its picture on the main thread; loading then builds background,
 * grid, flag, vehicle and gesture listener, in that order. Gestures reach the game through the
 * listener, and finished drops and rotations come back through callbacks that count moves and
 * check the picture. Once all pieces are right, the listener is removed, the vehicle drives the
 * route and the game completes. The gameFinished flag keeps late drops and repeated checks from
 * starting that ending again.
 */
#include "games/pursuit/PursuitGame.h"
#include "games/pursuit/PursuitModule.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/framework/screen/MainThreadCall.h"
#include "app/framework/screen/PreloaderAssetsManager.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAssetManagers.h"
#include "app/model/db/Clock.h"
#include "app/model/db/GameDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/drag/DragAndRotateActorListener.h"
#include "app/ui/drag/Touch.h"
#include "app/ui/widgets/AnimatedImage.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/viewport/ExtendViewport.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"
#include "games/pursuit/action/PieceActions.h"
#include "games/pursuit/action/VehicleMoveAction.h"
#include "games/pursuit/helper/ArithmeticsHelper.h"
#include "games/pursuit/helper/PreloaderRow.h"
#include "games/pursuit/helper/PursuitHelpers.h"
#include "games/pursuit/model/Grid.h"
#include "games/pursuit/model/Maps.h"
#include "games/pursuit/model/PuzzlePiece.h"
#include "games/pursuit/model/Vehicle.h"

#include <chrono>
#include <mutex>

namespace velmoria::games::pursuit {

namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::Actor;
using ruv::scene2d::actions::Actions;
using framework::AbstractVelmoriaGame;
using model::definitions::GameDifficulty;

// The game's gestures; the listener lives on the game's own background.
class PuzzleDragListener : public ui::DragAndRotateActorListener {
public:
    PuzzleDragListener(PursuitGame* game, const Ref<ui::IOnRotationFinished>& callback)
        : DragAndRotateActorListener(callback, make<PieceSettleActions>()), game(game) {}
    bool touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        // The reset comes before the base class handles the touch, so whatever the base triggers
        // does not see steps from the previous gesture.
        game->resetRotationSteps();
        return DragAndRotateActorListener::touchDown(event, x, y, pointer, button);
    }
    void selected(float x, float y) override { game->pieceSelected(x, y); }
    void moved(float, float, Actor* actor) override { game->pieceMoved(actor); }
    void rotated(float angle, Actor*) override { game->pieceRotated(angle); }
    void dropped(float, float, Actor* actor) override { game->pieceDropped(actor); }

private:
    PursuitGame* game;
};

// Told by the listener when a drag or rotation has settled. It holds the game weakly: the game
// owns the listener, which receives this callback, so a strong reference could keep them all alive
// in a circle.
class MoveFinishedCallback : public ui::IOnRotationFinished {
public:
    explicit MoveFinishedCallback(PursuitGame* game) : game(game) {}
    void onDragAndRotationFinished() override {
        if (auto g = game.lock()) g->rotationSettled();
    }

private:
    ruv::WeakRef<PursuitGame> game;
};

// After a drop's swap or return: counts the move and snaps the piece.
class DropFinishedAction : public ruv::scene2d::Action {
public:
    DropFinishedAction(PursuitGame* game, PuzzlePiece* piece) : game(game), piece(piece) {}
    bool act(float) override {
        if (done) return true;
        // Set before the call, so a further act() on the same action cannot count the move twice.
        done = true;
        auto g = game.lock();
        auto p = piece.lock();
        // The locked references keep game and piece alive while dropFinished runs. If either is
        // already gone, the action just ends.
        if (g && p) g->dropFinished(*p);
        return true;
    }

private:
    ruv::WeakRef<PursuitGame> game;
    ruv::WeakRef<PuzzlePiece> piece;
    bool done = false;
};

}  // namespace

// Ties each result to its text key and sound. Results are matched by address, so rows must point
// to the shared constants, and a row's three entries must belong to the same star count.
const PursuitGame::ResultMapping PursuitGame::RESULT_MAPPINGS[4] = {
    {&AbstractVelmoriaGame::GameResult::NO_STAR, PursuitNames::RESULT_TEXT_KEYS[0], PursuitNames::RESULT_SOUNDS[0]},
    {&AbstractVelmoriaGame::GameResult::ONE_STAR, PursuitNames::RESULT_TEXT_KEYS[1], PursuitNames::RESULT_SOUNDS[1]},
    {&AbstractVelmoriaGame::GameResult::TWO_STAR, PursuitNames::RESULT_TEXT_KEYS[2], PursuitNames::RESULT_SOUNDS[2]},
    {&AbstractVelmoriaGame::GameResult::THREE_STAR, PursuitNames::RESULT_TEXT_KEYS[3], PursuitNames::RESULT_SOUNDS[3]},
};

// The game's scene objects. gameLoaded fills them, except vehicleMoveAction, which is null until
// showCheckpoints and again after gameEnd. Methods that can run before loading must test what they
// use.
struct PursuitGame::Scene {
    Ref<ruv::scene2d::Group> contentGroup;
    Ref<ruv::ui::Image> backgroundImage;
    Ref<Grid> grid;
    Ref<ruv::ui::Image> finishFlag;
    Ref<Vehicle> vehicle;
    Ref<VehicleMoveAction> vehicleMoveAction;
    Ref<ui::DragAndRotateActorListener> listener;
};

// The holder exists from construction on, so the getters work before loading and return empty
// references.
PursuitGame::PursuitGame() : scene(std::make_unique<Scene>()) {}
// Defined here, where Scene is a complete type, because unique_ptr needs that to delete it.
PursuitGame::~PursuitGame() = default;

const PursuitGame::ResultMapping* PursuitGame::getResultTextMappingForGameResult(const GameResult* result) {
    for (const auto& row : RESULT_MAPPINGS)
        if (row.gameResult == result) return &row;
    // A null or unlisted result ends here, and both callers turn it into an empty string.
    return nullptr;
}

// The list ends with a null pointer, which is what stops the loop in prepareGameSoundAssetNames.
const char16_t* const* PursuitGame::soundsToLoad() { return PursuitNames::SOUNDS.data(); }

const Ref<Grid>& PursuitGame::getGrid() const { return scene->grid; }
const Ref<ruv::ui::Image>& PursuitGame::getBackgroundImage() const { return scene->backgroundImage; }
const Ref<ruv::ui::Image>& PursuitGame::getFinishFlag() const { return scene->finishFlag; }
const Ref<Vehicle>& PursuitGame::getVehicle() const { return scene->vehicle; }
const Ref<VehicleMoveAction>& PursuitGame::getVehicleMoveAction() const { return scene->vehicleMoveAction; }
const Ref<ui::DragAndRotateActorListener>& PursuitGame::getDragListener() const { return scene->listener; }

Ref<ruv::scene2d::viewport::Viewport> PursuitGame::createViewport() {
    // The zero minimum width leaves the height as the only lower bound on the world size.
    return make<ruv::scene2d::viewport::ExtendViewport>(0.0f, shell::VelmoriaSettings::getMinWorldHeight());
}

// ---- loading ------------------------------------------------------------------------

void PursuitGame::updateMapIndex() {
    // Stays empty without a user, without a user id or without a stored score, and the first map
    // is then used.
    std::optional<String> last;
    if (auto user = getSelectedUser(); user && user->getId())
        last = model::db::GameDAO::getLastGameScoreValueForGameAndKey(
            *user->getId(), model::definitions::GameDefinition::PURSUIT.number(), SCORE_KEY_LAST_MAP);
    actualMap = &Maps::getFirstMap();
    if (last) {
        const std::optional<int64_t> id = ruv::num::tryParseLong(last->trim().view());
        // The range is checked before narrowing, since a cast could wrap to another map's id:
        // 4294967297 would become 1. The number from the store is an id, while the step to the
        // following map goes by map order.
        const Maps* previous =
            id && *id >= INT32_MIN && *id <= INT32_MAX ? Maps::getMapById(static_cast<int32_t>(*id)) : nullptr;
        // A stored value that names no map starts the sequence again instead of failing
        // every later start.
        if (previous)
            actualMap = &Maps::getNextMap(previous->getMapOrder());
        else
            shell::Log::err(getClass(), u"Unknown last map index, starting with the first map: " + *last);
    }
    // The next start reads this value back and passes it to getMapById, so it has to be the map's
    // number and not its order.
    setGameScore(SCORE_KEY_LAST_MAP, actualMap->number());
}

Ref<ruv::Object> PursuitGame::prepareGameData(State&) {
    // Must come first, because the picture's name is derived from the chosen map.
    updateMapIndex();
    mapTextureName = getScreenAssetsPath() + TextureHelper::getMapRegionName(*actualMap);
    // The picture loads on the main thread; this thread waits for it with a limit, and a
    // wait that ends without the picture fails the preparation.
    Ref<PursuitGame> self(this);
    // The lambda holds a strong reference, so the game stays alive for as long as the call keeps
    // the lambda, even if this thread has stopped waiting.
    const framework::MainThreadCall call = framework::callOnMainThread(
        [self] {
            // Preparing again replaces the manager, so the previous one is disposed before its
            // reference is overwritten.
            self->tryToDisposeTextureManager();
            self->textureManager = make<loader::VelmoriaTextureManager>(loader::AssetsStorageType::EXTERNAL);
            self->textureManager->loadTexture(self->mapTextureName);
            // Completes the load inside this call, so the picture can be asked for on the next
            // line.
            self->textureManager->finishLoading();
            // A picture the loader could not find is only logged there: ask for it here.
            if (!self->textureManager->getTexture(self->mapTextureName)) throw ruv::StateError(u"No map picture");
        },
        std::chrono::milliseconds(MAP_TEXTURE_WAIT_MS));
    if (call.outcome == framework::MainThreadCall::Outcome::TIMED_OUT) {
        shell::Log::err(getClass(), u"Error while waiting to texture loader!");
        throw ruv::StateError(u"The map picture was not loaded in time: " + mapTextureName);
    }
    // Covers the outcomes other than a timeout that did not finish, with their reason taken from
    // the call.
    if (!call.done())
        throw ruv::StateError(u"The map picture " + mapTextureName + u" failed to load: " + call.failure);
    // No data object is needed: the results stay in actualMap, mapTextureName and textureManager,
    // where prepareGrid and showCheckpoints read them.
    return nullptr;
}

void PursuitGame::gameLoaded(const State&) {
    // The table mostly stands still: drawn once and reused, what its opaque layers hide left out.
    getStage()->getRoot()->setCached(true);
    gameFinished = false;
    movesCounter = 0;
    testCountDroppedEvent = 0;
    gridColumnCount = GameRulesHelper::getNumberOfColumns(getGameDifficulty());
    // The highest index among the pieces when counted from zero: 3 columns make 9 pieces and give
    // 8. pieceMoved uses it to raise the overlapped piece.
    overlappedPieceZIndex = gridColumnCount * gridColumnCount - 1;
    // Created before prepareGrid, which passes it to the grid. The same seed gives the same
    // sequence of numbers.
    random = make<framework::VelmoriaRandom>(getRandomSeed());
    scene->contentGroup = make<ruv::scene2d::Group>();
    ui::ScaleUtil::setFullScreen(*scene->contentGroup, *getStage());
    getStage()->addActor(scene->contentGroup);
    // The order matters: the background goes in first so that the grid is drawn over it, and the
    // flag and vehicle become children of the grid, which must exist by then.
    prepareBackground();
    prepareGrid();
    prepareFinishFlag();
    prepareVehicle();
    // Created last because it is tied to both the grid and the background. Until this point the
    // gesture methods find no listener and return.
    scene->listener = make<PuzzleDragListener>(this, make<MoveFinishedCallback>(this));
    scene->listener->setParentActor(scene->grid.get());
    scene->backgroundImage->addListener(scene->listener);
}

void PursuitGame::prepareBackground() {
    scene->backgroundImage = make<ui::VelmoriaNoBlendingImage>(getScreenTextureRegion(TextureHelper::getBgTexturePath()));
    scene->backgroundImage->setFillParent(true);
    scene->contentGroup->addActor(scene->backgroundImage);
    // Gives the image its size at once instead of leaving it to a later layout.
    scene->backgroundImage->setSize(scene->contentGroup->getWidth(), scene->contentGroup->getHeight());
}

void PursuitGame::prepareGrid() {
    Ref<ruv::graphics::Texture> texture = textureManager ? textureManager->getTexture(mapTextureName) : nullptr;
    // The manager is null if preparation never ran or the game was disposed. Stopping here avoids
    // building a grid with no picture.
    if (!texture) throw ruv::StateError(u"No map picture: " + mapTextureName);
    // Pieces are drawn scaled and turned, and linear filtering smooths them.
    texture->setFilter(&ruv::graphics::TextureFilter::Linear, &ruv::graphics::TextureFilter::Linear);
    const float width = getViewportWidth(), height = getViewportHeight();
    const float m = std::min(width, height);
    // A centred square with the padding inside it. In a 1000 by 800 view with padding p, x is 500
    // - 400 + p = 100 + p, y is p and the side is 800 - 2p. screenResized must arrive at the same
    // numbers.
    scene->grid = make<Grid>(width * 0.5f - m * 0.5f + GRID_PADDING, height * 0.5f - m * 0.5f + GRID_PADDING,
                             m - 2 * GRID_PADDING, gridColumnCount, texture, random,
                             &getGameDifficulty() == &GameDifficulty::BONUS, getScreenTextureRegion(EMPTY_PUZZLE));
    scene->grid->setName(GRID);
    scene->grid->setDebug(shell::VelmoriaSettings::getInstance()->isShowBoundingBoxes());
    scene->contentGroup->addActor(scene->grid);
}

void PursuitGame::prepareFinishFlag() {
    scene->finishFlag = make<ruv::ui::Image>(getScreenTextureRegion(TextureHelper::getFinishFlagTextureName()));
    scene->finishFlag->setSize(TextureHelper::FINISH_FLAG_WIDTH, TextureHelper::FINISH_FLAG_HEIGHT);
    // With the origin in the middle, scaling or turning the flag would leave its centre in place.
    scene->finishFlag->setOrigin(TextureHelper::FINISH_FLAG_WIDTH / 2, TextureHelper::FINISH_FLAG_HEIGHT / 2);
    scene->finishFlag->setDebug(shell::VelmoriaSettings::getInstance()->isShowBoundingBoxes());
    scene->finishFlag->setVisible(false);
    // As a child of the grid the flag is placed in grid coordinates, which is how showCheckpoints
    // computes its position.
    scene->grid->addActor(scene->finishFlag);
}

void PursuitGame::prepareVehicle() {
    const VehicleType& type = actualMap->getVehicleType();
    // The position is a placeholder; showCheckpoints moves the vehicle to the start of the route
    // before it is shown.
    scene->vehicle = make<Vehicle>(getScreenTextureRegion(type.getTextureName()), ui::Point(0, 0), type.getVehicleSize());
    scene->vehicle->setDebug(shell::VelmoriaSettings::getInstance()->isShowBoundingBoxes());
    scene->vehicle->setVisible(false);
    scene->grid->addActor(scene->vehicle);
}

void PursuitGame::gameVisible() { triggerScenarioStepEvent(EVENT_GAME_READY); }

void PursuitGame::screenResized(int32_t, int32_t) {
    // A resize can arrive before gameLoaded has built the scene.
    if (!scene->contentGroup || !scene->grid) return;
    ui::ScaleUtil::setFullScreen(*scene->contentGroup, *getStage());
    const float width = getViewportWidth(), height = getViewportHeight();
    // The padding is taken off the side first, so halving it centres the grid: for 1000 by 800 and
    // padding p, x is 500 - (400 - p) = 100 + p, as in prepareGrid.
    const float m = std::min(width, height) - 2 * GRID_PADDING;
    scene->grid->setSize(m, m);
    scene->grid->setPosition(width * 0.5f - m * 0.5f, height * 0.5f - m * 0.5f);
    // Comes last, when the grid already has its new size and position.
    scene->grid->scaleGrid();
}

// ---- gestures -------------------------------------------------------------------------

void PursuitGame::pieceSelected(float x, float y) {
    auto& listener = scene->listener;
    // A piece still in hand blocks a second selection. dropFinished clears it, which makes the
    // next one possible.
    if (!listener || listener->getDraggedActor()) return;
    Actor* piece = scene->grid->pieceAtPoint(x, y);
    // Also set when no piece was hit, so the listener then has nothing to drag; the sound is
    // reserved for a real hit.
    listener->setDraggedActor(Ref<Actor>(piece));
    if (piece) playSound(SOUND_LIFT);
}

void PursuitGame::pieceMoved(Actor* actor) {
    // The cast gives null for a missing actor and for one that is not a piece, and both are
    // ignored.
    auto* dragged = dynamic_cast<PuzzlePiece*>(actor);
    if (!scene->listener || !dragged) return;
    PuzzlePiece* other = scene->grid->pieceIntersectingWithDragged(dragged->getId());
    if (other) {
        other->setZIndex(overlappedPieceZIndex);
        other->setScale(OVERLAP_PIECE_SCALE);
        // Restores the pieces passed over earlier, leaving out the dragged and the overlapped one.
        // The -1 in the other branch stands for no overlapped piece.
        scene->grid->unscalePieces(dragged->getId(), other->getId());
    } else {
        scene->grid->unscalePieces(dragged->getId(), -1);
    }
}

void PursuitGame::pieceRotated(float angle) {
    // Cuts the angle into steps by dropping the remainder. If the constant were 10, an angle of
    // 27.8 would become 27 and then step 2, and -9 and 9 would share step 0.
    const int32_t step = static_cast<int32_t>(angle) / MIN_ANGLE_TO_PLAY_ROTATE_SOUND;
    if (step == lastCirclePart) return;
    const int64_t now = ui::Touch::now();
    // Returns without storing the step, so a step reached too soon can still sound on a later move
    // once the interval has passed.
    if (now - lastTimeRotateSoundPlayed <= ROTATE_SOUND_MIN_INTERVAL) return;
    playSound(SOUND_ROTATE);
    lastTimeRotateSoundPlayed = now;
    lastCirclePart = step;
}

void PursuitGame::pieceDropped(Actor* actor) {
    auto* piece = dynamic_cast<PuzzlePiece*>(actor);
    // A drop the listener still reports after the picture was whole changes nothing.
    if (!scene->listener || !piece || gameFinished) return;
    // Marks the listener as busy until dropFinished clears it. That is why the finishing action
    // goes into switchPieces whether or not another piece was hit.
    scene->listener->setPerformingAction(true);
    PuzzlePiece* other = scene->grid->pieceIntersectingWithDragged(piece->getId());
    // The other piece is null when the drop overlaps nothing. The branch dereferences it, so
    // switchPieces may return true only for a real swap.
    if (scene->grid->switchPieces(piece, other, make<DropFinishedAction>(this, piece))) {
        playSound(SOUND_SWITCH);
        // Checks the piece that was pushed away; dropFinished does the same for the dropped piece
        // once it has arrived.
        if (&getGameDifficulty() == &GameDifficulty::BONUS) scene->grid->checkNextPuzzlePieces(*other, true);
    }
}

void PursuitGame::rotationSettled() {
    if (scene->listener) scene->listener->setPieceAnimationDone(true);
    // A settled rotation and a finished drop each add one move, through the same method.
    countMove();
}

void PursuitGame::countMove() {
    ++movesCounter;
    // Stored at each move, so the score is up to date however the game ends.
    setGameScore(SCORE_KEY_MOVE_COUNT, movesCounter);
}

void PursuitGame::dropFinished(PuzzlePiece& piece) {
    countMove();
    // Not tested for null: pieceDropped requires a listener before it creates the action that
    // leads here.
    auto& listener = scene->listener;
    listener->setDraggedActor(nullptr);
    listener->setPerformingAction(false);
    Grid& grid = *scene->grid;
    // Undoes the enlargement that pieceMoved gave to an overlapped piece.
    grid.unscaleAllPieces();
    if (grid.hasActions()) {
        auto& actions = grid.getActions();
        // Walks backwards so that removing an entry does not shift those still to be visited. The
        // local reference keeps the action alive while it is removed.
        for (int32_t i = actions.size - 1; i >= 0; --i) {
            Ref<ruv::scene2d::Action> action = actions.get(i);
            // Earlier settling actions are taken off so that they do not compete with the snap
            // queued below. Other actions on the grid stay.
            if (dynamic_cast<RotatePieceToClosestAngle*>(action.get()) ||
                dynamic_cast<RotateAndMovePieceInPosition*>(action.get()) ||
                dynamic_cast<InterruptibleSettle*>(action.get()))
                grid.removeAction(action);
        }
        if (!listener->isRotatedWithDoubleTap()) {
            // Weak, because the game owns the grid, the grid holds the action and the action holds
            // this lambda; a strong reference would close the circle.
            ruv::WeakRef<PursuitGame> self(this);
            grid.addAction(Actions::sequence(make<RotatePieceToClosestAngle>(piece),
                                             Actions::run(ruv::backend::Runnable::of([self] {
                                                 auto game = self.lock();
                                                 if (!game) return;
                                                 // Checked again after the snap, since the piece may
                                                 // reach its right angle only then.
                                                 game->checkEndGameCondition();
                                                 // The number starts at 0 with each loaded game and
                                                 // grows after the event is sent, so the first
                                                 // snapped drop reports 0 and the second 1.
                                                 game->triggerScenarioStepEvent(
                                                     String(EVENT_PIECE_DROPPED) + u" " +
                                                     ruv::num::toString(game->testCountDroppedEvent));
                                                 ++game->testCountDroppedEvent;
                                             }))));
        }
    }
    // Ends the game at once if the picture is already whole, and covers drops for which no snap
    // was queued. If it does, the later check finds gameFinished set and returns.
    checkEndGameCondition();
    if (&getGameDifficulty() == &GameDifficulty::BONUS) grid.checkNextPuzzlePieces(piece, true);
}

void PursuitGame::removeListener() {
    // Either can be null if the game is forced to end before loading.
    if (scene->backgroundImage && scene->listener) scene->backgroundImage->removeListener(scene->listener);
}

void PursuitGame::checkEndGameCondition() {
    // Runs up to twice per drop, so the flag must stop a second drive from starting.
    if (gameFinished || !scene->grid || !scene->grid->allPiecesInCorrectPositions()) return;
    // Gestures are cut off before the drive, so no piece can be moved out of the finished picture.
    removeListener();
    showCheckpoints();
    gameFinished = true;
}

// ---- the drive --------------------------------------------------------------------------

void PursuitGame::showCheckpoints() {
    Grid& grid = *scene->grid;
    const float side = grid.getWidth();
    const ui::Point centre(side * 0.5f, grid.getHeight() * 0.5f);
    // The picture may be solved in a turned position. Flag, start and route are therefore all
    // turned by this one angle about the centre: with a side of 600 and 180 degrees, the point
    // (100, 200) becomes (500, 400).
    const float angle = grid.getGridRotation();
    auto flag = ArithmeticsHelper::translatePositionAccordingToRotation(
        *TextureHelper::getFinishFlagPosition(side, *actualMap), angle, centre);
    auto& finishFlag = *scene->finishFlag;
    // Shifts the flag so that its dot, not its corner, lies on the finish point. The constants are
    // fractions of the size: at 0.25 a flag 80 wide would move 20 to the left.
    finishFlag.setPosition(flag->x - finishFlag.getWidth() * TextureHelper::FLAG_BLACK_DOT_X,
                           flag->y - finishFlag.getHeight() * TextureHelper::FLAG_BLACK_DOT_Y);
    auto start = ArithmeticsHelper::translatePositionAccordingToRotation(
        *TextureHelper::getVehicleStartPosition(side, *actualMap), angle, centre);
    Vehicle& vehicle = *scene->vehicle;
    // Puts the vehicle's centre, not its corner, on the start point.
    vehicle.setPosition(start->x - vehicle.getWidth() / 2, start->y - vehicle.getHeight() / 2);
    finishFlag.setVisible(true);
    // Raising pieces during the game has changed the drawing order, so both are brought forward
    // again. The vehicle comes second and so passes over the flag.
    finishFlag.toFront();
    vehicle.toFront();
    // Ends a sound left from before, while vehicleSound still refers to it.
    endVehicleSound();
    vehicleSound = getVehicleSound(actualMap->getVehicleType());
    Ref<ruv::backend::Music> sound = vehicleSound;
    auto spline = std::make_shared<RouteSpline>(
        PursuitPositionDefinition::getPointsWithRotation(actualMap->getPursuitPositionDefinition(), angle));
    ruv::math::Vector2 heading;
    spline->derivativeAt(heading, NEXT_PATH_POINT);
    // The picture faces up at rotation 0, while a heading of 0 degrees points right. A route
    // starting to the right gives 0 - 90 = -90, and one starting upwards gives 90 - 90 = 0.
    vehicle.setRotation(heading.angleDeg() - 90);
    scene->vehicleMoveAction = make<VehicleMoveAction>(spline, ANIMATION_MOVING_DURATION, side, sound);
    ruv::WeakRef<PursuitGame> self(this);
    // The sequence shows the vehicle at the start, waits, drives and only then reports the end.
    // The move action is also kept in the scene so that pausing can reach it.
    vehicle.addAction(Actions::sequence(Actions::show(), Actions::delay(ANIMATION_DELAY_DURATION),
                                        scene->vehicleMoveAction, Actions::run(ruv::backend::Runnable::of([self] {
                                            if (auto game = self.lock()) game->driveFinished();
                                        }))));
}

void PursuitGame::driveFinished() {
    endVehicleSound();
    gameComplete();
    // The casts bring both actors to one type for the list. The scene keeps its references, so the
    // getters still return the actors after they leave the stage.
    for (Actor* actor : {static_cast<Actor*>(scene->vehicle.get()), static_cast<Actor*>(scene->finishFlag.get())}) {
        if (!actor) continue;
        actor->clearActions();
        actor->clearListeners();
        actor->remove();
    }
}

Ref<PursuitGame::VelmoriaMusic> PursuitGame::getVehicleSound(const VehicleType& type) {
    // Types are compared by address against the shared constants. A new vehicle type needs a line
    // here, or showCheckpoints ends with the error below.
    if (&type == &VehicleType::CAR) return getMusic(SOUND_CAR);
    if (&type == &VehicleType::MOTORCYCLE) return getMusic(SOUND_MOTORCYCLE);
    if (&type == &VehicleType::TRAIN) return getMusic(SOUND_TRAIN);
    if (&type == &VehicleType::BOAT) return getMusic(SOUND_BOAT);
    throw ruv::ArgumentError(getClass().getSimpleName() + u": Can't get sounds for vehicleType: " + type.name());
}

void PursuitGame::playSound(const char16_t* name) {
    // A sound that is not available is skipped silently, and the game goes on without it.
    if (auto sound = getSound(name)) sound->play();
}

// ---- lifecycle ----------------------------------------------------------------------------

void PursuitGame::gamePaused(State&) {
    // Before the drive there is no action and nothing to pause.
    if (scene->vehicleMoveAction) scene->vehicleMoveAction->pause();
}

void PursuitGame::gameResumed() {
    if (scene->vehicleMoveAction) scene->vehicleMoveAction->resume();
}

// Pausing and resuming after the end then find no action.
void PursuitGame::gameEnd() { scene->vehicleMoveAction = nullptr; }

void PursuitGame::endVehicleSound() {
    endMusic(vehicleSound);
    // Cleared so that the next call, from driveFinished, gameDisposed or a new drive, does not end
    // the same music again.
    vehicleSound = nullptr;
}

void PursuitGame::gameDisposed() {
    // The game's own music and picture are released before the base class disposes the rest.
    endVehicleSound();
    tryToDisposeTextureManager();
    AbstractVelmoriaGame::gameDisposed();
}

void PursuitGame::tryToDisposeTextureManager() {
    if (textureManager) textureManager->dispose();
    // Cleared after disposal, so preparation and disposal can both call this without disposing one
    // manager twice.
    textureManager = nullptr;
}

void PursuitGame::onForceGameEnd(const model::definitions::GameResultDefinition& result) {
    // Stops gestures first. This ending skips the drive and goes straight to the result.
    removeListener();
    if (const auto& record = getGame()) {
        const int64_t back = GameRulesHelper::getDurationForStars(getGameDifficulty(), result.number());
        // Moves the start back so that the elapsed time matches the wanted result: if the duration
        // for it is 90000 ms, the game counts as started 90 seconds ago.
        model::db::GameDAO::startGame(*record, model::db::WallClock::millis() - back);
    }
    // Placed before endGame so that the pending score is dealt with while the game is still open;
    // the dialog comes last.
    waitForActualGameScore();
    endGame();
    gameFinished = true;
    showGameResultDialog();
}

// ---- assets and the result ------------------------------------------------------------------

void PursuitGame::prepareGameSoundAssetNames(std::vector<String>& names) {
    for (const char16_t* const* s = soundsToLoad(); *s; ++s) names.emplace_back(*s);
}

String PursuitGame::preparePreloaderSpeechFileBaseName() {
    String base = AbstractVelmoriaGame::preparePreloaderSpeechFileBaseName();
    // Desktop has its own speech, so a base name "intro" becomes "intro_desktop".
    // preparePreloaderContent chooses its text by the same test, and the two must agree.
    if (!shell::VelmoriaSettings::isRunningOnMobileDevice()) base += u"_desktop";
    return base;
}

String PursuitGame::getTextKeyForGameResult(const GameResult* result) {
    const ResultMapping* row = getResultTextMappingForGameResult(result);
    return row ? String(row->textKey) : String();
}

String PursuitGame::getSoundNameForGameResult(const GameResult* result) {
    const ResultMapping* row = getResultTextMappingForGameResult(result);
    return row ? String(row->soundName) : String();
}

String PursuitGame::getOverallTimeText(float millis) {
    // Splits the time into parts: 3725000 ms gives 1 hour, 62 minutes less 60 = 2 minutes, and
    // 3725 % 60 = 5 seconds.
    const int32_t hours = static_cast<int32_t>(std::fmod(millis / 3600000.0f, 24.0f));
    const int32_t minutes = static_cast<int32_t>(std::fmod(millis / 60000.0f, 60.0f));
    const int32_t seconds = static_cast<int32_t>(millis / 1000.0f) % 60;
    shell::Log::info(getClass(), u"TIME: " + ruv::num::toString(hours) + u"h, " + ruv::num::toString(minutes) + u"m, " +
                                     ruv::num::toString(seconds) + u"s");
    String text(u"");
    // Parts equal to zero are left out, so exactly one hour shows hours alone and a time under one
    // second gives an empty text.
    if (hours != 0) {
        shell::Log::info(getClass(), u"HOURS");
        text += getFormattedText(SUMMARY_TEXT_TIME_HOURS, hours);
    }
    if (minutes != 0) {
        shell::Log::info(getClass(), u"MINUTES");
        text += getFormattedText(SUMMARY_TEXT_TIME_MINUTES, minutes);
    }
    if (seconds != 0) {
        shell::Log::info(getClass(), u"SECONDS");
        text += getFormattedText(SUMMARY_TEXT_TIME_SECONDS, seconds);
    }
    return text;
}

std::vector<AbstractVelmoriaGame::SummaryMessage> PursuitGame::getSummaryMessageForGameResult(const model::Game& game) {
    const std::optional<int64_t> duration = model::db::GameDAO::getGameDuration(game);
    // A game without a known duration counts as 0, which gives an empty time text.
    const String time = getOverallTimeText(static_cast<float>(duration.value_or(0)));
    Ref<model::GameScore> moves = game.getGameScore(SCORE_KEY_MOVE_COUNT);
    // The move score is first written by countMove, so a game without a move has none and shows 0.
    return {SummaryMessage(SummaryImage::TIME, getFormattedText(SUMMARY_TEXT_TIME, time)),
            SummaryMessage(SummaryImage::STATS,
                           getFormattedText(SUMMARY_TEXT_MOVE_COUNT, moves ? moves->getValue() : String(u"0")))};
}

void PursuitGame::preparePreloaderContent(float, float, const Ref<ruv::Object>& assets,
                                          ruv::utils::Array<Ref<ruv::Object>>& components) {
    framework::PreloaderAssetsManager* manager = framework::PreloaderAssetsManager::from(assets);
    // Without the preloader's assets nothing is added and the components stay as they were.
    if (!manager) return;
    auto image = make<ui::AnimatedImage>(
        manager->getAnimation(PRELOADER_ANIM_IMAGE, PRELOADER_ANIM_FRAMES, PRELOADER_ANIM_FRAME_DURATION), false);
    image->startAnimationLoop();
    auto left = make<ui::AnimatedImageContentDialogComponent>(Ref<ruv::ui::Image>(image),
                                                              ruv::scene2d::utils::Scaling::fit);
    const String text = manager->getText(shell::VelmoriaSettings::isRunningOnMobileDevice() ? PRELOADER_TEXT_KEY
                                                                                            : PRELOADER_DESKTOP_TEXT_KEY);
    auto right = make<ui::TextContentDialogComponent>(text, ui::TextContentDialogComponent::DEFAULT_FONT_COLOR,
                                                      PRELOADER_TEXT_ALIGN, PRELOADER_TEXT_PADDING);
    components.add(make<PreloaderRow>(left, right, PRELOADER_LEFT_COLUMN_WIDTH_RATIO, PRELOADER_RIGHT_COLUMN_RATIO,
                                      PRELOADER_ROW_HEIGHT));
}

void registerPursuitClasses() {
    static std::once_flag once;
    // Repeated calls, also from several threads, register the class once. The shared game classes
    // go first because the definition below names AbstractVelmoriaGame as its base.
    std::call_once(once, [] {
        framework::registerGameClasses();
        ruv::utils::reflect::define<PursuitGame>(u"cz.pelnor.velmoria.game.games.pursuit.PursuitGame")
            .base<AbstractVelmoriaGame>();
        shell::Utility::registerScreen<PursuitGame>();
    });
}

}  // namespace velmoria::games::pursuit
