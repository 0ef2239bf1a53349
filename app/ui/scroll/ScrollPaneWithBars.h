#pragma once
// The engine's scroll pane with the product's thin, always shown, translucent black
// bars in the directions asked for.

#include "engine/ui/ScrollPane.h"

namespace velmoria::ui {

class ScrollPaneWithBars : public ruv::ui::ScrollPane {
public:
    enum class OrientationType { HORIZONTAL, VERTICAL };

    ScrollPaneWithBars(const ruv::Ref<Actor>& widget, bool horizontal, bool vertical);

    float getScrollSize() const { return scrollSize; }

private:
    float scrollSize;
};

}  // namespace velmoria::ui
