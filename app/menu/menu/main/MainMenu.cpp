/*
 * Builds the slide-in list of main rows and the games submenu, and turns a tap into a screen
 * change, a dialog or an opened submenu. Static item definitions describe the rows; factories
 * registered in registerClasses make the actors, and RowTap passes a chosen item to
 * MainMenu::performMenuAction, which runs the item's menu action and then its own performAction.
 * Screen changes and submenu toggles travel as asynchronous bus events, and their handlers post
 * the widget work to the main thread through weak references. create registers the classes before
 * it subscribes a menu, and dispose takes the menu and its game rows off the bus.
 */
#include "app/menu/menu/main/MainMenu.h"

#include "app/menu/menu/MainThread.h"
#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/framework/screen/ScreenServices.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/menu/MenuMessages.h"
#include "app/menu/menu/MenuController.h"
#include "app/menu/menu/MenuNames.h"
#include "app/screens/ScreenNames.h"
#include "app/menu/menu/main/UserSelectBox.h"
#include "app/ranks/UserRank.h"
#include "app/shell/FaultSwitch.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/scroll/ScrollPaneWithBars.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/ui/widgets/VelmoriaProgressBar.h"
#include "app/velmoria/Velmoria.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Table.h"
#include "engine/ui/VerticalGroup.h"
#include "engine/utils/Align.h"
#include "engine/utils/reflect/Define.h"

#include <algorithm>
#include <mutex>

namespace velmoria::menu {

using framework::GameDefinition;
using Transaction = app::VelmoriaApplication::ScreenTransaction;

namespace {

// Looked up anew at each call. The rows take the text once, when they are built, so a row keeps
// the language of that moment until it is built again.
ruv::String mainMenuText(const char16_t* key) { return framework::ScreenServices::current()->applicationText(key); }

// Screens are named by string and resolved through reflection, so the class must be registered
// before its row is tapped. An unknown name is logged and nothing is published; the current screen
// stays.
void mainMenuChangeScreen(const char16_t* name, std::vector<ruv::Ref<ruv::Object>> parameters = {}) {
    const ruv::Class* screen = ruv::Class::forName(name);
    if (!screen) {
        shell::Log::err(u"MainMenu", ruv::String(u"No screen registered as ") + name);
        return;
    }
    // Only publishes the request: the caller goes on before the screen has changed. The parameters
    // are moved into the event.
    publishAsync(make<app::Velmoria::ChangeScreenEvent>(screen, &Transaction::FADE, nullptr, std::move(parameters)));
}

const ruv::graphics::Color ITEM_COLOR{0.325f, 0.278f, 0.255f, 1};
const ruv::graphics::Color HIGHLITED_COLOR{0.78f, 0.698f, 0.6f, 1};
const ruv::graphics::Color HIGHLITER_COLOR{0.647f, 0.22f, 0.22f, 1};

// A name the look does not know gives a plain coloured region instead of null, so a missing
// picture shows as a coloured block and callers such as mainMenuPatch can dereference the result.
ruv::Ref<ruv::g2d::TextureRegion> mainMenuRegion(const ruv::String& name) {
    ruv::Ref<ruv::g2d::TextureRegion> r = AbstractMenu::look().region(name);
    return r ? r : loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(HIGHLITED_COLOR);
}

ruv::Ref<ui::VelmoriaLabel> mainMenuLabel(const ruv::String& s, const ui::VelmoriaLabel::FontType& font) {
    auto l = make<ui::VelmoriaLabel>(s, ui::VelmoriaLabel::VelmoriaLabelStyle(font, ITEM_COLOR));
    l->setAlignment(ruv::utils::Align::left);
    // The text takes no touches itself; they belong to the row, which carries the RowTap listener.
    l->setTouchable(ruv::scene2d::Touchable::disabled);
    return l;
}

// A main row: icon, title and the divider under it.
class MainMenuItemGroup : public ruv::scene2d::Group {
public:
    // The item is used only during construction: texts and icons are taken from it here and no
    // reference is kept.
    MainMenuItemGroup(const IMenuItem& item, float width) {
        std::vector<ruv::String> icons = item.getIcons();
        background_ = make<ruv::ui::Image>(
            loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(HIGHLITED_COLOR));
        background_->setVisible(false);
        addActor(background_);
        // Takes at most two icons: index 0 is the normal look, index 1 the pressed one, which
        // starts hidden. This is the order in which MainMenuDefinition::getIcons returns them.
        for (size_t i = 0; i < icons.size() && i < 2; ++i) {
            icon_[i] = make<ruv::ui::Image>(mainMenuRegion(icons[i]));
            icon_[i]->setTouchable(ruv::scene2d::Touchable::disabled);
            icon_[i]->setVisible(i == 0);
            addActor(icon_[i]);
        }
        // The Czech bundle's wording, whatever the language shown.
        const bool czech = &item == &MainMenuDefinition::LOGOUT && shell::faultSwitched("czech menu row");
        title_ = mainMenuLabel(czech ? ruv::String(u"Odhlásit") : item.getTitle(), ui::VelmoriaLabel::FontType::BOLD_20);
        addActor(title_);
        divider_ = make<ruv::ui::Image>(
            loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(HIGHLITED_COLOR));
        addActor(divider_);
        // Has to come last: setting the size leads to sizeChanged, which uses the background,
        // title and divider without null checks, so all of them must exist by then.
        setSize(width, MainMenu::ROW_HEIGHT);
    }
    // The icons swap only when both exist. With a single icon it stays visible and the background
    // alone shows the press.
    void setPressed(bool pressed) {
        background_->setVisible(pressed);
        if (icon_[0] && icon_[1]) {
            icon_[0]->setVisible(!pressed);
            icon_[1]->setVisible(pressed);
        }
    }

protected:
    // Everything is placed in proportion to the row. For a row 300 wide and 50 high the icon is 40
    // by 40 at (5, 5), and the title starts at 50 + 15 = 65 and is 235 wide. The max keeps the
    // width at 0 when the row is narrower than its icon area.
    void sizeChanged() override {
        Group::sizeChanged();
        const float h = getHeight(), w = getWidth(), icon = h * 0.8f;
        background_->setBounds(0, 0, w, h);
        for (auto& i : icon_)
            if (i) i->setBounds(h * 0.1f, h * 0.1f, icon, icon);
        title_->setBounds(h + w * 0.05f, 0, std::max(0.0f, w - h - w * 0.05f), h);
        divider_->setBounds(h + w * 0.05f, 0, std::max(0.0f, w - h - w * 0.05f), 1);
    }

private:
    ruv::Ref<ruv::ui::Image> background_, divider_, icon_[2];
    ruv::Ref<ui::VelmoriaLabel> title_;
};

// A nine-patch of the menus' look: the region's own splits when the atlas gave it some,
// else the whole region stretched.
ruv::Ref<ruv::g2d::NinePatch> mainMenuPatch(const ruv::String& name) {
    ruv::Ref<ruv::g2d::TextureRegion> r = mainMenuRegion(name);
    if (auto* atlasRegion = dynamic_cast<ruv::g2d::TextureAtlas::AtlasRegion*>(r.get())) {
        ruv::g2d::TextureAtlas::IntValues splits = atlasRegion->findValue(u"split");
        // A split list of any length but four counts as no split at all. The patch then gets zero
        // borders and stretches as a whole.
        if (!splits.isNull() && splits.length() == 4)
            return make<ruv::g2d::NinePatch>(*r, splits[0], splits[1], splits[2], splits[3]);
    }
    return make<ruv::g2d::NinePatch>(*r, 0, 0, 0, 0);
}

// A game row: title, description and the child's progress towards the next rank in a
// table with the running game's mark on the left and the arrow (or, for the running
// game, the restart icon) on the right; the table's background darkens while pressed.
class GameMenuRow : public ruv::ui::Container<ruv::scene2d::Actor> {
public:
    // The width kept free beside the texts. Of the 60, 10 + 10 + 15 go to the paddings and at
    // least 5 to the running game's mark, which leaves about 20 for the arrow.
    static constexpr float GROUP_TRIM = 60, GROUP_PAD_LEFT = 10,
                           GROUP_PAD_RIGHT = 10, ARROW_PADING_RIGHT = 15, CONTAINER_BOTTOM_PADDING = 4;

