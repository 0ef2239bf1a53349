/*
 * Pins down the behaviour of the UTF-16 string: Java-compatible hashes, search and slicing, a null
 * state apart from the empty text, and conversion from and to UTF-8. Decoding is checked on
 * hand-picked byte sequences and then against ICU on random mixes. The last tests cover the two
 * helpers that avoid extra work, a buffer whose text becomes a String and a holder that hands out
 * and takes back shared copies.
 */
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace test_string {

using namespace ruv;

TEST(String, NullIsDistinctFromEmpty) {
    String n, e(u"");
    EXPECT_TRUE(n.isNull());
    EXPECT_FALSE(e.isNull());
    // A null string also counts as empty, so isEmpty() cannot tell the two apart; isNull() or a
    // comparison can.
    EXPECT_TRUE(n.isEmpty());
    EXPECT_TRUE(e.isEmpty());
    EXPECT_FALSE(n == e);
    EXPECT_TRUE(n == String());
    EXPECT_EQ(valueOrNull(n), String(u"null"));
    EXPECT_EQ(String(static_cast<const char16_t*>(nullptr)).isNull(), true);
}

TEST(String, JavaHashCodes) {
    // The hash is h = 31 * h + unit over the UTF-16 units, wrapping at 32 bits. A single unit
    // therefore hashes to itself, as 97 for "a", and an empty text to 0.
    struct Case {
        const char16_t* text;
        int32_t hash;
    } cases[] = {
        {u"", 0},
        {u"hello", 99162322},
        {u"a", 97},
        {u"Velmoria", -2097543477},
        {u"polygenelubricants", static_cast<int32_t>(0x80000000u)},  // wraps to MIN_VALUE
        {u"\u010d", 0x010d},
    };
    for (const auto& c : cases) EXPECT_EQ(String(c.text).hashCode(), c.hash) << String(c.text);
    std::unordered_map<String, int> m{{String(u"k"), 1}};
    // Two separately built strings with the same text must find the same map entry.
    EXPECT_EQ(m.at(String(u"k")), 1);
}

TEST(String, Utf8RoundTripsWithSurrogates) {
    // The samples cover sequences of one, two, three and four bytes.
    const char* samples[] = {"", "ascii", "Detektiv \xc4\x8d\xc3\xad\xc5\xa1", "\xf0\x9f\x94\x8d lupa", "\xe2\x82\xac"};
    for (const char* s : samples) {
        String u = String::fromUtf8(s);
        EXPECT_EQ(u.toUtf8(), s);
    }
    String magnifier = String::fromUtf8("\xf0\x9f\x94\x8d");
    ASSERT_EQ(magnifier.length(), 2);
    // U+1F50D less 0x10000 is 0xF50D. Its upper bits, 0x3D, give 0xD83D, and its lower ten bits,
    // 0x10D, give 0xDD0D.
    EXPECT_EQ(magnifier.charAt(0), 0xD83D);
    EXPECT_EQ(magnifier.charAt(1), 0xDD0D);
    EXPECT_EQ(magnifier.codePointAt(0), 0x1F50D);
}

TEST(String, BadUtf8BecomesReplacementCharacters) {
    // A broken sequence becomes one U+FFFD as long as its bytes could begin a valid character. E2
    // 82 could, so it yields one; after ED the byte A0 is not allowed, so ED A0 80 yields three.
    struct Case {
        std::string in;
        std::u16string out;
    } cases[] = {
        {"\xff", u"\uFFFD"},
        {"a\x80z", u"a\uFFFDz"},
        {"\xe2\x82", u"\uFFFD"},             // truncated sequence: one maximal subpart
        {"\xe2\x82z", u"\uFFFDz"},
        {"\xc0\xaf", u"\uFFFD\uFFFD"},       // overlong
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(String::fromUtf8(c.in).toU16(), c.out) << c.in.size();
    // Lone surrogates on the way out.
    char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00};
    // The array has no terminator, so the length is passed. Neither surrogate has its partner
    // beside it, and each becomes the bytes EF BF BD.
    EXPECT_EQ(String(lone, 4).toUtf8(), "x\xef\xbf\xbdy\xef\xbf\xbd");
}

// ICU's conversion with U+FFFD substitution replaces each maximal subpart, as ours does;
// random mixes of ASCII runs, valid and broken sequences put every kind at every offset
// of the eight-byte ASCII scan.
TEST(String, Utf8DecodingMatchesIcu) {
    const char* pieces[] = {"a", "abcdefgh", "0123456789abcdef", "\xc4\x8d", "\xe2\x82\xac", "\xf0\x9f\x94\x8d",
                            "\xff", "\x80", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf0\x9f"};
    uint32_t seed = 12345;
    // The low bits of such a generator repeat after short periods, so the upper 16 are used. The
    // fixed seed makes a failing round repeatable.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 3000; ++round) {
        std::string in;
        int count = static_cast<int>(next() % 12);
        for (int k = 0; k < count; ++k) in += pieces[next() % std::size(pieces)];
        // UTF-8 never decodes to more UTF-16 units than it has bytes, so this size always
        // suffices, with one unit for the terminator.
        std::u16string expected(in.size() + 1, u'\0');
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(expected.data(), static_cast<int32_t>(expected.size()), &length, in.data(),
                             static_cast<int32_t>(in.size()), 0xFFFD, nullptr, &status);
        ASSERT_FALSE(U_FAILURE(status));
        expected.resize(static_cast<size_t>(length));
        ASSERT_EQ(String::fromUtf8(in).toU16(), expected) << round;
    }
}

TEST(String, SearchAndSlicing) {
    // The text has 15 units: t stands at 2, 5 and 11, and the space at 9, so "story" starts at 10
    // and charAt(15) is just past the end.
    String s(u"detective story");
    EXPECT_EQ(s.indexOf(u't'), 2);
    EXPECT_EQ(s.indexOf(u't', 3), 5);
    EXPECT_EQ(s.lastIndexOf(u't'), 11);
    EXPECT_EQ(s.indexOf(String(u"story")), 10);
    EXPECT_EQ(s.indexOf(String(u"")), 0);
    EXPECT_EQ(s.lastIndexOf(String(u"e")), 8);
    EXPECT_TRUE(s.startsWith(u"detect"));
    EXPECT_TRUE(s.endsWith(u"story"));
    EXPECT_FALSE(s.endsWith(u"a longer suffix than the text"));
    EXPECT_EQ(s.substring(10), String(u"story"));
    EXPECT_EQ(s.substring(0, 6), String(u"detect"));
    EXPECT_THROW(s.substring(-1), IndexError);
    EXPECT_THROW(s.substring(3, 2), IndexError);
    EXPECT_THROW(s.substring(0, 99), IndexError);
    EXPECT_THROW(s.charAt(15), IndexError);
    EXPECT_EQ(String(u"  x \n").trim(), String(u"x"));
    EXPECT_EQ(String(u"a.b.c").replace(u".", u"::"), String(u"a::b::c"));
    // An empty pattern matches before each unit and once at the end, so two letters get three
    // dashes.
    EXPECT_EQ(String(u"ab").replace(u"", u"-"), String(u"-a-b-"));
    EXPECT_EQ(String(u"\u010cESK\u00c1").toLowerCase(), String(u"\u010desk\u00e1"));
    EXPECT_TRUE(String(u"\u017dluv").equalsIgnoreCase(u"\u017eLUV"));
    EXPECT_LT(String(u"a").compareTo(u"b"), 0);
    EXPECT_GT(String(u"ab").compareTo(u"a"), 0);
    // The empty piece between the commas is kept, while those at the end are dropped: six pieces
    // shrink to four.
    auto parts = String(u"a,b,,c,,").split(u',');
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[2], String(u""));
}

