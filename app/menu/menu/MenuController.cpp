/*
 * Keeps the slide-out menus and their dimmer in one scene group and turns bus events into menu
 * actions. Factories registered by menu class are copied out when a controller is created; the
 * constructor builds the menus from them, and create then subscribes the finished object. The bus
 * handlers may run off the main thread, so a change to a menu goes through doMenuAction, which
 * posts it there. After each draw the dimmer is set from how far the menus are open. dispose ends
 * the subscription before it disposes the menus.
 */
#include "app/menu/menu/MenuController.h"

#include "app/menu/menu/MainThread.h"
#include "app/loader/VelmoriaAssetManagers.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/menu/MenuMessages.h"
#include "app/menu/menu/MenuNames.h"
#include "app/model/db/UserDAO.h"
#include "app/shell/Log.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/utils/reflect/Define.h"

#include <algorithm>
#include <mutex>

namespace velmoria::menu {

namespace bus = shell::bus;

namespace {

std::mutex kindsLock;
// Built on first use, so a registration made during static initialisation finds the list whatever
// the order of the files. It is never freed, so it also outlasts the statics torn down at exit.
// Hold kindsLock while using the reference.
std::vector<MenuController::MenuKind>& kinds() {
    static auto* list = new std::vector<MenuController::MenuKind>();
    return *list;
}

// The hooks ask again at each call and keep nothing, so they follow a change of screen or of
// selected user.
MenuController::Environment defaultEnvironment() {
    MenuController::Environment env;
    env.actualScreenClass = [] { return app::VelmoriaApplication::getActualScreenClass(); };
    env.loaderScreenClass = [] { return ruv::Class::forName(LOADER_SCREEN_NAME); };
    env.userSelected = [] { return static_cast<bool>(shell::VelmoriaSettings::getInstance()->getSelectedUser()); };
    env.startFullSynchronization = [] {
        auto users = ruv::make<bus::event::UserList>();
        for (const ruv::Ref<model::User>& u : model::db::UserDAO::selectActiveUsers()) users->add(u);
        bus::ApplicationBus::getInstance().publish(make<bus::event::StartFullSynchronizationEvent>(users));
    };
    return env;
}

std::mutex environmentLock;
MenuController::Environment& environment() {
    static auto* env = new MenuController::Environment(defaultEnvironment());
    return *env;
}
// Hands out a copy, so the hooks run after the lock is released and may take their time or call
// setEnvironment themselves without a deadlock.
MenuController::Environment currentEnvironment() {
    std::lock_guard<std::mutex> lock(environmentLock);
    return environment();
}

ruv::Ref<ruv::g2d::TextureRegion> colorRegion(const ruv::graphics::Color& color) {
    return loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(color);
}


}  // namespace

// Hooks left empty are filled from the defaults, not from the environment set before: passing only
// userSelected also drops an earlier actualScreenClass. The stored hooks are therefore all
// callable, and screenVisibleEvent calls them without a check.
void MenuController::setEnvironment(Environment env) {
    Environment fallback = defaultEnvironment();
    if (!env.actualScreenClass) env.actualScreenClass = fallback.actualScreenClass;
    if (!env.loaderScreenClass) env.loaderScreenClass = fallback.loaderScreenClass;
    if (!env.userSelected) env.userSelected = fallback.userSelected;
    if (!env.startFullSynchronization) env.startFullSynchronization = fallback.startFullSynchronization;
    std::lock_guard<std::mutex> lock(environmentLock);
    environment() = std::move(env);
}

// A second registration of the same class swaps the factory but keeps its place in the list, so
// the order in which menus are built does not change. Controllers that already exist keep the
// menus they have.
void MenuController::registerMenu(const ruv::Class* menuClass, MenuFactory factory) {
    std::lock_guard<std::mutex> lock(kindsLock);
    for (MenuKind& k : kinds())
        if (k.menuClass == menuClass) {
            k.make = std::move(factory);
            return;
        }
    kinds().push_back({menuClass, std::move(factory)});
}

// A copy taken under the lock; the factories later run from it with the lock released, so one of
// them may call registerMenu.
std::vector<MenuController::MenuKind> MenuController::registeredMenus() {
    std::lock_guard<std::mutex> lock(kindsLock);
    return kinds();
}

// ---- dimmer --------------------------------------------------------------------------

const ruv::graphics::Color MenuDimmer::DIMMER_COLOR = loader::VelmoriaAtlasManager::COLOR_OVERLAY;

MenuDimmer::MenuDimmer(float width, float height) : Image(colorRegion(DIMMER_COLOR)) { setSize(width, height); }

// Swaps only the picture. The actor's own alpha stays as MenuController::draw last set it, so a
// colour change during a slide does not disturb the fade.
void MenuDimmer::setDimmerColor(const ruv::graphics::Color& color) {
    setDrawable(make<ruv::scene2d::utils::TextureRegionDrawable>(colorRegion(color)));
}

namespace {
class DimmerTap : public ruv::scene2d::utils::ClickListener {
public:
    explicit DimmerTap(std::function<void()> tapped) : tapped_(std::move(tapped)) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { tapped_(); }

private:
    std::function<void()> tapped_;
};
}  // namespace

// ---- controller ----------------------------------------------------------------------


MenuController::MenuController(float width, float height, std::vector<MenuKind> kinds) {
    registerClasses();
    // Can already reach this class's sizeChanged, while screenDimmer_ is still null and menuCache_
    // empty; that is why sizeChanged tests the dimmer.
    setSize(width, height);
    setTouchable(ruv::scene2d::Touchable::childrenOnly);
    // The layer is added before any menu and so stays below them all. The dimmer can come and go
    // inside it without ending up on top of a menu.
    screenDimmerLayer_ = ruv::make<ruv::scene2d::Group>();
    screenDimmerLayer_->setTouchable(ruv::scene2d::Touchable::childrenOnly);
    addActor(screenDimmerLayer_);
    screenDimmer_ = ruv::make<MenuDimmer>(width, height);
    // The controller owns the dimmer and the dimmer owns this listener, so a strong reference here
    // would be a cycle that keeps all three alive.
    ruv::WeakRef<MenuController> weak(this);
    screenDimmer_->addListener(ruv::make<DimmerTap>([weak] {
        if (ruv::Ref<MenuController> c = weak.lock()) c->dimmerTapped();
    }));
    for (const MenuKind& kind : kinds) initMenu(kind);
}

// A reference taken inside the constructor would end the weak references made there,
// so the subscription waits for the finished object.
ruv::Ref<MenuController> MenuController::create(float width, float height, std::vector<MenuKind> kinds) {
    auto controller = ruv::make<MenuController>(width, height, std::move(kinds));
    bus::ApplicationBus::getInstance().subscribe(controller);
    return controller;
}

ruv::Ref<MenuController> MenuController::create(float width, float height) {
    return create(width, height, registeredMenus());
}

MenuController::~MenuController() = default;

void MenuController::initMenu(const MenuKind& kind) {
    try {
        // Each menu gets two sevenths of the controller's width and its full height: a width of
        // 1400 gives a menu about 400 wide. A factory may return null, and that kind is then left
        // out.
        ruv::Ref<AbstractMenu> menu = kind.make(getWidth() * MAIN_MENU_WIDTH_RATIO, getHeight());
        if (!menu) return;
        menus_[kind.menuClass] = menu;
        // The cache holds plain pointers that menus_ keeps alive, so it is rebuilt whenever the
        // map changes. Its order is that of the map's keys, not the order of registration.
        menuCache_.clear();
        for (auto& [cls, m] : menus_) menuCache_.push_back(m.get());
        // Runs before addActor, so a menu whose items throw has not joined the scene yet. The
        // catch below takes it out of the map and the cache, and the constructor's loop goes on
        // with the next kind.
        menu->initMenuItems();
        addActor(menu);
    } catch (const std::exception&) {
        shell::Log::err(getClass(), u"Cannot create menu " + (kind.menuClass ? kind.menuClass->getName() : ruv::String()),
                        std::current_exception());
        menus_.erase(kind.menuClass);
        menuCache_.clear();
        for (auto& [cls, m] : menus_) menuCache_.push_back(m.get());
    }
}

AbstractMenu* MenuController::getMenu(const ruv::Class* menuClass) const {
    auto it = menus_.find(menuClass);
    return it == menus_.end() ? nullptr : it->second.get();
}

bool MenuController::isMenuClosed(const ruv::Class* menuClass) const {
    AbstractMenu* m = getMenu(menuClass);
    return m && m->isMenuClose();
}

bool MenuController::isMenuHidden(const ruv::Class* menuClass) const {
    AbstractMenu* m = getMenu(menuClass);
    return m && m->isMenuHidden();
}

// Callable from any thread, as the menu is looked up only in the posted step. The action is
// captured as a bare pointer and must outlive that step, which the static MenuAction constants do.
// If the controller is gone or disposed by then, nothing happens.
void MenuController::doMenuAction(const ruv::Class* menuClass, const MenuAction* action, bool animated, bool force) {
    ruv::WeakRef<MenuController> weak(this);
    postToMain([weak, menuClass, action, animated, force] {
        ruv::Ref<MenuController> c = weak.lock();
        if (!c || c->disposed_) return;
        if (AbstractMenu* m = c->getMenu(menuClass)) m->doMenuAction(action, animated, force);
    });
}

void MenuController::setDimmerColor(const ruv::graphics::Color& color) { screenDimmer_->setDimmerColor(color); }

ruv::scene2d::Actor* MenuController::getDimmer() const { return screenDimmer_.get(); }

void MenuController::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    Group::draw(batch, parentAlpha);
    float a = 0;
    // The menu that is furthest out decides: one at 0.3 and another at 0.8 give an alpha of 0.8.
    // With no menus the value stays 0 and the dimmer is taken off, so it catches no taps either.
    for (AbstractMenu* m : menuCache_) a = std::max(a, m->getMenuOpenPercentage());
    if (a <= 0) {
        if (screenDimmer_->hasParent()) screenDimmer_->remove();
        return;
    }
    // The children are already drawn at this point, so attaching the dimmer or changing its alpha
    // shows from the next frame.
    if (!screenDimmer_->hasParent()) screenDimmerLayer_->addActor(screenDimmer_);
    ruv::graphics::Color& c = screenDimmer_->getColor();
    c.a = a;
}

