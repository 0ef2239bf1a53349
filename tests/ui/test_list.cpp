// Lists and select boxes: row geometry, selection by touch and keys, type-to-select,
// culling, item replacement, ellipsis; the select box's drop-down opening, closing,
// placement and focus.

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/ChangeListener.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/ui/List.h"
#include "engine/ui/SelectBox.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/Pools.h"
#include "engine/utils/TimeUtils.h"
#include "tests/graphics/test_texture_support.h"

namespace ruv::ui::test_list {
namespace {

using scene2d::Actor;
using scene2d::ChangeListener;
using scene2d::Stage;
using scene2d::utils::BaseDrawable;

// Counts change events and can cancel them. The count goes up before the veto, so a cancelled
// change is counted as well.
class Changes : public ChangeListener {
public:
    void changed(ChangeEvent& event, Actor*) override {
        count++;
        if (veto) event.cancel();
    }
    int count = 0;
    bool veto = false;
};

// A drawable that carries only edge sizes and minimum sizes, for tests about geometry. The edges
// come in the order left, right, top, bottom.
Ref<BaseDrawable> box(float left, float right, float top, float bottom, float minWidth = 0, float minHeight = 0) {
    auto d = make<BaseDrawable>();
    d->setLeftWidth(left);
    d->setRightWidth(right);
    d->setTopHeight(top);
    d->setBottomHeight(bottom);
    d->setMinWidth(minWidth);
    d->setMinHeight(minHeight);
    return d;
}

// Returns the message of what f throws. When nothing is thrown it returns a marker text, so a
// missing exception shows up as a readable mismatch in the comparison.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Throwable& e) {
        return e.getMessage().toUtf8();
    }
    return "(nothing thrown)";
}

// A list that records the rows it draws.
class RecordingList : public List<String> {
public:
    using List<String>::List;
    Ref<g2d::GlyphLayout> drawItem(g2d::Batch& batch, g2d::BitmapFont& font, int32_t index, const String& item,
                                   float x, float y, float width) override {
        // Recorded before the base class draws, so the vector holds the row indices in drawing
        // order. Tests clear it between draws.
        drawn.push_back(index);
        return List<String>::drawItem(batch, font, index, item, x, y, width);
    }
    std::vector<int32_t> drawn;
};

class ListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Made once per suite. SelectBoxTest inherits these two functions, so it gets its own
        // harness and font after this suite's have been torn down. The font is disposed before the
        // harness goes.
        gl = new test::TextureGL();
        const char* root = std::getenv("VELMORIA_SOURCE_DIR");
        font = make<g2d::BitmapFont>(make<backend::FileHandle>(String::fromUtf8(
                                         std::string(root ? root : ".") + "/tests/data/g2d/fonts/tiny.fnt")),
                                     false);
    }
    static void TearDownTestSuite() {
        font->dispose();
        font = nullptr;
        delete gl;
        gl = nullptr;
    }
    void SetUp() override {
        // Room for a drop-down of ten rows; one unit is less than a pixel.
        stage = std::make_unique<Stage>(
            make<scene2d::viewport::ScalingViewport>(scene2d::utils::Scaling::stretch, 320, 240));
        // The selection drawable's edges count in the row geometry: 2 + 3 = 5 is added to the text
        // width and 1 + 1 = 2 to the row height. The tests below use these sums.
        style = make<ListStyle>(font, graphics::Color(1, 0, 0, 1), graphics::Color(1, 1, 1, 1), box(2, 3, 1, 1));
    }
    void TearDown() override {
        stage->dispose();
        stage.reset();
    }

    // The row height the tiny font gives with the selection's edges of 1 and 1.
    float rowHeight() const { return font->getCapHeight() - font->getDescent() * 2 + 2; }

    // Touch calls take whole screen pixels, so a stage position is converted and rounded. Aiming
    // at the middle of a row keeps the rounding from reaching a neighbour.
    std::pair<int32_t, int32_t> screen(float x, float y) {
        math::Vector2 v(x, y);
        stage->stageToScreenCoordinates(v);
        return {num::round(v.x), num::round(v.y)};
    }
    // Press and release at the same point, with the pointer and the button passed through so a
    // test can act as a second finger or another button.
    void tap(float x, float y, int32_t pointer = 0, int32_t button = 0) {
        auto [sx, sy] = screen(x, y);
        stage->touchDown(sx, sy, pointer, button);
        stage->touchUp(sx, sy, pointer, button);
    }
    // A stage y in the middle of a row of a list placed at y0 with the given row count.
    float rowY(const Actor& list, int32_t row) const {
        // Row 0 is at the top while y grows upwards. For three rows of 15 at y 5, row 2 is at 5 +
        // 45 - 2.5 * 15 = 12.5. This holds for a list placed directly on the stage, as high as its
        // rows, with no background edges.
        return list.getY() + list.getHeight() - (static_cast<float>(row) + 0.5f) * rowHeight();
    }

    static test::TextureGL* gl;
    static Ref<g2d::BitmapFont> font;
    std::unique_ptr<Stage> stage;
    Ref<ListStyle> style;
};
// The two static members are declared without inline in the class, so they need these definitions.
test::TextureGL* ListTest::gl = nullptr;
Ref<g2d::BitmapFont> ListTest::font;

