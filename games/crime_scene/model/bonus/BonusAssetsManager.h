#pragma once
// The atlases of the levels a bonus game draws, loaded while the game runs: the
// screen holds only the shared atlas and the bonus difficulty's own.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmoria::loader {
class VelmoriaAtlasManager;
}
namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::crime_scene {

class BonusAssetsManager {
public:
    // Hands a task to the main thread.
    using MainThreadPoster = std::function<void(std::function<void()>)>;
    // How long a caller waits for the main thread before it gives up.
    static constexpr int64_t DEFAULT_WAIT_MILLIS = 60000;

    // Reads the unpacked pack; posts through the running application.
    BonusAssetsManager();
    BonusAssetsManager(std::unique_ptr<loader::VelmoriaAtlasManager> atlasManager, MainThreadPoster poster,
                       int64_t waitMillis = DEFAULT_WAIT_MILLIS);
    virtual ~BonusAssetsManager();
    BonusAssetsManager(const BonusAssetsManager&) = delete;
    BonusAssetsManager& operator=(const BonusAssetsManager&) = delete;

    // Blocks until the main thread has loaded the atlas and its region names are
    // known. Never on the main thread. A failed load, an interrupt or a main thread
    // that does not answer in time raise here, the atlas left unrecorded.
    virtual void loadAtlas(const ruv::String& path);
    // Main thread: the region in the atlas of the newest loadAtlas, or null.
    virtual ruv::Ref<ruv::g2d::TextureRegion> getTextureRegion(const ruv::String& name);
    virtual bool containsRegion(const ruv::String& name) const;
    // Main thread: forgets and unloads every atlas; a load still in flight records nothing.
    virtual void clearData();
    // Main thread: releases the atlas manager; later loads fail.
    virtual void disposeData();

    ruv::String getAtlasPath() const;
    std::vector<ruv::String> getAtlases() const;
    std::vector<ruv::String> getRegions() const;

private:
    struct Core;
    std::shared_ptr<Core> core_;
    MainThreadPoster poster_;
    int64_t waitMillis_;
};

}  // namespace velmoria::crime_scene
