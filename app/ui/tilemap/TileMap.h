#pragma once
// The map actor of the isometric maps: it holds one tile group, draws it clipped to
// its own bounds, scales it, and in debug mode lets the tiles be dragged around.

#include "app/ui/drag/DragActorListener.h"
#include "engine/scene2d/Group.h"

namespace velmoria::ui::tilemapgenerator {

class Map : public ruv::scene2d::Group {
public:
    explicit Map(const ruv::Ref<ruv::scene2d::Group>& tiles);

    virtual void setMapScale(float scale);
    // StateError "Different scale" when the tile group's x and y scales differ.
    virtual float getMapScale() const;
    virtual ruv::scene2d::Group* getTiles() const { return tiles.get(); }

    // Unclipped when there is no area to clip to.
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    // On: the tile group gets the drag listener; off: loses it.
    void setDebug(bool enabled) override;
    using Group::setDebug;

private:
    ruv::Ref<ruv::scene2d::Group> tiles;
    ruv::Ref<DragActorListener> debugListener;
};

}  // namespace velmoria::ui::tilemapgenerator
