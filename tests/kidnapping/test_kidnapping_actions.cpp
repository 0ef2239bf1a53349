// Fades of the map's children and the arrow blink, driven frame by frame.

#include "engine/graphics/Color.h"
#include "engine/scene2d/Actor.h"
#include "games/kidnapping/actions/ArrowMusicAction.h"
#include "games/kidnapping/actions/FadeActions.h"
#include "tests/kidnapping/TestMusic.h"

#include <gtest/gtest.h>

namespace velmoria::games::kidnapping::actions::test_kidnapping_actions {
namespace {

using ruv::scene2d::Actor;

// The faded child is whatever the test names.
Actor* child = nullptr;
// The fade is added to the map but changes the actor returned here, so child must be set before
// the map acts.
class ChildFade : public SubActorFadeAction {
protected:
    Actor* getTargetActor(Actor*) override { return child; }
};

// time is the total since the fade began, not the length of the frame.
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
        // A leftover alpha that must not become the fade's starting point: fading in a hidden
        // target for 0.1 of 0.5 s gives 0.2, not a value between 0.7 and 1.
        target->getColor().a = 0.7f;
        auto fade = SubActorFadeAction::getFade<ChildFade>(SubActorFadeAction::DEFAULT_DURATION, c.endAlpha);
        map->addAction(fade);
        float time = 0.0f;
        for (const auto& f : c.frames) {
            // Totals become steps: 0.1 and then 0.25 make frames of 0.1 and 0.15 s.
            const float delta = f.time - time;
            time = f.time;
            map->act(delta);
            EXPECT_NEAR(target->getColor().a, f.alpha, 1e-4f) << f.time;
            EXPECT_EQ(target->isVisible(), f.visible) << f.time;
            // A hidden target must let touches through, even at the point (5, 5) inside its 10 by
            // 10 area.
            EXPECT_EQ(target->hit(5, 5, true) != nullptr, f.visible) << f.time;
        }
        // The last frame of each case falls on doneAt, so the action must have removed itself by
        // now; doneAt itself only labels the failure.
        EXPECT_EQ(map->getActions().size, 0) << "done at " << c.doneAt;
        // The target dies with this turn of the loop, and the global pointer must not outlive it.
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
    // 0.3 s is half-way through the way back, which runs from 0.2 to 0.4 s.
    EXPECT_NEAR(arrow->getColor().a, 0.5f, 1e-4f);
    map->act(0.1f);
    EXPECT_NEAR(arrow->getColor().a, 1.0f, 1e-4f);
    EXPECT_EQ(map->getActions().size, 0);
    // The map only runs the action; its own alpha stays untouched.
    EXPECT_NEAR(map->getColor().a, 1.0f, 1e-4f);
}

using TimedMusic = testing::TestMusic;

TEST(KidnappingArrowSounds, EachArrowBlinksThroughItsSoundAndTheSilenceAround) {
    constexpr float frame = 1.0f / 60.0f;
    std::vector<ruv::Ref<TimedMusic>> musics{ruv::make<TimedMusic>(1.5f), ruv::make<TimedMusic>(0.3f)};
    std::vector<ruv::Ref<Actor>> arrows{ruv::make<Actor>(), ruv::make<Actor>()};
    const std::vector<ruv::Ref<ruv::backend::Music>> sounds{musics[0], musics[1]};
    std::vector<Actor*> targets{arrows[0].get(), arrows[1].get()};
    auto map = ruv::make<Actor>();
    map->addAction(ArrowMusicAction::arrowSequence(sounds, targets));
    float time = 0.0f, firstStarted = -1.0f, secondStarted = -1.0f, firstEnded = -1.0f;
    int dips = 0;
    bool wasDark = false;
    // The limit of 20 s ends the loop if the sequence never finishes.
    while (map->getActions().size > 0 && time < 20.0f) {
        map->act(frame);
        time += frame;
        // Sounds move on after the map has acted, so one started in this frame has already played
        // for a frame.
        for (auto& m : musics) m->advance(frame);
        if (firstStarted < 0 && musics[0]->plays > 0) firstStarted = time;
        if (secondStarted < 0 && musics[1]->plays > 0) secondStarted = time;
        // The second arrow starts blinking in the frame after the first action ended.
        if (firstEnded < 0 && arrows[1]->getColor().a < 1.0f) firstEnded = time - frame;
        const bool dark = arrows[0]->getColor().a < 0.5f;
        // Counts entries into the dark, not dark frames, so one blink adds one however many frames
        // it lasts.
        if (dark && !wasDark && firstEnded < 0) ++dips;
        wasDark = dark;
    }
    EXPECT_EQ(musics[0]->plays, 1);
    EXPECT_EQ(musics[1]->plays, 1);
    EXPECT_NEAR(firstStarted, 1.0f, 2 * frame);
    // 1 + 1.5 + 1 s of sound side, ended with the ninth blink.
    EXPECT_GE(firstEnded, 3.6f - frame);
    EXPECT_LE(firstEnded, 3.7f);
    // 3.5 s of sound and silence hold 8.75 blinks of 0.4 s; the ninth is finished, which gives 3.6
    // s.
    EXPECT_EQ(dips, 9);
    EXPECT_NEAR(arrows[0]->getColor().a, 1.0f, 1e-4f);
    EXPECT_NEAR(arrows[1]->getColor().a, 1.0f, 1e-4f);
    // The second: 1 s silence, 0.3 s, 1 s silence, up to the end of its sixth blink: 2.4 s.
    EXPECT_NEAR(secondStarted - firstEnded, 1.0f, 3 * frame);
    // Likewise 2.3 s hold 5.75 blinks, rounded up to six.
    EXPECT_NEAR(time - firstEnded, 2.4f, 0.1f);
}

}  // namespace
}  // namespace velmoria::games::kidnapping::actions::test_kidnapping_actions
