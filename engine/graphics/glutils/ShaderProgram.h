#pragma once
// A GL program linked from a vertex and a fragment shader given as GLSL text. Keeps
// the compile/link log, caches attribute and uniform locations by name and sets
// uniforms and vertex attributes. Every program that compiles is listed per
// application so that all of them can be compiled again from their kept sources
// after the GL context was lost. GL thread only.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/utils/ObjectIntMap.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace ruv::backend {
class Application;
class Buffer;
class FileHandle;
}  // namespace ruv::backend

namespace ruv::math {
class Matrix3;
class Matrix4;
class Vector2;
class Vector3;
}  // namespace ruv::math

namespace ruv::graphics {

class Color;

class ShaderProgram : public Object, public backend::Disposable {
public:
    // The attribute names the vertex attribute factories and the engine's shaders share.
    static constexpr const char16_t* POSITION_ATTRIBUTE = u"a_position";
    static constexpr const char16_t* NORMAL_ATTRIBUTE = u"a_normal";
    static constexpr const char16_t* COLOR_ATTRIBUTE = u"a_color";
    static constexpr const char16_t* TEXCOORD_ATTRIBUTE = u"a_texCoord";
    static constexpr const char16_t* TANGENT_ATTRIBUTE = u"a_tangent";
    static constexpr const char16_t* BINORMAL_ATTRIBUTE = u"a_binormal";
    static constexpr const char16_t* BONEWEIGHT_ATTRIBUTE = u"a_boneWeight";

    // Class-wide settings, read when needed. With pedantic, a uniform the program
    // lacks is an error. The prepended texts go in front of every source given to a
    // constructor from then on (when not null and not empty).
    static inline bool pedantic = true;
    static inline String prependVertexCode = String(u"");
    static inline String prependFragmentCode = String(u"");

    // Never fails on bad GLSL: ask isCompiled() and read getLog(). ArgumentError
    // "vertex shader must not be null" / "fragment shader must not be null".
    ShaderProgram(const String& vertexShader, const String& fragmentShader);
    // Each file's whole text.
    ShaderProgram(const Ref<backend::FileHandle>& vertexShader, const Ref<backend::FileHandle>& fragmentShader);
    ~ShaderProgram() override;

    // Whether the program's output alpha is 0 wherever the texel's alpha or the vertex
    // colour's alpha is 0 (as a tint that multiplies the texel's alpha by the colour's
    // does): a sprite batch may then leave out clear fill under it, as under its own
    // shader. Set by the program's author; off by default.
    bool clearSourceStaysClear = false;

    // When compiled, the log is first replaced by GL's program log.
    virtual String getLog();
    virtual bool isCompiled() const;
    // Cached; a cached -1 is returned as is. A missing uniform: with pedantic
    // ArgumentError "No uniform with name '<name>' in shader" (compiled) or StateError
    // "An attempted fetch uniform from uncompiled shader \n<log>"; without, -1 is cached.
    virtual int32_t fetchUniformLocation(const String& name, bool pedantic);

