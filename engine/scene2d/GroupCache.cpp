#include "engine/scene2d/GroupCache.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/GL30.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/PixelWrites.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Coverage.h"
#include "engine/graphics/DrawHook.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/scene2d/Group.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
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
    if (ground_ == this) ground_ = nullptr;
    if (held_ && framebuffer_ != 0 && heldPicture_ == framebuffer_) putDownHeld();
    if (Ruv::gl != nullptr) {
        if (framebuffer_ != 0) Ruv::gl->glDeleteFramebuffer(framebuffer_);
        if (picture_) picture_->dispose();
    }
    framebuffer_ = attached_ = 0;
    picture_ = nullptr;
    idle_ = 0;
}

void GroupCache::unused() {
    valid_ = false;
    if (picture_ && ++idle_ >= IDLE_FRAMES) releasePicture();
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

namespace {

// Draws of meshes and copies of pictures, and every clear, draw and copy through the GL
// bindings (a screen that clears part of the frame itself).
uint64_t drawCount() { return graphics::drawhook::draws + backend::pixelWrites; }

using Recording = g2d::SpriteBatch::Recording;
// x, y, colour, u, v per corner, four corners a quad: the batch's vertices.
constexpr int32_t kQuadFloats = 20;
// What putting a picture of the screen's size on the frame costs, in screens of the
// fill of a small opaque picture: on the software rasteriser the screen-sized texture's
// reads make it 1.5 to 2 times the fill (and a blended one-colour quad over the screen
// 1.1 to 1.5 times). Below that, drawing the runs is the cheaper way.
constexpr double kPictureFill = 1.6;
// More changed places than this are joined into fewer.
constexpr size_t kMostBoxes = 16;

int64_t area(const GroupCache::Box& b) { return int64_t(b.x1 - b.x0) * (b.y1 - b.y0); }
GroupCache::Box joined(const GroupCache::Box& a, const GroupCache::Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
GroupCache::Box overlap(const GroupCache::Box& a, const GroupCache::Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The window pixels a quad can reach in that viewport, a pixel wider each way; false
// for a projection that is not flat.
bool quadBox(const Recording::Run& run, const float* v, const int32_t (&viewport)[4], GroupCache::Box& box) {
    const float* m = run.matrix.val;
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (int i = 0; i < 4; ++i) {
        const double px = v[i * 5], py = v[i * 5 + 1];
        if (m[math::Matrix4::M30] * px + m[math::Matrix4::M31] * py + m[math::Matrix4::M33] != 1) return false;
        const double x = m[math::Matrix4::M00] * px + m[math::Matrix4::M01] * py + m[math::Matrix4::M03];
        const double y = m[math::Matrix4::M10] * px + m[math::Matrix4::M11] * py + m[math::Matrix4::M13];
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const double vx = viewport[0], vy = viewport[1], vw = viewport[2], vh = viewport[3];
    const auto clamp = [](double p, double low, double high) { return int32_t(std::clamp(p, low, high)); };
    box = {clamp(std::floor(vx + (x0 + 1) * vw / 2) - 1, vx, vx + vw), clamp(std::floor(vy + (y0 + 1) * vh / 2) - 1, vy, vy + vh),
           clamp(std::ceil(vx + (x1 + 1) * vw / 2) + 1, vx, vx + vw), clamp(std::ceil(vy + (y1 + 1) * vh / 2) + 1, vy, vy + vh)};
    return true;
}

// Whether two runs draw with the same texture, pixels, program, matrix and blending.
bool sameLook(const Recording::Run& a, const Recording::Run& b) {
    return a.texture.get() == b.texture.get() && a.program.get() == b.program.get() &&
           a.textureHandle == b.textureHandle && a.pixels == b.pixels && a.blend == b.blend && a.opaque == b.opaque &&
           a.blendSrc == b.blendSrc && a.blendDst == b.blendDst && a.blendSrcAlpha == b.blendSrcAlpha &&
           a.blendDstAlpha == b.blendDstAlpha &&
           std::memcmp(a.matrix.val, b.matrix.val, sizeof a.matrix.val) == 0;
}

}  // namespace

void GroupCache::addBox(Box box) {
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    // Joined with one it overlaps, or that it hardly grows; else kept apart while there is room.
    for (;;) {
        size_t best = boxes_.size();
        int64_t bestGrowth = 0;
        for (size_t i = 0; i < boxes_.size(); ++i) {
            const Box& other = boxes_[i];
            const int64_t growth = area(joined(other, box)) - area(other) - area(box);
            const Box both = overlap(other, box);
            if ((both.x1 > both.x0 && both.y1 > both.y0) || growth <= 0 || boxes_.size() >= kMostBoxes) {
                if (best == boxes_.size() || growth < bestGrowth) best = i, bestGrowth = growth;
            }
        }
        if (best == boxes_.size()) break;
        box = joined(boxes_[best], box);
        boxes_.erase(boxes_.begin() + std::ptrdiff_t(best));
    }
    boxes_.push_back(box);
}

bool GroupCache::changedPlaces(const Recording& before, const Recording& after, const int32_t (&viewport)[4]) {
    boxes_.clear();
    if (before.runs.size() != after.runs.size() || before.vertices.size() != after.vertices.size()) return false;
    for (size_t r = 0; r < after.runs.size(); ++r) {
        const Recording::Run &a = before.runs[r], &b = after.runs[r];
        // A clip or a uniform changes more than its own quads' pixels: not told apart here.
        if (a.scissored || b.scissored || a.first != b.first || a.floats != b.floats ||
            a.uniformCount != b.uniformCount || a.uniformLocation != b.uniformLocation ||
            std::memcmp(a.uniform, b.uniform, sizeof a.uniform) != 0 ||
            (a.uniformCount > 0 && a.program.get() != b.program.get()))
            return false;
        const bool whole = !sameLook(a, b);
        for (int32_t q = 0; q + kQuadFloats <= b.floats; q += kQuadFloats) {
            const float* was = before.vertices.data() + a.first + size_t(q);
            const float* is = after.vertices.data() + b.first + size_t(q);
            if (!whole && std::memcmp(was, is, kQuadFloats * sizeof(float)) == 0) continue;
            Box old, now;
            if (!quadBox(a, was, viewport, old) || !quadBox(b, is, viewport, now)) return false;
            addBox(old);
            addBox(now);
        }
    }
    int64_t changed = 0;
    for (const Box& b : boxes_) changed += area(b);
    // Past half the view a patch costs about what drawing the group does.
    return changed * 2 <= int64_t(viewport[2]) * viewport[3];
}

void GroupCache::frameCleared(float r, float g, float b, float a) {
    if (Ruv::gl == nullptr) return;
    clearColour_[0] = r, clearColour_[1] = g, clearColour_[2] = b, clearColour_[3] = a;
    // Asked once a frame: room for the answer kept for good.
    static backend::Buffer* answer = [] {
        Ref<backend::Buffer> buffer = backend::Buffer::allocate(backend::Buffer::Kind::Int, 16);
        buffer->retain();
        return buffer.get();
    }();
    Ruv::gl->glGetIntegerv(GL20::GL_FRAMEBUFFER_BINDING, answer);
    clearFramebuffer_ = static_cast<const int32_t*>(answer->address())[0];
    clearDraws_ = drawCount();
    clearNoted_ = true;
}

bool GroupCache::onClear() {
    return clearNoted_ && clearDraws_ == drawCount() &&
           integer(GL20::GL_FRAMEBUFFER_BINDING) == clearFramebuffer_;
}

bool GroupCache::onGround(const int32_t (&viewport)[4]) {
    return ground_ != nullptr && ground_ != this && groundDraws_ == drawCount() &&
           std::equal(std::begin(viewport), std::end(viewport), std::begin(groundViewport_)) &&
           integer(GL20::GL_FRAMEBUFFER_BINDING) == groundFramebuffer_;
}

void GroupCache::noteGround(const int32_t (&viewport)[4]) {
    ground_ = this;
    groundVersion_ = version_;
    groundPicture_ = framebuffer_;
    groundTexture_ = picture_.get();
    groundFramebuffer_ = integer(GL20::GL_FRAMEBUFFER_BINDING);
    std::copy(std::begin(viewport), std::end(viewport), std::begin(groundViewport_));
    groundDraws_ = drawCount();
}

bool GroupCache::worthPicture(const int32_t (&viewport)[4], size_t from, size_t runs) const {
    const double whole = double(viewport[2]) * viewport[3];
    double fill = 0;
    for (size_t r = 0; r < runs && r < now_.runs.size(); ++r) {
        const Recording::Run& run = now_.runs[r];
        for (int32_t q = 0; q + kQuadFloats <= run.floats; q += kQuadFloats) {
            if (run.first + size_t(q) < from) continue;
            Box quad;
            if (!quadBox(run, now_.vertices.data() + run.first + size_t(q), viewport, quad)) return true;
            fill += double(area(quad)) / whole * (run.blend ? 1.5 : 1.0);
            if (fill > kPictureFill) return true;
        }
    }
    return false;
}

void GroupCache::drawIntoPicture(g2d::SpriteBatch& sprites, const int32_t (&viewport)[4], bool patch,
                                 Ground ground) {
    GL20& gl = *Ruv::gl;
    const int32_t previous = integer(GL20::GL_FRAMEBUFFER_BINDING);
    if (!floats_) floats_ = backend::Buffer::allocate(backend::Buffer::Kind::Float, 16);
    gl.glGetFloatv(GL20::GL_COLOR_CLEAR_VALUE, floats_.get());
    const auto* clear = static_cast<const float*>(floats_->address());
    const float r = clear[0], g = clear[1], b = clear[2], a = clear[3];
    gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, framebuffer_);
    gl.glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // Over the frame's clear or the picture under it the runs draw as they would onto the
    // frame; else into a clear picture that keeps their coverage for composing.
    if (ground == Ground::clear)
        gl.glClearColor(clearColour_[0], clearColour_[1], clearColour_[2], clearColour_[3]);
    else
        gl.glClearColor(0, 0, 0, 0);
    const bool intoPicture = ground == Ground::none;
    const int32_t x0 = viewport[0], y0 = viewport[1], x1 = x0 + viewport[2], y1 = y0 + viewport[3];
    // The ground laid: cleared, or the picture under the group copied (within the scissor).
    const auto lay = [&] {
        if (ground != Ground::picture) {
            gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
            return;
        }
        if (backend::GL30* gl30 = Ruv::gl30) {
            gl30->glBindFramebuffer(backend::GL30::GL_READ_FRAMEBUFFER, groundPicture_);
            gl30->glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL20::GL_COLOR_BUFFER_BIT, GL20::GL_NEAREST);
            gl30->glBindFramebuffer(backend::GL30::GL_READ_FRAMEBUFFER, framebuffer_);
        } else {
            // Drawn unblended, texel onto pixel: the same bytes.
            sprites.drawPicture(Ref<graphics::Texture>(groundTexture_), x0, y0, viewport[2], viewport[3], true);
        }
    };
    const size_t from = shownFrom(viewport[2], viewport[3]);
    if (!patch) {
        lay();
        sprites.replay(now_, intoPicture, from);
    } else {
        // Each changed place laid again and drawn as a whole drawing of the group would
        // draw it there: the same operations on each of its pixels.
        const bool counting = g2d::coverage::counting;
        gl.glEnable(GL20::GL_SCISSOR_TEST);
        for (const Box& box : boxes_) {
            gl.glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
            lay();
            // The batch counts whole quads; what the scissor lets through is counted here.
            if (counting) countPatch(box, viewport, from);
            g2d::coverage::counting = false;
            try {
                sprites.replay(now_, intoPicture, from);
            } catch (...) {
                g2d::coverage::counting = counting;
                gl.glDisable(GL20::GL_SCISSOR_TEST);
                throw;
            }
            g2d::coverage::counting = counting;
        }
        gl.glDisable(GL20::GL_SCISSOR_TEST);
    }
    gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, previous);
    gl.glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    gl.glClearColor(r, g, b, a);
    shown_ = now_;
    // Over the clear or a picture the picture is the frame: it replaces every pixel of
    // the viewport.
    opaque_ = ground != Ground::none || now_.coversOpaquely(viewport[2], viewport[3]);
    underlay_ = ground;
    std::copy(std::begin(clearColour_), std::end(clearColour_), std::begin(underlayColour_));
    underlayVersion_ = groundVersion_;
    version_ = ++versions_;
    std::copy(std::begin(viewport), std::end(viewport), std::begin(shownViewport_));
    valid_ = true;
}

void GroupCache::countPatch(const Box& box, const int32_t (&viewport)[4], size_t from) const {
    const double whole = double(viewport[2]) * viewport[3];
    for (const Recording::Run& run : now_.runs)
        for (int32_t q = 0; q + kQuadFloats <= run.floats; q += kQuadFloats) {
            if (run.first + size_t(q) < from) continue;
            Box quad;
            if (!quadBox(run, now_.vertices.data() + run.first + size_t(q), viewport, quad)) continue;
            const Box inside = overlap(quad, box);
            if (inside.x1 <= inside.x0 || inside.y1 <= inside.y0) continue;
            const double share = double(area(inside)) / whole;
            g2d::coverage::viewports += share;
            if (run.blend) g2d::coverage::blendedViewports += share;
        }
}

void GroupCache::showPicture(g2d::SpriteBatch& sprites, const int32_t (&viewport)[4]) {
    idle_ = 0;
    backend::GL30* gl30 = Ruv::gl30;
    if (!opaque_ || (gl30 == nullptr && !sprites.canPutPicture())) {
        sprites.drawPicture(picture_, viewport[0], viewport[1], viewport[2], viewport[3], opaque_);
        if (opaque_) noteGround(viewport);
        return;
    }
    // An opaque picture replaces every pixel of the viewport: copied (OpenGL ES 3's blit,
    // the same bytes as drawing it unblended without sampling a texture per pixel) or
    // drawn unblended, and held back until the frame's pixels are touched otherwise or
    // the next cached group shows whether it needs the copy at all.
    sprites.flush();
    putDownHeld();
    held_ = true;
    heldPicture_ = framebuffer_;
    heldTexture_ = picture_;
    heldBatch_ = &sprites;
    heldFramebuffer_ = integer(GL20::GL_FRAMEBUFFER_BINDING);
    std::copy(std::begin(viewport), std::end(viewport), std::begin(heldViewport_));
    backend::beforePixelAccess = [] { putDownHeld(); };
    ++graphics::drawhook::draws;
    noteGround(viewport);
}

void GroupCache::putDownHeld() {
    const int32_t* v = heldViewport_;
    const Box whole{v[0], v[1], v[0] + v[2], v[1] + v[3]};
    if (held_) putDownHeld(&whole, 1);
}

void GroupCache::putDownHeld(const Box* boxes, size_t count) {
    if (!held_) return;
    held_ = false;
    Ref<graphics::Texture> picture = std::move(heldTexture_);
    g2d::SpriteBatch* batch = std::exchange(heldBatch_, nullptr);
    backend::GL30* gl30 = Ruv::gl30;
    if (count == 0 || Ruv::gl == nullptr || (gl30 == nullptr && (!batch || !picture))) return;
    GL20& gl = *Ruv::gl;
    // Asked only when a copy is put down: room for the answers kept for good.
    static backend::Buffer* answer = [] {
        Ref<backend::Buffer> buffer = backend::Buffer::allocate(backend::Buffer::Kind::Int, 16);
        buffer->retain();
        return buffer.get();
    }();
    const auto* ints = static_cast<const int32_t*>(answer->address());
    gl.glGetIntegerv(GL20::GL_FRAMEBUFFER_BINDING, answer);
    const int32_t bound = ints[0];
    // Onto the framebuffer it was held back from, whichever is bound now.
    if (gl30 == nullptr) {
        if (bound != heldFramebuffer_) gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, heldFramebuffer_);
        static_assert(sizeof(Box) == 4 * sizeof(int32_t));
        batch->putPicture(*picture, heldViewport_, reinterpret_cast<const int32_t(*)[4]>(boxes), count);
        if (bound != heldFramebuffer_) gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, bound);
        return;
    }
    gl.glGetIntegerv(backend::GL30::GL_READ_FRAMEBUFFER_BINDING, answer);
    const int32_t read = ints[0];
    gl.glGetIntegerv(backend::GL30::GL_DRAW_FRAMEBUFFER_BINDING, answer);
    const int32_t drawn = ints[0];
    const bool scissored = gl.glIsEnabled(GL20::GL_SCISSOR_TEST);
    if (scissored) gl.glDisable(GL20::GL_SCISSOR_TEST);
    gl30->glBindFramebuffer(backend::GL30::GL_READ_FRAMEBUFFER, heldPicture_);
    if (drawn != heldFramebuffer_) gl30->glBindFramebuffer(backend::GL30::GL_DRAW_FRAMEBUFFER, heldFramebuffer_);
    const double whole = double(heldViewport_[2]) * heldViewport_[3];
    for (size_t i = 0; i < count; ++i) {
        const Box& b = boxes[i];
        gl30->glBlitFramebuffer(b.x0, b.y0, b.x1, b.y1, b.x0, b.y0, b.x1, b.y1, GL20::GL_COLOR_BUFFER_BIT,
                                GL20::GL_NEAREST);
        if (g2d::coverage::counting) g2d::coverage::viewports += double(area(b)) / whole;
    }
    if (drawn != heldFramebuffer_) gl30->glBindFramebuffer(backend::GL30::GL_DRAW_FRAMEBUFFER, drawn);
    gl30->glBindFramebuffer(backend::GL30::GL_READ_FRAMEBUFFER, read);
    if (scissored) gl.glEnable(GL20::GL_SCISSOR_TEST);
}

