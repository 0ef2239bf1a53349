/*
 * Records where the objects of a round are supposed to be and judges where the player's objects
 * really are. The recording calls fill solution_, a list of relations per object, and
 * controlPositions later walks the placed objects, looks up their relations and sets a verdict on
 * each one it finishes. Relations to another object are decided by geometry: a direction between
 * two centres is tested against a sector around an axis. Relations to furniture or a wall are
 * decided by identity. Types are compared by address throughout, and a BETWEEN relation takes two
 * consecutive records.
 */
#include "games/protocol/model/gameprotocol/ObjectsController.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/RoomGroup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

#include "app/shell/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmoria::games::protocol {

ruv::String PositionPair::toString() const {
    return ruv::String(u"PRE: ") + preposition_->name() + u" -> " + objectType_->getTypeName();
}

// Finds the object's relations or appends an empty list for it. The reference points into
// solution_, so adding another object may reallocate the vector and leave it dangling; use it at
// once, as the callers do.
std::vector<PositionPair>& ObjectsController::entry(const Type& object) {
    for (auto& [type, pairs] : solution_)
        if (type == &object) return pairs;
    solution_.emplace_back(&object, std::vector<PositionPair>{});
    return solution_.back().second;
}

void ObjectsController::addGameObjectTypeToSolution(const Type& object) { entry(object); }

void ObjectsController::addPositionToSolution(const Type& object, const Preposition& preposition,
                                              const TypeObjectDescriptor& reference) {
    // For BETWEEN, call this twice in a row with the two reference objects, since the check reads
    // the second one from the following pair.
    entry(object).emplace_back(preposition, reference);
    // An object with several wall relations is listed once per relation, which does not matter to
    // the search in isObjectOnWall.
    if (dynamic_cast<const WallType*>(&reference) != nullptr) objectsOnWall_.push_back(&object);
}

void ObjectsController::clearSolution() {
    solution_.clear();
    objectsOnWall_.clear();
}

bool ObjectsController::isObjectOnWall(const Type& object) const {
    // The kimono is drawn hanging whatever the text says.
    if (&object == &gameobjects::GameObjectType::KIMONO) return true;
    return std::find(objectsOnWall_.begin(), objectsOnWall_.end(), &object) != objectsOnWall_.end();
}

// The pointer leads into solution_ and holds only until the next recording or clearSolution.
const std::vector<PositionPair>* ObjectsController::getPositionDescriptionByGameObjectType(const Type& object) const {
    for (const auto& [type, pairs] : solution_)
        if (type == &object) return &pairs;
    return nullptr;
}

ruv::String ObjectsController::toString() const {
    ruv::String out(u"SOLUTION: \n");
    for (const auto& [type, pairs] : solution_) {
        out = out + u"\t" + type->name() + u"\n";
        for (const PositionPair& p : pairs) out = out + p.toString() + u"\n";
        out = out + u"\n";
    }
    return out;
}

