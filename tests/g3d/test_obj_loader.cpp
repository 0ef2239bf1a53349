// The OBJ and MTL loader: statements and their edge cases as tables over small files,
// refused inputs (bad numbers, indices outside the lists, mixed corner layouts, names
// leaving the model's folder), and the OBJ files of Debian's assimp-testmodels read the
// same as by an independent parser (python3-tinyobjloader).
#include "engine/data/JsonReader.h"
#include "engine/data/JsonValue.h"
#include "engine/g3d/loader/ObjLoader.h"
#include "tests/g3d/g3d_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace test_obj_loader {

using namespace g3dtest;
using backend::FileHandle;

namespace {

// Fixture with a temporary folder made anew for each test. The model text goes to model.obj on
// each call, so a second load or error in one test replaces the previous model, while material
// libraries written under other names stay until TearDown deletes the folder.
class Obj : public ::testing::Test {
protected:
    void SetUp() override { dir = FileHandle::tempDirectory(u"velmoria_obj"); }
    void TearDown() override { dir->deleteDirectory(); }

    // The name may contain folders, as in lib/metal.mtl, so the parent is created before the
    // write. The file is replaced rather than extended, which the line numbers expected from
    // repeated error calls depend on.
    Ref<FileHandle> write(const std::string& name, const std::string& text) {
        auto f = dir->child(String::fromUtf8(name));
        f->parent()->mkdirs();
        f->writeString(String::fromUtf8(text), false);
        return f;
    }
    // Each call uses a new ObjLoader, so nothing read for one text can reach the next. The result
    // is null when the text yields no triangles, so a caller checks it before use.
    Ref<ModelData> load(const std::string& text, bool flipV = false) {
        auto f = write("model.obj", text);
        return ObjLoader().loadModelData(*f, flipV);
    }
    // Returns the failure text with its lead-in cut off, because the path in it changes with the
    // temporary folder. A message that doesn't start with that lead-in, such as a refused file
    // name, comes back whole.
    std::string error(const std::string& text) {
        auto f = write("model.obj", text);
        std::string e = failure([&] { ObjLoader().loadModelData(*f, false); });
        const std::string prefix = "Invalid OBJ file " + f->path().toUtf8() + ", ";
        if (e.rfind(prefix, 0) == 0) e = e.substr(prefix.size());
        return e;
    }
    Ref<FileHandle> dir;
};

// Picks the positions out of interleaved vertices by stepping over the sum of the attributes'
// component counts. With positions and normals the step is 6, so floats 0 to 2 and 6 to 8 are
// kept. It relies on the position being the first attribute.
std::vector<float> positionsOf(const ModelMesh& mesh) {
    int32_t floats = 0;
    for (const auto& a : mesh.attributes) floats += a->numComponents;
    std::vector<float> out;
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += static_cast<size_t>(floats))
        out.insert(out.end(), {mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]});
    return out;
}

const char* kTriangle = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

}  // namespace

// Positions are compared corner by corner in the order the faces use them. The quad 1 2 3 4 fans
// out from its first corner into 1 2 3 and 1 3 4, hence six positions and 18 numbers.
TEST_F(Obj, FacesFanOutAndIndicesCountBack) {
    struct Case {
        std::string what, text;
        std::vector<float> positions;  // empty: no data
    };
    // Negative indices count back from the latest position read: with three positions, -1 is the
    // third, so f -1 -2 -3 gives x values 3, 2, 1. Positive indices may come before the positions
    // they name, so their range can't be checked while the face line is being read.
    const std::vector<Case> cases = {
        {"no faces", kTriangle, {}},
        {"two corners", std::string(kTriangle) + "f 1 2\n", {}},
        {"quad fan", std::string(kTriangle) + "f 1 2 3 4\n", {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}},
        {"negative", "v 1 0 0\nv 2 0 0\nv 3 0 0\nf -1 -2 -3\n", {3, 0, 0, 2, 0, 0, 1, 0, 0}},
        {"upper-case V", "V 1 0 0\nV 2 0 0\nV 3 0 0\nVN 0 0 1\nvp 1 2\nf 1 2 3\n", {1, 0, 0, 2, 0, 0, 3, 0, 0}},
        {"indices before positions", "f 1 2 3\nv 1 0 0\nv 2 0 0\nv 3 0 0\n", {1, 0, 0, 2, 0, 0, 3, 0, 0}},
        // Lines of blanks and indented statements are legal OBJ: they neither end the file
        // nor hide a position.
        {"blank line and indents", "v 1 0 0\n \t \n  v 2 0 0\n\tv 3 0 0\n\nf 1 2 3\n   \nf 3 2 1\n",
         {1, 0, 0, 2, 0, 0, 3, 0, 0, 3, 0, 0, 2, 0, 0, 1, 0, 0}},
        {"second line a single blank", "v 1 0 0\n \nv 2 0 0\nv 3 0 0\nf 1 2 3\n", {1, 0, 0, 2, 0, 0, 3, 0, 0}},
        {"comments and unknown statements", "# hi\ns 1\nl 1 2\nv 1 0 0\nv 2 0 0\nv 3 0 0\nf 1 2 3 # tail\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.what == "comments and unknown statements") {
            // A trailing comment on a face line is read as corners: refused, not misread.
            EXPECT_EQ(error(c.text), "line 7: not an index: #");
            continue;
        }
        auto data = load(c.text);
        if (c.positions.empty()) {
            EXPECT_FALSE(data);
            continue;
        }
        ASSERT_TRUE(data);
        // Faces without a g statement between them share one group, so even the rows with two
        // faces give a single mesh.
        ASSERT_EQ(data->meshes.size, 1);
        EXPECT_EQ(positionsOf(*data->meshes.items[0]), c.positions);
    }
}