TEST_F(ListTest, LayoutMeasuresRowsAndWidestTextWithinTheDrawableEdges) {
    auto list = make<List<String>>(style);
    EXPECT_FLOAT_EQ(list->getPrefHeight(), 0);
    list->setItems({u"A", u"AVAV", u"l"});
    g2d::GlyphLayout measure;
    measure.setText(*font, u"AVAV");
    EXPECT_FLOAT_EQ(list->getItemHeight(), rowHeight());
    // The 5 is the selection's left and right edge; AVAV is the widest of the three items.
    EXPECT_FLOAT_EQ(list->getPrefWidth(), measure.width + 5);
    EXPECT_FLOAT_EQ(list->getPrefHeight(), rowHeight() * 3);

    // The background's edges add 4 + 6 = 10 to the width. In height, 3 * 15 + 3 + 7 = 55 stays
    // below the minimum of 200.
    style->background = box(4, 6, 3, 7, 0, 200);
    // The style object is the one the list already has; setting it again is what tells the list
    // that something in it changed.
    list->setStyle(style);
    EXPECT_FLOAT_EQ(list->getPrefWidth(), measure.width + 5 + 10);
    EXPECT_FLOAT_EQ(list->getPrefHeight(), 200);  // the background's minimum wins
    list->clearItems();
    style->background->setMinHeight(0);
    // The minimum was changed on the drawable itself, behind the list's back, so the cached size
    // has to be dropped by hand. With no rows left, the two edges of 3 + 7 = 10 remain.
    list->invalidate();
    EXPECT_FLOAT_EQ(list->getPrefHeight(), 10);
}

TEST_F(ListTest, RowLookupTruncatesTowardZeroAndSkipsTheBackgroundEdges) {
    auto list = make<List<String>>(style);
    list->setItems({u"A", u"V", u"l"});
    const float h = rowHeight();
    list->setSize(50, 3 * h);
    struct Case {
        float y;
        int32_t row;
    };
    // The row is the distance from the top divided by the row height, cut toward zero. With h = 15
    // the top is at 45: y 52.5 gives -0.5, which becomes row 0, while y 60.5 gives about -1.03,
    // which becomes -1. Below the list, y -0.5 gives about 3.03, and row 3 does not exist, so the
    // answer is -1.
    for (Case c : {Case{3 * h - 0.5f, 0}, Case{2.5f * h, 0}, Case{1.5f * h, 1}, Case{0.5f, 2}, Case{3 * h + 0.5f * h, 0},
                   Case{4 * h + 0.5f, -1}, Case{-0.5f, -1}}) {
        EXPECT_EQ(list->getItemIndexAt(c.y), c.row) << c.y;
    }
    EXPECT_TRUE(list->getItemAt(-1).isNull());

    // Top edge 5 and bottom edge 4, so the rows start at y 4. A point at 3.5 lies in the bottom
    // edge and hits no row, and 0.5 below the top of the row area is row 0.
    style->background = box(0, 0, 5, 4);
    list->setStyle(style);
    list->setSize(50, 3 * h + 9);
    EXPECT_EQ(list->getItemIndexAt(4 + 0.5f), 2);
    EXPECT_EQ(list->getItemIndexAt(3.5f), -1);
    EXPECT_EQ(list->getItemIndexAt(3 * h + 4 - 0.5f), 0);
}

