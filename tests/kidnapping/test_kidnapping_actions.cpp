// Fades of the map's children and the arrow blink, driven frame by frame.

#include "engine/graphics/Color.h"
#include "engine/scene2d/Actor.h"
#include "games/kidnapping/actions/FadeActions.h"

#include <gtest/gtest.h>

namespace velmoria::games::kidnapping::actions {
namespace {

using ruv::scene2d::Actor;

// The faded child is whatever the test names.
Actor* child = nullptr;
class ChildFade : public SubActorFadeAction {
protected:
    Actor* getTargetActor(Actor*) override { return child; }
};

struct Frame { float time; float alpha; bool visible; };
struct Case {
    const char* name;
    bool startVisible;
    float endAlpha;
    std::vector<Frame> frames;  // after each given total time
    float doneAt;
};

TEST(KidnappingFades, HiddenTargetsStayHiddenAndFadesRunTheirDuration) {
    const Case cases[] = {
        {"out of a hidden target", false, 0.0f, {{0.1f, 0.0f, false}, {0.3f, 0.0f, false}, {0.5f, 0.0f, false}}, 0.5f},
        {"in on a hidden target", false, 1.0f, {{0.1f, 0.2f, true}, {0.25f, 0.5f, true}, {0.5f, 1.0f, true}}, 0.5f},
        {"in on a visible target", true, 1.0f, {{0.1f, 1.0f, true}, {0.5f, 1.0f, true}}, 0.5f},
        {"out of a visible target", true, 0.0f, {{0.25f, 0.5f, true}, {0.5f, 0.0f, false}}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = ruv::make<Actor>();
        auto target = ruv::make<Actor>();
        child = target.get();
        target->setSize(10, 10);
        target->setVisible(c.startVisible);
        target->getColor().a = 0.7f;
        auto fade = SubActorFadeAction::getFade<ChildFade>(SubActorFadeAction::DEFAULT_DURATION, c.endAlpha);
        map->addAction(fade);
        float time = 0.0f;
        for (const auto& f : c.frames) {
            const float delta = f.time - time;
            time = f.time;
            map->act(delta);
            EXPECT_NEAR(target->getColor().a, f.alpha, 1e-4f) << f.time;
            EXPECT_EQ(target->isVisible(), f.visible) << f.time;
            EXPECT_EQ(target->hit(5, 5, true) != nullptr, f.visible) << f.time;
        }
        EXPECT_EQ(map->getActions().size, 0) << "done at " << c.doneAt;
        child = nullptr;
    }
}

TEST(KidnappingFades, BlinkGoesOutAndBackInFourTenths) {
    auto arrow = ruv::make<Actor>();
    auto map = ruv::make<Actor>();
    map->addAction(ruv::make<BlinkAction>(arrow.get()));
    map->act(0.2f);
    EXPECT_NEAR(arrow->getColor().a, 0.0f, 1e-4f);
    EXPECT_EQ(map->getActions().size, 1);
    map->act(0.1f);
    EXPECT_NEAR(arrow->getColor().a, 0.5f, 1e-4f);
    map->act(0.1f);
    EXPECT_NEAR(arrow->getColor().a, 1.0f, 1e-4f);
    EXPECT_EQ(map->getActions().size, 0);
    EXPECT_NEAR(map->getColor().a, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace velmoria::games::kidnapping::actions
