#pragma once
// Argument conversion shared by the GL bindings (source files only).

#include "engine/backend_ios/core/Buffer.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <cstddef>
#include <cstdint>

namespace ruv::backend {

// An address that converts to whatever pointer type the GL prototype wants.
struct Ptr {
    void* p;
    template <class T>
    operator T*() const noexcept {
        return static_cast<T*>(p);
    }
};

// Turns buffer arguments into addresses, left to right, collecting the first
// error. A buffer without native storage makes the call unsafe: it is skipped.
class BufferArgs {
public:
    Ptr ptr(Buffer* b) {
        if (!b) return Ptr{nullptr};
        void* base = b->address();
        if (!base) {
            fail(u"Must use a native order direct Buffer");
            skip_ = true;
            return Ptr{nullptr};
        }
        int32_t size = Buffer::elementSize(b->kind());
        if (size == 0) {
            fail(u"buffer type unkown! (Not a ByteBuffer, ShortBuffer, etc.)");
            size = 1;
        }
        // Pointer-wide arithmetic: a large buffer's byte offset does not fit 32 bits.
        std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(b->position()) * size;
        return Ptr{static_cast<char*>(base) + offset};
    }
    bool callable() const noexcept { return !skip_; }
    void raiseIfFailed() const {
        if (failed_) throw ArgumentError(message_);
    }

private:
    void fail(const char16_t* message) {
        if (!failed_) message_ = String(message);
        failed_ = true;
    }
    bool skip_ = false;
    bool failed_ = false;
    String message_;
};

}  // namespace ruv::backend
