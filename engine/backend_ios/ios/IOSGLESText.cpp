// The bindings that need more than a direct call: texts in and out, single
// names, mapped ranges, the viewport cache and the operations that always fail.
#include "engine/backend_ios/ios/GLBindingSupport.h"
#include "engine/backend_ios/ios/IOSGLES.h"

// The system headers come last: their macros share the interface constants' names.
#include <GLES3/gl3.h>

#include <atomic>

namespace ruv::backend {

namespace {
// The class-wide viewport cache; main thread only, atomics keep stray readers defined.
std::atomic<int32_t> vpX{0}, vpY{0}, vpW{0}, vpH{0};

// GL returns null when the name is not valid or no context is current; that becomes a null String
// instead of a read through a null pointer.
String fromGL(const GLubyte* s) {
    if (!s) return String();
    return String::fromUtf8(reinterpret_cast<const char*>(s));
}
}  // namespace

String IOSGLES20::glGetString(int32_t name) { return fromGL(::glGetString(static_cast<GLenum>(name))); }

String IOSGLES30::glGetStringi(int32_t name, int32_t index) {
    return fromGL(::glGetStringi(static_cast<GLenum>(name), static_cast<GLuint>(index)));
}

// The text is cut to what fits the stack buffer: at most 10239 bytes and the terminator. The
// reported length isn't used; the terminator marks the end.
String IOSGLES20::glGetProgramInfoLog(int32_t program) {
    char log[10240];
    log[0] = 0;  // nothing written reads as empty
    GLsizei length = 0;
    ::glGetProgramInfoLog(static_cast<GLuint>(program), sizeof log, &length, log);
    log[sizeof log - 1] = 0;
    return String::fromUtf8(log);
}

String IOSGLES20::glGetShaderInfoLog(int32_t shader) {
    char log[10240];
    log[0] = 0;
    GLsizei length = 0;
    ::glGetShaderInfoLog(static_cast<GLuint>(shader), sizeof log, &length, log);
    log[sizeof log - 1] = 0;
    return String::fromUtf8(log);
}

// The GL call writes the size and type straight into the caller's buffers, and the name into a
// local array that becomes the result.
String IOSGLES20::glGetActiveAttrib(int32_t program, int32_t index, Buffer* size, Buffer* type) {
    BufferArgs c;
    Ptr s = c.ptr(size);
    Ptr t = c.ptr(type);
    char name[2048];
    name[0] = 0;
    // The call is skipped when a buffer argument could not be resolved, and the check after it
    // raises the failure. The name was emptied beforehand, so a skipped call leaves no stray bytes
    // to read.
    if (c.callable())
        ::glGetActiveAttrib(static_cast<GLuint>(program), static_cast<GLuint>(index), sizeof name, nullptr, s, t, name);
    c.raiseIfFailed();
    name[sizeof name - 1] = 0;
    return String::fromUtf8(name);
}

// Follows the same steps as glGetActiveAttrib: resolve both buffers, call if possible, raise, then
// convert the name.
String IOSGLES20::glGetActiveUniform(int32_t program, int32_t index, Buffer* size, Buffer* type) {
    BufferArgs c;
    Ptr s = c.ptr(size);
    Ptr t = c.ptr(type);
    char name[2048];
    name[0] = 0;
    if (c.callable())
        ::glGetActiveUniform(static_cast<GLuint>(program), static_cast<GLuint>(index), sizeof name, nullptr, s, t, name);
    c.raiseIfFailed();
    name[sizeof name - 1] = 0;
    return String::fromUtf8(name);
}

void IOSGLES20::glShaderSource(int32_t shader, const String& source) {
    // The UTF-8 copy must be a named local: the pointer array refers into it until GL has taken
    // its own copy. With null passed for the lengths, GL reads up to the first zero byte.
    std::string text = source.toUtf8();
    const GLchar* strings[1] = {text.c_str()};
    ::glShaderSource(static_cast<GLuint>(shader), 1, strings, nullptr);
}

// Starting from 0 means that a failed call returns 0, which GL never hands out as a buffer name.
// The other single-name generators work the same way.
int32_t IOSGLES20::glGenBuffer() {
    GLuint n = 0;
    ::glGenBuffers(1, &n);
    return static_cast<int32_t>(n);
}
int32_t IOSGLES20::glGenFramebuffer() {
    GLuint n = 0;
    ::glGenFramebuffers(1, &n);
    return static_cast<int32_t>(n);
}
int32_t IOSGLES20::glGenRenderbuffer() {
    GLuint n = 0;
    ::glGenRenderbuffers(1, &n);
    return static_cast<int32_t>(n);
}
int32_t IOSGLES20::glGenTexture() {
    GLuint n = 0;
    ::glGenTextures(1, &n);
    return static_cast<int32_t>(n);
}
// GL takes an array of names, so the single name is passed as an array of one. GL ignores 0 and
// names that don't exist.
void IOSGLES20::glDeleteBuffer(int32_t name) {
    GLuint n = static_cast<GLuint>(name);
    ::glDeleteBuffers(1, &n);
}
void IOSGLES20::glDeleteFramebuffer(int32_t name) {
    GLuint n = static_cast<GLuint>(name);
    ::glDeleteFramebuffers(1, &n);
}
void IOSGLES20::glDeleteRenderbuffer(int32_t name) {
    GLuint n = static_cast<GLuint>(name);
    ::glDeleteRenderbuffers(1, &n);
}
void IOSGLES20::glDeleteTexture(int32_t name) {
    GLuint n = static_cast<GLuint>(name);
    ::glDeleteTextures(1, &n);
}

// The length is in bytes and also becomes the size of the returned byte buffer. The memory belongs
// to GL and may be used only until the buffer object is unmapped.
Ref<Buffer> IOSGLES30::glMapBufferRange(int32_t target, int32_t offset, int32_t length, int32_t access) {
    void* p = ::glMapBufferRange(static_cast<GLenum>(target), static_cast<GLintptr>(offset),
                                 static_cast<GLsizeiptr>(length), static_cast<GLbitfield>(access));
    if (!p) return nullptr;
    return make<Buffer>(Buffer::Kind::Byte, p, length);
}

// Records the rectangle before setting it, so that the frame loop can read it back and apply it
// again at the start of the next draw.
void IOSGLES20::glViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    vpX.store(x, std::memory_order_relaxed);
    vpY.store(y, std::memory_order_relaxed);
    vpW.store(width, std::memory_order_relaxed);
    vpH.store(height, std::memory_order_relaxed);
    glViewportDirect(x, y, width, height);
}

// Sets the GL viewport but leaves the cache alone, so the next viewport() still reports the
// rectangle last given to glViewport.
void IOSGLES20::glViewportDirect(int32_t x, int32_t y, int32_t width, int32_t height) {
    ::glViewport(x, y, width, height);
}

IOSGLES20::Viewport IOSGLES20::viewport() {
    return Viewport{vpX.load(std::memory_order_relaxed), vpY.load(std::memory_order_relaxed),
                    vpW.load(std::memory_order_relaxed), vpH.load(std::memory_order_relaxed)};
}

// Clears only the remembered rectangle; the viewport in GL stays as it is. The cache is shared by
// all instances, so this affects each of them.
void IOSGLES20::resetViewportCache() {
    vpX = vpY = vpW = vpH = 0;
}

void IOSGLES20::glGetShaderSource(int32_t, int32_t, Buffer*, const String&) {
    throw UnsupportedOperationError(u"This method is not supported");
}

}  // namespace ruv::backend
