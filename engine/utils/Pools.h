#pragma once
// The process-wide table of one pool per type. obtain<T>() takes from the pool of T
// (made on first use: a ReflectionPool with room for 4 and at most 100 free
// objects); free() gives an object back to the pool of its exact run-time type, and
// does nothing when that type has no pool. Main thread only: nothing is locked.

#include "engine/utils/Array.h"
#include "engine/utils/Pool.h"
#include "engine/utils/ReflectionPool.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/Throwable.h"

#include <atomic>
#include <functional>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace ruv::utils {

class Pools {
public:
    Pools() = delete;

    // The pool of T; made on first use with that maximum (ignored afterwards).
    template <class T>
    static Ref<Pool<T>> get(int32_t max = 100) {
        return Ref<Pool<T>>(&poolOf<T>(max));
    }

    // Installs (or replaces) the pool used for T.
    template <class T>
    static void set(const Ref<Pool<T>>& pool) {
        if (!pool) throw ArgumentError(String(u"pool cannot be null."));
        put(classOf<T>(), pool);
    }

    template <class T>
    static Ref<T> obtain() {
        return poolOf<T>(100).obtain();
    }

    // Back to the pool of the object's exact type; ignored when that type has none.
    static void free(const Ref<Object>& object);
    template <class T>
        requires(!std::is_same_v<T, Object>)
    static void free(const Ref<T>& object) {
        free(Ref<Object>(object));
    }

    // Every non-null element to the pool of its exact type. With samePool the pool
    // found for one element serves the following ones of the same type without a
    // new look-up.
    template <class E>
    static void freeAll(const Array<E>& objects, bool samePool = false) {
        Ref<AnyPool> pool;
        const std::type_info* poolType = nullptr;
        for (int32_t i = 0, n = objects.size; i < n; i++) {
            const E& element = objects.get(i);
            if (!element) continue;
            Ref<Object> object(element);
            const Object& target = *object;
            const std::type_info& type = typeid(target);
            // A pool of another type would take in an object it cannot hold.
            if (!pool || *poolType != type) {
                pool = findExact(target);
                poolType = &type;
                if (!pool) continue;
            }
            pool->freeObject(object);
            if (!samePool) pool = nullptr;
        }
    }
    template <class E>
    static void freeAll(const Array<E>* objects, bool samePool = false) {
        if (!objects) throw ArgumentError(String(u"objects cannot be null."));
        freeAll(*objects, samePool);
    }

private:
    template <class T>
    static const Class& classOf() {
        static const Class& type = Class::of<T>();
        return type;
    }
    // The table's pool of T, remembered per thread until the table changes.
    template <class T>
    static Pool<T>& poolOf(int32_t max) {
        struct Cached {
            Pool<T>* pool = nullptr;
            uint32_t generation = 0;
        };
        thread_local Cached cached;
        const uint32_t generation = generation_.load(std::memory_order_relaxed);
        if (cached.pool && cached.generation == generation) return *cached.pool;
        const Class& type = classOf<T>();
        // Find or make under the table's lock, so two threads never make two pools.
        AnyPool* found = findOrPut(type, [&]() -> Ref<AnyPool> { return make<ReflectionPool<T>>(type, 4, max); });
        Pool<T>* pool = typed<T>(found);
        cached = {pool, generation_.load(std::memory_order_relaxed)};
        return *pool;
    }
    template <class T>
    static Pool<T>* typed(AnyPool* pool) {
        auto* p = dynamic_cast<Pool<T>*>(pool);
        if (!p) throw ClassCastError(String(u"the pool of ") + classOf<T>().getName() + u" holds another type");
        return p;
    }
    // The pool of the object's exact type, or null.
    static AnyPool* findExact(const Object& object);
    static AnyPool* find(const Class& type);
    static void put(const Class& type, Ref<AnyPool> pool);
    static AnyPool* findOrPut(const Class& type, const std::function<Ref<AnyPool>()>& make);

    // Changes whenever a pool is put into the table; cached look-ups compare it.
    static inline std::atomic<uint32_t> generation_{1};
};

}  // namespace ruv::utils
