/*
 * Checks a UTF-16 string builder through its public calls and its open `chars` and `length`
 * members: growth, construction, number formatting, editing, searching, code points, equality,
 * hashing and allocation. The tests share no mutable state; they have in common only the helpers
 * in the unnamed namespace, which read the text, catch a message or compute a reference result.
 * Many tests are tables whose rows get a fresh builder, so a row can be added without touching its
 * neighbours. Others draw random input from a generator with a fixed seed and compare the builder
 * with the standard library, Boost or a plain reference routine. Exact capacities and exact
 * exception messages are part of what is asserted, so changing either breaks tests even when the
 * resulting text is right.
 */
#include "engine/utils/StringBuilder.h"

#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <boost/algorithm/string/replace.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace test_string_builder {

using ruv::ArgumentError;
using ruv::ArithmeticError;
using ruv::IndexError;
using ruv::NullPointerError;
using ruv::String;
using ruv::utils::StringBuilder;

namespace {

// Copies the view, so the result stays valid after the builder is changed or its storage moves.
std::u16string text(const StringBuilder& b) { return std::u16string(b.view()); }

// The caller names the expected exception type E and F is deduced. An exception of another type is
// not caught here and leaves the helper.
template <class E, class F>
String messageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.getMessage();
    }
    // ADD_FAILURE records the failure without returning, which a function with a result needs. The
    // placeholder text then makes the caller's comparison fail as well.
    ADD_FAILURE() << "nothing thrown";
    return String(u"<none>");
}

// Appends one character at a time: the growth an integer append must match.
int32_t capacityAfterSingles(int32_t capacity, int32_t fillTo, std::u16string_view tail) {
    // The first loop brings the builder to the same fill level as the one under test, and only
    // then are the tail characters added one by one. The capacity reached depends on that starting
    // level as well as on the final length.
    StringBuilder b(capacity);
    for (int32_t i = 0; i < fillTo; ++i) b.append(u'.');
    for (char16_t c : tail) b.append(c);
    return b.capacity();
}

// An Object whose text is chosen by the test. The name may be a null String, so toString can
// return null, and the append table expects that to come out as "null".
struct Named : ruv::Object {
    String name;
    explicit Named(String n) : name(std::move(n)) {}
    String toString() const override { return name; }
};

// Unrelated to Object and without a virtual toString, so appending it shows that a matching
// toString member is enough.
struct Point {
    int x, y;
    String toString() const { return String(u"(") + ruv::num::toString(x) + u"," + ruv::num::toString(y) + u")"; }
};

// True when `b.append(v)` compiles for a T. It lets a forbidden overload be tested with
// static_assert, where a direct call would stop the build.
template <class T>
concept CanAppend = requires(StringBuilder& b, T v) { b.append(v); };

// Reference reversal by code points, pairs kept, lone surrogates moved alone.
std::u16string reverseByCodePoints(std::u16string_view s) {
    // An entry holds one code point as one or two units, so walking the entries backwards reverses
    // the order without splitting a pair. For D800 D800 DC00 the entries are D800 and D800 DC00,
    // and the result is D800 DC00 D800.
    std::vector<std::u16string> points;
    for (size_t i = 0; i < s.size(); ++i) {
        // The test on `i + 1` must come before `s[i + 1]` is read, since a high surrogate may be
        // the last unit.
        if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            points.emplace_back(s.substr(i, 2));
            ++i;
        } else {
            points.emplace_back(1, s[i]);
        }
    }
    std::u16string out;
    for (auto it = points.rbegin(); it != points.rend(); ++it) out += *it;
    return out;
}

}  // namespace

// The expected numbers fit three outcomes from a capacity of 16. Appends and setLength go to 16 +
// 8 + 2 = 26, while ensureCapacity, insert and a lengthening replace go to 2 * 16 + 2 = 34. When
// the needed length is larger than that, it is taken exactly: 10 + 20 characters give 30, and
// inserting 40 into 16 gives 56.
TEST(StringBuilderGrowth, CapacitiesFollowTheThreeRules) {
    // `fill` sets up the starting state and `change` is the operation whose effect on the capacity
    // is checked. Only the capacity after `change` is compared, not the text.
    struct Case {
        const char* what;
        std::function<void(StringBuilder&)> fill, change;
        int32_t capacity;
    };
    // Sixteen characters fill a default builder exactly, so the next added character has to grow
    // the storage.
    auto full16 = [](StringBuilder& b) { b.append(u"0123456789abcdef"); };
    std::vector<Case> cases = {
        {"append char when full", full16, [](StringBuilder& b) { b.append(u'x'); }, 26},
        {"append text over half growth", [](StringBuilder& b) { b.append(u"0123456789"); },
         [](StringBuilder& b) { b.append(u"01234567890123456789"); }, 30},
        {"append text within half growth", [](StringBuilder& b) { b.append(u"0123456789"); },
         [](StringBuilder& b) { b.append(u"0123456789"); }, 26},
        {"ascii text grows in one step", full16,
         [](StringBuilder& b) { b.append("0123456789012345678901234567890"); }, 47},
        {"null needs four", [](StringBuilder& b) { b.append(u"0123456789abc"); },
         [](StringBuilder& b) { b.append(String()); }, 26},
        {"null fits", [](StringBuilder& b) { b.append(u"0123456789ab"); },
         [](StringBuilder& b) { b.append(nullptr); }, 16},
        {"ensureCapacity doubles", [](StringBuilder&) {}, [](StringBuilder& b) { b.ensureCapacity(20); }, 34},
        {"ensureCapacity large", [](StringBuilder&) {}, [](StringBuilder& b) { b.ensureCapacity(50); }, 50},
        {"ensureCapacity no change", [](StringBuilder&) {}, [](StringBuilder& b) { b.ensureCapacity(16); }, 16},
        {"insert when full doubles", full16, [](StringBuilder& b) { b.insert(3, u'x'); }, 34},
        {"insert text when full", full16, [](StringBuilder& b) { b.insert(0, String(u"abc")); }, 34},
        {"insert long text", full16, [](StringBuilder& b) { b.insert(0, String(std::u16string(40, u'z'))); }, 56},
        {"insert with room", [](StringBuilder& b) { b.append(u"abc"); },
         [](StringBuilder& b) { b.insert(1, String(u"xyz")); }, 16},
        {"lengthening replace moves", full16, [](StringBuilder& b) { b.replace(0, 1, u"bb"); }, 34},
        {"setLength half growth", [](StringBuilder&) {}, [](StringBuilder& b) { b.setLength(20); }, 26},
        {"setLength large", [](StringBuilder&) {}, [](StringBuilder& b) { b.setLength(100); }, 100},
        {"clear keeps storage", full16, [](StringBuilder& b) { b.clear(); }, 16},
        {"trimToSize", [](StringBuilder& b) { b.append(u"abc"); }, [](StringBuilder& b) { b.trimToSize(); }, 3},
        {"min int is one text", full16, [](StringBuilder& b) { b.append(std::numeric_limits<int32_t>::min()); }, 27},
    };
    // The smallest int is 11 characters, so the last row needs 16 + 11 = 27, just over the 26 of
    // half growth, and gets exactly 27. Added singly, the same characters would go from 16 to 26
    // and then to 26 + 13 + 2 = 41.
    for (const auto& c : cases) {
        StringBuilder b;
        c.fill(b);
        c.change(b);
        EXPECT_EQ(b.capacity(), c.capacity) << c.what;
    }
}

