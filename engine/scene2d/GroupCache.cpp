#include "engine/scene2d/GroupCache.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/GL30.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/scene2d/Group.h"

#include <algorithm>
#include <utility>

namespace ruv::scene2d {

using backend::GL20;
using backend::Ruv;

GroupCache::GroupCache() = default;
GroupCache::~GroupCache() { dispose(); }

void GroupCache::dispose() {
    releasePicture();
    now_.clear();
    last_.clear();
    shown_.clear();
}

void GroupCache::releasePicture() {
    valid_ = false;
    if (Ruv::gl != nullptr) {
        if (framebuffer_ != 0) Ruv::gl->glDeleteFramebuffer(framebuffer_);
        if (picture_) picture_->dispose();
    }
    framebuffer_ = attached_ = 0;
    picture_ = nullptr;
}

int32_t GroupCache::integer(int32_t name, int32_t index) {
    if (!ints_) ints_ = backend::Buffer::allocate(backend::Buffer::Kind::Int, 16);
    Ruv::gl->glGetIntegerv(name, ints_.get());
    return static_cast<const int32_t*>(ints_->address())[index];
}

bool GroupCache::ensurePicture(int32_t width, int32_t height) {
    GL20& gl = *Ruv::gl;
    if (picture_ && picture_->getWidth() == width && picture_->getHeight() == height &&
        picture_->getTextureObjectHandle() == attached_)
        return framebuffer_ != 0;
    releasePicture();
    picture_ = make<graphics::Texture>(width, height, graphics::Pixmap::Format::RGBA8888);
    picture_->setFilter(&graphics::TextureFilter::Nearest, &graphics::TextureFilter::Nearest);
    picture_->setWrap(&graphics::TextureWrap::ClampToEdge, &graphics::TextureWrap::ClampToEdge);
    const int32_t previous = integer(GL20::GL_FRAMEBUFFER_BINDING);
    framebuffer_ = gl.glGenFramebuffer();
    gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, framebuffer_);
    gl.glFramebufferTexture2D(GL20::GL_FRAMEBUFFER, GL20::GL_COLOR_ATTACHMENT0, GL20::GL_TEXTURE_2D,
                              picture_->getTextureObjectHandle(), 0);
    const bool complete = gl.glCheckFramebufferStatus(GL20::GL_FRAMEBUFFER) == GL20::GL_FRAMEBUFFER_COMPLETE;
    gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, previous);
    attached_ = picture_->getTextureObjectHandle();
    if (!complete) {
        // No picture to draw into here: the group is drawn directly.
        gl.glDeleteFramebuffer(framebuffer_);
        framebuffer_ = 0;
    }
    return framebuffer_ != 0;
}

bool GroupCache::rasterizing() {
    // With the rasterizer off (OpenGL ES 3; a frame issued but not drawn) the picture
    // would stay clear and be shown as the group once frames are drawn again.
    // Mesa gives an ES 2 request an ES 3 context: the context's version says, not the binding.
    if (switchable_ < 0) switchable_ = Ruv::gl->glGetString(GL20::GL_VERSION).startsWith(String(u"OpenGL ES 3")) ? 1 : 0;
    return switchable_ == 0 || !Ruv::gl->glIsEnabled(backend::GL30::GL_RASTERIZER_DISCARD);
}

size_t GroupCache::shownFrom(int32_t width, int32_t height) const {
    // What an opaque quad over the whole viewport hides is not drawn (a screen's layers
    // stacked under its top one, the times of day under the one shown); what was drawn
    // while it recorded is not drawn again.
    const size_t cover = now_.lastCover(width, height);
    const size_t drawn = now_.drawnRuns();
    const size_t rest = drawn == 0 ? 0 : drawn < now_.runs.size() ? now_.runs[drawn].first : now_.vertices.size();
    return std::max(cover == g2d::SpriteBatch::Recording::NONE ? 0 : cover, rest);
}

bool GroupCache::draw(Group& group, g2d::Batch& batch, float parentAlpha) {
    auto* sprites = dynamic_cast<g2d::SpriteBatch*>(&batch);
    if (!enabled || sprites == nullptr || !sprites->isDrawing() || sprites->isRecording() || Ruv::gl == nullptr ||
        Ruv::graphics == nullptr)
        return false;
    GL20& gl = *Ruv::gl;
    if (gl.glIsEnabled(GL20::GL_SCISSOR_TEST)) {
        valid_ = false;
        return false;
    }
    sprites->startRecording(now_);
    try {
        group.drawUncached(batch, parentAlpha);
    } catch (...) {
        sprites->stopRecording();
        valid_ = false;
        throw;
    }
    sprites->stopRecording();

    // One query a frame gives all four sides of the viewport.
    integer(GL20::GL_VIEWPORT);
    const auto* viewport = static_cast<const int32_t*>(ints_->address());
    const int32_t vx = viewport[0], vy = viewport[1], vw = viewport[2], vh = viewport[3];
    const int32_t width = Ruv::graphics->getBackBufferWidth(), height = Ruv::graphics->getBackBufferHeight();
    const bool fits = vx >= 0 && vy >= 0 && vw > 0 && vh > 0 && vx + vw <= width && vy + vh <= height;
    const bool sameViewport = shownViewport_[0] == vx && shownViewport_[1] == vy && shownViewport_[2] == vw &&
                              shownViewport_[3] == vh;
    // Drawn in part while it recorded (something else drew meanwhile): the rest now.
    const bool drawnInPart = now_.interrupted();
    if (valid_ && fits && sameViewport && !drawnInPart && now_ == shown_ && picture_ &&
        picture_->getTextureObjectHandle() == attached_) {
        sprites->drawPicture(picture_, vx, vy, vw, vh, opaque_);
        reuses_++;
    } else if (fits && !drawnInPart && now_.composable() && !now_.runs.empty() && now_ == last_ &&
               rasterizing() && ensurePicture(width, height)) {
        // Stood still for a frame: into the picture once, at the same pixels.
        const int32_t previous = integer(GL20::GL_FRAMEBUFFER_BINDING);
        if (!floats_) floats_ = backend::Buffer::allocate(backend::Buffer::Kind::Float, 16);
        gl.glGetFloatv(GL20::GL_COLOR_CLEAR_VALUE, floats_.get());
        const auto* clear = static_cast<const float*>(floats_->address());
        const float r = clear[0], g = clear[1], b = clear[2], a = clear[3];
        gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, framebuffer_);
        gl.glViewport(vx, vy, vw, vh);
        gl.glClearColor(0, 0, 0, 0);
        gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
        sprites->replay(now_, true, shownFrom(vw, vh));
        gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, previous);
        gl.glViewport(vx, vy, vw, vh);
        gl.glClearColor(r, g, b, a);
        shown_ = now_;
        opaque_ = now_.coversOpaquely(vw, vh);
        shownViewport_[0] = vx;
        shownViewport_[1] = vy;
        shownViewport_[2] = vw;
        shownViewport_[3] = vh;
        valid_ = true;
        renders_++;
        sprites->drawPicture(picture_, vx, vy, vw, vh, opaque_);
    } else {
        valid_ = false;
        sprites->replay(now_, false, shownFrom(vw, vh));
    }
    std::swap(last_, now_);
    return true;
}

}  // namespace ruv::scene2d
