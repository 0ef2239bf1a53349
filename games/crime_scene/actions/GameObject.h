#pragma once
// One object standing on the crime scene map.

#include "app/ui/strip/Action.h"
#include "app/ui/tilemap/Position.h"
#include "engine/scene2d/Group.h"

namespace velmoria::ui {
class ActionsStripWidget;
class IStripHost;
}

namespace velmoria::crime_scene {

class CrimeSceneAction;
class CrimeSceneHost;
class GameObjectType;

class GameObject : public ruv::scene2d::Group, public ui::actionwidget::Action::ActionListener {
public:
    static inline const char16_t* const EVENT_DROP_DOWN = u"drop down card";

    // The game is a plain link: it outlives its objects.
    // Without a picture: the touch rules alone.
    GameObject(CrimeSceneHost* crimeSceneGame, const GameObjectType& type, ui::Position mapPosition);
    // With its picture, the map picture of the type at the map position, a card of the
    // strip. Strip and pictures' host are plain links: the game outlives its objects.
    GameObject(ui::ActionsStripWidget* strip, CrimeSceneHost* crimeSceneGame, ui::IStripHost* pictures,
               const GameObjectType& type, int32_t size, ui::Position mapPosition);
    ~GameObject() override;

    void onActionDrag(ui::actionwidget::Action*) override { changeToCardDrawable(); }
    void onActionDoubleTap(ui::actionwidget::Action*) override {}
    // The card released over a slot of the strip, or -1 away from it.
    void onActionDrop(ui::actionwidget::Action* action, int32_t slot) override;

    // The picture shows the type's card, 100 x 100.
    virtual void changeToCardDrawable();
    // A drag let go before its card was lifted (off a mobile device): the object is
    // shown enlarged again and its card dropped away from the strip.
    virtual void resetPosition();
    virtual CrimeSceneAction* getAction() const;
    virtual const GameObjectType& getGameObjectType() const { return *type_; }
    virtual bool isDragging() const { return dragging_; }
    virtual void setDragging(bool dragging) { dragging_ = dragging; }
    virtual bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    virtual const ui::Position& getMapPosition() const { return mapPosition_; }

private:
    ruv::Ref<CrimeSceneAction> action_;
    ui::IStripHost* pictures_ = nullptr;
    CrimeSceneHost* crimeSceneGame_;
    const GameObjectType* type_;
    ui::Position mapPosition_;
    bool dragging_ = false;
    bool highlighted_ = false;  // once shown enlarged; never reset
};

}  // namespace velmoria::crime_scene
