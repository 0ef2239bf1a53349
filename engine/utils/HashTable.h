#pragma once
// The open-addressing table behind every hash map and set: Fibonacci home slots,
// linear probing, growth by doubling, removal by backward shift (no tombstones),
// and the slot iterators handed out in reusable pairs. The containers add only
// their own key hashing, the key 0 kept apart, and their API.

#include "engine/utils/Collections.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/lang/Traits.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ruv::utils {

// Slots for a capacity at a load factor: the smallest power of two >= max(2,
// ceil(capacity / loadFactor)), at most 2^30. Every hash map and set sizes with it.
int32_t hashTableSize(int32_t capacity, float loadFactor);

namespace hashing {

inline constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;  // 2^64 / golden ratio
inline constexpr int32_t kMaxTable = 1 << 30;

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Key types with a null of their own, which is refused as a key.
template <class K>
inline constexpr bool kNullableKey =
    isRefV<K> || std::is_pointer_v<K> || std::is_same_v<K, String> || IsOptional<K>::value;

// Element text, hash and equality for the virtual operations of the containers:
// ValueTraits compiles for every element type and fails when an operation the element
// lacks runs (ClassCastError).
template <class T>
String textOf(const T& v) { return valueToString(v); }
template <class T>
int32_t hashOf(const T& v) { return hashValue(v); }
template <class T>
bool equalOf(const T& a, const T& b) { return equalValues(a, b); }
template <class T>
bool identicalOf(const T& a, const T& b) { return identicalValues(a, b); }
template <class T>
bool isNullOf(const T& v) {
    if constexpr (kNullableKey<T>) return isNullValue(v);
    else return false;
}

// The identity flag: identity (or a null value) means the same object, otherwise
// value.equals(stored).
template <class T>
bool valuesMatch(const T& value, const T& stored, bool identity) {
    if (identity || isNullOf(value)) return identicalOf(value, stored);
    return equalOf(value, stored);
}

// Whether an element is the container itself (printed "(this)").
template <class T>
bool isSelf(const T& v, const Object* self) {
    if constexpr (isRefV<T> || ObjectPointer<T>) return v && static_cast<const Object*>(&*v) == self;
    else return false;
}
template <class T>
void appendText(std::u16string& out, const T& v, const Object* self) {
    if (isSelf(v, self)) out += u"(this)";
    else out += textOf(v).view();
}

}  // namespace hashing

// Object keys: hash, equality and null through ValueTraits. Each slot's hash is
// kept beside the keys with an occupied mark, so probing reads one column and
// calls equals only where the hashes agree; keys without a null of their own
// (plain values) work too.
template <class K>
struct ObjectKeyOps {
    using Key = K;
    static constexpr bool kZeroApart = false;
    static constexpr bool kCachedHash = true;
    static bool isEmpty(const K& k) { return hashing::isNullOf(k); }
    static int64_t hash(const K& k) { return hashing::hashOf(k); }
    static bool equal(const K& stored, const K& k) {
        if constexpr (std::is_same_v<K, String>) {
            // Neither is null here; same text as String::equals, compared in one block.
            const int32_t n = stored.length();
            if (n != k.length()) return false;
            const char16_t* a = stored.data();
            const char16_t* b = k.data();
            return a == b || std::memcmp(a, b, sizeof(char16_t) * static_cast<size_t>(n)) == 0;
        } else {
            return hashing::equalOf(stored, k);
        }
    }
};

// int keys: the key is its own hash; 0 marks an empty slot and lives apart.
struct IntKeyOps {
    using Key = int32_t;
    static constexpr bool kZeroApart = true;
    static constexpr bool kCachedHash = false;
    static bool isEmpty(int32_t k) noexcept { return k == 0; }
    static int64_t hash(int32_t k) noexcept { return k; }
    static bool equal(int32_t a, int32_t b) noexcept { return a == b; }
};

// long keys: the high half folded into the low half, used as a 64-bit hash.
struct LongKeyOps {
    using Key = int64_t;
    static constexpr bool kZeroApart = true;
    static constexpr bool kCachedHash = false;
    static bool isEmpty(int64_t k) noexcept { return k == 0; }
    static int64_t hash(int64_t k) noexcept { return k ^ num::ushr(k, 32); }
    static bool equal(int64_t a, int64_t b) noexcept { return a == b; }
};

