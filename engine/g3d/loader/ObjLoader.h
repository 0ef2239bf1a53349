#pragma once

#include "engine/g3d/Material.h"
#include "engine/g3d/loader/ModelLoader.h"
#include "engine/g3d/model/data/ModelData.h"

#include <vector>

namespace ruv::backend {
class FileHandle;
}

namespace ruv::g3d {

// Reads a subset of Wavefront OBJ (positions, normals, texture coordinates, polygon
// faces, groups, MTL materials): each group becomes one node with one triangle mesh.
// One instance parses one file at a time (its lists are the parse's working state).
class ObjLoader : public ModelLoader {
public:
    // When set, every parse logs that the format is only partly supported.
    static inline bool logWarning = false;

    class ObjLoaderParameters : public ModelParameters {
    public:
        bool flipV = false;
        ObjLoaderParameters() = default;
        explicit ObjLoaderParameters(bool flipV) : flipV(flipV) {}
    };

    class Group : public Object {
    public:
        String name;
        String materialName = u"default";
        std::vector<int32_t> faces;
        int32_t numFaces = 0;
        bool hasNorms = false;
        bool hasUVs = false;
        Ref<Material> mat = make<Material>(u"");
        // Layout of the group's corners (bit 1 normal, bit 2 texture coordinate); -1
        // before the first face.
        int32_t layout = -1;
    };

    explicit ObjLoader(const Ref<assets::FileHandleResolver>& resolver = nullptr);
    virtual ~ObjLoader() = default;

    // Null when the file has no faces or reading it failed; RuvRuntimeException naming
    // the line or group for malformed input.
    // The parameters are absent or ObjLoaderParameters (another class: ClassCastError).
    Ref<ModelData> loadModelData(const backend::FileHandle& file, assets::AssetLoaderParameters* parameters) override;
    Ref<ModelData> loadModelData(const backend::FileHandle& file, bool flipV);

    // 0-based: 0 for an empty text, count + v for a negative v, else v - 1.
    static int32_t getIndex(const String& index, int32_t count);

    // A model outside the asset manager, textures from the internal files.
    Ref<Model> loadModel(const backend::FileHandle& file, bool flipV);
    using ModelLoader::loadModel;

protected:
    Group& setActiveGroup(const String& name);

    std::vector<float> verts;
    std::vector<float> norms;
    std::vector<float> uvs;
    std::vector<Ref<Group>> groups;

private:
    Ref<ModelData> parse(const backend::FileHandle& file, bool flipV);
    Ref<ModelData> build(class MtlLoader& mtl);
};

}  // namespace ruv::g3d
