#pragma once
// The stage drawn afresh into an offscreen frame of the screen's size (the harness's own
// surface keeps the size it was made with when the window changes shape), read back RGBA
// with the bottom row first; and such a frame written as <name>.png into the folder
// VELMORIA_SHOTS names (none: nothing is written), for a person to look at what a layout
// test checked.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/scene2d/Stage.h"
#include "tests/support/OffscreenFrame.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velmoria::test {

struct StageFrame {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // The pixel under a stage point, or black outside the frame.
    std::array<int, 3> at(ruv::scene2d::Stage& stage, float x, float y) const {
        ruv::math::Vector2 p(x, y);
        stage.stageToScreenCoordinates(p);
        auto* g = ruv::backend::Ruv::graphics;
        const float scale = static_cast<float>(g->getBackBufferWidth()) / static_cast<float>(g->getWidth());
        const int32_t px = static_cast<int32_t>(p.x * scale);
        const int32_t py = static_cast<int32_t>((static_cast<float>(g->getHeight()) - p.y) * scale);
        if (px < 0 || py < 0 || px >= width || py >= height) return {0, 0, 0};
        const uint8_t* c = &rgba[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
        return {c[0], c[1], c[2]};
    }
};

inline StageFrame drawStageFrame(ruv::backend::HeadlessHarness& harness, ruv::scene2d::Stage& stage) {
    auto* g = ruv::backend::Ruv::graphics;
    StageFrame frame{g->getBackBufferWidth(), g->getBackBufferHeight(), {}};
    OffscreenFrame offscreen(frame.width, frame.height, 1);
    stage.draw();
    frame.rgba = offscreen.read(harness);
    return frame;
}

inline void writeFramePicture(const StageFrame& frame, std::string name) {
    const char* folder = std::getenv("VELMORIA_SHOTS");
    if (!folder) return;
    const int32_t w = frame.width, h = frame.height;
    auto picture = ruv::make<ruv::graphics::Pixmap>(w, h, ruv::graphics::Pixmap::Format::RGBA8888);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* p = &frame.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            // Read bottom row first; pictures are stored top row first.
            picture->drawPixel(x, h - 1 - y,
                               static_cast<int32_t>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | 0xffu));
        }
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    std::filesystem::create_directories(folder);
    ruv::graphics::PixmapIO::writePNG(
        ruv::backend::FileHandle(ruv::String::fromUtf8((std::filesystem::path(folder) / (name + ".png")).string()),
                                 ruv::backend::Files::FileType::Absolute),
        *picture);
    picture->dispose();
}

}  // namespace velmoria::test
