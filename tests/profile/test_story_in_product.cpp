// The new-profile story's street and office in the product at the screen's real shapes:
// scrolled by a finger past each join of its tiles, the road reads at the same height on
// both sides of every join (measured in the frame read back: the highest and the lowest
// row of the road's grey in a column on each side); the office's tile paints no door
// beside the one that takes the knocks, and a finger on that door's middle knocks; the
// detective's four speech bubbles, in each language's words, lie whole inside the window,
// and the text of each bubble keeps its side pads.

#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/ui/scroll/ScrollPaneWithBorders.h"
#include "engine/ui/Table.h"
#include "engine/g2d/SpriteBatch.h"
#include "tests/office/product_stage.h"
#include "tests/support/OffscreenFrame.h"

#include <map>
#include <optional>

namespace test_story_in_product {
namespace {

using namespace velmoria;
using namespace velmoria::menu::createuser;
using ruv::String;
using ruv::math::Vector2;
using velmoria::test::PRODUCT_SHAPES;

class StoryInProductTest : public test::ProductStageTest {
protected:
    void openStreet(const char* language, int32_t width, int32_t height) {
        this->language = language;
        ASSERT_NO_FATAL_FAILURE(newProfile(language, width, height));
        story = current<PanoramaScreen>();
        ASSERT_NE(story, nullptr);
        // The newspaper caught by a finger on the balcony and unfolded by itself; a finger
        // on the detective's article and on its bubble leads on to the street.
        auto* balcony = named(String(PanoramaScreen::NEWSPAPERS));
        ASSERT_NE(balcony, nullptr);
        const float W = story->getStage()->getWidth();
        Vector2 at(0.5f * W, 0.25f * W);
        balcony->stageToLocalCoordinates(at);
        tapView(onView(*balcony, at.x, at.y));
        ASSERT_TRUE(story->isNewspaperCaught());
        ASSERT_TRUE(stepUntil([&] { return story->isNewspapersOpened(); }, 600)) << "the newspaper opens";
        step(30);
        const auto& r = PanoramaScreen::ArticleImage::ARTICLE5.rectFor(String::fromUtf8(language));
        Vector2 article(r.x + r.width / 2, r.y + r.height / 2);
        story->getStage()->stageToScreenCoordinates(article);
        tapView(article);
        ruv::scene2d::Actor* speech = nullptr;
        ASSERT_TRUE(stepUntil([&] {
            speech = named(String(PanoramaScreen::NEWSPAPERS_CONTINUE_DIALOG));
            return speech && !speech->hasActions();
        }, 300)) << "the article's bubble";
        ASSERT_NO_FATAL_FAILURE(textKeepsOffTheEdges(*dynamic_cast<ui::VelmoriaComponentDialog*>(speech),
                                                     PanoramaScreen::SPEECH_TEXT_PADDING,
                                                     PanoramaScreen::SPEECH_TEXT_PADDING));
        ASSERT_TRUE(tapNamed(String(PanoramaScreen::NEWSPAPERS_CONTINUE_DIALOG))) << "the article's bubble";
        ASSERT_TRUE(stepUntil([&] { return story->getStreetScrollPane() && !story->getPanel()->hasActions(); }, 300));
        step(30);
    }

    // The lowest row of a column of the view that shows the road's grey, and the highest
    // one of the road above it (its lane marks, a few rows of white, do not end it); none
    // when the column shows no road.
    struct Road {
        std::optional<float> top, bottom;
    };
    static Road roadIn(const Frame& f, float x) {
        auto* g = ruv::backend::Ruv::graphics;
        auto isRoad = [](const std::array<int, 3>& c) {
            return std::abs(c[0] - 0x55) + std::abs(c[1] - 0x5a) + std::abs(c[2] - 0x60) < 24;
        };
        constexpr float MARK_ROWS = 12;
        Road road;
        for (float y = float(g->getHeight()) - 1; y >= 0; y -= 1) {
            if (isRoad(f.at(Vector2(x, y)))) {
                if (!road.bottom) road.bottom = y;
                road.top = y;
            } else if (road.top && *road.top - y > MARK_ROWS) {
                break;
            }
        }
        return road;
    }

