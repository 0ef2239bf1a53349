#include "games/pursuit/model/Maps.h"

#include <cmath>

namespace velmoria::games::pursuit {

using V = ruv::math::Vector2;

VehicleType::VehicleType(const char16_t* name, float width, float height)
    : Enum(name), textureName(u"vehicles/" + ruv::String(name).toLowerCase()), vehicleSize(width, height) {}

const VehicleType VehicleType::CAR(u"CAR", 29, 50);
const VehicleType VehicleType::MOTORCYCLE(u"MOTORCYCLE", 18, 50);
const VehicleType VehicleType::TRAIN(u"TRAIN", 29, 70);
const VehicleType VehicleType::BOAT(u"BOAT", 23, 60);

PursuitPositionDefinition::PursuitPositionDefinition(const char16_t* name, std::vector<V> points)
    : Enum(name), points(std::move(points)) {}

// clang-format off
const PursuitPositionDefinition PursuitPositionDefinition::MAP_1(u"MAP_1", {
    V(0.866f, 0.1f), V(0.866f, 0.1f), V(0.859f, 0.211f), V(0.824f, 0.276f), V(0.792f, 0.312f), V(0.719f, 0.268f),
    V(0.666f, 0.241f), V(0.608f, 0.221f), V(0.534f, 0.203f), V(0.448f, 0.194f), V(0.374f, 0.224f), V(0.328f, 0.286f),
    V(0.293f, 0.37f), V(0.265f, 0.469f), V(0.237f, 0.575f), V(0.215f, 0.671f), V(0.228f, 0.772f), V(0.258f, 0.846f),
    V(0.26f, 0.85f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_2(u"MAP_2", {
    V(0.64f, 0.11f), V(0.64f, 0.11f), V(0.68f, 0.214f), V(0.738f, 0.308f), V(0.777f, 0.395f), V(0.683f, 0.449f),
    V(0.613f, 0.509f), V(0.54f, 0.573f), V(0.473f, 0.658f), V(0.4f, 0.728f), V(0.322f, 0.711f), V(0.26f, 0.666f),
    V(0.208f, 0.757f), V(0.22f, 0.75f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_3(u"MAP_3", {
    V(0.08f, 0.41f), V(0.08f, 0.41f), V(0.182f, 0.461f), V(0.271f, 0.466f), V(0.368f, 0.475f), V(0.376f, 0.599f),
    V(0.387f, 0.698f), V(0.398f, 0.755f), V(0.361f, 0.824f), V(0.394f, 0.868f), V(0.461f, 0.877f), V(0.531f, 0.85f),
    V(0.627f, 0.897f), V(0.691f, 0.899f), V(0.77f, 0.903f), V(0.776f, 0.855f), V(0.758f, 0.811f), V(0.776f, 0.754f),
    V(0.79f, 0.71f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_4(u"MAP_4", {
    V(0.95f, 0.33f), V(0.95f, 0.33f), V(0.866f, 0.307f), V(0.766f, 0.342f), V(0.709f, 0.391f), V(0.588f, 0.452f),
    V(0.512f, 0.497f), V(0.425f, 0.588f), V(0.355f, 0.667f), V(0.278f, 0.595f), V(0.19f, 0.574f), V(0.18f, 0.57f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_5(u"MAP_5", {
    V(0.94f, 0.12f), V(0.94f, 0.12f), V(0.928f, 0.333f), V(0.784f, 0.373f), V(0.678f, 0.412f), V(0.645f, 0.525f),
    V(0.578f, 0.582f), V(0.549f, 0.649f), V(0.597f, 0.733f), V(0.68f, 0.77f), V(0.784f, 0.793f), V(0.863f, 0.843f),
    V(0.86f, 0.82f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_6(u"MAP_6", {
    V(0.95f, 0.17f), V(0.95f, 0.17f), V(0.85f, 0.18f), V(0.763f, 0.171f), V(0.68f, 0.136f), V(0.602f, 0.092f),
    V(0.538f, 0.036f), V(0.509f, 0.081f), V(0.438f, 0.077f), V(0.392f, 0.142f), V(0.369f, 0.199f), V(0.377f, 0.251f),
    V(0.436f, 0.306f), V(0.45f, 0.32f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_7(u"MAP_7", {
    V(0.56f, 0.07f), V(0.56f, 0.07f), V(0.43f, 0.16f), V(0.347f, 0.246f), V(0.373f, 0.36f), V(0.443f, 0.465f),
    V(0.499f, 0.58f), V(0.431f, 0.657f), V(0.379f, 0.738f), V(0.356f, 0.825f), V(0.36f, 0.83f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_8(u"MAP_8", {
    V(0.16f, 0.19f), V(0.16f, 0.19f), V(0.237f, 0.255f), V(0.287f, 0.316f), V(0.351f, 0.354f), V(0.285f, 0.44f),
    V(0.212f, 0.521f), V(0.134f, 0.597f), V(0.071f, 0.679f), V(0.118f, 0.718f), V(0.204f, 0.754f), V(0.272f, 0.733f),
    V(0.343f, 0.798f), V(0.425f, 0.856f), V(0.496f, 0.919f), V(0.596f, 0.853f), V(0.672f, 0.823f), V(0.759f, 0.82f),
    V(0.818f, 0.828f), V(0.825f, 0.801f), V(0.83f, 0.79f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_9(u"MAP_9", {
    V(0.15f, 0.11f), V(0.15f, 0.11f), V(0.193f, 0.179f), V(0.255f, 0.19f), V(0.164f, 0.426f), V(0.234f, 0.494f),
    V(0.307f, 0.661f), V(0.356f, 0.723f), V(0.435f, 0.776f), V(0.509f, 0.805f), V(0.622f, 0.831f), V(0.719f, 0.837f),
    V(0.808f, 0.834f), V(0.81f, 0.83f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_10(u"MAP_10", {
    V(0.22f, 0.07f), V(0.22f, 0.07f), V(0.214f, 0.293f), V(0.204f, 0.421f), V(0.449f, 0.422f), V(0.574f, 0.561f),
    V(0.678f, 0.49f), V(0.806f, 0.75f), V(0.761f, 0.838f), V(0.76f, 0.84f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_11(u"MAP_11", {
    V(0.61f, 0.11f), V(0.61f, 0.11f), V(0.582f, 0.258f), V(0.571f, 0.364f), V(0.599f, 0.442f), V(0.641f, 0.499f),
    V(0.646f, 0.584f), V(0.702f, 0.626f), V(0.81f, 0.644f), V(0.801f, 0.693f), V(0.678f, 0.683f), V(0.553f, 0.688f),
    V(0.366f, 0.697f), V(0.302f, 0.688f), V(0.214f, 0.697f), V(0.21f, 0.69f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_12(u"MAP_12", {
    V(0.89f, 0.17f), V(0.89f, 0.17f), V(0.806f, 0.118f), V(0.565f, 0.111f), V(0.43f, 0.102f), V(0.385f, 0.164f),
    V(0.436f, 0.294f), V(0.473f, 0.442f), V(0.492f, 0.562f), V(0.444f, 0.676f), V(0.385f, 0.792f), V(0.278f, 0.803f),
    V(0.223f, 0.843f), V(0.208f, 0.868f), V(0.2f, 0.85f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_13(u"MAP_13", {
    V(0.08f, 0.06f), V(0.08f, 0.06f), V(0.189f, 0.227f), V(0.414f, 0.316f), V(0.665f, 0.51f), V(0.797f, 0.632f),
    V(0.88f, 0.735f), V(0.88f, 0.73f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_14(u"MAP_14", {
    V(0.18f, 0.08f), V(0.18f, 0.08f), V(0.212f, 0.239f), V(0.29f, 0.321f), V(0.399f, 0.382f), V(0.342f, 0.503f),
    V(0.311f, 0.659f), V(0.308f, 0.773f), V(0.324f, 0.843f), V(0.32f, 0.84f)});
const PursuitPositionDefinition PursuitPositionDefinition::MAP_15(u"MAP_15", {
    V(0.6f, 0.9f), V(0.6f, 0.9f), V(0.6f, 0.8f), V(0.6f, 0.5f), V(0.75f, 0.35f), V(0.7f, 0.235f), V(0.5f, 0.135f),
    V(0.35f, 0.2f), V(0.35f, 0.2f)});
// clang-format on

float PursuitPositionDefinition::getPieceRotation(float rotation) {
    float r = std::fmod(rotation, 360.0f);
    if (r < 0) r += 360;
    return r;
}

int32_t PursuitPositionDefinition::getRotationDirection(float rotation) {
    return static_cast<int32_t>(getPieceRotation(rotation)) / 90;
}

std::vector<V> PursuitPositionDefinition::getPointsWithRotation(const PursuitPositionDefinition& definition,
                                                                float rotation) {
    const int32_t k = getRotationDirection(rotation);
    std::vector<V> turned;
    turned.reserve(definition.points.size());
    for (const V& p : definition.points) {
        switch (k) {
            case 1: turned.emplace_back(1 - p.y, p.x); break;
            case 2: turned.emplace_back(1 - p.x, 1 - p.y); break;
            case 3: turned.emplace_back(p.y, 1 - p.x); break;
            default: turned.emplace_back(p.x, p.y); break;
        }
    }
    return turned;
}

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

using P = ui::Point;
using R = PursuitPositionDefinition;
// clang-format off
const Maps Maps::MAP1(u"MAP1", 0, 8, u"map1", P(0.866f, 0.1f), P(0.26f, 0.85f), R::MAP_1, VehicleType::CAR);
const Maps Maps::MAP2(u"MAP2", 1, 14, u"map2", P(0.64f, 0.11f), P(0.22f, 0.75f), R::MAP_2, VehicleType::BOAT);
const Maps Maps::MAP3(u"MAP3", 2, 1, u"map3", P(0.08f, 0.41f), P(0.79f, 0.71f), R::MAP_3, VehicleType::MOTORCYCLE);
const Maps Maps::MAP4(u"MAP4", 3, 11, u"map4", P(0.95f, 0.33f), P(0.18f, 0.57f), R::MAP_4, VehicleType::CAR);
const Maps Maps::MAP5(u"MAP5", 4, 6, u"map5", P(0.94f, 0.12f), P(0.86f, 0.82f), R::MAP_5, VehicleType::CAR);
const Maps Maps::MAP6(u"MAP6", 5, 5, u"map6", P(0.95f, 0.17f), P(0.45f, 0.32f), R::MAP_6, VehicleType::MOTORCYCLE);
const Maps Maps::MAP7(u"MAP7", 6, 10, u"map7", P(0.56f, 0.07f), P(0.36f, 0.83f), R::MAP_7, VehicleType::TRAIN);
const Maps Maps::MAP8(u"MAP8", 7, 13, u"map8", P(0.16f, 0.19f), P(0.83f, 0.79f), R::MAP_8, VehicleType::MOTORCYCLE);
const Maps Maps::MAP9(u"MAP9", 8, 4, u"map9", P(0.15f, 0.11f), P(0.81f, 0.83f), R::MAP_9, VehicleType::MOTORCYCLE);
const Maps Maps::MAP10(u"MAP10", 9, 7, u"map10", P(0.22f, 0.07f), P(0.76f, 0.84f), R::MAP_10, VehicleType::CAR);
const Maps Maps::MAP11(u"MAP11", 10, 3, u"map11", P(0.61f, 0.11f), P(0.21f, 0.69f), R::MAP_11, VehicleType::CAR);
const Maps Maps::MAP12(u"MAP12", 11, 2, u"map12", P(0.89f, 0.17f), P(0.2f, 0.85f), R::MAP_12, VehicleType::MOTORCYCLE);
const Maps Maps::MAP13(u"MAP13", 12, 12, u"map13", P(0.08f, 0.06f), P(0.88f, 0.73f), R::MAP_13, VehicleType::BOAT);
const Maps Maps::MAP14(u"MAP14", 13, 9, u"map14", P(0.18f, 0.08f), P(0.32f, 0.84f), R::MAP_14, VehicleType::CAR);
const Maps Maps::MAP15(u"MAP15", 14, 0, u"map15", P(0.6f, 0.9f), P(0.3f, 0.2f), R::MAP_15, VehicleType::BOAT);
// clang-format on

const Maps* Maps::getMapById(int32_t id) {
    for (const Maps* map : values())
        if (map->number() == id) return map;
    return nullptr;
}

const Maps& Maps::getFirstMap() {
    const Maps* first = values().front();
    for (const Maps* map : values())
        if (map->mapOrder < first->mapOrder) first = map;
    return *first;
}

const Maps& Maps::getNextMap(int32_t mapOrder) {
    for (int32_t order = mapOrder; order < MAP_COUNT;) {
        ++order;
        for (const Maps* map : values())
            if (map->mapOrder == order) return *map;
    }
    return getFirstMap();
}

}  // namespace velmoria::games::pursuit
