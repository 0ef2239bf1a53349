/*
 * Shows the outline of objects and furniture that are largely covered by something drawn over
 * them. The room registers its models with addObject and then calls updateMap, which compares the
 * registered rectangles and adds or removes the OutLineObject actors. When such an actor is drawn,
 * it has the shared OutlinePainter render the outline into a picture by shader, and keeps that
 * picture until its texture, region or size in pixels changes. textureMap_ lists the types
 * outlined at the moment and goes hand in hand with the group's children, while updatedStack_
 * holds the types still to be checked.
 */
#include "games/protocol/model/gameprotocol/OutLineGroup.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "app/shell/Log.h"
#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/graphics/glutils/TexelAlpha.h"
#include "engine/math/Matrix4.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>
#include <cmath>

namespace velmoria::games::protocol {

using ruv::String;
using ruv::graphics::ShaderProgram;

namespace {
const String OUTLINE_TAG(u"OutLineGroup");
// A picture no larger than the window can show.
constexpr int32_t OUTLINE_MOST_PIXELS = 4096;
}  // namespace

// GLSL ES 1.00: loop bounds are constant expressions and a line cannot be continued
// (no multi-line macro), so each neighbourhood has its own counting function.
const char* const Shader::VERTEX_SHADER = R"(attribute vec4 a_position;
attribute vec2 a_texCoord0;
attribute vec4 a_color;
uniform mat4 u_projTrans;
uniform vec2 u_viewportInverse;
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec2 one_pixel;
void main() {
    v_texCoord = a_texCoord0;
    v_color = a_color;
    one_pixel = vec2(u_viewportInverse.x / 2.0, u_viewportInverse.y / 2.0);
    gl_Position = u_projTrans * a_position;
}
)";

// Pixels that are fully clear or bright (largest channel at least 0.8) get no line. A half-clear
// pixel with a clear neighbour nearby keeps its own alpha. Otherwise the clear samples in the
// wider neighbourhood are counted, 100 at most because samples on the two axes are skipped. Fewer
// than 5 give nothing, 5 give an alpha of about 0.18, 12 about 0.88, and from 13 on it is capped
// at 1.
const char* const Shader::FRAGMENT_SHADER = R"(#ifdef GL_ES
precision mediump float;
precision mediump int;
#endif
varying vec2 v_texCoord;
varying vec4 v_color;
varying vec2 one_pixel;
uniform sampler2D u_texture;
uniform vec3 u_color;
const float VALUE_OUT_MAX = 0.8;
const float STEP = 1.0;
const float OUTSIDE_OFFSET = 3.0;
const float INSIDE_OFFSET = 5.0;
const float ALPHA_EXPONENT = 1.8;
const float MINIMUM_ALPHA_CNT = 5.0;
float transparentAt(float x, float y) {
    if (x == 0.0 || y == 0.0) return 0.0;
    vec2 at = v_texCoord + vec2(one_pixel.x * x, one_pixel.y * y);
    return texture2D(u_texture, at).a <= 0.1 ? 1.0 : 0.0;
}
float transparentOutside() {
    float n = 0.0;
    for (float x = -OUTSIDE_OFFSET; x <= OUTSIDE_OFFSET; x += STEP)
        for (float y = -OUTSIDE_OFFSET; y <= OUTSIDE_OFFSET; y += STEP) n += transparentAt(x, y);
    return n;
}
float transparentInside() {
    float n = 0.0;
    for (float x = -INSIDE_OFFSET; x <= INSIDE_OFFSET; x += STEP)
        for (float y = -INSIDE_OFFSET; y <= INSIDE_OFFSET; y += STEP) n += transparentAt(x, y);
    return n;
}
void main() {
    vec4 pixel = texture2D(u_texture, v_texCoord);
    float value = max(max(pixel.r, pixel.g), pixel.b);
    float alpha = 0.0;
    if (pixel.a != 0.0 && value < VALUE_OUT_MAX) {
        if (pixel.a < VALUE_OUT_MAX && transparentOutside() != 0.0) {
            alpha = pixel.a;
        } else {
            float n = transparentInside();
            if (n >= MINIMUM_ALPHA_CNT) alpha = min(pow(n, ALPHA_EXPONENT) / 100.0, 1.0);
        }
    }
    gl_FragColor = vec4(u_color, alpha);
}
)";

