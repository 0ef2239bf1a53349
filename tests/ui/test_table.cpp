// Table layout: a table of grid cases (spans, uniform, expand, fill, padding and
// spacing, alignment, min/pref/max, rounding), row and column defaults, the shared
// cell defaults, cell setters, background padding, clipping, debug outlines drawn
// through a shape renderer and a real draw of the background read back.
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/math/Matrix4.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/ui/Label.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Stack.h"
#include "tests/scene2d/scene_test_support.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_table {

using namespace ruv;
using namespace ruv::ui;
using scene2d::Actor;

namespace {

// A leaf with fixed minimum, preferred and maximum sizes.
class Box : public Widget {
public:
    // A maximum of 0 stands for no limit, as the cases that fill a cell beyond the preferred size
    // show. That makes it a usable default.
    Box(float minW, float minH, float prefW, float prefH, float maxW = 0, float maxH = 0)
        : minW(minW), minH(minH), prefW(prefW), prefH(prefH), maxW(maxW), maxH(maxH) {}
    // A cell whose sizes were not set asks its actor for them, so these overrides are what the
    // table computes with.
    float getMinWidth() override { return minW; }
    float getMinHeight() override { return minH; }
    float getPrefWidth() override { return prefW; }
    float getPrefHeight() override { return prefH; }
    float getMaxWidth() override { return maxW; }
    float getMaxHeight() override { return maxH; }
    float minW, minH, prefW, prefH, maxW, maxH;
};

// Minimum and preferred size are equal, so such a box cannot be squeezed and needs no growth,
// which keeps the arithmetic of the cases short.
Ref<Box> box(float w, float h) { return make<Box>(w, h, w, h); }

struct Bounds {
    float x, y, width, height;
};

// Used only for the failure text; std::to_string prints six decimals, enough to see a rounding
// difference.
std::string describe(const Bounds& b) {
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.width) + "x" +
           std::to_string(b.height);
}

// Each case builds a table laid out at the given size and lists the bounds its
// actors must get, in the order they were added.
struct LayoutCase {
    const char* name;
    float width, height;
    // Receives an empty table and collects the actors to check. Cells without an actor are added
    // directly and do not appear in the list.
    std::function<void(Table&, std::vector<Ref<Actor>>&)> build;
    std::vector<Bounds> expected;
};

// The actor is recorded before its cell is made, so the list has the order of the expected bounds.
// The tuning function runs after the add and so overrides the defaults merged into the cell; an
// empty one is skipped.
void addTo(Table& t, std::vector<Ref<Actor>>& actors, const Ref<Actor>& a, const std::function<void(Cell&)>& tune = {}) {
    actors.push_back(a);
    Cell& c = t.add(a);
    if (tune) tune(c);
}

