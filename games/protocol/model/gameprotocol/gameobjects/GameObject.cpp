/*
 * Draws one object through a single image child that shows either the card or the room picture, as
 * inRoom_ says. The reference points are offsets inside the picture, computed from its size and
 * the type's ratios; rotateObject recomputes the wall and edge points, while a change of picture
 * alone leaves them as they were. Moves and colour changes run as scene actions, and lastPosition_
 * is the resting place they start from or return to. The card's enlargement is tracked by two
 * flags that settle only when its animation ends.
 */
#include "games/protocol/model/gameprotocol/gameobjects/GameObject.h"

#include "games/protocol/model/gameprotocol/Furniture.h"
#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "games/protocol/model/gameprotocol/generators/WallObjectDescriptor.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/scene2d/EventListener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace velmoria::games::protocol::gameobjects {

using ruv::Ref;
using ruv::math::Vector2;
using ruv::g2d::TextureRegion;
using ruv::math::Interpolation;
using ruv::scene2d::actions::Actions;

namespace {
// Each object flips its own copy of the shared atlas region.
Ref<TextureRegion> own(const Ref<TextureRegion>& region) { return ruv::make<TextureRegion>(*region); }
Ref<ruv::scene2d::Action> then(const GameObject::Task& task) {
    return Actions::run(ruv::backend::Runnable::of(task));
}
}  // namespace

}  // namespace velmoria::games::protocol::gameobjects

namespace velmoria::games::protocol {
// The empty reference makes initDragListener return before it stores or attaches anything.
ruv::Ref<ruv::scene2d::EventListener> ProtocolGameHost::createDragListener(gameobjects::GameObject&) { return {}; }
ruv::Ref<ruv::ui::Label> ProtocolGameHost::createCardLabel(const ruv::String&) { return {}; }
}  // namespace velmoria::games::protocol

