#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/Skin.h"
#include "engine/ui/TextButton.h"
#include "engine/ui/Window.h"
#include "engine/utils/Align.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/ui/buttons_test_support.h"

#include <string>
#include <vector>

namespace ruv::test::test_window_dialog {
namespace {

using scene2d::Actor;
using ui::Dialog;
using ui::TextButton;
using ui::Window;

// Exposes what a touch at a point would drag.
class ProbeWindow : public Window {
public:
    using Window::Window;
    int32_t edgeAt(float x, float y) {
        updateEdge(x, y);
        return edge;
    }
};

class Word : public Object {
public:
    explicit Word(std::string text) : text(std::move(text)) {}
    std::string text;
};

class RecordingDialog : public Dialog {
public:
    using Dialog::Dialog;
    void result(const Ref<Object>& object) override {
        auto* word = dynamic_cast<Word*>(object.get());
        results.push_back(word ? word->text : "null");
        if (cancelNext) {
            cancelNext = false;
            cancel();
        }
    }
    std::vector<std::string> results;
    bool cancelNext = false;
};

class WindowTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        font = tinyFont();
        background = fill(graphics::Color(0, 0, 1, 1));
        background->setPadding(10, 4, 4, 4);  // top pad is the title bar
        style = make<Window::WindowStyle>(font, graphics::Color(1, 1, 1, 1), background);
    }
    Ref<ProbeWindow> window(float x, float y, float width, float height) {
        auto w = make<ProbeWindow>(String(u"Title"), style);
        w->setBounds(x, y, width, height);
        stage->addActor(w);
        return w;
    }
    void click(float x, float y) {
        touchDown(x, y);
        touchUp(x, y);
    }
    void clickActor(Actor* actor) {
        math::Vector2 center(actor->getWidth() / 2, actor->getHeight() / 2);
        actor->localToStageCoordinates(center);
        click(center.x, center.y);
    }
    Ref<TextButton::TextButtonStyle> buttonStyle() {
        return make<ui::TextButton::TextButtonStyle>(fill(graphics::Color(0, 1, 0, 1), 10, 10), nullptr, nullptr,
                                                     font);
    }
    // Acts in small steps, so action sequences run through.
    void actFor(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) stage->act(0.05f);
    }
    Ref<RecordingDialog> dialog() {
        auto d = make<RecordingDialog>(String(u"Ask"), style);
        return d;
    }

    Ref<g2d::BitmapFont> font;
    Ref<FillDrawable> background;
    Ref<Window::WindowStyle> style;
};


TEST_F(WindowTest, ConstructionChecksAndDefaults) {
    EXPECT_THROW(make<Window>(String(), style), ArgumentError);
    EXPECT_THROW(make<Window>(String(u"t"), Ref<Window::WindowStyle>()), ArgumentError);
    auto window = make<Window>(String(u"Title"), style);
    Window& w = *window;
    EXPECT_THROW(w.setStyle(nullptr), ArgumentError);
    EXPECT_EQ(w.getWidth(), 150);
    EXPECT_EQ(w.getHeight(), 150);
    EXPECT_TRUE(w.isMovable());
    EXPECT_FALSE(w.isModal());
    EXPECT_FALSE(w.isResizable());
    EXPECT_TRUE(w.getClip());
    EXPECT_EQ(w.getPadTop(), 10);
    // The title bar is a plain child, not a cell; its label is the title.
    EXPECT_EQ(w.getCell(w.getTitleTable()), nullptr);
    EXPECT_EQ(w.getTitleLabel()->getText().toString(), String(u"Title"));
    // Preferred width covers the title.
    EXPECT_GE(w.getPrefWidth(), w.getTitleTable()->getPrefWidth() + 8);
}

TEST_F(WindowTest, DraggingTheTitleMovesTheWindow) {
    // The screen is 64 x 48: the title bar is window y 26..36, stage y 31..41.
    auto w = window(10, 5, 44, 36);
    EXPECT_TRUE(touchDown(30, 38));
    EXPECT_TRUE(w->isDragging());
    touchDragged(35, 40);
    EXPECT_EQ(w->getX(), 15);
    EXPECT_EQ(w->getY(), 7);
    EXPECT_EQ(w->getWidth(), 44);
    touchUp(35, 40);
    EXPECT_FALSE(w->isDragging());

    // Below the title bar nothing drags, and a non-modal window does not take the touch.
    EXPECT_FALSE(touchDown(35, 20));
    EXPECT_FALSE(w->isDragging());
    touchUp(35, 20);

    // Not movable: the title bar does nothing.
    w->setMovable(false);
    EXPECT_EQ(w->edgeAt(20, 30), 0);
}

