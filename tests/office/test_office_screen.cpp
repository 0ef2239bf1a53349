// The office on the headless harness: first visit with intro and help, the click map
// leading to the other screens, pressed looks, the release-point rule, the wall of
// games, the ranked office and the back key.
#include "app/model/db/UserDAO.h"
#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/ScreenUtils.h"
#include "engine/scene2d/viewport/Viewport.h"
#include "engine/graphics/Pixmap.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include "tests/office/office_test_support.h"

namespace velmoria::office_test::test_office_screen {
namespace {

using screens::gamemenu::OfficeMenuScreen;
using screens::gamemenu::OfficeObject;
using screens::gamemenu::WallOfGames;
using Row = OfficeMenuScreen::OfficeImageDefinition;

// Opens the office and touches it in the picture's own coordinates. A test prepares the profile
// (helpSeen, highestRank) before it calls open, because the screen is built and shown there.
class OfficeScreenTest : public OfficeTest {
protected:
    Ref<OfficeMenuScreen> open() {
        office = make<OfficeMenuScreen>(loader::AssetsStorageType::INTERNAL);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result does not allow. A failed opening is therefore reported and the test carries on.
        EXPECT_TRUE(host->showVisible(office, 3000));
        return office;
    }
    // Touches at a point of the office picture (scene width by outer height).
    ruv::math::Vector2 stagePoint(float x, float y) {
        ruv::math::Vector2 at(x, y);
        // Converts in place: the vector goes in as group coordinates and comes out as stage
        // coordinates.
        office->getWrapperGroup()->localToStageCoordinates(at);
        return at;
    }
    // Touches go to the office group at exact points (the harness's window is a few
    // dozen pixels, far coarser than the 14-unit rule).
    void fire(ruv::scene2d::InputEvent::Type type, float x, float y, int32_t button) {
        auto at = stagePoint(x, y);
        auto event = make<ruv::scene2d::InputEvent>();
        event->setStage(office->getStage());
        event->setType(type);
        event->setStageX(at.x);
        event->setStageY(at.y);
        event->setPointer(0);
        event->setButton(button);
        // Fired at the wrapper group itself, so no hit test picks the target and an actor lying
        // above the office does not stop the touch. Tests that need the real target use tap on the
        // stage.
        office->getWrapperGroup()->fire(*event);
    }
    void down(float x, float y, int32_t button = 0) { fire(ruv::scene2d::InputEvent::Type::touchDown, x, y, button); }
    void up(float x, float y, int32_t button = 0) { fire(ruv::scene2d::InputEvent::Type::touchUp, x, y, button); }
    // Press and release at the same point with no frame stepped between them, so the distance rule
    // is always met.
    void click(float x, float y) {
        down(x, y);
        up(x, y);
    }
    // The centre of a row's rectangle in the office picture.
    static std::pair<float, float> centre(const Row& row) {
        // The position is the rectangle's lower left corner, so half the size is added: a row at
        // 100 with a width of 25 has its centre at 112.5.
        return {static_cast<float>(row.getPosX()) + static_cast<float>(row.getWidth()) / 2.0f,
                static_cast<float>(row.getPosY()) + static_cast<float>(row.getHeight()) / 2.0f};
    }
    bool visible(const char16_t* name) {
        // Looks at the actor's own flag, not at its parents'. A name that is not found also gives
        // false, so a check for false does not prove that the actor exists.
        auto* actor = office->getWrapperGroup()->findActor(String(name));
        return actor && actor->isVisible();
    }
    // A profile that has seen the help already.
    void helpSeen() {
        // Changes both the profile in memory and its database row, so the office finds the help as
        // seen whichever of them it reads.
        user->setHelp(false);
        model::db::UserDAO::updateUser(*user);
    }

