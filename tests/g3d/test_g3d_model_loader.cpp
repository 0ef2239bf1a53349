// The engine model file loader: a hand-written ".g3dj" fixture read field by field, its
// ".g3db" twin (encoded by python3-ubjson) giving the same data, the loader's error
// messages as a table, and hostile documents that must fail cleanly.
#include "engine/data/UBJsonReader.h"
#include "engine/g3d/loader/G3dModelLoader.h"
#include "tests/g3d/g3d_test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace test_g3d_model_loader {

using namespace g3dtest;
using backend::FileHandle;

namespace {

// googletest builds a new fixture object for each test, so every test gets its own SetUp and
// TearDown and no file is carried over to the next.
class G3dLoader : public ::testing::Test {
protected:
    void SetUp() override { dir = FileHandle::tempDirectory(u"velmoria_g3d"); }
    void TearDown() override { dir->deleteDirectory(); }

    static G3dModelLoader jsonLoader() { return G3dModelLoader::forJson(); }
    static G3dModelLoader binaryLoader() { return G3dModelLoader::forBinary(); }

    Ref<FileHandle> write(const char* name, const std::string& text) {
        auto f = dir->child(String::fromUtf8(name));
        // false replaces the old content instead of appending. The table tests write the same name
        // for each case, so appending would feed the loader leftovers of the case before.
        f->writeString(String::fromUtf8(text), false);
        return f;
    }
    // The binary twin of a JSON file, made by an encoder nobody here wrote (it writes
    // one-character strings as 'C' elements).
    Ref<FileHandle> binaryTwin(const std::string& jsonPath, const char* name) {
        // With python's -c option sys.argv[0] is the option itself, so the JSON path arrives as
        // argv[1] and the output path as argv[2]. The output goes to the temporary folder, away
        // from the source fixture.
        auto out = dir->child(String::fromUtf8(name));
        // Debian's interpreter, where the python3-ubjson package installs.
        const std::string cmd = "/usr/bin/python3 -c 'import json,sys,ubjson; open(sys.argv[2],\"wb\").write(ubjson.dumpb("
                                "json.load(open(sys.argv[1]))))' '" + jsonPath + "' '" + out->path().toUtf8() + "'";
        // A non-zero status covers a missing interpreter, a missing module and an encoding error
        // alike; the caller gets a null Ref and must test it before use.
        if (std::system(cmd.c_str()) != 0) return nullptr;
        return out;
    }
    Ref<FileHandle> dir;
};

// Expected text of dump() for the ship. MODELS stands for the folder of the loaded file and is
// filled in by expectedShip. The last number of each mesh attribute is its float count: 3 + 3 + 2
// + 2 + 2 gives 12 floats a vertex, so the 36 numbers are three vertices. The data also covers a
// keyframe with a time but no value (@0.75) and an animation without bones.
const char* kShipDump =
    "model ship v0.1\n"
    "mesh hull attrs=a_position/1/3 a_normal/8/3 a_texCoord0/16/2 a_texCoord1/16/2 a_boneWeight0/64/2 vertices="
    "0.0 0.0 0.0 0.0 0.0 1.0 0.5 0.0 0.25 0.0 1.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.5 1.0 0.25 1.0 1.0 0.0 "
    "2.0 0.0 0.0 0.0 0.0 1.0 0.5 2.0 0.25 2.0 1.0 0.0 \n"
    " part p1 type=4 indices=0 1 2 \n"
    " part p2 type=1 indices=0 2 \n"
    "material paint shininess=8.0 opacity=1.0 diffuse=1.0,0.5,0.25,1.0\n"
    " texture hullTex file=MODELS/tex/hull.png usage=2 uvT=0.0,0.0 uvS=2.0,2.0\n"
    " texture gloss file=MODELS/gloss.png usage=0 uvT=0.0,0.0 uvS=1.0,1.0\n"
    "node root mesh=<null> t=1.0,2.0,3.0 r=0.0,0.0,0.0,1.0\n"
    "  node arm mesh=hull s=2.0,2.0,2.0\n"
    "    part p1 material=paint"
    " bone root=[1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 2.0 0.0 0.0 1.0 ]"
    " bone arm=[1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 ]\n"
    "animation wave\n"
    "  bone arm\n"
    "   translation: @0.5=1.0,2.0,3.0\n"
    "   rotation: @0.5=0.0,0.0,0.0,1.0\n"
    "   scaling: @1.0=2.0,2.0,2.0\n"
    "  bone root\n"
    "   translation: @0.25=1.0,1.0,1.0 @0.75\n"
    "animation empty\n";

std::string expectedShip(const std::string& folder) {
    std::string s = kShipDump;
    for (size_t p; (p = s.find("MODELS")) != std::string::npos;) s.replace(p, 6, folder);
    return s;
}

}  // namespace

