#pragma once
// The room's top layer of outlines: the contour of every object hidden behind furniture
// or another object, drawn in a light warm colour by a small shader so the child still
// sees where it is. The shader reads 121 texels a pixel, so each outline is shaded once
// into a picture of its own (at the size it shows in the window's pixels) and that is
// drawn as a plain quad; it is shaded again only when its region, that region's pixels or
// that size changes (the atlas step and the colour are fixed). GL thread only.

#include "games/protocol/model/gameprotocol/ObjectModel.h"

#include <array>
#include <vector>

namespace ruv::backend {
class Buffer;
}
namespace ruv::g2d {
class SpriteBatch;
}
namespace ruv::graphics {
class ShaderProgram;
class Texture;
}  // namespace ruv::graphics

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

// Shades outline pictures: the contour program run over a region into a frame buffer,
// read back into a texture whose pixels the batch knows (so a cached group can hold it).
class OutlinePainter : public ruv::Object {
public:
    // Compiles the program; RuntimeError "Couldn't compile shader: <log>".
    OutlinePainter();
    ~OutlinePainter() override;
    // The region shaded over width x height pixels with that atlas step, its rows bottom
    // first (as GL reads them); null when no frame buffer can be made. GL state and the
    // frame buffer in use are as before.
    ruv::Ref<ruv::graphics::Texture> paint(const ruv::g2d::TextureRegion& region, float stepX, float stepY,
                                           int32_t width, int32_t height);
    // The window pixels a width x height quad covers through the batch's matrices in the
    // viewport in force (at least one each way).
    std::array<int32_t, 2> pixelSize(ruv::g2d::Batch& batch, float width, float height);
    const ruv::Ref<ruv::graphics::ShaderProgram>& getProgram() const noexcept { return program_; }
    // Frees the program and the batch (GL thread; may be called twice).
    void dispose();

private:
    const int32_t* integers(int32_t name);
    ruv::Ref<ruv::graphics::ShaderProgram> program_;
    ruv::Ref<ruv::g2d::SpriteBatch> batch_;
    ruv::Ref<ruv::backend::Buffer> ints_, floats_;
};

class OutLineObject : public ruv::scene2d::Group {
public:
    enum class OutLineObjectType { FURNITURE, GAMEOBJECT };
    OutLineObject(OutLineObjectType type, ObjectModel& model, OutlineObjectDescriptor descriptor,
                  ruv::Ref<OutlinePainter> painter);
    ~OutLineObject() override;
    // The picture, shaded first when what it shows changed.
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    // The picture last shaded (null before the first draw).
    const ruv::Ref<ruv::graphics::Texture>& getPicture() const noexcept { return picture_; }
    // Times the picture was shaded.
    int32_t paints() const noexcept { return paints_; }
    // Frees the picture (GL thread); the next draw shades it again.
    void disposePicture();
    // The outlined model (not the scene parent).
    ObjectModel& getOutlinedModel() const noexcept { return *model_; }
    OutLineObjectType getOutLineObjectType() const noexcept { return type_; }
    OutlineObjectDescriptor& getDescriptor() noexcept { return descriptor_; }
    const OutlineObjectDescriptor& getDescriptor() const noexcept { return descriptor_; }

private:
    OutLineObjectType type_;
    ObjectModel* model_;
    OutlineObjectDescriptor descriptor_;
    ruv::Ref<OutlinePainter> painter_;
    float atlasWidth_, atlasHeight_;
    // What the picture was shaded from: the region (its texture's name and texel record)
    // and the picture's size in pixels.
    struct PictureKey {
        const ruv::g2d::TextureRegion* region = nullptr;
        int32_t handle = 0;
        uint64_t texels = 0;
        float u = 0, v = 0, u2 = 0, v2 = 0;
        int32_t width = 0, height = 0;
        bool operator==(const PictureKey&) const = default;
    };
    PictureKey pictureKey_;
    bool painted_ = false;
    ruv::Ref<ruv::graphics::Texture> picture_;
    int32_t paints_ = 0;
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
    // Frees every outline's picture, the shader and its batch (the screen's disposal, GL thread).
    void dispose();
    const std::vector<const TypeObjectDescriptor*>& getTextureMap() const noexcept { return textureMap_; }
    OutLineObject* getOutline(const TypeObjectDescriptor& type) const;
    const ruv::Ref<OutlinePainter>& getPainter() const noexcept { return painter_; }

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
    ruv::Ref<OutlinePainter> painter_;
    std::vector<const TypeObjectDescriptor*> textureMap_;
    std::vector<const TypeObjectDescriptor*> updatedStack_;
};

}  // namespace velmoria::games::protocol
