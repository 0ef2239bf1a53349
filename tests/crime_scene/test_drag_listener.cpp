// A map object's touches through a real stage: taps show it enlarged, a finger gone past
// the tap square or the eleventh drag event makes a drag, and a second finger on a held
// object changes nothing.
#include "games/crime_scene/CrimeSceneHost.h"
#include "games/crime_scene/actions/CrimeSceneAction.h"
#include "games/crime_scene/actions/CrimeSceneDragListener.h"
#include "games/crime_scene/actions/DesktopCrimeSceneDragListener.h"
#include "games/crime_scene/actions/GameObject.h"
#include "games/crime_scene/gameobject/GameObjectType.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/utils/lang/Numbers.h"
#include "games/crime_scene/actions/DesktopCrimeSceneAction.h"
#include "tests/crime_scene/bonus_assets_support.h"
#include "tests/crime_scene/device_kind_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test_drag_listener {

namespace {

using namespace velmoria::crime_scene;
using ruv::scene2d::Stage;

// Records the game's object operations; a strip of `capacity` slots.
struct RecordingHost : CrimeSceneHost {
    std::vector<std::string> calls;
    std::vector<int32_t> strip;
    size_t capacity = 3;
    GameObject* held = nullptr;
    void resolveClickOnGameObject(GameObject*, float, float) override { calls.push_back("take"); }
    void highlightGameObject(GameObject* o) override {
        calls.push_back("highlight " + o->getGameObjectType().name().toUtf8());
    }
    void triggerScenarioStep(const char16_t* step) override { calls.push_back(ruv::String(step).toUtf8()); }
    ruv::Ref<GameObject> createGameObject(const GameObjectType& type) override {
        return ruv::make<GameObject>(this, type, velmoria::ui::Position(0, 0));
    }
    void addGameObject(const ruv::Ref<GameObject>& o) override {
        calls.push_back("map " + o->getGameObjectType().name().toUtf8());
    }
    GameObject* getHighlightedGameObject() override { return held; }
    void setDimmerVisible(bool visible) override { calls.push_back(visible ? "dim" : "undim"); }
    bool isActionAdded(int32_t n) override { return std::find(strip.begin(), strip.end(), n) != strip.end(); }
    void addCardToStrip(const GameObjectType& type, int32_t slot) override {
        if (isStripFull()) return;
        strip.push_back(type.getActionNumber());
        calls.push_back("card " + type.name().toUtf8() + " at " + std::to_string(slot));
    }
    bool isStripFull() override { return strip.size() >= capacity; }
    void setStartButtonEnabled(bool enabled) override { calls.push_back(enabled ? "start on" : "start off"); }
    void setHighlightedGameObject(const ruv::Ref<GameObject>& o) override {
        held = o.get();
        calls.push_back("held " + o->getGameObjectType().name().toUtf8());
    }
    void addGameObjectToStrip(GameObject* o) override {
        calls.push_back("to strip " + o->getGameObjectType().name().toUtf8());
    }
    void resetHighLightLayer() override { calls.push_back("reset layer"); }
};

struct Scene {
    RecordingHost host;
    std::unique_ptr<Stage> stage;
    ruv::Ref<GameObject> object;
    ruv::Ref<CrimeSceneDragListener> listener;

