// The hall of fame opened headless from the generated pack: each trophy's full or
// empty picture read back at its place on both walls, scrolling to a trophy, the
// scroll position kept across a pause under a Czech locale and a drag against a second
// finger and a resize, the heap and its star table inside its dialog, the mouse,
// the badge board, and the rank-up remark on given times.
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/ranks/TrophyHelper.h"
#include "app/ranks/UserRank.h"
#include "app/ranks/halloffame/HallOfFameScreen.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/scroll/ScrollPaneWithBorders.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/Locale.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Camera.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/Touchable.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/HorizontalGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "engine/utils/lang/Numbers.h"
#include "tests/halloffame/HallOfFameTestSupport.h"
#include "tests/halloffame/PackPictures.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

namespace velmoria::test::test_hall_of_fame {
namespace {

using ranks::HallOfFameScreen;
using ranks::ITrophyDefinition;
using ranks::TrophyHelper;
using ranks::UserRank;
using ruv::Ref;
using ruv::String;

// The atlas path inside the unpacked pack, used as the key for PackPictures. Its region names are
// the same strings the trophy images return from getId(), so one id finds the matching picture.
const std::string SCREEN_ATLAS = "screen/halloffame/halloffame.atlas";

// Compares each trophy as drawn with the pack's own pixels rather than with fixed colours. The
// trophy is shot once hidden and once shown. The hidden frame serves as the background on which
// both the full and the empty picture are blended by calculation, and the drawn pixels must lie
// close to the right one and clearly further from the other.
TEST_F(HallOfFameTest, EachTrophyShowsItsPictureAtItsPlaceOnBothWalls) {
    // Every other trophy held.
    int i = 0;
    // Even positions in the list are held, so the first trophy is full, the second empty, and so
    // on. The 42 achieved trophies expected below fit a list of 83 or 84.
    for (const auto& t : TrophyHelper::allTrophies())
        if (i++ % 2 == 0) held.insert(t->name().toUtf8());
    for (bool rankedWall : {false, true}) {
        SCOPED_TRACE(rankedWall ? "ranked wall" : "ordinary wall");
        // The screen's sources read this field through the fixture, so it has to be set before
        // open() builds the wall.
        ranked = rankedWall;
        auto screen = open();
        EXPECT_EQ(screen->isRankedLook(), rankedWall);
        EXPECT_EQ(screen->getAchievedTrophies(), 42);
        // 99 or 85 tiles after the start.
        EXPECT_EQ(screen->getBackgroundGroup()->getChildren().size, rankedWall ? 86 : 100);
        auto* robbery = screen->findTrophyActor(u"ROBBERY_PLAY1");
        ASSERT_NE(robbery, nullptr);
        if (!rankedWall) {
            EXPECT_EQ(robbery->getX(), 2600);
            EXPECT_EQ(robbery->getY(), 184);
        } else {
            EXPECT_EQ(robbery->getX(), 1610);  // 1000 x (1.41 + 0.2)
            EXPECT_EQ(robbery->getY(), 291);   // 486 x (0.62 - 0.02), truncated
        }
        // Everything drawn over the foreground's trophies, in drawing order.
        auto& fg = screen->getForegroundGroup()->getChildren();
        int checked = 0;
        for (const auto& trophy : TrophyHelper::allTrophies()) {
            SCOPED_TRACE(trophy->name().toUtf8());
            auto* actor = screen->findTrophyActor(trophy->name());
            ASSERT_NE(actor, nullptr);
            const bool full = held.count(trophy->name().toUtf8()) > 0;
            auto* image = dynamic_cast<ui::VelmoriaImage*>(actor);
            ASSERT_NE(image, nullptr);
            const auto type = full ? &TrophyHelper::TrophyType::FULL : &TrophyHelper::TrophyType::EMPTY;
            EXPECT_EQ(image->getId(), rankedWall ? TrophyHelper::getRankedFullPath(trophy->getTrophyNameKey(), *type)
                                                 : TrophyHelper::getFullPath(trophy->getTrophyNameKey(), *type))
                << "the picture of its state";
            // The trophy read back over what is drawn behind it (read with the trophy
            // hidden), against its state's picture and the other state's, where nothing
            // drawn later covers it.
            const auto other = full ? &TrophyHelper::TrophyType::EMPTY : &TrophyHelper::TrophyType::FULL;
            const String otherName = rankedWall ? TrophyHelper::getRankedFullPath(trophy->getTrophyNameKey(), *other)
                                                : TrophyHelper::getFullPath(trophy->getTrophyNameKey(), *other);
            // Both references can be held side by side because the pictures sit in a std::map,
            // whose entries do not move when others are added.
            const PackPicture& own = PackPictures::get().picture(SCREEN_ATLAS, image->getId().toUtf8());
            const PackPicture& wrong = PackPictures::get().picture(SCREEN_ATLAS, otherName.toUtf8());
            // The actor's unscaled size must equal the picture's, because the actor's local units
            // are used below directly as picture pixels.
            ASSERT_EQ(own.width, static_cast<int32_t>(actor->getWidth()));
            ASSERT_EQ(own.height, static_cast<int32_t>(actor->getHeight()));
            const float x0 = actor->getX(), y0 = actor->getY();
            // A child's position in the group is also its drawing order, so only children with a
            // higher index can paint over this trophy.
            const int index = fg.indexOf(Ref<ruv::scene2d::Actor>(actor), true);
            // Takes a point in the foreground group's coordinates, not the stage's, and tests it
            // against the scaled box of each later child. The whole box counts, even where that
            // child's picture is transparent.
            auto covered = [&](float px, float py) {
                for (int j = index + 1; j < fg.size; ++j) {
                    auto& a = *fg.get(j);
                    const float m = 3;  // a margin for filtering
                    if (px > a.getX() - m && px < a.getX() + a.getWidth() * a.getScaleX() + m && py > a.getY() - m &&
                        py < a.getY() + a.getHeight() * a.getScaleY() + m)
                        return true;
                }
                return false;
            };
            auto* pane = screen->getScrollPane();
            // Brings the trophy's left edge about 300 units into view where the wall's ends allow
            // it. Updating the visual scroll at once keeps the wall from gliding between the two
            // shots, which would put the background out of line with the trophy.
            pane->setScrollX(x0 - 300);
            pane->updateVisualScroll();
            // One frame runs first so that the new scroll position reaches the actors before their
            // corners are converted to stage coordinates.
            host->step();
            ruv::math::Vector2 low(0, 0), high(actor->getWidth(), actor->getHeight());
            actor->localToStageCoordinates(low);
            actor->localToStageCoordinates(high);
            // Hiding the trophy leaves the pixels behind it in the next frame, and shotOf itself
            // draws that frame. The trophy is shown again before the second shot, so it is also
            // back in place when its neighbours are read.
            actor->setVisible(false);
            const Shot behind = shotOf(*screen, low.x, low.y, high.x, high.y);
            actor->setVisible(true);
            const Shot seen = shotOf(*screen, low.x, low.y, high.x, high.y);
            // The loop below indexes both shots with the same (i, j), which needs equal
            // dimensions.
            ASSERT_EQ(seen.bytes.size(), behind.bytes.size());
            double ownError = 0, wrongError = 0;
            int64_t n = 0;
            // The outermost ring of pixels is left out because the shot was rounded outwards to
            // whole pixels. An empty shot runs no iteration, leaves n at 0 and is skipped further
            // down.
            for (int32_t j = 1; j < seen.h - 1; ++j)
                for (int32_t i = 1; i < seen.w - 1; ++i) {
                    const auto [sx, sy] = seen.stagePoint(i, j);
                    ruv::math::Vector2 local(sx, sy);
                    actor->stageToLocalCoordinates(local);
                    // stageToLocalCoordinates has taken the scale out, and covered() needs it back
                    // in. At scale 0.5, local x 40 on a trophy standing at 1610 is wall x 1630.
                    const float wallX = x0 + local.x * actor->getScaleX(), wallY = y0 + local.y * actor->getScaleY();
                    // Stays one picture pixel inside the edges, where filtering would mix the
                    // trophy with what lies outside it.
                    if (local.x < 1 || local.y < 1 || local.x > actor->getWidth() - 1 || local.y > actor->getHeight() - 1 ||
                        covered(wallX, wallY))
                        continue;
                    // Local y grows upwards while picture rows count from the top, so y is
                    // flipped: in a picture 100 high, local y 30 is read at v 70.
                    const double u = local.x, v = actor->getHeight() - local.y;
                    // Only where one of the two pictures shows something.
                    if (std::max(own.sample(u, v)[3], wrong.sample(u, v)[3]) < 80) continue;
                    const uint8_t* b = behind.at(i, j);
                    const std::array<double, 3> back{double(b[0]), double(b[1]), double(b[2])};
                    // Predicts the pixel for each state by laying that state's picture over the
                    // background just read. Where both pictures are nearly transparent the two
                    // predictions would agree and tell nothing, hence the alpha limit above.
                    const auto a = own.over(u, v, back), c = wrong.over(u, v, back);
                    const uint8_t* p = seen.at(i, j);
                    for (int k = 0; k < 3; ++k) {
                        ownError += std::abs(p[k] - a[k]);
                        wrongError += std::abs(p[k] - c[k]);
                    }
                    // n counts colour channels, three to a pixel, so the divided errors are mean
                    // differences per channel on the 0 to 255 scale.
                    n += 3;
                }
            // Fewer than 12 usable pixels give no reliable mean. Such a trophy is passed over
            // without raising checked, and the count after the loop keeps this from hiding too
            // many of them.
            if (n < 3 * 12) continue;
            ownError /= static_cast<double>(n);
            wrongError /= static_cast<double>(n);
            EXPECT_LT(ownError, 10) << "drawn as the pack pictures it";
            // The margin grows with the trophy's own error: a mean of 3 for the right picture asks
            // for more than 10 from the wrong one.
            EXPECT_GT(wrongError, ownError * 2 + 4) << "told from the picture of the other state";
            ++checked;
        }
        EXPECT_GE(checked, 60) << "too few trophies stand free to be read back";
        // Both walls use the one shared host, so the first screen is disposed before the second is
        // opened.
        host->dispose();
    }
}

// Opens the wall with different saved states and checks which entry decides the scroll: a known
// trophy name goes before a stored position, a stored position counts when no trophy is named, and
// an unknown name moves nothing.
TEST_F(HallOfFameTest, ScrollToTrophyCentresItAndWinsOverTheStoredPosition) {
    struct Case {
        HallOfFameScreen::State state;
        bool expectTrophy;
    };
    // Only the second case carries both keys, and it is the one that proves the precedence. The
    // values are strings because the screen's state maps text to text.
    const Case cases[] = {
        {{{u"scrollToTrophy", u"ROBBERY_PLAY1"}}, true},
        {{{u"scrollPositionX", u"0.75"}, {u"scrollToTrophy", u"ROBBERY_PLAY1"}}, true},
        {{{u"scrollPositionX", u"0.75"}}, false},
        {{{u"scrollToTrophy", u"NO_SUCH_TROPHY"}}, false},
    };
    for (const Case& c : cases) {
        auto screen = open(c.state);
        auto* pane = screen->getScrollPane();
        ASSERT_NE(pane, nullptr);
        const float sceneW = shell::VelmoriaSettings::getSceneWidth(*screen->getStage());
        // ROBBERY_PLAY1 at scale 1: its full picture's width.
        const float trophyW = static_cast<float>(
            screen->getScreenTextureRegion(u"trophy/trophy_robbery_1_finished_full")->getRegionWidth());
        // Puts the trophy's middle at the middle of the view, starting from its left edge at 2600
        // on the ordinary wall. With a scene 800 wide and a picture 100 wide this gives 2600 - 400
        // + 50 = 2250. The clamp covers a trophy too near an end to be centred.
        const float want = std::clamp(2600 - sceneW / 2 + trophyW / 2, 0.0f, pane->getMaxX());
        if (c.expectTrophy) {
            EXPECT_NEAR(pane->getScrollX(), want, 0.5f);
            EXPECT_NEAR(pane->getVisualScrollX(), want, 0.5f) << "shown at once, without gliding";
        } else if (c.state.count(u"scrollPositionX")) {
            // The stored value is a share of the scroll range, not a position in stage units, so
            // it is compared with the percentage.
            EXPECT_NEAR(pane->getScrollPercentX(), 0.75f, 1e-4f);
        } else {
            EXPECT_EQ(pane->getScrollX(), 0) << "an unknown name leaves the wall at its left end";
        }
        host->dispose();
    }
}

// Czech number formatting uses a decimal comma. A position written or parsed with locale-dependent
// functions would lose its fraction or fail to parse, so the value must make the round trip with
// that locale active.
TEST_F(HallOfFameTest, ScrollPositionSurvivesAPauseUnderACzechLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The name is copied at once because a later setlocale call may overwrite the storage behind
    // the returned pointer.
    const std::string saved = old ? old : "C";
    // A failed setlocale leaves the current locale unchanged, so skipping here has nothing to
    // restore.
    if (!std::setlocale(LC_ALL, "cs_CZ.UTF-8")) GTEST_SKIP() << "no cs_CZ.UTF-8 locale";
    // One value with several decimals, where a lost fraction shows, and the right end of the
    // range.
    for (float percent : {0.3721f, 1.0f}) {
        SCOPED_TRACE(percent);
        auto screen = open({}, true);
        screen->getScrollPane()->setScrollPercentX(percent);
        screen->getScrollPane()->updateVisualScroll();
        // Read back from the pane instead of using percent, so that rounding inside the pane is
        // not mistaken for a loss in storing.
        const float set = screen->getScrollPane()->getScrollPercentX();
        screen->pause();
        host->dispose();
        // Opened with an empty initial state, so the position can only come from what pause()
        // stored.
        auto again = open();
        EXPECT_NEAR(again->getScrollPane()->getScrollPercentX(), set, 1e-6f);
        host->dispose();
    }
    // The locale belongs to the whole process and would otherwise stay Czech for the tests that
    // run afterwards.
    std::setlocale(LC_ALL, saved.c_str());
}

// The stars of all games are summed, the sum is shown as the number, and the picture follows it in
// steps: 7 + 7 = 14 shows heap 10, and 400 + 299 = 699 shows heap 650.
TEST_F(HallOfFameTest, HeapFollowsTheStarTotal) {
    struct Case {
        std::map<int32_t, int32_t> stars;
        const char16_t* picture;
        const char16_t* number;
    };
    const Case cases[] = {{{}, u"trophy/trophyheap/0", u"0"},
                          {{{1, 7}, {9, 7}}, u"trophy/trophyheap/10", u"14"},
                          {{{3, 400}, {12, 299}}, u"trophy/trophyheap/650", u"699"}};
    for (const Case& c : cases) {
        stars = c.stars;
        auto screen = open();
        ruv::scene2d::Actor* heap = screen->getForegroundGroup()->findActor(HallOfFameScreen::TROPHY_HEAP_NAME);
        ASSERT_NE(heap, nullptr);
        EXPECT_EQ(dynamic_cast<ui::VelmoriaImage*>(heap)->getId(), String(c.picture));
        EXPECT_EQ(heap->getX(), 250);
        EXPECT_EQ(heap->getY(), -24);
        // The number box right after the heap, turned by -15 degrees.
        auto& fg = screen->getForegroundGroup()->getChildren();
        // The number box has no name to look up, so it is found as the heap's next sibling.
        // Another actor inserted between the two would break this lookup here and in the test of
        // the count on its tag.
        const int at = fg.indexOf(Ref<ruv::scene2d::Actor>(heap), true);
        auto* box = dynamic_cast<ruv::scene2d::Group*>(fg.get(at + 1).get());
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(box->getRotation(), -15);
        auto* label = dynamic_cast<ruv::ui::Label*>(box->getChildren().get(0).get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getText().toString(), String(c.number));
        // A click on the heap opens the star table with every game and the total.
        screen->showHeapDialog();
        host->settle(3);
        ASSERT_NE(screen->getLastDialog(), nullptr);
        EXPECT_EQ(screen->getLastDialog()->getName(), String(HallOfFameScreen::SCORE_TABLE_DIALOG_NAME));
        host->dispose();
    }
}

// The heap's star count stands whole on the screen and on its tag: the label's turned
// box lies inside the stage, its glyphs fit the label, and its dark ink is read back
// inside the box with light tag around it.
TEST_F(HallOfFameTest, TheHeapsCountStandsWholeOnItsTag) {
    // Totals of 0, 14 and 5000 give one, two and four digits, so the narrowest and a wide number
    // are both measured.
    for (const auto& total : std::vector<std::map<int32_t, int32_t>>{{}, {{1, 7}, {9, 7}}, {{3, 400}, {12, 4600}}}) {
        stars = total;
        auto screen = open();
        SCOPED_TRACE(screen->getForegroundGroup()->getChildren().size);
        ruv::scene2d::Actor* heap = screen->getForegroundGroup()->findActor(HallOfFameScreen::TROPHY_HEAP_NAME);
        ASSERT_NE(heap, nullptr);
        auto& fg = screen->getForegroundGroup()->getChildren();
        auto* box = dynamic_cast<ruv::scene2d::Group*>(fg.get(fg.indexOf(Ref<ruv::scene2d::Actor>(heap), true) + 1).get());
        ASSERT_NE(box, nullptr);
        auto* label = dynamic_cast<ruv::ui::Label*>(box->getChildren().get(0).get());
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->getPrefHeight(), box->getHeight()) << "the glyphs fit the number's box";
        auto* pane = screen->getScrollPane();
        // The heap stands near the wall's left end, so scrolling to 0 brings it into view before
        // its pixels are read.
        pane->setScrollX(0);
        pane->updateVisualScroll();
        host->step();
        auto* stage = screen->getStage();
        auto* camera = stage->getCamera();
        const float left = camera->position.x - stage->getWidth() / 2, bottom = camera->position.y - stage->getHeight() / 2;
        // The bounds start inverted, so the first corner replaces all four of them.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        // The label sits in a turned box, so its extent on the stage needs all four corners. A 100
        // x 40 label turned by 15 degrees spans about 107 x 65, more than two opposite corners
        // would show.
        for (auto [cx, cy] : {std::pair{0.0f, 0.0f}, {label->getWidth(), 0.0f}, {0.0f, label->getHeight()},
                              {label->getWidth(), label->getHeight()}}) {
            ruv::math::Vector2 v(cx, cy);
            label->localToStageCoordinates(v);
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
        EXPECT_GE(y0, bottom);
        EXPECT_LE(y1, bottom + stage->getHeight()) << "not cut at the top";
        EXPECT_GE(x0, left);
        EXPECT_LE(x1, left + stage->getWidth());
        const Shot shot = shotOf(*screen, x0, y0, x1, y1);
        // Writes a picture such as heap_count_14.png for viewing, and does nothing unless
        // VELMORIA_PICTURES_DIR is set.
        writeReadBack("heap_count_" + label->getText().toString().toUtf8(), shot.bytes, shot.w, shot.h);
        int ink = 0, paper = 0;
        for (size_t i = 0; i < shot.bytes.size(); i += 4) {
            // Brightness as a weighted mean of red, green and blue, from 0 to 255. A pixel of
            // (200, 180, 140) gives 181 and counts as paper. Values from 90 to 170, such as
            // smoothed digit edges, count as neither.
            const int l = (shot.bytes[i] * 30 + shot.bytes[i + 1] * 59 + shot.bytes[i + 2] * 11) / 100;
            ink += l < 90;
            paper += l > 170;
        }
        const int all = static_cast<int>(shot.bytes.size() / 4);
        EXPECT_GE(ink, 2) << "the digits are drawn";
        // Up to a tenth of the pixels may be in between. The shot is the upright rectangle around
        // the turned label, so its corners outside the label have to be light or dark enough as
        // well.
        EXPECT_GE(paper + ink, all * 9 / 10) << "on the light tag, the heap's cups nowhere under the number";
        host->dispose();
    }
}

// The trophy wall's scroll follows one finger: a second finger drags nothing, and a
// resize in the middle of a drag leaves the wall where it was and still lets the drag go on.
TEST_F(HallOfFameTest, TheWallScrollsWithOneFingerAndKeepsItsPlaceOnAResizeInADrag) {
    auto screen = open();
    auto* pane = screen->getScrollPane();
    ASSERT_NE(pane, nullptr);
    pane->setScrollPercentX(0.3f);
    pane->updateVisualScroll();
    host->settle(2);
    auto* stage = screen->getStage();
    // The stage's touch methods take whole screen pixels, so points are chosen in stage units and
    // converted. This also turns the y axis where the two systems differ.
    auto screenPoint = [&](float x, float y) {
        ruv::math::Vector2 v(x, y);
        stage->stageToScreenCoordinates(v);
        return std::pair<int32_t, int32_t>(ruv::num::round(v.x), ruv::num::round(v.y));
    };
    const float W = stage->getWidth(), y = stage->getHeight() / 2;
    const float before = pane->getScrollX();
    // The second finger alone, while the first holds still.
    auto [ax, ay] = screenPoint(0.7f * W, y);
    // Pointer 0 goes down first and stays still, which makes it the finger the pane follows.
    // Pointer 1 then moves from 0.6 to 0.2 of the width while pointer 0 is still down.
    stage->touchDown(ax, ay, 0, 0);
    auto [bx, by] = screenPoint(0.6f * W, y);
    stage->touchDown(bx, by, 1, 0);
    for (int i = 1; i <= 10; ++i) {
        auto [x, yy] = screenPoint((0.6f - 0.04f * static_cast<float>(i)) * W, y);
        stage->touchDragged(x, yy, 1);
    }
    auto [ex, ey] = screenPoint(0.2f * W, y);
    stage->touchUp(ex, ey, 1, 0);
    stage->touchUp(ax, ay, 0, 0);
    // Gives any fling time to run out, so that a delayed movement would be seen as well.
    host->settle(60);
    EXPECT_FLOAT_EQ(pane->getScrollX(), before) << "the second finger scrolled the wall";
    // A resize mid-drag.
    stage->touchDown(ax, ay, 0, 0);
    auto [mx, my] = screenPoint(0.69f * W, y);
    // A short first move starts the drag before the resize, and the percentage is taken only after
    // a frame has applied it.
    stage->touchDragged(mx, my, 0);
    host->step();
    const float percent = pane->getScrollPercentX();
    auto* g = ruv::backend::Ruv::graphics;
    // The size passed is the current one, so the layout is redone without changing the scroll
    // range, and the same percentage means the same place.
    screen->resize(g->getWidth(), g->getHeight());
    host->step();
    EXPECT_NEAR(pane->getScrollPercentX(), percent, 0.01f);
    for (int i = 1; i <= 10; ++i) {
        // Goes on with the same pointer and without a new touchDown, from 0.66 to 0.39 of the
        // width. Dragging left uncovers more of the right side, so the scroll has to grow.
        auto [x, yy] = screenPoint((0.69f - 0.03f * static_cast<float>(i)) * W, y);
        stage->touchDragged(x, yy, 0);
    }
    auto [fx, fy] = screenPoint(0.39f * W, y);
    stage->touchUp(fx, fy, 0, 0);
    host->settle(90);
    EXPECT_GT(pane->getScrollX(), before) << "the drag went on after the resize";
    host->dispose();
}

// Every label of the star table, thirteen game rows and the total, lies inside the
// 280 x 300 dialog (the last rows used to be drawn above it, or off the stage).
TEST_F(HallOfFameTest, TheStarTableFitsItsDialog) {
    const auto games = framework::GameDefinition::getSortedGameDefinitionList();
    ASSERT_EQ(games.size(), 13u);
    // Each game gets its own number, 101 to 113, so every row can be recognised by its text alone.
    for (size_t i = 0; i < games.size(); ++i) stars[games[i]->getGameNumber()] = 101 + static_cast<int32_t>(i);
    auto screen = open();
    screen->showHeapDialog();
    host->settle(30);
    ui::VelmoriaComponentDialog* dialog = screen->getLastDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getStage(), nullptr);
    ruv::math::Vector2 low(0, 0), high(dialog->getWidth(), dialog->getHeight());
    dialog->localToStageCoordinates(low);
    dialog->localToStageCoordinates(high);
    std::vector<ruv::ui::Label*> labels;
    // A std::function because the lambda calls itself. It descends through nested groups, since
    // the labels may lie several tables deep.
    std::function<void(ruv::scene2d::Actor*)> collect = [&](ruv::scene2d::Actor* a) {
        if (auto* l = dynamic_cast<ruv::ui::Label*>(a)) labels.push_back(l);
        if (auto* g = dynamic_cast<ruv::scene2d::Group*>(a))
            for (int32_t i = 0; i < g->getChildren().size; ++i) collect(g->getChildren().get(i).get());
    };
    collect(dialog);
    std::set<std::string> texts;
    for (ruv::ui::Label* label : labels) {
        // Labels that draw nothing are left out, as their boxes need not lie inside the dialog.
        if (!label->isVisible() || label->getText().length == 0) continue;
        const std::string text = label->getText().toString().toUtf8();
        texts.insert(text);
        ruv::math::Vector2 a(0, 0), b(label->getWidth(), label->getHeight());
        label->localToStageCoordinates(a);
        label->localToStageCoordinates(b);
        SCOPED_TRACE(text);
        EXPECT_GE(a.x, low.x - 0.5f);
        EXPECT_GE(a.y, low.y - 0.5f);
        EXPECT_LE(b.x, high.x + 0.5f);
        EXPECT_LE(b.y, high.y + 0.5f);
        // The glyphs too, not only the label's box.
        EXPECT_LE(label->getPrefHeight(), label->getHeight() + 0.5f);
    }
    // The texts are in a set, so a count of 1 means the number appears, not that it appears once.
    for (int32_t i = 1; i <= 13; ++i) EXPECT_EQ(texts.count(std::to_string(100 + i)), 1u) << i;
    // 13 x 101 for the base plus 0 + 1 + ... + 12 = 78 makes 1391.
    EXPECT_EQ(texts.count(std::to_string(13 * 101 + 78)), 1u) << "the total";
    host->dispose();
}

// Each click plays one remark and blocks the mouse until its bubble ends. When the list is used
// up, the next click shows the cheese instead, which blocks the mouse for a shorter time and opens
// no bubble.
TEST_F(HallOfFameTest, MouseSpeaksItsListThenShowsCheese) {
    struct Case {
        int heldCount;
        int remarks;
    };
    // The length of the list depends on the trophies held: four remarks with none, one remark with
    // five.
    for (const Case& c : {Case{0, 4}, Case{5, 1}}) {
        SCOPED_TRACE(c.heldCount);
        held.clear();
        int i = 0;
        for (const auto& t : TrophyHelper::allTrophies())
            if (i++ < c.heldCount) held.insert(t->name().toUtf8());
        auto screen = open();
        auto* mouse = screen->getMouseImage();
        ASSERT_NE(mouse, nullptr);
        EXPECT_EQ(mouse->getX(), 800);
        EXPECT_NEAR(mouse->getY(), 486 * 0.155f, 0.01f);
        for (int r = 0; r < c.remarks; ++r) {
            screen->clickMouse();
            ASSERT_NE(screen->getMouseDialog(), nullptr);
            EXPECT_EQ(mouse->getTouchable(), ruv::scene2d::Touchable::disabled) << "speaking";
            // The limit is 8000 / 16 + 30 = 530 frames. Eight seconds at 60 frames a second take
            // 480, which leaves 50 to spare.
            ASSERT_TRUE(host->stepUntil([&] { return mouse->getTouchable() == ruv::scene2d::Touchable::enabled; },
                                        8000 / 16 + 30))
                << "the bubble ends after 8 s";
            EXPECT_GE(host->harness().framesRun(), 0);
        }
        // Kept to compare identity: the cheese must leave the last bubble's pointer in place
        // rather than create a new dialog.
        auto* bubble = screen->getMouseDialog();
        screen->clickMouse();  // nothing left to say: the cheese
        EXPECT_EQ(screen->getMouseDialog(), bubble) << "no new bubble";
        EXPECT_EQ(mouse->getTouchable(), ruv::scene2d::Touchable::disabled);
        int frames = 0;
        ASSERT_TRUE(host->stepUntil(
            [&] {
                ++frames;
                return mouse->getTouchable() == ruv::scene2d::Touchable::enabled;
            },
            200));
        // 1.5 s at 60 frames a second is 90. The count is of calls to the condition, so a few
        // frames either way are allowed.
        EXPECT_NEAR(frames, 90, 6) << "1.5 s of cheese";
        host->dispose();
    }
}

TEST_F(HallOfFameTest, RankUpRemarkByVisitAndRankUpTimes) {
    // Times are in milliseconds, so HOUR is 60 x 60 x 1000.
    constexpr int64_t T = 1'700'000'000'000LL, HOUR = 3'600'000LL;
    struct Case {
        int64_t rankUp, visit;
        bool spoken;
    };
    // The remark is due when the rank-up came after the last visit by at most 48 hours, that limit
    // included. A visit time of 0 counts as no earlier visit and lifts the limit, and a rank-up
    // time of 0 never speaks.
    const Case cases[] = {{T, T - HOUR, true},       {T, T - 49 * HOUR, false}, {T, T - 48 * HOUR, true},
                          {T, 0, true},              {0, 0, false},             {0, T, false},
                          {T - HOUR, T, false},      {T, T, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rankUp) + " after " + std::to_string(c.visit));
        EXPECT_EQ(HallOfFameScreen::shouldAnnounceRankUp(c.rankUp, c.visit), c.spoken);
    }
    // Through the screen-visible event of a real bus, on the main thread.
    for (const Case& c : {cases[0], cases[1], cases[3], cases[4]}) {
        rankUpTime = c.rankUp;
        visitTime = c.visit;
        auto screen = open({}, true);
        EXPECT_EQ(screen->getRankUpTime(), c.rankUp);
        EXPECT_EQ(screen->getVisitTime(), c.visit);
        // Exactly 60 frames: a remark that never comes must not be waited for longer.
        bool spoke = false;
        // Stops at the first frame with a dialog. The silent cases run through all 60 frames,
        // which shows that no remark comes late within them.
        for (int frame = 0; frame < 60 && !spoke; ++frame) {
            host->step();
            spoke = screen->getMouseDialog() != nullptr;
        }
        EXPECT_EQ(spoke, c.spoken);
        host->dispose();
    }
}

