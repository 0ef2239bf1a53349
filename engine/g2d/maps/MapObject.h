#pragma once
// A named thing placed on a layer; this base carries no shape, and the renderers draw
// no objects.

#include "engine/g2d/maps/MapElements.h"
#include "engine/g2d/maps/MapProperties.h"
#include "engine/graphics/Color.h"

namespace ruv::g2d::maps {

class MapObject : public Object {
public:
    using Color = graphics::Color;

    virtual const String& getName() const { return name; }
    virtual void setName(const String& name) { this->name = name; }
    // The object's own colour; changes in place stay.
    virtual Color& getColor() { return color; }
    virtual void setColor(const Color& color) { this->color = color; }
    virtual float getOpacity() const { return opacity; }
    virtual void setOpacity(float opacity) { this->opacity = opacity; }
    virtual bool isVisible() const { return visible; }
    virtual void setVisible(bool visible) { this->visible = visible; }
    virtual const Ref<MapProperties>& getProperties() const { return properties; }

protected:
    String name = String(u"");
    float opacity = 1;
    bool visible = true;
    Ref<MapProperties> properties = make<MapProperties>();
    Color color = Color::WHITE;
};

class MapObjects : public MapElements<MapObject> {};

}  // namespace ruv::g2d::maps