TEST_F(ListTest, TouchSelectsThePrimaryPointerOnlyAndTakesKeyboardFocus) {
    auto list = make<List<String>>(style);
    list->setItems({u"A", u"V", u"l"});
    list->pack();  // a list keeps the size it was given
    list->setPosition(5, 5);
    stage->addActor(list);
    auto changes = make<Changes>();
    list->addListener(changes);
    EXPECT_EQ(list->getSelected(), String(u"A"));  // required: the first item is selected

    tap(10, rowY(*list, 2));
    EXPECT_EQ(list->getSelectedIndex(), 2);
    EXPECT_EQ(stage->getKeyboardFocus(), list.get());
    EXPECT_EQ(changes->count, 1);

    tap(10, rowY(*list, 1), 1);     // a second finger
    tap(10, rowY(*list, 1), 0, 1);  // another button
    EXPECT_EQ(list->getSelectedIndex(), 2);

    // A disabled selection ignores the tap without the list losing its selected row.
    list->getSelection().setDisabled(true);
    tap(10, rowY(*list, 0));
    EXPECT_EQ(list->getSelectedIndex(), 2);
    list->getSelection().setDisabled(false);

    // The listener cancels the change event, and the selection goes back to the row it had before
    // the tap.
    changes->veto = true;
    tap(10, rowY(*list, 0));
    EXPECT_EQ(list->getSelectedIndex(), 2);

    // While pressed the row is remembered; the release forgets it.
    changes->veto = false;
    // Press and release are sent separately here, because tap() would already have cleared the
    // pressed item.
    auto [sx, sy] = screen(10, rowY(*list, 1));
    stage->touchDown(sx, sy, 0, 0);
    EXPECT_EQ(list->getPressedItem(), String(u"V"));
    stage->touchUp(sx, sy, 0, 0);
    EXPECT_TRUE(list->getPressedItem().isNull());
}

TEST_F(ListTest, EmptyListConsumesTouchesAndIgnoresKeys) {
    auto list = make<List<String>>(style);
    list->setSize(40, 40);
    stage->addActor(list);
    tap(10, 10);
    EXPECT_EQ(list->getSelectedIndex(), -1);
    // The press takes the keyboard focus before the list looks at its items, so an empty list gets
    // it too. A key is then left unhandled, free for someone else.
    EXPECT_EQ(stage->getKeyboardFocus(), list.get());
    EXPECT_FALSE(stage->keyDown(20));
}

TEST_F(ListTest, KeysMoveTheSelectionAndWrap) {
    auto list = make<List<String>>(style);
    list->setItems({u"A", u"V", u"l", u"x"});
    stage->addActor(list);
    stage->setKeyboardFocus(list.get());
    // setItems() has selected the first item by itself; the selection is cleared so that the first
    // step starts with nothing selected.
    list->getSelection().clear();

    struct Step {
        int32_t key;
        int32_t selected;
    };
    // Down with nothing selected picks the first; up from the first wraps to the last.
    for (Step s : {Step{20, 0}, Step{19, 3}, Step{20, 0}, Step{20, 1}, Step{123, 3}, Step{20, 0}, Step{3, 0}}) {
        EXPECT_TRUE(stage->keyDown(s.key)) << s.key;
        EXPECT_EQ(list->getSelectedIndex(), s.selected) << s.key;
    }
    // Up with nothing selected must end on the last row, just as it does from the first.
    list->getSelection().clear();
    EXPECT_TRUE(stage->keyDown(19));
    EXPECT_EQ(list->getSelectedIndex(), 3);

    EXPECT_FALSE(stage->keyDown(29));  // A without ctrl
    // Selecting all rows needs both a selection that allows several items and the control key held
    // down.
    list->getSelection().setMultiple(true);
    // Control is pressed through the harness, as a key that is being held, and released right
    // after so that later keys are not taken as combinations.
    gl->harness.key(0xE0, true);  // left control
    EXPECT_TRUE(stage->keyDown(29));
    gl->harness.key(0xE0, false);
    EXPECT_EQ(list->getSelection().size(), 4);

    EXPECT_TRUE(stage->keyDown(111));  // escape gives the keyboard focus up
    EXPECT_EQ(stage->getKeyboardFocus(), nullptr);
}

