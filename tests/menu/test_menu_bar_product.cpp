// The menus' bottom bar and the rows above it in the product at the screen's real size:
// the bar holds the language box, the sound control and the application's name and
// version on two lines, all on the panel's body, in both menus at 4:3 and 16:9; the
// lists above keep the bar's pad clear of it (a row never runs up to the language
// box), and every game row's title and description stay left of its arrow in the
// longest language, the row growing with a wrapped description.
#include "tests/menu/main_menu_product.h"

#include "app/shell/BuildConstants.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/ui/widgets/VelmoriaProgressBar.h"
#include "engine/ui/Image.h"
#include "tests/support/FramePicture.h"

namespace velmoria::menu_test::test_menu_bar_product {
namespace {

using Bounds = std::array<float, 4>;

class BarInProduct : public MainMenuInProduct {
protected:
    void shot(const std::string& name) {
        step(2);
        test::StageFrame f{frameWidth(), frameHeight(), readFrame()};
        test::writeFramePicture(f, name);
    }
    // The bar of a menu: its three controls side by side, left to right, apart, within
    // the panel's body and on the view; the version label shows the application's name
    // and version, each on a line, and draws them.
    void checkBar(menu::AbstractMenu& m) {
        ASSERT_NE(m.getLocaleBox(), nullptr);
        ASSERT_NE(m.getSoundControl(), nullptr);
        ui::VelmoriaLabel* label = m.getVersionLabel();
        ASSERT_NE(label, nullptr) << "the version label";
        const Bounds body = stageBounds(*m.getBackground());
        const Bounds box = stageBounds(*m.getLocaleBox()), sound = stageBounds(*m.getSoundControl());
        const Bounds version = stageBounds(*label);
        EXPECT_LE(box[2], sound[0] + 0.5f) << "the sound control right of the language box";
        EXPECT_LE(sound[2], version[0] + 0.5f) << "the version right of the sound control";
        for (const auto& [what, b] : {std::pair<const char*, Bounds>{"language box", box}, {"sound", sound},
                                       {"version", version}}) {
            SCOPED_TRACE(what);
            EXPECT_GE(b[0], body[0] - 0.5f) << "on the body";
            EXPECT_LE(b[2], body[2] + 0.5f) << "left of the border strip";
            EXPECT_TRUE(visible(*applicationStage(), b[0] + 1, b[1] + 1));
            EXPECT_TRUE(visible(*applicationStage(), b[2] - 1, b[3] - 1));
            EXPECT_NEAR(b[1], box[1], 0.5f) << "in the bar's row";
        }
        auto settings = shell::VelmoriaSettings::getInstance();
        const std::string name = String(shell::VelmoriaBuildConfig::APP_NAME).toUtf8();
        const std::string versionName = String(shell::VelmoriaBuildConfig::APPLICATION_VERSION_NAME).toUtf8();
        std::vector<std::string> shown;
        tour::shownTexts(m, shown);
        EXPECT_NE(std::find(shown.begin(), shown.end(), name + "\r\n" + versionName), shown.end())
            << "the name and the version, a line each";
        // The text fits its place: no line wider than the label, the lines (centred on
        // the bar's row) within the pads around the bar.
        label->validate();
        EXPECT_LE(label->getPrefWidth(), label->getWidth() + 0.5f) << "no line past the label";
        const float spare = (label->getHeight() - label->getPrefHeight()) / 2;
        const Bounds text{version[0], version[1] + spare, version[2], version[3] - spare};
        const float pad = menu::AbstractMenu::MAINMENU_PADDING;
        EXPECT_GE(text[1], body[1] + pad / 2) << "above the panel's bottom";
        EXPECT_LE(text[3], box[3] + pad / 2) << "below the list's room";
        EXPECT_GT(shownShare(*label, text), 0.04) << "the text is drawn";
    }
};

TEST_F(BarInProduct, TheVersionLabelStandsBesideTheSoundControlInBothMenus) {
    for (const ScreenShape& shape : {TABLET, WIDE}) {
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"de", u"DE"), shape, {u"Ema"}));
        {
            SCOPED_TRACE("the user menu");
            menu::UserMenu* um = userMenu();
            ASSERT_NE(um, nullptr);
            ASSERT_NO_FATAL_FAILURE(checkBar(*um));
        }
        ASSERT_TRUE(tapNamed(String(u"Ema"))) << "the profile's row at the login";
        ASSERT_TRUE(arriveAt(*office)) << "logged in, the office";
        menu::MainMenu* m = openMainMenu();
        ASSERT_NE(m, nullptr);
        {
            SCOPED_TRACE("the main menu");
            ASSERT_NO_FATAL_FAILURE(checkBar(*m));
            shot(std::string("bar_") + shape.name);
        }
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

// The last row brought into the list (logout; with the games open, the last game) is
// drawn whole above the bar with the bar's pad between them, and so is the user
// menu's list.
TEST_F(BarInProduct, TheListsKeepTheBarsPadClearAboveTheLanguageBox) {
    for (const ScreenShape& shape : {TABLET, WIDE, ScreenShape{"phone 1560 x 720", 1560, 720}}) {
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"de", u"DE"), shape, profileNames(12)));
        menu::UserMenu* um = userMenu();
        ASSERT_NE(um, nullptr);
        const float pad = menu::AbstractMenu::MAINMENU_PADDING;
        EXPECT_GE(stageBounds(*um->getContainer())[1], stageBounds(*um->getLocaleBox())[3] + pad - 0.5f)
            << "the user menu's list";
        ASSERT_TRUE(tapNamed(String(u"Profil 1"))) << "a profile's row at the login";
        ASSERT_TRUE(arriveAt(*office)) << "logged in, the office";
        menu::MainMenu* m = openMainMenu();
        ASSERT_NE(m, nullptr);
        for (const menu::IMenuItem* last : {static_cast<const menu::IMenuItem*>(&MainMenuDefinition::LOGOUT),
                                             static_cast<const menu::IMenuItem*>(&GameMenuDefinition::ATTENTION_GAME)}) {
            if (last == &GameMenuDefinition::ATTENTION_GAME) {
                m->getScrollPane()->setScrollPercentY(0);
                step(30);
                ASSERT_NO_FATAL_FAILURE(openGames(*m));
            }
            ruv::scene2d::Actor* row = m->rowFor(*last);
            ASSERT_NE(row, nullptr);
            ASSERT_TRUE(bringIntoList(*m->getScrollPane(), *row));
            // Scrolled to the end, as far as a finger takes the list.
            m->getScrollPane()->setScrollPercentY(1);
            step(30);
            const Bounds r = stageBounds(*row), box = stageBounds(*m->getLocaleBox());
            const Bounds area = stageBounds(*m->getScrollPaneContainer());
            EXPECT_GE(r[1], area[1] - 0.5f) << "the last row whole in the list";
            EXPECT_GE(area[1], box[3] + pad - 0.5f) << "the bar's pad between the list and the language box";
        }
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