TEST_F(WindowTest, GrabZonesOfAResizableWindow) {
    auto w = make<ProbeWindow>(String(u"Title"), style);
    w->setSize(100, 80);  // pads: top 10, others 4
    EXPECT_EQ(w->edgeAt(1, 40), 0);  // not resizable
    w->setResizable(true);
    using ruv::utils::Align;
    struct Case {
        float x, y;
        int32_t edge;
    } cases[] = {
        {1, 40, Align::left},                  // 3 points outside the left pad line
        {99, 40, Align::right},                // right, within the border
        {50, 2, Align::bottom},                // bottom
        {4, 24, Align::left | Align::bottom},  // corner: zones widen by 25 once one is found
        {50, 40, 0},                           // the middle
        {50, 75, Window::MOVE},                // the title bar
        {-5, 40, 0},                           // beyond the border
    };
    for (const Case& c : cases) EXPECT_EQ(w->edgeAt(c.x, c.y), c.edge) << c.x << "," << c.y;
}

TEST_F(WindowTest, ResizingStopsAtTheMinimumAndTheStage) {
    auto w = window(10, 5, 44, 36);
    w->setResizable(true);
    const float minWidth = w->getMinWidth();

    // Left edge (high enough that the widened bottom zone is not reached) outwards by 5.
    touchDown(11, 39);
    touchDragged(6, 39);
    EXPECT_EQ(w->getX(), 5);
    EXPECT_EQ(w->getWidth(), 49);
    // Past the stage's left edge: clamped at 0.
    touchDragged(-20, 39);
    EXPECT_EQ(w->getX(), 0);
    EXPECT_EQ(w->getWidth(), 54);
    // Far inwards: stops at the minimum width, right edge in place.
    touchDragged(60, 39);
    EXPECT_EQ(w->getWidth(), minWidth);
    EXPECT_EQ(w->getRight(), 54);
    touchUp(60, 39);

    // Bottom-left corner moves both edges.
    w->setBounds(10, 5, 44, 36);
    touchDown(14, 29);
    touchDragged(17, 32);
    EXPECT_EQ(w->getX(), 13);
    EXPECT_EQ(w->getY(), 8);
    EXPECT_EQ(w->getWidth(), 41);
    EXPECT_EQ(w->getHeight(), 33);
    touchUp(17, 32);

    // Right edge: not past the stage width.
    w->setBounds(10, 5, 44, 36);
    touchDown(53, 39);
    touchDragged(56, 39);
    EXPECT_EQ(w->getWidth(), 47);
    touchDragged(64, 39);
    EXPECT_EQ(w->getRight(), 64);
    touchUp(64, 39);
}

TEST_F(WindowTest, ModalWindowTakesAllInput) {
    auto below = addActor(0, 0, 10, 10, u"below");
    below->addListener(make<LogListener>(&log, "below"));
    auto w = window(30, 20, 30, 25);
    EXPECT_EQ(stage->hit(5, 5, true), below.get());
    stage->setKeyboardFocus(w.get());
    EXPECT_FALSE(stage->keyDown(66));

    w->setModal(true);
    EXPECT_EQ(stage->hit(5, 5, true), w.get());
    EXPECT_TRUE(touchDown(5, 5));
    touchUp(5, 5);
    EXPECT_TRUE(stage->keyDown(66));
    EXPECT_TRUE(stage->keyUp(66));
    EXPECT_TRUE(stage->keyTyped(u'a'));
    stage->setScrollFocus(w.get());
    EXPECT_TRUE(stage->scrolled(0, 1));
    // A touchable-disabled modal window catches nothing outside itself.
    w->setTouchable(scene2d::Touchable::disabled);
    EXPECT_EQ(stage->hit(5, 5, true), below.get());
    w->setTouchable(scene2d::Touchable::enabled);
    w->setVisible(false);
    EXPECT_EQ(stage->hit(5, 5, true), below.get());
    for (const auto& entry : log) EXPECT_EQ(entry.find("touchDown"), std::string::npos) << entry;
}