    Ref<OfficeMenuScreen> office;
};

TEST_F(OfficeScreenTest, FirstVisitOfANewProfilePlaysTheIntroAndShowsTheHelpOnce) {
    open();
    // The event marks the end of the help's appearance; the state checks below would be too early
    // right after open.
    ASSERT_TRUE(steps->waitFor(harness(), OfficeMenuScreen::EVENT_HELP_SHOWN, 120));
    EXPECT_TRUE(office->getHelpButton()->isChecked());
    EXPECT_EQ(office->getOpenMusicCount(), 1u) << "the intro speech";
    // The flag is already stored as 0 while the help is still on view, not when it is closed.
    // Leaving at this point would therefore not bring the help back on the next visit.
    EXPECT_EQ(sql("SELECT help FROM user WHERE id = " + std::to_string(*user->getId()) + ";"), "0\n");

    // A touch while the help shows only hides it: nothing is pressed or opened.
    const auto [x, y] = centre(Row::DESK);
    steps->clear();
    down(x, y);
    // A press that reached the desk would hide this normal picture, as the test of pressed looks
    // shows. Still visible means the touch went to the help alone.
    EXPECT_TRUE(visible(OfficeMenuScreen::PROFILE_TABLE_NAME));
    up(x, y);
    ASSERT_TRUE(steps->waitFor(harness(), OfficeMenuScreen::EVENT_HELP_HIDDEN, 120));
    // The extra frames give a wrongly started screen change time to arrive; without them the count
    // of 0 below could pass too early.
    host->settle(5);
    EXPECT_FALSE(office->getHelpOverlayGroup()->isVisible());
    EXPECT_FALSE(office->getHelpButton()->isChecked());
    EXPECT_EQ(changes->count(), 0u);
    // The next real touch works as any other: the desk opens the profile.
    auto at = stagePoint(x, y);
    // Sent through the stage this time, so the hidden help must no longer stand in the way of a
    // touch on the office.
    tap(*office->getStage(), at.x, at.y);
    ASSERT_TRUE(changes->waitForCount(harness(), 1, 300));
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<ProfileStandIn>());

    // The second visit: neither intro nor help.
    host->dispose();
    host->settle(3);
    steps->clear();
    open();
    host->settle(30);
    EXPECT_EQ(office->getOpenMusicCount(), 0u);
    EXPECT_FALSE(office->getHelpOverlayGroup()->isVisible());
    // No step of any kind was recorded since the clear, so the help was not shown and quickly
    // hidden again either.
    EXPECT_EQ(steps->count(), 0u);
}

TEST_F(OfficeScreenTest, ObjectsOpenTheirScreensByTheReleasePoint) {
    helpSeen();
    open();
    struct Case {
        const Row* row;
        const ruv::Class* target;
    };
    const Case cases[] = {{&Row::ENCYCLOPEDIA, &ruv::Class::of<EncyclopediaStandIn>()},
                          {&Row::STATISTICS, &ruv::Class::of<StatisticsStandIn>()},
                          {&Row::HALL_OF_FAME_DOOR, &ruv::Class::of<HallOfFameStandIn>()},
                          {&Row::DESK, &ruv::Class::of<ProfileStandIn>()}};
    for (const Case& c : cases) {
        // Emptied for each object, so that index 0 below is the change this click caused and not
        // the one before.
        changes->clear();
        const auto [x, y] = centre(*c.row);
        click(x, y);
        ASSERT_TRUE(changes->waitForCount(harness(), 1, 300)) << c.row->name().toUtf8();
        // The wait above ends at the first change. These frames let a second one for the same
        // click show up, which the exact count then catches.
        host->settle(3);
        ASSERT_EQ(changes->count(), 1u);
        EXPECT_EQ(changes->events()[0]->getScreen(), c.target) << c.row->name().toUtf8();
        EXPECT_EQ(changes->events()[0]->getScreenTransaction(), &app::VelmoriaApplication::ScreenTransaction::FADE);
    }

    // A release 15 units from the touch opens nothing; 14 units on the same colour opens.
    const auto [sx, sy] = centre(Row::STATISTICS);
    changes->clear();
    // The limit includes its end: a distance of 14 still counts as a click and 15 does not. The
    // second press on the same spot also shows that a rejected release leaves nothing behind that
    // blocks the next touch.
    down(sx, sy);
    up(sx + 15, sy);
    host->settle(10);
    EXPECT_EQ(changes->count(), 0u);
    down(sx, sy);
    up(sx + 14, sy);
    ASSERT_TRUE(changes->waitForCount(harness(), 1, 300));
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<StatisticsStandIn>());

