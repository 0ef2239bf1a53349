// Models through the asset manager (OBJ files of Debian's assimp test models, the
// g3dj fixture and its g3db twin): texture dependencies, ownership, refused files. And
// models drawn offscreen with depth testing, read back and compared with an
// independent projection (glm).
#include "engine/assets/AssetManager.h"
#include "engine/g3d/attributes/ColorAttribute.h"
#include "engine/g3d/attributes/TextureAttribute.h"
#include "engine/g3d/loader/G3dModelLoader.h"
#include "engine/g3d/loader/ObjLoader.h"
#include "engine/g3d/model/ModelInstance.h"
#include "engine/g3d/utils/RenderContext.h"
#include "engine/graphics/Mesh.h"
#include "tests/assets/AssetTestSupport.h"
#include "tests/g3d/g3d_test_support.h"
#include "tests/g3d/model_test_support.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace test_model_assets {

using namespace g3dtest;
using ruv::assets::AssetManager;
using ruv::backend::FileHandle;
using ruv::math::Matrix4;
using ruv::math::Vector3;

namespace {

const std::string kObjDir = "/usr/share/assimp/models/OBJ";

// The manager's resolver keeps absolute names only.
std::string quads() { return std::filesystem::absolute(fixture("models/quads.g3dj")).lexically_normal().string(); }

// One file answers for the whole package: the box.obj tests rely on this same check, so nothing
// looks for box.obj itself.
bool haveObjModels() { return std::filesystem::exists(kObjDir + "/spider.obj"); }

// RenderContext needs a binder to be built. The flat shader in drawFlat samples no texture, so
// reporting unit 0 for whatever is bound does no harm here.
class NoBinder : public TextureBinder {
public:
    void begin() override {}
    void end() override {}
    int32_t bind(const TextureDescriptor&) override { return 0; }
    int32_t bind(graphics::GLTexture&) override { return 0; }
    int32_t getBindCount() override { return 0; }
    int32_t getReuseCount() override { return 0; }
    void resetCounts() override {}
};

// Supplies the Renderable objects that ModelInstance::getRenderables fills in. drawFlat keeps one
// on its stack, so renderables are not shared between frames.
class RenderablePool : public utils::Pool<Renderable> {
public:
    Ref<Renderable> newObject() override { return make<Renderable>(); }
};

// Fixture giving a test its own manager and temporary directory on top of the GL setup, so
// reference counts and loaded names start from nothing each time.
struct ModelAssets : ModelGL {
    Ref<AssetManager> manager;
    Ref<FileHandle> dir;
    void SetUp() override {
        ModelGL::SetUp();
        manager = make<AssetManager>(make<assets::test::RootResolver>(u"/nowhere"));
        dir = FileHandle::tempDirectory(u"g3d-assets");
    }
    void TearDown() override {
        // The manager goes first: disposing its textures and meshes frees GL objects, which needs
        // the context that ModelGL::TearDown takes away.
        manager->dispose();
        manager = nullptr;
        dir->deleteDirectory();
        ModelGL::TearDown();
    }
    Ref<Model> load(const std::string& path) {
        manager->load<Model>(String::fromUtf8(path));
        // Blocks until the queue is done, dependencies included. A failed load leaves here as an
        // exception, which the refused-files test catches from the same two calls.
        manager->finishLoading();
        return manager->get<Model>(String::fromUtf8(path));
    }
    // The model directory copied beside a binary twin of the g3dj fixture.
    std::string binaryTwin() {
        const std::string out = dir->path().toUtf8();
        std::filesystem::create_directories(out + "/tex");
        // The texture keeps its place relative to the model file, so the name stored in the model
        // resolves beside the twin just as it does beside the fixture.
        std::filesystem::copy_file(std::filesystem::path(quads()).parent_path() / "tex/q.png", out + "/tex/q.png");
        // Python reads the JSON and writes the same data as UBJSON. The two paths travel as
        // arguments, argv[1] in and argv[2] out, so they are not parsed as Python source.
        const std::string cmd = "/usr/bin/python3 -c 'import json,sys,ubjson; open(sys.argv[2],\"wb\").write(ubjson.dumpb("
                                "json.load(open(sys.argv[1]))))' '" + quads() + "' '" + out +
                                "/quads.g3db'";
        // An empty result means the command failed, for example because the ubjson module is not
        // installed; the caller asserts on it before loading.
        return std::system(cmd.c_str()) == 0 ? out + "/quads.g3db" : "";
    }
};

// Draws every renderable of the instance with one flat colour per material (its
// diffuse colour), depth-tested, and returns the frame's RGBA bytes.
std::vector<uint8_t> drawFlat(ruv::test::MeshGL& gl, ModelInstance& instance, const Matrix4& projView) {
    static const char* vertex =
        "attribute vec3 a_position;\n"
        "uniform mat4 u_projView;\n"
        "uniform mat4 u_world;\n"
        "void main() { gl_Position = u_projView * u_world * vec4(a_position, 1.0); }\n";
    static const char* fragment =
        "precision mediump float;\n"
        "uniform vec4 u_color;\n"
        "void main() { gl_FragColor = u_color; }\n";
    auto shader = make<graphics::ShaderProgram>(String(vertex), String(fragment));
    // A shader that does not compile would leave a black frame and puzzling pixel counts, so the
    // compiler's log is thrown instead.
    if (!shader->isCompiled()) throw RuvRuntimeException(shader->getLog());
    NoBinder binder;
    RenderContext context(binder);
    context.begin();
    // A fragment passes only when strictly nearer than what is stored, so a farther part drawn
    // later cannot cover a nearer one.
    context.setDepthTest(backend::GL20::GL_LESS);
    backend::Ruv::gl->glClearColor(0, 0, 0, 1);
    // Black means "nothing drawn here" to wrongPixels, so materials drawn this way need a colour
    // other than black. Depth is cleared as well, or values left by an earlier draw could reject
    // fragments.
    backend::Ruv::gl->glClear(backend::GL20::GL_COLOR_BUFFER_BIT | backend::GL20::GL_DEPTH_BUFFER_BIT);
    // Uniforms go to the program in use, so the bind comes before them. The camera matrix is the
    // same for the whole frame and is set once, outside the loop.
    shader->bind();
    shader->setUniformMatrix(u"u_projView", projView);
    utils::Array<Ref<Renderable>> renderables;
    RenderablePool pool;
    instance.getRenderables(renderables, pool);
    for (int32_t i = 0; i < renderables.size; i++) {
        Renderable& r = *renderables.items[i];
        // Null when the material has no diffuse colour; the part is then drawn white.
        auto* diffuse = r.material->get<ColorAttribute>(ColorAttribute::Diffuse);
        shader->setUniformf(u"u_color", diffuse ? diffuse->color : graphics::Color::WHITE);
        // The shader gets no other model matrix, so this one must already combine the instance's
        // transform with the node's.
        shader->setUniformMatrix(u"u_world", r.worldTransform);
        r.meshPart->render(*shader);
    }
    context.end();
    shader->dispose();
    return gl.harness.readPixels(0, 0, gl.width(), gl.height());
}

// One camera computed twice, by the engine's matrices for drawing and by glm for checking, so an
// error in the engine's maths shows up as misplaced pixels. It sits at the origin, looks down -z
// and has a 60 degree vertical field of view.
struct Camera {
    Matrix4 projView;
    glm::mat4 reference;
    Camera(int32_t width, int32_t height) {
        // Both sides are cast first, since an integer division would cut 640 / 480 down to 1.
        const float aspect = float(width) / float(height);
        Matrix4 view;
        view.setToLookAt(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0));
        // The view is multiplied on the right, so a point is moved into camera space before it is
        // projected. The angle is in degrees here, while glm below takes radians.
        projView.setToProjection(0.1f, 100.f, 60.f, aspect).mul(view);
        reference = glm::perspective(glm::radians(60.f), aspect, 0.1f, 100.f) *
                    glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    }
};

