/*
 * Builds a panel that slides along x and turns its position into bus events and sounds. The
 * constructor assembles the pictures; the first initMenuItems() completes the panel through
 * finishBuild(), which needs the subclass's answers, and parks it at the hidden position. Taps,
 * drags and doMenuAction() end in openMenu(), closeMenu() or hideMenu(), which share slideTo() and
 * its single move action. positionChanged() derives the pause and open/close events from x,
 * whatever moved the panel. Cancelling a slide leaves the opening and closing flags as they are,
 * so the code that cancels has to settle them.
 */
#include "app/menu/menu/AbstractMenu.h"

#include "app/menu/menu/MainThread.h"
#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/menu/menu/main/BottomBar.h"
#include "app/shell/Log.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/DialogVisibleEvent.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Interpolation.h"
#include "engine/math/MathUtils.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollPane.h"
#include "engine/scene2d/Stage.h"

#include <cmath>
#include <map>
#include <mutex>

namespace velmoria::menu {

using ruv::scene2d::Actor;
using ruv::scene2d::InputEvent;
using Actions = ruv::scene2d::actions::Actions;
using ActorContainer = ruv::ui::Container<ruv::scene2d::Actor>;

namespace {

AbstractMenu::Look defaultLook() {
    AbstractMenu::Look look;
    look.region = [](const ruv::String& name) -> ruv::Ref<ruv::g2d::TextureRegion> {
        return loader::ApplicationAtlasManager::getInstance().getTextureRegion(name);
    };
    look.play = [](const ruv::String& name, bool internal) {
        ruv::Ref<ruv::backend::Sound> sound;
        try {
            sound = internal ? loader::ApplicationInternalSoundManager::getInstance().getSound(name)
                             : loader::ApplicationExternalSoundManager::getInstance().getSound(name);
        } catch (const std::exception&) {
            // A failed lookup costs only the sound: play is called from clicks and from draw(),
            // where an exception would break the input or the frame.
            sound = nullptr;
        }
        if (sound) sound->play();
    };
    return look;
}

AbstractMenu::Look& lookSlot() {
    static AbstractMenu::Look look = defaultLook();
    return look;
}


constexpr int32_t RIGHT_BUTTON = 1;

}  // namespace

void AbstractMenu::setLook(Look look) {
    // An empty function is filled from the defaults, so users of look() call either one without a
    // check. Menus already built keep the pictures they took.
    if (!look.region) look.region = defaultLook().region;
    if (!look.play) look.play = defaultLook().play;
    lookSlot() = std::move(look);
}

const AbstractMenu::Look& AbstractMenu::look() { return lookSlot(); }

// Values are taken in order. The pattern "%s by %s" with A and B gives "A by B"; with A alone it
// gives "A by %s", and surplus values are dropped.
ruv::String fillMenuPattern(const ruv::String& pattern, std::initializer_list<ruv::String> values) {
    ruv::String out;
    auto it = values.begin();
    for (int32_t i = 0; i < pattern.length(); ++i) {
        // The length test comes before charAt(i + 1), so a lone % at the end is copied as it is.
        if (pattern.charAt(i) == u'%' && i + 1 < pattern.length() && pattern.charAt(i + 1) == u's' &&
            it != values.end()) {
            out = out + *it++;
            ++i;
        } else {
            out = out + ruv::String(&pattern.data()[i], 1);
        }
    }
    return out;
}

void triggerMenuScenarioStep(const ruv::String& step) {
    shell::Log::info(u"AbstractMenu", u"trigger event " + step);
    publishAsync(make<framework::AbstractVelmoriaScreen::ScenarioStepEvent>(step));
}

// ---- finger drag ---------------------------------------------------------------------

// Travel is measured in stage units (the event's stage x), so the panel follows the
// finger whatever the screen's scale. Only the first finger moves the panel: a second
// one landing meanwhile (a child's other hand) neither jerks it nor ends the drag.
class AbstractMenu::DragHandler : public ruv::scene2d::InputListener {
public:
    explicit DragHandler(AbstractMenu* menu) : menu_(menu) {}
    bool touchDown(InputEvent& event, float, float, int32_t pointer, int32_t button) override {
        if (button == RIGHT_BUTTON || pointer != 0) return false;
        AbstractMenu& m = *menu_;
        // Stops a running slide under the finger but leaves isOpening_ and isClosing_ alone: a tap
        // on the switch in mid-slide still sees an opening menu, and toggleMenu() turns it back.
        m.removeMoveAction();
        // Both flags are judged per touch, so what the last tap or drag left in them is cleared
        // here.
        m.disableMenuGravity_ = false;
        m.disableControl_ = false;
        m.initialPositionX_ = event.getStageX();
        // Scrolling goes on at the start of the drag: if the finger takes the panel right to the
        // open position, openMenu() returns early, before its own disableScroll(false).
        if (m.getX() < m.menuGravityPositionX) m.disableScroll(false);
        return true;
    }
    void touchDragged(InputEvent& event, float, float, int32_t pointer) override {
        if (pointer != 0) return;
        AbstractMenu& m = *menu_;
        // touchDown() removed the slide of that time, so an action found here was started during
        // the touch. The finger wins over it.
        if (m.moveAction_) {
            m.isOpening_ = m.isClosing_ = false;
            m.removeMoveAction();
        }
        float d = event.getStageX() - m.initialPositionX_;
        // d is the travel since the last event, because initialPositionX_ moves along below. Steps
        // of 3 and 4 units leave the tap valid; a single one of 6 voids it until the next
        // touchDown().
        if (std::fabs(d) > DRAG_OFFSET_TO_DISABLE_CONTROL) m.disableControl_ = true;
        // The clamp stops at the very value of menuClosePositionX, which isMenuClose() compares
        // with ==.
        float x = ruv::math::MathUtils::clamp(m.getX() + d, m.menuClosePositionX, static_cast<float>(m.menuOpenPositionX));
        m.setPosition(x, static_cast<float>(m.menuPositionY));
        m.initialPositionX_ = event.getStageX();
    }
    void touchUp(InputEvent&, float, float, int32_t pointer, int32_t) override {
        if (pointer != 0) return;
        AbstractMenu& m = *menu_;
        // The click has already called toggleMenu(). Settling by position would undo it: after a
        // tap on a closed menu x is still below the gravity line, and the panel would be sent
        // back.
        if (m.disableMenuGravity_) return;
        // Cleared first, or openMenu() and closeMenu() would take the slide stopped by touchDown()
        // for one still running and return.
        m.isOpening_ = m.isClosing_ = false;
        // With the closed position at -441.6 the gravity line is at -220.8: released at -230 the
        // panel closes, at -200 it opens.
        if (m.getX() < m.menuGravityPositionX) {
            // closeMenu() returns early when the drag ended exactly at the closed position, so
            // scrolling is switched off here as well.
            m.disableScroll(true);
            m.closeMenu(true, true);
        } else {
            m.openMenu(true, true);
        }
    }

private:
    AbstractMenu* menu_;  // owns this listener
};

class AbstractMenu::SwitchListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit SwitchListener(AbstractMenu* menu) : menu_(menu) {}
    void clicked(InputEvent&, float, float) override {
        AbstractMenu& m = *menu_;
        // After a real drag the tap is dropped and gravity stays on, so the release settles the
        // panel by its position.
        if (m.disableControl_) return;
        look().play(BUTTON_CLICKED_SOUND, true);
        m.disableMenuGravity_ = true;
        m.toggleMenu();
    }

private:
    AbstractMenu* menu_;
};

