#pragma once
// Something a widget draws into a rectangle, with paddings that keep content off its
// frame and a minimum size. TransformDrawable and BaseDrawable both extend it, so it is
// a virtual base: downcast with dynamic_cast / dynamicRef.

#include "engine/utils/lang/Object.h"

namespace ruv::g2d {
class Batch;
}

namespace ruv::scene2d::utils {

class Drawable : public Object {
public:
    using Batch = g2d::Batch;

    // (x, y) is the lower-left corner in the batch's coordinates.
    virtual void draw(Batch& batch, float x, float y, float width, float height) = 0;
    virtual float getLeftWidth() const = 0;
    virtual void setLeftWidth(float leftWidth) = 0;
    virtual float getRightWidth() const = 0;
    virtual void setRightWidth(float rightWidth) = 0;
    virtual float getTopHeight() const = 0;
    virtual void setTopHeight(float topHeight) = 0;
    virtual float getBottomHeight() const = 0;
    virtual void setBottomHeight(float bottomHeight) = 0;
    virtual float getMinWidth() const = 0;
    virtual void setMinWidth(float minWidth) = 0;
    virtual float getMinHeight() const = 0;
    virtual void setMinHeight(float minHeight) = 0;

protected:
    Drawable() = default;
    Drawable(const Drawable&) = default;
};

}  // namespace ruv::scene2d::utils
