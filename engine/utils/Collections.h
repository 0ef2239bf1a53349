#pragma once
// What every container shares: the iterator switch, the random source that
// shuffles and random picks draw from, counted storage for the public `items`
// arrays, the iterator interfaces and comparators.

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/lang/Traits.h"

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ruv::utils {

class Collections {
public:
    // When true, every iterator request makes a new iterator instead of handing out
    // a cached one. Nothing in the engine sets it.
    static inline bool allocateIterators = false;

    // A random int in [start, end], both included, as MathUtils::random(start, end).
    using RandomSource = int32_t (*)(int32_t start, int32_t end);
    // The math module installs its shared generator here at start-up; until then
    // (or in programs without the math module) a per-thread xorshift128+ serves.
    static void setRandomSource(RandomSource source) noexcept;
    static int32_t random(int32_t start, int32_t end) { return randomSource_.load(std::memory_order_relaxed)(start, end); }
    // The source used before anything is installed.
    static int32_t defaultRandom(int32_t start, int32_t end);

private:
    static std::atomic<RandomSource> randomSource_;
};

// "Index -1 out of bounds for length 16": the failure of a plain storage access.
[[noreturn]] void throwOutOfBounds(int64_t index, int64_t length);
// Message parts in decimal, for the error messages built from text and values.
inline String msg(const char16_t* text, int64_t v) { return String(text) + num::toString(v); }

// The checks every array makes, with the messages they share. The failing paths
// are out of line.
namespace detail {
[[noreturn]] void indexFailed(int32_t index, int32_t size, int32_t capacity);
[[noreturn]] void insertIndexFailed(int32_t index, int32_t size, int32_t capacity);
// 0 <= index < size.
inline void checkIndex(int32_t index, int32_t size, int32_t capacity) {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(size)) indexFailed(index, size, capacity);
}
// 0 <= index <= size.
inline void checkInsertIndex(int32_t index, int32_t size, int32_t capacity) {
    if (static_cast<uint32_t>(index) > static_cast<uint32_t>(size)) insertIndexFailed(index, size, capacity);
}
void checkSwap(int32_t first, int32_t second, int32_t size, int32_t capacity);
void checkRemoveRange(int32_t start, int32_t end, int32_t size, int32_t capacity);
// start and count inside a plain array of the given length.
void checkPlainRange(int64_t length, int32_t start, int32_t count);
// a + b, which must fit an int.
int32_t checkedSum(int32_t a, int32_t b);
[[noreturn]] void emptyFailed();

// "[a, b]" (brackets) or "a<sep>b"; text(element) gives each element's text.
template <class T, class F>
String joinText(const T* items, int32_t size, std::u16string_view separator, bool brackets, F text) {
    if (size == 0) return String(brackets ? u"[]" : u"");
    std::u16string buffer;
    buffer.reserve(32);
    if (brackets) buffer += u'[';
    for (int32_t i = 0; i < size; i++) {
        if (i > 0) buffer += separator;
        buffer += text(items[i]).view();
    }
    if (brackets) buffer += u']';
    return String(std::u16string_view(buffer));
}
}  // namespace detail

