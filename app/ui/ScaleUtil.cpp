/*
 * Creates images of a wanted size from textures or regions, and lays actors over the stage, the
 * scene or the background. The public creation methods are thin: they pass through a few templates
 * that measure the source, derive the side that was not given, build the image and, where asked,
 * place it. The template argument picks the image class, so plain, grey-scale and non-blending
 * images share the same arithmetic. The remaining methods change an existing image or actor in
 * place, and those that take an actor return it for chaining.
 */
#include "app/ui/ScaleUtil.h"

#include "app/shell/VelmoriaSettings.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Drawable.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace velmoria::ui {

using ruv::Ref;
using shell::VelmoriaSettings;

namespace {

// A picture's size as floats: a texture's pixels, a region's region size.
struct Size {
    float w, h;
};
Size sizeOf(const Ref<ScaleUtil::Texture>& texture) {
    // A null source is reported here by name, before an image is made from it. The two overloads
    // let the templates below treat textures and regions alike.
    ruv::requireNonNull(texture.get(), u"texture");
    return {static_cast<float>(texture->getWidth()), static_cast<float>(texture->getHeight())};
}
Size sizeOf(const Ref<ScaleUtil::TextureRegion>& region) {
    ruv::requireNonNull(region.get(), u"region");
    return {static_cast<float>(region->getRegionWidth()), static_cast<float>(region->getRegionHeight())};
}

template <class I = ScaleUtil::Image, class Source>
Ref<I> sized(const Ref<Source>& source, float width, float height) {
    auto image = ruv::make<I>(source);
    image->setSize(width, height);
    return image;
}
// The width is taken as given, and the height is derived from it and the source's own size.
template <class I = ScaleUtil::Image, class Source>
Ref<I> toWidth(const Ref<Source>& source, float width) {
    Size s = sizeOf(source);
    return sized<I>(source, width, ScaleUtil::getHeight(s.w, s.h, width));
}
// The mirror of toWidth: the height is fixed and the width derived.
template <class I = ScaleUtil::Image, class Source>
Ref<I> toHeight(const Ref<Source>& source, float height) {
    Size s = sizeOf(source);
    return sized<I>(source, ScaleUtil::getWidth(s.w, s.h, height), height);
}
// Hands back the same image with its class kept, so a creation call can be wrapped in a single
// return statement.
template <class I>
Ref<I> placed(Ref<I> image, float x, float y) {
    image->setPosition(x, y);
    return image;
}
template <class Source>
Ref<ScaleUtil::Image> fitInto(const Ref<Source>& source, float width, float height) {
    Size s = sizeOf(source);
    // Tries the full height first; if the width this needs exceeds the box, the width becomes the
    // limit instead. With proportional scaling, a 200 by 100 picture in a 100 by 100 box would
    // need width 200, so it is made 100 by 50. An exact fit takes the height branch.
    if (width < ScaleUtil::getWidth(s.w, s.h, height)) return toWidth(source, width);
    return toHeight(source, height);
}

}  // namespace

