/*
 * Compiles and links a vertex and a fragment shader into one GL program, finds its attributes and
 * uniforms, and sets their values. Names are resolved through location tables filled after linking
 * and extended on later lookups. The uniform setters, bind() and the vertex array calls first go
 * through checkManaged(), which can tell a recording batch of the coming change and rebuilds an
 * invalidated program. Linked programs are listed by application, so that
 * invalidateAllShaderPrograms() can rebuild them from their stored sources. The uniform setters
 * act on the program in use, so bind() comes before them.
 */
#include "engine/graphics/glutils/ShaderProgram.h"

#include "engine/graphics/DrawHook.h"

#include <initializer_list>

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/BufferUtils.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/ManagedObjects.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

using backend::Application;
using backend::Buffer;
using backend::GL20;
using backend::Ruv;
using data::BufferUtils;

namespace {

ManagedObjects<ShaderProgram>& managed() {
    // Never destroyed: programs may be disposed from other static destructors.
    static auto* objects = new ManagedObjects<ShaderProgram>();
    return *objects;
}

GL20& gl() { return *Ruv::gl20; }

int32_t& first(const Ref<Buffer>& buffer) { return static_cast<int32_t*>(buffer->address())[0]; }

// count vectors of n floats from values[offset] must lie inside the array: GL would
// read past it.
void checkRange(std::span<const float> values, int32_t offset, int32_t count, int32_t n) {
    const int64_t size = static_cast<int64_t>(values.size());
    if (offset < 0) utils::throwOutOfBounds(offset, size);
    // Worked in 64 bits so that a large count cannot overflow. With 10 floats, offset 4 and 3
    // vectors of 2, end is 10 and fits; offset 5 gives 11 and throws for index 10.
    const int64_t end = static_cast<int64_t>(offset) + static_cast<int64_t>(count) * n;
    if (count < 0 || end > size) utils::throwOutOfBounds(end - 1, size);
}

// count matrices of n floats from the buffer's start must lie inside its limit.
void checkRange(const Buffer& buffer, int32_t count, int32_t n) {
    const int64_t bytes = static_cast<int64_t>(buffer.limit()) * Buffer::elementSize(buffer.kind());
    // Compared in bytes because the buffer may hold another element type, 4 bytes being one float.
    // A limit of 32 floats is 128 bytes: two 4x4 matrices need exactly that, three need 192 and
    // throw for index 47.
    const int64_t needed = static_cast<int64_t>(count) * n * 4;
    if (count < 0 || needed > bytes) utils::throwOutOfBounds(needed / 4 - 1, bytes / 4);
}

}  // namespace

// A shader that fails to compile or link does not make this throw: the object exists with
// isCompiled() false and GL's message in getLog(). Null sources do throw.
ShaderProgram::ShaderProgram(const String& vertexShader, const String& fragmentShader)
    : params(BufferUtils::newIntBuffer(1)), type(BufferUtils::newIntBuffer(1)) {
    if (vertexShader.isNull()) throw ArgumentError(String(u"vertex shader must not be null"));
    if (fragmentShader.isNull()) throw ArgumentError(String(u"fragment shader must not be null"));

    String vertex = vertexShader;
    String fragment = fragmentShader;
    // The prefix lands before the first line of the source, so when one is set a #version
    // directive belongs in the prefix, as GLSL wants it ahead of other code.
    if (!prependVertexCode.isEmpty()) vertex = prependVertexCode + vertex;
    if (!prependFragmentCode.isEmpty()) fragment = prependFragmentCode + fragment;
    // Stored with the prefixes already added: a rebuild uses exactly these texts, even if the
    // prefixes have changed since.
    vertexShaderSource = vertex;
    fragmentShaderSource = fragment;

    compileShaders(vertex, fragment);
    // Only a linked program has variables to list; a failed one is not registered either, and so
    // is passed over by invalidateAllShaderPrograms().
    if (isCompiled()) {
        fetchAttributes();
        fetchUniforms();
        managed().add(Ruv::app, this);
    }
}