const std::vector<LayoutCase>& layoutCases() {
    // Built once, on first use. The cases hold functions, not tables, so each run starts from a
    // new table. In the expected bounds y grows upwards, from the table's bottom edge.
    static const std::vector<LayoutCase> cases = {
        {"two cells centred in a larger table", 100, 50,
         [](Table& t, auto& a) {
             // The columns take 20 + 30 = 50 of 100, so the grid starts at 25 and the second cell
             // at 45. Vertically (50 - 10) / 2 = 20.
             addTo(t, a, box(20, 10));
             addTo(t, a, box(30, 10));
         },
         {{25, 20, 20, 10}, {45, 20, 30, 10}}},
        {"larger right spacing wins over left", 100, 50,
         [](Table& t, auto& a) {
             // Neighbouring spacings do not add up: 10 counts and 4 is covered by it. The total is
             // 20 + 10 + 30 = 60, which puts the cells at 20 and 20 + 20 + 10 = 50.
             addTo(t, a, box(20, 10), [](Cell& c) { c.spaceRight(10); });
             addTo(t, a, box(30, 10), [](Cell& c) { c.spaceLeft(4); });
         },
         {{20, 20, 20, 10}, {50, 20, 30, 10}}},
        {"larger left spacing wins over right", 100, 50,
         [](Table& t, auto& a) {
             // The same bounds as in the case before, with the sides swapped.
             addTo(t, a, box(20, 10), [](Cell& c) { c.spaceRight(4); });
             addTo(t, a, box(30, 10), [](Cell& c) { c.spaceLeft(10); });
         },
         {{20, 20, 20, 10}, {50, 20, 30, 10}}},
        {"no spacing at the outer edges; positions round down", 100, 50,
         [](Table& t, auto& a) {
             // Only the gap between the cells counts, 7 and not 28, for a total of 57. The grid
             // starts at 21.5 and the second cell at 48.5, which become 21 and 48.
             addTo(t, a, box(20, 10), [](Cell& c) { c.space(7); });
             addTo(t, a, box(30, 10), [](Cell& c) { c.space(7); });
         },
         {{21, 20, 20, 10}, {48, 20, 30, 10}}},
        {"spacing between rows: the larger of bottom and top", 40, 40,
         [](Table& t, auto& a) {
             // The rows need 10 + 8 + 10 = 28 of 40, leaving 6 at each end. The lower row sits at
             // 6 and the upper one at 6 + 10 + 8 = 24.
             addTo(t, a, box(10, 10), [](Cell& c) { c.spaceBottom(3); });
             t.row();
             addTo(t, a, box(10, 10), [](Cell& c) { c.spaceTop(8); });
         },
         {{15, 24, 10, 10}, {15, 6, 10, 10}}},
        {"expand weights 1 and 3 split the extra width", 100, 10,
         [](Table& t, auto& a) {
             // The extra 80 is split into 20 and 60, giving columns of 30 and 70. The boxes keep
             // their width and are centred at 10 and 30 + 30 = 60.
             addTo(t, a, box(10, 10), [](Cell& c) { c.expandX(); });
             addTo(t, a, box(10, 10), [](Cell& c) { c.expand(3, 0); });
         },
         {{10, 0, 10, 10}, {60, 0, 10, 10}}},
        {"fill half, rounding off: width after padding, height before", 40, 40,
         [](Table& t, auto& a) {
             // The two axes differ. The width is (40 - 5) * 0.5 = 17.5, with the padding taken off
             // first; the height is 40 * 0.5 - 5 = 15, with it taken off last. Centred in what the
             // padding leaves, x is 5 + (35 - 17.5) / 2 = 13.75 and y is (35 - 15) / 2 = 10.
             t.setRound(false);
             addTo(t, a, box(10, 10), [](Cell& c) { c.expand().fill(0.5f, 0.5f).padTop(5).padLeft(5); });
         },
         {{13.75f, 10, 17.5f, 15}}},
        {"fill whole cell less padding", 40, 40,
         [](Table& t, auto& a) {
             // With a fill of 1 the order of padding and factor makes no difference: both axes
             // give 40 - 5 = 35.
             t.setRound(false);
             addTo(t, a, box(10, 10), [](Cell& c) { c.grow().padTop(5).padLeft(5); });
         },
         {{5, 0, 35, 35}}},
        {"a minimum above the fill wins", 40, 40,
         [](Table& t, auto& a) {
             // The fill alone would give 17.5, so the minimum of 20 takes over and x becomes 5 +
             // (35 - 20) / 2 = 12.5.
             t.setRound(false);
             addTo(t, a, box(10, 10), [](Cell& c) { c.expand().fill(0.5f, 0.5f).padLeft(5).minWidth(20); });
         },
         {{12.5f, 10, 20, 20}}},
        {"cell aligned top-left and bottom-right in expanded cells", 40, 40,
         [](Table& t, auto& a) {
             // Both rows expand equally to 20. The first box touches the top edge at 40 - 10 = 30,
             // the second the bottom and right edges.
             addTo(t, a, box(10, 10), [](Cell& c) { c.expand().top().left(); });
             t.row();
             addTo(t, a, box(10, 10), [](Cell& c) { c.expand().bottom().right(); });
         },
         {{0, 30, 10, 10}, {30, 0, 10, 10}}},
        {"grid aligned top-left in the table", 40, 40, [](Table& t, auto& a) {
             // Here the table's own alignment moves the grid as a whole; the cell does not expand
             // and has no room to align in.
             t.top().left();
             addTo(t, a, box(10, 10));
         },
         {{0, 30, 10, 10}}},
        {"grid aligned bottom-right inside the padding", 40, 40,
         [](Table& t, auto& a) {
             // The padding of 2 stays free on the right and at the bottom: x is 40 - 2 - 10 = 28.
             t.bottom().right().pad(2);
             addTo(t, a, box(10, 10));
         },
         {{28, 2, 10, 10}}},
        {"space between minimum and preferred shared by growth", 40, 10,
         [](Table& t, auto& a) {
             // The minimums take 20 of 40. The columns could grow by 20 and 10, so the other 20 is
             // shared 2 to 1, giving 23.33 and 16.67. Sizes round up to 24 and 17 while the
             // position 23.33 rounds down to 23, so the two boxes overlap by one unit.
             addTo(t, a, make<Box>(10, 10, 30, 10));
             addTo(t, a, make<Box>(10, 10, 20, 10));
         },
         {{0, 0, 24, 10}, {23, 0, 17, 10}}},
        {"narrower than the minimum: minimum widths overflow, centred", 10, 10,
         [](Table& t, auto& a) {
             // The minimums need 20 but only 10 is there. Nothing shrinks below its minimum, and
             // centring gives a start of (10 - 20) / 2 = -5.
             addTo(t, a, make<Box>(10, 10, 30, 10));
             addTo(t, a, make<Box>(10, 10, 20, 10));
         },
         {{-5, 0, 10, 10}, {5, 0, 10, 10}}},
        {"a maximum caps the preferred size", 100, 10,
         [](Table& t, auto& a) { addTo(t, a, make<Box>(10, 10, 30, 10), [](Cell& c) { c.maxWidth(15).left(); }); },
         {{42, 0, 15, 10}}},
        {"rounding: sizes up, positions down", 40, 10,
         [](Table& t, auto& a) {
             // 10.2 becomes 11 and 3.7 becomes 3. Rounding a size down could cut off content, as
             // in text.
             t.left().padLeft(3.7f);
             addTo(t, a, box(10.2f, 10), [](Cell& c) { c.left(); });
         },
         {{3, 0, 11, 10}}},
        {"no rounding keeps fractions", 40, 10,
         [](Table& t, auto& a) {
             t.left().padLeft(3.7f).setRound(false);
             addTo(t, a, box(10.2f, 10), [](Cell& c) { c.left(); });
         },
         {{3.7f, 0, 10.2f, 10}}},
        {"spanning cell wider than its columns spreads the excess evenly", 100, 20,
         [](Table& t, auto& a) {
             // The two columns offer 50 for a cell of 100. The missing 50 is split into 25 each,
             // since neither expands, giving 45 and 55.
             addTo(t, a, box(100, 10), [](Cell& c) { c.colspan(2); });
             t.row();
             addTo(t, a, box(20, 10), [](Cell& c) { c.left(); });
             addTo(t, a, box(30, 10), [](Cell& c) { c.left(); });
         },
         {{0, 10, 100, 10}, {0, 0, 20, 10}, {45, 0, 30, 10}}},
        {"spanning cell spreads by expand weights", 100, 20,
         [](Table& t, auto& a) {
             // With weights 1 and 3 the missing 50 splits into 12.5 and 37.5. The first column
             // becomes 32.5 wide, and the second box starts there, rounded down to 32.
             addTo(t, a, box(100, 10), [](Cell& c) { c.colspan(2); });
             t.row();
             addTo(t, a, box(20, 10), [](Cell& c) { c.left().expandX(); });
             addTo(t, a, box(30, 10), [](Cell& c) { c.left().expand(3, 0); });
         },
         {{0, 10, 100, 10}, {0, 0, 20, 10}, {32, 0, 30, 10}}},
        {"uniform columns share the widest content", 200, 10,
         [](Table& t, auto& a) {
             // The shared width of 80 is for the content, and padding comes on top: the columns
             // are 82 and 80. The grid starts at (200 - 162) / 2 = 19, the first box at 19 + 2 =
             // 21 and the second at 19 + 82 = 101.
             addTo(t, a, box(50, 10), [](Cell& c) { c.uniformX().padLeft(2).fillX(); });
             addTo(t, a, box(80, 10), [](Cell& c) { c.uniformX().fillX(); });
         },
         {{21, 0, 80, 10}, {101, 0, 80, 10}}},
        {"an empty cell takes room from its padding only", 100, 10,
         [](Table& t, auto& a) {
             // The cell without an actor still holds its set width of 30. The grid of 40 starts at
             // 30, so the box follows at 60.
             t.add().width(30);
             addTo(t, a, box(10, 10));
         },
         {{60, 0, 10, 10}}},
    };
    return cases;
}