void GroupCache::putDownAround(g2d::SpriteBatch& sprites, const int32_t (&viewport)[4], size_t from) {
    // The viewport less each cover's whole pixels, while that stays a few boxes.
    constexpr size_t kMostPieces = 16;
    Box pieces[kMostPieces], next[kMostPieces];
    size_t n = 0;
    pieces[n++] = {viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
    for (const g2d::SpriteBatch::Cover& c : sprites.findCovers(now_, from, viewport)) {
        const Box hole{int32_t(std::max(std::ceil(c.x0), double(viewport[0]))),
                       int32_t(std::max(std::ceil(c.y0), double(viewport[1]))),
                       int32_t(std::min(std::floor(c.x1), double(viewport[0] + viewport[2]))),
                       int32_t(std::min(std::floor(c.y1), double(viewport[1] + viewport[3])))};
        if (hole.x1 <= hole.x0 || hole.y1 <= hole.y0) continue;
        size_t m = 0;
        bool room = true;
        for (size_t i = 0; i < n && room; ++i) {
            const Box& p = pieces[i];
            const Box o = overlap(p, hole);
            if (o.x1 <= o.x0 || o.y1 <= o.y0) {
                next[m++] = p;
                room = m < kMostPieces;
                continue;
            }
            // What lies below, above, left and right of the hole.
            const Box parts[4] = {{p.x0, p.y0, p.x1, o.y0}, {p.x0, o.y1, p.x1, p.y1}, {p.x0, o.y0, o.x0, o.y1},
                                  {o.x1, o.y0, p.x1, o.y1}};
            for (const Box& part : parts) {
                if (part.x1 <= part.x0 || part.y1 <= part.y0) continue;
                if (m == kMostPieces) {
                    room = false;
                    break;
                }
                next[m++] = part;
            }
        }
        if (!room) continue;  // this hole left in
        std::copy(next, next + m, pieces);
        n = m;
    }
    putDownHeld(pieces, n);
}

bool GroupCache::draw(Group& group, g2d::Batch& batch, float parentAlpha) {
    auto* sprites = dynamic_cast<g2d::SpriteBatch*>(&batch);
    if (!enabled || sprites == nullptr || !sprites->isDrawing() || sprites->isRecording() || Ruv::gl == nullptr ||
        Ruv::graphics == nullptr)
        return false;
    GL20& gl = *Ruv::gl;
    if (gl.glIsEnabled(GL20::GL_SCISSOR_TEST)) {
        unused();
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
    // Asked after the recording: the batch drew what it had collected before it.
    const bool cleared = onClear();

    // One query a frame gives all four sides of the viewport.
    integer(GL20::GL_VIEWPORT);
    int32_t viewport[4];
    std::memcpy(viewport, ints_->address(), sizeof viewport);
    const int32_t vx = viewport[0], vy = viewport[1], vw = viewport[2], vh = viewport[3];
    const int32_t width = Ruv::graphics->getBackBufferWidth(), height = Ruv::graphics->getBackBufferHeight();
    const bool fits = vx >= 0 && vy >= 0 && vw > 0 && vh > 0 && vx + vw <= width && vy + vh <= height;
    const bool sameViewport = std::equal(std::begin(viewport), std::end(viewport), std::begin(shownViewport_));
    // Drawn in part while it recorded (something else drew meanwhile): the rest now.
    const bool drawnInPart = now_.interrupted();
    // Over the clear or a picture any run draws into the picture as onto the frame; else
    // over a frame, only runs that compose do, and only where the cache composes.
    const Ground ground = cleared ? Ground::clear : onGround(viewport) ? Ground::picture : Ground::none;
    // A picture under the group that changes every frame (a patched screen) would have
    // the group's picture drawn afresh every frame as well: drawn directly then.
    const uint64_t groundSeen = ground == Ground::picture ? groundVersion_ : 0;
    const bool groundStill = ground != Ground::picture || groundSeen == groundSeen_;
    groundSeen_ = groundSeen;
    const size_t from = shownFrom(vw, vh);
    const bool usable = fits && !drawnInPart && !now_.runs.empty() &&
                        (ground != Ground::none || (composing_ && now_.composable())) &&
                        (ground != Ground::picture || (groundStill && worthPicture(viewport, from, now_.runs.size())));
    // A picture over the clear or another picture holds it: shown only over the same one.
    const bool sameGround =
        underlay_ == ground &&
        (ground != Ground::clear ||
         std::equal(std::begin(underlayColour_), std::end(underlayColour_), std::begin(clearColour_))) &&
        (ground != Ground::picture || underlayVersion_ == groundVersion_);
    const bool shown =
        valid_ && sameViewport && sameGround && picture_ && picture_->getTextureObjectHandle() == attached_;
    const bool reuse = shown && fits && !drawnInPart && now_ == shown_;
    // A picture reused holds the last frame's recording; the first frame has none before
    // it to differ from.
    const bool still = reuse || !recordedBefore_ || now_ == last_;
    const size_t lead = reuse ? now_.runs.size() : recordedBefore_ ? leadingSame() : 0;
    const auto newPrefix = [&](size_t kept) {
        return !shown || shown_.runs.size() != kept || !startsWith(now_, shown_);
    };
    // The ground's copy held back: a picture of this group starting from it replaces it.
    const bool groundHeld = ground == Ground::picture && held_ && heldPicture_ == groundPicture_;
    const auto replaceHeld = [&] {
        if (groundHeld) putDownHeld(nullptr, 0);
    };
    if (sinceWasted_ <= FLICKER_FRAMES) sinceWasted_++;
    const bool hesitant = sinceWasted_ <= FLICKER_FRAMES;
    bool served = false, madeAmidMotion = false;
    if (reuse) {
        replaceHeld();
        showPicture(*sprites, viewport);
        reuses_++;
        served = true;
    } else if (shown && usable && changedPlaces(shown_, now_, viewport) && rasterizing()) {
        // A few places changed: the picture is drawn again there only.
        replaceHeld();
        drawIntoPicture(*sprites, viewport, true, ground);
        patches_++;
        showPicture(*sprites, viewport);
        served = true;
    } else if (usable && recordedBefore_ &&
               (still ? stillBefore_ || !hesitant : changedPlaces(last_, now_, viewport)) && rasterizing() &&
               ensurePicture(width, height)) {
        // Stood still for a frame, or changed in a few places only (a clock's hand, a
        // piece moving over a still room): into the picture once, at the same pixels.
        replaceHeld();
        drawIntoPicture(*sprites, viewport, false, ground);
        renders_++;
        showPicture(*sprites, viewport);
        madeAmidMotion = still && !stillBefore_;
    } else if (size_t kept = 0; ground != Ground::none && groundStill && fits && !drawnInPart &&
                                (kept = stillRuns(shown, viewport, from, lead)) > 0 &&
                                !(hesitant && newPrefix(kept) && leadBefore_ < kept) && rasterizing() &&
                                ensurePicture(width, height)) {
        // The runs up to `kept` stand still while those after change (a dimmer fading
        // over a still photograph, a dialog over a still screen): their picture, made
        // once, is the frame's ground, and the rest is drawn over it as recorded.
        replaceHeld();
        if (newPrefix(kept)) {
            madeAmidMotion = leadBefore_ < kept;
            prefix_.clear();
            prefix_.runs.assign(now_.runs.begin(), now_.runs.begin() + std::ptrdiff_t(kept));
            const size_t end = kept < now_.runs.size() ? now_.runs[kept].first : now_.vertices.size();
            prefix_.vertices.assign(now_.vertices.begin(), now_.vertices.begin() + std::ptrdiff_t(end));
            std::swap(now_, prefix_);
            drawIntoPicture(*sprites, viewport, false, ground);
            std::swap(now_, prefix_);
            renders_++;
        } else {
            reuses_++;
            served = true;
        }
        showPicture(*sprites, viewport);
        sprites->replay(now_, false, std::max(from, now_.runs[shown_.runs.size()].first));
    } else {
        unused();
        if (groundHeld) putDownAround(*sprites, viewport, from);
        sprites->replay(now_, false, from);
    }
    if (madeAmidMotion_ && !served) {
        sinceWasted_ = 0;
        wasted_++;
    }
    madeAmidMotion_ = madeAmidMotion;
    stillBefore_ = still;
    leadBefore_ = recordedBefore_ ? lead : SIZE_MAX;
    recordedBefore_ = true;
    std::swap(last_, now_);
    return true;
}

namespace {
// Whether two runs draw the same quads the same way.
bool sameRun(const Recording& a, const Recording& b, size_t i) {
    const Recording::Run &x = a.runs[i], &y = b.runs[i];
    if (x.texture.get() != y.texture.get() || x.program.get() != y.program.get() || x.textureHandle != y.textureHandle ||
        x.pixels != y.pixels || x.blend != y.blend || x.opaque != y.opaque || x.blendSrc != y.blendSrc ||
        x.blendDst != y.blendDst || x.blendSrcAlpha != y.blendSrcAlpha || x.blendDstAlpha != y.blendDstAlpha ||
        x.first != y.first || x.floats != y.floats || x.scissored != y.scissored || x.uniformCount != y.uniformCount ||
        x.uniformLocation != y.uniformLocation || std::memcmp(x.uniform, y.uniform, sizeof x.uniform) != 0 ||
        (x.scissored && std::memcmp(x.scissor, y.scissor, sizeof x.scissor) != 0) ||
        std::memcmp(x.matrix.val, y.matrix.val, sizeof x.matrix.val) != 0)
        return false;
    return x.floats == 0 ||
           std::memcmp(a.vertices.data() + x.first, b.vertices.data() + y.first, size_t(x.floats) * sizeof(float)) == 0;
}
}  // namespace

bool GroupCache::startsWith(const Recording& whole, const Recording& start) {
    if (start.runs.empty() || start.runs.size() >= whole.runs.size()) return false;
    for (size_t i = 0; i < start.runs.size(); ++i)
        if (!sameRun(whole, start, i)) return false;
    return true;
}

size_t GroupCache::leadingSame() const {
    size_t n = 0;
    while (n < now_.runs.size() && n < last_.runs.size() && sameRun(now_, last_, n)) ++n;
    return n;
}

size_t GroupCache::stillRuns(bool shown, const int32_t (&viewport)[4], size_t from, size_t kept) const {
    // The runs that begin both this frame's recording and the last frame's (`kept`), when
    // they cost more to draw than the picture does and nothing after them hides them;
    // or, where they are no more, those the shown picture holds if they still begin it.
    const bool held = shown && startsWith(now_, shown_);
    if (held && shown_.runs.size() >= kept) return shown_.runs.size();
    if (kept == 0 || kept >= now_.runs.size() || now_.runs[kept].first <= from) return 0;
    return worthPicture(viewport, from, kept) ? kept : 0;
}

}  // namespace ruv::scene2d
