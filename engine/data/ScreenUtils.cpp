#include "engine/data/ScreenUtils.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/BufferUtils.h"
#include "engine/utils/lang/Throwable.h"

#include <cstring>

namespace ruv::data {

using backend::Ruv;

namespace {
constexpr int32_t GL_COLOR_BUFFER_BIT = 0x4000;
constexpr int32_t GL_DEPTH_BUFFER_BIT = 0x0100;
constexpr int32_t GL_PACK_ALIGNMENT = 0x0D05;
constexpr int32_t GL_RGBA = 0x1908;
constexpr int32_t GL_UNSIGNED_BYTE = 0x1401;
}  // namespace

void ScreenUtils::clear(float r, float g, float b, float a, bool clearDepth) {
    Ruv::gl->glClearColor(r, g, b, a);
    Ruv::gl->glClear(clearDepth ? (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT) : GL_COLOR_BUFFER_BIT);
}

std::vector<uint8_t> ScreenUtils::getFrameBufferPixels(int32_t x, int32_t y, int32_t w, int32_t h, bool flipY) {
    if (w < 0 || h < 0) throw ArgumentError(u"negative frame buffer size");
    Ruv::gl->glPixelStorei(GL_PACK_ALIGNMENT, 1);
    int64_t rowBytes = static_cast<int64_t>(w) * 4;
    int64_t total = rowBytes * h;
    if (total > INT32_MAX) throw ArgumentError(u"frame buffer too large");
    Ref<Buffer> pixels = BufferUtils::newByteBuffer(static_cast<int32_t>(total));
    Ruv::gl->glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    std::vector<uint8_t> out(static_cast<size_t>(total));
    const uint8_t* src = static_cast<const uint8_t*>(pixels->address());
    if (total == 0) return out;
    if (!flipY) {
        std::memcpy(out.data(), src, static_cast<size_t>(total));
    } else {
        for (int32_t i = 0; i < h; ++i)
            std::memcpy(out.data() + i * rowBytes, src + (h - 1 - i) * rowBytes, static_cast<size_t>(rowBytes));
    }
    return out;
}

std::vector<uint8_t> ScreenUtils::getFrameBufferPixels(bool flipY) {
    return getFrameBufferPixels(0, 0, Ruv::graphics->getBackBufferWidth(), Ruv::graphics->getBackBufferHeight(), flipY);
}

}  // namespace ruv::data
