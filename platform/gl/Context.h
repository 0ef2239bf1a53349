#pragma once
// The OpenGL ES context that stands in for the system's GL context: ES 3 or ES 2,
// over the application's one drawable (an SDL window over EGL, offscreen when
// there is no display). The drawable's formats are fixed when the context is
// made, so they are given here.

#include <cstdint>
#include <memory>

namespace platform::gl {

enum class Api { ES2 = 2, ES3 = 3 };
enum class ColorFormat { RGBA8888, RGB565, SRGBA8888 };
enum class DepthFormat { None, Bits16, Bits24 };
enum class StencilFormat { None, Bits8 };
enum class Multisample { None, X4 };

struct DrawableFormat {
    ColorFormat color = ColorFormat::RGBA8888;
    DepthFormat depth = DepthFormat::Bits16;
    StencilFormat stencil = StencilFormat::None;
    Multisample multisample = Multisample::None;
};

class Context {
public:
    // A context of the API, or null when it cannot be made (or the API is above
    // the limit that setMaxApi set).
    static std::unique_ptr<Context> create(Api api, const DrawableFormat& format);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Api api() const { return api_; }
    static bool setCurrent(Context* context);
    static Context* current();
    // Shows what was drawn.
    void present();
    // Drawable size in pixels.
    int32_t drawableWidth() const;
    int32_t drawableHeight() const;
    // Before the drawable goes, while this context is current. The software
    // rasteriser fills a multisampled drawable's samples by a blit when it makes them,
    // and the reference that blit keeps to the driver's upload buffer is dropped only
    // by its next blit, not when the context is deleted: a session that blits nothing
    // (its mip levels made on the CPU) would leave the buffer behind. One texel copied
    // from the drawable is that next blit.
    void releaseDrawable();

    // Tests pretend an older driver: contexts above this API fail.
    static void setMaxApi(Api api);

private:
    Context() = default;
    void* handle_ = nullptr;
    uint64_t generation_ = 0;
    Api api_ = Api::ES2;
    bool multisampled_ = false;
};

}  // namespace platform::gl