TEST_F(ListTest, TypedLettersSelectByPrefixWithinTheTimeout) {
    auto list = make<List<String>>(style);
    list->setItems({u"VA", u"AV", u"Al", u"AlV", u"lx"});
    stage->addActor(list);
    stage->setKeyboardFocus(list.get());

    EXPECT_FALSE(stage->keyTyped(u'l'));  // off by default
    EXPECT_EQ(list->getSelectedIndex(), 0);
    list->setTypeToSelect(true);

    // Typed letters gather into a prefix, compared without regard to case: a finds AV, al finds
    // Al, alv finds AlV. The clock is moved by hand, and 200 ms between letters keeps the prefix
    // going.
    EXPECT_FALSE(stage->keyTyped(u'a'));  // never reported as handled
    EXPECT_EQ(list->getSelectedIndex(), 1);
    gl->harness.advanceClock(utils::TimeUtils::millisToNanos(200));
    stage->keyTyped(u'L');
    EXPECT_EQ(list->getSelectedIndex(), 2);
    gl->harness.advanceClock(utils::TimeUtils::millisToNanos(200));
    stage->keyTyped(u'v');
    EXPECT_EQ(list->getSelectedIndex(), 3);

    // A pause of more than 300 ms starts a new prefix.
    gl->harness.advanceClock(utils::TimeUtils::millisToNanos(301));
    // Had the old prefix been kept, this would search for alvl and find nothing. As a new prefix,
    // l finds lx.
    stage->keyTyped(u'l');
    EXPECT_EQ(list->getSelectedIndex(), 4);
    // No match leaves the selection alone.
    stage->keyTyped(u'q');
    EXPECT_EQ(list->getSelectedIndex(), 4);
}

TEST_F(ListTest, ReplacingItemsKeepsSelectedItemsStillPresentAndInvalidatesOnlyWhenTheSizeChanges) {
    auto parent = make<WidgetGroup>();
    auto list = make<List<String>>(style);
    parent->addActor(list);
    list->setItems({u"A", u"V", u"l"});
    list->setSelected(u"V");
    // Brings the parent to a clean state, so the flag read after each replacement belongs to that
    // replacement alone.
    parent->validate();
    ASSERT_FALSE(parent->needsLayout());

    // The order changed, but the row count and the widest text did not, so the preferred size is
    // the same and the parent has nothing to do.
    list->setItems({u"l", u"V", u"A"});  // same sizes
    EXPECT_EQ(list->getSelected(), String(u"V"));
    EXPECT_FALSE(parent->needsLayout());

    list->setItems({u"l", u"AVAV"});  // V is gone: the required selection takes the first item
    EXPECT_EQ(list->getSelected(), String(u"l"));
    EXPECT_TRUE(parent->needsLayout());

    parent->validate();
    // The list is handed the array it already owns. Clearing the items before copying them would
    // leave it empty, which the size check below would show.
    list->setItems(&list->getItems());  // its own array: no copy, same size
    EXPECT_FALSE(parent->needsLayout());
    EXPECT_EQ(list->getItems().size, 2);

    parent->validate();
    list->clearItems();
    EXPECT_TRUE(parent->needsLayout());
    EXPECT_EQ(list->getSelectedIndex(), -1);
    parent->validate();
    list->validate();
    list->clearItems();  // already empty: nothing to invalidate
    EXPECT_FALSE(list->needsLayout());
    EXPECT_FALSE(parent->needsLayout());

    // The cast picks the overload that takes an array pointer; a bare nullptr would not say which
    // one is meant.
    EXPECT_EQ(messageOf([&] { list->setItems(static_cast<const utils::Array<String>*>(nullptr)); }),
              "newItems cannot be null.");
    list->setItems({u"A", u"V", u"l"});
    EXPECT_EQ(messageOf([&] { list->setSelectedIndex(5); }), "index must be >= -1 and < 3: 5");
    EXPECT_EQ(messageOf([&] { list->setSelectedIndex(-2); }), "index must be >= -1 and < 3: -2");
    EXPECT_EQ(messageOf([&] { list->setStyle(nullptr); }), "style cannot be null.");
    // -1 is a valid index and clears the selection, even though the selection is a required one.
    list->setSelectedIndex(-1);
    EXPECT_EQ(list->getSelectedIndex(), -1);
    list->setSelected(u"missing");  // required: falls back to the first item
    EXPECT_EQ(list->getSelectedIndex(), 0);
}

