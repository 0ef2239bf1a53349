/*
 * Defines the three travel heights, picks the mobile or the other height when asked, and draws a
 * random position.
 */
#include "games/attention/model/PositionDefinition.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/shell/VelmoriaSettings.h"

namespace velmoria::games::attention {

const PositionDefinition PositionDefinition::BOTTOM{u"BOTTOM", 0, 0};
const PositionDefinition PositionDefinition::MID{u"MID", 230, 230};
const PositionDefinition PositionDefinition::TOP{u"TOP", 320, 320};

float PositionDefinition::getPositionY() const {
    return shell::VelmoriaSettings::isRunningOnMobileDevice() ? mobilePositionY_ : positionY_;
}

const PositionDefinition& PositionDefinition::getRandomAccessiblePosition(framework::VelmoriaRandom& random) {
    // The bound of 2 leaves the third row out. With values() in definition order, 0 gives BOTTOM,
    // 1 gives MID and TOP is never drawn, so reordering the rows changes the result.
    return *values()[static_cast<size_t>(random.nextInt(2))];
}

}  // namespace velmoria::games::attention
