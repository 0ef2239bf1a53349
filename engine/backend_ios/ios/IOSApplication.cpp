/*
 * Builds the services of a running application and connects them to the platform's lifecycle. The
 * delegate creates the application at launch and forwards later events to it; launch creates
 * input, graphics, files, audio and net, and publishes them as raw pointers in Ruv while the
 * application keeps ownership. Lifecycle events then go to audio first and to graphics or the
 * listener after it, with the GL context made current before either runs. Other threads hand in
 * work through postRunnable(), which processRunnables() runs in batches. Log calls pass a level
 * check and a replaceable logger, and failures are written out with their chain of causes.
 */
#include "engine/backend_ios/ios/IOSApplication.h"

#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/IOSAudioEngine.h"
#include "engine/backend_ios/ios/IOSFiles.h"
#include "engine/backend_ios/ios/IOSGraphics.h"
#include "engine/backend_ios/ios/IOSInput.h"
#include "engine/backend_ios/ios/IOSNet.h"
#include "engine/backend_ios/ios/IOSPreferences.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"

#include "platform/device/Device.h"
#include "platform/foundation/Foundation.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace ruv::backend {

namespace {
const String TAG = u"IOSApplication";

// The nearest integer with halves going up.
int32_t nearest(double v) { return num::d2i(std::floor(v + 0.5)); }

class IOSClipboard : public Clipboard {
public:
    bool hasContents() override {
        // Above version 9 the pasteboard is asked directly. Otherwise the text itself is fetched,
        // and an empty string counts as no contents.
        if (platform::device::systemMajorVersion() > 9) return platform::foundation::pasteboardHasStrings();
        String s = getContents();
        return !s.isNull() && !s.isEmpty();
    }
    String getContents() override {
        auto s = platform::foundation::pasteboardString();
        // A missing pasteboard string becomes a default String, which hasContents() turns away.
        return s ? String::fromUtf8(*s) : String();
    }
    void setContents(const String& content) override { platform::foundation::setPasteboardString(content.toUtf8()); }
};
}  // namespace

// ---- delegate --------------------------------------------------------------

bool IOSApplication::Delegate::didFinishLaunching(platform::app::Application& application) {
    // Kept in app before the launch goes on, since the other callbacks reach the application
    // through it. They test it because an event may come before launch or after the owner has let
    // go of it.
    app = createApplication();
    return app->didFinishLaunching(application);
}
void IOSApplication::Delegate::didBecomeActive(platform::app::Application& a) {
    if (app) app->didBecomeActive(a);
}
void IOSApplication::Delegate::willEnterForeground(platform::app::Application& a) {
    if (app) app->willEnterForeground(a);
}
void IOSApplication::Delegate::willResignActive(platform::app::Application& a) {
    if (app) app->willResignActive(a);
}
void IOSApplication::Delegate::willTerminate(platform::app::Application& a) {
    if (app) app->willTerminate(a);
}

// ---- application -----------------------------------------------------------

IOSApplication::IOSApplication(const Ref<ApplicationListener>& l, const IOSApplicationConfiguration& c)
    : listener(l), config(c) {}

IOSApplication::~IOSApplication() {
    // Cleared only while Ruv still points here: a newer application may have published itself
    // already, and its globals must stay.
    if (Ruv::app == this) Ruv::clear();
}

