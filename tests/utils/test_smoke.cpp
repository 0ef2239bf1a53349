/*
 * Proves that the engine's String compiles, links and computes a known Java hash.
 */
#include "engine/utils/lang/String.h"

#include <gtest/gtest.h>

TEST(Smoke, Builds) { EXPECT_EQ(ruv::String(u"hello").hashCode(), 99162322); }
