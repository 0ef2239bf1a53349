/*
 * Checks the error classes by throwing or building them and reading back their type, message,
 * cause and text. The text form is the class name, then a colon and the message if there is one,
 * and messageOf gives the same form for a stored exception_ptr. The last test covers the null
 * check that throws one of these errors.
 */
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

namespace test_throwable {

using namespace ruv;

// EXPECT_THROW also accepts a class derived from the one named, so each line proves a parent and
// child relation.
TEST(Throwable, KindsFormOneHierarchy) {
    EXPECT_THROW(throw IndexError(u"i"), RuntimeError);
    EXPECT_THROW(throw NumberFormatError(u"n"), ArgumentError);
    EXPECT_THROW(throw RuvRuntimeException(u"r"), RuntimeError);
    // Checked failures are not run-time errors.
    bool caughtAsRuntime = false;
    // The handlers are tried in order: were ReflectionException a RuntimeError, the first would
    // take it and set the flag. The second swallows it as a plain Throwable.
    try {
        throw ReflectionException(u"x");
    } catch (const RuntimeError&) {
        caughtAsRuntime = true;
    } catch (const Throwable&) {
    }
    EXPECT_FALSE(caughtAsRuntime);
}

TEST(Throwable, MessageCauseAndTextForm) {
    std::exception_ptr cause;
    try {
        throw ArgumentError(u"bad value");
    } catch (...) {
        // The exception_ptr keeps the error alive after the handler ends, so it can serve as a
        // cause further down.
        cause = std::current_exception();
    }
    RuvRuntimeException e(u"Couldn't load file: a.png", cause);
    EXPECT_EQ(e.getMessage(), String(u"Couldn't load file: a.png"));
    // what() carries the bare message; the class name appears in toString().
    EXPECT_STREQ(e.what(), "Couldn't load file: a.png");
    EXPECT_EQ(e.getClassName(), String(u"ruv.RuvRuntimeException"));
    EXPECT_EQ(e.toString(), String(u"ruv.RuvRuntimeException: Couldn't load file: a.png"));
    EXPECT_EQ(messageOf(e.getCause()), String(u"ruv.ArgumentError: bad value"));
    // Made from a cause alone, the message is the cause's text.
    RuvRuntimeException wrapped(cause);
    EXPECT_EQ(wrapped.getMessage(), String(u"ruv.ArgumentError: bad value"));
    // Without a message the value is null, not an empty string, and the text form drops the colon
    // too.
    EXPECT_TRUE(RuntimeError().getMessage().isNull());
    EXPECT_EQ(RuntimeError().toString(), String(u"ruv.RuntimeError"));
    // e is built but never thrown, so its stack cannot depend on a throw.
    EXPECT_FALSE(e.getStackFrames().empty());
    EXPECT_FALSE(e.getStackTraceLines().empty());
}

TEST(Throwable, RequireNonNull) {
    int x = 1;
    EXPECT_EQ(requireNonNull(&x), &x);
    int* none = nullptr;
    // The second argument is optional: the call above passes the pointer alone and gets the same
    // pointer back.
    EXPECT_THROW(requireNonNull(none, u"listener cannot be null."), NullPointerError);
}

}  // namespace test_throwable
