#pragma once
// A widget that shows one drawable inside its bounds: a scaling mode sizes the
// drawable from its minimum size and the widget's size, an alignment places it. The
// drawable is shared with whoever made it; the image never disposes it.

#include "engine/scene2d/utils/Scaling.h"
#include "engine/ui/Widget.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::g2d {
class NinePatch;
class TextureRegion;
}  // namespace ruv::g2d

namespace ruv::graphics {
class Texture;
}

namespace ruv::scene2d::utils {
class Drawable;
}

namespace ruv::ui {

class Skin;

class Image : public Widget {
public:
    using Drawable = scene2d::utils::Drawable;
    using Scaling = scene2d::utils::Scaling;

    Image();
    explicit Image(const Ref<g2d::NinePatch>& patch);
    explicit Image(const Ref<g2d::TextureRegion>& region);
    explicit Image(const Ref<graphics::Texture>& texture);
    // The skin's drawable of that name.
    Image(const Ref<Skin>& skin, const String& drawableName);
    explicit Image(const Ref<Drawable>& drawable);
    Image(const Ref<Drawable>& drawable, const Scaling& scaling);
    Image(const Ref<Drawable>& drawable, const Scaling& scaling, int32_t align);

    virtual void setDrawable(const Ref<Skin>& skin, const String& drawableName);
    // The same drawable again does nothing; a different minimum size (or none)
    // invalidates the hierarchy.
    virtual void setDrawable(const Ref<Drawable>& drawable);
    virtual const Ref<Drawable>& getDrawable() const { return drawable; }
    // ArgumentError "scaling cannot be null." for null.
    virtual void setScaling(const Scaling* scaling);
    void setScaling(const Scaling& scaling) { setScaling(&scaling); }
    virtual void setAlign(int32_t align);
    virtual int32_t getAlign() const { return align; }
    virtual float getImageX() const { return imageX; }
    virtual float getImageY() const { return imageY; }
    virtual float getImageWidth() const { return imageWidth; }
    virtual float getImageHeight() const { return imageHeight; }

    void layout() override;
    void draw(g2d::Batch& batch, float parentAlpha) override;
    float getMinWidth() override { return 0; }
    float getMinHeight() override { return 0; }
    float getPrefWidth() override;
    float getPrefHeight() override;
    // The name, else the class name, then ": " and the drawable ("null" for none).
    String toString() const override;

protected:
    const Scaling* scaling;
    int32_t align = 1;
    float imageX = 0, imageY = 0, imageWidth = 0, imageHeight = 0;
    Ref<Drawable> drawable;
};

}  // namespace ruv::ui
