#pragma once
// A colour texture of w x h pixels bound as the frame buffer while it lives (the
// harness's own back buffer is small): what is drawn meanwhile lands in it, read back
// RGBA with the bottom row first.
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"

#include <cstdint>
#include <vector>

namespace velmoria::test {

class OffscreenFrame {
public:
    // Cleared to black, opaque or (clearAlpha 0) transparent.
    OffscreenFrame(int32_t w, int32_t h, float clearAlpha) : w_(w), h_(h) {
        auto* gl = ruv::backend::Ruv::gl;
        using G = ruv::backend::GL20;
        tex_ = gl->glGenTexture();
        gl->glBindTexture(G::GL_TEXTURE_2D, tex_);
        gl->glTexImage2D(G::GL_TEXTURE_2D, 0, G::GL_RGBA, w, h, 0, G::GL_RGBA, G::GL_UNSIGNED_BYTE, nullptr);
        gl->glTexParameteri(G::GL_TEXTURE_2D, G::GL_TEXTURE_MIN_FILTER, G::GL_NEAREST);
        gl->glTexParameteri(G::GL_TEXTURE_2D, G::GL_TEXTURE_MAG_FILTER, G::GL_NEAREST);
        fbo_ = gl->glGenFramebuffer();
        gl->glBindFramebuffer(G::GL_FRAMEBUFFER, fbo_);
        gl->glFramebufferTexture2D(G::GL_FRAMEBUFFER, G::GL_COLOR_ATTACHMENT0, G::GL_TEXTURE_2D, tex_, 0);
        complete_ = gl->glCheckFramebufferStatus(G::GL_FRAMEBUFFER) == G::GL_FRAMEBUFFER_COMPLETE;
        gl->glViewport(0, 0, w, h);
        gl->glClearColor(0, 0, 0, clearAlpha);
        gl->glClear(G::GL_COLOR_BUFFER_BIT);
    }
    ~OffscreenFrame() {
        auto* gl = ruv::backend::Ruv::gl;
        using G = ruv::backend::GL20;
        gl->glBindFramebuffer(G::GL_FRAMEBUFFER, 0);
        gl->glDeleteFramebuffer(fbo_);
        gl->glDeleteTexture(tex_);
        gl->glViewport(0, 0, ruv::backend::Ruv::graphics->getBackBufferWidth(),
                       ruv::backend::Ruv::graphics->getBackBufferHeight());
    }
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    bool complete() const { return complete_; }
    int32_t width() const { return w_; }
    int32_t height() const { return h_; }
    std::vector<uint8_t> read(ruv::backend::HeadlessHarness& harness) const { return harness.readPixels(0, 0, w_, h_); }

private:
    int32_t w_, h_;
    int32_t tex_ = 0, fbo_ = 0;
    bool complete_ = false;
};

}  // namespace velmoria::test
