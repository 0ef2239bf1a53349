#include "platform/app/App.h"

#include "platform/app/NativeWindow.h"
#include "platform/foundation/Foundation.h"

#include <SDL2/SDL.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace platform::app {

namespace {
// SDL's typed text (UTF-8) as the UTF-16 the text fields take, surrogate pairs and all.
std::u16string utf16Of(const char* utf8) {
    const char* to = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
    size_t bytes = std::strlen(utf8);
    char* converted = SDL_iconv_string(to, "UTF-8", utf8, bytes + 1);
    if (!converted) return {};
    std::u16string out;
    for (size_t i = 0; converted[i] || converted[i + 1]; i += 2) {
        char16_t unit;
        std::memcpy(&unit, converted + i, sizeof unit);
        out.push_back(unit);
    }
    SDL_free(converted);
    return out;
}
}  // namespace

// ---- the one SDL window ----------------------------------------------------

namespace native {
namespace {
struct State {
    std::atomic<bool> up{false};
    std::atomic<uint64_t> generation{1};
    SDL_Window* window = nullptr;
    gl::DrawableFormat format;
    Uint32 wakeEvent = 0;
    bool libraryHeld = false;
};
State& state() {
    static State* s = new State();  // leaked: other threads may wake the loop at exit
    return *s;
}
bool sameFormat(const gl::DrawableFormat& a, const gl::DrawableFormat& b) {
    return a.color == b.color && a.depth == b.depth && a.stencil == b.stencil && a.multisample == b.multisample;
}
}  // namespace

bool ensureVideo() {
    State& s = state();
    if (s.up.load()) return true;
    // Headless machines get the offscreen driver.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Real touchscreens report fingers; the mouse is a touch of its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        foundation::logLine(std::string("[error] platform: SDL video: ") + SDL_GetError());
        return false;
    }
    if (s.wakeEvent == 0) s.wakeEvent = SDL_RegisterEvents(1);
    // One reference for the whole process: the GL driver is never unloaded under
    // objects that outlive a session (and sessions in one test process reuse it).
    if (!s.libraryHeld) s.libraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    s.up.store(true);
    return true;
}

bool videoUp() { return state().up.load(); }

void* windowFor(const gl::DrawableFormat& format) {
    State& s = state();
    if (s.window && sameFormat(s.format, format)) return s.window;
    if (s.window) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    const device::DeviceConfig& d = device::current();
    Window* key = Application::shared().keyWindow();
    Rect b = key ? key->bounds() : Rect{0, 0, d.widthPoints, d.heightPoints};
    int w = static_cast<int>(b.width * d.scale + 0.5);
    int h = static_cast<int>(b.height * d.scale + 0.5);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= (key && key->isVisible()) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    s.window = SDL_CreateWindow("Velmoria", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    s.format = format;
    return s.window;
}

void* window() { return state().window; }

uint64_t generation() { return state().generation.load(); }

void shutdown() {
    State& s = state();
    if (!s.up.load()) return;
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.generation.fetch_add(1);
    // Video stays up for the process; pending events of the session are dropped.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}
}  // namespace native

// ---- window, view, view controller ----------------------------------------

Window::Window(Rect bounds) : bounds_(bounds) {}

Window::~Window() {
    if (Application::shared().keyWindow() == this) Application::shared().setKeyWindow(nullptr);
}

void Window::makeKeyAndVisible() {
    visible_ = true;
    Application::shared().setKeyWindow(this);
    if (auto* w = static_cast<SDL_Window*>(native::window())) SDL_ShowWindow(w);
}

void Window::setRootViewController(ViewController* controller) {
    root_ = controller;
    if (controller && visible_ && Application::shared().isRunning()) {
        controller->viewWillAppear(false);
        controller->viewDidLayoutSubviews();
        controller->viewDidAppear(false);
    }
}

void Window::resizeTo(double widthPoints, double heightPoints) {
    bounds_.width = widthPoints;
    bounds_.height = heightPoints;
    if (root_) {
        if (View* v = root_->view()) v->setFrame(Rect{0, 0, widthPoints, heightPoints});
        root_->viewDidLayoutSubviews();
    }
}

View::View(Rect frame, gl::Context* context) : frame_(frame), context_(context) {}

device::Insets View::safeAreaInsets() const { return device::current().safeArea; }

void View::display() {
    if (context_) gl::Context::setCurrent(context_);
    if (delegate_) delegate_->draw(*this, frame_);
}

ViewController::~ViewController() = default;

void ViewController::setPaused(bool paused) {
    bool was = paused_.exchange(paused, std::memory_order_acq_rel);
    if (was == paused) return;
    Application& app = Application::shared();
    if (app.isMainThread()) {
        if (delegate_) delegate_->willPause(*this, paused);
    }
    if (!paused) app.wake();
}

void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}

// ---- the application and its loop -----------------------------------------

