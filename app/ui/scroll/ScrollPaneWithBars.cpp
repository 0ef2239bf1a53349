/*
 * Builds a scroll pane style with track and knob pictures for the requested directions only, then
 * turns fading off; scrollSize is set before the body because every drawable takes its thickness
 * from it.
 */
#include "app/ui/scroll/ScrollPaneWithBars.h"

#include "app/ui/scroll/ScrollBarColors.h"
#include "app/ui/scroll/ScrollPaneWithBorders.h"

namespace velmoria::ui {

ScrollPaneWithBars::ScrollPaneWithBars(const ruv::Ref<Actor>& widget, bool horizontal, bool vertical)
    : ScrollPane(widget), scrollSize(ScrollBarLook::scrollSize()) {
    auto style = ruv::make<ScrollPaneStyle>();
    if (horizontal) {
        style->hScrollKnob = ScrollBarColors::horizontal(ScrollBarLook::KNOB_COLOR, scrollSize);
        style->hScroll = ScrollBarColors::horizontal(ScrollBarLook::SCROLL_COLOR, scrollSize);
    }
    // A direction not asked for keeps null drawables in the style.
    if (vertical) {
        style->vScrollKnob = ScrollBarColors::vertical(ScrollBarLook::KNOB_COLOR, scrollSize);
        style->vScroll = ScrollBarColors::vertical(ScrollBarLook::SCROLL_COLOR, scrollSize);
    }
    setStyle(style);
    setFadeScrollBars(false);
}

}  // namespace velmoria::ui
