#pragma once
// The shell's front of error reporting: started once at launch with a DSN (or none,
// then nothing is ever sent), it keeps the latest error lines that reports carry as
// their history. Sending belongs to the error-reporting library, which installs a
// Backend at start-up; the shell does not depend on it. Without a backend the
// facade keeps the history only.

#include "engine/utils/lang/String.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace velmoria::shell {

class VelmoriaBeacon {
public:
    enum class Level { DEBUG, INFO, WARNING, ERROR, FATAL };
    static constexpr int32_t HISTORY_SIZE = 10;

    // "DEBUG", "INFO", "WARNING", "ERROR", "FATAL".
    static const char16_t* levelName(Level level);

    // The kind of an exception report, its name the "exception_type" tag.
    enum class ExceptionType { ApplicationException, ApplicationBusException, IOSException };
    static const char16_t* exceptionTypeName(ExceptionType type);
    struct Frame {
        ruv::String className;  // the symbol line
        ruv::String methodName, fileName;
        int32_t line = 0;
    };

    // What the error-reporting library provides. Calls come only once started with a
    // DSN; any thread unless noted.
    class Backend {
    public:
        virtual ~Backend() = default;
        // Main thread. Throws for a DSN it cannot use (the facade then runs without
        // reporting and logs the failure, never the DSN).
        virtual void start(const ruv::String& dsn) = 0;
        // Main thread, after start and the log set-up.
        virtual void sendSavedReports() = 0;
        virtual void sendCustomException(ExceptionType type, const ruv::String& message,
                                         const std::vector<Frame>& frames) = 0;
        virtual void sendCustomException(ExceptionType type, const ruv::String& message, std::exception_ptr failure) = 0;
        virtual void sendCustomMessage(const ruv::String& source, const ruv::String& message, Level level) = 0;
        // The bus handlers' facts: a screen's info pair, and a screen change.
        virtual void onScreenInfo(const ruv::String& key, const ruv::String& value) = 0;
        virtual void onScreenChanged() = 0;
    };
    // Installed once at start-up, before start (null removes it: tests).
    static void setBackend(std::shared_ptr<Backend> backend);

    // A null DSN or "None" starts without a DSN: nothing is sent. The DSN is a
    // credential: it is handed to the backend, never logged.
    static void start(const ruv::String& dsn);
    static bool isStarted();
    static bool hasDsn();
    // Forgets the start and the history (shutdown, tests).
    static void stop();

    // Once started: "HH:mm:ss LEVEL tag: message" (plus "\n" and the failure's
    // message), keeping the latest HISTORY_SIZE lines. Any thread.
    static void log(Level level, const ruv::String& tag, const ruv::String& message);
    static void log(Level level, const ruv::String& tag, const ruv::String& message, std::exception_ptr failure);

    // The history, oldest first.
    static std::vector<ruv::String> getHistory();

    // Reports of earlier runs that were not delivered go out now (start-up).
    static void sendSavedReports();
    // A failure described by native frames, or a caught failure; the backend ends the
    // application after handing the report over. Without a DSN nothing is sent.
    static void sendCustomException(ExceptionType type, const ruv::String& message, const std::vector<Frame>& frames);
    // (A template so that a call with "{}" frames stays unambiguous.)
    template <class F>
        requires std::same_as<F, std::exception_ptr>
    static void sendCustomException(ExceptionType type, const ruv::String& message, F failure) {
        sendCustomFailure(type, message, failure);
    }
    static void sendCustomFailure(ExceptionType type, const ruv::String& message, std::exception_ptr failure);
    // A message report; the application goes on.
    static void sendCustomMessage(const ruv::String& source, const ruv::String& message, Level level = Level::INFO);
    static void onScreenInfo(const ruv::String& key, const ruv::String& value);
    static void onScreenChanged();

    // The former single-purpose seam, kept for callers that set it: without a backend
    // frame reports go to this sender.
    using CustomExceptionSender =
        std::function<void(ExceptionType type, const ruv::String& message, const std::vector<Frame>& frames)>;
    static void setCustomExceptionSender(CustomExceptionSender sender);
};

}  // namespace velmoria::shell
