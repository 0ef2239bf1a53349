// The statistics screen on the harness with the sample pack: the first game with
// results, saved state and its fallbacks, the card file's carousel, difficulties and
// style, the graph-ready steps and the point bubble.
#include "app/framework/table/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/screens/screen/statistics/StatisticsModule.h"
#include "app/screens/screen/statistics/StatisticsScreen.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/widgets/Switch.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/ui/Image.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Container.h"
#include "engine/ui/Stack.h"
#include "engine/ui/Table.h"
#include "engine/ui/HorizontalGroup.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/VerticalGroup.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "app/model/db/VelmoriaStorage.h"
#include "tests/content/content_screen_support.h"
#include "tests/support/ErrorLines.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmoria::test::content::test_statistics_screen {
namespace {

using framework::GameDefinition;
using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::String;
using screens::statistics::GraphStyle;
using screens::statistics::StatisticsScreen;
using State = framework::AbstractVelmoriaScreen::State;

constexpr int32_t TRAIL = 11;
const char16_t* const TRAIL_KEY = u"correct_pos";

class StatisticsScreenTest : public ContentScreenTest {
protected:
    void SetUp() override {
        ContentScreenTest::SetUp();
        screens::statistics::registerStatisticsClasses();
    }
    Ref<StatisticsScreen> open(const State& state = {}) {
        auto screen = ruv::make<StatisticsScreen>(loader::AssetsStorageType::INTERNAL);
        screen->setInitialState(state);
        EXPECT_TRUE(host->showVisible(screen, 3000));
        host->settle(2);
        return screen;
    }
    static State paused(StatisticsScreen& screen) {
        State state;
        class Peek : public StatisticsScreen {
        public:
            static void pausedOf(StatisticsScreen& s, State& st) { (s.*(&Peek::screenPaused))(st); }
        };
        Peek::pausedOf(screen, state);
        return state;
    }
    static std::set<std::string> difficulties(const StatisticsScreen& screen) {
        std::set<std::string> out;
        for (const auto* d : screen.getSelectedGameDifficulties()) out.insert(d->name().toUtf8());
        return out;
    }
};

TEST_F(StatisticsScreenTest, AChildWithoutGamesSeesRobberyAtEasyAndAnEmptyNotebook) {
    auto screen = open();
    EXPECT_EQ(screen->getSelectedGameDefinition(), &GameDefinition::ROBBERY);
    EXPECT_EQ(difficulties(*screen), (std::set<std::string>{"EASY"}));
    EXPECT_TRUE(screen->getDifficultyButton(GameDifficulty::EASY)->isChecked());
    ASSERT_NE(screen->getGraphPane(), nullptr);
    EXPECT_TRUE(screen->getGraphPane()->getClickAreas().empty());
    EXPECT_GE(screen->getGraphPane()->getWidth(), 593);
}

TEST_F(StatisticsScreenTest, TheFirstGameWithResultsIsShownInTheTopRowAndItsGraphMovesIn) {
    storeGame(TRAIL, 0, 1711837800, TRAIL_KEY, "3");  // a tutorial game counts for nothing
    storeGame(TRAIL, 3, 1711841400, TRAIL_KEY, "5");
    storeGame(TRAIL, 3, 1711848600, TRAIL_KEY, "7");
    auto screen = open();
    EXPECT_EQ(screen->getSelectedGameDefinition(), &GameDefinition::ON_THE_TRAIL);
    EXPECT_EQ(difficulties(*screen), (std::set<std::string>{"HARD"}));
    ASSERT_TRUE(stepped(u"event graph ready 0"));
    EXPECT_EQ(screen->getGraphPane()->getHardPoints().size(), 2u);
    // The trail's bookmark stands in the top row, visible.
    auto& bookmarks = screen->getBookmarksGroup()->getChildren();
    float top = -1e9f;
    for (int32_t k = 0; k < bookmarks.size; ++k) top = std::max(top, bookmarks.get(k)->getY());
    EXPECT_EQ(bookmarks.get(TRAIL - 1)->getY(), top);
    EXPECT_TRUE(bookmarks.get(TRAIL - 1)->isVisible());
}

TEST_F(StatisticsScreenTest, SavedStateComesBackAndIsWrittenAgain) {
    storeGame(TRAIL, 3, 1711841400, TRAIL_KEY, "5");
    storeGame(TRAIL, 2, 1711848600, TRAIL_KEY, "7");
    const State saved{{u"selected_game", u"11"}, {u"selected_switch", u"2"}, {u"EASY", u"0"},
                      {u"MEDIUM", u"1"},          {u"HARD", u"1"},           {u"BONUS", u"0"}};
    auto screen = open(saved);
    EXPECT_EQ(screen->getSelectedGameDefinition(), &GameDefinition::ON_THE_TRAIL);
    EXPECT_EQ(screen->getGraphStyle(), GraphStyle::AVERAGE);
    EXPECT_EQ(difficulties(*screen), (std::set<std::string>{"HARD", "MEDIUM"}));
    EXPECT_EQ(paused(*screen), saved);
    // Unchecking everything leaves an empty graph and four "0".
    screen->toggleDifficulty(GameDifficulty::HARD);
    screen->toggleDifficulty(GameDifficulty::MEDIUM);
    EXPECT_TRUE(screen->getGraphPane()->getClickAreas().empty());
    const State empty{{u"selected_game", u"11"}, {u"selected_switch", u"2"}, {u"EASY", u"0"},
                      {u"MEDIUM", u"0"},          {u"HARD", u"0"},           {u"BONUS", u"0"}};
    EXPECT_EQ(paused(*screen), empty);
}

// A saved game that is not a game number falls back to the first game with results.
TEST_F(StatisticsScreenTest, ASavedGameThatIsNoGameNumberFallsBack) {
    storeGame(TRAIL, 1, 1711841400, TRAIL_KEY, "5");
    for (const char16_t* bad : {u"x", u"0", u"14", u"-3", u"", u"11.5", u"99999999999"}) {
        SCOPED_TRACE(String(bad).toUtf8());
        auto screen = open({{u"selected_game", bad}, {u"EASY", u"1"}});
        EXPECT_EQ(screen->getSelectedGameDefinition(), &GameDefinition::ON_THE_TRAIL);
        EXPECT_EQ(difficulties(*screen), (std::set<std::string>{"EASY"}));
        host->dispose();
    }
}

// Both arrows of the card file stand wholly on the view, the down one too on a 4:3 screen,
// where the block's height once pushed it 15 points below the edge.
TEST_F(StatisticsScreenTest, TheCardFilesArrowsStayOnTheScreen) {
    auto screen = open();
    auto* stage = screen->getStage();
    for (const char16_t* name : {StatisticsScreen::UP__BUTTON, StatisticsScreen::DOWN_BUTTON}) {
        SCOPED_TRACE(String(name).toUtf8());
        auto* button = stage->getRoot()->findActor(String(name));
        ASSERT_NE(button, nullptr);
        // Its lower and upper edge on the view (y grows downwards there).
        ruv::math::Vector2 bottom(0, 0), top(button->getWidth(), button->getHeight());
        button->localToStageCoordinates(bottom);
        button->localToStageCoordinates(top);
        stage->stageToScreenCoordinates(bottom);
        stage->stageToScreenCoordinates(top);
        EXPECT_LE(bottom.y, float(ruv::backend::Ruv::graphics->getHeight()));
        EXPECT_GE(top.y, 0.0f);
    }
}

TEST_F(StatisticsScreenTest, UpAndDownWrapAroundTheCardFile) {
    auto screen = open();
    ASSERT_EQ(screen->getSelectedGameDefinition()->getGameNumber(), 1);
    screen->pressUp();
    EXPECT_EQ(screen->getSelectedGameDefinition()->getGameNumber(), 13);
    auto& bookmarks = screen->getBookmarksGroup()->getChildren();
    EXPECT_TRUE(bookmarks.get(12)->isVisible());
    screen->pressDown();
    EXPECT_EQ(screen->getSelectedGameDefinition()->getGameNumber(), 1);
    screen->pressDown();
    EXPECT_EQ(screen->getSelectedGameDefinition()->getGameNumber(), 2);
}

TEST_F(StatisticsScreenTest, TheStyleSwitchAndItsLabelsRebuildTheGraph) {
    storeGame(TRAIL, 1, 1711841400, TRAIL_KEY, "2");
    storeGame(TRAIL, 1, 1711848600, TRAIL_KEY, "8");
    storeGame(TRAIL, 1, 1711922460, TRAIL_KEY, "5");
    ZoneScope zone("Europe/Prague");
    auto screen = open();
    EXPECT_EQ(screen->getGraphPane()->getEasyPoints().size(), 3u);
    screen->getSwitch()->switchToStep(2);
    EXPECT_EQ(screen->getGraphStyle(), GraphStyle::AVERAGE);
    host->settle(2);
    EXPECT_EQ(screen->getGraphPane()->getEasyPoints().size(), 2u);
    screen->getSwitch()->switchToStep(0);
    EXPECT_EQ(screen->getGraphStyle(), GraphStyle::DAILY);
}

TEST_F(StatisticsScreenTest, ATappedPointOpensItsBubbleWithTheGamesTexts) {
    ZoneScope zone("Europe/Prague");
    storeGame(TRAIL, 1, 1711841400, TRAIL_KEY, "2");
    storeGame(TRAIL, 1, 1711922460, TRAIL_KEY, "5");
    storeGame(TRAIL, 1, 1711922520, TRAIL_KEY, "9", 7);  // a newer release's rules: left out
    auto screen = open();
    ASSERT_TRUE(stepped(u"event graph ready 0"));
    auto* pane = screen->getGraphPane();
    ASSERT_EQ(pane->getEasyPoints().size(), 2u);
    const auto& point = pane->getEasyPoints()[1];
    ruv::scene2d::InputEvent event;
    screen->onGameClicked(event, point->getX(), point->getY(), pane->getEasyGames()[1]);
    ASSERT_NE(screen->getDialog(), nullptr);
    EXPECT_EQ(screen->getDialog()->getName(), String(u"point dialog"));
    const auto& texts = screen->getDialogTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2].toUtf8(), gnuDate("Europe/Prague", 1711922460, "+%-d.%-m.%Y %H:%M:%S"));
    EXPECT_NE(texts[3].toUtf8().find("5"), std::string::npos);
    // A point scrolled out of the notebook opens none.
    screen->onGameClicked(event, -500, point->getY(), pane->getEasyGames()[1]);
    EXPECT_EQ(screen->getDialog(), nullptr);
    // The day's mean in the average style, from the games' data as it was worked out on
    // their read (the style and the difficulties build no new one).
    const screens::statistics::GraphData* data = &pane->getData();
    screen->getSwitch()->switchToStep(2);
    host->settle(2);
    pane = screen->getGraphPane();
    EXPECT_EQ(&pane->getData(), data);
    ASSERT_EQ(pane->getEasyPoints().size(), 2u);
    screen->onAverageGameClicked(event, pane->getEasyPoints()[0]->getX(), pane->getEasyPoints()[0]->getY(),
                                 pane->getEasyGames()[0], 2.0f, String(u"31.3.2024"));
    ASSERT_EQ(screen->getDialogTexts().size(), 4u);
    EXPECT_EQ(screen->getDialogTexts()[2], String(u"31.3.2024"));
    screen->toggleDifficulty(GameDifficulty::HARD);
    EXPECT_EQ(&screen->getGraphPane()->getData(), data);
    // The newer release's game, left out of both graphs, says so once, as its games are read.
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              std::vector<std::string>(
                  1, "[error] StatisticsGameScoreResolver: No score resolver for game 3 of version 7; left out of the graph"));
}

}  // namespace
}  // namespace velmoria::test::content::test_statistics_screen

