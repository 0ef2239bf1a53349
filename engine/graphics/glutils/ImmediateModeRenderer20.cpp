/*
 * Collects vertices in a float array and draws them in one batch. color(), normal() and texCoord()
 * write into the slot at vertexIdx, and vertex() adds the position and moves on to the next slot.
 * flush() uploads the filled part, draws it with the stored matrix and primitive type, and
 * rewinds. The generated shaders and the mesh layout are built from the same three settings, so
 * attributes and samplers agree.
 */
#include "engine/graphics/glutils/ImmediateModeRenderer20.h"

#include "engine/graphics/Color.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/VertexAttribute.h"
#include "engine/graphics/VertexAttributes.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <span>

namespace ruv::graphics {

namespace {

// The order matters: position comes first because vertex() writes at the very start of the slot,
// and the texture sets come last and adjacent so texCoord() can step through them.
Ref<VertexAttributes> buildAttributes(bool hasNormals, bool hasColors, int32_t numTexCoords) {
    std::vector<Ref<VertexAttribute>> attributes;
    attributes.push_back(make<VertexAttribute>(VertexUsage::Position, 3, String(ShaderProgram::POSITION_ATTRIBUTE)));
    if (hasNormals)
        attributes.push_back(make<VertexAttribute>(VertexUsage::Normal, 3, String(ShaderProgram::NORMAL_ATTRIBUTE)));
    if (hasColors)
        attributes.push_back(
            make<VertexAttribute>(VertexUsage::ColorPacked, 4, String(ShaderProgram::COLOR_ATTRIBUTE)));
    for (int32_t i = 0; i < numTexCoords; i++)
        attributes.push_back(make<VertexAttribute>(VertexUsage::TexCoords, 2,
                                                   String(ShaderProgram::TEXCOORD_ATTRIBUTE) + num::toString(i)));
    return make<VertexAttributes>(std::span<const Ref<VertexAttribute>>(attributes));
}

}  // namespace

// The final true marks the generated shader as owned, so setShader() or dispose() releases it.
ImmediateModeRenderer20::ImmediateModeRenderer20(bool hasNormals, bool hasColors, int32_t numTexCoords)
    : ImmediateModeRenderer20(5000, hasNormals, hasColors, numTexCoords,
                              createDefaultShader(hasNormals, hasColors, numTexCoords), true) {}

ImmediateModeRenderer20::ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors,
                                                 int32_t numTexCoords)
    : ImmediateModeRenderer20(maxVertices, hasNormals, hasColors, numTexCoords,
                              createDefaultShader(hasNormals, hasColors, numTexCoords), true) {}

ImmediateModeRenderer20::ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors,
                                                 int32_t numTexCoords, const Ref<ShaderProgram>& shader)
    : ImmediateModeRenderer20(maxVertices, hasNormals, hasColors, numTexCoords, shader, false) {}

ImmediateModeRenderer20::ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors,
                                                 int32_t numTexCoords, const Ref<ShaderProgram>& shader,
                                                 bool ownsShader)
    : maxVertices(maxVertices), shader(shader), ownsShader(ownsShader), numTexCoords(numTexCoords) {
    if (maxVertices < 0) throw ArgumentError(String(u"maxVertices must be >= 0: ") + num::toString(maxVertices));
    // Both checks come before the counts are used as sizes, where a negative number cast to size_t
    // would become huge.
    if (numTexCoords < 0) throw ArgumentError(String(u"numTexCoords must be >= 0: ") + num::toString(numTexCoords));
    Ref<VertexAttributes> attributes = buildAttributes(hasNormals, hasColors, numTexCoords);
    try {
        // The mesh has no room for indices, so vertices are drawn in the order they were given.
        mesh = make<Mesh>(false, maxVertices, 0, attributes);
    } catch (...) {
        // The shader we made would otherwise keep its GL objects.
        if (ownsShader && shader) shader->dispose();
        throw;
    }
    // Converts bytes to floats. Position (3 floats), packed colour (1) and one texture set (2)
    // take 24 bytes, so vertexSize is 6 and 5000 vertices need 30000 floats.
    vertexSize = attributes->vertexSize / 4;
    vertices.assign(static_cast<size_t>(maxVertices) * static_cast<size_t>(vertexSize), 0.0f);
    normalOffset = attributes->getOffset(VertexUsage::Normal, 0);
    colorOffset = attributes->getOffset(VertexUsage::ColorPacked, 0);
    texCoordOffset = attributes->getOffset(VertexUsage::TexCoords, 0);
    shaderUniformNames.reserve(static_cast<size_t>(numTexCoords));
    // These names must match the samplers declared by createFragmentShader(); a caller's shader
    // has to use them too if it samples textures.
    for (int32_t i = 0; i < numTexCoords; i++) shaderUniformNames.push_back(String(u"u_sampler") + num::toString(i));
}

