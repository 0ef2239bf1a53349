// The main menu on the headless host: its rows, the games submenu toggled in place
// below GAMES, a game row publishing the change to that game's page (and closing the
// menu), and LOGOUT clearing the user and changing to the loader.
#include "tests/menu/menu_test_support.h"

#include "engine/ui/ScrollPane.h"

#include "app/framework/table/GameDefinition.h"
#include "app/menu/menu/MenuNames.h"
#include "app/menu/menu/main/MainMenu.h"
#include "app/menu/menu/main/UserSelectBox.h"
#include "app/menu/menu/user/RefreshUserMenu.h"
#include "app/menu/screen/createuser/CreateUserModule.h"
#include "app/ui/widgets/VelmoriaProgressBar.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/ScreenUtils.h"
#include "app/menu/screen/loader/LoaderScreen.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/ranks/UserRank.h"
#include "app/shell/Holder.h"
#include "app/shell/Utility.h"
#include "app/velmoria/Velmoria.h"
#include "engine/ui/VerticalGroup.h"
#include "tests/support/SettingsSwap.h"

namespace velmoria::menu_test::test_main_menu {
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
    void frames(int n) { stageFrames(*stage, n); }
    void tap(ruv::scene2d::Actor* actor) { tapActor(*stage, actor, SCALE); }
    static constexpr float SCALE = 0.04f;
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

// On a screen of the usual height the open games list scrolls inside the space above the
// bottom bar: no row is drawn under the language box and the sound button, and the last
// game is reached by scrolling.
TEST(MainMenuTest, TheOpenGamesListScrollsAboveTheBottomBar) {
    test::ScreenHost& host = test::ScreenHost::get();
    MenuLookFixture::get().install();
    host.openDatabase();
    host.selectUser(host.createUser());
    const float scale = static_cast<float>(ruv::backend::Ruv::graphics->getHeight()) / 750;
    Ref<ruv::scene2d::Stage> stage = scaledStage(scale);
    Ref<MainMenu> menu = MainMenu::create(400, stage->getViewport()->getWorldHeight());
    stage->addActor(menu);
    menu->initMenuItems();
    menu->openMenu(false, true);
    menu->toggleSubmenu(MainMenuDefinition::GAMES);
    stageFrames(*stage, 3);
    auto stageY = [](ruv::scene2d::Actor& a, float y) {
        ruv::math::Vector2 p(0, y);
        a.localToStageCoordinates(p);
        return p.y;
    };
    ruv::ui::ScrollPane* pane = menu->getScrollPane();
    ASSERT_NE(pane, nullptr);
    auto* bar = menu->getLocaleMenuContainer();
    EXPECT_GE(stageY(*pane, 0), stageY(*bar, bar->getHeight()) - 0.5f) << "the list ends above the bar";
    EXPECT_GT(menu->getRows()->getHeight(), pane->getHeight()) << "thirteen games need more room";
    EXPECT_GT(pane->getMaxY(), 0);
    auto* last = menu->rowFor(*GameMenuDefinition::getSortedGameMenuDefinitionList().back());
    ASSERT_NE(last, nullptr);
    pane->setScrollPercentY(1);
    pane->updateVisualScroll();
    stageFrames(*stage, 2);
    EXPECT_GE(stageY(*last, 0), stageY(*pane, 0) - 0.5f) << "scrolled down, the last game is in sight";
    EXPECT_LE(stageY(*last, last->getHeight()), stageY(*pane, pane->getHeight()) + 0.5f);
    menu->dispose();
    stage->dispose();
    host.closeDatabase();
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
    EXPECT_TRUE(f.menu->isGameRowRestartShown(GameMenuDefinition::SAFE)) << "the running game restarts";
    EXPECT_FALSE(f.menu->isGameRowRestartShown(GameMenuDefinition::RUNES));
    shell::bus::ApplicationBus::getInstance().publishAsync(
        make<app::VelmoriaApplication::ScreenChangedEvent>(&ruv::Class::of<GamePageStandIn>()));
    EXPECT_TRUE(f.host.stepUntil([&] { return !f.menu->isGameRowHighlighted(GameMenuDefinition::SAFE); }, 300));
    EXPECT_FALSE(f.menu->isGameRowRestartShown(GameMenuDefinition::SAFE)) << "back to the arrow";
    // The bar is the rank progress bar of the application atlas.
    ui::VelmoriaProgressBar* bar = f.menu->gameRowProgressBar(GameMenuDefinition::SAFE);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 1.0f);
    EXPECT_FLOAT_EQ(f.menu->gameRowProgressBar(GameMenuDefinition::RUNES)->getPercent(), 0.0f);
    shell::Holder<ranks::IRankService>::set(nullptr);
}

