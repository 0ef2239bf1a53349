// A map object's touches through a real stage: taps show it enlarged, the eleventh
// drag event makes a drag, and a second finger on a held object changes nothing.
#include "games/crime_scene/CrimeSceneHost.h"
#include "games/crime_scene/actions/CrimeSceneDragListener.h"
#include "games/crime_scene/actions/GameObject.h"
#include "games/crime_scene/gameobject/GameObjectType.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/utils/lang/Numbers.h"
#include "tests/crime_scene/bonus_assets_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
};

struct Scene {
    RecordingHost host;
    std::unique_ptr<Stage> stage;
    ruv::Ref<GameObject> object;
    ruv::Ref<CrimeSceneDragListener> listener;

    Scene() {
        crime_scene_test::glHarness();
        stage = std::make_unique<Stage>(ruv::make<ruv::scene2d::viewport::ScalingViewport>(
            ruv::scene2d::utils::Scaling::stretch, 320, 240));
        object = ruv::make<GameObject>(&host, GameObjectType::BOOK_BROWSE, velmoria::ui::Position(10, 10));
        object->setBounds(50, 50, 100, 100);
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
    void down(int pointer, float x = 100, float y = 100) {
        auto v = screen(x, y);
        stage->touchDown(ruv::num::round(v.x), ruv::num::round(v.y), pointer, 0);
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

TEST(CrimeSceneDragListener, TheEleventhDragEventMakesADrag) {
    struct Case {
        int dragEvents;
        bool draggingBeforeRelease;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{0, false, {"take", "highlight BOOK_BROWSE"}}, Case{10, false, {"take", "highlight BOOK_BROWSE"}},
                          Case{11, true, {"take"}}, Case{25, true, {"take"}}}) {
        Scene s;
        s.down(0);
        for (int i = 0; i < c.dragEvents; i++) s.drag(0, 100 + float(i % 2) * 20, 100);
        EXPECT_EQ(s.object->isDragging(), c.draggingBeforeRelease) << c.dragEvents;
        s.up(0);
        EXPECT_EQ(s.host.calls, c.calls) << c.dragEvents;
        EXPECT_FALSE(s.object->isDragging()) << c.dragEvents;
        EXPECT_EQ(s.listener->getDragDeltaTime(), 0) << c.dragEvents;
    }
}

TEST(CrimeSceneDragListener, ASecondFingerDuringADragIsIgnored) {
    Scene s;
    s.down(0);
    for (int i = 0; i < 5; i++) s.drag(0, 100 + float(i % 2) * 20, 100);
    s.down(1, 120, 120);  // must not take the object a second time
    for (int i = 0; i < 8; i++) s.drag(1, 100 + float(i % 2) * 20, 110);
    EXPECT_FALSE(s.object->isDragging());  // the other finger's moves do not count
    s.up(1, 120, 120);
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"take"});  // its release neither
    for (int i = 0; i < 6; i++) s.drag(0, 100 + float(i % 2) * 20, 100);
    EXPECT_TRUE(s.object->isDragging());
    s.up(0);
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"take"});
    // The next touch is taken again.
    s.down(1);
    s.up(1);
    EXPECT_EQ(s.host.calls, (std::vector<std::string>{"take", "take", "highlight BOOK_BROWSE"}));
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

}  // namespace