TEST_F(Obj, LayoutsTexCoordsAndGroups) {
    // A corner is written position/texture/normal, but the vertex is laid out as position, normal,
    // texture coordinate: 3 + 3 + 2 = 8 floats. The flag turns v upside down, so 0.75 is stored as
    // 1 - 0.75 = 0.25.
    auto data = load("v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0.25 0.75\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n", true);
    ASSERT_TRUE(data);
    auto& mesh = *data->meshes.items[0];
    ASSERT_EQ(mesh.attributes.size(), 3u);
    EXPECT_EQ(str(mesh.attributes[1]->alias), "a_normal");
    EXPECT_EQ(str(mesh.attributes[2]->alias), "a_texCoord0");
    EXPECT_EQ(std::vector<float>(mesh.vertices.begin(), mesh.vertices.begin() + 8),
              (std::vector<float>{0, 0, 0, 0, 0, 1, 0.25f, 0.25f}));
    // Without normals the texture coordinate follows the position directly, so float 3 is u and
    // float 4 is v. The flag is off here and v keeps its 0.75.
    data = load("v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0.25 0.75\nf 1/1 2/1 3/1\n");
    EXPECT_EQ(data->meshes.items[0]->vertices[4], 0.75f);

    // The face before any g statement belongs to a default group, which comes out with numbered
    // names. Naming wheel again reopens the earlier group: its two faces add up to 6 vertices, and
    // it keeps its place before hub.
    data = load(std::string(kTriangle) + "f 1 2 3\ng wheel\nf 1 2 3\ng hub\nf 2 3 4\ng wheel\nf 1 3 4\n");
    ASSERT_TRUE(data);
    std::string ids;
    // Node i is read together with mesh i, as each group makes one of both in the same order.
    // Dividing by 3 gives the vertex count only because these faces carry positions alone.
    for (int32_t i = 0; i < data->nodes.size; i++) {
        const auto& node = *data->nodes.items[i];
        ids += str(node.id) + "/" + str(node.meshId) + "/" + str((*node.parts)[0]->meshPartId) + "/" +
               str((*node.parts)[0]->materialId) + ":" +
               std::to_string(data->meshes.items[i]->vertices.size() / 3) + " ";
    }
    EXPECT_EQ(ids, "node1/mesh1/part1/default:3 wheel/wheel/wheel/default:6 hub/hub/hub/default:3 ");
    // Nodes carry an explicit identity transform, so scale and rotation are set and can be read
    // without a null check.
    EXPECT_EQ(data->nodes.items[0]->scale->x, 1.f);
    EXPECT_EQ(data->nodes.items[0]->rotation->w, 1.f);
}

// Each triangle adds three vertices of its own, even when the corners repeat. 10922 triangles make
// 32766 vertices with a last index of 32765; one more makes 32769, past 32767, the largest signed
// 16-bit value, and the part is then left without indices.
TEST_F(Obj, LargeGroupsLoseTheirIndices) {
    for (int triangles : {10922, 10923}) {
        std::string text = "v 0 0 0\nv 1 0 0\nv 1 1 0\n";
        for (int i = 0; i < triangles; i++) text += "f 1 2 3\n";
        auto data = load(text);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->meshes.items[0]->parts[0]->indices.size(), triangles == 10922 ? 32766u : 0u);
        if (triangles == 10922) {
            EXPECT_EQ(data->meshes.items[0]->parts[0]->indices.back(), 32765);
        }
    }
}