// A game row darkens while pressed and takes its normal background back on release; a
// release outside the row, a second finger and the right button choose nothing, and
// the second finger presses nothing.
TEST(MainMenuTest, AGameRowShowsItsPressedStateAndARowLeftChoosesNothing) {
    MainMenuFixture f;
    f.tap(f.menu->rowFor(MainMenuDefinition::GAMES));
    f.frames(2);
    ruv::scene2d::Actor* safe = f.menu->rowFor(GameMenuDefinition::SAFE);
    ruv::scene2d::Actor* runes = f.menu->rowFor(GameMenuDefinition::RUNES);
    ASSERT_NE(safe, nullptr);
    ASSERT_NE(runes, nullptr);
    EXPECT_GT(safe->getHeight(), 40.0f) << "the row's table lays out title, description and bar";
    auto screenPoint = [&](ruv::scene2d::Actor* actor, float x, float y) {
        ruv::math::Vector2 p(x, y);
        actor->localToStageCoordinates(p);
        const float screenH = static_cast<float>(ruv::backend::Ruv::graphics->getHeight());
        return std::pair<int32_t, int32_t>(static_cast<int32_t>(p.x * MainMenuFixture::SCALE),
                                           static_cast<int32_t>(screenH - p.y * MainMenuFixture::SCALE));
    };
    const auto [sx, sy] = screenPoint(safe, safe->getWidth() / 2, safe->getHeight() / 2);
    const auto [rx, ry] = screenPoint(runes, runes->getWidth() / 2, runes->getHeight() / 2);
    EXPECT_FALSE(f.menu->isGameRowPressed(GameMenuDefinition::SAFE));
    f.stage->touchDown(sx, sy, 0, 0);
    EXPECT_TRUE(f.menu->isGameRowPressed(GameMenuDefinition::SAFE));
    // A second finger on another row presses nothing, and its release chooses nothing.
    f.stage->touchDown(rx, ry, 1, 0);
    EXPECT_FALSE(f.menu->isGameRowPressed(GameMenuDefinition::RUNES));
    f.stage->touchUp(rx, ry, 1, 0);
    // The first finger leaves the row before it lets go.
    const auto [ox, oy] = screenPoint(safe, safe->getWidth() / 2, -3 * safe->getHeight());
    f.stage->touchDragged(ox, oy, 0);
    f.stage->touchUp(ox, oy, 0, 0);
    EXPECT_FALSE(f.menu->isGameRowPressed(GameMenuDefinition::SAFE));
    // The right button is refused.
    f.stage->touchDown(sx, sy, 0, 1);
    EXPECT_FALSE(f.menu->isGameRowPressed(GameMenuDefinition::SAFE));
    f.stage->touchUp(sx, sy, 0, 1);
    f.frames(20);
    EXPECT_TRUE(f.changes->events().empty()) << "nothing was chosen";
    EXPECT_TRUE(f.menu->isMenuOpen());
}