TEST(TableLayoutTest, Cases) {
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        auto table = make<Table>();
        std::vector<Ref<Actor>> actors;
        c.build(*table, actors);
        // The size is set by hand because the table has no parent to give it one; validate then
        // runs the layout.
        table->setSize(c.width, c.height);
        table->validate();
        // Fatal on purpose, since the loop below indexes the expected list by actor.
        ASSERT_EQ(actors.size(), c.expected.size());
        for (size_t i = 0; i < actors.size(); i++) {
            const Bounds& e = c.expected[i];
            Bounds got{actors[i]->getX(), actors[i]->getY(), actors[i]->getWidth(), actors[i]->getHeight()};
            // A small tolerance, as fractions such as 3.7 and 10.2 have no exact float value.
            EXPECT_TRUE(std::abs(got.x - e.x) < 1e-4f && std::abs(got.y - e.y) < 1e-4f &&
                        std::abs(got.width - e.width) < 1e-4f && std::abs(got.height - e.height) < 1e-4f)
                << "actor " << i << ": got " << describe(got) << ", expected " << describe(e);
        }
    }
}

TEST(TableLayoutTest, ColumnAndRowSizes) {
    // Spans: the excess of a spanning cell goes to its columns' minimum and preferred widths.
    auto table = make<Table>();
    // These sizes are worked out on request, so no layout is needed before asking for them.
    table->add(box(100, 10)).colspan(2);
    table->row();
    table->add(box(20, 10)).expandX();
    table->add(box(30, 10)).expand(3, 0);
    EXPECT_EQ(table->getPrefWidth(), 100);
    // The missing 50 is split by the weights 1 and 3: 20 + 12.5 = 32.5 and 30 + 37.5 = 67.5. The
    // boxes have equal minimum and preferred sizes, hence the same result for the minimum.
    EXPECT_FLOAT_EQ(table->getColumnPrefWidth(0), 32.5f);
    EXPECT_FLOAT_EQ(table->getColumnPrefWidth(1), 67.5f);
    EXPECT_FLOAT_EQ(table->getColumnMinWidth(0), 32.5f);
    EXPECT_EQ(table->getRowPrefHeight(1), 10);
    EXPECT_EQ(table->getColumnWidth(0), 0);  // not laid out yet

    // Expanding columns take all extra width; the remainder of the division lands in the last one.
    auto wide = make<Table>();
    wide->add(box(10, 10)).expandX();
    wide->add(box(10, 10)).expand(2, 0);
    wide->add(box(10, 10));
    wide->setSize(101, 10);
    wide->validate();
    // The three boxes need 30 of 101. The remaining 71 goes to the first two columns by weights 1
    // and 2, so the first gets a third of it.
    EXPECT_FLOAT_EQ(wide->getColumnWidth(0), 10 + 71.0f / 3);
    EXPECT_EQ(wide->getColumnWidth(2), 10);
    // Thirds of 71 are not exact in floats. Because the last expanding column takes what is left
    // instead of its own share, the widths still add up to the whole.
    EXPECT_FLOAT_EQ(wide->getColumnWidth(0) + wide->getColumnWidth(1) + wide->getColumnWidth(2), 101);

    // Uniform columns: the widest content plus each column's own padding.
    auto uniform = make<Table>();
    uniform->add(box(50, 10)).uniformX().padLeft(2);
    uniform->add(box(80, 10)).uniformX();
    // The widest content is 80. The first column adds its own 2 of padding, the second has none.
    EXPECT_EQ(uniform->getColumnPrefWidth(0), 82);
    EXPECT_EQ(uniform->getColumnPrefWidth(1), 80);
    EXPECT_EQ(uniform->getColumnMinWidth(0), 82);

    // Row heights: the preferred height is never below the minimum per row.
    auto rows = make<Table>();
    // The preferred height of 10 lies below the minimum of 30, so 30 is used for both.
    rows->add(make<Box>(10, 30, 10, 10));
    // The order is top, left, bottom, right: heights gain 1 + 3 = 4 and widths 2 + 4 = 6.
    rows->pad(1, 2, 3, 4);
    EXPECT_EQ(rows->getMinHeight(), 34);
    EXPECT_EQ(rows->getPrefHeight(), 34);
    EXPECT_EQ(rows->getMinWidth(), 16);
}

