// The drop-down chooser on a pixel stage: opening below or above, the row limit, the
// closed box's drawing, choices by touch (one click sound), a subclass that takes
// over the choice, closing by a touch outside or Escape, and the list's index rules.
#include "app/ui/widgets/AbstractVelmoriaSelectBox.h"
#include "tests/ui_widgets/widgets_test_support.h"

#include <string>
#include <vector>

namespace velmoria::widgets_test::test_select_box {
namespace {

using ruv::String;

class NameBox : public ui::AbstractVelmoriaSelectBox<String> {
public:
    using AbstractVelmoriaSelectBox::AbstractVelmoriaSelectBox;
    std::vector<String> drawnSelected;
    std::vector<std::pair<String, float>> drawnRows;  // item, y
    bool takeOver = false;
    std::vector<String> offered;
    void drawSelectedItem(Batch&, float, const String& item, float, float) override { drawnSelected.push_back(item); }
    void drawListItem(Batch&, float, const String& item, float, float y, float, float) override {
        drawnRows.emplace_back(item, y);
    }
    bool onSelectBoxItemSelected(const String& item) override {
        offered.push_back(item);
        return takeOver;
    }
};

struct Fixture {
    Ref<ruv::scene2d::Stage> stage = pixelStage();
    Ref<NameBox> box = make<NameBox>(40.0f);
    explicit Fixture(float y, std::initializer_list<String> names = {u"Adam", u"Bára", u"Cyril", u"Dana", u"Emil"}) {
        box->setWidth(120);
        box->setPosition(100, y);
        stage->addActor(box);
        if (names.size()) box->setItems(names);
    }
    ~Fixture() { stage->dispose(); }
    auto& pane() { return box->getSelectBoxList(); }
    bool open() { return pane().isOpen(); }
    void tapAt(float x, float y) {
        stage->touchDown(static_cast<int32_t>(x), SCREEN_H - static_cast<int32_t>(y), 0, 0);
        stage->touchUp(static_cast<int32_t>(x), SCREEN_H - static_cast<int32_t>(y), 0, 0);
    }
    void settle() {
        for (int i = 0; i < 30; ++i) stage->act(1.0f / 60);
    }
};

TEST(SelectBoxTest, OpensBelowOrAboveWithinTheRowLimit) {
    {
        Fixture f(200, {});
        f.box->showList();
        EXPECT_FALSE(f.open());  // no items: nothing
        EXPECT_FALSE(f.pane().hasParent());
    }
    struct Case {
        const char* what;
        float boxY;
        int32_t maxCount;
        float paneY, paneHeight;
        bool scrollBar;
    } cases[] = {
        {"below, limited to three rows", 200, 3, 80, 120, true},
        {"below, all rows", 250, 0, 50, 200, false},
        {"above: more room there", 20, 0, 60, 200, false},
        {"above, cut to the room", 20, 10, 60, 200, false},
        {"below, cut to the room", 150, 0, 0, 150, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(c.boxY);
        f.box->setMaxListCount(c.maxCount);
        const int32_t sounds = clicks();
        f.tapAt(150, c.boxY + 20);
        ASSERT_TRUE(f.open());
        EXPECT_EQ(clicks(), sounds + 1);
        EXPECT_EQ(f.pane().getY(), c.paneY);
        EXPECT_EQ(f.pane().getHeight(), c.paneHeight);
        EXPECT_EQ(f.pane().getX(), 100);
        const float bar = c.scrollBar ? f.pane().getScrollBarWidth() : 0.0f;
        EXPECT_EQ(f.pane().getWidth(), 120 + bar);
        EXPECT_EQ(f.stage->getScrollFocus(), &f.pane());
        // The same tap again closes it.
        f.tapAt(150, c.boxY + 20);
        EXPECT_FALSE(f.open());
        f.settle();
        EXPECT_FALSE(f.pane().hasParent());
    }
}

TEST(SelectBoxTest, TappingARowCommitsItWithOneClickSound) {
    Fixture f(200);
    f.box->setMaxListCount(3);
    f.box->setSelected(u"Adam");
    f.tapAt(150, 220);
    ASSERT_TRUE(f.open());
    f.stage->act(1.0f / 60);
    // Rows from the top of the pane (80 .. 200): Adam, Bára, Cyril.
    const int32_t sounds = clicks();
    f.tapAt(150, 140);
    EXPECT_EQ(clicks(), sounds + 1);
    EXPECT_FALSE(f.open());
    EXPECT_EQ(f.box->getSelected(), String(u"Bára"));
    EXPECT_EQ(f.box->getSelectedIndex(), 1);
    ASSERT_EQ(f.box->offered.size(), 1u);

    // A subclass that takes the choice over: the box keeps its item, the list closes.
    f.box->takeOver = true;
    f.settle();  // faded out and off the stage
    f.tapAt(150, 220);
    ASSERT_TRUE(f.open());
    f.tapAt(150, 180);
    EXPECT_FALSE(f.open());
    EXPECT_EQ(f.box->offered.back(), String(u"Adam"));
    EXPECT_EQ(f.box->getSelected(), String(u"Bára"));
}

TEST(SelectBoxTest, ClosesOnATouchOutsideOnEscapeAndWhenDisabledOrRemoved) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> close;
    } cases[] = {
        {"touch outside", [](Fixture& f) { f.tapAt(400, 300); }},
        {"escape", [](Fixture& f) { f.stage->keyDown(ui::AbstractVelmoriaSelectBox<String>::ESCAPE); }},
        {"disabled", [](Fixture& f) { f.box->setDisabled(true); }},
        {"removed", [](Fixture& f) { f.box->remove(); }},
        {"hideList", [](Fixture& f) { f.box->hideList(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(200);
        f.box->setSelected(u"Cyril");
        f.box->showList();
        ASSERT_TRUE(f.open());
        c.close(f);
        EXPECT_FALSE(f.open());
        EXPECT_EQ(f.box->getSelected(), String(u"Cyril"));
    }
    Fixture f(200);
    f.box->setDisabled(true);
    f.tapAt(150, 220);
    EXPECT_FALSE(f.open());
}

// A box that leaves the stage while its list is open, or while the list fades out
// after a choice, takes the list off the stage at once; once the box is freed, a frame
// acts and draws nothing of it (the list held the box by a plain pointer).
TEST(SelectBoxTest, TheListLeavesTheStageWithItsBoxAndNeverOutlivesIt) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> before;
    } cases[] = {
        {"open", [](Fixture&) {}},
        {"fading out after a choice", [](Fixture& f) { f.tapAt(150, 140); }},
        {"fading out after a touch outside", [](Fixture& f) { f.tapAt(400, 300); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(200);
        f.box->setMaxListCount(3);
        f.tapAt(150, 220);
        ASSERT_TRUE(f.open());
        f.stage->act(1.0f / 60);
        c.before(f);
        ASSERT_TRUE(f.pane().hasParent()) << "still on the stage";
        ruv::WeakRef<NameBox::VelmoriaSelectBoxList> pane(&f.pane());
        f.box->remove();
        EXPECT_FALSE(f.pane().hasParent());
        f.box = nullptr;
        EXPECT_FALSE(pane.lock()) << "freed with its box";
        EXPECT_EQ(f.stage->getRoot()->getChildren().size, 0);
        f.stage->act(1.0f / 60);
        f.stage->draw();
        f.settle();
    }
}

TEST(SelectBoxTest, SelectionRulesAndTheClosedBoxDrawing) {
    Fixture f(200);
    struct Case {
        const char* what;
        bool check;
        String set, expected;
    } cases[] = {
        {"listed", true, u"Dana", u"Dana"},
        {"unlisted: the first", true, u"Zora", u"Adam"},
        {"unlisted, unchecked: kept", false, u"Zora", u"Zora"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.box->setCheckValidity(c.check);
        f.box->setSelected(c.set);
        EXPECT_EQ(f.box->getSelected(), c.expected);
        Frame frame;
        f.box->drawnSelected.clear();
        frame.draw(*f.box);
        ASSERT_EQ(f.box->drawnSelected.size(), 1u);
        EXPECT_EQ(f.box->drawnSelected[0], c.expected);
    }
    // The list's own index rules.
    auto& list = f.box->getList();
    list.setSelectedIndex(2);
    EXPECT_EQ(list.getSelected(), String(u"Cyril"));
    list.setSelectedIndex(-1);
    EXPECT_EQ(list.getSelectedIndex(), -1);
    try {
        list.setSelectedIndex(5);
        FAIL();
    } catch (const ruv::ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), String(u"index must be >= -1 and < 5: 5"));
    }
    try {
        f.box->setItems(static_cast<const ruv::utils::Array<String>*>(nullptr));
        FAIL();
    } catch (const ruv::ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), String(u"newItems cannot be null."));
    }
    // Without items the selection goes.
    f.box->setCheckValidity(true);
    f.box->clearItems();
    f.box->setSelected(u"Adam");
    EXPECT_EQ(f.box->getSelectedIndex(), -1);
}

TEST(SelectBoxTest, ListDrawsOnlyRowsInsideTheCullingArea) {
    Fixture f(200);
    f.box->setMaxListCount(2);
    f.box->showList();
    Frame frame;
    f.box->drawnRows.clear();
    f.pane().draw(frame.b(), 1);
    // Two rows visible of five: the culled ones are not drawn.
    ASSERT_GE(f.box->drawnRows.size(), 2u);
    EXPECT_LE(f.box->drawnRows.size(), 3u);
    EXPECT_EQ(f.box->drawnRows[0].first, String(u"Adam"));
}

}  // namespace
}  // namespace velmoria::widgets_test::test_select_box