namespace velmoria::games::protocol::gameobjects {

GameObject::GameObject(const GameObjectType& type, ProtocolGameHost& game, ruv::String cardText, bool inRoom)
    : inRoom_(inRoom), type_(&type), protocolGame_(&game), cardText_(std::move(cardText)) {
    cardDrawable_ = own(game.getScreenTextureRegion(type.getCardTexturePath()));
    objectDrawable_ = own(game.getScreenTextureRegion(type.getObjectTexturePath()));
    objectImage_ = ruv::make<ruv::ui::Image>(inRoom_ ? objectDrawable_ : cardDrawable_);
    addActor(objectImage_);
    showForm();
    // Measures the current region, so both drawables must exist by now.
    initPoints();
    descriptionLabel_ = game.createCardLabel(cardText_);
    if (descriptionLabel_) {
        // The width comes first, so that a preferred height which depends on it is asked for at
        // the final width.
        descriptionLabel_->setWidth(LABEL_WIDTH);
        descriptionLabel_->setHeight(descriptionLabel_->getPrefHeight());
        descriptionLabel_->setVisible(false);
        addActor(descriptionLabel_);
    }
    // Hands this object to the host while it is still being constructed, so it stays last, after
    // the image, points and label are ready.
    initDragListener();
}

GameObject::~GameObject() = default;

// Must run again whenever inRoom_ or the region changes, because the image keeps the drawable it
// was last given. A card is drawn at CARD_SIZE whatever its region measures; a room picture keeps
// its scaled size.
void GameObject::showForm() {
    objectImage_->setDrawable(ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(inRoom_ ? objectDrawable_ : cardDrawable_));
    if (inRoom_)
        objectImage_->setSize(getMinWidth(), getMinHeight());
    else
        objectImage_->setSize(CARD_SIZE, CARD_SIZE);
}

void GameObject::setInRoom(bool inRoom) {
    inRoom_ = inRoom;
    showForm();
}

// Follows the form now shown, whereas getImageWidth measures the room picture even while the card
// is on show.
float GameObject::getMinWidth() const {
    return static_cast<float>((inRoom_ ? objectDrawable_ : cardDrawable_)->getRegionWidth()) * scaleFactor_;
}
float GameObject::getMinHeight() const {
    return static_cast<float>((inRoom_ ? objectDrawable_ : cardDrawable_)->getRegionHeight()) * scaleFactor_;
}
float GameObject::getImageWidth() const { return static_cast<float>(objectDrawable_->getRegionWidth()) * scaleFactor_; }
float GameObject::getImageHeight() const {
    return static_cast<float>(objectDrawable_->getRegionHeight()) * scaleFactor_;
}

// Turns ratios into offsets from the picture's lower left corner: a centre ratio of (0.5, 0.2) on
// a 200 by 100 picture gives (100, 20). Put and wall points stay empty for types without those
// ratios, and the getters then answer none.
void GameObject::initPoints() {
    const float w = getMinWidth(), h = getMinHeight();
    const Ratio& c = type_->getCenterRatio();
    centerPosition_ = {c[0] * w, c[1] * h};
    if (const auto& p = type_->getPutRatio()) putPoint_ = Vector2(p->at(0) * w, p->at(1) * h);
    if (const auto& wr = type_->getWallRatio()) {
        wallPoint_ = Vector2(wr->at(0) * w, wr->at(1) * h);
        initEdgePoint();
    }
}

void GameObject::changeWallPointPosition() {
    const auto& wr = type_->getWallRatio();
    if (!wr || !wallPoint_) return;
    const float w = getMinWidth(), h = getMinHeight();
    // The middle picture hangs by its centre, mirrored or not. Otherwise mirroring reflects x: a
    // ratio of 0.3 on a width of 200 moves the point from 60 to 140.
    if (middle_)
        *wallPoint_ = Vector2(0.5f * w, 0.5f * h);
    else
        *wallPoint_ = Vector2((rotate_ ? 1 - wr->at(0) : wr->at(0)) * w, wr->at(1) * h);
}

void GameObject::initEdgePoint() {
    const float w = getMinWidth(), h = getMinHeight();
    if (middle_) {
        rBPoint_ = Vector2(0.97f * w, 0.04f * h);
        rTPoint_ = Vector2(0.97f * w, 0.97f * h);
        lBPoint_ = Vector2(0.04f * w, 0.04f * h);
        lTPoint_ = Vector2(0.04f * w, 0.97f * h);
        return;
    }
    const EdgePoints& e = WallObjectDescriptor::getDescriptorByType(*type_).getEdgePoints();
    auto at = [&](const Ratio& r, bool mirrored) { return Vector2((mirrored ? 1 - r[0] : r[0]) * w, r[1] * h); };
    if (!rotate_) {
        rBPoint_ = at(e.getrBRatio(), false);
        rTPoint_ = at(e.getrTRatio(), false);
        lBPoint_ = at(e.getlBRatio(), false);
        lTPoint_ = at(e.getlTRatio(), false);
    } else {
        // Mirroring swaps left and right, so each right point is taken from the left ratio and the
        // reverse, which keeps the names true to the side on screen. A left ratio x of 0.1 on a
        // width of 200 puts the right point at 180.
        rBPoint_ = at(e.getlBRatio(), true);
        rTPoint_ = at(e.getlTRatio(), true);
        lBPoint_ = at(e.getrBRatio(), true);
        lTPoint_ = at(e.getrTRatio(), true);
    }
}

// Takes the wanted state, not a toggle: flip reverses the region, so it is called only when the
// state differs. The points are recomputed even when it does not, which also picks up a picture
// changed by middleTexture.
void GameObject::rotateObject(bool rotate) {
    rotate_ = rotate;
    if (objectDrawable_->isFlipX() != rotate) objectDrawable_->flip(true, false);
    if (type_->checkPosition(RoomPosition::WALL)) {
        changeWallPointPosition();
        initEdgePoint();
    }
}

// Replaces the region and so perhaps the size, but not the wall and edge points; call rotateObject
// afterwards to bring them in line.
void GameObject::middleTexture(bool middle) {
    if (middle == middle_) return;
    const bool flipped = objectDrawable_->isFlipX();
    objectDrawable_ = own(protocolGame_->getScreenTextureRegion(
        middle ? type_->getObjectTexturePath() + MIDDLE_PREFIX : type_->getObjectTexturePath()));
    // A fresh region is unflipped; the mirroring stays the object's.
    if (flipped) objectDrawable_->flip(true, false);
    middle_ = middle;
    showForm();
}

Vector2 GameObject::getFurniturePosition() const {
    return furniture_ ? Vector2(furniture_->getX(), furniture_->getY()) : Vector2(0, 0);
}
// An object on furniture has coordinates relative to it: furniture at (300, 50) and an object at
// (40, 80) give (340, 130). Without furniture the offset is (0, 0).
Vector2 GameObject::getScreenPosition() const {
    const Vector2 f = getFurniturePosition();
    return {f.x + getX(), f.y + getY()};
}
// Adds only the object's own x and y, not the furniture's, so the result is in the coordinates of
// the object's parent.
std::optional<ObjectModel::Vector2> GameObject::getPutPointScreenPosition() const {
    if (!putPoint_) return std::nullopt;
    return Vector2(getX() + putPoint_->x, getY() + putPoint_->y);
}
std::optional<ObjectModel::Vector2> GameObject::getWallPointScreenPosition() const {
    if (!wallPoint_) return std::nullopt;
    return Vector2(getX() + wallPoint_->x, getY() + wallPoint_->y);
}
const TypeObjectDescriptor* GameObject::getTypePosition() const {
    return furniture_ ? &furniture_->getFurnitureType() : nullptr;
}
bool GameObject::canPutOnPosition(RoomPosition position) const { return type_->checkPosition(position); }
// lastPosition_ must already hold a value, as it is read unchecked. The comparison is exact, with
// no tolerance.
bool GameObject::isPositionOnLast() const { return getX() == lastPosition_->x && getY() == lastPosition_->y; }

void GameObject::moveToPosition(bool animate, float x, float y, Task task) {
    if (animate) {
        auto move = Actions::moveTo(x, y, DROP_ANIM_DURATION, &Interpolation::swingOut);
        addAction(task ? Ref<ruv::scene2d::Action>(Actions::sequence(move, then(task))) : Ref<ruv::scene2d::Action>(move));
    } else {
        setPosition(x, y);
    }
    // Set at once, not when the animation ends, so a return requested on the way goes to the new
    // place.
    lastPosition_ = Vector2(x, y);
}

// Without a last position nothing happens and the task is dropped; without animation the object
// jumps back and the task is not run either.
void GameObject::returnObjectOnLastPosition(bool animate, Task task) {
    if (!lastPosition_) return;
    if (!animate) {
        setPosition(lastPosition_->x, lastPosition_->y);
        return;
    }
    const Interpolation* curve = inRoom_ ? static_cast<const Interpolation*>(&Interpolation::pow4Out)
                                         : static_cast<const Interpolation*>(&Interpolation::swingOut);
    auto move = Actions::moveTo(lastPosition_->x, lastPosition_->y, MOVE_DURATION, curve);
    addAction(task ? Ref<ruv::scene2d::Action>(Actions::sequence(move, then(task))) : Ref<ruv::scene2d::Action>(move));
}

// Rises 110 / 3, about 36.7, above lastPosition_ without changing it, so repeated calls do not add
// up and returnObjectOnLastPosition undoes the lift. It needs a last position.
void GameObject::moveToUp() {
    addAction(Actions::moveTo(lastPosition_->x, lastPosition_->y + CARD_SIZE / 3, DROP_ANIM_DURATION,
                              &Interpolation::swingOut));
}
// Goes the same distance below lastPosition_, so it does not merely undo moveToUp.
void GameObject::moveToDown() {
    addAction(Actions::moveTo(lastPosition_->x, lastPosition_->y - CARD_SIZE / 3, DROP_ANIM_DURATION,
                              &Interpolation::swingOut));
}

// The verdict is read now, so setCorrect must come first. Without a task the delay has no effect.
void GameObject::setControlColorAction(float delay, Task task) {
    const ruv::graphics::Color tint = correct_ ? ruv::graphics::Color(0, 1, 0, 1) : ruv::graphics::Color(1, 0, 0, 1);
    auto colour = Actions::color(tint);
    if (task)
        objectImage_->addAction(Actions::sequence(colour, Actions::delay(delay), then(task)));
    else
        objectImage_->addAction(colour);
}

// Call it only while isScaling() is false: biggerScale_ changes when the animation ends, so a
// second call during growth would record a moving position as the one to return to. The closures
// hold a plain this, so the object must outlive the actions.
void GameObject::scaleCard() {
    if (biggerScale_) {
        if (descriptionLabel_) descriptionLabel_->setVisible(false);
        auto back = Actions::parallel(
            Actions::moveTo(positionBeforeScale_.x, positionBeforeScale_.y, SMALL_DURATION, &Interpolation::swingOut),
            Actions::scaleTo(1, 1, SMALL_DURATION, &Interpolation::swingOut));
        objectImage_->addAction(Actions::sequence(back, then([this] {
            // The flags are cleared before the host is told, so it finds the card already small
            // and at rest.
            biggerScale_ = false;
            scaling_ = false;
            protocolGame_->resetDragLayoutObject();
            protocolGame_->setSmallerScaleEvent(*type_);
        })));
    } else {
        positionBeforeScale_ = Vector2(objectImage_->getX(), objectImage_->getY());
        // A card at (0, 0) moves to (-112.5, -112.5) in menu position 0 and (-112.5, -55) in
        // position 1; in others, the initial -1 included, y stays. At scale 1.8 its side grows
        // from 110 to 198.
        const float tx = positionBeforeScale_.x - BIGGER_SHIFT_X;
        const float ty = menuPosition_ == 0   ? positionBeforeScale_.y - BIGGER_SHIFT_Y_FIRST
                         : menuPosition_ == 1 ? positionBeforeScale_.y - BIGGER_SHIFT_Y_SECOND
                                              : positionBeforeScale_.y;
        auto grow = Actions::parallel(Actions::moveTo(tx, ty, BIGGER_DURATION, &Interpolation::linear),
                                      Actions::scaleTo(OBJECT_BIGGER_SCALE, OBJECT_BIGGER_SCALE, BIGGER_DURATION,
                                                       &Interpolation::linear));
        objectImage_->addAction(Actions::sequence(grow, then([this, tx, ty] {
            biggerScale_ = true;
            scaling_ = false;
            if (descriptionLabel_) {
                // The label is a sibling of the image, so the image's target serves for both; tx
                // and ty are captured by value because this runs after scaleCard has returned.
                descriptionLabel_->setPosition(tx, ty + LABEL_PADDING_BOTTOM);
                descriptionLabel_->setVisible(true);
            }
            protocolGame_->setBiggerScaleEvent(*type_);
        })));
    }
    scaling_ = true;
}

void GameObject::initDragListener() {
    // A former listener is not detached here; destroyListener does that.
    if (dragListener_ && fixed_) return;
    Ref<ruv::scene2d::EventListener> listener = protocolGame_->createDragListener(*this);
    if (!listener) return;
    dragListener_ = listener;
    addListener(dragListener_);
}

void GameObject::destroyListener() {
    clearListeners();
    // Forgetting the handler lets initDragListener attach one again even to a fixed object.
    dragListener_ = nullptr;
}

// Read from the object at each call, so the view follows later moves; null means the object is not
// on furniture.
const FurnitureType* CheckedGameObject::getFurnitureType() const {
    return object_->getFurniture() ? &object_->getFurniture()->getFurnitureType() : nullptr;
}
CheckedObject::Point CheckedGameObject::getCenterScreenPosition() const {
    const auto c = object_->getCenterScreenPosition();
    return {c.x, c.y};
}
// Gives (0, 0) for an object without furniture, so getFurnitureType is what tells the two cases
// apart.
CheckedObject::Point CheckedGameObject::getFurniturePosition() const {
    const auto f = object_->getFurniturePosition();
    return {f.x, f.y};
}

}  // namespace velmoria::games::protocol::gameobjects
