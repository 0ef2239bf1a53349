#pragma once
// A game's driver on the real screen at every window shape: which difficulty, seed and
// shape each play of a seeds test takes, the window held at a shape for a play, and a
// finger that lands where a child's would (on a whole point of the screen, on the
// screen, through the screen's own input, on the aimed actor's picture and not on what
// covers it), with the size of a point in stage units for checks that must fit the shape.
// Usage: tests/seeds/README.md.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/viewport/Viewport.h"
#include "platform/app/Events.h"
#include "tests/seeds/PlaySeeds.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/TestShare.h"
#include "tests/support/WindowShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace velmoria::test {

// The shapes VELMORIA_SHAPES names ("16:9,phone", or "all"); empty when it names none.
inline std::vector<const WindowShape*> namedShapes() {
    std::vector<const WindowShape*> shapes;
    const char* named = std::getenv("VELMORIA_SHAPES");
    if (!named || !*named) return shapes;
    const std::string list = named;
    if (list == "all") {
        for (const WindowShape& s : WINDOW_SHAPES) shapes.push_back(&s);
        return shapes;
    }
    for (size_t from = 0; from <= list.size();) {
        const size_t comma = std::min(list.find(',', from), list.size());
        const std::string name = list.substr(from, comma - from);
        if (const WindowShape* s = shapeNamed(name)) shapes.push_back(s);
        else ADD_FAILURE() << "VELMORIA_SHAPES names no shape \"" << name << "\" (4:3, 16:9, 2:1, phone, all)";
        from = comma + 1;
    }
    return shapes;
}

// One game of a seeds test: its difficulty, seed and window shape.
struct Play {
    const model::definitions::GameDifficulty* difficulty;
    int64_t seed;
    const WindowShape* shape;
    // "EASY seed 12 at 16:9": the trace a failure carries (scripts/seeds.sh reads it).
    std::string name() const { return difficulty->name().toUtf8() + " seed " + std::to_string(seed) + " at " + shape->name; }
};

// The plays of a seeds test: each difficulty to play (difficultiesToPlay) over
// seedsToPlay(seedsPerDifficulty). With VELMORIA_SHAPES every one of those at each shape
// named, shape by shape; without it each at one shape, taken in turn from the run's share
// (TestShare.h), so a run of four plays or more visits every shape and each play's shape
// changes from run to run.
inline std::vector<Play> playsToPlay(const std::vector<const model::definitions::GameDifficulty*>& difficulties,
                                     int32_t seedsPerDifficulty = SEEDS_PER_DIFFICULTY) {
    const std::vector<int64_t> seeds = seedsToPlay(seedsPerDifficulty);
    std::vector<Play> plays;
    if (const auto shapes = namedShapes(); !shapes.empty()) {
        for (const WindowShape* shape : shapes)
            for (const auto* d : difficulties)
                for (const int64_t seed : seeds) plays.push_back({d, seed, shape});
        return plays;
    }
    constexpr int64_t count = std::size(WINDOW_SHAPES);
    const int64_t share = runShare();
    for (const auto* d : difficulties)
        for (const int64_t seed : seeds) {
            const int64_t k = ((static_cast<int64_t>(plays.size()) + share) % count + count) % count;
            plays.push_back({d, seed, &WINDOW_SHAPES[k]});
        }
    return plays;
}

// The window at a shape while the object lives, the size it had again afterwards (a
// screen still shown is resized with it: dispose the game first). The host must run a
// real screen (ScreenHostOptions::device, e.g. realScreen()): the small one's two
// pixels a point make every frame four times the work.
class ShapedWindow {
public:
    ShapedWindow(ScreenHost& host, const WindowShape& shape) : host_(host) {
        auto* g = ruv::backend::Ruv::graphics;
        width_ = g->getWidth();
        height_ = g->getHeight();
        resizeTo(shape.width, shape.height);
        EXPECT_EQ(g->getWidth(), shape.width) << "the window did not take the shape " << shape.name;
        EXPECT_EQ(g->getHeight(), shape.height) << "the window did not take the shape " << shape.name;
    }
    ~ShapedWindow() { resizeTo(width_, height_); }
    ShapedWindow(const ShapedWindow&) = delete;
    ShapedWindow& operator=(const ShapedWindow&) = delete;

private:
    void resizeTo(int32_t width, int32_t height);
    ScreenHost& host_;
    int32_t width_ = 0, height_ = 0;
};

