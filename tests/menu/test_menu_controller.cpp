// The controller: two menus (a manual one that pauses and an automatic, modal one),
// the dimmer's presence and tap, requests routed through the main thread, the back
// key, and which menu shows on the loader and on other screens.
#include "tests/menu/menu_test_support.h"

#include "app/shell/bus/event/Events.h"

namespace velmoria::menu_test::test_menu_controller {
namespace {

using menu::AbstractMenu;
using menu::MenuAction;
using menu::MenuController;
using menu::MenuControlType;

class ManualMenu : public PlainMenu {
public:
    ManualMenu(float w, float h) : PlainMenu(w, h, MenuControlType::MANUAL, true) {}
};
class AutomaticMenu : public PlainMenu {
public:
    AutomaticMenu(float w, float h) : PlainMenu(w, h, MenuControlType::AUTOMATIC, false) {}
};
// Empty types that exist only for their class objects: the controller tells the loader from
// another screen by comparing classes, so no real screen has to be built.
class LoaderLike {};
class OtherScreen {};

// Puts a controller with one menu of each kind on a small stage, with the application's side
// replaced by fields the tests set or read. The environment is global to the controller class, so
// two fixtures must not be alive at once.
struct ControllerFixture {
    Ref<ruv::scene2d::Stage> stage = scaledStage(0.1f);  // 640 x 480 units
    Ref<MenuController> controller;
    const ruv::Class* manual = &ruv::Class::of<ManualMenu>();
    const ruv::Class* automatic = &ruv::Class::of<AutomaticMenu>();
    std::atomic<int> syncs{0};
    std::atomic<bool> userSelected{false};
    // Null until a test sets it. The environment's callback reads it on every call, so it can
    // change after the controller is built.
    const ruv::Class* actual = nullptr;

