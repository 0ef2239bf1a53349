#pragma once
// Sprite batch tests that compare frames: pictures made from a formula, a copy of the
// batch's default program (which the batch treats as any custom one), and frames read
// back from GL (four bytes a pixel) compared to the byte.

#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/glutils/ShaderProgram.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ruv::test {

// An RGBA picture whose texel (x, y), rows from the top, is rgbaAt(x, y).
inline Ref<graphics::Pixmap> paint(int32_t width, int32_t height,
                                   const std::function<uint32_t(int32_t, int32_t)>& rgbaAt) {
    auto pixmap = make<graphics::Pixmap>(width, height, graphics::Pixmap::Format::RGBA8888);
    pixmap->setBlending(graphics::Pixmap::Blending::None);
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++) pixmap->drawPixel(x, y, static_cast<int32_t>(rgbaAt(x, y)));
    return pixmap;
}

inline Ref<graphics::ShaderProgram> copyOfDefaultShader() {
    Ref<graphics::ShaderProgram> own = g2d::SpriteBatch::createDefaultShader();
    auto copy = make<graphics::ShaderProgram>(own->getVertexShaderSource(), own->getFragmentShaderSource());
    own->dispose();
    return copy;
}

// Where two frames of that width first differ, or "" when they agree.
inline std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int32_t width) {
    if (a.size() != b.size()) return "sizes differ";
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i]) {
            const size_t p = i / 4;
            return "pixel (" + std::to_string(p % size_t(width)) + ", " + std::to_string(p / size_t(width)) +
                   ") channel " + std::to_string(i % 4) + ": " + std::to_string(a[i]) + " against " +
                   std::to_string(b[i]);
        }
    return "";
}

}  // namespace ruv::test
