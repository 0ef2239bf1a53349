/*
 * Adds border pictures to a horizontally scrolling pane. Each act compares the drawn scroll
 * position with the last one and, when it moved, places and shows the border of the edge reached
 * or hides both. The borders are not children of the pane: they are placed in its parent's
 * coordinates and drawn by hand after it.
 */
#include "app/ui/scroll/ScrollPaneWithBorders.h"

#include "app/shell/VelmoriaSettings.h"
#include "app/ui/scroll/ScrollBarColors.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;

float ScrollBarLook::scrollSize() {
    return shell::VelmoriaSettings::isRunningOnMobileDevice() ? DEFAULT_SCROLL_SIZE : DESKTOP_SCROLL_SIZE;
}

ScrollPaneWithBorders::ScrollPaneWithBorders(const Ref<Actor>& widget, const Ref<ruv::ui::Image>& border)
    : ScrollPaneWithBorders(widget, border, nullptr) {}

ScrollPaneWithBorders::ScrollPaneWithBorders(const Ref<Actor>& widget, const Ref<ruv::ui::Image>& left,
                                             const Ref<ruv::ui::Image>& right)
    : SpecialScrollPane(widget) {
    lastScrollX = getVisualScrollX();
    leftBorder = left;
    // With one picture both fields refer to the same image, so moving it to one end takes it from
    // the other.
    singleBorder = !right;
    rightBorder = singleBorder ? left : right;
    if (leftBorder) leftBorder->setVisible(false);
    if (rightBorder) rightBorder->setVisible(false);
    float size = ScrollBarLook::scrollSize();
    auto style = make<ScrollPaneStyle>();
    style->hScrollKnob = ScrollBarColors::horizontal(KNOB_COLOR, size);
    style->hScroll = ScrollBarColors::horizontal(SCROLL_COLOR, size);
    setStyle(style);
    setFadeScrollBars(false);
}

void ScrollPaneWithBorders::act(float delta) {
    SpecialScrollPane::act(delta);
    float v = getVisualScrollX();
    if (v == lastScrollX) return;
    lastScrollX = v;
    Actor* content = getWidget();
    float widgetWidth = content ? content->getWidth() : 0;
    if (isRightEdge()) {
        if (!rightBorder) return;
        // The inner bracket is how far the view has gone past the end. With pane x 0, width 300,
        // content 900 and v 620, that is 20, so the border starts at 280.
        rightBorder->setBounds(std::ceil(getX() + getWidth() - (v - (widgetWidth - getWidth()))), getY(),
                               rightBorder->getWidth(), getHeight());
        rightBorder->setVisible(true);
    } else if (isLeftEdge()) {
        if (!leftBorder) return;
        leftBorder->setBounds(std::floor(getX() - leftBorder->getWidth() - v), getY(), leftBorder->getWidth(),
                              getHeight());
        leftBorder->setVisible(true);
    } else {
        if (leftBorder) leftBorder->setVisible(false);
        if (rightBorder) rightBorder->setVisible(false);
    }
}

void ScrollPaneWithBorders::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    SpecialScrollPane::draw(batch, parentAlpha);
    if (leftBorder && leftBorder->isVisible()) leftBorder->draw(batch, parentAlpha);
    // The single picture was already drawn as the left border.
    if (rightBorder && !singleBorder && rightBorder->isVisible()) rightBorder->draw(batch, parentAlpha);
}

}  // namespace velmoria::ui