namespace {
// Event-pump state: the mouse as one touch, fingers, held keys.
struct PumpState {
    bool mouseDown = false;
    double mouseX = 0, mouseY = 0;  // last position of the mouse touch, in points
    std::unordered_map<uint64_t, input::Touch> fingers;
    std::unordered_map<int32_t, std::u16string> heldChars;
    int32_t lastDown = -1;
    std::unordered_set<int32_t> swallowed;  // keys the text field took
};
PumpState& pump() {
    static PumpState p;
    return p;
}

constexpr uint64_t kMouseHandle = 1;

uint64_t fingerHandle(SDL_TouchID t, SDL_FingerID f) {
    uint64_t h = (static_cast<uint64_t>(f) + 1) ^ (static_cast<uint64_t>(t) << 32);
    return h | (1ull << 63);  // never 0, never the mouse
}

View* rootView() {
    Window* w = Application::shared().keyWindow();
    ViewController* vc = w ? w->rootViewController() : nullptr;
    return vc ? vc->view() : nullptr;
}

void deliver(const input::Touch& t) {
    View* v = rootView();
    if (!v) return;
    input::TouchSet set{t};
    switch (t.phase) {
        case input::TouchPhase::Began: v->touchesBegan(set); break;
        case input::TouchPhase::Moved:
        case input::TouchPhase::Stationary: v->touchesMoved(set); break;
        case input::TouchPhase::Ended: v->touchesEnded(set); break;
        case input::TouchPhase::Cancelled: v->touchesCancelled(set); break;
    }
}

input::Touch makeTouch(uint64_t handle, input::TouchPhase phase, double xPoints, double yPoints) {
    input::Touch t;
    t.handle = handle;
    t.phase = phase;
    t.x = xPoints;
    t.y = yPoints;
    t.timestampNanos = foundation::nanoTime();
    t.force = 1.0;
    return t;
}

void cancelAllTouches() {
    PumpState& p = pump();
    if (p.mouseDown) {
        p.mouseDown = false;
        deliver(makeTouch(kMouseHandle, input::TouchPhase::Cancelled, p.mouseX, p.mouseY));
    }
    for (auto& [h, t] : p.fingers) {
        input::Touch c = t;
        c.phase = input::TouchPhase::Cancelled;
        c.timestampNanos = foundation::nanoTime();
        deliver(c);
    }
    p.fingers.clear();
}

void deliverPress(bool down, int32_t usage) {
    Window* w = Application::shared().keyWindow();
    ViewController* vc = w ? w->rootViewController() : nullptr;
    if (!vc) return;
    input::Press press;
    input::Key key;
    key.usage = usage;
    if (!down) {
        auto it = pump().heldChars.find(usage);
        if (it != pump().heldChars.end()) key.characters = it->second;
    }
    press.key = key;
    input::PressSet set{press};
    if (down)
        vc->pressesBegan(set);
    else
        vc->pressesEnded(set);
}
}  // namespace

Application& Application::shared() {
    static Application* a = new Application();  // leaked on purpose (see conventions)
    return *a;
}

bool Application::launch(ApplicationDelegate& delegate) {
    if (!native::ensureVideo()) return false;
    mainThread_ = std::this_thread::get_id();
    delegate_ = &delegate;
    quitRequested_.store(false);
    pump() = PumpState{};
    frames_ = 0;
    if (!delegate.didFinishLaunching(*this)) return false;
    running_ = true;
    if (keyWindow_ && keyWindow_->isVisible()) {
        if (ViewController* vc = keyWindow_->rootViewController()) {
            vc->viewWillAppear(false);
            vc->viewDidLayoutSubviews();
            vc->viewDidAppear(false);
        }
    }
    becomeActive();
    return true;
}

bool Application::stepFrame() {
    if (!running_) return false;
    pumpEvents();
    if (!running_) return false;
    input::AlertController::answerPending();
    ViewController* vc = keyWindow_ ? keyWindow_->rootViewController() : nullptr;
    if (vc && !vc->isPaused()) {
        if (vc->delegate()) vc->delegate()->update(*vc);
        // An update that pauses the controller ends the frame: nothing is drawn.
        View* v = vc->isPaused() ? nullptr : vc->view();
        if (v) {
            v->display();
            if (frameObserver_) frameObserver_();
            if (v->context()) v->context()->present();
        }
        frames_++;
    }
    return running_;
}

void Application::resignActive() {
    if (!running_ || !active_) return;
    active_ = false;
    if (delegate_) delegate_->willResignActive(*this);
    // The view controller stops drawing while the application is inactive.
    if (keyWindow_ && keyWindow_->rootViewController()) keyWindow_->rootViewController()->setPaused(true);
}

void Application::becomeActive() {
    if (!running_ || active_) return;
    active_ = true;
    if (delegate_) delegate_->didBecomeActive(*this);
    if (keyWindow_ && keyWindow_->rootViewController()) keyWindow_->rootViewController()->setPaused(false);
}

void Application::terminate() {
    if (!running_) return;
    resignActive();
    if (delegate_) delegate_->willTerminate(*this);
    running_ = false;
}

void Application::shutdown() {
    running_ = false;
    active_ = false;
    delegate_ = nullptr;
    frameObserver_ = nullptr;
    pump() = PumpState{};
    native::shutdown();
}

