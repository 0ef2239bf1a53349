#pragma once
// The product's one logging facade. Every line goes to the engine application's
// logger, which filters by the current level; error lines also go to the
// error-report history, whatever the level. Callable from any thread.

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <exception>

namespace velmoria::shell {

class Log {
public:
    // The level values are the engine's: debug lines need 3, info 2, error 1.
    class VelmoriaLogLevel : public ruv::Enum<VelmoriaLogLevel> {
    public:
        static const VelmoriaLogLevel NONE, DEBUG, INFO, ERROR;
        int32_t getLogLevelValue() const noexcept { return value_; }

    private:
        VelmoriaLogLevel(const char16_t* name, int32_t value) : Enum(name), value_(value) {}
        int32_t value_;
    };

    // The class forms write the class's simple name as tag.
    static void debug(const ruv::Class& cls, const ruv::String& message);
    static void debug(const ruv::Class& cls, const ruv::String& message, std::exception_ptr failure);
    static void debug(const ruv::String& tag, const ruv::String& message);
    static void debug(const ruv::String& tag, const ruv::String& message, std::exception_ptr failure);
    static void info(const ruv::Class& cls, const ruv::String& message);
    static void info(const ruv::Class& cls, const ruv::String& message, std::exception_ptr failure);
    static void info(const ruv::String& tag, const ruv::String& message);
    static void info(const ruv::String& tag, const ruv::String& message, std::exception_ptr failure);
    static void err(const ruv::Class& cls, const ruv::String& message);
    static void err(const ruv::Class& cls, const ruv::String& message, std::exception_ptr failure);
    static void err(const ruv::String& tag, const ruv::String& message);
    static void err(const ruv::String& tag, const ruv::String& message, std::exception_ptr failure);

    // The engine application's level; nothing happens before an application exists.
    static void setLoglevel(const VelmoriaLogLevel& level);
};

}  // namespace velmoria::shell