TEST_F(HallOfFameTest, TimersAndEventsDoNothingAfterDisposal) {
    auto screen = open({}, false);
    // A remark whose bubble is still queued for the next frame when the screen goes.
    screen->clickMouse();
    EXPECT_TRUE(screen->isMouseTimerRunning());
    // The reference held here keeps the screen object alive past disposal, so its timer can still
    // be asked and the late event can still be delivered to it.
    host->dispose();
    EXPECT_FALSE(screen->isMouseTimerRunning()) << "cancelled on disposal";
    // A late screen-visible event finds nothing to do.
    screen->onScreenVisibleEvent(ruv::make<HallOfFameScreen::ScreenVisibleEvent>(&ruv::Class::of<HallOfFameScreen>()));
    // The screen and its stage are freed before the queued work runs.
    screen = nullptr;
    // 600 frames are 10 s at 60 a second, longer than a bubble lasts. Work still queued for the
    // freed screen would run in this stretch, and reaching the end without a crash is the result
    // being tested.
    host->settle(600);  // past 8 s
    SUCCEED();
}

// The first table below the group with that many children.
ruv::ui::Table* findTable(ruv::scene2d::Group& group, int children) {
    auto& list = group.getChildren();
    for (int i = 0; i < list.size; ++i) {
        auto* actor = list.get(i).get();
        // A child is tested before its own children are searched, and a table with another count
        // is still searched as a group. The result is null when nothing matches.
        if (auto* t = dynamic_cast<ruv::ui::Table*>(actor); t && t->getChildren().size == children) return t;
        if (auto* g = dynamic_cast<ruv::scene2d::Group*>(actor))
            if (auto* found = findTable(*g, children)) return found;
    }
    return nullptr;
}

