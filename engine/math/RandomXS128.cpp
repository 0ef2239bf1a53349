/*
 * Seeds the generator and shapes its raw 64-bit draws into bounded integers, bit fields, fractions
 * and bytes. Every value comes from the header's nextLong(), which advances the two state words,
 * so the seed and the sequence of calls fix the output. Nothing here locks that state.
 */
#include "engine/math/RandomXS128.h"

#include "engine/utils/lang/Throwable.h"

#include <chrono>
#include <random>

namespace ruv::math {

namespace {
constexpr double NORM_DOUBLE = 1.0 / static_cast<double>(1ULL << 53);
constexpr double NORM_FLOAT = 1.0 / static_cast<double>(1ULL << 24);

int64_t runSeed() {
    uint64_t s = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Multiplying one clock before the XOR keeps similar counts from cancelling out.
    s ^= static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) * 0x9e3779b97f4a7c15ULL;
    try {
        std::random_device rd;
        s ^= (static_cast<uint64_t>(rd()) << 32) ^ rd();
    } catch (...) {
        // No entropy device: the clocks alone still differ between runs.
    }
    return static_cast<int64_t>(s);
}
}  // namespace

RandomXS128::RandomXS128() { setSeed(runSeed()); }

int64_t RandomXS128::nextLong(int64_t n) {
    if (n <= 0) throw ArgumentError(String(u"n must be positive"));
    for (;;) {
        // Dropping one bit makes the value non-negative, so the remainder is too.
        const int64_t bits = static_cast<int64_t>(static_cast<uint64_t>(nextLong()) >> 1);
        const int64_t value = bits % n;
        // Rejects the incomplete last block of the 63-bit range (wrapping sum).
        const int64_t test = static_cast<int64_t>(static_cast<uint64_t>(bits) - static_cast<uint64_t>(value) +
                                                  static_cast<uint64_t>(n - 1));
        // Scaled down to a range of 0 to 7 with n = 3, bits = 5 gives 5 - 2 + 2 = 5 and passes,
        // but 6 gives 6 - 0 + 2 = 8 and is redrawn. Keeping 6 and 7 would favour 0 and 1.
        if (test >= 0) return value;
    }
}

int32_t RandomXS128::next(int32_t bits) noexcept {
    const uint64_t mask = (uint64_t{1} << (bits & 63)) - 1;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(nextLong()) & mask));
}

double RandomXS128::nextDouble() noexcept {
    // 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
    return static_cast<double>(static_cast<uint64_t>(nextLong()) >> 11) * NORM_DOUBLE;
}

float RandomXS128::nextFloat() noexcept {
    return static_cast<float>(static_cast<double>(static_cast<uint64_t>(nextLong()) >> 40) * NORM_FLOAT);
}

// For 10 bytes, the first draw fills indices 9 down to 2 and the second fills 1 and 0, its other
// bytes being discarded.
void RandomXS128::nextBytes(std::span<int8_t> bytes) noexcept {
    size_t i = bytes.size();
    while (i != 0) {
        size_t count = i < 8 ? i : 8;
        uint64_t bits = static_cast<uint64_t>(nextLong());
        while (count-- > 0) {
            bytes[--i] = static_cast<int8_t>(static_cast<uint8_t>(bits));
            bits >>= 8;
        }
    }
}

void RandomXS128::setSeed(int64_t seed) noexcept {
    // A zero state would stay zero forever.
    const uint64_t s = seed == 0 ? 0x8000000000000000ULL : static_cast<uint64_t>(seed);
    const uint64_t s0 = murmurHash3(s);
    setState(static_cast<int64_t>(s0), static_cast<int64_t>(murmurHash3(s0)));
}

// Every step is reversible and maps 0 to 0, so a non-zero input never yields zero.
uint64_t RandomXS128::murmurHash3(uint64_t x) noexcept {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

}  // namespace ruv::math
