#pragma once
// Name-to-path maps through which games reach images and sounds by an asset key of
// their own enumerations instead of a path. The game type is a template argument: any
// screen with getScreenTextureRegion(path) (images: its difficulty atlas first, then
// its own atlases) and getSound(path) (sounds inside its own asset folder). The game
// owns its libraries, so the back link is plain.

#include "app/shell/Log.h"
#include "engine/utils/lang/String.h"

#include <initializer_list>
#include <unordered_map>

namespace velmoria::framework {

// Implemented by the games' asset enumerations; rows are compared by identity.
class AssetDescription {
public:
    virtual ~AssetDescription() = default;
    virtual ruv::String getResource() const = 0;
};

template <class Game>
class GfxLibrary {
public:
    static constexpr const char16_t* DEFAULT_TEXTURE_DIR = u"gfx/";

    // A null prefix means the default one.
    GfxLibrary(Game& game, std::initializer_list<const AssetDescription*> assets, const ruv::String& textureDir)
        : TEXTURE_DIR(textureDir.isNull() ? ruv::String(DEFAULT_TEXTURE_DIR) : textureDir), game_(&game) {
        for (const AssetDescription* asset : assets) paths_[asset] = TEXTURE_DIR + asset->getResource();
    }
    GfxLibrary(Game& game, std::initializer_list<const AssetDescription*> assets)
        : GfxLibrary(game, assets, ruv::String()) {}

    // The null text for an asset the library was not made with.
    ruv::String getPath(const AssetDescription& asset) const {
        auto it = paths_.find(&asset);
        return it == paths_.end() ? ruv::String() : it->second;
    }
    decltype(auto) getTextureRegion(const AssetDescription& asset) const {
        return game_->getScreenTextureRegion(getPath(asset));
    }

    const ruv::String TEXTURE_DIR;

private:
    Game* game_;
    std::unordered_map<const AssetDescription*, ruv::String> paths_;
};

template <class Game>
class SfxLibrary {
public:
    static constexpr const char16_t* SOUNDS_DIR = u"common/sfx/";
    static constexpr const char16_t* SOUNDS_EXTENSION = u".mp3";

    SfxLibrary(Game& game, std::initializer_list<const AssetDescription*> assets) : game_(&game) {
        for (const AssetDescription* asset : assets) {
            ruv::String path = ruv::String(SOUNDS_DIR) + asset->getResource() + SOUNDS_EXTENSION;
            shell::Log::info(ruv::String(u"SfxLibrary"), ruv::String(u"Adding sound ") + path);
            paths_[asset] = path;
        }
    }

    ruv::String getPath(const AssetDescription& asset) const {
        auto it = paths_.find(&asset);
        return it == paths_.end() ? ruv::String() : it->second;
    }
    decltype(auto) getSound(const AssetDescription& asset) const { return game_->getSound(getPath(asset)); }

private:
    Game* game_;
    std::unordered_map<const AssetDescription*, ruv::String> paths_;
};

}  // namespace velmoria::framework
