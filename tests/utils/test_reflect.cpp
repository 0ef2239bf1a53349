/*
 * Drives the reflection layer as game code would: a type's descriptor is found by C++ type or by
 * registered name, wrappers for its fields, constructors, methods and annotations are made from
 * it, and these read, write, build and call real objects, with values carried in Any. Failures are
 * checked by exact message and by the kind of cause. The fixture types have to be registered
 * before a lookup by name. Registrations are shared by the tests and outlast each one, which
 * matters to those that define types again or for the first time.
 */
#include "tests/utils/test_reflect_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test_reflect {

using namespace fx;

namespace {

class Reflect : public ::testing::Test {
protected:
    // gtest calls this once before the suite's first test, so a filtered run finds the types
    // registered too.
    static void SetUpTestSuite() { registerFixtures(); }
};

// Runs fn, expects a ReflectionException with exactly that message and a cause of kind C.
template <class C, class Fn>
void expectReflectionError(Fn fn, const String& message) {
    // An exception that is not a ReflectionException is not caught here and fails the whole test.
    try {
        fn();
        ADD_FAILURE() << "no failure, expected: " << message;
    } catch (const ReflectionException& e) {
        EXPECT_EQ(e.getMessage(), message);
        // Must stop here on a missing cause: rethrowing a null exception_ptr is undefined
        // behaviour.
        ASSERT_TRUE(e.getCause());
        try {
            // An exception_ptr does not tell its type, so the cause is thrown again and sorted by
            // the handlers. The first one also accepts types derived from C.
            std::rethrow_exception(e.getCause());
        } catch (const C&) {
        } catch (...) {
            ADD_FAILURE() << "cause of another kind, for: " << message;
        }
    }
}

// A type has one descriptor object, which is why the tests compare descriptors by address.
const Class& pointClass() { return Class::of<Point>(); }

TEST_F(Reflect, LooksTypesUpByName) {
    // One type with its registered name and its short name. The short name drops the package and
    // the outer class, so Outer$Inner becomes Inner, and arrays are written with brackets: "[I"
    // becomes "int[]".
    struct Case {
        const char16_t* name;
        const Class* expected;
        const char16_t* simple;
    };
    const Case cases[] = {
        {u"cz.pelnor.velmoria.test.Point", &Class::of<Point>(), u"Point"},
        {u"cz.pelnor.velmoria.test.Outer$Inner", &Class::of<Outer::Inner>(), u"Inner"},
        {u"int", &Class::of<int32_t>(), u"int"},
        {u"boolean", &Class::of<bool>(), u"boolean"},
        {u"java.lang.String", &Class::of<String>(), u"String"},
        {u"java.lang.Integer", &Class::of<std::optional<int32_t>>(), u"Integer"},
        {u"java.lang.Object", &Class::of<Object>(), u"Object"},
        {u"[I", &Class::of<std::vector<int32_t>>(), u"int[]"},
        {u"[Lcz.pelnor.velmoria.test.Point;", &Class::of<std::vector<Ref<Point>>>(), u"Point[]"},
        {u"[Ljava.lang.String;", &Class::of<std::vector<String>>(), u"String[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.name).toUtf8());
        const Class& found = ClassReflection::forName(c.name);
        // The same object must come back, not an equal copy, since descriptors are compared by
        // address.
        EXPECT_EQ(&found, c.expected);
        EXPECT_EQ(found.getName(), c.name);
        EXPECT_EQ(ClassReflection::getSimpleName(found), c.simple);
    }
    // The descriptor made before registration is the one registration named.
    EXPECT_TRUE(Class::of<Point>().isRegistered());
    // An instance reports its own class by the registered name as well.
    EXPECT_EQ(make<Point>()->getClass().getName(), u"cz.pelnor.velmoria.test.Point");
}

TEST_F(Reflect, UnknownNameFailsWithClassNotFound) {
    expectReflectionError<ClassNotFoundError>([] { ClassReflection::forName(u"cz.pelnor.Nope"); },
                                              u"Class not found: cz.pelnor.Nope");
    // C++ names of registered types are not their qualified names.
    EXPECT_EQ(Class::forName(u"fx.Point"), nullptr);
}

TEST_F(Reflect, KindFlagsAndDisplayText) {
    const Class& inner = Class::of<Outer::Inner>();
    EXPECT_TRUE(ClassReflection::isMemberClass(inner));
    EXPECT_TRUE(ClassReflection::isStaticClass(inner));
    EXPECT_FALSE(ClassReflection::isMemberClass(pointClass()));
    EXPECT_FALSE(ClassReflection::isStaticClass(pointClass()));
    EXPECT_TRUE(ClassReflection::isInterface(Class::of<Named>()));
    // An interface counts as abstract too, although Named is not a class with a missing method
    // body.
    EXPECT_TRUE(ClassReflection::isAbstract(Class::of<Named>()));
    EXPECT_TRUE(ClassReflection::isAbstract(Class::of<AbstractShape>()));
    EXPECT_FALSE(ClassReflection::isAbstract(pointClass()));
    EXPECT_TRUE(ClassReflection::isAnnotation(Class::of<Marker>()));
    EXPECT_TRUE(ClassReflection::isEnum(Class::of<Difficulty>()));
    EXPECT_TRUE(ClassReflection::isPrimitive(Class::of<float>()));
    // The optional stands for the boxed type, which is an object type and so not primitive.
    EXPECT_FALSE(ClassReflection::isPrimitive(Class::of<std::optional<float>>()));
    EXPECT_TRUE(ClassReflection::isArray(Class::of<std::vector<float>>()));
    EXPECT_EQ(ClassReflection::getComponentType(Class::of<std::vector<float>>()), &Class::of<float>());
    // A type that is not an array has no component type, and the answer is null rather than an
    // error.
    EXPECT_EQ(ClassReflection::getComponentType(pointClass()), nullptr);
    // The text starts with "class" or "interface", but a primitive is its bare name.
    EXPECT_EQ(pointClass().toString(), u"class cz.pelnor.velmoria.test.Point");
    EXPECT_EQ(Class::of<Named>().toString(), u"interface cz.pelnor.velmoria.test.Named");
    EXPECT_EQ(Class::of<int32_t>().toString(), u"int");
    ASSERT_EQ(ClassReflection::getInterfaces(pointClass()).size(), 1u);
    EXPECT_EQ(ClassReflection::getInterfaces(pointClass())[0], &Class::of<Named>());
}

// Assignability asks whether a variable of the first type may hold a value of the second. It
// follows base classes and interfaces upwards only, so Shape takes Point but Point does not take
// Shape.
TEST_F(Reflect, AssignabilityThroughBasesAndInterfaces) {
    struct Case {
        const Class* type;
        const Class* other;
        bool expected;
    };
    // Object takes interfaces and classes but not primitives. Between primitives only the same
    // type passes: long does not take int here, although a write to a long field widens an int.
    const Class& object = Class::of<Object>();
    const Case cases[] = {
        {&Class::of<Shape>(), &pointClass(), true},
        {&Class::of<Named>(), &pointClass(), true},
        {&pointClass(), &Class::of<Shape>(), false},
        {&Class::of<Named>(), &Class::of<Circle>(), false},
        {&Class::of<Shape>(), &Class::of<AbstractShape>(), true},
        {&object, &Class::of<Named>(), true},
        {&object, &pointClass(), true},
        {&object, &Class::of<int32_t>(), false},
        {&Class::of<int32_t>(), &Class::of<int32_t>(), true},
        {&Class::of<int64_t>(), &Class::of<int32_t>(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type->getName() + u" <- " + c.other->getName()).toUtf8());
        EXPECT_EQ(ClassReflection::isAssignableFrom(*c.type, *c.other), c.expected);
    }
    Ref<Point> p = make<Point>();
    Ref<Circle> circle = make<Circle>();
    EXPECT_TRUE(ClassReflection::isInstance(Class::of<Named>(), p));
    EXPECT_TRUE(ClassReflection::isInstance(Class::of<Shape>(), p));
    EXPECT_FALSE(ClassReflection::isInstance(pointClass(), circle));
    EXPECT_FALSE(ClassReflection::isInstance(Class::of<Named>(), circle));
    // Null is an instance of no type.
    EXPECT_FALSE(ClassReflection::isInstance(Class::of<Shape>(), Any()));
    // A number in an Any counts as its own boxed type only: 5 is an Integer but not a Long.
    EXPECT_TRUE(ClassReflection::isInstance(Class::of<std::optional<int32_t>>(), Any(5)));
    EXPECT_FALSE(ClassReflection::isInstance(Class::of<std::optional<int64_t>>(), Any(5)));
    EXPECT_TRUE(ClassReflection::isInstance(Class::of<String>(), Any(u"text")));
    EXPECT_TRUE(ClassReflection::isInstance(Class::of<Vec>(), Any::box(Vec{1, 2})));
}

TEST_F(Reflect, DeclaredFieldsInOrderAndInheritedTopMostFirst) {
    std::vector<String> names;
    for (const Ref<Field>& f : ClassReflection::getDeclaredFields(Class::of<Shape>())) names.push_back(f->getName());
    // Declared fields come in the order of their definition, which code that writes or lists
    // fields can rely on.
    EXPECT_EQ(names, (std::vector<String>{u"id", u"tag"}));

    names.clear();
    for (const FieldInfo* f : allFields(Class::of<Circle>())) names.push_back(f->name);
    // The base's fields come first, then the type's own. getFields gives the opposite order, own
    // fields before inherited ones.
    EXPECT_EQ(names, (std::vector<String>{u"id", u"tag", u"r"}));

    std::vector<Ref<Field>> pf = ClassReflection::getDeclaredFields(pointClass());
    // The list covers private and static fields too, so its length equals the number of defined
    // fields.
    ASSERT_EQ(pf.size(), pointClass().getDeclaredFieldInfos().size());
    EXPECT_EQ(pf[0]->getName(), u"x");
    EXPECT_EQ(pf.back()->getName(), u"count");
    EXPECT_EQ(&pf[0]->getDeclaringClass(), &pointClass());

    // Public fields: the type's own, then its superclass's; private ones left out.
    names.clear();
    for (const Ref<Field>& f : ClassReflection::getFields(pointClass())) names.push_back(f->getName());
    EXPECT_EQ(std::count(names.begin(), names.end(), String(u"secret")), 0);
    // tag is the last field of Shape, so the inherited fields do follow Point's own.
    EXPECT_EQ(names.back(), u"tag");
    // id belongs to Shape. getField looks through the base classes, while getDeclaredField stops
    // at the type itself and reports the same name as not found.
    EXPECT_NO_THROW(ClassReflection::getField(pointClass(), u"id"));
    expectReflectionError<NoSuchFieldError>([] { ClassReflection::getDeclaredField(pointClass(), u"id"); },
                                            u"Field not found: id, for class: cz.pelnor.velmoria.test.Point");
    // A private field is reported as missing here, not as forbidden, because this lookup sees
    // public fields only.
    expectReflectionError<NoSuchFieldError>([] { ClassReflection::getField(pointClass(), u"secret"); },
                                            u"Field not found: secret, for class: cz.pelnor.velmoria.test.Point");

    EXPECT_TRUE(ClassReflection::getDeclaredFields(Class::of<Empty>()).empty());
}

TEST_F(Reflect, FieldTypesAndModifiers) {
    struct Case {
        const char16_t* name;
        const Class* type;
        // The kind says how a field is stored and so how it is read. An enum constant such as
        // level is held by pointer and counts as a reference, while v lies inside the object as a
        // value.
        FieldKind kind;
    };
    const Case cases[] = {
        {u"x", &Class::of<float>(), FieldKind::Scalar},
        {u"weight", &Class::of<std::optional<int32_t>>(), FieldKind::Boxed},
        {u"next", &Class::of<Shape>(), FieldKind::Reference},
        {u"level", &Class::of<Difficulty>(), FieldKind::Reference},
        {u"v", &Class::of<Vec>(), FieldKind::Value},
        {u"codes", &Class::of<std::vector<int32_t>>(), FieldKind::Array},
        {u"names", &Class::of<Box<String>>(), FieldKind::Container},
        {u"tag", &Class::of<String>(), FieldKind::String},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.name).toUtf8());
        // tag is declared in Shape, so the lookup has to reach inherited fields.
        Ref<Field> f = ClassReflection::getField(pointClass(), c.name);
        EXPECT_EQ(&f->getType(), c.type);
        EXPECT_EQ(f->getKind(), c.kind);
    }
    Ref<Field> nested = ClassReflection::getDeclaredField(pointClass(), u"nested");
    EXPECT_TRUE(nested->isTransient());
    EXPECT_TRUE(nested->isPublic());
    EXPECT_FALSE(nested->isStatic());
    Ref<Field> secret = ClassReflection::getDeclaredField(pointClass(), u"secret");
    EXPECT_TRUE(secret->isPrivate());
    // Default access means that no access modifier was given, so a private field does not have it.
    EXPECT_FALSE(secret->isDefaultAccess());
    EXPECT_TRUE(ClassReflection::getDeclaredField(pointClass(), u"count")->isStatic());
    EXPECT_TRUE(ClassReflection::getDeclaredField(pointClass(), u"fixed")->isFinal());
    EXPECT_TRUE(Class::of<Box<String>>().isContainer());
    // Box<String> is a parameterised form of one raw Box type, and the raw type accepts it.
    EXPECT_TRUE(ClassReflection::isAssignableFrom(*Class::of<Box<String>>().getRawType(), Class::of<Box<String>>()));
}

