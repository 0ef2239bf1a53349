#pragma once
// The one error type of JSON handling. Besides message and cause it carries a trace
// of the places a failure passed on its way out, innermost first.

#include "engine/utils/lang/Throwable.h"

#include <exception>
#include <string>

namespace ruv::data {

class SerializationException : public Throwable {
public:
    SerializationException() = default;
    explicit SerializationException(const String& message) : Throwable(message) { refresh(); }
    SerializationException(const String& message, std::exception_ptr cause) : Throwable(message, std::move(cause)) {
        refresh();
    }
    // Made from a cause alone, the message is the empty text.
    explicit SerializationException(std::exception_ptr cause) : Throwable(String(u""), std::move(cause)) { refresh(); }

    // Appends a line feed and the text to the trace (ArgumentError for a null text).
    void addTrace(const String& info);
    // The message, followed by "Serialization trace:" and the trace once there is one.
    // Hides Throwable::getMessage, which keeps the bare message.
    String getMessage() const;
    const String& getBareMessage() const noexcept { return Throwable::getMessage(); }
    const char* what() const noexcept override { return what_.c_str(); }

    // Whether a cause in the chain (from this error's cause on) is an E.
    template <class E>
    bool causedBy() const {
        std::exception_ptr c = getCause();
        while (c) {
            std::exception_ptr next;
            try {
                std::rethrow_exception(c);
            } catch (const E&) {
                return true;
            } catch (const Throwable& t) {
                next = t.getCause();
            } catch (...) {
                return false;
            }
            if (next == c) return false;
            c = next;
        }
        return false;
    }

private:
    void refresh();
    std::u16string trace_;
    bool hasTrace_ = false;
    std::string what_;
};

}  // namespace ruv::data
