#pragma once
// A horizontally scrolled pane with the product's thin, always shown bar and border
// pictures that appear at the content's left or right end once it is scrolled there,
// following it into the elastic overscroll. Panoramas and walls use it.

#include "app/ui/scroll/SpecialScrollPane.h"
#include "engine/graphics/Color.h"

namespace ruv::ui {
class Image;
}

namespace velmoria::ui {

// Bar thickness and colours of the product's scroll panes.
struct ScrollBarLook {
    static constexpr float DEFAULT_SCROLL_SIZE = 3;   // mobile devices
    static constexpr float DESKTOP_SCROLL_SIZE = 10;  // elsewhere
    static constexpr ruv::graphics::Color SCROLL_COLOR{0, 0, 0, 0.1f};
    static constexpr ruv::graphics::Color KNOB_COLOR{0, 0, 0, 0.35f};
    // The thickness for the kind of device the settings report.
    static float scrollSize();
};

class ScrollPaneWithBorders : public SpecialScrollPane {
public:
    static constexpr float DEFAULT_SCROLL_SIZE = ScrollBarLook::DEFAULT_SCROLL_SIZE;
    static constexpr float DESKTOP_SCROLL_SIZE = ScrollBarLook::DESKTOP_SCROLL_SIZE;
    static constexpr ruv::graphics::Color SCROLL_COLOR = ScrollBarLook::SCROLL_COLOR;
    static constexpr ruv::graphics::Color KNOB_COLOR = ScrollBarLook::KNOB_COLOR;

    // One picture for both ends.
    ScrollPaneWithBorders(const ruv::Ref<Actor>& widget, const ruv::Ref<ruv::ui::Image>& border);
    // A null right border: the left one serves at both ends.
    ScrollPaneWithBorders(const ruv::Ref<Actor>& widget, const ruv::Ref<ruv::ui::Image>& leftBorder,
                          const ruv::Ref<ruv::ui::Image>& rightBorder);

    virtual bool isSingleBorder() const { return singleBorder; }
    virtual const ruv::Ref<ruv::ui::Image>& getLeftBorder() const { return leftBorder; }
    virtual const ruv::Ref<ruv::ui::Image>& getRightBorder() const { return rightBorder; }

    void act(float delta) override;
    // The borders are drawn after the pane, outside its clipping.
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

private:
    ruv::Ref<ruv::ui::Image> leftBorder, rightBorder;
    bool singleBorder = false;
    float lastScrollX = 0;
};

}  // namespace velmoria::ui