// The profile box: the logged-in child shown, never listed; the others listed in the
// store's order with the new-profile entry last; a choice only after the logout
// question is accepted.
TEST(MainMenuTest, ProfileBoxShowsTheChildAndListsTheOthers) {
    menu::createuser::registerCreateUserClasses();
    MainMenuFixture f;
    menu::UserSelectBox* box = f.menu->getUserSelectBox();
    ASSERT_NE(box, nullptr);
    Ref<model::User> eva = shell::VelmoriaSettings::getInstance()->getSelectedUser();
    EXPECT_TRUE(eva->equals(box->getShownUser().get()));
    ASSERT_EQ(box->getListedUsers().size(), 1u);  // only the new-profile entry
    EXPECT_FALSE(box->getListedUsers()[0]);

    auto ota = model::db::UserDAO::createUser(String(u"Ota"), 8, &model::definitions::GenderDefinition::MALE,
                                              String(u"3"), String(u"sig"), String());
    auto ada = model::db::UserDAO::createUser(String(u"Ada"), 7, &model::definitions::GenderDefinition::FEMALE,
                                              String(u"3"), String(u"sig"), String());
    shell::bus::ApplicationBus::getInstance().publishAsync(make<menu::RefreshUserMenu>());
    ASSERT_TRUE(f.host.stepUntil([&] { return box->getListedUsers().size() == 3; }, 300));
    auto listed = box->getListedUsers();
    EXPECT_TRUE(ota->equals(listed[0].get()));
    EXPECT_TRUE(ada->equals(listed[1].get()));
    EXPECT_FALSE(listed[2]);
    EXPECT_TRUE(eva->equals(box->getShownUser().get()));

    int asked = 0;
    bool answer = false;
    test::Swapped logout(shell::VelmoriaSettings::services().showLogoutDialog,
                         [&](const Ref<model::User>&, std::function<void(bool)> yes) {
                             ++asked;
                             yes(answer);
                         });
    struct Case {
        const char* what;
        int32_t index;
        bool accept;
        Ref<model::User> selectedAfter;  // null: nobody
        bool panorama;
    } cases[] = {
        {"another profile declined", 0, false, eva, false},
        {"new profile declined", 2, false, eva, false},
        {"another profile accepted", 0, true, ota, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = asked;
        answer = c.accept;
        box->chooseListed(c.index);
        EXPECT_EQ(asked, before + 1);
        EXPECT_TRUE(c.selectedAfter->equals(shell::VelmoriaSettings::getInstance()->getSelectedUser().get()));
        EXPECT_TRUE(c.selectedAfter->equals(box->getShownUser().get()));
    }
    // The rebuild after the change lists the one logged out, never the one logged in.
    box->prepareActiveUsers();
    listed = box->getListedUsers();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_TRUE(eva->equals(listed[0].get()));
    EXPECT_TRUE(ada->equals(listed[1].get()));

    // The new-profile entry, accepted: nobody is logged in and the story starts with a fade.
    answer = true;
    box->chooseListed(2);
    EXPECT_FALSE(shell::VelmoriaSettings::getInstance()->getSelectedUser());
    ASSERT_TRUE(f.changes->waitForCount(f.host.harness(), 1, 300));
    EXPECT_EQ(f.changes->events()[0]->getScreen(), ruv::Class::forName(menu::PANORAMA_SCREEN_NAME));
    EXPECT_EQ(f.changes->events()[0]->getScreenTransaction(), &app::VelmoriaApplication::ScreenTransaction::FADE);
}

// The closed box draws the child's row: background, the profile's own avatar at the
// row's left, the triangle at the bottom right.
TEST(MainMenuTest, ProfileBoxDrawsTheChildsRow) {
    MenuLookFixture::get().install();
    test::ScreenHost& host = test::ScreenHost::get();
    host.openDatabase();
    host.selectUser(host.createUser());  // avatar "3"
    auto stage = scaledStage(1);
    auto box = menu::UserSelectBox::create(40);
    const float x0 = 2, y0 = 4, w = 60, h = 40;  // the harness's screen is 64 x 48 units
    box->setBounds(x0, y0, w, h);
    stage->addActor(box);
    auto* gl = ruv::backend::Ruv::gl;
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
    stage->act(0);
    stage->draw();
    // The viewport projects to window pixels from the bottom; the back buffer holds
    // them at its own density.
    auto* g = ruv::backend::Ruv::graphics;
    const int32_t bw = g->getBackBufferWidth(), bh = g->getBackBufferHeight();
    Ref<ruv::graphics::Pixmap> shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, bw, bh);
    auto at = [&](float x, float y) {
        ruv::math::Vector2 p(x, y);
        stage->getViewport()->project(p);
        return static_cast<uint32_t>(
            shot->getPixel(static_cast<int32_t>(p.x * static_cast<float>(bw) / static_cast<float>(g->getWidth())),
                           static_cast<int32_t>(p.y * static_cast<float>(bh) / static_cast<float>(g->getHeight()))));
    };
    // Within two steps per channel of an RGB colour.
    auto near = [](uint32_t pixel, uint32_t rgb) {
        for (int shift : {24, 16, 8}) {
            const int a = static_cast<int>((pixel >> shift) & 255), b = static_cast<int>((rgb << 8 >> shift) & 255);
            if (std::abs(a - b) > 2) return false;
        }
        return true;
    };
    const uint32_t avatar = 0x008000u, triangle = 0xFF00FFu, background = 0xE6CC99u;
    // Avatar at (x + 4, y + 4), (h - 18) x (h - 8).
    EXPECT_PRED2(near, at(x0 + 4 + (h - 18) / 2, y0 + 4 + (h - 8) / 2), avatar);
    EXPECT_PRED2(near, at(x0 + w - 3 - 6, y0 + 3 + 6), triangle);
    EXPECT_PRED2(near, at(x0 + 34, y0 + h - 3), background);  // between the avatar and the name
    EXPECT_PRED2(near, at(x0 + w + 1, y0 + h / 2), 0u);      // nothing outside the box
    shot->dispose();
    box->dispose();
    stage->dispose();
    host.closeDatabase();
}

}  // namespace
}  // namespace velmoria::menu_test::test_main_menu