void MenuController::dimmerTapped() {
    for (AbstractMenu* m : menuCache_)
        if (!m->isModal()) m->closeMenu(true, false);
}

void MenuController::sizeChanged() {
    Group::sizeChanged();
    if (screenDimmer_) screenDimmer_->setSize(getWidth(), getHeight());
    // Only the height follows the controller; a menu keeps the width it was built with.
    for (AbstractMenu* m : menuCache_) m->setHeight(getHeight());
}

void MenuController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Comes before the menus are disposed so that no new event is routed to them. Actions already
    // posted are stopped by disposed_, which doMenuAction tests when its step runs.
    bus::ApplicationBus::getInstance().unsubscribe(ruv::Ref<Object>(this));
    for (AbstractMenu* m : menuCache_) {
        m->disposeControls();
        m->dispose();
    }
}

void MenuController::setMenuNames(const ruv::Class* mainMenu, const ruv::Class* userMenu) {
    mainMenu_ = mainMenu;
    userMenu_ = userMenu;
}

// An explicit class from setMenuNames wins; otherwise the name is looked up anew at each call. The
// field is atomic because bus threads read it.
const ruv::Class* MenuController::mainMenuClass() const {
    const ruv::Class* c = mainMenu_.load();
    return c ? c : ruv::Class::forName(MAIN_MENU_NAME);
}

