// Type-erased faces of the engine containers, and containers of element types that
// lack equality, hashing and text.
#include "engine/utils/Array.h"
#include "engine/utils/ArrayMap.h"
#include "engine/utils/ByteArray.h"
#include "engine/utils/DelayedRemovalArray.h"
#include "engine/utils/FloatArray.h"
#include "engine/utils/IntArray.h"
#include "engine/utils/IntMap.h"
#include "engine/utils/IntSet.h"
#include "engine/utils/LongArray.h"
#include "engine/utils/LongMap.h"
#include "engine/utils/ObjectFloatMap.h"
#include "engine/utils/ObjectIntMap.h"
#include "engine/utils/ObjectMap.h"
#include "engine/utils/ObjectSet.h"
#include "engine/utils/OrderedMap.h"
#include "engine/utils/OrderedSet.h"
#include "engine/utils/Queue.h"
#include "engine/utils/ShortArray.h"
#include "engine/utils/SnapshotArray.h"
#include "engine/utils/reflect/Reflection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cf {
using namespace ruv;
using namespace ruv::utils;
using reflect::Any;
using reflect::ContainerFace;
using reflect::ContainerKind;

// Item and Stranger are siblings with no inheritance between them, so a reference to one must
// never end up in a container of the other.
class Item : public Object {};
class Stranger : public Object {};
// No ==, hashCode or toString.
struct Plain {
    int32_t v = 0;
};
// Holds containers in both forms a field can take: two as direct members and one behind a Ref,
// which is null in a new Record. Reflection treats the two forms differently.
class Record : public Object {
public:
    Array<Ref<Item>> items;
    IntMap<String> names;
    Ref<OrderedMap<String, int32_t>> ordered;
};
}  // namespace cf