namespace {
// Argument order is unspecified in C++: the vertex file is read (and checked) first.
std::pair<String, String> readSources(const Ref<backend::FileHandle>& vertex, const Ref<backend::FileHandle>& fragment) {
    if (!vertex) throw NullPointerError(String(u"vertex shader file must not be null"));
    String vertexText = vertex->readString();
    if (!fragment) throw NullPointerError(String(u"fragment shader file must not be null"));
    return {vertexText, fragment->readString()};
}
}  // namespace

ShaderProgram::ShaderProgram(const Ref<backend::FileHandle>& vertexShader,
                             const Ref<backend::FileHandle>& fragmentShader)
    : ShaderProgram(readSources(vertexShader, fragmentShader)) {}

ShaderProgram::ShaderProgram(const std::pair<String, String>& sources) : ShaderProgram(sources.first, sources.second) {}

// Deletes no GL objects; dispose() does that and has to be called while the GL is available.
ShaderProgram::~ShaderProgram() = default;

void ShaderProgram::compileShaders(const String& vertexShader, const String& fragmentShader) {
    // Both shaders are compiled even when the first fails, so the log can carry the errors of
    // both.
    vertexShaderHandle = loadShader(GL20::GL_VERTEX_SHADER, vertexShader);
    fragmentShaderHandle = loadShader(GL20::GL_FRAGMENT_SHADER, fragmentShader);
    if (vertexShaderHandle == -1 || fragmentShaderHandle == -1) {
        compiled = false;
        return;
    }
    program = linkProgram(createProgram());
    compiled = program != -1;
}

int32_t ShaderProgram::loadShader(int32_t shaderType, const String& source) {
    int32_t shader = gl().glCreateShader(shaderType);
    // GL reports a failed creation as 0; this is turned into the -1 that compileShaders() tests
    // for, as in createProgram().
    if (shader == 0) return -1;
    gl().glShaderSource(shader, source);
    gl().glCompileShader(shader);
    Ref<Buffer> status = BufferUtils::newIntBuffer(1);
    gl().glGetShaderiv(shader, GL20::GL_COMPILE_STATUS, status.get());
    if (first(status) == 0) {
        // Appended, not assigned, so a vertex error survives a fragment error that follows.
        log = log + (shaderType == GL20::GL_VERTEX_SHADER ? u"Vertex shader\n" : u"Fragment shader:\n");
        log = log + gl().glGetShaderInfoLog(shader);
        // The failed object is ours alone: nothing else will ever delete it.
        gl().glDeleteShader(shader);
        return -1;
    }
    return shader;
}

int32_t ShaderProgram::createProgram() {
    const int32_t made = gl().glCreateProgram();
    return made != 0 ? made : -1;
}

// Both shader handles must be valid by now; compileShaders() sees to that. The shaders stay
// attached, and dispose() deletes them along with the program.
int32_t ShaderProgram::linkProgram(int32_t made) {
    if (made == -1) return -1;
    gl().glAttachShader(made, vertexShaderHandle);
    gl().glAttachShader(made, fragmentShaderHandle);
    gl().glLinkProgram(made);
    Ref<Buffer> status = BufferUtils::newIntBuffer(1);
    gl().glGetProgramiv(made, GL20::GL_LINK_STATUS, status.get());
    if (first(status) == 0) {
        // The link log replaces whatever was logged before, and is read before the delete, after
        // which GL no longer knows the program.
        log = gl().glGetProgramInfoLog(made);
        gl().glDeleteProgram(made);
        return -1;
    }
    return made;
}

// For a linked program the text is fetched from GL on each call and replaces the saved one; for a
// failed one the text saved during compiling or linking is returned.
String ShaderProgram::getLog() {
    if (isCompiled()) log = gl().glGetProgramInfoLog(program);
    return log;
}

bool ShaderProgram::isCompiled() const { return compiled; }

