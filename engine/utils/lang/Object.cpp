#include "engine/utils/lang/Object.h"

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Numbers.h"

#include <typeinfo>

namespace ruv {

Object::~Object() {
    if (detail::WeakBlock* b = weak_.load(std::memory_order_acquire)) {
        b->acquire();
        b->object = nullptr;  // objects that were never owned by a count end here
        b->releaseLock();
        b->dropWeak();
    }
}

void Object::release() const noexcept {
    // The sole owner without weak references: nobody else can reach the count, so the
    // locked decrement is spared (the acquire load orders the other owners' releases).
    if (strong_.load(std::memory_order_acquire) == 1 && !weak_.load(std::memory_order_acquire)) {
        strong_.store(0, std::memory_order_relaxed);
        if (heap_) delete this;
        return;
    }
    if (strong_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    if (detail::WeakBlock* b = weak_.load(std::memory_order_acquire)) {
        // A concurrent WeakRef::lock() may be looking at the object: it only succeeds
        // while the count is above zero, and we wait for it to leave the block.
        b->acquire();
        b->object = nullptr;
        b->releaseLock();
    }
    if (heap_) delete this;
}

bool Object::tryRetain() const noexcept {
    if (!heap_) {
        // Not owned by a count: alive for as long as its weak block still points at it.
        retain();
        return true;
    }
    int32_t n = strong_.load(std::memory_order_relaxed);
    while (n > 0) {
        if (strong_.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel, std::memory_order_relaxed)) return true;
    }
    return false;
}

detail::WeakBlock* Object::weakBlock() const {
    detail::WeakBlock* b = weak_.load(std::memory_order_acquire);
    if (b) return b;
    auto* fresh = new detail::WeakBlock();
    fresh->object = const_cast<Object*>(this);
    if (weak_.compare_exchange_strong(b, fresh, std::memory_order_acq_rel, std::memory_order_acquire)) return fresh;
    delete fresh;
    return b;
}

const Class& Object::getClass() const { return Class::forType(typeid(*this)); }

int32_t Object::hashCode() const {
    // Identity hash: the address, mixed so that aligned addresses spread over the low bits.
    uint64_t x = reinterpret_cast<uintptr_t>(this);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<int32_t>(static_cast<uint32_t>(x));
}

String Object::toString() const {
    // As Java prints an object without its own text form: class name '@' hex hash.
    return getClass().getName() + u"@" + num::toHexString(hashCode());
}

}  // namespace ruv
