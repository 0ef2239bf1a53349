#pragma once
// Errors. Thrown by value and caught by reference. A Throwable carries a message,
// an optional cause (any exception, as std::exception_ptr) and the stack frames
// where it was made, for error reports. See docs/CONVENTIONS.md, "Errors".

#include "engine/utils/lang/String.h"

#include <exception>
#include <string>
#include <vector>

namespace ruv {

class Throwable : public std::exception {
public:
    Throwable();
    explicit Throwable(const String& message);
    Throwable(const String& message, std::exception_ptr cause);
    explicit Throwable(std::exception_ptr cause);  // message is the cause's text, as Java does
    ~Throwable() override = default;

    // Null when made without a message.
    const String& getMessage() const noexcept { return message_; }
    std::exception_ptr getCause() const noexcept { return cause_; }
    // Fully qualified name of the dynamic type, dotted ("ruv.RuvRuntimeException").
    String getClassName() const;
    // "<class name>: <message>", or the class name alone without a message.
    String toString() const;
    const char* what() const noexcept override { return what_.c_str(); }

    // Return addresses captured where the throwable was made.
    const std::vector<void*>& getStackFrames() const noexcept { return frames_; }
    // One "at <symbol>" line per frame, best effort.
    std::vector<std::string> getStackTraceLines() const;

private:
    void capture();
    String message_;
    std::exception_ptr cause_;
    std::string what_;
    std::vector<void*> frames_;
};

// Message of any caught exception: a Throwable's message, else what().
String messageOf(std::exception_ptr e);

#define RUV_DECLARE_ERROR(Name, Base)                                 \
    class Name : public Base {                                        \
    public:                                                           \
        using Base::Base;                                             \
    }

// The general run-time error; the base of every unchecked error kind.
RUV_DECLARE_ERROR(RuntimeError, Throwable);
// The engine's own error for misuse and failed resources.
RUV_DECLARE_ERROR(RuvRuntimeException, RuntimeError);
// The error kinds.
RUV_DECLARE_ERROR(IndexError, RuntimeError);
RUV_DECLARE_ERROR(ArgumentError, RuntimeError);
RUV_DECLARE_ERROR(NumberFormatError, ArgumentError);
RUV_DECLARE_ERROR(StateError, RuntimeError);
RUV_DECLARE_ERROR(NoSuchElementError, RuntimeError);
RUV_DECLARE_ERROR(UnsupportedOperationError, RuntimeError);
RUV_DECLARE_ERROR(ArithmeticError, RuntimeError);
RUV_DECLARE_ERROR(NullPointerError, RuntimeError);
RUV_DECLARE_ERROR(ClassCastError, RuntimeError);
// Checked failures, not run-time errors.
RUV_DECLARE_ERROR(ReflectionException, Throwable);
RUV_DECLARE_ERROR(IOException, Throwable);
// A waiting thread was interrupted (Thread::interrupt); its flag is cleared.
RUV_DECLARE_ERROR(InterruptedError, Throwable);

// Throws NullPointerError when p is null; for the checks Java made implicitly.
template <class P>
inline const P& requireNonNull(const P& p, const char16_t* what = u"null") {
    if (!p) throw NullPointerError(String(what));
    return p;
}

}  // namespace ruv