// The key and value that the entry iterators fill and hand out again each step.
template <class K, class V>
struct MapEntry {
    K key{};
    V value{};
    String toString() const {
        std::u16string s(hashing::textOf(key).view());
        s += u'=';
        s += hashing::textOf(value).view();
        return String(s);
    }
};

namespace hashing {

template <class V, bool kZero> struct ZeroPart {};
template <class V> struct ZeroPart<V, true> {
    V zeroValue{};               // the value of the key 0
    bool hasZeroValue = false;   // whether the key 0 is present
};
template <> struct ZeroPart<void, true> {
    bool hasZeroValue = false;
};

template <class V> struct ValuePart {
    std::vector<V> valueTable;
};
template <> struct ValuePart<void> {};

// Per slot: 0 when empty, else kOccupied | the key's 32-bit hash.
inline constexpr uint64_t kOccupied = uint64_t{1} << 32;
// Beside it one control byte per slot, 0 when empty, else 0x80 | the hash's low
// 7 bits, followed by copies of the first slots' bytes so that eight bytes read
// from any slot wrap round the table: a probe tests eight slots with a few word
// operations and mostly ends on a predictable branch (absent keys at the 0.8 load
// factor cross about seven slots).
inline constexpr int32_t kGroup = 8;
template <bool kCached> struct HashPart {};
template <> struct HashPart<true> {
    std::vector<uint64_t> meta_;
    std::vector<uint8_t> ctrl_;
};

// A high bit in each byte of w that is zero: exact for the lowest such byte,
// higher ones may be set falsely (a borrow runs through), never missed.
inline uint64_t zeroBytes(uint64_t w) noexcept {
    return (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull;
}

}  // namespace hashing

// Hands out one of a container's two cached iterators of a kind (or a new one with
// Collections::allocateIterators): the first request gets the second of the pair,
// then they alternate; the one handed out is reset and valid, the other invalid.
template <class It, class Make>
IteratorRef<It> obtainIterator(Ref<It>& first, Ref<It>& second, Make&& make) {
    if (Collections::allocateIterators) return IteratorRef<It>(make());
    if (!first) {
        first = make();
        second = make();
    }
    if (!first->valid) {
        first->reset();
        first->valid = true;
        second->valid = false;
        return IteratorRef<It>(first);
    }
    second->reset();
    second->valid = true;
    first->valid = false;
    return IteratorRef<It>(second);
}

// Range-for over a container: holds the iterator it asked for, one next() per step.
template <class It>
class HeldCursor {
public:
    HeldCursor() noexcept = default;
    explicit HeldCursor(Ref<It> it) noexcept : it_(std::move(it)) {}
    bool operator!=(const HeldCursor&) const { return it_->hasNext(); }
    decltype(auto) operator*() const { return it_->next(); }
    HeldCursor& operator++() noexcept { return *this; }

private:
    Ref<It> it_;
};

template <class Ops, class V, bool kNumberValues = false>
class HashTable : public hashing::ZeroPart<V, Ops::kZeroApart>,
                  public hashing::ValuePart<V>,
                  public hashing::HashPart<Ops::kCachedHash> {
public:
    using K = typename Ops::Key;
    using Value = V;
    static constexpr bool kHasValues = !std::is_void_v<V>;
    static constexpr bool kZeroApart = Ops::kZeroApart;
    static constexpr bool kCachedHash = Ops::kCachedHash;
    // Numbers left in empty value slots mean nothing; references must be dropped.
    static constexpr bool kClearValues = kHasValues && !kNumberValues;

    // Number of entries (the key 0 included). Read it; only the container changes it.
    int32_t size = 0;
    // Length L, a power of two from 2 to 2^30; an empty slot holds the null key (0).
    std::vector<K> keyTable;
    // Read only: fixed at construction; L x loadFactor; L - 1; 64 - log2(L).
    float loadFactor = 0.8f;
    int32_t threshold = 0;
    int32_t mask = 0;
    int32_t shift = 0;

    explicit HashTable(int32_t initialCapacity = 51, float loadFactor = 0.8f) {
        // NaN is refused too: it would make the threshold 0 and grow without end.
        if (!(loadFactor > 0.0f && loadFactor < 1.0f))
            throw ArgumentError(String(u"loadFactor must be > 0 and < 1: ") + num::toString(loadFactor));
        this->loadFactor = loadFactor;
        allocate(hashTableSize(initialCapacity, loadFactor));
    }
    // Copy with the same table length and slots; keys are not placed anew.
    HashTable(const HashTable& src) : HashTable(checkedCopyCapacity(src), src.loadFactor) {
        copyTableFrom(src);
    }
    HashTable& operator=(const HashTable& src) {
        if (this != &src) {
            if (length() != src.length()) allocate(src.length());
            copyTableFrom(src);
        }
        return *this;
    }

    int32_t length() const noexcept { return mask + 1; }
    bool notEmpty() const noexcept { return size > 0; }
    bool isEmpty() const noexcept { return size == 0; }

    bool slotUsed(int32_t i) const noexcept {
        if constexpr (kCachedHash) return this->meta_[static_cast<size_t>(i)] != 0;
        else return !Ops::isEmpty(keyTable[static_cast<size_t>(i)]);
    }

    // Home slot: the top log2(L) bits of hash x 2^64/phi.
    int32_t place(const K& key) const { return placeHash(Ops::hash(key)); }
    int32_t placeHash(int64_t hash) const {
        return static_cast<int32_t>((static_cast<uint64_t>(hash) * hashing::kGolden) >> shift);
    }

    // The slot of the key, or -(slot + 1) for the empty slot where it would go.
    int32_t locateKey(const K& key) const {
        if constexpr (!kZeroApart) {
            if (Ops::isEmpty(key)) throw ArgumentError(String(u"key cannot be null."));
        }
        const int64_t hash = Ops::hash(key);
        if constexpr (kCachedHash) {
            static_assert(std::endian::native == std::endian::little, "control bytes are read as little-endian words");
            const uint64_t wanted = slotMeta(hash);
            const uint64_t tags = 0x0101010101010101ull * controlOf(wanted);
            const uint8_t* ctrl = this->ctrl_.data();
            for (int32_t i = placeHash(hash);; i = (i + hashing::kGroup) & mask) {
                uint64_t w;
                std::memcpy(&w, ctrl + i, sizeof w);
                const uint64_t empty = hashing::zeroBytes(w);
                uint64_t match = hashing::zeroBytes(w ^ tags);
                // Only slots before the first empty one belong to the probe.
                if (empty) match &= (empty & (~empty + 1)) - 1;
                while (match) {
                    const int32_t j = (i + std::countr_zero(match) / 8) & mask;
                    if (this->meta_[static_cast<size_t>(j)] == wanted && Ops::equal(keyTable[static_cast<size_t>(j)], key))
                        return j;
                    match &= match - 1;
                }
                if (empty) return -(((i + std::countr_zero(empty) / 8) & mask) + 1);
            }
        } else {
            for (int32_t i = placeHash(hash);; i = (i + 1) & mask) {
                if (!slotUsed(i)) return -(i + 1);
                if (Ops::equal(keyTable[static_cast<size_t>(i)], key)) return i;
            }
        }
    }

    // Replaces the value of a present key, returning the old one, or stores a new
    // entry (growing after the insertion), returning null; added says which.
    template <class W = V>
        requires(!std::is_void_v<W>)
    W putEntry(const K& key, const W& value, bool* added = nullptr) {
        const int32_t i = locateKey(key);
        if (added) *added = i < 0;
        if (i < 0) {
            insertAt(i, key, value);
            return W{};
        }
        W old = this->valueTable[static_cast<size_t>(i)];  // a copy: value may alias the slot
        this->valueTable[static_cast<size_t>(i)] = value;
        return old;
    }

    // Grows the table when size + additionalCapacity needs more slots.
    void ensureCapacity(int32_t additionalCapacity) {
        const int32_t t = hashTableSize(num::wadd(size, additionalCapacity), loadFactor);
        if (length() < t) resize(t);
    }

    // Shrinks to the table size of maximumCapacity, but never below what the
    // entries need with an empty slot left (the table must never fill).
    void shrink(int32_t maximumCapacity) {
        if (maximumCapacity < 0) throw ArgumentError(msg(u"maximumCapacity must be >= 0: ", maximumCapacity));
        int32_t t = hashTableSize(maximumCapacity, loadFactor);
        const int32_t needed = hashTableSize(size, loadFactor);
        if (t < needed) t = needed;
        if (length() > t) resize(t);
    }

    // Empties the table, keeping its length.
    void clearTable() {
        if (size == 0) return;
        size = 0;
        std::fill(keyTable.begin(), keyTable.end(), K{});
        if constexpr (kCachedHash) {
            std::fill(this->meta_.begin(), this->meta_.end(), uint64_t{0});
            std::fill(this->ctrl_.begin(), this->ctrl_.end(), uint8_t{0});
        }
        if constexpr (kClearValues) std::fill(this->valueTable.begin(), this->valueTable.end(), V{});
        dropZero(false);
    }

    // clear(maximumCapacity): false when the table is short enough and the
    // container's own clear() must run; otherwise empties it into t slots.
    bool clearToCapacity(int32_t maximumCapacity) {
        const int32_t t = hashTableSize(maximumCapacity, loadFactor);
        if (length() <= t) return false;
        size = 0;
        dropZero(false);
        resize(t);
        return true;
    }

    void resize(int32_t newSize) {
        const int32_t oldLength = length();
        std::vector<K> oldKeys = replaced(keyTable, newSize);
        [[maybe_unused]] auto oldValues = [&] {
            if constexpr (kHasValues) return replaced(this->valueTable, newSize);
            else return NoColumn{};
        }();
        [[maybe_unused]] auto oldMeta = [&] {
            if constexpr (kCachedHash) {
                this->ctrl_.assign(static_cast<size_t>(newSize + hashing::kGroup - 1), uint8_t{0});
                return replaced(this->meta_, newSize);
            } else {
                return NoColumn{};
            }
        }();
        setLength(newSize);
        if (size == 0) return;
        for (int32_t i = 0; i < oldLength; i++) {
            const size_t s = static_cast<size_t>(i);
            int64_t hash;
            if constexpr (kCachedHash) {
                if (oldMeta[s] == 0) continue;
                hash = static_cast<int32_t>(static_cast<uint32_t>(oldMeta[s]));
            } else {
                if (Ops::isEmpty(oldKeys[s])) continue;
                hash = Ops::hash(oldKeys[s]);
            }
            int32_t j = placeHash(hash);
            while (slotUsed(j)) j = (j + 1) & mask;
            storeSlot(j, std::move(oldKeys[s]), hash);
            if constexpr (kHasValues) this->valueTable[static_cast<size_t>(j)] = std::move(oldValues[s]);
        }
    }

    // Puts a new key (and value) into the empty slot that locateKey named, then
    // doubles the table when size reaches the threshold.
    template <class KK, class... VV>
    void insertAt(int32_t located, KK&& key, VV&&... value) {
        // A table of 2^30 slots cannot double: keep its last empty slot.
        if (size >= mask && length() == hashing::kMaxTable) [[unlikely]]
            throw ArgumentError(msg(u"The required capacity is too large: ", int64_t{size} + 1));
        const int32_t i = -(located + 1);
        const int64_t hash = kCachedHash ? Ops::hash(key) : 0;
        storeSlot(i, std::forward<KK>(key), hash);
        if constexpr (kHasValues) {
            static_assert(sizeof...(VV) == 1);
            ((this->valueTable[static_cast<size_t>(i)] = std::forward<VV>(value)), ...);
        }
        if (++size >= threshold && length() < hashing::kMaxTable) resize(length() << 1);
    }

    // Empties slot i by backward shift: every later key of the cluster whose probe
    // path crosses the hole moves back into it. Returns the slot finally emptied;
    // onMove(from, to) hears of every move.
    template <class OnMove>
    int32_t removeSlot(int32_t i, OnMove&& onMove) {
        int32_t next = (i + 1) & mask;
        while (slotUsed(next)) {
            const int32_t home = homeOfSlot(next);
            if (((next - home) & mask) > ((i - home) & mask)) {
                keyTable[static_cast<size_t>(i)] = std::move(keyTable[static_cast<size_t>(next)]);
                if constexpr (kCachedHash) setMeta(i, this->meta_[static_cast<size_t>(next)]);
                if constexpr (kHasValues)
                    this->valueTable[static_cast<size_t>(i)] = std::move(this->valueTable[static_cast<size_t>(next)]);
                onMove(next, i);
                i = next;
            }
            next = (next + 1) & mask;
        }
        keyTable[static_cast<size_t>(i)] = K{};
        if constexpr (kCachedHash) setMeta(i, 0);
        if constexpr (kClearValues) this->valueTable[static_cast<size_t>(i)] = V{};
        size--;
        return i;
    }
    int32_t removeSlot(int32_t i) {
        return removeSlot(i, [](int32_t, int32_t) {});
    }

    // Every key of the table is in other, mapped to a matching value (see
    // hashing::valuesMatch); the key 0 kept apart is the caller's.
    template <class W = V>
        requires(!std::is_void_v<W>)
    bool slotsMatch(const HashTable& other, bool identity) const {
        for (int32_t i = 0, n = length(); i < n; i++) {
            if (!slotUsed(i)) continue;
            const int32_t j = other.locateKey(keyTable[static_cast<size_t>(i)]);
            if (j < 0 || !hashing::valuesMatch(this->valueTable[static_cast<size_t>(i)],
                                               other.valueTable[static_cast<size_t>(j)], identity))
                return false;
        }
        return true;
    }

    // The key and value of a slot, or of the key 0 kept apart (slot -1).
    K slotKey(int32_t i) const {
        if constexpr (kZeroApart) {
            if (i < 0) return K{};
        }
        return keyTable[static_cast<size_t>(i)];
    }
    template <class W = V>
        requires(!std::is_void_v<W>)
    const W& slotValue(int32_t i) const {
        if constexpr (kZeroApart) {
            if (i < 0) return this->zeroValue;
        }
        return this->valueTable[static_cast<size_t>(i)];
    }

    // open, the entries (the key 0 first, then the slots from the last down) with
    // separator between them, close; appendEntry(out, slot) writes one entry.
    template <class F>
    String slotsText(std::u16string_view open, std::u16string_view separator, std::u16string_view close,
                     F&& appendEntry) const {
        std::u16string out;
        out.reserve(32);
        out += open;
        bool first = true;
        if constexpr (kZeroApart) {
            if (this->hasZeroValue) {
                appendEntry(out, -1);
                first = false;
            }
        }
        for (int32_t i = mask; i >= 0; i--) {
            if (!slotUsed(i)) continue;
            if (!first) out += separator;
            first = false;
            appendEntry(out, i);
        }
        out += close;
        return String(out);
    }

    // Drops the key 0 (a no-op for tables without it); countIt also lowers size.
    void dropZero(bool countIt) {
        if constexpr (kZeroApart) {
            if (countIt && this->hasZeroValue) size--;
            this->hasZeroValue = false;
            if constexpr (kHasValues) this->zeroValue = V{};
        }
    }

    // The highest slot whose value matches (hashing::valuesMatch), or -1.
    template <class W = V>
        requires(!std::is_void_v<W>)
    int32_t findValueSlot(const W& value, bool identity) const {
        for (int32_t i = mask; i >= 0; i--)
            if (slotUsed(i) && hashing::valuesMatch(value, this->valueTable[static_cast<size_t>(i)], identity)) return i;
        return -1;
    }

protected:
    struct NoColumn {};

    void setLength(int32_t newSize) {
        threshold = num::f2i(static_cast<float>(newSize) * loadFactor);
        mask = newSize - 1;
        shift = std::countl_zero(static_cast<uint64_t>(mask));
    }

private:
    static int32_t checkedCopyCapacity(const HashTable& src) {
        // The source's threshold is (int)(L x loadFactor); a table sized from it
        // must not come out shorter than the source's (a source with threshold 0).
        if (hashTableSize(src.threshold, src.loadFactor) < src.length()) throw IndexError();
        return src.threshold;
    }

    void copyTableFrom(const HashTable& src) {
        // Same slots as the source, whatever length the sizing rule would give.
        keyTable = src.keyTable;
        if constexpr (kHasValues) this->valueTable = src.valueTable;
        if constexpr (kCachedHash) {
            this->meta_ = src.meta_;
            this->ctrl_ = src.ctrl_;
        }
        if constexpr (kZeroApart) {
            this->hasZeroValue = src.hasZeroValue;
            if constexpr (kHasValues) this->zeroValue = src.zeroValue;
        }
        size = src.size;
        setLength(src.length());
    }

    void allocate(int32_t length) {
        keyTable.assign(static_cast<size_t>(length), K{});
        if constexpr (kHasValues) this->valueTable.assign(static_cast<size_t>(length), V{});
        if constexpr (kCachedHash) {
            this->meta_.assign(static_cast<size_t>(length), uint64_t{0});
            this->ctrl_.assign(static_cast<size_t>(length + hashing::kGroup - 1), uint8_t{0});
        }
        setLength(length);
    }

    // Puts a new column of newSize elements in place of the old one, returned.
    template <class T>
    static std::vector<T> replaced(std::vector<T>& column, int32_t newSize) {
        std::vector<T> old(static_cast<size_t>(newSize));
        old.swap(column);
        return old;
    }

    static uint64_t slotMeta(int64_t hash) noexcept {
        return hashing::kOccupied | static_cast<uint32_t>(static_cast<int32_t>(hash));
    }
    static uint8_t controlOf(uint64_t meta) noexcept {
        return meta == 0 ? uint8_t{0} : static_cast<uint8_t>(0x80u | (meta & 0x7fu));
    }
    // Slot i's hash column and control byte, with the byte's copies past the end.
    void setMeta(int32_t i, uint64_t meta) {
        this->meta_[static_cast<size_t>(i)] = meta;
        const uint8_t c = controlOf(meta);
        const int32_t length = mask + 1;
        this->ctrl_[static_cast<size_t>(i)] = c;
        for (int32_t p = i + length; p < length + hashing::kGroup - 1; p += length) this->ctrl_[static_cast<size_t>(p)] = c;
    }
    int32_t homeOfSlot(int32_t i) const {
        if constexpr (kCachedHash) return placeHash(static_cast<int32_t>(static_cast<uint32_t>(this->meta_[static_cast<size_t>(i)])));
        else return place(keyTable[static_cast<size_t>(i)]);
    }

    template <class KK>
    void storeSlot(int32_t i, KK&& key, [[maybe_unused]] int64_t hash) {
        keyTable[static_cast<size_t>(i)] = std::forward<KK>(key);
        if constexpr (kCachedHash) setMeta(i, slotMeta(hash));
    }
};

// Iterator over the slots of a table in ascending order (the key 0 first where it
// lives apart), removal through the iterator by backward shift.
template <class Map, class T>
class SlotIterator : public Iterator<T> {
public:
    static constexpr int32_t INDEX_ILLEGAL = -2;
    static constexpr int32_t INDEX_ZERO = -1;
    static constexpr bool kZeroApart = Map::kZeroApart;
    static constexpr int32_t kNone = kZeroApart ? INDEX_ILLEGAL : -1;