TEST_F(Reflect, ElementTypesOfParameterisedFields) {
    Ref<Field> names = ClassReflection::getField(pointClass(), u"names");
    Ref<Field> nested = ClassReflection::getField(pointClass(), u"nested");
    EXPECT_EQ(names->getElementType(0), &Class::of<String>());
    // Box has one type argument. An index past the end gives null, but a negative index is an
    // error.
    EXPECT_EQ(names->getElementType(1), nullptr);
    EXPECT_EQ(nested->getElementType(0), &Class::of<String>());
    // A parameterised argument gives its raw type.
    const Class* raw = nested->getElementType(1);
    ASSERT_NE(raw, nullptr);
    // The raw type is the same object whatever the argument, so code can recognise a Box without
    // knowing its element type.
    EXPECT_EQ(raw, Class::of<Box<int32_t>>().getRawType());
    EXPECT_EQ(raw, Class::of<Box<String>>().getRawType());
    EXPECT_EQ(raw->getName(), u"fx.Box");
    // Not parameterised.
    EXPECT_EQ(ClassReflection::getField(pointClass(), u"x")->getElementType(0), nullptr);
    // An array has a component type, not type arguments, so there is nothing to return here.
    EXPECT_EQ(ClassReflection::getField(pointClass(), u"codes")->getElementType(0), nullptr);
    EXPECT_THROW(names->getElementType(-1), IndexError);
}

