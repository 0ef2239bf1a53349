/*
 * Builds a shader program from two sources, all of it in loadSync, since loadAsync is empty. Each
 * file name comes from the parameters or else from swapping the suffix of the asset's name, and a
 * name still null means the asset's own file.
 */
#include "engine/assets/ShaderProgramLoader.h"

#include "engine/assets/AssetManager.h"

namespace ruv::assets {

Ref<Dependencies> ShaderProgramLoader::getDependencies(const String&, const Ref<backend::FileHandle>&,
                                                       AssetLoaderParameters*) {
    return nullptr;
}

void ShaderProgramLoader::loadAsync(AssetManager&, const String&, const Ref<backend::FileHandle>&,
                                    AssetLoaderParameters*) {}

Ref<Object> ShaderProgramLoader::loadSync(AssetManager& manager, const String& fileName,
                                          const Ref<backend::FileHandle>& file, AssetLoaderParameters* parameters) {
    auto* parameter = parametersAs<ShaderProgramParameter>(parameters);
    // With the default suffixes, water.frag gives water.vert as the vertex file. For water.vert
    // the vertex name stays null, so the asset's file itself is read.
    auto swapSuffix = [&](const String& from, const String& to) {
        return fileName.endsWith(from) ? fileName.substring(0, fileName.length() - from.length()) + to : String();
    };
    String vertFileName = parameter ? parameter->vertexFile : String();
    if (vertFileName.isNull()) vertFileName = swapSuffix(fragmentFileSuffix, vertexFileSuffix);
    String fragFileName = parameter ? parameter->fragmentFile : String();
    if (fragFileName.isNull()) fragFileName = swapSuffix(vertexFileSuffix, fragmentFileSuffix);

    Ref<backend::FileHandle> vertexFile = vertFileName.isNull() ? file : resolve(vertFileName);
    Ref<backend::FileHandle> fragmentFile = fragFileName.isNull() ? file : resolve(fragFileName);
    String vertexCode = vertexFile->readString();
    // An asset that ends in neither suffix can serve both stages; its text is then read once and
    // used twice.
    String fragmentCode = vertexFile->equals(fragmentFile.get()) ? vertexCode : fragmentFile->readString();
    if (parameter) {
        if (!parameter->prependVertexCode.isNull()) vertexCode = parameter->prependVertexCode + vertexCode;
        if (!parameter->prependFragmentCode.isNull()) fragmentCode = parameter->prependFragmentCode + fragmentCode;
    }

    auto program = make<graphics::ShaderProgram>(vertexCode, fragmentCode);
    // A failed compile does not throw. The program is returned either way, so users of the asset
    // have to check isCompiled.
    if (!program->isCompiled() && (!parameter || parameter->logOnCompileFailure))
        manager.getLogger().error(u"ShaderProgram " + fileName + u" failed to compile:\n" + program->getLog());
    return program;
}

}  // namespace ruv::assets