OutlineObjectDescriptor::OutlineObjectDescriptor(ruv::Ref<ruv::g2d::TextureRegion> region, Vector2 screenPosition,
                                                 const TypeObjectDescriptor* typePosition, float width, float height,
                                                 float yMiddle, std::array<float, 2> rect, bool needControl)
    : textureRegion_(std::move(region)), screenPosition_(screenPosition), width_(width), height_(height),
      yMiddlePosition_(yMiddle), lastPosition_(screenPosition), rectDescriptor_(rect), typePosition_(typePosition),
      needControl_(needControl) {}

// The first two fractions cut a strip off the left and the bottom before rectangles are compared.
// With {0, 0.4}, a 100 by 50 picture at (10, 20) becomes x 10, y 40, width 100, height 30.
std::array<float, 4> OutlineObjectDescriptor::getObjectRect() const {
    return {screenPosition_.x + rectDescriptor_[0] * width_, screenPosition_.y + rectDescriptor_[1] * height_,
            width_ * (1 - rectDescriptor_[0]), height_ * (1 - rectDescriptor_[1])};
}

void OutlineObjectDescriptor::updateData(Vector2 screenPosition, const TypeObjectDescriptor* typePosition,
                                         float yMiddle) {
    screenPosition_ = screenPosition;
    typePosition_ = typePosition;
    yMiddlePosition_ = yMiddle;
    // lastPosition_ is not moved here, so the flag tells whether the model is away from the
    // position kept there, not whether it moved since the previous update.
    needControl_ = screenPosition.x != lastPosition_.x || screenPosition.y != lastPosition_.y;
}

String OutlineObjectDescriptor::toString() const {
    return String(u": SCREEN POSITION: ") + screenPosition_.toString() + u" MIDDLE: " + ruv::num::toString(yMiddlePosition_) +
           u" LAST POSITION: " + lastPosition_.toString();
}

OutlinePainter::OutlinePainter()
    : program_(ruv::make<ShaderProgram>(String(Shader::VERTEX_SHADER), String(Shader::FRAGMENT_SHADER))) {
    // A group creates its painter in its constructor, so a shader that fails to compile keeps the
    // group from being built.
    if (!program_->isCompiled()) throw ruv::RuntimeError(String(u"Couldn't compile shader: ") + program_->getLog());
    shell::Log::info(OUTLINE_TAG, String(u"Shader compiled"));
}

OutlinePainter::~OutlinePainter() = default;

// The returned pointer leads into one buffer that the next call overwrites. Copy what is needed
// before asking for another value, as paint does.
const int32_t* OutlinePainter::integers(int32_t name) {
    if (!ints_) ints_ = ruv::backend::Buffer::allocate(ruv::backend::Buffer::Kind::Int, 16);
    ruv::backend::Ruv::gl->glGetIntegerv(name, ints_.get());
    return static_cast<const int32_t*>(ints_->address());
}

// Works out how many window pixels the picture covers, so that the outline is painted at the size
// it is shown. The matrices are multiplied in a copy, which leaves the batch's own untouched. If
// 2048 units span a viewport 1024 pixels wide, the x scale is 2/2048, perX is 0.5, and a width of
// 300 gives 150 pixels.
std::array<int32_t, 2> OutlinePainter::pixelSize(ruv::g2d::Batch& batch, float width, float height) {
    ruv::math::Matrix4 m(batch.getProjectionMatrix());
    m.mul(batch.getTransformMatrix());
    const int32_t* viewport = integers(ruv::backend::GL20::GL_VIEWPORT);
    using M = ruv::math::Matrix4;
    // Clip space spans two units over the viewport.
    const double perX = std::hypot(double(m.val[M::M00]), double(m.val[M::M10])) * viewport[2] / 2;
    const double perY = std::hypot(double(m.val[M::M01]), double(m.val[M::M11])) * viewport[3] / 2;
    const auto pixels = [](double length) {
        // At least one pixel, since a texture cannot be empty, and at most OUTLINE_MOST_PIXELS.
        return int32_t(std::clamp(std::lround(length), 1L, long(OUTLINE_MOST_PIXELS)));
    };
    return {pixels(width * perX), pixels(height * perY)};
}

