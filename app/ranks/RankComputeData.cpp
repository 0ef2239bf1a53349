#include "app/ranks/RankComputeData.h"

#include "app/model/definitions/GameDefinition.h"

namespace velmoria::ranks {

using model::definitions::GameDefinition;

int32_t RankComputeData::gameCount() { return static_cast<int32_t>(GameDefinition::values().size()); }

RankComputeData::RankComputeData()
    : currentRank_(&UserRank::RANK_NONE),
      nextRank_(&UserRank::RANK_I),
      newGames_(static_cast<size_t>(gameCount()), false) {
    rankProgresses_.reserve(static_cast<size_t>(gameCount()));
    for (int32_t i = 0; i < gameCount(); ++i)
        rankProgresses_.push_back(ruv::make<RankProgress>(currentRank_->getExperiencePointsNeeded(),
                                                          currentRank_->getExperiencePointsNeeded(),
                                                          nextRank_->getExperiencePointsNeeded()));
}

void RankComputeData::clearNewGames() { std::fill(newGames_.begin(), newGames_.end(), false); }

void RankComputeData::setNewGame(const GameDefinition& game, bool value) {
    const int32_t i = game.number() - 1;
    if (i >= 0 && i < gameCount()) newGames_[static_cast<size_t>(i)] = value;
}

bool RankComputeData::isNewGame(const GameDefinition& game) const {
    const int32_t i = game.number() - 1;
    return !newUser_ && i >= 0 && i < gameCount() && newGames_[static_cast<size_t>(i)];
}

RankProgress* RankComputeData::getRankProgress(int32_t gameNumber) const {
    if (gameNumber < 1 || gameNumber > gameCount()) return nullptr;
    return rankProgresses_[static_cast<size_t>(gameNumber - 1)].get();
}

ruv::Ref<RankComputeData> RankComputeData::copy() const {
    auto c = ruv::make<RankComputeData>();
    c->currentRank_ = currentRank_;
    c->nextRank_ = nextRank_;
    for (size_t i = 0; i < rankProgresses_.size(); ++i)
        c->rankProgresses_[i] = ruv::make<RankProgress>(rankProgresses_[i]->getMinXP(), rankProgresses_[i]->getCurrXP(),
                                                        rankProgresses_[i]->getNextXP());
    c->lastRankUp_ = lastRankUp_;
    c->newUser_ = newUser_;
    c->newGames_ = newGames_;
    return c;
}

}  // namespace velmoria::ranks
