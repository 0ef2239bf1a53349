/*
 * Declares what a platform's graphics backend has to provide, with small value types for modes,
 * monitors and buffer formats whose fields are fixed at construction. AbstractGraphics fills in
 * three methods from other ones, so a backend built on it supplies the measurements and inherits
 * the derived values.
 */
#pragma once
// The display and the GL context, as the game sees them.

#include "engine/backend_ios/core/GLVersion.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <vector>

namespace ruv::graphics {
// Declared only by name: pointers are all that is needed here, so code that looks inside a Pixmap
// includes its header itself.
class Pixmap;
}

namespace ruv::backend {

class GL20;
class GL30;

// A mouse cursor; platforms without one hand out none.
class Cursor : public Object {
public:
    enum class SystemCursor {
        Arrow, Ibeam, Crosshair, Hand, HorizontalResize, VerticalResize, NWSEResize, NESWResize, AllResize,
        NotAllowed, None
    };
    // The names stand in the order of the enumerators. A new cursor needs its name at the same
    // position and a higher count.
    static constexpr EnumNames<SystemCursor, 11> systemCursorNames{
        u"ruv.backend.Cursor.SystemCursor",
        {u"Arrow", u"Ibeam", u"Crosshair", u"Hand", u"HorizontalResize", u"VerticalResize", u"NWSEResize",
         u"NESWResize", u"AllResize", u"NotAllowed", u"None"}};
    // Called explicitly by the cursor's user; it is separate from dropping the last Ref.
    virtual void dispose() = 0;
};

class Graphics : public Object {
public:
    enum class GraphicsType { AndroidGL, DesktopGL, WebGL, iOSGL, DesktopGLFW, Mock, DesktopGL3 };

    // The constructor is protected, so a mode comes from a backend's subclass, which can also
    // carry the platform's own handle. The const fields rule out assigning one mode to another.
    class DisplayMode : public Object {
    public:
        const int32_t width, height, refreshRate, bitsPerPixel;
        // "2048x1536, bpp: 32, hz: 60"
        String toString() const override;

    protected:
        DisplayMode(int32_t width, int32_t height, int32_t refreshRate, int32_t bitsPerPixel)
            : width(width), height(height), refreshRate(refreshRate), bitsPerPixel(bitsPerPixel) {}
    };

    // Built through a subclass too, for the same reason as DisplayMode.
    class Monitor : public Object {
    public:
        const int32_t virtualX, virtualY;
        const String name;

    protected:
        // The name is taken by value and moved into the field; inside the initialiser the argument
        // hides the member of the same name.
        Monitor(int32_t virtualX, int32_t virtualY, String name)
            : virtualX(virtualX), virtualY(virtualY), name(std::move(name)) {}
    };

    // Unlike the two types above it can be constructed directly, as it describes plain numbers and
    // belongs to no device.
    class BufferFormat : public Object {
    public:
        BufferFormat(int32_t r, int32_t g, int32_t b, int32_t a, int32_t depth, int32_t stencil, int32_t samples,
                     bool coverageSampling)
            : r(r), g(g), b(b), a(a), depth(depth), stencil(stencil), samples(samples),
              coverageSampling(coverageSampling) {}
        const int32_t r, g, b, a, depth, stencil, samples;
        const bool coverageSampling;
        String toString() const override;
    };

    virtual bool isGL30Available() = 0;
    // The GL interfaces, the version and the buffer format are handed out as plain pointers, which
    // do not keep their objects alive; monitors, modes and cursors come as Ref, which does.
    virtual GL20* getGL20() = 0;
    virtual GL30* getGL30() = 0;
    virtual void setGL20(GL20* gl20) = 0;
    virtual void setGL30(GL30* gl30) = 0;
    virtual int32_t getWidth() = 0;
    virtual int32_t getHeight() = 0;
    // The back buffer can differ in size from getWidth and getHeight; getBackBufferScale gives the
    // ratio of the widths.
    virtual int32_t getBackBufferWidth() = 0;
    virtual int32_t getBackBufferHeight() = 0;
    virtual float getBackBufferScale() = 0;
    virtual int32_t getSafeInsetLeft() = 0;
    virtual int32_t getSafeInsetTop() = 0;
    virtual int32_t getSafeInsetBottom() = 0;
    virtual int32_t getSafeInsetRight() = 0;
    virtual int64_t getFrameId() = 0;
    virtual float getDeltaTime() = 0;
    virtual float getRawDeltaTime() = 0;
    virtual int32_t getFramesPerSecond() = 0;
    virtual GraphicsType getType() = 0;
    virtual GLVersion* getGLVersion() = 0;
    virtual float getPpiX() = 0;
    virtual float getPpiY() = 0;
    virtual float getPpcX() = 0;
    virtual float getPpcY() = 0;
    virtual float getDensity() = 0;
    virtual bool supportsDisplayModeChange() = 0;
    virtual Ref<Monitor> getPrimaryMonitor() = 0;
    virtual Ref<Monitor> getMonitor() = 0;
    virtual std::vector<Ref<Monitor>> getMonitors() = 0;
    virtual std::vector<Ref<DisplayMode>> getDisplayModes() = 0;
    virtual std::vector<Ref<DisplayMode>> getDisplayModes(Monitor* monitor) = 0;
    virtual Ref<DisplayMode> getDisplayMode() = 0;
    virtual Ref<DisplayMode> getDisplayMode(Monitor* monitor) = 0;
    virtual bool setFullscreenMode(DisplayMode* displayMode) = 0;
    virtual bool setWindowedMode(int32_t width, int32_t height) = 0;
    virtual void setTitle(const String& title) = 0;
    virtual void setUndecorated(bool undecorated) = 0;
    virtual void setResizable(bool resizable) = 0;
    virtual void setVSync(bool vsync) = 0;
    virtual void setForegroundFPS(int32_t fps) = 0;
    virtual BufferFormat* getBufferFormat() = 0;
    virtual bool supportsExtension(const String& extension) = 0;
    virtual void setContinuousRendering(bool isContinuous) = 0;
    virtual bool isContinuousRendering() = 0;
    // Any thread.
    virtual void requestRendering() = 0;
    virtual bool isFullscreen() = 0;
    virtual Ref<Cursor> newCursor(graphics::Pixmap* pixmap, int32_t xHotspot, int32_t yHotspot) = 0;
    virtual void setCursor(Cursor* cursor) = 0;
    virtual void setSystemCursor(Cursor::SystemCursor systemCursor) = 0;
};

// Supplies defaults that hold for a typical backend and leaves the rest of Graphics abstract.
class AbstractGraphics : public Graphics {
public:
    // Both times are the same here, so a backend that smooths or limits getDeltaTime has to
    // override this one to report the unaltered value.
    float getRawDeltaTime() override { return getDeltaTime(); }
    // 1 at 160 pixels per inch; zero, negative, infinite and NaN densities give 1.
    float getDensity() override;
    float getBackBufferScale() override {
        // Converted before dividing, as integer division would lose the fraction: 1536 over 1024
        // is 1.5, not 1. Only the widths count, and getWidth must not be zero for a finite result.
        return static_cast<float>(getBackBufferWidth()) / static_cast<float>(getWidth());
    }
};

}  // namespace ruv::backend
