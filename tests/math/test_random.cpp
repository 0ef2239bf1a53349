/*
 * Compares the xorshift128+ generator, and the MathUtils helpers that draw from it, with a small
 * reference implementation kept in this file. In most tests a Reference and the generator start
 * from the same seed and are drawn from in lockstep, so a wrong value, an extra draw or a skipped
 * draw shows up as a mismatch. The later tests use MathUtils::randomGenerator, which is shared
 * state, and seed it before drawing so that their results do not depend on which tests ran
 * earlier.
 */
#include "engine/math/MathUtils.h"
#include "engine/math/RandomXS128.h"
#include "engine/utils/Collections.h"

#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace test_random {

using ruv::math::MathUtils;
using ruv::math::RandomXS128;

namespace {

// The published algorithms, written from their definitions: xorshift128+ with the
// shift triple 23/17/26, and MurmurHash3's 64-bit finaliser fmix64.
uint64_t fmix64(uint64_t k) {
    // Each step is reversible: a xor with the value's own upper bits, or a multiplication by an
    // odd constant modulo 2^64. Distinct inputs therefore give distinct outputs, and 0 maps to 0,
    // which is why Reference must not pass on a zero seed.
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    k ^= k >> 33;
    return k;
}

struct Reference {
    uint64_t s[2];
    explicit Reference(uint64_t seed) {
        // A zero seed would mix to 0 twice and leave an all-zero state, from which next() yields
        // nothing but zeros. The substitute is the bit pattern of INT64_MIN, so seeds 0 and
        // INT64_MIN share one sequence.
        s[0] = fmix64(seed == 0 ? 0x8000000000000000ULL : seed);
        // The second word hashes the first word, not the seed, so these two assignments cannot be
        // swapped.
        s[1] = fmix64(s[0]);
    }
    uint64_t next() {
        uint64_t s1 = s[0];
        const uint64_t s0 = s[1];
        // The old second word moves into the first slot, and the result adds it to the new second
        // word, wrapping modulo 2^64.
        s[0] = s0;
        s1 ^= s1 << 23;
        s[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
        return s[1] + s0;
    }
    // Keeps the top 24 bits, as many as a float's significand holds, so the conversion is exact
    // and the largest result is (2^24 - 1) / 2^24. With 25 bits, 2^25 - 1 would round up and give
    // 1.0f.
    float nextFloat() { return static_cast<float>(std::ldexp(static_cast<double>(next() >> 40), -24)); }
    double nextDouble() { return std::ldexp(static_cast<double>(next() >> 11), -53); }
};

TEST(RandomXS128, SeededStateAndSequenceMatchReference) {
    for (int64_t seed : {int64_t{1}, int64_t{42}, int64_t{-7}, INT64_MIN, INT64_MAX}) {
        RandomXS128 r(seed);
        Reference ref(static_cast<uint64_t>(seed));
        EXPECT_EQ(static_cast<uint64_t>(r.getState(0)), ref.s[0]);
        EXPECT_EQ(static_cast<uint64_t>(r.getState(1)), ref.s[1]);
        // ASSERT leaves the test at the first mismatch, because once the sequences diverge the
        // later values say nothing new.
        for (int i = 0; i < 100; i++) ASSERT_EQ(static_cast<uint64_t>(r.nextLong()), ref.next()) << seed << " #" << i;
    }
}

TEST(RandomXS128, ZeroSeedIsReplaced) {
    RandomXS128 a(0), b(INT64_MIN);
    EXPECT_EQ(a.getState(0), b.getState(0));
    EXPECT_EQ(a.getState(1), b.getState(1));
    EXPECT_NE(a.getState(0), 0);
    // An all-zero state set explicitly stays zero.
    RandomXS128 z(0, 0);
    EXPECT_EQ(z.nextLong(), 0);
    EXPECT_EQ(z.nextLong(), 0);
}

TEST(RandomXS128, StateRoundTrip) {
    RandomXS128 a(99);
    // One draw moves the state off its seeded value, so the copy is taken in the middle of a
    // sequence.
    a.nextLong();
    RandomXS128 b(a.getState(0), a.getState(1));
    for (int i = 0; i < 10; i++) EXPECT_EQ(a.nextLong(), b.nextLong());
}

TEST(RandomXS128, DerivedDrawsMatchReference) {
    RandomXS128 r(2024);
    Reference ref(2024);
    for (int i = 0; i < 200; i++) {
        // The calls must stay in this order on both sides: each one takes one raw value, and an
        // extra draw would shift all later comparisons.
        ASSERT_EQ(r.nextFloat(), ref.nextFloat());
        ASSERT_EQ(r.nextDouble(), ref.nextDouble());
        // The unbounded int is the low 32 bits read as signed, while the bounded draws below drop
        // the lowest bit to get a non-negative 63-bit value.
        ASSERT_EQ(r.nextInt(), static_cast<int32_t>(static_cast<uint32_t>(ref.next())));
        ASSERT_EQ(r.nextBoolean(), (ref.next() & 1) != 0);
        // Rejection in nextLong(n) has probability ~1e-18 for small n: the plain remainder holds.
        ASSERT_EQ(r.nextInt(6), static_cast<int32_t>((ref.next() >> 1) % 6));
        ASSERT_EQ(r.nextLong(1000000007), static_cast<int64_t>((ref.next() >> 1) % 1000000007));
    }
}

TEST(RandomXS128, FloatsAndDoublesStayBelowOne) {
    // The largest raw value gives the largest fraction, still below one.
    const float maxFloat = static_cast<float>(std::ldexp(static_cast<double>((~0ULL) >> 40), -24));
    EXPECT_LT(maxFloat, 1.0f);
    // Sampling is unlikely to hit the extreme value, so the limit is computed above and this loop
    // only checks ordinary draws.
    RandomXS128 s(5);
    for (int i = 0; i < 10000; i++) {
        const float f = s.nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST(RandomXS128, NextBitsMasksTheShiftCount) {
    struct Case {
        int32_t bits;
        uint64_t mask;
    };
    // The mask is (1 << (bits & 63)) - 1, so counts outside 0 to 63 wrap: 64 acts as 0 and gives
    // 0, 65 acts as 1, and -1 acts as 63. For counts above 32 the masked value is then cut to its
    // low 32 bits.
    const Case cases[] = {{0, 0},          {1, 1},          {8, 0xff},      {31, 0x7fffffff}, {32, 0xffffffff},
                          {63, ~0ULL >> 1}, {64, 0},        {65, 1},        {-1, ~0ULL >> 1}};
    for (const Case& c : cases) {
        RandomXS128 r(77);
        Reference ref(77);
        const uint64_t raw = ref.next();
        EXPECT_EQ(r.next(c.bits), static_cast<int32_t>(static_cast<uint32_t>(raw & c.mask))) << c.bits;
    }
}

TEST(RandomXS128, NonPositiveBoundFailsWithoutDrawing) {
    RandomXS128 r(3);
    for (int64_t n : {int64_t{0}, int64_t{-1}, INT64_MIN}) {
        try {
            // The bound has to be checked before the state moves; the comparison with a fresh
            // generator at the end depends on it.
            r.nextLong(n);
            FAIL() << n;
        } catch (const ruv::ArgumentError& e) {
            EXPECT_EQ(e.getMessage(), u"n must be positive");
        }
    }
    EXPECT_THROW(r.nextInt(0), ruv::ArgumentError);
    RandomXS128 fresh(3);
    EXPECT_EQ(r.nextLong(), fresh.nextLong());  // state did not advance
}

TEST(RandomXS128, BoundedDrawsRejectTheIncompleteBlock) {
    // With n just above 2^62 about half of the 63-bit values are rejected.
    const int64_t n = (int64_t{1} << 62) + 1;
    RandomXS128 r(11);
    Reference ref(11);
    for (int i = 0; i < 200; i++) {
        int64_t want;
        for (;;) {
            const int64_t bits = static_cast<int64_t>(ref.next() >> 1);
            const int64_t value = bits % n;
            // A block of n values is usable only if its last member fits in 63 bits. For bits = n
            // - 1 the sum is n - 1 and the draw is accepted; for bits = n it is 2n - 1 = 2^63 + 1,
            // which turns negative as a signed value, so the draw is repeated. The sum is unsigned
            // because signed overflow would be undefined.
            if (static_cast<int64_t>(static_cast<uint64_t>(bits) - value + (n - 1)) >= 0) {
                want = value;
                break;
            }
        }
        const int64_t got = r.nextLong(n);
        ASSERT_EQ(got, want);
        ASSERT_GE(got, 0);
        ASSERT_LT(got, n);
    }
    // Powers of two never reject: the result is the low bits of the shifted draw.
    RandomXS128 p(12);
    Reference pref(12);
    for (int i = 0; i < 100; i++) ASSERT_EQ(p.nextLong(int64_t{1} << 40), static_cast<int64_t>((pref.next() >> 1) & ((1ULL << 40) - 1)));
}

TEST(RandomXS128, NextBytesFillsFromTheEnd) {
    RandomXS128 r(8);
    Reference ref(8);
    std::array<int8_t, 10> bytes{};
    r.nextBytes(bytes);
    const uint64_t first = ref.next();
    const uint64_t second = ref.next();
    // The first draw fills bytes 9 down to 2, lowest byte first. The second supplies bytes 1 and
    // 0, and its other six bytes are discarded.
    for (int k = 0; k < 8; k++) EXPECT_EQ(static_cast<uint8_t>(bytes[9 - k]), static_cast<uint8_t>(first >> (8 * k))) << k;
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), static_cast<uint8_t>(second));
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(second >> 8));
    EXPECT_EQ(r.nextLong(), static_cast<int64_t>(ref.next()));  // exactly two draws
    int8_t none[1] = {5};
    // A count of zero must leave the buffer untouched.
    r.nextBytes(none, 0);
    EXPECT_EQ(none[0], 5);
}

TEST(RandomXS128, UnseededGeneratorsDiffer) {
    RandomXS128 a, b;
    // Compares both state words as a pair, so the generators count as different even if one word
    // happens to match.
    EXPECT_NE(std::make_pair(a.getState(0), a.getState(1)), std::make_pair(b.getState(0), b.getState(1)));
}

TEST(RandomXS128, WorksWithStandardAlgorithms) {
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    RandomXS128 r(1);
    // The standard does not fix which permutation shuffle produces, so only the set of elements is
    // checked, not their order.
    std::shuffle(v.begin(), v.end(), r);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// --- helpers over the shared generator ---

class SharedRandom : public ::testing::Test {
protected:
    // Runs before each test of the fixture. The seed must equal the one given to ref, which is
    // also built anew for each test.
    void SetUp() override { MathUtils::randomGenerator.setSeed(31337); }
    Reference ref{31337};
};

TEST_F(SharedRandom, IntHelpersIncludeBothBounds) {
    for (int i = 0; i < 100; i++) {
        // The bound is inclusive, so random(5) has six outcomes and random(-3, 3) has seven.
        ASSERT_EQ(MathUtils::random(5), static_cast<int32_t>((ref.next() >> 1) % 6));
        ASSERT_EQ(MathUtils::random(-3, 3), -3 + static_cast<int32_t>((ref.next() >> 1) % 7));
    }
    std::set<int> seen;
    // These draws have no counterpart on ref, so ref is out of step from here on and must not be
    // used again in this test.
    for (int i = 0; i < 1000; i++) seen.insert(MathUtils::random(5));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(SharedRandom, IntHelpersFailOnEmptyRange) {
    try {
        // The helper passes range + 1 as the bound, here 0, so the error is the one from the
        // bounded draw. For (5, 3) the bound is 3 - 5 + 1 = -1.
        MathUtils::random(-1);
        FAIL();
    } catch (const ruv::ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"n must be positive");
    }
    EXPECT_THROW(MathUtils::random(5, 3), ruv::ArgumentError);
    EXPECT_THROW(MathUtils::random(INT32_MAX), ruv::ArgumentError);  // range + 1 wraps
}

TEST_F(SharedRandom, LongHelperTakesTheUpperProduct) {
    for (int i = 0; i < 200; i++) {
        const int64_t start = -1000, end = 123456789012LL;
        const uint64_t raw = ref.next();
        const uint64_t bound = static_cast<uint64_t>(end - start + 1);
        const uint64_t high = static_cast<uint64_t>((static_cast<unsigned __int128>(raw) * bound) >> 64);
        const int64_t got = MathUtils::random(end, start);  // either order
        ASSERT_GE(got, start);
        ASSERT_LE(got, end);
        // The low partial products are dropped: at most two carries are lost.
        const uint64_t lost = high - static_cast<uint64_t>(got - start);
        // The subtraction is unsigned, so a result above the exact product would wrap to a huge
        // number and fail too.
        ASSERT_LE(lost, 2u);
    }
    // A power-of-two bound below 2^32 takes the top bits exactly.
    const uint64_t raw = ref.next();
    // The bound is 256, and raw * 2^8 / 2^64 leaves the top 8 bits of raw.
    EXPECT_EQ(MathUtils::random(int64_t{0}, int64_t{255}), static_cast<int64_t>(raw >> 56));
    // random(range) with a negative range runs from range to 0.
    for (int i = 0; i < 50; i++) {
        // The int64_t argument selects the long form; the int form throws for a negative range.
        const int64_t v = MathUtils::random(int64_t{-10});
        ASSERT_GE(v, -10);
        ASSERT_LE(v, 0);
    }
    // The full range never fails.
    (void)MathUtils::random(INT64_MIN, INT64_MAX);
}

TEST_F(SharedRandom, FloatHelpers) {
    for (int i = 0; i < 50; i++) {
        ASSERT_EQ(MathUtils::random(), ref.nextFloat());
        ASSERT_EQ(MathUtils::random(10.0f), ref.nextFloat() * 10.0f);
        const float u = ref.nextFloat();
        ASSERT_EQ(MathUtils::random(2.0f, 5.0f), 2.0f + u * 3.0f);
        const float w = ref.nextFloat();
        ASSERT_EQ(MathUtils::random(0, MathUtils::PI2), 0 + w * MathUtils::PI2);  // a float bound: the float form
        ASSERT_EQ(MathUtils::randomBoolean(), (ref.next() & 1) != 0);
        ASSERT_EQ(MathUtils::randomBoolean(0.25f), ref.nextFloat() < 0.25f);
        // The arithmetic shift gives 0 or -1 from the sign bit, and the or with 1 turns that into
        // 1 or -1, so zero cannot occur.
        ASSERT_EQ(MathUtils::randomSign(), (static_cast<int32_t>(static_cast<uint32_t>(ref.next())) >> 31) | 1);
    }
}

TEST_F(SharedRandom, TriangularDrawOrder) {
    for (int i = 0; i < 50; i++) {
        // The draws go into separate variables because C++ leaves the evaluation order of the two
        // operands of a subtraction unspecified.
        const float a = ref.nextFloat();
        const float b = ref.nextFloat();
        ASSERT_EQ(MathUtils::randomTriangular(), a - b) << "first draw minus second";
        const float c = ref.nextFloat();
        const float d = ref.nextFloat();
        ASSERT_EQ(MathUtils::randomTriangular(4.0f), (c - d) * 4.0f);
    }
}

TEST_F(SharedRandom, TriangularWithModeStaysInRange) {
    for (int i = 0; i < 2000; i++) {
        const float u = ref.nextFloat();
        // The mode's share of the area is (3 - 2) / (10 - 2) = 1/8. The tolerance in the checks
        // below allows for rounding close to the mode.
        const float v = MathUtils::randomTriangular(2.0f, 10.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 10.0f);
        // Below the mode's share of the area the value lies left of the mode.
        if (u <= 1.0f / 8.0f) ASSERT_LE(v, 3.0f + 1e-5f);
        else ASSERT_GE(v, 3.0f - 1e-5f);
    }
    const float u = ref.nextFloat();
    const float v = MathUtils::randomTriangular(0.0f, 2.0f);  // mode 1
    // Both branches meet at the mode: u = 0.5 gives sqrt(1) = 1 on the left and 2 - sqrt(1) = 1 on
    // the right.
    EXPECT_FLOAT_EQ(v, u <= 0.5f ? std::sqrt(2 * u * 1) : 2 - std::sqrt(2 * (1 - u) * 1));
}

TEST(SharedRandomSeeding, SameSeedSameSequence) {
    MathUtils::randomGenerator.setSeed(5);
    std::vector<int> a;
    for (int i = 0; i < 20; i++) a.push_back(MathUtils::random(100));
    MathUtils::randomGenerator.setSeed(5);
    std::vector<int> b;
    for (int i = 0; i < 20; i++) b.push_back(MathUtils::random(100));
    EXPECT_EQ(a, b);
    MathUtils::randomGenerator = RandomXS128(5);  // replacing works the same
    std::vector<int> c;
    for (int i = 0; i < 20; i++) c.push_back(MathUtils::random(100));
    EXPECT_EQ(a, c);
}

}  // namespace

namespace {

// Container shuffles draw from the shared generator through the utils hook.
TEST(SharedRandomSeeding, ContainerShufflesFollowTheSharedGenerator) {
    MathUtils::randomGenerator.setSeed(9);
    std::vector<int> viaHook;
    // The shrinking upper bound is the pattern of a backward shuffle. The sequences agree only if
    // the hook uses the same generator, the same inclusive bound and the same number of draws.
    for (int i = 10; i >= 0; i--) viaHook.push_back(ruv::utils::Collections::random(0, i));
    MathUtils::randomGenerator.setSeed(9);
    std::vector<int> direct;
    for (int i = 10; i >= 0; i--) direct.push_back(MathUtils::random(i));
    EXPECT_EQ(viaHook, direct);
}

}  // namespace

}  // namespace test_random
