#include "games/protocol/model/gameprotocol/OutLineGroup.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "app/shell/Log.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>

namespace velmoria::games::protocol {

using ruv::String;
using ruv::graphics::ShaderProgram;

namespace {
const String OUTLINE_TAG(u"OutLineGroup");
}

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

std::array<float, 4> OutlineObjectDescriptor::getObjectRect() const {
    return {screenPosition_.x + rectDescriptor_[0] * width_, screenPosition_.y + rectDescriptor_[1] * height_,
            width_ * (1 - rectDescriptor_[0]), height_ * (1 - rectDescriptor_[1])};
}

void OutlineObjectDescriptor::updateData(Vector2 screenPosition, const TypeObjectDescriptor* typePosition,
                                         float yMiddle) {
    screenPosition_ = screenPosition;
    typePosition_ = typePosition;
    yMiddlePosition_ = yMiddle;
    needControl_ = screenPosition.x != lastPosition_.x || screenPosition.y != lastPosition_.y;
}

String OutlineObjectDescriptor::toString() const {
    return String(u": SCREEN POSITION: ") + screenPosition_.toString() + u" MIDDLE: " + ruv::num::toString(yMiddlePosition_) +
           u" LAST POSITION: " + lastPosition_.toString();
}

OutLineObject::OutLineObject(OutLineObjectType type, ObjectModel& model, OutlineObjectDescriptor descriptor,
                             ruv::Ref<ShaderProgram> shader)
    : type_(type), model_(&model), descriptor_(std::move(descriptor)), shaderProgram_(std::move(shader)) {
    const auto& texture = descriptor_.getTextureRegion()->getTexture();
    atlasWidth_ = model.getScaleFactor() * static_cast<float>(texture->getWidth());
    atlasHeight_ = model.getScaleFactor() * static_cast<float>(texture->getHeight());
}

void OutLineObject::draw(ruv::g2d::Batch& batch, float) {
    batch.end();
    batch.begin();
    batch.end();
    shaderProgram_->bind();
    shaderProgram_->setUniformf(String(u"u_viewportInverse"), 1.0f / atlasWidth_, 1.0f / atlasHeight_);
    shaderProgram_->setUniformf(String(u"u_color"), Shader::LINE_COLOR[0], Shader::LINE_COLOR[1],
                                Shader::LINE_COLOR[2]);
    const ruv::Ref<ShaderProgram> previous = batch.getShader();
    batch.setShader(shaderProgram_);
    batch.begin();
    const auto& at = descriptor_.getScreenPosition();
    batch.draw(*descriptor_.getTextureRegion(), getX() + at.x, getY() + at.y, model_->getImageWidth(),
               model_->getImageHeight());
    batch.end();
    batch.setShader(previous);
    batch.begin();
}

OutLineGroup::OutLineGroup()
    : shaderProgram_(ruv::make<ShaderProgram>(String(Shader::VERTEX_SHADER), String(Shader::FRAGMENT_SHADER))) {
    if (!shaderProgram_->isCompiled())
        throw ruv::RuntimeError(String(u"Couldn't compile shader: ") + shaderProgram_->getLog());
    shell::Log::info(OUTLINE_TAG, String(u"Shader compiled"));
    setTouchable(ruv::scene2d::Touchable::disabled);
}

OutLineGroup::~OutLineGroup() = default;

OutLineObject* OutLineGroup::getOutline(const TypeObjectDescriptor& type) const {
    for (const auto& [t, o] : objectScreenPosition_)
        if (t == &type) return o.get();
    return nullptr;
}

std::array<float, 2> OutLineGroup::getRectDescriptor(const TypeObjectDescriptor& type) {
    for (const FurnitureType* table : {&FurnitureType::HARD_SMALL_TABLE, &FurnitureType::HARD_BIG_TABLE,
                                       &FurnitureType::BONUS_BIG_TABLE, &FurnitureType::BONUS_SMALL_TABLE})
        if (&type == static_cast<const TypeObjectDescriptor*>(table)) return {0, 0.4f};
    for (const gameobjects::GameObjectType* table :
         {&gameobjects::GameObjectType::CHESS_TABLE, &gameobjects::GameObjectType::TABLE})
        if (&type == static_cast<const TypeObjectDescriptor*>(table)) return {0, 0.58f};
    return {0, 0};
}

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
        return (*(at - 1))->getZIndex() < yChild->getZIndex();
    }
    return x->getZIndex() < y->getZIndex();
}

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

