#pragma once
// The vertical, finger-scrolled column in which a child lays a programme of picture
// cards: cards dragged from a palette land in the slot whose band they hover (a gap
// opens there), strip cards pulled out to the left detach to be moved or deleted, and
// in play mode a pointer beside the strip marks the card being carried out. Position
// 0 is the lowest slot. A game subclasses it for its pictures and hooks.
//
// Below S is actionSizeBigger, o the gap between slots, L the slots' left inset, H
// the strip's height, n the number of cards.
//
// Constructor hooks: prepareSelectedActions runs this class's (empty) version from
// the constructor, as C++ construction does; a subclass calls its own from its
// constructor.

#include "app/ui/strip/Action.h"
#include "app/ui/strip/ActionContainer.h"
#include "app/ui/strip/IStripHost.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmoria::ui {

class ActionsStripWidget : public ruv::scene2d::Group, public actionwidget::Action::ActionListener {
public:
    enum class StartButtonControl { IS_NOT_EMPTY, IS_FULL };

    static constexpr const char16_t* EVENT_SCROLL_FINISHED = u"scroll finished";
    static constexpr const char16_t* SELECTED_ACTIONS_STRING_SEPARATOR = u",";
    static constexpr float ANIMATION_DURATION = 0.4f;
    static inline const ruv::math::Interpolation& ACTION_MOVE_INTERPOLATION = ruv::math::Interpolation::swingOut;
    static constexpr float ACTION_DETACH_WIDTH_RATIO = 0.5f;
    static constexpr float ACTUAL_POINTER_WIDTH = 50, ACTUAL_POINTER_HEIGHT = 30;
    static constexpr float ACTUAL_POINTER_POSITION_X_OFFSET_RATIO = 0.9f;
    static constexpr float SCROLL_MAX_ACCEL_LIMIT = 5000;
    static constexpr float SCROLL_FRICTION = 0.96f;
    static constexpr float SCROLL_ACCEL_SPEEDUP = 7;

    // A card that lives in a strip: it slides sideways only, and pulled left by more
    // than its width it detaches, to be dropped elsewhere on the strip or deleted.
    class StripWidgetCustomAction : public actionwidget::Action {
    public:
        StripWidgetCustomAction(ActionsStripWidget* strip, const ruv::String& texturePath, int32_t orderNumber,
                                int32_t size, float x, float y, bool visible, IStripHost* game, int32_t actionNumber);

        bool downAction(float x, float y, bool centre) override;
        void dragAction(float x, float y) override;
        void upAction(bool animated) override;
        // Only while detached.
        void onCollision(int32_t collisionNumber, int32_t biggerSize, int32_t smallerSize) override;

        bool isDetached() const { return detached; }

    private:
        void detach();

        bool detached = false;
        std::optional<float> lastPositonX, lastPositonY;
        float detachLimit;
        ActionsStripWidget* strip;
    };

    using ContainerList = std::vector<ruv::Ref<ActionContainer>>;

    // The game is a plain link: it outlives its strip.
    ActionsStripWidget(std::optional<float> initialScrollPosition, const ruv::String& selectedActions, IStripHost* game,
                       int32_t actionSizeBigger, int32_t actionSizeSmaller, float animationDuration,
                       const ruv::String& controlActualPath, const ruv::String& controlNextPath,
                       int32_t maximumActionsCount, StartButtonControl buttonState);
    ~ActionsStripWidget() override;

