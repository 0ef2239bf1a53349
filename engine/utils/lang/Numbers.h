#pragma once
// Java-compatible numerics: saturating conversions, Math.round, NaN- and
// signed-zero-aware min/max, wrapping and shifting, checked division, and the
// locale-independent text forms of numbers. See docs/CONVENTIONS.md, "Numbers".

#include "engine/utils/lang/String.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace ruv::num {

// --- saturating conversions (NaN gives 0; a plain cast is undefined in C++) ---
template <class I, class F>
constexpr I saturate(F f) noexcept {
    if (f != f) return 0;
    // The limits as floating values: max+1 is a power of two and exact.
    constexpr F lo = static_cast<F>(std::numeric_limits<I>::min());
    constexpr F hiExclusive = -lo;
    if (f >= hiExclusive) return std::numeric_limits<I>::max();
    if (f <= lo) return std::numeric_limits<I>::min();
    return static_cast<I>(f);
}
constexpr int32_t f2i(float f) noexcept { return saturate<int32_t>(f); }
constexpr int64_t f2l(float f) noexcept { return saturate<int64_t>(f); }
constexpr int32_t d2i(double d) noexcept { return saturate<int32_t>(d); }
constexpr int64_t d2l(double d) noexcept { return saturate<int64_t>(d); }
// Java's (short)/(byte)/(char) of an int: keep the low bits.
constexpr int16_t i2s(int32_t i) noexcept { return static_cast<int16_t>(static_cast<uint16_t>(i)); }
constexpr int8_t i2b(int32_t i) noexcept { return static_cast<int8_t>(static_cast<uint8_t>(i)); }
constexpr char16_t i2c(int32_t i) noexcept { return static_cast<char16_t>(static_cast<uint32_t>(i)); }
constexpr int32_t l2i(int64_t l) noexcept { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(l))); }

// --- Math.round: floor(x + 1/2) computed exactly, saturating ---
int32_t round(float x) noexcept;
int64_t round(double x) noexcept;

// --- Math.min/max: NaN wins, -0.0 is below 0.0 ---
template <class F>
constexpr F fmin(F a, F b) noexcept {
    if (a != a) return a;
    if (b != b) return b;
    if (a == 0 && b == 0) return std::signbit(a) ? a : b;
    return a <= b ? a : b;
}
template <class F>
constexpr F fmax(F a, F b) noexcept {
    if (a != a) return a;
    if (b != b) return b;
    if (a == 0 && b == 0) return std::signbit(a) ? b : a;
    return a >= b ? a : b;
}