TEST(TableTest, RelayoutAllocatesNothing) {
    auto table = make<Table>();
    for (int r = 0; r < 3; r++) {
        table->add(box(10, 10)).pad(2).expandX().fillX();
        table->add(box(20, 5)).space(3).colspan(2);
        table->row();
    }
    // The outlines are rebuilt by each layout, so switching them on brings their rectangles into
    // the measurement as well.
    table->debugAll();
    table->setSize(200, 100);
    // The first layout may create arrays and rectangles. The second one can already take back what
    // the first used, and only from then on is nothing new needed.
    table->validate();
    table->invalidate();
    table->validate();  // pools warmed up
    test::AllocScope scope;
    for (int i = 0; i < 3; i++) {
        // Another size each time, so the loop measures layouts with changing results.
        table->setSize(150.0f + static_cast<float>(i), 90);
        table->invalidate();
        table->validate();
    }
    // Must be exactly zero: a layout can run in any frame, where allocations would add up.
    EXPECT_EQ(scope.count(), 0);
}

TEST(TableTest, BadIndexesAndSpansAreErrors) {
    auto table = make<Table>();
    table->add(box(1, 1));
    // The minimum and preferred getters check their index, whereas getColumnWidth answers 0 for a
    // column that does not exist.
    EXPECT_THROW(table->getColumnPrefWidth(1), IndexError);
    EXPECT_THROW(table->getRowMinHeight(-1), IndexError);
    EXPECT_EQ(table->getColumnWidth(5), 0);

    // A negative span puts the next cell before the first column.
    auto broken = make<Table>();
    broken->add(box(1, 1)).colspan(-1);
    broken->add(box(1, 1));
    // Adding such cells raises nothing. The next cell's column is 0 + (-1) = -1, and that is used
    // as an index only when the sizes are computed.
    EXPECT_THROW(broken->getPrefWidth(), IndexError);

    // A zero span at the row's end is harmless.
    auto zero = make<Table>();
    zero->add(box(4, 1));
    zero->add(box(1, 1)).colspan(0);
    // The cell covers no column, so its width of 1 is not counted: 4, not 5.
    EXPECT_EQ(zero->getPrefWidth(), 4);
}

TEST(TableTest, RowsColumnsAndCellsAbove) {
    auto table = make<Table>();
    Cell& c0 = table->add(box(1, 1));
    table->add(box(1, 1));
    Cell& again = table->row();
    EXPECT_EQ(&table->row(), &again);  // a second row() adds no empty row
    Cell& c2 = table->add(box(1, 1));
    EXPECT_EQ(table->getRows(), 1);     // the last row is not ended yet
    // Computing sizes needs complete rows, so it ends the open one; the row count goes from 1 to 2
    // as a side effect of a getter.
    table->getPrefWidth();
    EXPECT_EQ(table->getColumns(), 2);
    EXPECT_EQ(table->getRows(), 2);
    EXPECT_EQ(c2.getColumn(), 0);
    EXPECT_EQ(c2.getRow(), 1);
    EXPECT_EQ(table->getCells().get(2)->getColumn(), 0);
    EXPECT_TRUE(c2.isEndRow());
    EXPECT_EQ(c0.getRow(), 0);

    // The implicitly ended row is reopened by the next add.
    Cell& c3 = table->add(box(1, 1));
    EXPECT_EQ(c3.getRow(), 1);
    EXPECT_EQ(c3.getColumn(), 1);
    EXPECT_FALSE(c2.isEndRow());
    EXPECT_EQ(table->getRows(), 1);

    // row() on an empty table ends nothing and does not invalidate.
    auto empty = make<Table>();
    // Clears the layout flag that a new table starts with; otherwise the check after row() would
    // prove nothing.
    empty->validate();
    empty->row();
    EXPECT_FALSE(empty->needsLayout());
    EXPECT_EQ(empty->getRows(), 0);
}

TEST(TableTest, CellAboveIndexFindsTheCoveringCell) {
    auto table = make<Table>();
    table->add(box(1, 1));
    // Covers columns 1 and 2, so in the row below both b and c lie under this one cell. Finding
    // the cell above has to go by covered columns, not by position in the row.
    table->add(box(1, 1)).colspan(2);
    table->row();
    Cell& a = table->add(box(1, 1));
    Cell& b = table->add(box(1, 1));
    Cell& c = table->add(box(1, 1));
    EXPECT_EQ(a.getColumn(), 0);
    EXPECT_EQ(b.getColumn(), 1);
    EXPECT_EQ(c.getColumn(), 2);
    table->row();
    Cell& d = table->add(box(1, 1));
    // Only observable through spacing: top spacing of d minus bottom spacing of a.
    a.spaceBottom(2);
    d.spaceTop(5);
    // The spacing is resolved while the sizes are computed. The gap between a and d is the larger
    // value, 5: a contributes its 2 at the bottom, and d only the remaining 3 at the top.
    table->getPrefHeight();
    EXPECT_EQ(d.getComputedPadTop(), 3);
    EXPECT_EQ(a.getComputedPadBottom(), 2);
    EXPECT_EQ(d.getComputedPadBottom(), 0);  // last row
}

