// Reading encyclopedia pages into blocks: the longest sample page, and a long page of
// two hundred blocks of every kind.
#include "app/screens/screen/encyclopedia/EncyclopediaModule.h"
#include "app/screens/screen/encyclopedia/content/ContentParser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using velmoria::screens::encyclopedia::content::ContentParser;

ruv::String longestSamplePage() {
    std::string longest;
    for (int32_t i = 0; i < 12; ++i) {
        std::string page = velmoria::screens::encyclopedia::samplePage(i);
        if (page.size() > longest.size()) longest = page;
    }
    return ruv::String::fromUtf8(longest.c_str());
}

ruv::String longPage(int32_t samples) {
    std::string page = "[";
    for (int32_t i = 0; i < samples; ++i) {
        std::string one = velmoria::screens::encyclopedia::samplePage(i % 12);
        // The sample's blocks without its brackets.
        one = one.substr(one.find('[') + 1);
        one = one.substr(0, one.rfind(']'));
        page += (i ? "," : "") + one;
    }
    return ruv::String::fromUtf8((page + "]").c_str());
}

void BM_ParseLongestSamplePage(benchmark::State& state) {
    const ruv::String page = longestSamplePage();
    for (auto _ : state) benchmark::DoNotOptimize(ContentParser::parseEncyclopediaPageContent(page).size());
}
BENCHMARK(BM_ParseLongestSamplePage)->Unit(benchmark::kMicrosecond);

void BM_ParseLongPage(benchmark::State& state) {
    const ruv::String page = longPage(50);  // about two hundred blocks
    for (auto _ : state) benchmark::DoNotOptimize(ContentParser::parseEncyclopediaPageContent(page).size());
}
BENCHMARK(BM_ParseLongPage)->Unit(benchmark::kMicrosecond);

}  // namespace