namespace velmoria::test::content::test_statistics_screen {
namespace {

// Another game's games are read on a worker: its frames go on while the storage is
// held by another thread (a read on the main thread would wait for it), an empty
// notebook stands meanwhile, and the graph comes once the read is in.
TEST_F(StatisticsScreenTest, AnotherGamesGamesAreReadOffTheMainThread) {
    storeGame(TRAIL, 1, 1711841400, TRAIL_KEY, "2");
    constexpr int32_t ATTENTION = 13;
    for (int i = 0; i < 4; ++i) storeGame(ATTENTION, 1, 1711841400 + i * 60, u"score_total", std::to_string(20 + i));
    auto screen = open();
    ASSERT_EQ(screen->getSelectedGameDefinition()->getGameNumber(), TRAIL);
    std::mutex lock;
    std::condition_variable changed;
    bool held = false, letGo = false;
    std::thread holder([&] {
        model::db::Transaction tx(model::db::VelmoriaStorage::getInstance());
        std::unique_lock lk(lock);
        held = true;
        changed.notify_all();
        changed.wait_for(lk, std::chrono::seconds(20), [&] { return letGo; });
    });
    {
        std::unique_lock lk(lock);
        ASSERT_TRUE(changed.wait_for(lk, std::chrono::seconds(20), [&] { return held; }));
    }
    screen->selectGame(GameDefinition::getGameDefinitionForGameNumber(ATTENTION), -2);
    host->settle(10);
    EXPECT_EQ(screen->getSelectedGameDefinition()->getGameNumber(), ATTENTION);
    EXPECT_TRUE(screen->isReadingGames());
    ASSERT_NE(screen->getGraphPane(), nullptr);
    EXPECT_TRUE(screen->getGraphPane()->getAllGames().empty());
    {
        std::lock_guard lk(lock);
        letGo = true;
        changed.notify_all();
    }
    holder.join();
    for (int i = 0; i < 300 && screen->isReadingGames(); ++i) host->settle(1);
    host->settle(2);
    EXPECT_FALSE(screen->isReadingGames());
    EXPECT_EQ(screen->getGraphPane()->getAllGames().size(), 4u);
}

// A long history: only the points about the part in view are actors, and they follow
// the scrolling to the newest game at the graph's end.
TEST_F(StatisticsScreenTest, ALongGraphMakesActorsOnlyAboutThePartInView) {
    constexpr int GAMES = 400;
    for (int i = 0; i < GAMES; ++i) storeGame(TRAIL, 1, 1711837800 + i * 60, TRAIL_KEY, std::to_string(i % 7));
    auto screen = open();
    ASSERT_TRUE(stepped(u"event graph ready 0"));
    host->settle(3);
    auto* pane = screen->getGraphPane();
    ASSERT_EQ(pane->getAllGames().size(), size_t(GAMES));
    const size_t drawn = pane->getEasyPoints().size();
    EXPECT_LT(drawn, 100u);
    EXPECT_EQ(pane->getEasyGames().size(), size_t(GAMES));
    EXPECT_EQ(pane->getEasyPoints().front()->getX(), pane->pointX(0, GAMES));
    // Scrolled to the end, the newest game's point stands where the rule puts it.
    auto* scroll = screen->getScrollPane();
    scroll->setScrollX(scroll->getMaxX());
    for (int i = 0; i < 120 && scroll->getVisualScrollX() < scroll->getMaxX(); ++i) host->settle(1);
    host->settle(2);
    ASSERT_FALSE(pane->getEasyPoints().empty());
    EXPECT_LT(pane->getEasyPoints().size(), 100u);
    EXPECT_EQ(pane->getEasyPoints().back()->getX(), pane->pointX(GAMES - 1, GAMES));
    EXPECT_GT(pane->getEasyPoints().front()->getX(), pane->pointX(0, GAMES));
    // And its bubble opens from there.
    ruv::scene2d::InputEvent event;
    const auto& last = pane->getEasyPoints().back();
    screen->onGameClicked(event, last->getX(), last->getY(), pane->getEasyGames().back());
    EXPECT_NE(screen->getDialog(), nullptr);
}

// More games than fit: the pane keeps 75 per game and scrolls inside the notebook.
TEST_F(StatisticsScreenTest, AWideGraphScrollsInsideTheNotebook) {
    for (int i = 0; i < 12; ++i) storeGame(TRAIL, 1, 1711837800 + i * 60, TRAIL_KEY, std::to_string(i % 7));
    auto screen = open();
    ASSERT_TRUE(stepped(u"event graph ready 0"));
    host->settle(3);
    EXPECT_EQ(screen->getGraphPane()->getWidth(), 900);
    EXPECT_TRUE(screen->getScrollPane()->hasParent());
    EXPECT_EQ(screen->getGraphPane()->getEasyPoints().back()->getX(), 900 - 60);
    // A point scrolled out of view opens no bubble; in view it does.
    ruv::scene2d::InputEvent event;
    const auto& last = screen->getGraphPane()->getEasyPoints().back();
    screen->onGameClicked(event, last->getX(), last->getY(), screen->getGraphPane()->getEasyGames().back());
    EXPECT_EQ(screen->getDialog(), nullptr);
    const auto& first = screen->getGraphPane()->getEasyPoints().front();
    screen->onGameClicked(event, first->getX(), first->getY(), screen->getGraphPane()->getEasyGames().front());
    EXPECT_NE(screen->getDialog(), nullptr);
}

}  // namespace
}  // namespace velmoria::test::content::test_statistics_screen