TEST_F(WindowTest, TitleBarTakesCellTouchesButNotItsOwnControls) {
    auto w = make<ProbeWindow>(String(u"Title"), style);
    w->setSize(100, 80);
    auto content = make<ColorActor>();
    w->add(content).expand().fill();
    auto titleButton = make<ColorActor>();
    w->getTitleTable()->add(titleButton).size(6, 6);
    w->validate();
    // The content cell reaches up into the title bar.
    content->setBounds(0, 0, 100, 80);
    EXPECT_EQ(w->hit(50, 75, true), w.get());
    EXPECT_EQ(w->hit(50, 30, true), content.get());
    content->setBounds(4, 4, 92, 66);
    // The title table lies where the window draws it.
    w->getTitleTable()->setBounds(4, 70, 92, 10);
    w->getTitleTable()->validate();
    math::Vector2 center(3, 3);
    titleButton->localToActorCoordinates(w.get(), center);
    EXPECT_EQ(w->hit(center.x, center.y, true), titleButton.get());
}

TEST_F(WindowTest, TouchDownBringsTheWindowToFront) {
    auto back = window(0, 0, 30, 30);
    auto front = window(32, 0, 30, 30);
    EXPECT_EQ(stage->getRoot()->getChildren().peek().get(), front.get());
    touchDown(15, 15);
    touchUp(15, 15);
    EXPECT_EQ(stage->getRoot()->getChildren().peek().get(), back.get());
}

TEST_F(WindowTest, DrawKeepsTheWindowWithinTheStageAndDrawsItsBackgrounds) {
    const float stageWidth = static_cast<float>(screenWidth()), stageHeight = static_cast<float>(screenHeight());
    auto w = window(-30, -20, 40, 30);
    auto stageBackground = fill(graphics::Color(1, 0, 0, 1));
    style->stageBackground = stageBackground;
    auto titleBackground = fill(graphics::Color(0, 1, 0, 1));
    w->getTitleTable()->setBackground(titleBackground);
    w->getTitleLabel()->setText(u"");  // the bar's own colour shows everywhere
    clearScreen();
    stage->draw();
    // The title bar is drawn once, outside the clip of the content.
    ASSERT_EQ(titleBackground->draws.size(), 1u);
    EXPECT_EQ(titleBackground->draws[0], math::Rectangle(4, 20, 32, 10));
    EXPECT_EQ(pixelAt(20, 25), 0x00ff00ffu);
    EXPECT_EQ(w->getX(), 0);
    EXPECT_EQ(w->getY(), 0);
    EXPECT_EQ(stage->getKeyboardFocus(), w.get());  // no focus before: the window takes it

    ASSERT_EQ(stageBackground->draws.size(), 1u);
    EXPECT_EQ(stageBackground->draws[0], math::Rectangle(0, 0, stageWidth, stageHeight));
    EXPECT_EQ(pixelAt(stageWidth - 2, stageHeight - 2), 0xff0000ffu);  // stage background
    EXPECT_EQ(pixelAt(20, 10), 0x0000ffffu);                           // window background

    w->setPosition(stageWidth - 20, stageHeight - 5);
    stage->draw();
    EXPECT_EQ(w->getRight(), stageWidth);
    EXPECT_EQ(w->getTop(), stageHeight);

    w->setKeepWithinStage(false);
    w->setPosition(-30, -20);
    stage->draw();
    EXPECT_EQ(w->getX(), -30);
}

// ------------------------------------------------------------------ dialogs

TEST_F(WindowTest, DialogButtonsReportTheirObjectsAndHide) {
    auto d = dialog();
    auto yes = make<TextButton>(String(u"Y"), buttonStyle());
    auto no = make<TextButton>(String(u"N"), buttonStyle());
    d->button(yes, make<Word>("yes")).button(no, make<Word>("no"));
    d->show(stage.get());
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(d->getX(), static_cast<float>(num::round((static_cast<float>(screenWidth()) - d->getWidth()) * 0.5f)));
    stage->act(0.01f);
    EXPECT_LT(d->getColor().a, 0.1f);
    actFor(1);
    EXPECT_EQ(d->getColor().a, 1);

    d->cancelNext = true;
    clickActor(yes.get());
    EXPECT_EQ(d->results, std::vector<std::string>{"yes"});
    stage->act(1);
    EXPECT_EQ(d->getStage(), stage.get());  // cancelled: still open

    clickActor(no.get());
    EXPECT_EQ(d->results, (std::vector<std::string>{"yes", "no"}));
    stage->act(0.2f);
    EXPECT_EQ(d->getStage(), stage.get());  // fading out
    EXPECT_LT(d->getColor().a, 1);
    actFor(1);
    EXPECT_EQ(d->getStage(), nullptr);
    EXPECT_EQ(d->getCaptureListeners().size, 1);  // only the bring-to-front listener stays
}

