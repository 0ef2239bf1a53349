#pragma once
// Bits of floating-point numbers as integers and back, and the packed-colour
// float form used in vertex data (alpha in the top byte).

#include "engine/utils/lang/Numbers.h"

#include <cstdint>

namespace ruv::utils {

class NumberUtils {
public:
    NumberUtils() = delete;

    // Every NaN gives 0x7fc00000.
    static int32_t floatToIntBits(float value) noexcept { return num::floatToIntBits(value); }
    // The bits as stored, NaN payloads included.
    static int32_t floatToRawIntBits(float value) noexcept { return num::floatToRawIntBits(value); }
    static float intBitsToFloat(int32_t value) noexcept { return num::intBitsToFloat(value); }
    // Every NaN gives 0x7ff8000000000000.
    static int64_t doubleToLongBits(double value) noexcept { return num::doubleToLongBits(value); }
    static double longBitsToDouble(int64_t value) noexcept { return num::longBitsToDouble(value); }

    // Clears the lowest alpha bit so the float is always finite (alpha 255 is
    // stored as 254).
    static float intToFloatColor(int32_t value) noexcept {
        return num::intBitsToFloat(static_cast<int32_t>(static_cast<uint32_t>(value) & 0xfeffffffu));
    }
    // Alpha 254 comes back as 255; every other alpha is kept.
    static int32_t floatToIntColor(float value) noexcept {
        const int32_t bits = num::floatToRawIntBits(value);
        const int32_t alpha = num::ushr(bits, 24);
        const int32_t scaled = num::f2i(static_cast<float>(alpha) * 1.003937f);
        return bits | num::shl(scaled, 24);
    }
};

}  // namespace ruv::utils
