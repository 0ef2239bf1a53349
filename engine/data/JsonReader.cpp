#include "engine/data/JsonReader.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/StreamUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ruv::data {

namespace {

// Positions of the machine. Containers save the position to return to on a stack.
enum State : uint8_t {
    kRootStart,
    kRootAfter,
    kObjStart,
    kObjAfterName,
    kObjValue,
    kObjAfterValue,
    kObjAfterBreak,
    kObjAfterComma,
    kObjAfterBreakComma,
    kArrStart,
    kArrAfterValue,
    kArrAfterBreak,
    kArrAfterComma,
    kArrAfterBreakComma,
};

inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A signed 64-bit decimal: one optional sign, then one or more digits, within range.
bool parseLongToken(const char16_t* s, int32_t n, int64_t& out) {
    int32_t i = 0;
    bool negative = false;
    if (n > 0 && (s[0] == u'-' || s[0] == u'+')) {
        negative = s[0] == u'-';
        i = 1;
    }
    if (i >= n) return false;
    // Accumulate negatively so that the minimum value fits.
    int64_t v = 0;
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    for (; i < n; ++i) {
        if (!isDigit(s[i])) return false;
        int64_t d = s[i] - u'0';
        if (v < kMin / 10) return false;
        v *= 10;
        if (v < kMin + d) return false;
        v -= d;
    }
    if (!negative) {
        if (v == kMin) return false;
        v = -v;
    }
    out = v;
    return true;
}

// Whether a double's token is exactly the text Java-style printing gives its value, so
// that the token need not be kept: plain notation for 1e-3 <= |x| < 1e7, at least one
// fractional digit, no superfluous zeros, and at most 15 significant digits (so that no
// shorter text reads back to it). Told from what the number's parse counted.
struct DecimalShape {
    bool plusSign, dot, exponent;
    int32_t intDigits, fracDigits, leadingZeros;  // leadingZeros: of the fraction, after a zero integer part
};
inline bool isCanonicalDouble(const char16_t* s, int32_t n, const DecimalShape& d) {
    if (d.plusSign || !d.dot || d.exponent || d.intDigits == 0 || d.intDigits > 7 || d.fracDigits == 0) return false;
    const int32_t intStart = s[0] == u'-' ? 1 : 0;
    const bool zeroInteger = s[intStart] == u'0';
    if (d.intDigits > 1 && zeroInteger) return false;
    if (d.fracDigits == 1 && s[n - 1] == u'0') return true;  // "2.0", "0.0", "-0.0"
    if (s[n - 1] == u'0') return false;
    if (d.intDigits == 1 && zeroInteger) return d.leadingZeros <= 2 && d.fracDigits - d.leadingZeros <= 15;
    return d.intDigits + d.fracDigits <= 15;
}

// mantissa * 10^exponent10 where both are exact doubles, so that one rounding gives
// the nearest double; false where they are not (the general conversion decides).
inline bool exactDecimal(uint64_t mantissa, int64_t exponent10, bool negative, double& out) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (mantissa > (uint64_t{1} << 53) || exponent10 < -22 || exponent10 > 22) return false;
    double v = static_cast<double>(mantissa);
    v = exponent10 < 0 ? v / kPowers[-exponent10] : v * kPowers[exponent10];
    out = negative ? -v : v;
    return true;
}

// [sign] (digits [. digits*] | . digits) [(e|E) [sign] digits], to the nearest double;
// beyond the range gives infinity or zero by the exponent's sign. `canonical`: whether
// the token is the text the value prints as (isCanonicalDouble).
bool parseDoubleToken(const char16_t* s, int32_t n, double& out, bool& canonical) {
    int32_t i = 0;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    int32_t intDigits = 0, fracDigits = 0, leadingZeros = 0;
    // The significant digits as an integer, while they fit: most tokens convert
    // without the general algorithm.
    uint64_t mantissa = 0;
    int32_t mantissaDigits = 0;
    auto addDigit = [&](char16_t c) {
        if (mantissa == 0 && c == u'0') return;
        if (++mantissaDigits <= 19) mantissa = mantissa * 10 + static_cast<uint64_t>(c - u'0');
    };
    bool seenNonZero = false;
    int32_t firstNonZeroPos = 0;  // decimal exponent of the first non-zero digit, +1
    while (i < n && isDigit(s[i])) {
        if (s[i] != u'0' && !seenNonZero) {
            seenNonZero = true;
            firstNonZeroPos = 0;  // counted below from the digits after it
        }
        if (seenNonZero) ++firstNonZeroPos;
        addDigit(s[i++]);
        ++intDigits;
    }
    const bool dot = i < n && s[i] == u'.';
    if (dot) {
        ++i;
        while (i < n && isDigit(s[i])) {
            if (!seenNonZero) {
                if (s[i] != u'0') seenNonZero = true;
                else ++leadingZeros;
            }
            addDigit(s[i++]);
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0) return false;
    int64_t expValue = 0;
    const bool exponent = i < n && (s[i] == u'e' || s[i] == u'E');
    if (exponent) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) {
            expNegative = s[i] == u'-';
            ++i;
        }
        if (i >= n || !isDigit(s[i])) return false;
        while (i < n && isDigit(s[i])) {
            if (expValue < 100000000) expValue = expValue * 10 + (s[i] - u'0');
            ++i;
        }
        if (expNegative) expValue = -expValue;
    }
    if (i != n) return false;
    canonical = isCanonicalDouble(s, n, {s[0] == u'+', dot, exponent, intDigits, fracDigits, leadingZeros});
    if (mantissaDigits <= 19 && exactDecimal(mantissa, expValue - fracDigits, negative, out)) return true;
    // The general conversion reads the checked token as bytes, without a leading plus.
    char stackBuf[128];
    std::string heapBuf;
    char* buf = stackBuf;
    if (n >= static_cast<int32_t>(sizeof stackBuf)) {
        heapBuf.resize(static_cast<size_t>(n) + 1);
        buf = heapBuf.data();
    }
    int32_t len = 0;
    for (int32_t k = s[0] == u'+' ? 1 : 0; k < n; ++k) buf[len++] = static_cast<char>(s[k]);
    double v = 0;
    auto r = std::from_chars(buf, buf + len, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first significant digit decides overflow or underflow.
        int64_t magnitude = expValue + (firstNonZeroPos > 0 ? firstNonZeroPos : -leadingZeros);
        double mag = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        v = negative ? -mag : mag;
    } else if (r.ec != std::errc() || r.ptr != buf + len) {
        return false;
    }
    out = v;
    return true;
}

