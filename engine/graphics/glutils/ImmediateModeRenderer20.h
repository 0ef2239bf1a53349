#pragma once
// The immediate-mode renderer over one dynamic mesh: a fixed vertex layout (position,
// then optional normal, packed colour and texture-coordinate sets), a float array of
// maxVertices vertices and one draw call per flush with a generated shader or the
// caller's. GL thread only; nothing is allocated after construction.

#include "engine/graphics/glutils/ImmediateModeRenderer.h"
#include "engine/math/Matrix4.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <vector>

namespace ruv::graphics {

class Mesh;
class ShaderProgram;

class ImmediateModeRenderer20 : public ImmediateModeRenderer {
public:
    // 5000 vertices and a generated shader of its own.
    ImmediateModeRenderer20(bool hasNormals, bool hasColors, int32_t numTexCoords);
    ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors, int32_t numTexCoords);
    // The caller's shader, never disposed here.
    ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors, int32_t numTexCoords,
                            const Ref<ShaderProgram>& shader);
    ~ImmediateModeRenderer20() override;

    // Disposes the current shader when it was ours; the new one is not ours.
    virtual void setShader(const Ref<ShaderProgram>& shader);
    virtual const Ref<ShaderProgram>& getShader() const { return shader; }

    void begin(const math::Matrix4& projModelView, int32_t primitiveType) override;
    void color(const Color& color) override;
    void color(float r, float g, float b, float a) override;
    void color(float colorBits) override;
    // Fills the current vertex's texture sets in order.
    void texCoord(float u, float v) override;
    void normal(float x, float y, float z) override;
    // Completes the vertex. Attributes not given keep what the array held there before.
    void vertex(float x, float y, float z) override;
    void flush() override;
    void end() override { flush(); }
    int32_t getNumVertices() override { return numVertices; }
    int32_t getMaxVertices() override { return maxVertices; }
    void dispose() override;

    // RuvRuntimeException "Error compiling shader: " + log when it does not compile.
    static Ref<ShaderProgram> createDefaultShader(bool hasNormals, bool hasColors, int32_t numTexCoords);
    // The generated sources.
    static String createVertexShader(bool hasNormals, bool hasColors, int32_t numTexCoords);
    static String createFragmentShader(bool hasNormals, bool hasColors, int32_t numTexCoords);

private:
    ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors, int32_t numTexCoords,
                            const Ref<ShaderProgram>& shader, bool ownsShader);
    // IndexError when a write at that float index would leave the array (the caller
    // went past maxVertices without flushing).
    void checkRoom(int32_t lastIndex) const;

    int32_t primitiveType = 0;
    int32_t vertexIdx = 0;
    int32_t numSetTexCoords = 0;
    const int32_t maxVertices;
    int32_t numVertices = 0;
    Ref<Mesh> mesh;
    Ref<ShaderProgram> shader;
    bool ownsShader;
    const int32_t numTexCoords;
    int32_t vertexSize = 0;
    int32_t normalOffset = 0;
    int32_t colorOffset = 0;
    int32_t texCoordOffset = 0;
    math::Matrix4 projModelView;
    std::vector<float> vertices;
    std::vector<String> shaderUniformNames;
};

}  // namespace ruv::graphics
