/*
 * Lays a picture over the scene and builds a black frame with a transparent square in the middle.
 * The picture lives as long as the group, while setComponentsPositionAndSize replaces the frame
 * and its texture on each call. dispose releases that texture and also runs from the destructor.
 */
#include "games/on_the_trail/map/way/Vignetting.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace velmoria::games::on_the_trail::way {

Vignetting::Vignetting(const ruv::Ref<ruv::g2d::TextureRegion>& region)
    : vignetting(ruv::make<ruv::ui::Image>(region)) {
    addActor(vignetting);
}

Vignetting::~Vignetting() { dispose(); }

void Vignetting::dispose() {
    if (borderTexture) borderTexture->dispose();
    // Cleared so that a second call, such as the destructor's, does nothing.
    borderTexture = nullptr;
}

void Vignetting::setComponentsPositionAndSize(float x, float y, float width, float height, float sceneWidth,
                                              float sceneHeight) {
    // Each layout makes a new border: the old one's texture goes with it, or every
    // resize would keep a full-screen texture alive.
    if (border) {
        border->remove();
        border = nullptr;
    }
    dispose();
    setBounds(x, y, width, height);
    const float side = std::min(SIZE_RATIO * sceneWidth, SIZE_RATIO * sceneHeight);
    vignetting->setBounds((width - side) / 2, (height - side) / 2, side, side);

    const int32_t w = static_cast<int32_t>(width), h = static_cast<int32_t>(height);
    // A layout without area ends here with the old frame already gone, so getBorder returns null.
    if (w <= 0 || h <= 0) return;
    auto pixmap = ruv::make<ruv::graphics::Pixmap>(w, h, ruv::graphics::Pixmap::Format::RGBA8888);
    // Without blending the transparent rectangle replaces the black; blended, it would leave it
    // unchanged.
    pixmap->setBlending(ruv::graphics::Pixmap::Blending::None);
    const float open = std::min(BORDER_SIZE_RATIO * sceneWidth, BORDER_SIZE_RATIO * sceneHeight);
    const float left = (width - open) / 2, bottom = (height - open) / 2;
    pixmap->setColor(0, 0, 0, 1);
    pixmap->fill();
    // Pixmap rows run top down; the open square is centred, so its rows are too.
    pixmap->setColor(0, 0, 0, 0);
    // Rounded inwards, so partly covered pixels stay black: width 100 and open 97 give left 1.5,
    // hence columns 2 up to 98, 96 wide.
    const int32_t x0 = static_cast<int32_t>(std::ceil(left)), y0 = static_cast<int32_t>(std::ceil(bottom));
    const int32_t x1 = static_cast<int32_t>(std::floor(left + open)), y1 = static_cast<int32_t>(std::floor(bottom + open));
    if (x1 > x0 && y1 > y0) pixmap->fillRectangle(x0, h - y1, x1 - x0, y1 - y0);
    borderTexture = ruv::make<ruv::graphics::Texture>(pixmap);
    pixmap->dispose();
    border = ruv::make<ruv::ui::Image>(borderTexture);
    border->setBounds(0, 0, width, height);
    addActor(border);
}

}  // namespace velmoria::games::on_the_trail::way