// --- wrapping arithmetic and shifts (done in unsigned types) ---
constexpr int32_t wadd(int32_t a, int32_t b) noexcept { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
constexpr int32_t wsub(int32_t a, int32_t b) noexcept { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
constexpr int32_t wmul(int32_t a, int32_t b) noexcept { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
constexpr int32_t wneg(int32_t a) noexcept { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
constexpr int64_t wadd(int64_t a, int64_t b) noexcept { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
constexpr int64_t wsub(int64_t a, int64_t b) noexcept { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
constexpr int64_t wmul(int64_t a, int64_t b) noexcept { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
constexpr int64_t wneg(int64_t a) noexcept { return static_cast<int64_t>(0ull - static_cast<uint64_t>(a)); }
// Shift counts are masked as Java does (& 31, & 63).
constexpr int32_t shl(int32_t a, int32_t n) noexcept { return static_cast<int32_t>(static_cast<uint32_t>(a) << (n & 31)); }
constexpr int32_t shr(int32_t a, int32_t n) noexcept { return a >> (n & 31); }
constexpr int32_t ushr(int32_t a, int32_t n) noexcept { return static_cast<int32_t>(static_cast<uint32_t>(a) >> (n & 31)); }
constexpr int64_t shl(int64_t a, int32_t n) noexcept { return static_cast<int64_t>(static_cast<uint64_t>(a) << (n & 63)); }
constexpr int64_t shr(int64_t a, int32_t n) noexcept { return a >> (n & 63); }
constexpr int64_t ushr(int64_t a, int32_t n) noexcept { return static_cast<int64_t>(static_cast<uint64_t>(a) >> (n & 63)); }

// Java's / and % on integers: division by zero raises ArithmeticError ("/ by zero"),
// MIN / -1 wraps to MIN and MIN % -1 is 0.
int32_t idiv(int32_t a, int32_t b);
int32_t imod(int32_t a, int32_t b);
int64_t ldiv(int64_t a, int64_t b);
int64_t lmod(int64_t a, int64_t b);

// --- bit views ---
inline int32_t floatToRawIntBits(float f) noexcept { int32_t i; std::memcpy(&i, &f, 4); return i; }
inline float intBitsToFloat(int32_t i) noexcept { float f; std::memcpy(&f, &i, 4); return f; }
inline int64_t doubleToRawLongBits(double d) noexcept { int64_t i; std::memcpy(&i, &d, 8); return i; }
inline double longBitsToDouble(int64_t i) noexcept { double d; std::memcpy(&d, &i, 8); return d; }
// All NaNs fold to the canonical NaN, as Java's floatToIntBits/doubleToLongBits.
inline int32_t floatToIntBits(float f) noexcept { return f != f ? 0x7fc00000 : floatToRawIntBits(f); }
inline int64_t doubleToLongBits(double d) noexcept { return d != d ? 0x7ff8000000000000LL : doubleToRawLongBits(d); }

// --- hashes of boxed values, as Java's Integer/Long/Float/Double/Boolean.hashCode ---
constexpr int32_t hashOf(int32_t v) noexcept { return v; }
constexpr int32_t hashOf(int64_t v) noexcept { return l2i(v ^ ushr(v, 32)); }
inline int32_t hashOf(float v) noexcept { return floatToIntBits(v); }
inline int32_t hashOf(double v) noexcept { return hashOf(doubleToLongBits(v)); }
constexpr int32_t hashOf(bool v) noexcept { return v ? 1231 : 1237; }

// --- text forms: locale-independent, as Java prints numbers ---
String toString(int32_t v);
String toString(int64_t v);
// Shortest text that reads back to the same value, in Java's layout: plain for
// 1e-3 <= |x| < 1e7 with at least one fractional digit ("1.0", "0.001"), else
// computerized scientific ("1.0E7", "1.0E-4"); "NaN", "Infinity", "-0.0".
String toString(float v);
String toString(double v);
std::string toStdString(float v);
std::string toStdString(double v);
// The same texts (decimal for integers) written into buf, which holds kMaxNumberChars;
// return the length. For writers that format many numbers without allocating.
inline constexpr int32_t kMaxNumberChars = 40;
int32_t toChars(char* buf, int64_t v) noexcept;
int32_t toChars(char* buf, float v) noexcept;
int32_t toChars(char* buf, double v) noexcept;
String toString(bool v);
String toHexString(int32_t v);  // unsigned, lower case, no leading zeros
String toHexString(int64_t v);
String toString(int64_t v, int32_t radix);

// --- parsing ---
// Java's Integer.parseInt / Long.parseLong: optional sign, digits of the radix,
// no whitespace; raises NumberFormatError ("For input string: \"...\"").
int32_t parseInt(const String& s, int32_t radix = 10);
int64_t parseLong(const String& s, int32_t radix = 10);
// Java's Float.parseFloat / Double.parseDouble: surrounding whitespace, optional
// sign, "NaN", "Infinity", decimal with optional exponent, a trailing f/F/d/D;
// out-of-range gives infinity or zero; raises NumberFormatError otherwise.
float parseFloat(const String& s);
double parseDouble(const String& s);
// Non-throwing forms for hot paths (no value on failure).
std::optional<int64_t> tryParseLong(std::u16string_view s, int32_t radix = 10);
std::optional<double> tryParseDouble(std::u16string_view s);
std::optional<float> tryParseFloat(std::u16string_view s);

}  // namespace ruv::num
