#pragma once
// The loader contract: dependencies first, then either one synchronous load on the
// thread that drives the manager, or a part on the manager's worker followed by a
// part on the driving thread (GL objects are made there).

#include "engine/assets/AssetDescriptor.h"
#include "engine/assets/AssetLoaderParameters.h"
#include "engine/assets/FileHandleResolver.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace ruv::assets {

class AssetManager;

using Dependencies = utils::Array<Ref<AssetDescriptor>>;

class AssetLoader : public Object {
public:
    explicit AssetLoader(const Ref<FileHandleResolver>& resolver) : resolver(resolver) {}

    virtual Ref<backend::FileHandle> resolve(const String& fileName) { return resolver->resolve(fileName); }
    // Null when the asset depends on nothing.
    virtual Ref<Dependencies> getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                              AssetLoaderParameters* parameters) = 0;

protected:
    Ref<FileHandleResolver> resolver;
};

class SynchronousAssetLoader : public AssetLoader {
public:
    using AssetLoader::AssetLoader;
    virtual Ref<Object> load(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                             AssetLoaderParameters* parameters) = 0;
};

class AsynchronousAssetLoader : public AssetLoader {
public:
    using AssetLoader::AssetLoader;
    // Worker thread.
    virtual void loadAsync(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                           AssetLoaderParameters* parameters) = 0;
    // A loading asset was cancelled.
    virtual void unloadAsync(AssetManager&, const String&, const Ref<backend::FileHandle>&, AssetLoaderParameters*) {}
    // Driving thread.
    virtual Ref<Object> loadSync(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                                 AssetLoaderParameters* parameters) = 0;
};

}  // namespace ruv::assets
