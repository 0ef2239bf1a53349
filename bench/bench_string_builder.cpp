// A builder reused every frame (labels, JSON output) should stop allocating once grown.
#include "engine/utils/StringBuilder.h"

#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

using ruv::String;
using ruv::utils::StringBuilder;

namespace {

// The count is a total over the whole loop; kAvgIterations divides it by the iterations, so 3
// allocations in 1000 frames read as 0.003.
void reportAllocations(benchmark::State& state, const ruv::test::AllocScope& scope) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(scope.count()), benchmark::Counter::kAvgIterations);
}

void BM_ReusedBuilderFrame(benchmark::State& state) {
    StringBuilder b;
    const String label(u"Score: ");
    int32_t score = 0;
    // Opened after the builder and label exist, so their construction is not counted, while the
    // first frame's growth is and fades in the average.
    ruv::test::AllocScope scope;
    for (auto _ : state) {
        b.clear();
        b.append(label).append(score++, 6).append(u" / ").append(int64_t{1000000}).append(u' ').append('x');
        benchmark::DoNotOptimize(b.chars);
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_ReusedBuilderFrame);

// The same frame with a reused std::u16string and to_chars, for scale.
void BM_ReusedU16StringFrame(benchmark::State& state) {
    std::u16string s;
    const std::u16string label(u"Score: ");
    int32_t score = 0;
    ruv::test::AllocScope scope;
    for (auto _ : state) {
        s.clear();
        s += label;
        // Room for the longest int64_t, 19 digits and a sign, so to_chars cannot run out of space
        // and its error code needs no check.
        char digits[24];
        auto r = std::to_chars(digits, digits + sizeof digits, score++);
        // Pads to six digits: a score of 42 wrote two characters, so four zeros go ahead of it,
        // giving 000042.
        for (auto n = r.ptr - digits; n < 6; n++) s += u'0';
        for (char* p = digits; p != r.ptr; ++p) s += static_cast<char16_t>(*p);
        s += u" / ";
        r = std::to_chars(digits, digits + sizeof digits, int64_t{1000000});
        for (char* p = digits; p != r.ptr; ++p) s += static_cast<char16_t>(*p);
        s += u' ';
        s += u'x';
        benchmark::DoNotOptimize(s.data());
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_ReusedU16StringFrame);

void BM_AppendInt(benchmark::State& state) {
    StringBuilder b(64);
    // Ten characters with the sign; counting up keeps that length for about 23 million appends.
    int32_t v = -123456789;
    for (auto _ : state) {
        b.clear();
        b.append(v++);
        benchmark::DoNotOptimize(b.chars);
    }
}
BENCHMARK(BM_AppendInt);

void BM_ReplaceCharacter(benchmark::State& state) {
    StringBuilder b;
    const String quote(u"\\\"");
    ruv::test::AllocScope scope;
    for (auto _ : state) {
        b.clear();
        // Appended anew in each iteration because replace() edits the builder itself. The six
        // quote marks each become two characters, so 36 characters grow to 42.
        b.append(u"say \"hello\" and \"bye\" to the \"world\"");
        b.replace(u'"', quote);
        benchmark::DoNotOptimize(b.chars);
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_ReplaceCharacter);

}  // namespace