// A child's finger on a screen: touches at whole points of the screen (the stage point
// given is moved to the nearest one), through the screen's input processor (a game's
// multiplexer sees them as the device's would), never off the screen.
class GameFingers {
public:
    explicit GameFingers(framework::AbstractVelmoriaScreen& screen)
        : GameFingers(*screen.getStage(), *screen.getInputProcessor()) {}
    // Touches into `input`, points reckoned and actors hit on `stage`.
    GameFingers(ruv::scene2d::Stage& stage, ruv::backend::InputProcessor& input) : stage_(stage), input_(input) {}

    ruv::scene2d::Stage& stage() { return stage_; }

    // The screen point a finger gives for a stage point (whole points, y down), and whether
    // it lies on the screen.
    ruv::math::Vector2 screenPoint(ruv::math::Vector2 at) const {
        stage_.stageToScreenCoordinates(at);
        return {std::round(at.x), std::round(at.y)};
    }
    // The screen the stage's viewport was last sized to (the window's, or what a test gave
    // the screen's resize).
    bool onScreen(ruv::math::Vector2 screen) const {
        return screen.x >= 0 && screen.y >= 0 && screen.x < screenWidth() && screen.y < screenHeight();
    }
    float screenWidth() const { return static_cast<float>(stage_.getViewport()->getScreenWidth()); }
    float screenHeight() const { return static_cast<float>(stage_.getViewport()->getScreenHeight()); }
    // The stage point a finger aimed at `at` really touches.
    ruv::math::Vector2 landing(ruv::math::Vector2 at) const {
        ruv::math::Vector2 p = screenPoint(at);
        stage_.screenToStageCoordinates(p);
        return p;
    }
    // Stage units a screen point spans (x, y): a drag lands within half of it of its aim,
    // so precision checks are written in points and scaled by it.
    ruv::math::Vector2 unitsPerPoint() const {
        ruv::math::Vector2 a(0, 0), b(100, 100);
        stage_.stageToScreenCoordinates(a);
        stage_.stageToScreenCoordinates(b);
        return {100 / std::fabs(b.x - a.x), 100 / std::fabs(b.y - a.y)};
    }

    void down(ruv::math::Vector2 at, int32_t pointer = 0) { send(Phase::Down, at, pointer); }
    void drag(ruv::math::Vector2 at, int32_t pointer = 0) { send(Phase::Drag, at, pointer); }
    void up(ruv::math::Vector2 at, int32_t pointer = 0) { send(Phase::Up, at, pointer); }
    void tap(ruv::math::Vector2 at, int32_t pointer = 0) {
        down(at, pointer);
        up(at, pointer);
    }