TEST_F(Obj, MaterialLibraries) {
    // The Ka statement stands before any newmtl and must not leak into the material that follows.
    // Indented statements still count, and the line of blanks doesn't end the library. Texture
    // names are relative to the library's own folder, so ../tex/steel.png from lib lands in tex,
    // still inside the model's folder.
    write("lib/metal.mtl",
          "Ka 0.1 0.1 0.1\n"
          "newmtl steel.dark\n"
          "Kd 0.5 0.25 0 0.5\n"
          "\tKs 1 0 0\n"
          "  d 0.5\n"
          " \t \n"
          "Ns 12\n"
          "map_Kd ../tex/steel.png\n"
          "map_d ./alpha.png\n"
          "newmtl glass\n"
          "TR 0.5\n");
    // Four groups cover the ways a material can be chosen: one from the library, a name the
    // library lacks, a second library entry, and the first one again.
    auto data = load(std::string(kTriangle) + "mtllib lib/metal.mtl\nusemtl steel.dark\nf 1 2 3\ng other\nusemtl none\nf 1 2 3\n"
                     "g third\nusemtl glass\nf 1 2 3\ng fourth\nusemtl steel.dark\nf 2 3 4\n");
    ASSERT_TRUE(data);
    // The list holds one entry per group, not per distinct material, so the reused steel counts
    // twice.
    ASSERT_EQ(data->materials.size, 4);
    const auto& steel = *data->materials.items[0];
    // The dot in the name becomes an underscore in the id. The usemtl statement, written with the
    // dot, still finds the material.
    EXPECT_EQ(str(steel.id), "steel_dark");
    EXPECT_EQ(fnum(steel.diffuse->g), "0.25");
    EXPECT_EQ(fnum(steel.diffuse->a), "0.5");
    EXPECT_EQ(fnum(steel.specular->g), "0.0");
    EXPECT_EQ(steel.opacity, 0.5f);
    EXPECT_EQ(steel.shininess, 12.f);
    EXPECT_FALSE(steel.ambient);
    ASSERT_TRUE(steel.textures);
    ASSERT_EQ(steel.textures->size, 2);
    // The transparency texture comes before the diffuse one, although map_Kd stands first in the
    // library, so the list doesn't follow the file's order.
    EXPECT_EQ(str(steel.textures->items[0]->fileName), dir->path().toUtf8() + "/lib/alpha.png");
    EXPECT_EQ(steel.textures->items[0]->usage, ModelTexture::USAGE_TRANSPARENCY);
    EXPECT_EQ(str(steel.textures->items[1]->fileName), dir->path().toUtf8() + "/tex/steel.png");
    EXPECT_EQ(steel.textures->items[1]->usage, ModelTexture::USAGE_DIFFUSE);
    const auto& none = *data->materials.items[1];
    EXPECT_EQ(str(none.id), "none");
    EXPECT_EQ(none.diffuse->toIntBits(), graphics::Color::WHITE.toIntBits());
    EXPECT_EQ(data->materials.items[2]->opacity, 0.5f);
    // Both groups share one material object, which the pointer comparison shows; equal but
    // separate copies would not pass.
    EXPECT_EQ(data->materials.items[3].get(), data->materials.items[0].get());

    // A missing library contributes nothing; a usemtl then makes a white material.
    data = load(std::string(kTriangle) + "mtllib absent.mtl\nusemtl x\nf 1 2 3\n");
    ASSERT_TRUE(data);
    EXPECT_EQ(str(data->materials.items[0]->id), "x");
}

