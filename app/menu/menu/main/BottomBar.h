#pragma once
// The two controls of every menu's bottom bar: the language box, which never lists the
// active language, and the mute button, which follows every mute change and is
// disabled on screens whose sound is mandatory.

#include "app/menu/menu/VolumeBarEvents.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/AbstractVelmoriaSelectBox.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/scene2d/Group.h"

#include <map>

namespace ruv::ui {
class Image;
}
namespace velmoria::ui {
class VelmoriaButton;
class VelmoriaLabel;
}

namespace velmoria::menu {

class LocaleSelectBox : public ui::AbstractVelmoriaSelectBox<const shell::VelmoriaSettings::LocaleDefinition*> {
public:
    using LocaleDefinition = shell::VelmoriaSettings::LocaleDefinition;
    explicit LocaleSelectBox(float height);
    // The current language selected, every other selectable one listed; changes no
    // setting.
    void prepareLocales();
    bool onSelectBoxItemSelected(const LocaleDefinition* const& item) override;
    void drawSelectedItem(ruv::g2d::Batch& batch, float parentAlpha, const LocaleDefinition* const& item, float width,
                          float height) override;
    void drawListItem(ruv::g2d::Batch& batch, float parentAlpha, const LocaleDefinition* const& item, float x,
                      float y, float width, float height) override;

private:
    void drawItem(ruv::g2d::Batch& batch, float parentAlpha, const LocaleDefinition* item, float x, float y, float w,
                  float h);
    std::map<const LocaleDefinition*, ruv::Ref<ui::VelmoriaLabel>> labels_;
    ruv::Ref<ruv::ui::Image> background_;
};

class SoundMuteButton : public ruv::scene2d::Group {
public:
    static constexpr float DEFAULT_OPACITY = 1.0f, DISABLED_OPACITY = 0.25f, ICON_SIZE_SCALE = 0.6f;
    explicit SoundMuteButton(float size);
    static ruv::Ref<SoundMuteButton> create(float size);
    // The mute button on mobile platforms, the volume bar on the desktop.
    static ruv::Ref<SoundMuteButton> createForPlatform(float size);
    void setMuted();
    void setUnmuted();
    virtual void setDisabled();
    virtual void setEnabled();
    bool isShowingMuted() const { return showingMuted_; }
    bool isDisabled() const { return disabled_; }
    ruv::scene2d::Actor* getButtonGroup() const { return buttonGroup_.get(); }
    void dispose();

    // Bus handlers: the changes run on the main thread.
    void handleSoundMuteEvent(ruv::Ref<shell::VelmoriaSettings::SoundMuteEvent> event);
    void handleScreenChangedEvent(ruv::Ref<app::VelmoriaApplication::ScreenChangedEvent> event);
    static void registerClasses();

protected:
    // With the subclass's own tap on the button group instead of the mute toggle.
    SoundMuteButton(float size, ruv::Ref<ruv::scene2d::EventListener> click);

private:
    ruv::Ref<ruv::scene2d::Group> buttonGroup_;
    ruv::Ref<ruv::ui::Image> background_, icon_, overlay_;
    ruv::Ref<ruv::scene2d::EventListener> clickListener_;
    bool showingMuted_ = false, disabled_ = false;
};

// The desktop's sound control (the bus knows its events as VolumeBar's): the mute
// button's look; a tap opens a small vertical slider above it with "+" and "-" in
// steps of 0.25. On a sound-mandatory screen the level cannot go below 0.25.
class VolumeBarControl : public SoundMuteButton {
public:
    static constexpr float UNMUTE_VOLUME_VALUE = 0.25f, DEFAULT_VERTICAL_PADDING = 15, DEFAULT_VOLUME_BUTTON_SIZE = 25;
    explicit VolumeBarControl(float size);
    static ruv::Ref<VolumeBarControl> create(float size);

    void setDisabled() override;
    void setEnabled() override;
    // The point follows the level; "+" is off at 1, "-" at 0 (at 0.25 while muting is
    // not allowed).
    void updateVolumeBar();
    // The tap on the control: opens or closes the slider.
    void toggleSlider();
    void volumeUp();
    void volumeDown();

    bool isSliderShown() const { return sliderShown_; }
    bool isMuteDisabled() const { return muteDisabled_; }
    ruv::scene2d::Group* getSlider() const { return volumeBarGroup_.get(); }
    ui::VelmoriaButton* getUpButton() const { return up_.get(); }
    ui::VelmoriaButton* getDownButton() const { return down_.get(); }
    ruv::ui::Image* getPoint() const { return point_.get(); }
    ruv::ui::Image* getBar() const { return bar_.get(); }

    // Bus handlers: the changes run on the main thread.
    void handleMenuControlEvent(ruv::Ref<MenuClosedEvent> event);
    void handleUnmuteEvent(ruv::Ref<UnmuteEvent> event);
    static void registerClasses();

private:
    void initSlider();
    float height_;
    ruv::Ref<ruv::scene2d::Group> volumeBarGroup_;
    ruv::Ref<ruv::ui::Image> sliderBackground_, bar_, point_;
    ruv::Ref<ui::VelmoriaButton> up_, down_;
    bool muteDisabled_ = false, sliderShown_ = false;
};

}  // namespace velmoria::menu