// Renders the region through the outline shader into a temporary frame buffer and returns the
// result as a new texture, which the caller must dispose. The answer is null if the frame buffer
// is not complete. The caller's batch must not be drawing meanwhile, because the GL state changes
// underneath it.
ruv::Ref<ruv::graphics::Texture> OutlinePainter::paint(const ruv::g2d::TextureRegion& region, float stepX, float stepY,
                                                       int32_t width, int32_t height) {
    using ruv::backend::GL20;
    using ruv::graphics::Pixmap;
    using ruv::graphics::Texture;
    GL20& gl = *ruv::backend::Ruv::gl;
    // The binding is read, not assumed to be 0, because on iOS the window itself is drawn through
    // a frame buffer object with its own name.
    const int32_t previous = integers(GL20::GL_FRAMEBUFFER_BINDING)[0];
    int32_t viewport[4];
    std::copy_n(integers(GL20::GL_VIEWPORT), 4, viewport);
    if (!floats_) floats_ = ruv::backend::Buffer::allocate(ruv::backend::Buffer::Kind::Float, 16);
    gl.glGetFloatv(GL20::GL_COLOR_CLEAR_VALUE, floats_.get());
    float clear[4];
    std::copy_n(static_cast<const float*>(floats_->address()), 4, clear);

    // A scratch target: its pixels are read back and it is disposed in restore.
    auto target = ruv::make<Texture>(width, height, Pixmap::Format::RGBA8888);
    const int32_t framebuffer = gl.glGenFramebuffer();
    gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, framebuffer);
    gl.glFramebufferTexture2D(GL20::GL_FRAMEBUFFER, GL20::GL_COLOR_ATTACHMENT0, GL20::GL_TEXTURE_2D,
                              target->getTextureObjectHandle(), 0);
    ruv::Ref<Pixmap> pixels;
    // Runs on success and on failure alike. The earlier frame buffer is bound again before the
    // temporary one is deleted, so that the following drawing goes to the window.
    const auto restore = [&] {
        gl.glBindFramebuffer(GL20::GL_FRAMEBUFFER, previous);
        gl.glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        gl.glClearColor(clear[0], clear[1], clear[2], clear[3]);
        gl.glDeleteFramebuffer(framebuffer);
        target->dispose();
    };
    try {
        // If the check fails, pixels stays null, and that is how the failure reaches the return
        // below.
        if (gl.glCheckFramebufferStatus(GL20::GL_FRAMEBUFFER) == GL20::GL_FRAMEBUFFER_COMPLETE) {
            gl.glViewport(0, 0, width, height);
            gl.glClearColor(0, 0, 0, 0);
            gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
            // Created on first use and kept for later pictures. It needs room for one sprite, as a
            // picture consists of a single draw.
            if (!batch_) batch_ = ruv::make<ruv::g2d::SpriteBatch>(1, program_);
            // The same way up as in the window, so each pixel's texture coordinates are
            // worked out alike (flipped, a neighbour on a texel's edge may round to the
            // other texel); each pixel gets what the program gives it, unblended.
            batch_->getProjectionMatrix().setToOrtho2D(0, 0, static_cast<float>(width), static_cast<float>(height));
            batch_->disableBlending();
            batch_->begin();
            // Uniforms belong to the program in use, so they are set after begin and before the
            // sprite is sent.
            program_->setUniformf(String(u"u_viewportInverse"), stepX, stepY);
            program_->setUniformf(String(u"u_color"), Shader::LINE_COLOR[0], Shader::LINE_COLOR[1],
                                  Shader::LINE_COLOR[2]);
            batch_->draw(region, 0, 0, static_cast<float>(width), static_cast<float>(height));
            batch_->end();
            // Reads from the bound frame buffer, so it has to come after end has sent the sprite
            // and before restore switches back.
            pixels = Pixmap::createFromFrameBuffer(0, 0, width, height);
        }
    } catch (...) {
        // batch_ is reused by the next picture, so it must not be left between begin and end.
        if (batch_ && batch_->isDrawing()) batch_->end();
        restore();
        throw;
    }
    restore();
    if (!pixels) return nullptr;
    // Uploaded from known pixels: the batch knows where the picture is clear or opaque.
    ruv::Ref<Texture> picture;
    // The pixmap is released on both paths, once the texture has been made or has failed.
    try {
        picture = ruv::make<Texture>(pixels);
    } catch (...) {
        pixels->dispose();
        throw;
    }
    pixels->dispose();
    return picture;
}