    // Whether next() has an element (the field behind hasNext()).
    bool hasNextField = false;
    Map* map;
    int32_t nextIndex = -1;
    int32_t currentIndex = kNone;
    bool valid = true;

    explicit SlotIterator(Map& m) : map(&m) {}

    virtual void reset() {
        currentIndex = kNone;
        nextIndex = INDEX_ZERO;
        returned_.clear();
        if constexpr (kZeroApart) {
            if (map->hasZeroValue) {
                hasNextField = true;
                return;
            }
        }
        findNextIndex();
    }

    virtual void findNextIndex() {
        const int32_t n = map->length();
        while (++nextIndex < n) {
            if (map->slotUsed(nextIndex) && !wasReturned(nextIndex)) {
                hasNextField = true;
                return;
            }
        }
        hasNextField = false;
    }

    void remove() override {
        if constexpr (kZeroApart) {
            if (currentIndex == INDEX_ZERO && map->hasZeroValue) {
                map->dropZero(true);
                currentIndex = INDEX_ILLEGAL;
                return;
            }
        }
        if (currentIndex < 0) throw StateError(String(u"next must be called before remove."));
        const int32_t removed = currentIndex;
        const int32_t hole = map->removeSlot(removed, [this](int32_t from, int32_t to) { movedBack(from, to); });
        // Something moved into the removed slot: it is returned next.
        if (hole != removed) {
            nextIndex = removed - 1;
            findNextIndex();
        }
        currentIndex = kNone;
    }

protected:
    void checkValid() const {
        if (!valid) throw RuvRuntimeException(String(u"#iterator() cannot be used nested."));
    }
    // The slot (or INDEX_ZERO) of the element next() hands out, after the checks.
    int32_t advance() {
        if (!hasNextField) throw NoSuchElementError();
        checkValid();
        const int32_t i = nextIndex;
        currentIndex = i;
        findNextIndex();
        return i;
    }

private:
    // A cluster that wraps past the last slot is walked from its low end first.
    // Removing one of its high entries can pull such an already-returned entry
    // from slot 0 onward back up, ahead of the walk: remember where it went so
    // it is not returned twice.
    void movedBack(int32_t from, int32_t to) {
        if (from < to) {
            returned_.push_back(to);
            return;
        }
        for (int32_t& s : returned_) {
            if (s == from) {
                s = to;
                return;
            }
        }
    }
    bool wasReturned(int32_t slot) const noexcept {
        for (int32_t s : returned_)
            if (s == slot) return true;
        return false;
    }