TEST_F(ListTest, DrawingSkipsRowsOutsideTheCullingAreaAndCutsLongTextWithAnEllipsis) {
    auto list = make<RecordingList>(style);
    list->setItems({u"A", u"V", u"l", u"x", u"A", u"V", u"l", u"x"});
    const float h = rowHeight();
    list->setBounds(0, 0, 30, 8 * h);
    stage->addActor(list);
    // With h = 15 the area runs from y 46 to 74. In a list 120 high, row 3 covers 60 to 75 and row
    // 4 covers 45 to 60. The gap of one unit at both ends keeps the area from touching rows 2 and
    // 5.
    math::Rectangle visible(0, 3 * h + 1, 30, 2 * h - 2);  // rows 3 and 4 of 8 (from the top)
    list->setCullingArea(&visible);
    stage->draw();
    EXPECT_EQ(list->drawn, (std::vector<int32_t>{3, 4}));

    list->drawn.clear();
    visible.set(0, 0, 30, 5 * h - 1);  // the list keeps a copy: a change counts once given again
    stage->draw();
    EXPECT_EQ(list->drawn, (std::vector<int32_t>{3, 4}));
    list->drawn.clear();
    list->setCullingArea(&visible);
    stage->draw();
    EXPECT_EQ(list->drawn, (std::vector<int32_t>{3, 4, 5, 6, 7}));
    list->setCullingArea(nullptr);
    list->drawn.clear();
    stage->draw();
    EXPECT_EQ(list->drawn.size(), 8u);

    // Too long for its row: cut where "..." still fits.
    g2d::GlyphLayout full;
    full.setText(*font, u"llllllllll");
    // drawItem() submits glyphs to the batch, so a direct call has to stand between begin() and
    // end(), which stage->draw() otherwise takes care of.
    stage->getBatch().begin();
    // Half the width of ten letters is offered, so some must go. At least 4 glyphs means one
    // letter and the three dots remain; fewer than 13 means that at least one letter was cut.
    auto glyphs = list->drawItem(stage->getBatch(), *font, 0, u"llllllllll", 0, 0, full.width / 2);
    stage->getBatch().end();
    ASSERT_EQ(glyphs->runs.size, 1);
    const auto& run = *glyphs->runs.get(0);
    EXPECT_LE(glyphs->width, full.width / 2 + 0.001f);
    ASSERT_GE(run.glyphs.size, 4);
    EXPECT_LT(run.glyphs.size, 10 + 3);
    EXPECT_EQ(run.glyphs.get(0)->id, u'l');
    const int32_t n = run.glyphs.size;
    EXPECT_EQ(run.glyphs.get(n - 1), run.glyphs.get(n - 2));  // the three dots
    EXPECT_EQ(run.glyphs.get(n - 2), run.glyphs.get(n - 3));
}

TEST_F(ListTest, SelectedPressedAndHoveredRowsDrawTheirDrawablesInTheFrameBuffer) {
    std::vector<Ref<graphics::Texture>> textures;
    // Makes a drawable of a single colour from a 1 by 1 texture. The texture is kept in the
    // vector, since it must outlive the drawing and is disposed at the end; the pixmap can go once
    // the texture exists.
    auto solid = [&](uint32_t rgba) {
        auto pixmap = make<graphics::Pixmap>(1, 1, graphics::Pixmap::Format::RGBA8888);
        pixmap->drawPixel(0, 0, static_cast<int32_t>(rgba));
        textures.push_back(make<graphics::Texture>(pixmap));
        pixmap->dispose();
        return make<scene2d::utils::TextureRegionDrawable>(make<g2d::TextureRegion>(textures.back()));
    };
    style->selection = solid(0xff0000ff);
    style->over = solid(0x00ff00ff);
    style->down = solid(0x0000ffff);
    auto list = make<List<String>>(style);
    list->setItems({u"A", u"V", u"l", u"x"});  // the text stays at the left; the samples are right
    const float h = list->getItemHeight();
    list->setBounds(40, 40, 100, 4 * h);
    stage->addActor(list);
    list->setSelectedIndex(1);

    // Frame buffer pixels per stage unit: pixels are read in buffer coordinates, while rows are
    // placed in stage units.
    const float scale = static_cast<float>(gl->width()) / stage->getWidth();
    // The solid drawables have no edges: rows are the font's height only.
    auto rowY = [&](const Actor&, int32_t row) { return 40 + (3.5f - static_cast<float>(row)) * h; };
    // Clears, draws the stage afresh and reads one pixel of the row at x 130. The list reaches
    // from 40 to 140, so the sample lies well to the right of the short texts.
    auto rowColour = [&](int32_t row) {
        gl->gl().glClearColor(0, 0, 0, 1);
        gl->gl().glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
        stage->draw();
        return gl->pixel(num::f2i(130 * scale), num::f2i(rowY(*list, row) * scale));
    };
    EXPECT_EQ(rowColour(0), 0x000000ffu);
    EXPECT_EQ(rowColour(1), 0xff0000ffu);

    // The mouse over row 2 (as a desktop stage reports it) lights it up.
    auto event = utils::Pools::obtain<scene2d::InputEvent>();
    event->setStage(stage.get());
    event->setType(scene2d::InputEvent::Type::mouseMoved);
    event->setStageX(90);
    event->setStageY(rowY(*list, 2));
    list->fire(*event);
    utils::Pools::free(event);
    EXPECT_EQ(list->getOverItem(), String(u"l"));
    EXPECT_EQ(rowColour(2), 0x00ff00ffu);

    // A pressed row shows the pressed look, also over the selection.
    auto [sx, sy] = screen(90, rowY(*list, 3));
    stage->touchDown(sx, sy, 0, 0);
    EXPECT_EQ(list->getPressedItem(), String(u"x"));
    EXPECT_EQ(rowColour(3), 0x0000ffffu);
    stage->touchUp(sx, sy, 0, 0);
    // The press also moved the selection, so after the release row 3 shows the selection's red and
    // row 1 is plain again.
    EXPECT_EQ(rowColour(3), 0xff0000ffu);
    EXPECT_EQ(rowColour(1), 0x000000ffu);
    for (auto& t : textures) t->dispose();
}

