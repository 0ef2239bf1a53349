#pragma once
// The pieces every preloader page is made of: a looping animation or a picture of the
// preloader atlas scaled to fit, a dark grey left-aligned text, and the two-column row
// that holds them. Main thread.

#include "app/shell/screen/PreloaderAssetsManager.h"
#include "engine/graphics/Color.h"
#include "engine/utils/Array.h"

namespace velmoria::framework {

class PreloaderContent {
public:
    // Dialog components, held as objects: the list a screen fills is one of objects.
    using Component = ruv::Ref<ruv::Object>;
    using Components = ruv::utils::Array<ruv::Ref<ruv::Object>>;
    static constexpr int32_t TEXT_ALIGN = 8;  // left
    static constexpr float TEXT_PADDING = 10;
    static constexpr float PICTURE_COLUMN = 0.25f, TEXT_COLUMN = 0.625f, ROW_HEIGHT = 1.0f / 3;

    // The looping animation name_0 .. name_(frames-1), scaled to fit.
    static Component animation(shell::PreloaderAssetsManager& assets, const ruv::String& name, int frames,
                               float frameDuration);
    // The picture of that name, scaled to fit.
    static Component picture(shell::PreloaderAssetsManager& assets, const ruv::String& name);
    // Dark grey unless a colour is given.
    static Component text(const ruv::String& text);
    static Component text(const ruv::String& text, const ruv::graphics::Color& color);
    static Component row(Component left, Component right, float leftRatio, float rightRatio, float heightRatio);
    // The usual row: the picture column on the left, the text column on the right.
    static Component row(Component picture, Component text) {
        return row(std::move(picture), std::move(text), PICTURE_COLUMN, TEXT_COLUMN, ROW_HEIGHT);
    }
    static Component space();
};

}  // namespace velmoria::framework
