// The game generator against the platform's own seeded generator: vectors written by
// tools/jdk_vectors/RandomVectors.java for a script of calls over many seeds.
#include "app/framework/random/VelmoriaRandom.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace test_random {

using velmoria::framework::VelmoriaRandom;

struct RandomVector {
    int64_t seed;
    std::vector<int64_t> values;
};

#include "tests/framework_game/RandomVectors.inc"

// Distance in representable doubles.
int64_t ulps(double a, double b) {
    const int64_t ia = std::bit_cast<int64_t>(a);
    const int64_t ib = std::bit_cast<int64_t>(b);
    return ia > ib ? ia - ib : ib - ia;
}

TEST(VelmoriaRandom, ReproducesThePlatformGeneratorForEverySeed) {
    for (const RandomVector& vector : kRandomVectors) {
        SCOPED_TRACE(vector.seed);
        VelmoriaRandom random(vector.seed);
        size_t at = 0;
        for (const auto& op : kRandomScript) {
            SCOPED_TRACE(at);
            ASSERT_LT(at, vector.values.size());
            switch (op[0]) {
                case 0: EXPECT_EQ(random.nextInt(), vector.values[at++]); break;
                case 1: EXPECT_EQ(random.nextInt(op[1]), vector.values[at++]); break;
                case 2: EXPECT_EQ(random.nextLong(), vector.values[at++]); break;
                case 3: EXPECT_EQ(random.nextBoolean() ? 1 : 0, vector.values[at++]); break;
                case 4:
                    EXPECT_EQ(std::bit_cast<int32_t>(random.nextFloat()), vector.values[at++]);
                    break;
                case 5:
                    EXPECT_EQ(std::bit_cast<int64_t>(random.nextDouble()), vector.values[at++]);
                    break;
                case 6: {
                    // libm's log may differ from strict math in the last place.
                    const double expected = std::bit_cast<double>(vector.values[at++]);
                    EXPECT_LE(ulps(random.nextGaussian(), expected), 4) << expected;
                    break;
                }
                default: {
                    std::vector<int8_t> bytes(static_cast<size_t>(op[1]));
                    random.nextBytes(bytes);
                    for (int8_t b : bytes) EXPECT_EQ(b, vector.values[at++]);
                }
            }
        }
        EXPECT_EQ(at, vector.values.size());
    }
}

// Values measured on the platform generator by hand, apart from the generated table.
TEST(VelmoriaRandom, MeasuredReferenceValues) {
    VelmoriaRandom random(42);
    const int32_t first = random.nextInt();
    const int32_t die = random.nextInt(6);
    const int32_t eight = random.nextInt(8);
    const double unit = random.nextDouble();
    EXPECT_EQ(first, -1170105035);
    EXPECT_EQ(die, 3);
    EXPECT_EQ(eight, 5);
    EXPECT_EQ(unit, 0.047939305137387644);
    EXPECT_EQ(VelmoriaRandom(0).nextInt(), -1155484576);
}

// Exposes the raw step to count what a bounded draw consumes.
class SteppedRandom : public VelmoriaRandom {
public:
    using VelmoriaRandom::next;
    using VelmoriaRandom::VelmoriaRandom;
};

TEST(VelmoriaRandom, BoundedDrawConsumesStepsByTheValuesDrawn) {
    // A power of two: one step, the top bits of the new state.
    for (int64_t seed : {0LL, 42LL, -7LL}) {
        SteppedRandom a(seed);
        SteppedRandom b(seed);
        const int32_t drawn = a.nextInt(8);
        EXPECT_EQ(drawn, b.next(3));
        EXPECT_EQ(a.nextInt(), b.nextInt());
    }
    // Just above 2^30 the upper half of the 31-bit range is an incomplete block: such a
    // value is drawn again, every other draw on average.
    constexpr int32_t bound = (1 << 30) + 1;
    int rejected = 0;
    // Neighbouring seeds start alike: spread them.
    for (int64_t i = 0; i < 64; ++i) {
        const int64_t seed = ruv::num::wmul(i, static_cast<int64_t>(0x9E3779B97F4A7C15ULL));
        SteppedRandom a(seed);
        SteppedRandom b(seed);
        const int32_t drawn = a.nextInt(bound);
        int32_t raw = b.next(31);
        int steps = 1;
        while (raw >= bound) {
            raw = b.next(31);
            ++steps;
        }
        EXPECT_EQ(drawn, raw % bound);
        if (steps > 1) ++rejected;
        EXPECT_EQ(a.nextInt(), b.nextInt()) << "seed " << seed;
    }
    EXPECT_GT(rejected, 8);
    EXPECT_LT(rejected, 56);
}

TEST(VelmoriaRandom, RejectsBoundsBelowOne) {
    VelmoriaRandom random(1);
    for (int32_t bound : {0, -1, INT32_MIN}) {
        try {
            random.nextInt(bound);
            ADD_FAILURE() << bound;
        } catch (const ruv::ArgumentError& e) {
            EXPECT_EQ(e.getMessage(), ruv::String(u"n <= 0: ") + ruv::num::toString(bound));
        }
    }
}

TEST(VelmoriaRandom, KeepsItsSeedAndNamesIt) {
    VelmoriaRandom a(42);
    VelmoriaRandom b(42);
    for (int i = 0; i < 100; ++i) {
        const int32_t x = a.nextInt(1000);
        const int32_t y = b.nextInt(1000);
        ASSERT_EQ(x, y);
    }
    EXPECT_EQ(a.getSeed(), 42);
    EXPECT_EQ(a.toString(), ruv::String(u"Random[seed:42]"));
    EXPECT_EQ(VelmoriaRandom(INT64_MIN).toString(), ruv::String(u"Random[seed:-9223372036854775808]"));
}

}  // namespace test_random