namespace {

using CheckedPoint = CheckedObject::Point;

// The point every direction test uses: the centre in room coordinates.
CheckedPoint roomPoint(const CheckedObject& o) {
    const CheckedPoint c = o.getCenterScreenPosition(), f = o.getFurniturePosition();
    return {c[0] + f[0], c[1] + f[1]};
}

const CheckedObject& objectOf(const ObjectsController::Objects& objects, const gameobjects::GameObjectType& type) {
    for (const auto& [t, o] : objects)
        if (t == &type) return *o;
    // A relation may name an object that is not among the round's objects; this ends the check
    // with an exception instead of a verdict.
    throw ruv::StateError(ruv::String(u"No game object for ") + type.name());
}

double toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

double ObjectsController::calculationAngleToCircularSector(double bearing) {
    // Bearing 0 is up and becomes 90, bearing 90 is right and becomes 0. Bearing 302 gives -212,
    // which is wrapped to 148. A single wrap is enough for the bearings used here, which stay
    // between -60 and 420.
    double a = 90.0 - bearing;
    if (std::abs(a) > 180.0) a += a > 0 ? -360.0 : 360.0;
    return a;
}

bool ObjectsController::isPointInCircularSector(CheckedPoint point, CheckedPoint centre, float a, float b) {
    const auto theta = static_cast<float>(std::atan2(static_cast<double>(point[1] - centre[1]),
                                                     static_cast<double>(point[0] - centre[0])));
    // theta lies between -180 and 180 degrees. A sector around the left direction, such as a = 148
    // and b = -148, holds the angles above 148 and those below -148, hence the "or" in the second
    // test.
    if (a <= b) return toRadians(a) <= theta && theta <= toRadians(b);
    return theta < toRadians(b) || theta > toRadians(a);
}

double ObjectsController::computeAngle(CheckedPoint a, CheckedPoint b) {
    // With b straight to the left of a the result is 90, with b straight to the right it is -90,
    // and with b straight above it is 0.
    return std::atan2(static_cast<double>(a[0] - b[0]), static_cast<double>(b[1] - a[1])) * 180.0 /
           std::numbers::pi;
}

bool ObjectsController::checkIntersectsBetweenObjects(const CheckedObject& a, const CheckedObject& b) {
    // Both rectangles in room coordinates: an object on furniture is placed relative to it.
    const CheckedPoint fa = a.getFurniturePosition(), fb = b.getFurniturePosition();
    const float ax = a.getX() + fa[0], ay = a.getY() + fa[1], bx = b.getX() + fb[0], by = b.getY() + fb[1];
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return ax < bx + b.getImageWidth() && bx < ax + a.getImageWidth() && ay < by + b.getImageHeight() &&
           by < ay + a.getImageHeight();
}

namespace {
bool inSector(CheckedPoint point, CheckedPoint centre, double axis, int32_t sector) {
    // Integer division: 65 gives 32 and 105 gives 52, so those sectors span 64 and 104 degrees.
    // The larger bearing is the smaller mathematical angle, which is why axis + half is passed
    // first. For RIGHT, 90 + 32 and 90 - 32 become -32 and 32.
    const int32_t half = sector / 2;
    return ObjectsController::isPointInCircularSector(
        point, centre, static_cast<float>(ObjectsController::calculationAngleToCircularSector(axis + half)),
        static_cast<float>(ObjectsController::calculationAngleToCircularSector(axis - half)));
}
}  // namespace

bool ObjectsController::controlLeftRight(const Objects& objects, const CheckedObject& object, const Type& reference,
                                         const Preposition& preposition) const {
    const double axis = &preposition == &Preposition::LEFT ? 270.0 : 90.0;
    return inSector(roomPoint(object), roomPoint(objectOf(objects, reference)), axis, HORIZONTAL_CIRCULAR_SECTOR);
}

bool ObjectsController::controlBehindFront(const Objects& objects, const CheckedObject& object,
                                           const Type& reference, const Preposition& preposition,
                                           bool itestBuild) const {
    const CheckedObject& ref = objectOf(objects, reference);
    const CheckedPoint p = roomPoint(object), r = roomPoint(ref);
    const bool behind = &preposition == &Preposition::BEHIND;
    // For overlapping pictures the sector is too strict, so the height of the centres decides; a
    // greater y is further back. Equal heights count as in front.
    if (!itestBuild && checkIntersectsBetweenObjects(object, ref)) return behind ? p[1] > r[1] : p[1] <= r[1];
    return inSector(p, r, behind ? 0.0 : 180.0, VERTICAL_CIRCULAR_SECTOR);
}

bool ObjectsController::controlBetween(const Objects& objects, const CheckedObject& object, const Type& first,
                                       const Type& second) const {
    const CheckedPoint p = roomPoint(object);
    // f is the negated bearing to the first object, so 180 - f points directly away from it. With
    // the first object straight to the left, f is 90 and the axis is 90: the second must lie
    // within 60 degrees of straight right, as seen from the object.
    const double f = computeAngle(p, roomPoint(objectOf(objects, first)));
    return inSector(roomPoint(objectOf(objects, second)), p, 180.0 - f, BETWEEN_CIRCULAR_SECTOR);
}

void ObjectsController::controlPositions(const Objects& objects) const {
    controlPositions(objects, RoomGroup::isItestBuild());
}

void ObjectsController::controlPositions(const Objects& objects, bool itestBuild) const {
    for (const auto& [type, object] : objects) {
        const std::vector<PositionPair>* pairs = getPositionDescriptionByGameObjectType(object->getType());
        // An object without recorded relations cannot be misplaced.
        if (pairs == nullptr || pairs->empty()) {
            object->setCorrect(true);
            continue;
        }
        bool correct = true;
        for (size_t i = 0; i < pairs->size(); ++i) {
            const PositionPair& pair = (*pairs)[i];
            const Preposition& preposition = pair.getPreposition();
            const TypeObjectDescriptor& ref = pair.getObjectType();
            if (const auto* other = dynamic_cast<const Type*>(&ref)) {
                if (&preposition == &Preposition::FRONT || &preposition == &Preposition::BEHIND) {
                    // The control call stands before "&& correct", so it runs even after an
                    // earlier relation has failed.
                    correct = controlBehindFront(objects, *object, *other, preposition, itestBuild) && correct;
                } else if (&preposition == &Preposition::RIGHT || &preposition == &Preposition::LEFT) {
                    correct = controlLeftRight(objects, *object, *other, preposition) && correct;
                } else if (&preposition == &Preposition::BETWEEN) {
                    const Type* second =
                        i + 1 < pairs->size() ? dynamic_cast<const Type*>(&(*pairs)[i + 1].getObjectType()) : nullptr;
                    // BETWEEN needs a following pair that names an object. Without it the whole
                    // check stops, and this object and those after it keep the verdict they had.
                    if (second == nullptr) {
                        shell::Log::err(ruv::String(u"ObjectsController"),
                                        ruv::String(u"Cannot finish control. Bad class type"));
                        return;
                    }
                    correct = controlBetween(objects, *object, *other, *second) && correct;
                    // The second reference was consumed together with the first.
                    ++i;
                }
            } else if (const auto* furniture = dynamic_cast<const FurnitureType*>(&ref)) {
                correct = correct && object->getFurnitureType() == furniture;
            } else if (const auto* wall = dynamic_cast<const WallType*>(&ref)) {
                correct = correct && object->getWallPositionType() == wall;
            }
        }
        object->setCorrect(correct);
    }
}

}  // namespace velmoria::games::protocol