const ruv::Class* MenuController::userMenuClass() const {
    const ruv::Class* c = userMenu_.load();
    return c ? c : ruv::Class::forName(USER_MENU_NAME);
}

// ---- bus -----------------------------------------------------------------------------

void MenuController::handleMenuControlEvent(ruv::Ref<bus::event::MenuControlEvent> event) {
    doMenuAction(event->getMenu(), dynamic_cast<const MenuAction*>(event->getMenuAction()), event->isAnimated(),
                 false);
}

// Claimed on the dispatcher (the screen's handler at priority 0 then skips it); the
// close itself runs on the main thread.
void MenuController::onBackButtonDown(ruv::Ref<app::VelmoriaApplication::BackButtonPressed> event) {
    const ruv::Class* main = mainMenuClass();
    // The map is complete before the controller subscribes; the state is an atomic.
    AbstractMenu* m = getMenu(main);
    // A menu that is missing, closed or hidden leaves the event unclaimed, so the back button
    // still reaches the handlers with a lower priority.
    if (!m || m->isClosedOrHiddenAnyThread()) return;
    if (!event->shouldProcess(10)) return;
    event->setProcessWithPriority(10);
    doMenuAction(main, &MenuAction::CLOSE, true, false);
}

void MenuController::handleApplicationLoadingCompleteEvent(ruv::Ref<app::Velmoria::ApplicationLoadingCompleteEvent>) {
    // Set before the call, because screenVisibleEvent does nothing on the loader screen until
    // loading is complete. That method ignores its argument, so null will do.
    loadingComplete_ = true;
    screenVisibleEvent(nullptr);
}

