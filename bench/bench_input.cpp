// Touch and key intake and delivery of the input service: one frame's worth of
// events, with the heap allocations per iteration.
#include "tests/support/NullListener.h"
#include "engine/backend_ios/ios/IOSApplication.h"
#include "engine/backend_ios/ios/IOSInput.h"
#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>

using namespace ruv;
using namespace ruv::backend;

namespace {

using ruv::test::NullListener;

// Times how touches and key strokes pass through the input service, and counts what that
// allocates. Each benchmark builds the service on an application with a null listener, hands it
// one frame's events through onTouch or onKey, and then calls processEvents with a Counter set as
// the input processor. The application is declared before the service, which takes a reference to
// it, so it is destroyed after it. Counter's callbacks return true, because the count is above
// zero once incremented.
class Counter : public InputAdapter {
public:
    int64_t events = 0;
    bool touchDown(int32_t, int32_t, int32_t, int32_t) override { return ++events > 0; }
    bool touchUp(int32_t, int32_t, int32_t, int32_t) override { return ++events > 0; }
    bool touchDragged(int32_t, int32_t, int32_t) override { return ++events > 0; }
    bool keyDown(int32_t) override { return ++events > 0; }
    bool keyUp(int32_t) override { return ++events > 0; }
    bool keyTyped(char16_t) override { return ++events > 0; }
};

void BM_TouchFrame(benchmark::State& state) {
    auto app = make<IOSApplication>(make<NullListener>(), IOSApplicationConfiguration{});
    DefaultIOSInput input(*app);
    auto counter = make<Counter>();
    input.setInputProcessor(counter);
    const int fingers = static_cast<int>(state.range(0));
    platform::input::TouchSet set(static_cast<size_t>(fingers));
    // Handles run from 1 to the number of fingers, so they are distinct and none is 0.
    for (int i = 0; i < fingers; i++) set[static_cast<size_t>(i)].handle = static_cast<uint64_t>(i + 1);
    // Puts all the fingers in the same phase and hands in the whole set. The set is reused, so
    // building it is neither timed nor counted.
    auto phase = [&](platform::input::TouchPhase p) {
        for (auto& t : set) t.phase = p;
        input.onTouch(set);
    };
    int64_t allocs = 0;
    for (auto _ : state) {
        test::AllocScope scope;
        phase(platform::input::TouchPhase::Began);
        phase(platform::input::TouchPhase::Moved);
        phase(platform::input::TouchPhase::Ended);
        input.processEvents();
        allocs += scope.count();
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    // Three phases for each finger: 5 fingers make 15 items an iteration.
    state.SetItemsProcessed(state.iterations() * fingers * 3);
}
BENCHMARK(BM_TouchFrame)->Arg(1)->Arg(5)->Arg(20);

void BM_KeyFrame(benchmark::State& state) {
    auto app = make<IOSApplication>(make<NullListener>(), IOSApplicationConfiguration{});
    DefaultIOSInput input(*app);
    input.setInputProcessor(make<Counter>());
    platform::input::Key key;
    key.usage = 4;  // A
    key.characters = u"a";
    int64_t allocs = 0;
    for (auto _ : state) {
        test::AllocScope scope;
        // Press and release both come before processEvents, so one call has the whole stroke to
        // handle.
        input.onKey(&key, true);
        input.onKey(&key, false);
        input.processEvents();
        allocs += scope.count();
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyFrame);

}  // namespace