String makeString(const char16_t* s, int32_t n) { return String(s, n); }

// Whether a long's token is exactly the decimal text of its value, so that the
// source text need not be kept (asString gives the same text either way).
bool isCanonicalLong(const char16_t* s, int32_t n) {
    int32_t i = s[0] == u'-' ? 1 : 0;
    if (s[0] == u'+' || i >= n) return false;
    if (s[i] == u'0') return n == 1;  // "0" only; "-0" and "007" keep their text
    return true;
}

// Whether two runs of n units are equal; short names (most are) by two overlapping
// eight-byte words instead of a call.
inline bool sameUnits(const char16_t* a, const char16_t* b, size_t n) {
    if (n >= 4 && n <= 8) {
        uint64_t a0, b0, a1, b1;
        std::memcpy(&a0, a, 8);
        std::memcpy(&b0, b, 8);
        std::memcpy(&a1, a + n - 4, 8);
        std::memcpy(&b1, b + n - 4, 8);
        return a0 == b0 && a1 == b1;
    }
    if (n < 4) {
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    return std::memcmp(a, b, n * sizeof(char16_t)) == 0;
}

// Member names repeat: one String per distinct name spares an allocation per
// member. Direct-mapped, so a lookup is one hash and one compare; a clash only
// replaces the older name.
class NameCache {
public:
    struct Slot;
    Slot& get(std::u16string_view raw) {
        const size_t n = raw.size();
        // Records repeat their members in one order: the name that followed this one's
        // predecessor last time is tried first, without a hash.
        if (Slot* expected = last_ ? last_->following : nullptr;
            expected && expected->key.size() == n && sameUnits(expected->key.data(), raw.data(), n)) [[likely]] {
            last_ = expected;
            return *expected;
        }
        // The length and the units at both ends tell the names of one document apart;
        // a clash costs only a new copy, never a wrong name (the compare decides).
        uint32_t h = static_cast<uint32_t>(n) * 0x9E3779B1u;
        if (n) {
            h = (h ^ raw[0]) * 16777619u;
            h = (h ^ raw[n - 1]) * 16777619u;
            h = (h ^ raw[n / 2]) * 16777619u;
        }
        if (n > 2) h = (h ^ raw[1]) * 16777619u;
        Slot& slot = slots_[(h ^ (h >> 15)) & (kSlots - 1)];
        if (slot.name.isNull() || slot.hash != h || slot.key.size() != n || !sameUnits(slot.key.data(), raw.data(), n))
            [[unlikely]] fill(slot, raw, h);
        if (last_) last_->following = &slot;
        last_ = &slot;
        return slot;
    }

    struct Slot {
        String name;
        std::u16string_view key;  // the units of `name`
        uint32_t hash = 0;
        Slot* following = nullptr;  // the slot looked up after this one last time
        String::Shares shares;      // the nodes' copies of `name`; goes before it
    };

private:
    // A name not seen before (or clashing): out of line, so a lookup that finds its
    // name saves no registers.
    [[gnu::noinline]] static void fill(Slot& slot, std::u16string_view raw, uint32_t h) {
        slot.shares.reset();
        slot.name = String(raw);
        slot.key = slot.name.view();
        slot.hash = h;
        slot.shares.reset(slot.name);
    }

    static constexpr size_t kSlots = 256;
    Slot slots_[kSlots];
    Slot* last_ = nullptr;
};

// Character classes of the scanning loops; every unit from 0x80 up is plain text.
enum : uint8_t {
    kEndsValue = 1,  // } ] , and line breaks
    kEndsName = 2,   // : and line breaks
    kMayEnd = 4,     // a slash or a backslash: a closer of both kinds of token, or an escape
    kGap = 8,        // blanks, line breaks, slash
    kIntChar = 16,   // digits and signs
    kNumChar = 32,   // . e E
    kOther = 64,     // anything else
};
constexpr std::array<uint8_t, 128> kClasses = [] {
    std::array<uint8_t, 128> t{};
    t.fill(kOther);
    t['}'] = t[']'] = t[','] = kEndsValue;
    t[':'] = kEndsName;
    t['\n'] = t['\r'] = kEndsValue | kEndsName | kGap;
    t[' '] = t['\t'] = kGap;
    t['/'] = kMayEnd | kGap;
    t['\\'] = kMayEnd;
    for (int c = '0'; c <= '9'; ++c) t[c] = kIntChar;
    t['+'] = t['-'] = kIntChar;
    t['.'] = t['e'] = t['E'] = kNumChar;
    return t;
}();

// Skips whole groups of units that hold neither a double quote nor a backslash: eight
// at a time where the processor has SSE2 (every x86-64 does), four otherwise.
inline int32_t skipPlainUnits(const char16_t* data, int32_t q, int32_t end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi16(u'"'), backslash = _mm_set1_epi16(u'\\');
    while (end - q >= 8) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + q));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(w, quote), _mm_cmpeq_epi16(w, backslash)));
        if (hits) return q + __builtin_ctz(static_cast<unsigned>(hits)) / 2;
        q += 8;
    }