ImmediateModeRenderer20::~ImmediateModeRenderer20() = default;

void ImmediateModeRenderer20::setShader(const Ref<ShaderProgram>& shader) {
    if (ownsShader && this->shader) this->shader->dispose();
    this->shader = shader;
    ownsShader = false;
}

// Only stores the state and keeps vertices already collected. Calling it again before a flush
// therefore changes the matrix and primitive type for the whole pending batch.
void ImmediateModeRenderer20::begin(const math::Matrix4& projModelView, int32_t primitiveType) {
    this->projModelView.set(projModelView);
    this->primitiveType = primitiveType;
}

void ImmediateModeRenderer20::checkRoom(int32_t lastIndex) const {
    // The index counts floats, not vertices. With 6 floats per vertex and room for 2, the array
    // holds 12; a third vertex() asks for index 17 and throws before anything is written.
    if (lastIndex >= static_cast<int32_t>(vertices.size()))
        throw IndexError(String(u"Too many vertices, the renderer holds ") + num::toString(maxVertices));
}

void ImmediateModeRenderer20::color(const Color& color) { this->color(color.toFloatBits()); }

void ImmediateModeRenderer20::color(float r, float g, float b, float a) { color(Color::toFloatBits(r, g, b, a)); }

void ImmediateModeRenderer20::color(float colorBits) {
    checkRoom(vertexIdx + colorOffset);
    vertices[static_cast<size_t>(vertexIdx + colorOffset)] = colorBits;
}

void ImmediateModeRenderer20::texCoord(float u, float v) {
    // With position, packed colour and two texture sets a vertex has 8 floats and texCoordOffset
    // is 4. For the vertex starting at 8, the first call fills 12 and 13 and the second 14 and 15.
    // At most numTexCoords calls belong to one vertex.
    const int32_t idx = vertexIdx + texCoordOffset + numSetTexCoords;
    checkRoom(idx + 1);
    vertices[static_cast<size_t>(idx)] = u;
    vertices[static_cast<size_t>(idx + 1)] = v;
    numSetTexCoords += 2;
}

void ImmediateModeRenderer20::normal(float x, float y, float z) {
    const int32_t idx = vertexIdx + normalOffset;
    checkRoom(idx + 2);
    vertices[static_cast<size_t>(idx)] = x;
    vertices[static_cast<size_t>(idx + 1)] = y;
    vertices[static_cast<size_t>(idx + 2)] = z;
}

void ImmediateModeRenderer20::vertex(float x, float y, float z) {
    // Checks the last float of the whole vertex, not just the position, so a vertex is counted
    // only if all its attributes fit.
    checkRoom(vertexIdx + vertexSize - 1);
    const auto idx = static_cast<size_t>(vertexIdx);
    vertices[idx] = x;
    vertices[idx + 1] = y;
    vertices[idx + 2] = z;
    // The next vertex starts again at its first texture set. Attributes set after this point
    // belong to that next vertex.
    numSetTexCoords = 0;
    vertexIdx += vertexSize;
    numVertices++;
}

void ImmediateModeRenderer20::flush() {
    if (numVertices == 0) return;
    // The program must be current before the uniforms are set, since GL applies them to the
    // program in use.
    shader->bind();
    shader->setUniformMatrix(String(u"u_projModelView"), projModelView);
    // Sampler i reads texture unit i, so the caller must have its textures bound to units 0 to
    // numTexCoords - 1 before flushing.
    for (int32_t i = 0; i < numTexCoords; i++) shader->setUniformi(shaderUniformNames[static_cast<size_t>(i)], i);
    // vertexIdx is the number of floats written, so the unused tail of the array is not uploaded.
    mesh->setVertices(std::span<const float>(vertices), 0, vertexIdx);
    mesh->render(*shader, primitiveType);
    // Rewinds without clearing the array. The matrix and primitive type stay, so another batch can
    // follow without a new begin().
    numSetTexCoords = 0;
    vertexIdx = 0;
    numVertices = 0;
}

