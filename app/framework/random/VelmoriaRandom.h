#pragma once
// The seeded generator of a game: the 48-bit linear congruential generator
// (multiplier 0x5DEECE66D, addend 11) whose draws the stored games were built from.
// It keeps the seed it was made with, so a restored game rebuilds the same content.
// One thread at a time.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <span>

namespace velmoria::framework {

class VelmoriaRandom : public ruv::Object {
public:
    // Seeded with the wall clock in milliseconds.
    VelmoriaRandom();
    explicit VelmoriaRandom(int64_t seed);

    int64_t getSeed() const noexcept { return seed_; }

    int32_t nextInt();
    // 0 <= result < bound; ArgumentError "n <= 0: <bound>" for a bound below 1.
    int32_t nextInt(int32_t bound);
    int64_t nextLong();
    bool nextBoolean();
    float nextFloat();
    double nextDouble();
    double nextGaussian();
    void nextBytes(std::span<int8_t> bytes);

    // "Random[seed:<seed>]"
    ruv::String toString() const override;

protected:
    // The top `bits` bits (1 to 32) of the next state, as a signed 32-bit value.
    int32_t next(int32_t bits);

private:
    int64_t seed_;
    uint64_t state_;
    double nextNextGaussian_ = 0.0;
    bool haveNextNextGaussian_ = false;
};

}  // namespace velmoria::framework
