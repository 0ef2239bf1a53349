/*
 * Holds the route, vehicle and play order of each map as constants, and turns a route to match a
 * map assembled in another orientation. A Maps constant points to one route and one vehicle type,
 * so a caller starts from a map and reaches everything else through it. For a turned map, the
 * grid's rotation is normalised, reduced to a count of quarter turns and applied to each
 * checkpoint. Moving from map to map goes by play order, which is separate from the id, and starts
 * again at the beginning after the last one.
 */
#include "games/pursuit/model/Maps.h"

#include <cmath>

namespace velmoria::games::pursuit {

using Vec = ruv::math::Vector2;

// The texture name is derived from the constant's own name, so CAR gives "vehicles/car". Renaming
// a constant therefore changes which picture is asked for.
VehicleType::VehicleType(const char16_t* name, float width, float height)
    : Enum(name), textureName(u"vehicles/" + ruv::String(name).toLowerCase()), vehicleSize(width, height) {}

const VehicleType VehicleType::CAR(u"CAR", 29, 50);
const VehicleType VehicleType::MOTORCYCLE(u"MOTORCYCLE", 18, 50);
const VehicleType VehicleType::TRAIN(u"TRAIN", 29, 70);
const VehicleType VehicleType::BOAT(u"BOAT", 23, 60);

// The list is taken by value and moved into the member; inside the initialiser, the bare name
// means the parameter. getPoints hands out a view of this member, which stays valid because the
// routes are constants that are not changed after construction. The doubled start makes the first
// leg zero long, so no direction can be taken from it.
PursuitPositionDefinition::PursuitPositionDefinition(const char16_t* name, std::vector<Vec> points)
    : Enum(name), points(std::move(points)) {}

// clang-format off
const PursuitPositionDefinition PursuitPositionDefinition::MAP_1(u"MAP_1", {
    Vec(0.866f, 0.1f), Vec(0.866f, 0.1f), Vec(0.859f, 0.211f), Vec(0.824f, 0.276f), Vec(0.792f, 0.312f), Vec(0.719f, 0.268f),
    Vec(0.666f, 0.241f), Vec(0.608f, 0.221f), Vec(0.534f, 0.203f), Vec(0.448f, 0.194f), Vec(0.374f, 0.224f), Vec(0.328f, 0.286f),
    Vec(0.293f, 0.37f), Vec(0.265f, 0.469f), Vec(0.237f, 0.575f), Vec(0.215f, 0.671f), Vec(0.228f, 0.772f), Vec(0.258f, 0.846f),
    Vec(0.26f, 0.85f)});
// The route runs from (0.64, 0.11) to (0.22, 0.75), the same two points that MAP2 carries as its
// start and end. The values are written out in both places, so moving an end of the route means
// changing both.
const PursuitPositionDefinition PursuitPositionDefinition::MAP_2(u"MAP_2", {
    Vec(0.64f, 0.11f), Vec(0.64f, 0.11f), Vec(0.68f, 0.214f), Vec(0.738f, 0.308f), Vec(0.777f, 0.395f), Vec(0.683f, 0.449f),
    Vec(0.613f, 0.509f), Vec(0.54f, 0.573f), Vec(0.473f, 0.658f), Vec(0.4f, 0.728f), Vec(0.322f, 0.711f), Vec(0.26f, 0.666f),
    Vec(0.208f, 0.757f), Vec(0.22f, 0.75f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_3(u"MAP_3", {
    Vec(0.08f, 0.41f), Vec(0.08f, 0.41f), Vec(0.182f, 0.461f), Vec(0.271f, 0.466f), Vec(0.368f, 0.475f), Vec(0.376f, 0.599f),
    Vec(0.387f, 0.698f), Vec(0.398f, 0.755f), Vec(0.361f, 0.824f), Vec(0.394f, 0.868f), Vec(0.461f, 0.877f), Vec(0.531f, 0.85f),
    Vec(0.627f, 0.897f), Vec(0.691f, 0.899f), Vec(0.77f, 0.903f), Vec(0.776f, 0.855f), Vec(0.758f, 0.811f), Vec(0.776f, 0.754f),
    Vec(0.79f, 0.71f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_4(u"MAP_4", {
    Vec(0.95f, 0.33f), Vec(0.95f, 0.33f), Vec(0.866f, 0.307f), Vec(0.766f, 0.342f), Vec(0.709f, 0.391f), Vec(0.588f, 0.452f),
    Vec(0.512f, 0.497f), Vec(0.425f, 0.588f), Vec(0.355f, 0.667f), Vec(0.278f, 0.595f), Vec(0.19f, 0.574f), Vec(0.18f, 0.57f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_5(u"MAP_5", {
    Vec(0.94f, 0.12f), Vec(0.94f, 0.12f), Vec(0.928f, 0.333f), Vec(0.784f, 0.373f), Vec(0.678f, 0.412f), Vec(0.645f, 0.525f),
    Vec(0.578f, 0.582f), Vec(0.549f, 0.649f), Vec(0.597f, 0.733f), Vec(0.68f, 0.77f), Vec(0.784f, 0.793f), Vec(0.863f, 0.843f),
    Vec(0.86f, 0.82f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_6(u"MAP_6", {
    Vec(0.95f, 0.17f), Vec(0.95f, 0.17f), Vec(0.85f, 0.18f), Vec(0.763f, 0.171f), Vec(0.68f, 0.136f), Vec(0.602f, 0.092f),
    Vec(0.538f, 0.036f), Vec(0.509f, 0.081f), Vec(0.438f, 0.077f), Vec(0.392f, 0.142f), Vec(0.369f, 0.199f), Vec(0.377f, 0.251f),
    Vec(0.436f, 0.306f), Vec(0.45f, 0.32f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_7(u"MAP_7", {
    Vec(0.56f, 0.07f), Vec(0.56f, 0.07f), Vec(0.43f, 0.16f), Vec(0.347f, 0.246f), Vec(0.373f, 0.36f), Vec(0.443f, 0.465f),
    Vec(0.499f, 0.58f), Vec(0.431f, 0.657f), Vec(0.379f, 0.738f), Vec(0.356f, 0.825f), Vec(0.36f, 0.83f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_8(u"MAP_8", {
    Vec(0.16f, 0.19f), Vec(0.16f, 0.19f), Vec(0.237f, 0.255f), Vec(0.287f, 0.316f), Vec(0.351f, 0.354f), Vec(0.285f, 0.44f),
    Vec(0.212f, 0.521f), Vec(0.134f, 0.597f), Vec(0.071f, 0.679f), Vec(0.118f, 0.718f), Vec(0.204f, 0.754f), Vec(0.272f, 0.733f),
    Vec(0.343f, 0.798f), Vec(0.425f, 0.856f), Vec(0.496f, 0.919f), Vec(0.596f, 0.853f), Vec(0.672f, 0.823f), Vec(0.759f, 0.82f),
    Vec(0.818f, 0.828f), Vec(0.825f, 0.801f), Vec(0.83f, 0.79f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_9(u"MAP_9", {
    Vec(0.15f, 0.11f), Vec(0.15f, 0.11f), Vec(0.193f, 0.179f), Vec(0.255f, 0.19f), Vec(0.164f, 0.426f), Vec(0.234f, 0.494f),
    Vec(0.307f, 0.661f), Vec(0.356f, 0.723f), Vec(0.435f, 0.776f), Vec(0.509f, 0.805f), Vec(0.622f, 0.831f), Vec(0.719f, 0.837f),
    Vec(0.808f, 0.834f), Vec(0.81f, 0.83f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_10(u"MAP_10", {
    Vec(0.22f, 0.07f), Vec(0.22f, 0.07f), Vec(0.214f, 0.293f), Vec(0.204f, 0.421f), Vec(0.449f, 0.422f), Vec(0.574f, 0.561f),
    Vec(0.678f, 0.49f), Vec(0.806f, 0.75f), Vec(0.761f, 0.838f), Vec(0.76f, 0.84f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_11(u"MAP_11", {
    Vec(0.61f, 0.11f), Vec(0.61f, 0.11f), Vec(0.582f, 0.258f), Vec(0.571f, 0.364f), Vec(0.599f, 0.442f), Vec(0.641f, 0.499f),
    Vec(0.646f, 0.584f), Vec(0.702f, 0.626f), Vec(0.81f, 0.644f), Vec(0.801f, 0.693f), Vec(0.678f, 0.683f), Vec(0.553f, 0.688f),
    Vec(0.366f, 0.697f), Vec(0.302f, 0.688f), Vec(0.214f, 0.697f), Vec(0.21f, 0.69f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_12(u"MAP_12", {
    Vec(0.89f, 0.17f), Vec(0.89f, 0.17f), Vec(0.806f, 0.118f), Vec(0.565f, 0.111f), Vec(0.43f, 0.102f), Vec(0.385f, 0.164f),
    Vec(0.436f, 0.294f), Vec(0.473f, 0.442f), Vec(0.492f, 0.562f), Vec(0.444f, 0.676f), Vec(0.385f, 0.792f), Vec(0.278f, 0.803f),
    Vec(0.223f, 0.843f), Vec(0.208f, 0.868f), Vec(0.2f, 0.85f)});
// This route has eight points, while MAP_8 has twenty-one. Code that walks a route has to take the
// length from the list and cannot assume a common one.
const PursuitPositionDefinition PursuitPositionDefinition::MAP_13(u"MAP_13", {
    Vec(0.08f, 0.06f), Vec(0.08f, 0.06f), Vec(0.189f, 0.227f), Vec(0.414f, 0.316f), Vec(0.665f, 0.51f), Vec(0.797f, 0.632f),
    Vec(0.88f, 0.735f), Vec(0.88f, 0.73f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_14(u"MAP_14", {
    Vec(0.18f, 0.08f), Vec(0.18f, 0.08f), Vec(0.212f, 0.239f), Vec(0.29f, 0.321f), Vec(0.399f, 0.382f), Vec(0.342f, 0.503f),
    Vec(0.311f, 0.659f), Vec(0.308f, 0.773f), Vec(0.324f, 0.843f), Vec(0.32f, 0.84f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_15(u"MAP_15", {
    Vec(0.6f, 0.9f), Vec(0.6f, 0.9f), Vec(0.6f, 0.8f), Vec(0.6f, 0.5f), Vec(0.75f, 0.35f), Vec(0.7f, 0.235f), Vec(0.5f, 0.135f),
    Vec(0.35f, 0.2f), Vec(0.35f, 0.2f)});
// clang-format on

float PursuitPositionDefinition::getPieceRotation(float rotation) {
    // fmod keeps the sign of its first argument, so a negative angle stays negative here and needs
    // the full turn added below: -90 stays -90 and becomes 270, while 450 becomes 90 at once.
    float r = std::fmod(rotation, 360.0f);
    if (r < 0) r += 360;
    return r;
}

// The angle loses its fraction and is then divided as an integer, so it is rounded down to a
// quarter turn and not to the nearest one: 89.9 gives 0, 90 gives 1 and -90 gives 3. The grid
// should be at rest in a quarter position when this is asked.
int32_t PursuitPositionDefinition::getRotationDirection(float rotation) {
    return static_cast<int32_t>(getPieceRotation(rotation)) / 90;
}

// Builds a new list and leaves the shared definition as it is. Order and number of points are
// kept, so an index means the same checkpoint in the turned and the unturned route.
std::vector<Vec> PursuitPositionDefinition::getPointsWithRotation(const PursuitPositionDefinition& definition,
                                                                float rotation) {
    // The turn is worked out once, since it is the same for the whole route.
    const int32_t k = getRotationDirection(rotation);
    std::vector<Vec> turned;
    turned.reserve(definition.points.size());
    for (const Vec& p : definition.points) {
        switch (k) {
            // One quarter turn counter-clockwise about the centre of the unit square, with y up.
            // The start of MAP_1, (0.866, 0.1), goes to (0.9, 0.866). The results stay within 0 to
            // 1 because the square turns onto itself.
            case 1: turned.emplace_back(1 - p.y, p.x); break;
            // A half turn mirrors both coordinates about the centre: (0.866, 0.1) goes to (0.134,
            // 0.9).
            case 2: turned.emplace_back(1 - p.x, 1 - p.y); break;
            // Three quarter turns counter-clockwise equal one clockwise: (0.866, 0.1) goes to
            // (0.1, 0.134).
            case 3: turned.emplace_back(p.y, 1 - p.x); break;
            // No turn: the point is copied unchanged, so the caller gets a list of its own in this
            // case too.
            default: turned.emplace_back(p.x, p.y); break;
        }
    }
    return turned;
}

// Route and vehicle type are kept as addresses, not copies, so the arguments must outlive the map.
// The constants passed below do, as they have static storage. Taking them by reference also means
// that the two pointers are not null when the getters dereference them.
Maps::Maps(const char16_t* name, int32_t id, int32_t mapOrder, const char16_t* textureRegionName, ui::Point start,
           ui::Point end, const PursuitPositionDefinition& route, const VehicleType& vehicleType)
    : Enum(name),
      id(id),
      mapOrder(mapOrder),
      textureRegionName(textureRegionName),
      startPointCoords(start.x, start.y),
      endPointCoords(end.x, end.y),
      route(&route),
      vehicleType(&vehicleType) {}

using Pt = ui::Point;
using Pos = PursuitPositionDefinition;
// clang-format off
const Maps Maps::MAP1(u"MAP1", 0, 8, u"map1", Pt(0.866f, 0.1f), Pt(0.26f, 0.85f), Pos::MAP_1, VehicleType::CAR);
// The first number is the id, which follows the order of these lines from 0 to 14. The second is
// the place in the play order, a separate numbering in which each value from 0 to 14 occurs once.
// MAP2 has id 1 but is met last, at place 14.
const Maps Maps::MAP2(u"MAP2", 1, 14, u"map2", Pt(0.64f, 0.11f), Pt(0.22f, 0.75f), Pos::MAP_2, VehicleType::BOAT);
const Maps Maps::MAP3(u"MAP3", 2, 1, u"map3", Pt(0.08f, 0.41f), Pt(0.79f, 0.71f), Pos::MAP_3, VehicleType::MOTORCYCLE);
const Maps Maps::MAP4(u"MAP4", 3, 11, u"map4", Pt(0.95f, 0.33f), Pt(0.18f, 0.57f), Pos::MAP_4, VehicleType::CAR);
const Maps Maps::MAP5(u"MAP5", 4, 6, u"map5", Pt(0.94f, 0.12f), Pt(0.86f, 0.82f), Pos::MAP_5, VehicleType::CAR);
const Maps Maps::MAP6(u"MAP6", 5, 5, u"map6", Pt(0.95f, 0.17f), Pt(0.45f, 0.32f), Pos::MAP_6, VehicleType::MOTORCYCLE);
const Maps Maps::MAP7(u"MAP7", 6, 10, u"map7", Pt(0.56f, 0.07f), Pt(0.36f, 0.83f), Pos::MAP_7, VehicleType::TRAIN);
const Maps Maps::MAP8(u"MAP8", 7, 13, u"map8", Pt(0.16f, 0.19f), Pt(0.83f, 0.79f), Pos::MAP_8, VehicleType::MOTORCYCLE);
const Maps Maps::MAP9(u"MAP9", 8, 4, u"map9", Pt(0.15f, 0.11f), Pt(0.81f, 0.83f), Pos::MAP_9, VehicleType::MOTORCYCLE);
const Maps Maps::MAP10(u"MAP10", 9, 7, u"map10", Pt(0.22f, 0.07f), Pt(0.76f, 0.84f), Pos::MAP_10, VehicleType::CAR);
const Maps Maps::MAP11(u"MAP11", 10, 3, u"map11", Pt(0.61f, 0.11f), Pt(0.21f, 0.69f), Pos::MAP_11, VehicleType::CAR);
const Maps Maps::MAP12(u"MAP12", 11, 2, u"map12", Pt(0.89f, 0.17f), Pt(0.2f, 0.85f), Pos::MAP_12, VehicleType::MOTORCYCLE);
const Maps Maps::MAP13(u"MAP13", 12, 12, u"map13", Pt(0.08f, 0.06f), Pt(0.88f, 0.73f), Pos::MAP_13, VehicleType::BOAT);
const Maps Maps::MAP14(u"MAP14", 13, 9, u"map14", Pt(0.18f, 0.08f), Pt(0.32f, 0.84f), Pos::MAP_14, VehicleType::CAR);
// Place 0 makes this the map that getFirstMap returns, although its id is the highest.
const Maps Maps::MAP15(u"MAP15", 14, 0, u"map15", Pt(0.6f, 0.9f), Pt(0.3f, 0.2f), Pos::MAP_15, VehicleType::BOAT);
// clang-format on

const Maps* Maps::getMapById(int32_t id) {
    // The search compares the id, not the place in the play order: 2 finds MAP3, whose place is 1.
    for (const Maps* map : values())
        if (map->number() == id) return map;
    return nullptr;
}

const Maps& Maps::getFirstMap() {
    // The first entry is the starting candidate, so the list of values must not be empty. The
    // strict comparison below would keep the earlier entry if two maps shared the smallest place.
    const Maps* first = values().front();
    for (const Maps* map : values())
        if (map->mapOrder < first->mapOrder) first = map;
    return *first;
}

const Maps& Maps::getNextMap(int32_t mapOrder) {
    // The place is raised before each search, so the given map itself is not returned. From 0 the
    // search looks for 1 and finds MAP3. A place without a map would be passed over and the next
    // one tried.
    for (int32_t order = mapOrder; order < MAP_COUNT;) {
        ++order;
        for (const Maps* map : values())
            if (map->mapOrder == order) return *map;
    }
    // Reached when no later place has a map: from 14 the loop looks for 15, finds nothing and
    // stops, and play begins again with MAP15.
    return getFirstMap();
}

}  // namespace velmoria::games::pursuit
