#pragma once
// A cable drawn as a textured band along a spline between two moving ends, with its
// own small mesh batch; the sprite batch's queue is flushed first so whatever the
// group draws after the cable (socket, light, plug) lies above it.

#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/math/CatmullRomSpline.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Group.h"

#include <array>
#include <vector>

namespace ruv::graphics {
class Mesh;
class ShaderProgram;
class Texture;
}

namespace velmoria::safe {

class Cable;

class CableSpriteBatch {
public:
    static constexpr int32_t CABLE_PART_SIZE = 20, CABLE_VERTEX_SIZE = 5, CABLE_VERTICES_PER_PART = 4;
    static constexpr int32_t blendSrcFunc = 770, blendDstFunc = 771;

    explicit CableSpriteBatch(Cable& cable);
    ~CableSpriteBatch();
    void begin();
    void end();
    void setProjectionMatrix(const ruv::math::Matrix4& m) { projectionMatrix.set(m); }
    void setTransformMatrix(const ruv::math::Matrix4& m) { transformMatrix.set(m); }
    // Appends floats; logs and copies nothing when full.
    void draw(const float* source, int32_t offset, int32_t count);
    void reset() { idx = 0; }
    void draw();
    void switchTexture(ruv::graphics::Texture* texture) { lastTexture = texture; }
    void dispose();
    int32_t getIdx() const noexcept { return idx; }
    const std::vector<float>& getVertices() const noexcept { return vertices; }
    // Programs alive for all cables (one at most) and meshes made, for leak checks.
    static int32_t livePrograms();

private:
    void setupMatrices();
    ruv::Ref<ruv::graphics::Mesh> mesh;
    // Taken once: a view per frame would allocate.
    ruv::Ref<ruv::Object> indicesView;
    std::vector<float> vertices;
    int32_t idx = 0;
    ruv::graphics::Texture* lastTexture = nullptr;
    ruv::math::Matrix4 transformMatrix, projectionMatrix, combinedMatrix;
    ruv::Ref<ruv::graphics::ShaderProgram> shader;
    bool disposed = false;
};

class Cable : public ruv::scene2d::Group {
public:
    static constexpr int64_t BUILD_INTERVAL_IN_MS = 30;
    static constexpr float CABLE_WIDTH = 20;
    static constexpr int32_t MINUMUM_CABLE_PARTS = 24, PREGENERATED_CABLE_PARTS = 2;
    static constexpr float MIN_CABLE_LENGTH = 30, PREFFERED_CABLE_PART_LENGTH = 25;
    static constexpr int32_t SAMPLES = 10;
    static constexpr float MIN_SHAPING_FORCE = 300;
    static constexpr int32_t CNT_PARTS_MIN_SHAPING = 5, INC_SHAPING = 100, MAX_SHAPING_FORCE = 600;
    static constexpr float QUARTER_OF_CIRCLE = 90, FULL_DEGREES = 360, UV_TEXTURE_BLEEDING_FIX = 0.01f;

    Cable(int32_t maxCableParts, ruv::Ref<ruv::g2d::TextureRegion> region, const ruv::graphics::Color& color);
    ~Cable() override;

    void setStartingPoint(const ruv::math::Vector2* p);
    void setEndingPoint(const ruv::math::Vector2* p);
    double getCableLength() const;
    void setCableParts();
    int32_t getCableParts() const noexcept { return cableParts; }
    int32_t getMaxCableParts() const noexcept { return maxCableParts; }
    const ruv::Ref<ruv::g2d::TextureRegion>& getCableTextureRegion() const noexcept { return cableTextureRegion; }
    int32_t getShapingByParts() const;
    // The part count of the last rebuild.
    int32_t getBuiltParts() const noexcept { return builtParts; }
    const CableSpriteBatch* getBatch() const noexcept { return cableSpriteBatch.get(); }

    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    void dispose();
    void buildCable();

private:
    void buildMeshFromVertices();
    int32_t maxCableParts;
    ruv::Ref<ruv::g2d::TextureRegion> cableTextureRegion;
    std::array<ruv::math::Vector2, 4> splineVectors;
    bool startingPointsSet = false, endingPointsSet = false;
    ruv::math::CatmullRomSpline<ruv::math::Vector2> spline;
    int32_t cableParts = 1;
    int64_t lastTimeBuild = 0;
    bool changed = true;
    std::unique_ptr<CableSpriteBatch> cableSpriteBatch;
    float color;
    std::vector<float> distances;
    std::vector<ruv::math::Vector2> verticesList;
    ruv::math::Vector2 tempPoint, tempDir, prevPoint;
    int32_t builtParts = 0;
};

}  // namespace velmoria::safe
