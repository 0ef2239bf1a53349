#pragma once
// The GL objects the product holds: a layer over the engine's GL binding that notes
// every name a generate or create call hands out and lets it go when it is deleted.
// Installed on the harness's graphics after launch and before the first frame, so
// that every object the application makes passes through it; the counts then say
// what is alive, kind by kind, and a visit that gives back all it made leaves them
// where they were.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/backend_ios/ios/IOSGLES.h"
#include "engine/backend_ios/ios/IOSGraphics.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>

namespace velmoria::test {

enum class GLKind : size_t { Texture, Buffer, Program, Shader, Framebuffer, Renderbuffer, VertexArray, Query, Sampler, TransformFeedback };
inline constexpr size_t GL_KINDS = 10;

// Live objects by kind.
struct GLObjects {
    std::array<size_t, GL_KINDS> live{};
    bool operator==(const GLObjects&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const GLObjects& o) {
        static constexpr const char* names[GL_KINDS] = {"textures",      "buffers",       "programs", "shaders",
                                                        "framebuffers",  "renderbuffers", "vertex arrays",
                                                        "queries",       "samplers",      "transform feedbacks"};
        for (size_t k = 0; k < GL_KINDS; ++k) out << (k ? ", " : "") << o.live[k] << " " << names[k];
        return out;
    }
};

// The names alive, shared by the layer and the test that reads them.
class GLNames {
public:
    void made(GLKind kind, int32_t name) {
        if (name == 0) return;  // a failed create
        std::lock_guard lock(lock_);
        names_[size_t(kind)].insert(name);
    }
    // Deleting 0 or a name made before the layer came is no change.
    void deleted(GLKind kind, int32_t name) {
        std::lock_guard lock(lock_);
        names_[size_t(kind)].erase(name);
    }
    GLObjects count() const {
        std::lock_guard lock(lock_);
        GLObjects out;
        for (size_t k = 0; k < GL_KINDS; ++k) out.live[k] = names_[k].size();
        return out;
    }

private:
    mutable std::mutex lock_;
    std::array<std::set<int32_t>, GL_KINDS> names_;
};

namespace glcount {

// The n names of a buffer argument, from its position on (as the binding reads them).
template <class F>
void eachName(int32_t n, const ruv::backend::Buffer* names, F f) {
    if (!names || !names->address() || names->kind() != ruv::backend::Buffer::Kind::Int) return;
    const auto* p = static_cast<const int32_t*>(names->address()) + names->position();
    for (int32_t i = 0; i < n && names->position() + i < names->limit(); ++i) f(p[i]);
}
template <class F>
void eachName(int32_t n, const int32_t* names, int32_t offset, F f) {
    if (!names) return;
    for (int32_t i = 0; i < n; ++i) f(names[offset + i]);
}

// The counting layer over a binding: the ES 2.0 calls, and the ES 3.0 ones when the
// binding has them.
template <class Binding>
class CountingGL : public Binding {
public:
    using Buffer = ruv::backend::Buffer;
    explicit CountingGL(std::shared_ptr<GLNames> names) : names_(std::move(names)) {}

#define VELMORIA_COUNT_GEN_DELETE(KIND, ONE, MANY, DELETE_ONE, DELETE_MANY)                                   \
    int32_t ONE() override {                                                                                  \
        const int32_t name = Binding::ONE();                                                                  \
        names_->made(GLKind::KIND, name);                                                                     \
        return name;                                                                                          \
    }                                                                                                         \
    void MANY(int32_t n, Buffer* names) override {                                                            \
        Binding::MANY(n, names);                                                                              \
        eachName(n, names, [&](int32_t name) { names_->made(GLKind::KIND, name); });                          \
    }                                                                                                         \
    void DELETE_ONE(int32_t name) override {                                                                  \
        Binding::DELETE_ONE(name);                                                                            \
        names_->deleted(GLKind::KIND, name);                                                                  \
    }                                                                                                         \
    void DELETE_MANY(int32_t n, Buffer* names) override {                                                     \
        eachName(n, names, [&](int32_t name) { names_->deleted(GLKind::KIND, name); });                       \
        Binding::DELETE_MANY(n, names);                                                                       \
    }
    VELMORIA_COUNT_GEN_DELETE(Texture, glGenTexture, glGenTextures, glDeleteTexture, glDeleteTextures)
    VELMORIA_COUNT_GEN_DELETE(Buffer, glGenBuffer, glGenBuffers, glDeleteBuffer, glDeleteBuffers)
    VELMORIA_COUNT_GEN_DELETE(Framebuffer, glGenFramebuffer, glGenFramebuffers, glDeleteFramebuffer,
                              glDeleteFramebuffers)
    VELMORIA_COUNT_GEN_DELETE(Renderbuffer, glGenRenderbuffer, glGenRenderbuffers, glDeleteRenderbuffer,
                              glDeleteRenderbuffers)
#undef VELMORIA_COUNT_GEN_DELETE