struct Point {
    double x, y;
};

// The window position of a model point under glm's projection.
Point project(const glm::mat4& m, glm::vec3 p, int32_t width, int32_t height) {
    glm::vec4 c = m * glm::vec4(p, 1);
    // Dividing by w gives -1..1, which is then stretched over the window: 0 lands at width / 2, 1
    // at width. y grows upwards, matching the bottom-up rows of the pixels read back. The point
    // must lie in front of the camera, with w above zero.
    return {(c.x / c.w + 1) * 0.5 * width, (c.y / c.w + 1) * 0.5 * height};
}

// Counter-clockwise convex hull.
std::vector<Point> hull(std::vector<Point> p) {
    // Monotone chain: with the points sorted by x, then y, the lower and upper borders can each be
    // built in one sweep.
    std::sort(p.begin(), p.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn left, zero when they lie on one line.
    auto cross = [](Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // Room for both sweeps: the lower adds at most n points and the upper at most n - 1.
    std::vector<Point> h(2 * p.size());
    size_t k = 0;
    // Lower border, left to right. A point that does not make a left turn is dropped; the test
    // includes zero, so points along an edge and duplicates go too.
    for (size_t i = 0; i < p.size(); i++) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) k--;
        h[k++] = p[i];
    }
    // Upper border, right to left. The rightmost point is already stored, and i-- > 0 makes the
    // first index used n - 2. The bound t keeps this sweep from removing points of the finished
    // lower border.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) k--;
        h[k++] = p[i];
    }
    // The second sweep ends on the point the first began with, so the repeated last entry is cut
    // off.
    h.resize(k - 1);
    return h;
}

