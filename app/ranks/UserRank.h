#pragma once
// The detective ranks, RANK_NONE and RANK_I to RANK_XI, and the narrow service that
// answers a user's rank, the rank progress of a game and takes finished games into the
// rank data. The ranks subsystem implements the service; until it is set every user is
// RANK_NONE.

#include "app/model/User.h"
#include "app/shell/Holder.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <string>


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
    bool hasBadgeName() const noexcept { return nameKey_ != nullptr; }
    bool isShownOnUserMenu() const noexcept { return userMenu_; }
    bool isShownOnBadgeBoard() const noexcept { return badgeBoard_; }
    ruv::String getBadgeIconKey() const { return ruv::String(badgeIcon_); }
    ruv::String getHallOfFameBadge() const { return ruv::String(hallOfFameBadge_); }
    // The null string for RANK_NONE.
    ruv::String getNameKey() const { return nameKey_ ? ruv::String(nameKey_) : ruv::String(); }
    // What every counting game must reach for this rank.
    int32_t getExperiencePointsNeeded() const noexcept { return experiencePointsNeeded_; }

    static const UserRank& getInitialRank() noexcept { return RANK_NONE; }
    // Null for an id no rank has.
    static const UserRank* getRank(int32_t id) {
        for (const UserRank* r : values())
            if (r->id_ == id) return r;
        return nullptr;
    }
    // The rank with the next id; the last rank is its own next.
    static const UserRank& getNextRank(const UserRank& rank) {
        const UserRank* next = getRank(rank.id_ + 1);
        return next ? *next : rank;
    }
    // The rank with the previous id; the first rank is its own previous.
    static const UserRank& getPreviousRank(const UserRank& rank) {
        const UserRank* previous = getRank(rank.id_ - 1);
        return previous ? *previous : rank;
    }

private:
    UserRank(const char16_t* name, int32_t id, int32_t experiencePointsNeeded, const char16_t* nameKey,
             const char16_t* badgeIcon, const char16_t* hallOfFameBadge, bool userMenu, bool badgeBoard)
        : Enum(name),
          id_(id),
          nameKey_(nameKey),
          badgeIcon_(badgeIcon),
          hallOfFameBadge_(hallOfFameBadge),
          experiencePointsNeeded_(experiencePointsNeeded),
          userMenu_(userMenu),
          badgeBoard_(badgeBoard) {}
    int32_t id_;
    const char16_t* nameKey_;
    const char16_t* badgeIcon_;
    const char16_t* hallOfFameBadge_;
    int32_t experiencePointsNeeded_;
    bool userMenu_;
    bool badgeBoard_;
};

inline const UserRank UserRank::RANK_NONE{u"RANK_NONE", 0, 0, nullptr, u"badge/badge_none_icon", u"badges/badge_none",
                                          false, false};
inline const UserRank UserRank::RANK_I{u"RANK_I", 1, 3, u"user_rank_1", u"badge/badge1_icon", u"badges/badge1", true, true};
inline const UserRank UserRank::RANK_II{u"RANK_II", 2, 9, u"user_rank_2", u"badge/badge2_icon", u"badges/badge2", true,
                                        true};
inline const UserRank UserRank::RANK_III{u"RANK_III", 3, 18, u"user_rank_3", u"badge/badge3_icon", u"badges/badge3",
                                         true, true};
inline const UserRank UserRank::RANK_IV{u"RANK_IV", 4, 30, u"user_rank_4", u"badge/badge4_icon", u"badges/badge4", true,
                                        true};
inline const UserRank UserRank::RANK_V{u"RANK_V", 5, 48, u"user_rank_5", u"badge/badge5_icon", u"badges/badge5", true,
                                       true};
inline const UserRank UserRank::RANK_VI{u"RANK_VI", 6, 73, u"user_rank_6", u"badge/badge6_icon", u"badges/badge6", true,
                                        true};
inline const UserRank UserRank::RANK_VII{u"RANK_VII", 7, 105, u"user_rank_7", u"badge/badge7_icon", u"badges/badge7",
                                         true, true};
inline const UserRank UserRank::RANK_VIII{u"RANK_VIII", 8, 145, u"user_rank_8", u"badge/badge8_icon", u"badges/badge8",
                                          true, true};
inline const UserRank UserRank::RANK_IX{u"RANK_IX", 9, 193, u"user_rank_9", u"badge/badge9_icon", u"badges/badge9",
                                        true, true};
inline const UserRank UserRank::RANK_X{u"RANK_X", 10, 248, u"user_rank_10", u"badge/badge10_icon", u"badges/badge10",
                                       true, true};
inline const UserRank UserRank::RANK_XI{u"RANK_XI", 11, 316, u"user_rank_11", u"badge/badge11_icon", u"badges/badge11",
                                        true, true};

// The experience of one rank step: where it starts, where the user stands, where the
// next rank begins. A copy is the user's progress at the time it was taken.
class RankProgress : public ruv::Object {
public:
    RankProgress(int32_t minXP, int32_t currXP, int32_t nextXP) : minXP_(minXP), currXP_(currXP), nextXP_(nextXP) {}
    int32_t getMinXP() const noexcept { return minXP_; }
    void setMinXP(int32_t minXP) noexcept { minXP_ = minXP; }
    int32_t getCurrXP() const noexcept { return currXP_; }
    void setCurrXP(int32_t currXP) noexcept { currXP_ = currXP; }
    int32_t getNextXP() const noexcept { return nextXP_; }
    void setNextXP(int32_t nextXP) noexcept { nextXP_ = nextXP; }
    void increaseCurrXP(int32_t xp) noexcept { currXP_ += xp; }
    // Experience past the bar's end is lost.
    void capRankProgress() noexcept {
        if (currXP_ > nextXP_) currXP_ = nextXP_;
    }
    bool isComplete() const noexcept { return currXP_ >= nextXP_; }
    // 1 for an empty step, else the share of the step done (neither rounded nor clamped).
    float getPercentDone() const noexcept {
        if (minXP_ == nextXP_) return 1.0f;
        return static_cast<float>(currXP_ - minXP_) / static_cast<float>(nextXP_ - minXP_);
    }
    // "done/step", e.g. "6/9".
    ruv::String toString() const override {
        return ruv::String(std::to_string(currXP_ - minXP_) + "/" + std::to_string(nextXP_ - minXP_));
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
