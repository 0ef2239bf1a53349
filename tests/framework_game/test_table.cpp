// The table of games: number order, lookups by number and by screen class (resolved
// from registered names, unregistered games skipped), the name rule over the screen
// class names, and the menu action on the bus.
#include "app/framework/table/GameDefinition.h"
#include "app/framework/table/INumberComparator.h"
#include "app/shell/Utility.h"
#include "app/shell/bus/Handler.h"
#include "app/velmoria/Velmoria.h"
#include "engine/utils/reflect/Define.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <random>
#include <regex>

namespace test_table {

using velmoria::framework::GameDefinition;
using velmoria::framework::INumberComparator;
namespace reflect = ruv::utils::reflect;

// Index i must hold number i + 1, so the numbers run from 1 to 13 with no gap and no duplicate. A
// new game changes the count here, and the edge values 13 and 14 in LookupByNumber with it.
TEST(GameTable, RowsAreInNumberOrderAndSortByNumber) {
    const auto& rows = GameDefinition::values();
    ASSERT_EQ(rows.size(), 13u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->getGameNumber(), static_cast<int32_t>(i) + 1);
        // A row repeats the number and name of the model definition it wraps, and the two must not
        // drift apart.
        EXPECT_EQ(rows[i]->number(), rows[i]->getModelGameDefinition().number());
        EXPECT_EQ(rows[i]->name(), rows[i]->getModelGameDefinition().name());
    }
    EXPECT_EQ(GameDefinition::getSortedGameDefinitionList(), rows);

    // Shuffled rows sort back; the comparator answers "equal" for one row, so it is a
    // valid sort predicate.
    std::vector<const GameDefinition*> shuffled(rows.begin(), rows.end());
    // The fixed seed gives the same shuffles on each run with the same library, so a failing round
    // can be repeated.
    std::mt19937 engine(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(shuffled.begin(), shuffled.end(), engine);
        // The comparator object takes row pointers and answers "comes before", while the static
        // compare() below takes references and answers -1, 0 or 1.
        std::sort(shuffled.begin(), shuffled.end(), INumberComparator());
        ASSERT_EQ(shuffled, rows);
    }
    EXPECT_EQ(INumberComparator::compare(GameDefinition::SAFE, GameDefinition::SAFE), 0);
    EXPECT_EQ(INumberComparator::compare(GameDefinition::ROBBERY, GameDefinition::SAFE), -1);
    EXPECT_EQ(INumberComparator::compare(GameDefinition::SAFE, GameDefinition::ROBBERY), 1);
    // std::sort needs a predicate that is false for an element against itself; a true answer here
    // would make the sort undefined.
    EXPECT_FALSE(INumberComparator()(&GameDefinition::SAFE, &GameDefinition::SAFE));
}

// 0 and 14 lie just outside the valid range 1 to 13. A number without a row gives null, not an
// exception, so callers have to check the result.
TEST(GameTable, LookupByNumber) {
    struct Case {
        int32_t number;
        const GameDefinition* row;
    };
    for (const Case& c : {Case{0, nullptr}, Case{14, nullptr}, Case{-1, nullptr}, Case{1, &GameDefinition::ROBBERY},
                          Case{6, &GameDefinition::IN_THE_DARKNESS}, Case{13, &GameDefinition::ATTENTION_GAME}})
        EXPECT_EQ(GameDefinition::getGameDefinitionForGameNumber(c.number), c.row) << c.number;
}