// Signed distance of the point inside the convex polygon (negative outside).
double inside(const std::vector<Point>& poly, Point q) {
    double d = 1e9;
    for (size_t i = 0; i < poly.size(); i++) {
        Point a = poly[i], b = poly[(i + 1) % poly.size()];
        double len = std::hypot(b.x - a.x, b.y - a.y);
        // Cross product over edge length is the distance to the edge's line, positive on the left,
        // which is the inner side of a counter-clockwise polygon. For the edge (0,0)-(10,0) and q
        // = (3,2) it is 10 * 2 / 10 = 2. The smallest value over the edges decides, so one
        // negative edge puts the point outside.
        d = std::min(d, ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / len);
    }
    return d;
}

// Pixels further than one pixel from the silhouette's edge that are on the wrong side.
int wrongPixels(const std::vector<uint8_t>& rgba, int32_t width, int32_t height, const std::vector<Point>& silhouette,
                int* covered = nullptr) {
    int wrong = 0, drawn = 0;
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++) {
            const uint8_t* px = &rgba[size_t(y * width + x) * 4];
            // Alpha is left out because the cleared background has alpha 1 as well.
            const bool lit = px[0] | px[1] | px[2];
            drawn += lit;
            // Samples are taken at pixel centres, hence the half pixel.
            const double d = inside(silhouette, {x + 0.5, y + 0.5});
            // A pixel with d between -1 and 1 may be lit or dark, which leaves room for rounding
            // differences between the rasterizer and glm along the edge.
            if ((d > 1 && !lit) || (d < -1 && lit)) wrong++;
        }
    if (covered) *covered = drawn;
    return wrong;
}

}  // namespace