    // A stage point of the actor's box (its size, or the local box given for a picture
    // smaller than the actor) at a whole screen point on the screen where the stage's hit
    // finds the actor or a part of it: nothing touchable lies above it there. The middle
    // when free, else the nearest free point of a grid over the box. An untouchable
    // picture whose touches another actor's listener takes (a piece on a board that
    // hears the fingers) names that actor as the receiver the hit must find.
    std::optional<ruv::math::Vector2> pointOn(ruv::scene2d::Actor& actor,
                                              ruv::scene2d::Actor* receiver = nullptr) const {
        return pointOn(actor, actor.getWidth(), actor.getHeight(), receiver);
    }
    std::optional<ruv::math::Vector2> pointOn(ruv::scene2d::Actor& actor, float width, float height,
                                              ruv::scene2d::Actor* receiver = nullptr) const {
        for (float fy : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.1f, 0.9f})
            for (float fx : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.1f, 0.9f}) {
                ruv::math::Vector2 p(width * fx, height * fy);
                actor.localToStageCoordinates(p);
                const ruv::math::Vector2 screen = screenPoint(p);
                if (!onScreen(screen)) continue;
                p = screen;
                stage_.screenToStageCoordinates(p);
                if (touches(receiver ? *receiver : actor, p)) return p;
            }
        return std::nullopt;
    }
    // Whether a finger at the stage point reaches the actor (or a part of it).
    bool touches(ruv::scene2d::Actor& actor, ruv::math::Vector2 at) const {
        const ruv::scene2d::Actor* hit = stage_.hit(at.x, at.y, true);
        return hit && (hit == &actor || hit->isDescendantOf(&actor));
    }
    // pointOn, or a failure that says where the actor is (covered, or off the screen).
    ruv::math::Vector2 aimAt(ruv::scene2d::Actor& actor, const std::string& what,
                             ruv::scene2d::Actor* receiver = nullptr) const {
        return aimAt(actor, actor.getWidth(), actor.getHeight(), what, receiver);
    }
    ruv::math::Vector2 aimAt(ruv::scene2d::Actor& actor, float width, float height, const std::string& what,
                             ruv::scene2d::Actor* receiver = nullptr) const {
        if (auto p = pointOn(actor, width, height, receiver)) return *p;
        ruv::math::Vector2 a(0, 0), b(width, height);
        actor.localToStageCoordinates(a);
        actor.localToStageCoordinates(b);
        const auto sa = screenPoint(a), sb = screenPoint(b);
        ADD_FAILURE() << what << " cannot be touched: no point of it on the screen is free (screen box " << sa.x << ","
                      << sa.y << " .. " << sb.x << "," << sb.y << " of " << screenWidth() << " x " << screenHeight()
                      << ")";
        ruv::math::Vector2 middle(width / 2, height / 2);
        actor.localToStageCoordinates(middle);
        return middle;
    }
    // The middle of the part of the actor's box that the screen shows (a drop target that
    // hears no touch, found by where a card lands), or none when no part of it is on it.
    std::optional<ruv::math::Vector2> shownMiddleOf(ruv::scene2d::Actor& actor) const {
        ruv::math::Vector2 a(0, 0), b(actor.getWidth(), actor.getHeight());
        actor.localToStageCoordinates(a);
        actor.localToStageCoordinates(b);
        ruv::math::Vector2 lo(0, screenHeight() - 1), hi(screenWidth() - 1, 0);
        stage_.screenToStageCoordinates(lo);
        stage_.screenToStageCoordinates(hi);
        const float left = std::max(std::min(a.x, b.x), lo.x), right = std::min(std::max(a.x, b.x), hi.x);
        const float bottom = std::max(std::min(a.y, b.y), lo.y), top = std::min(std::max(a.y, b.y), hi.y);
        if (left > right || bottom > top) return std::nullopt;
        return landing(ruv::math::Vector2((left + right) / 2, (bottom + top) / 2));
    }

    // A tap on a free point of the actor's picture; false (with a failure) when it has none.
    bool tapOn(ruv::scene2d::Actor& actor, const std::string& what, int32_t pointer = 0) {
        const auto p = pointOn(actor);
        if (!p) {
            aimAt(actor, what);
            return false;
        }
        tap(*p, pointer);
        return true;
    }

private:
    enum class Phase { Down, Drag, Up };
    void send(Phase phase, ruv::math::Vector2 at, int32_t pointer) {
        const ruv::math::Vector2 s = screenPoint(at);
        if (!onScreen(s)) {
            ADD_FAILURE() << "a finger off the screen at " << s.x << "," << s.y << " (stage " << at.x << "," << at.y << ")";
            return;
        }
        const auto x = static_cast<int32_t>(s.x), y = static_cast<int32_t>(s.y);
        switch (phase) {
            case Phase::Down: input_.touchDown(x, y, pointer, 0); break;
            case Phase::Drag: input_.touchDragged(x, y, pointer); break;
            case Phase::Up: input_.touchUp(x, y, pointer, 0); break;
        }
    }
    ruv::scene2d::Stage& stage_;
    ruv::backend::InputProcessor& input_;
};

inline void ShapedWindow::resizeTo(int32_t width, int32_t height) {
    auto* g = ruv::backend::Ruv::graphics;
    if (g->getWidth() == width && g->getHeight() == height) return;
    platform::app::events::resizeWindow(width, height);
    for (int32_t i = 0; i < 30 && (g->getWidth() != width || g->getHeight() != height); ++i) host_.step();
}

}  // namespace velmoria::test