    std::vector<int32_t> returned_;
};

// The three kinds of slot iterator. Entries refill and return their one entry;
// toArray takes the elements not yet returned, into an array of ArrayT.
template <class Map>
class TableEntries : public SlotIterator<Map, MapEntry<typename Map::K, typename Map::Value>&> {
    using Base = SlotIterator<Map, MapEntry<typename Map::K, typename Map::Value>&>;

public:
    MapEntry<typename Map::K, typename Map::Value> entry;

    explicit TableEntries(Map& map) : Base(map) { TableEntries::reset(); }
    bool hasNext() override {
        this->checkValid();
        return this->hasNextField;
    }
    MapEntry<typename Map::K, typename Map::Value>& next() override {
        const int32_t i = this->advance();
        entry.key = this->map->slotKey(i);
        entry.value = this->map->slotValue(i);
        return entry;
    }
    IteratorRef<TableEntries> iterator() { return IteratorRef<TableEntries>(Ref<TableEntries>(this)); }
};

// Keys (kValues false) or values in slot order.
template <class Map, class ArrayT, bool kValues>
class TableWalk : public SlotIterator<Map, std::conditional_t<kValues, typename Map::Value, typename Map::K>> {
    using Element = std::conditional_t<kValues, typename Map::Value, typename Map::K>;
    using Base = SlotIterator<Map, Element>;

public:
    explicit TableWalk(Map& map) : Base(map) { TableWalk::reset(); }
    bool hasNext() override {
        this->checkValid();
        return this->hasNextField;
    }
    Element next() override {
        if constexpr (kValues) return this->map->slotValue(this->advance());
        else return this->map->slotKey(this->advance());
    }
    IteratorRef<TableWalk> iterator() { return IteratorRef<TableWalk>(Ref<TableWalk>(this)); }
    virtual ArrayT toArray() {
        ArrayT array(true, this->map->size);
        toArray(array);
        return array;
    }
    virtual ArrayT& toArray(ArrayT& array) {
        while (this->hasNextField) array.add(next());
        return array;
    }
};
template <class Map, class ArrayT>
using TableKeys = TableWalk<Map, ArrayT, false>;
template <class Map, class ArrayT>
using TableValues = TableWalk<Map, ArrayT, true>;

// A map's cached pairs of entries, keys and values iterators (rule above). A copy
// of a container starts without any: the pairs belong to the container they walk.
template <class Map, class Entries, class Keys, class Values>
class MapIterators {
public:
    MapIterators() noexcept = default;
    MapIterators(const MapIterators&) noexcept {}
    MapIterators& operator=(const MapIterators&) noexcept { return *this; }
    virtual ~MapIterators() = default;

