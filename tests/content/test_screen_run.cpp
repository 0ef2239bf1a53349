// One run from the office through the content screens it leads to, following the
// change events to the real screens: the statistics draw their graph, the
// encyclopedia its first page, and each screen's state, written to the storage when
// it pauses, comes back when that screen is shown again; the about screen keeps its
// scroll. (Loading any screen clears the stored state: it is the last screen's only.)
#include "app/framework/table/GameDefinition.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/screens/OfficeModule.h"
#include "app/screens/screen/about/AboutScreen.h"
#include "app/screens/screen/encyclopedia/EncyclopediaModule.h"
#include "app/screens/screen/encyclopedia/EncyclopediaScreen.h"
#include "app/screens/screen/encyclopedia/menu/MenuItem.h"
#include "app/screens/screen/encyclopedia/menu/MenuWidget.h"
#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/screens/screen/statistics/StatisticsModule.h"
#include "app/screens/screen/statistics/StatisticsScreen.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/Switch.h"
#include "app/velmoria/Velmoria.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Container.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Stack.h"
#include "engine/ui/Table.h"
#include "tests/content/content_screen_support.h"

namespace velmoria::test::content::test_screen_run {
namespace {

using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::String;
using screens::about::AboutScreen;
using screens::encyclopedia::EncyclopediaScreen;
using screens::encyclopedia::menu::MenuItem;
using screens::gamemenu::OfficeMenuScreen;
using screens::statistics::GraphStyle;
using screens::statistics::StatisticsScreen;
using Change = app::Velmoria::ChangeScreenEvent;
using Row = OfficeMenuScreen::OfficeImageDefinition;

class ScreenRunTest : public ContentScreenTest {
protected:
    void SetUp() override {
        ContentScreenTest::SetUp();
        screens::registerOfficeScreenClasses();
        screens::registerContentScreenClasses();
        static bool copied = false;
        if (!copied) {
            copied = true;
            for (const char* folder : {"screen/officemenu", "screen/about"}) host->copyBundleDir(unpacked.string(), folder);
        }
        changes = EventRecorder<Change>::start();
    }
    void TearDown() override {
        changes->stop();
        ui::VelmoriaComponentDialogFactory::disposeInstance();
        ContentScreenTest::TearDown();
    }

    Ref<OfficeMenuScreen> openOffice() {
        auto office = ruv::make<OfficeMenuScreen>(loader::AssetsStorageType::INTERNAL);
        EXPECT_TRUE(host->showVisible(office, 3000));
        return office;
    }
    // A touch and release at the centre of an office row, in the picture's units; the
    // change it publishes must name the screen class.
    void openFromOffice(OfficeMenuScreen& office, const Row& row, const ruv::Class& expected) {
        ruv::math::Vector2 at(static_cast<float>(row.getPosX()) + static_cast<float>(row.getWidth()) / 2,
                              static_cast<float>(row.getPosY()) + static_cast<float>(row.getHeight()) / 2);
        office.getWrapperGroup()->localToStageCoordinates(at);
        for (auto type : {ruv::scene2d::InputEvent::Type::touchDown, ruv::scene2d::InputEvent::Type::touchUp}) {
            auto event = ruv::make<ruv::scene2d::InputEvent>();
            event->setStage(office.getStage());
            event->setType(type);
            event->setStageX(at.x);
            event->setStageY(at.y);
            event->setPointer(0);
            office.getWrapperGroup()->fire(*event);
        }
        ASSERT_TRUE(changes->waitForCount(host->harness(), 1, 300)) << row.name().toUtf8();
        host->settle(5);
        ASSERT_EQ(changes->count(), 1u);
        EXPECT_EQ(changes->events()[0]->getScreen(), &expected) << row.name().toUtf8();
        changes->clear();
    }
    // The screen the change named, shown; it pauses (writing its state) when it is left.
    template <class S>
    Ref<S> openScreen() {
        auto screen = ruv::make<S>(loader::AssetsStorageType::INTERNAL);
        if constexpr (std::is_same_v<S, AboutScreen>) ui::VelmoriaComponentDialogFactory::init(screen->getStage());
        EXPECT_TRUE(host->showVisible(screen, 3000));
        return screen;
    }
    void leave(framework::AbstractVelmoriaScreen& screen) {
        screen.pause();
        host->dispose();
        host->settle(3);
    }
    static std::set<std::string> difficulties(const StatisticsScreen& screen) {
        std::set<std::string> out;
        for (const auto* d : screen.getSelectedGameDifficulties()) out.insert(d->name().toUtf8());
        return out;
    }