    explicit Scene(bool desktop = false) {
        crime_scene_test::glHarness();
        stage = std::make_unique<Stage>(ruv::make<ruv::scene2d::viewport::ScalingViewport>(
            ruv::scene2d::utils::Scaling::stretch, 320, 240));
        object = ruv::make<GameObject>(&host, GameObjectType::BOOK_BROWSE, velmoria::ui::Position(10, 10));
        object->setBounds(50, 50, 100, 100);
        if (desktop)
            listener = ruv::make<DesktopCrimeSceneDragListener>(&host, object.get());
        else
            listener = ruv::make<CrimeSceneDragListener>(&host, object.get());
        object->addListener(listener);
        stage->addActor(object);
    }
    ~Scene() {
        stage->dispose();
        stage.reset();
    }
    ruv::math::Vector2 screen(float x, float y) {
        ruv::math::Vector2 v(x, y);
        stage->stageToScreenCoordinates(v);
        return v;
    }
    void down(int pointer, float x = 100, float y = 100, int button = 0) {
        auto v = screen(x, y);
        stage->touchDown(ruv::num::round(v.x), ruv::num::round(v.y), pointer, button);
    }
    // Frames of the fake clock (1/60 s each); the engine timer's due steps run in them.
    static void frames(int n) {
        for (int i = 0; i < n; i++) crime_scene_test::glHarness().step();
    }
    void drag(int pointer, float x, float y) {
        auto v = screen(x, y);
        stage->touchDragged(ruv::num::round(v.x), ruv::num::round(v.y), pointer);
    }
    void up(int pointer, float x = 100, float y = 100) {
        auto v = screen(x, y);
        stage->touchUp(ruv::num::round(v.x), ruv::num::round(v.y), pointer, 0);
    }
};

// What a press is comes from how far its finger went and from how many drag events it
// had: no farther than the tap square (14 units either way) and ten events or fewer is a
// tap, which shows the object enlarged; farther, or an eleventh event, is a drag. Before,
// only the events counted: a flick of nine events across the screen showed the object.
TEST(CrimeSceneDragListener, ATapIsShortInEventsAndInDistance) {
    using Moves = std::function<void(Scene&)>;
    // `events` moves to the right, the i-th of them `step(i)` units from the press.
    auto moves = [](int events, std::function<float(int)> step) {
        return Moves([events, step](Scene& s) {
            for (int i = 1; i <= events; i++) s.drag(0, 100 + step(i), 100);
        });
    };
    auto trembling = [](int i) { return float(i % 2) * 10; };  // inside the square
    auto flick = [](int i) { return float(i) * 20; };
    struct Case {
        const char* name;
        Moves touch;
        bool drag;
    };
    const Case cases[] = {
        {"no move", moves(0, trembling), false},
        {"ten events inside the square", moves(10, trembling), false},
        {"eleven events inside the square", moves(11, trembling), true},
        {"twenty-five events inside the square", moves(25, trembling), true},
        // This stage's screen has a pixel every 5 units.
        {"one event to 10 units", moves(1, [](int) { return 10.0f; }), false},
        {"one event to 15 units", moves(1, [](int) { return 15.0f; }), true},
        {"a flick of three events", moves(3, flick), true},
        {"a flick of nine events", moves(9, flick), true},
        {"a flick of nine events back to the press", moves(9, [](int i) { return i < 9 ? float(i) * 20 : 0.0f; }), true},
        {"a flick upwards", [](Scene& s) { for (int i = 1; i <= 4; i++) s.drag(0, 100, 100 + float(i) * 15); }, true},
        // A point of the glass, not of the stage: the finger holds still while the view
        // changes under it, and the screen reports its moves where it is.
        {"a still finger through a resize",
         [](Scene& s) {
             const auto glass = s.screen(100, 100);
             s.stage->getViewport()->update(640, 360, true);
             const int32_t x = ruv::num::round(glass.x), y = ruv::num::round(glass.y);
             for (int i = 0; i < 3; i++) s.stage->touchDragged(x, y, 0);
             s.stage->touchUp(x, y, 0, 0);
         },
         false},
        {"a flick through a resize",
         [](Scene& s) {
             s.drag(0, 120, 100);
             s.stage->getViewport()->update(640, 360, true);
             s.drag(0, 160, 100);
             s.drag(0, 200, 100);
         },
         true},
        {"a second finger's flick while the first trembles",
         [](Scene& s) {
             s.drag(0, 105, 100);
             s.down(1, 140, 140);
             for (int i = 1; i <= 5; i++) s.drag(1, 140 + float(i) * 30, 140);
             s.up(1, 290, 140);
             s.drag(0, 100, 100);
         },
         false},
        {"the first finger's flick while a second is held",
         [](Scene& s) {
             s.down(1, 140, 140);
             for (int i = 1; i <= 4; i++) s.drag(0, 100 + float(i) * 25, 100);
         },
         true},
    };
    for (const bool desktop : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (desktop ? ", desktop" : ", mobile"));
            Scene s(desktop);
            s.down(0);
            c.touch(s);
            if (s.listener->getHeldPointer()) {
                EXPECT_EQ(s.object->isDragging(), c.drag);
                s.up(0, 100, 100);
            }
            Scene::frames(20);
            const bool shown = std::count_if(s.host.calls.begin(), s.host.calls.end(), [](const std::string& call) {
                                   return call.rfind("highlight", 0) == 0;
                               }) > 0;
            EXPECT_EQ(shown, !c.drag) << "shown enlarged";
            EXPECT_FALSE(s.object->isDragging());
            EXPECT_EQ(s.listener->getDragDeltaTime(), 0);
            EXPECT_FALSE(s.listener->getHeldPointer()) << "a finger is still held";
        }
}

