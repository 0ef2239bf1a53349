/*
 * Supplies the fallback random source and the out-of-line failure paths behind the array checks.
 * Random draws go through one atomic function pointer shared by all threads, while the fallback's
 * generator state is per thread. The inline index checks in the header call the failing functions
 * after a test has already failed; those functions then work out which bound was broken and throw.
 */
#include "engine/utils/Collections.h"

#include <chrono>

namespace ruv::utils {

std::atomic<Collections::RandomSource> Collections::randomSource_{&Collections::defaultRandom};

void Collections::setRandomSource(RandomSource source) noexcept {
    // Passing null puts the built-in source back, so the pointer is never null when random() calls
    // through it.
    randomSource_.store(source ? source : &defaultRandom, std::memory_order_relaxed);
}

namespace {
uint64_t murmurHash3(uint64_t x) noexcept {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// The shared generator's algorithm (xorshift128+, unbiased bounded draws), one per
// thread so that threads shuffling their own arrays never race.
struct DefaultGenerator {
    uint64_t seed0, seed1;
    DefaultGenerator() noexcept {
        uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                        reinterpret_cast<uintptr_t>(this);
        // murmurHash3(0) is 0, so a zero seed would leave both state words zero and every draw
        // would be 0.
        if (seed == 0) seed = 0x8000000000000000ULL;
        seed0 = murmurHash3(seed);
        seed1 = murmurHash3(seed0);
    }
    int64_t nextLong() noexcept {
        uint64_t s1 = seed0;
        const uint64_t s0 = seed1;
        seed0 = s0;
        s1 ^= s1 << 23;
        seed1 = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
        return static_cast<int64_t>(seed1 + s0);
    }
    int64_t nextLong(int64_t n) {
        if (n <= 0) throw ArgumentError(String(u"n must be positive"));
        for (;;) {
            // Dropping one bit makes the value non-negative, so the remainder is in [0, n).
            const int64_t bits = static_cast<int64_t>(static_cast<uint64_t>(nextLong()) >> 1);
            const int64_t value = bits % n;
            // Redraws when bits falls in the incomplete last block of n values, where the sum
            // wraps negative. For n = 3, the top two values, 2^63 - 2 and 2^63 - 1, are rejected,
            // leaving each remainder equally likely.
            if (num::wadd(num::wsub(bits, value), n - 1) >= 0) return value;
        }
    }
};
}  // namespace

int32_t Collections::defaultRandom(int32_t start, int32_t end) {
    thread_local DefaultGenerator generator;
    // Both ends count: 5 to 7 gives n = 3. A reversed range, or one too wide for an int, usually
    // wraps or falls to n <= 0 and throws.
    const int32_t n = num::wadd(num::wsub(end, start), 1);
    return num::wadd(start, static_cast<int32_t>(generator.nextLong(static_cast<int64_t>(n))));
}

namespace detail {
namespace {
String sizeMessage(const char16_t* text, int32_t value, int32_t size) {
    return msg(text, value) + u" >= " + num::toString(size);
}
}  // namespace

void indexFailed(int32_t index, int32_t size, int32_t capacity) {
    if (index >= size) throw IndexError(sizeMessage(u"index can't be >= size: ", index, size));
    // Only a negative index gets here, and it is reported against the capacity, not the size.
    throwOutOfBounds(index, capacity);
}

void insertIndexFailed(int32_t index, int32_t size, int32_t capacity) {
    if (index > size) {
        throw IndexError(String(u"index can't be > size: ") + num::toString(index) + u" > " + num::toString(size));
    }
    throwOutOfBounds(index, capacity);
}

void checkSwap(int32_t first, int32_t second, int32_t size, int32_t capacity) {
    if (first >= size) throw IndexError(sizeMessage(u"first can't be >= size: ", first, size));
    if (second >= size) throw IndexError(sizeMessage(u"second can't be >= size: ", second, size));
    if (first < 0) throwOutOfBounds(first, capacity);
    if (second < 0) throwOutOfBounds(second, capacity);
}

// Here end is inclusive. Together the three tests also prove end >= 0, and an empty array always
// fails.
void checkRemoveRange(int32_t start, int32_t end, int32_t size, int32_t capacity) {
    if (end >= size) throw IndexError(sizeMessage(u"end can't be >= size: ", end, size));
    if (start > end) {
        throw IndexError(String(u"start can't be > end: ") + num::toString(start) + u" > " + num::toString(end));
    }
    if (start < 0) throwOutOfBounds(start, capacity);
}

void checkPlainRange(int64_t length, int32_t start, int32_t count) {
    if (start < 0) throwOutOfBounds(start, length);
    // The sum is 64-bit so it cannot wrap. Length 10, start 8, count 5 reports index 12, the last
    // slot wanted.
    if (count < 0 || start + static_cast<int64_t>(count) > length) {
        throwOutOfBounds(start + static_cast<int64_t>(count) - 1, length);
    }
}

int32_t checkedSum(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX) throw ArgumentError(msg(u"Array size too large: ", sum));
    return static_cast<int32_t>(sum);
}

void emptyFailed() { throw StateError(String(u"Array is empty.")); }
}  // namespace detail

void throwOutOfBounds(int64_t index, int64_t length) {
    throw IndexError(String(u"Index ") + num::toString(index) + u" out of bounds for length " + num::toString(length));
}

}  // namespace ruv::utils