Ref<ScaleUtil::Image> ScaleUtil::createImageSize(const Ref<Texture>& texture, float width, float height) {
    // Called only for its null check: both sides are given, so the measured size is not needed and
    // the picture may be stretched.
    sizeOf(texture);
    return sized(texture, width, height);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageSize(const Ref<TextureRegion>& region, float width, float height) {
    // As for textures, only the null check matters here.
    sizeOf(region);
    return sized(region, width, height);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageSizePosition(const Ref<Texture>& texture, float width, float height,
                                                         float x, float y) {
    return placed(createImageSize(texture, width, height), x, y);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageSizePosition(const Ref<TextureRegion>& region, float width,
                                                         float height, float x, float y) {
    return placed(createImageSize(region, width, height), x, y);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageToWidth(const Ref<Texture>& texture, float width) {
    return toWidth(texture, width);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageToWidth(const Ref<TextureRegion>& region, float width) {
    return toWidth(region, width);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageWidthPosition(const Ref<Texture>& texture, float width, float x,
                                                          float y) {
    return placed(toWidth(texture, width), x, y);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageWidthPosition(const Ref<TextureRegion>& region, float width, float x,
                                                          float y) {
    return placed(toWidth(region, width), x, y);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageToWidthWithPosition(const Ref<TextureRegion>& region, float width,
                                                                float x, float y) {
    // Another name for createImageWidthPosition on a region; both give the same result.
    return createImageWidthPosition(region, width, x, y);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageToHeight(const Ref<Texture>& texture, float height) {
    return toHeight(texture, height);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageToHeight(const Ref<TextureRegion>& region, float height) {
    return toHeight(region, height);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageHeightPosition(const Ref<Texture>& texture, float height, float x,
                                                           float y) {
    return placed(toHeight(texture, height), x, y);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageHeightPosition(const Ref<TextureRegion>& region, float height, float x,
                                                           float y) {
    return placed(toHeight(region, height), x, y);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageFitInto(const Ref<Texture>& texture, float width, float height) {
    return fitInto(texture, width, height);
}
Ref<ScaleUtil::Image> ScaleUtil::createImageFitInto(const Ref<TextureRegion>& region, float width, float height) {
    return fitInto(region, width, height);
}

void ScaleUtil::setImageHeight(Image& image, float height) {
    // The width is worked out from the image's current size, before setSize overwrites it, and not
    // from the picture's own pixels. An image therefore needs a meaningful size before this call.
    image.setSize(getWidth(image.getWidth(), image.getHeight(), height), height);
}

void ScaleUtil::setImageDrawableMinSizeForHeight(Image& image, float height) {
    // An image without a drawable raises the error here, before anything has been changed.
    auto& drawable = *ruv::requireNonNull(image.getDrawable().get(), u"drawable");
    // The proportions come from the image's current size, while the result goes to the drawable's
    // minimum size; the image's own size is not set here.
    const float width = getWidth(image.getWidth(), image.getHeight(), height);
    drawable.setMinHeight(height);
    drawable.setMinWidth(width);
}

void ScaleUtil::setImageDrawableMinSizeForWidth(Image& image, float width) {
    auto& drawable = *ruv::requireNonNull(image.getDrawable().get(), u"drawable");
    // The same derivation with the width given: the image's current size supplies the proportions
    // and only the drawable's minimum size is written.
    const float height = getHeight(image.getWidth(), image.getHeight(), width);
    drawable.setMinWidth(width);
    drawable.setMinHeight(height);
}

ScaleUtil::Actor& ScaleUtil::setFullScreen(Actor& actor, const Stage& stage) {
    // Starts at the origin whatever the viewport's position; setFullscreenBounds uses the same
    // size but starts at the viewport's corner.
    actor.setPosition(0, 0);
    actor.setSize(stage.getWidth(), stage.getHeight());
    return actor;
}

ScaleUtil::Actor& ScaleUtil::setFullScene(Actor& actor, const Stage& stage) {
    // Covers the outer scene. The inner variant below shares the left edge and width and differs
    // only in its bottom and height.
    actor.setBounds(VelmoriaSettings::getSceneLeftX(stage), VelmoriaSettings::getSceneOuterBottomY(stage),
                    VelmoriaSettings::getSceneWidth(stage), VelmoriaSettings::getSceneOuterHeight(stage));
    return actor;
}

ScaleUtil::Actor& ScaleUtil::setFullInnerScene(Actor& actor, const Stage& stage) {
    // Uses the inner bottom and inner height as a pair; mixing one with its outer counterpart
    // would shift or cut the area.
    actor.setBounds(VelmoriaSettings::getSceneLeftX(stage), VelmoriaSettings::getSceneInnerBottomY(stage),
                    VelmoriaSettings::getSceneWidth(stage), VelmoriaSettings::getSceneInnerHeight(stage));
    return actor;
}

ScaleUtil::Actor& ScaleUtil::setFullscreenBounds(Actor& actor, const Stage& stage) {
    // The corner comes from the settings' viewport values for this stage, the size from the stage
    // itself.
    actor.setBounds(VelmoriaSettings::getViewportLeftX(stage), VelmoriaSettings::getViewportBottomY(stage),
                    stage.getWidth(), stage.getHeight());
    return actor;
}

ScaleUtil::Actor& ScaleUtil::setBackgroundBounds(Actor& actor) {
    // The halving is in integers, as the settings' height is a whole number of units.
    const int32_t minHeight = ruv::num::f2i(VelmoriaSettings::getMinWorldHeight());
    // The actor is twice the minimum height and starts half of it below zero. For 720 it spans
    // -360 to 1080, which leaves 360 on either side of the range 0 to 720. An odd 721 also starts
    // at -360, but is 1442 high.
    actor.setPosition(0, static_cast<float>(-(minHeight / 2)));
    actor.setSize(VelmoriaSettings::getWorldSize(), static_cast<float>(2 * minHeight));
    return actor;
}

Ref<VelmoriaGreyScaleImage> ScaleUtil::createGreyScaleImageToWidth(const Ref<TextureRegion>& region, float width) {
    // Naming the class explicitly changes only what is constructed; measuring and sizing are those
    // of a plain image.
    return toWidth<VelmoriaGreyScaleImage>(region, width);
}
Ref<VelmoriaGreyScaleImage> ScaleUtil::createGreyScaleImageToHeight(const Ref<TextureRegion>& region, float height) {
    return toHeight<VelmoriaGreyScaleImage>(region, height);
}
Ref<VelmoriaNoBlendingImage> ScaleUtil::createNoBlendingImageToWidth(const Ref<TextureRegion>& region, float width) {
    return toWidth<VelmoriaNoBlendingImage>(region, width);
}
Ref<VelmoriaNoBlendingImage> ScaleUtil::createNoBlendingImageToHeight(const Ref<TextureRegion>& region,
                                                                      float height) {
    return toHeight<VelmoriaNoBlendingImage>(region, height);
}
Ref<VelmoriaNoBlendingImage> ScaleUtil::createNoBlendingImageToWidthWithPosition(const Ref<TextureRegion>& region,
                                                                                 float width, float x, float y) {
    // The placing step keeps the image class, so the caller still gets the non-blending type.
    return placed(createNoBlendingImageToWidth(region, width), x, y);
}

}  // namespace velmoria::ui
