// The type descriptor itself: identity, names, registration at the first level (name
// and supertypes) and the instance tests, as the rest of the engine calls them.
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

namespace cls {

using namespace ruv;

// The descriptors live as long as the process, so what one test registers is seen by later ones.
// Base, Middle, Mixin and Mixed get registered below.
struct Base : Object {};
struct Middle : Base {};
// Stays unregistered throughout, to show which questions can be answered without registration.
struct Leaf : Middle {};
struct Unrelated : Object {};
// Does not derive from Object, so it stands for an interface.
struct Mixin {
    virtual ~Mixin() = default;
};
struct Mixed : Base, Mixin {};
template <class T>
struct Holder {};
struct Renamed : Object {};

// Descriptors are compared by address throughout, so the static type, a typeid and a live object
// must all lead to the same one.
TEST(Class, OneDescriptorPerTypeMadeOnFirstRequest) {
    const Class& a = Class::of<Leaf>();
    EXPECT_EQ(&a, &Class::of<Leaf>());
    EXPECT_EQ(&a, &Class::forType(typeid(Leaf)));
    Leaf leaf;
    EXPECT_EQ(&leaf.getClass(), &a);
    // Through a base pointer: the dynamic type.
    const Object* o = &leaf;
    EXPECT_EQ(&o->getClass(), &a);
    EXPECT_NE(&Class::of<Middle>(), &a);
}

// Without registration the name is derived from the C++ name with dots between the scopes. The
// simple name drops the outer scope but leaves template arguments whole: cutting
// Holder<cls.Unrelated> at its last dot would yield "Unrelated>".
TEST(Class, UnregisteredTypesAreNamedAfterTheirCppName) {
    struct Case {
        const Class* type;
        const char16_t* name;
        const char16_t* simple;
    };
    const Case cases[] = {
        {&Class::of<Unrelated>(), u"cls.Unrelated", u"Unrelated"},
        {&Class::of<Holder<Unrelated>>(), u"cls.Holder<cls.Unrelated>", u"Holder<cls.Unrelated>"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.type->isRegistered());
        EXPECT_EQ(c.type->getName(), c.name);
        EXPECT_EQ(c.type->getSimpleName(), c.simple);
        // Not found by name until registered.
        EXPECT_EQ(Class::forName(c.name), nullptr);
    }
}

// Registration passes the name, the superclass (null for an interface) and the list of interfaces.
// A $ in the name marks a member class, so the simple name of Outer$Mixed is Mixed.
TEST(Class, RegistrationGivesNameAndSupertypes) {
    Class::registerType<Base>(u"cz.pelnor.velmoria.cls.Base", &Class::of<Object>());
    Class::registerType<Middle>(u"cz.pelnor.velmoria.cls.Middle", &Class::of<Base>());
    Class::registerType<Mixin>(u"cz.pelnor.velmoria.cls.Mixin", nullptr);
    Class::registerType<Mixed>(u"cz.pelnor.velmoria.cls.Outer$Mixed", &Class::of<Base>(), {&Class::of<Mixin>()});
    EXPECT_EQ(Class::forName(u"cz.pelnor.velmoria.cls.Middle"), &Class::of<Middle>());
    EXPECT_EQ(Class::of<Middle>().getSimpleName(), u"Middle");
    EXPECT_EQ(Class::of<Mixed>().getSimpleName(), u"Mixed");
    EXPECT_TRUE(Class::of<Mixed>().isMemberClass());
    EXPECT_EQ(Class::of<Middle>().getSuperclass(), &Class::of<Base>());
    ASSERT_EQ(Class::of<Mixed>().getInterfaces().size(), 1u);

    struct Case {
        const Class* type;
        const Class* other;
        bool expected;
    };
    // Each row asks whether a variable of the first type can hold a value of the second, answered
    // from registered supertypes, inherited ones included. Object accepts Mixin although Mixin was
    // registered without a superclass.
    const Case cases[] = {
        {&Class::of<Base>(), &Class::of<Middle>(), true},
        {&Class::of<Middle>(), &Class::of<Base>(), false},
        {&Class::of<Mixin>(), &Class::of<Mixed>(), true},
        {&Class::of<Mixin>(), &Class::of<Middle>(), false},
        {&Class::of<Object>(), &Class::of<Mixin>(), true},
        // Leaf is not registered: its supertypes are unknown to assignability.
        {&Class::of<Base>(), &Class::of<Leaf>(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type->getName() + u" <- " + c.other->getName()).toUtf8());
        EXPECT_EQ(c.type->isAssignableFrom(*c.other), c.expected);
    }
}

TEST(Class, InstanceTestsUseTheDynamicType) {
    Leaf leaf;
    Mixed mixed;
    Unrelated other;
    // Object types test by dynamic_cast, registered or not.
    EXPECT_TRUE(Class::of<Base>().isInstance(&leaf));
    // Leaf counts as an instance here, while isAssignableFrom knows nothing of its supertypes,
    // since dynamic_cast follows the real C++ inheritance.
    EXPECT_TRUE(Class::of<Middle>().isInstance(&leaf));
    EXPECT_FALSE(Class::of<Middle>().isInstance(&other));
    // Null is an instance of no type and gives false, not an error.
    EXPECT_FALSE(Class::of<Base>().isInstance(nullptr));
    // Interfaces that are no Objects go through registration.
    Class::registerType<Mixin>(u"cz.pelnor.velmoria.cls.Mixin", nullptr);
    // Registering a type again under its own name is accepted, so this test works alone as well as
    // after the one that registered the same types.
    Class::registerType<Mixed>(u"cz.pelnor.velmoria.cls.Outer$Mixed", &Class::of<Base>(), {&Class::of<Mixin>()});
    EXPECT_TRUE(Class::of<Mixin>().isInstance(&mixed));
    EXPECT_FALSE(Class::of<Mixin>().isInstance(&leaf));
}

// A type has one current name. Registering Renamed a second time withdraws the old name from
// look-up, while the descriptor, and so any pointer to it, stays the same.
TEST(Class, RenamingFreesTheOldNameAndNamesStayUnique) {
    Class::registerType<Renamed>(u"cz.pelnor.velmoria.cls.Old", &Class::of<Object>());
    Class::registerType<Renamed>(u"cz.pelnor.velmoria.cls.New", &Class::of<Object>());
    EXPECT_EQ(Class::forName(u"cz.pelnor.velmoria.cls.Old"), nullptr);
    EXPECT_EQ(Class::forName(u"cz.pelnor.velmoria.cls.New"), &Class::of<Renamed>());
    // Another type under a taken name would make look-up by name ambiguous.
    EXPECT_THROW(Class::registerType<Unrelated>(u"cz.pelnor.velmoria.cls.New", &Class::of<Object>()), ArgumentError);
    // The refused registration must leave both sides alone: the name still leads to its holder,
    // and Unrelated remains unregistered, which the naming test relies on if the tests are
    // repeated or run in another order.
    EXPECT_EQ(Class::forName(u"cz.pelnor.velmoria.cls.New"), &Class::of<Renamed>());
    EXPECT_FALSE(Class::of<Unrelated>().isRegistered());
}

// Primitive C++ types map to the Java primitive names, and std::optional of one maps to the boxed
// class, as a value that may be null. The primitives can be found by name too.
TEST(Class, LanguageTypesHaveTheirPlatformNames) {
    EXPECT_EQ(Class::of<Object>().getName(), u"java.lang.Object");
    EXPECT_EQ(Class::of<String>().getName(), u"java.lang.String");
    EXPECT_EQ(Class::of<int32_t>().getName(), u"int");
    EXPECT_EQ(Class::of<bool>().getName(), u"boolean");
    EXPECT_EQ(Class::of<std::optional<double>>().getName(), u"java.lang.Double");
    EXPECT_EQ(Class::forName(u"char"), &Class::of<char16_t>());
    EXPECT_EQ(Class::of<Object>().getSuperclass(), nullptr);
    // Error types keep their C++ names for reports.
    EXPECT_EQ(StateError(String(u"x")).getClassName(), u"ruv.StateError");
}

}  // namespace cls
