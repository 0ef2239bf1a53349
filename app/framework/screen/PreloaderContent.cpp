/*
 * Builds the pieces of a preloader page from the preloader's assets and hands each back as a plain
 * object reference, the form a screen's component list holds. The two-column row takes such
 * references in again and must recover their dialog type before it can place them.
 */
#include "app/framework/screen/PreloaderContent.h"

#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/widgets/AnimatedImage.h"
#include "engine/g2d/Animation.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"

namespace velmoria::framework {

using ruv::make;
using Scaling = ruv::scene2d::utils::Scaling;

PreloaderContent::Component PreloaderContent::animation(shell::PreloaderAssetsManager& assets,
                                                        const ruv::String& name, int frames, float frameDuration) {
    auto image = make<ui::AnimatedImage>(assets.getAnimation(name, frames, frameDuration), false);
    // The loop is started while the image is still held by its own type; the component receives it
    // as a plain Image.
    image->startAnimationLoop();
    return make<ui::AnimatedImageContentDialogComponent>(ruv::Ref<ruv::ui::Image>(image), Scaling::fit);
}

PreloaderContent::Component PreloaderContent::picture(shell::PreloaderAssetsManager& assets, const ruv::String& name) {
    return make<ui::ImageContentDialogComponent>(assets.getTextureRegion(name), Scaling::fit);
}

PreloaderContent::Component PreloaderContent::text(const ruv::String& text) {
    // The parameter hides the method of the same name, so the qualified name is needed to reach
    // the overload with a colour.
    return PreloaderContent::text(text, ruv::graphics::Color::DARK_GRAY);
}

PreloaderContent::Component PreloaderContent::text(const ruv::String& text, const ruv::graphics::Color& color) {
    return make<ui::TextContentDialogComponent>(text, color, TEXT_ALIGN, TEXT_PADDING);
}

PreloaderContent::Component PreloaderContent::row(Component left, Component right, float leftRatio, float rightRatio,
                                                  float heightRatio) {
    // Component has lost the dialog type, hence the run-time cast. An object that is no adapter
    // gives a null pointer here, not an exception.
    auto adapter = [](const Component& c) {
        return ruv::Ref<ui::VelmoriaDialogComponentAdapter>(dynamic_cast<ui::VelmoriaDialogComponentAdapter*>(c.get()));
    };
    // The ratios need not add up to 1: the usual row passes 0.25 and 0.625, together 0.875.
    return make<ui::TwoColumnContentDialogComponent>(adapter(left), adapter(right), leftRatio, rightRatio, heightRatio);
}

PreloaderContent::Component PreloaderContent::space() { return make<ui::FixedSpaceContentDialogComponent>(); }

}  // namespace velmoria::framework
