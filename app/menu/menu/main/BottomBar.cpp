/*
 * Provides the language box and the sound control, either a mute button or a volume bar with a
 * slider. The settings hold the language, the mute state and the level; the widgets write to them
 * and then redraw from what the settings or the bus report. The create functions subscribe a sound
 * control once it is complete, and dispose ends the subscription. Its bus handlers post their work
 * to the main thread with a weak reference, so a control dropped in the meantime is skipped.
 */
#include "app/menu/menu/main/BottomBar.h"

#include "app/menu/menu/MainThread.h"
#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/framework/screen/ScreenServices.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/menu/menu/AbstractMenu.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/Handler.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Image.h"
#include "engine/utils/Align.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::menu {

using Settings = shell::VelmoriaSettings;

namespace {

const ruv::graphics::Color LOCALE_TEXT_COLOR{0.098f, 0.086f, 0.075f, 1};

// A name the look does not have gives a plain light grey region in its place, so a missing picture
// shows as a grey area. initSlider reads widths and heights from the result without a null test.
ruv::Ref<ruv::g2d::TextureRegion> region(const ruv::String& name) {
    ruv::Ref<ruv::g2d::TextureRegion> r = AbstractMenu::look().region(name);
    return r ? r : loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(ruv::graphics::Color::LIGHT_GRAY);
}


// Resolves the system setting to a concrete language: with SYSTEM chosen and a Czech locale, the
// result is the definition found for Czech. Null means no locale is known. Callers compare the
// result by address with the listed definitions.
const Settings::LocaleDefinition* currentLocale() {
    ruv::Ref<Settings> settings = Settings::getInstance();
    const Settings::LocaleDefinition* current = settings->getLocaleDefinition();
    if (!current || current == &Settings::LocaleDefinition::SYSTEM) {
        std::optional<ruv::data::Locale> locale = settings->getLocale();
        current = locale ? &Settings::LocaleDefinition::getLocaleDefinitionForLocale(*locale) : nullptr;
    }
    return current;
}

}  // namespace

// ---- language box --------------------------------------------------------------------

LocaleSelectBox::LocaleSelectBox(float height) : AbstractVelmoriaSelectBox(height) {
    setHeight(height);
    // The chosen language is deliberately absent from the items, so the check is turned off before
    // prepareLocales sets such a selection.
    setCheckValidity(false);
    background_ = make<ruv::ui::Image>(region(loader::ApplicationAtlasManager::USERMENU_MENUITEM_BACKGROUND));
    prepareLocales();
}

// With three selectable languages and one of them current, two are listed. With no current
// language all three are, and the selection is not set here.
void LocaleSelectBox::prepareLocales() {
    const LocaleDefinition* current = currentLocale();
    Items listed;
    for (const LocaleDefinition* d : LocaleDefinition::getSelectableLocaleDefinitions())
        if (d != current) listed.add(d);
    setItems(listed);
    // Set after setItems, so whatever the new items do to the selection is overridden.
    if (current) getSelection().set(current);  // shown, not listed
}

// The box handles the choice: one setting, then the list around the new selection.
// The list leaves the stage first: a new language drops these menus, box and all.
bool LocaleSelectBox::onSelectBoxItemSelected(const LocaleDefinition* const& item) {
    hideListNow();
    // Picking nothing or the current language leaves the setting untouched, and with it everything
    // that reacts to a language change.
    if (!item || item == currentLocale()) return true;
    Settings::getInstance()->setLocale(*item);
    // Has to follow setLocale, since it reads the current language back from the settings to
    // decide which one to leave out.
    prepareLocales();
    return true;
}

void LocaleSelectBox::drawItem(ruv::g2d::Batch& batch, float parentAlpha, const LocaleDefinition* item, float x, float y,
                               float w, float h) {
    if (!item) return;
    // One background image serves every row and the box itself, so its bounds are set right before
    // each draw.
    background_->setBounds(x, y, w, h);
    background_->draw(batch, parentAlpha);
    // Labels are made on the first draw of a language and kept by definition; later draws only
    // move them. The lookup inserts an empty entry, which the block below fills, so the text is
    // fetched once per language and box.
    ruv::Ref<ui::VelmoriaLabel>& label = labels_[item];
    if (!label) {
        label = make<ui::VelmoriaLabel>(
            framework::ScreenServices::current()->applicationText(item->getDescriptionKey()),
            ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::REGULAR_14, LOCALE_TEXT_COLOR));
        label->setAlignment(ruv::utils::Align::center);
    }
    label->setBounds(x, y, w, h);
    label->draw(batch, parentAlpha);
}

