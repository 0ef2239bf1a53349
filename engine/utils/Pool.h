#pragma once
// A stack of free objects of one type, up to a maximum: obtain() hands out the one
// freed last (or a new one from newObject()), free() takes an object back and
// resets it. Pools hold Ref<T>: an object the pool drops (full, cleared) goes with
// its last reference.

#include "engine/utils/Array.h"
#include "engine/utils/Poolable.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace ruv::utils {

// What the per-type table (Pools) needs of a pool whatever its element type.
class AnyPool : public Object {
public:
    // The type of the objects the pool holds.
    virtual const Class& elementClass() const = 0;
    virtual Ref<Object> obtainObject() = 0;
    // ClassCastError for an object that is not of the pool's type.
    virtual void freeObject(const Ref<Object>& object) = 0;
    virtual int32_t getFree() const = 0;
    virtual void clear() = 0;
};

template <class T>
class Pool : public AnyPool {
    static_assert(std::is_base_of_v<Object, T>, "pools hold objects, handed out as Ref<T>");

public:
    using Poolable = utils::Poolable;
    static constexpr int32_t kUnlimited = std::numeric_limits<int32_t>::max();

    // The greatest number of free objects kept.
    const int32_t max;
    // The highest number of free objects held so far; callers may read or reset it.
    int32_t peak = 0;

    Pool() : Pool(16, kUnlimited) {}
    explicit Pool(int32_t initialCapacity) : Pool(initialCapacity, kUnlimited) {}
    Pool(int32_t initialCapacity, int32_t max) : max(max), freeObjects(false, initialCapacity) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // A free object (not reset again: objects are reset when they come back), or a new one.
    virtual Ref<T> obtain() {
        if (freeObjects.size == 0) return newObject();
        return freeObjects.pop();
    }

    // Keeps the object and resets it, or resets and drops it when the pool is full.
    virtual void free(const Ref<T>& object) {
        if (!object) throw ArgumentError(String(u"object cannot be null."));
        checkNotFree(object);
        if (freeObjects.size < max) {
            freeObjects.add(object);
            peak = std::max(peak, freeObjects.size);
            reset(object);
        } else {
            discard(object);
        }
    }

    // Makes up to `size` new objects ahead of need, while there is room; none is reset.
    virtual void fill(int32_t size) {
        for (int32_t i = 0; i < size; i++) {
            if (freeObjects.size < max) freeObjects.add(newObject());
        }
        peak = std::max(peak, freeObjects.size);
    }

    // Every non-null element back, as free() does; the array is left as it was.
    template <class E>
        requires std::is_convertible_v<const E&, Ref<T>>
    void freeAll(const Array<E>& objects) {
        for (int32_t i = 0, n = objects.size; i < n; i++) {
            const E& element = objects.get(i);
            if (!element) continue;
            Ref<T> object(element);
            checkNotFree(object);
            if (freeObjects.size < max) {
                freeObjects.add(object);
                reset(object);
            } else {
                discard(object);
            }
        }
        peak = std::max(peak, freeObjects.size);
    }
    template <class E>
    void freeAll(const Array<E>* objects) {
        if (!objects) throw ArgumentError(String(u"objects cannot be null."));
        freeAll(*objects);
    }

    // Drops every free object (each through discard); peak stays.
    void clear() override {
        for (int32_t i = 0, n = freeObjects.size; i < n; i++) {
            Ref<T> object = freeObjects.get(i);
            discard(object);
        }
        freeObjects.clear();
    }

    int32_t getFree() const override { return freeObjects.size; }

    const Class& elementClass() const override { return Class::of<T>(); }
    Ref<Object> obtainObject() override { return obtain(); }
    void freeObject(const Ref<Object>& object) override {
        if (!object) throw ArgumentError(String(u"object cannot be null."));
        T* typed = dynamic_cast<T*>(object.get());
        if (!typed)
            throw ClassCastError(object->getClass().getName() + u" cannot be freed to a pool of " +
                                 elementClass().getName());
        free(Ref<T>(typed));
    }

protected:
    virtual Ref<T> newObject() = 0;

    // Called for every object that comes back, and by discard.
    virtual void reset(const Ref<T>& object) {
        if constexpr (std::is_base_of_v<Poolable, T>) {
            static_cast<Poolable&>(*object).reset();
        } else if (auto* poolable = dynamic_cast<Poolable*>(object.get())) {
            poolable->reset();
        }
    }

    // Called for an object the pool does not keep.
    virtual void discard(const Ref<T>& object) { reset(object); }

private:
    // An object freed twice would be handed out twice; debug builds refuse it.
    void checkNotFree([[maybe_unused]] const Ref<T>& object) const {
#ifndef NDEBUG
        if (freeObjects.contains(object, true)) throw ArgumentError(String(u"object is already free."));
#endif
    }

    Array<Ref<T>> freeObjects;
};

}  // namespace ruv::utils