    // A finger at the view's middle height moves left by dx points, rests and lifts.
    void dragView(float dx) {
        auto* g = ruv::backend::Ruv::graphics;
        const float x0 = 0.75f * float(g->getWidth()), y = 0.5f * float(g->getHeight());
        constexpr int N = 12;
        for (int i = 0; i <= N; ++i) {
            harness->touch(i == 0 ? platform::input::TouchPhase::Began : platform::input::TouchPhase::Moved,
                           x0 - dx * float(i) / N, y);
            stepOnce();
        }
        for (int i = 0; i < 10; ++i) {
            harness->touch(platform::input::TouchPhase::Moved, x0 - dx, y);
            stepOnce();
        }
        harness->touch(platform::input::TouchPhase::Ended, x0 - dx, y);
        step(20);
    }

    // The bubble's text stands its side pads (grown with the dialog on a small screen)
    // inside the bubble's inner edges: on the right it keeps off the bubble's shadow.
    static void textKeepsOffTheEdges(ui::VelmoriaComponentDialog& bubble, float left, float right) {
        ui::VelmoriaLabel* text = firstText(bubble);
        ASSERT_NE(text, nullptr) << "the bubble's text";
        const float scale = ui::ComponentScaleUtil::isUnderThreshold()
                                ? ui::TextContentDialogComponent::PADDING_SCALE_THRESHOLD
                                : 1.0f;
        Vector2 innerLow(bubble.getInnerLeftX(), 0), innerHigh(bubble.getInnerRightX(), 0);
        bubble.getParent()->localToStageCoordinates(innerLow);
        bubble.getParent()->localToStageCoordinates(innerHigh);
        Vector2 textLow(0, 0), textHigh(text->getWidth(), 0);
        text->localToStageCoordinates(textLow);
        text->localToStageCoordinates(textHigh);
        EXPECT_GE(textLow.x - innerLow.x, left * scale - 1) << "the text's left pad";
        EXPECT_GE(innerHigh.x - textHigh.x, right * scale - 1) << "the text's right pad";
    }
    static ui::VelmoriaLabel* firstText(ruv::scene2d::Actor& root) {
        if (auto* label = dynamic_cast<ui::VelmoriaLabel*>(&root))
            if (!label->getText().toString().isEmpty()) return label;
        if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&root))
            for (int32_t i = 0; i < group->getChildren().size; i++)
                if (auto* found = firstText(*group->getChildren().get(i))) return found;
        return nullptr;
    }

    PanoramaScreen* story = nullptr;
    std::string language;

    void roadRunsOnAcrossEveryJoin();
    void theDoorTheChildSeesTakesTheKnocks();
    // The image's picture drawn alone at w x h pixels.
    std::vector<uint8_t> drawnAlone(ruv::ui::Image& image, int32_t w, int32_t h);
    void bubblesLieWholeInsideTheWindow();
};

// A finger scrolls the street past each join of its tiles: the road runs on at the same
// height across every join, at each shape in one language.
void StoryInProductTest::roadRunsOnAcrossEveryJoin() {
    SCOPED_TRACE("the street's joins");
    auto* table = dynamic_cast<ruv::ui::Table*>(story->getStreetScrollPane()->getWidget());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getChildren().size, 4) << "four tiles";
    auto* g = ruv::backend::Ruv::graphics;
    const float viewW = float(g->getWidth());
    for (int32_t join = 1; join < 4; ++join) {
        SCOPED_TRACE("the join before tile " + std::to_string(join));
        ruv::scene2d::Actor& tile = *table->getChildren().get(join);
        // A finger draws the street on, and rests before it lifts (no fling), until the
        // join is in the middle of the view.
        for (int drags = 0; drags < 12 && onView(tile, 0, 0).x > 0.6f * viewW; ++drags)
            dragView(std::min(onView(tile, 0, 0).x - 0.5f * viewW, 0.5f * viewW));
        step(10);
        const float x = onView(tile, 0, 0).x;
        ASSERT_GT(x, 0.1f * viewW) << "the join went past the view";
        ASSERT_LT(x, 0.9f * viewW) << "the join never came into the view";
        const Frame f = frame();
        const Road left = roadIn(f, x - 8), right = roadIn(f, x + 8);
        ASSERT_TRUE(left.top && right.top) << "the road shows on both sides of the join";
        EXPECT_NEAR(*left.top, *right.top, 2) << "the road's upper edge jumps at the join";
        EXPECT_NEAR(*left.bottom, *right.bottom, 2) << "the road's lower edge jumps at the join";
    }
}