    ControllerFixture() {
        MenuLookFixture::get().install();
        MenuController::Environment env;
        env.actualScreenClass = [this] { return actual; };
        env.loaderScreenClass = [] { return &ruv::Class::of<LoaderLike>(); };
        env.userSelected = [this] { return userSelected.load(); };
        env.startFullSynchronization = [this] { ++syncs; };
        MenuController::setEnvironment(env);
        std::vector<MenuController::MenuKind> kinds = {
            {manual, [](float w, float h) { return Ref<AbstractMenu>(make<ManualMenu>(w, h)); }},
            {automatic, [](float w, float h) { return Ref<AbstractMenu>(make<AutomaticMenu>(w, h)); }}};
        // World units, 640 by 480 here, not screen pixels, so the menus share the stage's
        // coordinates.
        auto& vp = *stage->getViewport();
        controller = MenuController::create(vp.getWorldWidth(), vp.getWorldHeight(), kinds);
        stage->addActor(controller);
    }
    // The environment's callbacks hold this fixture's address, so they are replaced before it goes
    // away.
    ~ControllerFixture() {
        controller->dispose();
        stage->dispose();
        MenuController::setEnvironment({});
    }
    // Only for the two classes registered in the constructor, as the result is dereferenced.
    AbstractMenu& m(const ruv::Class* c) { return *controller->getMenu(c); }
    void frames(int n = 5) { stageFrames(*stage, n); }
    // Long enough for an animated move to end, while the default five frames are meant for
    // requests that only have to be picked up from the main thread's queue.
    void settle() { frames(70); }
    // Takes stage units with y up and converts to screen pixels with y down: at scale 0.1, (600,
    // 200) becomes 60 pixels from the left and 20 above the bottom edge.
    void tapAt(float x, float y) {
        float s = 0.1f, screenH = static_cast<float>(ruv::backend::Ruv::graphics->getHeight());
        auto sx = static_cast<int32_t>(x * s), sy = static_cast<int32_t>(screenH - y * s);
        stage->touchDown(sx, sy, 0, 0);
        stage->touchUp(sx, sy, 0, 0);
    }
};

TEST(MenuControllerTest, DimmerFollowsTheMostOpenMenuAndItsTapClosesOnlyManualMenus) {
    ControllerFixture f;
    f.frames();
    EXPECT_FALSE(f.controller->getDimmer()->hasParent());  // all hidden
    f.controller->doMenuAction(f.manual, &MenuAction::OPEN, false, true);
    f.controller->doMenuAction(f.automatic, &MenuAction::OPEN, false, true);
    EXPECT_FALSE(f.m(f.manual).isMenuOpen());  // posted, not applied yet
    f.frames();
    EXPECT_TRUE(f.m(f.manual).isMenuOpen());
    EXPECT_TRUE(f.m(f.automatic).isMenuOpen());
    // One fully open menu is enough for full opacity.
    ASSERT_TRUE(f.controller->getDimmer()->hasParent());
    EXPECT_FLOAT_EQ(f.controller->getDimmer()->getColor().a, 1.0f);
    f.tapAt(600, 200);  // right of both panels: the dimmer
    f.settle();
    EXPECT_TRUE(f.m(f.manual).isMenuClose());
    EXPECT_TRUE(f.m(f.automatic).isMenuOpen());  // modal: a dimmer tap never closes it
    // The manual menu is already closed by the tap, so hiding this one leaves no menu open to dim
    // for.
    f.controller->doMenuAction(f.automatic, &MenuAction::HIDE, false, false);
    f.frames();
    EXPECT_FALSE(f.controller->getDimmer()->hasParent());  // closed and hidden: no dimmer
    // An action for a menu the controller does not have is ignored.
    f.controller->doMenuAction(&ruv::Class::of<OtherScreen>(), &MenuAction::OPEN, false, true);
    f.frames();
}

TEST(MenuControllerTest, ScreenLogicPicksTheMenu) {
    struct Case {
        const char* what;
        bool onLoader, loadingComplete, userSelected;
        bool userMenuOpens, mainMenuPeeks;
    } cases[] = {
        {"loader before loading completes", true, false, false, false, false},
        {"loader, nobody logged in", true, true, false, true, false},
        {"loader, a user selected", true, true, true, false, false},
        {"other screen, a user selected", false, true, true, false, true},
        {"other screen, nobody", false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case, so both menus start hidden and the synchronization count
        // starts at zero.
        ControllerFixture f;
        // Stand-ins for the real menus' registered names.
        MenuController::Environment env;
        f.actual = c.onLoader ? &ruv::Class::of<LoaderLike>() : &ruv::Class::of<OtherScreen>();
        f.userSelected = c.userSelected;
        // The automatic menu plays the user menu and the manual one the main menu; setMenuNames
        // takes the main menu's class first.
        AbstractMenu* user = f.controller->getMenu(f.automatic);
        AbstractMenu* main = f.controller->getMenu(f.manual);
        f.controller->setMenuNames(f.manual, f.automatic);
        // Only the first case goes through the screen event: the loader becoming visible must not
        // open the user menu before loading has completed.
        if (c.loadingComplete)
            f.controller->handleApplicationLoadingCompleteEvent(nullptr);
        else
            f.controller->screenVisibleEvent(nullptr);
        f.settle();
        EXPECT_EQ(user->isMenuOpen(), c.userMenuOpens);
        // Opening the user menu starts exactly one synchronization, and no other case starts any.
        EXPECT_EQ(f.syncs.load(), c.userMenuOpens ? 1 : 0);
        // Closed and hidden are separate states: a closed menu still shows its strip at the edge,
        // a hidden one shows nothing. The main menu never opens by itself here.
        EXPECT_EQ(main->isMenuClose(), c.mainMenuPeeks);
        EXPECT_EQ(main->isMenuHidden(), !c.mainMenuPeeks);
    }
}

TEST(MenuControllerTest, BackKeyClosesAnOpenMainMenuAndClaimsThePress) {
    ControllerFixture f;
    f.controller->setMenuNames(f.manual, f.automatic);
    // Calls the handler directly and returns the event, whose shouldProcess turns false once the
    // press is claimed.
    auto press = [&] {
        auto event = make<app::VelmoriaApplication::BackButtonPressed>();
        f.controller->onBackButtonDown(event);
        return event;
    };
    EXPECT_TRUE(press()->shouldProcess(0));  // hidden: passes on
    f.controller->doMenuAction(f.manual, &MenuAction::OPEN, false, true);
    f.frames();
    // Checked before any frame runs, so the claim has to be made inside the handler and not when
    // the panel has finished closing.
    auto claimed = press();
    EXPECT_FALSE(claimed->shouldProcess(0));
    f.settle();
    EXPECT_TRUE(f.m(f.manual).isMenuClose());
    EXPECT_TRUE(press()->shouldProcess(0));  // closed: passes on
}

}  // namespace
}  // namespace velmoria::menu_test::test_menu_controller