// The board shows eleven badges in rank order, coloured up to the user's rank and grey at half
// opacity above it. The dialog has to repeat the board's tilts exactly, so a tilt drawn anew for
// the dialog would fail.
TEST_F(HallOfFameTest, BadgeBoardGreysRanksAboveTheUserAndTiltsAsTheDialog) {
    struct Case {
        const UserRank* rank;
        int coloured;
    };
    for (const Case& c : {Case{&UserRank::RANK_NONE, 0}, Case{&UserRank::RANK_IV, 4}, Case{&UserRank::RANK_XI, 11}}) {
        SCOPED_TRACE(c.rank->name().toUtf8());
        rank = c.rank;
        auto screen = open();
        auto* board = screen->getBadgeBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_NEAR(board->getX(), 670, 0.01f);
        // The table is the board's second child, so this depends on the order in which the board
        // adds its children.
        auto* table = dynamic_cast<ruv::ui::Table*>(board->getChildren().get(1).get());
        ASSERT_NE(table, nullptr);
        auto& badges = table->getChildren();
        ASSERT_EQ(badges.size, 11);
        int coloured = 0;
        std::vector<float> boardTilts;
        for (int i = 0; i < badges.size; ++i) {
            auto* badge = badges.get(i).get();
            const bool grey = dynamic_cast<ui::VelmoriaGreyScaleImage*>(badge) != nullptr;
            coloured += grey ? 0 : 1;
            EXPECT_FLOAT_EQ(badge->getColor().a, grey ? 0.5f : 1.0f);
            // Checks the position as well as the number: for RANK_IV indices 0 to 3 are coloured
            // and 4 to 10 are grey.
            EXPECT_EQ(grey, i >= c.coloured) << i;
            boardTilts.push_back(badge->getRotation());
            EXPECT_LE(std::abs(badge->getRotation()), 4.0f);
        }
        EXPECT_EQ(coloured, c.coloured);
        screen->showBadgeBoardDialog();
        host->settle(2);
        auto* dialog = screen->getLastDialog();
        ASSERT_NE(dialog, nullptr);
        auto* dialogTable = findTable(*dialog, 11);
        ASSERT_NE(dialogTable, nullptr);
        std::vector<float> dialogTilts;
        for (int i = 0; i < 11; ++i) {
            auto* cell = dynamic_cast<ruv::scene2d::Group*>(dialogTable->getChildren().get(i).get());
            ASSERT_NE(cell, nullptr);
            // In the dialog each badge is wrapped in a group and is its second child, so the tilt
            // is read from there and not from the cell.
            dialogTilts.push_back(cell->getChildren().get(1)->getRotation());
        }
        EXPECT_EQ(dialogTilts, boardTilts);
        host->dispose();
    }
}