namespace test_container_faces {

using namespace ruv;
using namespace ruv::utils;
using reflect::Any;
using reflect::ContainerFace;
using reflect::ContainerKind;

using namespace cf;

namespace {

// Fetches the face from the container's type at compile time. It is one shared object per
// container type, so its address can be compared with the one the class descriptor publishes.
template <class C>
const ContainerFace& faceOf() {
    return reflect::ContainerTraits<C>::face();
}

// The elements (sequences) or entries (maps) as text, in the face's order.
std::string walk(const ContainerFace& face, const void* c, bool map) {
    // Every element or entry is followed by one space, the last included, so the number of spaces
    // equals the number of elements as long as no element's text contains one. The main test
    // counts on this.
    std::string out;
    if (map)
        face.forEachEntry(c, [&](const Any& k, const Any& v) { out += k.toString().toUtf8() + "=" + v.toString().toUtf8() + " "; });
    else
        face.forEach(c, [&](const Any& e) { out += e.toString().toUtf8() + " "; });
    return out;
}

// A new container of type C and the face its class publishes.
struct Made {
    // Owns the container. The face works on a bare address and keeps nothing alive, so this
    // reference has to outlast its use.
    Ref<Object> container;
    // Can be null when a class publishes no face; the test checks this before using it.
    const ContainerFace* face;
};
// Creates the container and checks that its class descriptor and its traits lead to the same face
// object. Being a template without parameters, it can be stored as a plain function pointer, one
// per container type.
template <class C>
Made made() {
    const Class& cls = reflect::detail::typeClass<C>();
    EXPECT_EQ(cls.containerFace(), &faceOf<C>());
    return {make<C>(), cls.containerFace()};
}

struct Case {
    const char* name;
    ContainerKind kind;
    // A function instead of a finished container, so that each container is made when its row is
    // run, inside that row's trace.
    Made (*make)();
    std::vector<std::pair<Any, Any>> input;  // elements (first of each pair) or entries
    // The text walk gives after the whole input was added. It can have fewer elements than the
    // input, as when a set receives a duplicate.
    std::string walked;
};

// Decides which half of the face a test uses: put and forEachEntry for maps, add and forEach for
// the rest. A new map kind must be listed here, or the default would treat it as a sequence.
bool isMap(ContainerKind k) {
    switch (k) {
        case ContainerKind::ObjectMap: case ContainerKind::OrderedMap: case ContainerKind::ArrayMap:
        case ContainerKind::IntMap: case ContainerKind::LongMap: case ContainerKind::ObjectIntMap:
        case ContainerKind::ObjectFloatMap: return true;
        default: return false;
    }
}

// The rows also cover conversions and duplicates. Numbers widen to the element type, so int16_t 1
// enters an int32_t array and an int 2 becomes 2.0 in a FloatArray. Putting z a second time in the
// OrderedMap replaces its value but keeps its place, giving "z=3 a=2 ". Zero appears as an element
// of IntSet and as a key of IntMap, where it must count like other numbers.
TEST(ContainerFaces, EachContainerAddsWalksAndClearsThroughItsFace) {
    const std::vector<Case> cases = {
        {"Array", ContainerKind::Array, made<Array<String>>, {{u"b", {}}, {u"a", {}}}, "b a "},
        {"SnapshotArray", ContainerKind::Array, made<SnapshotArray<int32_t>>, {{3, {}}, {int16_t{1}, {}}}, "3 1 "},
        {"DelayedRemovalArray", ContainerKind::Array, made<DelayedRemovalArray<int32_t>>, {{2, {}}}, "2 "},
        {"Queue", ContainerKind::Queue, made<Queue<String>>, {{u"x", {}}, {u"y", {}}}, "x y "},
        {"IntArray", ContainerKind::IntArray, made<IntArray>, {{7, {}}, {int8_t{-1}, {}}}, "7 -1 "},
        {"FloatArray", ContainerKind::FloatArray, made<FloatArray>, {{1.5f, {}}, {2, {}}}, "1.5 2.0 "},
        {"LongArray", ContainerKind::LongArray, made<LongArray>, {{int64_t{1} << 40, {}}}, "1099511627776 "},
        {"ShortArray", ContainerKind::ShortArray, made<ShortArray>, {{int16_t{-5}, {}}}, "-5 "},
        {"ByteArray", ContainerKind::ByteArray, made<ByteArray>, {{int8_t{9}, {}}}, "9 "},
        {"ObjectSet", ContainerKind::ObjectSet, made<ObjectSet<String>>, {{u"s", {}}, {u"s", {}}}, "s "},
        {"OrderedSet", ContainerKind::OrderedSet, made<OrderedSet<String>>, {{u"z", {}}, {u"a", {}}}, "z a "},
        {"IntSet", ContainerKind::IntSet, made<IntSet>, {{0, {}}}, "0 "},
        {"ObjectMap", ContainerKind::ObjectMap, made<ObjectMap<String, int32_t>>, {{u"k", 1}}, "k=1 "},
        {"OrderedMap", ContainerKind::OrderedMap, made<OrderedMap<String, String>>, {{u"z", u"1"}, {u"a", u"2"}, {u"z", u"3"}}, "z=3 a=2 "},
        {"ArrayMap", ContainerKind::ArrayMap, made<ArrayMap<String, float>>, {{u"q", 0.5f}, {u"p", 1}}, "q=0.5 p=1.0 "},
        {"IntMap", ContainerKind::IntMap, made<IntMap<String>>, {{0, u"zero"}}, "0=zero "},
        {"LongMap", ContainerKind::LongMap, made<LongMap<int32_t>>, {{int64_t{-9}, 4}}, "-9=4 "},
        {"ObjectIntMap", ContainerKind::ObjectIntMap, made<ObjectIntMap<String>>, {{u"n", 5}}, "n=5 "},
        {"ObjectFloatMap", ContainerKind::ObjectFloatMap, made<ObjectFloatMap<String>>, {{u"f", 0.25f}}, "f=0.25 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Made m = c.make();
        ASSERT_NE(m.face, nullptr);
        const ContainerFace& face = *m.face;
        void* p = reflect::containerOf(Any(m.container));
        // The face casts this address back to the concrete container type, so going on with a
        // wrong one would be undefined behaviour; hence a check that ends the test.
        ASSERT_EQ(p, static_cast<void*>(m.container.get()));
        EXPECT_EQ(face.kind(), c.kind);
        const bool map = isMap(c.kind);
        for (const auto& [a, b] : c.input) {
            if (map) face.put(p, a, b);
            else face.add(p, a);
        }
        EXPECT_EQ(walk(face, p, map), c.walked);
        // For the OrderedMap row three puts leave "z=3 a=2 ", two spaces and so size 2.
        EXPECT_EQ(face.size(p), static_cast<int32_t>(std::count(c.walked.begin(), c.walked.end(), ' ')));
        // A value of another kind is refused, never converted by narrowing.
        if (map) EXPECT_THROW(face.put(p, Any(true), c.input[0].second), ClassCastError);
        else EXPECT_THROW(face.add(p, Any(true)), ClassCastError);
        // Also shows that the container is still usable after the refused value above.
        face.clear(p);
        EXPECT_EQ(face.size(p), 0);
        EXPECT_EQ(walk(face, p, map), "");
    }
}

// The static type of an Any says nothing about the object in it, so the face has to check the
// object's run-time class on each add or put.
TEST(ContainerFaces, ElementsOfAnotherRuntimeClassAreRefused) {
    Array<Ref<Item>> items;
    const ContainerFace& face = faceOf<Array<Ref<Item>>>();
    face.add(&items, Any(make<Item>()));
    // An empty Any is accepted and stored as a null reference. It counts as an element, so the
    // size is 2 after the refused Stranger.
    face.add(&items, Any());
    EXPECT_THROW(face.add(&items, Any(make<Stranger>())), ClassCastError);
    EXPECT_EQ(items.size, 2);
    EXPECT_FALSE(items.get(1));

    using Map = ObjectMap<String, Ref<Item>>;
    Map map;
    EXPECT_THROW(faceOf<Map>().put(&map, Any(u"k"), Any(make<Stranger>())), ClassCastError);
    // The value is checked before the map changes; otherwise k would stay behind without a proper
    // value.
    EXPECT_EQ(map.size, 0);
}

TEST(ContainerFaces, AssignCopiesContentAlsoIntoQueuesThatDoNotCopy) {
    // assign belongs to the engine's own face class, not to the general interface. The cast is to
    // a reference, so a face of another kind would throw std::bad_cast here instead of yielding
    // null.
    auto& queueFace = dynamic_cast<const faces::EngineFace&>(faceOf<Queue<int32_t>>());
    Queue<int32_t> target;
    target.addLast(9);
    auto source = make<Queue<int32_t>>();
    source->addLast(1);
    // Added second but placed first, so the copy has to follow the order of the queue and not the
    // order of the calls.
    source->addFirst(0);
    // Replaces the content: the 9 in the target is gone afterwards.
    ASSERT_TRUE(queueFace.assign(&target, source.get()));
    EXPECT_EQ(walk(queueFace, &target, false), "0 1 ");
    EXPECT_FALSE(queueFace.assign(&target, make<Array<int32_t>>().get())) << "another type is refused";
    // Assigning a container to itself succeeds without losing content. Clearing the target first
    // would empty the source too.
    EXPECT_TRUE(queueFace.assign(&target, &target)) << "itself";
    EXPECT_EQ(target.size, 2);

    auto& mapFace = dynamic_cast<const faces::EngineFace&>(faceOf<OrderedMap<String, int32_t>>());
    OrderedMap<String, int32_t> ordered;
    auto from = make<OrderedMap<String, int32_t>>();
    from->put(u"b", 1);
    from->put(u"a", 2);
    // The keys arrive as b, a, so the copy keeps insertion order and does not sort.
    ASSERT_TRUE(mapFace.assign(&ordered, from.get()));
    EXPECT_EQ(walk(mapFace, &ordered, true), "b=1 a=2 ");
}

// == and != on containers look at the content, not the address, so two separate empty arrays are
// equal and adding the same element to both makes them equal again.
TEST(ContainerFaces, ContainersCompareByContent) {
    Array<String> a, b;
    EXPECT_TRUE(a == b);
    a.add(u"x");
    EXPECT_TRUE(a != b);
    b.add(u"x");
    EXPECT_TRUE(a == b);
    IntMap<int32_t> m, n;
    m.put(1, 2);
    EXPECT_FALSE(m == n);
    n.put(1, 2);
    EXPECT_TRUE(m == n);
    // As boxed values, so defaults held by value compare equal.
    EXPECT_TRUE(Any::box(a).equals(Any::box(b)));
}

TEST(ContainerFaces, FieldsOfContainerTypesAreContainers) {
    // Must run before the fields are asked for. The checks below address the fields by index, so
    // they depend on the order in which they are defined here.
    reflect::define<Record>(u"cf.Record")
        .ctor()
        .field(u"items", &Record::items)
        .field(u"names", &Record::names)
        .field(u"ordered", &Record::ordered);
    auto fields = reflect::allFields(Class::of<Record>());
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0]->kind, reflect::FieldKind::Container);
    ASSERT_EQ(fields[0]->typeArguments.size(), 1u);
    // The type argument is the class behind the Ref, not the Ref type.
    EXPECT_EQ(fields[0]->typeArguments[0], &Class::of<Item>());
    EXPECT_EQ(fields[1]->kind, reflect::FieldKind::Container);
    // The value type of a map is the last type argument.
    EXPECT_EQ(fields[1]->typeArguments.back(), &Class::of<String>());
    // A container behind a Ref is an ordinary reference field. That it holds a container shows in
    // the field type's face, not in the field kind.
    EXPECT_EQ(fields[2]->kind, reflect::FieldKind::Reference);
    ASSERT_NE(fields[2]->type->containerFace(), nullptr);
    EXPECT_EQ(fields[2]->type->containerFace()->kind(), ContainerKind::OrderedMap);

