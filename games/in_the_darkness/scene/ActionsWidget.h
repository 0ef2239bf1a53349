#pragma once
// The card palette of the dark house: the difficulty's cards in two columns, dragged
// from here onto the strip (a fresh card takes the place of one taken). In the tutorial
// it offers one highlighted card at a time, with a blinking arrow.

#include "app/ui/strip/Action.h"
#include "engine/scene2d/Group.h"

#include <vector>

namespace velmoria::ui {
class ActionsStripWidget;
}

namespace velmoria::in_the_darkness {

class DaZozUvodudadGame;
class DaZozUvodudadDifficulty;
class DaZozUvodudadActionType;

class ActionsWidget : public ruv::scene2d::Group, public ui::actionwidget::Action::ActionListener {
public:
    static constexpr const char16_t* EVENT_DROP_DOWN = u"drop down card";
    static constexpr float START_ANIMATION_DELAY = 0.15f;
    static constexpr float TUTORIAL_INFO_ARROW_BLINK_DURATION = 0.3f;
    static constexpr int32_t NUMBER_OF_COLUMNS = 2;
    static constexpr int32_t ACTION_OFFSET = 7;
    static constexpr float START_ARROW_WIDTH = 117, START_ARROW_HEIGHT = 78;
    static constexpr float START_ARROW_X_OFFSET = 4, START_ARROW_Y_OFFSET = -3;

    // The strip and the game are plain links: the game owns both and the palette.
    ActionsWidget(const DaZozUvodudadDifficulty& difficulty, ui::ActionsStripWidget& strip, DaZozUvodudadGame& game);
    ~ActionsWidget() override;

    void showActions();
    void enableActions();
    void disableActions();
    void onActionDrag(ui::actionwidget::Action* action) override;
    void onActionDrop(ui::actionwidget::Action* action, int32_t position) override;
    void onActionDoubleTap(ui::actionwidget::Action*) override {}
    const std::vector<ruv::Ref<ui::actionwidget::Action>>& getAction() const { return actions; }
    int32_t getCurrentTutorialStepNumber() const { return currentTutorialStepNumber; }

private:
    ruv::Ref<ui::actionwidget::Action> createAction(const DaZozUvodudadActionType& type, int32_t orderNumber);
    void tryToPerformNextTutorialStep();
    void highliteAction(const DaZozUvodudadActionType& type);

    const DaZozUvodudadDifficulty& difficulty;
    ui::ActionsStripWidget& strip;
    DaZozUvodudadGame& game;
    std::vector<const DaZozUvodudadActionType*> types;
    std::vector<ruv::Ref<ui::actionwidget::Action>> actions;
    ruv::Ref<ruv::scene2d::Group> backgroundLayer, actionsLayer;
    ruv::Ref<ruv::ui::Image> tutorialArrowImage;
    int32_t currentTutorialStepNumber = 0;
};

}  // namespace velmoria::in_the_darkness
