// The walk's reading of labels against the generated bundles: which texts a child must
// never see (a key, a missing text, a word of a key's shape that no bundle holds), and
// which are the product's own words or a child's name; its reading of actions still to
// come against those that repeat forever; its logs' names; its check of pictures on the
// product's login; its way to another difficulty after "play again"; and its reading of
// where the protocol's objects lie.
#include "tests/walk/walk.h"

#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"

#include <sstream>

namespace velmoria::walk {
namespace {

TEST(WalkChecks, ALabelShowsAKeyWhenItReadsOneOrAMissingTextOrAKeysShapeNoBundleHolds) {
    const BundleTexts bundles = BundleTexts::read(fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle");
    ASSERT_GT(bundles.keys.size(), 100u) << "the generated bundles";
    ASSERT_TRUE(bundles.keys.count("system_yes"));
    struct Case {
        const char* text;
        const char* language;
        bool fault;
    };
    const Case cases[] = {
        {"system_yes", "de", true},                 // a key as it stands
        {"Drücke system_yes!", "de", true},         // a key among the words
        {"???game_safe_title???", "cs", true},      // what the bundle gives for a missing key
        {"user_logout_message", "sk", true},        // a key's shape no bundle holds
        {"Ja", "de", false},                        // system_yes in German
        {"Ano", "cs", false},
        {"Bartholomeusina", "de", false},           // a child's name
        {"Ema2", "cs", false},
        {"2/3", "sk", false},
        {"", "de", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!bundles.keyIn(c.text, c.language).empty(), c.fault) << c.text << " in " << c.language;
}

// A label of another language's bundle that its own lacks is found, whole or as a line
// of a label of several; a text both hold, a child's name or a number is not.
TEST(WalkChecks, ALabelIsOfAnotherLanguageWhenOnlyThatLanguagesBundleHoldsIt) {
    const BundleTexts bundles = BundleTexts::read(fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle");
    ASSERT_TRUE(bundles.wordings.at("cs").count("Ano") && bundles.wordings.at("de").count("Ja")) << "system_yes in the bundles";
    ASSERT_TRUE(bundles.wordings.at("sk").count("Áno"));
    struct Case {
        const char* text;
        const char* language;
        const char* other;
    };
    const Case cases[] = {
        {"Ano", "de", "cs"},         // a Czech yes in the German product
        {"Ja", "de", ""},
        {"Áno", "cs", "sk"},         // Slovak in the Czech one, close as the two are
        {"Ja\nAno", "de", "cs"},     // a line of a label of several
        {"Ano\nJa", "de", "cs"},
        {"Ema2", "cs", ""},
        {"12", "sk", ""},
        {"", "de", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(bundles.otherLanguageOf(c.text, c.language), c.other) << c.text << " in " << c.language;
}

TEST(WalkChecks, TheKnownFaultsAreReadAsCheckWhereAndTheIssuesWords) {
    std::istringstream sample("# a comment\n\ndrop not taken | form > pen |  the pen does not sign \nno bars here\n");
    const std::vector<KnownFault> read = readKnownFaults(sample);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].check, "drop not taken");
    EXPECT_EQ(read[0].where, "form > pen");
    EXPECT_EQ(read[0].words, "the pen does not sign");
    // The list the walk reads (empty while no fault is known) is there and well formed.
    ASSERT_TRUE(fs::exists(knownFaultsFile())) << knownFaultsFile();
    for (const KnownFault& k : readKnownFaults()) {
        EXPECT_FALSE(k.check.empty());
        EXPECT_FALSE(k.where.empty()) << k.check << ": an empty place would exempt every fault of its check";
        EXPECT_FALSE(k.words.empty()) << k.check << " | " << k.where;
    }
}

// CI's walks run side by side in one language, shape and number of profiles: each
// writes the log its failure names for a replay, and no other writes over it.
TEST(WalkChecks, WalksSideBySideEachKeepTheirOwnLog) {
    const char* tests[] = {"TheLoginFormOfficeAndMainMenuInGermanAtFourToThreeWithEightProfiles",
                           "TheScreensAndGamePagesInGermanAtFourToThreeWithEightProfiles",
                           "EveryGameAtEasyInGermanAtFourToThreeWithEightProfiles", "TheLoginInGermanWithOneProfile"};
    std::set<std::string> files;
    for (const char* test : tests) {
        const std::string file = walkLogFileName(test, "de_4:3_8");
        EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_'; }))
            << file;
        files.insert(file);
    }
    EXPECT_EQ(files.size(), std::size(tests)) << "two walks write one log";
}

// A rest waits for what will end and not for what repeats forever: each action on an
// actor of a group, read before and after a second of the stage's time.
TEST(WalkChecks, ARestWaitsForActionsThatEndAndNotForThoseThatRepeatForever) {
    using A = ruv::scene2d::actions::Actions;
    using Make = std::function<Ref<ruv::scene2d::Action>()>;
    struct Case {
        const char* what;
        Make action;
        bool changingAtFirst, changingASecondOn;
    };
    auto swing = [] { return A::forever(A::sequence(A::moveBy(40, 0, 0.25f), A::moveBy(-40, 0, 0.25f))); };
    const Case cases[] = {
        {"a move", [] { return A::moveBy(10, 0, 0.5f); }, true, false},
        {"a move of two seconds", [] { return A::moveBy(10, 0, 2); }, true, true},
        {"a swing forever", swing, false, false},
        {"a hand turning forever", [] { return A::forever(A::rotateBy(-360, 1)); }, false, false},
        {"three swings", [] { return A::repeat(3, A::sequence(A::moveBy(4, 0, 0.25f), A::moveBy(-4, 0, 0.25f))); }, true,
         true},
        {"a fade, then a swing forever", [swing] { return A::sequence(A::fadeIn(0.5f), swing()); }, true, false},
        {"a swing forever, then a fade never reached", [swing] { return A::sequence(swing(), A::fadeIn(0.5f)); }, false,
         false},
        {"a fade beside a swing forever", [swing] { return A::parallel(A::fadeIn(0.5f), swing()); }, true, false},
        {"a long fade beside a swing forever", [swing] { return A::parallel(A::fadeIn(2), swing()); }, true, true},
        {"a delay, then a swing forever", [swing] { return A::delay(0.5f, swing()); }, true, false},
        {"a swing forever at double speed", [swing] { return A::timeScale(2, swing()); }, false, false},
        {"a glow forever after a wait", [] { return A::forever(A::sequence(A::fadeIn(0.2f), A::delay(0.3f), A::fadeOut(0.2f))); },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto group = make<ruv::scene2d::Group>();
        auto actor = make<ruv::scene2d::Actor>();
        group->addActor(actor);
        actor->addAction(c.action());
        group->act(1.0f / 30);
        EXPECT_EQ(changing(*group), c.changingAtFirst);
        for (int i = 0; i < 30; ++i) group->act(1.0f / 30);
        EXPECT_EQ(changing(*group), c.changingASecondOn);
        EXPECT_EQ(firstChanging(*group), c.changingASecondOn ? actor.get() : nullptr);
    }
}

// The pictures' check on the product's login: a control with a listener that draws
// nothing is found, though it shares its frame with one beside it that draws (the check
// hides the controls that lie apart together), and nothing else of the login is faulted.
TEST_F(WalkTest, ThePicturesCheckFindsAControlThatDrawsNothingBesideOneThatDraws) {
    bundles = BundleTexts::read(fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle");
    ASSERT_TRUE(start(ruv::data::Locale(u"de", u"DE"), TABLET)) << "the product starts";
    ASSERT_NO_FATAL_FAILURE(makeProfiles(1));
    ASSERT_TRUE(toLogin());
    ruv::scene2d::Stage& stage = *applicationStage();
    auto* source = findShown<ruv::ui::Image>(*stage.getRoot(), [](ruv::ui::Image& i) { return i.getDrawable() != nullptr; });
    ASSERT_NE(source, nullptr) << "a picture of the login";
    auto drawing = make<ruv::ui::Image>(source->getDrawable());
    auto blank = make<ruv::ui::Image>();
    drawing->setName(String(u"drawing"));
    blank->setName(String(u"blank"));
    drawing->setBounds(40, 40, 60, 60);
    blank->setBounds(140, 40, 60, 60);
    drawing->addListener(make<ruv::scene2d::utils::ClickListener>());
    blank->addListener(make<ruv::scene2d::utils::ClickListener>());
    stage.addActor(drawing);
    stage.addActor(blank);
    step(2);
    EXPECT_NONFATAL_FAILURE(checkPictures(), "\"blank\"");
    drawing->remove();
    blank->remove();
}

// The table of outcomes finds a control's entry by its place and its id (a name with a
// slash in it, a game's row, a family of places), a dialog button by its text in the
// language shown; a control it lacks and an outcome not met each fail the walk.
TEST_F(WalkTest, TheTableGivesEachControlItsOutcomeAndTheWalkFailsWhereNoneOrAnotherHappened) {
    bundles = BundleTexts::read(fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle");
    ASSERT_TRUE(start(ruv::data::Locale(u"de", u"DE"), TABLET)) << "the product starts";
    ASSERT_NO_FATAL_FAILURE(makeProfiles(1));
    ASSERT_TRUE(toLogin());
    struct Case {
        Played played;
        const char* entry;  // the entry's place and what, or "" for none
    };
    const std::string rows = "app/Group#1/MenuController#0/MainMenu#1/Group#0/Container#1/Table#0/Container#1/ScrollPaneWithBars#0/VerticalGroup#0/";
    const Case cases[] = {
        {{"main menu", "app/Group#1/MenuController#0/MainMenu#1/Group#1/\"open/close menu button\"", "", false, ""}, "main menu: the menu's button"},
        {{"main menu", rows + "\"Abmelden\"", "Abmelden", false, ""}, "main menu: the logout row"},
        {{"main menu", rows + "\"Odhlásit\"", "Odhlásit", false, ""}, ""},
        {{"main menu games", rows + "VerticalGroup#1/\"ROBBERY\"", "Der Raub", false, ""}, "main menu games: a game's row"},
        {{"main menu", "", "Ja", true, "logout dialog"}, "main menu: the logout question's yes"},
        {{"main menu", "", "Ano", true, "logout dialog"}, ""},
        {{"statistics", "screen/\"content\"/Group#10/\"RUNES\"", "Die Runen", false, ""}, "statistics: a game's row"},
        {{"game page ROBBERY", "screen/GamePageGroup#0/\"start button\"", "", false, ""}, "game page: the start button"},
        {{"game page ROBBERY", "back key", "", false, ""}, "game page: the back key"},
        {{"game ROBBERY EASY", "back key", "", false, ""}, "game: the back key"},
        {{"game ROBBERY EASY", "result dialog", "Fertig", true, "victory dialog"}, "game: the result's finish"},
        {{"encyclopedia", "screen/Table#0/\"made up\"", "", false, ""}, ""},
    };
    for (const Case& c : cases) {
        std::string found;
        for (const Expected& e : expectations())
            if (e.ofPlace(c.played.place) && e.matches(c.played)) {
                found = e.place + ": " + e.what;
                break;
            }
        EXPECT_EQ(found, c.entry) << c.played.place << " > " << c.played.id << " \"" << c.played.label << "\"";
    }
    // At the login: the back key, by design, leaves what shows as it was; a control of no
    // entry fails, and so does an outcome the step did not have.
    const Seen before = see();
    judge({"login", "back key", "", false, ""}, false, before);
    EXPECT_NONFATAL_FAILURE(judge({"login", "screen/\"made up\"", "", false, ""}, false, before),
                            "control without an expected outcome");
    Seen earlier = before;
    earlier.labels.insert("a label gone since");
    EXPECT_NONFATAL_FAILURE(judge({"login", "back key", "", false, ""}, false, earlier), "the step did not do what it must");
    EXPECT_NONFATAL_FAILURE(judge({"login", "app/Group#1/MenuController#0/UserMenu#2/Group#0/Container#1/Container#0/ScrollPaneWithBars#0/VerticalGroup#0/\"new user button\"", "", false, ""}, false, before),
                            "must: leads to PanoramaScreen");
}

// A child who pressed the result dialog's "play again" and wants another difficulty
// leaves the replay, loading or running, for the game's page and chooses there: the
// memory of the medium difficulty after the easy one's replay becomes playable and ends
// in its result dialog, finished back to its page, with nothing the walk's checks fault
// on the way.
// One child in German at 4:3, logged in at the office, for a game's walk.
class WalkGameTest : public WalkTest {
protected:
    void SetUp() override {
        WalkTest::SetUp();
        bundles = BundleTexts::read(fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle");
        ASSERT_TRUE(start(ruv::data::Locale(u"de", u"DE"), TABLET)) << "the product starts";
        ASSERT_NO_FATAL_FAILURE(makeProfiles(1));
        ASSERT_TRUE(toLogin());
        ASSERT_TRUE(logIn());
    }
};

TEST_F(WalkGameTest, AfterPlayAgainAnotherDifficultyIsReachedByTheGamesPage) {
    walkGame(framework::GameDefinition::MEMORY_GAME, GameDifficulty::EASY);
    ASSERT_NE(dynamic_cast<games::memory::MemoryGame*>(app::VelmoriaApplication::getActualScreen().get()), nullptr)
        << "the easy game's replay";
    walkGame(framework::GameDefinition::MEMORY_GAME, GameDifficulty::MEDIUM);
    // The medium game finished (the walk's later results finish): its page is shown, and
    // the child's record holds the medium game last, ended.
    auto* page = dynamic_cast<screens::gamemenu::GamePageScreen*>(app::VelmoriaApplication::getActualScreen().get());
    ASSERT_NE(page, nullptr) << lookingAt();
    EXPECT_EQ(&page->getGameDefinition(), &framework::GameDefinition::MEMORY_GAME);
    const auto played = model::db::GameDAO::getGamesForUserAndDefinition(*profiles.front()->getId(),
                                                                         framework::GameDefinition::MEMORY_GAME.getGameNumber());
    ASSERT_FALSE(played.empty());
    const Ref<model::Game>& last = *std::max_element(played.begin(), played.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    EXPECT_EQ(last->getGameDifficulty(), GameDifficulty::MEDIUM.getDifficultyNumber());
}

// The protocol's bonus room has an object fixed on its small table (in the room, held
// by the table) and four cards in a strip that shows three (the fourth off the stage
// until the strip's arrows bring it in): neither is astray after a card's drop.
TEST_F(WalkGameTest, AProtocolObjectOnFurnitureOrACardBeyondTheStripsThreeIsInItsPlace) {
    // The bonus opens after the hard game won (tests/walk/walk.h, unlockBonus).
    walkGame(framework::GameDefinition::PROTOCOL, GameDifficulty::HARD);
    walkGame(framework::GameDefinition::PROTOCOL, GameDifficulty::BONUS);
}

}  // namespace
}  // namespace velmoria::walk