// ---- construction --------------------------------------------------------------------

AbstractMenu::AbstractMenu(float width, float height) {
    float w = width > MENU_MINIMAL_WIDTH ? width : MENU_MINIMAL_WIDTH;
    setBounds(0, 0, w, height);

    auto region = [](const char16_t* name) {
        ruv::Ref<ruv::g2d::TextureRegion> r = look().region(name);
        // The widths below are read straight from the regions, so a missing picture ends the
        // construction here.
        if (!r) throw ruv::StateError(ruv::String(u"Missing menu region: ") + name);
        return r;
    };
    ruv::Ref<ruv::g2d::TextureRegion> bg = region(BACKGROUND_REGION), border = region(BORDER_REGION);
    // The pictures' own widths are kept for later: they give the border's share in
    // borderWidthFor(), and the body's sets the distance between move sounds.
    backgroundMinWidth_ = static_cast<float>(bg->getRegionWidth());
    borderMinWidth_ = static_cast<float>(border->getRegionWidth());
    background_ = make<ui::VelmoriaNoBlendingImage>(bg);
    border_ = make<ruv::ui::Image>(border);
    layoutContainer_ = ruv::make<ActorContainer>();
    localeMenuContainer_ = ruv::make<ActorContainer>();
    // childrenOnly lets a touch between the rows or controls fall through to the background
    // picture, and from there up to the drag listener on backgroundStack_.
    layoutContainer_->setTouchable(ruv::scene2d::Touchable::childrenOnly);
    localeMenuContainer_->setTouchable(ruv::scene2d::Touchable::childrenOnly);

    backgroundStack_ = ruv::make<ruv::scene2d::Group>();
    backgroundStack_->addActor(background_);
    backgroundStack_->addActor(layoutContainer_);
    backgroundStack_->addActor(localeMenuContainer_);
    borderStack_ = ruv::make<ruv::scene2d::Group>();
    borderStack_->addActor(border_);
    addActor(backgroundStack_);
    addActor(borderStack_);

    dragListener_ = make<DragHandler>(this);
}