    // Touched on the desk, released 12 units up on the door: the door opens.
    changes->clear();
    // The two points are 467 - 455 = 12 units apart, within the limit of 14, so the touch counts
    // as a click. The object under the release decides, not the one under the press.
    down(420, 455);
    up(420, 467);
    ASSERT_TRUE(changes->waitForCount(harness(), 1, 300));
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<HallOfFameStandIn>());

    // Beside every object (a transparent spot): nothing.
    changes->clear();
    click(5, 5);
    host->settle(10);
    EXPECT_EQ(changes->count(), 0u);
}

TEST_F(OfficeScreenTest, PressedLooksLastFromTouchToRelease) {
    helpSeen();
    open();
    const auto [x, y] = centre(Row::DESK);
    // The desk works the other way round from the encyclopedia below: this name belongs to its
    // normal picture, which disappears on a press, while the encyclopedia's named picture is the
    // pressed look and appears.
    down(x, y);
    EXPECT_TRUE(visible(OfficeMenuScreen::PROFILE_TABLE_NAME) == false) << "the normal desk hides";
    up(5, 5);  // released elsewhere
    EXPECT_TRUE(visible(OfficeMenuScreen::PROFILE_TABLE_NAME));
    const auto [ex, ey] = centre(Row::ENCYCLOPEDIA);
    down(ex, ey);
    EXPECT_TRUE(visible(OfficeMenuScreen::ENCYCLOPEDIA_IMAGE_NAME));
    EXPECT_FALSE(visible(OfficeMenuScreen::STATISTICS_IMAGE_NAME));
    // 100 units is far past the click distance, so the release must end the pressed look without
    // opening the encyclopedia.
    up(ex + 100, ey);
    EXPECT_FALSE(visible(OfficeMenuScreen::ENCYCLOPEDIA_IMAGE_NAME));
    // The secondary button is ignored.
    down(ex, ey, 1);
    EXPECT_FALSE(visible(OfficeMenuScreen::ENCYCLOPEDIA_IMAGE_NAME));
    up(ex, ey, 1);
    host->settle(5);
    // Covers all the releases in this test: two too far from their press, and one with the
    // secondary button exactly on the object.
    EXPECT_EQ(changes->count(), 0u);
}