    Ref<EventRecorder<Change>> changes;
};

TEST_F(ScreenRunTest, TheOfficeLeadsToEachContentScreenAndEachComesBackAsItWasLeft) {
    constexpr int32_t TRAIL = 11;
    storeGame(TRAIL, 1, 1711837800, u"correct_pos", "3");
    storeGame(TRAIL, 1, 1711841400, u"correct_pos", "6");
    storeGame(TRAIL, 2, 1711848600, u"correct_pos", "4");
    user->setHelp(false);
    model::db::UserDAO::updateUser(*user);

    // The statistics: the first game with results, its graph moves in.
    auto office = openOffice();
    openFromOffice(*office, Row::STATISTICS, ruv::Class::of<StatisticsScreen>());
    steps->clear();
    auto statistics = openScreen<StatisticsScreen>();
    ASSERT_TRUE(stepped(u"event graph ready 0"));
    EXPECT_EQ(statistics->getSelectedGameDefinition()->getGameNumber(), TRAIL);
    EXPECT_EQ(difficulties(*statistics), (std::set<std::string>{"EASY"}));
    statistics->toggleDifficulty(GameDifficulty::MEDIUM);
    statistics->getSwitch()->switchToStep(2);
    ASSERT_EQ(statistics->getGraphStyle(), GraphStyle::AVERAGE);
    leave(*statistics);

    // Shown again from its saved state (as after the application was sent away and
    // brought back): game, difficulties and style.
    statistics = openScreen<StatisticsScreen>();
    EXPECT_EQ(statistics->getSelectedGameDefinition()->getGameNumber(), TRAIL);
    EXPECT_EQ(difficulties(*statistics), (std::set<std::string>{"EASY", "MEDIUM"}));
    EXPECT_EQ(statistics->getGraphStyle(), GraphStyle::AVERAGE);
    host->settle(60);
    ASSERT_NE(statistics->getGraphPane(), nullptr);
    EXPECT_EQ(statistics->getGraphPane()->getEasyPoints().size(), 1u) << "one day's mean";
    EXPECT_EQ(statistics->getGraphPane()->getMediumPoints().size(), 1u);
    leave(*statistics);

    // The encyclopedia opens at its introduction; the page chosen last comes back.
    office = openOffice();
    openFromOffice(*office, Row::ENCYCLOPEDIA, ruv::Class::of<EncyclopediaScreen>());
    steps->clear();
    auto encyclopedia = openScreen<EncyclopediaScreen>();
    ASSERT_TRUE(stepped(u"page showed: introduction"));
    encyclopedia->getMenu()->selectItem(MenuItem::MEMORY.ordinal());
    ASSERT_TRUE(stepped(u"page showed: " + MenuItem::MEMORY.getResourcePageName()));
    leave(*encyclopedia);
    steps->clear();
    encyclopedia = openScreen<EncyclopediaScreen>();
    ASSERT_TRUE(stepped(u"page showed: " + MenuItem::MEMORY.getResourcePageName()));
    EXPECT_EQ(encyclopedia->getMenu()->getSelectedItemIndex(), MenuItem::MEMORY.ordinal());
    leave(*encyclopedia);

    // The about screen (reached from the main menu) keeps its scroll.
    auto about = openScreen<AboutScreen>();
    auto* pane = about->getContentScrollPane();
    ASSERT_NE(pane, nullptr);
    pane->layout();
    pane->setScrollPercentY(1);
    pane->updateVisualScroll();
    leave(*about);
    about = openScreen<AboutScreen>();
    EXPECT_NEAR(about->getContentScrollPane()->getScrollPercentY(), 1.0f, 0.01f);
}

}  // namespace
}  // namespace velmoria::test::content::test_screen_run