AbstractMenu::~AbstractMenu() = default;

void AbstractMenu::sizeChanged() {
    Group::sizeChanged();
    // setBounds() in the constructor changes the size before the pictures exist; until
    // finishBuild() there is nothing to lay out.
    if (finished_) prepareBackgroundSize();
}

// The hooks a subclass answers (control type, pause) are not callable from the base's
// constructor: the switch, the drag strip, the sizes and the hidden start come here,
// on the first fill of the items.
void AbstractMenu::finishBuild() {
    if (finished_) return;
    finished_ = true;
    const MenuControlType& type = getMenuControlType();
    if (type.isDraggable()) backgroundStack_->addListener(dragListener_);
    if (type.hasSwitch()) {
        switch_ = make<ruv::ui::Image>(look().region(SWITCH_REGION));
        switch_->setName(OPEN_CLOSE_MENU_BUTTON_NAME);
        switchListener_ = make<SwitchListener>(this);
        // The click first: a tap sets the gravity flag the drag's release reads.
        switch_->addListener(switchListener_);
        if (type.isDraggable()) switch_->addListener(dragListener_);
        // An unseen strip for dragging, laid over the left third of the border. Alpha 0 hides it,
        // yet it still takes touches. It is added before the switch, so the switch lies above it
        // and gets its own taps.
        reactionBorder_ = make<ruv::ui::Image>(look().region(SWITCH_REGION));
        reactionBorder_->getColor().a = 0;
        if (type.isDraggable()) reactionBorder_->addListener(dragListener_);
        borderStack_->addActor(reactionBorder_);
        borderStack_->addActor(switch_);
    }
    prepareBottomBar();
    prepareBackgroundSize();
    setPosition(menuHidePositionX, static_cast<float>(menuPositionY));
    // The move sounds measure from the hidden position, where the panel now stands.
    lastMenuX_ = menuHidePositionX;
}

const ui::VelmoriaLabel::FontType& AbstractMenu::APP_NAME_TEXT_FONT = ui::VelmoriaLabel::FontType::REGULAR_10;