TEST_F(Reflect, FieldGetAndSetRoundTrip) {
    Ref<Point> p = make<Point>();
    struct Case {
        const char16_t* field;
        Any value;
        Any readBack;
    };
    Ref<Circle> circle = make<Circle>();
    // Each row is the value written and the value expected back. The written value takes the
    // field's type: 3 in a float field reads as 3.0f, and u'A' in a long field as 65. 1 << 40 is a
    // power of two, so the float holds it exactly. Boxed, text and reference fields also take
    // null; writing a value first makes sure that the null replaces something.
    const Case cases[] = {
        {u"x", Any(2.5f), Any(2.5f)},
        {u"x", Any(3), Any(3.0f)},  // int widens to float
        {u"x", Any(int64_t{1} << 40), Any(1099511627776.0f)},
        {u"big", Any(int16_t{-7}), Any(int64_t{-7})},
        {u"big", Any(u'A'), Any(int64_t{65})},
        {u"ratio", Any(1.5f), Any(1.5)},
        {u"flag", Any(true), Any(true)},
        {u"letter", Any(u'z'), Any(u'z')},
        {u"weight", Any(4), Any(4)},
        {u"weight", Any(), Any()},
        {u"tag", Any(u"hello"), Any(u"hello")},
        {u"tag", Any(), Any()},
        {u"next", Any(circle), Any(circle)},
        {u"next", Any(), Any()},
        {u"level", Any(&Difficulty::HARD), Any(&Difficulty::HARD)},
        {u"v", Any::box(Vec{1, 2}), Any::box(Vec{1, 2})},
        {u"id", Any(int8_t{9}), Any(9)},
    };
    // The rows run in order on one object, and the checks after the loop depend on the last write
    // to each field.
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.field).toUtf8() + " = " + c.value.toString().toUtf8());
        Ref<Field> f = ClassReflection::getField(pointClass(), c.field);
        f->set(p, c.value);
        Any got = f->get(p);
        // Any compares the kind as well as the number, so this also proves the conversion to the
        // field's type.
        EXPECT_EQ(got, c.readBack) << got.describe().toUtf8() << " " << got.toString().toUtf8();
    }
    EXPECT_EQ(p->level, &Difficulty::HARD);
    // Null was the last value written to next, and it must have replaced the circle.
    EXPECT_EQ(p->next.get(), nullptr);
    EXPECT_EQ(p->v, (Vec{1, 2}));
    EXPECT_EQ(p->id, 9);
}

TEST_F(Reflect, FieldSetRefusesValuesOfTheWrongRuntimeClass) {
    Ref<Point> p = make<Point>();
    // Known starting values let the checks at the end show that a refused write left the field
    // alone.
    p->x = 1;
    p->weight = 3;
    p->next = make<Circle>();
    struct Case {
        const char16_t* field;
        Any value;
    };
    const Case cases[] = {
        {u"x", Any(1.0)},                     // double does not narrow to float
        {u"x", Any()},                        // a plain float holds no null
        {u"x", Any(u"1")},                    // text is not a number
        {u"id", Any(int64_t{1})},             // long does not narrow to int
        {u"id", Any(true)},
        {u"letter", Any(int16_t{65})},        // short is not a char
        {u"flag", Any(1)},
        {u"weight", Any(int16_t{2})},         // a boxed Integer takes only an int
        {u"weight", Any(int64_t{2})},
        {u"tag", Any(5)},
        {u"next", Any(make<Empty>())},        // not a Shape
        {u"next", Any(u"shape")},
        {u"level", Any(make<Circle>())},      // not a Difficulty
        {u"v", Any::box(OtherVec{})},         // another value type
        {u"v", Any()},
        {u"codes", Any::box(std::vector<int64_t>{1})},
    };
    for (const Case& c : cases) {
        // The trace describes the value rather than printing only its text, since 1 as a long and
        // 1 as an int look alike.
        SCOPED_TRACE(String(c.field).toUtf8() + " = " + c.value.describe().toUtf8());
        Ref<Field> f = ClassReflection::getField(pointClass(), c.field);
        // The object is right in each row, so the value alone causes the failure. The message
        // names the field, and the cause is an ArgumentError.
        expectReflectionError<ArgumentError>([&] { f->set(p, c.value); },
                                             String(u"Argument not valid for field: ") + c.field);
    }
    // Nothing was changed by a refused write.
    EXPECT_EQ(p->x, 1.0f);
    EXPECT_EQ(p->weight, 3);
    // Both an Empty and a text were refused for this field, so the circle from the start must
    // still be there.
    EXPECT_NE(dynamic_cast<Circle*>(p->next.get()), nullptr);
}

TEST_F(Reflect, FieldAccessOnTheWrongObject) {
    Ref<Field> x = ClassReflection::getField(pointClass(), u"x");
    expectReflectionError<ArgumentError>([&] { x->get(make<Circle>()); },
                                         u"Object is not an instance of class cz.pelnor.velmoria.test.Point");
    expectReflectionError<ArgumentError>([&] { x->get(Any()); },
                                         u"Object is not an instance of class cz.pelnor.velmoria.test.Point");
    // A write to the wrong object gives the same message as a wrong value, while a read names the
    // class it needs.
    expectReflectionError<ArgumentError>([&] { x->set(make<Circle>(), Any(1.0f)); },
                                         u"Argument not valid for field: x");
    // A field of a base is read from a subclass instance.
    Ref<Point> p = make<Point>();
    p->id = 42;
    EXPECT_EQ(ClassReflection::getField(Class::of<Shape>(), u"id")->get(p), Any(42));
    // A static field ignores the object.
    EXPECT_EQ(ClassReflection::getField(pointClass(), u"count")->get(Any()), Any(3));
}

