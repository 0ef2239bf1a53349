#pragma once
// The typed wrappers on the storage-bound asset manager: texture atlases (with
// regions, animations, nine-patches and shared 1x1 colour textures), sounds and
// textures. Their plain constructors bind them to the unpacked asset pack.

#include "app/loader/VelmoriaAbstractFileManager.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/g2d/Animation.h"
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Texture.h"

#include <map>
#include <optional>

namespace velmoria::loader {

class VelmoriaAtlasManager : public VelmoriaAbstractFileManager {
public:
    // Black at half opacity: the screens' pause colour and the menus' dimmer.
    static const ruv::graphics::Color COLOR_OVERLAY;

    VelmoriaAtlasManager() : VelmoriaAbstractFileManager(AssetsStorageType::EXTERNAL) {}
    explicit VelmoriaAtlasManager(const StorageType& type) : VelmoriaAbstractFileManager(type) {}

    // Every loaded atlas, then every colour texture.
    void dispose() override;
    virtual void loadAtlas(const ruv::String& atlasName) { loadAtlas(atlasName, true); }
    virtual void loadAtlas(const ruv::String& atlasName, bool checkExists);
    virtual ruv::Ref<ruv::g2d::TextureAtlas::AtlasRegion> getTextureRegionFromAtlas(const ruv::String& atlasName,
                                                                                     const ruv::String& regionName,
                                                                                     std::optional<int32_t> index) {
        return getTextureRegionFromAtlas(atlasName, regionName, index, true);
    }
    // Null (and one error line when logError) for a missing atlas or region.
    virtual ruv::Ref<ruv::g2d::TextureAtlas::AtlasRegion> getTextureRegionFromAtlas(const ruv::String& atlasName,
                                                                                     const ruv::String& regionName,
                                                                                     std::optional<int32_t> index,
                                                                                     bool logError);
    // Frames regionName 0 .. frameCount - 1.
    virtual ruv::Ref<ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>> getAnimationFromAtlas(
        const ruv::String& atlasName, const ruv::String& regionName, int32_t frameCount, float frameDuration);
    virtual ruv::Ref<ruv::g2d::NinePatch> getPatchFromAtlas(const ruv::String& atlasName, const ruv::String& patchName);
    // One shared 1x1 texture per colour value (main thread).
    virtual ruv::Ref<ruv::graphics::Texture> getColorTexture(const ruv::graphics::Color& color);
    virtual ruv::Ref<ruv::g2d::TextureRegion> getColorTextureRegion(const ruv::graphics::Color& color);
    // How many colour textures the manager keeps.
    size_t colorTextureCount() const { return colorMap.size(); }

private:
    std::map<uint32_t, ruv::Ref<ruv::graphics::Texture>> colorMap;
};

class VelmoriaSoundManager : public VelmoriaAbstractFileManager {
public:
    VelmoriaSoundManager() : VelmoriaAbstractFileManager(AssetsStorageType::EXTERNAL) {}
    explicit VelmoriaSoundManager(const AssetsStorageType& type) : VelmoriaAbstractFileManager(type) {}
    virtual void loadSound(const ruv::String& name) { loadSound(name, true); }
    virtual void loadSound(const ruv::String& name, bool checkExists);
    // The engine sound; the sound wrapper of the toolkit (level and mute) wraps it
    // where it is played.
    virtual ruv::Ref<ruv::backend::Sound> getSound(const ruv::String& name);
};

class VelmoriaTextureManager : public VelmoriaAbstractFileManager {
public:
    VelmoriaTextureManager() : VelmoriaAbstractFileManager(AssetsStorageType::EXTERNAL) {}
    explicit VelmoriaTextureManager(const AssetsStorageType& type) : VelmoriaAbstractFileManager(type) {}
    virtual void loadTexture(const ruv::String& name);
    virtual ruv::Ref<ruv::graphics::Texture> getTexture(const ruv::String& name);
};

}  // namespace velmoria::loader