// The language box, the sound control and the application's name and version, in one
// row of shares of the body's width less the pads. The shares are taken of the width
// the body is drawn at, not of its picture's own width: a picture wider than the panel
// would push the bar past the border strip. The controls need the fonts and texts: a
// menu built before them has an empty bar.
void AbstractMenu::prepareBottomBar() {
    // finishBuild() calls this before prepareBackgroundSize(), so border_ has no laid-out width
    // yet; hence borderWidthFor(). A menu 400 wide with a strip of 65 leaves 400 - 65 - 60 - 5 -
    // 10 = 260: the box gets 130, the sound control's share is 52 and the label gets 78.
    const float x = getWidth() - borderWidthFor(getWidth()) - 2 * MAINMENU_PADDING - SOUND_MUTE_BUTTON_PADDING_LEFT -
                    APP_NAME_TEXT_PADDING_LEFT;
    auto bar = ruv::make<ruv::scene2d::Group>();
    bar->setTouchable(ruv::scene2d::Touchable::childrenOnly);
    try {
        auto settings = shell::VelmoriaSettings::getInstance();
        // Thrown so that missing settings take the same path as a control that cannot be built:
        // logged below, and the menu goes on.
        if (!settings) throw ruv::StateError(u"no settings");
        auto box = ruv::make<LocaleSelectBox>(SELECTBOX_LOCALE_HEIGHT);
        box->setBounds(0, 0, x * SELECTBOX_LOCALE_WIDTH_RATIO, SELECTBOX_LOCALE_HEIGHT);
        bar->addActor(box);
        localeBox_ = box;
        const float soundX = x * SELECTBOX_LOCALE_WIDTH_RATIO + SOUND_MUTE_BUTTON_PADDING_LEFT;
        auto sound = SoundMuteButton::createForPlatform(SELECTBOX_LOCALE_HEIGHT);
        sound->setPosition(soundX, 0);
        bar->addActor(sound);
        soundControl_ = sound;
        const ruv::String version = fillMenuPattern(ruv::String(VELMORIA_VERSION_LABEL),
                                                    {settings->getAppName(), settings->getApplicationVersionName()});
        versionLabel_ = ruv::make<ui::VelmoriaLabel>(
            version, ui::VelmoriaLabel::VelmoriaLabelStyle(APP_NAME_TEXT_FONT, ruv::graphics::Color(0, 0, 0, 1)));
        versionLabel_->setAlignment(APP_NAME_TEXT_ALIGN);
        versionLabel_->setWrap(true);
        versionLabel_->setTouchable(ruv::scene2d::Touchable::disabled);
        versionLabel_->setBounds(soundX + x * SOUND_MUTE_BUTTON_WIDTH_RATIO + APP_NAME_TEXT_PADDING_LEFT, 0,
                                 x * APP_NAME_WIDTH_RATIO, SELECTBOX_LOCALE_HEIGHT);
        bar->addActor(versionLabel_);
    } catch (const std::exception&) {
        shell::Log::err(getClass(), u"The menu's bottom bar is left empty", std::current_exception());
    }
    // Runs after a failure too, so the container still gets an actor of the right size. For x =
    // 260 the bar is 275 wide, just what a body of 335 leaves between two pads of 30.
    bar->setSize(x + SOUND_MUTE_BUTTON_PADDING_LEFT + APP_NAME_TEXT_PADDING_LEFT, SELECTBOX_LOCALE_HEIGHT);
    localeMenuContainer_->setActor(bar);
    localeMenuContainer_->pad(MAINMENU_PADDING).bottom().left();
}

void AbstractMenu::switchListScroll(ruv::ui::ScrollPane* list, bool disable, bool screenFocusOff) {
    // Repeated requests stop here, so the focus moves only when the scrolling really changes.
    if (!list || list->isScrollingDisabledY() == disable) return;
    list->setScrollingDisabled(true, disable);
    // Null when the present screen is of another class; the steps for the screen are then skipped.
    auto* screen = dynamic_cast<framework::AbstractVelmoriaScreen*>(app::VelmoriaApplication::getActualScreen().get());
    ruv::scene2d::Stage* stage = getStage();
    if (disable) {
        // Only the list's own focus is dropped; another actor that has taken it since keeps it.
        if (stage && stage->getScrollFocus() == list) stage->setScrollFocus(nullptr);
        if (screen && !ui::DialogVisibleEvent::isDialogVisible()) {
            screen->setScrollableLayoutFocus();
            screen->enableScrollableLayoutFocus();
        }
    } else {
        if (screen && screenFocusOff) screen->disableScrollableLayoutFocus();
        if (stage) stage->setScrollFocus(list);
    }
    list->layout();
}

std::optional<float> AbstractMenu::stageViewportHeight() const {
    if (ruv::scene2d::Stage* stage = getStage()) return shell::VelmoriaSettings::getViewportHeight(*stage);
    return std::nullopt;
}

void AbstractMenu::disposeControls() {
    // The cast gives null before the first fill and for a control of another class, and then
    // nothing is done.
    if (auto* sound = dynamic_cast<SoundMuteButton*>(soundControl_.get())) sound->dispose();
}