    // Keeps a reference to the item, so the definition must outlive the row; the static
    // GameMenuDefinition constants do. The order of the add calls fixes the columns: mark, texts,
    // icon.
    GameMenuRow(const GameMenuDefinition& item, float width) : item_(item) {
        layoutContainer_ = ruv::make<ruv::ui::Table>();
        // Makes the table itself a touch target, so a tap between the texts and the icon also
        // reaches the row.
        layoutContainer_->setTouchable(ruv::scene2d::Touchable::enabled);
        background_ = make<ruv::scene2d::utils::TextureRegionDrawable>(
            mainMenuRegion(loader::ApplicationAtlasManager::MAINMENU_CHILDITEM_BACKGROUND));
        highlitedBackground_ = make<ruv::scene2d::utils::TextureRegionDrawable>(
            loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(HIGHLITED_COLOR));
        setActor(layoutContainer_);
        fillX();
        padBottom(CONTAINER_BOTTOM_PADDING);

        highliter_ = make<ruv::ui::Image>(
            loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(HIGHLITER_COLOR));
        ruv::ui::Cell& highliterCell = layoutContainer_->add(highliter_);

        // The texts keep left of the arrow: a description longer than its cell wraps
        // and the row grows by its lines.
        const float labelsWidth = width - GROUP_TRIM;
        // The title is fitted into the available width and stays on one line of the table, while
        // the description below wraps. With a row width of 400 both get 400 - 60 = 340.
        title_ = mainMenuLabel(item.getTitle(), ui::VelmoriaLabel::FontType::BOLD_18);
        title_->fitWidth(labelsWidth);
        description_ = mainMenuLabel(item.getDescription(), ui::VelmoriaLabel::FontType::REGULAR_10);
        description_->setWrap(true);
        description_->setWidth(labelsWidth);
        auto labels = ruv::make<ruv::ui::Table>();
        labels->left();
        labels->add(title_).left();
        labels->row();
        labels->add(description_).width(labelsWidth).left();
        labels->row();
        progressBar_ =
            make<ui::VelmoriaProgressBar>(mainMenuPatch(loader::ApplicationAtlasManager::PROGRESS_BAR_BACKGROUND_9PATCH),
                                          mainMenuRegion(loader::ApplicationAtlasManager::PROGRESS_BAR_FILL));
        progressBar_->setTouchable(ruv::scene2d::Touchable::disabled);
        labels->add(progressBar_).left();
        // At least the design's height, and as tall as the texts and the bar are at layout.
        const float labelsHeight = static_cast<float>(ui::VelmoriaLabel::FontType::BOLD_18.getSize() +
                                                      ui::VelmoriaLabel::FontType::REGULAR_10.getSize() + 20);
        layoutContainer_->add(labels).minHeight(labelsHeight).width(labelsWidth).padRight(GROUP_PAD_RIGHT).padLeft(
            GROUP_PAD_LEFT);

        arrowIcon_ = make<ruv::ui::Image>(mainMenuRegion(loader::ApplicationAtlasManager::MAINMENU_CHILDITEM_ARROW));
        restartIcon_ = make<ruv::ui::Image>(mainMenuRegion(loader::ApplicationAtlasManager::MAINMENU_CHILDITEM_RESTART));
        // The cell is kept, not just the icon: swapping the arrow for the restart icon means
        // putting another actor into this cell, and isRestartShown reads the state back from it.
        iconCell_ = ruv::Ref<ruv::ui::Cell>(&layoutContainer_->add(arrowIcon_).expandX().right().padRight(ARROW_PADING_RIGHT));

        // Done after the text and icon cells are added, because the table's minimum height is only
        // then known. Taken earlier, the mark would not reach the height of the texts.
        highliterCell.minWidth(5).minHeight(layoutContainer_->getMinHeight());
        progressBar_->setWidth(labelsWidth);
        // Brings a new row to a defined state: progress of the selected user if there is one, no
        // running-game mark, normal background. The mark appears only with a later screen change
        // event.
        updateProgressBars();
        unhighlite();
        setUnpressed();
    }
    bool isHighlighted() const { return highliter_->isVisible(); }
    // The row keeps no flags for its state. Mark, icon and press are read back from the widgets,
    // so the answers cannot drift from what is shown.
    bool isRestartShown() const { return iconCell_->getActor().get() == restartIcon_.get(); }
    bool isPressed() const { return layoutContainer_->getBackground().get() == highlitedBackground_.get(); }
    ui::VelmoriaProgressBar* getProgressBar() const { return progressBar_.get(); }
    std::pair<ui::VelmoriaLabel*, ui::VelmoriaLabel*> getTexts() const { return {title_.get(), description_.get()}; }
    ruv::scene2d::Actor* getIcon() const { return iconCell_->getActor().get(); }

