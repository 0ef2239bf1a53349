#pragma once
// A map in no particular format: an ordered list of layers and a bag of properties.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/g2d/maps/MapLayer.h"

namespace ruv::g2d::maps {

class Map : public Object, public backend::Disposable {
public:
    virtual const Ref<MapLayers>& getLayers() const { return layers; }
    virtual const Ref<MapProperties>& getProperties() const { return properties; }
    // This map holds nothing to release; subclasses release what they own.
    void dispose() override {}

private:
    Ref<MapLayers> layers = make<MapLayers>();
    Ref<MapProperties> properties = make<MapProperties>();
};

}  // namespace ruv::g2d::maps
