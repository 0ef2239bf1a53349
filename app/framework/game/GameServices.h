#pragma once
// What the game base needs of pieces built beside it: the table of games (a game
// class's row), whether a row has a tutorial, the result dialog and the trophy
// snapshot. The table of games sets the process-wide object; without one a game has
// no row (its data preparation fails, and the screen base handles that).

#include "app/framework/screen/ScreenServices.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/shell/Holder.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"

namespace velmoria::framework {

class AbstractVelmoriaGame;

class GameServices : public ruv::Object {
public:
    static ruv::Ref<GameServices> current() { return currentOrDefault<GameServices>(); }
    static void set(ruv::Ref<GameServices> services) { shell::Holder<GameServices>::set(std::move(services)); }

    // The table row of a game class; null for a class no row names. Any thread.
    virtual const model::definitions::GameDefinition* definitionFor(const ruv::Class&) { return nullptr; }
    // Whether the row's game starts with a tutorial. Any thread.
    virtual bool hasTutorial(const model::definitions::GameDefinition&) { return true; }
    // Main thread: builds and shows the result dialog of a finished game.
    virtual void showResultDialog(AbstractVelmoriaGame&) {}
    // Main thread, after the game has loaded: which of its trophies the player holds.
    virtual void takeTrophySnapshot(AbstractVelmoriaGame&) {}
    // Main thread: the back key over a game; true when it was handled here.
    virtual bool backButtonPressed(AbstractVelmoriaGame&) { return false; }
    // Main thread, while the game's screen is disposed (its textures still live): what
    // it showed on the application's stage goes with it.
    virtual void gameDisposed(AbstractVelmoriaGame&) {}
};

}  // namespace velmoria::framework