TEST(TableTest, RowAndColumnDefaultsMergeOverCellDefaults) {
    auto table = make<Table>();
    // Each add layers three sources over the shared defaults: the table's, then the column's, then
    // the row's, with a later one replacing only the values it sets.
    table->defaults().pad(1).width(5);
    table->columnDefaults(1).width(40).padTop(2);
    Cell& first = table->add(box(10, 10));
    Cell& second = table->add(box(10, 10));
    // row() returns the defaults cell of the new row. It must be tuned before that row's cells are
    // added, because they copy from it at that moment.
    table->row().padTop(7);
    Cell& third = table->add(box(10, 10));
    Cell& fourth = table->add(box(10, 10));

    // width(5) sets minimum, preferred and maximum at once, so the box's own 10 no longer counts.
    // Column 0 has no defaults of its own.
    EXPECT_EQ(first.getPrefWidth(), 5);
    EXPECT_EQ(first.getPadTop(), 1);
    EXPECT_EQ(second.getPrefWidth(), 40);
    EXPECT_EQ(second.getPadTop(), 2);
    EXPECT_EQ(second.getPadLeft(), 1);
    EXPECT_EQ(third.getPadTop(), 7);
    EXPECT_EQ(fourth.getPadTop(), 7);  // row defaults win over column defaults
    // The row set only its top padding, so the column's width comes through.
    EXPECT_EQ(fourth.getPrefWidth(), 40);

    // columnDefaults beyond the list pads it with none and keeps what exists.
    EXPECT_EQ(&table->columnDefaults(1), &table->columnDefaults(1));
    // Column 2 gets no defaults and is skipped when its cells are added; only the fourth cell of
    // the row picks up the 9.
    table->columnDefaults(3).padRight(9);
    table->row();
    table->add(box(1, 1));
    table->add(box(1, 1));
    table->add(box(1, 1));
    Cell& inFour = table->add(box(1, 1));
    EXPECT_EQ(inFour.getPadRight(), 9);

    // reset drops column defaults and restores the shared cell defaults.
    table->reset();
    EXPECT_EQ(table->getCells().size, 0);
    Cell& afterReset = table->add(box(10, 10));
    table->add(box(10, 10));
    EXPECT_EQ(afterReset.getPadTop(), 0);
    // The second column's width of 40 is gone too, so the box's own 10 counts again.
    EXPECT_EQ(table->getCells().get(1)->getPrefWidth(), 10);
}

TEST(TableTest, SharedCellDefaultsAreRebuiltForANewApplication) {
    // The pointer is global and used by other tests, so it has to be put back at the end.
    backend::Files* saved = backend::Ruv::files;
    // The shared defaults can be changed by any caller, and a change reaches the tables
    // constructed after it.
    Cell::defaults()->padLeft(4);
    auto before = make<Table>();  // constructed afterwards: copies the change
    EXPECT_EQ(before->add(box(1, 1)).getPadLeft(), 4);

    // Another file service object stands for a new application (never dereferenced here).
    alignas(16) static char fakeFiles[16];
    backend::Ruv::files = reinterpret_cast<backend::Files*>(fakeFiles);
    EXPECT_EQ(Cell::defaults()->getPadLeft(), 0);
    auto after = make<Table>();
    EXPECT_EQ(after->add(box(1, 1)).getPadLeft(), 0);
    EXPECT_EQ(before->add(box(1, 1)).getPadLeft(), 4);  // kept the defaults it copied
    backend::Ruv::files = saved;
    EXPECT_EQ(Cell::defaults()->getPadLeft(), 0);  // rebuilt again, the change is gone
}

TEST(CellTest, NewCellAndSetters) {
    Cell cell;
    EXPECT_EQ(cell.getColspan(), 1);
    // The alignment is a bit set: 1 is centre, 2 top, 4 bottom, 8 left and 16 right.
    EXPECT_EQ(cell.getAlign(), 1);
    EXPECT_EQ(cell.getFillX(), 0);
    EXPECT_EQ(cell.getExpandY(), 0);
    EXPECT_EQ(cell.getPadTopValue(), Ref<Value>(Value::zero));
    EXPECT_EQ(cell.getMinWidthValue(), Ref<Value>(Value::minWidth));
    // Uniform has three states. Unset differs from false, as merging skips only what is unset.
    EXPECT_FALSE(cell.getUniformX().has_value());

    // One call sets minimum, preferred and maximum to the same value; minWidth afterwards moves
    // the minimum alone.
    cell.width(100);
    EXPECT_EQ(cell.getMinWidthValue(), Value::Fixed::valueOf(100));
    EXPECT_EQ(cell.getPrefWidthValue(), cell.getMinWidthValue());
    EXPECT_EQ(cell.getMaxWidthValue(), cell.getMinWidthValue());
    cell.minWidth(7);
    EXPECT_EQ(cell.getMinWidth(), 7);
    EXPECT_EQ(cell.getPrefWidth(), 100);

    // Alignment bits.
    struct {
        std::function<void(Cell&)> apply;
        int32_t expected;
    } aligns[] = {
        {[](Cell& c) { c.center().top(); }, 3},
        {[](Cell& c) { c.top().bottom(); }, 5},
        {[](Cell& c) { c.clear(); c.left(); }, 8},
        {[](Cell& c) { c.align(24).right(); }, 16},
    };
    for (auto& a : aligns) {
        Cell c;
        a.apply(c);
        EXPECT_EQ(c.getAlign(), a.expected);
    }

    // Negative padding is accepted; negative spacing is refused and changes nothing.
    cell.pad(-1);
    EXPECT_EQ(cell.getPadTop(), -1);
    struct {
        std::function<void(Cell&)> apply;
        const char* message;
    } refusals[] = {
        {[](Cell& c) { c.space(-1); }, "space cannot be < 0: -1.0"},
        {[](Cell& c) { c.space(1, -2, -3, 4); }, "left cannot be < 0: -2.0"},
        {[](Cell& c) { c.spaceBottom(-0.5f); }, "spaceBottom cannot be < 0: -0.5"},
        {[](Cell& c) { c.space(Ref<Value>()); }, "space cannot be null."},
        {[](Cell& c) { c.pad(Value::zero, Ref<Value>(), Ref<Value>(), Value::zero); }, "left cannot be null."},
        {[](Cell& c) { c.size(Value::zero, Ref<Value>()); }, "height cannot be null."},
        {[](Cell& c) { c.maxHeight(Ref<Value>()); }, "maxHeight cannot be null."},
    };
    // Where several arguments are bad, the message names the first in the order top, left, bottom,
    // right: in space(1, -2, -3, 4) that is left.
    for (auto& r : refusals) {
        SCOPED_TRACE(r.message);
        Cell c;
        try {
            r.apply(c);
            // Not fatal, so the values below are still checked.
            ADD_FAILURE() << "nothing thrown";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.getMessage().toUtf8(), r.message);
        }
        EXPECT_EQ(c.getSpaceLeft(), 0);
        EXPECT_EQ(c.getPadLeftValue(), Ref<Value>(Value::zero));
    }
}

