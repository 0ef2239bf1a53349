#pragma once
// One user's rank state: the rank, the next rank, one experience bar per game (at
// index game number - 1), the end time of the game of the last rank-up and the
// games a newer rank rule added.

#include "app/ranks/UserRank.h"

#include <string>
#include <vector>

namespace velmoria::ranks {

class RankComputeData : public ruv::Object {
public:
    // RANK_NONE, next RANK_I, every bar 0 of 3, a new user.
    RankComputeData();

    // The number of games, so the length of the bars and flags.
    static int32_t gameCount();

    void clearNewGames();
    void setNewGame(const model::definitions::GameDefinition& game, bool value);
    // False while the user is new.
    bool isNewGame(const model::definitions::GameDefinition& game) const;
    bool isNewUser() const noexcept { return newUser_; }
    void setNewUser(bool newUser) noexcept { newUser_ = newUser; }
    int64_t getLastRankUp() const noexcept { return lastRankUp_; }
    void setLastRankUp(int64_t lastRankUp) noexcept { lastRankUp_ = lastRankUp; }
    const UserRank& getCurrentRank() const noexcept { return *currentRank_; }
    void setCurrentRank(const UserRank& rank) noexcept { currentRank_ = &rank; }
    const UserRank& getNextRank() const noexcept { return *nextRank_; }
    void setNextRank(const UserRank& rank) noexcept { nextRank_ = &rank; }
    const std::vector<ruv::Ref<RankProgress>>& getRankProgresses() const noexcept { return rankProgresses_; }
    // The bar of that game number (1 to the number of games); null outside.
    RankProgress* getRankProgress(int32_t gameNumber) const;
    // A deep copy: bars and flags of its own.
    ruv::Ref<RankComputeData> copy() const;
    // The state as the storage keeps it (under the rank rule version), and back: null
    // for a text of another version or one that is not ours.
    std::string toText() const;
    static ruv::Ref<RankComputeData> fromText(const std::string& text);

private:
    const UserRank* currentRank_;
    const UserRank* nextRank_;
    std::vector<ruv::Ref<RankProgress>> rankProgresses_;
    int64_t lastRankUp_ = 0;
    bool newUser_ = true;
    std::vector<bool> newGames_;
};

}  // namespace velmoria::ranks
