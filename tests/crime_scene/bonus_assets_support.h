#pragma once
// An in-memory atlas manager for the bonus atlas tests, and the headless application
// their GL textures need.

#include "app/loader/VelmoriaAssetManagers.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/NullListener.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace crime_scene_test {

using ruv::String;

inline const String EASY_ATLAS(u"game/crimescene/easy.atlas");
inline const String HARD_ATLAS(u"game/crimescene/hard.atlas");

// Atlases by path, held in memory; a path in `damaged` fails while loading.
class FakeAtlasManager : public velmoria::loader::VelmoriaAtlasManager {
public:
    // Built on the calling (GL) thread; a load only makes it visible.
    void addFile(const String& path, const std::vector<String>& regions) {
        auto atlas = ruv::make<ruv::g2d::TextureAtlas>();
        auto page = ruv::make<ruv::graphics::Texture>(4, 4, ruv::graphics::Pixmap::Format::RGBA8888);
        for (const String& region : regions) atlas->addRegion(region, page, 0, 0, 2, 2);
        files[path] = atlas;
    }
    std::map<String, ruv::Ref<ruv::g2d::TextureAtlas>> files;
    std::vector<String> damaged;
    std::vector<String> loadCalls;
    int clears = 0;
    int disposes = 0;

    void loadAtlas(const String& name, bool) override {
        loadCalls.push_back(name);
        pending_ = name;
    }
    void finishLoading() override {
        if (pending_.isNull()) return;
        const String name = pending_;
        pending_ = String();
        if (std::find(damaged.begin(), damaged.end(), name) != damaged.end())
            throw ruv::RuntimeError(String(u"Couldn't load asset: ") + name);
        auto it = files.find(name);
        if (it == files.end()) return;  // not found: logged, nothing loaded
        loaded_[name] = it->second;
    }
    ruv::Ref<ruv::Object> getAsset(const String& name, const ruv::Class&) override {
        auto it = loaded_.find(name);
        if (it == loaded_.end()) throw ruv::RuntimeError(String(u"Asset not loaded: ") + name);
        return it->second;
    }
    ruv::Ref<ruv::g2d::TextureAtlas::AtlasRegion> getTextureRegionFromAtlas(const String& atlas, const String& region,
                                                                             std::optional<int32_t>, bool) override {
        auto it = loaded_.find(atlas);
        return it == loaded_.end() ? nullptr : it->second->findRegion(region);
    }
    void clear() override {
        ++clears;
        loaded_.clear();
    }
    void dispose() override {
        ++disposes;
        loaded_.clear();
    }

private:
    String pending_;
    std::map<String, ruv::Ref<ruv::g2d::TextureAtlas>> loaded_;
};

// Atlas pages are GL textures: one headless application for the whole program.
inline ruv::backend::HeadlessHarness& glHarness() {
    static auto* harness = [] {
        ::setenv("LP_NUM_THREADS", "0", 0);
        auto* h = new ruv::backend::HeadlessHarness(ruv::make<ruv::test::NullListener>());
        h->launch();
        h->step();
        return h;
    }();
    return *harness;
}

}  // namespace crime_scene_test