void LocaleSelectBox::drawSelectedItem(ruv::g2d::Batch& batch, float parentAlpha, const LocaleDefinition* const& item,
                                       float width, float height) {
    drawItem(batch, parentAlpha, item, getX(), getY(), width, height);
}

void LocaleSelectBox::drawListItem(ruv::g2d::Batch& batch, float parentAlpha, const LocaleDefinition* const& item, float x,
                                   float y, float width, float height) {
    drawItem(batch, parentAlpha, item, x, y, width, height);
}

// ---- mute button ---------------------------------------------------------------------

namespace {
class MuteClick : public ui::ClickListenerWithSound {
public:
    // Changes the setting only. The icon follows in handleSoundMuteEvent, so a mute switched
    // elsewhere and one switched here take the same path.
    void onClick(ruv::scene2d::InputEvent&, float, float) override { Settings::getInstance()->toggleSoundMute(); }
};
}  // namespace

SoundMuteButton::SoundMuteButton(float size) : SoundMuteButton(size, ruv::make<MuteClick>()) {}

SoundMuteButton::SoundMuteButton(float size, ruv::Ref<ruv::scene2d::EventListener> click) {
    setSize(size, size);
    buttonGroup_ = ruv::make<ruv::scene2d::Group>();
    buttonGroup_->setSize(size, size);
    background_ = make<ruv::ui::Image>(region(loader::ApplicationAtlasManager::USERMENU_MENUITEM_BACKGROUND));
    background_->setBounds(0, 0, size, size);
    icon_ = make<ruv::ui::Image>(region(loader::ApplicationAtlasManager::MAINMENU_ICON_SOUNDS_UNPRESSED));
    const float icon = size * ICON_SIZE_SCALE;
    // Centres the icon: one 40 wide in a button of 80 starts at 20 on both axes.
    icon_->setBounds((size - icon) / 2, (size - icon) / 2, icon, icon);
    overlay_ = make<ruv::ui::Image>(region(loader::ApplicationAtlasManager::MAINMENU_ICON_SOUNDS_DISABLED));
    overlay_->setBounds(0, 0, size, size);
    overlay_->setVisible(false);
    // The pictures take no touches, so a tap lands on the group, where the click listener sits.
    for (auto* a : std::initializer_list<ruv::scene2d::Actor*>{background_.get(), icon_.get(), overlay_.get()})
        a->setTouchable(ruv::scene2d::Touchable::disabled);
    buttonGroup_->addActor(background_);
    buttonGroup_->addActor(icon_);
    buttonGroup_->addActor(overlay_);
    clickListener_ = std::move(click);
    buttonGroup_->addListener(clickListener_);
    addActor(buttonGroup_);
    // Events report only later changes, so the first icon has to come from the setting.
    if (Settings::getInstance()->isSoundMuted())
        setMuted();
    else
        setUnmuted();
}

// Subscribing waits until the object is complete, since it takes a strong reference, which must
// not be made inside the constructor. Each create is to be matched by a dispose.
ruv::Ref<SoundMuteButton> SoundMuteButton::create(float size) {
    registerClasses();
    auto button = ruv::make<SoundMuteButton>(size);
    shell::bus::ApplicationBus::getInstance().subscribe(button);
    return button;
}

// The platform as the settings' test override or the application says it when the
// bar is built (the settings keep their first answer for good).
ruv::Ref<SoundMuteButton> SoundMuteButton::createForPlatform(float size) {
    // The override is asked first and the running application second; with neither, the type stays
    // empty and the platform lookup decides. Platforms are single objects compared by address, and
    // only DESKTOP gets the volume bar.
    std::optional<ruv::backend::Application::ApplicationType> type = Settings::services().applicationType;
    if (!type && ruv::backend::Ruv::app) type = ruv::backend::Ruv::app->getType();
    if (&Settings::Platform::getPlatformForApplicationType(type) == &Settings::Platform::DESKTOP)
        return VolumeBarControl::create(size);
    return create(size);
}

