#pragma once
// The engine's application on the device: launched by the application delegate,
// it builds the window, graphics, input and the other services, publishes them in
// Ruv, runs the posted runnables each frame and turns the lifecycle callbacks
// into the listener's pause, resume and dispose.

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Preferences.h"
#include "engine/backend_ios/core/Services.h"
#include "engine/backend_ios/ios/IOSApplicationConfiguration.h"
#include "engine/backend_ios/ios/IOSAudio.h"

#include "platform/app/App.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace ruv::backend {

class IOSGraphics;
class IOSInput;
class IOSUIViewController;

class IOSApplication : public Application {
public:
    // The application delegate: makes the application when launching finishes.
    class Delegate : public platform::app::ApplicationDelegate {
    public:
        virtual Ref<IOSApplication> createApplication() = 0;
        bool didFinishLaunching(platform::app::Application& application) override;
        void didBecomeActive(platform::app::Application& application) override;
        void willEnterForeground(platform::app::Application& application) override;
        void willResignActive(platform::app::Application& application) override;
        void willTerminate(platform::app::Application& application) override;

        Ref<IOSApplication> app;
    };

    IOSApplication(const Ref<ApplicationListener>& listener, const IOSApplicationConfiguration& config);
    ~IOSApplication() override;

    bool didFinishLaunching(platform::app::Application& application);
    virtual Ref<Files> createFiles();
    virtual Ref<IOSAudio> createAudio(const IOSApplicationConfiguration& config);
    virtual Ref<IOSGraphics> createGraphics();
    virtual std::unique_ptr<IOSUIViewController> createUIViewController(IOSGraphics& graphics);
    virtual Ref<IOSInput> createInput();
    // The networking service (an IOSNet over the application and maxNetThreads).
    virtual Ref<Net> createNet();
    int32_t guessUnknownPpi();
    IOSUIViewController* getUIViewController();
    platform::app::Window* getUIWindow() { return uiWindow.get(); }
    IOSScreenBounds computeBounds();
    IOSScreenBounds getScreenBounds();
    void didBecomeActive(platform::app::Application& application);
    void willEnterForeground(platform::app::Application& application);
    void willResignActive(platform::app::Application& application);
    void willTerminate(platform::app::Application& application);

    ApplicationListener* getApplicationListener() override { return listener.get(); }
    Graphics* getGraphics() override;
    Audio* getAudio() override { return audio.get(); }
    Input* getInput() override;
    Files* getFiles() override { return files.get(); }
    Net* getNet() override { return net.get(); }

    void debug(const String& tag, const String& message) override;
    void debug(const String& tag, const String& message, std::exception_ptr exception) override;
    void log(const String& tag, const String& message) override;
    void log(const String& tag, const String& message, std::exception_ptr exception) override;
    void error(const String& tag, const String& message) override;
    void error(const String& tag, const String& message, std::exception_ptr exception) override;
    void setLogLevel(int32_t level) override { logLevel.store(level); }
    int32_t getLogLevel() override { return logLevel.load(); }
    void setApplicationLogger(const Ref<ApplicationLogger>& logger) override;
    ApplicationLogger* getApplicationLogger() override;

    ApplicationType getType() override { return ApplicationType::iOS; }
    int32_t getVersion() override;
    int64_t getManagedHeap() override;
    int64_t getNativeHeap() override { return getManagedHeap(); }
    Ref<Preferences> getPreferences(const String& name) override;
    void postRunnable(const Ref<Runnable>& runnable) override;
    // Main thread, at the start of every frame update.
    void processRunnables();
    // Called inside the catch block of a failure that escaped an input or frame handler:
    // logs it with its causes, then ends through std::terminate, so the installed
    // terminate handler (the product's crash path) reports it and writes the crash file.
    [[noreturn]] static void frameHandlerFailed(const String& where);
    void exit() override;
    Ref<Clipboard> getClipboard() override;
    void addLifecycleListener(const Ref<LifecycleListener>& listener) override;
    void removeLifecycleListener(const Ref<LifecycleListener>& listener) override;
    void addViewControllerListener(const Ref<IOSViewControllerListener>& listener);

    // Calls f on each lifecycle listener in registration order, under their lock.
    template <class F>
    void forEachLifecycleListener(F&& f) {
        std::lock_guard<std::recursive_mutex> g(lifecycleLock_);
        // Over a copy: a listener may remove itself while it is called.
        std::vector<Ref<LifecycleListener>> copy = lifecycleListeners_;
        for (auto& l : copy) f(*l);
    }

    Ref<ApplicationListener> listener;
    IOSApplicationConfiguration config;
    platform::app::Application* uiApp = nullptr;
    std::unique_ptr<platform::app::Window> uiWindow;
    Ref<IOSGraphics> graphics;
    Ref<IOSInput> input;
    Ref<Files> files;
    Ref<IOSAudio> audio;
    Ref<Net> net;
    float pixelsPerPoint = 1;
    Ref<IOSViewControllerListener> viewControllerListener;

private:
    // Logging may come from any thread while the logger is replaced.
    Ref<ApplicationLogger> currentLogger();
    std::atomic<int32_t> logLevel{LOG_DEBUG};
    std::mutex loggerLock_;
    Ref<ApplicationLogger> applicationLogger_;
    bool hasBounds_ = false;
    IOSScreenBounds lastScreenBounds_;
    // Set once the graphics exists; posting before that only queues.
    std::atomic<IOSGraphics*> graphicsReady_{nullptr};
    std::mutex runnablesLock_;
    std::vector<Ref<Runnable>> runnables_;
    std::vector<Ref<Runnable>> executedRunnables_;
    std::recursive_mutex lifecycleLock_;
    std::vector<Ref<LifecycleListener>> lifecycleListeners_;
};

// Writes "[info] tag: message" lines to the system log.
class IOSApplicationLogger : public ApplicationLogger {
public:
    void log(const String& tag, const String& message) override;
    void log(const String& tag, const String& message, std::exception_ptr exception) override;
    void error(const String& tag, const String& message) override;
    void error(const String& tag, const String& message, std::exception_ptr exception) override;
    void debug(const String& tag, const String& message) override;
    void debug(const String& tag, const String& message, std::exception_ptr exception) override;

    // The stack trace of an exception, as written to the standard error stream, each
    // cause after it ("Caused by: ...").
    static void printStackTrace(std::exception_ptr exception);
    // "<class>: <message>" of the failure and of every cause, joined by "; caused by ".
    static String describe(std::exception_ptr exception);
    // The cause of a failure (a Throwable's, or a nested exception's); none at the end.
    static std::exception_ptr causeOf(std::exception_ptr exception);
};

}  // namespace ruv::backend