// Expected texts and the tutorial flag for a sample of rows. The score texts come in three kinds,
// plain, duration and error, and the average key has the same ending as the score key of its row.
TEST(GameTable, RowFieldsAndResolvers) {
    struct Case {
        const GameDefinition* row;
        const char16_t* title;
        bool tutorial;
        const char16_t* score;
        const char16_t* average;
    };
    const Case cases[] = {
        {&GameDefinition::ROBBERY, u"game_robbery_title", false, u"game_score", u"game_averagescore"},
        {&GameDefinition::PURSUIT, u"game_pursuit_title", false, u"game_score_duration", u"game_averagescore_duration"},
        {&GameDefinition::KIDNAPPING, u"game_kidnapping_title", false, u"game_score_error", u"game_averagescore_error"},
        {&GameDefinition::IN_THE_DARKNESS, u"game_in_the_darkness_title", true, u"game_score_error",
         u"game_averagescore_error"},
        {&GameDefinition::MEMORY_GAME, u"memory_game_title", false, u"game_score_error", u"game_averagescore_error"},
        {&GameDefinition::ATTENTION_GAME, u"attention_game_title", false, u"game_score", u"game_averagescore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row->name().toUtf8());
        EXPECT_EQ(c.row->getMenuTextKey(), ruv::String(c.title));
        EXPECT_EQ(c.row->hasTutorial(), c.tutorial);
        EXPECT_EQ(c.row->getStatisticsScoreDialogText(), ruv::String(c.score));
        EXPECT_EQ(c.row->getStatisticsAverageScoreDialogText(), ruv::String(c.average));
    }
    // Counted over the whole table, so a tutorial flag set on a row outside the sample above is
    // noticed as well.
    int tutorials = 0;
    for (const GameDefinition* row : GameDefinition::values()) {
        tutorials += row->hasTutorial() ? 1 : 0;
        EXPECT_TRUE(row->getDescriptionResource().endsWith(u"_description"));
        // The row hands out its model definition's resolver. Asking for the row's own current
        // version must lead back to that same resolver, and asking with no version gives null.
        EXPECT_EQ(row->getCurrentGameScoreResolver(), row->getModelGameDefinition().getCurrentGameScoreResolver());
        EXPECT_NE(row->getCurrentGameScoreResolver(), nullptr);
        EXPECT_EQ(row->getGameResultResolver(row->getGameScoreResolverVersion()), row->getCurrentGameScoreResolver());
        EXPECT_EQ(row->getGameResultResolver(std::nullopt), nullptr);
        EXPECT_TRUE(row->getIcons().empty());
        EXPECT_EQ(row->getSubmenu(), nullptr);
    }
    // The one tutorial is that of IN_THE_DARKNESS, the sampled row that expects true above.
    EXPECT_EQ(tutorials, 1);
    // The night watch has two rule versions; the row answers the newest.
    EXPECT_EQ(GameDefinition::NIGHT_WATCH.getGameScoreResolverVersion(), 2);
}

// The game name is the first "(\w+)game" match of the lower-cased dotted class name;
// no package segment may end in a word character before "game".
TEST(GameTable, ScreenClassNamesGiveTheGameNames) {
    // The expected text comes from the screen class name and not from the row's constant, so the
    // two may differ, as they do for IN_THE_DARKNESS.
    const std::pair<const GameDefinition*, const char*> expected[] = {
        {&GameDefinition::ROBBERY, "robbery"},
        {&GameDefinition::PURSUIT, "pursuit"},
        {&GameDefinition::KIDNAPPING, "kidnapping"},
        {&GameDefinition::NIGHT_WATCH, "nightwatch"},
        {&GameDefinition::SHOOTING_RANGE, "shootingrange"},
        {&GameDefinition::IN_THE_DARKNESS, "dazozuvodudad"},
        {&GameDefinition::RUNES, "runes"},
        {&GameDefinition::CRIME_SCENE, "crimescene"},
        {&GameDefinition::PROTOCOL, "protocol"},
        {&GameDefinition::SAFE, "safe"},
        {&GameDefinition::ON_THE_TRAIL, "onthetrail"},
        {&GameDefinition::MEMORY_GAME, "memory"},
        {&GameDefinition::ATTENTION_GAME, "attention"},
    };
    // \w does not match a dot and needs at least one character directly before "game". In
    // "velmoria.game.games.robbery.robberygame" the segments "game" and "games" follow a dot and
    // cannot match, so the first match is "robberygame" and group 1 is "robbery".
    const std::regex rule(R"((\w+)game)");
    for (const auto& [row, name] : expected) {
        std::string lower = row->getScreenClassName().toUtf8();
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
        // The match keeps iterators into lower, so lower must stay alive and unchanged until
        // match[1] has been read.
        std::smatch match;
        ASSERT_TRUE(std::regex_search(lower, match, rule)) << lower;
        EXPECT_EQ(match[1].str(), name) << lower;
        EXPECT_TRUE(lower.starts_with("cz.pelnor.velmoria.game.games.")) << lower;
    }
}

// A stand-in screen class under the robbery game's registered name.
struct FakeRobberyGame : ruv::Object {};
// Gets a registered name that belongs to no row, to show that a known class is still not taken for
// a game.
struct NotAGame : ruv::Object {};

// A bus subscriber that stores what it receives. The handlers may run on another thread than the
// test, so they write under the mutex and notify, and the test waits in waitFor() before it looks
// at the lists.
struct Recorder : ruv::Object {
    std::mutex m;
    std::condition_variable cv;
    std::vector<const GameDefinition*> rows;
    std::vector<const ruv::Class*> changes;
    // Holds the transaction of the latest change event; the test compares it by address with FADE.
    const velmoria::app::VelmoriaApplication::ScreenTransaction* transaction = nullptr;
    void onRow(ruv::Ref<GameDefinition> row) {
        std::lock_guard lock(m);
        rows.push_back(row.get());
        cv.notify_all();
    }
    void onChange(ruv::Ref<velmoria::app::Velmoria::ChangeScreenEvent> e) {
        std::lock_guard lock(m);
        changes.push_back(e->getScreen());
        transaction = e->getScreenTransaction();
        cv.notify_all();
    }
    // Returns true once both lists have reached at least the given sizes, and false after ten
    // seconds. The predicate is checked under the lock before sleeping, so events that arrived
    // before the call count too.
    bool waitFor(size_t rowCount, size_t changeCount) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(10),
                           [&] { return rows.size() >= rowCount && changes.size() >= changeCount; });
    }
};