// Holds an integer append to the capacity that single character appends reach, not to one jump to
// the final length. For 19 digits after 10 characters in a capacity of 16, the steps are 16, 26,
// 41, although 29 would hold the text.
TEST(StringBuilderGrowth, IntegerAppendGrowsAsSingleCharacters) {
    struct Case {
        int32_t capacity, fillTo;
        int64_t value;
        int32_t width;
    };
    // The rows start full, nearly full, partly filled or with no storage at all. Large widths
    // force several growth steps within a single call: -5 with width 100 adds 101 characters,
    // because the sign is not counted in the width.
    for (const Case& c : std::vector<Case>{{16, 16, -5, 100},
                                           {16, 15, -12345, 0},
                                           {0, 0, 123456789, 0},
                                           {2, 1, 42, 30},
                                           {16, 10, std::numeric_limits<int64_t>::max(), 0},
                                           {5, 5, -1, 64}}) {
        StringBuilder b(c.capacity);
        for (int32_t i = 0; i < c.fillTo; ++i) b.append(u'.');
        b.append(c.value, c.width);
        // The tail is taken from the real output, so the reference builder receives the very
        // characters, padding and sign included, that the integer append wrote.
        std::u16string appended = text(b).substr(static_cast<size_t>(c.fillTo));
        EXPECT_EQ(b.capacity(), capacityAfterSingles(c.capacity, c.fillTo, appended)) << c.value << " w" << c.width;
    }
}

TEST(StringBuilderConstruction, CapacitiesAndContents) {
    EXPECT_EQ(StringBuilder().capacity(), 16);
    EXPECT_EQ(StringBuilder(0).capacity(), 0);
    EXPECT_THROW(StringBuilder(-1), ArgumentError);
    StringBuilder fromText(String(u"hello"));
    // Building from text leaves 16 spare places: 5 + 16 = 21.
    EXPECT_EQ(fromText.capacity(), 21);
    EXPECT_EQ(text(fromText), u"hello");
    // The braces matter: with parentheses this statement would be parsed as the declaration of a
    // function named String, and nothing would be constructed.
    EXPECT_THROW(StringBuilder{String()}, NullPointerError);
    StringBuilder big(100);
    big.append(u"abc");
    StringBuilder copy(big);
    // A copy is sized from the source's length, not from its capacity of 100: 3 + 16 = 19.
    EXPECT_EQ(copy.capacity(), 19);
    EXPECT_EQ(text(copy), u"abc");
    StringBuilder moved(std::move(copy));
    EXPECT_EQ(text(moved), u"abc");
    // Moving must leave the source empty, not merely destructible, because the next lines append
    // to it and expect no old text.
    EXPECT_EQ(copy.length, 0);
    copy.append(u"again");  // a moved-from builder still works
    EXPECT_EQ(text(copy), u"again");
    StringBuilder assigned;
    assigned = moved;
    // `self` names the same object, so the assignment below has its source and target in one
    // buffer. The text must survive that.
    StringBuilder& self = assigned;
    assigned = self;
    EXPECT_EQ(text(assigned), u"abc");
    // The two bytes C3 A9 are decoded from UTF-8 into the single unit U+00E9, rather than widened
    // one by one.
    EXPECT_EQ(text(StringBuilder("utf-8 \xC3\xA9")), u"utf-8 \u00e9");
}

