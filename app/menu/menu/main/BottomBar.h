#pragma once
// The two controls of every menu's bottom bar: the language box, which never lists the
// active language, and the mute button, which follows every mute change and is
// disabled on screens whose sound is mandatory.

#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/AbstractVelmoriaSelectBox.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/scene2d/Group.h"

#include <map>

namespace ruv::ui {
class Image;
}
namespace velmoria::ui {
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
    void setMuted();
    void setUnmuted();
    void setDisabled();
    void setEnabled();
    bool isShowingMuted() const { return showingMuted_; }
    bool isDisabled() const { return disabled_; }
    ruv::scene2d::Actor* getButtonGroup() const { return buttonGroup_.get(); }
    void dispose();

    // Bus handlers: the changes run on the main thread.
    void handleSoundMuteEvent(ruv::Ref<shell::VelmoriaSettings::SoundMuteEvent> event);
    void handleScreenChangedEvent(ruv::Ref<app::VelmoriaApplication::ScreenChangedEvent> event);
    static void registerClasses();

private:
    ruv::Ref<ruv::scene2d::Group> buttonGroup_;
    ruv::Ref<ruv::ui::Image> background_, icon_, overlay_;
    ruv::Ref<ruv::scene2d::EventListener> clickListener_;
    bool showingMuted_ = false, disabled_ = false;
};

}  // namespace velmoria::menu