#endif
    constexpr uint64_t kOnes = 0x0001000100010001u, kHighs = 0x8000800080008000u;
    while (end - q >= 4) {
        uint64_t w;
        std::memcpy(&w, data + q, sizeof w);
        uint64_t quote = w ^ (kOnes * u'"'), backslash = w ^ (kOnes * u'\\');
        if (((quote - kOnes) & ~quote & kHighs) | ((backslash - kOnes) & ~backslash & kHighs)) break;
        q += 4;
    }
    return q;
}

// The first backslash in data[q, end), or end: eight units at a time with SSE2.
inline size_t findBackslash(const char16_t* data, size_t q, size_t end) {
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi16(u'\\');
    while (end - q >= 8) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + q));
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi16(w, backslash));
        if (hits) return q + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits))) / 2;
        q += 8;
    }
#endif
    while (q < end && data[q] != u'\\') ++q;
    return q;
}

// A run of units in one copy.
inline void appendUnits(std::u16string& out, const char16_t* s, size_t n) { out.append(s, n); }

// Writes units into room known to be large enough.
struct UnitWriter {
    char16_t* cur;
    void push_back(char16_t c) noexcept { *cur++ = c; }
};
inline void appendUnits(UnitWriter& out, const char16_t* s, size_t n) {
    std::memcpy(out.cur, s, n * sizeof(char16_t));
    out.cur += n;
}

inline uint8_t classOf(char16_t c) { return c < 0x80 ? kClasses[c] : static_cast<uint8_t>(kOther); }

constexpr std::array<int8_t, 128> kHexDigits = [] {
    std::array<int8_t, 128> t{};
    t.fill(-1);
    for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<int8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<int8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<int8_t>(c - 'A' + 10);
    return t;
}();
inline int hexDigit(char16_t c) { return c < 0x80 ? kHexDigits[c] : -1; }

// The unit of a one-letter escape (the letter after the backslash), or -1.
inline int32_t letterEscape(char16_t c) {
    switch (c) {
        case u'"': case u'\\': case u'/': return c;
        case u'b': return u'\b';
        case u'f': return u'\f';
        case u'n': return u'\n';
        case u'r': return u'\r';
        case u't': return u'\t';
        default: return -1;
    }
}

// The unit four hexadecimal digits at s name, or -1 when one is not a digit.
inline int32_t hexUnit(const char16_t* s) {
    const int d0 = hexDigit(s[0]), d1 = hexDigit(s[1]), d2 = hexDigit(s[2]), d3 = hexDigit(s[3]);
    return (d0 | d1 | d2 | d3) < 0 ? -1 : d0 << 12 | d1 << 8 | d2 << 4 | d3;
}

// Appends the unescaped text to out (std::u16string or String::Buffer).
template <class Out>
void unescapeInto(Out& out, std::u16string_view text) {
    size_t length = text.size();
    for (size_t i = 0; i < length;) {
        // Plain runs go in one copy.
        size_t run = findBackslash(text.data(), i, length);
        appendUnits(out, text.data() + i, run - i);
        i = run;
        if (i == length) break;
        if (++i == length) break;  // a final lone backslash is dropped
        char16_t c = text[i++];
        if (c == u'u') {
            if (i + 4 > length) throw IndexError(u"begin " + num::toString(static_cast<int32_t>(i)) + u", end " +
                                                 num::toString(static_cast<int32_t>(i + 4)) + u", length " +
                                                 num::toString(static_cast<int32_t>(length)));
            if (const int32_t unit = hexUnit(text.data() + i); unit >= 0) {
                out.push_back(static_cast<char16_t>(unit));
                i += 4;
                continue;
            }
            // Integer.parseInt(s, 16): a leading sign is read as a sign; a negative unit fails.
            auto v = num::tryParseLong(text.substr(i, 4), 16);
            if (!v) throw NumberFormatError(u"For input string: \"" + String(text.substr(i, 4)) + u"\" under radix 16");
            if (*v < 0) throw NumberFormatError(u"Negative code unit: \"" + String(text.substr(i, 4)) + u"\"");
            out.push_back(static_cast<char16_t>(*v));
            i += 4;
            continue;
        }
        const int32_t unit = letterEscape(c);
        if (unit < 0) throw SerializationException(String(u"Illegal escaped character: \\") + String(c));
        out.push_back(static_cast<char16_t>(unit));
    }
}

String unescaped(std::u16string_view raw) {
    // Escapes only shorten the text: its raw length is room enough. A short text is
    // unescaped on the stack and copied into a String of its exact length (one malloc,
    // no resizing); a long one is written in place in the String's own allocation
    // (take() gives back only a large unused share).
    constexpr size_t kStackUnits = 256;
    if (raw.size() <= kStackUnits) {
        char16_t units[kStackUnits];
        UnitWriter out{units};
        unescapeInto(out, raw);
        return String(units, static_cast<int32_t>(out.cur - units));
    }
    String::Buffer buffer(raw.size());
    UnitWriter out{buffer.room(raw.size())};
    unescapeInto(out, raw);
    buffer.advance(out.cur);
    return buffer.take();
}