    void highlite() { highliter_->setVisible(true); }
    void unhighlite() { highliter_->setVisible(false); }
    void changeIconToRestart() { iconCell_->setActor(restartIcon_); }
    void changeIconToArrow() { iconCell_->setActor(arrowIcon_); }
    void setPressed() { layoutContainer_->setBackground(highlitedBackground_); }
    void setUnpressed() { layoutContainer_->setBackground(background_); }

    // Bus handlers (bus threads); the row changes on the main thread.
    void onScreenChangedEvent(ruv::Ref<app::VelmoriaApplication::ScreenChangedEvent> event) {
        const ruv::Class* shown = event->getScreenClass();
        // The row may be gone before the posted step runs. The weak reference lets the step find
        // that out and do nothing, and it does not keep a removed row alive.
        ruv::WeakRef<GameMenuRow> weak(this);
        postToMain([weak, shown] {
            ruv::Ref<GameMenuRow> row = weak.lock();
            if (!row) return;
            const ruv::Class* game = row->item_.getGameDefinition().getScreenClass();
            // The null test matters: a game without a screen class would otherwise count as
            // running whenever the event carries no class either.
            if (game != nullptr && game == shown) {
                row->highlite();
                row->changeIconToRestart();
            } else {
                row->unhighlite();
                row->changeIconToArrow();
            }
        });
    }
    void handleSelectedUserEvent(ruv::Ref<shell::VelmoriaSettings::SelectedUserEvent> event) {
        // Reacts only when a user was selected. After a logout the bar keeps its last percentage
        // until the next selection or refresh event.
        if (event->isUserSelected()) refreshLater();
    }
    void handleRefreshMainMenuProgressBarsEvent(ruv::Ref<RefreshMainMenuProgressBarsEvent>) { refreshLater(); }
    void refreshLater() {
        ruv::WeakRef<GameMenuRow> weak(this);
        postToMain([weak] {
            if (ruv::Ref<GameMenuRow> row = weak.lock()) row->updateProgressBars();
        });
    }
    // Without a logged-in child the rank data are not touched.
    void updateProgressBars() {
        ruv::Ref<model::User> user = shell::VelmoriaSettings::getInstance()->getSelectedUser();
        ruv::Ref<ranks::IRankService> ranks = ranks::IRankService::get();
        // Returns before touching the bar, so a missing user or rank service leaves the old
        // percentage in place and does not set it to 0.
        if (!user || !ranks) return;
        progressBar_->setPercent(
            ranks->getGameRankProgress(*user, item_.getGameDefinition().getModelGameDefinition())->getPercentDone());
    }
    float getPercent() const { return progressBar_->getPercent(); }

private:
    const GameMenuDefinition& item_;
    ruv::Ref<ruv::ui::Table> layoutContainer_;
    ruv::Ref<ruv::scene2d::utils::Drawable> background_, highlitedBackground_;
    ruv::Ref<ruv::ui::Image> highliter_, arrowIcon_, restartIcon_;
    ruv::Ref<ruv::ui::Cell> iconCell_;
    ruv::Ref<ui::VelmoriaProgressBar> progressBar_;
    ruv::Ref<ui::VelmoriaLabel> title_, description_;
};

// The one tap listener of every row: first pointer only, no right button; a release
// over the row chooses it.
class RowTap : public ruv::scene2d::InputListener {
public:
    // One listener is made per row and shared between the two row kinds: the casts in the touch
    // methods find out which kind was hit, and the one that does not match gives null and is
    // skipped.
    RowTap(MainMenu* menu, const IMenuItem* item) : menu_(menu), item_(item) {}
    bool touchDown(ruv::scene2d::InputEvent& event, float, float, int32_t pointer, int32_t button) override {
        // Refusing the touch here means no touchUp follows, so a second finger or the right button
        // neither darkens a row nor chooses it.
        if (pointer != 0 || button == 1) return false;
        if (auto* g = dynamic_cast<MainMenuItemGroup*>(event.getListenerActor())) g->setPressed(true);
        if (auto* g = dynamic_cast<GameMenuRow*>(event.getListenerActor())) g->setPressed();
        return true;
    }
    void touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t, int32_t) override {
        ruv::scene2d::Actor* actor = event.getListenerActor();
        // The pressed look is cleared on every release, also one outside the row, and before the
        // action runs, since the action may close the menu.
        if (auto* g = dynamic_cast<MainMenuItemGroup*>(actor)) g->setPressed(false);
        if (auto* g = dynamic_cast<GameMenuRow*>(actor)) g->setUnpressed();
        // The bounds include 0 and exclude the far edge: on a row 300 wide, x = 299.9 chooses it
        // and x = 300 does not. Dragging off the row before letting go therefore cancels the tap.
        if (actor && x >= 0 && y >= 0 && x < actor->getWidth() && y < actor->getHeight())
            menu_->performMenuAction(*item_);
    }

private:
    MainMenu* menu_;  // owns the rows
    const IMenuItem* item_;
};


}  // namespace

