#pragma once
// Owns the slide-out menus above the screens: builds them, routes the bus's menu
// requests to them on the main thread, dims the screen while one is out, and decides
// per visible screen which menu shows (the user menu on the loader while nobody is
// logged in, the peeking main menu elsewhere).

#include "app/menu/menu/AbstractMenu.h"
#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/event/Events.h"
#include "app/velmoria/Velmoria.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/graphics/Color.h"
#include "engine/scene2d/Group.h"
#include "engine/ui/Image.h"

#include <atomic>
#include <map>
#include <vector>


namespace velmoria::menu {

class MenuDimmer;

class MenuController : public ruv::scene2d::Group, public ruv::backend::Disposable {
public:
    static constexpr float MAIN_MENU_WIDTH_RATIO = 0.2857143f;
    using MenuFactory = std::function<ruv::Ref<AbstractMenu>(float width, float height)>;
    struct MenuKind {
        const ruv::Class* menuClass;
        MenuFactory make;
    };

    // The registered menus (the main menu, then the user menu), built in that order.
    static void registerMenu(const ruv::Class* menuClass, MenuFactory factory);
    static std::vector<MenuKind> registeredMenus();

    // Built and subscribed to the bus.
    static ruv::Ref<MenuController> create(float width, float height);
    static ruv::Ref<MenuController> create(float width, float height, std::vector<MenuKind> kinds);
    MenuController(float width, float height, std::vector<MenuKind> kinds);
    ~MenuController() override;

    bool isMenuClosed(const ruv::Class* menuClass) const;
    bool isMenuHidden(const ruv::Class* menuClass) const;
    AbstractMenu* getMenu(const ruv::Class* menuClass) const;
    // Posts the action to the main thread; a menu that is not there ignores it.
    void doMenuAction(const ruv::Class* menuClass, const MenuAction* action, bool animated, bool force);
    void setDimmerColor(const ruv::graphics::Color& color);
    ruv::scene2d::Actor* getDimmer() const;
    void dispose() override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

    // Bus handlers (publishing or dispatcher thread).
    void handleMenuControlEvent(ruv::Ref<shell::bus::event::MenuControlEvent> event);
    void onBackButtonDown(ruv::Ref<app::VelmoriaApplication::BackButtonPressed> event);
    void handleApplicationLoadingCompleteEvent(ruv::Ref<app::Velmoria::ApplicationLoadingCompleteEvent> event);
    void handleSelectedUserEvent(ruv::Ref<shell::VelmoriaSettings::SelectedUserEvent> event);
    void screenVisibleEvent(ruv::Ref<framework::AbstractVelmoriaScreen::ScreenVisibleEvent> event);

    // What the screen logic asks of the shell and the store; the defaults ask the real
    // ones. Tests set their own.
    struct Environment {
        std::function<const ruv::Class*()> actualScreenClass;
        std::function<const ruv::Class*()> loaderScreenClass;
        std::function<bool()> userSelected;
        // Publishes the full synchronisation of every active profile (synchronously).
        std::function<void()> startFullSynchronization;
    };
    static void setEnvironment(Environment environment);
    // The classes taken for the main and the user menu; by default those registered
    // under their names.
    void setMenuNames(const ruv::Class* mainMenu, const ruv::Class* userMenu);

    static void registerClasses();

protected:
    void sizeChanged() override;

private:
    void initMenu(const MenuKind& kind);
    void onScreenVisible();
    void dimmerTapped();

    std::map<const ruv::Class*, ruv::Ref<AbstractMenu>> menus_;
    std::vector<AbstractMenu*> menuCache_;
    ruv::Ref<MenuDimmer> screenDimmer_;
    ruv::Ref<ruv::scene2d::Group> screenDimmerLayer_;
    const ruv::Class* mainMenuClass() const;
    const ruv::Class* userMenuClass() const;
    std::atomic<bool> loadingComplete_{false};
    std::atomic<const ruv::Class*> mainMenu_{nullptr}, userMenu_{nullptr};
    bool disposed_ = false;
};

// Darkens the screen below the menus.
class MenuDimmer : public ruv::ui::Image {
public:
    static const ruv::graphics::Color DIMMER_COLOR;
    MenuDimmer(float width, float height);
    void setDimmerColor(const ruv::graphics::Color& color);
};

}  // namespace velmoria::menu
