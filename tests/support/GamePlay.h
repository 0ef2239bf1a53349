#pragma once
// A game's play-through on the generated pack (GamePackTest): the game's classes
// registered once, the game started at a difficulty, real touches on its stage, and
// the database read back through the sqlite3 tool.

#include "app/framework/table/GameDefinition.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/TimeUtils.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/seeds/PlaySeeds.h"
#include "tests/support/GamePackHost.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>

namespace velmoria::test {

// A real touch at a point of the stage, as the harness's input would send it.
enum class Finger { Down, Drag, Up };
inline void touch(ruv::scene2d::Stage& stage, Finger what, ruv::math::Vector2 at, int32_t pointer = 0) {
    stage.stageToScreenCoordinates(at);
    const auto x = static_cast<int32_t>(std::lround(at.x)), y = static_cast<int32_t>(std::lround(at.y));
    switch (what) {
        case Finger::Down: stage.touchDown(x, y, pointer, 0); break;
        case Finger::Drag: stage.touchDragged(x, y, pointer); break;
        case Finger::Up: stage.touchUp(x, y, pointer, 0); break;
    }
}

// The middle of an actor in stage coordinates.
inline ruv::math::Vector2 middleOf(ruv::scene2d::Actor& actor) {
    ruv::math::Vector2 p(actor.getWidth() / 2, actor.getHeight() / 2);
    actor.localToStageCoordinates(p);
    return p;
}

// A touch down and up at the middle of an actor.
inline void tapMiddle(ruv::scene2d::Stage& stage, ruv::scene2d::Actor& actor, int32_t pointer = 0) {
    const auto at = middleOf(actor);
    touch(stage, Finger::Down, at, pointer);
    touch(stage, Finger::Up, at, pointer);
}

// The stored stamps (a game's start and end, its pauses) on the frames' clock for the
// scope: a game judged by how long it took is judged by the frames it was played in,
// not by how long a busy machine took to draw them. The stamps start at the real time.
class FrameWallClock {
public:
    FrameWallClock() {
        offset() = ruv::utils::TimeUtils::millis() - ruv::utils::TimeUtils::nanoTime() / 1000000;
        model::db::WallClock::set(&read);
    }
    ~FrameWallClock() { model::db::WallClock::set(nullptr); }
    FrameWallClock(const FrameWallClock&) = delete;
    FrameWallClock& operator=(const FrameWallClock&) = delete;

private:
    static std::atomic<int64_t>& offset() {
        static std::atomic<int64_t> millis{0};
        return millis;
    }
    // The engine's clock, which the harness steps frame by frame; read on any thread.
    static int64_t read() { return offset().load() + ruv::utils::TimeUtils::nanoTime() / 1000000; }
};

// The fixture of one game's play-through: `Game` is made fresh by start(), and
// `registerClasses` registers the game's module before the first test of the program.
template <class Game, void (*registerClasses)()>
class GamePlayTest : public GamePackTest {
protected:
    // device: the harness's small screen, or a real one (realScreen()) for a driver that
    // plays every shape (ShapePlay.h).
    GamePlayTest(int64_t seed, const model::definitions::GameDefinition& definition,
                 platform::device::DeviceConfig device = ruv::backend::smallHeadlessDevice())
        : GamePackTest(seed, {.drawEveryInWaits = test::WAIT_DRAWS_EVERY, .device = device}), definition_(&definition) {}

    void SetUp() override {
        static std::once_flag once;
        std::call_once(once, [] {
            registerClasses();
            framework::registerGameDefinitionClasses();
        });
        GamePackTest::SetUp();
    }

    // A new game with the difficulty saved as the user's choice, shown and visible.
    ruv::Ref<Game> start(const model::definitions::GameDifficulty& difficulty) {
        auto game = ruv::make<Game>();
        showGame(game, *definition_, difficulty);
        return game;
    }

    std::string cli(const std::string& sql) { return sqliteCli(host->databaseFile(), sql); }

private:
    const model::definitions::GameDefinition* definition_;
};

}  // namespace velmoria::test