// The width is a minimum number of digits, and the fill goes between the sign and the digits: -5
// with width 3 gives "-005", four characters long. A width that is negative or no larger than the
// digit count adds nothing. The smallest 32-bit and 64-bit values are written without padding
// whatever the width, as the rows with widths 20 and 30 show.
TEST(StringBuilderIntegers, WidthAndFill) {
    struct Case {
        int64_t value;
        bool wide;
        int32_t width;
        char16_t fill;
        const char16_t* expected;
    };
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
    for (const Case& c : std::vector<Case>{
             {0, false, 0, u'0', u"0"},
             {kMin, false, 20, u'0', u"-2147483648"},
             {kMin, false, 0, u'0', u"-2147483648"},
             {std::numeric_limits<int32_t>::max(), false, 0, u'0', u"2147483647"},
             {7, false, 3, u' ', u"  7"},
             {-5, false, 3, u'0', u"-005"},
             {-5, false, 1, u'0', u"-5"},
             {5, false, -4, u'0', u"5"},
             {123, false, 2, u'0', u"123"},
             {0, false, 4, u'*', u"***0"},
             {1999999999999999999LL, true, 0, u'0', u"1999999999999999999"},
             {kMin64, true, 30, u'0', u"-9223372036854775808"},
             {std::numeric_limits<int64_t>::max(), true, 0, u'0', u"9223372036854775807"},
             {-42, true, 5, u'x', u"-xxx42"},
             {10000000000LL, true, 12, u'0', u"010000000000"},
         }) {
        StringBuilder b;
        // The table stores 64-bit values, so the narrow rows need the cast to reach the 32-bit
        // overload. Without it, the special case for the smallest int would go untested.
        if (c.wide)
            b.append(c.value, c.width, c.fill);
        else
            b.append(static_cast<int32_t>(c.value), c.width, c.fill);
        EXPECT_EQ(text(b), c.expected) << c.value << " width " << c.width;
    }
    StringBuilder b;
    // With the fill left out, the padding is '0'.
    b.append(-5, 3);
    EXPECT_EQ(text(b), u"-005");
}

TEST(StringBuilderIntegers, MatchStandardFormatting) {
    std::mt19937_64 rng(7);
    StringBuilder b;
    for (int i = 0; i < 2000; ++i) {
        // Shifting a random 64-bit number by 0 to 63 places spreads the values over short and long
        // digit counts. Unshifted values would nearly all be close to the maximum length.
        auto v64 = static_cast<int64_t>(rng() >> (rng() % 64));
        if (i % 2) v64 = -v64;
        // Keeps the low 32 bits, so the narrow value may differ from the wide one in sign as well
        // as in size.
        auto v32 = static_cast<int32_t>(v64);
        int32_t width = static_cast<int32_t>(rng() % 25);
        auto padded = [&](int64_t v) {
            // Negating v directly would overflow for the smallest value. Adding 1 before negating
            // and 1 again as unsigned avoids that: -5 becomes -4, then 4, then 5.
            std::string digits = std::to_string(v < 0 ? -(v + 1) + 1ull : static_cast<uint64_t>(v));
            // The comparison guards the subtraction, which is done in size_t and would wrap to a
            // huge count if the digits were longer than the width.
            std::string fill(width > static_cast<int32_t>(digits.size()) ? width - digits.size() : 0, '#');
            return (v < 0 ? "-" : "") + fill + digits;
        };
        b.clear();
        b.append(v32, width, u'#');
        // The smallest 32-bit value ignores the width, so its expected text is the plain number
        // and not the padded one.
        ASSERT_EQ(b.toString().toUtf8(), v32 == std::numeric_limits<int32_t>::min() ? std::to_string(v32) : padded(v32));
        b.clear();
        b.append(v64, width, u'#');
        ASSERT_EQ(b.toString().toUtf8(), padded(v64));
        b.clear();
        b.insert(0, v64);
        ASSERT_EQ(b.toString().toUtf8(), std::to_string(v64));
    }
}

TEST(StringBuilderIntegers, NumChars) {
    // The count includes the minus sign, and zero counts as one digit. The smallest int therefore
    // needs 10 digits plus the sign, 11 in all, and the smallest 64-bit value needs 19 plus the
    // sign, 20.
    EXPECT_EQ(StringBuilder::numChars(0, 10), 1);
    EXPECT_EQ(StringBuilder::numChars(-5, 10), 2);
    EXPECT_EQ(StringBuilder::numChars(99, 10), 2);
    EXPECT_EQ(StringBuilder::numChars(100, 10), 3);
    EXPECT_EQ(StringBuilder::numChars(255, 16), 2);
    EXPECT_EQ(StringBuilder::numChars(std::numeric_limits<int32_t>::min(), 10), 11);
    EXPECT_EQ(StringBuilder::numChars(std::numeric_limits<int64_t>::min(), 10), 20);
    EXPECT_EQ(StringBuilder::numChars(int64_t{1999999999999999999LL}, 10), 19);
    // A zero radix has its own exception type, distinct from the one for radices that never shrink
    // the value.
    EXPECT_THROW(StringBuilder::numChars(5, 0), ArithmeticError);
    EXPECT_THROW(StringBuilder::numChars(int64_t{5}, 0), ArithmeticError);
    // These would divide forever.
    EXPECT_THROW(StringBuilder::numChars(5, 1), ArgumentError);
    EXPECT_THROW(StringBuilder::numChars(std::numeric_limits<int32_t>::min(), -1), ArgumentError);
    // Zero is a single digit in whatever radix is given, so even radix 1 is accepted here while 5
    // with radix 1 is rejected.
    EXPECT_EQ(StringBuilder::numChars(0, 1), 1);
}