TEST(CellTest, MergeCopiesOnlySetFields) {
    Cell target;
    target.pad(3).expand();
    Cell cleared;
    // A new cell has its fields set to defaults and would overwrite the target. clear unsets them,
    // which makes this a merge of nothing.
    cleared.clear();
    target.merge(&cleared);
    target.merge(nullptr);
    EXPECT_EQ(target.getPadLeft(), 3);
    EXPECT_EQ(target.getExpandX(), 1);

    Cell onlyTop;
    // Cleared first so that only the top padding and the uniform flag carry over, while the other
    // sides keep their 3.
    onlyTop.clear();
    onlyTop.padTop(9).uniformX();
    target.merge(&onlyTop);
    EXPECT_EQ(target.getPadTop(), 9);
    EXPECT_EQ(target.getPadBottom(), 3);
    EXPECT_EQ(target.getUniformX(), std::optional<bool>(true));
    EXPECT_FALSE(target.getUniformY().has_value());

    Cell copy;
    // Unlike merge, set copies the unset state too, so the left padding has no value object
    // afterwards, and the getter answers 0 for it.
    copy.set(onlyTop);
    EXPECT_FALSE(copy.getPadLeftValue());
    EXPECT_EQ(copy.getPadLeft(), 0);  // not set reads as 0
}

TEST(CellTest, SetActorRemovesTheOldActorOnlyFromItsOwnTable) {
    auto table = make<Table>();
    auto a = box(5, 5);
    Cell& cell = table->add(a);
    int before = table->getChildren().size;
    cell.setActor(a);  // the same actor: nothing happens
    EXPECT_EQ(table->getChildren().size, before);
    EXPECT_EQ(a->getParent(), table.get());

    auto b = box(5, 5);
    cell.setActor(b);
    // Replacing the cell's actor takes the old one out of the table as well, so it is not left
    // behind as a child without a cell.
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), table.get());

    // An old actor that moved elsewhere is left there.
    auto other = make<Table>();
    // addActor takes b away from the first table. The next setActor on the cell must not pull it
    // out of its new parent.
    other->addActor(b);
    auto c = box(5, 5);
    cell.setActor(c);
    EXPECT_EQ(b->getParent(), other.get());
    EXPECT_EQ(cell.getActor(), c);
    EXPECT_EQ(cell.getActorAs<Box>().get(), c.get());
}

TEST(TableTest, RemovingActorsKeepsTheirCellsEmpty) {
    auto table = make<Table>();
    auto a = box(5, 5), b = box(5, 5);
    table->add(a);
    Cell& cellB = table->add(b);
    EXPECT_EQ(table->getCell(b.get()), &cellB);
    EXPECT_TRUE(table->removeActor(b.get()));
    EXPECT_FALSE(cellB.hasActor());
    // Removing an actor empties its cell but leaves the cell in the grid, so the other cells keep
    // their places and their indexes.
    EXPECT_EQ(table->getCells().size, 2);
    EXPECT_FALSE(table->removeActor(b.get()));
    // Removal by index clears the matching cell in the same way as removal by actor.
    table->removeActorAt(0, true);
    EXPECT_FALSE(table->getCells().get(0)->hasActor());
    EXPECT_THROW(table->getCell(nullptr), ArgumentError);

    // clearChildren drops the cells and extra children, keeps the column defaults.
    table->columnDefaults(0).padLeft(6);
    table->add(a);
    // A child added this way has no cell and takes no part in the layout, yet clearChildren
    // removes it too.
    table->addActor(box(1, 1));
    table->clearChildren();
    EXPECT_EQ(table->getCells().size, 0);
    EXPECT_EQ(table->getChildren().size, 0);
    EXPECT_EQ(table->getRows(), 0);
    EXPECT_EQ(table->add(a).getPadLeft(), 6);
}

TEST(TableTest, PaddingAndAlignmentWaitForTheNextRequestedLayout) {
    auto table = make<Table>();
    auto a = box(10, 10);
    table->add(a);
    table->setSize(40, 40);
    table->validate();
    // (40 - 10) / 2 = 15, centred.
    ASSERT_EQ(a->getX(), 15);
    // Neither these setters nor adding an empty cell marks the table for layout, so the validate
    // that follows does nothing. Code that changes them after a layout has to call invalidate.
    table->padLeft(10).left();
    table->add();
    table->validate();
    EXPECT_EQ(a->getX(), 15);  // nothing requested a layout
    table->invalidate();
    table->validate();
    EXPECT_EQ(a->getX(), 10);
}

// A drawable with insets that draws nothing.
class Inset : public scene2d::utils::BaseDrawable {
public:
    // The order is top, left, bottom, right, as in the table's pad.
    Inset(float top, float left, float bottom, float right) { setPadding(top, left, bottom, right); }
};