bool IOSApplication::didFinishLaunching(platform::app::Application& application) {
    // The logger comes first, because the debug lines below are dropped while there is none. This
    // also replaces a logger set before launch.
    setApplicationLogger(make<IOSApplicationLogger>());
    Ruv::app = this;

    uiApp = &application;
    application.setIdleTimerDisabled(config.preventScreenDimming);

    debug(TAG, u"iOS version: " + String::fromUtf8(platform::device::current().systemVersion));
    debug(TAG, String(u"Running in ") + (platform::foundation::is64Bit() ? u"64-bit" : u"32-bit") + u" mode");

    const platform::device::DeviceConfig& device = platform::device::current();
    // The scale and the window must both be in place before graphics is created: computeBounds()
    // reads them, and getScreenBounds() keeps the first result.
    pixelsPerPoint = static_cast<float>(device.scale);
    debug(TAG, u"Pixels per point: " + num::toString(pixelsPerPoint));

    uiWindow = std::make_unique<platform::app::Window>(
        platform::app::Rect{0, 0, device.widthPoints, device.heightPoints});
    uiWindow->makeKeyAndVisible();

    // Input comes before graphics, because createGraphics() dereferences it.
    input = createInput();
    graphics = createGraphics();
    // postRunnable() may run on another thread, so it reads this atomic pointer and not the Ref
    // being assigned here. It is stored once the graphics object is complete.
    graphicsReady_.store(graphics.get());

    // Ruv gets plain pointers and owns nothing, so they are valid only as long as this application
    // holds its services.
    Ruv::gl20 = graphics->gl20.get();
    Ruv::gl = graphics->gl20.get();
    Ruv::gl30 = graphics->gl30.get();

    files = createFiles();
    audio = createAudio(config);
    net = createNet();

    Ruv::files = files.get();
    Ruv::graphics = graphics.get();
    Ruv::audio = audio.get();
    Ruv::input = input.get();
    Ruv::net = net.get();

    input->setupPeripherals();

    // Attached last, so whatever the view controller runs from here on finds the services
    // published.
    uiWindow->setRootViewController(graphics->viewController.get());
    debug(TAG, u"created");
    return true;
}

Ref<Files> IOSApplication::createFiles() { return make<IOSFiles>(); }

Ref<IOSAudio> IOSApplication::createAudio(const IOSApplicationConfiguration& c) { return make<IOSAudioEngine>(c); }

Ref<IOSGraphics> IOSApplication::createGraphics() { return make<IOSGraphics>(*this, config, *input, config.useGL30); }

std::unique_ptr<IOSUIViewController> IOSApplication::createUIViewController(IOSGraphics& g) {
    return std::make_unique<IOSUIViewController>(*this, g);
}

Ref<IOSInput> IOSApplication::createInput() { return make<DefaultIOSInput>(*this); }

Ref<Net> IOSApplication::createNet() { return make<IOSNet>(this, config.maxNetThreads); }

int32_t IOSApplication::guessUnknownPpi() {
    // The base density is multiplied by the whole-number scale: at scale 2 a Pad gives 264 and
    // other devices 328.
    int32_t base = platform::device::current().idiom == platform::device::Idiom::Pad ? 132 : 164;
    int32_t ppi = num::f2i(pixelsPerPoint) * base;
    error(TAG, u"Device PPI unknown. PPI value has been guessed to " + num::toString(ppi) + u" but may be wrong");
    return ppi;
}

IOSUIViewController* IOSApplication::getUIViewController() {
    return graphics ? graphics->viewController.get() : nullptr;
}

IOSScreenBounds IOSApplication::computeBounds() {
    platform::app::Rect bounds = uiWindow ? uiWindow->bounds() : platform::app::Rect{};
    double statusBarHeight = uiApp ? uiApp->statusBarFrame().height : 0;
    double width = bounds.width;
    double height = bounds.height;
    if (statusBarHeight == 0) {
        debug(TAG, u"Status bar is not visible");
    } else {
        debug(TAG, u"Status bar is visible (height = " + num::toString(statusBarHeight) + u")");
        // The status bar is taken off the top: a 320 x 480 window with a 20 point bar gives y = 20
        // and a height of 460, which at scale 2 makes a back buffer of 640 x 920.
        height -= statusBarHeight;
    }
    IOSScreenBounds b;
    b.x = 0;
    b.y = nearest(statusBarHeight);
    b.width = nearest(width);
    b.height = nearest(height);
    // Pixels come from the unrounded points, so the error is not scaled up: a width of 100.5 at
    // scale 2 gives 201 pixels, while the rounded 101 would give 202.
    b.backBufferWidth = nearest(width * pixelsPerPoint);
    b.backBufferHeight = nearest(height * pixelsPerPoint);
    debug(TAG, u"Computed bounds are x=0 y=" + num::toString(b.y) + u" w=" + num::toString(b.width) + u" h=" +
                   num::toString(b.height) + u" bbW= " + num::toString(b.backBufferWidth) + u" bbH= " +
                   num::toString(b.backBufferHeight));
    lastScreenBounds_ = b;
    hasBounds_ = true;
    return b;
}