TEST_F(Reflect, AccessibilityBelongsToOneRecord) {
    Ref<Point> p = make<Point>();
    Ref<Field> first = ClassReflection::getDeclaredField(pointClass(), u"secret");
    Ref<Field> second = ClassReflection::getDeclaredField(pointClass(), u"secret");
    // Each lookup makes a new wrapper, so a change to one is not seen through another.
    EXPECT_NE(first.get(), second.get());
    EXPECT_FALSE(first->isAccessible());
    // Access is checked at the read, not at the lookup: getDeclaredField hands out private fields
    // freely.
    expectReflectionError<IllegalAccessError>([&] { first->get(p); }, u"Illegal access to field: secret");
    first->setAccessible(true);
    EXPECT_EQ(first->get(p), Any(7));
    first->set(p, Any(8));
    EXPECT_EQ(first->get(p), Any(8));
    // Only the first wrapper was made accessible, so the second still refuses both reading and
    // writing.
    expectReflectionError<IllegalAccessError>([&] { second->get(p); }, u"Illegal access to field: secret");
    expectReflectionError<IllegalAccessError>([&] { second->set(p, Any(1)); }, u"Illegal access to field: secret");

    // A field C++ keeps constant is never written, accessible or not.
    Ref<Field> fixed = ClassReflection::getDeclaredField(pointClass(), u"fixed");
    expectReflectionError<IllegalAccessError>([&] { fixed->set(p, Any(1)); }, u"Illegal access to field: fixed");
    fixed->setAccessible(true);
    expectReflectionError<IllegalAccessError>([&] { fixed->set(p, Any(1)); }, u"Illegal access to field: fixed");
    // The constant can be read, and it still has its value after both refused writes.
    EXPECT_EQ(fixed->get(p), Any(5));
}

TEST_F(Reflect, ValueArrayAndContainerFieldsGiveHandlesIntoTheObject) {
    Ref<Point> p = make<Point>();
    p->codes = {4, 5};
    p->names.items = {u"a"};

    Any v = ClassReflection::getField(pointClass(), u"v")->get(p);
    ASSERT_TRUE(v.isHandle());
    // The handle points at the member itself, not at a copy, so a write through it changes p.
    EXPECT_EQ(v.handleAs<Vec>(), &p->v);

    Any codes = ClassReflection::getField(pointClass(), u"codes")->get(p);
    EXPECT_EQ(ArrayReflection::getLength(codes), 2);
    ArrayReflection::set(codes, 1, Any(9));
    // The write went through the handle into the object's own vector.
    EXPECT_EQ(p->codes[1], 9);

    Any names = ClassReflection::getField(pointClass(), u"names")->get(p);
    // The container's type comes from the value alone. Its face then does the work on an untyped
    // pointer, so the face and the pointer must belong to the same type.
    const Class& type = *names.getClass();
    ASSERT_TRUE(type.isContainer());
    EXPECT_EQ(type.containerFace()->kind(), ContainerKind::Array);
    EXPECT_EQ(type.containerFace()->size(names.handlePtr()), 1);
    type.containerFace()->add(names.handlePtr(), Any(u"b"));
    EXPECT_EQ(p->names.items.size(), 2u);
    // A face offers the whole set of operations, but an array kind has no keys and refuses put.
    EXPECT_THROW(type.containerFace()->put(names.handlePtr(), Any(1), Any(2)), UnsupportedOperationError);

    // The handle keeps its object alive.
    Point* raw = p.get();
    // From here on the point lives only through the three handles.
    p.reset();
    EXPECT_EQ(v.handleAs<Vec>(), &raw->v);
    // v, codes and names hold one reference each, 3 in all. The raw pointer adds none and is valid
    // only as long as they exist.
    EXPECT_EQ(raw->refCount(), 3);
}

TEST_F(Reflect, ContainersAreMadeAndFilledByTheirDeclaredType) {
    // A container held by value: made boxed, filled through its face, stored by copy.
    Ref<Field> names = ClassReflection::getField(pointClass(), u"names");
    const Class& boxType = names->getType();
    Any box = ClassReflection::newInstance(boxType);
    ASSERT_TRUE(box.isHandle());
    // containerOf turns the boxed value into the pointer that the face works on.
    boxType.containerFace()->add(containerOf(box), Any(u"z"));
    Ref<Point> p = make<Point>();
    names->set(p, box);
    // The field received the one text that was added through the face.
    EXPECT_EQ(p->names.items, (std::vector<String>{u"z"}));

    // A container that is an object, held by reference: a reference field with the
    // container's type and type arguments.
    Ref<Field> boxes = ClassReflection::getField(pointClass(), u"boxes");
    EXPECT_EQ(boxes->getKind(), FieldKind::Reference);
    EXPECT_EQ(&boxes->getType(), &Class::of<ObjBox<Ref<Shape>>>());
    EXPECT_EQ(boxes->getElementType(0), &Class::of<Shape>());
    Any made = ClassReflection::newInstance(boxes->getType());
    ASSERT_TRUE(made.isObject());
    // The face must come from the descriptor of the object that was made, because it casts the
    // untyped pointer to that type.
    const ContainerFace* face = made.getClass()->containerFace();
    ASSERT_NE(face, nullptr);
    face->add(containerOf(made), make<Circle>());
    // The face checks an element against the declared element type. Empty is not a Shape, so it is
    // refused before it gets into the container.
    EXPECT_THROW(face->add(containerOf(made), make<Empty>()), ClassCastError);
    boxes->set(p, made);
    ASSERT_TRUE(p->boxes);
    // One circle was stored, and the refused Empty left nothing behind.
    EXPECT_EQ(p->boxes->items.size(), 1u);
    EXPECT_EQ(face->size(containerOf(boxes->get(p))), 1);
    // A plain number holds no container, and the answer is null rather than an error.
    EXPECT_EQ(containerOf(Any(5)), nullptr);
}

