#pragma once
// Tells the detective, as a jump starts, whether he will land back on the platform under him.

#include <optional>

namespace velmoria::games::attention {

// What the helpers need of the scene's ground: the left edge of its platform piece, if any.
class AbstractPositionHelper {
public:
    class Ground {
    public:
        virtual ~Ground() = default;
        virtual std::optional<float> getPlatformLeftEdge() const = 0;
    };

    explicit AbstractPositionHelper(const Ground& ground) : ground_(&ground) {}
    virtual ~AbstractPositionHelper() = default;

protected:
    const Ground& ground() const noexcept { return *ground_; }

private:
    const Ground* ground_;
};

class PositionHelper : public AbstractPositionHelper {
public:
    // A platform whose left edge has passed this is about to leave the scene.
    static constexpr float PLATFORM_LANDING_EDGE_CONDITION = -50;

    using AbstractPositionHelper::AbstractPositionHelper;

    // True while the ground has a platform piece whose left edge is right of -50; the
    // argument (the detective's y) is not needed.
    bool willLandOnPlatform(float /*y*/) const {
        const std::optional<float> edge = ground().getPlatformLeftEdge();
        return edge.has_value() && *edge > PLATFORM_LANDING_EDGE_CONDITION;
    }
};

}  // namespace velmoria::games::attention
