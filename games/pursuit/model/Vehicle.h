#pragma once
// The vehicle that drives the route over the assembled map, turned about its centre.

#include "games/pursuit/model/PuzzlePiece.h"

namespace velmoria::games::pursuit {

class Vehicle : public RotatedAndDraggedImage {
public:
    Vehicle(const ruv::Ref<ruv::g2d::TextureRegion>& region, const ui::Point& position, const ui::Point& size)
        : RotatedAndDraggedImage(region) {
        setBounds(position.x, position.y, size.x, size.y);
        setOrigin(size.x / 2, size.y / 2);
    }
};

}  // namespace velmoria::games::pursuit