TEST_F(Reflect, ConstructionByReflection) {
    Ref<Point> p = ClassReflection::newObject<Point>(pointClass());
    ASSERT_TRUE(p);
    // Only p owns the new object; reflection keeps no reference to it.
    EXPECT_EQ(p->refCount(), 1);
    // By name, as a data file names it.
    Ref<Object> byName = ClassReflection::newObject(ClassReflection::forName(u"cz.pelnor.velmoria.test.Circle"));
    EXPECT_NE(dynamic_cast<Circle*>(byName.get()), nullptr);

    // The parameter types select the constructor and must match exactly.
    Ref<Constructor> two = ClassReflection::getConstructor(pointClass(), {&Class::of<float>(), &Class::of<float>()});
    EXPECT_EQ(&two->getDeclaringClass(), &pointClass());
    EXPECT_EQ(two->getParameterTypes().size(), 2u);
    // Arguments are converted after the constructor is chosen, so the int 2 is accepted for the
    // second float parameter.
    Ref<Point> q = two->newObject<Point>({1.5f, 2});
    EXPECT_EQ(q->x, 1.5f);
    EXPECT_EQ(q->y, 2.0f);
    // A text argument and a missing argument give the same message; the kind of failure does not
    // tell which it was.
    expectReflectionError<ArgumentError>(
        [&] { two->newInstance({1.5f, u"2"}); },
        u"Illegal argument(s) supplied to constructor for class: cz.pelnor.velmoria.test.Point");
    expectReflectionError<ArgumentError>(
        [&] { two->newInstance({1.5f}); },
        u"Illegal argument(s) supplied to constructor for class: cz.pelnor.velmoria.test.Point");
    // An int argument would widen to float, but the lookup compares parameter types exactly and
    // finds no constructor that takes one int.
    expectReflectionError<NoSuchMethodError>(
        [] { ClassReflection::getConstructor(pointClass(), {&Class::of<int32_t>()}); },
        u"Constructor not found for class: cz.pelnor.velmoria.test.Point");
    EXPECT_EQ(ClassReflection::getConstructors(pointClass()).size(), 2u);

    // Value types come back boxed.
    Any vec = ClassReflection::getConstructor(Class::of<Vec>(), {&Class::of<float>(), &Class::of<float>()})
                  ->newInstance({3.0f, 4.0f});
    // Must stop here on null, since the next checks read through the pointer.
    ASSERT_NE(vec.handleAs<Vec>(), nullptr);
    EXPECT_EQ(*vec.handleAs<Vec>(), (Vec{3, 4}));
    EXPECT_EQ(vec.as<Vec>(), (Vec{3, 4}));
    // Fields of a boxed value are read and written in the box.
    Ref<Field> vx = ClassReflection::getField(Class::of<Vec>(), u"x");
    vx->set(vec, Any(7.0f));
    EXPECT_EQ(vec.handleAs<Vec>()->x, 7.0f);
    EXPECT_EQ(vx->get(vec), Any(7.0f));
    // OtherVec is a different value type, so its box is refused even though it holds a value as
    // well.
    expectReflectionError<ArgumentError>([&] { vx->get(Any::box(OtherVec{})); },
                                         u"Object is not an instance of class cz.pelnor.velmoria.test.Vec");
    // An instance of another type than asked for is refused, not cast.
    EXPECT_THROW(newObject<Circle>(pointClass()), ClassCastError);
    EXPECT_THROW(newObject<Point>(Class::of<Vec>()), ClassCastError);
}

TEST_F(Reflect, TypesThatCannotBeMade) {
    // An abstract class, an interface and a primitive fail in the same way, each named in the
    // message.
    for (const Class* c : {&Class::of<AbstractShape>(), &Class::of<Named>(), &Class::of<int32_t>()}) {
        SCOPED_TRACE(c->getName().toUtf8());
        expectReflectionError<InstantiationError>([&] { ClassReflection::newInstance(*c); },
                                                  u"Could not instantiate instance of class: " + c->getName());
    }
    // Finding the constructor of an abstract class succeeds. The failure comes only when it is
    // called.
    expectReflectionError<InstantiationError>(
        [] { ClassReflection::getConstructor(Class::of<AbstractShape>())->newInstance(); },
        u"Could not instantiate instance of class: cz.pelnor.velmoria.test.AbstractShape");
}

TEST_F(Reflect, ConstructorFailurePassesUnchangedOrAsTargetFailure) {
    const Class& t = Class::of<Throwing>();
    // Straight through newInstance: the constructor's own failure, unchanged.
    try {
        // The test would also pass if nothing were thrown, were it not for the ADD_FAILURE after
        // this call.
        ClassReflection::newInstance(t);
        ADD_FAILURE();
    } catch (const StateError& e) {
        EXPECT_EQ(e.getMessage(), u"ctor failed");
    }
    // Through a Constructor: a target failure carrying it.
    try {
        ClassReflection::getConstructor(t)->newInstance();
        ADD_FAILURE();
    } catch (const ReflectionException& e) {
        EXPECT_EQ(e.getMessage(), u"Exception occurred in constructor for class: cz.pelnor.velmoria.test.Throwing");
        try {
            // Two layers have to be opened: the ReflectionException carries an
            // InvocationTargetError, and that carries the StateError thrown by the constructor.
            // Code that wants the real reason must unwrap both.
            std::rethrow_exception(e.getCause());
        } catch (const InvocationTargetError& target) {
            try {
                std::rethrow_exception(target.getCause());
            } catch (const StateError& inner) {
                EXPECT_EQ(inner.getMessage(), u"ctor failed");
            }
        }
    }
}

TEST_F(Reflect, PrivateConstructorNeedsAccessibleRecord) {
    const Class& h = Class::of<Hidden>();
    // The lookup of public constructors does not see the private one and reports it as missing.
    // Creating the object directly finds it and reports illegal access instead.
    expectReflectionError<NoSuchMethodError>([&] { ClassReflection::getConstructor(h); },
                                             u"Constructor not found for class: cz.pelnor.velmoria.test.Hidden");
    expectReflectionError<IllegalAccessError>([&] { ClassReflection::newInstance(h); },
                                              u"Could not instantiate instance of class: cz.pelnor.velmoria.test.Hidden");
    // The declared lookup does return the private constructor, but calling it is refused until
    // this wrapper is made accessible.
    Ref<Constructor> c = ClassReflection::getDeclaredConstructor(h);
    expectReflectionError<IllegalAccessError>([&] { c->newInstance(); },
                                              u"Could not instantiate instance of class: cz.pelnor.velmoria.test.Hidden");
    // The counter is static and keeps its value between tests, so only the difference is checked.
    // It also shows that the constructor body really ran.
    int32_t before = Hidden::made;
    c->setAccessible(true);
    EXPECT_TRUE(c->newObject<Hidden>());
    EXPECT_EQ(Hidden::made, before + 1);
    // Making one wrapper accessible does not add the constructor to the public list.
    EXPECT_TRUE(ClassReflection::getConstructors(h).empty());
}