int32_t ShaderProgram::fetchAttributeLocation(const String& name) {
    // -2 means not looked up yet, as -1 is itself an answer: no such attribute. A missing name is
    // cached as -1 too, so GL is asked once per name.
    int32_t location = attributes.get(name, -2);
    if (location == -2) {
        // A program that never linked has no variables; GL refuses to be asked (0, -1).
        location = isCompiled() ? gl().glGetAttribLocation(program, name) : -1;
        attributes.put(name, location);
    }
    return location;
}

int32_t ShaderProgram::fetchUniformLocation(const String& name) { return fetchUniformLocation(name, pedantic); }

int32_t ShaderProgram::fetchUniformLocation(const String& name, bool pedanticLookup) {
    int32_t location = uniforms.get(name, -2);
    if (location == -2) {
        location = isCompiled() ? gl().glGetUniformLocation(program, name) : -1;
        // Throws before the put, so a pedantic miss is not cached and a repeated lookup fails
        // again. Without pedantic, -1 is cached and returned, and GL silently ignores a uniform
        // set at location -1.
        if (location == -1 && pedanticLookup) {
            if (isCompiled()) throw ArgumentError(u"No uniform with name '" + name + u"' in shader");
            throw StateError(String(u"An attempted fetch uniform from uncompiled shader \n") + getLog());
        }
        uniforms.put(name, location);
    }
    return location;
}

// --- uniforms ---

namespace {
// A float uniform's change: a recording sprite batch keeps it in its place among the
// draws it keeps; else it draws out what it kept first.
void announceFloats(const ShaderProgram& program, int32_t location, std::initializer_list<float> values) {
    // A true result means the hook has taken the values in and nothing needs drawing out. The
    // pointer is to the caller's temporary list, so a hook that keeps the values must copy them
    // during the call.
    if (drawhook::uniformFloats &&
        drawhook::uniformFloats(program, location, values.begin(), static_cast<int32_t>(values.size())))
        return;
    if (drawhook::beforeUniform) drawhook::beforeUniform(program);
}

// Runs f without telling a recording batch: a float uniform tells it itself.
template <class F>
void quietly(F f) {
    // The destructor clears the flag also when f throws; left set, it would silence the hook in
    // checkManaged() for later changes.
    struct Quiet {
        Quiet() { drawhook::quiet = true; }
        ~Quiet() { drawhook::quiet = false; }
    } quiet;
    f();
}
}  // namespace


// The order matters in the uniform setters: checkManaged() may replace the program, so the lookup
// and the GL call have to follow it. Integer uniforms reach the batch through the beforeUniform
// hook in checkManaged(), which is given no values.
void ShaderProgram::setUniformi(const String& name, int32_t value) {
    checkManaged();
    gl().glUniform1i(fetchUniformLocation(name), value);
}
void ShaderProgram::setUniformi(int32_t location, int32_t value) {
    checkManaged();
    gl().glUniform1i(location, value);
}
void ShaderProgram::setUniformi(const String& name, int32_t value1, int32_t value2) {
    checkManaged();
    gl().glUniform2i(fetchUniformLocation(name), value1, value2);
}
void ShaderProgram::setUniformi(int32_t location, int32_t value1, int32_t value2) {
    checkManaged();
    gl().glUniform2i(location, value1, value2);
}
void ShaderProgram::setUniformi(const String& name, int32_t value1, int32_t value2, int32_t value3) {
    checkManaged();
    gl().glUniform3i(fetchUniformLocation(name), value1, value2, value3);
}
void ShaderProgram::setUniformi(int32_t location, int32_t value1, int32_t value2, int32_t value3) {
    checkManaged();
    gl().glUniform3i(location, value1, value2, value3);
}
void ShaderProgram::setUniformi(const String& name, int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
    checkManaged();
    gl().glUniform4i(fetchUniformLocation(name), value1, value2, value3, value4);
}
void ShaderProgram::setUniformi(int32_t location, int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
    checkManaged();
    gl().glUniform4i(location, value1, value2, value3, value4);
}

