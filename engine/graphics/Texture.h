#pragma once
// The 2D GL texture, made from a file, a pixmap or texture data. Textures whose data
// can be prepared again (managed) are listed per application, so that they can be
// reloaded after the GL context was lost. GL thread only.

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/TextureData.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <optional>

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

class Texture : public GLTexture {
public:
    using TextureFilter = graphics::TextureFilter;
    using TextureWrap = graphics::TextureWrap;

    // A path inside the application bundle.
    explicit Texture(const String& internalPath);
    explicit Texture(const Ref<backend::FileHandle>& file);
    Texture(const Ref<backend::FileHandle>& file, bool useMipMaps);
    Texture(const Ref<backend::FileHandle>& file, std::optional<Pixmap::Format> format, bool useMipMaps);
    // Not managed; the caller keeps and disposes the pixmap.
    explicit Texture(const Ref<Pixmap>& pixmap);
    Texture(const Ref<Pixmap>& pixmap, bool useMipMaps);
    Texture(const Ref<Pixmap>& pixmap, std::optional<Pixmap::Format> format, bool useMipMaps);
    // A blank texture that can be drawn into.
    Texture(int32_t width, int32_t height, Pixmap::Format format);
    explicit Texture(const Ref<TextureData>& data);

    int32_t getWidth() override;
    int32_t getHeight() override;
    int32_t getDepth() override { return 0; }
    bool isManaged() override;
    // RuvRuntimeException "Tried to reload unmanaged Texture". The old GL name died
    // with the context and is not deleted.
    void reload() override;
    // Deletes the GL name once and leaves the managed list.
    void dispose() override;
    // The file's path for file data, else the default text.
    String toString() const override;

    // Uploads the data and sends every cached setting again, forced; leaves the texture
    // unbound. RuvRuntimeException "New data must have the same managed status as the
    // old data" (the old data stays).
    virtual void load(const Ref<TextureData>& data);
    // Into a texture whose data is not managed, unchecked; leaves it bound.
    // RuvRuntimeException "can't draw to a managed texture".
    virtual void draw(const Pixmap& pixmap, int32_t x, int32_t y);
    virtual const Ref<TextureData>& getTextureData() const { return data; }
    // Where the pixels last loaded are opaque; null when unknown (a blank texture, data
    // that is not a plain pixmap, or pixels changed since by a draw into it).
    const std::shared_ptr<const TexelAlpha>& getTexelAlpha() const { return texelAlpha; }
    // For code that changes the texture's pixels on GL directly.
    void forgetTexelAlpha() { texelAlpha.reset(); }

    // The managed-texture registry, per application (by identity; entries of
    // applications that are gone are dropped). Nothing in the engine calls the first
    // two: on iOS the list is kept but never replayed.
    // Managed textures loaded through this manager then reload through it after a
    // context loss (null: each reloads itself). Defined in the asset module.
    static void setAssetManager(assets::AssetManager* manager);
    static void clearAllTextures(backend::Application* app);
    // Reloads every managed texture of the application.
    static void invalidateAllTextures(backend::Application* app);
    // "Managed textures/app: { " + the count of each application + " " + "}".
    static String getManagedStatus();
    // Of Ruv::app; NullPointerError when it has no entry.
    static int32_t getNumManagedTextures();

protected:
    // Loads the data with Texture::load (a constructor cannot reach a subclass's
    // override) and registers the texture when its data is managed.
    Texture(int32_t glTarget, int32_t glHandle, const Ref<TextureData>& data);

    Ref<TextureData> data;

private:
    std::shared_ptr<const TexelAlpha> texelAlpha;

    static void addManagedTexture(backend::Application* app, Texture* texture);

    // Set by setAssetManager: reloads the application's managed textures through the manager.
    static inline assets::AssetManager* assetManager = nullptr;
    static inline void (*reloadThroughManager)(utils::Array<Ref<Texture>>& textures) = nullptr;
    friend void reloadTexturesThroughManager(utils::Array<Ref<Texture>>& textures);
};

}  // namespace ruv::graphics