float AbstractMenu::getBorderWidth() const { return border_ ? border_->getWidth() : 0; }
ruv::scene2d::Actor* AbstractMenu::getSwitch() const { return switch_.get(); }

// The border strip stands at the panel's right edge, at most 65 wide; the body takes
// the rest, so the closed panel shows 80 % of the strip whatever the pictures' sizes.
float AbstractMenu::borderWidthFor(float menuWidth) const {
    // The strip gets its picture's share of the width, up to the limit. Pictures 900 and 100 wide
    // in a menu of 480 give f = 0.48 and a strip of 48; in a menu of 800 the share of 80 is cut to
    // 65.
    const float f = menuWidth / (backgroundMinWidth_ + borderMinWidth_);
    return std::min(MAX_OPEN_CLOSE_BUTTON_WIDTH, borderMinWidth_ * f);
}

void AbstractMenu::prepareBackgroundSize() {
    float w = getWidth();
    float borderW = borderWidthFor(w);
    // The panel is as tall as its parent once that has a height; until then it keeps its own.
    float h = hasParent() && getParent()->getHeight() > 0 ? getParent()->getHeight() : getHeight();
    if (h != getHeight()) setHeight(h);  // calls back once with the same height
    float bodyW = w - borderW;
    backgroundStack_->setBounds(0, 0, bodyW, h);
    background_->setBounds(0, 0, bodyW, h);
    // The lists take what the bar and its pads leave above them.
    layoutContainer_->setBounds(MAINMENU_PADDING, BOTTOM_BAR_CONTAINER_HEIGHT, bodyW - 2 * MAINMENU_PADDING,
                                std::max(0.0f, h - BOTTOM_BAR_CONTAINER_HEIGHT));
    localeMenuContainer_->setBounds(0, 0, bodyW, BOTTOM_BAR_CONTAINER_HEIGHT);
    borderStack_->setBounds(bodyW, 0, borderW, h);
    border_->setBounds(0, 0, borderW, h);
    if (switch_) {
        // Keeps the switch picture's proportions at the strip's width; the 1 guards the division
        // against a picture without width.
        float sh = switch_->getPrefHeight() * (borderW / std::max(1.0f, switch_->getPrefWidth()));
        // y runs upwards: with h = 800 and sh = 60 the switch spans 660 to 720, its top a tenth of
        // the height below the panel's.
        switch_->setBounds(0, h - h * OPEN_CLOSE_BUTTON_TOP_OFFSET_RATIO - sh, borderW, sh);
        reactionBorder_->setBounds(0, 0, borderW * REACTION_BORDER_WIDTH_RATIO, h);
    }
    // Asked before the positions change: a menu hidden at -400 that grows to a width of 500 is
    // hidden only at -500, and left where it was it would show 100 units. On the first call x and
    // the hidden position are both 0, so the menu counts as hidden.
    bool wasHidden = isMenuHidden();
    prepareMenuPositions();
    if (wasHidden && getX() != menuHidePositionX) setPosition(menuHidePositionX, static_cast<float>(menuPositionY));
}

void AbstractMenu::prepareMenuPositions() {
    isOpening_ = isClosing_ = false;
    menuHidePositionX = -getWidth();
    // Reads the laid-out border, so its bounds must be set first. A width of 480 and a strip of 48
    // give hidden -480, closed 38.4 - 480 = -441.6 and the gravity line -220.8.
    menuClosePositionX = MENU_CONTROLLER_SIZE_RATIO * getBorderWidth() - getWidth();
    menuOpenPositionX = 0;
    menuGravityPositionX = menuClosePositionX / 2;
    menuPositionY = 0;
}

// ---- slides --------------------------------------------------------------------------

void AbstractMenu::removeMoveAction() {
    // The completion is the last step of this sequence, so a cancelled slide resets no flag and
    // publishes nothing.
    if (moveAction_) removeAction(moveAction_);
    moveAction_ = nullptr;
}