// checkManaged() runs quietly because announceFloats() tells the batch itself, with location and
// values; otherwise the batch would draw out its sprites before it could record the change. The
// announcement precedes the GL call, so draws that go out now still see the old value.
void ShaderProgram::setUniformf(const String& name, float value) {
    quietly([this] { checkManaged(); });
    const int32_t location = fetchUniformLocation(name);
    announceFloats(*this, location, {value});
    gl().glUniform1f(location, value);
}
void ShaderProgram::setUniformf(int32_t location, float value) {
    quietly([this] { checkManaged(); });
    announceFloats(*this, location, {value});
    gl().glUniform1f(location, value);
}
void ShaderProgram::setUniformf(const String& name, float value1, float value2) {
    quietly([this] { checkManaged(); });
    const int32_t location = fetchUniformLocation(name);
    announceFloats(*this, location, {value1, value2});
    gl().glUniform2f(location, value1, value2);
}
void ShaderProgram::setUniformf(int32_t location, float value1, float value2) {
    quietly([this] { checkManaged(); });
    announceFloats(*this, location, {value1, value2});
    gl().glUniform2f(location, value1, value2);
}
void ShaderProgram::setUniformf(const String& name, float value1, float value2, float value3) {
    quietly([this] { checkManaged(); });
    const int32_t location = fetchUniformLocation(name);
    announceFloats(*this, location, {value1, value2, value3});
    gl().glUniform3f(location, value1, value2, value3);
}
void ShaderProgram::setUniformf(int32_t location, float value1, float value2, float value3) {
    quietly([this] { checkManaged(); });
    announceFloats(*this, location, {value1, value2, value3});
    gl().glUniform3f(location, value1, value2, value3);
}
void ShaderProgram::setUniformf(const String& name, float value1, float value2, float value3, float value4) {
    quietly([this] { checkManaged(); });
    const int32_t location = fetchUniformLocation(name);
    announceFloats(*this, location, {value1, value2, value3, value4});
    gl().glUniform4f(location, value1, value2, value3, value4);
}
void ShaderProgram::setUniformf(int32_t location, float value1, float value2, float value3, float value4) {
    quietly([this] { checkManaged(); });
    announceFloats(*this, location, {value1, value2, value3, value4});
    gl().glUniform4f(location, value1, value2, value3, value4);
}

// length counts floats, as in the other array setters. checkManaged() runs here before the lookup,
// and again in the overload by location, where it no longer finds anything to rebuild.
void ShaderProgram::setUniform1fv(const String& name, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    setUniform1fv(fetchUniformLocation(name), values, offset, length);
}
void ShaderProgram::setUniform1fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    checkRange(values, offset, length, 1);
    gl().glUniform1fv(location, length, values.data(), offset);
}
void ShaderProgram::setUniform2fv(const String& name, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    setUniform2fv(fetchUniformLocation(name), values, offset, length);
}
void ShaderProgram::setUniform2fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    // length is in floats and GL wants vectors: a length of 5 gives 2 vectors, and the odd float
    // is neither checked nor sent.
    checkRange(values, offset, length / 2, 2);
    gl().glUniform2fv(location, length / 2, values.data(), offset);
}
void ShaderProgram::setUniform3fv(const String& name, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    setUniform3fv(fetchUniformLocation(name), values, offset, length);
}
void ShaderProgram::setUniform3fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    checkRange(values, offset, length / 3, 3);
    gl().glUniform3fv(location, length / 3, values.data(), offset);
}
void ShaderProgram::setUniform4fv(const String& name, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    setUniform4fv(fetchUniformLocation(name), values, offset, length);
}
void ShaderProgram::setUniform4fv(int32_t location, std::span<const float> values, int32_t offset, int32_t length) {
    checkManaged();
    checkRange(values, offset, length / 4, 4);
    gl().glUniform4fv(location, length / 4, values.data(), offset);
}

