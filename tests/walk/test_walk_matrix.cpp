// One walk of the full matrix, as scripts/walk.sh asks for it: WALK_LANGUAGE (cs, sk, de),
// WALK_SHAPE (a name of walk::SHAPES), WALK_PROFILES (a number), every game at every
// difficulty unless WALK_EASY_ONLY is set, the places and the games unless WALK_PART
// says one (games, places), by the mouse's events with WALK_MOUSE. Without WALK_LANGUAGE
// it is skipped: CI walks its part in test_walk_de, test_walk_screens_de and
// test_walk_games_de.
#include "tests/walk/walk.h"

namespace velmoria::walk {
namespace {

TEST_F(WalkTest, TheWalkScriptsWalkIsInItsLanguageShapeAndProfiles) {
    const char* language = std::getenv("WALK_LANGUAGE");
    if (!language) GTEST_SKIP() << "scripts/walk.sh runs this one";
    const std::string l = language;
    const ruv::data::Locale locale = l == "cs" ? ruv::data::Locale(u"cs", u"CZ")
                                     : l == "sk" ? ruv::data::Locale(u"sk", u"SK")
                                                 : ruv::data::Locale(u"de", u"DE");
    ASSERT_TRUE(l == "cs" || l == "sk" || l == "de") << l;
    const char* shapeName = std::getenv("WALK_SHAPE");
    const Shape* shape = &SHAPES[0];
    for (const Shape& s : SHAPES)
        if (shapeName && std::string(shapeName) == s.name) shape = &s;
    ASSERT_TRUE(!shapeName || std::string(shapeName) == shape->name) << "no shape " << shapeName;
    const char* count = std::getenv("WALK_PROFILES");
    Plan plan{locale, *shape, count ? std::max(1, std::atoi(count)) : 8, std::getenv("WALK_EASY_ONLY") == nullptr};
    // WALK_PART=games: the games alone (the sweeps of scripts/walk.sh --games).
    if (const char* part = std::getenv("WALK_PART"); part && std::string(part) == "games") plan.places = false;
    if (const char* part = std::getenv("WALK_PART"); part && std::string(part) == "places") plan.games = false;
    // WALK_MOUSE=1: every tap and drag as the mouse's SDL events.
    plan.mouse = std::getenv("WALK_MOUSE") != nullptr;
    walk(plan);
}

}  // namespace
}  // namespace velmoria::walk