void AbstractMenu::slideTo(float x, bool animated, std::function<void(AbstractMenu&)> completion) {
    removeMoveAction();
    if (!animated) {
        setPosition(x, static_cast<float>(menuPositionY));
        // Without animation the completion runs before slideTo() returns, which is why callers set
        // their flags first.
        completion(*this);
        return;
    }
    // The menu holds the action and the action holds this runnable; a strong reference here would
    // close a ring and keep the menu alive.
    ruv::WeakRef<AbstractMenu> weak(this);
    auto done = ruv::backend::Runnable::of([weak, completion] {
        if (ruv::Ref<AbstractMenu> m = weak.lock()) completion(*m);
    });
    moveAction_ = Actions::sequence(Actions::moveTo(x, static_cast<float>(menuPositionY), MENU_MOVE_DURATION,
                                                    &ruv::math::Interpolation::pow4Out),
                                    Actions::run(done));
    addAction(moveAction_);
}

void AbstractMenu::openMenu(bool animated, bool force) {
    // An unforced request leaves a hidden menu hidden; the drag's release passes force.
    if (!force && isMenuHidden()) return;
    if (isMenuOpen() || isOpening_) return;
    isOpening_ = true;
    // The slide the other way is about to be replaced, and its completion will not come to clear
    // this flag.
    isClosing_ = false;
    disableScroll(false);
    slideTo(static_cast<float>(menuOpenPositionX), animated, [](AbstractMenu& m) {
        m.moveAction_ = nullptr;
        m.isOpening_ = false;
        m.isReady_ = true;
        triggerMenuScenarioStep(SCENARIO_STEP_OPENED_MENU);
    });
}

// When forced it also brings a hidden menu into view, as the closed position lies to the right of
// the hidden one. MenuClosedEvent and the ready step go out when the slide ends, and not at all if
// the menu already stands closed.
void AbstractMenu::closeMenu(bool animated, bool force) {
    if (!force && isMenuHidden()) return;
    if (isMenuClose() || isClosing_) return;
    isClosing_ = true;
    isOpening_ = false;
    disableScroll(true);
    slideTo(menuClosePositionX, animated, [](AbstractMenu& m) {
        m.moveAction_ = nullptr;
        m.isClosing_ = false;
        publishAsync(ruv::make<MenuClosedEvent>());
        m.isReady_ = true;
        triggerMenuScenarioStep(SCENARIO_STEP_READY_MENU);
    });
}

// Publishes neither MenuClosedEvent nor a scenario step. isReady_ stays false until an opening or
// closing slide has completed.
void AbstractMenu::hideMenu(bool animated) {
    if (isMenuHidden()) return;
    isReady_ = false;
    disableScroll(true);
    slideTo(menuHidePositionX, animated, [](AbstractMenu& m) {
        m.moveAction_ = nullptr;
        m.isClosing_ = false;
    });
}

void AbstractMenu::toggleMenu() {
    // A menu caught while closing opens again. Both calls are unforced, so a hidden menu stays
    // hidden.
    if (isOpening_ || isMenuOpen())
        closeMenu(true, false);
    else
        openMenu(true, false);
}

// Actions are compared by address, so only the shared constants of MenuAction have an effect. SHOW
// is a close that is always forced, and HIDE ignores force.
void AbstractMenu::doMenuAction(const MenuAction* action, bool animated, bool force) {
    if (!action) return;
    if (action == &MenuAction::OPEN)
        openMenu(animated, force);
    else if (action == &MenuAction::CLOSE)
        closeMenu(animated, force);
    else if (action == &MenuAction::SHOW)
        closeMenu(animated, true);
    else if (action == &MenuAction::HIDE)
        hideMenu(animated);
}

float AbstractMenu::getMenuOpenPercentage() const {
    // Before the first layout the closed position is 0 and cannot be divided by.
    if (menuClosePositionX == 0) return isMenuOpen() ? 1.0f : 0.0f;
    // With the closed position at -441.6, x = -220.8 gives 0.5, and the hidden -480 gives about
    // -0.09.
    return 1 - std::fabs(getX() / menuClosePositionX);
}

// ---- events --------------------------------------------------------------------------

