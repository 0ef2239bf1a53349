/*
 * Walks one figure by scene actions and keeps its animation, footstep sound and crossroad in step
 * with the walk. Both move calls measure the distance, build a movement action and hand it to
 * startMove, which starts animation and sound and appends a callback that ends both on arrival.
 * The actor's position is its lower-left corner while callers give map points for the feet, so the
 * conversions share the same two offsets. Either sound may be null; the figure may not.
 */
#include "games/on_the_trail/figures/PositionPoint.h"

#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/actions/MoveToAction.h"
#include "games/on_the_trail/figures/ActionMoveCircular.h"
#include "games/on_the_trail/figures/Figure.h"
#include "games/on_the_trail/map/controller/MapController.h"

namespace velmoria::games::on_the_trail {

using ruv::scene2d::actions::Actions;

PositionPoint::PositionPoint(ruv::graphics::OrthographicCamera* camera, const ruv::Ref<Figure>& figure,
                             const ruv::Ref<ruv::backend::Sound>& shortStepSound,
                             const ruv::Ref<ruv::backend::Sound>& longStepSound, TextureDefinition::ObjectSize size,
                             Speeds speeds)
    : camera_(camera), figure_(figure), shortStepSound_(shortStepSound), longStepSound_(longStepSound),
      width_(size.width), height_(size.height), speeds_(speeds) {
    setSize(width_, height_);
}

PositionPoint::~PositionPoint() = default;

// A 40 by 60 figure at (100, 200) has its map point at (120, 215). placeOn and getMoveAction
// subtract the same 20 and 15, so the three must change together.
ruv::math::Vector2 PositionPoint::getMapPoint() const {
    return {getX() + width_ * 0.5f, getY() + height_ * 0.25f};
}

void PositionPoint::placeOn(ruv::math::Vector2 p) { setPosition(p.x - width_ * 0.5f, p.y - height_ * 0.25f); }

// The duration is a fixed part plus a part per unit of distance: with 0.15 and 0.002, a distance
// of 100 takes 0.35.
ruv::Ref<ruv::scene2d::actions::MoveToAction> PositionPoint::getMoveAction(ruv::math::Vector2 target,
                                                                          float distance) const {
    return Actions::moveTo(target.x - width_ * 0.5f, target.y - height_ * 0.25f,
                           speeds_.moveDuration + speeds_.moveDurationRatio * distance);
}

ruv::Ref<ActionMoveCircular> PositionPoint::getCircleMoveAction(controller::Direction direction,
                                                                ruv::math::Vector2 target,
                                                                const controller::Circle& circle) {
    return ActionMoveCircular::moveCircular(target.x, target.y, direction, circle, this, menuBorder_,
                                            speeds_.circleMoveDuration, speeds_.circleMoveDurationRatio);
}

bool PositionPoint::moveToPosition(int32_t targetId, controller::Direction direction, ruv::math::Vector2 target,
                                   std::function<void()> done) {
    const float distance = getMapPoint().dst(target);
    return startMove(getMoveAction(target, distance), targetId, direction, distance, std::move(done));
}

bool PositionPoint::moveToPositionCircle(int32_t targetId, controller::Direction direction,
                                         ruv::math::Vector2 target, const controller::Circle& circle,
                                         std::function<void()> done) {
    // The straight distance serves to pick the footstep sound; the circular action gets its own
    // two speed values and not this distance.
    const float distance = getMapPoint().dst(target);
    return startMove(getCircleMoveAction(direction, target, circle), targetId, direction, distance, std::move(done));
}

bool PositionPoint::startMove(const ruv::Ref<ruv::scene2d::Action>& move, int32_t targetId,
                              controller::Direction direction, float distance, std::function<void()> done) {
    // One move at a time: a second one would pull the actor two ways and share the single sound
    // and move state.
    if (hasActions()) return false;
    figureStartMoving(direction);
    playStep(distance);
    // The sequence belongs to this actor, so the runnable cannot outlive it.
    addAction(Actions::sequence(move, Actions::run(ruv::backend::Runnable::of([this, distance, targetId, done] {
                                    // Passing the same distance stops the very sound that playStep
                                    // started. The state is settled before done runs, so done sees
                                    // a standing figure whose crossroad is already targetId.
                                    stopStep(distance);
                                    figureStopMoving();
                                    actualPosition_ = targetId;
                                    if (done) done();
                                }))));
    return true;
}

// Below 50 the short sound loops, from 50 on the long one. A missing sound is skipped and the walk
// goes on silently.
void PositionPoint::playStep(float distance) {
    if (usesShortSteps(distance))
        playShort();
    else if (longStepSound_)
        longStepSound_->loop();
}

void PositionPoint::stopStep(float distance) {
    if (usesShortSteps(distance))
        stopShort();
    else if (longStepSound_)
        longStepSound_->stop();
}

void PositionPoint::playShort() {
    if (shortStepSound_) shortStepSound_->loop();
}

void PositionPoint::stopShort() {
    if (shortStepSound_) shortStepSound_->stop();
}

// Remembers the corner at the start of the leg, which the isCam methods compare against. A call
// during a walk starts a new leg with a new reference point.
void PositionPoint::figureStartMoving(controller::Direction direction) {
    moveDirection_ = direction;
    startMovePosition_ = ruv::math::Vector2(getX(), getY());
    figure_->startMoving(direction);
}

void PositionPoint::figureStopMoving() {
    moveDirection_.reset();
    startMovePosition_.reset();
    figure_->stopMoving();
}

// These four compare the current corner with the leg's start, and strictly: an axis without
// movement gives false both ways, and so does a standing figure.
bool PositionPoint::isCamUp() const { return startMovePosition_ && getY() > startMovePosition_->y; }
bool PositionPoint::isCamDown() const { return startMovePosition_ && getY() < startMovePosition_->y; }
bool PositionPoint::isCamLeft() const { return startMovePosition_ && getX() < startMovePosition_->x; }
bool PositionPoint::isCamRight() const { return startMovePosition_ && getX() > startMovePosition_->x; }

// Actions run first, so a new position and a start or stop made by them are in place before the
// frame steps. The frame timing does not use delta.
void PositionPoint::act(float delta) {
    Actor::act(delta);
    figure_->update();
}

void PositionPoint::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    // The figure lives in map units: draw it through the map camera, then give the
    // scene its own projection back.
    batch.end();
    // Kept as a copy, because the batch's own matrix is replaced next and must be put back after
    // the figure is drawn.
    const ruv::math::Matrix4 scene = batch.getProjectionMatrix();
    if (camera_) batch.setProjectionMatrix(camera_->combined);
    batch.begin();
    // With the menu border on, the figure stands 87.5 to the right of its place on the map, and
    // drawing takes that off again: x 487.5 is drawn at 400.
    const float x = getX() - (menuBorder_ ? MENU_BORDER_SHIFT : 0.0f);
    const ruv::graphics::Color& c = getColor();
    batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
    batch.draw(*figure_->getActualFrame(), x, getY(), width_, height_);
    batch.end();
    batch.setProjectionMatrix(scene);
    batch.begin();
}

// Also clears the references, so a second call or a later playStep finds null and does nothing.
void PositionPoint::dispose() {
    for (auto* s : {&shortStepSound_, &longStepSound_})
        if (*s) {
            (*s)->stop();
            (*s)->dispose();
            *s = nullptr;
        }
}

}  // namespace velmoria::games::on_the_trail
