#include "engine/utils/Pools.h"

#include "engine/utils/ObjectMap.h"

#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <typeinfo>
#include <vector>

namespace ruv::utils {

namespace {

// Types compare by identity.
struct TypeKey {
    const Class* type = nullptr;
    int32_t hashCode() const noexcept {
        auto x = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type));
        x ^= x >> 29;
        x *= 0xbf58476d1ce4e5b9ULL;
        return static_cast<int32_t>(x ^ (x >> 32));
    }
    String toString() const { return type->getName(); }
    friend bool operator==(const TypeKey& a, const TypeKey& b) noexcept { return a.type == b.type; }
};

// Leaked on purpose: pools outlive every static destructor that might still free to them.
ObjectMap<TypeKey, Ref<AnyPool>>& typePools() {
    static auto* pools = new ObjectMap<TypeKey, Ref<AnyPool>>();
    return *pools;
}

// The table is read from several threads (requests are built on network threads):
// look-ups share the lock, changes take it alone.
std::shared_mutex& tableLock() {
    static auto* m = new std::shared_mutex();
    return *m;
}

// Pools replaced in the table stay alive: another thread may still hold a pointer
// to one it looked up before the change.
std::vector<Ref<AnyPool>>& replacedPools() {
    static auto* v = new std::vector<Ref<AnyPool>>();
    return *v;
}

}  // namespace

AnyPool* Pools::findExact(const Object& object) {
    // The registry look-up hashes the type's name under a lock: remember the answer
    // per type_info, per thread, until the table changes.
    struct Entry {
        const std::type_info* type;
        AnyPool* pool;
        uint32_t generation;
    };
    thread_local Entry cache[16] = {};
    const std::type_info& type = typeid(object);
    Entry& e = cache[(reinterpret_cast<uintptr_t>(&type) >> 4) & 15];
    const uint32_t generation = generation_.load(std::memory_order_relaxed);
    if (e.type != &type || e.generation != generation) e = {&type, find(object.getClass()), generation};
    return e.pool;
}

AnyPool* Pools::find(const Class& type) {
    std::shared_lock lk(tableLock());
    return typePools().get(TypeKey{&type}).get();
}

void Pools::put(const Class& type, Ref<AnyPool> pool) {
    std::unique_lock lk(tableLock());
    Ref<AnyPool> old = typePools().get(TypeKey{&type});
    if (old && old != pool) replacedPools().push_back(old);
    typePools().put(TypeKey{&type}, pool);
    generation_.fetch_add(1, std::memory_order_relaxed);
}

AnyPool* Pools::findOrPut(const Class& type, const std::function<Ref<AnyPool>()>& makePool) {
    if (AnyPool* p = find(type)) return p;
    std::unique_lock lk(tableLock());
    if (Ref<AnyPool> p = typePools().get(TypeKey{&type})) return p.get();
    Ref<AnyPool> made = makePool();
    typePools().put(TypeKey{&type}, made);
    generation_.fetch_add(1, std::memory_order_relaxed);
    return made.get();
}

void Pools::free(const Ref<Object>& object) {
    if (!object) throw ArgumentError(String(u"object cannot be null."));
    Ref<AnyPool> pool(findExact(*object));
    if (pool) pool->freeObject(object);
}

}  // namespace ruv::utils
