/*
 * Puts a game page's widgets and its difficulty state into one scene group that the page screen
 * can place on its stage. The screen creates the group once its own data is loaded, sets its
 * bounds and adds it as an actor; the group keeps plain pointers back to the screen and the game.
 * Difficulty changes go through one update method with a flag for storing, and read-only accessors
 * expose the drag listener, snap points, labels and lock dialog state.
 */
#pragma once
// The whole game page as one group: background, title, start button, the difficulty
// seek bar and the rank progress. The knob shows the stored difficulty silently; a
// choice is stored at once; moving to a locked bonus snaps back to hard and explains
// the lock in a dialog. Main thread only.

#include "app/framework/table/GameDefinition.h"
#include "app/screens/OfficeTables.h"
#include "app/ui/widgets/Switch.h"
#include "engine/graphics/Color.h"
#include "engine/scene2d/Group.h"
#include "engine/utils/lang/Enum.h"

namespace ruv::ui {
class Stack;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}
namespace velmoria::ui {
class VelmoriaComponentDialog;
class VelmoriaLabel;
class VelmoriaProgressBar;
}  // namespace velmoria::ui
namespace velmoria::ranks {
class RankProgress;
}

namespace velmoria::screens::gamemenu {

class GamePageScreen;

class GamePageGroup : public ruv::scene2d::Group {
public:
    using GameDifficulty = model::definitions::GameDifficulty;

    using DifficultyOption = gamemenu::DifficultyOption;

    static constexpr float TITLE_WIDTH = 0.6f, TITLE_MIN_HEIGHT = 0.25f, TITLE_MAX_HEIGHT = 0.37f,
                           TITLE_TOP_OFFSET = 0.03f;
    static constexpr float START_BUTTON_WIDTH = 0.15f, START_BUTTON_MIN_HEIGHT = 0.33f,
                           START_BUTTON_MAX_HEIGHT = 0.36f, START_BUTTON_BOTTOM_OFFSET = 0.26f;
    static constexpr float DIFFICULTY_BAR_WIDTH = 0.28f, DIFFICULTY_BOTTOM_OFFSET = 0.1f,
                           DIFFICULTY_BAR_BOTTOM_OFFSET = 0.04f, DIFFICULTY_THUMB_WIDTH = 0.074f;
    // Plain multipliers: 1.0 leaves a size as it is, 0.7 reduces it to 70 percent.
    static constexpr float DESKTOP_SCALE_HD = 0.7f, DESKTOP_SCALE_NONE = 1.0f;
    static constexpr float PROGRESS_BAR_WIDTH = 0.6f, PROGRESS_BAR_BOTTOM_OFFSET = 0.002f,
                           PROGRESS_STATUS_OFFSET_X = 0.01f, NEW_GAME_LABEL_OFFSET_RATIO = 0.1f;
    static constexpr char16_t PROGRESS_STATUS_SEPARATOR = u'/';
    // These are far above 1, unlike the fractional sizes above, so the two kinds must not be
    // scaled by the same rule.
    static constexpr float BONUS_DIFFICULTY_LOCKED_DIALOG_WIDTH = 400, BONUS_DIFFICULTY_LOCKED_DIALOG_HEIGHT = 300;
    static constexpr const char16_t* START_BUTTON = u"start button";
    static constexpr const char16_t* BONUS_DIFFICULTY_LOCKED_DIALOG_NAME = u"bonus difficulty locked dialog";
    static constexpr const char16_t* NEW_GAME_LABEL_NAME = u"new game label";
    static constexpr const char16_t* PROGRESS_BAR_NAME = u"game progress bar";
    static constexpr ruv::graphics::Color LOCKED_BONUS_COLOR{0.25f, 0.25f, 0.25f, 1};

    // The page built for the game (use this, not the constructor).
    static ruv::Ref<GamePageGroup> create(GamePageScreen* screen, const framework::GameDefinition& game);
    GamePageGroup(GamePageScreen* screen, const framework::GameDefinition& game);

    // (current - minimum) "/" (next - minimum).
    static ruv::String getProgressLabelText(const ranks::RankProgress& progress);
    // The step sound for a move between two difficulties; null for none.
    static const char16_t* stepSoundFor(const GameDifficulty& from, const GameDifficulty& to);

    virtual void updateGameProgress();
    // Shorthand that also stores the choice. Use the two-argument form with false to show a
    // difficulty without writing it back.
    void updateDifficultySeekBar(const GameDifficulty& difficulty) { updateDifficultySeekBar(difficulty, true); }
    void updateDifficultySeekBar(const GameDifficulty& difficulty, bool store);
    bool isBonusDifficultyUnlocked() const;

    // What tests and scenario runs look at.
    ruv::scene2d::Group* getDiffStack() const { return diffStack.get(); }
    ui::Switch::DragSwitchListener* getDragSwitchListener() const { return dragSwitchListener.get(); }
    // The index is not checked: step must be at least 0 and below the size of snapPoints, which is
    // empty in a newly constructed group.
    float getSnapPointPosition(int32_t step) const { return snapPoints[static_cast<size_t>(step)]; }
    int32_t getLastDragDifficultyStep() const noexcept { return lastDragDifficultyStep; }
    ui::VelmoriaComponentDialog* getBonusDifficultyLockedDialog() const { return bonusDifficultyLockedDialog.get(); }
    int32_t getBonusDialogsShown() const noexcept { return bonusDialogsShown; }
    ui::VelmoriaLabel* getProgressLabel() const { return progressLabel.get(); }
    ui::VelmoriaLabel* getBonusLabel() const { return bonusLabel.get(); }

protected:
    // Override points for page variants. C++ does not dispatch to a subclass's override while the
    // base constructor is still running, so a call from there would run the base version.
    virtual void prepareTitle();
    virtual void prepareStartButton();
    virtual void prepareGameProgress();

private:
    // Being nested, these helpers can reach the group's private members, such as onStepMoved and
    // onStepSelected, without friend declarations.
    class StepMoved;
    class StepSelected;
    class ProgressClick;

    void build();
    void prepareBackground();
    void prepareDifficulty();
    void updateGameDifficultyFromDB();
    void onStepMoved(int32_t step);
    void onStepSelected(int32_t step);
    void showBonusDifficultyLockedDialog();
    void hideBonusDifficultyLockedDialog();

    // Not owned. The screen holds a Ref to this group, so a Ref back would form a cycle that keeps
    // both alive.
    GamePageScreen* screen;
    // Not owned either: it comes from the reference given at construction, so the definition must
    // outlive the group. GamePageScreen passes the one it holds itself.
    const framework::GameDefinition* gameDefinition;
    ruv::Ref<ruv::scene2d::Group> diffStack;
    ruv::Ref<ui::Switch::DragSwitchListener> dragSwitchListener;
    ruv::Ref<ui::VelmoriaComponentDialog> bonusDifficultyLockedDialog;
    bool stepSoundsEnabled = false;
    bool updateGameDifficultyInDB = true;
    int32_t lastDragDifficultyStep = 0;
    int32_t bonusDialogsShown = 0;
    // Indexed by difficulty step, so the order of the entries must follow the order of the steps.
    std::vector<float> snapPoints;
    ruv::Ref<ui::VelmoriaProgressBar> gameMenuPageProgress;
    ruv::Ref<ui::VelmoriaLabel> progressLabel, bonusLabel;
};

}  // namespace velmoria::screens::gamemenu