void MenuController::handleSelectedUserEvent(ruv::Ref<shell::VelmoriaSettings::SelectedUserEvent> event) {
    if (!event->isUserSelected()) doMenuAction(mainMenuClass(), &MenuAction::HIDE, true, true);
}

void MenuController::screenVisibleEvent(ruv::Ref<framework::AbstractVelmoriaScreen::ScreenVisibleEvent>) {
    Environment env = currentEnvironment();
    const ruv::Class* actual = env.actualScreenClass();
    // The null test keeps an unknown screen from matching a loader class that is null too; such a
    // screen is treated like any other than the loader.
    if (actual && actual == env.loaderScreenClass()) {
        // On the loader the user menu opens only when both hold: loading is complete and no user
        // is selected. Whichever comes last, the visible screen or the end of loading, triggers
        // it.
        if (!loadingComplete_ || env.userSelected()) return;
        env.startFullSynchronization();
        doMenuAction(userMenuClass(), &MenuAction::OPEN, true, true);
    } else if (env.userSelected()) {
        doMenuAction(mainMenuClass(), &MenuAction::SHOW, true, true);
    }
}

// Called by the constructor, so the definitions exist before create subscribes the object. The
// back button's priority of 10 matches the number onBackButtonDown claims the event with; change
// them together.
void MenuController::registerClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        registerMenuMessageClasses();
        reflect::define<AbstractMenu>(u"cz.pelnor.velmoria.menu.AbstractMenu").base<ruv::scene2d::Group>();
        reflect::define<MenuController>(u"cz.pelnor.velmoria.menu.MenuController")
            .base<ruv::scene2d::Group>()
            .method(u"handleMenuControlEvent", &MenuController::handleMenuControlEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"onBackButtonDown", &MenuController::onBackButtonDown, reflect::Modifier::Public,
                    {bus::handler()->withPriority(10)})
            .method(u"handleApplicationLoadingCompleteEvent", &MenuController::handleApplicationLoadingCompleteEvent,
                    reflect::Modifier::Public, {bus::handler()})
            .method(u"handleSelectedUserEvent", &MenuController::handleSelectedUserEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"screenVisibleEvent", &MenuController::screenVisibleEvent, reflect::Modifier::Public,
                    {bus::handler()});
    });
}

}  // namespace velmoria::menu

#include "app/menu/menu/MenuControlFactory.h"

namespace velmoria::menu {

namespace {
// Shares ownership of the controller, so the menus live at least as long as the control handed to
// the application.
class MenuControlAdapter : public app::Velmoria::MenuControl {
public:
    explicit MenuControlAdapter(ruv::Ref<MenuController> controller) : controller_(std::move(controller)) {}
    ruv::Ref<ruv::scene2d::Actor> getActor() override { return controller_; }
    void setDimmerColor(const ruv::graphics::Color& color) override { controller_->setDimmerColor(color); }
    void dispose() override { controller_->dispose(); }

private:
    ruv::Ref<MenuController> controller_;
};
}  // namespace

ruv::Ref<app::Velmoria::MenuControl> makeMenuControl(float width, float height) {
    return make<MenuControlAdapter>(MenuController::create(width, height));
}

}  // namespace velmoria::menu