TEST(CrimeSceneDragListener, ASecondFingerDuringADragIsIgnored) {
    Scene s;
    s.down(0);
    for (int i = 0; i < 5; i++) s.drag(0, 100 + float(i % 2) * 10, 100);
    s.down(1, 120, 120);  // must not take the object a second time
    for (int i = 0; i < 8; i++) s.drag(1, 100 + float(i % 2) * 40, 110);
    EXPECT_FALSE(s.object->isDragging());  // the other finger's moves do not count
    s.up(1, 120, 120);
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"take"});  // its release neither
    for (int i = 0; i < 6; i++) s.drag(0, 100 + float(i % 2) * 10, 100);
    EXPECT_TRUE(s.object->isDragging());
    s.up(0);
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"take"});
    // The next touch is taken again.
    s.down(1);
    s.up(1);
    EXPECT_EQ(s.host.calls, (std::vector<std::string>{"take", "take", "highlight BOOK_BROWSE"}));
}

// Off a mobile device a press takes the object only after 0.15 s: a click shows it
// enlarged a moment later, a double click lays its card at the end of the strip and takes
// nothing, a held press or a drag behaves as on a mobile device; the right button is not
// taken.
TEST(DesktopCrimeSceneDragListener, ClicksDoubleClicksHeldPressesAndDrags) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> touch;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> clicked{"take", "held BOOK_BROWSE", "highlight BOOK_BROWSE"};
    const Case cases[] = {
        {"a click", [](Scene& s) { s.down(0); s.up(0); }, clicked},
        {"a click let go after 0.1 s", [](Scene& s) { s.down(0); Scene::frames(6); s.up(0); }, clicked},
        {"a double click", [](Scene& s) { s.down(0); s.up(0); Scene::frames(3); s.down(0); s.up(0); },
         {"to strip BOOK_BROWSE", "reset layer"}},
        // The first press was held long enough to take the object: the double click lays
        // the card all the same and empties the layer.
        {"a slow double click", [](Scene& s) { s.down(0); Scene::frames(6); s.up(0); Scene::frames(5); s.down(0); s.up(0); },
         {"take", "to strip BOOK_BROWSE", "reset layer"}},
        {"two clicks 0.7 s apart",
         [](Scene& s) { s.down(0); s.up(0); Scene::frames(42); s.down(0); s.up(0); },
         {"take", "held BOOK_BROWSE", "highlight BOOK_BROWSE", "take", "held BOOK_BROWSE", "highlight BOOK_BROWSE"}},
        {"a press held 0.4 s", [](Scene& s) { s.down(0); Scene::frames(24); s.up(0); }, {"take", "highlight BOOK_BROWSE"}},
        {"a drag of eleven moves",
         [](Scene& s) {
             s.down(0);
             for (int i = 0; i < 11; i++) s.drag(0, 100 + float(i % 2) * 20, 100);
             s.up(0);
         },
         {"take"}},
        {"the right button", [](Scene& s) { s.down(0, 100, 100, 1); s.up(0); }, {}},
    };
    for (const Case& c : cases) {
        Scene s(true);
        c.touch(s);
        Scene::frames(20);
        EXPECT_EQ(s.host.calls, c.calls) << c.name;
        EXPECT_FALSE(s.object->isDragging()) << c.name;
        EXPECT_EQ(s.listener->getDragDeltaTime(), 0) << c.name;
    }
}

// A second finger while the first holds the object takes nothing, its moves do not
// count, and its release neither shows the object nor forms a double click with the
// first finger's click.
TEST(DesktopCrimeSceneDragListener, ASecondFingerDuringADragIsIgnored) {
    Scene s(true);
    s.down(0);
    Scene::frames(12);
    for (int i = 0; i < 5; i++) s.drag(0, 100 + float(i % 2) * 10, 100);
    s.down(1, 120, 120);
    Scene::frames(12);
    for (int i = 0; i < 8; i++) s.drag(1, 100 + float(i % 2) * 40, 110);
    EXPECT_FALSE(s.object->isDragging());
    s.up(1, 120, 120);
    Scene::frames(12);
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"take"});
    for (int i = 0; i < 6; i++) s.drag(0, 100 + float(i % 2) * 10, 100);
    EXPECT_TRUE(s.object->isDragging());
    s.up(0);
    Scene::frames(12);
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"take"});
    // A click of each finger in turn, quick as a double click: two clicks of one object.
    s.down(1);
    s.up(1);
    s.down(0);
    s.up(0);
    Scene::frames(12);
    EXPECT_EQ(s.host.calls, (std::vector<std::string>{"take", "to strip BOOK_BROWSE", "reset layer"}));
}