// The program is shared with batch_, so the batch goes first. Nothing can be painted after this.
void OutlinePainter::dispose() {
    if (batch_) batch_->dispose();
    batch_ = nullptr;
    program_->dispose();
}

OutLineObject::OutLineObject(OutLineObjectType type, ObjectModel& model, OutlineObjectDescriptor descriptor,
                             ruv::Ref<OutlinePainter> painter)
    : type_(type), model_(&model), descriptor_(std::move(descriptor)), painter_(std::move(painter)) {
    const auto& texture = descriptor_.getTextureRegion()->getTexture();
    // The size of the whole texture, not of the region, because texture coordinates run from 0 to
    // 1 across the whole texture. The shader steps half of 1/atlasWidth_: at a scale of 0.45 that
    // is about 1.1 texels, at a scale of 1 half a texel.
    atlasWidth_ = model.getScaleFactor() * static_cast<float>(texture->getWidth());
    atlasHeight_ = model.getScaleFactor() * static_cast<float>(texture->getHeight());
}

OutLineObject::~OutLineObject() = default;

// Clearing painted_ makes the next draw paint the outline afresh.
void OutLineObject::disposePicture() {
    if (picture_) picture_->dispose();
    picture_ = nullptr;
    painted_ = false;
}

// Paints the outline if the cached picture no longer fits, then draws it over the model's place.
// The batch must be between begin and end, and it is again when this returns or throws.
void OutLineObject::draw(ruv::g2d::Batch& batch, float) {
    const float width = model_->getImageWidth(), height = model_->getImageHeight();
    if (!painter_ || ruv::backend::Ruv::gl == nullptr || width <= 0 || height <= 0) return;
    const ruv::g2d::TextureRegion& region = *descriptor_.getTextureRegion();
    const auto& texture = region.getTexture();
    const auto [pixelsWide, pixelsHigh] = painter_->pixelSize(batch, width, height);
    // Whatever changes the look of the outline belongs in this key, or a stale picture stays on
    // screen. The pixel size makes a zoom or a new window size repaint it; the third field stays 0
    // unless the texture has texel data, whose serial then replaces it.
    PictureKey key{&region, texture->getTextureObjectHandle(), 0, region.getU(), region.getV(), region.getU2(),
                   region.getV2(), pixelsWide, pixelsHigh};
    if (const auto& texels = texture->getTexelAlpha()) key.texels = texels->serial();
    if (!painted_ || !(key == pictureKey_)) {
        // What the batch kept or collected goes to the frame before the frame buffer is
        // switched; the batch's program is bound again after.
        if (auto* sprites = dynamic_cast<ruv::g2d::SpriteBatch*>(&batch); sprites && sprites->isRecording())
            sprites->spill();
        batch.end();
        disposePicture();
        try {
            picture_ = painter_->paint(region, 1.0f / atlasWidth_, 1.0f / atlasHeight_, pixelsWide, pixelsHigh);
        } catch (...) {
            // The caller began the batch and will end it, so it is opened again before the
            // exception goes on.
            batch.begin();
            throw;
        }
        batch.begin();
        // Stored after success only, so a paint that threw is tried again on the next draw. A null
        // picture counts as painted and is not retried until the key changes.
        pictureKey_ = key;
        painted_ = true;
        paints_++;
    }
    if (!picture_) return;
    // The program coloured every pixel itself, whatever the batch's colour.
    const ruv::graphics::Color tint = batch.getColor();
    batch.setColor(1, 1, 1, 1);
    const auto& at = descriptor_.getScreenPosition();
    // Its rows came from the frame buffer bottom first.
    batch.draw(picture_, getX() + at.x, getY() + at.y, width, height, 0, 0, 1, 1);
    // The batch is shared with the actors drawn afterwards, which expect the colour they had set.
    batch.setColor(tint);
}

OutLineGroup::OutLineGroup() : painter_(ruv::make<OutlinePainter>()) {
    // The outlines lie over the models and must not catch the touches meant for them.
    setTouchable(ruv::scene2d::Touchable::disabled);
}

OutLineGroup::~OutLineGroup() = default;

OutLineObject* OutLineGroup::getOutline(const TypeObjectDescriptor& type) const {
    for (const auto& [t, o] : objectScreenPosition_)
        if (t == &type) return o.get();
    return nullptr;
}