// Counted storage behind the public `items` of the arrays: a fixed-length block of
// elements, value-initialised (null references, zero numbers). Copying the handle
// shares the block, so storage a walker still holds is never freed under it.
// Counts are not atomic: storage belongs to one thread at a time, like its array.
template <class T>
class Storage {
public:
    Storage() noexcept = default;
    explicit Storage(int32_t length) { init(length, nullptr, 0, false); }
    // New storage of `length` slots whose first n elements are copied (or moved)
    // from src and the rest value-initialised: growth without filling twice.
    static Storage grownFrom(T* src, int32_t n, int32_t length, bool move) {
        Storage s;
        s.init(length, src, n, move);
        return s;
    }
    // Gives this block `length` slots keeping its first n elements and zeroing the rest,
    // as grownFrom would, but in place where the allocator can extend the block: plain
    // elements only, in a block no other handle shares. False when a copy is needed.
    bool resizeInPlace(int32_t n, int32_t length) {
        if constexpr (!kPlain) {
            return false;
        } else {
            if (!p_ || length <= 0 || header()->refs > 1) return false;
            void* raw = std::realloc(header(), bytesFor(static_cast<size_t>(length)));
            if (!raw) throw std::bad_alloc();
            Header* h = static_cast<Header*>(raw);
            h->length = length;
            p_ = reinterpret_cast<T*>(static_cast<char*>(raw) + kOffset);
            length_ = length;
            if (n < length) std::memset(static_cast<void*>(p_ + n), 0, sizeof(T) * static_cast<size_t>(length - n));
            return true;
        }
    }
    Storage(const Storage& o) noexcept : p_(o.p_), length_(o.length_) {
        if (p_) header()->refs++;
    }
    Storage(Storage&& o) noexcept : p_(std::exchange(o.p_, nullptr)), length_(std::exchange(o.length_, 0)) {}
    Storage& operator=(const Storage& o) noexcept {
        Storage(o).swap(*this);
        return *this;
    }
    Storage& operator=(Storage&& o) noexcept {
        Storage(std::move(o)).swap(*this);
        return *this;
    }
    ~Storage() { release(); }

    T& operator[](int32_t i) const noexcept { return p_[i]; }
    T* data() const noexcept { return p_; }
    int32_t length() const noexcept { return length_; }
    bool isNull() const noexcept { return p_ == nullptr; }
    // True when another handle shares this block.
    bool shared() const noexcept { return p_ && header()->refs > 1; }
    T* begin() const noexcept { return p_; }
    T* end() const noexcept { return p_ + length_; }
    std::span<T> span() const noexcept { return {p_, static_cast<size_t>(length())}; }
    operator std::span<T>() const noexcept { return span(); }
    operator std::span<const T>() const noexcept { return {p_, static_cast<size_t>(length())}; }
    void swap(Storage& o) noexcept {
        std::swap(p_, o.p_);
        std::swap(length_, o.length_);
    }
    void reset() noexcept { Storage().swap(*this); }
    friend bool operator==(const Storage& a, const Storage& b) noexcept { return a.p_ == b.p_; }

private:
    struct Header {
        int32_t refs;
        int32_t length;
    };
    static constexpr size_t kAlign = alignof(T) > alignof(Header) ? alignof(T) : alignof(Header);
    static constexpr size_t kOffset = (sizeof(Header) + alignof(T) - 1) / alignof(T) * alignof(T);
    static constexpr bool kOverAligned = kAlign > __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    // Plain numbers and pointers live in malloc'd blocks, so growth can realloc them
    // (no copy when the block can be extended where it lies).
    static constexpr bool kPlain = std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T> &&
                                   std::is_trivially_destructible_v<T> && alignof(T) <= alignof(std::max_align_t);

