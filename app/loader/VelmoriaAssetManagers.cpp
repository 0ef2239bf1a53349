/*
 * Loads and hands out atlases, sounds and textures by calling the storage-bound loadAsset and
 * getAsset with the fitting class. The atlas manager also takes regions, animations and
 * nine-patches from a loaded atlas, so loadAtlas has to come first and its loading has to be
 * finished. Its 1x1 colour textures are made on demand and kept in colorMap, apart from the assets
 * the engine manages.
 */
#include "app/loader/VelmoriaAssetManagers.h"

#include "app/shell/Log.h"
#include "engine/graphics/Pixmap.h"

namespace velmoria::loader {

using ruv::Ref;
using ruv::String;
using ruv::graphics::Texture;
using ruv::g2d::TextureAtlas;
using ruv::g2d::TextureRegion;
using shell::Log;

const ruv::graphics::Color VelmoriaAtlasManager::COLOR_OVERLAY{0.0f, 0.0f, 0.0f, 0.5f};

void VelmoriaAtlasManager::dispose() {
    // The colour textures were never handed to the engine manager, so they are released here one
    // by one. Clearing the map makes a later request build a new texture instead of returning a
    // disposed one.
    std::lock_guard<std::recursive_mutex> l(lock());
    AssetManager::dispose();
    for (auto& [color, texture] : colorMap) texture->dispose();
    colorMap.clear();
}

void VelmoriaAtlasManager::loadAtlas(const String& atlasName, bool checkExists) {
    loadAsset(atlasName, ruv::Class::of<TextureAtlas>(), checkExists);
}

Ref<TextureAtlas::AtlasRegion> VelmoriaAtlasManager::getTextureRegionFromAtlas(const String& atlasName,
                                                                               const String& regionName,
                                                                               std::optional<int32_t> index,
                                                                               bool logError) {
    // Asked first because getAsset raises the engine's error for an atlas that is not loaded,
    // while this method promises null.
    if (!isLoaded(atlasName, ruv::Class::of<TextureAtlas>())) {
        if (logError)
            Log::err(getClass(), String(u"Cannot get region: ") + regionName + u" -> Atlas with name: " + atlasName +
                                     u" not found!");
        return nullptr;
    }
    Ref<TextureAtlas> atlas = getAsset<TextureAtlas>(atlasName);
    // The test is whether an index was given, not its value: index 0 selects the region numbered
    // 0, and no index searches by name alone.
    Ref<TextureAtlas::AtlasRegion> region = index ? atlas->findRegion(regionName, *index) : atlas->findRegion(regionName);
    if (!region && logError)
        Log::err(getClass(), String(u"Cannot get region: ") + regionName + u" -> Region with name: " + regionName +
                                 u" not found!");
    return region;
}

Ref<ruv::g2d::Animation<Ref<TextureRegion>>> VelmoriaAtlasManager::getAnimationFromAtlas(const String& atlasName,
                                                                                        const String& regionName,
                                                                                        int32_t frameCount,
                                                                                        float frameDuration) {
    ruv::utils::Array<Ref<TextureRegion>> frames;
    // A frameCount of 3 asks for the indices 0, 1 and 2 in playing order; 0 or less gives an
    // animation without frames.
    for (int32_t i = 0; i < frameCount; ++i) frames.add(getTextureRegionFromAtlas(atlasName, regionName, i));
    return ruv::make<ruv::g2d::Animation<Ref<TextureRegion>>>(frameDuration, frames);
}

Ref<ruv::g2d::NinePatch> VelmoriaAtlasManager::getPatchFromAtlas(const String& atlasName, const String& patchName) {
    // There is no loaded check here, so an atlas that is not loaded ends in the engine's error;
    // the log line below is for a patch the atlas does not yield.
    Ref<TextureAtlas> atlas = getAsset<TextureAtlas>(atlasName);
    Ref<ruv::g2d::NinePatch> patch = atlas ? atlas->createPatch(patchName) : nullptr;
    if (!patch)
        Log::err(getClass(), String(u"Cannot get patch: ") + patchName + u" -> Patch with name: " + patchName +
                                 u" not found!");
    return patch;
}

Ref<Texture> VelmoriaAtlasManager::getColorTexture(const ruv::graphics::Color& color) {
    // The key is the colour packed into one integer, so colours that differ by less than the
    // packing keeps share a texture.
    uint32_t key = static_cast<uint32_t>(color.toIntBits());
    auto it = colorMap.find(key);
    if (it != colorMap.end()) return it->second;
    auto pixmap = ruv::make<ruv::graphics::Pixmap>(1, 1, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(color);
    pixmap->drawPixel(0, 0);
    auto texture = ruv::make<Texture>(pixmap);
    // The pixmap may go only after the texture has been built from it.
    pixmap->dispose();
    colorMap.emplace(key, texture);
    return texture;
}

Ref<TextureRegion> VelmoriaAtlasManager::getColorTextureRegion(const ruv::graphics::Color& color) {
    // The region is new on each call but its texture is shared: disposing that texture would take
    // it from every other user of the colour.
    return ruv::make<TextureRegion>(getColorTexture(color), 0, 0, 1, 1);
}

void VelmoriaSoundManager::loadSound(const String& name, bool checkExists) {
    loadAsset(name, ruv::Class::of<ruv::backend::Sound>(), checkExists);
}

Ref<ruv::backend::Sound> VelmoriaSoundManager::getSound(const String& name) {
    return getAsset<ruv::backend::Sound>(name);
}

void VelmoriaTextureManager::loadTexture(const String& name) { loadAsset(name, ruv::Class::of<Texture>()); }

Ref<Texture> VelmoriaTextureManager::getTexture(const String& name) { return getAsset<Texture>(name); }

}  // namespace velmoria::loader