// After three knocks on the office's door the detective speaks in four bubbles, each
// tapped away by the child: every one lies whole on the view, its frame and shadow too.
void StoryInProductTest::bubblesLieWholeInsideTheWindow() {
    auto* g = ruv::backend::Ruv::graphics;
    const float viewW = float(g->getWidth()), viewH = float(g->getHeight());
    ruv::scene2d::Actor* door = named(String(PanoramaScreen::STREET_DOOR));
    ASSERT_NE(door, nullptr);
    for (int drags = 0; drags < 12 && !reachable(*door); ++drags) dragView(0.5f * viewW);
    ASSERT_TRUE(reachable(*door)) << "the office's door";
    for (int i = 0; i < PanoramaScreen::NUMBER_OF_OFFICE_KNOCKS; ++i) {
        tap(*door);
        step(5);
    }
    ASSERT_TRUE(stepUntil([&] { return story->isOfficeShown(); }, 300)) << "the office";
    for (int n = 1; n <= PanoramaScreen::NUMBER_OF_OFFICE_DIALOGS; ++n) {
        const String name = String(PanoramaScreen::DETECTIVES_DIALOG) + ruv::num::toString(n);
        ui::VelmoriaComponentDialog* bubble = nullptr;
        ASSERT_TRUE(stepUntil([&] {
            bubble = dynamic_cast<ui::VelmoriaComponentDialog*>(named(name));
            return bubble && !bubble->hasActions();
        }, 300)) << "bubble " << n;
        ruv::scene2d::Stage& stage = *bubble->getStage();
        Vector2 low(bubble->getOutterLeftX(), bubble->getOutterBottomY());
        Vector2 high(bubble->getOutterRightX(), bubble->getOutterTopY());
        bubble->getParent()->localToStageCoordinates(low);
        bubble->getParent()->localToStageCoordinates(high);
        stage.stageToScreenCoordinates(low);
        stage.stageToScreenCoordinates(high);
        EXPECT_GE(high.y, 0) << "bubble " << n << " is cut by the window's top edge";
        EXPECT_LE(low.y, viewH) << "bubble " << n << " is cut by the window's bottom edge";
        EXPECT_GE(low.x, 0) << "bubble " << n << " is cut by the window's left edge";
        EXPECT_LE(high.x, viewW) << "bubble " << n << " is cut by the window's right edge";
        ASSERT_NO_FATAL_FAILURE(textKeepsOffTheEdges(*bubble, PanoramaScreen::OFFICE_DIALOG_TEXT_PADDING_LEFT,
                                                     PanoramaScreen::OFFICE_DIALOG_TEXT_PADDING_RIGHT));
        ASSERT_TRUE(reachable(*bubble)) << "bubble " << n;
        tap(*bubble);
    }
    ASSERT_TRUE(settle(ruv::Class::of<FormScreen>())) << "the last bubble leads to the form";
}

std::vector<uint8_t> StoryInProductTest::drawnAlone(ruv::ui::Image& image, int32_t w, int32_t h) {
    test::OffscreenFrame frame(w, h, 1);
    ruv::g2d::SpriteBatch batch;
    batch.getProjectionMatrix().setToOrtho2D(0, 0, float(w), float(h));
    batch.begin();
    image.getDrawable()->draw(batch, 0, 0, float(w), float(h));
    batch.end();
    return frame.read(*harness);
}