TEST_F(OfficeScreenTest, WallOfGamesOpensOnePageAndIgnoresTapsWhileFading) {
    helpSeen();
    open();
    const auto [wx, wy] = centre(Row::WALL_OF_GAMES);
    steps->clear();
    click(wx, wy);
    ASSERT_TRUE(steps->waitFor(harness(), WallOfGames::WALL_OF_GAMES_READY, 120));
    WallOfGames* wall = office->getWallOfGames();
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->isShown());
    // Icons at or past the icon area's right edge.
    for (const auto* icon : {&WallOfGames::GameIconDefinition::SAFE, &WallOfGames::GameIconDefinition::PROTOCOL,
                             &WallOfGames::GameIconDefinition::MEMORY_GAME,
                             &WallOfGames::GameIconDefinition::ATTENTION_GAME}) {
        auto* button = wall->getButtonsGroup().findActor(icon->name());
        ASSERT_NE(button, nullptr);
        // getX is the icon's left edge, so these icons lie wholly outside the group's own width.
        // The 0.01 allows for float rounding when an icon starts exactly at the edge.
        EXPECT_GE(button->getX(), wall->getButtonsGroup().getWidth() - 0.01f) << icon->name().toUtf8();
    }

    auto* trail = wall->getButtonsGroup().findActor(WallOfGames::GameIconDefinition::ON_THE_TRAIL.name());
    ASSERT_NE(trail, nullptr);
    // The point is worked out once, before the first tap, so both taps land on the same spot even
    // while the wall is fading.
    const auto at = centreOf(*trail);
    changes->clear();
    tap(*office->getStage(), at.x, at.y);
    tap(*office->getStage(), at.x, at.y);  // during the fade-out
    ASSERT_TRUE(changes->waitForCount(harness(), 1, 300));
    // Lets the fade run out and gives the second tap the chance to cause its own change; the count
    // below must still be 1.
    host->settle(40);
    ASSERT_EQ(changes->count(), 1u);
    const Ref<Change> change = changes->events()[0];
    EXPECT_EQ(change->getScreen(), &ruv::Class::of<screens::gamemenu::GamePageScreen>());
    ASSERT_EQ(change->getParameters().size(), 1u);
    // Compares pointers: the page must receive the shared definition object itself, not a copy
    // with equal contents.
    EXPECT_EQ(change->getParameters()[0].get(), &framework::GameDefinition::ON_THE_TRAIL);
    EXPECT_FALSE(wall->isShown());
    // Checked apart from isShown: a wall that is merely invisible but still on the stage would
    // pass the line above and fail here.
    EXPECT_EQ(wall->getStage(), nullptr) << "the wall leaves the stage";

    // Shown again, a tap on the office first hides the wall, then acts on the object.
    steps->clear();
    click(wx, wy);
    ASSERT_TRUE(steps->waitFor(harness(), WallOfGames::WALL_OF_GAMES_READY, 120));
    changes->clear();
    const auto [ex, ey] = centre(Row::ENCYCLOPEDIA);
    // One click does both jobs here because click goes straight to the office group, whatever lies
    // above it. The frames after the change let the wall finish hiding before isShown is read.
    click(ex, ey);
    ASSERT_TRUE(changes->waitForCount(harness(), 1, 300));
    host->settle(40);
    EXPECT_FALSE(wall->isShown());
    ASSERT_EQ(changes->count(), 1u);
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<EncyclopediaStandIn>());
}

TEST_F(OfficeScreenTest, TheHighestRankGetsTheRankedOffice) {
    // Must be set before open, which decides between the standard and the ranked office.
    highestRank = true;
    helpSeen();
    open();
    ASSERT_TRUE(office->isRanked());
    auto* desk = office->getWrapperGroup()->findActor(String(OfficeMenuScreen::PROFILE_TABLE_NAME));
    ASSERT_NE(desk, nullptr);
    // The row's position counts in thousandths of the scene's outer height: with a height of 500,
    // 170 gives 500 * 170 / 1000 = 85. The height below is compared as it stands, without scaling.
    EXPECT_FLOAT_EQ(desk->getY(), office->getSceneOuterHeight() * 170 / 1000.0f) << "the ranked desk row";
    EXPECT_FLOAT_EQ(desk->getHeight(), 363);
    const auto [wx, wy] = centre(Row::WALL_OF_GAMES_RANKED);
    // Asks the click map directly, without a touch. Both offices answer with the same object
    // values; only the places differ.
    EXPECT_EQ(office->getTouchedObject(wx, wy), OfficeObject::WALL_OF_GAMES);
    const auto [ex, ey] = centre(Row::ENCYCLOPEDIA_RANKED);
    changes->clear();
    click(ex, ey);
    ASSERT_TRUE(changes->waitForCount(harness(), 1, 300));
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<EncyclopediaStandIn>());
    // The standard office's wall spot is no object in the ranked one.
    const auto [sx, sy] = centre(Row::WALL_OF_GAMES);
    // NE rather than a fixed value, since another object may lie at this spot in the ranked
    // office.
    EXPECT_NE(office->getTouchedObject(sx, sy), OfficeObject::WALL_OF_GAMES);
}

