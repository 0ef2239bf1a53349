#pragma once
// The GL cube-map texture: six faces under GL_TEXTURE_CUBE_MAP, filled from a
// CubemapData. Cube maps whose data can be prepared again (managed) are listed per
// application, so that they can be reloaded after the GL context was lost.
// GL thread only.

#include "engine/graphics/CubemapData.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/TextureData.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::backend {
class Application;
class FileHandle;
}  // namespace ruv::backend

namespace ruv::assets {
class AssetManager;
}  // namespace ruv::assets

namespace ruv::utils {
template <class T>
class Array;
}  // namespace ruv::utils

namespace ruv::graphics {

class Cubemap : public GLTexture {
public:
    // The six faces in GL order, with the camera vectors that look at each.
    class CubemapSide : public Enum<CubemapSide> {
    public:
        static const CubemapSide PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ;

        const int32_t index;
        const int32_t glEnum;
        const math::Vector3 up;
        const math::Vector3 direction;

        int32_t getGLEnum() const noexcept { return glEnum; }
        math::Vector3& getUp(math::Vector3& out) const { return out.set(up); }
        math::Vector3& getDirection(math::Vector3& out) const { return out.set(direction); }

    private:
        CubemapSide(const char16_t* name, int32_t index, int32_t glEnum, math::Vector3 up, math::Vector3 direction)
            : Enum(name), index(index), glEnum(glEnum), up(up), direction(direction) {}
    };

    explicit Cubemap(const Ref<CubemapData>& data);
    // Faces in the order +X, -X, +Y, -Y, +Z, -Z, each through TextureData::Factory.
    Cubemap(const Ref<backend::FileHandle>& positiveX, const Ref<backend::FileHandle>& negativeX,
            const Ref<backend::FileHandle>& positiveY, const Ref<backend::FileHandle>& negativeY,
            const Ref<backend::FileHandle>& positiveZ, const Ref<backend::FileHandle>& negativeZ,
            bool useMipMaps = false);
    // The caller keeps the pixmaps; a null pixmap leaves its face missing.
    Cubemap(const Ref<Pixmap>& positiveX, const Ref<Pixmap>& negativeX, const Ref<Pixmap>& positiveY,
            const Ref<Pixmap>& negativeY, const Ref<Pixmap>& positiveZ, const Ref<Pixmap>& negativeZ,
            bool useMipMaps = false);
    // Blank faces: X faces depth x height, Y faces width x depth, Z faces width x height.
    Cubemap(int32_t width, int32_t height, int32_t depth, Pixmap::Format format);
    Cubemap(const Ref<TextureData>& positiveX, const Ref<TextureData>& negativeX, const Ref<TextureData>& positiveY,
            const Ref<TextureData>& negativeY, const Ref<TextureData>& positiveZ, const Ref<TextureData>& negativeZ);

    int32_t getWidth() override;
    int32_t getHeight() override;
    int32_t getDepth() override { return 0; }
    bool isManaged() override;
    // RuvRuntimeException "Tried to reload an unmanaged Cubemap". Uploads the data given
    // at construction into a new GL name.
    void reload() override;
    // Deletes the GL name once and leaves the managed list.
    void dispose() override;

    // Prepares when needed, sends every setting (forced), then the faces; leaves the
    // target unbound. The data given at construction stays the cube map's data.
    virtual void load(const Ref<CubemapData>& data);
    virtual const Ref<CubemapData>& getCubemapData() const { return data; }

    // The managed-cube-map registry, per application (by identity; entries of
    // applications that are gone are dropped).
    // As Texture::setAssetManager, for cube maps. Defined in the asset module.
    static void setAssetManager(assets::AssetManager* manager);
    static void clearAllCubemaps(backend::Application* app);
    // Reloads every managed cube map of the application.
    static void invalidateAllCubemaps(backend::Application* app);
    // "Managed cubemap/app: { " + the count of each application + " " + "}".
    static String getManagedStatus();
    // Of Ruv::app; NullPointerError when it has no entry.
    static int32_t getNumManagedCubemaps();

private:
    static void addManagedCubemap(backend::Application* app, Cubemap* cubemap);

    static inline assets::AssetManager* assetManager = nullptr;
    static inline void (*reloadThroughManager)(utils::Array<Ref<Cubemap>>& cubemaps) = nullptr;
    friend void reloadCubemapsThroughManager(utils::Array<Ref<Cubemap>>& cubemaps);

    const Ref<CubemapData> data;
};

}  // namespace ruv::graphics
