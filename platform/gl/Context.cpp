/*
 * Makes OpenGL ES contexts over the application's one SDL window and makes them current. Creation
 * sets SDL's GL attributes, gets a window of that format from the native window layer and makes a
 * context on it, dropping multisampling for a second try when either step fails. A context stores
 * the window generation it was born under; making it current, presenting and releasing the
 * drawable compare that number first and leave a window of another generation alone.
 */
#include "platform/gl/Context.h"

#include "platform/app/NativeWindow.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <atomic>

namespace platform::gl {

namespace {
// Compared as the number of the Api: with 2 stored, create(ES3) sees 3 > 2 and returns null.
std::atomic<int> gMaxApi{3};
Context* gCurrent = nullptr;

// SDL keeps these attributes globally and reads them when the window and the context are made, so
// they must be set before windowFor; the reset drops what an earlier try left.
void setAttributes(Api api, const DrawableFormat& f, bool multisample) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, api == Api::ES3 ? 3 : 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    bool rgb565 = f.color == ColorFormat::RGB565;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, rgb565 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, rgb565 ? 0 : 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE,
                        f.depth == DepthFormat::Bits24 ? 24 : f.depth == DepthFormat::Bits16 ? 16 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, f.stencil == StencilFormat::Bits8 ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, f.color == ColorFormat::SRGBA8888 ? 1 : 0);
}
}  // namespace

std::unique_ptr<Context> Context::create(Api api, const DrawableFormat& format) {
    if (static_cast<int>(api) > gMaxApi.load()) return nullptr;
    if (!app::native::ensureVideo()) return nullptr;
    bool ms = format.multisample == Multisample::X4;
    for (int attempt = 0; attempt < 2; attempt++) {
        setAttributes(api, format, ms);
        DrawableFormat asked = format;
        if (!ms) asked.multisample = Multisample::None;
        auto* window = static_cast<SDL_Window*>(app::native::windowFor(asked));
        if (window) {
            SDL_GLContext c = SDL_GL_CreateContext(window);
            if (c) {
                std::unique_ptr<Context> ctx(new Context());
                ctx->handle_ = c;
                ctx->generation_ = app::native::generation();
                ctx->api_ = api;
                ctx->multisampled_ = ms;
                // SDL_GL_CreateContext has already made the new context current, so only the
                // pointer has to follow.
                gCurrent = ctx.get();
                return ctx;
            }
        }
        // Drivers without multisampled drawables still give a plain one.
        if (!ms) break;
        ms = false;
    }
    return nullptr;
}

// The context is unbound before it is deleted, and SDL is not called at all once video is down.
Context::~Context() {
    if (gCurrent == this) gCurrent = nullptr;
    if (handle_ && app::native::videoUp()) {
        if (SDL_GL_GetCurrentContext() == handle_)
            SDL_GL_MakeCurrent(static_cast<SDL_Window*>(app::native::window()), nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(handle_));
    }
}

void Context::releaseDrawable() {
    if (!multisampled_ || !handle_ || generation_ != app::native::generation() || !app::native::window() ||
        SDL_GL_GetCurrentContext() != handle_)
        return;
    // Both bindings are saved here and put back below, so the caller's GL state survives.
    GLint bound = 0, framebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // Framebuffer 0 is the window's drawable, which the copy has to read from.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLuint texel = 0;
    glGenTextures(1, &texel);
    glBindTexture(GL_TEXTURE_2D, texel);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 1, 1);
    glDeleteTextures(1, &texel);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    // Waits until the driver has carried out the copy.
    glFinish();
}

// On failure gCurrent keeps its old value. Null detaches whatever is current and succeeds even
// with video down.
bool Context::setCurrent(Context* c) {
    if (!c) {
        gCurrent = nullptr;
        if (app::native::videoUp()) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(app::native::window()), nullptr);
        return true;
    }
    if (c->generation_ != app::native::generation()) return false;
    if (SDL_GL_GetCurrentContext() != c->handle_ &&
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(app::native::window()), static_cast<SDL_GLContext>(c->handle_)) != 0)
        return false;
    gCurrent = c;
    return true;
}

Context* Context::current() { return gCurrent; }

void Context::present() {
    if (generation_ == app::native::generation() && app::native::window())
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(app::native::window()));
}

// Stays 0 when there is no window.
int32_t Context::drawableWidth() const {
    int w = 0, h = 0;
    if (app::native::window()) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(app::native::window()), &w, &h);
    return w;
}

int32_t Context::drawableHeight() const {
    int w = 0, h = 0;
    if (app::native::window()) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(app::native::window()), &w, &h);
    return h;
}

void Context::setMaxApi(Api api) { gMaxApi.store(static_cast<int>(api)); }

}  // namespace platform::gl
