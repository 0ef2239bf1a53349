#pragma once

#include "engine/assets/AssetLoader.h"
#include "engine/g3d/particles/ParticleEffect.h"

#include "engine/g3d/utils/PendingLoads.h"

#include <vector>

namespace ruv::g3d {

// Loads 3D particle effect files: the record is read on the manager's worker (its
// assets become dependencies), the effect takes its data and assets back on the
// driving thread. Also writes such files.
class ParticleEffectLoader : public assets::AsynchronousAssetLoader {
public:
    class ParticleEffectLoadParameter : public assets::AssetLoaderParameters {
    public:
        // Null for none; the batches are not owned.
        std::unique_ptr<std::vector<ParticleBatch*>> batches;
        ParticleEffectLoadParameter() = default;
        explicit ParticleEffectLoadParameter(std::vector<ParticleBatch*> list)
            : batches(std::make_unique<std::vector<ParticleBatch*>>(std::move(list))) {}
    };

    class ParticleEffectSaveParameter : public assets::AssetLoaderParameters {
    public:
        std::unique_ptr<std::vector<ParticleBatch*>> batches;
        Ref<backend::FileHandle> file;
        // The manager that knows the file names of the effect's assets; not owned.
        assets::AssetManager* manager;
        ParticleEffectSaveParameter(const Ref<backend::FileHandle>& file, assets::AssetManager& manager,
                                    std::vector<ParticleBatch*>* batches = nullptr)
            : batches(batches ? std::make_unique<std::vector<ParticleBatch*>>(*batches) : nullptr),
              file(file),
              manager(&manager) {}
    };

    explicit ParticleEffectLoader(const Ref<assets::FileHandleResolver>& resolver) : AsynchronousAssetLoader(resolver) {}

    Ref<assets::Dependencies> getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                              assets::AssetLoaderParameters* parameters) override;
    void loadAsync(assets::AssetManager&, const String&, const Ref<backend::FileHandle>&,
                   assets::AssetLoaderParameters*) override {}
    void unloadAsync(assets::AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                     assets::AssetLoaderParameters* parameters) override;
    Ref<Object> loadSync(assets::AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                         assets::AssetLoaderParameters* parameters) override;
    void save(ParticleEffect& effect, const ParticleEffectSaveParameter& parameter);

private:
    PendingLoads<ResourceData> items;
};

}  // namespace ruv::g3d
