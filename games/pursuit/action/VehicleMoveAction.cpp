/*
 * Drives a vehicle along a path given in fractions of the parent's size, with looping music tied
 * to the action's begin, pause and end. The acting flag gates act(): while it is false, the base
 * class gets no time, so progress stands still and resume() continues from the same place.
 */
#include "games/pursuit/action/VehicleMoveAction.h"

#include "engine/backend_ios/core/Audio.h"
#include "engine/scene2d/Actor.h"

namespace velmoria::games::pursuit {

VehicleMoveAction::VehicleMoveAction(std::shared_ptr<VectorPath> path, float duration, float parentSize,
                                     ruv::Ref<ruv::backend::Music> vehicleMusic)
    : MoveAlongAction(std::move(path), duration), vehicleMusic(std::move(vehicleMusic)), parentSize(parentSize) {
    setRotate(true);
    setDuration(duration);
}

bool VehicleMoveAction::act(float delta) {
    // Returning false means not finished, so a paused drive is kept rather than removed.
    if (!acting) return false;
    return MoveAlongAction::act(delta);
}

void VehicleMoveAction::begin() {
    if (vehicleMusic) {
        vehicleMusic->setVolume(1.0f);
        vehicleMusic->setLooping(true);
        vehicleMusic->play();
    }
    MoveAlongAction::begin();
}

void VehicleMoveAction::update(float percent) {
    if (!getPath()) return;
    ruv::scene2d::Actor& actor = liveTarget();
    getPath()->valueAt(value, percent);
    // value must be used before derivativeAt() overwrites it. With x 0.5, a parent of 400 and a
    // width of 60, the left edge is 170.
    actor.setPosition(value.x * parentSize - actor.getWidth() * 0.5f, value.y * parentSize - actor.getHeight() * 0.5f);
    getPath()->derivativeAt(value, percent);
    // A path heading straight up has an angle of 90 and gives rotation 0, so the picture must face
    // up when unturned.
    actor.setRotation(value.angleDeg() - 90);
}

void VehicleMoveAction::end() {
    if (vehicleMusic) vehicleMusic->stop();
    MoveAlongAction::end();
    acting = false;
}

void VehicleMoveAction::pause() {
    acting = false;
    if (vehicleMusic) vehicleMusic->pause();
}

void VehicleMoveAction::resume() {
    acting = true;
    if (vehicleMusic) vehicleMusic->play();
}

}  // namespace velmoria::games::pursuit