void ImmediateModeRenderer20::dispose() {
    // Twice is allowed: the shader is released once.
    if (ownsShader && shader) shader->dispose();
    ownsShader = false;
    mesh->dispose();
}

String ImmediateModeRenderer20::createVertexShader(bool hasNormals, bool hasColors, int32_t numTexCoords) {
    String s(u"attribute vec4 a_position;\n");
    if (hasNormals) s += String(u"attribute vec3 a_normal;\n");
    if (hasColors) s += String(u"attribute vec4 a_color;\n");
    for (int32_t i = 0; i < numTexCoords; i++)
        s += String(u"attribute vec2 a_texCoord") + num::toString(i) + u";\n";
    s += String(u"uniform mat4 u_projModelView;\n");
    if (hasColors) s += String(u"varying vec4 v_col;\n");
    for (int32_t i = 0; i < numTexCoords; i++) s += String(u"varying vec2 v_tex") + num::toString(i) + u";\n";
    s += String(u"void main() {\n   gl_Position = u_projModelView * a_position;\n");
    // Undoes the loss of packed colours whose alpha byte tops out at 254: 254/255 times 255/254
    // gives exactly full opacity.
    if (hasColors) s += String(u"   v_col = a_color;\n   v_col.a *= 255.0 / 254.0;\n");
    for (int32_t i = 0; i < numTexCoords; i++)
        s += String(u"   v_tex") + num::toString(i) + u" = " + u"a_texCoord" + num::toString(i) + u";\n";
    // GL ES leaves the point size undefined unless the shader writes it, which matters when the
    // primitive type is points.
    s += String(u"   gl_PointSize = 1.0;\n}\n");
    return s;
}

String ImmediateModeRenderer20::createFragmentShader(bool, bool hasColors, int32_t numTexCoords) {
    // GL ES fragment shaders have no default float precision, so one must be declared; the guard
    // hides it from desktop GLSL.
    String s(u"#ifdef GL_ES\nprecision mediump float;\n#endif\n");
    if (hasColors) s += String(u"varying vec4 v_col;\n");
    for (int32_t i = 0; i < numTexCoords; i++) {
        s += String(u"varying vec2 v_tex") + num::toString(i) + u";\n";
        s += String(u"uniform sampler2D u_sampler") + num::toString(i) + u";\n";
    }
    s += String(u"void main() {\n   gl_FragColor = ") + (hasColors ? u"v_col" : u"vec4(1, 1, 1, 1)");
    if (numTexCoords > 0) s += String(u" * ");
    // Builds a product of all textures. With colours and two sets the result is v_col *
    // texture2D(u_sampler0, v_tex0) * texture2D(u_sampler1, v_tex1); the last set closes without a
    // trailing star. With neither, the output is plain white.
    for (int32_t i = 0; i < numTexCoords; i++) {
        s += String(u" texture2D(u_sampler") + num::toString(i) + u",  v_tex" + num::toString(i);
        s += String(i == numTexCoords - 1 ? u")" : u") *");
    }
    s += String(u";\n}");
    return s;
}

Ref<ShaderProgram> ImmediateModeRenderer20::createDefaultShader(bool hasNormals, bool hasColors,
                                                                int32_t numTexCoords) {
    auto shader = make<ShaderProgram>(createVertexShader(hasNormals, hasColors, numTexCoords),
                                      createFragmentShader(hasNormals, hasColors, numTexCoords));
    if (!shader->isCompiled()) {
        // The log is fetched while the program still exists, because the exception is built after
        // disposal.
        const String log = shader->getLog();
        shader->dispose();  // nobody else will release its GL objects
        throw RuvRuntimeException(String(u"Error compiling shader: ") + log);
    }
    return shader;
}

}  // namespace ruv::graphics
