// The name rule: the first group of "(\w+)game" / "(\w+)screen" over the lower-cased
// registered dotted name, and the seed source.
#include "tests/framework/framework_test_support.h"

namespace velmoria::test {
namespace {

// A row feeds the registered name with its capitals and expects lower case, so it checks the
// lower-casing too. The group needs a word character before the suffix and a dot is none: in
// "cz.pelnor.velmoria.screen.office.OfficeMenuScreen" the package segment "screen" gives nothing,
// and the match comes from the last segment as "officemenu".
struct NameCase {
    const char16_t* dotted;
    const char16_t* suffix;
    const char16_t* expected;  // null: no match
};

// The thirteen games as registered, and the screens of the examples.
const NameCase kNames[] = {
    {u"cz.pelnor.velmoria.game.games.attention.AttentionGame", u"game", u"attention"},
    {u"cz.pelnor.velmoria.game.games.safe.SafeGame", u"game", u"safe"},
    {u"cz.pelnor.velmoria.game.games.runes.RunesGame", u"game", u"runes"},
    {u"cz.pelnor.velmoria.game.games.protocol.ProtocolGame", u"game", u"protocol"},
    {u"cz.pelnor.velmoria.game.games.memory.MemoryGame", u"game", u"memory"},
    {u"cz.pelnor.velmoria.game.games.robbery.RobberyGame", u"game", u"robbery"},
    {u"cz.pelnor.velmoria.game.games.crimescene.CrimeSceneGame", u"game", u"crimescene"},
    {u"cz.pelnor.velmoria.game.games.shootingrange.ShootingRangeGame", u"game", u"shootingrange"},
    {u"cz.pelnor.velmoria.game.games.nightwatch.NightWatchGame", u"game", u"nightwatch"},
    {u"cz.pelnor.velmoria.game.games.kidnapping.KidnappingGame", u"game", u"kidnapping"},
    {u"cz.pelnor.velmoria.game.games.inthedarkness.DaZozUvodudadGame", u"game", u"dazozuvodudad"},
    {u"cz.pelnor.velmoria.game.games.pursuit.PursuitGame", u"game", u"pursuit"},
    {u"cz.pelnor.velmoria.game.games.onthetrail.OnTheTrailGame", u"game", u"onthetrail"},
    // A package segment with "game" after a word character names the game after it.
    {u"cz.pelnor.velmoria.game.games.memory_game.MemoryGame", u"game", u"memory_"},
    {u"cz.pelnor.velmoria.screen.about.AboutScreen", u"screen", u"about"},
    {u"cz.pelnor.velmoria.screen.office.OfficeMenuScreen", u"screen", u"officemenu"},
    {u"cz.pelnor.velmoria.screen.halloffame.HallOfFameScreen", u"screen", u"halloffame"},
    {u"cz.pelnor.velmoria.screen.LoaderScreen", u"screen", u"loader"},
    // Games never match the screen rule; a bare suffix has no group.
    {u"cz.pelnor.velmoria.game.games.crimescene.CrimeSceneGame", u"screen", nullptr},
    {u"cz.pelnor.velmoria.Game", u"game", nullptr},
    {u"screen", u"screen", nullptr},
};

TEST(NameRule, TableOfClassNames) {
    for (const NameCase& c : kNames) {
        // No match is an empty optional here, not an error; the two prepare functions tested below
        // turn it into an exception.
        std::optional<String> name = AbstractVelmoriaScreen::matchName(String(c.dotted), c.suffix);
        if (!c.expected) {
            EXPECT_FALSE(name.has_value()) << String(c.dotted).toUtf8();
        } else {
            // An assertion, as the next line dereferences the optional. It leaves the whole test,
            // so rows after a missing match are not tried.
            ASSERT_TRUE(name.has_value()) << String(c.dotted).toUtf8();
            EXPECT_EQ(name->toUtf8(), String(c.expected).toUtf8()) << String(c.dotted).toUtf8();
        }
    }
}

// The name comes from the registered dotted name and not from the C++ type: ProbeGame yields
// "dazozuvodudad".
TEST(NameRule, RegisteredClassesAndTheirPaths) {
    registerProbeClasses();
    EXPECT_EQ(AbstractVelmoriaGame::prepareGameName(ruv::Class::of<ProbeGame>()).toUtf8(), "dazozuvodudad");
    EXPECT_EQ(AbstractVelmoriaScreen::prepareScreenName(ruv::Class::of<ProbeScreen>()).toUtf8(), "probe");
    try {
        // The expected message ends with the lower-cased dotted name, the text the pattern was run
        // on.
        AbstractVelmoriaScreen::prepareScreenName(ruv::Class::of<Nameless>());
        FAIL() << "no error";
    } catch (const ruv::RuntimeError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "Invalid screen class name! cz.pelnor.velmoria.other.nameless");
    }
    // A screen's name put to the game rule: "game" stands nowhere in it, so there is no group to
    // take.
    try {
        AbstractVelmoriaGame::prepareGameName(ruv::Class::of<ProbeScreen>());
        FAIL() << "no error";
    } catch (const ruv::RuntimeError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "Invalid game class name! cz.pelnor.velmoria.screen.probe.probescreen");
    }
}

// The seed and the clock are static, shared by the tests of this process: cleared first so that no
// earlier seed answers, and cleared again afterwards.
TEST(SeedSource, FixedLaunchOptionAndClock) {
    framework::SeedSource::fix(std::nullopt);
    framework::SeedSource::setWallClock([] { return int64_t{1234567}; });
    // With the option set in the environment the seed need not come from the clock, so this check
    // is left out.
    if (!std::getenv(framework::SeedSource::LAUNCH_OPTION)) {
        EXPECT_EQ(framework::SeedSource::next(), 1234567);
    }
    framework::SeedSource::fix(42);
    // A fixed seed is not used up: the second call gives 42 again.
    EXPECT_EQ(framework::SeedSource::next(), 42);
    EXPECT_EQ(framework::SeedSource::next(), 42);
    framework::SeedSource::fix(std::nullopt);
    framework::SeedSource::setWallClock(nullptr);

    struct Option {
        const char* text;
        std::optional<int64_t> seed;
    };
    // The whole text must be a number that fits: "4x" gives no seed rather than 4, and
    // 9223372036854775808, one above INT64_MAX, gives none rather than a wrapped or clamped value.
    const Option options[] = {{"42", 42},       {"-7", -7}, {"9223372036854775807", INT64_MAX},
                              {"", std::nullopt}, {"4x", std::nullopt}, {"9223372036854775808", std::nullopt},
                              {nullptr, std::nullopt}};
    for (const Option& o : options)
        EXPECT_EQ(framework::SeedSource::parseLaunchOption(o.text), o.seed) << (o.text ? o.text : "null");
}

}  // namespace
}  // namespace velmoria::test
