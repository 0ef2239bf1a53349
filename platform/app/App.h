#pragma once
// Stand-ins for the system's application object and its delegate callbacks, the
// window, the GL view and its view controller, and the display link that drives
// update and draw. Backed by SDL events and one SDL window; no SDL types here.
//
// Everything here runs on the main thread, except Application::wake and
// ViewController::setPaused, which any thread may call.

#include "platform/device/Device.h"
#include "platform/gl/Context.h"
#include "platform/input/Input.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace platform::app {

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
};

class Application;
class ViewController;

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching(Application& app) = 0;
    virtual void didBecomeActive(Application&) {}
    virtual void willEnterForeground(Application&) {}
    virtual void willResignActive(Application&) {}
    virtual void willTerminate(Application&) {}
};

class Window {
public:
    explicit Window(Rect bounds);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Rect bounds() const { return bounds_; }
    void makeKeyAndVisible();
    bool isVisible() const { return visible_; }
    // The root view controller appears (will-appear, layout, did-appear) when the
    // window is visible.
    void setRootViewController(ViewController* controller);
    ViewController* rootViewController() const { return root_; }

    // The event pump reports a new drawable size (pixels).
    void resizeTo(double widthPoints, double heightPoints);

private:
    Rect bounds_;
    bool visible_ = false;
    ViewController* root_ = nullptr;
};

class View;

class ViewDelegate {
public:
    virtual ~ViewDelegate() = default;
    virtual void draw(View& view, Rect rect) = 0;
};

// The GL view: the drawable, the touch callbacks and the safe area.
class View {
public:
    View(Rect frame, gl::Context* context);
    virtual ~View() = default;

    Rect frame() const { return frame_; }
    void setFrame(Rect f) { frame_ = f; }
    gl::Context* context() const { return context_; }
    void setDelegate(ViewDelegate* d) { delegate_ = d; }
    gl::DrawableFormat drawableFormat;
    bool multipleTouchEnabled = false;
    // Safe-area insets in points, from the configured device.
    device::Insets safeAreaInsets() const;

    // Makes the context current and has the delegate draw.
    void display();

    virtual void touchesBegan(const input::TouchSet&) {}
    virtual void touchesMoved(const input::TouchSet&) {}
    virtual void touchesEnded(const input::TouchSet&) {}
    virtual void touchesCancelled(const input::TouchSet&) {}

    // Subviews are only kept (the hidden text field).
    void addSubview(input::TextField* field) { subviews_.push_back(field); }

private:
    Rect frame_;
    gl::Context* context_;
    ViewDelegate* delegate_ = nullptr;
    std::vector<input::TextField*> subviews_;
};

class ViewControllerDelegate {
public:
    virtual ~ViewControllerDelegate() = default;
    virtual void update(ViewController& controller) = 0;
    virtual void willPause(ViewController& controller, bool paused) = 0;
};

// The GL view controller: unless paused, update then draw once per refresh.
class ViewController {
public:
    ViewController() = default;
    virtual ~ViewController();

    View* view() const { return view_; }
    void setView(View* v) { view_ = v; }
    void setDelegate(ViewControllerDelegate* d) { delegate_ = d; }
    ViewControllerDelegate* delegate() const { return delegate_; }
    void setPreferredFramesPerSecond(int32_t fps) { fps_ = fps; }
    int32_t preferredFramesPerSecond() const { return fps_; }
    // Any thread may pause or unpause; the loop wakes up.
    void setPaused(bool paused);
    bool isPaused() const { return paused_.load(std::memory_order_acquire); }

    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewDidLayoutSubviews() {}
    virtual uint32_t supportedInterfaceOrientations() { return 0; }
    virtual bool shouldAutorotate() { return true; }
    virtual uint32_t preferredScreenEdgesDeferringSystemGestures() { return 0; }
    virtual bool prefersStatusBarHidden() { return true; }
    virtual bool prefersHomeIndicatorAutoHidden() { return false; }
    virtual void pressesBegan(const input::PressSet&) {}
    virtual void pressesEnded(const input::PressSet&) {}

private:
    View* view_ = nullptr;
    ViewControllerDelegate* delegate_ = nullptr;
    int32_t fps_ = 30;
    std::atomic<bool> paused_{false};
};

// The application object and its run loop.
class Application {
public:
    static Application& shared();

    // Launches the delegate and runs frames until quit; the process's main.
    int run(ApplicationDelegate& delegate);

    // The run loop in pieces, for harnesses:
    // launch, show the root view controller and become active.
    bool launch(ApplicationDelegate& delegate);
    // Handles pending events; then, unless the view controller is paused, one
    // update and one draw. False once the application has terminated.
    bool stepFrame();
    void resignActive();
    void becomeActive();
    // Resigns if active, then the termination callback; the loop ends.
    void terminate();
    // Frees the window and the GL state after termination.
    void shutdown();

    bool isRunning() const { return running_; }
    bool isActive() const { return active_; }
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Any thread: wakes a loop that waits for events.
    void wake();
    // Any thread: asks the loop to end as a quit event would. A quit (this, a closed
    // window, SDL's quit event) that comes before the first frame waits for it.
    void requestQuit();
    // The process's first call: SIGINT and SIGTERM from then on are a quit request (the
    // orderly end, status 0), at any moment of the start. A signal the parent had
    // ignored stays ignored.
    static void installQuitSignals();

    // Called after each draw, before the frame is shown (tests read pixels here).
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
    // Whether run() paces frames to the view controller's rate.
    void setPacing(bool pacing) { pacing_ = pacing; }

    // The application object's own properties.
    void setIdleTimerDisabled(bool disabled);
    bool isIdleTimerDisabled() const;
    Rect statusBarFrame() const;
    device::Orientation statusBarOrientation() const;
    Window* keyWindow() const { return keyWindow_; }
    void setKeyWindow(Window* w) { keyWindow_ = w; }
    ApplicationDelegate* delegate() const { return delegate_; }
    uint64_t frameCount() const { return frames_; }

private:
    Application() = default;
    void pumpEvents();
    void handleEvent(const void* event);
    bool firstFrameShown() const;
    void quitWhenShown();

    ApplicationDelegate* delegate_ = nullptr;
    Window* keyWindow_ = nullptr;
    std::thread::id mainThread_ = std::this_thread::get_id();
    bool running_ = false;
    bool active_ = false;
    bool pacing_ = true;
    uint64_t frames_ = 0;
    std::function<void()> frameObserver_;
    std::atomic<bool> quitRequested_{false};
};

}  // namespace platform::app
