#pragma once
// A piece of furniture in the room: its picture (which ignores touches) and the objects
// lying on it, which ride with it and are drawn above the picture in depth order.

#include "games/protocol/model/gameprotocol/ObjectModel.h"

#include <vector>

namespace ruv::ui {
class Image;
}

namespace velmoria::games::protocol {

class FurnitureType;

class Furniture : public ObjectModel {
public:
    // percent: the room's size in percent of its reference size.
    Furniture(const FurnitureType& type, const ruv::Ref<ruv::g2d::TextureRegion>& texture, float percent);
    ~Furniture() override;

    const TypeObjectDescriptor& getType() const override;
    const FurnitureType& getFurnitureType() const noexcept { return *type_; }
    ruv::Ref<ruv::g2d::TextureRegion> getTexture() const override { return texture_; }
    float getImageWidth() const override;
    float getImageHeight() const override;
    std::optional<RoomPosition> getRoomPosition() const override;
    // Sorts the objects on it by depth and gives them z-indexes 1, 2, ... (the picture stays 0).
    void zIndexChanged() override;
    void clearObjects() override;

    // (x, y) in the furniture's coordinates.
    void addObjectOnFurniture(const ruv::Ref<ObjectModel>& object, float x, float y);
    void removeObjectFromFurniture(ObjectModel& object);
    const ruv::Ref<ruv::ui::Image>& getFurnitureImage() const noexcept { return furnitureImage_; }
    const std::vector<ruv::Ref<ObjectModel>>& getObjectOnFurniture() const noexcept { return objectOnFurniture_; }

private:
    const FurnitureType* type_;
    ruv::Ref<ruv::ui::Image> furnitureImage_;
    ruv::Ref<ruv::g2d::TextureRegion> texture_;
    std::vector<ruv::Ref<ObjectModel>> objectOnFurniture_;
};

}  // namespace velmoria::games::protocol