    void init(int32_t length, T* src, int32_t n, bool move) {
        if (length < 0) throw ArgumentError(msg(u"Negative array size: ", length));
        if (length == 0) return;
        void* raw = allocate(static_cast<size_t>(length));
        Header* h = static_cast<Header*>(raw);
        h->refs = 1;
        h->length = length;
        T* p = reinterpret_cast<T*>(static_cast<char*>(raw) + kOffset);
        if constexpr (std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>) {
            if (n > 0) std::memcpy(static_cast<void*>(p), static_cast<const void*>(src), sizeof(T) * static_cast<size_t>(n));
            std::memset(static_cast<void*>(p + n), 0, sizeof(T) * static_cast<size_t>(length - n));
        } else {
            int32_t i = 0;
            try {
                for (; i < n; i++) {
                    if (move) ::new (static_cast<void*>(p + i)) T(std::move(src[i]));
                    else ::new (static_cast<void*>(p + i)) T(src[i]);
                }
                for (; i < length; i++) ::new (static_cast<void*>(p + i)) T();
            } catch (...) {
                for (int32_t j = 0; j < i; j++) p[j].~T();
                deallocate(raw);
                throw;
            }
        }
        p_ = p;
        length_ = length;
    }
    static size_t bytesFor(size_t n) {
        if (n > (SIZE_MAX - kOffset) / sizeof(T)) throw std::bad_alloc();
        return kOffset + n * sizeof(T);
    }
    static void* allocate(size_t n) {
        const size_t bytes = bytesFor(n);
        if constexpr (kPlain) {
            void* raw = std::malloc(bytes);
            if (!raw) throw std::bad_alloc();
            return raw;
        } else if constexpr (kOverAligned) {
            return ::operator new(bytes, std::align_val_t(kAlign));
        } else {
            return ::operator new(bytes);
        }
    }
    static void deallocate(void* raw) noexcept {
        if constexpr (kPlain) std::free(raw);
        else if constexpr (kOverAligned) ::operator delete(raw, std::align_val_t(kAlign));
        else ::operator delete(raw);
    }
    Header* header() const noexcept {
        return reinterpret_cast<Header*>(reinterpret_cast<char*>(p_) - kOffset);
    }
    void release() noexcept {
        if (!p_) return;
        Header* h = header();
        if (--h->refs > 0) return;
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (int32_t i = 0, n = h->length; i < n; i++) p_[i].~T();
        }
        deallocate(h);
        p_ = nullptr;
        length_ = 0;
    }

    T* p_ = nullptr;
    // Also in the header (for destruction); kept here so a capacity check does not
    // read next to the elements just written.
    int32_t length_ = 0;
};

// The growth step shared by every array: size * factor in single precision,
// truncated toward zero and saturating.
inline int32_t grownCapacity(int32_t size, float factor) noexcept {
    return num::f2i(static_cast<float>(size) * factor);
}
inline int32_t max3(int32_t a, int32_t b, int32_t c) noexcept {
    const int32_t ab = a > b ? a : b;
    return ab > c ? ab : c;
}

// --- iteration ---

template <class T>
class Iterator;

// A counted reference to an iterator (or iterable) that also works in a range-for:
//   for (auto x : array.iterator()) ...    for (auto x : array.select(p)) ...
template <class It>
class IteratorRef {
public:
    IteratorRef() noexcept = default;
    IteratorRef(Ref<It> it) noexcept : it_(std::move(it)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, It*>>>
    IteratorRef(const IteratorRef<U>& o) noexcept : it_(o.ref()) {}

    It* operator->() const noexcept { return it_.get(); }
    It& operator*() const noexcept { return *it_; }
    It* get() const noexcept { return it_.get(); }
    const Ref<It>& ref() const noexcept { return it_; }
    explicit operator bool() const noexcept { return bool(it_); }
    auto begin() const { return it_->begin(); }
    auto end() const { return it_->end(); }

private:
    Ref<It> it_;
};

// Range-for over hasNext()/next(): one next() per step.
template <class It>
class IterCursor {
public:
    explicit IterCursor(Ref<It> it) noexcept : it_(std::move(it)) {}
    bool operator!=(const IterCursor&) const { return it_->hasNext(); }
    decltype(auto) operator*() const { return it_->next(); }
    IterCursor& operator++() noexcept { return *this; }

private:
    Ref<It> it_;  // keeps an iterator made just for this loop alive
};

template <class X>
using IterableRef = IteratorRef<X>;

template <class T>
class Iterator : public Object {
public:
    virtual bool hasNext() = 0;
    virtual T next() = 0;
    virtual void remove() { throw UnsupportedOperationError(String(u"remove")); }
    IterCursor<Iterator> begin() { return IterCursor<Iterator>(Ref<Iterator>(this)); }
    IterCursor<Iterator> end() { return IterCursor<Iterator>(nullptr); }
};

template <class T>
class Iterable {
public:
    virtual ~Iterable() = default;
    virtual IteratorRef<Iterator<T>> iterator() = 0;
};

// --- ordering ---

// A non-owning reference to a comparison: negative, zero or positive as a orders
// before, with or after b. Made implicitly from a lambda or an object with
// compare(a, b); valid only for the call it is passed to. Comparisons that return
// bool are refused at compile time (a "less" function is not a comparator).
template <class T>
class Comparator {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Comparator> && !std::is_function_v<F> &&
                 !std::is_pointer_v<F> && std::is_invocable_v<const F&, const T&, const T&> &&
                 !std::is_same_v<std::invoke_result_t<const F&, const T&, const T&>, bool> &&
                 std::is_convertible_v<std::invoke_result_t<const F&, const T&, const T&>, int32_t>)
    Comparator(const F& f) noexcept  // NOLINT: implicit on purpose
        : obj_(static_cast<const void*>(std::addressof(f))), call_([](const Comparator& c, const T& a, const T& b) {
              return static_cast<int32_t>((*static_cast<const F*>(c.obj_))(a, b));
          }) {}
    template <class C>
        requires(!std::is_invocable_v<const C&, const T&, const T&> &&
                 requires(const C& c, const T& a, const T& b) {
                     { c.compare(a, b) } -> std::convertible_to<int32_t>;
                 })
    Comparator(const C& c) noexcept  // NOLINT: implicit on purpose
        : obj_(static_cast<const void*>(std::addressof(c))), call_([](const Comparator& self, const T& a, const T& b) {
              return static_cast<int32_t>(static_cast<const C*>(self.obj_)->compare(a, b));
          }) {}
    // A plain function.
    template <class R>
        requires(!std::is_same_v<R, bool> && std::is_convertible_v<R, int32_t>)
    Comparator(R (*f)(const T&, const T&)) noexcept  // NOLINT: implicit on purpose
        : fn_(reinterpret_cast<void (*)()>(f)), call_([](const Comparator& c, const T& a, const T& b) {
              return static_cast<int32_t>(reinterpret_cast<R (*)(const T&, const T&)>(c.fn_)(a, b));
          }) {}

