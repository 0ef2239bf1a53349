// Model tests: model data built in code, a texture provider that counts its loads, and
// a GL context for the meshes.
#pragma once

#include "engine/g3d/G3dLoaders.h"
#include "engine/g3d/model/Model.h"
#include "engine/g3d/model/data/ModelData.h"
#include "engine/g3d/utils/TextureProvider.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/graphics/test_mesh_support.h"

#include <map>
#include <string>
#include <vector>

namespace g3dtest {

using namespace ruv;
using namespace ruv::g3d;

// One-pixel textures, one per call, counted by file name.
class CountingProvider : public TextureProvider {
public:
    std::map<std::string, int> loads;
    std::vector<Ref<graphics::Texture>> made;
    Ref<graphics::Texture> load(const String& fileName) override {
        loads[fileName.toUtf8()]++;
        auto t = make<graphics::Texture>(make<graphics::Pixmap>(1, 1, graphics::Pixmap::Format::RGBA8888));
        made.push_back(t);
        return t;
    }
};

inline Ref<ModelMeshPart> meshPart(const char16_t* id, std::vector<int16_t> indices, int32_t type = 4) {
    auto p = make<ModelMeshPart>();
    p->id = id;
    p->indices = std::move(indices);
    p->primitiveType = type;
    return p;
}

// Positions only.
inline Ref<ModelMesh> positionMesh(const char16_t* id, std::vector<float> vertices, std::vector<Ref<ModelMeshPart>> parts) {
    auto m = make<ModelMesh>();
    m->id = id;
    m->attributes = {graphics::VertexAttribute::Position()};
    m->vertices = std::move(vertices);
    m->parts = std::move(parts);
    return m;
}

inline Ref<ModelMaterial> material(const char16_t* id) {
    auto m = make<ModelMaterial>();
    m->id = id;
    return m;
}

inline Ref<ModelNodePart> nodePart(const char16_t* meshPartId, const char16_t* materialId) {
    auto p = make<ModelNodePart>();
    p->meshPartId = meshPartId;
    p->materialId = materialId;
    return p;
}

inline Ref<ModelNode> node(const char16_t* id, std::vector<Ref<ModelNodePart>> parts = {},
                           std::vector<Ref<ModelNode>> children = {}) {
    auto n = make<ModelNode>();
    n->id = id;
    if (!parts.empty()) n->parts = std::move(parts);
    if (!children.empty()) n->children = std::move(children);
    return n;
}

// A GL context for meshes and textures, and the 3D types registered.
struct ModelGL : ::testing::Test {
    std::unique_ptr<ruv::test::MeshGL> gl;
    void SetUp() override {
        registerDefaultLoaders();
        gl = std::make_unique<ruv::test::MeshGL>();
    }
    void TearDown() override { gl.reset(); }
};

}  // namespace g3dtest
