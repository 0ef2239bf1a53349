/*
 * Declares a small type hierarchy, an enum, value structs, containers and annotation types, then
 * describes them to the reflection registry under string names in registerFixtures(). Nothing here
 * is registered until that function runs, so lookups by those names depend on calling it first.
 * The containers reach reflection by another path: ContainerTraits specialisations hand out a
 * shared ItemsFace, which works on untyped pointers. Two static counters are mutable state that
 * lives as long as the program.
 */
#pragma once
// Small registered types shared by the reflection tests.

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Reflection.h"

#include <cmath>
#include <optional>
#include <vector>

namespace fx {

using namespace ruv;
using namespace ruv::utils::reflect;

// The constructor is private, so the three constants below are the only instances made here. They
// are defined after the class because a static member of its own type needs the complete class,
// and inline lets several test sources include the header without duplicate definitions.
class Difficulty : public Enum<Difficulty> {
public:
    static const Difficulty EASY, MEDIUM, HARD;
    int32_t stars() const { return stars_; }

private:
    Difficulty(const char16_t* name, int32_t stars) : Enum(name), stars_(stars) {}
    int32_t stars_;
};
inline const Difficulty Difficulty::EASY{u"EASY", 1};
inline const Difficulty Difficulty::MEDIUM{u"MEDIUM", 2};
inline const Difficulty Difficulty::HARD{u"HARD", 3};

// A value struct.
struct Vec {
    float x = 0, y = 0;
    // Compares x and y member by member with float rules, so 0 equals -0 and a NaN never equals
    // itself.
    bool operator==(const Vec&) const = default;
    String toString() const { return String(u"(") + num::toString(x) + u"," + num::toString(y) + u")"; }
};
// Unrelated to Vec in C++ despite the matching x, so neither converts to the other.
struct OtherVec {
    float x = 0;
};

// A container stand-in with a face, and a two-argument template.
template <class T>
struct Box {
    std::vector<T> items;
};
template <class A, class B>
struct Pair {
    A first{};
    B second{};
};

// A container that is an object itself.
template <class T>
struct ObjBox : Object {
    std::vector<T> items;
};

// The face of both stand-ins.
template <class C>
struct ItemsFace final : ContainerFace {
    using T = typename decltype(C::items)::value_type;
    // The cast from void* adjusts nothing, so c must have been made from a pointer to exactly C.
    // For ObjBox, a pointer to its Object base is not guaranteed to work.
    static std::vector<T>& items(void* c) { return static_cast<C*>(c)->items; }
    ContainerKind kind() const override { return ContainerKind::Array; }
    // The const_cast only lets this share items(); the vector is read, not changed.
    int32_t size(const void* c) const override { return static_cast<int32_t>(items(const_cast<void*>(c)).size()); }
    void clear(void* c) const override { items(c).clear(); }
    // The element is unwrapped as T, the vector's own value type, before it is appended.
    void add(void* c, const Any& e) const override { items(c).push_back(e.as<T>()); }
};

}  // namespace fx

// A specialisation has to sit in a namespace enclosing the template, which is why fx is closed
// here and reopened afterwards.
template <class T>
struct ruv::utils::reflect::ContainerTraits<fx::Box<T>> {
    static const ContainerFace& face() {
        // One stateless face per element type, built on the first call and then shared by every
        // caller.
        static const fx::ItemsFace<fx::Box<T>> f;
        return f;
    }
};

template <class T>
struct ruv::utils::reflect::ContainerTraits<fx::ObjBox<T>> {
    static const ContainerFace& face() {
        static const fx::ItemsFace<fx::ObjBox<T>> f;
        return f;
    }
};

namespace fx {

// Annotation types.
struct Marker : Object {};
struct Weight : Object {
    explicit Weight(int32_t v) : value(v) {}
    int32_t value;
};
struct Family : Object {};  // inherited by subclasses

// An interface (not an Object) and a class hierarchy.
class Named {
public:
    // Virtual so that an object can be destroyed through a Named pointer, since this type has no
    // Object base to provide that.
    virtual ~Named() = default;
    virtual String label() const = 0;
};

class Shape : public Object {
public:
    int32_t id = 0;
    String tag;
    // Virtual, so a call through &Shape::area on a Point(3, 4) runs the override and gives 12
    // rather than 0. describe() is not virtual and would not dispatch that way.
    virtual float area() const { return 0; }
    String describe() const { return u"shape"; }
};

// Named is the second base, so a Named pointer to a Point may hold a different address from the
// Point itself; convert with C++ casts, not through void*.
class Point : public Shape, public Named {
public:
    Point() = default;
    Point(float x_, float y_) : x(x_), y(y_) {}

    float x = 0, y = 0;
    std::optional<int32_t> weight;
    Ref<Shape> next;
    // Non-owning, null until set; the Difficulty constants it can point to are static.
    const Difficulty* level = nullptr;
    Vec v;
    std::vector<int32_t> codes;
    Box<String> names;
    Pair<String, Box<int32_t>> nested;
    Ref<ObjBox<Ref<Shape>>> boxes;
    // A const member removes the implicit copy assignment, so one Point cannot be assigned to
    // another.
    const int32_t fixed = 5;
    bool flag = false;
    int64_t big = 0;
    double ratio = 0;
    char16_t letter = u'a';
    static int32_t count;

