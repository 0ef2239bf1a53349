#pragma once
// The attention game's state: hearts, hits, completed pickups and the evidence kinds whose
// board entry is complete (drawn more rarely). Made fresh for every game.

#include "games/attention/model/AttentionGameDifficultyDefinition.h"
#include "engine/utils/lang/Object.h"

#include <algorithm>
#include <vector>

namespace velmoria::games::attention {

class AttentionGameState : public ruv::Object {
public:
    static constexpr int INITIAL_HEALTH = 3;

    explicit AttentionGameState(const AttentionGameDifficultyDefinition& difficulty) : difficulty_(&difficulty) {}

    const AttentionGameDifficultyDefinition& getDifficultyDefinition() const noexcept { return *difficulty_; }

    // An obstacle touched: one heart less, never below none, since the stored score is
    // the hearts left and the resolver refuses a negative one.
    void addHit() {
        health_ = std::max(health_ - 1, 0);
        ++hits_;
    }
    void removeHealth() { health_ = 0; }

    // A pickup counted on the board. Only a kind whose entry now stands at 0 is to be
    // drawn more rarely; the kinds still needed stay at their full chance.
    void recordPickup(const GameObjectDefinition& kind, bool entryComplete) {
        if (!entryComplete) return;
        addScore();
        addDoneItem(kind);
    }
    void addScore() { ++score_; }
    // Once per kind.
    void addDoneItem(const GameObjectDefinition& kind) {
        if (std::find(doneItems_.begin(), doneItems_.end(), &kind) == doneItems_.end()) doneItems_.push_back(&kind);
    }

    const std::vector<const GameObjectDefinition*>& getDoneItems() const noexcept { return doneItems_; }
    int getHealth() const noexcept { return health_; }
    int getHits() const noexcept { return hits_; }
    int getScore() const noexcept { return score_; }
    void setHits(int hits) noexcept { hits_ = hits; }
    void setScore(int score) noexcept { score_ = score; }

private:
    const AttentionGameDifficultyDefinition* difficulty_;
    std::vector<const GameObjectDefinition*> doneItems_;
    int health_ = INITIAL_HEALTH;
    int hits_ = 0;
    int score_ = 0;
};

}  // namespace velmoria::games::attention