// The door the child sees is the one that takes the knocks: the door is drawn where the
// knock target is (its pixels, against the frame without it), and its colour (the most
// common of them) makes no patch on the office's tile drawn alone, as a door painted on
// the tile beside it would (it did, and a tap on it did nothing). A finger on the drawn
// door's middle knocks.
void StoryInProductTest::theDoorTheChildSeesTakesTheKnocks() {
    SCOPED_TRACE("the office's door");
    auto* g = ruv::backend::Ruv::graphics;
    ruv::scene2d::Actor* door = named(String(PanoramaScreen::STREET_DOOR));
    ASSERT_NE(door, nullptr);
    for (int drags = 0; drags < 12 && !reachable(*door); ++drags) dragView(0.5f * float(g->getWidth()));
    step(30);
    const Frame with = frame();
    door->setVisible(false);
    step(1);
    const Frame without = frame();
    door->setVisible(true);
    step(1);
    float sx = 0, sy = 0;
    int n = 0;
    std::map<std::array<int, 3>, int> colours;  // in steps of 16 a channel
    for (float y = 0; y < door->getHeight(); y += door->getHeight() / 40)
        for (float x = 0; x < door->getWidth(); x += door->getWidth() / 20) {
            const auto a = with.at(*door, x, y), b = without.at(*door, x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 24 || !reaches(*door, x, y))
                continue;
            sx += x, sy += y, ++n;
            ++colours[{a[0] / 16, a[1] / 16, a[2] / 16}];
        }
    ASSERT_GT(n, 0) << "the door is drawn within reach";
    const auto doorColour =
        std::max_element(colours.begin(), colours.end(), [](auto& l, auto& r) { return l.second < r.second; })->first;
    auto* table = dynamic_cast<ruv::ui::Table*>(story->getStreetScrollPane()->getWidget());
    ASSERT_NE(table, nullptr);
    auto* doorGroup = dynamic_cast<ruv::scene2d::Group*>(table->getChildren().get(3).get());
    ASSERT_NE(doorGroup, nullptr);
    auto* officeTile = dynamic_cast<ruv::ui::Image*>(doorGroup->getChildren().get(0).get());
    ASSERT_NE(officeTile, nullptr);
    const int32_t w = int32_t(officeTile->getWidth()), h = int32_t(officeTile->getHeight());
    const std::vector<uint8_t> office = drawnAlone(*officeTile, w, h);
    size_t same = 0;
    for (size_t i = 0; i + 3 < office.size(); i += 4)
        same += office[i] / 16 == doorColour[0] && office[i + 1] / 16 == doorColour[1] && office[i + 2] / 16 == doorColour[2];
    EXPECT_LT(double(same) * 4 / double(office.size()), 0.005) << "the office's tile shows the door's colour";
    const int32_t before = story->getKnocks();
    tapView(onView(*door, sx / float(n), sy / float(n)));
    step(5);
    EXPECT_EQ(story->getKnocks(), before + 1) << "the tap on the door's middle knocked";
}

// The street's joins and its door at each shape in one language; the bubbles in every
// language at 1024 x 768 and in one each at the other shapes. One new profile's story serves both
// where a shape and a language meet in the two.
TEST_F(StoryInProductTest, TheRoadRunsOnAcrossEveryJoinAndTheDetectivesBubblesLieWholeInsideTheWindow) {
    const struct {
        const test::Shape& shape;
        const char* language;
        bool joins;
    } runs[] = {{PRODUCT_SHAPES[0], "cs", true}, {PRODUCT_SHAPES[0], "sk", false}, {PRODUCT_SHAPES[0], "de", false},
                {PRODUCT_SHAPES[1], "sk", true}, {PRODUCT_SHAPES[2], "de", true}};
    for (const auto& [shape, language, joins] : runs) {
        SCOPED_TRACE(std::string(shape.name) + " " + language);
        ASSERT_NO_FATAL_FAILURE(openStreet(language, shape.width, shape.height));
        if (joins) {
            ASSERT_NO_FATAL_FAILURE(roadRunsOnAcrossEveryJoin());
            ASSERT_NO_FATAL_FAILURE(theDoorTheChildSeesTakesTheKnocks());
        }
        ASSERT_NO_FATAL_FAILURE(bubblesLieWholeInsideTheWindow());
        EXPECT_EQ(errors->taken(), std::vector<std::string>{});
        stop();
    }
}

}  // namespace
}  // namespace test_story_in_product