TEST_F(OfficeScreenTest, BackKeyClosesHelpThenWallThenAsksToLogOut) {
    open();
    ASSERT_TRUE(steps->waitFor(harness(), OfficeMenuScreen::EVENT_HELP_SHOWN, 120));
    // One press closes one thing. The help must be gone before the wall can be opened by the click
    // below, so the test waits for its event first.
    office->backButtonPressed();
    ASSERT_TRUE(steps->waitFor(harness(), OfficeMenuScreen::EVENT_HELP_HIDDEN, 120));
    host->settle(3);
    const auto [wx, wy] = centre(Row::WALL_OF_GAMES);
    click(wx, wy);
    ASSERT_TRUE(steps->waitFor(harness(), WallOfGames::WALL_OF_GAMES_READY, 120));
    office->backButtonPressed();
    host->settle(40);
    EXPECT_FALSE(office->getWallOfGames()->isShown());
    // Two presses so far, and neither has reached the logout question, which would have led to a
    // change of screen.
    EXPECT_EQ(changes->count(), 0u);
    // The host's logout question answers yes.
    office->backButtonPressed();
    ASSERT_TRUE(changes->waitForCount(harness(), 1, 300));
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<LoaderStandIn>());
    // The change of screen alone is not enough: the profile must also be deselected in the
    // settings.
    EXPECT_EQ(shell::VelmoriaSettings::getInstance()->getSelectedUser(), nullptr);
}

// Drawn for real: the stage into the back buffer, one pixel read back.
TEST_F(OfficeScreenTest, TheHelpOverlayDimsTheOfficeByHalf) {
    helpSeen();
    open();
    host->settle(5);
    // Draws one frame and returns the colour at a stage point as RGBA, red in the highest byte. It
    // draws afresh on each call, so the result shows the stage's present state.
    auto pixelAt = [&](float stageX, float stageY) {
        ruv::math::Vector2 at(stageX, stageY);
        office->getStage()->stageToScreenCoordinates(at);
        auto* graphics = ruv::backend::Ruv::graphics;
        const int32_t w = graphics->getBackBufferWidth(), h = graphics->getBackBufferHeight();
        // The back buffer may have more pixels than the window has units, so screen coordinates
        // are scaled by the ratio of the two.
        const float sx = static_cast<float>(w) / static_cast<float>(graphics->getWidth());
        const float sy = static_cast<float>(h) / static_cast<float>(graphics->getHeight());
        const int32_t px = static_cast<int32_t>(at.x * sx);
        // Screen y counts from the top and the frame buffer from the bottom, so y is turned over.
        // With h = 100, sy = 2 and at.y = 10 the row is 100 - 1 - 20 = 79.
        const int32_t py = h - 1 - static_cast<int32_t>(at.y * sy);
        // Clears to magenta, so a spot the stage leaves uncovered can be told from the office
        // picture; the check on plain below compares with this very colour.
        ruv::data::ScreenUtils::clear(1, 0, 1, 1);
        office->getStage()->getViewport()->apply();
        office->getStage()->draw();
        auto shot = ruv::data::ScreenUtils::getFrameBufferPixmap(px, py, 1, 1);
        // Unsigned, so that shifting the red byte down by 24 brings in zeros and no copies of a
        // sign bit.
        const auto rgba = static_cast<uint32_t>(shot->getPixel(0, 0));
        shot->dispose();
        return rgba;
    };
    // A spot of the office picture under no bubble and away from the help button.
    const float x = 60, y = 300;
    // Taken before the help opens: this is the reference the dimmed pixel is measured against.
    const uint32_t plain = pixelAt(x, y);
    ASSERT_NE(plain, 0xff00ffffu) << "the office picture covers the clear colour";
    // At least one channel must be clearly above the tolerance of 2 used below. A value of 41
    // should become 20; left undimmed it would miss by 21. On a black spot the test would pass
    // with no dimming at all.
    ASSERT_GT(std::max({(plain >> 24) & 0xffu, (plain >> 16) & 0xffu, (plain >> 8) & 0xffu}), 40u) << "not black already";
    steps->clear();
    auto* button = office->getHelpButton();
    const auto at = centreOf(*button);
    tap(*office->getStage(), at.x, at.y);
    ASSERT_TRUE(steps->waitFor(harness(), OfficeMenuScreen::EVENT_HELP_SHOWN, 120));
    // The event has come, and a few more frames let the overlay settle before the pixel is read.
    host->settle(3);
    const uint32_t dimmed = pixelAt(x, y);
    // Red, green and blue in turn; alpha in the lowest byte is left out. A channel of 101 has the
    // half 50, so 48 to 52 is accepted for rounding in the blend.
    for (int shift : {24, 16, 8}) {
        const int before = static_cast<int>((plain >> shift) & 0xff), after = static_cast<int>((dimmed >> shift) & 0xff);
        EXPECT_NEAR(after, before / 2, 2) << "channel " << shift;
    }
}