// The order of steps matters: the misses are checked before the robbery name gets a screen class,
// and KIDNAPPING has to stay unregistered in the whole test program, because registrations outlive
// a test.
TEST(GameTable, ScreenClassesResolveFromRegisteredNamesOnly) {
    velmoria::framework::registerGameDefinitionClasses();
    // Not registered as a screen: the row resolves to null and lookups skip it.
    EXPECT_EQ(GameDefinition::KIDNAPPING.getScreenClass(), nullptr);
    EXPECT_EQ(GameDefinition::getGameDefinitionForClass(nullptr), nullptr);
    reflect::define<NotAGame>(u"cz.pelnor.velmoria.office.NotAGameScreen");
    EXPECT_EQ(GameDefinition::getGameDefinitionForClass(&ruv::Class::of<NotAGame>()), nullptr);

    // The probe-game tests of this program may have registered the name already.
    const ruv::Class* robbery = ruv::Class::forName(u"cz.pelnor.velmoria.game.games.robbery.RobberyGame");
    // If the name is taken, the class already registered is used, so the expectations below
    // compare with robbery and not with FakeRobberyGame.
    if (!robbery) {
        reflect::define<FakeRobberyGame>(u"cz.pelnor.velmoria.game.games.robbery.RobberyGame");
        // The constructor may return null because this test needs the class only as a registered
        // key.
        velmoria::shell::Utility::registerScreenConstructor(ruv::Class::of<FakeRobberyGame>(), {},
                                                            [](const auto&) { return nullptr; });
        robbery = &ruv::Class::of<FakeRobberyGame>();
    }
    EXPECT_EQ(GameDefinition::ROBBERY.getScreenClass(), robbery);
    EXPECT_EQ(GameDefinition::getGameDefinitionForClass(robbery), &GameDefinition::ROBBERY);
    // Registering one game must not make another one resolve.
    EXPECT_EQ(GameDefinition::KIDNAPPING.getScreenClass(), nullptr);

    // The menu action: the row is announced, then the change to its game (no game is
    // shown). A game that is not registered is announced without a change.
    reflect::define<Recorder>(u"test.table.Recorder")
        .method(u"onRow", &Recorder::onRow, reflect::Modifier::Public, {velmoria::shell::bus::handler()})
        .method(u"onChange", &Recorder::onChange, reflect::Modifier::Public, {velmoria::shell::bus::handler()});
    auto recorder = ruv::make<Recorder>();
    auto& bus = velmoria::shell::bus::ApplicationBus::getInstance();
    bus.subscribe(recorder);
    GameDefinition::ROBBERY.performAction();
    // Waiting here keeps the two actions apart, so the order of the recorded rows is fixed.
    ASSERT_TRUE(recorder->waitFor(1, 1));
    GameDefinition::KIDNAPPING.performAction();
    ASSERT_TRUE(recorder->waitFor(2, 1));
    // waitFor(2, 1) is satisfied as soon as the second row arrives. The pause gives a wrongly sent
    // change for KIDNAPPING time to show up in the list.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bus.unsubscribe(recorder);
    // The lists are shared with the handlers, so they are read under the same mutex.
    std::lock_guard lock(recorder->m);
    EXPECT_EQ(recorder->rows, (std::vector<const GameDefinition*>{&GameDefinition::ROBBERY, &GameDefinition::KIDNAPPING}));
    EXPECT_EQ(recorder->changes, (std::vector<const ruv::Class*>{robbery}));
    EXPECT_EQ(recorder->transaction, &velmoria::app::VelmoriaApplication::ScreenTransaction::FADE);
}

}  // namespace test_table