TEST(String, ConcatenationAndConversionsAtTheEdges) {
    String a = u"x" + String(u"y") + u"z";
    EXPECT_EQ(a, String(u"xyz"));
    // A narrow literal is read as UTF-8, so its five bytes become four units.
    String fromUtf8 = "caf\xc3\xa9";
    EXPECT_EQ(fromUtf8.length(), 4);
    // Concatenation treats null as empty text rather than as the word "null".
    EXPECT_EQ(String() + String(u"q"), String(u"q"));
    EXPECT_FALSE((String() + String()).isNull());
}

// A text written in place grows through many steps and comes out whole; the buffer is
// empty afterwards and can be written again.
TEST(String, BufferGrowsAndHandsOverItsText) {
    // Three steps write 1 + 3 + 2 units, so 3000 steps give 6000, and even the capacity of 5000
    // has to grow.
    for (size_t capacity : {size_t{0}, size_t{1}, size_t{7}, size_t{5000}}) {
        String::Buffer b(capacity);
        std::u16string expected;
        for (int i = 0; i < 3000; ++i) {
            const char16_t c = static_cast<char16_t>(u'a' + i % 26);
            if (i % 3 == 0) {
                b.push_back(c);
                expected.push_back(c);
            } else if (i % 3 == 1) {
                b.append(u"xyz");
                expected += u"xyz";
            } else {
                // room() hands out space for direct writing; the two units count as text once
                // advance() is given the position after them.
                char16_t* d = b.room(2);
                d[0] = c;
                d[1] = u'\u00e9';
                b.advance(d + 2);
                expected += std::u16string{c, u'\u00e9'};
            }
        }
        b.resize(expected.size() - 5);
        expected.resize(expected.size() - 5);
        ASSERT_EQ(b.size(), expected.size());
        String s = b.take();
        EXPECT_EQ(s.view(), expected);
        // The unit after the text must be a terminator, which the writes above never put there
        // themselves.
        EXPECT_EQ(s.data()[s.length()], u'\0');
        EXPECT_EQ(s.hashCode(), String(expected).hashCode());
        EXPECT_EQ(b.size(), 0u);
        // Taking from an emptied buffer yields an empty string, not a null one, as the two compare
        // unequal.
        EXPECT_EQ(b.take(), String(u""));
        b.append(u"again");
        EXPECT_EQ(b.take(), String(u"again"));
    }
}