TEST_F(Reflect, MethodInvoke) {
    Ref<Point> p = make<Point>(3.0f, 4.0f);
    // The point (3, 4) has length 5.
    EXPECT_EQ(ClassReflection::getMethod(pointClass(), u"len")->invoke(p), Any(5.0f));
    EXPECT_EQ(ClassReflection::getMethod(pointClass(), u"join", {&Class::of<String>(), &Class::of<int32_t>()})
                  ->invoke(p, {u"n", 7}),
              Any(u"n7"));
    // Without a result: null.
    Ref<Method> scale = ClassReflection::getMethod(pointClass(), u"scale", {&Class::of<float>()});
    EXPECT_TRUE(scale->invoke(p, {2.0f}).isNull());
    // scale changed the object itself: x went from 3 to 6 and y from 4 to 8. The later check of
    // the output argument depends on this.
    EXPECT_EQ(p->x, 6.0f);
    // Static: the object is not used; the robbery game passes the type itself.
    Ref<Method> twice = ClassReflection::getMethod(pointClass(), u"twice", {&Class::of<int32_t>()});
    EXPECT_TRUE(twice->isStatic());
    EXPECT_EQ(twice->invoke(Any(), {21}), Any(42));
    // A handle to the descriptor is no Point, yet the call succeeds, because a static method does
    // not check its object.
    EXPECT_EQ(twice->invoke(Any::handle(&pointClass()), {4}), Any(8));
    // An inherited method called on the subclass, and an interface method.
    EXPECT_EQ(ClassReflection::getMethod(Class::of<Shape>(), u"describe")->invoke(p), Any(u"shape"));
    // The method is found on the interface, but the call reaches Point's own implementation.
    EXPECT_EQ(ClassReflection::getMethod(Class::of<Named>(), u"label")->invoke(p), Any(u"P"));
    // An output argument writes into the handle's target.
    Vec out;
    // The handle passes the address of out. A boxed value would be filled instead of the local
    // variable. The result (6, 8) is the point after scaling.
    ClassReflection::getMethod(pointClass(), u"into", {&Class::of<Vec>()})->invoke(p, {Any::handle(&out)});
    EXPECT_EQ(out, (Vec{6, 8}));
    // A reference result is a handle to the same value.
    EXPECT_EQ(ClassReflection::getMethod(pointClass(), u"self")->invoke(p).handleAs<Point>(), p.get());
}

TEST_F(Reflect, MethodFailures) {
    Ref<Point> p = make<Point>();
    Ref<Method> scale = ClassReflection::getMethod(pointClass(), u"scale", {&Class::of<float>()});
    // 2.0 is a double and does not narrow to float. A missing argument and an object of the wrong
    // class give the same message.
    expectReflectionError<ArgumentError>([&] { scale->invoke(p, {2.0}); },
                                         u"Illegal argument(s) supplied to method: scale");
    expectReflectionError<ArgumentError>([&] { scale->invoke(p, {}); },
                                         u"Illegal argument(s) supplied to method: scale");
    expectReflectionError<ArgumentError>([&] { scale->invoke(make<Circle>(), {2.0f}); },
                                         u"Illegal argument(s) supplied to method: scale");
    // The method was found and called, and then threw itself. The cause is therefore an
    // InvocationTargetError around its exception, not an ArgumentError about the call.
    expectReflectionError<InvocationTargetError>(
        [&] { ClassReflection::getMethod(pointClass(), u"fail")->invoke(p); }, u"Exception occurred in method: fail");
    expectReflectionError<NoSuchMethodError>([] { ClassReflection::getMethod(pointClass(), u"nope"); },
                                             u"Method not found: nope, for class: cz.pelnor.velmoria.test.Point");
    // Parameter types must match exactly.
    expectReflectionError<NoSuchMethodError>(
        [] { ClassReflection::getMethod(pointClass(), u"scale", {&Class::of<double>()}); },
        u"Method not found: scale, for class: cz.pelnor.velmoria.test.Point");
    // Private methods: declared only, and refused until made accessible.
    expectReflectionError<NoSuchMethodError>([] { ClassReflection::getMethod(pointClass(), u"hidden"); },
                                             u"Method not found: hidden, for class: cz.pelnor.velmoria.test.Point");
    Ref<Method> hidden = ClassReflection::getDeclaredMethod(pointClass(), u"hidden");
    // The wrapper shows that the method is private, so a caller can ask before trying to call it.
    EXPECT_TRUE(hidden->isPrivate());
    expectReflectionError<IllegalAccessError>([&] { hidden->invoke(p); }, u"Illegal access to method: hidden");
    hidden->setAccessible(true);
    EXPECT_EQ(hidden->invoke(p), Any(7));
}

TEST_F(Reflect, PublicMethodsIncludeInheritedOnce) {
    std::vector<String> names;
    for (const Ref<Method>& m : ClassReflection::getMethods(pointClass())) names.push_back(m->getName());
    // area, label and describe are reached through Point, its base or its interface. A method met
    // at more than one level must be listed once, or code that walks the list would call it twice.
    EXPECT_EQ(std::count(names.begin(), names.end(), String(u"area")), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), String(u"label")), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), String(u"describe")), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), String(u"hidden")), 0);
    // The overriding one is the one listed.
    for (const Ref<Method>& m : ClassReflection::getMethods(pointClass()))
        if (m->getName() == u"area") {
            // The declaring class tells the two versions apart: Point's own must have replaced the
            // inherited one.
            EXPECT_EQ(&m->getDeclaringClass(), &pointClass());
        }
    // Declared methods include private ones and leave out inherited ones, so the count equals the
    // number of defined methods.
    EXPECT_EQ(ClassReflection::getDeclaredMethods(pointClass()).size(), pointClass().getDeclaredMethodInfos().size());
}