// The stage resized while the object is dragged: the drag goes on under the same finger
// and its release is still a drag.
TEST(DesktopCrimeSceneDragListener, AResizeDuringADragKeepsTheDrag) {
    Scene s(true);
    s.down(0);
    Scene::frames(12);
    for (int i = 0; i < 6; i++) s.drag(0, 100 + float(i % 2) * 20, 100);
    s.stage->getViewport()->update(640, 360, true);
    Scene::frames(2);
    for (int i = 0; i < 6; i++) s.drag(0, 100 + float(i % 2) * 20, 100);
    EXPECT_TRUE(s.object->isDragging());
    EXPECT_EQ(s.listener->getDragDeltaTime(), 12);
    s.up(0);
    Scene::frames(20);
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"take"});
    EXPECT_FALSE(s.object->isDragging());
}

// The card of a map object released: into the strip once per action number, back on
// the map away from it; the start button follows the strip's fullness.
TEST(CrimeSceneGameObject, DroppedCardsLandInTheStripOrGoBackToTheMap) {
    struct StripHost : velmoria::ui::IStripHost {
        ruv::Ref<ruv::graphics::Texture> page;
        ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String&) override {
            return ruv::make<ruv::g2d::TextureRegion>(page);
        }
        ruv::scene2d::Stage* getStage() override { return nullptr; }
        void triggerScenarioStepEvent(const ruv::String&) override {}
    };
    struct Case {
        const char* name;
        std::vector<int32_t> stripBefore;
        int32_t slot;
        std::vector<std::string> calls;
    };
    const int32_t book = GameObjectType::BOOK_BROWSE.getActionNumber();
    const int32_t drum = GameObjectType::DRUM.getActionNumber();
    const int32_t flute = GameObjectType::FLUTE.getActionNumber();
    for (const Case& c : {
             Case{"into a free slot", {}, 0, {"drop down card", "card BOOK_BROWSE at 0", "undim"}},
             Case{"the last free slot", {drum, flute}, 2,
                  {"drop down card", "card BOOK_BROWSE at 2", "start on", "undim"}},
             Case{"a second card of one number", {book}, 1, {"drop down card", "undim"}},
             Case{"away from the strip", {drum}, -1, {"drop down card", "map BOOK_BROWSE", "undim", "start off"}},
             Case{"away from a full strip", {drum, flute, book}, -1, {"drop down card", "map BOOK_BROWSE", "undim"}},
         }) {
        crime_scene_test::glHarness();
        StripHost stripHost;
        stripHost.page = ruv::make<ruv::graphics::Texture>(4, 4, ruv::graphics::Pixmap::Format::RGBA8888);
        RecordingHost host;
        host.strip = c.stripBefore;
        auto object = ruv::make<GameObject>(&host, GameObjectType::BOOK_BROWSE, velmoria::ui::Position(0, 0));
        auto card = ruv::make<velmoria::ui::actionwidget::Action>(ruv::String(u"card"), 0, 100, 0.0f, 0.0f, true,
                                                                 &stripHost, book);
        object->onActionDrop(card.get(), c.slot);
        EXPECT_EQ(host.calls, c.calls) << c.name;
    }
}