// A quoted text unescaped as it is scanned, from its first backslash `q` (data[from, q)
// is plain) to its closing quote: the units go to `units` (room for kQuotedUnits) and
// their count to `length`. Returns the closing quote's position, or -1 where the
// general path must read the text (an escape other than the one-letter ones and
// \uXXXX, more units than the room, or no closing quote).
constexpr int32_t kQuotedUnits = 256;
int32_t unescapeQuoted(const char16_t* data, int32_t from, int32_t q, int32_t end, char16_t* units, int32_t& length) {
    int32_t n = q - from;
    if (n > kQuotedUnits) return -1;
    std::memcpy(units, data + from, static_cast<size_t>(n) * sizeof(char16_t));
    for (;;) {
        // data[q] is a backslash.
        if (end - q < 2 || n == kQuotedUnits) return -1;
        const char16_t c = data[q + 1];
        q += 2;
        int32_t unit;
        if (c == u'u') {
            if (end - q < 4 || (unit = hexUnit(data + q)) < 0) return -1;
            q += 4;
        } else if ((unit = letterEscape(c)) < 0) {
            return -1;
        }
        units[n++] = static_cast<char16_t>(unit);
        // The plain run up to the next quote or backslash.
        int32_t r = skipPlainUnits(data, q, end);
        while (r < end && data[r] != u'"' && data[r] != u'\\') ++r;
        if (r >= end || r - q > kQuotedUnits - n) return -1;
        std::memcpy(units + n, data + q, static_cast<size_t>(r - q) * sizeof(char16_t));
        n += r - q;
        q = r;
        if (data[q] == u'"') {
            length = n;
            return q;
        }
    }
}

// A member name that the name cache does not hold: escaped or long.
[[gnu::noinline]] String ownNameOf(std::u16string_view raw, bool backslash) {
    return backslash ? unescaped(raw) : String(raw);
}

}  // namespace

struct JsonReader::PendingName {
    String::Shares* shares = nullptr;  // a name the cache holds: its copies
    const String* cached = nullptr;    // that name, while `shares` is set
    String own;                        // or a name of its own (escaped or long); null for none

    void set(NameCache::Slot& slot) {
        shares = &slot.shares;
        cached = &slot.name;
        if (!own.isNull()) own = String();
    }
    void set(String&& text) {
        own = std::move(text);
        shares = nullptr;
    }
    // The name (null for none), for a derived reader's events; none is pending after.
    String take() {
        String name = shares ? *cached : std::move(own);
        shares = nullptr;
        return name;
    }
    // Gives the name to a node (whose name is null); none is pending after.
    void giveTo(String& to) noexcept {
        if (shares) {
            shares->copyTo(to);
            shares = nullptr;
        } else if (!own.isNull()) {
            to = std::move(own);
        }
    }
};

JsonReader::JsonReader() {
    elements_.reserve(8);
    lastChild_.reserve(8);
}

Ref<JsonValue> JsonReader::parse(const String& json) { return parse(json.data(), 0, json.length()); }

String JsonReader::unescape(std::u16string_view text) {
    std::u16string buffer;
    buffer.reserve(text.size() + 16);
    unescapeInto(buffer, text);
    return String(buffer);
}

