#pragma once
// A typed buffer over native memory at a fixed address: the element kind, the
// position and limit counted in elements, and the address. This is what the GL
// bindings read; the data module's typed buffers and buffer utilities build on it.

#include "engine/utils/lang/Object.h"

#include <cstdint>

namespace ruv::backend {

class Buffer : public Object {
public:
    enum class Kind : int8_t { Byte, Short, Char, Int, Long, Float, Double, Other };
    using Deleter = void (*)(void*);

    // Wraps memory owned elsewhere (deleter null) or handed over (deleter frees it).
    // A null address makes a buffer without native storage.
    Buffer(Kind kind, void* address, int32_t capacity, Deleter deleter = nullptr) noexcept;
    ~Buffer() override;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // Zero-filled native storage of capacity elements, freed with the buffer.
    static Ref<Buffer> allocate(Kind kind, int32_t capacity);

    Kind kind() const noexcept { return kind_; }
    // The address of element 0, whatever the position; null when not direct.
    void* address() const noexcept { return address_; }
    bool isDirect() const noexcept { return address_ != nullptr; }
    int32_t capacity() const noexcept { return capacity_; }
    int32_t position() const noexcept { return position_; }
    int32_t limit() const noexcept { return limit_; }
    int32_t remaining() const noexcept { return limit_ - position_; }
    bool hasRemaining() const noexcept { return position_ < limit_; }
    // Checked as the platform does: ArgumentError outside [0, limit] / [0, capacity].
    Buffer& position(int32_t p);
    Buffer& limit(int32_t l);
    Buffer& clear() noexcept;
    Buffer& flip() noexcept;
    Buffer& rewind() noexcept;

    // Bytes per element: byte 1, short and char 2, int and float 4, long and double 8; 0 for Other.
    static int32_t elementSize(Kind kind) noexcept;

private:
    Kind kind_;
    void* address_;
    int32_t capacity_;
    int32_t position_ = 0;
    int32_t limit_;
    Deleter deleter_;
};

}  // namespace ruv::backend
