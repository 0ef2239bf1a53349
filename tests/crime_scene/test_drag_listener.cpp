// A map object's touches through a real stage: taps show it enlarged, the eleventh
// drag event makes a drag, and a second finger on a held object changes nothing.
#include "games/crime_scene/CrimeSceneHost.h"
#include "games/crime_scene/actions/CrimeSceneDragListener.h"
#include "games/crime_scene/actions/GameObject.h"
#include "games/crime_scene/gameobject/GameObjectType.h"

#include "engine/math/Vector2.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/utils/lang/Numbers.h"
#include "tests/crime_scene/bonus_assets_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace velmoria::crime_scene;
using ruv::scene2d::Stage;

struct RecordingHost : CrimeSceneHost {
    std::vector<std::string> calls;
    void resolveClickOnGameObject(GameObject*, float, float) override { calls.push_back("take"); }
    void highlightGameObject(GameObject*) override { calls.push_back("highlight"); }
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
        object = ruv::make<GameObject>(GameObjectType::BOOK_BROWSE, velmoria::ui::Position(10, 10));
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
    for (const Case& c : {Case{0, false, {"take", "highlight"}}, Case{10, false, {"take", "highlight"}},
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
    EXPECT_EQ(s.host.calls, (std::vector<std::string>{"take", "take", "highlight"}));
}

}  // namespace
