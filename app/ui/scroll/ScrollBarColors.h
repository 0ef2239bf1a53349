#pragma once
// The one-colour pictures of the product's scroll bars. The application atlas keeps
// such regions; until the resources code hands its source in (setSource), the bars
// use one 1x1 texture per colour made here on first use (main thread, kept for the
// process).

#include "engine/graphics/Color.h"
#include "engine/utils/lang/Object.h"

#include <functional>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::scene2d::utils {
class Drawable;
}

namespace velmoria::ui {

class ScrollBarColors {
public:
    using Source = std::function<ruv::Ref<ruv::g2d::TextureRegion>(const ruv::graphics::Color&)>;

    // An empty source restores the built-in one.
    static void setSource(Source source);
    static ruv::Ref<ruv::g2d::TextureRegion> regionFor(const ruv::graphics::Color& color);
    // A drawable of the colour with only the minimum height (horizontal bars) or width.
    static ruv::Ref<ruv::scene2d::utils::Drawable> horizontal(const ruv::graphics::Color& color, float thickness);
    static ruv::Ref<ruv::scene2d::utils::Drawable> vertical(const ruv::graphics::Color& color, float thickness);
};

}  // namespace velmoria::ui
