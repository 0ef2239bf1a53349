/*
 * Sets up OpenGL ES, the view and its controller, then runs the frame loop from their callbacks.
 * The update callback runs queued runnables and may pause the loop; the draw callback creates the
 * application on its first call, then delivers input and renders. A layout pass stores new screen
 * bounds and, once the application exists, tells it of a changed size. These three make the
 * context current before they reach GL or application code. The pause and request flags are
 * atomics because rendering may be requested from other threads.
 */
#include "engine/backend_ios/ios/IOSGraphics.h"

#include "engine/backend_ios/core/PixelWrites.h"

#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/IOSApplication.h"
#include "engine/backend_ios/ios/IOSInput.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include "platform/device/Device.h"
#include "platform/foundation/Foundation.h"

namespace ruv::backend {

namespace {
const String TAG = u"IOSGraphics";

constexpr int32_t GL_VENDOR_ = 0x1F00;
constexpr int32_t GL_RENDERER_ = 0x1F01;
constexpr int32_t GL_VERSION_ = 0x1F02;
constexpr int32_t GL_EXTENSIONS_ = 0x1F03;

// The GL view: hands touches to input and drawing to the graphics.
class IOSGLView : public platform::app::View {
public:
    IOSGLView(platform::app::Rect frame, platform::gl::Context* context, IOSApplication& app, IOSInput& input)
        : View(frame, context), app_(app), input_(input) {}
    void touchesBegan(const platform::input::TouchSet& t) override { forward(t); }
    void touchesMoved(const platform::input::TouchSet& t) override { forward(t); }
    void touchesEnded(const platform::input::TouchSet& t) override { forward(t); }
    void touchesCancelled(const platform::input::TouchSet& t) override { forward(t); }

private:
    // The four touch callbacks pass their set on unchanged. Only the engine's runtime exception is
    // caught here; other exceptions leave through the platform's callback.
    void forward(const platform::input::TouchSet& touches) {
        try {
            input_.onTouch(touches);
        } catch (const RuvRuntimeException& e) {
            // A 21st finger: the rest of the set is dropped, the application goes on.
            app_.error(u"IOSInput", e.getMessage());
        }
    }
    IOSApplication& app_;
    IOSInput& input_;
};
}  // namespace

// One object serves as delegate of both the view and the controller, and passes their calls to the
// graphics. It holds a plain reference, so it must not be called once the graphics is gone.
class IOSGraphics::IOSViewDelegate : public platform::app::ViewDelegate, public platform::app::ViewControllerDelegate {
public:
    explicit IOSViewDelegate(IOSGraphics& g) : g_(g) {}
    void draw(platform::app::View& view, platform::app::Rect rect) override { g_.draw(view, rect); }
    void update(platform::app::ViewController& vc) override { g_.update(vc); }
    void willPause(platform::app::ViewController& vc, bool paused) override { g_.willPause(vc, paused); }

private:
    IOSGraphics& g_;
};

IOSGraphics::IOSGraphics(IOSApplication& a, const IOSApplicationConfiguration& c, IOSInput& in, bool useGL30)
    : app(a), config(c), input(in) {
    // Comes first because the view's frame is built from these bounds.
    screenBounds = app.computeBounds();

    platform::gl::DrawableFormat format{config.colorFormat, config.depthFormat, config.stencilFormat,
                                        config.multisample};
    // Tries ES 3 first if asked. On success gl20 and gl30 share one object, since the ES 3 binding
    // also serves as the ES 2 one; on failure the context stays null and the next block falls back
    // to ES 2.
    if (useGL30) {
        context = platform::gl::Context::create(platform::gl::Api::ES3, format);
        if (context) {
            Ref<IOSGLES30> gl = make<IOSGLES30>();
            gl30 = gl;
            gl20 = gl;
        } else if (Ruv::app) {
            Ruv::app->log(u"IOGraphics", u"OpenGL ES 3.0 not supported, falling back on 2.0");
        }
    }
    if (!context) {
        context = platform::gl::Context::create(platform::gl::Api::ES2, format);
        // Without an ES 2 context there is nothing left to try, so construction fails.
        if (!context) throw RuvRuntimeException(u"Couldn't create an OpenGL ES context");
        gl20 = make<IOSGLES20>();
        gl30 = nullptr;
    }

    // The delegate is made before the view and controller that receive its raw pointer.
    viewDelegate_ = std::make_unique<IOSViewDelegate>(*this);
    view = std::make_unique<IOSGLView>(platform::app::Rect{0, 0, static_cast<double>(screenBounds.width),
                                                            static_cast<double>(screenBounds.height)},
                                       context.get(), app, input);
    view->setDelegate(viewDelegate_.get());
    view->drawableFormat = format;
    view->multipleTouchEnabled = true;

    viewController = app.createUIViewController(*this);
    viewController->setView(view.get());
    viewController->setDelegate(viewDelegate_.get());
    viewController->setPreferredFramesPerSecond(config.preferredFramesPerSecond);

    // RGB565 gives 5, 6, 5 and 0 bits, 16 per pixel in getDisplayMode; other colour formats are
    // reported as 8 bits per channel, 32 in all. Depth, stencil and samples fall back to 0 for
    // formats not matched here.
    bool rgb565 = config.colorFormat == platform::gl::ColorFormat::RGB565;
    int32_t depth = config.depthFormat == platform::gl::DepthFormat::Bits16   ? 16
                    : config.depthFormat == platform::gl::DepthFormat::Bits24 ? 24
                                                                              : 0;
    bufferFormat = make<BufferFormat>(rgb565 ? 5 : 8, rgb565 ? 6 : 8, rgb565 ? 5 : 8, rgb565 ? 0 : 8, depth,
                                      config.stencilFormat == platform::gl::StencilFormat::Bits8 ? 8 : 0,
                                      config.multisample == platform::gl::Multisample::X4 ? 4 : 0, false);

    String machine = HWMachine::getMachineString();
    int32_t ppi;
    // An unknown machine is not fatal: its identifier is logged and the density is guessed, so the
    // application still starts.
    if (Ref<IOSDevice> device = config.knownDevices.get(machine)) {
        ppi = device->ppi;
    } else {
        app.error(TAG, u"Machine ID: " + machine +
                           u" not found, please report to the engine's maintainers the machine ID and the device's "
                           u"pixels per inch");
        ppi = app.guessUnknownPpi();
    }
    // Density is relative to 160 pixels per inch, and an inch is 2.54 cm. A 326 ppi screen gets a
    // density of about 2.04 and about 128.3 pixels per centimetre.
    density = static_cast<float>(ppi) / 160.0f;
    ppiX = ppiY = static_cast<float>(ppi);
    ppcX = ppcY = static_cast<float>(ppi) / 2.54f;
    app.debug(TAG, u"Display: ppi=" + num::toString(ppi) + u", density=" + num::toString(density));

    // Both clocks start here, so the first frame's delta time runs from construction and includes
    // the time spent in create.
    lastFrameTime = framesStart = platform::foundation::nanoTime();
    appPaused.store(false);
}

// The delegate is the last member declared and so the first destroyed, while the view and
// controller still exist. Clearing their pointers first keeps them from calling a dead object.
IOSGraphics::~IOSGraphics() {
    if (viewController) viewController->setDelegate(nullptr);
    if (view) view->setDelegate(nullptr);
}

float IOSGraphics::getBackBufferScale() { return app.pixelsPerPoint; }

// Does nothing unless paused, so repeated calls don't notify twice. Lifecycle listeners hear of it
// before the application listener, and the resumed flag makes the next frame's delta time 0.
void IOSGraphics::resume() {
    if (!appPaused.load()) return;
    appPaused.store(false);
    app.forEachLifecycleListener([](LifecycleListener& l) { l.resume(); });
    resumed.store(true);
    app.listener->resume();
}

// The mirror of resume, with the same guard. The flag is set before the listeners run, so they
// already find the graphics paused.
void IOSGraphics::pause() {
    if (appPaused.load()) return;
    appPaused.store(true);
    app.forEachLifecycleListener([](LifecycleListener& l) { l.pause(); });
    app.listener->pause();
}

void IOSGraphics::draw(platform::app::View&, platform::app::Rect) {
    makeCurrent();
    // Applies the last viewport the application set again on each draw, ahead of the application's
    // own code.
    IOSGLES20::Viewport vp = IOSGLES20::viewport();
    gl20->glViewport(vp.x, vp.y, vp.width, vp.height);

    // Creation waits for the first draw, when the context is current. The version and insets are
    // filled in before create so that the listener can query them, and resize follows with the
    // size in the configured units.
    if (!created) {
        gl20->glViewport(0, 0, screenBounds.backBufferWidth, screenBounds.backBufferHeight);
        String version = gl20->glGetString(GL_VERSION_);
        String vendor = gl20->glGetString(GL_VENDOR_);
        String renderer = gl20->glGetString(GL_RENDERER_);
        glVersion = make<GLVersion>(Application::ApplicationType::iOS, version, vendor, renderer);
        updateSafeInsets();
        app.listener->create();
        app.listener->resize(getWidth(), getHeight());
        created = true;
    }
    // Checked after creation, so an application paused before its first frame is still created but
    // isn't rendered.
    if (appPaused.load()) return;

    int64_t now = platform::foundation::nanoTime();
    // Reads and clears the flag in one step, so only one frame after a resume gets a delta of 0.
    // The time spent paused never shows up as one huge step.
    if (resumed.exchange(false)) {
        deltaTime = 0;
    } else {
        // The subtraction is done in 64-bit integers, as a float could not hold a full nanosecond
        // timestamp exactly. A gap of 16,666,667 ns gives about 0.0167 s.
        deltaTime = static_cast<float>(now - lastFrameTime) / 1000000000.0f;
    }
    lastFrameTime = now;

    frames++;
    // The count already includes this frame. When the 60th draw of a window is the first to come a
    // full second after its start, fps becomes 60 and a new window begins. Until the first window
    // closes, fps is 0.
    if (now - framesStart >= 1000000000LL) {
        framesStart = now;
        fps = frames;
        frames = 0;
    }

    // A failure in a handler must not leave the loop unannounced: it ends the process
    // through the crash path with its cause.
    try {
        input.processEvents();
    } catch (...) {
        IOSApplication::frameHandlerFailed(u"an input handler");
    }
    // Raised after input delivery, so input handlers still see the previous frame's id, which is
    // -1 on the first frame, while render sees the new one.
    frameId++;
    try {
        app.listener->render();
        // What the frame held back is on it before it is shown.
        if (beforePixelAccess) beforePixelAccess();
    } catch (...) {
        IOSApplication::frameHandlerFailed(u"a frame handler");
    }
}

void IOSGraphics::makeCurrent() {
    if (context) platform::gl::Context::setCurrent(context.get());
}

void IOSGraphics::update(platform::app::ViewController& vc) {
    makeCurrent();
    app.processRunnables();
    // With continuous rendering off, a request keeps the loop going for one update: that update
    // sees the flag and clears it, and the next finds it false and pauses. Runnables ran before
    // this, so a request made by one of them counts here.
    if (!isContinuous.load() && !isFrameRequested.load()) vc.setPaused(true);
    isFrameRequested.store(false);
}

// Replaces the binding that draw uses. The global entries change only without ES 3; otherwise they
// stay on the gl30 object.
void IOSGraphics::setGL20(GL20* gl) {
    gl20 = Ref<GL20>(gl);
    if (gl30.isNull()) {
        Ruv::gl = gl;
        Ruv::gl20 = gl;
    }
}

// A non-null binding takes over both roles and all three globals. Null clears gl30 alone and
// leaves gl20 and the globals as they were.
void IOSGraphics::setGL30(GL30* gl) {
    gl30 = Ref<GL30>(gl);
    if (gl) {
        gl20 = Ref<GL20>(gl);
        Ruv::gl = gl;
        Ruv::gl20 = gl;
        Ruv::gl30 = gl;
    }
}

int32_t IOSGraphics::getWidth() {
    return config.hdpiMode == HdpiMode::Pixels ? screenBounds.backBufferWidth : screenBounds.width;
}

int32_t IOSGraphics::getHeight() {
    return config.hdpiMode == HdpiMode::Pixels ? screenBounds.backBufferHeight : screenBounds.height;
}

Ref<Graphics::DisplayMode> IOSGraphics::getDisplayMode() {
    return make<IOSDisplayMode>(getWidth(), getHeight(), config.preferredFramesPerSecond,
                                bufferFormat->r + bufferFormat->g + bufferFormat->b + bufferFormat->a);
}

// Starts from 0 and asks the view only from iOS 11 on, where safe areas exist. In Pixels mode the
// whole-point values are then scaled: 44 points at 3 pixels per point become 132.
void IOSGraphics::updateSafeInsets() {
    safeInsetTop = safeInsetBottom = safeInsetLeft = safeInsetRight = 0;
    if (platform::device::systemMajorVersion() > 10) {
        platform::device::Insets in = view->safeAreaInsets();
        safeInsetTop = num::d2i(in.top);
        safeInsetLeft = num::d2i(in.left);
        safeInsetRight = num::d2i(in.right);
        safeInsetBottom = num::d2i(in.bottom);
    }
    if (config.hdpiMode == HdpiMode::Pixels) {
        float ppp = app.pixelsPerPoint;
        safeInsetTop = num::f2i(ppp * static_cast<float>(safeInsetTop));
        safeInsetBottom = num::f2i(ppp * static_cast<float>(safeInsetBottom));
        safeInsetLeft = num::f2i(ppp * static_cast<float>(safeInsetLeft));
        safeInsetRight = num::f2i(ppp * static_cast<float>(safeInsetRight));
    }
}

void IOSGraphics::setForegroundFPS(int32_t fpsValue) { viewController->setPreferredFramesPerSecond(fpsValue); }

bool IOSGraphics::supportsExtension(const String& extension) {
    // The list is fetched once, on the first query, and kept. That first call needs a current
    // context.
    if (extensions.isNull()) extensions = Ruv::gl->glGetString(GL_EXTENSIONS_);
    return extensions.contains(extension);
}

// Turning it off doesn't pause here; the next update that finds no request does. Turning it on
// must unpause, because a paused loop gets no update to do it.
void IOSGraphics::setContinuousRendering(bool continuous) {
    if (continuous == isContinuous.load()) return;
    isContinuous.store(continuous);
    if (continuous) viewController->setPaused(false);
}

void IOSGraphics::requestRendering() {
    // Set before the unpause, so that the update it wakes finds the request and doesn't pause the
    // loop again at once.
    isFrameRequested.store(true);
    // The view controller takes the unpause from any thread and wakes the loop.
    if (!isContinuous.load()) viewController->setPaused(false);
}

// New bounds are stored even before creation, so the first draw uses them. Afterwards a pass that
// leaves width and height unchanged stops early and sends no resize.
void IOSGraphics::layout() {
    IOSScreenBounds old = screenBounds;
    screenBounds = app.computeBounds();
    if (!created) return;
    if (screenBounds.width == old.width && screenBounds.height == old.height) return;
    makeCurrent();
    updateSafeInsets();
    gl20->glViewport(0, 0, screenBounds.backBufferWidth, screenBounds.backBufferHeight);
    if (config.hdpiMode == HdpiMode::Pixels)
        app.listener->resize(screenBounds.backBufferWidth, screenBounds.backBufferHeight);
    else
        app.listener->resize(screenBounds.width, screenBounds.height);
}

// Each orientation is the bit at its enum value, so value 3 would give 8. Landscape adds both
// sides; portrait adds upside-down only on a tablet. With both settings off the mask is 0.
uint32_t IOSGraphics::supportedOrientations() const {
    using O = platform::device::Orientation;
    auto bit = [](O o) { return 1u << static_cast<uint32_t>(o); };
    uint32_t mask = 0;
    if (config.orientationLandscape) mask |= bit(O::LandscapeLeft) | bit(O::LandscapeRight);
    if (config.orientationPortrait) {
        mask |= bit(O::Portrait);
        if (platform::device::current().idiom == platform::device::Idiom::Pad) mask |= bit(O::PortraitUpsideDown);
    }
    return mask;
}

// ---- view controller --------------------------------------------------------

void IOSUIViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Starts the loop whenever the view comes on screen. With continuous rendering off, update
    // pauses it again when no frame is requested.
    setPaused(false);
}

void IOSUIViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (app.viewControllerListener) app.viewControllerListener->viewDidAppear(animated);
}

uint32_t IOSUIViewController::supportedInterfaceOrientations() { return graphics.supportedOrientations(); }

uint32_t IOSUIViewController::preferredScreenEdgesDeferringSystemGestures() {
    return static_cast<uint32_t>(app.config.screenEdgesDeferringSystemGestures);
}

void IOSUIViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    graphics.layout();
}

bool IOSUIViewController::prefersStatusBarHidden() { return !app.config.statusBarVisible; }

bool IOSUIViewController::prefersHomeIndicatorAutoHidden() { return app.config.hideHomeIndicator; }

void IOSUIViewController::pressesBegan(const platform::input::PressSet& presses) {
    // Only the first press of the set is looked at. One without a key, or one the input doesn't
    // consume, goes on to the platform's own handling.
    if (!presses.empty() && presses[0].key && app.input->onKey(&*presses[0].key, true)) return;
    ViewController::pressesBegan(presses);
}

void IOSUIViewController::pressesEnded(const platform::input::PressSet& presses) {
    if (!presses.empty() && presses[0].key && app.input->onKey(&*presses[0].key, false)) return;
    ViewController::pressesEnded(presses);
}

}  // namespace ruv::backend