    virtual void setUniformi(const String& name, int32_t value);
    virtual void setUniformi(int32_t location, int32_t value);
    virtual void setUniformi(const String& name, int32_t value1, int32_t value2);
    virtual void setUniformi(int32_t location, int32_t value1, int32_t value2);
    virtual void setUniformi(const String& name, int32_t value1, int32_t value2, int32_t value3);
    virtual void setUniformi(int32_t location, int32_t value1, int32_t value2, int32_t value3);
    virtual void setUniformi(const String& name, int32_t value1, int32_t value2, int32_t value3, int32_t value4);
    virtual void setUniformi(int32_t location, int32_t value1, int32_t value2, int32_t value3, int32_t value4);
    virtual void setUniformf(const String& name, float value);
    virtual void setUniformf(int32_t location, float value);
    virtual void setUniformf(const String& name, float value1, float value2);
    virtual void setUniformf(int32_t location, float value1, float value2);
    virtual void setUniformf(const String& name, float value1, float value2, float value3);
    virtual void setUniformf(int32_t location, float value1, float value2, float value3);
    virtual void setUniformf(const String& name, float value1, float value2, float value3, float value4);
    virtual void setUniformf(int32_t location, float value1, float value2, float value3, float value4);
    // A count of length / N vectors from values[offset]; IndexError when they do not
    // fit the array.
    virtual void setUniform1fv(const String& name, std::span<const float> values, int32_t offset, int32_t length);
    virtual void setUniform1fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length);
    virtual void setUniform2fv(const String& name, std::span<const float> values, int32_t offset, int32_t length);
    virtual void setUniform2fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length);
    virtual void setUniform3fv(const String& name, std::span<const float> values, int32_t offset, int32_t length);
    virtual void setUniform3fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length);
    virtual void setUniform4fv(const String& name, std::span<const float> values, int32_t offset, int32_t length);
    virtual void setUniform4fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length);
    virtual void setUniformMatrix(const String& name, const math::Matrix4& matrix);
    virtual void setUniformMatrix(const String& name, const math::Matrix4& matrix, bool transpose);
    virtual void setUniformMatrix(int32_t location, const math::Matrix4& matrix);
    virtual void setUniformMatrix(int32_t location, const math::Matrix4& matrix, bool transpose);
    virtual void setUniformMatrix(const String& name, const math::Matrix3& matrix);
    virtual void setUniformMatrix(const String& name, const math::Matrix3& matrix, bool transpose);
    virtual void setUniformMatrix(int32_t location, const math::Matrix3& matrix);
    virtual void setUniformMatrix(int32_t location, const math::Matrix3& matrix, bool transpose);
    // Rewinds the float buffer to position 0 first.
    virtual void setUniformMatrix3fv(const String& name, backend::Buffer& buffer, int32_t count, bool transpose);
    virtual void setUniformMatrix4fv(const String& name, backend::Buffer& buffer, int32_t count, bool transpose);
    // length / 16 matrices from values[offset], not transposed; IndexError when they
    // do not fit the array.
    virtual void setUniformMatrix4fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length);
    virtual void setUniformMatrix4fv(const String& name, std::span<const float> values, int32_t offset, int32_t length);
    virtual void setUniformf(const String& name, const math::Vector2& values);
    virtual void setUniformf(int32_t location, const math::Vector2& values);
    virtual void setUniformf(const String& name, const math::Vector3& values);
    virtual void setUniformf(int32_t location, const math::Vector3& values);
    virtual void setUniformf(const String& name, const Color& values);
    virtual void setUniformf(int32_t location, const Color& values);

    // A client-side array (buffer) or an offset into the bound array buffer. The name
    // forms do nothing when the program has no such attribute.
    virtual void setVertexAttribute(const String& name, int32_t size, int32_t type, bool normalize, int32_t stride,
                                    backend::Buffer* buffer);
    virtual void setVertexAttribute(int32_t location, int32_t size, int32_t type, bool normalize, int32_t stride,
                                    backend::Buffer* buffer);
    virtual void setVertexAttribute(const String& name, int32_t size, int32_t type, bool normalize, int32_t stride,
                                    int32_t offset);
    virtual void setVertexAttribute(int32_t location, int32_t size, int32_t type, bool normalize, int32_t stride,
                                    int32_t offset);

    // bind().
    virtual void begin();
    // Compiles again first when invalidated; then makes the program current.
    virtual void bind();
    virtual void end() {}
    // Deletes the GL objects and leaves the managed list; a second call does nothing
    // (GL may have given the names to new objects). Not to be used afterwards.
    void dispose() override;

    virtual void disableVertexAttribute(const String& name);
    virtual void disableVertexAttribute(int32_t location);
    virtual void enableVertexAttribute(const String& name);
    virtual void enableVertexAttribute(int32_t location);
    // Hands GL whatever location the lookup gives, -1 included.
    virtual void setAttributef(const String& name, float value1, float value2, float value3, float value4);

    // These read the caches only, never GL.
    virtual bool hasAttribute(const String& name) const;
    virtual int32_t getAttributeType(const String& name) const;
    virtual int32_t getAttributeLocation(const String& name) const;
    virtual int32_t getAttributeSize(const String& name) const;
    virtual bool hasUniform(const String& name) const;
    virtual int32_t getUniformType(const String& name) const;
    virtual int32_t getUniformLocation(const String& name) const;
    virtual int32_t getUniformSize(const String& name) const;
    // The active variables' names in the order GL reported them.
    virtual const std::vector<String>& getAttributes() const { return attributeNames; }
    virtual const std::vector<String>& getUniforms() const { return uniformNames; }
    // The sources as compiled, prepended text included.
    virtual const String& getVertexShaderSource() const { return vertexShaderSource; }
    virtual const String& getFragmentShaderSource() const { return fragmentShaderSource; }
    virtual int32_t getHandle() const { return program; }

    // The per-application registry (by identity; entries of applications that are
    // gone are dropped). Nothing in the engine calls the first two.
    // Marks every program of the application and compiles it again at once; nothing
    // without a GL.
    static void invalidateAllShaderPrograms(backend::Application* app);
    static void clearAllShaderPrograms(backend::Application* app);
    // "Managed shaders/app: { " + the count of each application + " " + "}".
    static String getManagedStatus();
    // Of Ruv::app; 0 when it has no entry.
    static int32_t getNumManagedShaderPrograms();

protected:
    // glCreateProgram; 0 from GL gives -1.
    virtual int32_t createProgram();

private:
    // Both file texts, read vertex first.
    explicit ShaderProgram(const std::pair<String, String>& sources);
    void compileShaders(const String& vertexShader, const String& fragmentShader);
    int32_t loadShader(int32_t type, const String& source);
    int32_t linkProgram(int32_t program);
    int32_t fetchAttributeLocation(const String& name);
    int32_t fetchUniformLocation(const String& name);
    void fetchAttributes();
    void fetchUniforms();
    void checkManaged();

    String log = String(u"");
    bool compiled = false;  // `isCompiled` in the design; the method keeps the name
    utils::ObjectIntMap<String> uniforms;
    utils::ObjectIntMap<String> uniformTypes;
    utils::ObjectIntMap<String> uniformSizes;
    std::vector<String> uniformNames;
    utils::ObjectIntMap<String> attributes;
    utils::ObjectIntMap<String> attributeTypes;
    utils::ObjectIntMap<String> attributeSizes;
    std::vector<String> attributeNames;
    int32_t program = 0;
    int32_t vertexShaderHandle = 0;
    int32_t fragmentShaderHandle = 0;
    String vertexShaderSource;
    String fragmentShaderSource;
    bool invalidated = false;
    bool disposed = false;
    Ref<backend::Buffer> params;
    Ref<backend::Buffer> type;
};

}  // namespace ruv::graphics
