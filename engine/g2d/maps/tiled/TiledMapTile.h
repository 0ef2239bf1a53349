#pragma once
// One tile of a tiled map: a texture region with an offset, an id, a blend mode and
// lazily made properties and objects.

#include "engine/g2d/TextureRegion.h"
#include "engine/g2d/maps/MapObject.h"
#include "engine/g2d/maps/MapProperties.h"

#include <array>
#include <span>

namespace ruv::g2d::maps {

class TiledMapTile : public Object {
public:
    // Data for the map's user; the renderers do not read it.
    enum class BlendMode { NONE, ALPHA };

    static std::span<const BlendMode> blendModeValues() {
        static constexpr std::array<BlendMode, 2> values{BlendMode::NONE, BlendMode::ALPHA};
        return values;
    }
    static String blendModeName(BlendMode mode) {
        return String(mode == BlendMode::NONE ? u"NONE" : u"ALPHA");
    }
    // ArgumentError for a name that is no constant.
    static BlendMode blendModeValueOf(const String& name) {
        if (name.isNull()) throw NullPointerError(String(u"Name is null"));
        for (BlendMode mode : blendModeValues())
            if (name == blendModeName(mode)) return mode;
        throw ArgumentError(String(u"No enum constant ruv.g2d.maps.TiledMapTile$BlendMode.") + name);
    }

    virtual int32_t getId() const = 0;
    virtual void setId(int32_t id) = 0;
    virtual BlendMode getBlendMode() const = 0;
    virtual void setBlendMode(BlendMode blendMode) = 0;
    virtual const Ref<TextureRegion>& getTextureRegion() const = 0;
    virtual void setTextureRegion(const Ref<TextureRegion>& textureRegion) = 0;
    // In map units, added to the cell position when drawn.
    virtual float getOffsetX() const = 0;
    virtual void setOffsetX(float offsetX) = 0;
    virtual float getOffsetY() const = 0;
    virtual void setOffsetY(float offsetY) = 0;
    // Made on the first call.
    virtual const Ref<MapProperties>& getProperties() = 0;
    virtual const Ref<MapObjects>& getObjects() = 0;

protected:
    // The object in slot, made on first request.
    template <class T>
    static const Ref<T>& made(Ref<T>& slot) {
        if (!slot) slot = make<T>();
        return slot;
    }
};

}  // namespace ruv::g2d::maps