// Select boxes: a drop-down list over the stage.
class SelectBoxTest : public ListTest {
protected:
    void SetUp() override {
        // Must run first: it creates the stage and the list style that the lines below build on.
        ListTest::SetUp();
        auto scrollStyle = make<ScrollPane::ScrollPaneStyle>();
        boxStyle = make<SelectBoxStyle>(font, graphics::Color(1, 1, 1, 1), box(1, 1, 1, 1), scrollStyle, style);
        selectBox = make<SelectBox<String>>(boxStyle);
        selectBox->setItems({u"A", u"V", u"l", u"x", u"AV", u"VA", u"Al", u"lA", u"xA", u"Ax"});
        selectBox->setSize(40, 10);
        stage->addActor(selectBox);
        changes = make<Changes>();
        // Added after the items were set, so the automatic selection of the first item is not in
        // the count.
        selectBox->addListener(changes);
    }
    // Lets the drop-down's fade run out.
    void settle() {
        // Thirty steps of 1/30 add up to one second of stage time.
        for (int i = 0; i < 30; i++) stage->act(1 / 30.0f);
    }
    // Both conditions are needed. While the drop-down fades out it still has a parent, but its
    // list no longer takes touches, so it counts as closed from the moment it starts to close.
    bool open() { return selectBox->getScrollPane()->hasParent() && selectBox->getList()->isTouchable(); }

    Ref<SelectBoxStyle> boxStyle;
    Ref<SelectBox<String>> selectBox;
    Ref<Changes> changes;
};

TEST_F(SelectBoxTest, TouchOpensAndClosesAndChoosingFiresEvenForTheSameItem) {
    selectBox->setPosition(10, stage->getHeight() - 20);
    EXPECT_FALSE(open());
    tap(15, selectBox->getY() + 5);
    ASSERT_TRUE(open());
    auto* pane = selectBox->getScrollPane();
    EXPECT_EQ(stage->getScrollFocus(), pane);

    // Choose the third row in the drop-down.
    auto* list = selectBox->getList();
    // The middle of row 2 lies 2.5 rows below the top of the list. The point is local to the list
    // and is converted in place, which is why it has to be set again before the second tap.
    math::Vector2 row(5, list->getHeight() - 2.5f * list->getItemHeight());
    list->localToStageCoordinates(row);
    tap(row.x, row.y);
    EXPECT_FALSE(open());
    EXPECT_EQ(selectBox->getSelected(), String(u"l"));
    EXPECT_EQ(changes->count, 1);
    // open() is already false, but the pane leaves the stage only when its fade is over.
    settle();
    EXPECT_FALSE(pane->hasParent());

    // The same item again still fires.
    tap(15, selectBox->getY() + 5);
    ASSERT_TRUE(open());
    row.set(5, list->getHeight() - 2.5f * list->getItemHeight());
    list->localToStageCoordinates(row);
    tap(row.x, row.y);
    EXPECT_EQ(selectBox->getSelected(), String(u"l"));
    EXPECT_EQ(changes->count, 2);
}

