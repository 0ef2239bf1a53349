// Model data records: defaults a loader relies on, the duplicate-mesh check, and the
// folder rule that keeps file names read from model files inside the model's folder.
#include "engine/g3d/model/data/ModelData.h"
#include "engine/g3d/utils/ModelPaths.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

namespace test_model_data {

using namespace ruv;
using namespace ruv::g3d;

TEST(ModelDataRecords, DefaultsAndDuplicateMeshes) {
    ModelData data;
    // Null, not empty, so a missing id can be told from one given as "".
    EXPECT_TRUE(data.id.isNull());
    EXPECT_EQ(data.version, (std::array<int16_t, 2>{0, 0}));
    EXPECT_EQ(data.meshes.size + data.materials.size + data.nodes.size + data.animations.size, 0);

    ModelMaterial material;
    // A material that says nothing about opacity must come out opaque; a zero default would make
    // it invisible when blended.
    EXPECT_EQ(material.opacity, 1.f);
    EXPECT_EQ(material.shininess, 0.f);
    // Unset colours are absent, not black, so a loader can skip the attributes a file does not
    // mention.
    EXPECT_FALSE(material.diffuse || material.ambient || material.specular || material.emissive || material.reflection);
    EXPECT_FALSE(material.textures);
    ModelNodeKeyframe<math::Vector3> key;
    EXPECT_EQ(key.keytime, 0.f);
    EXPECT_FALSE(key.value);
    EXPECT_EQ(materialTypeNames.valueOf(u"Phong"), MaterialType::Phong);
    // Names are matched by exact case, and an unknown one throws instead of falling back to a
    // default.
    EXPECT_THROW(materialTypeNames.valueOf(u"phong"), ArgumentError);

    auto a = make<ModelMesh>();
    a->id = u"hull";
    data.addMesh(a);
    // A different object with the same id: the check compares ids, not references.
    auto b = make<ModelMesh>();
    b->id = u"hull";
    try {
        data.addMesh(b);
        FAIL() << "duplicate accepted";
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "Mesh with id 'hull' already in model");
    }
    // The refused mesh was not added before the throw.
    EXPECT_EQ(data.meshes.size, 1);
}

TEST(ModelPaths, NamesStayInsideTheModelFolder) {
    struct Case {
        const char16_t *root, *base, *name;
        const char* expected;  // or the error message
    };
    // The base is joined before ".." is resolved: mtl/../tex.png comes back to the root and is
    // accepted, while a second ".." steps above it and is refused. Backslashes count as separators
    // too.
    const Case cases[] = {
        {u"models", u"", u"tex.png", "models/tex.png"},
        {u"", u"", u"tex.png", "tex.png"},
        {u"models/", u"", u"./a/./b.png", "models/a/b.png"},
        {u"models", u"mtl", u"../tex.png", "models/tex.png"},
        {u"models", u"", u"a/../b.png", "models/b.png"},
        {u"models", u"", u"../tex.png", "File name leaves the model's folder: ../tex.png"},
        {u"models", u"mtl", u"../../tex.png", "File name leaves the model's folder: ../../tex.png"},
        {u"models", u"", u"a\\..\\..\\x", "File name leaves the model's folder: a\\..\\..\\x"},
        {u"models", u"", u"/etc/passwd", "Absolute file name refused: /etc/passwd"},
        {u"models", u"", u"C:\\x.png", "Absolute file name refused: C:\\x.png"},
        {u"models", u"", u"./", "File name names no file: ./"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.name).toUtf8());
        // Holds either the path or the error text, so one comparison covers both outcomes and a
        // wrongly accepted name shows up as a path.
        std::string got;
        try {
            got = resolveInside(c.root, c.base, c.name).toUtf8();
        } catch (const RuvRuntimeException& e) {
            got = e.getMessage().toUtf8();
        }
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_EQ(folderOf(u"a/b/c.mtl").toUtf8(), "a/b");
    // A name without a folder gives "", which resolveInside accepts as a base.
    EXPECT_EQ(folderOf(u"c.mtl").toUtf8(), "");
}

}  // namespace test_model_data