// Returns the stored bounds once there are some. After the window or status bar changes,
// computeBounds() has to be called to refresh them.
IOSScreenBounds IOSApplication::getScreenBounds() { return hasBounds_ ? lastScreenBounds_ : computeBounds(); }

void IOSApplication::didBecomeActive(platform::app::Application&) {
    debug(TAG, u"resumed");
    if (audio) audio->didBecomeActive();
    if (!graphics) return;
    // The context is made current first, since code that runs on resume may issue GL calls.
    graphics->makeCurrent();
    graphics->resume();
}

void IOSApplication::willEnterForeground(platform::app::Application&) {
    // Graphics is left alone here; it resumes in didBecomeActive().
    if (audio) audio->willEnterForeground();
}

void IOSApplication::willResignActive(platform::app::Application&) {
    debug(TAG, u"paused");
    if (audio) audio->willResignActive();
    if (!graphics) return;
    graphics->makeCurrent();
    graphics->pause();
    // iOS does not let an application use the GL in the background, so the commands already issued
    // must be finished before this returns.
    if (Ruv::gl) Ruv::gl->glFinish();
}

void IOSApplication::willTerminate(platform::app::Application&) {
    debug(TAG, u"disposed");
    if (audio) audio->willTerminate();
    // The listener's dispose usually deletes GL objects, which needs the current context.
    if (graphics) graphics->makeCurrent();
    // Listeners get pause, not dispose: they may still be needed by the listener's dispose.
    forEachLifecycleListener([](LifecycleListener& l) { l.pause(); });
    // Runs after the lifecycle listeners have paused, and before glFinish waits for the GL work it
    // issued.
    listener->dispose();
    if (Ruv::gl) Ruv::gl->glFinish();
}

Graphics* IOSApplication::getGraphics() { return graphics.get(); }
Input* IOSApplication::getInput() { return input.get(); }

// This and the overloads below share one pattern: a message passes when logLevel is at least its
// own level, and the lock is not touched otherwise. With no logger set, the message is dropped.
void IOSApplication::debug(const String& tag, const String& message) {
    if (logLevel.load() >= LOG_DEBUG)
        if (auto l = currentLogger()) l->debug(tag, message);
}
void IOSApplication::debug(const String& tag, const String& message, std::exception_ptr e) {
    if (logLevel.load() >= LOG_DEBUG)
        if (auto l = currentLogger()) l->debug(tag, message, e);
}
void IOSApplication::log(const String& tag, const String& message) {
    if (logLevel.load() >= LOG_INFO)
        if (auto l = currentLogger()) l->log(tag, message);
}
void IOSApplication::log(const String& tag, const String& message, std::exception_ptr e) {
    if (logLevel.load() >= LOG_INFO)
        if (auto l = currentLogger()) l->log(tag, message, e);
}
void IOSApplication::error(const String& tag, const String& message) {
    if (logLevel.load() >= LOG_ERROR)
        if (auto l = currentLogger()) l->error(tag, message);
}
void IOSApplication::error(const String& tag, const String& message, std::exception_ptr e) {
    if (logLevel.load() >= LOG_ERROR)
        if (auto l = currentLogger()) l->error(tag, message, e);
}

void IOSApplication::setApplicationLogger(const Ref<ApplicationLogger>& logger) {
    std::lock_guard<std::mutex> g(loggerLock_);
    applicationLogger_ = logger;
}

Ref<ApplicationLogger> IOSApplication::currentLogger() {
    // Returns a counted reference taken under the lock. A logger replaced meanwhile on another
    // thread lives until the call ends, and it runs outside the lock, so it may itself set a new
    // logger.
    std::lock_guard<std::mutex> g(loggerLock_);
    return applicationLogger_;
}

ApplicationLogger* IOSApplication::getApplicationLogger() {
    // Loggers are set during launch; the pointer stays valid while the application lives.
    std::lock_guard<std::mutex> g(loggerLock_);
    return applicationLogger_.get();
}