TEST(StringBuilderAppend, OverloadsPickTheRightForm) {
    // A pointer to a non-Object type must not silently become "true".
    static_assert(!CanAppend<int*>);
    static_assert(CanAppend<Named*>);
    // A char16_t converts implicitly to an integer, so without this ban a builder made from u'a'
    // could quietly become an empty one with capacity 97.
    static_assert(!std::is_constructible_v<StringBuilder, char16_t>);
    auto owner = ruv::make<Named>(String(u"obj"));
    ruv::Ref<Named> none;
    struct Case {
        std::function<void(StringBuilder&)> op;
        const char16_t* expected;
    };
    // The rows pin down which overload a call picks as well as the text it writes. Null in its
    // various forms gives "null", and a range of a null String is cut from that word: 1 to 3 gives
    // "ul". In the separator row the first append writes just "a" and the second writes ", b", so
    // the separator comes only once there is text before it.
    for (const Case& c : std::vector<Case>{
             {[](StringBuilder& b) { b.append('x'); }, u"x"},
             {[](StringBuilder& b) { b.append(u'x'); }, u"x"},
             {[](StringBuilder& b) { b.append("lit"); }, u"lit"},
             {[](StringBuilder& b) { b.append(u"lit"); }, u"lit"},
             {[](StringBuilder& b) { b.append("caf\xC3\xA9"); }, u"caf\u00e9"},
             {[](StringBuilder& b) { b.append(true).append(false); }, u"truefalse"},
             {[](StringBuilder& b) { b.append(5u); }, u"5"},
             {[](StringBuilder& b) { b.append(3000000000u); }, u"3000000000"},
             {[](StringBuilder& b) { b.append(static_cast<uint8_t>(200)); }, u"200"},
             {[](StringBuilder& b) { b.append(static_cast<short>(-3), 3); }, u"-003"},
             {[](StringBuilder& b) { b.append(12LL); }, u"12"},
             {[](StringBuilder& b) { b.append(size_t{77}); }, u"77"},
             {[](StringBuilder& b) { b.append(1.5f); }, u"1.5"},
             {[](StringBuilder& b) { b.append(1.0); }, u"1.0"},
             {[](StringBuilder& b) { b.append(1e7); }, u"1.0E7"},
             {[](StringBuilder& b) { b.append(0.1f); }, u"0.1"},
             {[](StringBuilder& b) { b.append(nullptr); }, u"null"},
             {[](StringBuilder& b) { b.append(String()); }, u"null"},
             {[](StringBuilder& b) { b.append(static_cast<const char16_t*>(nullptr)); }, u"null"},
             {[](StringBuilder& b) { b.append(static_cast<const char*>(nullptr)); }, u"null"},
             {[](StringBuilder& b) { b.append(static_cast<const ruv::Object*>(nullptr)); }, u"null"},
             {[&](StringBuilder& b) { b.append(owner); }, u"obj"},
             {[&](StringBuilder& b) { b.append(none); }, u"null"},
             {[&](StringBuilder& b) { b.append(*owner); }, u"obj"},
             {[](StringBuilder& b) { b.append(ruv::make<Named>(String())); }, u"null"},
             {[](StringBuilder& b) { b.append(Point{1, 2}); }, u"(1,2)"},
             {[](StringBuilder& b) { b.append(std::u16string(u"std")); }, u"std"},
             {[](StringBuilder& b) { b.append(static_cast<const StringBuilder*>(nullptr)); }, u"null"},
             {[](StringBuilder& b) { b.appendCodePoint(0x1F600); }, u"\U0001F600"},
             {[](StringBuilder& b) { b.appendCodePoint(u'A'); }, u"A"},
             {[](StringBuilder& b) { b.appendLine(u"line"); }, u"line\n"},
             {[](StringBuilder& b) { b.append(String(u"a"), String(u", ")).append(String(u"b"), String(u", ")); }, u"a, b"},
             {[](StringBuilder& b) { b.append(String(), 1, 3); }, u"ul"},
             {[](StringBuilder& b) { b.append(String(u"hello"), 1, 4); }, u"ell"},
             {[](StringBuilder& b) { b.append(u"hello", 0, 0); }, u""},
         }) {
        StringBuilder b;
        c.op(b);
        EXPECT_EQ(text(b), c.expected);
    }
    StringBuilder b;
    // 0x10FFFF is the last Unicode code point, so 0x110000 is the first value above the range.
    EXPECT_THROW(b.appendCodePoint(0x110000), ArgumentError);
    EXPECT_THROW(b.appendCodePoint(-1), ArgumentError);
}

TEST(StringBuilderAppend, ArrayAndBuilderRangesAreChecked) {
    const std::u16string abc = u"abc";
    // The span only refers to `abc`, which is why that string is a named local that lives until
    // the end of the test.
    std::span<const char16_t> chars(abc);
    StringBuilder b;
    // For spans and builders the two numbers are offset and count, so 1, 2 selects "bc". For
    // String they are start and end.
    b.append(chars).append(chars, 1, 2);
    EXPECT_EQ(text(b), u"abcbc");
    EXPECT_EQ(messageOf<IndexError>([&] { b.append(chars, -1, 0); }), String(u"Offset out of bounds: -1"));
    // An offset beyond the array is refused even when the count is 0. The offset gets its own
    // message, so a caller can tell it from a bad length.
    EXPECT_EQ(messageOf<IndexError>([&] { b.append(chars, 4, 0); }), String(u"Offset out of bounds: 4"));
    // The offset alone is fine, but 1 + 3 = 4 exceeds the 3 characters, so the length is the value
    // reported.
    EXPECT_EQ(messageOf<IndexError>([&] { b.append(chars, 1, 3); }), String(u"Length out of bounds: 3"));
    EXPECT_EQ(messageOf<IndexError>([&] { b.append(chars, 0, -1); }), String(u"Length out of bounds: -1"));
    StringBuilder other(String(u"12345"));
    b.append(other, 1, 3);  // offset and count
    EXPECT_EQ(text(b), u"abcbc234");
    EXPECT_EQ(messageOf<IndexError>([&] { b.append(other, 3, 3); }), String(u"Length out of bounds: 3"));
    // Read as start and end, 2, 1 is a backwards range. Read as offset and count it would be valid
    // and give "c".
    EXPECT_THROW(b.append(String(u"abc"), 2, 1), IndexError);
    EXPECT_THROW(b.append(String(u"abc"), -1, 1), IndexError);
    EXPECT_THROW(b.append(String(u"abc"), 0, 4), IndexError);
    EXPECT_EQ(text(b), u"abcbc234");  // failures change nothing
}

