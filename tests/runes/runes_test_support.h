#pragma once
// Hosts the runes game (see reaction_game_support.h) and taps rune actors through real
// stage touches, unfolding a folded holder first as a child does.

#include "games/runes/RunesGame.h"
#include "app/framework/health/HealthBar.h"
#include "tests/runes/reaction_game_support.h"
#include "tests/support/ShapePlay.h"

namespace runes_test {

using namespace reaction_test;
using games::runes::IRune;
using games::runes::RunesGame;

class RunesGameTest : public ReactionGameTest {
protected:
    // One frame of a wait in WAIT_DRAWS_EVERY drawn: the waits for rounds and dialogs
    // check the game's state, not its pixels.
    // The harness's small screen, or a real one for the plays at every shape.
    explicit RunesGameTest(platform::device::DeviceConfig device = ruv::backend::smallHeadlessDevice())
        : ReactionGameTest("text/game/runes", test::WAIT_DRAWS_EVERY, device) {}

    // A fresh user playing the difficulty, up to "game ready".
    Ref<RunesGame> start(const GameDifficulty& difficulty) {
        auto game = show<RunesGame>(framework::GameDefinition::RUNES, difficulty);
        EXPECT_TRUE(steps->waitFor(host->harness(), RunesGame::EVENT_GAME_READY, 180));
        return game;
    }

    // Every rune actor of the round's holders.
    static std::vector<ruv::scene2d::Actor*> runeActors(RunesGame& game) {
        std::vector<ruv::scene2d::Actor*> out;
        for (auto& holder : game.getHolderManager().getHolders()) {
            auto& runes = holder->getRuneActors();
            for (int32_t i = 0; i < runes.size; ++i) out.push_back(runes.get(i).get());
        }
        return out;
    }
    static games::runes::RunesHolder* holderOf(ruv::scene2d::Actor* rune) {
        for (ruv::scene2d::Actor* a = rune; a; a = a->getParent())
            if (auto* h = dynamic_cast<games::runes::RunesHolder*>(a)) return h;
        return nullptr;
    }
    // A rune actor the plate accepts (or refuses) now.
    static ruv::scene2d::Actor* findRune(RunesGame& game, bool correct) {
        for (ruv::scene2d::Actor* a : runeActors(game))
            if (game.getTargetPlate().isTarget(*dynamic_cast<IRune*>(a)) == correct) return a;
        return nullptr;
    }

    // A child's tap on a rune, on a free point of its picture at a whole point of the
    // screen: a folded holder is unfolded by a first tap.
    void tapRune(RunesGame& game, ruv::scene2d::Actor* rune) {
        ASSERT_NE(rune, nullptr);
        test::GameFingers fingers(game);
        games::runes::RunesHolder* holder = holderOf(rune);
        if (holder && holder->isFolded()) {
            ASSERT_TRUE(fingers.tapOn(*holder, "the folded holder"));
            ASSERT_FALSE(holder->isFolded());
        }
        fingers.tapOn(*rune, "the rune");
    }
};

}  // namespace runes_test