// Whether an image below the group draws exactly that region.
bool drawsRegion(ruv::scene2d::Group& group, const ruv::g2d::TextureRegion* region) {
    auto& list = group.getChildren();
    for (int i = 0; i < list.size; ++i) {
        auto* actor = list.get(i).get();
        // Regions are compared by address, not by content, so this relies on the caller having got
        // the same region object that the image draws.
        if (auto* image = dynamic_cast<ruv::ui::Image*>(actor))
            if (auto* d = dynamic_cast<ruv::scene2d::utils::TextureRegionDrawable*>(image->getDrawable().get()))
                if (d->getRegion().get() == region) return true;
        if (auto* g = dynamic_cast<ruv::scene2d::Group*>(actor); g && drawsRegion(*g, region)) return true;
    }
    return false;
}

TEST_F(HallOfFameTest, TrophyDialogAndHighResolutionScales) {
    held = {"ROBBERY_PLAY1"};
    struct Case {
        bool rankedWall;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.rankedWall);
        ranked = c.rankedWall;
        // Set before open(), because the scales checked below are given to the trophies when the
        // wall is built.
        hdAssets = true;
        auto screen = open();
        // High-resolution pictures: 0.35 on the ordinary wall, 0.65 of the row's scale on the ranked one.
        for (const auto& trophy : TrophyHelper::allTrophies()) {
            const auto p = TrophyHelper::trophyProperties(*trophy, c.rankedWall);
            // The third trophy property is the scale of its row on the ranked wall. A row scale of
            // 0.8 would give 0.8 x 0.65 = 0.52.
            EXPECT_FLOAT_EQ(screen->findTrophyActor(trophy->name())->getScaleX(),
                            c.rankedWall ? p->third * 0.65f : 0.35f);
        }
        // Held and missing trophies open the same dialog with the small picture.
        for (const char16_t* name : {u"ROBBERY_PLAY1", u"SAFE_BONUS"}) {
            auto trophy = TrophyHelper::getTrophyDefinitionByName(name);
            screen->showTrophyDialog(*trophy, c.rankedWall);
            host->settle(3);
            auto* dialog = screen->getLastDialog();
            ASSERT_NE(dialog, nullptr);
            const auto small = c.rankedWall
                                   ? TrophyHelper::getRankedFullPath(trophy->getTrophyNameKey(), TrophyHelper::TrophyType::SMALL)
                                   : TrophyHelper::getFullPath(trophy->getTrophyNameKey(), TrophyHelper::TrophyType::SMALL);
            auto region = screen->getTextureRegionForAtlas(HallOfFameScreen::GLOBAL_ATLAS, small);
            // Needed before the search, because a null region would match any drawable that has no
            // region.
            ASSERT_TRUE(region);
            EXPECT_TRUE(drawsRegion(*dialog, region.get())) << small.toUtf8();
            // Closes this dialog before the next trophy opens its own on the same screen.
            dialog->hide(false);
            host->settle(3);
        }
        host->dispose();
    }
}

}  // namespace
}  // namespace velmoria::test::test_hall_of_fame

namespace velmoria::test::test_hall_of_fame {
namespace {

// The built wall draws its steady frames (act and draw of the whole screen) without
// allocating.
TEST_F(HallOfFameTest, SteadyFramesOfTheBuiltWallAllocateNothing) {
    auto screen = open({}, true);
    host->settle(30);
    // Ten frames through render() itself come before the count, so that buffers which grow on
    // first use have reached their size.
    for (int i = 0; i < 10; ++i) screen->render(1.0f / 60);
    ruv::test::AllocScope scope;
    // render() is called directly rather than through the host's step, which keeps allocations
    // made by the host out of the count. 120 frames stand for two seconds.
    for (int i = 0; i < 120; ++i) screen->render(1.0f / 60);
    EXPECT_EQ(scope.count(), 0);
}

}  // namespace
}  // namespace velmoria::test::test_hall_of_fame
