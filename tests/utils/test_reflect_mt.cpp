// The registry answers look-ups from several threads at once once registration is over.
#include "tests/utils/test_reflect_fixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace test_reflect_mt {

using namespace fx;

namespace {

constexpr int kThreads = 8;

// Each N names a distinct type, so the indices 0 to 2 used below are three types whose descriptors
// no earlier look-up has asked for.
template <int N>
struct Fresh : Object {};

// Runs before anything else touches the registry: threads race to its first use, which
// registers the built-in types once.
TEST(ReflectBoot, FirstUseFromManyThreads) {
    // Threads spin on this flag until all eight exist; without it the first thread could finish
    // its look-up before the last one was even started, and nothing would race.
    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) {
            }
            // Of the eight threads, t = 1, 3, 5, 7 look a class up by name and t = 0, 2, 4, 6 ask
            // by type, so both routes compete for the first use.
            if (t % 2) {
                const Class* c = Class::forName(u"java.lang.Integer");
                // Comparing addresses demands one descriptor per type; a second, equal descriptor
                // made by a racing thread would count as wrong.
                if (!c || c != &Class::of<std::optional<int32_t>>()) wrong.fetch_add(1);
            } else if (Class::of<int64_t>().getName() != u"long") {
                wrong.fetch_add(1);
            }
        });
    }
    go.store(true);
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

class ReflectMt : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so registration is over before a thread
    // starts.
    static void SetUpTestSuite() { registerFixtures(); }
};

TEST_F(ReflectMt, LookUpsAndFieldReadsFromManyThreads) {
    Ref<Point> shared = make<Point>(3.0f, 4.0f);
    shared->tag = u"shared";
    shared->names.items = {u"a", u"b"};
    std::atomic<int> failures{0};
    // Threads just count failures in an atomic, and the main thread asserts once after the joins.
    auto check = [&](bool ok) {
        if (!ok) failures.fetch_add(1);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const Class& c = ClassReflection::forName(u"cz.pelnor.velmoria.test.Point");
                check(&c == &Class::of<Point>());
                // Field iteration with element types, as the serialiser does it.
                for (const Ref<Field>& f : ClassReflection::getDeclaredFields(c)) {
                    if (f->isPrivate()) f->setAccessible(true);
                    Any v = f->get(shared);
                    if (f->getName() == u"x") check(v == Any(3.0f));
                    if (f->getName() == u"names") check(f->getElementType(0) == &Class::of<String>());
                }
                // Point reports two fields on top of those it declares itself.
                check(allFields(c).size() == c.getDeclaredFieldInfos().size() + 2);
                check(ClassReflection::getField(c, u"tag")->get(shared) == Any(u"shared"));
                // Own objects are written freely.
                Ref<Point> own = ClassReflection::newObject<Point>(c);
                // The write goes to an object no other thread sees, while the shared one is just
                // read. The Any holds an int and y is a float, so t = 5 must arrive as 5.0f.
                ClassReflection::getField(c, u"y")->set(own, Any(t));
                check(own->y == static_cast<float>(t));
                // The shared point is (3, 4), so its length is 5.
                check(ClassReflection::getMethod(c, u"len")->invoke(shared) == Any(5.0f));
                check(ClassReflection::isInstance(Class::of<Named>(), shared));
                check(ClassReflection::isAnnotationPresent(c, Class::of<Family>()));
                check(enumValueOf(Class::of<Difficulty>(), u"HARD") == &Difficulty::HARD);
                check(shared->getClass().getSimpleName() == u"Point");
            }
            // Descriptors of types nobody asked for yet are made on the fly.
            check(!Class::of<Fresh<0>>().isRegistered());
            check(Class::of<Fresh<1>>().isInstance(make<Fresh<1>>().get()));
            check(!Class::of<Fresh<2>>().isInstance(shared.get()));
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace

}  // namespace test_reflect_mt