void OutLineGroup::addObject(ObjectModel& model, const TypeObjectDescriptor& type,
                             const ruv::Ref<ruv::g2d::TextureRegion>& texture,
                             const TypeObjectDescriptor* typePosition, float x, float y, float width, float height,
                             float yMiddle) {
    OutLineObject* outline = getOutline(type);
    const bool object = dynamic_cast<const gameobjects::GameObjectType*>(&type) != nullptr;
    if (outline != nullptr) {
        outline->getDescriptor().updateData({x, y}, typePosition, yMiddle);
    } else {
        OutlineObjectDescriptor descriptor(texture, {x, y}, typePosition, width, height, yMiddle,
                                           getRectDescriptor(type), object);
        auto created = ruv::make<OutLineObject>(object ? OutLineObject::OutLineObjectType::GAMEOBJECT
                                                       : OutLineObject::OutLineObjectType::FURNITURE,
                                                model, std::move(descriptor), shaderProgram_);
        outline = created.get();
        objectScreenPosition_.emplace_back(&type, created);
    }
    if (outline->getOutLineObjectType() == OutLineObject::OutLineObjectType::GAMEOBJECT)
        updatedStack_.push_back(&type);
}

void OutLineGroup::addTypeToMap(const TypeObjectDescriptor& type) {
    if (std::find(textureMap_.begin(), textureMap_.end(), &type) == textureMap_.end()) textureMap_.push_back(&type);
}

void OutLineGroup::updateMap() {
    for (const TypeObjectDescriptor* t : textureMap_) updatedStack_.push_back(t);
    while (!updatedStack_.empty()) {
        const TypeObjectDescriptor* t = updatedStack_.back();
        updatedStack_.pop_back();
        OutLineObject* o = getOutline(*t);
        if (o == nullptr) continue;  // unregistered while it waited
        bool hidden = false;
        for (const auto& [e, g] : objectScreenPosition_) {
            if (e == t || e == o->getDescriptor().getTypePosition()) continue;
            const auto ro = o->getDescriptor().getObjectRect(), rg = g->getDescriptor().getObjectRect();
            if (isBehindRendered(*o, *g) && checkCollision(ro, rg)) {
                addTypeToMap(*t);
                addActor(ruv::Ref<OutLineObject>(o));
                hidden = true;
            } else if (isBehindRendered(*g, *o) && checkCollision(rg, ro)) {
                addTypeToMap(*e);
                addActor(g);
            }
        }
        if (!hidden) removeTextureFromMap(*t);
    }
}

void OutLineGroup::removeTextureFromMap(const TypeObjectDescriptor& type) {
    auto it = std::find(textureMap_.begin(), textureMap_.end(), &type);
    if (it == textureMap_.end()) return;
    textureMap_.erase(it);
    if (OutLineObject* o = getOutline(type)) removeActor(o);
}

void OutLineGroup::removeObject(const TypeObjectDescriptor& type) {
    if (getOutline(type) == nullptr) return;
    removeTextureFromMap(type);
    std::erase_if(objectScreenPosition_, [&](const auto& entry) { return entry.first == &type; });
}

void OutLineGroup::clearData() {
    std::erase_if(objectScreenPosition_, [](const auto& entry) {
        return entry.second->getOutLineObjectType() == OutLineObject::OutLineObjectType::GAMEOBJECT;
    });
    clearChildren();
    textureMap_.clear();
    updatedStack_.clear();
}

void OutLineGroup::disposeShader() {
    shell::Log::info(OUTLINE_TAG, String(u"Shader dispose"));
    shaderProgram_->dispose();
}

}  // namespace velmoria::games::protocol
