// Synchronous publication throughput of the event bus: one message type, a few
// listeners, through the whole path (lookup, dispatch chain, reflective call).

#include "app/shell/bus/MessageBus.h"

#include "engine/utils/reflect/Define.h"

#include <benchmark/benchmark.h>

using namespace velmoria::shell::bus;
using ruv::make;
using ruv::Object;
using ruv::Ref;
namespace reflect = ruv::utils::reflect;

namespace {

// Publishes one message object again and again on a bus local to each run. In the first row the
// listeners have two handlers, one for the message's own type and one for its base; in the second
// nobody is subscribed. Both rows register the reflected types before they touch the bus.
struct BenchBase : Object {};
struct BenchMsg : BenchBase {};
struct BenchListener : Object {
    int64_t seen = 0;
    void onMsg(Ref<BenchMsg>) { ++seen; }
    void onBase(Ref<BenchBase>) { ++seen; }
};

// The library may enter a benchmark function several times while it settles on an iteration count,
// so the flag keeps the definitions to one per process.
void registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerBusClasses();
    reflect::define<BenchBase>(u"bench.bus.BenchBase");
    reflect::define<BenchMsg>(u"bench.bus.BenchMsg").base<BenchBase>();
    reflect::define<BenchListener>(u"bench.bus.BenchListener")
        .method(u"onMsg", &BenchListener::onMsg, reflect::Modifier::Public, {handler()})
        .method(u"onBase", &BenchListener::onBase, reflect::Modifier::Public, {handler()->withPriority(1)});
}

void BM_PublishSync(benchmark::State& state) {
    registerTypes();
    MessageBus bus;
    std::vector<Ref<BenchListener>> listeners;
    // The argument is the number of listeners. Items count publications, not handler calls: with
    // 64 listeners one publish is still one item.
    for (int64_t i = 0; i < state.range(0); ++i) {
        listeners.push_back(make<BenchListener>());
        bus.subscribe(listeners.back());
    }
    // Created once outside the loop, so allocating the message is not part of the time.
    auto msg = make<BenchMsg>();
    for (auto _ : state) bus.publish(msg);
    state.SetItemsProcessed(state.iterations());
    // Needs at least one listener; the smallest registered argument is 1.
    benchmark::DoNotOptimize(listeners[0]->seen);
}
BENCHMARK(BM_PublishSync)->Arg(1)->Arg(8)->Arg(64);

void BM_PublishDead(benchmark::State& state) {
    registerTypes();
    MessageBus bus;
    auto msg = make<Object>();
    for (auto _ : state) bus.publish(msg);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PublishDead);

}  // namespace
