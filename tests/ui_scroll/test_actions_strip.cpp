// The action strip played with touches on a fake game: its worked sizes and slots,
// cards dropped from a palette at each band (gaps opening while they hover), strip
// cards slid, detached, moved and deleted, the saved string, finger scrolling and
// its inertia, the start-button rules, double taps by device, and the drawn slots.
#include "app/ui/strip/ActionsStripWidget.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "tests/support/AllocCounter.h"
#include "tests/ui_scroll/ui_scroll_test_support.h"

#include <map>
#include <string>
#include <vector>

namespace test_actions_strip {

namespace {

using ruv::make;
using ruv::Ref;
using velmoria::ui::ActionContainer;
using velmoria::ui::ActionsStripWidget;
using velmoria::ui::IStripHost;
using velmoria::ui::VelmoriaButton;
using Card = velmoria::ui::actionwidget::Action;

constexpr float kFrame = 1.0f / 60;
// The strip's place on the stage.
constexpr float STRIP_X = 100, STRIP_Y = 10, STRIP_W = 220, STRIP_H = 300;

// Pictures of one colour per name; the stage; the scenario steps it was told.
class FakeHost : public IStripHost {
public:
    ~FakeHost() override {
        for (auto& [name, texture] : textures) texture->dispose();
    }
    Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& name) override {
        std::string key = name.toUtf8();
        auto found = textures.find(key);
        if (found == textures.end()) {
            auto pixmap = make<ruv::graphics::Pixmap>(1, 1, ruv::graphics::Pixmap::Format::RGBA8888);
            pixmap->setColor(colours.count(key) ? colours[key] : ruv::graphics::Color(0, 0, 1, 1));
            pixmap->fill();
            found = textures.emplace(key, make<ruv::graphics::Texture>(pixmap)).first;
            pixmap->dispose();
        }
        return make<ruv::g2d::TextureRegion>(found->second);
    }
    ruv::scene2d::Stage* getStage() override { return stage; }
    void triggerScenarioStepEvent(const ruv::String& step) override { steps.push_back(step.toUtf8()); }

    ruv::scene2d::Stage* stage = nullptr;
    std::map<std::string, ruv::graphics::Color> colours{{"card", {1, 0, 0, 1}}, {"next", {0, 1, 0, 1}}};
    std::map<std::string, Ref<ruv::graphics::Texture>> textures;
    std::vector<std::string> steps;
};

// Counts double taps that reach the strip.
class CountingStrip : public ActionsStripWidget {
public:
    using ActionsStripWidget::ActionsStripWidget;
    void onActionDoubleTap(Card*) override { doubleTaps++; }
    int doubleTaps = 0;
};

class StripTest : public velmoria::test::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        host.stage = stage.get();
        strip = makeStrip(8);
    }
    void TearDown() override {
        ASSERT_TRUE(ActionsStripWidget::areActionsEnabled());
        strip = nullptr;
        StageTest::TearDown();
    }

    Ref<CountingStrip> makeStrip(int32_t capacity,
                                 ActionsStripWidget::StartButtonControl rule =
                                     ActionsStripWidget::StartButtonControl::IS_NOT_EMPTY) {
        auto made = make<CountingStrip>(std::nullopt, ruv::String(u""), &host, 100, 80, 0.2f, ruv::String(u"pointer"),
                                        ruv::String(u"next"), capacity, rule);
        made->setPosition(STRIP_X, STRIP_Y);
        made->setSize(STRIP_W, STRIP_H);
        stage->addActor(made);
        return made;
    }

    void add(int32_t position, int32_t actionNumber) {
        strip->addSelectedAction(ruv::String(u"card"), position, &host, actionNumber);
    }
    void settle(float seconds = 1) {
        for (float t = 0; t < seconds; t += kFrame) stage->act(kFrame);
    }
    // Stage y of card k's lower edge (k = n: the next-action field's), as scrolled now.
    float slotStageY(int32_t k) const {
        const auto& list = strip->getSelectedActions();
        ruv::scene2d::Actor* actor = k < static_cast<int32_t>(list.size())
                                         ? static_cast<ruv::scene2d::Actor*>(list[k].get())
                                         : strip->getNextActionField();
        ruv::math::Vector2 at(0, 0);
        actor->localToStageCoordinates(at);
        return at.y;
    }
    std::vector<int32_t> numbers() const {
        std::vector<int32_t> out;
        for (const auto& c : strip->getSelectedActions()) out.push_back(c->getAction()->getActionNumber());
        return out;
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const auto& c : strip->getSelectedActions()) out.push_back(c->getActionNumberText().getText().toString().toUtf8());
        return out;
    }

    // A palette card of edge 80 centred at (x, y), reporting to the strip.
    Ref<Card> paletteCard(float x, float y, int32_t actionNumber) {
        auto card = make<Card>(ruv::String(u"card"), 0, 80, x - 40, y - 40, true, &host, actionNumber);
        card->setActionsStripWidget(strip.get());
        card->addActionListener(strip.get());
        stage->addActor(card);
        return card;
    }
    // Carries a palette card from (x, y) to (toX, toY), lets the strip see it hover,
    // and releases it there.
    void carry(float x, float y, float toX, float toY, bool release = true) {
        ASSERT_TRUE(touchDown(x, y));
        for (int step = 1; step <= 4; step++) {
            touchDragged(x + (toX - x) * step / 4, y + (toY - y) * step / 4);
            stage->act(kFrame);
        }
        settle(0.5f);
        if (release) touchUp(toX, toY);
    }

    FakeHost host;
    Ref<CountingStrip> strip;
};