    String label() const override { return u"P"; }
    float area() const override { return x * y; }
    float len() const { return std::sqrt(x * x + y * y); }
    // Changes the object in place: Point(3, 4) has len() 5, and after scale(2) it holds 6 and 8
    // with len() 10.
    void scale(float f) {
        x *= f;
        y *= f;
    }
    // Returns a reference to this very object, so a change made through the result shows in the
    // original.
    Point& self() { return *this; }
    // Delivers its result through the parameter and overwrites both members of out.
    void into(Vec& out) const { out = Vec{x, y}; }
    static int32_t twice(int32_t v) { return 2 * v; }
    void fail() { throw StateError(String(u"boom")); }
    String join(const String& a, int32_t n) const { return a + num::toString(n); }

private:
    int32_t secret = 7;
    int32_t hidden() const { return secret; }
    // Lets the registration code form pointers to secret and hidden(), which are private.
    friend void registerFixtures();
};
// Shared by all tests in the program; a test that changes it leaves the new value for later ones
// unless it restores 3.
inline int32_t Point::count = 3;

class Circle : public Shape {
public:
    float r = 1;
};

class Outer {
public:
    class Inner : public Object {};
};

class AbstractShape : public Shape {
public:
    // Pure virtual, so only a subclass that implements draw() can be instantiated.
    virtual void draw() = 0;
};

class Throwing : public Object {
public:
    // Throws before construction completes, so no instance ever exists.
    Throwing() { throw StateError(String(u"ctor failed")); }
};

class Hidden : public Object {
public:
    // Goes up by one per construction, so comparing it before and after a call shows whether the
    // constructor ran. Nothing here resets it.
    static int32_t made;

private:
    Hidden() { ++made; }
    // With the constructor private, make() needs friendship to build a Hidden.
    template <class T, class... A>
    friend Ref<T> ruv::make(A&&...);
    friend void registerFixtures();
};
inline int32_t Hidden::made = 0;

class Empty : public Object {};

inline void registerFixtures() {
    define<Marker>(u"cz.pelnor.velmoria.test.Marker").asAnnotation();
    define<Weight>(u"cz.pelnor.velmoria.test.Weight").asAnnotation();
    // Family alone passes true here, while Marker and Weight use the default, so Shape carries one
    // annotation of each sort for Point to be checked against.
    define<Family>(u"cz.pelnor.velmoria.test.Family").asAnnotation(true);
    define<Difficulty>(u"cz.pelnor.velmoria.test.Difficulty").method(u"stars", &Difficulty::stars);
    define<Vec>(u"cz.pelnor.velmoria.test.Vec").ctor().ctor<float, float>().field(u"x", &Vec::x).field(u"y", &Vec::y);
    define<OtherVec>(u"cz.pelnor.velmoria.test.OtherVec").ctor();
    define<Named>(u"cz.pelnor.velmoria.test.Named").asInterface().method(u"label", &Named::label);
    define<Shape>(u"cz.pelnor.velmoria.test.Shape")
        .ctor()
        .annotate(make<Family>())
        .annotate(make<Marker>())
        .field(u"id", &Shape::id)
        .field(u"tag", &Shape::tag)
        .method(u"area", &Shape::area)
        .method(u"describe", &Shape::describe);
    // The class carries Weight(4) and its weight field Weight(2), so the value read back tells
    // which of the two was found. count and twice are static, so their addresses are ordinary
    // pointers rather than member pointers, unlike the other entries.
    define<Point>(u"cz.pelnor.velmoria.test.Point")
        .base<Shape>()
        .implements<Named>()
        .annotate(make<Weight>(4))
        .ctor()
        .ctor<float, float>()
        .field(u"x", &Point::x)
        .field(u"y", &Point::y)
        .field(u"weight", &Point::weight, Modifier::Public, {make<Marker>(), make<Weight>(2)})
        .field(u"next", &Point::next)
        .field(u"level", &Point::level)
        .field(u"v", &Point::v)
        .field(u"codes", &Point::codes)
        .field(u"names", &Point::names)
        .field(u"nested", &Point::nested, Modifier::Public | Modifier::Transient)
        .field(u"boxes", &Point::boxes)
        .field(u"fixed", &Point::fixed)
        .field(u"flag", &Point::flag)
        .field(u"big", &Point::big)
        .field(u"ratio", &Point::ratio)
        .field(u"letter", &Point::letter)
        .field(u"secret", &Point::secret, Modifier::Private)
        .field(u"count", &Point::count)
        .method(u"label", &Point::label)
        .method(u"area", &Point::area)
        .method(u"len", &Point::len, Modifier::Public, {make<Marker>()})
        .method(u"scale", &Point::scale)
        .method(u"self", &Point::self)
        .method(u"into", &Point::into)
        .method(u"twice", &Point::twice)
        .method(u"fail", &Point::fail)
        .method(u"join", &Point::join)
        .method(u"hidden", &Point::hidden, Modifier::Private);
    define<Circle>(u"cz.pelnor.velmoria.test.Circle").base<Shape>().ctor().field(u"r", &Circle::r);
    // The registered name joins outer and inner with $, not the C++ ::, and lookups must spell it
    // that way.
    define<Outer::Inner>(u"cz.pelnor.velmoria.test.Outer$Inner").ctor();
    define<AbstractShape>(u"cz.pelnor.velmoria.test.AbstractShape").base<Shape>().ctor();
    define<Throwing>(u"cz.pelnor.velmoria.test.Throwing").ctor();
    define<Hidden>(u"cz.pelnor.velmoria.test.Hidden").ctor(Modifier::Private);
    define<Empty>(u"cz.pelnor.velmoria.test.Empty").ctor();
}

}  // namespace fx

