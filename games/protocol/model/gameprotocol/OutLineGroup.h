#pragma once
// The room's top layer of outlines: the contour of every object hidden behind furniture
// or another object, drawn in a light warm colour by a small shader so the child still
// sees where it is.

#include "games/protocol/model/gameprotocol/ObjectModel.h"

#include <array>
#include <vector>

namespace ruv::graphics {
class ShaderProgram;
}

namespace velmoria::games::protocol {

class OutlineObjectDescriptor {
public:
    using Vector2 = ruv::math::Vector2;
    OutlineObjectDescriptor(ruv::Ref<ruv::g2d::TextureRegion> region, Vector2 screenPosition,
                            const TypeObjectDescriptor* typePosition, float width, float height, float yMiddle,
                            std::array<float, 2> rect, bool needControl);
    const ruv::Ref<ruv::g2d::TextureRegion>& getTextureRegion() const noexcept { return textureRegion_; }
    const Vector2& getScreenPosition() const noexcept { return screenPosition_; }
    float getWidth() const noexcept { return width_; }
    float getHeight() const noexcept { return height_; }
    float getYMiddlePosition() const noexcept { return yMiddlePosition_; }
    const Vector2& getLastPosition() const noexcept { return lastPosition_; }
    const std::array<float, 2>& getRectDescriptor() const noexcept { return rectDescriptor_; }
    const TypeObjectDescriptor* getTypePosition() const noexcept { return typePosition_; }
    bool isNeedControl() const noexcept { return needControl_; }
    // (x, y, width, height): the picture less the share between a table's legs.
    std::array<float, 4> getObjectRect() const;
    void updateData(Vector2 screenPosition, const TypeObjectDescriptor* typePosition, float yMiddle);
    ruv::String toString() const;

private:
    ruv::Ref<ruv::g2d::TextureRegion> textureRegion_;
    Vector2 screenPosition_;
    float width_, height_, yMiddlePosition_;
    Vector2 lastPosition_;
    std::array<float, 2> rectDescriptor_;
    const TypeObjectDescriptor* typePosition_;
    bool needControl_;
};

class OutLineObject : public ruv::scene2d::Group {
public:
    enum class OutLineObjectType { FURNITURE, GAMEOBJECT };
    OutLineObject(OutLineObjectType type, ObjectModel& model, OutlineObjectDescriptor descriptor,
                  ruv::Ref<ruv::graphics::ShaderProgram> shader);
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    // The outlined model (not the scene parent).
    ObjectModel& getOutlinedModel() const noexcept { return *model_; }
    OutLineObjectType getOutLineObjectType() const noexcept { return type_; }
    OutlineObjectDescriptor& getDescriptor() noexcept { return descriptor_; }
    const OutlineObjectDescriptor& getDescriptor() const noexcept { return descriptor_; }

private:
    OutLineObjectType type_;
    ObjectModel* model_;
    OutlineObjectDescriptor descriptor_;
    ruv::Ref<ruv::graphics::ShaderProgram> shaderProgram_;
    float atlasWidth_, atlasHeight_;
};

namespace Shader {
extern const char* const VERTEX_SHADER;
extern const char* const FRAGMENT_SHADER;
inline constexpr std::array<float, 3> LINE_COLOR{1.0f, 228.0f / 255.0f, 181.0f / 255.0f};
}  // namespace Shader

class OutLineGroup : public ruv::scene2d::Group {
public:
    static constexpr float OVER_PERCENT = 90.0f;

    // Compiles the shader (main thread); RuntimeError "Couldn't compile shader: <log>".
    OutLineGroup();
    ~OutLineGroup() override;

    void addObject(ObjectModel& model, const TypeObjectDescriptor& type,
                   const ruv::Ref<ruv::g2d::TextureRegion>& texture, const TypeObjectDescriptor* typePosition,
                   float x, float y, float width, float height, float yMiddle);
    void updateMap();
    void removeObject(const TypeObjectDescriptor& type);
    void removeTextureFromMap(const TypeObjectDescriptor& type);
    void clearData();
    void disposeShader();
    const std::vector<const TypeObjectDescriptor*>& getTextureMap() const noexcept { return textureMap_; }
    OutLineObject* getOutline(const TypeObjectDescriptor& type) const;

    // (0, r): the share between the legs of the four tables of the furniture tables (0.4)
    // and of the two table objects (0.58). Rows are compared by identity.
    static std::array<float, 2> getRectDescriptor(const TypeObjectDescriptor& type);
    // Whether a is drawn behind b: the draw order of the two models' ancestors that are
    // children of their nearest common group.
    static bool isBehindRendered(const OutLineObject& a, const OutLineObject& b);
    // Whether r2 covers at least OVER_PERCENT of r1 (and r1 is not larger).
    static bool checkCollision(const std::array<float, 4>& r1, const std::array<float, 4>& r2);
    static float computeArea(float w, float h) { return w * h; }

private:
    void addTypeToMap(const TypeObjectDescriptor& type);
    // Insertion order, so the walk of updateMap never depends on addresses.
    std::vector<std::pair<const TypeObjectDescriptor*, ruv::Ref<OutLineObject>>> objectScreenPosition_;
    ruv::Ref<ruv::graphics::ShaderProgram> shaderProgram_;
    std::vector<const TypeObjectDescriptor*> textureMap_;
    std::vector<const TypeObjectDescriptor*> updatedStack_;
};

}  // namespace velmoria::games::protocol