TEST_F(StripTest, WorkedSizesAndSlots) {
    EXPECT_EQ(strip->getActionOffset(), 8);
    EXPECT_EQ(strip->getLeftActionOffset(), 24);
    EXPECT_FLOAT_EQ(strip->getActionOffsetX(), 12);
    for (int32_t k = 0; k < 4; k++) add(k, k);
    const auto& list = strip->getSelectedActions();
    ASSERT_EQ(list.size(), 4u);
    for (int32_t k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(list[k]->getX(), 24);
        EXPECT_FLOAT_EQ(list[k]->getY(), 8.0f + 108 * k);
        EXPECT_FLOAT_EQ(strip->scrollBottom(k), -108.0f * k);
        EXPECT_FLOAT_EQ(strip->getCurrentActionOffset(k), 108.0f * k);
        EXPECT_EQ(list[k]->getAction()->getOrderNumber(), k);
    }
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2", "3", "4"}));
    settle();
    // The number stands right of the card, its top level with the card's top.
    const auto& label = list[0]->getActionNumberText();
    EXPECT_FLOAT_EQ(label.getX(), 108);
    EXPECT_FLOAT_EQ(label.getY() + label.getHeight(), 100);
    // The next-action field waits in the slot after the last card.
    EXPECT_FLOAT_EQ(strip->getNextActionField()->getY(), 8.0f + 108 * 4);
    EXPECT_FLOAT_EQ(strip->getNextActionField()->getWidth(), 200);
    EXPECT_FLOAT_EQ(strip->getActualPointer()->getX(), -27);
    EXPECT_FLOAT_EQ(strip->getActualPointer()->getY(), 39);
}