TEST_F(SelectBoxTest, OutsideTouchEscapeAndEnterCloseAndRestoreOrChooseTheHighlight) {
    selectBox->setPosition(10, stage->getHeight() - 20);
    auto other = make<Actor>();
    other->setBounds(stage->getWidth() - 10, 0, 10, 10);
    stage->addActor(other);
    // Gives the scroll focus to another actor first, to see that the drop-down hands it back when
    // it closes.
    stage->setScrollFocus(other.get());

    selectBox->showScrollPane();
    ASSERT_TRUE(open());
    auto* list = selectBox->getList();
    // The list's own selection serves as the highlight. Choosing is a separate step, so closing by
    // an outside touch or by key 111 takes the list back to the box's item 0.
    list->setSelectedIndex(3);  // a hover preview
    tap(stage->getWidth() - 5, 5);
    EXPECT_FALSE(open());
    EXPECT_EQ(list->getSelectedIndex(), 0);
    EXPECT_EQ(selectBox->getSelectedIndex(), 0);
    EXPECT_EQ(stage->getScrollFocus(), other.get());  // given back
    settle();

    selectBox->showScrollPane();
    list->setSelectedIndex(4);
    EXPECT_TRUE(stage->keyDown(111));
    EXPECT_FALSE(open());
    EXPECT_EQ(selectBox->getSelectedIndex(), 0);
    settle();

    selectBox->showScrollPane();
    list->setSelectedIndex(4);
    // The one way of closing here that takes over the highlight: the box moves to 4, and this is
    // the single change event of the test.
    EXPECT_TRUE(stage->keyDown(66));
    EXPECT_FALSE(open());
    EXPECT_EQ(selectBox->getSelectedIndex(), 4);
    EXPECT_EQ(changes->count, 1);
}

TEST_F(SelectBoxTest, HoverMovesOnlyTheHighlightAndLeavingTheDropDownRestoresIt) {
    selectBox->setPosition(10, stage->getHeight() - 20);
    selectBox->showScrollPane();
    ASSERT_TRUE(open());
    auto* list = selectBox->getList();
    // Sends a hand-made mouse event to an actor. The position is given in the list's coordinates
    // even when another actor receives the event, and related is the actor the mouse goes to on an
    // exit.
    auto fire = [&](Actor& actor, scene2d::InputEvent::Type type, float localY, Actor* related) {
        math::Vector2 at(5, localY);
        list->localToStageCoordinates(at);
        auto event = utils::Pools::obtain<scene2d::InputEvent>();
        event->setStage(stage.get());
        event->setType(type);
        event->setStageX(at.x);
        event->setStageY(at.y);
        event->setPointer(-1);
        event->setRelatedActor(related);
        actor.fire(*event);
        utils::Pools::free(event);
    };
    fire(*list, scene2d::InputEvent::Type::mouseMoved, list->getHeight() - 3.5f * list->getItemHeight(), nullptr);
    EXPECT_EQ(list->getSelectedIndex(), 3);
    EXPECT_EQ(selectBox->getSelectedIndex(), 0);
    EXPECT_EQ(changes->count, 0);
    // Leaving to something inside the drop-down keeps the preview; leaving it resets.
    fire(*selectBox->getScrollPane(), scene2d::InputEvent::Type::exit, 0, list);
    EXPECT_EQ(list->getSelectedIndex(), 3);
    fire(*selectBox->getScrollPane(), scene2d::InputEvent::Type::exit, 0, nullptr);
    EXPECT_EQ(list->getSelectedIndex(), 0);
}

// A box whose items show as something else: the drop-down shows the same text.
class LabelledBox : public SelectBox<String> {
public:
    using SelectBox<String>::SelectBox;
    using SelectBox<String>::toString;
    // Both the box and its drop-down list ask this method for an item's text, so the list shows A
    // as xA although the item itself stays A.
    String toString(const String& item) override { return String(u"x") + item; }
};

TEST_F(SelectBoxTest, TheDropDownShowsTheBoxsTextOfEachItem) {
    auto labelled = make<LabelledBox>(boxStyle);
    labelled->setItems({u"A", u"l"});
    EXPECT_EQ(labelled->getList()->toString(String(u"A")), String(u"xA"));
    g2d::GlyphLayout measure;
    measure.setText(*font, u"xl");
    // The drop-down's needs set the width: the widest text plus the list selection's edges.
    EXPECT_GE(labelled->getPrefWidth(), measure.width + 5);
}