TEST(TableTest, BackgroundInsetsPadTheTable) {
    auto outer = make<Table>();
    auto table = make<Table>();
    // The outer table is there to show how far an invalidation travels.
    outer->add(table);
    table->add(box(10, 10));
    table->setBackground(make<Inset>(1, 2, 3, 4));
    // Without padding set by code, the table reads the background's insets: 2 + 4 = 6 across and 1
    // + 3 = 4 down are added to the box.
    EXPECT_EQ(table->getPadTop(), 1);
    EXPECT_EQ(table->getPadX(), 6);
    EXPECT_EQ(table->getPrefWidth(), 16);
    EXPECT_EQ(table->getPrefHeight(), 14);

    // Both are laid out first, or their flags would be set already and the checks below would say
    // nothing.
    outer->validate();
    table->validate();
    // Across, 4 + 2 is again 6, and down, 3 + 1 is again 4. The preferred size is unchanged, so
    // the parent need not lay out anew; only the contents shift.
    table->setBackground(make<Inset>(3, 4, 1, 2));  // the same sums: only the table
    EXPECT_TRUE(table->needsLayout());
    EXPECT_FALSE(outer->needsLayout());
    table->validate();
    // Now 4 + 9 = 13 instead of 6, so the preferred width changes and the parent has to know.
    table->setBackground(make<Inset>(3, 4, 1, 9));  // another sum: the hierarchy
    EXPECT_TRUE(outer->needsLayout());

    // Explicit padding replaces the insets; reset brings them back.
    table->pad(0);
    EXPECT_EQ(table->getPadRight(), 0);
    table->reset();
    // reset restores the padding values that read the current background, the one with 9 on the
    // right.
    EXPECT_EQ(table->getPadRight(), 9);
    EXPECT_EQ(table->getPadTopValue(), Ref<Value>(Table::backgroundTop));
}

TEST(TableTest, ClippedTableIsNotHitOutsideItsBounds) {
    auto table = make<Table>();
    auto wide = box(10, 10);
    table->add(wide);
    table->setSize(20, 20);
    table->validate();
    // Set by hand after the layout, as the table itself would not place the box this way.
    wide->setBounds(0, 0, 50, 10);  // reaches beyond the table
    EXPECT_EQ(table->hit(30, 5, true), wide.get());
    // The point lies inside the table but above the box, which is 10 high. The table does not
    // report itself, so nothing is hit.
    EXPECT_EQ(table->hit(15, 15, true), nullptr);  // children only
    table->setClip(true);
    // Clipping needs the table's own coordinate system, so setClip switches transform on.
    EXPECT_TRUE(table->isTransform());
    EXPECT_EQ(table->hit(30, 5, true), nullptr);
    EXPECT_EQ(table->hit(5, 5, true), wide.get());
    table->setTouchable(scene2d::Touchable::disabled);
    EXPECT_EQ(table->hit(5, 5, true), nullptr);
    // Passing false ignores the touchable setting, so the disabled table still finds its child.
    EXPECT_EQ(table->hit(5, 5, false), wide.get());
}

TEST(TableTest, RowAtY) {
    auto table = make<Table>();
    EXPECT_EQ(table->getRow(5), -1);
    table->add(box(10, 10));
    table->row();
    table->add(box(10, 10));
    table->setSize(10, 20);
    table->validate();
    // y grows upwards, so 15 lies in the upper row, row 0. A y below the grid, like any y in an
    // empty table, gives -1.
    EXPECT_EQ(table->getRow(15), 0);
    EXPECT_EQ(table->getRow(5), 1);
    EXPECT_EQ(table->getRow(-1), -1);
}

TEST(TableTest, TextCellsNeedASkin) {
    auto table = make<Table>();
    try {
        // Text becomes a label, whose style is looked up in the table's skin; without a skin there
        // is nowhere to look.
        table->add(String(u"hello"));
        FAIL();
    } catch (const StateError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "Table must have a skin set to use this method.");
    }
    EXPECT_THROW(table->setBackground(String(u"frame")), StateError);
}

// GL-backed tests: debug outlines and the background draw.

// Records the rectangles the table outlines.
class RecordingShapes : public graphics::ShapeRenderer {
public:
    struct Rect {
        // The rectangle as passed in, with the colour that was current at that moment. Heights may
        // be negative, as the table draws downwards from a top edge.
        float x, y, w, h;
        uint32_t color;
    };
    std::vector<Rect> rects;
    uint32_t color = 0;
    using graphics::ShapeRenderer::rect;
    using graphics::ShapeRenderer::setColor;
    // Overriding one overload hides the base's others by that name, hence the using declarations
    // above. The colour is packed as the tests pack the table's debug colours, so the two compare
    // as integers.
    void setColor(const graphics::Color& c) override {
        color = static_cast<uint32_t>(c.toIntBits());
        graphics::ShapeRenderer::setColor(c);
    }
    void rect(float x, float y, float width, float height) override {
        rects.push_back({x, y, width, height, color});
        // Passed on to the real renderer, so the drawing runs as usual and recording is only an
        // addition.
        graphics::ShapeRenderer::rect(x, y, width, height);
    }
};

using TableGLTest = test::SceneTest;