// The picture of a map object: the map picture at its natural size at the map spot
// (not the 100 x 100 that the card base sets while being built), only the position of
// a bounds request taking effect, the card picture once touched, and one touch
// handler: its own, which drops the card only after a drag.
TEST(CrimeSceneGameObject, ThePictureKeepsItsNaturalSizeAndTurnsIntoTheCard) {
    struct Pictures : velmoria::ui::IStripHost {
        ruv::Ref<ruv::graphics::Texture> page = ruv::make<ruv::graphics::Texture>(256, 256, ruv::graphics::Pixmap::Format::RGBA8888);
        std::vector<std::string> asked;
        ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& name) override {
            asked.push_back(name.toUtf8());
            // Map pictures 80 x 60, cards 120 x 120.
            const bool card = name.toUtf8().find("actioncards") != std::string::npos;
            return ruv::make<ruv::g2d::TextureRegion>(page, 0, 0, card ? 120 : 80, card ? 120 : 60);
        }
        ruv::scene2d::Stage* getStage() override { return nullptr; }
        void triggerScenarioStepEvent(const ruv::String&) override {}
    };
    crime_scene_test::glHarness();
    Pictures pictures;
    RecordingHost host;
    auto object = ruv::make<GameObject>(nullptr, &host, &pictures, GameObjectType::DRUM, 100,
                                        velmoria::ui::Position(30, 40));
    CrimeSceneAction* picture = object->getAction();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), object.get());
    EXPECT_EQ(pictures.asked.front(), GameObjectType::DRUM.getResource().toUtf8());
    EXPECT_FLOAT_EQ(picture->getWidth(), 80);
    EXPECT_FLOAT_EQ(picture->getHeight(), 60);
    EXPECT_FLOAT_EQ(picture->getX(), 30);
    EXPECT_FLOAT_EQ(picture->getY(), 40);
    EXPECT_EQ(picture->getListeners().size, 1);
    EXPECT_EQ(picture->getTouchable(), ruv::scene2d::Touchable::enabled);
    picture->setBounds(5, 6, 200, 200);
    EXPECT_FLOAT_EQ(picture->getX(), 5);
    EXPECT_FLOAT_EQ(picture->getWidth(), 80);
    object->onActionDrag(picture);
    EXPECT_EQ(pictures.asked.back(), GameObjectType::DRUM.getActionTexturePath().toUtf8());
    EXPECT_FLOAT_EQ(picture->getWidth(), 100);
    EXPECT_FLOAT_EQ(picture->getHeight(), 100);
    // Asked for the large size, the card shows at its natural size.
    picture->setBounds(0, 0, 200, 200);
    EXPECT_FLOAT_EQ(picture->getWidth(), 120);
    EXPECT_FLOAT_EQ(picture->getHeight(), 120);
}

// Through a stage: the card follows the first finger and stays with its object when
// that touch was no drag; a second finger on the card changes nothing.
TEST(CrimeSceneGameObject, TheCardFollowsTheFirstFingerOnly) {
    crime_scene_test::glHarness();
    Scene s;
    struct Pictures : velmoria::ui::IStripHost {
        ruv::Ref<ruv::graphics::Texture> page = ruv::make<ruv::graphics::Texture>(256, 256, ruv::graphics::Pixmap::Format::RGBA8888);
        ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String&) override {
            return ruv::make<ruv::g2d::TextureRegion>(page, 0, 0, 40, 40);
        }
        ruv::scene2d::Stage* getStage() override { return nullptr; }
        void triggerScenarioStepEvent(const ruv::String&) override {}
    } pictures;
    auto object = ruv::make<GameObject>(nullptr, &s.host, &pictures, GameObjectType::DRUM, 100,
                                        velmoria::ui::Position(0, 0));
    object->setPosition(150, 100);
    s.stage->addActor(object);
    CrimeSceneAction* picture = object->getAction();
    s.down(0, 160, 110);
    EXPECT_FLOAT_EQ(picture->getWidth(), 100);
    // The first move centres the grown card under the finger.
    s.drag(0, 160, 110);
    EXPECT_NEAR(picture->getX() + picture->getWidth() / 2, 10, 0.01);
    EXPECT_NEAR(picture->getY() + picture->getHeight() / 2, 10, 0.01);
    s.down(1, 170, 120);
    s.drag(1, 190, 130);
    EXPECT_NEAR(picture->getX() + picture->getWidth() / 2, 10, 0.01);
    s.up(1, 190, 130);
    s.up(0, 160, 110);
    // A tap is no drag: the card stays with its object, nothing dropped.
    EXPECT_EQ(picture->getParent(), object.get());
    EXPECT_EQ(std::count(s.host.calls.begin(), s.host.calls.end(), "drop down card"), 0);
    object->remove();
}