TEST_F(ModelAssets, ObjTexturesAreDependenciesOwnedByTheManager) {
    if (!haveObjModels()) GTEST_SKIP() << "assimp-testmodels is not installed";
    const std::string path = kObjDir + "/spider.obj";
    Ref<Model> model = load(path);
    ASSERT_TRUE(model);
    const String texture = String::fromUtf8(kObjDir + "/SpiderTex.jpg");
    // The texture is an asset in its own right, registered under its full path beside the model.
    ASSERT_TRUE(manager->isLoaded(texture));
    // The textures of the four materials the groups use ("Brusttex" is used by none).
    EXPECT_EQ(manager->getDependencies(String::fromUtf8(path))->size, 4);
    // The model keeps only its meshes to dispose, one per group.
    EXPECT_EQ(model->getManagedDisposables().size, model->meshes.size);
    auto& disposables = model->getManagedDisposables();
    for (int32_t i = 0; i < disposables.size; i++) EXPECT_TRUE(dynamic_cast<graphics::Mesh*>(disposables.items[i].get()));
    auto* diffuse = model->getMaterial(u"HLeibTex")->get<TextureAttribute>(TextureAttribute::Diffuse);
    ASSERT_TRUE(diffuse);
    // Comparing references shows the model shares the manager's object instead of uploading a
    // second copy. Holding one here also keeps the object alive after the unload, so its handle
    // can still be read.
    Ref<graphics::Texture> managed = manager->get<graphics::Texture>(texture);
    EXPECT_EQ(diffuse->textureDescription->texture, managed);
    // The model's dispose leaves the manager's textures alone; unloading drops them.
    model->dispose();
    EXPECT_NE(managed->getTextureObjectHandle(), 0);
    manager->unload(String::fromUtf8(path));
    EXPECT_FALSE(manager->isLoaded(texture));
    // Handle 0 means the GL texture was deleted: the model held the last reference to it in the
    // manager.
    EXPECT_EQ(managed->getTextureObjectHandle(), 0);
}

TEST_F(ModelAssets, FixtureAndItsBinaryTwinLoadAlike) {
    const std::string twin = binaryTwin();
    ASSERT_FALSE(twin.empty()) << "python3-ubjson is missing";
    for (const std::string& path : {quads(), twin}) {
        SCOPED_TRACE(path);
        Ref<Model> model = load(path);
        ASSERT_TRUE(model);
        // Every id is one character: the binary twin holds them as 'C' elements.
        ASSERT_EQ(model->meshParts.size, 2);
        EXPECT_EQ(str(model->meshParts.items[0]->id), "b");
        // Both parts index one shared mesh; the first quad is two triangles, 2 * 3 = 6 indices, so
        // the second starts at 6.
        EXPECT_EQ(model->meshParts.items[1]->offset, 6);
        ASSERT_TRUE(model->getNode(u"n"));
        // The node part must point at the model's own material object, not at an equal copy.
        EXPECT_EQ(model->getNode(u"n")->parts.items[1]->material, model->getMaterial(u"r"));
        const std::string texture = std::filesystem::path(path).parent_path().string() + "/tex/q.png";
        auto* diffuse = model->getMaterial(u"r")->get<TextureAttribute>(TextureAttribute::Diffuse);
        ASSERT_TRUE(diffuse);
        EXPECT_EQ(diffuse->textureDescription->texture, manager->get<graphics::Texture>(String::fromUtf8(texture)));
        // The count of 1 belongs to this model, which is why the unload below also drops the
        // texture.
        EXPECT_EQ(manager->getReferenceCount(String::fromUtf8(texture)), 1);
        manager->unload(String::fromUtf8(path));
        EXPECT_FALSE(manager->isLoaded(String::fromUtf8(texture)));
    }
}

