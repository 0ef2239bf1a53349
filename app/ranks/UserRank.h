#pragma once
// The detective ranks, RANK_NONE and RANK_I to RANK_XI, and the narrow service that
// answers a user's rank, the rank progress of a game and takes finished games into the
// rank data. The ranks subsystem implements the service; until it is set every user is
// RANK_NONE.

#include "app/model/User.h"
#include "app/shell/Holder.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Object.h"


namespace velmoria::model {
class Game;
}
namespace velmoria::model::definitions {
class GameDefinition;
}

namespace velmoria::ranks {

class UserRank : public ruv::Enum<UserRank> {
public:
    static const UserRank RANK_NONE, RANK_I, RANK_II, RANK_III, RANK_IV, RANK_V, RANK_VI, RANK_VII, RANK_VIII, RANK_IX,
        RANK_X, RANK_XI;
    int32_t getId() const noexcept { return id_; }
    // The rank with the next id; the last rank is its own next.
    static const UserRank& getNextRank(const UserRank& rank) {
        for (const UserRank* r : values())
            if (r->id_ == rank.id_ + 1) return *r;
        return rank;
    }

private:
    UserRank(const char16_t* name, int32_t id) : Enum(name), id_(id) {}
    int32_t id_;
};

inline const UserRank UserRank::RANK_NONE{u"RANK_NONE", 0};
inline const UserRank UserRank::RANK_I{u"RANK_I", 1};
inline const UserRank UserRank::RANK_II{u"RANK_II", 2};
inline const UserRank UserRank::RANK_III{u"RANK_III", 3};
inline const UserRank UserRank::RANK_IV{u"RANK_IV", 4};
inline const UserRank UserRank::RANK_V{u"RANK_V", 5};
inline const UserRank UserRank::RANK_VI{u"RANK_VI", 6};
inline const UserRank UserRank::RANK_VII{u"RANK_VII", 7};
inline const UserRank UserRank::RANK_VIII{u"RANK_VIII", 8};
inline const UserRank UserRank::RANK_IX{u"RANK_IX", 9};
inline const UserRank UserRank::RANK_X{u"RANK_X", 10};
inline const UserRank UserRank::RANK_XI{u"RANK_XI", 11};

// The experience of one rank step: where it starts, where the user stands, where the
// next rank begins. A copy is the user's progress at the time it was taken.
class RankProgress : public ruv::Object {
public:
    RankProgress(int32_t minXP, int32_t currXP, int32_t nextXP) : minXP_(minXP), currXP_(currXP), nextXP_(nextXP) {}
    int32_t getMinXP() const noexcept { return minXP_; }
    int32_t getCurrXP() const noexcept { return currXP_; }
    void setCurrXP(int32_t currXP) noexcept { currXP_ = currXP; }
    int32_t getNextXP() const noexcept { return nextXP_; }
    // 1 at the next rank, else the share of the step done.
    float getPercentDone() const noexcept {
        if (currXP_ == nextXP_) return 1.0f;
        return static_cast<float>(currXP_ - minXP_) / static_cast<float>(nextXP_ - minXP_);
    }

private:
    int32_t minXP_, currXP_, nextXP_;
};

class IRankService : public ruv::Object {
public:
    // RANK_NONE when there is no rank data for the user.
    virtual const UserRank& getRank(const model::User& user) = 0;
    virtual const UserRank& getNextRank(const UserRank& rank) { return UserRank::getNextRank(rank); }
    // The user's live progress for that game. The default (no rank data) is an empty
    // step, which reads as full.
    virtual ruv::Ref<RankProgress> getGameRankProgress(const model::User& user,
                                                       const model::definitions::GameDefinition& game) {
        (void)user;
        (void)game;
        return ruv::make<RankProgress>(0, 0, 0);
    }
    // Adds the finished game to the user's rank data; posts one of the three rank events
    // (asynchronously) and answers true when the user rose in rank or now holds every
    // trophy (the latter only when gotNewTrophy). The default keeps no rank data.
    virtual bool addGameToRankData(const ruv::Ref<model::User>& user, const ruv::Ref<model::Game>& game,
                                   bool gotNewTrophy) {
        (void)user;
        (void)game;
        (void)gotNewTrophy;
        return false;
    }

    // The process-wide service (null until the ranks subsystem sets it); any thread.
    static ruv::Ref<IRankService> get() { return shell::Holder<IRankService>::get(); }
    static void set(ruv::Ref<IRankService> value) { shell::Holder<IRankService>::set(std::move(value)); }
};

}  // namespace velmoria::ranks
