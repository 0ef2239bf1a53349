/*
 * Turns a particle effect file into an effect in two steps, and writes such files.
 * getDependencies() parses the record, settles the asset names and parks the record in items under
 * the file name. loadSync() takes it out again, once the dependencies are loaded, and lets the
 * effect and the batches fetch their data from it.
 */
#include "engine/g3d/particles/ParticleEffectLoader.h"

#include "engine/assets/AssetManager.h"
#include "engine/g3d/utils/ModelPaths.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

namespace {
String lastComponent(const String& name) {
    // lastIndexOf gives a negative number when nothing is found, so max picks the last separator
    // of either kind: in a/b\c.png they are at 1 and 3, which leaves c.png.
    const int32_t slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return slash < 0 ? name : name.substring(slash + 1);
}
}  // namespace

Ref<assets::Dependencies> ParticleEffectLoader::getDependencies(const String& fileName, const Ref<backend::FileHandle>& file,
                                                                assets::AssetLoaderParameters* parameters) {
    auto* load = assets::parametersAs<ParticleEffectLoadParameter>(parameters);
    data::Json json;
    Ref<ResourceData> record = readTyped<ResourceData>(json, data::JsonReader().parse(*file).get(), u"resource record");
    if (!record) throw RuvRuntimeException(String(u"Not a particle effect file: ") + fileName);
    items.put(fileName, record);
    auto deps = make<assets::Dependencies>();
    const String folder = folderOf(resolveInside(u"", u"", fileName));
    for (int32_t i = 0; i < record->sharedAssets.size; i++) {
        // A reference into the parked record, so a name changed here is the one the record carries
        // into loadSync(), the same as in the dependency.
        ResourceData::AssetData& asset = *record->sharedAssets.items[i];
        // Names from the file stay below the manager's root: no absolute names, no
        // ".." above it.
        asset.filename = resolveInside(u"", u"", asset.filename);
        Ref<backend::FileHandle> resolved = resolve(asset.filename);
        // Missing: looked for beside the effect file.
        if (!resolved || !resolved->exists()) asset.filename = resolveInside(folder, u"", lastComponent(asset.filename));
        // A nested effect gets the same parameters, so its renderers are offered the same batches.
        const bool nested = asset.type == &Class::of<ParticleEffect>();
        deps->add(make<assets::AssetDescriptor>(asset.filename, *asset.type,
                                                nested ? Ref<assets::AssetLoaderParameters>(load) : nullptr));
    }
    return deps;
}

void ParticleEffectLoader::unloadAsync(assets::AssetManager&, const String& fileName, const Ref<backend::FileHandle>&,
                                       assets::AssetLoaderParameters*) {
    // Drops a record that loadSync() has not taken, which would otherwise stay in items.
    items.take(fileName);
}

Ref<Object> ParticleEffectLoader::loadSync(assets::AssetManager& manager, const String& fileName,
                                           const Ref<backend::FileHandle>&, assets::AssetLoaderParameters* parameters) {
    auto* load = assets::parametersAs<ParticleEffectLoadParameter>(parameters);
    Ref<ResourceData> record = items.take(fileName);
    if (!record) return nullptr;
    Ref<ParticleEffect> effect(dynamic_cast<ParticleEffect*>(record->resource.get()));
    // The effect reads first and the batches after it in list order, the sequence in which save()
    // fills the record.
    effect->load(manager, *record);
    if (load && load->batches) {
        for (ParticleBatch* batch : *load->batches) batch->load(manager, *record);
        effect->setBatch(*load->batches);
    }
    return effect;
}

void ParticleEffectLoader::save(ParticleEffect& effect, const ParticleEffectSaveParameter& parameter) {
    auto record = make<ResourceData>(Ref<Object>(&effect));
    effect.save(*parameter.manager, *record);
    if (parameter.batches)
        for (ParticleBatch* batch : *parameter.batches) {
            // Judged by isCompatible(), not by the batch a renderer holds now, and one match is
            // enough. Batches that no renderer could use leave nothing in the record.
            bool used = false;
            for (int32_t i = 0; i < effect.controllers.size && !used; i++) {
                const auto& renderer = effect.controllers.items[i]->renderer;
                used = renderer && renderer->isCompatible(*batch);
            }
            if (used) batch->save(*parameter.manager, *record);
        }
    data::Json json;
    json.toJson(utils::reflect::Any(record), &Class::of<ResourceData>(), nullptr, *parameter.file);
}

}  // namespace ruv::g3d