    // Hook: rebuild saved cards from the saved string.
    virtual void prepareSelectedActions(const ruv::String& selectedActions, IStripHost* game);
    // The action numbers in position order joined by ","; "" when empty.
    virtual ruv::String getSelectedActionsString() const;
    virtual float getScrollPaneActualPosition() const { return scrollPaneActualPosition; }
    virtual int32_t getActionOffset() const { return actionOffset; }
    virtual ruv::ui::Image* getActualPointer() const { return actualPointer.get(); }
    virtual void enableControl();
    virtual void disableControl();
    virtual bool isNotFull() const;
    virtual void enableStartButtonControl(bool enabled) { startButtonControl = enabled; }
    virtual void enableActionSorting(bool enabled) { enableActionSortingFlag = enabled; }
    virtual bool isScrollEnabled() const;
    virtual void performScrollPanePositionChange();
    virtual void setScrollFocus();
    virtual void setDraggedAction(actionwidget::Action* action) { draggedAction = action; }
    virtual void performCollisionWithNumberStart(int32_t number);
    virtual void performCollisionWithNumberFinish(int32_t number);
    virtual void setStartButton(const ruv::Ref<VelmoriaButton>& button) { startButton = button; }
    virtual void setStartButtonState();
    virtual void addSelectedAction(const ruv::String& texturePath, int32_t position, IStripHost* game,
                                   int32_t actionNumber);
    virtual void removeActionAndUpdateView(int32_t position);
    using ruv::scene2d::Group::removeAction;  // the actor's own actions stay reachable
    virtual void removeAction(int32_t position);
    virtual void setMaximumActionsCount(int32_t count) { maximumActionsCount = count; }
    virtual bool containsAction(const actionwidget::Action* action) const;
    // The live list in position order.
    virtual const ContainerList& getSelectedActions() const { return *selectedActions; }
    virtual void displaySelectedActions(std::optional<int32_t> rememberedPosition);
    virtual void displayProcessedActions(int32_t position, bool swing, std::function<void()> onDone);
    // Hook: the card a strip place gets (a StripWidgetCustomAction here).
    virtual ruv::Ref<actionwidget::Action> createAction(const ruv::String& texturePath, int32_t position,
                                                        IStripHost* game, int32_t actionNumber);
    // k × (S + o).
    virtual float getCurrentActionOffset(int32_t k) const;
    void onActionDrag(actionwidget::Action* action) override;
    void onActionDoubleTap(actionwidget::Action* action) override;
    // Makes a new card of the dropped one at the place it collided with.
    void onActionDrop(actionwidget::Action* action, int32_t collisionNumber) override;

    void setSize(float width, float height) override;
    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

    // One flag for every strip: while any has its control off, no strip card is picked up.
    static bool areActionsEnabled() { return actionsEnabled; }

    // For the game and tests.
    int32_t getActionSizeBigger() const { return actionSizeBigger; }
    int32_t getActionSizeSmaller() const { return actionSizeSmaller; }
    int32_t getLeftActionOffset() const { return leftActionOffset; }
    float getActionOffsetX() const { return actionOffsetX; }
    ruv::scene2d::Group* getScrollPane() const { return scrollPane.get(); }
    ruv::scene2d::Group* getNextActionField() const { return nextActionField.get(); }
    int32_t getActualCollisionNumber() const { return actualCollisionNumber; }
    float getVelocity() const { return accel5; }
    float scrollBottom(int32_t k) const;
    float scrollTop(int32_t k) const;
    // The lowest scroll position.
    float scrollMinimum() const;

private:
    class StripDragListener;

    int32_t count() const { return static_cast<int32_t>(selectedActions->size()); }
    bool isScreenFilledWith(int32_t k) const;
    float slotY(int32_t k) const;
    void replaceList(ContainerList list);
    void moveNextActionField(int32_t slot, bool animated);
    void moveNextActionFieldBy(float offset, bool animated);
    void updateNextActionFieldVisibility();
    void moveScrollPane(float y, bool animated, bool swing, std::function<void()> onDone);
    void scrollToBottom(int32_t k, bool swing, std::function<void()> onDone);
    void scrollToTop(int32_t k, std::function<void()> onDone);
    void jumpScrollPane(float delta);
    void zeroVelocity();
    void cull();
    void trackCollisions();
    void returnAllToPermanentPlaces();

    IStripHost* velmoriaGame;
    // Replaced, never changed in place: a walk keeps its own snapshot.
    std::shared_ptr<const ContainerList> selectedActions;
    int32_t maximumActionsCount;
    int32_t actionSizeBigger, actionSizeSmaller;
    int32_t actionOffset, leftActionOffset;
    float actionOffsetX;
    float animationDuration;
    ruv::String controlActualPath, controlNextPath;
    ruv::Ref<ruv::scene2d::Group> scrollPane, nextActionField, overlay;
    ruv::Ref<ruv::ui::Image> actualPointer;
    ruv::Ref<VelmoriaButton> startButton;
    StartButtonControl buttonState;
    bool startButtonControl = true;
    bool enableActionSortingFlag = true;
    bool scrollEnabled = true;
    actionwidget::Action* draggedAction = nullptr;
    int32_t actualCollisionNumber = actionwidget::Action::NO_COLLISION_NUMBER;
    std::optional<float> initialScrollPosition;
    float accel0 = 0, accel1 = 0, accel2 = 0, accel3 = 0, accel4 = 0, accel5 = 0;
    float scrollPaneActualPosition = 0, scrollPaneLastPosition = 0, scrollPaneTrackedPosition = 0;
    bool scrollPaneTracked = false;
    float nextActionFieldActualPosition = 0;

    static inline bool actionsEnabled = true;

    friend class StripWidgetCustomAction;
};

}  // namespace velmoria::ui