void AbstractMenu::positionChanged() {
    Group::positionChanged();
    // Stored before anything is published, so a handler on another thread does not read the state
    // from before this move.
    closedOrHidden_ = isMenuHidden() || isMenuClose();
    bool pause = isScreenPause() && !isMenuHidden() && !isMenuClose();
    // lastPauseState_ starts empty, so the first move publishes in any case; after that only
    // changes go out, not every step of a slide.
    if (!lastPauseState_ || *lastPauseState_ != pause) {
        lastPauseState_ = pause;
        publishAsync(ruv::make<MenuPauseEvent>(pause, MenuEventOrder::next()));
    }
    // Open goes out on reaching the open position, Close on the first step away from it, long
    // before a closing slide ends. openEventFired_ keeps them in pairs: no second Open without a
    // Close between.
    if (isMenuOpen() && !openEventFired_) {
        openEventFired_ = true;
        publishAsync(make<MenuEvent>(&getClass(), MenuEvent::MenuEventType::Open, MenuEventOrder::next()));
    } else if (!isMenuOpen() && openEventFired_) {
        openEventFired_ = false;
        publishAsync(make<MenuEvent>(&getClass(), MenuEvent::MenuEventType::Close, MenuEventOrder::next()));
    }
}

void AbstractMenu::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    Group::draw(batch, parentAlpha);
    playMoveSounds();
}

void AbstractMenu::playMoveSounds() {
    float x = getX();
    // Measured from the last marked x, not from the last frame. With a background picture 900 wide
    // the step is 300: from a mark at -480 the opening sound comes on the first frame beyond -180.
    if (std::fabs(lastMenuX_ - x) <= backgroundMinWidth_ * MOVE_DISTANCE_TO_PLAY_SOUND_RATIO) return;
    // Moves that end at or left of the closed position make no sound and only set a new mark.
    if (x > menuClosePositionX) {
        if (x > lastMenuX_) {
            // Each sound plays once and is armed again only by a move far enough the other way.
            if (!openSoundPlayed_) look().play(loader::ApplicationExternalSoundManager::MAINMENU_OPEN, false);
            openSoundPlayed_ = true;
            closeSoundPlayed_ = false;
        } else {
            if (!closeSoundPlayed_) look().play(loader::ApplicationExternalSoundManager::MAINMENU_CLOSE, false);
            closeSoundPlayed_ = true;
            openSoundPlayed_ = false;
        }
    }
    lastMenuX_ = x;
}

// ---- items ---------------------------------------------------------------------------

void AbstractMenu::initMenuItems() {
    // Comes before the fill, so the container has its bounds when the subclass adds its rows.
    finishBuild();
    layoutContainer_->setActor(nullptr);
    initMenuItems(*layoutContainer_);
}

ruv::Ref<Actor> AbstractMenu::getGroupForMenuItem(const IMenuItem& item, float width) {
    const ruv::Class* cls = item.getItemGroupClass();
    MenuItemGroups::Factory factory = MenuItemGroups::get(cls);
    try {
        if (factory) {
            // A factory that answers null falls through to the same logged path as a missing or
            // throwing one.
            if (ruv::Ref<Actor> group = factory(item, width)) return group;
        }
        throw ruv::StateError(u"no factory");
    } catch (const std::exception&) {
        shell::Log::err(getClass(), ruv::String(u"Cannot instantiate menu item group class: ") +
                                          (cls ? cls->getName() : ruv::String(u"null")),
                          std::current_exception());
    }
    return nullptr;
}

namespace {
std::mutex groupsLock;
std::map<const ruv::Class*, MenuItemGroups::Factory>& groups() {
    // Made on first use and never deleted, so a registration from a static initialiser finds it
    // and it is not torn down at exit.
    static auto* map = new std::map<const ruv::Class*, MenuItemGroups::Factory>();
    return *map;
}
}  // namespace

void MenuItemGroups::put(const ruv::Class* groupClass, Factory factory) {
    std::lock_guard<std::mutex> lock(groupsLock);
    // A second factory for the same class replaces the first.
    groups()[groupClass] = std::move(factory);
}

MenuItemGroups::Factory MenuItemGroups::get(const ruv::Class* groupClass) {
    std::lock_guard<std::mutex> lock(groupsLock);
    auto it = groups().find(groupClass);
    // The factory is copied under the lock and run by the caller after its release, so it may use
    // MenuItemGroups itself without a deadlock.
    return it == groups().end() ? Factory() : it->second;
}

}  // namespace velmoria::menu