TEST_F(TableGLTest, DebugOutlinesOfTableCellsAndActors) {
    auto table = make<Table>();
    // The first cell is 14x14 with its padding, the second 20x10. The grid of 34x14 is centred in
    // 40x20, 3 away from each edge.
    table->add(box(10, 10)).pad(2);
    table->add(box(20, 10));
    table->setPosition(5, 7);
    table->setSize(40, 20);
    // Set before the layout, because the outlines are collected while laying out.
    table->debugCell();
    EXPECT_EQ(table->getTableDebug(), Table::Debug::cell);
    table->validate();

    auto shapes = make<RecordingShapes>();
    // Allows begin() without naming a shape type.
    shapes->setAutoShapeType(true);
    shapes->begin();
    table->drawDebug(*shapes);
    shapes->end();
    // Cells only, at the table's position: (x + padLeft, top − padTop, width, −height).
    const uint32_t cellColor = static_cast<uint32_t>(Table::debugCellColor.toIntBits());
    ASSERT_EQ(shapes->rects.size(), 2u);
    EXPECT_EQ(shapes->rects[0].color, cellColor);
    EXPECT_FLOAT_EQ(shapes->rects[0].x, 5 + 3 + 2);
    // The cell's content starts at the top, 7 + 20 - 3 - 2 = 22, and the height of -10 leads down
    // to 12.
    EXPECT_FLOAT_EQ(shapes->rects[0].y, 7 + 20 - 3 - 2);
    EXPECT_FLOAT_EQ(shapes->rects[0].w, 10);
    EXPECT_FLOAT_EQ(shapes->rects[0].h, -10);
    // 17 is the grid's margin of 3 plus the first column's 14.
    EXPECT_FLOAT_EQ(shapes->rects[1].x, 5 + 17);
    EXPECT_FLOAT_EQ(shapes->rects[1].w, 20);

    // all: table bounds and grid, then per cell the actor and the cell.
    table->debug(Table::Debug::all);
    // Another debug mode needs other rectangles, so the change itself asks for a layout.
    EXPECT_TRUE(table->needsLayout());
    table->validate();
    shapes->rects.clear();
    shapes->begin();
    table->drawDebug(*shapes);
    shapes->end();
    // One for the table, one for the grid, and two for each of the two cells.
    ASSERT_EQ(shapes->rects.size(), 6u);
    EXPECT_FLOAT_EQ(shapes->rects[0].x, 5);
    EXPECT_FLOAT_EQ(shapes->rects[0].w, 40);
    EXPECT_EQ(shapes->rects[0].color, static_cast<uint32_t>(Table::debugTableColor.toIntBits()));
    EXPECT_FLOAT_EQ(shapes->rects[1].w, 34);   // the grid
    EXPECT_FLOAT_EQ(shapes->rects[1].h, -14);
    EXPECT_EQ(shapes->rects[2].color, static_cast<uint32_t>(Table::debugActorColor.toIntBits()));
    EXPECT_FLOAT_EQ(shapes->rects[2].x, 5 + 3 + 2);  // the first actor

    // none drops the rectangles at once.
    table->debug(Table::Debug::none);
    shapes->rects.clear();
    shapes->begin();
    table->drawDebug(*shapes);
    shapes->end();
    EXPECT_TRUE(shapes->rects.empty());
    shapes->dispose();
}

TEST_F(TableGLTest, BackgroundIsDrawnTintedBehindTheTable) {
    auto table = make<Table>();
    // White, so that what is drawn is exactly the table's colour.
    table->setBackground(make<scene2d::utils::TextureRegionDrawable>(test::whiteTexture()));
    table->setBounds(10, 20, 30, 16);
    table->setColor(1, 0, 0, 1);
    stage->addActor(table);
    backend::Ruv::gl->glClearColor(0, 0, 1, 1);
    backend::Ruv::gl->glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
    stage->draw();

    constexpr uint32_t RED = 0xff0000ffu, BLUE = 0x0000ffffu;
    // The table covers x from 10 to 40 and y from 20 to 36. The probes sit half a unit inside or
    // outside those edges, so a shift by one pixel would show. Pixels are read as red, green,
    // blue, alpha from the highest byte down.
    EXPECT_EQ(pixelAt(10, 20), RED);
    EXPECT_EQ(pixelAt(39.5f, 35.5f), RED);
    EXPECT_EQ(pixelAt(40.5f, 35.5f), BLUE);
    EXPECT_EQ(pixelAt(39.5f, 36.5f), BLUE);
    EXPECT_EQ(pixelAt(9.5f, 20), BLUE);

    // Half transparent through the parent alpha: the table colour's alpha times it.
    table->getColor().a = 0.5f;
    // Cleared to blue again, or the new frame would blend over the red of the previous one.
    backend::Ruv::gl->glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
    stage->draw();
    uint32_t mixed = pixelAt(20, 25);
    // Half red over blue leaves about half of each: red is in the top byte, blue in the second
    // lowest. The tolerance of 2 leaves room for rounding in the blending.
    EXPECT_NEAR(static_cast<int>(mixed >> 24), 128, 2);
    EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xff), 127, 2);
}

TEST_F(TableGLTest, TextCellsAndStacks) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    auto fontFile = make<backend::FileHandle>(
        String::fromUtf8(std::string(root ? root : ".") + "/tests/data/g2d/fonts/tiny.fnt"));
    auto font = make<g2d::BitmapFont>(fontFile);
    auto skin = make<Skin>();
    // Text added without a style name uses "default". The font and the colour are registered
    // separately for the variant that names those two instead of a style.
    skin->add(String(u"default"), make<Label::LabelStyle>(font, graphics::Color(1, 1, 1, 1)));
    skin->add(String(u"small"), font);
    skin->add(String(u"warm"), graphics::Color(1, 0.5f, 0, 1));

    auto table = make<Table>(skin);
    Cell& plain = table->add(String(u"hi"));
    auto label = plain.getActorAs<Label>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getText().toString().toUtf8(), "hi");
    EXPECT_EQ(label->getParent(), table.get());
    auto named = table->add(String(u"x"), String(u"default")).getActorAs<Label>();
    ASSERT_TRUE(named);
    auto colored = table->add(String(u"y"), String(u"small"), String(u"warm")).getActorAs<Label>();
    ASSERT_TRUE(colored);
    // No label style called "small" or "warm" exists; the label gets a style put together from the
    // named font and colour.
    EXPECT_EQ(colored->getStyle()->fontColor, graphics::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(colored->getStyle()->font, font);

    auto a = box(5, 6), b = box(7, 3);
    auto stack = table->stack({a, b}).getActorAs<Stack>();
    ASSERT_TRUE(stack);
    EXPECT_EQ(a->getParent(), stack.get());
    // A stack lays its children over each other, so it needs the widest, 7, and not the sum of 5
    // and 7.
    EXPECT_EQ(stack->getPrefWidth(), 7);
    // The four cells stand in one row without padding, so the preferred widths simply add up.
    EXPECT_EQ(table->getPrefWidth(), label->getPrefWidth() + named->getPrefWidth() + colored->getPrefWidth() + 7);
    // Done last, as the labels use the font, which the skin disposes along with itself. The
    // fixture does not know this skin and would not do it.
    skin->dispose();
}

}  // namespace

}  // namespace test_table
