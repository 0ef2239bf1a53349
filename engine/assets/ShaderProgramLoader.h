/*
 * Declares a loader that finds a vertex and a fragment file from one asset name, with parameters
 * that can override either name and prepend code to either source.
 */
#pragma once
// Shader programs: both sources read and compiled on the driving thread.

#include "engine/assets/AssetLoader.h"
#include "engine/graphics/glutils/ShaderProgram.h"

namespace ruv::assets {

class ShaderProgramLoader : public AsynchronousAssetLoader {
public:
    class ShaderProgramParameter : public AssetLoaderParameters {
    public:
        // Null derives the name from the asset's; set it when the two files do not share a stem.
        String vertexFile;
        String fragmentFile;
        // False silences the log message alone; the program is still returned.
        bool logOnCompileFailure = true;
        // Joined directly to the source without a line break, so a prepended #define has to bring
        // its own newline.
        String prependVertexCode;
        String prependFragmentCode;
    };

    explicit ShaderProgramLoader(const Ref<FileHandleResolver>& resolver) : AsynchronousAssetLoader(resolver) {}
    ShaderProgramLoader(const Ref<FileHandleResolver>& resolver, const String& vertexFileSuffix,
                        const String& fragmentFileSuffix)
        : AsynchronousAssetLoader(resolver), vertexFileSuffix(vertexFileSuffix), fragmentFileSuffix(fragmentFileSuffix) {}

    Ref<Dependencies> getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                      AssetLoaderParameters* parameters) override;
    void loadAsync(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                   AssetLoaderParameters* parameters) override;
    Ref<Object> loadSync(AssetManager& manager, const String& fileName, const Ref<backend::FileHandle>& file,
                         AssetLoaderParameters* parameters) override;

private:
    // These defaults hold for the constructor that takes just a resolver; the other one replaces
    // both.
    const String vertexFileSuffix = u".vert";
    const String fragmentFileSuffix = u".frag";
};

}  // namespace ruv::assets
