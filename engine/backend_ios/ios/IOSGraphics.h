/*
 * Joins the platform's view callbacks to the engine's graphics interface. The graphics owns the
 * context, the view and the controller; the controller refers back to it for orientations and
 * layout passes. Many getters just return fields that the constructor, the frame loop or a layout
 * pass filled in earlier. Requests such as fullscreen, title or cursor changes are accepted but
 * have no effect here.
 */
#pragma once
// The graphics on the device: the GL context, the GL view and its view
// controller, the pixel density, and the frame loop (runnables, create on the
// first frame, frame time, input delivery, render).

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/ios/IOSApplicationConfiguration.h"
#include "engine/backend_ios/ios/IOSGLES.h"

#include "platform/app/App.h"
#include "platform/gl/Context.h"

#include <atomic>
#include <memory>

namespace ruv::backend {

class IOSApplication;
class IOSInput;
class IOSGraphics;

// The view controller: layout passes, orientation and status-bar questions, key presses.
class IOSUIViewController : public platform::app::ViewController {
public:
    IOSUIViewController(IOSApplication& app, IOSGraphics& graphics) : app(app), graphics(graphics) {}

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    uint32_t supportedInterfaceOrientations() override;
    // Rotation is always allowed; the orientation mask decides which positions it may reach.
    bool shouldAutorotate() override { return true; }
    uint32_t preferredScreenEdgesDeferringSystemGestures() override;
    void viewDidLayoutSubviews() override;
    bool prefersStatusBarHidden() override;
    bool prefersHomeIndicatorAutoHidden() override;
    void pressesBegan(const platform::input::PressSet& presses) override;
    void pressesEnded(const platform::input::PressSet& presses) override;

    // Plain references: the application and the graphics must outlive the controller, which the
    // graphics itself owns.
    IOSApplication& app;
    IOSGraphics& graphics;
};

class IOSGraphics : public AbstractGraphics {
public:
    class IOSDisplayMode : public DisplayMode {
    public:
        IOSDisplayMode(int32_t width, int32_t height, int32_t refreshRate, int32_t bitsPerPixel)
            : DisplayMode(width, height, refreshRate, bitsPerPixel) {}
    };
    class IOSMonitor : public Monitor {
    public:
        IOSMonitor(int32_t virtualX, int32_t virtualY, String name) : Monitor(virtualX, virtualY, std::move(name)) {}
    };

    IOSGraphics(IOSApplication& app, const IOSApplicationConfiguration& config, IOSInput& input, bool useGL30);
    // Defined in the source file, where IOSViewDelegate is complete; its unique_ptr could not be
    // destroyed with only the declaration below.
    ~IOSGraphics() override;