// ---- item tables ---------------------------------------------------------------------

inline const MainMenuDefinition MainMenuDefinition::GAMES{u"GAMES", false, u"games", u"mainmenu_games", nullptr,
                                                          nullptr};
// A row with CLOSE and a target goes through two steps: performMenuAction first runs the closing,
// then performAction resolves the target name and asks for the screen.
inline const MainMenuDefinition MainMenuDefinition::OFFICE{u"OFFICE", false, u"office", u"mainmenu_office",
                                                           &MenuAction::CLOSE,
                                                           framework::ScreenServices::INITIAL_SCREEN};
inline const MainMenuDefinition MainMenuDefinition::HALL_OF_FAME{
    u"HALL_OF_FAME", false, u"halloffame", u"mainmenu_halloffame", &MenuAction::CLOSE, HALL_OF_FAME_SCREEN_NAME};
inline const MainMenuDefinition MainMenuDefinition::STATISTICS{
    u"STATISTICS", false, u"statistics", u"mainmenu_statistics", &MenuAction::CLOSE, STATISTICS_SCREEN_NAME};
inline const MainMenuDefinition MainMenuDefinition::ENCYCLOPEDIA{
    u"ENCYCLOPEDIA", false, u"encyclopedia", u"mainmenu_encyclopedia", &MenuAction::CLOSE, ENCYCLOPEDIA_SCREEN_NAME};
inline const MainMenuDefinition MainMenuDefinition::ABOUT_APPLICATION{
    u"ABOUT_APPLICATION", false, u"about", u"mainmenu_about", &MenuAction::CLOSE, ABOUT_SCREEN_NAME};
inline const MainMenuDefinition MainMenuDefinition::PROFILE{u"PROFILE", false, u"profile", u"mainmenu_profile",
                                                            &MenuAction::CLOSE, PROFILE_SCREEN_NAME};
// Has no target screen: performAction recognises this constant by its address and starts the
// logout instead.
inline const MainMenuDefinition MainMenuDefinition::LOGOUT{u"LOGOUT", false, u"logout", u"mainmenu_logout",
                                                           &MenuAction::CLOSE, nullptr};
// The true marks a desktop-only row, which getItemsForMenu leaves out on every other platform.
// There is no target either; performAction opens the exit dialog.
inline const MainMenuDefinition MainMenuDefinition::EXIT{u"EXIT", true, u"exit", u"exit_app_button",
                                                         &MenuAction::CLOSE, nullptr};

// The platform is compared by address, which relies on each platform being a single shared
// constant. The rows keep the order of values().
std::vector<const MainMenuDefinition*> MainMenuDefinition::getItemsForMenu() {
    const bool desktop = &shell::VelmoriaSettings::getInstance()->getPlatform() ==
                         &shell::VelmoriaSettings::Platform::DESKTOP;
    std::vector<const MainMenuDefinition*> out;
    for (const MainMenuDefinition* d : values())
        if (!d->desktopOnly_ || desktop) out.push_back(d);
    return out;
}

