#pragma once
// Shared by the hash container tests: a key object with a chosen hash code, the
// home-slot formula written out independently, and a table invariant check.

#include "engine/utils/HashTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace ruv::utils::test {

// Equal by id; hashCode is whatever the test chooses.
class HKey : public Object {
public:
    HKey(int32_t id, int32_t hash) : id(id), hash(hash) {}
    explicit HKey(int32_t id) : HKey(id, id) {}
    int32_t hashCode() const override { return hash; }
    bool equals(const Object* o) const override {
        const auto* k = dynamic_cast<const HKey*>(o);
        return k && k->id == id;
    }
    String toString() const override { return num::toString(id); }
    int32_t compareTo(const HKey& o) const { return id < o.id ? -1 : (id == o.id ? 0 : 1); }
    int32_t id;
    int32_t hash;
};

inline Ref<HKey> key(int32_t id, int32_t hash) { return make<HKey>(id, hash); }
inline Ref<HKey> key(int32_t id) { return make<HKey>(id); }

// Home slot of a 64-bit hash in a table of `length` slots: top log2(length) bits
// of hash * 2^64/phi.
inline int32_t homeOf(int64_t hash, int32_t length) {
    const int bits = std::countr_zero(static_cast<uint32_t>(length));
    return static_cast<int32_t>((static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

// The n-th positive int (from `from` on) whose home slot is `home`.
inline int32_t hashWithHome(int32_t home, int32_t length, int32_t n = 0, int32_t from = 1) {
    for (int32_t h = from;; h++) {
        if (homeOf(h, length) == home && n-- == 0) return h;
    }
}

// Every key is reachable: no empty slot between its home and its slot, and the
// number of occupied slots matches size (less the key 0 kept apart).
template <class Ops, class V, bool N>
void expectTableSound(const HashTable<Ops, V, N>& t) {
    int32_t used = 0;
    for (int32_t i = 0; i < t.length(); i++) {
        if (!t.slotUsed(i)) continue;
        used++;
        for (int32_t j = t.place(t.keyTable[static_cast<size_t>(i)]); j != i; j = (j + 1) & t.mask)
            ASSERT_TRUE(t.slotUsed(j)) << "hole at " << j << " on the path to " << i;
        ASSERT_EQ(t.locateKey(t.keyTable[static_cast<size_t>(i)]), i);
    }
    if constexpr (HashTable<Ops, V, N>::kCachedHash) {
        // Each slot's control byte follows its hash column, and the bytes past the
        // end repeat the first slots' (probes read eight bytes from any slot).
        ASSERT_EQ(t.ctrl_.size(), static_cast<size_t>(t.length() + hashing::kGroup - 1));
        for (size_t p = 0; p < t.ctrl_.size(); p++) {
            const uint64_t m = t.meta_[p & static_cast<size_t>(t.mask)];
            ASSERT_EQ(t.ctrl_[p], m == 0 ? 0 : 0x80 | (m & 0x7f)) << "control byte " << p;
        }
    }
    int32_t zero = 0;
    if constexpr (HashTable<Ops, V, N>::kZeroApart) zero = t.hasZeroValue ? 1 : 0;
    ASSERT_EQ(used + zero, t.size);
}

}  // namespace ruv::utils::test
