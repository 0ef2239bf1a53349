#pragma once
// Finding the product's buttons the way a child does: by the words on them.

#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/scene2d/Group.h"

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

}  // namespace velmoria::test
