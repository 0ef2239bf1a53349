#pragma once
// xorshift128+ (shifts 23, 17, 26), seeded through the MurmurHash3 finaliser.
// Also a standard UniformRandomBitGenerator, so std algorithms can draw from it.

#include <cstdint>
#include <span>

namespace ruv::math {

class RandomXS128 {
public:
    using result_type = uint64_t;

    // Seeded from an entropy source and the clock: differs from run to run.
    RandomXS128();
    explicit RandomXS128(int64_t seed) { setSeed(seed); }
    RandomXS128(int64_t seed0, int64_t seed1) noexcept { setState(seed0, seed1); }

    int64_t nextLong() noexcept {
        uint64_t s1 = seed0_;
        const uint64_t s0 = seed1_;
        seed0_ = s0;
        s1 ^= s1 << 23;
        seed1_ = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
        return static_cast<int64_t>(seed1_ + s0);
    }
    // Uniform in [0, n); ArgumentError "n must be positive" when n <= 0.
    int64_t nextLong(int64_t n);
    // The low `bits` bits (shift count masked to 0..63; 0 gives 0).
    int32_t next(int32_t bits) noexcept;
    int32_t nextInt() noexcept { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(nextLong()))); }
    int32_t nextInt(int32_t n) { return static_cast<int32_t>(nextLong(static_cast<int64_t>(n))); }
    double nextDouble() noexcept;
    float nextFloat() noexcept;
    bool nextBoolean() noexcept { return (nextLong() & 1) != 0; }
    // Fills from the end backwards, eight bytes per draw, lowest byte first.
    void nextBytes(std::span<int8_t> bytes) noexcept;
    void nextBytes(int8_t* bytes, int32_t length) noexcept {
        nextBytes(std::span<int8_t>(bytes, length > 0 ? static_cast<size_t>(length) : 0));
    }

    void setSeed(int64_t seed) noexcept;
    void setState(int64_t seed0, int64_t seed1) noexcept {
        seed0_ = static_cast<uint64_t>(seed0);
        seed1_ = static_cast<uint64_t>(seed1);
    }
    // seed0 for 0, seed1 otherwise.
    int64_t getState(int32_t seed) const noexcept {
        return static_cast<int64_t>(seed == 0 ? seed0_ : seed1_);
    }

    // UniformRandomBitGenerator
    static constexpr result_type min() noexcept { return 0; }
    static constexpr result_type max() noexcept { return UINT64_MAX; }
    result_type operator()() noexcept { return static_cast<uint64_t>(nextLong()); }

private:
    struct Unseeded {};
    // A fixed, valid state for the shared generator before its entropy seeding runs.
    constexpr explicit RandomXS128(Unseeded) noexcept : seed0_(0x9e3779b97f4a7c15ULL), seed1_(0xbf58476d1ce4e5b9ULL) {}
    friend class MathUtils;

    static uint64_t murmurHash3(uint64_t x) noexcept;

    uint64_t seed0_;
    uint64_t seed1_;
};

}  // namespace ruv::math