ruv::String MainMenuDefinition::getTitle() const { return mainMenuText(textKey_); }

// The order is a contract with MainMenuItemGroup: unpressed first, pressed second. For the icon
// name games this gives mainmenu/icon_games_unpressed and mainmenu/icon_games_pressed.
std::vector<ruv::String> MainMenuDefinition::getIcons() const {
    return {ruv::String(u"mainmenu/icon_") + icon_ + u"_unpressed", ruv::String(u"mainmenu/icon_") + icon_ + u"_pressed"};
}

// Only GAMES has children; an empty list tells initMenuItems to build no submenu. The list is put
// together again on each call.
std::vector<const IMenuItem*> MainMenuDefinition::getSubmenu() const {
    std::vector<const IMenuItem*> out;
    if (this == &GAMES)
        for (const GameMenuDefinition* g : GameMenuDefinition::getSortedGameMenuDefinitionList()) out.push_back(g);
    return out;
}

const ruv::Class* MainMenuDefinition::getItemGroupClass() const { return &ruv::Class::of<MainMenuItemGroup>(); }

// The constants are singletons, so they are told apart by address. LOGOUT and EXIT are tested
// before the target because theirs is null and they would otherwise do nothing.
void MainMenuDefinition::performAction() const {
    if (this == &LOGOUT) {
        logoutFromMainMenu();
    } else if (this == &EXIT) {
        ui::VelmoriaComponentDialogFactory::getInstance().createExitDialog()->show(400, 300);
    } else if (target_) {
        mainMenuChangeScreen(target_);
    }
    // GAMES has no target, so it passes the chain above without effect and asks for its submenu to
    // be toggled. The request goes over the bus and comes back in MainMenu::onSubMenuControlEvent,
    // filtered by the menu class sent here.
    if (this == &GAMES)
        publishAsync(make<shell::bus::event::SubMenuControlEvent>(
            &ruv::Class::of<MainMenu>(), ruv::Ref<Object>(const_cast<MainMenuDefinition*>(this)),
            shell::bus::event::SubMenuControlEvent::SubMenuAction::TOGGLE));
}

// NAME is used three ways: ROBBERY becomes the constant's own name, the string u"ROBBERY" and the
// lookup GameDefinition::ROBBERY. A new row thus needs a game definition of the same name and a
// declaration in the class.
#define VELMORIA_GAME_ROW(NAME, TITLE, DESCRIPTION) \
    inline const GameMenuDefinition GameMenuDefinition::NAME{u## #NAME, GameDefinition::NAME, TITLE, DESCRIPTION};
// The order of these lines does not decide the order in the menu, which follows the game numbers.
// The text keys are written out because not all share one pattern: compare game_safe_title with
// memory_game_title.
VELMORIA_GAME_ROW(ROBBERY, u"game_robbery_title", u"game_robbery_description")
VELMORIA_GAME_ROW(PURSUIT, u"game_pursuit_title", u"game_pursuit_description")
VELMORIA_GAME_ROW(KIDNAPPING, u"game_kidnapping_title", u"game_kidnapping_description")
VELMORIA_GAME_ROW(NIGHT_WATCH, u"game_night_watch_title", u"game_night_watch_description")
VELMORIA_GAME_ROW(SHOOTING_RANGE, u"game_shooting_range_title", u"game_shooting_range_description")
VELMORIA_GAME_ROW(IN_THE_DARKNESS, u"game_in_the_darkness_title", u"game_in_the_darkness_description")
VELMORIA_GAME_ROW(RUNES, u"game_runes_title", u"game_runes_description")
VELMORIA_GAME_ROW(CRIME_SCENE, u"game_crime_scene_title", u"game_crime_scene_description")
VELMORIA_GAME_ROW(PROTOCOL, u"game_protocol_title", u"game_protocol_description")
VELMORIA_GAME_ROW(SAFE, u"game_safe_title", u"game_safe_description")
VELMORIA_GAME_ROW(ON_THE_TRAIL, u"game_on_the_trail_title", u"game_on_the_trail_description")
VELMORIA_GAME_ROW(MEMORY_GAME, u"memory_game_title", u"memory_game_description")
VELMORIA_GAME_ROW(ATTENTION_GAME, u"attention_game_title", u"attention_game_description")
#undef VELMORIA_GAME_ROW

int32_t GameMenuDefinition::number() const { return game_->getGameNumber(); }
ruv::String GameMenuDefinition::getTitle() const { return mainMenuText(titleKey_); }
ruv::String GameMenuDefinition::getDescription() const { return mainMenuText(descriptionKey_); }
const ruv::Class* GameMenuDefinition::getItemGroupClass() const { return &ruv::Class::of<GameMenuRow>(); }

// Every game opens the same page screen; the game definition passed as the only parameter tells
// that screen which game was chosen.
void GameMenuDefinition::performAction() const {
    mainMenuChangeScreen(screens::GAME_PAGE_SCREEN, {ruv::Ref<Object>(const_cast<GameDefinition*>(game_))});
}

std::vector<const GameMenuDefinition*> GameMenuDefinition::getSortedGameMenuDefinitionList() {
    std::vector<const GameMenuDefinition*> list(values().begin(), values().end());
    // Stable, so games with equal numbers keep the order they have in values().
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->number() < b->number(); });
    return list;
}