Ref<JsonValue> JsonReader::parse(const char16_t* data, int32_t offset, int32_t end) {
    std::vector<State> stack;
    stack.reserve(4);
    State st = kRootStart;
    int32_t p = offset;
    NameCache names;
    PendingName pending;
    // The reader's own events, called directly: they take the texts over without
    // copies. A derived reader gets its overrides.
    const bool direct = typeid(*this) == typeid(JsonReader);
    auto emitString = [&](String&& value) {
        if (direct) {
            addValue(pending, std::move(value));
        } else {
            const String name = pending.take();
            string(name, value);
        }
    };
    // A number's token is kept only where it is not the text its value prints as
    // (empty otherwise); most are, and their nodes get no text at all.
    auto emitNumber = [&](auto value, std::u16string_view token) {
        if (direct) {
            addValue(pending, value, token);
        } else {
            const String name = pending.take();
            number(name, value, token.empty() ? String() : String(token));
        }
    };
    auto emitNull = [&]() {
        if (direct) {
            addNull(pending);
        } else {
            const String name = pending.take();
            string(name, String());
        }
    };
    auto emitBool = [&](bool value) {
        if (direct) {
            addValue(pending, value);
        } else {
            const String name = pending.take();
            boolValue(name, value);
        }
    };
    auto setName = [&](std::u16string_view raw, bool backslash) {
        if (!backslash && raw.size() <= 32) [[likely]] {
            pending.set(names.get(raw));
        } else {
            pending.set(ownNameOf(raw, backslash));
        }
    };
    std::exception_ptr failure;
    bool stopped = false;
    int32_t stopPos = 0;

    auto stopAt = [&](int32_t pos) {
        stopped = true;
        stopPos = pos;
    };

    // A completed unquoted value (raw text data[b, e)), classified and reported.
    // `seen` holds the classes of all its characters.
    auto emitUnquoted = [&](int32_t b, int32_t e, bool backslash, uint8_t seen) {
        const char16_t* s = data + b;
        int32_t n = e - b;
        const std::u16string_view token(s, static_cast<size_t>(n));
        if (n == 4 && s[0] == u't' && s[1] == u'r' && s[2] == u'u' && s[3] == u'e') return emitBool(true);
        if (n == 5 && s[0] == u'f' && s[1] == u'a' && s[2] == u'l' && s[3] == u's' && s[4] == u'e') return emitBool(false);
        if (n == 4 && s[0] == u'n' && s[1] == u'u' && s[2] == u'l' && s[3] == u'l') return emitNull();
        bool numChars = !(seen & ~(kIntChar | kNumChar));
        bool intChars = numChars && !(seen & kNumChar);
        if (intChars) {
            int64_t v;
            if (parseLongToken(s, n, v)) return emitNumber(v, isCanonicalLong(s, n) ? std::u16string_view() : token);
        } else if (numChars) {
            double v;
            bool canonical = false;
            if (parseDoubleToken(s, n, v, canonical)) return emitNumber(v, canonical ? std::u16string_view() : token);
        }
        emitString(backslash ? unescaped(token) : makeString(s, n));
    };

    // The common tokens in one pass: a strict JSON number, true, false or null followed
    // by what ends a value. Anything else (a sign or blank before the end, a comment,
    // many digits, the end of the text) returns false before emitting, for
    // unquotedValue to read.
    auto plainToken = [&]() -> bool {
        const char16_t* s = data + p;
        const int32_t room = end - p;
        auto endsAt = [&](int32_t n) { return n < room && (classOf(s[n]) & kEndsValue); };
        const char16_t c = s[0];
        if (c == u't' || c == u'f' || c == u'n') {
            if (room >= 5 && s[1] == u'r' && s[2] == u'u' && s[3] == u'e' && c == u't' && endsAt(4)) {
                emitBool(true);
                p += 4;
                return true;
            }
            if (room >= 6 && c == u'f' && s[1] == u'a' && s[2] == u'l' && s[3] == u's' && s[4] == u'e' && endsAt(5)) {
                emitBool(false);
                p += 5;
                return true;
            }
            if (room >= 5 && c == u'n' && s[1] == u'u' && s[2] == u'l' && s[3] == u'l' && endsAt(4)) {
                emitNull();
                p += 4;
                return true;
            }
            return false;
        }
        int32_t q = c == u'-' ? 1 : 0;
        const int32_t intStart = q;
        uint64_t mantissa = 0;
        while (q < room && isDigit(s[q])) mantissa = mantissa * 10 + static_cast<uint64_t>(s[q++] - u'0');
        const int32_t intDigits = q - intStart;
        // Up to 18 digits in all: the mantissa cannot overflow.
        if (intDigits == 0 || intDigits > 18) return false;
        const bool negative = intStart == 1;
        if (q < room && s[q] != u'.' && s[q] != u'e' && s[q] != u'E') {
            if (!(classOf(s[q]) & kEndsValue)) return false;
            const int64_t v = negative ? -static_cast<int64_t>(mantissa) : static_cast<int64_t>(mantissa);
            const std::u16string_view token(s, static_cast<size_t>(q));
            emitNumber(v, isCanonicalLong(s, q) ? std::u16string_view() : token);
            p += q;
            return true;
        }
        int32_t fracDigits = 0, leadingZeros = 0;
        if (q < room && s[q] == u'.') {
            ++q;
            for (; q < room && isDigit(s[q]); ++q, ++fracDigits) {
                if (mantissa == 0 && s[q] == u'0') ++leadingZeros;
                mantissa = mantissa * 10 + static_cast<uint64_t>(s[q] - u'0');
            }
            if (fracDigits == 0 || intDigits + fracDigits > 18) return false;
        }
        int32_t exponent10 = -fracDigits;
        const bool exponent = q < room && (s[q] == u'e' || s[q] == u'E');
        if (exponent) {
            ++q;
            const bool expNegative = q < room && s[q] == u'-';
            if (q < room && (s[q] == u'-' || s[q] == u'+')) ++q;
            // Up to three digits: longer exponents (and their overflow) are the general path's.
            int32_t expValue = 0, expDigits = 0;
            for (; q < room && isDigit(s[q]); ++q) {
                if (++expDigits > 3) return false;
                expValue = expValue * 10 + (s[q] - u'0');
            }
            if (expDigits == 0) return false;
            exponent10 += expNegative ? -expValue : expValue;
        }
        double v;
        if (!endsAt(q) || !exactDecimal(mantissa, exponent10, negative, v)) return false;
        const bool canonical = isCanonicalDouble(s, q, {false, fracDigits > 0, exponent, intDigits, fracDigits, leadingZeros});
        emitNumber(v, canonical ? std::u16string_view() : std::u16string_view(s, static_cast<size_t>(q)));
        p += q;
        return true;
    };

    // Scans an unquoted value from p; returns false when the machine must stop.
    auto unquotedValue = [&]() -> bool {
        int32_t q = p;
        bool backslash = false;
        uint8_t seen = 0;
        for (; q < end; ++q) {
            char16_t c = data[q];
            uint8_t cls = classOf(c);
            if (!(cls & (kEndsValue | kMayEnd))) {
                seen |= cls;
                continue;
            }
            if (cls & kEndsValue) break;
            if (c == u'\\') backslash = true;
            else if (q + 1 < end && (data[q + 1] == u'/' || data[q + 1] == u'*')) break;
            seen |= kOther;
        }
        int32_t e = q;
        while (e > p && (data[e - 1] == u' ' || data[e - 1] == u'\t' || data[e - 1] == u'\f')) --e;
        if (e == p) {
            // Only a form feed can start a value that trims to nothing.
            stopAt(q);
            return false;
        }
        if (e != q) {
            // The dropped blanks were counted.
            seen = 0;
            for (int32_t k = p; k < e; ++k) seen |= classOf(data[k]);
        }
        int32_t completeAt = q == end ? end : e;
        try {
            emitUnquoted(p, e, backslash, seen);
        } catch (const Throwable&) {
            failure = std::current_exception();
            if (completeAt < end) stopAt(completeAt);
            p = end;
            return false;
        }
        p = q;
        return true;
    };

    // Reports a quoted text whose closing quote is at `close` and moves past it; a
    // failing report stops the machine there.
    auto closeQuoted = [&](int32_t close, auto&& report) -> bool {
        try {
            report();
        } catch (const Throwable&) {
            failure = std::current_exception();
            stopAt(close);
            return false;
        }
        p = close + 1;
        return true;
    };

    // Scans a quoted string from p (at its opening quote). Returns false when the
    // machine must stop (unterminated: p = end; failure: stopped).
    auto quoted = [&](bool isName) -> bool {
        int32_t q = p + 1;
        bool backslash = false;
        for (;;) {
            q = skipPlainUnits(data, q, end);
            if (q >= end) break;
            char16_t c = data[q];
            if (c == u'\\') {
                // A value's escapes are mostly plain: undone in the same pass.
                if (!isName && !backslash) {
                    char16_t units[kQuotedUnits];
                    int32_t length = 0;
                    if (const int32_t close = unescapeQuoted(data, p + 1, q, end, units, length); close >= 0)
                        return closeQuoted(close, [&] { emitString(String(units, length)); });
                }
                backslash = true;
                q += 2;
                continue;
            }
            if (c == u'"') break;
            ++q;
        }
        if (q >= end) {
            p = end;
            return false;
        }
        std::u16string_view raw(data + p + 1, static_cast<size_t>(q - p - 1));
        return closeQuoted(q, [&] {
            if (isName) {
                setName(raw, backslash);
            } else {
                emitString(backslash ? unescaped(raw) : String(raw));
            }
        });
    };

    auto unquotedName = [&]() -> bool {
        int32_t q = p;
        bool backslash = false;
        for (; q < end; ++q) {
            char16_t c = data[q];
            uint8_t cls = classOf(c);
            if (!(cls & (kEndsName | kMayEnd))) continue;
            if (cls & kEndsName) break;
            if (c == u'\\') backslash = true;
            else if (q + 1 < end && (data[q + 1] == u'/' || data[q + 1] == u'*')) break;
        }
        int32_t e = q;
        while (e > p && (data[e - 1] == u' ' || data[e - 1] == u'\t' || data[e - 1] == u'\f')) --e;
        std::u16string_view raw(data + p, static_cast<size_t>(e - p));
        try {
            setName(raw, backslash);
        } catch (const Throwable&) {
            failure = std::current_exception();
            if (q < end) stopAt(e);
            p = end;
            return false;
        }
        p = q;
        return true;
    };

    auto open = [&](bool object, State after) {
        if (direct) {
            openContainer(pending, object ? JsonValue::ValueType::object : JsonValue::ValueType::array);
        } else {
            const String name = pending.take();
            if (object) startObject(name);
            else startArray(name);
        }
        stack.push_back(after);
        ++p;
        return object ? kObjStart : kArrStart;
    };
    auto close = [&]() {
        if (direct)
            JsonReader::pop();
        else
            pop();
        ++p;
        State back = stack.back();
        stack.pop_back();
        return back;
    };

    try {
        while (p < end) {
            char16_t c = data[p];
            // The gap: blanks, line breaks and comments.
            if (classOf(c) & kGap) {
                if (c == u' ' || c == u'\t') {
                    ++p;
                    continue;
                }
                if (c == u'\n' || c == u'\r') {
                    if (st == kObjAfterValue) st = kObjAfterBreak;
                    else if (st == kArrAfterValue) st = kArrAfterBreak;
                    ++p;
                    continue;
                }
                if (c == u'/') {
                    if (p + 1 >= end) {
                        ++p;  // a slash as the very last character is ignored
                        continue;
                    }
                    char16_t d = data[p + 1];
                    if (d == u'/') {
                        p += 2;
                        while (p < end && data[p] != u'\n') ++p;
                        continue;
                    }
                    if (d == u'*') {
                        int32_t q = p + 2;
                        while (q + 1 < end && !(data[q] == u'*' && data[q + 1] == u'/')) ++q;
                        if (q + 1 >= end) {
                            stopAt(end - 1);
                            break;
                        }
                        p = q + 2;
                        continue;
                    }
                    stopAt(p + 1);
                    break;
                }
            }

            bool ok = true;
            switch (st) {
                case kRootStart:
                case kObjValue:
                case kArrStart:
                case kArrAfterBreak:
                case kArrAfterComma:
                case kArrAfterBreakComma: {
                    bool inArray = st != kRootStart && st != kObjValue;
                    if (inArray && c == u']' && st != kArrAfterBreakComma) {
                        st = close();
                        break;
                    }
                    if (inArray && c == u',' && (st == kArrStart || st == kArrAfterBreak)) {
                        st = st == kArrStart ? kArrAfterComma : kArrAfterBreakComma;
                        ++p;
                        break;
                    }
                    State after = st == kRootStart ? kRootAfter : st == kObjValue ? kObjAfterValue : kArrAfterValue;
                    if (c == u'{') {
                        st = open(true, after);
                    } else if (c == u'[') {
                        st = open(false, after);
                    } else if (c == u'"') {
                        ok = quoted(false);
                        st = after;
                    } else if (c == u'}') {
                        // An empty value right after the colon or a comment closes the object.
                        // Only a member's value looks back: a `}` that starts the text has
                        // nothing before it.
                        const bool closesEmpty = st == kObjValue && p > offset && [&] {
                            char16_t before = data[p - 1];
                            return before != u' ' && before != u'\t' && before != u'\n' && before != u'\r' &&
                                   before != u'\f';
                        }();
                        if (closesEmpty) {
                            emitString(String(String::empty()));
                            st = close();
                        } else {
                            stopAt(p);
                            ok = false;
                        }
                    } else if (c == u',' || c == u':' || c == u']') {
                        stopAt(p);
                        ok = false;
                    } else {
                        ok = plainToken() || unquotedValue();
                        st = after;
                    }
                    break;
                }
                case kObjStart:
                case kObjAfterBreak:
                case kObjAfterComma:
                case kObjAfterBreakComma:
                    if (c == u'}' && st != kObjAfterBreakComma) {
                        st = close();
                    } else if (c == u',' && (st == kObjStart || st == kObjAfterBreak)) {
                        st = st == kObjStart ? kObjAfterComma : kObjAfterBreakComma;
                        ++p;
                    } else if (c == u'"') {
                        ok = quoted(true);
                        st = kObjAfterName;
                    } else if (c == u',' || c == u':' || c == u'}') {
                        stopAt(p);
                        ok = false;
                    } else {
                        ok = unquotedName();
                        st = kObjAfterName;
                    }
                    break;
                case kObjAfterName:
                    if (c == u':') {
                        st = kObjValue;
                        ++p;
                    } else {
                        stopAt(p);
                        ok = false;
                    }
                    break;
                case kObjAfterValue:
                    if (c == u',') {
                        st = kObjAfterComma;
                        ++p;
                    } else if (c == u'}') {
                        st = close();
                    } else {
                        stopAt(p);
                        ok = false;
                    }
                    break;
                case kArrAfterValue:
                    if (c == u',') {
                        st = kArrAfterComma;
                        ++p;
                    } else if (c == u']') {
                        st = close();
                    } else {
                        stopAt(p);
                        ok = false;
                    }
                    break;
                case kRootAfter:
                    stopAt(p);
                    ok = false;
                    break;
            }
            if (!ok) break;
        }
    } catch (...) {
        // A failing event (such as a nameless object child added by a derived reader).
        failure = std::current_exception();
        if (!stopped) stopAt(p);
    }

    // Take the result and leave the reader clean, whatever the outcome.
    Ref<JsonValue> result = std::move(root_);
    bool openObject = !elements_.empty() && elements_.back()->isObject();
    bool hasOpen = !elements_.empty();
    root_ = nullptr;
    base_ = nullptr;
    current_ = nullptr;
    lastChild_.clear();
    elements_.clear();

    if (stopped && stopPos < end) {
        int32_t pos = stopPos < 0 ? 0 : stopPos;
        int32_t line = 1;
        for (int32_t i = 0; i < pos; ++i)
            if (data[i] == u'\n') ++line;
        int32_t start = pos - 32 > 0 ? pos - 32 : 0;
        int32_t after = end - pos < 64 ? end - pos : 64;
        String message = u"Error parsing JSON on line " + num::toString(line) + u" near: " +
                         String(data + start, pos - start) + u"*ERROR*" + String(data + pos, after);
        throw SerializationException(message, failure);
    }
    if (hasOpen) throw SerializationException(openObject ? u"Error parsing JSON, unmatched brace." : u"Error parsing JSON, unmatched bracket.");
    if (failure) throw SerializationException(u"Error parsing JSON: " + String(data, end), failure);
    return result;
}

