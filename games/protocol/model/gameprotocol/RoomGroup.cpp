/*
 * Keeps the objects placed in a room and decides their parent, picture, spacing and drawing order.
 * Wall and floor objects are children of this group and sit in its two object lists, while an
 * object on furniture belongs to that furniture and uses coordinates relative to it. The object's
 * own room position, furniture and wall type record where it is stored, and later moves and
 * removals rely on them to find it. Adding, moving and putting back an object end in
 * controlObjectsPosition, which spaces floor objects, renumbers the z indexes and reports the
 * outline to the host.
 */
#include "games/protocol/model/gameprotocol/RoomGroup.h"

#include "engine/g2d/TextureRegion.h"
#include "games/protocol/model/gameprotocol/FloorSpacing.h"
#include "games/protocol/model/gameprotocol/Furniture.h"
#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/WallPosition.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObject.h"
#include "games/protocol/model/gameprotocol/generators/WallObjectDescriptor.h"
#include "app/shell/BuildType.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"

#include <algorithm>

namespace velmoria::games::protocol {

using gameobjects::GameObject;
using gameobjects::GameObjectType;
using ruv::Ref;

namespace {
const ruv::String ROOM_GROUP_TAG(u"RoomGroup");

// The sort is stable, so models of equal depth keep their relative order and do not swap places
// each time the room is sorted again.
template <class T>
void stableDepthSort(std::vector<Ref<T>>& list) {
    ObjectsPositionComparator depth;
    std::stable_sort(list.begin(), list.end(), [&](const Ref<T>& a, const Ref<T>& b) { return depth(*a, *b); });
}
}  // namespace

// Without a settings instance the answer is false, so floor spacing stays switched on.
bool RoomGroup::isItestBuild() {
    const auto settings = shell::VelmoriaSettings::getInstance();
    return settings && &settings->getBuildType() == &shell::BuildType::ITEST;
}

RoomGroup::RoomGroup(RoomHost& game) : RoomGroup(game, isItestBuild()) {}
RoomGroup::RoomGroup(RoomHost& game, bool itestBuild) : protocolGame_(&game), itestBuild_(itestBuild) {}
RoomGroup::~RoomGroup() = default;

// Every position other than WALL maps to the floor list, so callers handle objects lying on
// furniture before they come here.
std::vector<Ref<GameObject>>& RoomGroup::list(RoomPosition position) {
    return position == RoomPosition::WALL ? wallObjects_ : floorObjects_;
}

const std::vector<Ref<GameObject>>& RoomGroup::getObjects(RoomPosition position) const {
    return position == RoomPosition::WALL ? wallObjects_ : floorObjects_;
}
const std::vector<Ref<Furniture>>& RoomGroup::getFurniture(RoomPosition position) const {
    return position == RoomPosition::WALL ? wallFurniture_ : floorFurniture_;
}

void RoomGroup::removeFromList(RoomPosition position, GameObject& object) {
    // Compares addresses, so another object of the same type stays in the list.
    std::erase_if(list(position), [&](const Ref<GameObject>& o) { return o.get() == &object; });
}

// Sets no z index; the furniture gets its place in the drawing order the next time
// controlObjectsPosition runs.
void RoomGroup::addFurniture(const Ref<Furniture>& furniture, RoomPosition position, float x, float y) {
    addActor(furniture);
    (position == RoomPosition::WALL ? wallFurniture_ : floorFurniture_).push_back(furniture);
    furniture->setPosition(x, y);
    furniture->setLastPosition({x, y});
}

// Finds the first piece whose type is that very row, wall furniture before floor furniture, or
// null when the room has none.
Furniture* RoomGroup::getFurnitureByType(const FurnitureType& type) const {
    for (const auto* group : {&wallFurniture_, &floorFurniture_})
        for (const auto& f : *group)
            if (&f->getFurnitureType() == &type) return f.get();
    return nullptr;
}

// Takes x and y in the room's coordinates. The transfer chooses between three homes: a piece of
// furniture, a wall with a known wall type, or one of the plain lists.
void RoomGroup::addObject(const Ref<GameObject>& object, float x, float y, const PositionTransfer& transfer) {
    ++countObjects_;
    const RoomPosition position = transfer.getRoomPosition();
    if (position == RoomPosition::FURNITURE && transfer.getFurnitureType()) {
        Furniture* furniture = getFurnitureByType(*transfer.getFurnitureType());
        if (!furniture) {
            shell::Log::err(ROOM_GROUP_TAG, u"Add object failed!");
            return;
        }
        // Converts to the furniture's coordinates: x = 300 on furniture standing at 250 becomes
        // 50.
        furniture->addObjectOnFurniture(object, x - furniture->getX(), y - furniture->getY());
        object->setFurniture(furniture);
        controlRotateOnFurniture(*object, *transfer.getFurnitureType());
    } else if (position == RoomPosition::WALL && transfer.getWallType()) {
        addObjectToWall(object, *transfer.getWallType(), x, y);
    } else {
        object->setPosition(x, y);
        object->setLastPosition({x, y});
        object->setWallPositionType(nullptr);
        addActor(object);
        list(position).push_back(object);
    }
    // Has to be set before the next call, which spaces the object only if its room position is
    // FLOOR.
    object->setRoomPosition(position);
    controlObjectsPosition(*object);
    protocolGame_->setDropEvent(object->getType());
}

// The middle wall has a picture of its own, which is never rotated. On the wall the object was
// drawn for it is shown as it is, and on any other wall it is rotated.
void RoomGroup::chooseWallPicture(GameObject& object, const WallType& wall) {
    const WallType& drawnFor = WallObjectDescriptor::getDescriptorByType(object.getType()).getWallOrientation();
    object.middleTexture(&wall == &WallType::MIDDLE_WALL);
    object.rotateObject(&wall != &drawnFor && &wall != &WallType::MIDDLE_WALL);
}

void RoomGroup::addObjectToWall(const Ref<GameObject>& object, const WallType& wall, float x, float y) {
    chooseWallPicture(*object, wall);
    // The position must be set before controlWallPosition, which adds the object's corner offsets
    // to it.
    object->setPosition(x, y);
    object->setLastPosition({x, y});
    object->setWallPositionType(&wall);
    addActor(object);
    wallObjects_.push_back(object);
    controlWallPosition(*object, wall);
}

void RoomGroup::controlRotateOnFurniture(GameObject& object, const FurnitureType& furniture) {
    // Objects that cannot hang on a wall leave here, before a wall descriptor is looked up for
    // them.
    if (!object.getType().checkPosition(RoomPosition::WALL)) return;
    const WallType& drawnFor = WallObjectDescriptor::getDescriptorByType(object.getType()).getWallOrientation();
    object.rotateObject(&drawnFor != furniture.getWallOrientation());
}

// Moves a placed object to a new home, reading its current x and y as room coordinates even if it
// comes from furniture. Pass a reference held outside the object lists, because removeFromList may
// erase the list's own entry while the object is still in use.
void RoomGroup::objectPositionChanges(const Ref<GameObject>& object, const PositionTransfer& transfer) {
    const RoomPosition to = transfer.getRoomPosition();
    const RoomPosition from = object->getRoomPosition().value_or(RoomPosition::FLOOR);
    const float x = object->getX(), y = object->getY();
    auto failed = [] { shell::Log::err(ROOM_GROUP_TAG, u"Transfer object failed!"); };
    // Stays null when the goal is not furniture or the room lacks that piece; the furniture
    // branches below test for this.
    Furniture* target = to == RoomPosition::FURNITURE && transfer.getFurnitureType()
                            ? getFurnitureByType(*transfer.getFurnitureType())
                            : nullptr;
    if (from == RoomPosition::FURNITURE) {
        Furniture* old = object->getFurniture();
        if (!old) return failed();
        if (to != RoomPosition::FURNITURE) {
            old->removeObjectFromFurniture(*object);
            object->setFurniture(nullptr);
            // With the old wall type cleared, the comparison further down sees a change, so an
            // object going from furniture to a wall gets its picture chosen anew.
            object->setWallPositionType(nullptr);
            object->setLastPosition({x, y});
            addActor(object);
            list(to).push_back(object);
        } else if (target != old) {
            if (!target) return failed();
            old->removeObjectFromFurniture(*object);
            target->addObjectOnFurniture(object, x - target->getX(), y - target->getY());
            object->setFurniture(target);
        } else {
            // Same furniture: the object only needs its coordinates made relative again and its
            // parent restored.
            object->setPosition(x - old->getX(), y - old->getY());
            object->setLastPosition({object->getX(), object->getY()});
            old->addActor(object);
        }
    } else if (to == RoomPosition::FURNITURE) {
        removeActor(object.get());
        removeFromList(from, *object);
        if (!target) return failed();
        target->addObjectOnFurniture(object, x - target->getX(), y - target->getY());
        object->setFurniture(target);
    } else {
        // Between wall and floor the object changes lists. If the position is the same, the list
        // entry stays and just the actor is added again.
        if (from != to) {
            removeFromList(from, *object);
            list(to).push_back(object);
        }
        object->setLastPosition({x, y});
        addActor(object);
    }
    // Compares with the wall type stored before this move, so setWallPositionType must come later.
    // Moving along the same wall keeps the picture.
    if (to == RoomPosition::WALL && transfer.getWallType() && transfer.getWallType() != object->getWallPositionType()) {
        chooseWallPicture(*object, *transfer.getWallType());
    } else if (to == RoomPosition::FURNITURE) {
        object->middleTexture(false);
        // The furniture type cannot be null here: a null type gives a null target, and both routes
        // to furniture have already returned on that.
        controlRotateOnFurniture(*object, *transfer.getFurnitureType());
    } else if (to == RoomPosition::FLOOR) {
        object->middleTexture(false);
        object->rotateObject(false);
    }
    // Runs after the picture is chosen and before the final sort, so a correcting slide is already
    // under way when controlObjectsPosition checks for actions.
    if (to == RoomPosition::WALL && transfer.getWallType()) controlWallPosition(*object, *transfer.getWallType());
    object->setRoomPosition(to);
    object->setWallPositionType(to == RoomPosition::WALL ? transfer.getWallType() : nullptr);
    controlObjectsPosition(*object);
}

// Takes the object out of the room and resets its placement and picture. The caller must hold its
// own reference, since the room lets go of the object before the resets at the end. The others
// keep their z indexes.
void RoomGroup::removeObject(GameObject& object) {
    --countObjects_;
    if (object.getRoomPosition() == RoomPosition::FURNITURE) {
        Furniture* furniture = object.getFurniture();
        if (!furniture) {
            shell::Log::err(ROOM_GROUP_TAG, u"Remove object failed!");
            return;
        }
        furniture->removeObjectFromFurniture(object);
    } else {
        removeActor(&object);
        if (object.getRoomPosition()) removeFromList(*object.getRoomPosition(), object);
    }
    object.setFurniture(nullptr);
    object.setRoomPosition(std::nullopt);
    object.setWallPositionType(nullptr);
    object.middleTexture(false);
    object.rotateObject(false);
}

// Puts an object back under its recorded parent without touching any list. For furniture the room
// coordinates become relative again, so y = 180 over furniture at 150 is stored as 30.
void RoomGroup::resetActor(const Ref<GameObject>& object) {
    if (Furniture* furniture = object->getFurniture()) {
        const float x = object->getX() - furniture->getX(), y = object->getY() - furniture->getY();
        object->setPosition(x, y);
        object->setLastPosition({x, y});
        furniture->addActor(object);
    } else {
        addActor(object);
    }
    controlObjectsPosition(*object);
}

// Empties the room of objects but leaves the furniture standing. Objects on furniture are not
// direct children of this group, so each piece clears its own.
void RoomGroup::resetData() {
    countObjects_ = 0;
    wallObjects_.clear();
    floorObjects_.clear();
    for (const auto* group : {&wallFurniture_, &floorFurniture_})
        for (const auto& f : *group) f->clearObjects();
    // Collected first and removed afterwards, because removing a child while indexing the children
    // would shift the entries and skip some.
    std::vector<ruv::scene2d::Actor*> objects;
    auto& children = getChildren();
    for (int32_t i = 0; i < children.size; ++i)
        if (const auto& child = children.get(i); dynamic_cast<GameObject*>(child.get())) objects.push_back(child.get());
    for (auto* o : objects) removeActor(o);
}

// Restores spacing and drawing order after a change. One running index covers wall objects, wall
// furniture, then everything on the floor: with 2, 1 and 3 of them they get 0 to 1, 2, and 3 to 5.
void RoomGroup::controlObjectsPosition(GameObject& object) {
    const GameObjectType* moved = nullptr;
    if (object.getRoomPosition() == RoomPosition::FLOOR && !itestBuild_) moved = bounceObjectByMinDistance(object);
    stableDepthSort(wallObjects_);
    stableDepthSort(wallFurniture_);
    // Floor furniture and floor objects share one sort, so an object can stand before or behind a
    // piece. Furniture goes in first and therefore gets the lower index at equal depth.
    std::vector<Ref<ObjectModel>> floor(floorFurniture_.begin(), floorFurniture_.end());
    floor.insert(floor.end(), floorObjects_.begin(), floorObjects_.end());
    stableDepthSort(floor);
    int32_t index = 0;
    auto give = [&](ObjectModel& m) {
        m.setZIndex(index++);
        m.zIndexChanged();
    };
    for (const auto& o : wallObjects_) give(*o);
    for (const auto& f : wallFurniture_) give(*f);
    for (const auto& m : floor) give(*m);
    // An object still moving is not outlined at this point; the slides started in this class
    // report it through their callback. The same holds when spacing has just moved this object,
    // whereas a moved neighbour leaves this one to be reported now.
    if (object.hasActions()) return;
    if (moved == &object.getType()) return;
    changeOutlinePosition(object);
}

// Separates the object from a floor object that is too close and returns the type of whichever was
// moved, or null if none was. The centres are stored in list order, so the index found serves both
// lists, and self marks the object's own entry.
const GameObjectType* RoomGroup::bounceObjectByMinDistance(GameObject& object) {
    std::vector<Vector2> centres;
    std::optional<size_t> self;
    for (size_t i = 0; i < floorObjects_.size(); ++i) {
        if (floorObjects_[i].get() == &object) self = i;
        centres.push_back(floorObjects_[i]->getCenterScreenPosition());
    }
    const Vector2 centre = object.getCenterScreenPosition();
    const auto nearest = FloorSpacing::findMinCollisionObject(centre, centres, self);
    if (!nearest) return nullptr;
    GameObject& neighbour = *floorObjects_[*nearest];
    const Vector2 moved = FloorSpacing::movedObject({object.getX(), object.getY()}, centre, centres[*nearest]);
    // Shifts an optional offset to the planned place and leaves an absent one absent: a put point
    // of (20, 5) with the object moved to (100, 50) gives (120, 55).
    auto at = [&](const std::optional<Vector2>& p) -> std::optional<Vector2> {
        if (!p) return std::nullopt;
        return Vector2(moved.x + p->x, moved.y + p->y);
    };
    const Vector2 c = object.getCenterPosition();
    const auto landing = protocolGame_->getRoomPosition(Vector2(moved.x + c.x, moved.y + c.y),
                                                        at(object.getPutPoint()), at(object.getWallPoint()));
    // The object itself gives way only if its new place still counts as floor. Otherwise it stays
    // and the neighbour is pushed.
    if (landing && landing->getRoomPosition() == RoomPosition::FLOOR) {
        bounceObject(object, moved.x, moved.y);
        return &object.getType();
    }
    const Vector2 other =
        FloorSpacing::movedNeighbour({neighbour.getX(), neighbour.getY()}, centre, centres[*nearest]);
    bounceObject(neighbour, other.x, other.y);
    return &neighbour.getType();
}

void RoomGroup::bounceObject(GameObject& object, float x, float y) {
    // The action lives on the object, so the plain link cannot outlive it.
    GameObject* keep = &object;
    object.moveToPosition(true, x, y, [this, keep] { changeOutlinePosition(*keep); });
}

void RoomGroup::changeOutlinePosition(GameObject& object) { protocolGame_->addObjectForOutline(object, true); }

// Slides the object so that its corners suit the edges of the wall. Without edge points for this
// difficulty, or with any corner missing, it stays where it is.
void RoomGroup::controlWallPosition(GameObject& object, const WallType& wall) {
    const EdgePoints* edges = wall.getEdgePointsByDifficulty(protocolGame_->getRoomDifficulty());
    if (!edges || !object.getlBPoint() || !object.getlTPoint() || !object.getrBPoint() || !object.getrTPoint()) return;
    const Vector2 p(object.getX(), object.getY());
    auto plus = [&](const std::optional<Vector2>& e) { return Vector2(p.x + e->x, p.y + e->y); };
    const Corners own{plus(object.getlBPoint()), plus(object.getlTPoint()), plus(object.getrBPoint()),
                      plus(object.getrTPoint())};
    // The room's corners are ratios of this group's size, so the size must be set before objects
    // go on a wall. A ratio of 0.25 at width 800 gives x = 200.
    const float w = getWidth(), h = getHeight();
    auto scaled = [&](const Ratio& r) { return Vector2(r[0] * w, r[1] * h); };
    const Corners room{scaled(edges->getlBRatio()), scaled(edges->getlTRatio()), scaled(edges->getrBRatio()),
                       scaled(edges->getrTRatio())};
    const auto shift = WallPosition::controlWallPosition(own, room, wall);
    if (!shift) return;
    GameObject* keep = &object;
    // The shift is relative to the current position: (300, 200) with a shift of (-10, 0) goes to
    // (290, 200).
    object.moveToPosition(true, p.x + shift->x, p.y + shift->y, [this, keep] { changeOutlinePosition(*keep); });
}

}  // namespace velmoria::games::protocol
