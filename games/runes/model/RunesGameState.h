#pragma once
// The runes game's state: phase, round, round time, runes found and wrong taps. Made
// fresh for every game; nothing of it is stored.

#include "engine/utils/lang/Object.h"

#include <cstdint>

namespace velmoria::games::runes {

class RunesGameState : public ruv::Object {
public:
    enum class RunesGamePhase { GAME, ANIMATION, PAUSE, END };

    void startGame() { phase = RunesGamePhase::GAME; }
    void stopGame() {
        phase = RunesGamePhase::END;
        time = 0;
    }
    void nextRound() {
        ++round;
        time = 0;
    }
    bool hasNextRound() const { return round + 1 < 13; }
    void addHit() { addScore(1); }
    void addWrongRune() { addWrongRunes(1); }
    void addScore(int32_t n) { score += n; }
    void addWrongRunes(int32_t n) { wrongRunes += n; }
    void addTime(float delta) { time += delta; }

    RunesGamePhase getPhase() const { return phase; }
    void setPhase(RunesGamePhase p) { phase = p; }
    int32_t getRound() const { return round; }
    int32_t getScore() const { return score; }
    int32_t getWrongRunes() const { return wrongRunes; }
    float getTime() const { return time; }

private:
    RunesGamePhase phase = RunesGamePhase::PAUSE;
    float time = 0;
    int32_t round = 0;
    int32_t score = 0;
    int32_t wrongRunes = 0;
};

}  // namespace velmoria::games::runes
