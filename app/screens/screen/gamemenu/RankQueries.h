#pragma once
// What the office, the wall and the game pages ask of the ranks: a game's progress
// bar for the selected user and whether the game is new to that user. Through the
// framework's rank service; the newness check is not part of that interface, so it
// comes from the rank manager when that is the service, or from a check a test sets.

#include "app/ranks/UserRank.h"

#include <functional>

namespace velmoria::model {
class User;
}
namespace velmoria::framework {
class GameDefinition;
}

namespace velmoria::screens::gamemenu {

class RankQueries {
public:
    using NewGameCheck = std::function<bool(const model::User&, const framework::GameDefinition&)>;

    // The user's progress in the game; an empty step (reads as full) without a service
    // or without a user.
    static ruv::Ref<ranks::RankProgress> progress(const model::User* user, const framework::GameDefinition& game);
    // False without a user or without an answer.
    static bool isNewGame(const model::User* user, const framework::GameDefinition& game);
    // Replaces the newness check (tests); an empty function goes back to the manager's.
    static void setNewGameCheck(NewGameCheck check);
};

}  // namespace velmoria::screens::gamemenu