// Matches by address, not by number or name, so the argument must be the shared GameDefinition
// constant. A game without a row gives null.
const GameMenuDefinition* GameMenuDefinition::getGameMenuDefinitionForGameDefinition(const GameDefinition& game) {
    for (const GameMenuDefinition* d : values())
        if (d->game_ == &game) return d;
    return nullptr;
}

// ---- menu ----------------------------------------------------------------------------

MainMenu::MainMenu(float width, float height) : AbstractMenu(width, height) {}

// The classes come first, because registration is where onSubMenuControlEvent is marked as a bus
// handler. The subscription needs a reference to a finished object, so it is made here and not in
// the constructor; dispose undoes it.
ruv::Ref<MainMenu> MainMenu::create(float width, float height) {
    registerClasses();
    auto menu = ruv::make<MainMenu>(width, height);
    shell::bus::ApplicationBus::getInstance().subscribe(menu);
    return menu;
}

// More than a query: each call also fits the list to the current viewport. The answer is always
// true.
bool MainMenu::isScreenPause() {
    adoptScrollPaneContainerSize();
    return true;
}

void MainMenu::sizeChanged() {
    adoptScrollPaneContainerSize();
    AbstractMenu::sizeChanged();
}

// Gives the list the viewport height left over by the user box, its padding above and below, and
// the bottom bar. If those take 200, a viewport of 600 leaves 400 and one of 150 leaves 0. Without
// a stage or before initMenuItems has built the container it does nothing, so it may be called at
// any time.
void MainMenu::adoptScrollPaneContainerSize() {
    const std::optional<float> viewport = stageViewportHeight();
    if (!viewport || !scrollPaneContainer_) return;
    const float bottomBar = getLocaleMenuContainer()->getHeight();
    const float height = std::max(0.0f, *viewport - SELECTBOX_USER_HEIGHT - 2 * USER_SELECT_BOX_PADDING - bottomBar);
    // Stops when the height is already right. Invalidating the hierarchy on every call would ask
    // for a new layout each time, and sizeChanged itself calls this method.
    if (scrollPaneContainer_->getPrefHeight() == height) return;
    scrollPaneContainer_->height(height);
    scrollPaneContainer_->invalidateHierarchy();
}

// Builds the whole content afresh, so it can run again on the same menu. The maps are emptied
// first; they must describe only the rows now shown, since rowFor and toggleSubmenu work from
// them.
void MainMenu::initMenuItems(ruv::ui::Container<ruv::scene2d::Actor>& container) {
    subMenus_.clear();
    rowsByItem_.clear();
    rows_ = ruv::make<ruv::ui::VerticalGroup>();
    rows_->fill();
    rows_->expand();
    const float width = getBackground()->getWidth() - MENU_PADDING;
    for (const MainMenuDefinition* item : MainMenuDefinition::getItemsForMenu()) {
        ruv::Ref<ruv::scene2d::Actor> row = getGroupForMenuItem(*item, width);
        // A factory may return no actor, as the game row's does for an item that is not a game.
        // Such an item is left out and rowFor later returns null for it.
        if (!row) continue;
        row->setName(item->getTitle());
        row->addListener(make<RowTap>(this, item));
        rows_->addActor(row);
        rowsByItem_[item] = row;
        std::vector<const IMenuItem*> children = item->getSubmenu();
        if (children.empty()) continue;
        // The submenu is filled now but not added to the list, so it starts closed. toggleSubmenu
        // attaches and removes this same group, and its rows keep their state while closed.
        auto group = ruv::make<ruv::ui::VerticalGroup>();
        group->fill();
        group->expand();
        for (const IMenuItem* child : children) {
            ruv::Ref<ruv::scene2d::Actor> childRow = getGroupForMenuItem(*child, width);
            if (!childRow) continue;
            // Game rows are named after the definition, which does not depend on the language; the
            // main rows above carry their translated title.
            if (auto* game = dynamic_cast<const GameMenuDefinition*>(child)) childRow->setName(game->name());
            childRow->addListener(make<RowTap>(this, child));
            group->addActor(childRow);
            rowsByItem_[child] = childRow;
        }
        subMenus_[item] = group;
    }
    // The previous box is disposed before its reference is replaced; afterwards nothing here could
    // reach it any more.
    if (userBox_) userBox_->dispose();
    userBox_ = UserSelectBox::create(SELECTBOX_USER_HEIGHT);
    auto table = ruv::make<ruv::ui::Table>();
    table->add(userBox_).height(SELECTBOX_USER_HEIGHT).fillX().expandX().top().pad(USER_SELECT_BOX_PADDING);
    table->row();
    // The rows scroll inside what the user box and the bottom bar leave (fitted once the
    // menu is on a stage): an open games list never runs under the language box and the
    // sound button.
    scrollPane_ = make<ui::ScrollPaneWithBars>(rows_, false, true);
    scrollPane_->setScrollingDisabled(true, false);
    scrollPaneContainer_ = make<ruv::ui::Container<ruv::scene2d::Actor>>(scrollPane_);
    scrollPaneContainer_->fill();
    scrollPaneContainer_->top();
    // A starting height only; adoptScrollPaneContainerSize replaces it as soon as a stage is there
    // to give the viewport height.
    scrollPaneContainer_->height(SCROLL_PANE_INIT_SIZE);
    scrollPaneContainer_->width(width);
    table->add(scrollPaneContainer_).fill().top();
    table->row();
    // An empty cell that takes up the spare height, so the user box and the list stay at the top.
    table->add().expandY();
    container.setActor(table);
    container.top();
    container.fillX();
    // While the menu is not on a stage there is no scroll focus to set.
    if (ruv::scene2d::Stage* stage = getStage()) stage->setScrollFocus(scrollPane_.get());
    adoptScrollPaneContainerSize();
}

