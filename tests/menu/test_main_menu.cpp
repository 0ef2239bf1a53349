// The main menu on the headless host: its rows, the games submenu toggled in place
// below GAMES, a game row publishing the change to that game's page (and closing the
// menu), and LOGOUT clearing the user and changing to the loader.
#include "tests/menu/menu_test_support.h"

#include "app/framework/table/GameDefinition.h"
#include "app/menu/menu/MenuNames.h"
#include "app/menu/menu/main/MainMenu.h"
#include "app/menu/screen/loader/LoaderScreen.h"
#include "app/model/db/UserDAO.h"
#include "app/ranks/UserRank.h"
#include "app/shell/Holder.h"
#include "app/shell/Utility.h"
#include "app/velmoria/Velmoria.h"
#include "engine/ui/VerticalGroup.h"

namespace velmoria::menu_test {
namespace {

using menu::GameMenuDefinition;
using menu::MainMenu;
using menu::MainMenuDefinition;

class GamePageStandIn {};
class SafeGameStandIn : public framework::AbstractVelmoriaScreen {};

// A rank service whose progress for the safe game the test sets.
class FakeRanks : public ranks::IRankService {
public:
    const ranks::UserRank& getRank(const model::User&) override { return ranks::UserRank::RANK_NONE; }
    Ref<ranks::RankProgress> getGameRankProgress(const model::User&,
                                                 const model::definitions::GameDefinition& game) override {
        const bool safe = &game == &framework::GameDefinition::SAFE.getModelGameDefinition();
        return make<ranks::RankProgress>(0, safe ? safeXP.load() : 0, 10);
    }
    std::atomic<int32_t> safeXP{0};
};

struct MainMenuFixture {
    test::ScreenHost& host = test::ScreenHost::get();
    Ref<ruv::scene2d::Stage> stage;
    Ref<MainMenu> menu;
    Ref<test::EventRecorder<app::Velmoria::ChangeScreenEvent>> changes;

