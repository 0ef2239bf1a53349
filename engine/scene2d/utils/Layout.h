#pragma once
// The layout protocol every widget follows. It lives beside the scene graph because
// the scene graph's layout action switches it; widgets reach it as ruv::ui::Layout.
// Implemented next to Actor, so it is not an Object itself.

namespace ruv::scene2d::utils {

class Layout {
public:
    virtual ~Layout() = default;

    virtual void layout() = 0;
    virtual void invalidate() = 0;
    virtual void invalidateHierarchy() = 0;
    virtual void validate() = 0;
    virtual void pack() = 0;
    virtual void setFillParent(bool fillParent) = 0;
    virtual void setLayoutEnabled(bool enabled) = 0;
    virtual float getMinWidth() = 0;
    virtual float getMinHeight() = 0;
    virtual float getPrefWidth() = 0;
    virtual float getPrefHeight() = 0;
    // 0 means no maximum.
    virtual float getMaxWidth() = 0;
    virtual float getMaxHeight() = 0;
};

}  // namespace ruv::scene2d::utils
