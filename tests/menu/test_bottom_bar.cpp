// The menus' bottom bar: the language box never lists the active language and a
// choice changes the setting once (a rebuild changes nothing); the mute button
// toggles the setting, follows mute changes made elsewhere, and ignores taps while
// disabled (overlay, 0.25 opacity).
#include "tests/menu/menu_test_support.h"

#include "app/menu/menu/main/BottomBar.h"

#include <atomic>

namespace velmoria::menu_test {
namespace {

using menu::LocaleSelectBox;
using menu::SoundMuteButton;
using Settings = shell::VelmoriaSettings;
using LocaleDefinition = Settings::LocaleDefinition;

struct BarFixture {
    test::ScreenHost& host = test::ScreenHost::get();
    Ref<ruv::scene2d::Stage> stage = scaledStage(0.1f);
    std::atomic<int> localeChanges{0};
    std::function<void(const Ref<ruv::Object>&)> oldPublish;

    BarFixture() {
        MenuLookFixture::get().install();
        loadFontsAndTextures();
        oldPublish = Settings::services().publish;
        // The settings' events reach the bus, and language changes are counted.
        Settings::services().publish = [this](const Ref<ruv::Object>& e) {
            if (dynamic_cast<Settings::LocaleChangedEvent*>(e.get())) ++localeChanges;
            shell::bus::ApplicationBus::getInstance().publishAsync(e);
        };
    }
    ~BarFixture() {
        Settings::getInstance()->setLocale(LocaleDefinition::cs_CZ);
        Settings::services().publish = oldPublish;
        stage->dispose();
    }
    std::vector<const LocaleDefinition*> listed(LocaleSelectBox& box) {
        std::vector<const LocaleDefinition*> out;
        for (int32_t i = 0; i < box.getItems().size; ++i) out.push_back(box.getItems().get(i));
        return out;
    }
    void tap(ruv::scene2d::Actor* actor) { tapActor(*stage, actor, 0.1f); }
};

TEST(BottomBarTest, LanguageBoxListsOnlyOtherLanguagesAndChangesOnce) {
    BarFixture f;
    Settings::getInstance()->setLocale(LocaleDefinition::cs_CZ);
    f.host.settle(3);
    f.localeChanges = 0;
    auto box = make<LocaleSelectBox>(40.0f);
    EXPECT_EQ(box->getSelected(), &LocaleDefinition::cs_CZ);
    EXPECT_EQ(f.listed(*box), (std::vector<const LocaleDefinition*>{&LocaleDefinition::sk_SK, &LocaleDefinition::de_DE}));
    box->onSelectBoxItemSelected(&LocaleDefinition::de_DE);
    EXPECT_EQ(Settings::getInstance()->getLocaleDefinition(), &LocaleDefinition::de_DE);
    EXPECT_EQ(f.localeChanges.load(), 1);
    EXPECT_EQ(box->getSelected(), &LocaleDefinition::de_DE);
    EXPECT_EQ(f.listed(*box), (std::vector<const LocaleDefinition*>{&LocaleDefinition::cs_CZ, &LocaleDefinition::sk_SK}));
    box->prepareLocales();  // a rebuild changes no setting
    EXPECT_EQ(f.localeChanges.load(), 1);
    // With the setting SYSTEM the system language is the selection.
    Settings::getInstance()->setLocale(LocaleDefinition::SYSTEM);
    box->prepareLocales();
    EXPECT_EQ(box->getSelected(), &LocaleDefinition::cs_CZ);
}

TEST(BottomBarTest, MuteButtonTogglesFollowsAndCanBeDisabled) {
    BarFixture f;
    if (Settings::getInstance()->isSoundMuted()) Settings::getInstance()->toggleSoundMute();
    auto button = SoundMuteButton::create(40);
    f.stage->addActor(button);
    button->setPosition(100, 100);
    EXPECT_FALSE(button->isShowingMuted());
    f.tap(button->getButtonGroup());
    EXPECT_TRUE(Settings::getInstance()->isSoundMuted());
    ASSERT_TRUE(f.host.stepUntil([&] { return button->isShowingMuted(); }, 200));
    // Changed elsewhere: the icon follows.
    Settings::getInstance()->toggleSoundMute();
    ASSERT_TRUE(f.host.stepUntil([&] { return !button->isShowingMuted(); }, 200));
    // Disabled: taps are ignored, the overlay shows at a quarter opacity.
    button->setDisabled();
    f.tap(button->getButtonGroup());
    EXPECT_FALSE(Settings::getInstance()->isSoundMuted());
    EXPECT_FLOAT_EQ(button->getColor().a, SoundMuteButton::DISABLED_OPACITY);
    button->setEnabled();
    button->setEnabled();  // the listener is attached once
    f.tap(button->getButtonGroup());
    EXPECT_TRUE(Settings::getInstance()->isSoundMuted());
    Settings::getInstance()->toggleSoundMute();
    button->dispose();
}

}  // namespace
}  // namespace velmoria::menu_test