TEST(StringBuilderAppend, SelfAppendAndInsertReadOldStorage) {
    // The capacities cover both paths. With 8 or 64 the doubled text fits and source and target
    // share one buffer, while with 0, 3 or 4 the buffer must grow while its old contents are still
    // being read.
    for (int32_t capacity : {0, 3, 4, 8, 64}) {
        StringBuilder b(capacity);
        b.append(u"abcd");
        b.append(b);
        EXPECT_EQ(text(b), u"abcdabcd") << capacity;
        b.append(&b, 2, 4);
        EXPECT_EQ(text(b), u"abcdabcdcdab") << capacity;
        // Trimming leaves the 12 characters in a full buffer, so the next append has to move the
        // storage that its own argument points into.
        b.trimToSize();
        b.append(std::span<const char16_t>(b.chars, static_cast<size_t>(b.length)));
        EXPECT_EQ(text(b), u"abcdabcdcdababcdabcdcdab");
    }
    for (int32_t capacity : {4, 6, 100}) {
        StringBuilder b(capacity);
        b.append(u"abcd");
        b.insert(1, b);
        EXPECT_EQ(text(b), u"aabcdbcd") << capacity;
        // The source covers places 1 to 3 and the insertion point is 2, so making room shifts part
        // of the source and leaves its first character in place. The copy must still deliver the
        // old "abc".
        b.insert(2, std::span<const char16_t>(b.chars + 1, 3));
        EXPECT_EQ(text(b), u"aaabcbcdbcd") << capacity;
        b.insert(b.length, std::span<const char16_t>(b.chars, 2), 0, 2);
        EXPECT_EQ(text(b), u"aaabcbcdbcdaa") << capacity;
        b.clear();
        b.append(u"abcd");
        b.insert(0, std::span<const char16_t>(b.chars + 2, 2));  // the source moves with the tail
        EXPECT_EQ(text(b), u"cdabcd") << capacity;
    }
}

// The end is cut back to the length, so 2 to 100 deletes the rest of the text. The start is not: 5
// on five characters is allowed and deletes nothing, while 6 is an error, as is an end before the
// start.
TEST(StringBuilderEdit, DeleteRules) {
    struct Case {
        int32_t start, end;
        const char16_t* expected;  // null: index error
    };
    for (const Case& c : std::vector<Case>{{2, 100, u"ab"},
                                           {3, 3, u"abcde"},
                                           {0, 5, u""},
                                           {1, 3, u"ade"},
                                           {5, 5, u"abcde"},
                                           {6, 9, nullptr},
                                           {4, 2, nullptr},
                                           {-1, 2, nullptr}}) {
        StringBuilder b(String(u"abcde"));
        if (c.expected) {
            b.delete_(c.start, c.end);
            EXPECT_EQ(text(b), c.expected) << c.start << ".." << c.end;
        } else {
            EXPECT_THROW(b.delete_(c.start, c.end), IndexError) << c.start << ".." << c.end;
            // The bounds must be checked before anything is moved, since a rejected call has to
            // leave the text as it was.
            EXPECT_EQ(text(b), u"abcde");
        }
    }
    StringBuilder b(String(u"abc"));
    b.deleteCharAt(1);
    EXPECT_EQ(text(b), u"ac");
    // Two characters are left, so index 2 equals the length. Unlike a range start, the index of a
    // single character must be strictly below it.
    EXPECT_EQ(messageOf<IndexError>([&] { b.deleteCharAt(2); }), String(u"String index out of range: 2"));
    EXPECT_THROW(b.deleteCharAt(-1), IndexError);
}

TEST(StringBuilderEdit, InsertFormsAndBounds) {
    auto named = ruv::make<Named>(String(u"N"));
    StringBuilder b(String(u"ab"));
    // In a chain, C++17 evaluates the calls to the left before the arguments of the next one.
    // `b.length` is therefore 7 here, after "<atrueb", and '>' lands at the end.
    b.insert(1, true).insert(0, u'<').insert(b.length, '>').insert(1, -42).insert(0, int64_t{7});
    EXPECT_EQ(text(b), u"7<-42atrueb>");
    b.clear();
    // Inserting at 0 puts the last value first, so the expected text reads in the reverse order of
    // the calls. The empty String adds nothing, whereas the null String and the null object add
    // "null".
    b.insert(0, 1.5f).insert(0, 2.0).insert(0, named).insert(0, static_cast<const ruv::Object*>(nullptr));
    b.insert(0, String()).insert(0, String(u"")).insert(0, u"u").insert(0, "c");
    EXPECT_EQ(text(b), u"cunullnullN2.01.5");
    b.clear();
    b.append(u"xy");
    const std::u16string arr = u"123";
    b.insert(1, std::span<const char16_t>(arr));
    EXPECT_EQ(text(b), u"x123y");
    b.insert(b.length, std::span<const char16_t>(arr), 2, 1);
    EXPECT_EQ(text(b), u"x123y3");
    // An offset equal to the array length is accepted when the count is 0, and the text does not
    // change.
    b.insert(0, std::span<const char16_t>(arr), 3, 0);
    b.insert(0, String(), 1, 3);
    EXPECT_EQ(text(b), u"ulx123y3");

    EXPECT_EQ(messageOf<IndexError>([&] { b.insert(-1, u'z'); }), String(u"String index out of range: -1"));
    // The text has 8 characters, so 8 would still be valid as an insertion at the end and 9 is the
    // first index refused.
    EXPECT_EQ(messageOf<IndexError>([&] { b.insert(9, String(u"z")); }), String(u"String index out of range: 9"));
    EXPECT_EQ(messageOf<IndexError>([&] { b.insert(0, std::span<const char16_t>(arr), 1, 5); }),
              String(u"offset 1, length 5, char[].length 3"));
    EXPECT_EQ(messageOf<IndexError>([&] { b.insert(0, std::span<const char16_t>(arr), -1, 1); }),
              String(u"offset -1, length 1, char[].length 3"));
    // The index is tested first.
    EXPECT_EQ(messageOf<IndexError>([&] { b.insert(99, std::span<const char16_t>(arr), -1, 1); }),
              String(u"String index out of range: 99"));
    // For a String range a bad index raises the same exception type but carries a null message,
    // unlike the forms above.
    EXPECT_TRUE(messageOf<IndexError>([&] { b.insert(99, String(u"abc"), 0, 1); }).isNull());
    EXPECT_THROW(b.insert(0, String(u"abc"), 2, 1), IndexError);
    EXPECT_EQ(text(b), u"ulx123y3");
}