void MainMenu::disableScroll(bool disable) { switchListScroll(scrollPane_.get(), disable, false); }

// Runs for the events of every menu and drops those meant for others. The item may be null; then
// no submenu changes and only the scenario step is triggered.
void MainMenu::onSubMenuControlEvent(ruv::Ref<shell::bus::event::SubMenuControlEvent> event) {
    if (event->getMenu() != &ruv::Class::of<MainMenu>()) return;
    auto* item = dynamic_cast<const IMenuItem*>(event->getMenuItem().get());
    const auto* action = &event->getSubMenuAction();
    ruv::WeakRef<MainMenu> weak(this);
    postToMain([weak, item, action] {
        ruv::Ref<MainMenu> m = weak.lock();
        // The menu may have been disposed between the event and this step. Unsubscribing does not
        // call back a step already posted, so the flag is tested here again.
        if (!m || m->disposed_) return;
        const bool shown = item && m->isSubmenuShown(*item);
        // isOpen gets the present state and answers the wanted one; the submenu is toggled only if
        // they differ. Closed and wanted open is false against true, so it toggles. If nothing has
        // to change, the step is triggered here; toggleSubmenu triggers it itself, so it happens
        // once either way.
        if (item && action->isOpen(shown) != shown)
            m->toggleSubmenu(*item);
        else
            triggerMenuScenarioStep(GAME_SUBMENU_OPENED);
    });
}

ruv::scene2d::Actor* MainMenu::rowFor(const IMenuItem& item) const {
    auto it = rowsByItem_.find(&item);
    return it == rowsByItem_.end() ? nullptr : it->second.get();
}

// Having a parent is the open state; there is no separate flag. An item without a submenu counts
// as closed.
bool MainMenu::isSubmenuShown(const IMenuItem& item) const {
    auto it = subMenus_.find(&item);
    return it != subMenus_.end() && it->second->hasParent();
}

// Opening inserts the group directly after its own row, so the children appear under it. The
// scenario step is triggered on opening and closing alike, and also for an item without a submenu.
void MainMenu::toggleSubmenu(const IMenuItem& item) {
    auto it = subMenus_.find(&item);
    if (it != subMenus_.end()) {
        if (it->second->hasParent()) {
            it->second->remove();
        } else if (ruv::scene2d::Actor* row = rowFor(item)) {
            rows_->addActorAfter(row, it->second);
        }
    }
    triggerMenuScenarioStep(GAME_SUBMENU_OPENED);
}

// While the controls are disabled a tap has no effect, not even the sound. The menu action comes
// before the item's own action, so a closing menu is already on its way when the new screen is
// asked for. GAMES has no menu action, so the menu stays open for its submenu.
void MainMenu::performMenuAction(const IMenuItem& item) {
    if (isDisableControl()) return;
    look().play(BUTTON_CLICKED_SOUND, true);
    if (const MenuAction* action = item.getMenuAction()) {
        disableMenuGravity(true);
        doMenuAction(action, true, true);
    }
    item.performAction();
}

// The games submenu's rows leave the bus with their menu.
void MainMenu::dispose() {
    if (disposed_) return;
    // Set before the rest, so a repeated call returns at once and steps already posted see it.
    disposed_ = true;
    shell::bus::ApplicationBus::getInstance().unsubscribe(ruv::Ref<Object>(this));
    if (userBox_) userBox_->dispose();
    // Only game rows are subscribed, by their factory in registerClasses, so only they are taken
    // off. Closed submenus are covered too, since rowsByItem_ holds their rows whether attached or
    // not.
    for (auto& [item, row] : rowsByItem_)
        if (dynamic_cast<GameMenuRow*>(row.get())) shell::bus::ApplicationBus::getInstance().unsubscribe(row);
}

// Returns -1 when the game has no row, which keeps it apart from a real progress of 0. The cast
// also accepts the null that rowFor may return, as in the getters below.
float MainMenu::gameRowPercent(const GameMenuDefinition& game) const {
    auto* row = dynamic_cast<GameMenuRow*>(rowFor(game));
    return row ? row->getPercent() : -1;
}

// False also when the game has no row, so it does not tell a missing row from an unmarked one.
bool MainMenu::isGameRowHighlighted(const GameMenuDefinition& game) const {
    auto* row = dynamic_cast<GameMenuRow*>(rowFor(game));
    return row && row->isHighlighted();
}

bool MainMenu::isGameRowRestartShown(const GameMenuDefinition& game) const {
    auto* row = dynamic_cast<GameMenuRow*>(rowFor(game));
    return row && row->isRestartShown();
}