    // The handle a getter returns works with the field type's face, writing through.
    auto r = make<Record>();
    // Yields a handle to the member inside r and not a copy, which is why the add through the face
    // shows up in r->items.
    Any items = fields[0]->get(Any(r));
    fields[0]->type->containerFace()->add(reflect::containerOf(items), Any(make<Item>()));
    EXPECT_EQ(r->items.size, 1);
    // A made container goes into a Ref field as it is.
    Any made = reflect::newInstance(*fields[2]->type);
    fields[2]->set(Any(r), made);
    // The field holds the very object that was made; its content was not copied into another
    // container.
    EXPECT_EQ(r->ordered.get(), made.getObject().get());
}

// Container members that need equality, hashing, text or an order must compile for every element
// type and throw ClassCastError when called for one that lacks it. A compile-time requirement
// would rule out arrays of plain structs altogether.
TEST(ContainerFaces, ContainersOfPlainStructsCompileAndFailOnlyWhenAskedForWhatTheElementLacks) {
    Array<Plain> array;
    array.add(Plain{1});
    array.add(Plain{2});
    // The array is now [0, 1, 2], so position 2 holds 2, and removing position 1 returns 1.
    array.insert(0, Plain{0});
    EXPECT_EQ(array.get(2).v, 2);
    EXPECT_EQ(array.removeIndex(1).v, 1);
    EXPECT_THROW(array.hashCode(), ClassCastError);
    EXPECT_THROW(array.toString(), ClassCastError);
    // A copy has the same size, so equals cannot answer from the sizes and has to compare
    // elements, which Plain cannot do.
    Array<Plain> other(array);
    EXPECT_THROW((void)array.equals(&other), ClassCastError);
    // The false asks for comparison by equality, which Plain lacks.
    EXPECT_THROW(array.contains(Plain{0}, false), ClassCastError);
    EXPECT_THROW(array.sort(), ClassCastError);

    ObjectMap<String, Plain> map;
    map.put(u"a", Plain{5});
    EXPECT_EQ(map.get(u"a").v, 5);
    EXPECT_THROW(map.toString(), ClassCastError);
    Queue<Plain> queue;
    queue.addLast(Plain{3});
    EXPECT_EQ(queue.first().v, 3);
    IntMap<Plain> ints;
    ints.put(4, Plain{4});
    EXPECT_EQ(ints.get(4).v, 4);
    ArrayMap<String, Plain> pairs;
    pairs.put(u"p", Plain{6});
    EXPECT_EQ(pairs.get(u"p").v, 6);
    SnapshotArray<Plain> snapshot;
    snapshot.add(Plain{7});
    DelayedRemovalArray<Plain> delayed;
    delayed.add(Plain{8});
    EXPECT_EQ(snapshot.get(0).v + delayed.get(0).v, 15);
}

}  // namespace

}  // namespace test_container_faces
