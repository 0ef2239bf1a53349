#pragma once
// Frames and fingers for the tests that drive the whole product on the headless
// harness (the tour, the main road): the frame loop with its bounded waits, and
// touches on the view where a child's finger goes. A finger reaches an actor only
// where the view shows it and nothing above it (a menu, a dialog, a dimmer of the
// application's stage over a screen's actor) takes the touch first.
//
// The application can end under a test: SDL turns SIGINT and SIGTERM into a quit
// event, and a quit terminates the application and disposes its stage. A wait then
// ends at once, failing the test once with that reason, instead of stepping a
// disposed product.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "platform/input/Input.h"
#include "tests/support/ButtonSearch.h"
#include "tests/support/WaitBudget.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velmoria::test {

class ProductFingers {
public:
    std::unique_ptr<ruv::backend::HeadlessHarness> harness;

    // ---- frames ------------------------------------------------------------------

    // The product runs at 30 frames a second here, a tablet's lower rate (two of the
    // harness's frames): the game time a wait needs in half the frames. The stage takes
    // at most 1/30 s from a frame, so its actions still get all the time the clock moves.
    static constexpr int64_t FRAME_NANOS = 2 * 16666667;

    // Whether the application still runs (its stage comes with the first frame).
    bool running() const { return harness && harness->isRunning(); }
    // Whether the screen being shown is still loading: that runs on worker threads in
    // real time, and a frame spun meanwhile only takes their core.
    static bool screenLoading() {
        auto* screen = dynamic_cast<framework::AbstractVelmoriaScreen*>(app::VelmoriaApplication::getActualScreen().get());
        return screen && screen->isLoadingStarted() && !screen->isLoadingComplete() && !screen->isLoadingFailed();
    }
    // Runs of frames and waits are rasterized one frame in WAIT_DRAWS_EVERY, and each ends
    // on a rasterized frame, which pixel checks read.
    void stepOnce(bool drawn = true) {
        if (!running()) return;
        // The frames a wait's check steps (a finger tapping what it waited for) are the
        // wait's own: undrawn like them, the wait still ending on a drawn one.
        if (checking_ > 0) drawn = false;
        lastFrameDrawn_ = drawn;
        framesDrawn_ += drawn;
        if (drawn)
            harness->step();
        else
            harness->stepUndrawn();
        // A drawn frame rests, and so does any while a screen loads: the drawn ones give
        // the other threads their time, and the waits have their real time besides
        // (WaitBudget).
        if (drawn || screenLoading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // That many frames, the last one drawn.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) stepOnce(i == frames - 1 || i % WAIT_DRAWS_EVERY == WAIT_DRAWS_EVERY - 1);
    }
    // Frames until done, within the frames and the real time a test wait gets: loading
    // runs on worker threads, which a busy machine slows down. False at once when the
    // application ended; done is never asked then. The wait ends on a drawn frame.
    bool stepUntil(const std::function<bool()>& done, int frames) {
        const WaitBudget budget(frames);
        bool reached = false;
        for (int i = 0; budget.allows(i); ++i) {
            if (!stillRunning()) return false;
            if ((reached = check(done))) break;
            stepOnce(i % WAIT_DRAWS_EVERY == WAIT_DRAWS_EVERY - 1);
        }
        if (!lastFrameDrawn_) stepOnce();
        if (!reached && stillRunning()) {
            reached = check(done);
            if (!lastFrameDrawn_) stepOnce();
        }
        return stillRunning() && reached;
    }

private:
    bool check(const std::function<bool()>& done) {
        ++checking_;
        try {
            const bool reached = done();
            --checking_;
            return reached;
        } catch (...) {
            --checking_;
            throw;
        }
    }
    int checking_ = 0;  // waits whose check is running
    bool lastFrameDrawn_ = true;
    int64_t framesDrawn_ = 0;

public:
    // Whether the last frame stepped was rasterized, and how many were.
    bool lastFrameDrawn() const { return lastFrameDrawn_; }
    int64_t framesDrawn() const { return framesDrawn_; }

    // ---- where things are ----------------------------------------------------------

    static ruv::scene2d::Stage* applicationStage() { return app::VelmoriaApplication::getStage(); }
    static ruv::scene2d::Stage* screenStage() {
        auto screen = app::VelmoriaApplication::getActualScreen();
        return screen ? screen->getStage() : nullptr;
    }
    // A named actor on the application's stage (menus, dialogs), else on the screen's.
    static ruv::scene2d::Actor* named(const ruv::String& name) {
        if (ruv::scene2d::Stage* stage = applicationStage())
            if (auto* a = stage->getRoot()->findActor(name)) return a;
        if (ruv::scene2d::Stage* stage = screenStage()) return stage->getRoot()->findActor(name);
        return nullptr;
    }
    // Where a point of the actor (its own coordinates) is on the view, in points.
    static ruv::math::Vector2 onView(ruv::scene2d::Actor& actor, float x, float y) {
        ruv::math::Vector2 p(x, y);
        actor.localToStageCoordinates(p);
        actor.getStage()->stageToScreenCoordinates(p);
        return p;
    }
    // Whether a point of the stage is on the view.
    static bool visible(ruv::scene2d::Stage& stage, float x, float y) {
        ruv::math::Vector2 p(x, y);
        stage.stageToScreenCoordinates(p);
        return onTheView(p);
    }
    // The middle, in view coordinates, of an office object's spots of the office's click
    // map that the view shows and `keep` takes (a stage point); none when none is shown.
    // The office's listener sits on the group that holds its picture.
    template <class Office, class Object, class Keep>
    static std::optional<ruv::math::Vector2> officeObjectOnView(Office& office, Object object, Keep keep) {
        ruv::scene2d::Actor* picture = office.getWrapperGroup();
        if (!picture || !screenStage()) return std::nullopt;
        const float sw = office.getSceneWidth(), sh = office.getSceneOuterHeight();
        float sx = 0, sy = 0;
        int n = 0;
        for (float y = 0; y < sh; y += sh / 60)
            for (float x = 0; x < sw; x += sw / 60) {
                ruv::math::Vector2 p(x, y);
                picture->localToStageCoordinates(p);
                if (office.getTouchedObject(x, y) != object || !visible(*screenStage(), p.x, p.y) || !keep(p)) continue;
                sx += p.x;
                sy += p.y;
                ++n;
            }
        if (n == 0) return std::nullopt;
        ruv::math::Vector2 p(sx / float(n), sy / float(n));
        screenStage()->stageToScreenCoordinates(p);
        return p;
    }
    static bool onTheView(const ruv::math::Vector2& p) {
        auto* g = ruv::backend::Ruv::graphics;
        return p.x >= 1 && p.y >= 1 && p.x < float(g->getWidth()) - 1 && p.y < float(g->getHeight()) - 1;
    }
    // What of the application's stage (a menu, a dialog, a dimmer) a finger at that
    // point of the view meets; null where the screen below gets the touch.
    static ruv::scene2d::Actor* applicationActorAt(const ruv::math::Vector2& view) {
        ruv::scene2d::Stage* stage = applicationStage();
        if (!stage) return nullptr;
        ruv::math::Vector2 p = view;
        stage->screenToStageCoordinates(p);
        return stage->hit(p.x, p.y, true);
    }
    // Whether a finger at that point of the actor (its own coordinates) reaches it: the
    // point is on the view, its own stage hits the actor or one of its children there,
    // and for a screen's actor nothing of the application's stage lies above it. With
    // `whereItLands` the hit is tested where the finger lands: the input truncates a touch
    // to whole points of the view, so a point whose own hit is the actor may land on a
    // neighbour over its edge (a crime scene's object under another's corner gave the
    // other's card so).
    static bool reaches(ruv::scene2d::Actor& actor, float x, float y, bool whereItLands = false) {
        ruv::scene2d::Stage* stage = actor.getStage();
        if (!stage) return false;
        ruv::math::Vector2 c(x, y);
        actor.localToStageCoordinates(c);
        if (!visible(*stage, c.x, c.y)) return false;
        ruv::math::Vector2 view = c;
        stage->stageToScreenCoordinates(view);
        ruv::math::Vector2 landed = c;
        if (whereItLands) {
            view.set(std::trunc(view.x), std::trunc(view.y));
            landed = view;
            stage->screenToStageCoordinates(landed);
        }
        bool hit = false;
        for (auto* a = stage->hit(landed.x, landed.y, true); a && !hit; a = a->getParent()) hit = a == &actor;
        if (!hit) return false;
        if (stage == applicationStage()) return true;
        return applicationActorAt(view) == nullptr;
    }
    // The box a finger aims into (the actor's own coordinates: left, bottom, right, top):
    // the actor's size, or for a group of no size of its own (a protocol card, whose
    // picture is its child) the box of its visible children, else its one point.
    static std::array<float, 4> aimBox(ruv::scene2d::Actor& actor) {
        std::array<float, 4> box{0, 0, actor.getWidth(), actor.getHeight()};
        auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor);
        if ((box[2] > 0 && box[3] > 0) || !group) return box;
        bool any = false;
        auto& children = group->getChildren();
        for (int32_t i = 0; i < children.size; ++i) {
            ruv::scene2d::Actor& child = *children.get(i);
            if (!child.isVisible() || child.getWidth() <= 0 || child.getHeight() <= 0) continue;
            for (ruv::math::Vector2 p : {ruv::math::Vector2(0, 0), ruv::math::Vector2(child.getWidth(), child.getHeight())}) {
                child.localToParentCoordinates(p);
                box = any ? std::array<float, 4>{std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x),
                                                 std::max(box[3], p.y)}
                          : std::array<float, 4>{p.x, p.y, p.x, p.y};
                any = true;
            }
        }
        return box;
    }
    // Where a finger reaches the actor (its own coordinates): the middle of its aimBox,
    // else the point nearest the middle of a grid over it; none when the view shows none
    // of it or something else covers all of it.
    static std::optional<ruv::math::Vector2> reachPoint(ruv::scene2d::Actor& actor, bool whereItLands = false) {
        const auto [left, bottom, right, top] = aimBox(actor);
        const float w = right - left, h = top - bottom, mx = left + w / 2, my = bottom + h / 2;
        if (reaches(actor, mx, my, whereItLands)) return ruv::math::Vector2(mx, my);
        std::optional<ruv::math::Vector2> best;
        float bestDistance = 0;
        constexpr int N = 16;
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) {
                const float x = left + w * (float(i) + 0.5f) / N, y = bottom + h * (float(j) + 0.5f) / N;
                const float d = (x - mx) * (x - mx) + (y - my) * (y - my);
                if ((!best || d < bestDistance) && reaches(actor, x, y, whereItLands)) {
                    best = ruv::math::Vector2(x, y);
                    bestDistance = d;
                }
            }
        return best;
    }
    static bool reachable(ruv::scene2d::Actor& actor) { return reachPoint(actor).has_value(); }

    // What covers the screen being shown: the application's actor a finger meets at a
    // point of the middle of the view (a grid over its middle three fifths), else
    // null. A menu left open, a dialog or the dimmer under them shows here.
    static ruv::scene2d::Actor* coverOfScreen() {
        auto* g = ruv::backend::Ruv::graphics;
        const float w = float(g->getWidth()), h = float(g->getHeight());
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                if (auto* a = applicationActorAt(ruv::math::Vector2(w * (0.2f + 0.2f * float(i)),
                                                                    h * (0.2f + 0.2f * float(j)))))
                    return a;
        return nullptr;
    }
    // The actor and its named parents, for a message.
    static std::string describe(ruv::scene2d::Actor* actor) {
        std::string out;
        for (auto* a = actor; a; a = a->getParent())
            if (!a->getName().isEmpty() || a == actor)
                out += (out.empty() ? "" : " in ") + a->getClass().getName().toUtf8() +
                       (a->getName().isEmpty() ? "" : " \"" + a->getName().toUtf8() + "\"");
        return out.empty() ? "nothing" : out;
    }

    // ---- fingers -----------------------------------------------------------------

    // A finger on the glass at a point of the view: down, held a frame, up.
    void tapView(const ruv::math::Vector2& p) {
        harness->touch(platform::input::TouchPhase::Began, p.x, p.y);
        stepOnce();
        harness->touch(platform::input::TouchPhase::Ended, p.x, p.y);
        stepOnce();
    }
    // A finger on the actor where it can be reached (its middle where that serves).
    void tap(ruv::scene2d::Actor& actor) {
        const auto local = reachPoint(actor);
        tapView(onView(actor, local ? local->x : actor.getWidth() / 2, local ? local->y : actor.getHeight() / 2));
    }
    // Waits until the named actor stands still within reach (a finger meets a row that
    // slides in where it is, not where it was), then taps it.
    bool tapNamed(const ruv::String& name, int frames = 600) {
        ruv::scene2d::Actor* a = nullptr;
        test::StandingWatch watch;
        if (!stepUntil([&] {
                a = named(name);
                return watch.standsInReach(a, a && reachable(*a));
            }, frames))
            return false;
        tap(*a);
        return true;
    }
    // Taps the button of that label on the application's stage, if one is there,
    // enabled and in reach; whether it did.
    bool tapLabelled(const ruv::String& label) {
        ruv::scene2d::Stage* stage = applicationStage();
        if (!stage) return false;
        auto* button = buttonLabelled(*stage->getRoot(), label);
        if (!button || !button->isEnabled() || !reachable(*button)) return false;
        tap(*button);
        return true;
    }
    // A finger sets down on the actor where it reaches it, moves by (dx, dy) stage units
    // over a few frames and lifts.
    void drag(ruv::scene2d::Actor& actor, float dx, float dy) {
        const auto local = reachPoint(actor);
        ASSERT_TRUE(local) << actor.getName().toUtf8() << " is out of a finger's reach";
        ruv::math::Vector2 from(local->x, local->y);
        actor.localToStageCoordinates(from);
        ruv::scene2d::Stage& stage = *actor.getStage();
        constexpr int N = 8;
        for (int i = 0; i <= N; ++i) {
            ruv::math::Vector2 p(from.x + dx * float(i) / N, from.y + dy * float(i) / N);
            stage.stageToScreenCoordinates(p);
            harness->touch(i == 0 ? platform::input::TouchPhase::Began : platform::input::TouchPhase::Moved, p.x, p.y);
            stepOnce();
            if (i == N) {
                harness->touch(platform::input::TouchPhase::Ended, p.x, p.y);
                stepOnce();
            }
        }
    }
    // A finger swipes across the view from right to left at its middle height.
    void swipeLeft() {
        auto* g = ruv::backend::Ruv::graphics;
        const float w = float(g->getWidth()), y = float(g->getHeight()) / 2;
        constexpr int N = 8;
        for (int i = 0; i <= N; ++i) {
            const float x = w * (0.8f - 0.6f * float(i) / N);
            harness->touch(i == 0 ? platform::input::TouchPhase::Began : platform::input::TouchPhase::Moved, x, y);
            stepOnce();
            if (i == N) harness->touch(platform::input::TouchPhase::Ended, x, y);
        }
        step(30);
    }
    // Letters typed as the system delivers them: a key press with its text, which the
    // open on-screen keyboard's field passes on to the focused text field.
    void type(const std::u16string& text) {
        for (char16_t c : text) {
            ASSERT_TRUE(c < 128 && std::isalpha(int(c))) << "only plain letters have keys here";
            const int32_t usage = 0x04 + (std::tolower(int(c)) - 'a');
            harness->keyDown(usage, std::string(1, char(c)));
            stepOnce();
            harness->keyUp(usage);
            stepOnce();
        }
    }
    // A finger drawn along the points given (the actor's own coordinates).
    void stroke(ruv::scene2d::Actor& actor, const std::vector<ruv::math::Vector2>& points) {
        for (size_t i = 0; i < points.size(); ++i) {
            const auto p = onView(actor, points[i].x, points[i].y);
            const auto phase = i == 0 ? platform::input::TouchPhase::Began
                               : i + 1 == points.size() ? platform::input::TouchPhase::Ended
                                                        : platform::input::TouchPhase::Moved;
            harness->touch(phase, p.x, p.y);
            stepOnce();
        }
    }

    // ---- reading the scene --------------------------------------------------------

    static void buttonsIn(ruv::scene2d::Actor& root, std::vector<ui::StandardVelmoriaButton*>& out) {
        if (auto* button = dynamic_cast<ui::StandardVelmoriaButton*>(&root)) out.push_back(button);
        if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&root))
            for (int32_t i = 0; i < group->getChildren().size; i++) buttonsIn(*group->getChildren().get(i), out);
    }
    // The named actors under this one, indented, to standard error.
    static void dump(ruv::scene2d::Actor& actor, int depth = 0) {
        if (!actor.getName().isEmpty())
            std::cerr << std::string(size_t(depth) * 2, ' ') << actor.getName().toUtf8() << " ("
                      << actor.getClass().getName().toUtf8() << ")" << (actor.isVisible() ? "" : " hidden") << "\n";
        if (auto* g = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < g->getChildren().size; ++i) dump(*g->getChildren().get(i), depth + 1);
    }

private:
    bool stillRunning() {
        if (running()) return true;
        if (!endReported_) {
            endReported_ = true;
            ADD_FAILURE() << "the application ended (a quit: a signal, or the product's own exit) while a test waited";
        }
        return false;
    }
    bool endReported_ = false;
};

}  // namespace velmoria::test
