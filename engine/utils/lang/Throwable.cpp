/*
 * Records the message and call stack when an error is made, and turns any caught exception into
 * text. Each constructor sets its fields first and then calls capture(), which derives what_ from
 * message_; symbols are looked up only when the trace is asked for.
 */
#include "engine/utils/lang/Throwable.h"

#include "engine/utils/lang/Class.h"

#include <execinfo.h>

#include <cstdlib>
#include <typeinfo>

namespace ruv {

Throwable::Throwable() { capture(); }

Throwable::Throwable(const String& message) : message_(message) { capture(); }

Throwable::Throwable(const String& message, std::exception_ptr cause) : message_(message), cause_(std::move(cause)) {
    capture();
}

Throwable::Throwable(std::exception_ptr cause) : cause_(std::move(cause)) {
    if (cause_) message_ = messageOf(cause_);
    capture();
}

void Throwable::capture() {
    void* buf[48];
    int n = backtrace(buf, 48);
    // Skip this function and the constructor.
    int skip = n > 2 ? 2 : 0;
    // With 10 frames found, the first 2 are dropped and 8 kept.
    frames_.assign(buf + skip, buf + n);
    // Kept as a member because what() returns a pointer into it and cannot convert without risking
    // a throw.
    what_ = message_.isNull() ? std::string() : message_.toUtf8();
}

String Throwable::getClassName() const { return Class::forType(typeid(*this)).getName(); }

String Throwable::toString() const {
    String name = getClassName();
    return message_.isNull() ? name : name + u": " + message_;
}

std::vector<std::string> Throwable::getStackTraceLines() const {
    std::vector<std::string> lines;
    if (frames_.empty()) return lines;
    char** symbols = backtrace_symbols(frames_.data(), static_cast<int>(frames_.size()));
    for (size_t i = 0; i < frames_.size(); ++i) lines.push_back(std::string("at ") + (symbols ? symbols[i] : "?"));
    // backtrace_symbols returns one block for all strings, so a single free is enough; freeing
    // null does nothing.
    std::free(symbols);
    return lines;
}

String messageOf(std::exception_ptr e) {
    if (!e) return String();
    try {
        std::rethrow_exception(e);
    } catch (const Throwable& t) {
        // This text includes the class name, so a Throwable built from a cause carries the cause's
        // class name in its own message.
        return t.toString();
    } catch (const std::exception& x) {
        return String::fromUtf8(x.what());
    } catch (...) {
        return String(u"unknown exception");
    }
}

}  // namespace ruv
