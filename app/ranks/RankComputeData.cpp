/*
 * Keeps a user's rank state in memory and turns it into one line of text and back. The current and
 * next rank are pointers to shared UserRank objects, so copies share them, while the bars belong
 * to one state alone. Game numbers count from 1 and the bars and flags from 0, so the accessors
 * subtract one and check the range. toText and fromText must agree on the order of the fields;
 * text written under another rule version is refused.
 */
#include "app/ranks/RankComputeData.h"

#include "app/model/definitions/GameDefinition.h"
#include "app/ranks/RankScriptVersion.h"

#include <sstream>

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

// A game number outside the range is ignored, not reported.
void RankComputeData::setNewGame(const GameDefinition& game, bool value) {
    const int32_t i = game.number() - 1;
    if (i >= 0 && i < gameCount()) newGames_[static_cast<size_t>(i)] = value;
}

// The flag itself stays stored while the user is new and only the answer is masked, so it shows
// once setNewUser(false) is called.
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
    // Each bar is made anew: copying the Refs would let a change to the copy reach the original.
    for (size_t i = 0; i < rankProgresses_.size(); ++i)
        c->rankProgresses_[i] = ruv::make<RankProgress>(rankProgresses_[i]->getMinXP(), rankProgresses_[i]->getCurrXP(),
                                                        rankProgresses_[i]->getNextXP());
    c->lastRankUp_ = lastRankUp_;
    c->newUser_ = newUser_;
    c->newGames_ = newGames_;
    return c;
}

// "v<version> rank next lastRankUp newUser newGames(0/1 each) min curr next ..."
std::string RankComputeData::toText() const {
    std::ostringstream out;
    out << 'v' << CURRENT_RANK_SCRIPT_VERSION << ' ' << currentRank_->getId() << ' ' << nextRank_->getId() << ' '
        << lastRankUp_ << ' ' << (newUser_ ? 1 : 0) << ' ';
    // No spaces between the flags, so they read back as one word: with three games and only the
    // second new, "010".
    for (bool g : newGames_) out << (g ? '1' : '0');
    for (const auto& bar : rankProgresses_)
        out << ' ' << bar->getMinXP() << ' ' << bar->getCurrXP() << ' ' << bar->getNextXP();
    return out.str();
}

ruv::Ref<RankComputeData> RankComputeData::fromText(const std::string& text) {
    std::istringstream in(text);
    char v = 0;
    int32_t version = 0, current = 0, next = 0, newUser = 0;
    int64_t lastRankUp = 0;
    std::string newGames;
    if (!(in >> v >> version >> current >> next >> lastRankUp >> newUser >> newGames)) return nullptr;
    // A version mismatch refuses the whole text, since its points were counted under other rules.
    if (v != 'v' || version != CURRENT_RANK_SCRIPT_VERSION || (newUser != 0 && newUser != 1)) return nullptr;
    const UserRank* currentRank = UserRank::getRank(current);
    const UserRank* nextRank = UserRank::getRank(next);
    if (!currentRank || !nextRank || newGames.size() != static_cast<size_t>(gameCount())) return nullptr;
    auto data = ruv::make<RankComputeData>();
    data->currentRank_ = currentRank;
    data->nextRank_ = nextRank;
    data->lastRankUp_ = lastRankUp;
    data->newUser_ = newUser != 0;
    // The length was checked against gameCount() above, so each index has its flag.
    for (size_t i = 0; i < newGames.size(); ++i) {
        if (newGames[i] != '0' && newGames[i] != '1') return nullptr;
        data->newGames_[i] = newGames[i] == '1';
    }
    for (const auto& bar : data->rankProgresses_) {
        int32_t minXP = 0, currXP = 0, nextXP = 0;
        // Too few numbers, or one that does not fit int32_t, fails the read and drops the
        // half-filled state.
        if (!(in >> minXP >> currXP >> nextXP)) return nullptr;
        bar->setMinXP(minXP);
        bar->setCurrXP(currXP);
        bar->setNextXP(nextXP);
    }
    std::string rest;
    // Anything but white space after the last bar means the text does not match the number of
    // games.
    if (in >> rest) return nullptr;
    return data;
}

}  // namespace velmoria::ranks
