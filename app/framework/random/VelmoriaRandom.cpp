/*
 * Steps a 48-bit state once per call of next and shapes its top bits into integers, fractions,
 * Gaussian values and bytes. Some results take two steps or a varying number of them, so changing
 * how many steps a method takes shifts all later draws of a stored seed.
 */
#include "app/framework/random/VelmoriaRandom.h"

#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/lang/Numbers.h"

#include <cmath>

namespace velmoria::framework {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kAddend = 0xBULL;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

VelmoriaRandom::VelmoriaRandom() : VelmoriaRandom(ruv::utils::TimeUtils::millis()) {}

// The seed is mixed with the multiplier and cut to 48 bits, so seeds that differ only in their top
// 16 bits give the same draws, while getSeed still returns the full value.
VelmoriaRandom::VelmoriaRandom(int64_t seed)
    : seed_(seed), state_((static_cast<uint64_t>(seed) ^ kMultiplier) & kMask) {}

int32_t VelmoriaRandom::next(int32_t bits) {
    state_ = (state_ * kMultiplier + kAddend) & kMask;
    // The state has 48 bits, so the shifted value fits 32 bits; its top bit is the sign.
    return static_cast<int32_t>(static_cast<uint32_t>(state_ >> (48 - bits)));
}

int32_t VelmoriaRandom::nextInt() { return next(32); }

int32_t VelmoriaRandom::nextInt(int32_t bound) {
    if (bound <= 0) throw ruv::ArgumentError(ruv::String(u"n <= 0: ") + ruv::num::toString(bound));
    // A power of two takes the high bits of one draw: for bound 8 the result is the top 3 of the
    // 31 bits.
    if ((bound & -bound) == bound) {
        const int64_t r = next(31);
        return static_cast<int32_t>((bound * r) >> 31);
    }
    // Rejects the last incomplete block below 2^31: the test overflows to a negative
    // value there, in 32-bit arithmetic as stored games were built with.
    int32_t bits = next(31);
    int32_t value = bits % bound;
    while (ruv::num::wadd(ruv::num::wsub(bits, value), bound - 1) < 0) {
        bits = next(31);
        value = bits % bound;
    }
    return value;
}

int64_t VelmoriaRandom::nextLong() {
    const int64_t high = next(32);
    const int64_t low = next(32);
    // The low half is signed, so a negative one borrows from the high half: high 1 and low -1 give
    // 4294967295.
    return ruv::num::wadd(ruv::num::shl(high, 32), low);
}

bool VelmoriaRandom::nextBoolean() { return next(1) != 0; }

float VelmoriaRandom::nextFloat() { return static_cast<float>(next(24)) / static_cast<float>(1 << 24); }

double VelmoriaRandom::nextDouble() {
    const int64_t high = next(26);
    const int64_t low = next(27);
    return static_cast<double>((high << 27) + low) * 0x1.0p-53;
}

double VelmoriaRandom::nextGaussian() {
    if (haveNextNextGaussian_) {
        haveNextNextGaussian_ = false;
        return nextNextGaussian_;
    }
    double v1 = 0.0;
    double v2 = 0.0;
    double s = 0.0;
    // Picks points in the square from -1 to 1 until one lies inside the unit circle and off its
    // centre, where the logarithm has no value. Each point yields two results; the second waits
    // for the next call.
    do {
        v1 = 2 * nextDouble() - 1;
        v2 = 2 * nextDouble() - 1;
        s = v1 * v1 + v2 * v2;
    } while (s >= 1 || s == 0);
    const double multiplier = std::sqrt(-2 * std::log(s) / s);
    nextNextGaussian_ = v2 * multiplier;
    haveNextNextGaussian_ = true;
    return v1 * multiplier;
}

void VelmoriaRandom::nextBytes(std::span<int8_t> bytes) {
    for (size_t i = 0; i < bytes.size();) {
        int32_t value = nextInt();
        for (int n = 4; n > 0 && i < bytes.size(); --n) {
            // Lowest byte first; a last group shorter than 4 bytes still uses up a whole draw.
            bytes[i++] = ruv::num::i2b(value);
            value = ruv::num::shr(value, 8);
        }
    }
}

ruv::String VelmoriaRandom::toString() const {
    return ruv::String(u"Random[seed:") + ruv::num::toString(seed_) + ruv::String(u"]");
}

}  // namespace velmoria::framework