// Gives the fractions cut off the left and the bottom of a type's rectangle. For the listed tables
// the lower part does not count, so something that overlaps just that part neither covers them nor
// is covered by them.
std::array<float, 2> OutLineGroup::getRectDescriptor(const TypeObjectDescriptor& type) {
    for (const FurnitureType* table : {&FurnitureType::HARD_SMALL_TABLE, &FurnitureType::HARD_BIG_TABLE,
                                       &FurnitureType::BONUS_BIG_TABLE, &FurnitureType::BONUS_SMALL_TABLE})
        if (&type == static_cast<const TypeObjectDescriptor*>(table)) return {0, 0.4f};
    for (const gameobjects::GameObjectType* table :
         {&gameobjects::GameObjectType::CHESS_TABLE, &gameobjects::GameObjectType::TABLE})
        if (&type == static_cast<const TypeObjectDescriptor*>(table)) return {0, 0.58f};
    return {0, 0};
}

// Tells whether a's model is drawn before b's, even when the two sit at different depths of the
// actor tree. Z-indexes are comparable only among children of one group, so both sides are
// followed up to their nearest common group.
bool OutLineGroup::isBehindRendered(const OutLineObject& a, const OutLineObject& b) {
    const ruv::scene2d::Actor* x = &a.getOutlinedModel();
    const ruv::scene2d::Actor* y = &b.getOutlinedModel();
    std::vector<const ruv::scene2d::Actor*> xPath;
    for (const ruv::scene2d::Actor* p = x; p != nullptr; p = p->getParent()) xPath.push_back(p);
    // The child of the nearest common group on each side: their order decides.
    const ruv::scene2d::Actor* yChild = nullptr;
    for (const ruv::scene2d::Actor* p = y; p != nullptr; yChild = p, p = p->getParent()) {
        auto at = std::find(xPath.begin(), xPath.end(), p);
        if (at == xPath.end()) continue;
        if (at == xPath.begin()) return true;  // a's model holds b's: drawn first
        if (yChild == nullptr) return false;   // b's model holds a's
        // The entry before the common group in xPath is its child on a's side; it exists because
        // the case of at being the first entry has already returned.
        return (*(at - 1))->getZIndex() < yChild->getZIndex();
    }
    // Reached when the two models share no ancestor at all.
    return x->getZIndex() < y->getZIndex();
}

// Tells whether r1 is covered enough by r2; both are x, y, width, height. The order matters: a
// larger r1 is never reported as covered, and the share is measured against r1's area. With r1 {0,
// 0, 10, 10} and r2 {5, 0, 20, 10} half of r1 is covered, so 50 is compared with OVER_PERCENT.
bool OutLineGroup::checkCollision(const std::array<float, 4>& r1, const std::array<float, 4>& r2) {
    const float area1 = computeArea(r1[2], r1[3]);
    if (area1 > computeArea(r2[2], r2[3])) return false;
    const bool overlap = r1[0] < r2[0] + r2[2] && r2[0] < r1[0] + r1[2] && r1[1] < r2[1] + r2[3] &&
                         r2[1] < r1[1] + r1[3];
    if (!overlap) return false;
    const float left = std::max(r1[0], r2[0]), bottom = std::max(r1[1], r2[1]);
    const float right = std::min(r1[0] + r1[2], r2[0] + r2[2]), top = std::min(r1[1] + r1[3], r2[1] + r2[3]);
    return computeArea(right - left, top - bottom) * 100.0f / area1 >= OVER_PERCENT;
}

// Registers a model under its type or updates its place. The outlines do not change until
// updateMap runs.
void OutLineGroup::addObject(ObjectModel& model, const TypeObjectDescriptor& type,
                             const ruv::Ref<ruv::g2d::TextureRegion>& texture,
                             const TypeObjectDescriptor* typePosition, float x, float y, float width, float height,
                             float yMiddle) {
    OutLineObject* outline = getOutline(type);
    const bool object = dynamic_cast<const gameobjects::GameObjectType*>(&type) != nullptr;
    if (outline != nullptr) {
        // A known type keeps the model, texture and size of its first registration; to replace
        // those, call removeObject first.
        outline->getDescriptor().updateData({x, y}, typePosition, yMiddle);
    } else {
        OutlineObjectDescriptor descriptor(texture, {x, y}, typePosition, width, height, yMiddle,
                                           getRectDescriptor(type), object);
        auto created = ruv::make<OutLineObject>(object ? OutLineObject::OutLineObjectType::GAMEOBJECT
                                                       : OutLineObject::OutLineObjectType::FURNITURE,
                                                model, std::move(descriptor), painter_);
        outline = created.get();
        objectScreenPosition_.emplace_back(&type, created);
    }
    // Furniture is not queued by itself, but updateMap still compares it with the queued objects.
    if (outline->getOutLineObjectType() == OutLineObject::OutLineObjectType::GAMEOBJECT)
        updatedStack_.push_back(&type);
}