TEST(StringBuilderEdit, ReplaceRange) {
    struct Case {
        int32_t start, end;
        const char16_t* with;  // null: the null text
        const char16_t* expected;
    };
    // The replacement may be shorter than, as long as, or longer than the range, so the tail moves
    // left, stays or moves right. The end is cut back to the length, an empty range acts as an
    // insertion, and a start equal to the length appends.
    for (const Case& c : std::vector<Case>{{1, 3, u"X", u"aXde"},
                                           {1, 3, u"XYZW", u"aXYZWde"},
                                           {1, 3, u"XY", u"aXYde"},
                                           {0, 5, u"", u""},
                                           {2, 100, u"!", u"ab!"},
                                           {2, 2, u"__", u"ab__cde"},
                                           {5, 5, u"!", u"abcde!"},
                                           {5, 9, u"!", u"abcde!"}}) {
        StringBuilder b(String(u"abcde"));
        b.replace(c.start, c.end, String(c.with));
        EXPECT_EQ(text(b), c.expected) << c.start << ".." << c.end;
    }
    StringBuilder b(String(u"abcde"));
    EXPECT_THROW(b.replace(3, 2, String(u"x")), IndexError);
    EXPECT_THROW(b.replace(-1, 2, String(u"x")), IndexError);
    EXPECT_THROW(b.replace(7, 9, String(u"x")), IndexError);
    // With a null replacement the exception type depends on the range: an empty range gives
    // ArgumentError, while a range that covers text gives NullPointerError.
    EXPECT_THROW(b.replace(2, 2, String()), ArgumentError);
    EXPECT_THROW(b.replace(1, 2, String()), NullPointerError);
    EXPECT_EQ(text(b), u"abcde");
}

// Matches are taken from left to right without overlap, and inserted text is not searched again.
// That is why replacing "a" by "aa" in "banana" ends with "baanaanaa" instead of running on.
TEST(StringBuilderEdit, ReplaceAllMatchesBoost) {
    struct Case {
        std::u16string subject, find, with;
    };
    std::vector<Case> cases = {{u"banana", u"a", u"aa"}, {u"a b  c", u" ", u"  "}, {u"aaaa", u"aa", u"b"},
                               {u"abc", u"abcd", u"x"},  {u"", u"a", u"b"},        {u"xyz", u"q", u"r"},
                               {u"abab", u"ab", u""},    {u"aaa", u"a", u"a"}};
    std::mt19937 rng(3);
    auto randomText = [&](size_t minLen, size_t maxLen) {
        // The length lies between minLen and maxLen, both included: for 1 and 3 it is 1 + (0 to
        // 2). The three-letter alphabet makes matches frequent in such short texts.
        std::u16string s(minLen + rng() % (maxLen - minLen + 1), u'a');
        for (auto& ch : s) ch = static_cast<char16_t>(u'a' + rng() % 3);
        return s;
    };
    for (int i = 0; i < 300; ++i) {
        auto subject = randomText(0, 20);
        // At least one character, because the builder rejects an empty search text.
        auto find = randomText(1, 3);
        cases.push_back({subject, find, randomText(0, 4)});
    }
    for (const Case& c : cases) {
        std::u16string expected = boost::algorithm::replace_all_copy(c.subject, c.find, c.with);
        StringBuilder b{std::u16string_view(c.subject)};
        b.replace(String(c.find), String(c.with));
        ASSERT_EQ(text(b), expected) << String(c.subject) << " / " << String(c.find);
        // The overload that takes a single character must give the same result as the String one,
        // so one-unit searches run through both.
        if (c.find.size() == 1) {
            StringBuilder single{std::u16string_view(c.subject)};
            single.replace(c.find[0], String(c.with));
            ASSERT_EQ(text(single), expected);
        }
    }
}

TEST(StringBuilderEdit, ReplaceRejectsEmptyFind) {
    StringBuilder b(String(u"abc"));
    EXPECT_THROW(b.replace(String(u""), String(u"x")), ArgumentError);
    EXPECT_THROW(b.replace(String(), String(u"x")), NullPointerError);
    EXPECT_THROW(b.replace(String(u"a"), String()), NullPointerError);
    EXPECT_EQ(text(b), u"abc");
    StringBuilder empty;
    // An empty builder has nothing to match, and the replacement must leave its length at 0.
    empty.replace(u' ', String(u"  "));
    EXPECT_EQ(empty.length, 0);
}

TEST(StringBuilderEdit, ReverseKeepsSurrogatePairs) {
    // The rows with lone surrogates are the delicate ones. Reversing DC00 D800 yields D800 DC00,
    // which looks like a pair but comes from two separate units, and it must not be swapped back.
    std::vector<std::u16string> cases = {u"", u"a", u"ab", u"a\U0001F600b", u"\U0001F600\U0001F601",
                                         std::u16string{0xD800}, std::u16string{0xDC00, 0xD800},
                                         std::u16string{0xD800, 0xD800, 0xDC00}, std::u16string{0xD800, 0xDC00, 0xDC00},
                                         std::u16string{0xDC00, 0xDC00, 0xD800, 0xD800}};
    std::mt19937 rng(11);
    // Four of the six units are surrogates, from both ends of the high and low ranges, so real
    // pairs and lone halves both turn up often.
    const char16_t alphabet[] = {u'a', u'b', 0xD800, 0xDBFF, 0xDC00, 0xDFFF};
    for (int i = 0; i < 500; ++i) {
        std::u16string s(rng() % 12, u'a');
        for (auto& ch : s) ch = alphabet[rng() % 6];
        cases.push_back(s);
    }
    for (const auto& s : cases) {
        // The braces are required: with parentheses, `std::u16string_view(s)` would be read as a
        // parameter named s and the line would declare a function.
        StringBuilder b{std::u16string_view(s)};
        b.reverse();
        ASSERT_EQ(text(b), reverseByCodePoints(s));
    }
}