TEST_F(WindowTest, DialogTouchesAreCancelledWhileFadingOutUntilShownAgain) {
    auto d = dialog();
    auto yes = make<TextButton>(String(u"Y"), buttonStyle());
    d->button(yes, make<Word>("yes"));
    d->show(stage.get(), nullptr);
    d->hide();
    clickActor(yes.get());
    EXPECT_TRUE(d->results.empty());
    stage->act(0.1f);
    // Shown again during the fade: the fade stops and touches work.
    d->show(stage.get(), nullptr);
    stage->act(1);
    EXPECT_EQ(d->getStage(), stage.get());
    clickActor(yes.get());
    EXPECT_EQ(d->results, std::vector<std::string>{"yes"});
}

TEST_F(WindowTest, DialogKeyClosesOneFrameLater) {
    auto d = dialog();
    d->key(66, make<Word>("enter"));
    d->show(stage.get(), nullptr);
    EXPECT_EQ(stage->getKeyboardFocus(), d.get());
    EXPECT_TRUE(stage->keyDown(66));  // the modal window consumes it, the key listener does not
    EXPECT_TRUE(d->results.empty());
    stage->keyDown(62);  // another key: nothing
    sceneHarness().step();
    EXPECT_EQ(d->results, std::vector<std::string>{"enter"});
    actFor(1);
    EXPECT_EQ(d->getStage(), nullptr);
}

TEST_F(WindowTest, DialogGivesTheFocusBackAndKeepsItWhileOpen) {
    auto field = addActor(0, 0, 10, 10, u"field");
    auto other = addActor(20, 0, 10, 10, u"other");
    stage->setKeyboardFocus(field.get());
    stage->setScrollFocus(field.get());
    auto d = dialog();
    d->show(stage.get(), nullptr);
    EXPECT_EQ(stage->getKeyboardFocus(), d.get());
    EXPECT_EQ(stage->getScrollFocus(), d.get());

    // Focus may not leave a modal top-most dialog, except back to the previous holder.
    stage->setKeyboardFocus(other.get());
    EXPECT_EQ(stage->getKeyboardFocus(), d.get());
    stage->setScrollFocus(other.get());
    EXPECT_EQ(stage->getScrollFocus(), d.get());
    auto inside = make<ColorActor>();
    d->getContentTable()->add(inside);
    stage->setKeyboardFocus(inside.get());
    EXPECT_EQ(stage->getKeyboardFocus(), inside.get());
    stage->setKeyboardFocus(d.get());

    d->hide(nullptr);
    EXPECT_EQ(d->getStage(), nullptr);
    EXPECT_EQ(stage->getKeyboardFocus(), field.get());
    EXPECT_EQ(stage->getScrollFocus(), field.get());

    // The previous holder left the stage: the focus goes to none.
    d->show(stage.get(), nullptr);
    field->remove();
    d->hide(nullptr);
    EXPECT_EQ(stage->getKeyboardFocus(), nullptr);
    EXPECT_EQ(stage->getScrollFocus(), nullptr);

    // Not top-most: the focus may go elsewhere.
    d->show(stage.get(), nullptr);
    other->toFront();
    stage->setKeyboardFocus(other.get());
    EXPECT_EQ(stage->getKeyboardFocus(), other.get());
    d->hide(nullptr);
    EXPECT_EQ(stage->getKeyboardFocus(), other.get());  // focus not inside the dialog stays
}

TEST_F(WindowTest, DialogTextAndButtonsNeedASkin) {
    auto d = dialog();
    EXPECT_THROW(d->text(String(u"hello")), StateError);
    EXPECT_THROW(d->button(String(u"ok")), StateError);
    d->text(String(u"hello"), make<ui::Label::LabelStyle>(font, graphics::Color(1, 1, 1, 1)));
    d->button(String(u"ok"), make<Word>("ok"), buttonStyle());
    EXPECT_EQ(d->getContentTable()->getCells().size, 1);
    EXPECT_EQ(d->getButtonTable()->getCells().size, 1);

    auto skin = make<ui::Skin>();
    skin->add(String(u"default"), style);
    skin->add(String(u"default"), make<ui::Label::LabelStyle>(font, graphics::Color(1, 1, 1, 1)));
    skin->add(String(u"default"), buttonStyle());
    auto skinned = make<RecordingDialog>(String(u"Ask"), skin);
    skinned->text(String(u"hello")).button(String(u"ok"), make<Word>("ok"));
    skinned->show(stage.get(), nullptr);
    clickActor(skinned->getButtonTable()->getChild(0));
    EXPECT_EQ(skinned->results, std::vector<std::string>{"ok"});
}

}  // namespace
}  // namespace ruv::test::test_window_dialog
