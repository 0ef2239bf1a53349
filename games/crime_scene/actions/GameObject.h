#pragma once
// One object standing on the crime scene map.

#include "app/ui/tilemap/Position.h"
#include "engine/scene2d/Group.h"

namespace velmoria::crime_scene {

class GameObjectType;

class GameObject : public ruv::scene2d::Group {
public:
    static inline const char16_t* const EVENT_DROP_DOWN = u"drop down card";

    GameObject(const GameObjectType& type, ui::Position mapPosition) : type_(&type), mapPosition_(mapPosition) {}

    virtual const GameObjectType& getGameObjectType() const { return *type_; }
    virtual bool isDragging() const { return dragging_; }
    virtual void setDragging(bool dragging) { dragging_ = dragging; }
    virtual bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    virtual const ui::Position& getMapPosition() const { return mapPosition_; }

private:
    const GameObjectType* type_;
    ui::Position mapPosition_;
    bool dragging_ = false;
    bool highlighted_ = false;  // once shown enlarged; never reset
};

}  // namespace velmoria::crime_scene
