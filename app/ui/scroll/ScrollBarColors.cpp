/*
 * Supplies single-colour drawables for scroll bars. The horizontal and vertical makers both ask
 * regionFor for a region, which comes from the installed source if there is one and otherwise from
 * a process-wide cache of 1x1 textures. A source affects only drawables made after it is set.
 */
#include "app/ui/scroll/ScrollBarColors.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"

#include <map>
#include <utility>

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;

namespace {

ScrollBarColors::Source& colorSource() {
    // Created on first call and never freed, so no destructor runs for it at process exit.
    static auto* held = new ScrollBarColors::Source();
    return *held;
}

Ref<ruv::g2d::TextureRegion> builtInRegion(const ruv::graphics::Color& color) {
    static auto* textures = new std::map<uint32_t, Ref<ruv::graphics::Texture>>();
    uint32_t key = static_cast<uint32_t>(color.toIntBits());
    auto found = textures->find(key);
    if (found == textures->end()) {
        auto pixmap = make<ruv::graphics::Pixmap>(1, 1, ruv::graphics::Pixmap::Format::RGBA8888);
        pixmap->setColor(color);
        pixmap->fill();
        found = textures->emplace(key, make<ruv::graphics::Texture>(pixmap)).first;
        // The pixmap is only needed to fill the texture, so its pixel memory is released at once;
        // the cached texture stays.
        pixmap->dispose();
    }
    // Callers get a region of their own over the shared texture, so changing one region leaves the
    // others alone.
    return make<ruv::g2d::TextureRegion>(found->second);
}

}  // namespace

void ScrollBarColors::setSource(Source value) { colorSource() = std::move(value); }

Ref<ruv::g2d::TextureRegion> ScrollBarColors::regionFor(const ruv::graphics::Color& color) {
    if (colorSource()) return colorSource()(color);
    return builtInRegion(color);
}

Ref<ruv::scene2d::utils::Drawable> ScrollBarColors::horizontal(const ruv::graphics::Color& color, float thickness) {
    auto drawable = make<ruv::scene2d::utils::TextureRegionDrawable>(regionFor(color));
    drawable->setMinHeight(thickness);
    return drawable;
}

Ref<ruv::scene2d::utils::Drawable> ScrollBarColors::vertical(const ruv::graphics::Color& color, float thickness) {
    auto drawable = make<ruv::scene2d::utils::TextureRegionDrawable>(regionFor(color));
    drawable->setMinWidth(thickness);
    return drawable;
}

}  // namespace velmoria::ui
