/*
 * Draws one drawable, sized and placed inside the widget's bounds. The drawable's minimum size
 * serves as the widget's preferred size; layout turns it, through the scaling and the alignment,
 * into an image rectangle relative to the widget's corner. draw validates first, so it works from
 * an up-to-date rectangle, then adds the widget's position, scale, rotation and color.
 */
#include "engine/ui/Image.h"

#include "engine/g2d/Batch.h"
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/scene2d/utils/NinePatchDrawable.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/scene2d/utils/TransformDrawable.h"
#include "engine/ui/Skin.h"
#include "engine/utils/Align.h"
#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::ui {

using utils::Align;

Image::Image() : Image(Ref<Drawable>(), Scaling::stretch, Align::center) {}

Image::Image(const Ref<g2d::NinePatch>& patch)
    : Image(make<scene2d::utils::NinePatchDrawable>(patch), Scaling::stretch, Align::center) {}

Image::Image(const Ref<g2d::TextureRegion>& region)
    : Image(make<scene2d::utils::TextureRegionDrawable>(region), Scaling::stretch, Align::center) {}

Image::Image(const Ref<graphics::Texture>& texture)
    : Image(make<scene2d::utils::TextureRegionDrawable>(make<g2d::TextureRegion>(texture)), Scaling::stretch,
            Align::center) {}

Image::Image(const Ref<Skin>& skin, const String& drawableName)
    : Image(skin->getDrawable(drawableName), Scaling::stretch, Align::center) {}

Image::Image(const Ref<Drawable>& drawable) : Image(drawable, Scaling::stretch, Align::center) {}

Image::Image(const Ref<Drawable>& drawable, const Scaling& scaling) : Image(drawable, scaling, Align::center) {}

// The other constructors end up here. Only the address of the scaling is kept, so the object
// passed in must outlive the image. The drawable is set before the size, because the preferred
// size is read from it.
Image::Image(const Ref<Drawable>& newDrawable, const Scaling& newScaling, int32_t newAlign)
    : scaling(&newScaling) {
    setDrawable(newDrawable);
    align = newAlign;
    setSize(getPrefWidth(), getPrefHeight());
}

void Image::setDrawable(const Ref<Skin>& skin, const String& drawableName) {
    setDrawable(skin->getDrawable(drawableName));
}

void Image::setDrawable(const Ref<Drawable>& newDrawable) {
    if (drawable == newDrawable) return;
    if (!newDrawable) {
        // The size comparison must come before the assignment below, since getPrefWidth and
        // getPrefHeight still read the old drawable.
        invalidateHierarchy();
    } else if (getPrefWidth() != newDrawable->getMinWidth() || getPrefHeight() != newDrawable->getMinHeight()) {
        invalidateHierarchy();
    }
    drawable = newDrawable;
}

void Image::setScaling(const Scaling* newScaling) {
    if (!newScaling) throw ArgumentError(String(u"scaling cannot be null."));
    scaling = newScaling;
    // The preferred size does not depend on the scaling, so only this widget is invalidated and
    // not its parents.
    invalidate();
}

void Image::setAlign(int32_t newAlign) {
    align = newAlign;
    invalidate();
}

float Image::getPrefWidth() { return drawable ? drawable->getMinWidth() : 0; }

float Image::getPrefHeight() { return drawable ? drawable->getMinHeight() : 0; }

void Image::layout() {
    // Without a drawable the last image rectangle stays as it was.
    if (!drawable) return;
    // With a fit scaling, a 100 by 50 drawable in a 200 by 200 widget becomes 200 by 100;
    // centered, it gets imageY 50.
    const math::Vector2& size =
        scaling->apply(drawable->getMinWidth(), drawable->getMinHeight(), getWidth(), getHeight());
    imageWidth = size.x;
    imageHeight = size.y;

    const float width = getWidth(), height = getHeight();
    // Whole units, cut toward zero: a centred odd remainder leans left and down.
    if ((align & Align::left) != 0)
        imageX = 0;
    else if ((align & Align::right) != 0)
        imageX = static_cast<float>(num::f2i(width - imageWidth));
    else
        imageX = static_cast<float>(num::f2i(width / 2 - imageWidth / 2));

    if ((align & Align::top) != 0)
        imageY = static_cast<float>(num::f2i(height - imageHeight));
    else if ((align & Align::bottom) != 0)
        imageY = 0;
    else
        imageY = static_cast<float>(num::f2i(height / 2 - imageHeight / 2));
}

void Image::draw(g2d::Batch& batch, float parentAlpha) {
    validate();
    const graphics::Color& color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);

    const float x = getX(), y = getY(), scaleX = getScaleX(), scaleY = getScaleY();
    if (auto* transformable = dynamic_cast<scene2d::utils::TransformDrawable*>(drawable.get())) {
        const float rotation = getRotation();
        if (scaleX != 1 || scaleY != 1 || rotation != 0) {
            // The origin is measured from the widget's corner but the drawable expects it from the
            // image's corner, hence the subtraction: origin 50 with imageX 10 is passed as 40.
            transformable->draw(batch, x + imageX, y + imageY, getOriginX() - imageX, getOriginY() - imageY,
                                imageWidth, imageHeight, scaleX, scaleY, rotation);
            return;
        }
    }
    // Also the path for a transformable drawable with no scale or rotation. Other drawables are
    // only stretched from their lower left corner, and their rotation is ignored.
    if (drawable) drawable->draw(batch, x + imageX, y + imageY, imageWidth * scaleX, imageHeight * scaleY);
}

String Image::toString() const {
    const String& name = getName();
    if (!name.isNull()) return name;
    const String className = simpleClassName(*this);
    utils::StringBuilder out;
    // A class name containing a $ gets the word Image in front, so the text still tells what kind
    // of widget it is.
    if (className.indexOf(u'$') != -1) out.append(u"Image ");
    out.append(className).append(u": ");
    if (drawable)
        out.append(drawable->toString());
    else
        out.append(u"null");
    return out.toString();
}

}  // namespace ruv::ui