TEST_F(ModelAssets, HostileFilesFailTheLoadWithAClearError) {
    // The extension picks the loader, and message is a fragment looked for in the errors. In
    // node.g3dj the material is "x" but the node asks for "X", so ids are matched by case. In
    // faces.obj, index 4 points past the three positions.
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"bad.g3dj", R"({"version": [0, 2]})", "Model version not supported"},
        {"up.g3dj",
         R"({"version": [0, 1], "materials": [{"id": "m", "textures": [{"id": "t", "filename": "../x.png", "type": "DIFFUSE"}]}]})",
         "File name leaves the model's folder: ../x.png"},
        {"abs.g3dj",
         R"({"version": [0, 1], "materials": [{"id": "m", "textures": [{"id": "t", "filename": "/etc/x.png", "type": "DIFFUSE"}]}]})",
         "Absolute file name refused: /etc/x.png"},
        {"node.g3dj",
         R"({"version": [0, 1], "meshes": [{"id": "m", "attributes": ["POSITION"], "vertices": [0, 0, 0], "parts": [{"id": "p", "type": "POINTS", "indices": [0]}]}],
             "materials": [{"id": "x"}], "nodes": [{"id": "n", "parts": [{"meshpartid": "p", "materialid": "X"}]}]})",
         "Invalid node: n"},
        {"faces.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "Face index outside the positions read"},
        {"none.obj", "v 0 0 0\n", "Couldn't load asset"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = dir->child(String::fromUtf8(c.name));
        f->writeString(String::fromUtf8(c.text), false);
        std::string all;
        try {
            manager->load<Model>(f->path());
            manager->finishLoading();
            // Matches none of the expected messages, so a file that loads after all fails the
            // check and prints this marker.
            all = "<loaded>";
        } catch (...) {
            // The manager may wrap a loader's error in its own, so the messages of the whole cause
            // chain are joined and searched together.
            for (auto& m : assets::test::causeChain(std::current_exception())) all += m + " | ";
        }
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
        // A refused file leaves no entry behind, and the same manager must still be usable for the
        // next case.
        EXPECT_FALSE(manager->isLoaded(f->path()));
    }
}

TEST_F(ModelAssets, ObjCubeSilhouetteMatchesAnIndependentProjection) {
    if (!haveObjModels()) GTEST_SKIP() << "assimp-testmodels is not installed";
    Ref<Model> model = load(kObjDir + "/box.obj");
    ASSERT_TRUE(model);
    ModelInstance instance(model);
    // Each call multiplies on the right, so the cube is turned 20 degrees about x first, then 30
    // about y, then moved 3 units away. The glm product below repeats that order; swapping the
    // rotations in one of them would shift the silhouette.
    instance.transform->idt().translate(0, 0, -3).rotate(Vector3(0, 1, 0), 30).rotate(Vector3(1, 0, 0), 20);
    const int32_t w = gl->width(), h = gl->height();
    Camera camera(w, h);
    auto pixels = drawFlat(*gl, instance, camera.projView);

    glm::mat4 world = glm::translate(glm::mat4(1), glm::vec3(0, 0, -3)) *
                      glm::rotate(glm::mat4(1), glm::radians(30.f), glm::vec3(0, 1, 0)) *
                      glm::rotate(glm::mat4(1), glm::radians(20.f), glm::vec3(1, 0, 0));
    std::vector<Point> corners;
    // The eight corners of a unit cube centred on the origin; their hull after projection is the
    // cube's outline.
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) corners.push_back(project(camera.reference * world, {x, y, z}, w, h));
    int covered = 0;
    EXPECT_EQ(wrongPixels(pixels, w, h, hull(corners), &covered), 0);
    EXPECT_GT(covered, w * h / 20);  // the cube is really there
    // Material "Default" is named by no library: white.
    const uint8_t* centre = &pixels[size_t((h / 2) * w + w / 2) * 4];
    EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2]}), (std::vector<int>{255, 255, 255}));
}