void ShaderProgram::setUniformMatrix(const String& name, const math::Matrix4& matrix) {
    setUniformMatrix(name, matrix, false);
}
void ShaderProgram::setUniformMatrix(const String& name, const math::Matrix4& matrix, bool transpose) {
    checkManaged();  // before the lookup, which may ask GL
    setUniformMatrix(fetchUniformLocation(name), matrix, transpose);
}
void ShaderProgram::setUniformMatrix(int32_t location, const math::Matrix4& matrix) {
    setUniformMatrix(location, matrix, false);
}
// OpenGL ES 2.0 accepts only false for transpose, so a true value needs a newer GL.
void ShaderProgram::setUniformMatrix(int32_t location, const math::Matrix4& matrix, bool transpose) {
    checkManaged();
    gl().glUniformMatrix4fv(location, 1, transpose, matrix.val, 0);
}
void ShaderProgram::setUniformMatrix(const String& name, const math::Matrix3& matrix) {
    setUniformMatrix(name, matrix, false);
}
void ShaderProgram::setUniformMatrix(const String& name, const math::Matrix3& matrix, bool transpose) {
    checkManaged();  // before the lookup, which may ask GL
    setUniformMatrix(fetchUniformLocation(name), matrix, transpose);
}
void ShaderProgram::setUniformMatrix(int32_t location, const math::Matrix3& matrix) {
    setUniformMatrix(location, matrix, false);
}
void ShaderProgram::setUniformMatrix(int32_t location, const math::Matrix3& matrix, bool transpose) {
    checkManaged();
    gl().glUniformMatrix3fv(location, 1, transpose, matrix.val, 0);
}

void ShaderProgram::setUniformMatrix3fv(const String& name, Buffer& buffer, int32_t count, bool transpose) {
    checkManaged();
    // The check measures from the buffer's start to its limit, so the position is rewound first;
    // the position the caller had set is lost.
    buffer.position(0);
    checkRange(buffer, count, 9);
    gl().glUniformMatrix3fv(fetchUniformLocation(name), count, transpose, &buffer);
}
void ShaderProgram::setUniformMatrix4fv(const String& name, Buffer& buffer, int32_t count, bool transpose) {
    checkManaged();
    buffer.position(0);
    checkRange(buffer, count, 16);
    gl().glUniformMatrix4fv(fetchUniformLocation(name), count, transpose, &buffer);
}
void ShaderProgram::setUniformMatrix4fv(int32_t location, std::span<const float> values, int32_t offset,
                                        int32_t length) {
    checkManaged();
    // A matrix takes 16 floats: a length of 40 sends 2 matrices and ignores the last 8 floats.
    checkRange(values, offset, length / 16, 16);
    gl().glUniformMatrix4fv(location, length / 16, false, values.data(), offset);
}
void ShaderProgram::setUniformMatrix4fv(const String& name, std::span<const float> values, int32_t offset,
                                        int32_t length) {
    checkManaged();
    setUniformMatrix4fv(fetchUniformLocation(name), values, offset, length);
}

// The vector and colour overloads hand over to the float setters, which do the checkManaged() and
// the announcement to the batch.
void ShaderProgram::setUniformf(const String& name, const math::Vector2& values) {
    setUniformf(name, values.x, values.y);
}
void ShaderProgram::setUniformf(int32_t location, const math::Vector2& values) {
    setUniformf(location, values.x, values.y);
}
void ShaderProgram::setUniformf(const String& name, const math::Vector3& values) {
    setUniformf(name, values.x, values.y, values.z);
}
void ShaderProgram::setUniformf(int32_t location, const math::Vector3& values) {
    setUniformf(location, values.x, values.y, values.z);
}
void ShaderProgram::setUniformf(const String& name, const Color& values) {
    setUniformf(name, values.r, values.g, values.b, values.a);
}
void ShaderProgram::setUniformf(int32_t location, const Color& values) {
    setUniformf(location, values.r, values.g, values.b, values.a);
}

// --- vertex attributes ---

