// The menus' bottom bar: the language box never lists the active language and a
// choice changes the setting once (a rebuild changes nothing); the mute button
// toggles the setting, follows mute changes made elsewhere, and ignores taps while
// disabled (overlay, 0.25 opacity); on the desktop only (the tests' platform override)
// the volume bar stands in its place, its slider in steps of 0.25.
#include "tests/menu/menu_test_support.h"

#include "app/menu/menu/main/BottomBar.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/ui/Image.h"
#include "tests/support/SettingsSwap.h"

#include <atomic>

namespace velmoria::menu_test::test_bottom_bar {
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

// The device reports iOS: the volume bar is built only when the settings' override
// says desktop.
TEST(BottomBarTest, OnlyTheDesktopGetsTheVolumeBar) {
    BarFixture f;
    auto& services = Settings::services();
    test::Swapped type(services.applicationType, std::nullopt);
    struct Case {
        std::optional<ruv::backend::Application::ApplicationType> type;
        bool volumeBar;
    } cases[] = {
        {std::nullopt, false},
        {ruv::backend::Application::ApplicationType::iOS, false},
        {ruv::backend::Application::ApplicationType::Desktop, true},
    };
    for (const Case& c : cases) {
        services.applicationType = c.type;
        auto control = SoundMuteButton::createForPlatform(40);
        EXPECT_EQ(dynamic_cast<menu::VolumeBarControl*>(control.get()) != nullptr, c.volumeBar);
        control->dispose();
    }
}

TEST(BottomBarTest, VolumeBarStepsAndLimits) {
    BarFixture f;
    auto* settings = Settings::getInstance().get();
    const float keepLevel = settings->getSoundLevel();
    auto bar = menu::VolumeBarControl::create(40);
    f.stage->addActor(bar);
    bar->setPosition(100, 100);
    struct Case {
        const char* what;
        float level;
        bool mandatory;  // a sound-mandatory screen
        int press;       // +1 "+", -1 "-", 0 nothing
        float after;
        bool upOn, downOn;
    } cases[] = {
        {"full", 1.0f, false, 0, 1.0f, false, true},
        {"up to full", 0.75f, false, +1, 1.0f, false, true},
        {"down to silence", 0.25f, false, -1, 0.0f, true, false},
        {"up from silence", 0.0f, false, +1, 0.25f, true, true},
        {"mandatory stops at a quarter", 0.5f, true, -1, 0.25f, true, false},
        {"mandatory at a quarter", 0.25f, true, 0, 0.25f, true, false},
        {"mandatory above a quarter", 0.75f, true, 0, 0.75f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings->setSoundLevel(c.level);
        c.mandatory ? bar->setDisabled() : bar->setEnabled();
        if (!bar->isSliderShown()) f.tap(bar->getButtonGroup());
        ASSERT_TRUE(bar->isSliderShown());
        if (c.press) f.tap(c.press > 0 ? bar->getUpButton() : bar->getDownButton());
        EXPECT_FLOAT_EQ(settings->getSoundLevel(), c.after);
        EXPECT_EQ(bar->getUpButton()->isEnabled(), c.upOn);
        EXPECT_EQ(bar->getDownButton()->isEnabled(), c.downOn);
        EXPECT_FLOAT_EQ(bar->getPoint()->getY(),
                        bar->getBar()->getY() - bar->getPoint()->getHeight() / 2 + bar->getBar()->getHeight() * c.after);
        EXPECT_EQ(bar->getColor().a, 1.0f) << "the mute button's fading is not the volume bar's";
    }
    bar->setEnabled();
    // A tap on the control closes the slider; a closed menu closes it too.
    f.tap(bar->getButtonGroup());
    EXPECT_FALSE(bar->isSliderShown());
    f.tap(bar->getButtonGroup());
    ASSERT_TRUE(bar->isSliderShown());
    EXPECT_GT(bar->getSlider()->getY(), bar->getHeight()) << "above the control";
    shell::bus::ApplicationBus::getInstance().publishAsync(make<menu::MenuClosedEvent>());
    EXPECT_TRUE(f.host.stepUntil([&] { return !bar->isSliderShown(); }, 300));
    // Sound switched on elsewhere: a quarter, whatever the level was.
    settings->setSoundLevel(0.0f);
    shell::bus::ApplicationBus::getInstance().publishAsync(make<menu::UnmuteEvent>());
    EXPECT_TRUE(f.host.stepUntil([&] { return settings->getSoundLevel() == 0.25f; }, 300));
    bar->dispose();
    settings->setSoundLevel(keepLevel);
    if (settings->isSoundMuted()) settings->toggleSoundMute();
}

}  // namespace
}  // namespace velmoria::menu_test::test_bottom_bar
