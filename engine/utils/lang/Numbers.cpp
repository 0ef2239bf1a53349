/*
 * Does the integer, rounding and text work of the number helpers that is too long to sit inline.
 * Floating-point output goes through javaChars, which takes the shortest digits from std::to_chars
 * and lays them out again in Java's style; toString, toChars and toStdString only wrap its buffer.
 * Floating-point input goes the other way: prepareFloat checks the grammar and writes an ASCII
 * copy, then tryParse hands that copy to std::from_chars. The tryParse functions report failure as
 * an empty optional, and parseInt, parseLong, parseFloat and parseDouble turn that into
 * NumberFormatError. Nothing is kept between calls, since each function works in its own stack
 * buffers or the caller's.
 */
#include "engine/utils/lang/Numbers.h"

#include "engine/utils/lang/Throwable.h"

#include <charconv>
#include <cstring>
#include <system_error>

namespace ruv::num {

// Ties go towards positive infinity: 2.5 has floor 2 and remainder 0.5, giving 3, while -2.5 has
// floor -3 and remainder 0.5, giving -2. Comparing the remainder avoids computing x + 0.5f, which
// for the largest float below 0.5 would itself round up to 1.
int32_t round(float x) noexcept {
    if (x != x) return 0;
    float r = std::floor(x);
    // x - floor(x) is exact in binary floating point.
    if (x - r >= 0.5f) r += 1.0f;
    // An infinite x arrives here unchanged, because infinity minus infinity is NaN and fails the
    // comparison above; f2i then saturates it to the int32_t limit, as it does any value beyond
    // the range.
    return f2i(r);
}

int64_t round(double x) noexcept {
    if (x != x) return 0;
    double r = std::floor(x);
    if (x - r >= 0.5) r += 1.0;
    return d2l(r);
}

namespace {
[[noreturn]] void divByZero() { throw ArithmeticError(u"/ by zero"); }
}  // namespace

int32_t idiv(int32_t a, int32_t b) {
    if (b == 0) divByZero();
    // INT32_MIN / -1 overflows, which is undefined in C++ and traps on some processors. Negating
    // in unsigned arithmetic gives the same quotient for other values and wraps INT32_MIN to
    // itself.
    if (b == -1) return wneg(a);
    return a / b;
}
int32_t imod(int32_t a, int32_t b) {
    if (b == 0) divByZero();
    // The remainder by -1 is 0 for every a, and answering directly avoids INT32_MIN % -1, which is
    // undefined just as the division is.
    if (b == -1) return 0;
    return a % b;
}
int64_t ldiv(int64_t a, int64_t b) {
    if (b == 0) divByZero();
    if (b == -1) return wneg(a);
    return a / b;
}
int64_t lmod(int64_t a, int64_t b) {
    if (b == 0) divByZero();
    if (b == -1) return 0;
    return a % b;
}

String toString(int32_t v) { return toString(static_cast<int64_t>(v)); }

String toString(int64_t v) {
    char buf[kMaxNumberChars];
    return String::fromUtf8(std::string_view(buf, static_cast<size_t>(toChars(buf, v))));
}

// Writes no terminating zero, so callers must use the returned length. The longest result,
// INT64_MIN, takes 20 characters.
int32_t toChars(char* buf, int64_t v) noexcept {
    return static_cast<int32_t>(std::to_chars(buf, buf + kMaxNumberChars, v).ptr - buf);
}

String toString(int64_t v, int32_t radix) {
    // An unsupported radix falls back to decimal here, whereas tryParseLong rejects it.
    if (radix < 2 || radix > 36) radix = 10;
    // Radix 2 needs the most room: 64 digits and a minus sign.
    char buf[72];
    auto r = std::to_chars(buf, buf + sizeof buf, v, radix);
    return String::fromUtf8(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

String toString(bool v) { return v ? String(u"true") : String(u"false"); }

// Passes through uint32_t so that the widening fills with zeros: -1 gives "ffffffff", not sixteen
// f's.
String toHexString(int32_t v) { return toHexString(static_cast<int64_t>(static_cast<uint32_t>(v))); }

String toHexString(int64_t v) {
    char buf[20];
    // The unsigned cast yields the two's complement digits; to_chars would write a negative signed
    // value with a minus sign.
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(v), 16);
    return String::fromUtf8(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

namespace {
// The exponent to_chars wrote after its 'e': a sign and at least two digits.
int exponentOf(const char* p, const char* end) {
    const bool negative = *p == '-';
    int exp = 0;
    for (++p; p < end; ++p) exp = exp * 10 + (*p - '0');
    return negative ? -exp : exp;
}

// Lays out the shortest scientific text of to_chars ("1.2345e+06") the way Java prints it,
// into buf (kMaxNumberChars); returns the length. No allocation: writers call it per value.
template <class F>
int32_t javaChars(char* buf, F v) {
    // Copies the text without its terminating zero and returns the length, so each special case
    // can return at once.
    auto put = [buf](const char* text) {
        std::memcpy(buf, text, std::strlen(text));
        return static_cast<int32_t>(std::strlen(text));
    };
    if (v != v) return put("NaN");
    if (std::isinf(v)) return put(v > 0 ? "Infinity" : "-Infinity");
    // Zero compares equal with either sign, so signbit is needed to keep "-0.0" distinct.
    if (v == 0) return put(std::signbit(v) ? "-0.0" : "0.0");
    char s[kMaxNumberChars];
    // Without a precision argument, to_chars picks the fewest digits that read back to the same F.
    // A float must therefore not be widened to double first, or 0.1f would print the extra digits
    // of its double value.
    auto r = std::to_chars(s, s + sizeof s, v, std::chars_format::scientific);
    const size_t len = static_cast<size_t>(r.ptr - s);
    char* out = buf;
    size_t i = 0;
    if (s[0] == '-') {
        *out++ = '-';
        i = 1;
    }
    char digits[kMaxNumberChars] = {};
    size_t nd = 0;
    size_t e = i;
    while (s[e] != 'e') ++e;
    // With the point dropped, the value is digits[0].digits[1]... times ten to the power exp:
    // 1234.5 leaves "12345" with exp 3.
    for (size_t k = i; k < e; ++k)
        if (s[k] != '.') digits[nd++] = s[k];
    int exp = exponentOf(s + e + 1, s + len);
    if (nd == 1) {
        // Java considers two-digit decimals too when one digit suffices, and takes the
        // one closest to the value (Float.MIN_VALUE prints as 1.4E-45, not 1.0E-45).
        char b2[kMaxNumberChars];
        auto r2 = std::to_chars(b2, b2 + sizeof b2, v, std::chars_format::scientific, 1);
        F back{};
        std::from_chars(b2, r2.ptr, back);
        size_t e2 = 0;
        while (b2[e2] != 'e') ++e2;
        int exp2 = exponentOf(b2 + e2 + 1, r2.ptr);
        size_t d0 = b2[0] == '-' ? 1 : 0;
        // The two-digit form is taken only if it reads back to exactly v and its second digit says
        // something: 2.0 gives "2.0e+00" and keeps its single digit.
        if (back == v && b2[d0 + 2] != '0') {
            digits[0] = b2[d0];
            digits[1] = b2[d0 + 2];
            nd = 2;
            // Rounding to two digits can land in the decade below the one-digit form, so the
            // exponent has to come from the same text as the digits.
            exp = exp2;
        }
    }
    auto append = [&out](const char* from, size_t n) {
        std::memcpy(out, from, n);
        out += n;
    };
    // Exponents -3 to 6 are exactly the magnitudes from 0.001 up to but excluding 10000000.
    if (exp >= -3 && exp < 7) {
        if (exp >= 0) {
            size_t intLen = static_cast<size_t>(exp) + 1;
            if (nd <= intLen) {
                append(digits, nd);
                // Pads up to the units place: 1500.0 has digits "15", exp 3 and intLen 4, so two
                // zeros follow and the result is "1500.0".
                for (size_t k = nd; k < intLen; ++k) *out++ = '0';
                append(".0", 2);
            } else {
                append(digits, intLen);
                *out++ = '.';
                append(digits + intLen, nd - intLen);
            }
        } else {
            append("0.", 2);
            // 0.00123 has digits "123" and exp -3, so two zeros go between "0." and the digits.
            for (int k = 0; k < -exp - 1; ++k) *out++ = '0';
            append(digits, nd);
        }
    } else {
        *out++ = digits[0];
        *out++ = '.';
        if (nd > 1)
            append(digits + 1, nd - 1);
        else
            *out++ = '0';
        *out++ = 'E';
        // to_chars on an int writes no plus sign and no leading zero, which gives "1.0E7" and
        // "1.0E-4".
        out = std::to_chars(out, buf + kMaxNumberChars, exp).ptr;
    }
    return static_cast<int32_t>(out - buf);
}

template <class F>
std::string javaText(F v) {
    char buf[kMaxNumberChars];
    return std::string(buf, static_cast<size_t>(javaChars(buf, v)));
}

// Quotes the text as the caller passed it, including any surrounding whitespace.
[[noreturn]] void badNumber(std::u16string_view s) {
    throw NumberFormatError(u"For input string: \"" + String(s) + u"\"");
}

// Counts every code unit up to the space, control characters included, as Java's trim does;
// Unicode spaces above it are not skipped.
bool isSpace(char16_t c) { return c <= u' '; }

// Validates Java's floating-point grammar and produces an ASCII copy for from_chars.
// Returns false when the text is not a number. Sets special for NaN/Infinity.
bool isHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Java's hexadecimal form after the "0x": hex digits with an optional point (at least
// one digit), then a binary exponent "p" [sign] decimal digits, which is required.
// Writes "digits[.digits]p[-]exponent" for from_chars' hex format; approxExp is the
// binary exponent of the leading digit, for the direction of an out-of-range result.
bool prepareHexFloat(std::u16string_view rest, std::string& ascii, long& approxExp) {
    size_t k = 0, digits = 0;
    long leadingIntBits = 0, leadingFracZeros = 0;
    bool seenNonZero = false;
    while (k < rest.size() && isHexDigit(rest[k])) {
        if (rest[k] != u'0') seenNonZero = true;
        // Once a nonzero digit is seen, later zeros count as well, since they raise the magnitude:
        // "10" gives 8 bits.
        if (seenNonZero) leadingIntBits += 4;
        ascii.push_back(static_cast<char>(rest[k++]));
        ++digits;
    }
    if (k < rest.size() && rest[k] == u'.') {
        ascii.push_back('.');
        ++k;
        while (k < rest.size() && isHexDigit(rest[k])) {
            if (!seenNonZero && rest[k] == u'0') ++leadingFracZeros;
            if (rest[k] != u'0') seenNonZero = true;
            ascii.push_back(static_cast<char>(rest[k++]));
            ++digits;
        }
    }
    if (digits == 0 || k >= rest.size() || (rest[k] != u'p' && rest[k] != u'P')) return false;
    ++k;
    bool eneg = false;
    if (k < rest.size() && (rest[k] == u'+' || rest[k] == u'-')) {
        eneg = rest[k] == u'-';
        ++k;
    }
    size_t ed = 0;
    long exp2 = 0;
    while (k < rest.size() && rest[k] >= u'0' && rest[k] <= u'9') {
        // Past this every finite value is out of range either way.
        if (exp2 < 100000000) exp2 = exp2 * 10 + (rest[k] - u'0');
        ++k;
        ++ed;
    }
    if (ed == 0 || k != rest.size()) return false;
    if (eneg) exp2 = -exp2;
    ascii.push_back('p');
    ascii += std::to_string(exp2);
    approxExp = (leadingIntBits > 0 ? leadingIntBits : -4 * leadingFracZeros) + exp2;
    return true;
}

// Trims, takes the sign, settles the two named values, drops one type suffix and then checks the
// hexadecimal or decimal grammar. negative and special are set on every path, but approxExp only
// when a numeric text is accepted.
bool prepareFloat(std::u16string_view in, std::string& ascii, bool& negative, int& special, long& approxExp,
                  bool& hex) {
    size_t b = 0, e = in.size();
    while (b < e && isSpace(in[b])) ++b;
    while (e > b && isSpace(in[e - 1])) --e;
    std::u16string_view s = in.substr(b, e - b);
    negative = false;
    special = 0;
    size_t i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    std::u16string_view rest = s.substr(i);
    // The names are matched before a suffix is removed, so "NaNf" is no number: it loses its f and
    // then fails for want of digits.
    if (rest == u"NaN") { special = 1; return true; }
    if (rest == u"Infinity") { special = 2; return true; }
    // Optional type suffix.
    if (!rest.empty()) {
        char16_t last = rest.back();
        if (last == u'f' || last == u'F' || last == u'd' || last == u'D') rest.remove_suffix(1);
    }
    ascii.clear();
    if (negative) ascii.push_back('-');
    hex = rest.size() > 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X');
    // from_chars takes hexadecimal digits without the "0x", so the prefix is cut off; the sign is
    // already in ascii.
    if (hex) return prepareHexFloat(rest.substr(2), ascii, approxExp);
    size_t k = 0, intDigits = 0, fracDigits = 0;
    long leadingIntDigits = 0;  // significant integer digits, for out-of-range direction
    bool seenNonZero = false;
    long leadingFracZeros = 0;
    while (k < rest.size() && rest[k] >= u'0' && rest[k] <= u'9') {
        if (rest[k] != u'0') seenNonZero = true;
        if (seenNonZero) ++leadingIntDigits;
        ascii.push_back(static_cast<char>(rest[k++]));
        ++intDigits;
    }
    if (k < rest.size() && rest[k] == u'.') {
        ascii.push_back('.');
        ++k;
        while (k < rest.size() && rest[k] >= u'0' && rest[k] <= u'9') {
            if (!seenNonZero && rest[k] == u'0') ++leadingFracZeros;
            if (rest[k] != u'0') seenNonZero = true;
            ascii.push_back(static_cast<char>(rest[k++]));
            ++fracDigits;
        }
    }
    // One digit on either side of the point is enough: "1." and ".5" pass, "." and the empty text
    // do not.
    if (intDigits + fracDigits == 0) return false;
    long exp10 = 0;
    if (k < rest.size() && (rest[k] == u'e' || rest[k] == u'E')) {
        ascii.push_back('e');
        ++k;
        bool eneg = false;
        if (k < rest.size() && (rest[k] == u'+' || rest[k] == u'-')) {
            eneg = rest[k] == u'-';
            if (eneg) ascii.push_back('-');
            ++k;
        }
        size_t ed = 0;
        while (k < rest.size() && rest[k] >= u'0' && rest[k] <= u'9') {
            if (exp10 < 100000000) exp10 = exp10 * 10 + (rest[k] - u'0');
            ascii.push_back(static_cast<char>(rest[k++]));
            ++ed;
        }
        if (ed == 0) return false;
        if (eneg) exp10 = -exp10;
    }
    if (k != rest.size()) return false;
    // Only the sign of this estimate matters to tryParse. "1e400" gives 1 + 400 = 401, "1e-400"
    // gives 1 - 400 = -399, and "0.001e400" gives -2 + 400 = 398.
    approxExp = (leadingIntDigits > 0 ? leadingIntDigits : -leadingFracZeros) + exp10;
    return true;
}

template <class F>
std::optional<F> tryParse(std::u16string_view s) {
    std::string ascii;
    bool negative;
    int special;
    long approxExp = 0;
    bool hex = false;
    if (!prepareFloat(s, ascii, negative, special, approxExp, hex)) return std::nullopt;
    if (special == 1) return std::numeric_limits<F>::quiet_NaN();
    if (special == 2) return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    F v{};
    auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v,
                             hex ? std::chars_format::hex : std::chars_format::general);
    // from_chars leaves v unmodified on overflow and underflow alike, so approxExp decides between
    // infinity and zero. The sign is applied to both: "-1e-400" gives -0.0.
    if (r.ec == std::errc::result_out_of_range) {
        F mag = approxExp > 0 ? std::numeric_limits<F>::infinity() : F(0);
        return negative ? -mag : mag;
    }
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) return std::nullopt;
    return v;
}
}  // namespace

String toString(float v) {
    char buf[kMaxNumberChars];
    return String::fromUtf8(std::string_view(buf, static_cast<size_t>(javaChars(buf, v))));
}
String toString(double v) {
    char buf[kMaxNumberChars];
    return String::fromUtf8(std::string_view(buf, static_cast<size_t>(javaChars(buf, v))));
}
int32_t toChars(char* buf, float v) noexcept { return javaChars(buf, v); }
int32_t toChars(char* buf, double v) noexcept { return javaChars(buf, v); }
std::string toStdString(float v) { return javaText(v); }
std::string toStdString(double v) { return javaText(v); }

std::optional<int64_t> tryParseLong(std::u16string_view s, int32_t radix) {
    if (radix < 2 || radix > 36 || s.empty()) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (s[0] == u'-' || s[0] == u'+') {
        negative = s[0] == u'-';
        i = 1;
        if (s.size() == 1) return std::nullopt;
    }
    // Accumulate negatively so that MIN_VALUE fits.
    int64_t limit = negative ? std::numeric_limits<int64_t>::min() : -std::numeric_limits<int64_t>::max();
    int64_t result = 0;
    for (; i < s.size(); ++i) {
        char16_t c = s[i];
        int d;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        else if (c >= u'a' && c <= u'z') d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'Z') d = c - u'A' + 10;
        else return std::nullopt;
        if (d >= radix) return std::nullopt;
        // Checked before multiplying, because signed overflow is undefined. Division truncates
        // towards zero, so a result that passes stays within limit after the multiplication.
        if (result < limit / radix) return std::nullopt;
        result *= radix;
        // Written as limit + d so that the test itself cannot overflow. For "9223372036854775808"
        // the last step compares -9223372036854775800 with -9223372036854775799 and fails; with a
        // leading minus the limit is one lower and INT64_MIN is accepted.
        if (result < limit + d) return std::nullopt;
        result -= d;
    }
    return negative ? result : -result;
}

std::optional<double> tryParseDouble(std::u16string_view s) { return tryParse<double>(s); }
std::optional<float> tryParseFloat(std::u16string_view s) { return tryParse<float>(s); }

int64_t parseLong(const String& s, int32_t radix) {
    if (s.isNull()) throw NumberFormatError(u"Cannot parse null string: null");
    auto v = tryParseLong(s.view(), radix);
    if (!v) badNumber(s.view());
    return *v;
}

int32_t parseInt(const String& s, int32_t radix) {
    if (s.isNull()) throw NumberFormatError(u"Cannot parse null string: null");
    auto v = tryParseLong(s.view(), radix);
    // Parsing as 64 bits first lets text beyond the int32_t range, such as "2147483648", raise the
    // same error as malformed text.
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) badNumber(s.view());
    return static_cast<int32_t>(*v);
}

float parseFloat(const String& s) {
    // A null string raises NullPointerError here and in parseDouble, but NumberFormatError in the
    // integer parsers; callers that catch only one of them must keep this in mind.
    if (s.isNull()) throw NullPointerError(String(u"null"));
    auto v = tryParseFloat(s.view());
    if (!v) badNumber(s.view());
    return *v;
}

double parseDouble(const String& s) {
    if (s.isNull()) throw NullPointerError(String(u"null"));
    auto v = tryParseDouble(s.view());
    if (!v) badNumber(s.view());
    return *v;
}

}  // namespace ruv::num