TEST_F(ModelAssets, TheNearerPartWinsWhereTwoOverlap) {
    Ref<Model> model = load(quads());
    ASSERT_TRUE(model);
    // The instance's transform is left alone, so the -3 in m below is a placement that comes from
    // the model itself.
    ModelInstance instance(model);
    const int32_t w = gl->width(), h = gl->height();
    Camera camera(w, h);
    // The nearer green part is drawn first, the red one behind it second.
    auto pixels = drawFlat(*gl, instance, camera.projView);
    // Truncating picks the pixel that contains the projected point. There is no bounds check, so
    // the point must fall inside the window.
    auto rgb = [&](Point p) {
        const uint8_t* px = &pixels[size_t(int(p.y) * w + int(p.x)) * 4];
        return std::vector<int>{px[0], px[1], px[2]};
    };
    const glm::mat4 m = camera.reference * glm::translate(glm::mat4(1), glm::vec3(0, 0, -3));
    EXPECT_EQ(rgb(project(m, {0, 0, 0.5f}, w, h)), (std::vector<int>{0, 255, 0}));
    // Still green off centre. The near quad is 2.5 units away and the back one 3, so 0.4 here
    // covers 0.4 * 3 / 2.5 = 0.48 on the back plane, well short of the 0.8 probed next.
    EXPECT_EQ(rgb(project(m, {0.4f, -0.4f, 0.5f}, w, h)), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(rgb(project(m, {0.8f, 0.8f, 0}, w, h)), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgb(project(m, {-0.8f, 0, 0}, w, h)), (std::vector<int>{255, 0, 0}));
    // The outline is the back quad's.
    std::vector<Point> quad;
    for (auto [x, y] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) quad.push_back(project(m, {x, y, 0}, w, h));
    // Also shows that the nearer quad, although enlarged by perspective, does not stick out past
    // the back one.
    EXPECT_EQ(wrongPixels(pixels, w, h, hull(quad)), 0);
}

TEST_F(ModelAssets, OutsideTheManagerTheModelOwnsItsTextures) {
    // Textures from internal files: linear filtering, repeat wrapping, no mip-maps.
    TextureProvider::FileTextureProvider files;
    EXPECT_EQ(files.minFilter, &graphics::TextureFilter::Linear);
    EXPECT_EQ(files.magFilter, &graphics::TextureFilter::Linear);
    EXPECT_EQ(files.uWrap, &graphics::TextureWrap::Repeat);
    EXPECT_EQ(files.vWrap, &graphics::TextureWrap::Repeat);
    EXPECT_FALSE(files.useMipMaps);

    CountingProvider provider;
    Ref<Model> model = G3dModelLoader::forJson().loadModel(FileHandle(String::fromUtf8(quads())), provider, nullptr);
    ASSERT_TRUE(model);
    // The fixture's one texture file is requested from the provider once.
    EXPECT_EQ(provider.loads.size(), 1u);
    auto* diffuse = model->getMaterial(u"r")->get<TextureAttribute>(TextureAttribute::Diffuse);
    ASSERT_TRUE(diffuse);
    // Keeps the texture object alive past the model's dispose, so the handle can be checked.
    Ref<graphics::GLTexture> texture = diffuse->textureDescription->texture;
    EXPECT_EQ(model->getManagedDisposables().size, 2);  // the mesh and the texture
    model->dispose();
    // With no manager involved the texture is on the model's own list, so disposing the model
    // deletes it, unlike in the first test.
    EXPECT_EQ(texture->getTextureObjectHandle(), 0);

    // Returns instead of skipping, because the checks above have already run and a skip would hide
    // their result.
    if (!haveObjModels()) return;
    // No faces: no model.
    auto empty = dir->child(u"empty.obj");
    empty->writeString(u"v 0 0 0\n", false);
    // The loader answers null without throwing; through the manager the same text ends in
    // "Couldn't load asset", as in the none.obj case.
    EXPECT_EQ(ObjLoader().loadModel(*empty, false), nullptr);
    Ref<Model> box = ObjLoader().loadModel(FileHandle(String::fromUtf8(kObjDir + "/box.obj")), true);
    ASSERT_TRUE(box);
    // Six faces of two triangles with three indices each: 6 * 2 * 3 = 36.
    EXPECT_EQ(box->meshParts.items[0]->size, 36);
}

}  // namespace test_model_assets