TEST_F(Obj, MalformedFilesAreRefusedWithTheirLine) {
    // This library lies inside the model's folder and only the texture it names leads out, so the
    // folder check has to cover names within libraries as well as the library's own name.
    write("escape.mtl", "newmtl a\nmap_Kd ../../secret.png\n");
    write("short.mtl", "newmtl a\nKd 1 1\n");
    // Errors seen while reading a statement carry its line. Range errors name the group and the
    // list's size instead, since indices are checked against the lists once these are complete. A
    // negative index is resolved before that: -5 with four positions gives 4 - 5 + 1 = 0, hence
    // the same message as a written 0.
    const std::pair<std::string, std::string> cases[] = {
        {"v 1 2\n", "line 1: v statement has too few numbers"},
        {"vt 1\n", "line 1: vt statement has too few numbers"},
        {"v 1 a 2\n", "line 1: not a number: a"},
        {"mtllib\n", "line 1: mtllib needs a file name"},
        {std::string(kTriangle) + "f / 2 3\n", "line 5: face corner without an index: /"},
        {std::string(kTriangle) + "f 1 x 3\n", "line 5: not an index: x"},
        {std::string(kTriangle) + "f 0 1 2\n", "Face index outside the positions read in group 'default': 0 of 4"},
        {std::string(kTriangle) + "f 1 2 9\n", "Face index outside the positions read in group 'default': 9 of 4"},
        {std::string(kTriangle) + "f 1 2 -5\n", "Face index outside the positions read in group 'default': 0 of 4"},
        {std::string(kTriangle) + "f 1 2 99999999999\n", "line 5: not an index: 99999999999"},
        {std::string(kTriangle) + "vn 0 0 1\nf 1//1 2//1 3//2\n",
         "Face index outside the normals read in group 'default': 2 of 1"},
        {std::string(kTriangle) + "vt 0 0\nf 1/1 2/1 3/1\nf 1 2 3\n", "line 7: faces of group 'default' mix corner layouts"},
        {std::string(kTriangle) + "vn 0 0 1\nf 1 2//1 3\n", "line 6: faces of group 'default' mix corner layouts"},
        {"mtllib ../outside.mtl\n", "File name leaves the model's folder: ../outside.mtl"},
        {"mtllib /etc/passwd\n", "Absolute file name refused: /etc/passwd"},
        {"mtllib escape.mtl\n", "File name leaves the model's folder: ../../secret.png"},
        {"mtllib short.mtl\n", "a colour needs three numbers"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        std::string got = error(text);
        if (message == "a colour needs three numbers") {
            EXPECT_NE(got.find(message), std::string::npos) << got;
            EXPECT_NE(got.find("line 2"), std::string::npos) << got;
        } else {
            EXPECT_EQ(got, message);
        }
    }
    // After a failure the loader is clean for the next file.
    ObjLoader loader;
    auto bad = write("bad.obj", std::string(kTriangle) + "f 1 2 9\n");
    EXPECT_NE(failure([&] { loader.loadModelData(*bad, false); }), "<no error>");
    auto good = write("good.obj", std::string(kTriangle) + "f 1 2 3\n");
    auto data = loader.loadModelData(*good, false);
    ASSERT_TRUE(data);
    // Nine floats are one triangle. Had the faces of bad.obj been kept, the reused loader would
    // have failed again on index 9 or returned more than this.
    EXPECT_EQ(positionsOf(*data->meshes.items[0]).size(), 9u);
}

// Every OBJ file of the assimp test models: where the reference parser reads triangles,
// ours reads the same count over the same positions, normals and texture coordinates;
// files without faces give no data; nothing crashes.
TEST_F(Obj, AssimpTestModelsMatchTheReferenceParser) {
    const std::filesystem::path models = "/usr/share/assimp/models";
    if (!std::filesystem::exists(models / "OBJ")) GTEST_SKIP() << "assimp-testmodels is not installed";
    std::vector<std::filesystem::path> files;
    for (const char* sub : {"OBJ", "invalid"})
        for (const auto& e : std::filesystem::directory_iterator(models / sub))
            if (e.path().extension() == ".obj") files.push_back(e.path());
    // A directory iterator gives no fixed order, so sorting keeps the order of checks and reports
    // the same from run to run.
    std::sort(files.begin(), files.end());
    // Guards against a nearly empty folder, which would let the loop below pass without comparing
    // much.
    ASSERT_GE(files.size(), 20u);
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        // The quotes keep a path with blanks together as one argument when the shell splits the
        // command.
        const std::string cmd = "/usr/bin/python3 '" + sourceDir() + "/tests/g3d/tools/obj_reference.py' '" + path.string() + "'";
        std::string reference;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            size_t n;
            while ((n = fread(buf, 1, sizeof buf, p)) > 0) reference.append(buf, n);
            // The stream is closed only after fread has returned 0, so the reference output has
            // been read to its end.
            pclose(p);
        }
        ASSERT_FALSE(reference.empty()) << "python3-tinyobjloader is missing";

        Ref<ModelData> data;
        // Data is assigned inside the lambda and stays null if the loader throws. A null without
        // an error means a file with no faces, and it goes on to the comparison with empty lists.
        const std::string err = failure([&] { data = ObjLoader().loadModelData(FileHandle(String::fromUtf8(path.string())), false); });
        if (err != "<no error>") {
            // Refused files: only these, each for a documented reason.
            const std::map<std::string, std::string> refused = {
                {"number_formats.obj", "not a number: 3.1+e2"},        // not a float literal
                {"empty_mat.obj", "a colour needs three numbers"},      // its library has a bare "Kd"
                {"malformed.obj", "Face index outside the positions read"},  // face 12 of 8 positions
            };
            // A file that fails without being listed stops the test, and a listed one must fail
            // for the listed reason. The list permits a refusal but doesn't demand one: a listed
            // file that loads is compared like the others.
            auto it = refused.find(path.filename().string());
            ASSERT_NE(it, refused.end()) << err;
            EXPECT_NE(err.find(it->second), std::string::npos) << err;
            continue;
        }
        auto ref = data::JsonReader().parse(String::fromUtf8(reference));
        ASSERT_TRUE(ref && ref->getBoolean(u"ok"));
        using Points = std::vector<std::vector<float>>;
        // Points are gathered per corner over all meshes of the file, because the reference knows
        // no split into groups. Repeats are expected here and dropped later.
        Points pos, nor, tex;
        int triangles = 0;
        if (data)
            for (int32_t m = 0; m < data->meshes.size; m++) {
                const auto& mesh = *data->meshes.items[m];
                int32_t stride = 0;
                for (const auto& a : mesh.attributes) stride += a->numComponents;
                // Normals, when present, are the second attribute, and texture coordinates are the
                // last. The size check keeps a mesh with positions alone from being read past its
                // attribute list.
                const bool hasN = mesh.attributes.size() > 1 && mesh.attributes[1]->alias == u"a_normal";
                const bool hasT = mesh.attributes.back()->alias == u"a_texCoord0";
                triangles += static_cast<int>(mesh.vertices.size() / static_cast<size_t>(stride) / 3);
                for (size_t i = 0; i < mesh.vertices.size(); i += static_cast<size_t>(stride)) {
                    const float* v = &mesh.vertices[i];
                    pos.push_back({v[0], v[1], v[2]});
                    if (hasN) nor.push_back({v[3], v[4], v[5]});
                    // Counting from the vertex's end works with and without normals: floats 6 and
                    // 7 at a stride of 8, floats 3 and 4 at a stride of 5.
                    if (hasT) tex.push_back({v[stride - 2], v[stride - 1]});
                }
            }
        // The reference drops polygons its triangulation cannot split (a concave one, a
        // degenerate 900-corner one); the fan split keeps them, so there we read more.
        static const std::set<std::string> fanKeepsMore = {"box_longline.obj", "concave_polygon.obj",
                                                           "space_in_material_name.obj"};
        const bool more = fanKeepsMore.count(path.filename().string()) > 0;
        if (more) {
            EXPECT_GT(triangles, ref->getInt(u"triangles"));
        } else {
            EXPECT_EQ(triangles, ref->getInt(u"triangles"));
        }
        // Every point one parser uses, the other uses too (within float rounding).
        auto sameSets = [](Points ours, data::JsonValue* theirs) {
            // Our points arrive by value, so sorting them doesn't disturb the caller's list.
            Points other;
            for (data::JsonValue* p : *theirs) other.push_back(p->asFloatArray());
            auto near = [](const std::vector<float>& a, const std::vector<float>& b) {
                for (size_t k = 0; k < a.size(); k++)
                    if (std::fabs(a[k] - b[k]) > 1e-4f) return false;
                return true;
            };
            // Counts the points of one list that have no close partner in the other. It compares
            // each point with the whole other list, which is why repeats are taken out of ours
            // first.
            auto covered = [&](const Points& from, const Points& in) {
                size_t missing = 0;
                for (const auto& a : from)
                    if (std::none_of(in.begin(), in.end(), [&](const auto& b) { return near(a, b); })) missing++;
                return missing;
            };
            // std::unique drops only neighbouring repeats, so the sort has to come before it.
            std::sort(ours.begin(), ours.end());
            ours.erase(std::unique(ours.begin(), ours.end()), ours.end());
            return std::to_string(covered(ours, other)) + " of ours missing there, " +
                   std::to_string(covered(other, ours)) + " of theirs missing here";
        };
        for (auto [ours, key] : {std::pair{&pos, u"positions"}, {&nor, u"normals"}, {&tex, u"uvs"}}) {
            SCOPED_TRACE(String(key).toUtf8());
            const std::string got = sameSets(*ours, ref->get(key));
            // Where the fan keeps more polygons, extra points of ours are expected and only the
            // other direction must be complete. The leading comma and blank stop a count such as
            // 10 from matching as 0.
            if (more) {
                EXPECT_NE(got.find(", 0 of theirs missing here"), std::string::npos) << got;
            } else {
                EXPECT_EQ(got, "0 of ours missing there, 0 of theirs missing here");
            }
        }
    }
}

}  // namespace test_obj_loader