// A build that asks for bounding boxes outlines the wall's three layers and its icons
// (not the name plates and bars); the outlines reach the frame at the layers' edges.
class BuildTypeScope {
public:
    explicit BuildTypeScope(const shell::BuildType& type) { swap(type); }
    // Goes back to RELEASE whatever type was set before. As a destructor it also runs when an
    // ASSERT leaves the test early, so later tests do not inherit the development settings.
    ~BuildTypeScope() { swap(shell::BuildType::RELEASE); }

private:
    static void swap(const shell::BuildType& type) {
        using shell::VelmoriaSettings;
        // Fetched before dispose, because the selected user is kept in the settings object that is
        // about to be replaced; the reference held here carries the profile over to the new one.
        auto user = VelmoriaSettings::getInstance()->getSelectedUser();
        VelmoriaSettings::dispose();
        VelmoriaSettings::init(type, ruv::data::Locale(u"cs", u"CZ"), false, false, String(), false);
        auto settings = VelmoriaSettings::getInstance();
        // Preferences are loaded before the mute state is read below, so a stored mute is seen and
        // undone.
        settings->loadPreferences(true);
        if (user) settings->changeUser(user);
        // There is only a toggle, so the state is checked first; toggling sound that is already on
        // would mute it.
        if (settings->isSoundMuted()) settings->toggleSoundMute();
    }
};