TEST_F(StripTest, SavedStringListsActionNumbersInPositionOrder) {
    EXPECT_EQ(strip->getSelectedActionsString(), ruv::String(u""));
    add(0, 2);
    add(1, 0);
    add(2, 5);
    EXPECT_EQ(strip->getSelectedActionsString(), ruv::String(u"2,0,5"));
    // Inserting at the front renumbers the rest.
    add(0, 7);
    EXPECT_EQ(strip->getSelectedActionsString(), ruv::String(u"7,2,0,5"));
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(StripTest, PaletteCardsDropAtEachBand) {
    add(0, 1);
    add(1, 2);
    settle();
    struct Case {
        const char* what;
        int32_t slot;  // -1: the next-action field
        float above;   // how far above that slot's lower edge the card's centre goes
        std::vector<int32_t> after;
    };
    const Case cases[] = {
        // Over card 0's lower edge while cards are there: no gap, but dropped at 0.
        {"position 0", 0, 20, {9, 1, 2}},
        {"position 1", 1, 0, {9, 9, 1, 2}},
        // Over the next-action field: appended.
        {"next-action field", -1, 60, {9, 9, 1, 2, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t n = static_cast<int32_t>(strip->getSelectedActions().size());
        int32_t slot = c.slot < 0 ? n : c.slot;
        // The bottom slots in view, or the top ones for the field.
        strip->displaySelectedActions(c.slot < 0 ? std::optional<int32_t>(n) : std::nullopt);
        settle();
        float y = slotStageY(slot) + c.above;
        ASSERT_GT(y, 0);
        ASSERT_LT(y, 320);
        auto card = paletteCard(420, 200, 9);
        carry(420, 200, 174, y);
        EXPECT_FALSE(card->hasParent());
        EXPECT_EQ(numbers(), c.after);
        settle();
    }
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(StripTest, AHoveringCardOpensAGapThatClosesWhenItLeaves) {
    add(0, 1);
    add(1, 2);
    add(2, 3);
    settle();
    auto card = paletteCard(420, 200, 9);
    float slot1 = slotStageY(1);
    carry(420, 200, 174, slot1, false);
    EXPECT_EQ(strip->getActualCollisionNumber(), 1);
    EXPECT_EQ(card->getCollidesWithNumber(), 1);
    settle(0.5f);
    const auto& list = strip->getSelectedActions();
    // Card 0 down, cards 1 and 2 up by half a card and a gap; the field up too.
    EXPECT_FLOAT_EQ(list[0]->getY(), 8 - 58);
    EXPECT_FLOAT_EQ(list[1]->getY(), 116 + 58);
    EXPECT_FLOAT_EQ(list[2]->getY(), 224 + 58);
    EXPECT_FLOAT_EQ(strip->getNextActionField()->getY(), 332 + 58);
    EXPECT_NEAR(card->getScaleX(), 100.0f / 80, 1e-4f);  // grown to the strip's size

    // A small move within the grown band keeps the gap.
    touchDragged(174, slot1 - 30);
    settle(0.2f);
    EXPECT_EQ(card->getCollidesWithNumber(), 1);

    // Away from the strip: everything goes back and the card shrinks.
    touchDragged(440, 200);
    settle(0.5f);
    EXPECT_EQ(card->getCollidesWithNumber(), -1);
    EXPECT_FLOAT_EQ(list[0]->getY(), 8);
    EXPECT_FLOAT_EQ(list[1]->getY(), 116);
    EXPECT_FLOAT_EQ(strip->getNextActionField()->getY(), 332);
    EXPECT_NEAR(card->getScaleX(), 1, 1e-4f);

    // Released off the strip: it fades for 0.4 s and is gone, the strip unchanged.
    touchUp(440, 200);
    settle(0.3f);
    EXPECT_TRUE(card->hasParent());
    settle(0.3f);
    EXPECT_FALSE(card->hasParent());
    EXPECT_EQ(numbers(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(StripTest, AStripCardPulledRightStaysAndPulledLeftDetachesToBeMovedOrDeleted) {
    for (int32_t k = 0; k < 3; k++) add(k, k + 1);
    settle();
    strip->displaySelectedActions(std::nullopt);  // back to the bottom
    settle();
    Ref<Card> first(strip->getSelectedActions()[0]->getAction());
    float cardCentreX = STRIP_X + 24 + 50, cardCentreY = slotStageY(0) + 50;
    ASSERT_FLOAT_EQ(cardCentreY, STRIP_Y + 8 + 50);

    // To the right, past its right edge: back home.
    ASSERT_TRUE(touchDown(cardCentreX, cardCentreY));
    touchDragged(cardCentreX + 10, cardCentreY);
    touchDragged(cardCentreX + 30, cardCentreY);
    EXPECT_FLOAT_EQ(first->getX(), 30 - 50 + 50);  // follows sideways only
    touchDragged(cardCentreX + 120, cardCentreY);
    stage->act(kFrame);
    EXPECT_FLOAT_EQ(first->getX(), 0);
    touchUp(cardCentreX + 120, cardCentreY);
    settle(0.1f);
    EXPECT_EQ(strip->getSelectedActions().size(), 3u);

    // To the left by more than its width: it detaches, the cards above close up.
    ASSERT_TRUE(touchDown(cardCentreX, cardCentreY));
    touchDragged(cardCentreX - 10, cardCentreY);
    for (float dx = -30; dx >= -110; dx -= 20) touchDragged(cardCentreX + dx, cardCentreY);
    touchDragged(cardCentreX - 120, cardCentreY);
    ASSERT_EQ(strip->getSelectedActions().size(), 2u);
    EXPECT_FALSE(ActionsStripWidget::areActionsEnabled());
    EXPECT_EQ(first->getParent(), strip.get());
    settle(0.5f);
    EXPECT_EQ(numbers(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2"}));
    EXPECT_FLOAT_EQ(strip->getSelectedActions()[0]->getY(), 8);

    // Dropped on the next-action field it becomes the last card.
    float fieldY = slotStageY(2) + 60;
    touchDragged(STRIP_X + 74, fieldY);
    settle(0.3f);
    touchUp(STRIP_X + 74, fieldY);
    EXPECT_TRUE(ActionsStripWidget::areActionsEnabled());
    EXPECT_FALSE(first->hasParent());
    EXPECT_EQ(numbers(), (std::vector<int32_t>{2, 3, 1}));
    settle();

    // Pulled out again and released off every band: deleted, the rest renumbered.
    strip->displaySelectedActions(std::nullopt);
    settle();
    Ref<Card> middle(strip->getSelectedActions()[1]->getAction());
    float middleY = slotStageY(1) + 50;
    ASSERT_TRUE(touchDown(cardCentreX, middleY));
    touchDragged(cardCentreX - 10, middleY);
    for (float dx = -30; dx >= -130; dx -= 20) touchDragged(cardCentreX + dx, middleY);
    ASSERT_EQ(strip->getSelectedActions().size(), 2u);
    touchDragged(30, 300);
    settle(0.2f);
    touchUp(30, 300);
    settle(0.6f);
    EXPECT_FALSE(middle->hasParent());
    EXPECT_EQ(numbers(), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(StripTest, WithSortingOffDropsAppendAndStripCardsCannotBeTouched) {
    strip->enableActionSorting(false);
    add(0, 1);
    add(0, 2);  // appended all the same
    EXPECT_EQ(numbers(), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(strip->getSelectedActions()[0]->getAction()->isTouchable());
    settle();
    auto card = paletteCard(420, 200, 9);
    carry(420, 200, 174, slotStageY(1));
    EXPECT_EQ(numbers(), (std::vector<int32_t>{1, 2, 9}));
    EXPECT_FALSE(card->hasParent());
}

TEST_F(StripTest, TenOneUnitDragStepsMoveTheStripTenUnits) {
    for (int32_t k = 0; k < 5; k++) add(k, k);
    settle();
    ASSERT_TRUE(strip->isScrollEnabled());
    float start = strip->getScrollPane()->getY();
    ASSERT_FLOAT_EQ(start, strip->scrollMinimum());  // the last card added scrolled to the top
    // Left of the slots, on the strip itself; the finger goes up, the content follows.
    ASSERT_TRUE(touchDown(STRIP_X + 10, 200));
    for (int step = 1; step <= 10; step++) {
        touchDragged(STRIP_X + 10, 200.0f + step);
        stage->act(kFrame);
        stage->draw();
    }
    EXPECT_FLOAT_EQ(strip->getScrollPane()->getY(), start + 10);
    EXPECT_FLOAT_EQ(strip->getScrollPaneActualPosition(), start + 10);
    touchUp(STRIP_X + 10, 210);
}

TEST_F(StripTest, AFlickCarriesOnWithFrictionAndStaysWithinItsRange) {
    for (int32_t k = 0; k < 5; k++) add(k, k);
    settle();
    float minimum = strip->scrollMinimum();
    EXPECT_FLOAT_EQ(minimum, 300 - (6 * 108 + 16));
    struct Case {
        float stepY;
        float limit;
    };
    for (const Case& c : {Case{25, 0}, Case{-25, minimum}}) {
        SCOPED_TRACE(c.stepY);
        float y = 150;
        ASSERT_TRUE(touchDown(STRIP_X + 10, y));
        for (int step = 0; step < 3; step++) {
            y += c.stepY;
            touchDragged(STRIP_X + 10, y);
            stage->draw();
        }
        touchUp(STRIP_X + 10, y);
        float released = strip->getScrollPane()->getY();
        float lastVelocity = std::abs(strip->getVelocity());
        int frames = 0;
        bool moved = false;
        while (strip->getVelocity() != 0 && frames < 600) {
            stage->draw();
            frames++;
            float p = strip->getScrollPane()->getY();
            ASSERT_LE(p, 0);
            ASSERT_GE(p, minimum);
            moved = moved || p != released;
            ASSERT_LE(std::abs(strip->getVelocity()), lastVelocity);
            lastVelocity = std::abs(strip->getVelocity());
        }
        EXPECT_TRUE(moved);
        EXPECT_FLOAT_EQ(strip->getScrollPane()->getY(), c.limit);
        EXPECT_EQ(strip->getVelocity(), 0.0f);
    }
}

TEST_F(StripTest, StartButtonRules) {
    struct Case {
        ActionsStripWidget::StartButtonControl rule;
        std::vector<bool> enabledAfterEachAdd;
    };
    const Case cases[] = {
        {ActionsStripWidget::StartButtonControl::IS_NOT_EMPTY, {true, true, true}},
        {ActionsStripWidget::StartButtonControl::IS_FULL, {false, false, true}},
    };
    auto white = ruv::test::whiteTexture();
    for (const Case& c : cases) {
        strip->remove();
        strip = makeStrip(3, c.rule);
        auto button = make<VelmoriaButton>(ruv::String(u"Start"), false, white, white, nullptr, white);
        strip->setStartButton(button);
        strip->setStartButtonState();
        EXPECT_FALSE(button->isEnabled());
        for (size_t i = 0; i < c.enabledAfterEachAdd.size(); i++) {
            add(static_cast<int32_t>(i), 1);
            EXPECT_EQ(button->isEnabled(), c.enabledAfterEachAdd[i]) << i;
        }
        EXPECT_FALSE(strip->isNotFull());
        EXPECT_FALSE(strip->getNextActionField()->isVisible());
        add(0, 4);  // full: nothing happens
        EXPECT_EQ(strip->getSelectedActions().size(), 3u);
        strip->removeAction(0);
        strip->removeAction(0);
        strip->removeAction(0);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(strip->getNextActionField()->isVisible());
        strip->enableStartButtonControl(false);
        add(0, 1);
        EXPECT_FALSE(button->isEnabled());
        strip->remove();
    }
}

TEST_F(StripTest, DoubleTappingAStripCardReachesTheStripOnlyOffMobileDevices) {
    add(0, 1);
    settle();
    float x = STRIP_X + 74, y = slotStageY(0) + 50;
    for (bool mobile : {true, false}) {
        velmoria::test::DeviceKind kind(mobile);
        strip->doubleTaps = 0;
        for (int tap = 0; tap < 2; tap++) {
            touchDown(x, y);
            velmoria::test::advanceMillis(50);
            touchUp(x, y);
            velmoria::test::advanceMillis(100);
        }
        EXPECT_EQ(strip->doubleTaps, mobile ? 0 : 1) << mobile;
        velmoria::test::advanceMillis(1000);
    }
}

TEST_F(StripTest, DisplayScrollsToTheRememberedCardAndAnnouncesTheEnd) {
    for (int32_t k = 0; k < 6; k++) add(k, k);
    settle();
    strip->displaySelectedActions(2);
    EXPECT_FALSE(strip->getActualPointer()->isVisible());
    settle(0.5f);
    EXPECT_FLOAT_EQ(strip->getScrollPane()->getY(), -216);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"scroll finished"}));

    bool done = false;
    strip->displayProcessedActions(4, false, [&done] { done = true; });
    EXPECT_TRUE(strip->getActualPointer()->isVisible());
    settle(0.5f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(strip->getScrollPane()->getY(), -432);
    // Only slots near the window are shown.
    const auto& list = strip->getSelectedActions();
    EXPECT_FALSE(list[0]->isVisible());
    EXPECT_TRUE(list[4]->isVisible());
}

TEST_F(StripTest, CardsAreDrawnInTheirSlots) {
    add(0, 1);
    add(1, 2);
    settle();
    strip->displaySelectedActions(std::nullopt);
    settle();
    clearScreen();
    stage->draw();
    // Red cards at slots 0 and 1, the green next-action picture in slot 2, nothing in the gaps.
    EXPECT_EQ(pixelAt(STRIP_X + 30, slotStageY(0) + 5), 0xff0000ffu);
    EXPECT_EQ(pixelAt(STRIP_X + 120, slotStageY(1) + 5), 0xff0000ffu);
    EXPECT_EQ(pixelAt(STRIP_X + 30, slotStageY(2) + 5), 0x00ff00ffu);
    EXPECT_EQ(pixelAt(STRIP_X + 30, slotStageY(1) - 4), 0x000000ffu);
    EXPECT_EQ(pixelAt(STRIP_X + 10, slotStageY(0) + 5), 0x000000ffu);
}

TEST_F(StripTest, ASteadyFrameAllocatesNothing) {
    for (int32_t k = 0; k < 5; k++) add(k, k);
    settle();
    for (int i = 0; i < 3; i++) {
        stage->act(kFrame);
        stage->draw();
    }
    ruv::test::AllocScope scope;
    for (int i = 0; i < 10; i++) {
        stage->act(kFrame);
        stage->draw();
    }
    EXPECT_EQ(scope.count(), 0);
}

}  // namespace

}  // namespace test_actions_strip