TEST_F(G3dLoader, FixtureAndItsBinaryTwinGiveTheSameData) {
    const std::string path = fixture("models/ship.g3dj");
    FileHandle file(String::fromUtf8(path));
    auto data = jsonLoader().loadModelData(file);
    // Texture names are resolved against the folder of the model file, so the JSON run expects the
    // fixture folder and the binary run the temporary one.
    const std::string folder = file.parent()->path().toUtf8();
    EXPECT_EQ(dump(*data), expectedShip(folder));

    auto twin = binaryTwin(path, "ship.g3db");
    // The twin is dereferenced below, so a null one has to end the test here.
    ASSERT_TRUE(twin) << "python3-ubjson is missing";
    Ref<ModelData> binary;
    // failure() gives back the error text, or the fixed "<no error>" when nothing went wrong, so a
    // decoding problem shows up as a readable mismatch. The assertion after it keeps a null model
    // from being dumped.
    EXPECT_EQ(failure([&] { binary = binaryLoader().loadModelData(*twin); }), "<no error>");
    ASSERT_TRUE(binary);
    EXPECT_EQ(dump(*binary), expectedShip(dir->path().toUtf8()));

    // Truncated binary files fail with an error, at every cut.
    auto raw = twin->file().toUtf8();
    std::ifstream in(raw, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // The cuts are an empty file, breaks within the first bytes, two in the body and one that
    // lacks just the final byte, where nearly everything has been read already. The size_t casts
    // give the braced list a single element type.
    for (size_t cut : {size_t(0), size_t(1), size_t(7), all.size() / 3, all.size() / 2, all.size() - 1}) {
        SCOPED_TRACE(cut);
        auto part = dir->child(u"cut.g3db");
        part->writeBytes(reinterpret_cast<const uint8_t*>(all.data()), 0, static_cast<int32_t>(cut), false);
        EXPECT_NE(failure([&] { binaryLoader().loadModelData(*part); }), "<no error>");
    }
}

TEST_F(G3dLoader, SmallDocumentsAndTheirResults) {
    auto f = write("only.g3dj", R"({"version": [0, 1]})");
    auto data = jsonLoader().loadModelData(*f);
    // Version is the one required member: the id is optional and stays empty, hence the two spaces
    // after "model".
    EXPECT_EQ(dump(*data), "model  v0.1\n");
    // Names and values without quotes are accepted, and a type the loader does not know, here X,
    // raises no error, unlike a missing type.
    f = write("bare.g3dj", "{version: [0, 1], materials: [{id: m, textures: [{id: t, filename: tex.png, type: X}]}]}");
    EXPECT_EQ(str(jsonLoader().loadModelData(*f)->materials.items[0]->textures->items[0]->fileName),
              dir->path().toUtf8() + "/tex.png");
}

TEST_F(G3dLoader, MalformedDocumentsFailWithTheirMessages) {
    // These openings are left unclosed and each case supplies the rest. The mesh opening holds six
    // floats of POSITION, 3 a vertex, so its vertex count is 2 and the highest valid index is 1.
    const std::string mesh = R"({"version":[0,1],"meshes":[{"id":"m","attributes":["POSITION"],"vertices":[0,0,0, 1,0,0],"parts":[)";
    const std::string mat = R"({"version":[0,1],"materials":[)";
    const std::string node = R"({"version":[0,1],"nodes":[)";
    struct Case {
        std::string doc, message;
    };
    // Messages are compared whole, so their wording and the ids they quote may not drift. Index
    // 65535 must be reported as that number: read as a signed 16-bit value it would be -1 and slip
    // under a plain comparison with the vertex count.
    const Case cases[] = {
        {R"({"version":[0,2]})", "Model version not supported"},
        {R"({"version":[1,1]})", "Model version not supported"},
        {R"({"id":"x"})", "Child not found with name: version"},
        {R"({"version":[0,1],"meshes":[{"vertices":[],"parts":[]}]})", "Child not found with name: attributes"},
        {R"({"version":[0,1],"meshes":[{"attributes":["POSITION"],"parts":[]}]})", "Child not found with name: vertices"},
        {mesh + R"({"type":"TRIANGLES","indices":[]}]}]})", "Not id given for mesh part"},
        {mesh + R"({"id":"a","type":"LINES","indices":[]},{"id":"a","type":"LINES","indices":[]}]}]})",
         "Mesh part with id 'a' already in defined"},
        {mesh + R"({"id":"a","indices":[]}]}]})", "No primitive type given for mesh part 'a'"},
        {mesh + R"({"id":"a","type":"triangles","indices":[]}]}]})",
         "Unknown primitive type 'triangles', should be one of triangle, trianglestrip, line, linestrip, lineloop or point"},
        {mesh + R"({"id":"a","type":"LINES"}]}]})", "Child not found with name: indices"},
        {R"({"version":[0,1],"meshes":[{"attributes":["UV"],"vertices":[],"parts":[]}]})",
         "Unknown vertex attribute 'UV', should be one of position, normal, uv, tangent or binormal"},
        // Vertex layouts and indices are checked before anything could read past the data.
        {R"({"version":[0,1],"meshes":[{"id":"e","attributes":[],"vertices":[1,2,3],"parts":[]}]})",
         "Mesh 'e' has no vertex attributes"},
        {R"({"version":[0,1],"meshes":[{"id":"c","attributes":["POSITION"],"vertices":[1,2,3,4],"parts":[]}]})",
         "Mesh 'c' has 4 vertex floats, not a whole number of 3-float vertices"},
        {mesh + R"({"id":"a","type":"LINES","indices":[0,2]}]}]})", "Mesh 'm' part 'a': index 2 is past the vertex count 2"},
        {mesh + R"({"id":"a","type":"LINES","indices":[0,65535]}]}]})",
         "Mesh 'm' part 'a': index 65535 is past the vertex count 2"},
        {mat + R"({"diffuse":[1,1,1]}]})", "Material needs an id."},
        {mat + R"({"id":"m","diffuse":[1,1]}]})", "Expected Color values <> than three."},
        {mat + R"({"id":"m","textures":[{"filename":"a.png","type":"DIFFUSE"}]}]})", "Texture has no id."},
        {mat + R"({"id":"m","textures":[{"id":"t","type":"DIFFUSE"}]}]})", "Texture needs filename."},
        {mat + R"({"id":"m","textures":[{"id":"t","filename":"a.png"}]}]})", "Texture needs type."},
        {mat + R"({"id":"m","textures":[{"id":"t","filename":"a.png","type":"DIFFUSE","uvScaling":[1]}]}]})",
         "Expected Vector2 values <> than two."},
        {mat + R"({"id":"m","textures":[{"id":"t","filename":"../../etc/x.png","type":"DIFFUSE"}]}]})",
         "File name leaves the model's folder: ../../etc/x.png"},
        {mat + R"({"id":"m","textures":[{"id":"t","filename":"/etc/x.png","type":"DIFFUSE"}]}]})",
         "Absolute file name refused: /etc/x.png"},
        {node + R"({"mesh":"m"}]})", "Node id missing."},
        {node + R"({"id":"n","translation":[1,2]}]})", "Node translation incomplete"},
        {node + R"({"id":"n","rotation":[1,2,3]}]})", "Node rotation incomplete"},
        {node + R"({"id":"n","scale":[1,2,3,4]}]})", "Node scale incomplete"},
        {node + R"({"id":"n","parts":[{"meshpartid":"p"}]}]})", "Node n part is missing meshPartId or materialId"},
        {node + R"({"id":"n","parts":[{"meshpartid":"p","materialid":"m","bones":[{"translation":[1,2,3]}]}]}]})",
         "Bone node ID missing"},
        {R"({"version":[0,1],"animations":[{"bones":[]}]})", "Named value not found: id"},
        {R"({"version":[0,1],"animations":[{"id":"a","bones":[{"keyframes":[]}]}]})", "Named value not found: boneId"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        auto f = write("bad.g3dj", c.doc);
        EXPECT_EQ(failure([&] { jsonLoader().loadModelData(*f); }), c.message);
    }
}

TEST_F(G3dLoader, WrongValueKindsFailWithoutCrashing) {
    // Here the shape of the JSON is wrong rather than a name or an id: text where an array or a
    // number belongs, an object as an index, one version number instead of two, an array that
    // never closes.
    const char* docs[] = {
        R"({"version":"01"})",
        R"({"version":[0]})",
        R"({"version":[0,1],"meshes":[{"attributes":["POSITION"],"vertices":["a","b","c"],"parts":[]}]})",
        R"({"version":[0,1],"meshes":[{"attributes":"POSITION","vertices":5,"parts":[]}]})",
        R"({"version":[0,1],"meshes":[{"attributes":["POSITION"],"vertices":[1,2,3],"parts":[{"id":"a","type":"POINTS","indices":[{}]}]}]})",
        R"({"version":[0,1],"nodes":[{"id":"n","translation":"abc"}]})",
        "",
        "[",
    };
    for (const char* doc : docs) {
        SCOPED_TRACE(doc);
        auto f = write("bad.g3dj", doc);
        // Any error will do, because the wording may come from the JSON parser or from the loader;
        // what counts is that it arrives as an error the test can catch instead of ending the
        // program.
        EXPECT_NE(failure([&] { jsonLoader().loadModelData(*f); }), "<no error>");
    }
}

}  // namespace test_g3d_model_loader