TEST(StringBuilderSearch, IndexOfMatchesStandardFind) {
    std::mt19937 rng(5);
    for (int i = 0; i < 1000; ++i) {
        std::u16string hay(rng() % 15, u'a'), needle(1 + rng() % 3, u'a');
        for (auto& ch : hay) ch = static_cast<char16_t>(u'a' + rng() % 2);
        for (auto& ch : needle) ch = static_cast<char16_t>(u'a' + rng() % 2);
        StringBuilder b{std::u16string_view(hay)};
        String n{std::u16string_view(needle)};
        // Runs from -3 to 16, while the searched text has at most 14 units, so starts before the
        // beginning and past the end both occur.
        int32_t start = static_cast<int32_t>(rng() % 20) - 3;
        // A negative start counts as 0 for a forward search. It must be raised before the cast,
        // which would otherwise turn it into a huge position that finds nothing.
        auto found = std::u16string_view(hay).find(needle, static_cast<size_t>(std::max(start, 0)));
        ASSERT_EQ(b.indexOf(n, start), found == std::u16string::npos ? -1 : static_cast<int32_t>(found));
        // rfind takes an unsigned position, so a negative start would become huge and find the
        // last match. The builder answers -1 there, which the empty-text test checks separately.
        if (start >= 0) {
            auto last = hay.rfind(needle, static_cast<size_t>(start));
            ASSERT_EQ(b.lastIndexOf(n, start), last == std::u16string::npos ? -1 : static_cast<int32_t>(last));
        }
        auto lastAll = hay.rfind(needle);
        ASSERT_EQ(b.lastIndexOf(n), lastAll == std::u16string::npos ? -1 : static_cast<int32_t>(lastAll));
        ASSERT_EQ(b.contains(n), hay.find(needle) != std::u16string::npos);
    }
}

TEST(StringBuilderSearch, EmptyTextAndCase) {
    StringBuilder empty;
    EXPECT_EQ(empty.indexOf(String(u""), 0), 0);
    StringBuilder two(String(u"ab"));
    // An empty text is found at the start position, held between 0 and the length: 3 becomes 2 and
    // -4 becomes 0.
    EXPECT_EQ(two.indexOf(String(u""), 3), 2);
    EXPECT_EQ(two.indexOf(String(u""), 1), 1);
    EXPECT_EQ(two.indexOf(String(u""), -4), 0);
    EXPECT_EQ(two.lastIndexOf(String(u"")), 2);
    EXPECT_EQ(two.lastIndexOf(String(u""), 1), 1);
    // A backward search does not raise a negative start to 0, so even the empty text is not found.
    EXPECT_EQ(two.lastIndexOf(String(u""), -1), -1);
    EXPECT_EQ(two.lastIndexOf(String(u"abc")), -1);

    StringBuilder lower(String(u"hello world"));
    EXPECT_EQ(lower.indexOfIgnoreCase(String(u"WORLD"), 0), 6);
    EXPECT_EQ(lower.indexOfIgnoreCase(String(u"WORLD"), 7), -1);
    EXPECT_TRUE(lower.containsIgnoreCase(String(u"LO W")));
    StringBuilder upper(String(u"HELLO \u010cESKO"));
    // U+010C and U+010D are the two cases of one letter outside ASCII, so folding only A to Z
    // would miss the match after the six units of "HELLO ".
    EXPECT_EQ(upper.indexOfIgnoreCase(String(u"\u010desko"), 0), 6);
    EXPECT_FALSE(upper.contains(String(u"hello")));
    EXPECT_TRUE(upper.equalsIgnoreCase(String(u"hello \u010desko")));
    StringBuilder other(String(u"hello \u010cesko"));
    EXPECT_TRUE(upper.equalsIgnoreCase(&other));
    EXPECT_FALSE(upper.equalsIgnoreCase(String(u"hello")));
    EXPECT_FALSE(upper.equalsIgnoreCase(static_cast<const StringBuilder*>(nullptr)));
    EXPECT_FALSE(upper.equalsIgnoreCase(String()));
}

TEST(StringBuilderAccess, LengthCharsAndText) {
    StringBuilder b;
    b.setLength(5);
    EXPECT_EQ(text(b), std::u16string(5, u'\0'));
    EXPECT_EQ(messageOf<IndexError>([&] { b.setLength(-1); }), String(u"String index out of range: -1"));
    b.clear();
    b.append(u"hello");
    b.setLength(2);
    // Growing again must write zeros over the "ll" that the shortening left in the buffer, or the
    // old characters would come back.
    b.setLength(4);
    // The explicit count is needed, since a string built from the pointer alone would end at the
    // first zero.
    EXPECT_EQ(text(b), std::u16string(u"he\0\0", 4));
    b.setCharAt(2, u'y');
    EXPECT_EQ(b.charAt(2), u'y');
    EXPECT_THROW(b.charAt(4), IndexError);
    EXPECT_THROW(b.setCharAt(-1, u'x'), IndexError);

    StringBuilder s(String(u"abcdef"));
    EXPECT_EQ(s.substring(2), String(u"cdef"));
    // A start equal to the length gives an empty String, which is distinct from a null one.
    EXPECT_EQ(s.substring(6), String(u""));
    EXPECT_FALSE(s.substring(6).isNull());
    EXPECT_EQ(s.substring(1, 3), String(u"bc"));
    EXPECT_EQ(s.subSequence(3, 3), String(u""));
    EXPECT_EQ(messageOf<IndexError>([&] { s.substring(7); }), String(u"String index out of range: 7"));
    EXPECT_THROW(s.substring(3, 2), IndexError);
    EXPECT_THROW(s.substring(0, 7), IndexError);
    EXPECT_FALSE(StringBuilder().toString().isNull());
    std::u16string dest(5, u'-');
    s.getChars(1, 4, dest, 1);
    EXPECT_EQ(dest, u"-bcd-");
    // Three characters from place 3 would reach 6, and the target holds only 5.
    EXPECT_THROW(s.getChars(1, 4, dest, 3), IndexError);
    EXPECT_THROW(s.getChars(4, 1, dest, 0), IndexError);
    EXPECT_THROW(s.getChars(0, 7, dest, 0), IndexError);
    EXPECT_EQ(s.toStringAndClear(), String(u"abcdef"));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.getValue(), s.chars);
}

