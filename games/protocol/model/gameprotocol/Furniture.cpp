/*
 * Builds a piece of furniture at the room's scale and manages the objects lying on it. Each object
 * is held twice, as a child actor for drawing and in a list for sorting, and the add, remove and
 * clear methods change both together. The depth order comes from the positions stored when objects
 * are put down and is applied only when zIndexChanged runs.
 */
#include "games/protocol/model/gameprotocol/Furniture.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace velmoria::games::protocol {

// The settings never ask for HD pictures (isUseHdAssets is always false), so every
// model draws at scale 1.
ObjectModel::ObjectModel() : scaleFactor_(DEFAULT_SCALE_NONE) {}

// A model without a last position counts from y = 0.
float ObjectsPositionComparator::depth(const ObjectModel& m) {
    const float lastY = m.getLastPosition() ? m.getLastPosition()->y : 0.0f;
    return lastY + m.getCenterPosition().y;
}

// Reversed on purpose: the greater depth ranks first. Depths 80 and 40 give -1, so the object
// higher up gets the lower z-index and is drawn behind.
int32_t ObjectsPositionComparator::compare(const ObjectModel& a, const ObjectModel& b) const {
    const float da = depth(a), db = depth(b);
    return db > da ? 1 : db < da ? -1 : 0;
}

Furniture::Furniture(const FurnitureType& type, const ruv::Ref<ruv::g2d::TextureRegion>& texture, float percent)
    : type_(&type), furnitureImage_(ruv::make<ruv::ui::Image>(texture)), texture_(texture) {
    // The size must be set before the centre is computed from it: a 200 wide region at 50 percent
    // becomes 100 wide, and a middle ratio of 0.5 then gives x = 50.
    furnitureImage_->setSize(scaleFactor_ * (static_cast<float>(texture->getRegionWidth()) * percent) / 100.0f,
                             scaleFactor_ * (static_cast<float>(texture->getRegionHeight()) * percent) / 100.0f);
    const Ratio& middle = type.getMiddleRatio();
    centerPosition_ = {middle[0] * furnitureImage_->getWidth(), middle[1] * furnitureImage_->getHeight()};
    addActor(furnitureImage_);
    // Only the objects on it can be grabbed.
    furnitureImage_->setTouchable(ruv::scene2d::Touchable::disabled);
}

Furniture::~Furniture() = default;

const TypeObjectDescriptor& Furniture::getType() const { return *type_; }
float Furniture::getImageWidth() const { return furnitureImage_->getWidth(); }
float Furniture::getImageHeight() const { return furnitureImage_->getHeight(); }
std::optional<RoomPosition> Furniture::getRoomPosition() const { return type_->getMapPosition(); }

// The last position is stored too because the depth sort reads it.
void Furniture::addObjectOnFurniture(const ruv::Ref<ObjectModel>& object, float x, float y) {
    addActor(object);
    object->setPosition(x, y);
    object->setLastPosition({x, y});
    objectOnFurniture_.push_back(object);
}

// Matches by identity, so an equal looking object stays.
void Furniture::removeObjectFromFurniture(ObjectModel& object) {
    removeActor(&object);
    std::erase_if(objectOnFurniture_, [&](const ruv::Ref<ObjectModel>& o) { return o.get() == &object; });
}

void Furniture::zIndexChanged() {
    // Stable: objects of equal depth keep the order they were put there in.
    std::stable_sort(objectOnFurniture_.begin(), objectOnFurniture_.end(), ObjectsPositionComparator());
    int32_t index = 1;
    for (const auto& object : objectOnFurniture_) object->setZIndex(index++);
}

// Detaches only the listed objects, so the picture remains a child.
void Furniture::clearObjects() {
    for (const auto& object : objectOnFurniture_) removeActor(object.get());
    objectOnFurniture_.clear();
}

}  // namespace velmoria::games::protocol
