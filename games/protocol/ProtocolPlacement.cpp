/*
 * Turns the viewport into bounds for the screen's parts, places furniture and objects, and reads
 * the click map to tell what lies under a room point. createScene comes first, then
 * setComponentsPositionAndSize, then initFurniture, because furniture is scaled by the
 * difSizePercent_ that the layout computes. An object moves between the strip, the drag layer and
 * the room through addObjectToDragLayout, addGameObjectToRoom and addGameObjectToMenu. The last
 * two end in checkLayoutAfterAction, which empties the drag layer and decides whether the round
 * button is enabled.
 */
#include "games/protocol/ProtocolPlacement.h"

#include "engine/g2d/TextureRegion.h"
#include "games/protocol/ProtocolAssetNames.h"
#include "games/protocol/model/gameprotocol/CardsWidget.h"
#include "games/protocol/model/gameprotocol/Furniture.h"
#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/LevelDefinition.h"
#include "games/protocol/model/gameprotocol/ObjectsController.h"
#include "games/protocol/model/gameprotocol/OutLineGroup.h"
#include "games/protocol/model/gameprotocol/PositionCounter.h"
#include "games/protocol/model/gameprotocol/generators/WallObjectDescriptor.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Touchable.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <limits>

namespace velmoria::games::protocol {

using gameobjects::GameObject;
using gameobjects::GameObjectType;
using ruv::Ref;
using ruv::math::Vector2;
using ruv::scene2d::Touchable;

namespace {
// Truncation that saturates, with 0 for no number.
int32_t placementIndex(float v) {
    // NaN goes first: it fails both comparisons below and would reach the cast, which is undefined
    // for it.
    if (std::isnan(v)) return 0;
    // As a float this limit is 2147483648, one past the largest int32_t, so >= stops every value
    // the cast could not hold.
    if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}
const ruv::graphics::Color PLACEMENT_BLUE(0, 0, 1, 1), PLACEMENT_YELLOW(1, 1, 0, 1), PLACEMENT_GREEN(0, 1, 0, 1), PLACEMENT_BLACK(0, 0, 0, 1);
}  // namespace

// Keeps only the address of the difficulty, which must outlive this object; getColorMapRatio also
// compares that address with EASY.
ProtocolPlacement::ProtocolPlacement(const GameDifficulty& difficulty, bool itestBuild)
    : difficulty_(&difficulty), itestBuild_(itestBuild) {}

ProtocolPlacement::~ProtocolPlacement() = default;

// Starts a fresh scene: the round's objects and any drag are dropped and the layers are made anew.
// They have no bounds until setComponentsPositionAndSize runs.
void ProtocolPlacement::createScene(const Ref<ruv::g2d::TextureRegion>& roomPicture) {
    objects_.clear();
    roomGroup_ = ruv::make<RoomGroup>(*this, itestBuild_);
    roomGroup_->setName(assets::ROOM_GROUP);
    background_ = ruv::make<ruv::ui::Image>(roomPicture);
    draggedLayout_ = ruv::make<ruv::scene2d::Group>();
    draggedLayout_->setTouchable(Touchable::childrenOnly);
    draggedObject_ = nullptr;
    dragDisable_ = false;
    outLineGroup_ = ruv::make<OutLineGroup>();
    outLineGroup_->setTouchable(Touchable::disabled);
    cardsWidget_ = ruv::make<CardsWidget>(*this);
    cardsWidget_->setName(assets::CARDS_WIDGET_GROUP);
}

void ProtocolPlacement::setComponentsPositionAndSize() {
    const ProtocolViewport v = getProtocolViewport();
    const float p = v.height * PROTOCOL_HEIGHT_RATIO;
    const float w = v.width - STRIP_WIDTH, h = v.height - p;
    const float rw = w * ROOM_WIDTH_RATIO;
    difSizePercent_ = rw * 100 / ROOM_WIDTH;
    const float rh = difSizePercent_ * ROOM_HEIGHT / 100;
    const float rx = v.left + w / 2 - rw / 2, ry = v.bottom + h / 2 - rh / 2;
    // All four layers get the same bounds, so a point means the same place in the room, the drag
    // layer and the outline. Layers not made yet are skipped.
    for (ruv::scene2d::Actor* a : {static_cast<ruv::scene2d::Actor*>(roomGroup_.get()),
                                   static_cast<ruv::scene2d::Actor*>(background_.get()),
                                   static_cast<ruv::scene2d::Actor*>(draggedLayout_.get()),
                                   static_cast<ruv::scene2d::Actor*>(outLineGroup_.get())})
        if (a) a->setBounds(rx, ry, rw, rh);
    protocolBackgroundBounds_ = {v.left, v.top - p, v.width, p};
    protocolLabelBounds_ = {v.left + 65, v.top - p + 5, v.width - 65 - STRIP_WIDTH, p - 5};
    cardsBackgroundBounds_ = {v.width - STRIP_WIDTH, v.bottom, STRIP_WIDTH, v.height};
    if (cardsWidget_) {
        // The strip keeps to the inner scene height while its background covers the full height.
        // Bounds must be set before screenResize, which reads the new width and height.
        cardsWidget_->setBounds(v.width - STRIP_WIDTH, v.sceneInnerBottom, STRIP_WIDTH, v.sceneInnerHeight);
        cardsWidget_->screenResize();
    }
    roundButtonBounds_ = {v.width - STRIP_WIDTH - (v.underThreshold ? 70.0f : BUTTON_WIDTH), v.bottom + 10,
                          BUTTON_WIDTH, BUTTON_HEIGHT};
    dimmerBounds_ = {0, v.bottom, v.width, v.height};
}

// Positions are ratios of the 660 by 485 room, scaled by difSizePercent_: at 120 percent a ratio
// of 0.25 gives x = 120 * 165 / 100 = 198.
void ProtocolPlacement::initFurniture(const std::vector<const FurnitureType*>& furniture) {
    for (const FurnitureType* type : furniture) {
        const Ratio& r = type->getPositionRation();
        const float x = difSizePercent_ * (r[0] * ROOM_WIDTH) / 100, y = difSizePercent_ * (r[1] * ROOM_HEIGHT) / 100;
        auto piece = ruv::make<Furniture>(*type, getScreenTextureRegion(type->getPathResource()), difSizePercent_);
        piece->setPosition(x, y);
        piece->setName(assets::FURNITURE_PREFIX + type->name());
        roomGroup_->addFurniture(piece, type->getMapPosition(), x, y);
        // The outline map is not rebuilt for each piece; that waits for the next updateOutline.
        addObjectForOutline(*piece, false);
    }
}

// Types are compared by address, so the caller must pass the same type instance that the round's
// list holds. Gives null when the type is not in the round.
GameObject* ProtocolPlacement::findObject(const GameObjectType& type) const {
    for (const auto& [t, o] : objects_)
        if (t == &type) return o.get();
    return nullptr;
}

// Only the first pair decides the place: its reference is furniture, a wall, or anything else,
// which means the floor. Does nothing when the type is not among the round's objects, so objects_
// must be filled before.
void ProtocolPlacement::fixObjectPosition(const GameObjectType& type, const std::vector<PositionPair>& pairs) {
    Ref<GameObject> o(findObject(type));
    if (!o) return;
    const TypeObjectDescriptor* reference = pairs.empty() ? nullptr : &pairs.front().getObjectType();
    const auto* furniture = dynamic_cast<const FurnitureType*>(reference);
    const auto* wall = dynamic_cast<const WallType*>(reference);
    float x = 0, y = 0;
    std::optional<PositionTransfer> placement;
    if (furniture) {
        Furniture* piece = roomGroup_->getFurnitureByType(*furniture);
        // When the piece is not in this room, placement stays empty and the floor branch below
        // takes over.
        if (piece) {
            const Ratio& r = furniture->getFixPositionRatio();
            const Vector2 p = o->getPutPoint().value_or(Vector2(0, 0));
            // Brings the object's put point onto the fixing point of the piece. With the piece at
            // x = 200, 100 wide, ratio 0.5 and a put point 20 into the object, x = 200 + 50 - 20 =
            // 230.
            x = piece->getX() + r[0] * piece->getImageWidth() - p.x;
            y = piece->getY() + r[1] * piece->getImageHeight() - p.y;
            o->setRoomPosition(RoomPosition::FURNITURE);
            o->setFurniture(piece);
            placement = PositionTransfer(RoomPosition::FURNITURE, furniture, nullptr);
        }
    } else if (wall) {
        // Wall ratios are fractions of the whole room, not of a piece: ratio 0.5 in a 660 wide
        // room with a wall point at 30 gives x = 300.
        const Ratio& r = WallObjectDescriptor::getDescriptorByType(type).getFixRatio(*wall);
        const Vector2 p = o->getWallPoint().value_or(Vector2(0, 0));
        x = r[0] * roomGroup_->getWidth() - p.x;
        y = r[1] * roomGroup_->getHeight() - p.y;
        o->setRoomPosition(RoomPosition::WALL);
        o->setWallPositionType(wall);
        placement = PositionTransfer(RoomPosition::WALL, nullptr, wall);
    }
    // Covers no pairs, a reference that is neither furniture nor wall, and missing furniture. The
    // object's centre goes to the level's middle point, moved by the counter's shifts, or by
    // nothing when no counter is set.
    if (!placement) {
        const Ratio& m = LevelDefinition::getLevelByDifficulty(*difficulty_).getMiddleRatio();
        const auto s = positionCounter_ ? positionCounter_->countMiddleShifts(type) : std::array<float, 2>{0, 0};
        const Vector2 c = o->getCenterPosition();
        x = m[0] * roomGroup_->getWidth() - c.x + s[0];
        y = m[1] * roomGroup_->getHeight() - c.y + s[1];
        o->setRoomPosition(RoomPosition::FLOOR);
        placement = PositionTransfer(RoomPosition::FLOOR, nullptr, nullptr);
    }
    // The object enters the room like one the player dropped, and only then is it locked: without
    // a listener and touch it can no longer be dragged away.
    addGameObjectToRoom(o, x, y, *placement);
    o->setName(assets::FIXED_OBJECT);
    o->setFixed(true);
    o->destroyListener();
    o->setTouchable(Touchable::disabled);
    addObjectForOutline(*o, false);
}

// The share of the room's height that the click map spans; getColorByClick divides by it.
float ProtocolPlacement::getColorMapRatio() const {
    return difficulty_ == &GameDifficulty::EASY ? assets::EASY_CLICK_MAP_RATIO : 1.0f;
}

// Maps a room point to a map pixel, flipping y because row 0 is the top. In a 660 by 485 room with
// a 330 by 200 map and ratio 1, the point (330, 121.25) reads column 165 and row 200 - 50 = 150.
// Points off the map give black, which is no floor colour; so does an empty map, since its width
// is 0.
ProtocolPlacement::Color ProtocolPlacement::getColorByClick(float x, float y) const {
    const float rw = roomGroup_->getWidth(), rh = roomGroup_->getHeight();
    const int32_t cw = colorMap_.width, ch = colorMap_.height;
    const int32_t px = placementIndex(x / rw * static_cast<float>(cw));
    if (px < cw) {
        const int32_t py =
            placementIndex(static_cast<float>(ch) - y / (getColorMapRatio() * rh) * static_cast<float>(ch));
        if (px >= 0 && py >= 0 && py < ch) return Color(static_cast<int32_t>(colorMap_.at(px, py)));
    }
    return PLACEMENT_BLACK;
}

// Exact matches only, so the map must be painted in these pure colours without blended edges.
bool ProtocolPlacement::isAtFloor(const Color& colour) { return colour == PLACEMENT_BLUE || colour == PLACEMENT_YELLOW || colour == PLACEMENT_GREEN; }

const FurnitureType* ProtocolPlacement::isAtFurniture(Vector2 point) const {
    return FurnitureType::getFurnitureTypeByColor(getColorByClick(point.x, point.y), *difficulty_);
}

// A wall's own colour wins; otherwise the point may lie on furniture that stands before a wall,
// and the lookup goes by that piece's colour and the point.
const WallType* ProtocolPlacement::isAtWall(Vector2 point) const {
    const Color colour = getColorByClick(point.x, point.y);
    if (const WallType* wall = WallType::getWallTypeByColor(colour)) return wall;
    return isAtWallBehindFurniture(colour, point);
}

const WallType* ProtocolPlacement::isAtWallBehindFurniture(const Color& colour, Vector2 point) const {
    return FurnitureType::getFurnitureWallByColor(colour, point, roomGroup_->getWidth(), roomGroup_->getHeight(),
                                                  *difficulty_);
}

// Each surface is tested with a different point of the object: furniture with its put point, floor
// with its centre, walls with its wall point. An object without a put or wall point cannot land on
// that surface. The order settles overlaps, so a put point on a table wins even when the centre is
// over the floor. An empty result means there is no valid place.
std::optional<PositionTransfer> ProtocolPlacement::getRoomPosition(Vector2 centre, std::optional<Vector2> put,
                                                                   std::optional<Vector2> wall) {
    const Color c = getColorByClick(centre.x, centre.y);
    const FurnitureType* f = put ? isAtFurniture(*put) : nullptr;
    const WallType* w = wall ? isAtWall(*wall) : nullptr;
    if (f) return PositionTransfer(RoomPosition::FURNITURE, f, nullptr);
    if (isAtFloor(c)) return PositionTransfer(RoomPosition::FLOOR, nullptr, nullptr);
    if (w) return PositionTransfer(RoomPosition::WALL, nullptr, w);
    // Tried last: the centre is on furniture that objects may stand under, and neither the put
    // point nor the wall point found a place.
    if (FurnitureType::canPutObjectUnderFurnitures(c, *difficulty_))
        return PositionTransfer(RoomPosition::FLOOR, nullptr, nullptr);
    return std::nullopt;
}

void ProtocolPlacement::setDropEvent(const GameObjectType& type) {
    triggerProtocolEvent(assets::EVENT_DROP + type.name());
}
void ProtocolPlacement::setBiggerScaleEvent(const GameObjectType& type) {
    triggerProtocolEvent(assets::EVENT_BIGGER_SCALE + type.name());
}
void ProtocolPlacement::setSmallerScaleEvent(const GameObjectType& type) {
    triggerProtocolEvent(assets::EVENT_SMALLER_SCALE + type.name());
}

// With update false the map stays as it was, so several objects can be added before one rebuild.
void ProtocolPlacement::addObjectForOutline(ObjectModel& m, bool update) {
    const Vector2 s = m.getScreenPosition();
    outLineGroup_->addObject(m, m.getType(), m.getTexture(), m.getTypePosition(), s.x, s.y, m.getImageWidth(),
                             m.getImageHeight(), m.getCenterScreenPosition().y);
    if (update) updateOutline();
}
void ProtocolPlacement::removeObjectFromOutline(ObjectModel& m) { outLineGroup_->removeObject(m.getType()); }
void ProtocolPlacement::updateOutline() { outLineGroup_->updateMap(); }

bool ProtocolPlacement::isDragHaveAnotherObject(const GameObject& object) const {
    return draggedObject_ && draggedObject_.get() != &object;
}
bool ProtocolPlacement::isObjectInDraggedLayout(const GameObject& object) const {
    return draggedObject_.get() == &object;
}

// The argument says whether dragging is allowed, so the stored flag is its opposite. Allowing it
// again lets the strip work out which arrows apply instead of turning both on.
void ProtocolPlacement::setDragDisable(bool enable) {
    dragDisable_ = !enable;
    cardsWidget_->setEnableButton(enable);
}

// A repeated call for the object already held changes nothing, so its last position is not
// overwritten during the drag. The outline loses the object at once, as it should not be drawn
// where it was picked up.
void ProtocolPlacement::addObjectToDragLayout(const Ref<GameObject>& object, float x, float y) {
    if (draggedObject_ == object) return;
    outLineGroup_->removeTextureFromMap(object->getType());
    draggedLayout_->addActor(object);
    object->setPosition(x, y);
    object->setLastPosition({x, y});
    draggedObject_ = object;
    removeObjectFromOutline(*object);
    updateOutline();
}

void ProtocolPlacement::setFinishButtonEnable(bool enable) {
    finishButtonEnabled_ = enable;
    onRoundButtonEnabled(enable);
}

void ProtocolPlacement::cardsWidgetAnimDropCards(float y) { cardsWidget_->prepareDropAnimCards(y); }
void ProtocolPlacement::resetAnimDropCards() { cardsWidget_->resetAnimDropCards(); }

void ProtocolPlacement::controlObjectPosition(const Ref<GameObject>& object, const PositionTransfer& transfer) {
    roomGroup_->objectPositionChanges(object, transfer);
}

void ProtocolPlacement::addGameObjectToRoom(const Ref<GameObject>& object, float x, float y,
                                            const PositionTransfer& transfer) {
    // Must come before setInRoom(true): removeGameObjectFromMenu ignores objects already marked as
    // in the room, and the card would stay in the strip.
    if (!object->isInRoom()) removeGameObjectFromMenu(*object);
    object->setInRoom(true);
    object->setSelected(false);
    roomGroup_->addObject(object, x, y, transfer);
    checkLayoutAfterAction();
}

// The way back from the room, or a return within the strip. The in-room flag is read before it is
// cleared, since it tells whether the room has to give the object up.
void ProtocolPlacement::addGameObjectToMenu(const Ref<GameObject>& object) {
    if (object->isInRoom()) removeGameObjectFromPicture(*object);
    removeObjectFromOutline(*object);
    object->setInRoom(false);
    object->setSelected(false);
    cardsWidget_->addGameObject(object);
    checkLayoutAfterAction();
}

void ProtocolPlacement::removeGameObjectFromPicture(GameObject& object) { roomGroup_->removeObject(object); }
void ProtocolPlacement::removeGameObjectFromMenu(GameObject& object) {
    if (!object.isInRoom()) cardsWidget_->removeCard(object);
}

// Sends the held object back where it came from: to the room if it has a room position, otherwise
// to its card place. An enlarged or still scaling object is left alone.
void ProtocolPlacement::resetDragLayoutObject() {
    if (!draggedObject_ || draggedObject_->isBiggerScale() || draggedObject_->isScaling()) return;
    if (draggedObject_->getRoomPosition())
        roomGroup_->resetActor(draggedObject_);
    else
        cardsWidget_->resetCard(*draggedObject_);
    checkLayoutAfterAction();
}

// The early return leaves the layer untouched when nothing is held.
void ProtocolPlacement::clearDraggedObject() {
    if (!draggedObject_) return;
    draggedLayout_->clearChildren();
    draggedObject_ = nullptr;
}

void ProtocolPlacement::checkLayoutAfterAction() {
    clearDraggedObject();
    checkRoomObjectsCount();
}

// The button is enabled only when the room's count equals the number of the round's objects: with
// 5 of 6 placed it stays off, and taking one out turns it off again.
void ProtocolPlacement::checkRoomObjectsCount() {
    setFinishButtonEnable(roomGroup_->getCountObjects() == static_cast<int32_t>(objects_.size()));
}

}  // namespace velmoria::games::protocol