void Application::wake() {
    if (!native::videoUp()) return;
    SDL_Event e{};
    e.type = native::state().wakeEvent;
    SDL_PushEvent(&e);
}

void Application::requestQuit() {
    quitRequested_.store(true);
    wake();
}

int Application::run(ApplicationDelegate& delegate) {
    if (!launch(delegate)) {
        shutdown();
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    while (running_) {
        ViewController* vc = keyWindow_ ? keyWindow_->rootViewController() : nullptr;
        if (!vc || vc->isPaused()) SDL_WaitEventTimeout(nullptr, 100);
        auto start = Clock::now();
        stepFrame();
        if (pacing_ && running_ && vc && !vc->isPaused()) {
            int fps = vc->preferredFramesPerSecond() > 0 ? vc->preferredFramesPerSecond() : 60;
            auto next = start + std::chrono::nanoseconds(1000000000LL / fps);
            auto now = Clock::now();
            if (next > now) {
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
                SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
            }
        }
    }
    shutdown();
    return 0;
}

void Application::pumpEvents() {
    if (quitRequested_.exchange(false)) {
        terminate();
        return;
    }
    SDL_Event e;
    while (running_ && SDL_PollEvent(&e)) handleEvent(&e);
    if (quitRequested_.exchange(false)) terminate();
}

void Application::handleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    PumpState& p = pump();
    const double s = device::current().scale;
    switch (e.type) {
        case SDL_QUIT: terminate(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: cancelAllTouches(); break;
                case SDL_WINDOWEVENT_MINIMIZED: resignActive(); break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (!active_) {
                        if (delegate_) delegate_->willEnterForeground(*this);
                        becomeActive();
                    }
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (keyWindow_) keyWindow_->resizeTo(e.window.data1 / s, e.window.data2 / s);
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || p.mouseDown) break;
            p.mouseDown = true;
            p.mouseX = e.button.x / s;
            p.mouseY = e.button.y / s;
            deliver(makeTouch(kMouseHandle, input::TouchPhase::Began, p.mouseX, p.mouseY));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !p.mouseDown) break;
            p.mouseX = e.motion.x / s;
            p.mouseY = e.motion.y / s;
            deliver(makeTouch(kMouseHandle, input::TouchPhase::Moved, p.mouseX, p.mouseY));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !p.mouseDown) break;
            p.mouseDown = false;
            deliver(makeTouch(kMouseHandle, input::TouchPhase::Ended, e.button.x / s, e.button.y / s));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Rect b = keyWindow_ ? keyWindow_->bounds() : Rect{};
            uint64_t h = fingerHandle(e.tfinger.touchId, e.tfinger.fingerId);
            input::TouchPhase phase = e.type == SDL_FINGERDOWN   ? input::TouchPhase::Began
                                      : e.type == SDL_FINGERUP ? input::TouchPhase::Ended
                                                               : input::TouchPhase::Moved;
            bool known = p.fingers.count(h) != 0;
            if ((phase == input::TouchPhase::Began) == known) break;  // unmatched report
            input::Touch t = makeTouch(h, phase, e.tfinger.x * b.width, e.tfinger.y * b.height);
            if (phase == input::TouchPhase::Ended)
                p.fingers.erase(h);
            else
                p.fingers[h] = t;
            deliver(t);
            break;
        }
        case SDL_KEYDOWN: {
            int32_t usage = e.key.keysym.scancode;
            input::TextField* field = input::TextField::firstResponder();
            if (field && (usage == SDL_SCANCODE_RETURN || usage == SDL_SCANCODE_BACKSPACE)) {
                // The focused text field takes Return and Backspace, repeats included.
                p.swallowed.insert(usage);
                if (usage == SDL_SCANCODE_RETURN)
                    field->typeReturn();
                else
                    field->typeBackspace();
                break;
            }
            if (e.key.repeat) break;  // one press per hold
            p.heldChars[usage].clear();
            p.lastDown = usage;
            deliverPress(true, usage);
            break;
        }
        case SDL_KEYUP: {
            int32_t usage = e.key.keysym.scancode;
            if (p.swallowed.erase(usage)) break;
            deliverPress(false, usage);
            p.heldChars.erase(usage);
            if (p.lastDown == usage) p.lastDown = -1;
            break;
        }
        case SDL_TEXTINPUT: {
            std::u16string text = utf16Of(e.text.text);
            if (p.lastDown >= 0) p.heldChars[p.lastDown] += text;
            if (input::TextField* field = input::TextField::firstResponder()) field->typeText(text);
            break;
        }
        default: break;
    }
}

void Application::setIdleTimerDisabled(bool disabled) { foundation::setIdleTimerDisabled(disabled); }
bool Application::isIdleTimerDisabled() const { return foundation::isIdleTimerDisabled(); }

Rect Application::statusBarFrame() const {
    const device::DeviceConfig& d = device::current();
    if (d.statusBarHeight <= 0) return Rect{};
    return Rect{0, 0, keyWindow_ ? keyWindow_->bounds().width : d.widthPoints, d.statusBarHeight};
}

device::Orientation Application::statusBarOrientation() const { return device::current().orientation; }

}  // namespace platform::app
