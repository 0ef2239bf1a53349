/*
 * Appends meshes to a model description, scanning those present first so a repeated id throws
 * before the list changes.
 */
#include "engine/g3d/model/data/ModelData.h"

#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

void ModelData::addMesh(const Ref<ModelMesh>& mesh) {
    for (int32_t i = 0; i < meshes.size; i++)
        if (meshes.items[i]->id == mesh->id)
            throw RuvRuntimeException(String(u"Mesh with id '") + mesh->id + u"' already in model");
    meshes.add(mesh);
}

}  // namespace ruv::g3d