int32_t IOSApplication::getVersion() { return platform::device::systemMajorVersion(); }

int64_t IOSApplication::getManagedHeap() { return platform::foundation::heapBytesInUse(); }

Ref<Preferences> IOSApplication::getPreferences(const String& name) {
    // The name goes into the path unchanged: "settings" becomes Library/settings.plist under the
    // home directory.
    std::string path = platform::foundation::homeDirectory() + "/Library/" + name.toUtf8() + ".plist";
    return IOSPreferences::open(path);
}

void IOSApplication::postRunnable(const Ref<Runnable>& runnable) {
    // The lock is held to the end of the method, also during requestRendering(). That call must
    // not come back to postRunnable() or processRunnables() on the same thread, as this mutex is
    // not recursive.
    std::lock_guard<std::mutex> g(runnablesLock_);
    runnables_.push_back(runnable);
    // Before launch there is no graphics to wake: the runnable simply waits for the first frame.
    if (IOSGraphics* gr = graphicsReady_.load()) gr->requestRendering();
}

void IOSApplication::processRunnables() {
    {
        // The batch is swapped out under the lock and run without it, so a runnable may post
        // another one, which then waits for the next batch. Do not call this method from inside a
        // runnable: it would clear the list being walked.
        std::lock_guard<std::mutex> g(runnablesLock_);
        executedRunnables_.clear();
        executedRunnables_.swap(runnables_);
    }
    for (auto& r : executedRunnables_) {
        // Each runnable has its own try, so one that fails does not keep the rest of the batch
        // from running.
        try {
            r->run();
        } catch (...) {
            // An installed process-wide handler (the error reporting) hears of it;
            // without one the trace is printed and the frame goes on.
            std::exception_ptr error = std::current_exception();
            if (ruv::Thread::getDefaultUncaughtExceptionHandler()) ruv::Thread::reportUncaught(error);
            else IOSApplicationLogger::printStackTrace(error);
        }
    }
    // Drops the references now, so finished runnables are not kept alive until the next batch.
    executedRunnables_.clear();
}

void IOSApplication::exit() {
    // _Exit skips destructors, atexit handlers and the flushing of streams, so buffered output is
    // written here first. Neither the listener's dispose nor the lifecycle callbacks are run by
    // this method.
    std::fflush(nullptr);
    std::_Exit(0);
}

Ref<Clipboard> IOSApplication::getClipboard() { return make<IOSClipboard>(); }

void IOSApplication::addLifecycleListener(const Ref<LifecycleListener>& l) {
    std::lock_guard<std::recursive_mutex> g(lifecycleLock_);
    // Duplicates are kept: a listener added twice is in the list twice and needs two removals. The
    // mutex is recursive, so a thread that already holds it can still add or remove.
    lifecycleListeners_.push_back(l);
}

void IOSApplication::removeLifecycleListener(const Ref<LifecycleListener>& l) {
    std::lock_guard<std::recursive_mutex> g(lifecycleLock_);
    for (auto it = lifecycleListeners_.begin(); it != lifecycleListeners_.end(); ++it) {
        // Matches by object identity and takes out the first hit. The return must follow directly,
        // because erase invalidates the iterator.
        if (it->get() == l.get()) {
            lifecycleListeners_.erase(it);
            return;
        }
    }
}

// There is one slot, so a second call replaces the earlier listener.
void IOSApplication::addViewControllerListener(const Ref<IOSViewControllerListener>& l) { viewControllerListener = l; }

// ---- logger ----------------------------------------------------------------

void IOSApplicationLogger::log(const String& tag, const String& message) {
    platform::foundation::logLine("[info] " + tag.toUtf8() + ": " + message.toUtf8());
}
void IOSApplicationLogger::log(const String& tag, const String& message, std::exception_ptr e) {
    // The message goes through logLine, while the trace is written straight to stderr.
    log(tag, message);
    printStackTrace(e);
}
void IOSApplicationLogger::error(const String& tag, const String& message) {
    platform::foundation::logLine("[error] " + tag.toUtf8() + ": " + message.toUtf8());
}
void IOSApplicationLogger::error(const String& tag, const String& message, std::exception_ptr e) {
    error(tag, message);
    printStackTrace(e);
}
void IOSApplicationLogger::debug(const String& tag, const String& message) {
    platform::foundation::logLine("[debug] " + tag.toUtf8() + ": " + message.toUtf8());
}
void IOSApplicationLogger::debug(const String& tag, const String& message, std::exception_ptr e) {
    debug(tag, message);
    printStackTrace(e);
}