TEST_F(Reflect, Annotations) {
    const Class& marker = Class::of<Marker>();
    const Class& weight = Class::of<Weight>();
    const Class& family = Class::of<Family>();
    // Declared on the field: two of different types.
    Ref<Field> f = ClassReflection::getField(pointClass(), u"weight");
    EXPECT_EQ(f->getDeclaredAnnotations().size(), 2u);
    Ref<Annotation> a = f->getDeclaredAnnotation(weight);
    // Stops the test on a missing annotation, because the next lines use the wrapper.
    ASSERT_TRUE(a);
    EXPECT_EQ(&a->getAnnotationType(), &weight);
    EXPECT_EQ(a->getAnnotation<Weight>()->value, 2);
    // The wrapper holds one annotation. Asking it for another type gives null.
    EXPECT_EQ(a->getAnnotation(marker), nullptr);
    EXPECT_EQ(f->getDeclaredAnnotation(family), nullptr);
    EXPECT_TRUE(f->isAnnotationPresent(marker));
    EXPECT_FALSE(ClassReflection::getField(pointClass(), u"x")->isAnnotationPresent(marker));
    EXPECT_TRUE(ClassReflection::getMethod(pointClass(), u"len")->isAnnotationPresent(marker));
    // A method without the annotation gives a null wrapper, not an error.
    EXPECT_EQ(ClassReflection::getMethod(pointClass(), u"scale", {&Class::of<float>()})->getDeclaredAnnotation(marker),
              nullptr);

    // On types: Family is inherited by subclasses, Marker is not.
    EXPECT_TRUE(ClassReflection::isAnnotationPresent(pointClass(), family));
    EXPECT_FALSE(ClassReflection::isAnnotationPresent(pointClass(), marker));
    EXPECT_TRUE(ClassReflection::isAnnotationPresent(pointClass(), weight));
    // Point has Weight of its own and Family from its base, 2 in all. The declared list has only
    // its own, 1.
    EXPECT_EQ(ClassReflection::getAnnotations(pointClass()).size(), 2u);
    EXPECT_EQ(ClassReflection::getDeclaredAnnotations(pointClass()).size(), 1u);
    // The declared lookup ignores inheritance, so Family is missing here although the next lookup
    // finds it.
    EXPECT_EQ(ClassReflection::getDeclaredAnnotation(pointClass(), family), nullptr);
    EXPECT_TRUE(ClassReflection::getAnnotation(pointClass(), family));
    EXPECT_EQ(ClassReflection::getAnnotation(pointClass(), marker), nullptr);
    // Annotations pass down from a base to its subclasses, never up: Shape does not get Point's
    // Weight.
    EXPECT_EQ(ClassReflection::getAnnotation(Class::of<Shape>(), weight), nullptr);
    // The type's Weight is 4 and that of its field is 2, so the two are kept apart.
    EXPECT_EQ(ClassReflection::getAnnotation(pointClass(), weight)->getAnnotation<Weight>()->value, 4);
}

TEST_F(Reflect, EnumConstants) {
    const Class& d = Class::of<Difficulty>();
    const std::vector<const Object*>* constants = ClassReflection::getEnumConstants(d);
    ASSERT_NE(constants, nullptr);
    // The constants are listed in the order of declaration, as the objects themselves. Code can
    // therefore compare them by address.
    EXPECT_EQ(*constants, (std::vector<const Object*>{&Difficulty::EASY, &Difficulty::MEDIUM, &Difficulty::HARD}));
    // Null means that the type is no enum, which differs from an enum with an empty list.
    EXPECT_EQ(ClassReflection::getEnumConstants(pointClass()), nullptr);
    EXPECT_EQ(enumValueOf(d, u"MEDIUM"), &Difficulty::MEDIUM);
    EXPECT_EQ(Difficulty::valueOf(u"HARD"), &Difficulty::HARD);
    // Ordinals start at 0, so the third constant has 2.
    EXPECT_EQ(Difficulty::HARD.ordinal(), 2);
    EXPECT_EQ(Difficulty::HARD.toString(), u"HARD");
    EXPECT_EQ(Difficulty::values().size(), 3u);
    try {
        Difficulty::valueOf(u"NOPE");
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"No enum constant cz.pelnor.velmoria.test.Difficulty.NOPE");
    }
    // Names are matched with their case, so "easy" is not EASY.
    EXPECT_THROW(enumValueOf(d, u"easy"), ArgumentError);
    EXPECT_THROW(enumValueOf(pointClass(), u"EASY"), ArgumentError);
    // A null name is a different error from an unknown one.
    EXPECT_THROW(Difficulty::valueOf(String()), NullPointerError);
    // Constants are objects: methods are called on them through reflection.
    EXPECT_EQ(ClassReflection::getMethod(d, u"stars")->invoke(&Difficulty::MEDIUM), Any(2));
}

TEST_F(Reflect, NativeArrays) {
    Any ints = ArrayReflection::newInstance(Class::of<int32_t>(), 3);
    EXPECT_EQ(ints.getClass(), &Class::of<std::vector<int32_t>>());
    EXPECT_EQ(ArrayReflection::getLength(ints), 3);
    // New elements of a number type start at 0.
    EXPECT_EQ(ArrayReflection::get(ints, 2), Any(0));
    // A short widens to the int element, and the value reads back as an int. A long does not fit
    // and is refused.
    ArrayReflection::set(ints, 2, Any(int16_t{5}));
    EXPECT_EQ(ArrayReflection::get(ints, 2), Any(5));
    EXPECT_THROW(ArrayReflection::set(ints, 0, Any(int64_t{1})), ArgumentError);
    EXPECT_THROW(ArrayReflection::get(ints, 3), IndexError);
    EXPECT_THROW(ArrayReflection::get(ints, -1), IndexError);
    EXPECT_THROW(ArrayReflection::newInstance(Class::of<int32_t>(), -1), ArgumentError);
    // Neither a number nor a boxed value is an array, and both are refused before a length is
    // read.
    EXPECT_THROW(ArrayReflection::getLength(Any(5)), ArgumentError);
    EXPECT_THROW(ArrayReflection::getLength(Any::box(Vec{})), ArgumentError);

    // Storage of an object type takes only that type.
    Any points = ArrayReflection::newInstance(pointClass(), 2);
    // Elements of an object type start as null; no Point is made for them.
    EXPECT_TRUE(ArrayReflection::get(points, 0).isNull());
    Ref<Point> p = make<Point>();
    ArrayReflection::set(points, 1, p);
    EXPECT_EQ(ArrayReflection::get(points, 1), Any(p));
    // Circle and Point are related only through Shape, so a circle cannot go into an array of
    // points.
    EXPECT_THROW(ArrayReflection::set(points, 0, make<Circle>()), ArgumentError);
    EXPECT_EQ(ClassReflection::getComponentType(*points.getClass()), &pointClass());

    // Value elements come back as handles into the array.
    Any vecs = ArrayReflection::newInstance(Class::of<Vec>(), 1);
    // The write through the handle has to be seen by the next get, so both must lead to the same
    // element.
    ArrayReflection::get(vecs, 0).handleAs<Vec>()->x = 4;
    EXPECT_EQ(ArrayReflection::get(vecs, 0).as<Vec>().x, 4.0f);

    Any strings = ArrayReflection::newInstance(Class::of<String>(), 1);
    // A text element starts as the null String, which an Any holds as null.
    EXPECT_TRUE(ArrayReflection::get(strings, 0).isNull());
    // There are no values of type void, so no array of them can be made.
    EXPECT_THROW(ArrayReflection::newInstance(Class::of<void>(), 1), ArgumentError);
}