void SoundMuteButton::dispose() { shell::bus::ApplicationBus::getInstance().unsubscribe(ruv::Ref<Object>(this)); }

// Changes the look only; the sound setting is not touched.
void SoundMuteButton::setMuted() {
    showingMuted_ = true;
    icon_->setDrawable(make<ruv::scene2d::utils::TextureRegionDrawable>(
        region(loader::ApplicationAtlasManager::MAINMENU_ICON_SOUNDS_PRESSED)));
}

void SoundMuteButton::setUnmuted() {
    showingMuted_ = false;
    icon_->setDrawable(make<ruv::scene2d::utils::TextureRegionDrawable>(
        region(loader::ApplicationAtlasManager::MAINMENU_ICON_SOUNDS_UNPRESSED)));
}

// Taking the listener off is what blocks the tap; the overlay and the lower opacity only show it.
// The icon keeps following the mute state.
void SoundMuteButton::setDisabled() {
    disabled_ = true;
    buttonGroup_->removeListener(clickListener_);
    overlay_->setVisible(true);
    getColor().a = DISABLED_OPACITY;
}

// Runs at each change to a screen without mandatory sound, mostly when the button is enabled
// already. Removing the listener before adding it keeps a tap from toggling the mute twice.
void SoundMuteButton::setEnabled() {
    disabled_ = false;
    buttonGroup_->removeListener(clickListener_);  // attached once
    buttonGroup_->addListener(clickListener_);
    overlay_->setVisible(false);
    getColor().a = DEFAULT_OPACITY;
}

void SoundMuteButton::handleSoundMuteEvent(ruv::Ref<Settings::SoundMuteEvent> event) {
    // Read before posting, so the step shows the state this event reported and need not hold the
    // event.
    const bool muted = event->isSoundMuted();
    ruv::WeakRef<SoundMuteButton> weak(this);
    postToMain([weak, muted] {
        if (ruv::Ref<SoundMuteButton> b = weak.lock()) muted ? b->setMuted() : b->setUnmuted();
    });
}

void SoundMuteButton::handleScreenChangedEvent(ruv::Ref<app::VelmoriaApplication::ScreenChangedEvent>) {
    ruv::WeakRef<SoundMuteButton> weak(this);
    postToMain([weak] {
        ruv::Ref<SoundMuteButton> b = weak.lock();
        if (!b) return;
        // The screen is looked up when the step runs, not taken from the event, so after two quick
        // changes both steps settle on the screen that is then current. No screen, or one of
        // another type, counts as sound not mandatory.
        auto* screen = dynamic_cast<framework::AbstractVelmoriaScreen*>(app::VelmoriaApplication::getActualScreen().get());
        if (screen && screen->isSoundMandatory())
            b->setDisabled();
        else
            b->setEnabled();
    });
}

void SoundMuteButton::registerClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        namespace bus = shell::bus;
        reflect::define<SoundMuteButton>(u"cz.pelnor.velmoria.menu.main.sound.SoundMuteButton")
            .base<ruv::scene2d::Group>()
            .method(u"handleSoundMuteEvent", &SoundMuteButton::handleSoundMuteEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"handleScreenChangedEvent", &SoundMuteButton::handleScreenChangedEvent,
                    reflect::Modifier::Public, {bus::handler()});
    });
}

// ---- volume bar ----------------------------------------------------------------------

