#pragma once
// The heights above the scene's ground line at which items and obstacles travel.

#include "engine/utils/lang/Enum.h"

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::games::attention {

class PositionDefinition : public ruv::Enum<PositionDefinition> {
public:
    static const PositionDefinition BOTTOM, MID, TOP;

    float getDesktopPositionY() const noexcept { return positionY_; }
    float getMobilePositionY() const noexcept { return mobilePositionY_; }
    // The mobile height when the settings report a mobile device.
    float getPositionY() const;

    // BOTTOM or MID, one draw; TOP is reserved for what hangs in the air.
    static const PositionDefinition& getRandomAccessiblePosition(framework::VelmoriaRandom& random);

private:
    PositionDefinition(const char16_t* name, float y, float mobileY)
        : Enum(name), positionY_(y), mobilePositionY_(mobileY) {}
    float positionY_;
    float mobilePositionY_;
};

}  // namespace velmoria::games::attention
