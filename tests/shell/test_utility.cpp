// Application utilities: screens built only from registered classes with exactly
// matching parameter types, the checksum text, dotted asset paths.

#include "app/shell/Utility.h"
#include "tests/shell/fake_screen.h"
#include "tests/shell/shell_test_support.h"

#include "engine/utils/reflect/Define.h"

#include <gtest/gtest.h>

namespace velmoria::shell::test_utility {
namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;
namespace reflect = ruv::utils::reflect;

// A supertype and its subtype, used to show that a Dog does not satisfy a constructor registered
// for Animal.
struct Animal : ruv::Object {};
struct Dog : Animal {};

struct PlainScreen : test::FakeScreenBase {};
struct DogScreen : test::FakeScreenBase {
    // Keeps its parameter so that a test can see which object reached the constructor.
    explicit DogScreen(Ref<Dog> d) : dog(std::move(d)) {}
    Ref<Dog> dog;
};
// C++ itself would accept a Dog here; the refusal comes from the lookup by exact type.
struct AnimalScreen : test::FakeScreenBase {
    explicit AnimalScreen(Ref<Animal>) {}
};
// Its constructor is found but throws, which must end as a null screen with an error line and not
// as an exception in the caller.
struct BrokenScreen : test::FakeScreenBase {
    BrokenScreen() { throw ruv::StateError(String(u"no atlas")); }
};
// Has the same base as the others and is known to reflection, but is not registered. Registration
// alone decides what may be built.
struct NotAScreen : test::FakeScreenBase {};

class UtilityTest : public ::testing::Test {
protected:
    // Runs once for the suite, since the registries are static. A class is defined before it is
    // registered as a screen.
    static void SetUpTestSuite() {
        reflect::define<Animal>(u"test.util.Animal");
        // The base is declared, so the refused Animal constructor is down to exact matching and
        // not to an unknown relation.
        reflect::define<Dog>(u"test.util.Dog").base<Animal>();
        reflect::define<PlainScreen>(u"test.util.PlainScreen");
        reflect::define<DogScreen>(u"test.util.DogScreen");
        reflect::define<AnimalScreen>(u"test.util.AnimalScreen");
        reflect::define<BrokenScreen>(u"test.util.BrokenScreen");
        reflect::define<NotAScreen>(u"test.util.NotAScreen");
        Utility::registerScreen<PlainScreen>();
        // The screen class comes first, then the parameter types of its constructor in order.
        Utility::registerScreen<DogScreen, Dog>();
        Utility::registerScreen<AnimalScreen, Animal>();
        Utility::registerScreen<BrokenScreen>();
    }
    void SetUp() override { ruv::backend::Ruv::app = app.get(); }
    void TearDown() override { ruv::backend::Ruv::app = nullptr; }
    Ref<test::RecordingApplication> app = make<test::RecordingApplication>();
};

TEST_F(UtilityTest, BuildsOnlyExactConstructorsOfRegisteredScreens) {
    auto dog = make<Dog>();
    // The error text may be any part of the logged line; it is null for rows that build a screen,
    // where it is not read.
    struct Case {
        const char* name;
        const ruv::Class* cls;
        Utility::Parameters params;
        bool built;
        const char* errorLine;
    } cases[] = {
        {"no parameters", &ruv::Class::of<PlainScreen>(), {}, true, nullptr},
        {"exact type", &ruv::Class::of<DogScreen>(), {dog}, true, nullptr},
        {"supertype constructor is not found", &ruv::Class::of<AnimalScreen>(), {dog}, false,
         "[error] Utility: Cannot instantiate screen class: class test.util.AnimalScreen for parameters: "
         "[class test.util.Dog]"},
        {"extra parameter", &ruv::Class::of<PlainScreen>(), {dog}, false, "for parameters: [class test.util.Dog]"},
        {"failing constructor", &ruv::Class::of<BrokenScreen>(), {}, false,
         "Cannot instantiate screen class: class test.util.BrokenScreen for parameters: []"},
        {"unregistered class", &ruv::Class::of<NotAScreen>(), {}, false, "class test.util.NotAScreen"},
        {"no class", nullptr, {}, false, "Cannot instantiate screen class: null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->clearLines();
        Ref<IVelmoriaScreen> s = Utility::getScreenForScreenClass(c.cls, nullptr, c.params);
        EXPECT_EQ(s != nullptr, c.built);
        if (c.built) {
            EXPECT_EQ(&s->getClass(), c.cls);
            // A successful build logs nothing at all.
            EXPECT_TRUE(app->lines().empty());
        } else {
            // Fatal, because the next check reads the first line. A missing constructor, a
            // throwing one, an unregistered class and a null class each give exactly one line.
            ASSERT_EQ(app->lines().size(), 1u);
            EXPECT_NE(app->lines()[0].find(c.errorLine), std::string::npos) << app->lines()[0];
        }
    }
    auto built = Utility::getScreenForScreenClass(&ruv::Class::of<DogScreen>(), nullptr, {dog});
    // The cast relies on the class check in the table above.
    EXPECT_EQ(static_cast<DogScreen*>(built.get())->dog, dog);
}

TEST_F(UtilityTest, InitialStateAndStoredNames) {
    auto state = make<ScreenState>();
    state->put(String(u"page"), String(u"3"));
    auto s = Utility::getScreenForScreenClass(&ruv::Class::of<PlainScreen>(), state, {});
    EXPECT_EQ(static_cast<PlainScreen*>(s.get())->initialState, state);
    // A stored name finds only a registered screen class.
    EXPECT_EQ(Utility::findScreenClass(String(u"test.util.PlainScreen")), &ruv::Class::of<PlainScreen>());
    // Dog is known to reflection but is no screen, so a stored name cannot bring up arbitrary
    // classes.
    EXPECT_EQ(Utility::findScreenClass(String(u"test.util.Dog")), nullptr);
    EXPECT_EQ(Utility::findScreenClass(String(u"test.util.NotAScreen")), nullptr);
    EXPECT_EQ(Utility::findScreenClass(String()), nullptr);
}

TEST_F(UtilityTest, ChecksumText) {
    // Spaces around an entry are dropped: " cs:bb22 " gives the key "cs" and the value "bb22".
    auto map = Utility::createChecksumMapFromString(String(u"sk:aa11, cs:bb22 ,de:cc33"));
    ASSERT_TRUE(map);
    std::vector<std::string> keys;
    // The keys keep the order of the text, sk before cs, and are not sorted.
    for (int32_t i = 0; i < map->size; i++) keys.push_back(map->orderedKeys().get(i).toUtf8());
    EXPECT_EQ(keys, (std::vector<std::string>{"sk", "cs", "de"}));
    EXPECT_EQ(map->get(String(u"cs")), String(u"bb22"));
    EXPECT_EQ(Utility::createChecksumMapFromString(String()), nullptr);
    // Among the rejected texts are an empty entry between commas, a second colon, a missing colon
    // and a repeated key. None of them gives a partial map.
    for (const char16_t* bad : {u"", u"sk:a,,cs:b", u"sk:a:b", u"sk", u"sk:a,sk:b"}) {
        SCOPED_TRACE(String(bad).toUtf8());
        EXPECT_THROW(Utility::createChecksumMapFromString(String(bad)), ruv::ArgumentError);
    }
    EXPECT_EQ(Utility::transformLocalAssetsPath(String(u"ui/screens/office")), String(u"ui.screens.office"));
}

}  // namespace
}  // namespace velmoria::shell::test_utility
