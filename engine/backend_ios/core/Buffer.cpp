/*
 * Keeps position and limit within 0 <= position <= limit <= capacity for a block of native memory,
 * and frees that block through the deleter if there is one. The usual cycle is to fill, flip() to
 * read back what was written, then clear() to fill again; none of these touch the stored bytes.
 */
#include "engine/backend_ios/core/Buffer.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdlib>

namespace ruv::backend {

Buffer::Buffer(Kind kind, void* address, int32_t capacity, Deleter deleter) noexcept
    : kind_(kind), address_(address), capacity_(capacity < 0 ? 0 : capacity), limit_(capacity_), deleter_(deleter) {}

Buffer::~Buffer() {
    if (deleter_ && address_) deleter_(address_);
}

Ref<Buffer> Buffer::allocate(Kind kind, int32_t capacity) {
    if (capacity < 0) throw ArgumentError(u"capacity < 0: " + num::toString(capacity));
    int32_t size = elementSize(kind) > 0 ? elementSize(kind) : 1;
    // The extra byte keeps the request above zero, so a null result means failure even for
    // capacity 0. Ten Int elements ask for 10 * 4 + 1 = 41 bytes; Other counts as one byte per
    // element.
    void* p = std::calloc(static_cast<size_t>(capacity) * static_cast<size_t>(size) + 1, 1);
    if (!p) throw RuvRuntimeException(u"Out of native memory");
    return make<Buffer>(kind, p, capacity, &std::free);
}

Buffer& Buffer::position(int32_t p) {
    if (p < 0 || p > limit_) throw ArgumentError(u"newPosition > limit: (" + num::toString(p) + u" > " + num::toString(limit_) + u")");
    position_ = p;
    return *this;
}

Buffer& Buffer::limit(int32_t l) {
    if (l < 0 || l > capacity_) throw ArgumentError(u"newLimit > capacity: (" + num::toString(l) + u" > " + num::toString(capacity_) + u")");
    limit_ = l;
    // With position 8, limit(5) also moves position to 5.
    if (position_ > l) position_ = l;
    return *this;
}

Buffer& Buffer::clear() noexcept {
    position_ = 0;
    limit_ = capacity_;
    return *this;
}

Buffer& Buffer::flip() noexcept {
    limit_ = position_;
    position_ = 0;
    return *this;
}

Buffer& Buffer::rewind() noexcept {
    position_ = 0;
    return *this;
}

int32_t Buffer::elementSize(Kind kind) noexcept {
    switch (kind) {
        case Kind::Byte: return 1;
        case Kind::Short:
        case Kind::Char: return 2;
        case Kind::Int:
        case Kind::Float: return 4;
        case Kind::Long:
        case Kind::Double: return 8;
        default: return 0;
    }
}

}  // namespace ruv::backend
