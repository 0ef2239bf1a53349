#pragma once
// The runes game's scripted child: round by round it finds the targets the plate shows by
// taps on their runes, taps wrong ones or lets the clock run out, as its plan says.
#include "tests/runes/runes_test_support.h"

#include <string>
#include <vector>

namespace runes_test::play {

using games::runes::RunesGameProperties;
using games::runes::RunesGameState;

// What a scripted child does in a round.
enum class Play { Find, FindWithWrongTaps, LetTimeRunOut };

struct PlayResult {
    int32_t found = 0, wrong = 0, hearts = 3, rounds = 0;
    std::vector<std::string> log;
};

class RunesPlayThrough : public RunesGameTest {
protected:
    explicit RunesPlayThrough(platform::device::DeviceConfig device = ruv::backend::smallHeadlessDevice())
        : RunesGameTest(device) {}

    // Plays until the result dialog; the plan gives each round's play (cycled).
    PlayResult play(RunesGame& game, const std::vector<Play>& plan) {
        PlayResult r;
        for (int32_t round = 0; round < RunesGameProperties::GAME_ROUNDS; ++round) {
            if (game.isGameFinished()) break;
            EXPECT_EQ(game.getState().getRound(), round);
            EXPECT_EQ(game.getState().getPhase(), RunesGameState::RunesGamePhase::GAME);
            r.rounds = round + 1;
            const Play p = plan[static_cast<size_t>(round) % plan.size()];
            std::string line = "round " + std::to_string(round) + ":";
            for (const auto* t : game.getTargetPlate().getActiveTargetsDescriptions())
                line += " " + t->getRuneDefinition().name().toUtf8();
            r.log.push_back(line);
            if (p == Play::FindWithWrongTaps) {
                for (int i = 0; i < 2; ++i) {
                    tapRune(game, findRune(game, false));
                    ++r.wrong;
                    host->settle(25);
                }
            }
            if (p == Play::LetTimeRunOut) {
                // One found, the rest left to the clock.
                tapRune(game, findRune(game, true));
                ++r.found;
                --r.hearts;
            } else {
                const size_t n = game.getTargetPlate().getActiveTargetsDescriptions().size();
                for (size_t i = 0; i < n; ++i) {
                    tapRune(game, findRune(game, true));
                    ++r.found;
                    host->step();
                }
                EXPECT_TRUE(game.getTargetPlate().foundAllTargets());
            }
            EXPECT_EQ(game.getState().getScore(), r.found);
            const bool last = round == RunesGameProperties::GAME_ROUNDS - 1 || r.hearts == 0;
            const String next = last ? String(u"victory dialog ready") : String(RunesGame::EVENT_ROUND_READY);
            steps->clear();
            if (!steps->waitFor(host->harness(), next, 60 * 20)) {
                ADD_FAILURE() << "no " << next.toUtf8() << " after round " << round;
                break;
            }
        }
        return r;
    }
};

}  // namespace runes_test::play
