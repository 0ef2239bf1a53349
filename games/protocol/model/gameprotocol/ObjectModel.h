#pragma once
// What objects and furniture of a protocol room share: the reference points, the place
// they return to, where they lie, the picture scale, and the depth order the room and
// the furniture draw them in.

#include "games/protocol/model/gameprotocol/RoomPosition.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Group.h"

#include <optional>

namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::games::protocol {

class ObjectModel : public ruv::scene2d::Group {
public:
    using Vector2 = ruv::math::Vector2;
    static constexpr float DEFAULT_SCALE_NONE = 1.0f;
    static constexpr float DEFAULT_SCALE_DESKTOP_HD = 0.45f;

    ObjectModel();

    virtual const TypeObjectDescriptor& getType() const = 0;
    virtual ruv::Ref<ruv::g2d::TextureRegion> getTexture() const = 0;
    virtual float getImageWidth() const = 0;
    virtual float getImageHeight() const = 0;
    // Own position plus the centre point.
    virtual Vector2 getCenterScreenPosition() const { return {getX() + centerPosition_.x, getY() + centerPosition_.y}; }
    virtual std::optional<Vector2> getPutPointScreenPosition() const { return std::nullopt; }
    virtual std::optional<Vector2> getWallPointScreenPosition() const { return std::nullopt; }
    const std::optional<Vector2>& getLastPosition() const noexcept { return lastPosition_; }
    void setLastPosition(Vector2 position) { lastPosition_ = position; }
    virtual Vector2 getScreenPosition() const { return {getX(), getY()}; }
    const Vector2& getCenterPosition() const noexcept { return centerPosition_; }
    const std::optional<Vector2>& getPutPoint() const noexcept { return putPoint_; }
    const std::optional<Vector2>& getWallPoint() const noexcept { return wallPoint_; }
    virtual std::optional<RoomPosition> getRoomPosition() const { return roomPosition_; }
    virtual const TypeObjectDescriptor* getTypePosition() const { return nullptr; }
    void setRoomPosition(std::optional<RoomPosition> position) { roomPosition_ = position; }
    float getScaleFactor() const noexcept { return scaleFactor_; }
    // The room calls it right after it set this model's z-index.
    virtual void zIndexChanged() {}
    virtual void clearObjects() {}

protected:
    std::optional<Vector2> lastPosition_;
    Vector2 centerPosition_;
    std::optional<Vector2> putPoint_;
    std::optional<Vector2> wallPoint_;
    std::optional<RoomPosition> roomPosition_;
    float scaleFactor_;
};

// Depth order: the model further back in the room (greater last y plus centre y) first.
// Answers the sign of depth(b) - depth(a), 0 for equal depths, so it is a strict weak
// order and sorting by it is defined.
class ObjectsPositionComparator {
public:
    static float depth(const ObjectModel& m);
    int32_t compare(const ObjectModel& a, const ObjectModel& b) const;
    // a before b: for the sorts.
    bool operator()(const ObjectModel& a, const ObjectModel& b) const { return compare(a, b) < 0; }
    bool operator()(const ruv::Ref<ObjectModel>& a, const ruv::Ref<ObjectModel>& b) const {
        return compare(*a, *b) < 0;
    }
};

}  // namespace velmoria::games::protocol