void ShaderProgram::setVertexAttribute(const String& name, int32_t size, int32_t glType, bool normalize,
                                       int32_t stride, Buffer* buffer) {
    checkManaged();
    const int32_t location = fetchAttributeLocation(name);
    // An attribute the shader lacks, or that the linker dropped as unused, is skipped: as a GL
    // index, -1 would be an error. The overloads by location do not test this, so their callers
    // must pass a valid one.
    if (location == -1) return;
    gl().glVertexAttribPointer(location, size, glType, normalize, stride, buffer);
}
void ShaderProgram::setVertexAttribute(int32_t location, int32_t size, int32_t glType, bool normalize,
                                       int32_t stride, Buffer* buffer) {
    checkManaged();
    gl().glVertexAttribPointer(location, size, glType, normalize, stride, buffer);
}
void ShaderProgram::setVertexAttribute(const String& name, int32_t size, int32_t glType, bool normalize,
                                       int32_t stride, int32_t offset) {
    checkManaged();
    const int32_t location = fetchAttributeLocation(name);
    if (location == -1) return;
    // Here the data comes from the bound array buffer and offset is in bytes from its start,
    // unlike the overload with a client-side Buffer.
    gl().glVertexAttribPointer(location, size, glType, normalize, stride, offset);
}
void ShaderProgram::setVertexAttribute(int32_t location, int32_t size, int32_t glType, bool normalize,
                                       int32_t stride, int32_t offset) {
    checkManaged();
    gl().glVertexAttribPointer(location, size, glType, normalize, stride, offset);
}

void ShaderProgram::begin() { bind(); }

void ShaderProgram::bind() {
    // Binding changes no uniform: a recording batch goes on keeping its draws (each
    // setter tells it of a change itself).
    quietly([this] { checkManaged(); });
    // Has to follow checkManaged(), since a rebuild gives the program a new handle.
    gl().glUseProgram(program);
}

void ShaderProgram::dispose() {
    // A second call does nothing, so no handle is deleted twice.
    if (disposed) return;
    disposed = true;
    Ref<ShaderProgram> self(this);  // the managed list may hold the last reference
    GL20& g = gl();
    // GL puts off deleting a program that is in use, so none is left in use first. This unbinds
    // any other program too, and a caller that goes on drawing must bind again.
    g.glUseProgram(0);
    // -1 and 0 stand for objects never made (or deleted when they failed).
    if (vertexShaderHandle > 0) g.glDeleteShader(vertexShaderHandle);
    if (fragmentShaderHandle > 0) g.glDeleteShader(fragmentShaderHandle);
    if (program > 0) g.glDeleteProgram(program);
    // Comes last, as the list may drop its reference here; self keeps the object alive until the
    // return.
    managed().remove(Ruv::app, this);
}

void ShaderProgram::disableVertexAttribute(const String& name) {
    checkManaged();
    const int32_t location = fetchAttributeLocation(name);
    if (location == -1) return;
    gl().glDisableVertexAttribArray(location);
}
void ShaderProgram::disableVertexAttribute(int32_t location) {
    checkManaged();
    gl().glDisableVertexAttribArray(location);
}
void ShaderProgram::enableVertexAttribute(const String& name) {
    checkManaged();
    const int32_t location = fetchAttributeLocation(name);
    if (location == -1) return;
    gl().glEnableVertexAttribArray(location);
}
void ShaderProgram::enableVertexAttribute(int32_t location) {
    checkManaged();
    gl().glEnableVertexAttribArray(location);
}

// Sets the constant that the shader reads while the attribute's array is disabled.
void ShaderProgram::setAttributef(const String& name, float value1, float value2, float value3, float value4) {
    gl().glVertexAttrib4f(fetchAttributeLocation(name), value1, value2, value3, value4);
}

// --- cached queries ---

bool ShaderProgram::hasAttribute(const String& name) const { return attributes.containsKey(name); }
// This and the other get queries by name read the tables alone and do not ask GL; an unknown name
// gives 0 for a type or size, and -1 for a location.
int32_t ShaderProgram::getAttributeType(const String& name) const { return attributeTypes.get(name, 0); }
int32_t ShaderProgram::getAttributeLocation(const String& name) const { return attributes.get(name, -1); }
int32_t ShaderProgram::getAttributeSize(const String& name) const { return attributeSizes.get(name, 0); }
bool ShaderProgram::hasUniform(const String& name) const { return uniforms.containsKey(name); }
int32_t ShaderProgram::getUniformType(const String& name) const { return uniformTypes.get(name, 0); }
int32_t ShaderProgram::getUniformLocation(const String& name) const { return uniforms.get(name, -1); }
int32_t ShaderProgram::getUniformSize(const String& name) const { return uniformSizes.get(name, 0); }