// Java's widening primitive conversions (JLS 5.1.2) decide which value kinds a
// numeric field takes.
TEST_F(Reflect, AnyConversionsFollowWidening) {
    // The order of the values must match the columns of the table. Each holds 1, so the kind alone
    // decides whether a conversion is accepted.
    const Any values[] = {Any(int8_t{1}), Any(int16_t{1}), Any(u'\x01'), Any(1), Any(int64_t{1}), Any(1.0f), Any(1.0)};
    // Rows: byte, short, char, int, long, float, double targets; columns as values above.
    const bool accepts[7][7] = {
        {1, 0, 0, 0, 0, 0, 0},  // byte
        {1, 1, 0, 0, 0, 0, 0},  // short
        {0, 0, 1, 0, 0, 0, 0},  // char
        {1, 1, 1, 1, 0, 0, 0},  // int
        {1, 1, 1, 1, 1, 0, 0},  // long
        {1, 1, 1, 1, 1, 1, 0},  // float
        {1, 1, 1, 1, 1, 1, 1},  // double
    };
    // c is the column. For the int value, column 3, only the int, long, float and double targets
    // accept. char and short refuse each other although both have 16 bits, because their ranges
    // differ.
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(values[c].describe().toUtf8());
        int8_t b;
        int16_t s;
        char16_t ch;
        int32_t i;
        int64_t l;
        float f;
        double d;
        // to() reports through its result whether it converted, so the targets can start without a
        // value. They are never read here.
        EXPECT_EQ(values[c].to(b), accepts[0][c]);
        EXPECT_EQ(values[c].to(s), accepts[1][c]);
        EXPECT_EQ(values[c].to(ch), accepts[2][c]);
        EXPECT_EQ(values[c].to(i), accepts[3][c]);
        EXPECT_EQ(values[c].to(l), accepts[4][c]);
        EXPECT_EQ(values[c].to(f), accepts[5][c]);
        EXPECT_EQ(values[c].to(d), accepts[6][c]);
        bool flag;
        // No number converts to a boolean.
        EXPECT_FALSE(values[c].to(flag));
    }
    // Overload traps: a char is a character and a literal is text.
    EXPECT_EQ(Any('x').kind(), Any::Kind::Char);
    EXPECT_EQ(Any("lit").kind(), Any::Kind::String);
    // The null String becomes a null value, not a text.
    EXPECT_EQ(Any(String()).kind(), Any::Kind::Null);
    // Boxed floats compare by bits.
    float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN does not equal itself as a number, but equal bits make the two boxes equal. The bits
    // also tell 0.0f from -0.0f, which compare equal as numbers.
    EXPECT_EQ(Any(nan), Any(nan));
    EXPECT_NE(Any(0.0f), Any(-0.0f));
    // The number is the same, but an int and a long are different kinds.
    EXPECT_NE(Any(1), Any(int64_t{1}));
    EXPECT_THROW(Any(1).as<String>(), ClassCastError);
    EXPECT_EQ(Any(2.5f).toString(), u"2.5");
}

// These two serve the array name test, which needs an element type whose array type does not exist
// yet.
struct Leaf : Object {};
struct Holder : Object {
    // Raw pointers hold no reference, so the owner of a Leaf must keep it alive as long as it is
    // listed here. The vector is also a second storage type for arrays of Leaf, next to
    // std::vector<Ref<Leaf>>.
    std::vector<Leaf*> leaves;
};

TEST_F(Reflect, NamesStayUnique) {
    // Another type under a taken name is refused; the name keeps its type.
    EXPECT_THROW(define<Empty>(u"cz.pelnor.velmoria.test.Point"), ArgumentError);
    // The refused definition must not have taken the name away from Point.
    EXPECT_EQ(&ClassReflection::forName(u"cz.pelnor.velmoria.test.Point"), &pointClass());
}

TEST_F(Reflect, ArrayNameFollowsTheElementTypesOwnArrayType) {
    // Registrations last as long as the process. When the tests are repeated in one run, Leaf
    // already has its array type and the first-time order cannot be tested again.
    if (Class::of<Leaf>().getArrayType()) GTEST_SKIP() << "needs a type seen for the first time";
    // A raw-pointer storage named first gives the array name up to the element type's
    // own array type (std::vector<Ref<Leaf>>) when the element type is defined.
    Class::registerType<Leaf>(u"cz.pelnor.velmoria.test.Leaf", &Class::of<Object>());
    // Only Leaf's name is registered so far. Defining this field is what first brings an array of
    // Leaf into use, here with raw pointers.
    define<Holder>(u"cz.pelnor.velmoria.test.Holder").field(u"leaves", &Holder::leaves);
    const Class& raw = ClassReflection::getField(Class::of<Holder>(), u"leaves")->getType();
    // With no other claim to it, the array name belongs to the raw-pointer storage for now.
    EXPECT_EQ(&ClassReflection::forName(u"[Lcz.pelnor.velmoria.test.Leaf;"), &raw);
    // Defining the element type creates its own array type, which takes the name over.
    define<Leaf>(u"cz.pelnor.velmoria.test.Leaf").ctor();
    const Class& array = ClassReflection::forName(u"[Lcz.pelnor.velmoria.test.Leaf;");
    EXPECT_EQ(&array, &Class::of<std::vector<Ref<Leaf>>>());
    EXPECT_EQ(Class::of<Leaf>().getArrayType(), &array);
    // The displaced type keeps working through its descriptor but can no longer be found by name.
    EXPECT_FALSE(raw.isRegistered());
    // New arrays made by reflection use the element type's own storage, not the one that was seen
    // first.
    EXPECT_EQ(ArrayReflection::newInstance(Class::of<Leaf>(), 1).getClass(), &array);
    // The other storage still works as an array.
    Ref<Holder> h = make<Holder>();
    Ref<Leaf> leaf = make<Leaf>();
    // resize fills the new element with a null pointer, so the slot is valid before it is set.
    h->leaves.resize(1);
    ArrayReflection::set(ClassReflection::getField(Class::of<Holder>(), u"leaves")->get(h), 0, leaf);
    // The vector stores the plain address. The local leaf keeps the object alive for this check.
    EXPECT_EQ(h->leaves[0], leaf.get());
    EXPECT_EQ(raw.getComponentType(), &Class::of<Leaf>());
}

TEST_F(Reflect, RedefiningReplacesTheDescription) {
    // Taken before the second registration, to show that it replaces the fields instead of adding
    // them again.
    size_t fields = pointClass().getDeclaredFieldInfos().size();
    Ref<Field> kept = ClassReflection::getField(pointClass(), u"x");
    // Runs all the definitions a second time on the same types. The names are already taken, but
    // by the same types, which is allowed.
    registerFixtures();
    EXPECT_EQ(pointClass().getDeclaredFieldInfos().size(), fields);
    EXPECT_EQ(ClassReflection::getInterfaces(pointClass()).size(), 1u);
    // A wrapper made before still works.
    Ref<Point> p = make<Point>(1.0f, 2.0f);
    // kept was made from the old description, so it must not depend on data that the second
    // registration replaced.
    EXPECT_EQ(kept->get(p), Any(1.0f));
}

}  // namespace

}  // namespace test_reflect
