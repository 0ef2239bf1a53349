#include "platform/app/App.h"

#include "platform/app/NativeWindow.h"
#include "platform/foundation/Foundation.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace platform::app {

namespace {
// Set by the quit signals' handler: a lock-free flag is all a handler may touch. The
// loop looks at it at every pump (it waits at most 100 ms for events).
std::atomic<bool> quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onQuitSignal(int) { quitSignalled.store(true); }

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
    // A display smaller than the device gets a window it can hold, of the same shape
    // (an offscreen window has no display to fit).
    SDL_Rect usable;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool onScreen = driver && std::string(driver) != "offscreen";
    if (onScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (w > usable.w || h > usable.h)) {
        const double fit = std::min(double(usable.w) / w, double(usable.h) / h);
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= (key && key->isVisible()) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    s.window = SDL_CreateWindow("Velmoria", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    s.format = format;
    const bool shrunk = w != static_cast<int>(b.width * d.scale + 0.5) || h != static_cast<int>(b.height * d.scale + 0.5);
    if (s.window && key && shrunk) key->resizeTo(w / d.scale, h / d.scale);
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
// Event-pump state: the mouse's touches, fingers, held keys.
//
// The mouse stands in for fingers as on a phone simulator: the left button is one
// finger; with Alt (Option) held a second finger mirrors it about the centre of the
// window (pinch and spread towards and away from it, turn around it), and with Shift
// as well both move together; the right button sets a finger down where the pointer
// is and holds it there.
struct PumpState {
    bool mouseDown = false;
    double mouseX = 0, mouseY = 0;  // last position of the mouse touch, in points
    double pointerX = -1, pointerY = -1;  // where the pointer is, buttons or not
    bool mirrorDown = false;
    double centreX = 0, centreY = 0;  // the mirror's centre while its touches are down
    bool heldDown = false;
    double heldX = 0, heldY = 0;
    std::unordered_map<uint64_t, input::Touch> fingers;
    std::unordered_map<int32_t, std::u16string> heldChars;
    int32_t lastDown = -1;
    std::unordered_set<int32_t> swallowed;  // keys the text field took
    std::unordered_set<int32_t> modifiers;  // Alt and Shift keys held
};
PumpState& pump() {
    static PumpState p;
    return p;
}

constexpr uint64_t kMouseHandle = 1;
constexpr uint64_t kMirrorHandle = 2;
constexpr uint64_t kHeldHandle = 3;

uint64_t fingerHandle(SDL_TouchID t, SDL_FingerID f) {
    uint64_t h = (static_cast<uint64_t>(f) + 1) ^ (static_cast<uint64_t>(t) << 32);
    return h | (1ull << 63);  // never 0, never the mouse
}

bool isAlt(int32_t usage) { return usage == SDL_SCANCODE_LALT || usage == SDL_SCANCODE_RALT; }
bool isShift(int32_t usage) { return usage == SDL_SCANCODE_LSHIFT || usage == SDL_SCANCODE_RSHIFT; }
bool altHeld() {
    const auto& m = pump().modifiers;
    return m.count(SDL_SCANCODE_LALT) || m.count(SDL_SCANCODE_RALT);
}
bool shiftHeld() {
    const auto& m = pump().modifiers;
    return m.count(SDL_SCANCODE_LSHIFT) || m.count(SDL_SCANCODE_RSHIFT);
}

View* rootView() {
    Window* w = Application::shared().keyWindow();
    ViewController* vc = w ? w->rootViewController() : nullptr;
    return vc ? vc->view() : nullptr;
}

// The touches of one callback share its phase.
void deliver(const input::TouchSet& set) {
    View* v = rootView();
    if (!v || set.empty()) return;
    switch (set.front().phase) {
        case input::TouchPhase::Began: v->touchesBegan(set); break;
        case input::TouchPhase::Moved:
        case input::TouchPhase::Stationary: v->touchesMoved(set); break;
        case input::TouchPhase::Ended: v->touchesEnded(set); break;
        case input::TouchPhase::Cancelled: v->touchesCancelled(set); break;
    }
}
void deliver(const input::Touch& t) { deliver(input::TouchSet{t}); }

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

Rect windowBounds() {
    Window* w = Application::shared().keyWindow();
    return w ? w->bounds() : Rect{};
}

// The mirror of a point about the mirror's centre, kept inside the window.
void mirrorOf(double x, double y, double& mx, double& my) {
    const PumpState& p = pump();
    const Rect b = windowBounds();
    mx = std::clamp(2 * p.centreX - x, 0.0, std::max(0.0, b.width - 1));
    my = std::clamp(2 * p.centreY - y, 0.0, std::max(0.0, b.height - 1));
}

// The mirror finger joins the mouse's (both down in one callback when the button goes
// down with Alt held).
input::Touch beginMirror(double x, double y) {
    PumpState& p = pump();
    const Rect b = windowBounds();
    p.centreX = b.width / 2;
    p.centreY = b.height / 2;
    p.mirrorDown = true;
    double mx, my;
    mirrorOf(x, y, mx, my);
    return makeTouch(kMirrorHandle, input::TouchPhase::Began, mx, my);
}

input::Touch endMirror(input::TouchPhase phase) {
    PumpState& p = pump();
    p.mirrorDown = false;
    double mx, my;
    mirrorOf(p.mouseX, p.mouseY, mx, my);
    return makeTouch(kMirrorHandle, phase, mx, my);
}

void cancelAllTouches() {
    PumpState& p = pump();
    input::TouchSet set;
    if (p.mouseDown) set.push_back(makeTouch(kMouseHandle, input::TouchPhase::Cancelled, p.mouseX, p.mouseY));
    if (p.mirrorDown) set.push_back(endMirror(input::TouchPhase::Cancelled));
    if (p.heldDown) set.push_back(makeTouch(kHeldHandle, input::TouchPhase::Cancelled, p.heldX, p.heldY));
    p.mouseDown = p.heldDown = false;
    for (auto& [h, t] : p.fingers) {
        input::Touch c = t;
        c.phase = input::TouchPhase::Cancelled;
        c.timestampNanos = foundation::nanoTime();
        set.push_back(c);
    }
    p.fingers.clear();
    // Keys released elsewhere never report back here.
    p.modifiers.clear();
    deliver(set);
}

// Alt pressed or released while the left button is down: the mirror finger comes or goes.
void modifiersChanged() {
    PumpState& p = pump();
    if (!p.mouseDown) return;
    if (altHeld() && !p.mirrorDown)
        deliver(beginMirror(p.mouseX, p.mouseY));
    else if (!altHeld() && p.mirrorDown)
        deliver(endMirror(input::TouchPhase::Ended));
}

// The mouse's touches follow the pointer to (x, y), in points.
void mouseMoved(double x, double y) {
    PumpState& p = pump();
    const double dx = x - p.pointerX, dy = y - p.pointerY;
    const bool known = p.pointerX >= 0;
    p.pointerX = x;
    p.pointerY = y;
    if (!p.mouseDown) return;
    // With Shift as well the pair moves as one: the centre goes along.
    if (p.mirrorDown && shiftHeld() && known) {
        p.centreX += dx;
        p.centreY += dy;
    }
    p.mouseX = x;
    p.mouseY = y;
    input::TouchSet set{makeTouch(kMouseHandle, input::TouchPhase::Moved, x, y)};
    if (p.mirrorDown) {
        double mx, my;
        mirrorOf(x, y, mx, my);
        set.push_back(makeTouch(kMirrorHandle, input::TouchPhase::Moved, mx, my));
    }
    deliver(set);
}

// Where the mirror finger is (or would be), for the marker: false when Alt is not held.
bool markerAt(double& x, double& y) {
    const PumpState& p = pump();
    if (!altHeld() || p.pointerX < 0) return false;
    if (p.mirrorDown) {
        mirrorOf(p.mouseX, p.mouseY, x, y);
        return true;
    }
    const Rect b = windowBounds();
    x = std::clamp(b.width - p.pointerX, 0.0, std::max(0.0, b.width - 1));
    y = std::clamp(b.height - p.pointerY, 0.0, std::max(0.0, b.height - 1));
    return true;
}

// A small ringed square where the mirror finger is, drawn over the frame by clearing
// scissored rectangles (no shader, no buffer): every GL state it touches is put back.
void drawMarker(View& view) {
    double x, y;
    gl::Context* context = view.context();
    const Rect b = windowBounds();
    if (!context || b.width <= 0 || b.height <= 0 || !markerAt(x, y)) return;
    const double sx = context->drawableWidth() / b.width, sy = context->drawableHeight() / b.height;
    const int32_t px = static_cast<int32_t>(x * sx), py = context->drawableHeight() - static_cast<int32_t>(y * sy);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint box[4];
    GLfloat clear[4];
    GLboolean mask[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const int32_t outer = static_cast<int32_t>(8 * sx + 0.5), inner = static_cast<int32_t>(5 * sx + 0.5);
    glScissor(px - outer, py - outer, 2 * outer, 2 * outer);
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(px - inner, py - inner, 2 * inner, 2 * inner);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(box[0], box[1], box[2], box[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (!scissor) glDisable(GL_SCISSOR_TEST);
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
            drawMarker(*v);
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
    if (gl::Context* context = gl::Context::current()) context->releaseDrawable();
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

void Application::installQuitSignals() {
    for (int sig : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        if (::sigaction(sig, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(sig, &action, nullptr);
    }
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

bool Application::firstFrameShown() const {
    // A system never ends an application before its first display: the application
    // object is made on it. A controller that draws nothing has nothing to wait for.
    ViewController* vc = keyWindow_ ? keyWindow_->rootViewController() : nullptr;
    return frames_ > 0 || !vc || vc->isPaused();
}

void Application::quitWhenShown() {
    if (firstFrameShown())
        terminate();
    else
        quitRequested_.store(true);
}

void Application::pumpEvents() {
    if (quitSignalled.exchange(false)) quitRequested_.store(true);
    if (firstFrameShown() && quitRequested_.exchange(false)) {
        terminate();
        return;
    }
    SDL_Event e;
    while (running_ && SDL_PollEvent(&e)) handleEvent(&e);
    if (quitSignalled.exchange(false)) quitRequested_.store(true);
    if (firstFrameShown() && quitRequested_.exchange(false)) terminate();
}

void Application::handleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    PumpState& p = pump();
    const double s = device::current().scale;
    switch (e.type) {
        case SDL_QUIT: quitWhenShown(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: cancelAllTouches(); break;
                // Closing the one window ends the game.
                case SDL_WINDOWEVENT_CLOSE: quitWhenShown(); break;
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
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const double x = e.button.x / s, y = e.button.y / s;
            p.pointerX = x;
            p.pointerY = y;
            if (e.button.button == SDL_BUTTON_RIGHT && !p.heldDown) {
                p.heldDown = true;
                p.heldX = x;
                p.heldY = y;
                deliver(makeTouch(kHeldHandle, input::TouchPhase::Began, x, y));
            }
            if (e.button.button != SDL_BUTTON_LEFT || p.mouseDown) break;
            p.mouseDown = true;
            p.mouseX = x;
            p.mouseY = y;
            input::TouchSet set{makeTouch(kMouseHandle, input::TouchPhase::Began, x, y)};
            if (altHeld()) set.push_back(beginMirror(x, y));
            deliver(set);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouseMoved(e.motion.x / s, e.motion.y / s);
            break;
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const double x = e.button.x / s, y = e.button.y / s;
            if (e.button.button == SDL_BUTTON_RIGHT && p.heldDown) {
                p.heldDown = false;
                deliver(makeTouch(kHeldHandle, input::TouchPhase::Ended, p.heldX, p.heldY));
            }
            if (e.button.button != SDL_BUTTON_LEFT || !p.mouseDown) break;
            p.mouseDown = false;
            p.mouseX = p.pointerX = x;
            p.mouseY = p.pointerY = y;
            input::TouchSet set{makeTouch(kMouseHandle, input::TouchPhase::Ended, x, y)};
            if (p.mirrorDown) set.push_back(endMirror(input::TouchPhase::Ended));
            deliver(set);
            break;
        }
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
            if ((isAlt(usage) || isShift(usage)) && p.modifiers.insert(usage).second) modifiersChanged();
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
            if (p.modifiers.erase(usage)) modifiersChanged();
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
