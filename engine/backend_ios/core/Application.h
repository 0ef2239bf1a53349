#pragma once
// The contract between the game and the platform: the running application, the
// listener that the platform drives, lifecycle listeners, the logger and the
// clipboard.

#include "engine/backend_ios/core/Runnable.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <exception>

namespace ruv::backend {

class Graphics;
class Audio;
class Input;
class Files;
class Net;
class Preferences;

// The game: driven on the main thread.
class ApplicationListener : public Object {
public:
    virtual void create() = 0;
    virtual void resize(int32_t width, int32_t height) = 0;
    virtual void render() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void dispose() = 0;
};

// Components that follow the application's pauses (the timer thread).
class LifecycleListener : public Object {
public:
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void dispose() = 0;
};

// The sink of log messages; the application filters by level, the logger does not.
class ApplicationLogger : public Object {
public:
    virtual void log(const String& tag, const String& message) = 0;
    virtual void log(const String& tag, const String& message, std::exception_ptr exception) = 0;
    virtual void error(const String& tag, const String& message) = 0;
    virtual void error(const String& tag, const String& message, std::exception_ptr exception) = 0;
    virtual void debug(const String& tag, const String& message) = 0;
    virtual void debug(const String& tag, const String& message, std::exception_ptr exception) = 0;
};

class Clipboard : public Object {
public:
    virtual bool hasContents() = 0;
    // Null when the clipboard holds no text.
    virtual String getContents() = 0;
    virtual void setContents(const String& content) = 0;
};

class Application : public Object {
public:
    enum class ApplicationType { Android, Desktop, HeadlessDesktop, Applet, WebGL, iOS };

    static constexpr int32_t LOG_NONE = 0;
    static constexpr int32_t LOG_ERROR = 1;
    static constexpr int32_t LOG_INFO = 2;
    static constexpr int32_t LOG_DEBUG = 3;

    virtual ApplicationListener* getApplicationListener() = 0;
    virtual Graphics* getGraphics() = 0;
    virtual Audio* getAudio() = 0;
    virtual Input* getInput() = 0;
    virtual Files* getFiles() = 0;
    virtual Net* getNet() = 0;

    virtual void log(const String& tag, const String& message) = 0;
    virtual void log(const String& tag, const String& message, std::exception_ptr exception) = 0;
    virtual void error(const String& tag, const String& message) = 0;
    virtual void error(const String& tag, const String& message, std::exception_ptr exception) = 0;
    virtual void debug(const String& tag, const String& message) = 0;
    virtual void debug(const String& tag, const String& message, std::exception_ptr exception) = 0;
    virtual void setLogLevel(int32_t logLevel) = 0;
    virtual int32_t getLogLevel() = 0;
    virtual void setApplicationLogger(const Ref<ApplicationLogger>& logger) = 0;
    virtual ApplicationLogger* getApplicationLogger() = 0;

    virtual ApplicationType getType() = 0;
    // The operating system's major version.
    virtual int32_t getVersion() = 0;
    virtual int64_t getManagedHeap() = 0;
    virtual int64_t getNativeHeap() = 0;
    virtual Ref<Preferences> getPreferences(const String& name) = 0;
    virtual Ref<Clipboard> getClipboard() = 0;
    // Any thread: runs the runnable on the main thread at the start of the next frame.
    virtual void postRunnable(const Ref<Runnable>& runnable) = 0;
    virtual void exit() = 0;
    // Any thread.
    virtual void addLifecycleListener(const Ref<LifecycleListener>& listener) = 0;
    virtual void removeLifecycleListener(const Ref<LifecycleListener>& listener) = 0;
};

}  // namespace ruv::backend
