#pragma once
// Sizing by one dimension with the other following the picture's aspect ratio, images
// made already sized and placed, and actor bounds over the screen, the scene or the
// background area of the settings. All single precision, in the order written. Main
// thread only.

#include "engine/utils/lang/Object.h"

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::graphics {
class Texture;
}
namespace ruv::scene2d {
class Actor;
class Stage;
}  // namespace ruv::scene2d
namespace ruv::ui {
class Image;
}

namespace velmoria::ui {

class VelmoriaGreyScaleImage;
class VelmoriaNoBlendingImage;

class ScaleUtil {
public:
    using Texture = ruv::graphics::Texture;
    using TextureRegion = ruv::g2d::TextureRegion;
    using Image = ruv::ui::Image;
    using Actor = ruv::scene2d::Actor;
    using Stage = ruv::scene2d::Stage;

    // The height keeping w:h at targetWidth; w / h is divided out first.
    static float getHeight(float width, float height, float targetWidth) { return targetWidth / (width / height); }
    // The width keeping w:h at targetHeight.
    static float getWidth(float width, float height, float targetHeight) { return width / height * targetHeight; }

    static ruv::Ref<Image> createImageSize(const ruv::Ref<Texture>& texture, float width, float height);
    static ruv::Ref<Image> createImageSize(const ruv::Ref<TextureRegion>& region, float width, float height);
    static ruv::Ref<Image> createImageSizePosition(const ruv::Ref<Texture>& texture, float width, float height,
                                                   float x, float y);
    static ruv::Ref<Image> createImageSizePosition(const ruv::Ref<TextureRegion>& region, float width, float height,
                                                   float x, float y);
    static ruv::Ref<Image> createImageToWidth(const ruv::Ref<Texture>& texture, float width);
    static ruv::Ref<Image> createImageToWidth(const ruv::Ref<TextureRegion>& region, float width);
    static ruv::Ref<Image> createImageWidthPosition(const ruv::Ref<Texture>& texture, float width, float x, float y);
    static ruv::Ref<Image> createImageWidthPosition(const ruv::Ref<TextureRegion>& region, float width, float x,
                                                    float y);
    static ruv::Ref<Image> createImageToWidthWithPosition(const ruv::Ref<TextureRegion>& region, float width, float x,
                                                          float y);
    static ruv::Ref<Image> createImageToHeight(const ruv::Ref<Texture>& texture, float height);
    static ruv::Ref<Image> createImageToHeight(const ruv::Ref<TextureRegion>& region, float height);
    static ruv::Ref<Image> createImageHeightPosition(const ruv::Ref<Texture>& texture, float height, float x,
                                                     float y);
    static ruv::Ref<Image> createImageHeightPosition(const ruv::Ref<TextureRegion>& region, float height, float x,
                                                     float y);
    // The whole picture inside width x height, touching two opposite sides.
    static ruv::Ref<Image> createImageFitInto(const ruv::Ref<Texture>& texture, float width, float height);
    static ruv::Ref<Image> createImageFitInto(const ruv::Ref<TextureRegion>& region, float width, float height);

    // The product's image variants, sized (and placed) the same way.
    static ruv::Ref<VelmoriaGreyScaleImage> createGreyScaleImageToWidth(const ruv::Ref<TextureRegion>& region,
                                                                        float width);
    static ruv::Ref<VelmoriaGreyScaleImage> createGreyScaleImageToHeight(const ruv::Ref<TextureRegion>& region,
                                                                         float height);
    static ruv::Ref<VelmoriaNoBlendingImage> createNoBlendingImageToWidth(const ruv::Ref<TextureRegion>& region,
                                                                          float width);
    static ruv::Ref<VelmoriaNoBlendingImage> createNoBlendingImageToHeight(const ruv::Ref<TextureRegion>& region,
                                                                           float height);
    static ruv::Ref<VelmoriaNoBlendingImage> createNoBlendingImageToWidthWithPosition(
        const ruv::Ref<TextureRegion>& region, float width, float x, float y);

    // Rescale to a height, keeping the image's current ratio.
    static void setImageHeight(Image& image, float height);
    // Give the drawable a minimum size of the image's current ratio, for layouts.
    static void setImageDrawableMinSizeForHeight(Image& image, float height);
    static void setImageDrawableMinSizeForWidth(Image& image, float width);

    static Actor& setFullScreen(Actor& actor, const Stage& stage);
    static Actor& setFullScene(Actor& actor, const Stage& stage);
    static Actor& setFullInnerScene(Actor& actor, const Stage& stage);
    static Actor& setFullscreenBounds(Actor& actor, const Stage& stage);
    static Actor& setBackgroundBounds(Actor& actor);
};

}  // namespace velmoria::ui
