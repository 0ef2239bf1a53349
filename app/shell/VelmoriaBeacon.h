#pragma once
// The error-report client as far as the shell needs it: started once at launch
// with a DSN (or none, then nothing is ever sent), it keeps the latest log lines
// that reports carry as their history. Sending reports belongs to the error
// reporting subsystem; until it exists this holds the history only.

#include "engine/utils/lang/String.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace velmoria::shell {

class VelmoriaBeacon {
public:
    enum class Level { DEBUG, INFO, WARNING, ERROR, FATAL };
    static constexpr int32_t HISTORY_SIZE = 10;

    // "DEBUG", "INFO", "WARNING", "ERROR", "FATAL".
    static const char16_t* levelName(Level level);

    // A null DSN or "None" starts the client without a DSN: nothing is sent. The DSN
    // is a credential: it is kept, never logged.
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

    // A failure the platform caught outside any handler, with its native frames.
    enum class ExceptionType { IOSException };
    struct Frame {
        ruv::String className;  // the symbol line
        ruv::String methodName, fileName;
        int32_t line = 0;
    };
    using CustomExceptionSender =
        std::function<void(ExceptionType type, const ruv::String& message, const std::vector<Frame>& frames)>;
    // Hands the report to the sender the error reporting installs; without a DSN or a
    // sender nothing is sent. Any thread.
    static void sendCustomException(ExceptionType type, const ruv::String& message, const std::vector<Frame>& frames);
    static void setCustomExceptionSender(CustomExceptionSender sender);
};

}  // namespace velmoria::shell
