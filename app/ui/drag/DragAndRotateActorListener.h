#pragma once
// The map puzzle's pieces on their grid: one finger selects and drags a piece, two
// fingers turn it, a double tap turns it by a quarter, and on release the piece
// settles into a right angle and into place. The grid, its pieces and the settle
// actions come through the seams of PieceGrid.h.

#include "app/ui/Point.h"
#include "app/ui/drag/PieceGrid.h"
#include "app/ui/drag/Touch.h"
#include "engine/scene2d/InputListener.h"

#include <utility>
#include <vector>

namespace velmoria::ui {

class DragAndRotateActorListener : public ruv::scene2d::InputListener {
public:
    static constexpr int32_t DRAGGED_PIECE_ZINDEX = 25;
    static constexpr float ROTATION_ANIMATION_DURATION = 0.3f;
    static constexpr float MOVETO_ANIMATION_DURATION = 0.2f;

    explicit DragAndRotateActorListener(const ruv::Ref<IOnRotationFinished>& onRotationFinished)
        : iOnRotationFinished(onRotationFinished) {}
    DragAndRotateActorListener(const ruv::Ref<IOnRotationFinished>& onRotationFinished,
                               const ruv::Ref<IPieceSettleActions>& settleActions)
        : iOnRotationFinished(onRotationFinished), settleActions(settleActions) {}

    // Hooks of the game.
    virtual void selected(float x, float y);
    virtual void moved(float x, float y, ruv::scene2d::Actor* piece);
    virtual void dropped(float x, float y, ruv::scene2d::Actor* piece);
    virtual void rotated(float rotation, ruv::scene2d::Actor* piece);

    virtual bool isRotatedWithDoubleTap() const { return rotatedWithDoubleTap; }
    virtual void setRotatedWithDoubleTap(bool value) { rotatedWithDoubleTap = value; }
    virtual void setDraggedActor(const ruv::Ref<ruv::scene2d::Actor>& actor) { draggedActor = actor; }
    virtual ruv::scene2d::Actor* getDraggedActor() const { return draggedActor.get(); }
    virtual void setPerformingAction(bool value) { performingAction = value; }
    // The grid, which also implements IPieceGrid; it carries this listener (plain link).
    virtual void setParentActor(ruv::scene2d::Actor* grid);
    virtual void setPieceAnimationDone(bool value) { pieceAnimationDone = value; }
    virtual bool isPieceAnimationDone() const { return pieceAnimationDone; }

    virtual void setSettleActions(const ruv::Ref<IPieceSettleActions>& actions) { settleActions = actions; }

    bool touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer) override;
    void touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;

    // The fingers down, in the order they came, with their last points.
    size_t getFingerCount() const { return activePointers.size(); }

private:
    Point* pointOf(int32_t pointer);
    void putPoint(int32_t pointer, float x, float y);
    void removePointer(int32_t pointer);
    float fingersAngle();
    ruv::Ref<ruv::scene2d::Actor> pieceUnder(float x, float y);

    std::vector<std::pair<int32_t, ruv::Ref<Point>>> activePointers;
    ruv::Ref<ruv::scene2d::Actor> draggedActor;
    ruv::Ref<IOnRotationFinished> iOnRotationFinished;
    ruv::Ref<IPieceSettleActions> settleActions;
    ruv::Ref<Touch> lastTouch, newTouchDown;
    ruv::scene2d::Actor* parentActor = nullptr;
    IPieceGrid* grid = nullptr;
    ruv::Ref<InterruptiblePieceAction> pieceTranslationAction;
    float actorOriginalRotation = 0;
    float grabX = 0, grabY = 0;
    float initialFingersAngle = 0;
    bool performingAction = false;
    bool pieceAnimationDone = true;
    bool rotatedWithDoubleTap = false;
};

}  // namespace velmoria::ui
