#pragma once
// Cube-map data made of one TextureData per face (indexed by CubemapSide::index),
// filled face by face until complete. Each face follows its own prepare/consume
// cycle; faces carry no mip-maps.

#include "engine/graphics/Cubemap.h"
#include "engine/graphics/CubemapData.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/TextureData.h"
#include "engine/utils/lang/Object.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace ruv::backend {
class FileHandle;
}

namespace ruv::graphics {

class FacedCubemapData : public Object, public CubemapData {
public:
    using CubemapSide = Cubemap::CubemapSide;

    // All six faces missing.
    FacedCubemapData() = default;
    FacedCubemapData(const Ref<backend::FileHandle>& positiveX, const Ref<backend::FileHandle>& negativeX,
                     const Ref<backend::FileHandle>& positiveY, const Ref<backend::FileHandle>& negativeY,
                     const Ref<backend::FileHandle>& positiveZ, const Ref<backend::FileHandle>& negativeZ,
                     bool useMipMaps = false);
    // A null pixmap leaves its face missing; the caller keeps the pixmaps.
    FacedCubemapData(const Ref<Pixmap>& positiveX, const Ref<Pixmap>& negativeX, const Ref<Pixmap>& positiveY,
                     const Ref<Pixmap>& negativeY, const Ref<Pixmap>& positiveZ, const Ref<Pixmap>& negativeZ,
                     bool useMipMaps = false);
    // Blank faces: X faces depth x height, Y faces width x depth, Z faces width x height.
    FacedCubemapData(int32_t width, int32_t height, int32_t depth, Pixmap::Format format);
    FacedCubemapData(const Ref<TextureData>& positiveX, const Ref<TextureData>& negativeX,
                     const Ref<TextureData>& positiveY, const Ref<TextureData>& negativeY,
                     const Ref<TextureData>& positiveZ, const Ref<TextureData>& negativeZ);

    RUV_CUBEMAP_DATA_COUNTED

    void load(const CubemapSide& side, const Ref<backend::FileHandle>& file);
    // A null pixmap makes the face missing again.
    void load(const CubemapSide& side, const Ref<Pixmap>& pixmap);
    bool isComplete() const;
    const Ref<TextureData>& getTextureData(const CubemapSide& side) const { return data[side.index]; }

    // True when every face is managed; NullPointerError for a missing face.
    bool isManaged() const override;
    bool isMissingMipLevels() const override;
    // The widest of the Z and Y faces present (the X faces' width is the depth).
    int32_t getWidth() const override;
    // The tallest of the Z and X faces present (the Y faces' height is the depth).
    int32_t getHeight() const override;
    // Always false, so every load prepares the faces.
    bool isPrepared() const override { return false; }
    // RuvRuntimeException "You need to complete your cubemap data before using it".
    void prepare() override;
    // Into GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, face by face.
    void consumeCubemapData() override;

private:
    // The largest size among the sides present, at least 0.
    int32_t largest(std::initializer_list<const CubemapSide*> sides, int32_t (TextureData::*size)() const) const;

    std::array<Ref<TextureData>, 6> data;
};

}  // namespace ruv::graphics