Ref<JsonValue> JsonReader::parse(const Ref<Reader>& reader) {
    // Grown by hand: only the part read so far is copied, nothing is zero-filled.
    int32_t capacity = 1024;
    std::unique_ptr<char16_t[]> data(new char16_t[static_cast<size_t>(capacity)]);
    int32_t offset = 0;
    try {
        for (;;) {
            int32_t length = reader->read(data.get(), offset, capacity - offset);
            if (length == -1) break;
            if (length == 0) {
                if (capacity > std::numeric_limits<int32_t>::max() / 2) throw std::bad_alloc();
                std::unique_ptr<char16_t[]> bigger(new char16_t[static_cast<size_t>(capacity) * 2]);
                std::memcpy(bigger.get(), data.get(), static_cast<size_t>(offset) * sizeof(char16_t));
                data = std::move(bigger);
                capacity *= 2;
            } else {
                offset += length;
            }
        }
    } catch (const IOException&) {
        StreamUtils::closeQuietly(reader.get());
        throw SerializationException(u"Error reading input.", std::current_exception());
    } catch (...) {
        StreamUtils::closeQuietly(reader.get());
        throw;
    }
    StreamUtils::closeQuietly(reader.get());
    return parse(data.get(), 0, offset);
}

namespace {

// The whole stream's bytes, grown by hand (nothing zero-filled, only what was read is
// copied); the stream's own estimate sizes the first block. Closes the stream.
struct Bytes {
    std::unique_ptr<char[]> data;
    size_t length = 0;
    std::string_view view() const { return {data.get(), length}; }
};
Bytes readAllBytes(InputStream& input) {
    const int32_t hint = input.available();
    size_t capacity = hint > 0 ? static_cast<size_t>(hint) + 1 : 16384;
    std::unique_ptr<char[]> data(new char[capacity]);
    size_t length = 0;
    try {
        for (;;) {
            if (length == capacity) {
                if (capacity > static_cast<size_t>(std::numeric_limits<int32_t>::max()) / 2) throw std::bad_alloc();
                std::unique_ptr<char[]> bigger(new char[capacity * 2]);
                std::memcpy(bigger.get(), data.get(), length);
                data = std::move(bigger);
                capacity *= 2;
            }
            const int32_t room = static_cast<int32_t>(std::min(capacity - length, size_t{1} << 30));
            const int32_t n = input.read(reinterpret_cast<uint8_t*>(data.get()), static_cast<int32_t>(length), room);
            if (n < 0) break;
            length += static_cast<size_t>(n);
        }
    } catch (const IOException&) {
        StreamUtils::closeQuietly(&input);
        throw SerializationException(u"Error reading input.", std::current_exception());
    } catch (...) {
        StreamUtils::closeQuietly(&input);
        throw;
    }
    StreamUtils::closeQuietly(&input);
    return Bytes{std::move(data), length};
}

}  // namespace