    int32_t compare(const T& a, const T& b) const { return call_(*this, a, b); }
    int32_t operator()(const T& a, const T& b) const { return call_(*this, a, b); }

private:
    const void* obj_ = nullptr;
    void (*fn_)() = nullptr;
    int32_t (*call_)(const Comparator&, const T&, const T&);
};

namespace detail {
// Elements without an order compile; sorting them fails when it runs.
template <class A>
int32_t callCompareTo(const A& a, const A& b) {
    if constexpr (requires { a.compareTo(b); }) {
        return static_cast<int32_t>(a.compareTo(b));
    } else if constexpr (requires { a.compareTo(&b); }) {
        return static_cast<int32_t>(a.compareTo(&b));
    } else if constexpr (requires { a <=> b; }) {
        const auto c = a <=> b;
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        throw ClassCastError(String(u"element has no natural order"));
    }
}
}  // namespace detail

// Natural order (the elements' compareTo): numbers as the boxed types compare
// (floats: -0.0 below 0.0, NaN above everything), String by code unit, objects by
// their own compareTo (or <=>); null elements are a NullPointerError and elements
// without an order a ClassCastError.
template <class T>
int32_t naturalCompare(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, bool>) {
        return a == b ? 0 : (a ? 1 : -1);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (a < b) return -1;
        if (a > b) return 1;
        if constexpr (sizeof(T) == 4) {
            const int32_t x = num::floatToIntBits(a), y = num::floatToIntBits(b);
            return x == y ? 0 : (x < y ? -1 : 1);
        } else {
            const int64_t x = num::doubleToLongBits(a), y = num::doubleToLongBits(b);
            return x == y ? 0 : (x < y ? -1 : 1);
        }
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return a < b ? -1 : (a == b ? 0 : 1);
    } else if constexpr (isRefV<T> || std::is_pointer_v<T>) {
        if (!a || !b) throw NullPointerError(String(u"null"));
        return detail::callCompareTo(*a, *b);
    } else if constexpr (std::is_same_v<T, String>) {
        if (a.isNull() || b.isNull()) throw NullPointerError(String(u"null"));
        return a.compareTo(b);
    } else {
        return detail::callCompareTo(a, b);
    }
}

template <class T>
struct NaturalOrder {
    int32_t operator()(const T& a, const T& b) const { return naturalCompare(a, b); }
};

}  // namespace ruv::utils