    float getDensity() override { return density; }
    float getBackBufferScale() override;
    void resume();
    void pause();
    void draw(platform::app::View& view, platform::app::Rect rect);
    void makeCurrent();
    void update(platform::app::ViewController& viewController);
    void willPause(platform::app::ViewController&, bool) {}
    GL20* getGL20() override { return gl20.get(); }
    void setGL20(GL20* gl) override;
    // Tells which binding is in use: gl30 stays null when ES 3 wasn't asked for or its context
    // couldn't be made.
    bool isGL30Available() override { return !gl30.isNull(); }
    GL30* getGL30() override { return gl30.get(); }
    void setGL30(GL30* gl) override;
    int32_t getWidth() override;
    int32_t getHeight() override;
    int32_t getBackBufferWidth() override { return screenBounds.backBufferWidth; }
    int32_t getBackBufferHeight() override { return screenBounds.backBufferHeight; }
    float getDeltaTime() override { return deltaTime; }
    int32_t getFramesPerSecond() override { return fps; }
    GraphicsType getType() override { return GraphicsType::iOSGL; }
    GLVersion* getGLVersion() override { return glVersion.get(); }
    float getPpiX() override { return ppiX; }
    float getPpiY() override { return ppiY; }
    float getPpcX() override { return ppcX; }
    float getPpcY() override { return ppcY; }
    bool supportsDisplayModeChange() override { return false; }
    // The current mode is the only one offered, built anew on each call.
    std::vector<Ref<DisplayMode>> getDisplayModes() override { return {getDisplayMode()}; }
    Ref<DisplayMode> getDisplayMode() override;
    Ref<Monitor> getPrimaryMonitor() override { return make<IOSMonitor>(0, 0, u"Primary Monitor"); }
    Ref<Monitor> getMonitor() override { return getPrimaryMonitor(); }
    std::vector<Ref<Monitor>> getMonitors() override { return {getPrimaryMonitor()}; }
    std::vector<Ref<DisplayMode>> getDisplayModes(Monitor*) override { return getDisplayModes(); }
    Ref<DisplayMode> getDisplayMode(Monitor*) override { return getDisplayMode(); }
    void updateSafeInsets();
    int32_t getSafeInsetLeft() override { return safeInsetLeft; }
    int32_t getSafeInsetTop() override { return safeInsetTop; }
    int32_t getSafeInsetBottom() override { return safeInsetBottom; }
    int32_t getSafeInsetRight() override { return safeInsetRight; }
    // Both mode changes report failure by returning false, in line with supportsDisplayModeChange.
    bool setFullscreenMode(DisplayMode*) override { return false; }
    bool setWindowedMode(int32_t, int32_t) override { return false; }
    void setTitle(const String&) override {}
    void setUndecorated(bool) override {}
    void setResizable(bool) override {}
    void setVSync(bool) override {}
    void setForegroundFPS(int32_t fps) override;
    BufferFormat* getBufferFormat() override { return bufferFormat.get(); }
    bool supportsExtension(const String& extension) override;
    void setContinuousRendering(bool isContinuous) override;
    bool isContinuousRendering() override { return isContinuous.load(); }
    void requestRendering() override;
    bool isFullscreen() override { return true; }
    int64_t getFrameId() override { return frameId; }
    // There are no custom cursors, so callers must be ready for null.
    Ref<Cursor> newCursor(graphics::Pixmap*, int32_t, int32_t) override { return nullptr; }
    void setCursor(Cursor*) override {}
    void setSystemCursor(Cursor::SystemCursor) override {}

    // The layout pass of the view controller.
    void layout();
    // The orientation mask of the configuration for this device.
    uint32_t supportedOrientations() const;

    IOSApplication& app;
    // A copy, so later changes to the caller's configuration don't reach the graphics. The view
    // controller reads the application's own one instead.
    IOSApplicationConfiguration config;
    IOSInput& input;
    // Declared before the view, which gets its raw pointer. Members are destroyed in reverse
    // order, so the context outlives the view.
    std::unique_ptr<platform::gl::Context> context;
    Ref<GL20> gl20;
    Ref<GL30> gl30;
    Ref<GLVersion> glVersion;
    std::unique_ptr<platform::app::View> view;
    // Declared after the view it shows, and so destroyed before it.
    std::unique_ptr<IOSUIViewController> viewController;
    // Holds the size both in logical units and in back buffer pixels; hdpiMode picks which pair
    // getWidth and getHeight return.
    IOSScreenBounds screenBounds;
    Ref<BufferFormat> bufferFormat;
    // Null until the first supportsExtension call, which fills it.
    String extensions;
    // In pixels or points, following hdpiMode like the width and height.
    int32_t safeInsetLeft = 0, safeInsetTop = 0, safeInsetRight = 0, safeInsetBottom = 0;
    float ppiX = 0, ppiY = 0, ppcX = 0, ppcY = 0, density = 1;
    // Nanoseconds, on the same clock as framesStart; deltaTime is in seconds.
    int64_t lastFrameTime = 0;
    float deltaTime = 0;
    int64_t framesStart = 0;
    // Frames drawn since framesStart; fps keeps the count of the last finished window.
    int32_t frames = 0;
    int32_t fps = 0;
    // Starts at -1 so that the first rendered frame has id 0.
    int64_t frameId = -1;
    // Set once create and the first resize have returned. Until then layout only stores bounds.
    bool created = false;
    std::atomic<bool> appPaused{false};
    // Set by resume and consumed by the next frame that is drawn.
    std::atomic<bool> resumed{false};
    std::atomic<bool> isContinuous{true};
    // Starts true so that the first update doesn't pause the loop, even with continuous rendering
    // off.
    std::atomic<bool> isFrameRequested{true};

private:
    class IOSViewDelegate;
    // Last on purpose to note: it is destroyed before the view and controller, which is why the
    // destructor clears their delegate pointers.
    std::unique_ptr<IOSViewDelegate> viewDelegate_;
};

}  // namespace ruv::backend