namespace {

// Reacts only to taps on the control's own group, not on the slider above it.
class SliderToggle : public ui::ClickListenerWithSound {
public:
    explicit SliderToggle(VolumeBarControl* control) : control_(control) {}
    // Overrides clicked rather than onClick, so a tap on another actor is turned away before the
    // base class does anything with it.
    void clicked(ruv::scene2d::InputEvent& event, float x, float y) override {
        if (event.getListenerActor() != control_->getButtonGroup()) return;
        control_->toggleSlider();
        ClickListenerWithSound::clicked(event, x, y);
    }

private:
    VolumeBarControl* control_;  // owns the group that owns this listener
};

class Step : public ruv::scene2d::utils::ClickListener {
public:
    Step(VolumeBarControl* control, bool up) : control_(control), up_(up) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { up_ ? control_->volumeUp() : control_->volumeDown(); }

private:
    VolumeBarControl* control_;  // owns the button that owns this listener
    bool up_;
};

ruv::Ref<ui::VelmoriaButton> stepButton(const char16_t* text) {
    auto button = make<ui::VelmoriaButton>(ruv::String(text), false,
                                           region(loader::ApplicationAtlasManager::USERMENU_MENUBUTTON_BACKGROUND),
                                           region(loader::ApplicationAtlasManager::USERMENU_MENUITEM_BACKGROUND),
                                           region(loader::ApplicationAtlasManager::USERMENU_MENUITEM_BACKGROUND),
                                           region(loader::ApplicationAtlasManager::USERMENU_MENUITEM_BACKGROUND));
    button->setButtonSize(VolumeBarControl::DEFAULT_VOLUME_BUTTON_SIZE, VolumeBarControl::DEFAULT_VOLUME_BUTTON_SIZE);
    return button;
}

}  // namespace

// The listener gets this before the base class is built, so SliderToggle may only store the
// pointer in its constructor. initSlider needs the size set by the base and height_, and therefore
// runs in the body.
VolumeBarControl::VolumeBarControl(float size) : SoundMuteButton(size, make<SliderToggle>(this)), height_(size) {
    initSlider();
}

ruv::Ref<VolumeBarControl> VolumeBarControl::create(float size) {
    registerClasses();
    auto control = ruv::make<VolumeBarControl>(size);
    shell::bus::ApplicationBus::getInstance().subscribe(control);
    return control;
}

// Builds and lays out the slider without showing it; toggleSlider adds the group to the control.
// The order matters: the bar's place depends on the down button's height, and the point and the up
// button depend on the bar.
void VolumeBarControl::initSlider() {
    volumeBarGroup_ = ruv::make<ruv::scene2d::Group>();
    sliderBackground_ = make<ruv::ui::Image>(region(loader::ApplicationAtlasManager::USERMENU_MENUITEM_BACKGROUND));
    ruv::Ref<ruv::g2d::TextureRegion> barRegion = region(u"mainmenu/volume_bar_bg");
    ruv::Ref<ruv::g2d::TextureRegion> pointRegion = region(u"mainmenu/volume_bar_point");
    bar_ = make<ruv::ui::Image>(barRegion);
    point_ = make<ruv::ui::Image>(pointRegion);
    // A quarter of the pictures' size.
    bar_->setSize(static_cast<float>(barRegion->getRegionWidth()) / 4,
                  static_cast<float>(barRegion->getRegionHeight()) / 4);
    point_->setSize(static_cast<float>(pointRegion->getRegionWidth()) / 4,
                    static_cast<float>(pointRegion->getRegionHeight()) / 4);
    up_ = stepButton(u"+");
    down_ = stepButton(u"-");
    up_->setInputListener(make<Step>(this, true));
    down_->setInputListener(make<Step>(this, false));
    // The order of adding is the drawing order: the background lies below everything and the point
    // above the bar.
    for (ruv::scene2d::Actor* a : std::initializer_list<ruv::scene2d::Actor*>{sliderBackground_.get(), bar_.get(), point_.get(),
                                                                   up_.get(), down_.get()})
        volumeBarGroup_->addActor(ruv::Ref<ruv::scene2d::Actor>(a));
    const float groupW = height_;
    // A bar 200 high with two buttons of 40 makes a group of 200 + 40 + 80 = 320.
    const float groupH = bar_->getHeight() + 40 + up_->getHeight() + down_->getHeight();
    volumeBarGroup_->setSize(groupW, groupH);
    sliderBackground_->setBounds(0, 0, groupW, groupH);
    // The group is as wide as the control, so x comes to 0; it stands 10 above the control's top
    // edge.
    volumeBarGroup_->setPosition(getWidth() / 2 - groupW / 2, getHeight() + 10);
    down_->setPosition(groupW / 2 - down_->getWidth() / 2, 5);
    // Taken while the down button still stood at 0: 40 above the group's bottom.
    bar_->setPosition(groupW / 2 - bar_->getWidth() / 2, down_->getHeight() + DEFAULT_VERTICAL_PADDING);
    point_->setX(bar_->getX() + bar_->getWidth() / 2 - point_->getWidth() / 2);
    up_->setPosition(groupW / 2 - up_->getWidth() / 2, bar_->getY() + bar_->getHeight() + DEFAULT_VERTICAL_PADDING);
    updateVolumeBar();
}