// The bytes are read whole and decoded in one pass (a reader would decode them a block
// at a time into a buffer grown by copies): the same units, an ill-formed sequence
// replaced as String::fromUtf8 does.
Ref<JsonValue> JsonReader::parse(const Ref<InputStream>& input) {
    if (!input) throw SerializationException(u"Error reading stream.");
    int32_t length = 0;
    std::unique_ptr<char16_t[]> text;
    // Never more units than bytes; nothing is filled ahead, the parse reads only what
    // was decoded.
    auto decode = [&](std::string_view bytes) {
        if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw std::bad_alloc();
        text.reset(new char16_t[std::max<size_t>(bytes.size(), 1)]);
        length = static_cast<int32_t>(utf8ToUtf16(bytes, text.get()) - text.get());
    };
    InputStream& stream = *input;
    if (typeid(stream) == typeid(ByteArrayInputStream)) {
        // Bytes already in memory (every file of a pack) are decoded where they lie.
        auto& memory = static_cast<ByteArrayInputStream&>(stream);
        try {
            decode(memory.unread());
        } catch (...) {
            StreamUtils::closeQuietly(&memory);
            throw;
        }
        memory.skipToEnd();
        StreamUtils::closeQuietly(&memory);
    } else {
        decode(readAllBytes(stream).view());  // the bytes go before the tree grows
    }
    return parse(text.get(), 0, length);
}