    int32_t glCreateProgram() override {
        const int32_t name = Binding::glCreateProgram();
        names_->made(GLKind::Program, name);
        return name;
    }
    void glDeleteProgram(int32_t name) override {
        Binding::glDeleteProgram(name);
        names_->deleted(GLKind::Program, name);
    }
    int32_t glCreateShader(int32_t type) override {
        const int32_t name = Binding::glCreateShader(type);
        names_->made(GLKind::Shader, name);
        return name;
    }
    void glDeleteShader(int32_t name) override {
        Binding::glDeleteShader(name);
        names_->deleted(GLKind::Shader, name);
    }

protected:
    std::shared_ptr<GLNames> names_;
};

class CountingGL30 : public CountingGL<ruv::backend::IOSGLES30> {
public:
    using CountingGL::CountingGL;

#define VELMORIA_COUNT_GEN_DELETE_30(KIND, GEN, DELETE)                                                        \
    void GEN(int32_t n, int32_t* names, int32_t offset) override {                                            \
        IOSGLES30::GEN(n, names, offset);                                                                     \
        eachName(n, names, offset, [&](int32_t name) { names_->made(GLKind::KIND, name); });                  \
    }                                                                                                         \
    void GEN(int32_t n, Buffer* names) override {                                                             \
        IOSGLES30::GEN(n, names);                                                                             \
        eachName(n, names, [&](int32_t name) { names_->made(GLKind::KIND, name); });                          \
    }                                                                                                         \
    void DELETE(int32_t n, int32_t* names, int32_t offset) override {                                         \
        eachName(n, names, offset, [&](int32_t name) { names_->deleted(GLKind::KIND, name); });               \
        IOSGLES30::DELETE(n, names, offset);                                                                  \
    }                                                                                                         \
    void DELETE(int32_t n, Buffer* names) override {                                                          \
        eachName(n, names, [&](int32_t name) { names_->deleted(GLKind::KIND, name); });                       \
        IOSGLES30::DELETE(n, names);                                                                          \
    }
    VELMORIA_COUNT_GEN_DELETE_30(VertexArray, glGenVertexArrays, glDeleteVertexArrays)
    VELMORIA_COUNT_GEN_DELETE_30(Query, glGenQueries, glDeleteQueries)
    VELMORIA_COUNT_GEN_DELETE_30(Sampler, glGenSamplers, glDeleteSamplers)
    VELMORIA_COUNT_GEN_DELETE_30(TransformFeedback, glGenTransformFeedbacks, glDeleteTransformFeedbacks)
#undef VELMORIA_COUNT_GEN_DELETE_30
};

}  // namespace glcount

// Puts the counting layer over the harness's binding (ES 3.0 when the context has
// it); the names it sees from then on are counted. Call after launch, before the
// first frame.
inline std::shared_ptr<GLNames> countGLObjects(ruv::backend::HeadlessHarness& harness) {
    auto names = std::make_shared<GLNames>();
    ruv::backend::IOSGraphics& graphics = harness.graphics();
    if (graphics.isGL30Available())
        graphics.setGL30(ruv::make<glcount::CountingGL30>(names).get());
    else
        graphics.setGL20(ruv::make<glcount::CountingGL<ruv::backend::IOSGLES20>>(names).get());
    return names;
}

}  // namespace velmoria::test