void VolumeBarControl::updateVolumeBar() {
    const float level = Settings::getInstance()->getSoundLevel();
    // Puts the point's middle at the level's height on the bar. For a bar at 50 that is 200 high,
    // a point 20 high and a level of 0.25, y is 50 - 10 + 50 = 90, so the middle lies at 100, a
    // quarter of the way up.
    point_->setY(bar_->getY() - point_->getHeight() / 2 + bar_->getHeight() * level);
    up_->setEnabled(level < 1);
    // Where sound is mandatory, the button is already off at UNMUTE_VOLUME_VALUE instead of at 0.
    down_->setEnabled(level > 0 && !(muteDisabled_ && level <= UNMUTE_VOLUME_VALUE));
}

void VolumeBarControl::toggleSlider() {
    if (sliderShown_) {
        volumeBarGroup_->remove();
        sliderShown_ = false;
    } else {
        // The level may have changed while the slider was hidden, so the point and the buttons are
        // refreshed before it appears.
        updateVolumeBar();
        addActor(volumeBarGroup_);
        sliderShown_ = true;
    }
}

// The slider is redrawn from the setting, not from a count kept here, so it shows the level the
// settings arrived at.
void VolumeBarControl::volumeUp() {
    Settings::getInstance()->increaseSoundLevel();
    updateVolumeBar();
}

void VolumeBarControl::volumeDown() {
    Settings::getInstance()->decreaseSoundLevel();
    updateVolumeBar();
}

// The mute button's overlay and opacity are not the volume bar's.
void VolumeBarControl::setDisabled() {
    // The control itself stays usable: the slider still opens, and only the way down is limited,
    // through updateVolumeBar.
    muteDisabled_ = true;
    updateVolumeBar();
}

void VolumeBarControl::setEnabled() {
    muteDisabled_ = false;
    updateVolumeBar();
}

void VolumeBarControl::handleMenuControlEvent(ruv::Ref<MenuClosedEvent>) {
    ruv::WeakRef<VolumeBarControl> weak(this);
    postToMain([weak] {
        ruv::Ref<VolumeBarControl> c = weak.lock();
        // Without the test a closing menu would open a hidden slider, because toggleSlider flips
        // whatever state it finds. The test belongs in the posted step, where earlier taps have
        // already taken effect.
        if (c && c->sliderShown_) c->toggleSlider();
    });
}

void VolumeBarControl::handleUnmuteEvent(ruv::Ref<UnmuteEvent>) {
    ruv::WeakRef<VolumeBarControl> weak(this);
    postToMain([weak] {
        if (ruv::Ref<VolumeBarControl> c = weak.lock()) {
            // The setting is written inside the step, so if the control is gone by then the level
            // stays as it was.
            Settings::getInstance()->setSoundLevel(UNMUTE_VOLUME_VALUE);
            c->updateVolumeBar();
        }
    });
}

void VolumeBarControl::registerClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The base class is defined before the class that names it as base. Each class has its own
        // once flag, so the nested call does not wait on itself.
        SoundMuteButton::registerClasses();
        namespace reflect = ruv::utils::reflect;
        namespace bus = shell::bus;
        reflect::define<VolumeBarControl>(u"cz.pelnor.velmoria.menu.main.sound.VolumeBar")
            .base<SoundMuteButton>()
            .method(u"handleMenuControlEvent", &VolumeBarControl::handleMenuControlEvent, reflect::Modifier::Public,
                    {bus::handler()})
            .method(u"handleUnmuteEvent", &VolumeBarControl::handleUnmuteEvent, reflect::Modifier::Public,
                    {bus::handler()});
    });
}

}  // namespace velmoria::menu
