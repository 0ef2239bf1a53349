/*
 * Moves one figure over a floor's tile grid by queuing scene actions, while the stored facing and
 * tile change the moment a turn or a move to another tile is asked for. Three pictures are
 * children of the group and one shows at a time: travel runs as an action on the group, turns and
 * the jump's scaling as actions on the picture shown. Walks, jumps and bumps all pass through
 * move, which ends in finishMove and then the caller's finish handler. resetPlayerMapPosition has
 * to run first, since it supplies the map height the y coordinates are worked out from.
 */
#include "games/in_the_darkness/scene/Player.h"

#include "engine/backend_ios/core/Runnable.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/actions/Actions.h"
#include "games/in_the_darkness/scene/DaZozUvodudadAssets.h"

namespace velmoria::in_the_darkness {

namespace {
using ruv::make;
using ruv::Ref;
using ruv::scene2d::actions::Actions;

// Actions on the figure die with it, so running on `this` from them is safe.
Ref<ruv::scene2d::Action> runOnce(std::function<void()> fn) {
    return Actions::run(ruv::backend::Runnable::of(std::move(fn)));
}
}  // namespace

Player::Player(int32_t floor, PlayerHost& host) : host(host), actualFloor(floor) {
    setOrigin(PLAYER_WIDTH / 2, PLAYER_HEIGHT / 2);
    setSize(PLAYER_WIDTH, PLAYER_HEIGHT);
    walk = createPlayerAnimatedImage(DaZozUvodudadAssets::CREATURE_PLAYER_WALK,
                                     DaZozUvodudadAssets::CREATURE_PLAYER_WALK_FRAMES);
    jump = createPlayerAnimatedImage(DaZozUvodudadAssets::CREATURE_PLAYER_JUMP,
                                     DaZozUvodudadAssets::CREATURE_PLAYER_JUMP_FRAMES);
    crash = createPlayerAnimatedImage(DaZozUvodudadAssets::CREATURE_PLAYER_CRASH,
                                      DaZozUvodudadAssets::CREATURE_PLAYER_CRASH_FRAMES);
    replacePlayerSprite(walk);
}

// The origin sits at the picture's centre, so turning and scaling leave that centre in place. The
// picture stays hidden until replacePlayerSprite picks it.
Ref<ui::AnimatedImage> Player::createPlayerAnimatedImage(const ruv::String& name, int32_t frames) {
    auto image = make<ui::AnimatedImage>(host.getPlayerAnimation(name, frames, PLAYER_ANIMATION_FRAME_DURATION), false);
    image->setSize(PLAYER_WIDTH, PLAYER_HEIGHT);
    image->setVisible(false);
    image->setOrigin(PLAYER_WIDTH / 2, PLAYER_HEIGHT / 2);
    image->setRotation(0);
    addActor(image);
    return image;
}

PlayerState Player::getState() const {
    PlayerState s = state;
    // The tile lives in the optional field, so it is copied in here; before a reset the copy keeps
    // whatever position state holds.
    if (position) s.position = *position;
    return s;
}

TileMapPosition Player::getNextTileMapPosition() const { return state.orientation->next(position.value_or(TileMapPosition{})); }

float Player::positionXFor(const TileMapPosition& p, int32_t offsetX) const {
    return float(offsetX) + float(Tile::TILE_SIZE * p.positionX) + Tile::TILE_SIZE / 2.f - actual->getWidth() / 2;
}

// Rows count from the top while y grows upwards, hence the subtraction from the map's height. In a
// map of 5 rows with no offset, the centre of row 0 is 4.5 tiles up, and the group goes 27.5 below
// that, half the picture's 55.
float Player::positionYFor(const TileMapPosition& p, int32_t offsetY) const {
    return float((mapSizeY - p.positionY) * Tile::TILE_SIZE + offsetY) - Tile::TILE_SIZE / 2.f - actual->getHeight() / 2;
}

bool Player::resetPlayerMapPosition(const TileMap& map, int32_t offsetX, int32_t offsetY) {
    if (!map.getTileAtPosition(map.getMapStartPosition())) return false;
    mapSizeY = map.getMapYSize();
    position = map.getMapStartPosition();
    setPosition(positionXFor(*position, offsetX), positionYFor(*position, offsetY));
    return true;
}

void Player::setPossibleDirection(const TileMap& map) {
    if (!position) return;
    // The door search runs on a copy, and only the facing it finds is taken over.
    PlayerState s = getState();
    s.setPossibleDirection(map);
    setPlayerOrientation(*s.orientation, nullptr, false);
}

// The orientation is kept and compared by address, so o must be a long-lived shared object, not a
// temporary. The new facing counts at once, even while the picture is still turning. Without
// animation the handler is not called.
void Player::setPlayerOrientation(const PlayerOrientation& o, Handler handler, bool animated) {
    const PlayerOrientation& from = *state.orientation;
    state.orientation = &o;
    if (!animated) {
        actual->setRotation(-float(QUARTAL_ROTATION * o.getRotation()));
        return;
    }
    // Every turn is a quarter turn: left <-> top goes through 360.
    float a = float(QUARTAL_ROTATION * from.getRotation());
    float b = float(QUARTAL_ROTATION * o.getRotation());
    // A quarter turn that ends at 360 starts at 270, so LEFT to TOP goes from -270 to -360. Ending
    // at 0 instead would spin the picture back through three quarters.
    if (&from == &PlayerOrientation::LEFT && &o == &PlayerOrientation::TOP) b = 360;
    if (&from == &PlayerOrientation::TOP && &o == &PlayerOrientation::LEFT) a = 360;
    // Each turn starts from its facing's own angle, so a picture left standing at -360 doesn't
    // carry the full circle into the next turn.
    actual->setRotation(-a);
    actual->addAction(Actions::sequence(Actions::rotateTo(-b, TURN_DURATION), runOnce([handler] {
                                            if (handler) handler();
                                        })));
}

void Player::turnPlayerLeft(Handler handler) { setPlayerOrientation(state.orientation->turnedLeft(), std::move(handler), true); }
void Player::turnPlayerRight(Handler handler) { setPlayerOrientation(state.orientation->turnedRight(), std::move(handler), true); }

void Player::replacePlayerSprite(const Ref<ui::AnimatedImage>& image) {
    if (actual) actual->setVisible(false);
    actual = image;
    // A turn rotates only the picture that shows, so the incoming one may still stand at an older
    // facing.
    actual->setRotation(-float(QUARTAL_ROTATION * state.orientation->getRotation()));
    actual->setVisible(true);
}

// Clearing the group alone would leave turns and jump scaling running on the pictures. A jump cut
// short can leave its picture at up to 1.5 times its size, so the scale goes back to 1 too. The
// stored tile and the group's place on screen stay as they are.
void Player::stopAll() {
    clearActions();
    for (auto* image : {walk.get(), jump.get(), crash.get()}) {
        image->clearActions();
        image->stopAnimation();
        image->setScale(1);
    }
    replacePlayerSprite(walk);
}

void Player::walkToTileMapPosition(int32_t offsetX, int32_t offsetY, Handler start, Handler finish) {
    replacePlayerSprite(walk);
    moveToTileMapPosition(
        offsetX, offsetY,
        [this, start] {
            if (start) start();
            host.playRandomSoundFromGroup(DaZozUvodudadAssets::SOUND_STEPS, PLAYER_WALK_SOUND_PITCH);
        },
        std::move(finish));
}

void Player::jumpToTileMapPosition(int32_t offsetX, int32_t offsetY, Handler start, Handler finish) {
    Ref<ui::AnimatedImage> before = actual;
    replacePlayerSprite(jump);
    moveToTileMapPosition(
        offsetX, offsetY,
        [this, start] {
            const auto& pow2 = ruv::math::Interpolation::pow2;
            // Growing takes 0.125 s and shrinking 0.125 s, together the 0.25 s of the move, so the
            // figure lands at its normal size.
            actual->addAction(Actions::sequence(Actions::scaleTo(PLAYER_JUMP_SCALE, PLAYER_JUMP_SCALE, MOVE_DURATION / 2, &pow2),
                                                Actions::scaleTo(1, 1, MOVE_DURATION / 2, &pow2)));
            host.playRandomSoundFromGroup(DaZozUvodudadAssets::SOUND_JUMPS, PLAYER_WALK_SOUND_PITCH);
            if (start) start();
        },
        [this, before, finish] {
            replacePlayerSprite(before);
            if (finish) finish();
        });
}

void Player::crashToTileMapPositionHalfWay(bool withSound, Handler start, Handler finish) {
    Ref<ui::AnimatedImage> before = actual;
    replacePlayerSprite(crash);
    const PlayerOrientation& o = *state.orientation;
    // Only the axis of the facing changes: with a horizontal facing and a multiplier of -1, x
    // drops by 32 and y stays. The stored tile is untouched, so a bump never counts as entering
    // the next room.
    const float m = HALF_WAY * float(o.getDirectionMultiplier());
    move(getX() + (o.isHorizontal() ? m : 0), getY() + (o.isHorizontal() ? 0 : m), MOVE_DURATION / 2,
         [this, withSound, start] {
             if (withSound) host.playRandomSoundFromGroup(DaZozUvodudadAssets::SOUND_BUMPS, 1);
             if (start) start();
         },
         [this, before, finish] {
             replacePlayerSprite(before);
             if (finish) finish();
         },
         true);
}

void Player::moveToTileMapPosition(int32_t offsetX, int32_t offsetY, Handler start, Handler finish) {
    const TileMapPosition next = getNextTileMapPosition();
    // Set before the travel starts, so getState and getNextTileMapPosition already count from the
    // target tile while the figure is on its way.
    position = next;
    move(positionXFor(next, offsetX), positionYFor(next, offsetY), MOVE_DURATION, std::move(start), std::move(finish),
         false);
}

// There are two ways to end, and each calls finishMove once. With waitToAnimation the picture
// plays once and its own completion ends the move, however long the travel took, while endStep
// does nothing. Otherwise the picture loops and endStep ends the move when the travel is over.
void Player::move(float x, float y, float duration, Handler start, Handler finish, bool waitToAnimation) {
    auto startStep = runOnce([this, start, finish, waitToAnimation] {
        if (start) start();
        if (waitToAnimation) {
            actual->startAnimation([this, finish] { finishMove(finish); });
        } else {
            actual->startAnimationLoop();
        }
    });
    auto endStep = runOnce([this, finish, waitToAnimation] {
        if (!waitToAnimation) finishMove(finish);
    });
    addAction(Actions::sequence(Actions::parallel(startStep, Actions::moveTo(x, y, duration)), endStep));
}

void Player::finishMove(const Handler& finish) {
    // The animation stops before the handler runs, because the handler may swap the picture or
    // start the next move, whose animation would then be the one stopped.
    actual->stopAnimation();
    if (finish) finish();
}

}  // namespace velmoria::in_the_darkness
