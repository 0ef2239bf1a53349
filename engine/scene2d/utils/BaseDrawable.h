#pragma once
// Keeps a drawable's paddings, minimum size and optional name; draws nothing itself.

#include "engine/scene2d/utils/Drawable.h"
#include "engine/utils/lang/String.h"

namespace ruv::scene2d::utils {

class BaseDrawable : public virtual Drawable {
public:
    BaseDrawable() = default;
    // Copies the name (of a BaseDrawable), the paddings and the minimum size.
    explicit BaseDrawable(const Drawable& drawable);
    BaseDrawable(const BaseDrawable& drawable) : BaseDrawable(static_cast<const Drawable&>(drawable)) {}

    void draw(Batch& batch, float x, float y, float width, float height) override;
    float getLeftWidth() const override { return leftWidth; }
    void setLeftWidth(float leftWidth) override { this->leftWidth = leftWidth; }
    float getRightWidth() const override { return rightWidth; }
    void setRightWidth(float rightWidth) override { this->rightWidth = rightWidth; }
    float getTopHeight() const override { return topHeight; }
    void setTopHeight(float topHeight) override { this->topHeight = topHeight; }
    float getBottomHeight() const override { return bottomHeight; }
    void setBottomHeight(float bottomHeight) override { this->bottomHeight = bottomHeight; }
    virtual void setPadding(float topHeight, float leftWidth, float bottomHeight, float rightWidth);
    float getMinWidth() const override { return minWidth; }
    void setMinWidth(float minWidth) override { this->minWidth = minWidth; }
    float getMinHeight() const override { return minHeight; }
    void setMinHeight(float minHeight) override { this->minHeight = minHeight; }
    virtual void setMinSize(float minWidth, float minHeight);
    // Left, right, top and bottom padding of another drawable, through the setters.
    void copyPaddings(const Drawable& from);
    virtual const String& getName() const { return name; }
    virtual void setName(const String& name) { this->name = name; }

    // The name, else the class name without namespace.
    String toString() const override;

private:
    String name;
    float leftWidth = 0, rightWidth = 0, topHeight = 0, bottomHeight = 0;
    float minWidth = 0, minHeight = 0;
};

}  // namespace ruv::scene2d::utils
