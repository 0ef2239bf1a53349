// Cost of the reflection paths that serialisers, pools and screens take per object.
#include "engine/utils/reflect/Reflection.h"

#include <benchmark/benchmark.h>

using namespace ruv;
using namespace ruv::utils::reflect;

namespace {

// Times one reflective operation per benchmark, in a tight loop, against a small registered type.
// Each benchmark first goes through setUp, because the class must be registered before a name,
// field, constructor or method of it can be looked up. Handles, targets and values are prepared
// before the loop, so their cost stays out of the result.
struct Point : Object {
    Point() = default;
    float x = 1, y = 2;
    String name = u"p";
    float len() const { return x + y; }
};

// The local static runs the define chain on the first call only; later calls return the same
// Class. The registered strings must match those the benchmarks look up.
const Class& setUp() {
    static const Class& c = define<Point>(u"cz.pelnor.velmoria.bench.Point")
                                .ctor()
                                .field(u"x", &Point::x)
                                .field(u"y", &Point::y)
                                .field(u"name", &Point::name)
                                .method(u"len", &Point::len);
    return c;
}

void BM_ForName(benchmark::State& state) {
    setUp();
    String name(u"cz.pelnor.velmoria.bench.Point");
    for (auto _ : state) benchmark::DoNotOptimize(Class::forName(name));
}
BENCHMARK(BM_ForName);

void BM_GetClass(benchmark::State& state) {
    setUp();
    Ref<Point> p = make<Point>();
    for (auto _ : state) benchmark::DoNotOptimize(&p->getClass());
}
BENCHMARK(BM_GetClass);

void BM_FieldGetFloat(benchmark::State& state) {
    Ref<Field> f = ClassReflection::getField(setUp(), u"x");
    Ref<Point> p = make<Point>();
    // The target is wrapped once here, so the loop pays for the read and not for building the Any.
    Any target(p);
    for (auto _ : state) benchmark::DoNotOptimize(f->get(target).getFloat());
}
BENCHMARK(BM_FieldGetFloat);

void BM_FieldSetFloat(benchmark::State& state) {
    Ref<Field> f = ClassReflection::getField(setUp(), u"x");
    Ref<Point> p = make<Point>();
    Any target(p);
    Any value(3.5f);
    for (auto _ : state) f->set(target, value);
    // Reading x after the loop keeps the stored result observable.
    benchmark::DoNotOptimize(p->x);
}
BENCHMARK(BM_FieldSetFloat);

void BM_FieldGetString(benchmark::State& state) {
    Ref<Field> f = ClassReflection::getField(setUp(), u"name");
    Ref<Point> p = make<Point>();
    Any target(p);
    for (auto _ : state) benchmark::DoNotOptimize(f->get(target));
}
BENCHMARK(BM_FieldGetString);

void BM_AllFieldsWalk(benchmark::State& state) {
    const Class& c = setUp();
    Ref<Point> p = make<Point>();
    Any target(p);
    // allFields is called inside the loop, so its cost counts along with the reads.
    for (auto _ : state)
        for (const FieldInfo* f : allFields(c)) benchmark::DoNotOptimize(f->get(target));
}
BENCHMARK(BM_AllFieldsWalk);

void BM_ConstructorNewInstance(benchmark::State& state) {
    Ref<Constructor> c = ClassReflection::getConstructor(setUp());
    for (auto _ : state) benchmark::DoNotOptimize(c->newInstance());
}
BENCHMARK(BM_ConstructorNewInstance);

void BM_MethodInvoke(benchmark::State& state) {
    Ref<Method> m = ClassReflection::getMethod(setUp(), u"len");
    Ref<Point> p = make<Point>();
    Any target(p);
    for (auto _ : state) benchmark::DoNotOptimize(m->invoke(target));
}
BENCHMARK(BM_MethodInvoke);

void BM_GetFieldLookUp(benchmark::State& state) {
    const Class& c = setUp();
    String name(u"y");
    // Unlike the field benchmarks above, the lookup itself is timed here.
    for (auto _ : state) benchmark::DoNotOptimize(ClassReflection::getField(c, name));
}
BENCHMARK(BM_GetFieldLookUp);

}  // namespace