void OutLineGroup::addTypeToMap(const TypeObjectDescriptor& type) {
    if (std::find(textureMap_.begin(), textureMap_.end(), &type) == textureMap_.end()) textureMap_.push_back(&type);
}

// Checks the queued types against the registered ones and brings the visible outlines up to date.
// Call it after the models have their z-indexes, since these decide who covers whom.
void OutLineGroup::updateMap() {
    // Types already outlined are checked again, because what covered them may have moved away.
    for (const TypeObjectDescriptor* t : textureMap_) updatedStack_.push_back(t);
    while (!updatedStack_.empty()) {
        const TypeObjectDescriptor* t = updatedStack_.back();
        updatedStack_.pop_back();
        OutLineObject* o = getOutline(*t);
        if (o == nullptr) continue;  // unregistered while it waited
        bool hidden = false;
        for (const auto& [e, g] : objectScreenPosition_) {
            // A model is not compared with itself or with the piece it stands on, which it would
            // naturally overlap.
            if (e == t || e == o->getDescriptor().getTypePosition()) continue;
            const auto ro = o->getDescriptor().getObjectRect(), rg = g->getDescriptor().getObjectRect();
            // Being covered takes both: drawn earlier and overlapped enough. The second branch
            // asks the same with the roles swapped, so a queued object can also cause an outline
            // for what it covers.
            if (isBehindRendered(*o, *g) && checkCollision(ro, rg)) {
                addTypeToMap(*t);
                addActor(ruv::Ref<OutLineObject>(o));
                hidden = true;
            } else if (isBehindRendered(*g, *o) && checkCollision(rg, ro)) {
                addTypeToMap(*e);
                addActor(g);
            }
        }
        // One covering model is enough to keep the outline, so it goes only after the whole list
        // has been compared.
        if (!hidden) removeTextureFromMap(*t);
    }
}

// Takes the type off the map and its outline off the stage together, so that the two stay in step.
// The outline remains registered and keeps its picture.
void OutLineGroup::removeTextureFromMap(const TypeObjectDescriptor& type) {
    auto it = std::find(textureMap_.begin(), textureMap_.end(), &type);
    if (it == textureMap_.end()) return;
    textureMap_.erase(it);
    if (OutLineObject* o = getOutline(type)) removeActor(o);
}

void OutLineGroup::removeObject(const TypeObjectDescriptor& type) {
    OutLineObject* outline = getOutline(type);
    if (outline == nullptr) return;
    // Has to come before the entry is erased, because it finds the actor to remove through that
    // entry.
    removeTextureFromMap(type);
    outline->disposePicture();
    std::erase_if(objectScreenPosition_, [&](const auto& entry) { return entry.first == &type; });
}

// Forgets the game objects but keeps the furniture registered, along with its painted pictures.
// Furniture outlines leave the stage too and return when a later updateMap finds them covered.
void OutLineGroup::clearData() {
    std::erase_if(objectScreenPosition_, [](const auto& entry) {
        if (entry.second->getOutLineObjectType() != OutLineObject::OutLineObjectType::GAMEOBJECT) return false;
        entry.second->disposePicture();
        return true;
    });
    clearChildren();
    textureMap_.clear();
    updatedStack_.clear();
}

void OutLineGroup::dispose() {
    shell::Log::info(OUTLINE_TAG, String(u"Shader dispose"));
    // The pictures belong to the outlines and the shader to the painter, so both are released
    // here. The group must not be drawn afterwards, since an outline without a picture would ask
    // the disposed painter for a new one.
    for (const auto& entry : objectScreenPosition_) entry.second->disposePicture();
    painter_->dispose();
}

}  // namespace velmoria::games::protocol
