#pragma once
// DejaVu through stb_truetype: labels on pictures and the distance-field glyphs.

#include <cstdint>
#include <string>

namespace ruv::graphics {
class Pixmap;
}

namespace velmoria::assetgen {

// Draws text in dark grey inside the box, shrunk to fit (nothing when it cannot).
void drawLabel(ruv::graphics::Pixmap& pixmap, const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h);

}  // namespace velmoria::assetgen
