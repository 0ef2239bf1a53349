#pragma once
// Fails the running test on any GL error. Fixtures that make a real GL context call
// GLErrorCheck::install() once it is current: Mesa's debug output then reports every
// error as it happens (so tests whose context is gone by their end are covered too),
// and after every test the error flags of the current context are drained and
// reported. Tests that provoke an error on purpose hold a GLErrorCheck::Allow.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

// The two EGL entry points, declared as EGL/egl.h does: that header (and GLES2/gl2.h)
// would define macros that clash with the engine's GL constants.
extern "C" {
void* eglGetCurrentContext(void);
void (*eglGetProcAddress(const char* procname))(void);
}

namespace ruv::test {

class GLErrorCheck {
public:
    // While one lives, GL errors fail nothing (the test reads glGetError itself).
    class Allow {
    public:
        Allow() { depth()++; }
        ~Allow() {
            // What the test left unread is its own.
            drain(false);
            depth()--;
        }
        Allow(const Allow&) = delete;
        Allow& operator=(const Allow&) = delete;
    };

    static void install() {
        static bool listening = false;
        if (!listening) {
            listening = true;
            ::testing::UnitTest::GetInstance()->listeners().Append(new Listener());
        }
        void* context = eglGetCurrentContext();
        if (!context) return;
        drain(true);
        auto callback = reinterpret_cast<void (*)(Callback, const void*)>(proc("glDebugMessageCallbackKHR"));
        auto getString = reinterpret_cast<const unsigned char* (*)(uint32_t)>(proc("glGetString"));
        auto enable = reinterpret_cast<void (*)(uint32_t)>(proc("glEnable"));
        const char* extensions = reinterpret_cast<const char*>(getString(kExtensions));
        if (!callback || !extensions || std::string(extensions).find("GL_KHR_debug") == std::string::npos) return;
        enable(kDebugOutput);
        enable(kDebugOutputSynchronous);
        callback(&onMessage, nullptr);
        withCallback().insert(context);
    }

    // Whether errors of the current context are reported as they happen.
    static bool immediate() { return withCallback().count(eglGetCurrentContext()) > 0; }

    // Reads and clears the error flags of the current context; reports them unless allowed.
    static void drain(bool report) {
        if (!eglGetCurrentContext()) return;
        bool reported = immediate();
        auto getError = reinterpret_cast<uint32_t (*)()>(proc("glGetError"));
        for (int i = 0; i < 16; i++) {
            uint32_t error = getError();
            if (error == 0) break;
            if (report && !reported && depth() == 0) ADD_FAILURE() << "GL error 0x" << std::hex << error;
        }
    }

private:
    static constexpr uint32_t kExtensions = 0x1F03;
    static constexpr uint32_t kDebugOutput = 0x92E0;
    static constexpr uint32_t kDebugOutputSynchronous = 0x8242;
    static constexpr uint32_t kDebugTypeError = 0x824C;
    static constexpr uint32_t kDebugSourceApi = 0x8246;
    using Callback = void (*)(uint32_t, uint32_t, uint32_t, uint32_t, int32_t, const char*, const void*);

    static void* proc(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

    struct Listener : ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo&) override { drain(true); }
        void OnTestEnd(const ::testing::TestInfo&) override { drain(true); }
    };

    static int& depth() {
        static int d = 0;
        return d;
    }
    // Contexts whose errors the callback reports as they happen (a context destroyed
    // and another made at the same address is set up again by its fixture).
    static std::set<void*>& withCallback() {
        static std::set<void*> s;
        return s;
    }

    static void onMessage(uint32_t source, uint32_t type, uint32_t, uint32_t, int32_t, const char* message,
                          const void*) {
        // Compiler messages of failed shaders come as errors too, but set no GL error.
        if (source != kDebugSourceApi || type != kDebugTypeError || depth() > 0) return;
        ADD_FAILURE() << "GL error: " << message;
    }
};

}  // namespace ruv::test