// Off a mobile device (the device kind overridden) an object is built with the desktop
// picture, which a press lifts only after 0.15 s: a click leaves it lying where it is; a
// held press lifts it centred under the finger; a drag released after the lift drops the
// card away from the strip, and one released before it shows the object in the middle
// again. A second finger on a lifted card does not move it.
TEST(DesktopCrimeSceneAction, APressLiftsTheCardOnlyAfterAHold) {
    struct Pictures : velmoria::ui::IStripHost {
        ruv::Ref<ruv::graphics::Texture> page = ruv::make<ruv::graphics::Texture>(256, 256, ruv::graphics::Pixmap::Format::RGBA8888);
        ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String&) override {
            return ruv::make<ruv::g2d::TextureRegion>(page, 0, 0, 40, 40);
        }
        ruv::scene2d::Stage* getStage() override { return nullptr; }
        void triggerScenarioStepEvent(const ruv::String&) override {}
    };
    struct Case {
        const char* name;
        // Returns whether the card was lifted just before the first finger's release.
        std::function<bool(Scene&, DesktopCrimeSceneAction&)> touch;
        bool lifted;
        std::vector<std::string> calls;
        bool cardLeft;
    };
    auto dragRight = [](Scene& s, int moves) {
        for (int i = 1; i <= moves; i++) s.drag(0, 160 + float(i) * 5, 110);
    };
    auto release = [](Scene& s, DesktopCrimeSceneAction& card, float x) {
        const bool lifted = card.isDelayedActionStarted();
        s.up(0, x, 110);
        return lifted;
    };
    const Case cases[] = {
        {"a click", [&](Scene& s, DesktopCrimeSceneAction& card) { s.down(0, 160, 110); return release(s, card, 160); },
         false, {"take", "held DRUM", "highlight DRUM"}, false},
        {"a press held 0.2 s",
         [&](Scene& s, DesktopCrimeSceneAction& card) {
             s.down(0, 160, 110);
             Scene::frames(12);
             return release(s, card, 160);
         },
         true, {"take", "held DRUM", "highlight DRUM"}, false},
        {"a drag after the lift",
         [&](Scene& s, DesktopCrimeSceneAction& card) {
             s.down(0, 160, 110);
             Scene::frames(12);
             dragRight(s, 12);
             Scene::frames(12);
             return release(s, card, 220);
         },
         true, {"take", "drop down card", "map DRUM", "undim", "start off"}, true},
        {"a drag before the lift",
         [&](Scene& s, DesktopCrimeSceneAction& card) {
             s.down(0, 160, 110);
             dragRight(s, 12);
             return release(s, card, 220);
         },
         false, {"held DRUM", "highlight DRUM", "drop down card", "highlight DRUM", "start off", "take"}, false},
        {"a second finger on a lifted card",
         [&](Scene& s, DesktopCrimeSceneAction& card) {
             s.down(0, 160, 110);
             Scene::frames(12);
             const float x = card.getX(), y = card.getY();
             s.down(1, 165, 115);
             s.drag(1, 190, 130);
             Scene::frames(12);
             s.up(1, 190, 130);
             Scene::frames(12);
             EXPECT_FLOAT_EQ(card.getX(), x);
             EXPECT_FLOAT_EQ(card.getY(), y);
             return release(s, card, 160);
         },
         true, {"take", "highlight DRUM"}, false},
    };
    for (const Case& c : cases) {
        crime_scene_test::DeviceKind desktop(false);
        Scene s;
        Pictures pictures;
        auto object = ruv::make<GameObject>(nullptr, &s.host, &pictures, GameObjectType::DRUM, 100,
                                            velmoria::ui::Position(0, 0));
        object->addListener(ruv::make<DesktopCrimeSceneDragListener>(&s.host, object.get()));
        object->setPosition(150, 100);
        s.stage->addActor(object);
        auto* picture = dynamic_cast<DesktopCrimeSceneAction*>(object->getAction());
        ASSERT_NE(picture, nullptr) << c.name;
        ruv::Ref<CrimeSceneAction> card(picture);
        EXPECT_EQ(c.touch(s, *picture), c.lifted) << c.name;
        Scene::frames(20);
        s.stage->act(0);
        EXPECT_FALSE(picture->isDelayedActionStarted()) << c.name;
        EXPECT_EQ(s.host.calls, c.calls) << c.name;
        EXPECT_EQ(picture->getParent() != object.get(), c.cardLeft) << c.name;
        // A lifted card was moved to centre the finger; one never lifted stays at its place.
        if (!c.cardLeft) {
            EXPECT_EQ(picture->getX() != 0 || picture->getY() != 0, c.lifted) << c.name;
        }
        object->remove();
    }
}

}  // namespace

}  // namespace test_drag_listener
