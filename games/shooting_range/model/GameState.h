/*
 * Keeps the totals of one game beside the constants that tune it. Hits, misses and wrong targets
 * change their counter and the score in one call, while shot boxes are only counted. Time moves
 * through addTime(), which scales each step by the current game speed. The target generator takes
 * its box probabilities from the same constants. Nothing here locks, so threads sharing a state
 * must do so themselves.
 */
#pragma once
// The shooting range's constants and its state: the running score, the tap counters,
// the elapsed game time (kept within 0..60), the flower to shoot and the game speed.

#include "games/shooting_range/media/Media.h"
#include "engine/utils/lang/Object.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmoria::games::shooting_range {

struct Properties {
    static constexpr const char16_t* SCORE_TOTAL = u"score_total";
    static constexpr const char16_t* SCORE_HITS = u"score_hits";
    static constexpr const char16_t* SCORE_MISSES = u"score_misses";
    static constexpr const char16_t* SCORE_ERRORS = u"score_errors";
    static constexpr const char16_t* SCORE_BAD_BOXES = u"score_bad_boxes";
    static constexpr const char16_t* SCORE_GOOD_BOXES = u"score_good_boxes";
    static constexpr float ADD_TIME = 5.0f;
    // Already negative, so it is added to the time like ADD_TIME and not subtracted.
    static constexpr float SUB_TIME = -5.0f;
    static constexpr float GAME_SPEED_FAST = 2.0f;
    static constexpr float GAME_SPEED_NORMAL = 1.0f;
    static constexpr float GAME_SPEED_SLOW = 0.5f;
    static constexpr int64_t GAME_SPEED_TIMEOUT = 5000;
    static constexpr int32_t GAME_TIME = 60;
    static constexpr float EASY_BOX_PROBABILITY = 0.05f, MEDIUM_BOX_PROBABILITY = 0.05f, HARD_BOX_PROBABILITY = 0.1f;
    // Limits for a random draw: on easy, 0.65 gives a good box and 0.75 a bad one.
    static constexpr float EASY_GOOD_PROBABILITY = 0.7f, MEDIUM_GOOD_PROBABILITY = 0.5f, HARD_GOOD_PROBABILITY = 0.3f;
    static constexpr const char16_t* MFX_PATH = u"common/mfx/";
    // The paths are written out in full, so a change to MFX_PATH has to be made here too.
    static constexpr std::array<const char16_t*, 4> RESULT_SOUNDS{u"common/mfx/result0.mp3", u"common/mfx/result1.mp3",
                                                                  u"common/mfx/result2.mp3", u"common/mfx/result3.mp3"};
    static constexpr std::array<const char16_t*, 4> RESULT_TEXT{
        u"game_shootingrange_result_0", u"game_shootingrange_result_1", u"game_shootingrange_result_2",
        u"game_shootingrange_result_3"};
    static constexpr const char16_t* RESULT_TEXT_SUMMARY = u"game_shootingrange_stats";
};

namespace model {

enum class Direction { LEFT, RIGHT };

class GameState : public ruv::Object {
public:
    void addScore(int32_t n) { score += n; }
    // Three hits, one miss and one wrong target score 6 - 1 - 1 = 4. Each hit also uses up one of
    // hitLimit, which goes below zero if hits continue past it.
    void addHit() {
        ++hits;
        addScore(2);
        --hitLimit;
    }
    void addMiss() {
        ++misses;
        addScore(-1);
    }
    void addWrongTarget() {
        ++wrongTargets;
        addScore(-1);
    }
    void addBoxGood() { ++boxesGoodHit; }
    void addBoxBad() { ++boxesBadHit; }
    // The step is scaled before it is clamped, also when negative. At speed 2, a step of 1.5 from
    // 58 would reach 61 and is held at 60; at speed 0.5, a step of -5 takes off only 2.5.
    void addTime(float dt) {
        time = std::max(0.0f, std::min(static_cast<float>(Properties::GAME_TIME), time + gameSpeed * dt));
    }
    int32_t getHitLimit() const { return hitLimit; }
    void setHitLimit(int32_t n) { hitLimit = n; }
    float getGameSpeed() const { return gameSpeed; }
    void setGameSpeed(float s) { gameSpeed = s; }
    int32_t getScore() const { return score; }
    int32_t getHits() const { return hits; }
    int32_t getMisses() const { return misses; }
    int32_t getWrongTargets() const { return wrongTargets; }
    int32_t getBoxesBadHit() const { return boxesBadHit; }
    int32_t getBoxesGoodHit() const { return boxesGoodHit; }
    float getTime() const { return time; }
    bool isRunning() const { return running; }
    void setRunning(bool r) { running = r; }
    const TextureType* getCurrentTarget() const { return currentTarget; }
    void setCurrentTarget(const TextureType* t) { currentTarget = t; }

private:
    bool running = false;
    int32_t score = 0, hits = 0, misses = 0, wrongTargets = 0, boxesBadHit = 0, boxesGoodHit = 0;
    float time = 0;
    // Null until a flower has been set; not owned.
    const TextureType* currentTarget = nullptr;
    int32_t hitLimit = 0;
    float gameSpeed = 1.0f;
};

}  // namespace model
}  // namespace velmoria::games::shooting_range