Ref<JsonValue> JsonReader::parse(const backend::FileHandle& file) {
    Ref<InputStream> in;
    try {
        in = file.read();
    } catch (const std::exception&) {
        throw SerializationException(u"Error reading file: " + file.path(), std::current_exception());
    }
    try {
        return parse(in);
    } catch (const std::exception&) {
        throw SerializationException(u"Error parsing file: " + file.path(), std::current_exception());
    }
}

// --- events: the tree ---

void JsonReader::addChild(const String& name, Ref<JsonValue> child) {
    child->name = name;
    link(std::move(child));
}

// Most nodes go after a sibling: that path stays small enough to inline.
inline void JsonReader::link(Ref<JsonValue> child) {
    JsonValue* container = current_;
    if (container && container->size > 0 && (container->isArray() || container->isObject())) {
        JsonValue*& last = lastChild_.back();
        JsonValue* raw = child.get();
        raw->parent = container;
        raw->prev = last;
        last->next = std::move(child);
        last = raw;
        container->size++;
        return;
    }
    linkFirst(std::move(child));
}

void JsonReader::linkFirst(Ref<JsonValue> child) {
    if (!current_) {
        current_ = child.get();
        root_ = std::move(child);
    } else if (current_->isArray() || current_->isObject()) {
        child->parent = current_;
        JsonValue* raw = child.get();
        if (current_->size == 0) {
            current_->child = std::move(child);
            lastChild_.push_back(raw);
        } else {
            JsonValue*& last = lastChild_.back();
            raw->prev = last;
            last->next = std::move(child);
            last = raw;
        }
        current_->size++;
    } else {
        root_ = Ref<JsonValue>(current_);
    }
}

void JsonReader::startObject(const String& name) { openContainer(name, JsonValue::ValueType::object); }

void JsonReader::startArray(const String& name) { openContainer(name, JsonValue::ValueType::array); }

JsonValue* JsonReader::openNode(JsonValue::ValueType type) {
    auto value = make<JsonValue>(JsonValue::ReaderKey(), type, int64_t{0});
    JsonValue* raw = value.get();
    if (current_) {
        link(std::move(value));
    } else {
        base_ = std::move(value);
    }
    elements_.push_back(raw);
    current_ = raw;
    return raw;
}

// The outermost container has no name.
void JsonReader::openContainer(const String& name, JsonValue::ValueType type) {
    const bool nested = current_ != nullptr;
    JsonValue* node = openNode(type);
    if (nested) node->name = name;
}

void JsonReader::openContainer(PendingName& name, JsonValue::ValueType type) {
    const bool nested = current_ != nullptr;
    JsonValue* node = openNode(type);
    if (nested) name.giveTo(node->name);
    else name.take();
}

void JsonReader::pop() {
    elements_.pop_back();
    if (current_->size > 0) lastChild_.pop_back();
    // Inner containers live on in their parents; the outermost one is the result.
    if (elements_.empty()) root_ = std::move(base_);
    current_ = elements_.empty() ? nullptr : elements_.back();
}

void JsonReader::string(const String& name, const String& value) { addChild(name, make<JsonValue>(value)); }

void JsonReader::number(const String& name, double value, const String& stringValue) {
    addChild(name, make<JsonValue>(value, stringValue));
}

void JsonReader::number(const String& name, int64_t value, const String& stringValue) {
    addChild(name, make<JsonValue>(value, stringValue));
}

void JsonReader::boolValue(const String& name, bool value) { addChild(name, make<JsonValue>(value)); }

// The direct events, for a reader whose events are its own: the node takes the texts over.
[[gnu::always_inline]] inline void JsonReader::linkNamed(PendingName& name, Ref<JsonValue> child) {
    name.giveTo(child->name);
    link(std::move(child));
}

template <class Number>
inline void JsonReader::addNode(PendingName& name, JsonValue::ValueType type, Number number) {
    linkNamed(name, make<JsonValue>(JsonValue::ReaderKey(), type, number));
}

inline void JsonReader::addNull(PendingName& name) { addNode(name, JsonValue::ValueType::nullValue, int64_t{0}); }

inline void JsonReader::addValue(PendingName& name, String&& value) {
    const auto type = value.isNull() ? JsonValue::ValueType::nullValue : JsonValue::ValueType::stringValue;
    linkNamed(name, make<JsonValue>(JsonValue::ReaderKey(), type, std::move(value), int64_t{0}));
}

template <class Number>
inline void JsonReader::addValue(PendingName& name, Number value, std::u16string_view token) {
    constexpr auto type = std::is_same_v<Number, double> ? JsonValue::ValueType::doubleValue : JsonValue::ValueType::longValue;
    if (token.empty()) addNode(name, type, value);
    else linkNamed(name, make<JsonValue>(JsonValue::ReaderKey(), type, token, value));
}

inline void JsonReader::addValue(PendingName& name, bool value) {
    // As set(bool) leaves it: the long holds the flag.
    addNode(name, JsonValue::ValueType::booleanValue, int64_t{value ? 1 : 0});
}

}  // namespace ruv::data
