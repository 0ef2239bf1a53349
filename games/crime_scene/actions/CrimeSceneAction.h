#pragma once
// The picture of a map object: a strip card that shows the map picture at its
// natural size until touched, then the object's card. Whatever bounds are asked
// for, only the position takes effect; over the strip it keeps its size.

#include "app/ui/strip/Action.h"

namespace velmoria::crime_scene {

class GameObject;

class CrimeSceneAction : public ui::actionwidget::Action {
public:
    // The owner is a plain link: the object holds its picture.
    CrimeSceneAction(const ruv::String& texturePath, int32_t orderNumber, int32_t size, ui::IStripHost* game,
                     int32_t actionNumber, GameObject* gameObject);

    void setBounds(float x, float y, float width, float height) override;
    void onCollision(int32_t collisionNumber, int32_t biggerSize, int32_t smallerSize) override;
    // The card listener: a touch picks the card up and moves it; the release drops
    // it, without animation, only when the touch became a drag.
    void setDragListener() override;

    GameObject* getGameObject() const { return gameObject; }
    int32_t getActionCardSize() const { return actionCardSize; }

private:
    class CardListener;
    GameObject* gameObject;
    int32_t actionCardSize;
};

}  // namespace velmoria::crime_scene
