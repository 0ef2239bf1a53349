/*
 * Four threads format through one shared bundle at the same time, two per pattern, and count wrong
 * results in an atomic that is checked after all have joined.
 */
#include "engine/data/I18NBundle.h"

#include "tests/data/BundleFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace test_bundle_mt {

using namespace ruv;
using namespace ruv::data;

TEST(BundleThreads, ConcurrentFormatsOnOneBundle) {
    test::MemoryBaseFile base(u"texts");
    base.file(u"texts.properties", u"a=A {0} it's\nb={0} B {1}");
    auto bundle = I18NBundle::createBundle(base, Locale(u"de", u"DE"));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // The numbers stay below 1000, so the locale inserts no grouping sign and
            // num::toString yields the same digits.
            for (int i = 0; i < 300; ++i) {
                if (t % 2 == 0) {
                    if (bundle->format(u"a", i) != u"A " + num::toString(i) + u" it's") ++wrong;
                } else {
                    if (bundle->format(u"b", i, u"x") != num::toString(i) + u" B x") ++wrong;
                }
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace test_bundle_mt