bool MainMenu::isGameRowPressed(const GameMenuDefinition& game) const {
    auto* row = dynamic_cast<GameMenuRow*>(rowFor(game));
    return row && row->isPressed();
}

// The pointer is borrowed from the row and holds only as long as the row does; building the items
// again replaces the rows.
ui::VelmoriaProgressBar* MainMenu::gameRowProgressBar(const GameMenuDefinition& game) const {
    auto* row = dynamic_cast<GameMenuRow*>(rowFor(game));
    return row ? row->getProgressBar() : nullptr;
}

std::pair<ui::VelmoriaLabel*, ui::VelmoriaLabel*> MainMenu::gameRowTexts(const GameMenuDefinition& game) const {
    auto* row = dynamic_cast<GameMenuRow*>(rowFor(game));
    return row ? row->getTexts() : std::pair<ui::VelmoriaLabel*, ui::VelmoriaLabel*>{nullptr, nullptr};
}

ruv::scene2d::Actor* MainMenu::gameRowIcon(const GameMenuDefinition& game) const {
    auto* row = dynamic_cast<GameMenuRow*>(rowFor(game));
    return row ? row->getIcon() : nullptr;
}

// Wraps the user change in a step so that the current screen can deal with its own exit first.
// Answer then receives the outcome: acceptance fades to the loader screen, refusal resets the exit
// dialog state of the screen.
void logoutFromMainMenu() {
    class Answer : public shell::VelmoriaSettings::LogoutDialogListener {
    public:
        void onLogoutAccepted() override {
            if (const ruv::Class* loader = ruv::Class::forName(LOADER_SCREEN_NAME))
                publishAsync(make<app::Velmoria::ChangeScreenEvent>(loader, &Transaction::FADE));
        }
        void onLogoutCanceled() override {
            // Looks up the screen at the time of the answer, not of the tap. A screen of another
            // type has no such state to reset and is skipped.
            if (auto* screen = dynamic_cast<framework::AbstractVelmoriaScreen*>(
                    app::VelmoriaApplication::getActualScreen().get()))
                screen->resetExitDialogState();
        }
    };
    auto step = ruv::backend::Runnable::of([] {
        shell::VelmoriaSettings::getInstance()->changeUser(nullptr, ruv::make<Answer>());
    });
    ruv::Ref<app::VelmoriaApplication::Screen> screen = app::VelmoriaApplication::getActualScreen();
    // The step runs at once only if there is no screen or the screen returns false. A true means
    // the screen has taken the step over; running it here as well would start the logout twice.
    if (!screen || !screen->handleScreenExit(nullptr, step)) step->run();
}

// Called on every create, so call_once keeps the definitions and factories from being entered a
// second time, also when two threads arrive together.
void MainMenu::registerClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        MenuController::registerClasses();
        reflect::define<MainMenu>(MAIN_MENU_NAME)
            .base<AbstractMenu>()
            .method(u"onSubMenuControlEvent", &MainMenu::onSubMenuControlEvent, reflect::Modifier::Public,
                    {shell::bus::handler()});
        reflect::define<MainMenuDefinition>(u"cz.pelnor.velmoria.menu.main.MainMenuDefinition");
        reflect::define<GameMenuDefinition>(u"cz.pelnor.velmoria.menu.game.GameMenuDefinition");
        // The key must be the class that the item's getItemGroupClass returns; that is how an item
        // is matched to the factory of its row.
        MenuItemGroups::put(&ruv::Class::of<MainMenuItemGroup>(), [](const IMenuItem& item, float width) {
            return ruv::Ref<ruv::scene2d::Actor>(ruv::make<MainMenuItemGroup>(item, width));
        });
        namespace bus = shell::bus;
        reflect::define<GameMenuRow>(u"cz.pelnor.velmoria.menu.game.GameMenuItemGroup")
            .base<ruv::scene2d::Group>()
            .method(u"onScreenChangedEvent", &GameMenuRow::onScreenChangedEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"handleSelectedUserEvent", &GameMenuRow::handleSelectedUserEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"handleRefreshMainMenuProgressBarsEvent", &GameMenuRow::handleRefreshMainMenuProgressBarsEvent,
                    reflect::Modifier::Public, {bus::handler()});
        // Making a game row also subscribes it to the bus, so whoever has one built here owes it
        // the unsubscribe that MainMenu::dispose does.
        MenuItemGroups::put(&ruv::Class::of<GameMenuRow>(), [](const IMenuItem& item, float width) {
            auto* game = dynamic_cast<const GameMenuDefinition*>(&item);
            if (!game) return ruv::Ref<ruv::scene2d::Actor>();
            auto row = make<GameMenuRow>(*game, width);
            shell::bus::ApplicationBus::getInstance().subscribe(row);
            return ruv::Ref<ruv::scene2d::Actor>(row);
        });
        // Lets the controller build this menu from its class alone. It goes through create, so a
        // menu made this way is subscribed as well.
        MenuController::registerMenu(&ruv::Class::of<MainMenu>(), [](float w, float h) -> ruv::Ref<AbstractMenu> {
            return MainMenu::create(w, h);
        });
    });
}

}  // namespace velmoria::menu
