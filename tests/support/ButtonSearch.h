#pragma once
// Finding the product's buttons the way a child does: by the words on them.

#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Group.h"

#include <optional>

namespace velmoria::test {

// The first toolkit button below root whose label reads text.
inline ui::StandardVelmoriaButton* buttonLabelled(ruv::scene2d::Actor& root, const ruv::String& text) {
    if (auto* button = dynamic_cast<ui::StandardVelmoriaButton*>(&root))
        if (button->getLabel().getText().toString() == text) return button;
    if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&root))
        for (int32_t i = 0; i < group->getChildren().size; i++)
            if (auto* found = buttonLabelled(*group->getChildren().get(i), text)) return found;
    return nullptr;
}

// Whether a finger may meet the actor now: in reach and where it stood at the last call (a
// row that slides in is met where it is, not where it was).
class StandingWatch {
public:
    bool standsInReach(ruv::scene2d::Actor* actor, bool inReach) {
        if (!actor || !inReach) {
            last_.reset();
            return false;
        }
        ruv::math::Vector2 at(0, 0);
        actor->localToStageCoordinates(at);
        const bool still = last_ && last_->x == at.x && last_->y == at.y;
        last_ = at;
        return still;
    }

private:
    std::optional<ruv::math::Vector2> last_;
};

}  // namespace velmoria::test