// Fills the attribute tables from the linked program. params serves twice: first for the number of
// attributes, then for the size of each one.
void ShaderProgram::fetchAttributes() {
    params->clear();
    gl().glGetProgramiv(program, GL20::GL_ACTIVE_ATTRIBUTES, params.get());
    // A negative count would turn into a huge size_t in the assign below, so it becomes 0.
    const int32_t count = first(params) > 0 ? first(params) : 0;
    attributeNames.assign(static_cast<size_t>(count), String());
    for (int32_t i = 0; i < count; i++) {
        params->clear();
        // GL overwrites the 1 with the attribute's size in units of its type: a plain vec4 has
        // size 1, not 4.
        first(params) = 1;
        type->clear();
        String name = gl().glGetActiveAttrib(program, i, params.get(), type.get());
        const int32_t location = gl().glGetAttribLocation(program, name);
        attributes.put(name, location);
        attributeTypes.put(name, first(type));
        attributeSizes.put(name, first(params));
        attributeNames[static_cast<size_t>(i)] = name;
    }
}

void ShaderProgram::fetchUniforms() {
    params->clear();
    gl().glGetProgramiv(program, GL20::GL_ACTIVE_UNIFORMS, params.get());
    const int32_t count = first(params) > 0 ? first(params) : 0;
    uniformNames.assign(static_cast<size_t>(count), String());
    for (int32_t i = 0; i < count; i++) {
        params->clear();
        first(params) = 1;
        type->clear();
        // GL names an array uniform after its first element, as in lights[0], and the tables keep
        // that name; a lookup of plain lights misses them and asks GL once.
        String name = gl().glGetActiveUniform(program, i, params.get(), type.get());
        const int32_t location = gl().glGetUniformLocation(program, name);
        uniforms.put(name, location);
        uniformTypes.put(name, first(type));
        uniformSizes.put(name, first(params));
        uniformNames[static_cast<size_t>(i)] = name;
    }
}

// --- managed programs ---

void ShaderProgram::checkManaged() {
    // Every uniform change passes here: a recording batch draws what it kept under the old values.
    if (drawhook::beforeUniform && !drawhook::quiet) drawhook::beforeUniform(*this);
    if (invalidated) {
        // The batch hook has run by now, so kept draws go out before the program changes. The
        // rebuild overwrites the handles without deleting the objects they named, which suits a
        // lost context, where those are gone.
        compileShaders(vertexShaderSource, fragmentShaderSource);
        // Cleared whatever the result, so a failed rebuild is not tried again on each call;
        // isCompiled() then says false.
        invalidated = false;
    }
}

void ShaderProgram::invalidateAllShaderPrograms(Application* app) {
    if (Ruv::gl20 == nullptr) return;
    auto* list = managed().find(app);
    if (!list) return;
    // Holds the list itself, so it outlives the loop even if the registry lets go of it meanwhile;
    // size is read anew at each step.
    Ref<ManagedObjects<ShaderProgram>::List> keep(list);
    for (int32_t i = 0; i < keep->size; i++) {
        ShaderProgram* shader = keep->get(i).get();
        shader->invalidated = true;
        // Rebuilds at once rather than at the next use, so the new context must be current
        // already.
        shader->checkManaged();
    }
}

void ShaderProgram::clearAllShaderPrograms(Application* app) { managed().clear(app); }

String ShaderProgram::getManagedStatus() { return managed().status(u"Managed shaders/app: { "); }

// Counts the programs of the running application only, and gives 0 when it has no list.
int32_t ShaderProgram::getNumManagedShaderPrograms() {
    auto* list = managed().find(Ruv::app);
    return list ? list->size : 0;
}

}  // namespace ruv::graphics