namespace velmoria::test::content::test_statistics_screen {
namespace {

// The screen with the small-screen decision taken by the test, since the harness's one
// display is what the framework measures.
class SizedStatisticsScreen : public StatisticsScreen {
public:
    explicit SizedStatisticsScreen(bool small) : StatisticsScreen(loader::AssetsStorageType::INTERNAL), small_(small) {}

protected:
    bool isSmallScreenLayout() override { return small_; }
    // The statistics screen's own folder, atlas and texts.
    ruv::String prepareScreenName() override { return u"statistics"; }

private:
    bool small_;
};

// Under the scale threshold the difficulty row is buttons only, 52 apart; otherwise each
// button is followed by its label, 10 apart, and the label's underline shows exactly
// while its button is checked.
TEST_F(StatisticsScreenTest, TheDifficultyRowFollowsTheScreenSize) {
    struct Case {
        bool small;
        int32_t children;
        float space;
    };
    for (const Case& c : {Case{true, 4, 52}, Case{false, 8, 10}}) {
        SCOPED_TRACE(c.small ? "small" : "large");
        auto screen = ruv::make<SizedStatisticsScreen>(c.small);
        ASSERT_TRUE(host->showVisible(screen, 3000));
        host->settle(3);
        auto* row = screen->getDifficultiesGroup();
        ASSERT_NE(row, nullptr);
        auto& children = row->getChildren();
        ASSERT_EQ(children.size, c.children);
        const auto& visible = GameDifficulty::getVisibleGameDifficultyList();
        const int32_t perDifficulty = c.children / 4;
        for (int32_t i = 0; i < children.size; ++i) {
            auto* actor = children.get(i).get();
            if (i % perDifficulty == 0) {
                EXPECT_EQ(actor, static_cast<ruv::scene2d::Actor*>(screen->getDifficultyButton(*visible[i / perDifficulty]))) << i;
            } else {
                EXPECT_NE(dynamic_cast<ruv::ui::VerticalGroup*>(actor), nullptr) << i;
            }
            // Each actor starts where the previous one ends, plus the row's spacing.
            if (i > 0) {
                auto* before = children.get(i - 1).get();
                EXPECT_FLOAT_EQ(actor->getX(), before->getX() + before->getWidth() + c.space) << i;
            }
        }
        // The row stands scaled at its place on the stage.
        auto* stage = screen->getStage();
        ruv::math::Vector2 origin(0, 0);
        children.get(0)->localToStageCoordinates(origin);
        EXPECT_NEAR(origin.x, row->getX() + children.get(0)->getX() * 0.8f, 0.01f);
        EXPECT_NEAR(row->getX(), stage->getWidth() * 0.52f, 0.01f);
        EXPECT_FLOAT_EQ(row->getScaleX(), 0.8f);

        // A child without games starts at easy, checked.
        std::vector<ruv::scene2d::Actor*> underlines;
        for (const auto* d : visible) {
            auto* button = screen->getDifficultyButton(*d);
            EXPECT_EQ(button->isChecked(), d == &GameDifficulty::EASY) << d->name().toUtf8();
        }
        if (!c.small) {
            for (int32_t k = 0; k < 4; ++k) {
                auto* column = dynamic_cast<ruv::ui::VerticalGroup*>(children.get(2 * k + 1).get());
                ASSERT_NE(column, nullptr);
                ASSERT_EQ(column->getChildren().size, 2);
                auto* label = column->getChildren().get(0).get();
                auto* underline = column->getChildren().get(1).get();
                // The underline runs the label's width, 2 high, below it.
                EXPECT_FLOAT_EQ(underline->getWidth(), label->getWidth());
                EXPECT_FLOAT_EQ(underline->getHeight(), 2);
                EXPECT_LT(underline->getY(), label->getY());
                underlines.push_back(underline);
            }
            const std::vector<bool> easyOnly{true, false, false, false};
            for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(underlines[k]->isVisible(), easyOnly[k]) << k;
        }
        // A tap on medium checks it; a second tap on easy unchecks that one.
        for (const auto* d : {&GameDifficulty::MEDIUM, &GameDifficulty::EASY}) {
            auto* button = screen->getDifficultyButton(*d);
            ruv::math::Vector2 centre(button->getWidth() / 2, button->getHeight() / 2);
            button->localToStageCoordinates(centre);
            auto* hit = stage->hit(centre.x, centre.y, true);
            ASSERT_TRUE(hit && hit->isDescendantOf(button)) << d->name().toUtf8();
            stage->stageToScreenCoordinates(centre);
            const auto x = static_cast<int32_t>(centre.x), y = static_cast<int32_t>(centre.y);
            stage->touchDown(x, y, 0, 0);
            stage->touchUp(x, y, 0, 0);
            host->settle(2);
            EXPECT_EQ(button->isChecked(), d == &GameDifficulty::MEDIUM) << d->name().toUtf8();
        }
        EXPECT_EQ(difficulties(*screen), (std::set<std::string>{"MEDIUM"}));
        if (!c.small) {
            const std::vector<bool> mediumOnly{false, true, false, false};
            for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(underlines[k]->isVisible(), mediumOnly[k]) << k;
        }
        host->dispose();
    }
}

}  // namespace
}  // namespace velmoria::test::content::test_statistics_screen