namespace {

String demangledExceptionName(const std::exception& x) {
    int status = 0;
    // Demangling allocates the name with malloc, hence the free below, which also accepts null. If
    // it fails, the raw type name is used. typeid on the reference gives the thrown type, such as
    // std::runtime_error, and not the base class.
    char* name = abi::__cxa_demangle(typeid(x).name(), nullptr, nullptr, &status);
    String out = String::fromUtf8(status == 0 && name ? name : typeid(x).name());
    std::free(name);
    return out;
}

}  // namespace

std::exception_ptr IOSApplicationLogger::causeOf(std::exception_ptr e) {
    if (!e) return nullptr;
    try {
        // An exception_ptr cannot be looked into directly, so it is thrown again and sorted by
        // type. A Throwable supplies its own cause, std::throw_with_nested is covered by the next
        // handler, and null tells the callers that the chain ends.
        std::rethrow_exception(e);
    } catch (const Throwable& t) {
        return t.getCause();
    } catch (const std::nested_exception& n) {
        return n.nested_ptr();
    } catch (...) {
        return nullptr;
    }
}

String IOSApplicationLogger::describe(std::exception_ptr e) {
    String out;
    // A cause chain that loops would never end: a few links tell the story.
    for (int depth = 0; e && depth < 16; ++depth, e = causeOf(e)) {
        String one;
        try {
            std::rethrow_exception(e);
        } catch (const Throwable& t) {
            one = t.getClassName() + u": " + valueOrNull(t.getMessage());
        } catch (const std::exception& x) {
            one = demangledExceptionName(x) + u": " + String::fromUtf8(x.what());
        } catch (...) {
            one = String(u"unknown exception");
        }
        // Joins the links from the outside in, for example "A: x; caused by B: y". A null pointer
        // skips the loop and yields the default String.
        out = depth == 0 ? one : out + u"; caused by " + one;
    }
    return out;
}

void IOSApplicationLogger::printStackTrace(std::exception_ptr e) {
    if (!e) return;
    std::string text;
    // The same walk as in describe(), with the same limit of 16 links, but one line per link plus
    // stack lines where the exception is a Throwable.
    for (int depth = 0; e && depth < 16; ++depth, e = causeOf(e)) {
        if (depth > 0) text += "Caused by: ";
        try {
            std::rethrow_exception(e);
        } catch (const Throwable& t) {
            text += t.toString().toUtf8() + "\n";
            for (const auto& line : t.getStackTraceLines()) text += "\t" + line + "\n";
        } catch (const std::exception& x) {
            // The outermost standard exception prints just its message; causes also get their
            // type, as in "Caused by: std::runtime_error: disk full".
            text += (depth > 0 ? demangledExceptionName(x).toUtf8() + ": " : std::string()) + x.what() + "\n";
        } catch (...) {
            text += "unknown exception\n";
        }
    }
    // Written in one call, so output from other threads does not land between the lines, and
    // flushed because the process may end right after, as in frameHandlerFailed().
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void IOSApplication::frameHandlerFailed(const String& where) {
    // Must be called from inside a catch block; elsewhere there is no current exception and the
    // report would have no cause.
    std::exception_ptr e = std::current_exception();
    const String message = u"Uncaught failure in " + where + u": " + IOSApplicationLogger::describe(e);
    // With an application the report follows its log level and logger. Without one a temporary
    // logger writes it unconditionally.
    if (Ruv::app)
        Ruv::app->error(String(u"IOSGraphics"), message, e);
    else
        IOSApplicationLogger().error(String(u"IOSGraphics"), message, e);
    // Does not return: the failure ends the process once it has been reported.
    std::terminate();
}

}  // namespace ruv::backend