TEST_F(SelectBoxTest, DropDownOpensBelowOrAboveByTheRoomThere) {
    const float rows = 10 * selectBox->getList()->getItemHeight();
    const float stageHeight = stage->getHeight();
    // The expected heights and positions assume that the ten rows fit. With rows of 15 they take
    // 150 on a stage 240 high.
    ASSERT_LT(rows, stageHeight - 10) << "the stage must hold every row";
    auto* pane = selectBox->getScrollPane();
    struct Case {
        float y;
        bool below;
        float height;
    };
    const float nearTop = stageHeight - 10 - 5;
    // The box is 10 high. At y 230 the pane takes 150 below it and starts at 80. At y 5 there is
    // no room below, but 240 - 15 = 225 above, so it opens upwards from 15. At y 225 it starts at
    // 75.
    const Case cases[] = {
        {stageHeight - 10, true, std::min(rows, stageHeight - 10)},  // at the top: everything below
        {5, false, std::min(rows, stageHeight - 15)},                 // near the bottom: above, limited
        {nearTop, true, std::min(rows, nearTop)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        selectBox->setPosition(10, c.y);
        selectBox->showScrollPane();
        ASSERT_TRUE(open());
        EXPECT_FLOAT_EQ(pane->getHeight(), c.height);
        if (c.below) EXPECT_FLOAT_EQ(pane->getY(), c.y - c.height);
        else EXPECT_FLOAT_EQ(pane->getY(), c.y + 10);
        EXPECT_GE(pane->getWidth(), 40);
        // Closed and faded out before the next case, so each one opens from the same state.
        selectBox->hideScrollPane();
        settle();
    }

    // Less room above than below, and not enough below: below, exactly the room there.
    selectBox->setMaxListCount(0);
    selectBox->setPosition(10, stageHeight / 2);
    // Forty rows of 15 need 600, more than either side has. With the box at 120 there are 120
    // units below and 110 above, so the pane goes below, fills the 120 and ends at y 0.
    selectBox->setItems(std::vector<String>(40, String(u"A")));
    selectBox->showScrollPane();
    EXPECT_FLOAT_EQ(pane->getHeight(), stageHeight / 2);
    EXPECT_FLOAT_EQ(pane->getY(), 0);
    selectBox->hideScrollPane();
    settle();

    // Three rows at most.
    selectBox->setMaxListCount(3);
    selectBox->showScrollPane();
    EXPECT_FLOAT_EQ(pane->getHeight(), 3 * selectBox->getList()->getItemHeight());
}

TEST_F(SelectBoxTest, MovingDisablingOrLeavingTheStageCloses) {
    selectBox->setPosition(10, stage->getHeight() - 20);
    selectBox->showScrollPane();
    ASSERT_TRUE(open());
    selectBox->moveBy(0, -1);
    // A move is noticed when the stage draws the next time, so the drop-down closes during this
    // call and not in moveBy().
    stage->draw();
    EXPECT_FALSE(open());
    settle();

    selectBox->showScrollPane();
    selectBox->setDisabled(true);
    EXPECT_FALSE(open());
    settle();
    tap(15, selectBox->getY() + 5);  // disabled: ignored
    EXPECT_FALSE(open());
    selectBox->setDisabled(false);

    selectBox->showScrollPane();
    ASSERT_TRUE(open());
    selectBox->remove();
    // The list stops taking touches at once when the box leaves the stage, while the pane stays
    // until its fade has run.
    EXPECT_FALSE(selectBox->getList()->isTouchable());
    settle();
    EXPECT_FALSE(selectBox->getScrollPane()->hasParent());

    // Off a stage or without items nothing opens.
    selectBox->showScrollPane();
    EXPECT_FALSE(open());
    // Back on the stage, so that having no items is the one thing left to keep the drop-down shut.
    stage->addActor(selectBox);
    selectBox->clearItems();
    selectBox->showScrollPane();
    EXPECT_FALSE(open());
}

TEST_F(SelectBoxTest, SelectedPrefWidthFollowsTheSelectedItem) {
    auto parent = make<WidgetGroup>();
    // Moves the box from the stage into this group, whose layout flag then shows whether a new
    // selection changes the box's preferred size.
    parent->addActor(selectBox);
    selectBox->setSelectedPrefWidth(true);
    g2d::GlyphLayout measure;
    selectBox->setSelected(u"Ax");
    measure.setText(*font, u"Ax");
    // The 2 is the box background's left and right edge, 1 each. The width follows the selected
    // text, not the widest item or the drop-down.
    EXPECT_FLOAT_EQ(selectBox->getPrefWidth(), measure.width + 2);
    parent->validate();
    selectBox->setSelected(u"A");
    EXPECT_TRUE(parent->needsLayout());
    measure.setText(*font, u"A");
    EXPECT_FLOAT_EQ(selectBox->getPrefWidth(), measure.width + 2);
    EXPECT_EQ(messageOf([&] { selectBox->setStyle(nullptr); }), "style cannot be null.");
    // There are ten items, so 9 is the last valid index and 10 is the first one that throws.
    EXPECT_THROW(selectBox->setSelectedIndex(10), IndexError);
}

}  // namespace
}  // namespace ruv::ui::test_list