// Every game row's title and description end left of its arrow, the description's
// lines above the row's progress bar, in German, whose descriptions are the longest.
TEST_F(BarInProduct, GameRowsKeepTheirTextsLeftOfTheArrow) {
    for (const ScreenShape& shape : {TABLET, WIDE}) {
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(startWith(ruv::data::Locale(u"de", u"DE"), shape, {u"Ema"}));
        ASSERT_TRUE(tapNamed(String(u"Ema"))) << "the profile's row at the login";
        ASSERT_TRUE(arriveAt(*office)) << "logged in, the office";
        menu::MainMenu* m = openMainMenu();
        ASSERT_NE(m, nullptr);
        ASSERT_NO_FATAL_FAILURE(openGames(*m));
        for (const GameMenuDefinition* game : GameMenuDefinition::getSortedGameMenuDefinitionList()) {
            SCOPED_TRACE(game->name().toUtf8());
            auto [title, description] = m->gameRowTexts(*game);
            ruv::scene2d::Actor* icon = m->gameRowIcon(*game);
            ui::VelmoriaProgressBar* bar = m->gameRowProgressBar(*game);
            ASSERT_TRUE(title && description && icon && bar);
            const Bounds arrow = stageBounds(*icon), progress = stageBounds(*bar);
            for (ui::VelmoriaLabel* label : {title, description}) {
                SCOPED_TRACE(label->getText().toString().toUtf8());
                EXPECT_EQ(label->getText().toString().toUtf8(),
                          (label == title ? game->getTitle() : game->getDescription()).toUtf8())
                    << "the bundle's words";
                label->validate();
                const Bounds b = stageBounds(*label);
                EXPECT_LE(b[0] + label->getPrefWidth(), arrow[0] + 0.5f) << "the text ends left of the arrow";
                EXPECT_GE(b[1], progress[3] - 0.5f) << "above the progress bar";
            }
            EXPECT_GE(stageBounds(*title)[1], stageBounds(*description)[3] - 0.5f) << "the title above the description";
            // The row's background holds them all.
            const Bounds row = stageBounds(*m->rowFor(*game));
            EXPECT_LE(stageBounds(*title)[3], row[3] + 0.5f) << "the title within the row";
            EXPECT_GE(progress[1], row[1] - 0.5f) << "the progress bar within the row";
        }
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace velmoria::menu_test::test_menu_bar_product