    MainMenuFixture() {
        MenuLookFixture::get().install();
        loadFontsAndTextures();
        static bool once = [] {
            menu::LoaderScreen::registerClasses();
            ruv::utils::reflect::define<GamePageStandIn>(menu::GAME_PAGE_SCREEN_NAME);
            return true;
        }();
        (void)once;
        host.openDatabase();
        host.selectUser(host.createUser());
        changes = test::EventRecorder<app::Velmoria::ChangeScreenEvent>::start();
        stage = scaledStage(SCALE);  // tall enough for every row without scrolling
        menu = MainMenu::create(400, stage->getViewport()->getWorldHeight());
        stage->addActor(menu);
        menu->initMenuItems();
        menu->openMenu(false, true);
        frames(2);
    }
    ~MainMenuFixture() {
        menu->dispose();
        changes->stop();
        stage->dispose();
        host.closeDatabase();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            host.step();
            stage->act(1.0f / 60);
            stage->draw();
        }
    }
    void tap(ruv::scene2d::Actor* actor) { tapActor(*stage, actor, SCALE); }
    static constexpr float SCALE = 0.05f;
    int32_t indexOf(ruv::scene2d::Actor* a) {
        auto& rows = menu->getRows()->getChildren();
        for (int32_t i = 0; i < rows.size; ++i)
            if (rows.get(i).get() == a) return i;
        return -1;
    }
};

TEST(MainMenuTest, RowsAndTheSortedGamesSubmenu) {
    MainMenuFixture f;
    // Not on the desktop: eight rows, no EXIT.
    EXPECT_EQ(f.menu->getRows()->getChildren().size, 8);
    EXPECT_EQ(f.menu->rowFor(MainMenuDefinition::EXIT), nullptr);
    auto games = GameMenuDefinition::getSortedGameMenuDefinitionList();
    ASSERT_EQ(games.size(), 13u);
    for (size_t i = 0; i < games.size(); ++i) EXPECT_EQ(games[i]->number(), static_cast<int32_t>(i + 1));
    EXPECT_EQ(GameMenuDefinition::getGameMenuDefinitionForGameDefinition(framework::GameDefinition::SAFE),
              &GameMenuDefinition::SAFE);
}

TEST(MainMenuTest, GamesTogglesItsSubmenuBelowItAndAGameRowOpensItsPage) {
    MainMenuFixture f;
    auto steps = test::ScenarioRecorder::start();
    auto* gamesRow = f.menu->rowFor(MainMenuDefinition::GAMES);
    ASSERT_NE(gamesRow, nullptr);
    f.tap(gamesRow);
    f.frames(2);
    EXPECT_TRUE(f.menu->isSubmenuShown(MainMenuDefinition::GAMES));
    EXPECT_EQ(f.menu->getRows()->getChildren().size, 9);
    auto* below = f.menu->getRows()->getChildren().get(f.indexOf(gamesRow) + 1).get();
    EXPECT_NE(dynamic_cast<ruv::ui::VerticalGroup*>(below), nullptr);  // directly below GAMES
    EXPECT_TRUE(f.menu->isMenuOpen());  // stays open
    EXPECT_TRUE(steps->waitForCount(f.host.harness(), 1, 200));
    EXPECT_TRUE(steps->has(String(menu::AbstractMenu::GAME_SUBMENU_OPENED)));

    auto* robbery = f.menu->rowFor(GameMenuDefinition::ROBBERY);
    ASSERT_NE(robbery, nullptr);
    f.tap(robbery);
    ASSERT_TRUE(f.changes->waitForCount(f.host.harness(), 1, 300));
    auto change = f.changes->events()[0];
    EXPECT_EQ(change->getScreen(), ruv::Class::forName(menu::GAME_PAGE_SCREEN_NAME));
    ASSERT_EQ(change->getParameters().size(), 1u);
    EXPECT_EQ(change->getParameters()[0].get(), &framework::GameDefinition::ROBBERY);
    f.frames(60);
    EXPECT_TRUE(f.menu->isMenuClose());

    f.menu->openMenu(false, false);
    f.frames(2);
    f.tap(gamesRow);
    f.frames(2);
    EXPECT_FALSE(f.menu->isSubmenuShown(MainMenuDefinition::GAMES));
    EXPECT_EQ(f.menu->getRows()->getChildren().size, 8);
    steps->stop();
}

TEST(MainMenuTest, LogoutClearsTheUserAndReturnsToTheLoader) {
    MainMenuFixture f;
    ASSERT_TRUE(shell::VelmoriaSettings::getInstance()->getSelectedUser());
    f.tap(f.menu->rowFor(MainMenuDefinition::LOGOUT));
    ASSERT_TRUE(f.changes->waitForCount(f.host.harness(), 1, 300));
    EXPECT_EQ(f.changes->events()[0]->getScreen(), &ruv::Class::of<menu::LoaderScreen>());
    EXPECT_FALSE(shell::VelmoriaSettings::getInstance()->getSelectedUser());
}

TEST(MainMenuTest, GameRowsMarkTheRunningGameAndFollowTheRankData) {
    auto ranksService = make<FakeRanks>();
    shell::Holder<ranks::IRankService>::set(ranksService);
    ranksService->safeXP = 5;
    static bool once = [] {
        ruv::utils::reflect::define<SafeGameStandIn>(framework::GameDefinition::SAFE.getScreenClassName())
            .base<framework::AbstractVelmoriaScreen>();
        shell::Utility::registerScreen<SafeGameStandIn>();
        return true;
    }();
    (void)once;
    MainMenuFixture f;
    EXPECT_FLOAT_EQ(f.menu->gameRowPercent(GameMenuDefinition::SAFE), 0.5f);  // a user is logged in
    ranksService->safeXP = 10;
    shell::bus::ApplicationBus::getInstance().publishAsync(make<menu::RefreshMainMenuProgressBarsEvent>());
    EXPECT_TRUE(f.host.stepUntil([&] { return f.menu->gameRowPercent(GameMenuDefinition::SAFE) == 1.0f; }, 300));
    // Only the shown game's row is marked.
    shell::bus::ApplicationBus::getInstance().publishAsync(
        make<app::VelmoriaApplication::ScreenChangedEvent>(&ruv::Class::of<SafeGameStandIn>()));
    EXPECT_TRUE(f.host.stepUntil([&] { return f.menu->isGameRowHighlighted(GameMenuDefinition::SAFE); }, 300));
    EXPECT_FALSE(f.menu->isGameRowHighlighted(GameMenuDefinition::RUNES));
    shell::bus::ApplicationBus::getInstance().publishAsync(
        make<app::VelmoriaApplication::ScreenChangedEvent>(&ruv::Class::of<GamePageStandIn>()));
    EXPECT_TRUE(f.host.stepUntil([&] { return !f.menu->isGameRowHighlighted(GameMenuDefinition::SAFE); }, 300));
    shell::Holder<ranks::IRankService>::set(nullptr);
}

}  // namespace
}  // namespace velmoria::menu_test