    virtual IteratorRef<Entries> entries() {
        return obtainIterator(entries1, entries2, [this] { return make<Entries>(self()); });
    }
    virtual IteratorRef<Values> values() {
        return obtainIterator(values1, values2, [this] { return make<Values>(self()); });
    }
    virtual IteratorRef<Keys> keys() {
        return obtainIterator(keys1, keys2, [this] { return make<Keys>(self()); });
    }
    IteratorRef<Entries> iterator() { return entries(); }
    HeldCursor<Entries> begin() { return HeldCursor<Entries>(entries().ref()); }
    HeldCursor<Entries> end() { return {}; }

protected:
    Ref<Entries> entries1, entries2;
    Ref<Values> values1, values2;
    Ref<Keys> keys1, keys2;

private:
    Map& self() { return static_cast<Map&>(*this); }
};

// A set's cached pair of iterators.
template <class Set, class It>
class SetIterators {
public:
    SetIterators() noexcept = default;
    SetIterators(const SetIterators&) noexcept {}
    SetIterators& operator=(const SetIterators&) noexcept { return *this; }
    virtual ~SetIterators() = default;

    virtual IteratorRef<It> iterator() {
        return obtainIterator(iterator1, iterator2, [this] { return make<It>(static_cast<Set&>(*this)); });
    }
    HeldCursor<It> begin() { return HeldCursor<It>(iterator().ref()); }
    HeldCursor<It> end() { return {}; }

protected:
    Ref<It> iterator1, iterator2;
};

}  // namespace ruv::utils