// Copies handed out and taken back a batch of references at a time: every copy reads
// its text, whichever of the original, the holders and the copies goes last (ASan
// sees a text freed too early, twice or never).
TEST(String, SharesHandOutAndTakeBackCopies) {
    // The counts straddle 1024 by one each way and reach 3000, so a refill of the holder can fall
    // just before, at or after the last copy.
    for (int copies : {1, 2, 1023, 1024, 1025, 3000}) {
        // The order picks who lets go first: 0 the original, 1 the holder handing out, 2 the
        // holder taking back.
        for (int order = 0; order < 3; ++order) {
            SCOPED_TRACE(std::to_string(copies) + " copies, order " + std::to_string(order));
            std::vector<String> out;
            // Held by pointer so that it can be destroyed at a chosen moment.
            auto original = std::make_unique<String>(u"member name");
            auto handing = std::make_unique<String::Shares>();
            handing->reset(*original);
            for (int i = 0; i < copies; ++i) out.push_back(handing->take());
            // Half of them back into another holder; a copy of another text (even of the
            // same units) is refused and left as it is.
            String alike(u"member name");
            String::Shares back;
            back.reset(out[0]);
            // The texts are equal in content but separate in storage, so a holder that compared
            // units would wrongly count this reference as its own.
            EXPECT_FALSE(back.keep(alike));
            EXPECT_EQ(alike, u"member name");
            // Rounds down: a single copy gives none back, and 3000 give back 1500. A copy that was
            // taken back is left null.
            for (int i = 0; i < copies / 2; ++i) EXPECT_TRUE(back.keep(out[static_cast<size_t>(i)]));
            for (int i = 0; i < copies / 2; ++i) EXPECT_TRUE(out[static_cast<size_t>(i)].isNull());
            if (order == 0) original.reset();
            if (order == 1) handing.reset();
            if (order == 2) back.reset();
            // The copies not given back must still read their text after one of the owners has
            // gone.
            for (int i = copies / 2; i < copies; ++i) ASSERT_EQ(out[static_cast<size_t>(i)], u"member name");
            if (order != 0) EXPECT_EQ(*original, u"member name");
            out.clear();
            handing.reset();
            // For orders 1 and 2 the original is the last owner left and must still hold its text.
            if (original) EXPECT_EQ(*original, u"member name");
        }
    }
    // Without a text nothing is handed out or taken back.
    String::Shares none;
    // A holder that was never given a text hands out null instead of failing.
    EXPECT_TRUE(none.take().isNull());
    String text(u"x");
    EXPECT_FALSE(none.keep(text));
    EXPECT_EQ(text, u"x");
}

}  // namespace test_string
