#pragma once
// Layers of a map: name, opacity, visibility, objects, properties and an offset that
// adds up through the enclosing group layers. MapLayers is an ordered list of them;
// MapGroupLayer nests one.

#include "engine/g2d/maps/MapElements.h"
#include "engine/g2d/maps/MapObject.h"
#include "engine/g2d/maps/MapProperties.h"

namespace ruv::g2d::maps {

class MapLayer : public Object {
public:
    virtual const String& getName() const { return name; }
    virtual void setName(const String& name) { this->name = name; }
    virtual float getOpacity() const { return opacity; }
    virtual void setOpacity(float opacity) { this->opacity = opacity; }
    virtual float getOffsetX() const { return offsetX; }
    // Also marks the render offsets (of a group's whole subtree) for recomputation.
    virtual void setOffsetX(float offsetX);
    virtual float getOffsetY() const { return offsetY; }
    virtual void setOffsetY(float offsetY);
    // The sum of the offsets of this layer and all its parents.
    virtual float getRenderOffsetX();
    virtual float getRenderOffsetY();
    virtual void invalidateRenderOffset() { renderOffsetDirty = true; }
    virtual Ref<MapLayer> getParent() const { return parent.lock(); }
    // RuvRuntimeException "Can't set self as the parent". Leaves the cached render
    // offset alone.
    virtual void setParent(const Ref<MapLayer>& parent);
    virtual const Ref<MapObjects>& getObjects() const { return objects; }
    virtual bool isVisible() const { return visible; }
    virtual void setVisible(bool visible) { this->visible = visible; }
    virtual const Ref<MapProperties>& getProperties() const { return properties; }

protected:
    // Recomputes the whole chain up to the root.
    virtual void calculateRenderOffsets();

    String name = String(u"");
    float opacity = 1;
    bool visible = true;
    float offsetX = 0, offsetY = 0;
    float renderOffsetX = 0, renderOffsetY = 0;
    bool renderOffsetDirty = true;
    // The group holds its layers; a strong link back would keep both alive.
    WeakRef<MapLayer> parent;
    Ref<MapObjects> objects = make<MapObjects>();
    Ref<MapProperties> properties = make<MapProperties>();
};

class MapLayers : public MapElements<MapLayer> {
public:
    virtual int32_t size() const { return elements.size; }
};

// Adding a layer to the list does not make this its parent: call setParent as well.
class MapGroupLayer : public MapLayer {
public:
    virtual const Ref<MapLayers>& getLayers() const { return layers; }
    void invalidateRenderOffset() override;

protected:
    Ref<MapLayers> layers = make<MapLayers>();
};

}  // namespace ruv::g2d::maps