TEST(StringBuilderAccess, CodePoints) {
    // a, pair, lone low, lone high at the end
    StringBuilder b{std::u16string_view(u"a\U0001F600\xDC00\xD800")};
    EXPECT_EQ(b.codePointAt(0), u'a');
    EXPECT_EQ(b.codePointAt(1), 0x1F600);
    // Index 2 falls inside the pair. Reading forward from there does not look back, so the low
    // half is returned alone.
    EXPECT_EQ(b.codePointAt(2), 0xDE00);
    EXPECT_EQ(b.codePointAt(3), 0xDC00);
    EXPECT_EQ(b.codePointAt(4), 0xD800);
    EXPECT_THROW(b.codePointAt(5), IndexError);
    EXPECT_EQ(b.codePointBefore(3), 0x1F600);
    // Only units before the index are considered, so the high half at index 1 stands alone,
    // although its partner follows it.
    EXPECT_EQ(b.codePointBefore(2), 0xD83D);
    EXPECT_EQ(b.codePointBefore(1), u'a');
    EXPECT_THROW(b.codePointBefore(0), IndexError);
    EXPECT_THROW(b.codePointBefore(6), IndexError);
    EXPECT_EQ(b.codePointCount(0, 5), 4);
    EXPECT_EQ(b.codePointCount(2, 5), 3);
    // The end at 2 cuts the pair, and its high half counts as a code point of its own.
    EXPECT_EQ(b.codePointCount(0, 2), 2);
    EXPECT_THROW(b.codePointCount(3, 2), IndexError);
    EXPECT_EQ(b.offsetByCodePoints(0, 2), 3);
    // Going back from 5, the steps pass D800 at 4, DC00 at 3 and then the whole pair, which starts
    // at 1.
    EXPECT_EQ(b.offsetByCodePoints(5, -3), 1);
    EXPECT_EQ(b.offsetByCodePoints(3, -1), 1);
    EXPECT_EQ(b.offsetByCodePoints(0, 4), 5);
    EXPECT_THROW(b.offsetByCodePoints(0, 5), IndexError);
    EXPECT_THROW(b.offsetByCodePoints(1, -2), IndexError);
    EXPECT_THROW(b.offsetByCodePoints(6, 0), IndexError);
}

TEST(StringBuilderCompare, EqualsAndHash) {
    StringBuilder a(100), b(4);
    a.append(u"abcdef");
    // Shortening leaves "cdef" behind in the buffer. Equality and hash must stop at the length and
    // ignore both those leftovers and the differing capacities.
    a.setLength(2);
    b.append(u"ab");
    EXPECT_TRUE(a.equals(&b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    // The hash starts from 31 plus the length, then multiplies by 31 and adds each unit: 33 * 31 +
    // 97 = 1120, then 1120 * 31 + 98 = 34818. An empty builder gives just 31.
    EXPECT_EQ(a.hashCode(), ((31 + 2) * 31 + 'a') * 31 + 'b');
    EXPECT_EQ(StringBuilder().hashCode(), 31);
    b.append(u'c');
    EXPECT_FALSE(a.equals(&b));
    EXPECT_FALSE(a.equals(nullptr));
    struct Sub : StringBuilder {};
    Sub sub;
    sub.append(u"ab");
    // The text is the same, but the dynamic type differs, and that alone makes the two unequal.
    EXPECT_FALSE(a.equals(&sub));
    EXPECT_TRUE(a.equals(&a));
    StringBuilder longText;
    for (int i = 0; i < 1000; ++i) longText.append(u'z');
    (void)longText.hashCode();  // wraps without overflow
}

TEST(StringBuilderAllocations, ReusedBuilderAllocatesNothing) {
    StringBuilder b;
    StringBuilder other(String(u"other"));
    // These are built before the counted part, so that creating them is not charged to the
    // builder. `none` stays null.
    String label(u"score: "), none, separator(u", ");
    // One round of mixed edits that starts with clear, which keeps the storage. Each round does
    // the same work and so needs the same room. An operation added here must also do without
    // temporary heap memory.
    auto frame = [&] {
        b.clear();
        b.append(label).append(123456, 8).append(u' ').append('x').append(-42L).append(u"lit").append("ascii");
        b.append(other).append(true).append(none, separator).insert(0, u'[').insert(1, 77);
        b.replace(u'x', label).replace(0, 1, label).delete_(0, 3).reverse();
        b.setLength(b.length + 2);
        return b.indexOf(label) + b.hashCode();
    };
    // These rounds let the builder grow to its working size first. They must stay ahead of the
    // scope below, or that growth would be counted.
    frame();
    frame();
    ruv::test::AllocScope scope;
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(scope.count(), 0);
}

}  // namespace test_string_builder