TEST_F(OfficeScreenTest, DevelopmentBuildsOutlineTheWallsLayersAndIcons) {
    helpSeen();
    struct Case {
        const shell::BuildType* type;
        bool outlined;
    };
    for (const Case& c : {Case{&shell::BuildType::DEVEL, true}, Case{&shell::BuildType::RELEASE, false}}) {
        SCOPED_TRACE(c.type->getKey().toUtf8());
        // Declared before open, so the office and its wall are created under this build type. It
        // lasts until the end of the loop round.
        BuildTypeScope build(*c.type);
        // Checks the swap itself first; a failure here points to the settings and not to the wall.
        ASSERT_EQ(shell::VelmoriaSettings::getInstance()->isShowBoundingBoxes(), c.outlined);
        open();
        const auto [wx, wy] = centre(Row::WALL_OF_GAMES);
        steps->clear();
        click(wx, wy);
        ASSERT_TRUE(steps->waitFor(harness(), WallOfGames::WALL_OF_GAMES_READY, 120));
        WallOfGames* wall = office->getWallOfGames();
        ASSERT_NE(wall, nullptr);

        EXPECT_EQ(wall->getUnderneathLayer().getDebug(), c.outlined);
        EXPECT_EQ(wall->getBackgroundLayer().getDebug(), c.outlined);
        EXPECT_EQ(wall->getButtonsGroup().getDebug(), c.outlined);
        EXPECT_FALSE(wall->getDebug()) << "the wall itself is no layer";
        int32_t icons = 0;
        for (const auto& child : wall->getButtonsGroup().getChildren().walk()) {
            // Icons are told from the rest by their user object. A child without one must be the
            // group of plates and bars, or the cast below gives null and the test stops.
            if (child->getUserObject()) {
                ++icons;
                EXPECT_EQ(child->getDebug(), c.outlined) << child->getName().toUtf8();
            } else {
                // The group of plates and bars, and everything in it, stays plain.
                auto* plates = dynamic_cast<ruv::scene2d::Group*>(child.get());
                ASSERT_NE(plates, nullptr);
                EXPECT_FALSE(plates->getDebug());
                for (const auto& plate : plates->getChildren().walk()) EXPECT_FALSE(plate->getDebug());
            }
        }
        // Keeps the loop above from passing on an empty group or on icons that lost their user
        // object.
        EXPECT_EQ(icons, 13);

        // Real pixels: the outlines in an unmistakable colour at the picture's left edge
        // and at the left edge of an icon, each at its middle height.
        auto* stage = office->getStage();
        // A copy, not a reference: the next line changes the stage's colour in place, and a
        // reference would then hold magenta instead of the old value.
        const ruv::graphics::Color oldColour = stage->getDebugColor();
        stage->getDebugColor().set(1, 0, 1, 1);
        // Black this time, so that magenta in the frame can come from the outlines and not from
        // the clear colour.
        ruv::data::ScreenUtils::clear(0, 0, 0, 1);
        stage->getViewport()->apply();
        stage->draw();
        stage->getDebugColor().set(oldColour);
        // Looks for the outline colour around the middle of the actor's left edge. It reads the
        // frame drawn just above and draws nothing itself, so it must be called before anything
        // else is drawn.
        auto outlinedNear = [&](ruv::scene2d::Actor& actor) {
            ruv::math::Vector2 at(0, actor.getHeight() / 2);
            actor.localToStageCoordinates(at);
            stage->stageToScreenCoordinates(at);
            auto* graphics = ruv::backend::Ruv::graphics;
            const int32_t w = graphics->getBackBufferWidth(), h = graphics->getBackBufferHeight();
            const float sx = static_cast<float>(w) / static_cast<float>(graphics->getWidth());
            const float sy = static_cast<float>(h) / static_cast<float>(graphics->getHeight());
            // Stepping back by one centres the 3 by 3 block on the edge, which allows for rounding
            // and a thin line. The clamp keeps the block in the buffer: with w = 60, an edge at
            // pixel 59 gives 58, clamped to 57, and columns 57 to 59 are read.
            const int32_t px = std::clamp(static_cast<int32_t>(at.x * sx) - 1, 0, w - 3);
            const int32_t py = std::clamp(h - 1 - static_cast<int32_t>(at.y * sy) - 1, 0, h - 3);
            auto shot = ruv::data::ScreenUtils::getFrameBufferPixmap(px, py, 3, 3);
            bool found = false;
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < 3; ++x) {
                    const auto rgba = static_cast<uint32_t>(shot->getPixel(x, y));
                    // Strong red and blue with little green. Pure magenta (255, 0, 255) passes, as
                    // does a slightly blended line; a light grey of 210 in all three channels
                    // fails on green.
                    found |= (rgba >> 24) > 200 && ((rgba >> 16) & 0xffu) < 60 && ((rgba >> 8) & 0xffu) > 200;
                }
            shot->dispose();
            return found;
        };
        EXPECT_EQ(outlinedNear(wall->getBackgroundLayer()), c.outlined);
        auto* kidnapping = wall->getButtonsGroup().findActor(WallOfGames::GameIconDefinition::KIDNAPPING.name());
        ASSERT_NE(kidnapping, nullptr);
        // Also expected to be false for the release build, which shows that the picture has no
        // such colour of its own at this place.
        EXPECT_EQ(outlinedNear(*kidnapping), c.outlined);
        // Ends the screen while this round's settings are still in place; the scope object swaps
        // them back only after this line.
        host->dispose();
    }
}

}  // namespace
}  // namespace velmoria::office_test::test_office_screen
