// Polygon regions: texture coordinates of outline points on plain, inner and flipped
// regions; polygon shape files (texture line, sibling images, outline line, failures);
// and an outline drawn as textured triangles into a real frame buffer.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/g2d/PolygonRegion.h"
#include "engine/g2d/PolygonRegionLoader.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexAttribute.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/math/Matrix4.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace test_polygon_region {

using namespace ruv;
using namespace ruv::g2d;
using backend::FileHandle;
using backend::GL20;
using graphics::Pixmap;
using graphics::Texture;

namespace {

// Copies the values into the array type that PolygonRegion takes, so the cases can be written as
// plain lists.
utils::Storage<float> floats(std::vector<float> v) {
    utils::Storage<float> s(static_cast<int32_t>(v.size()));
    for (size_t i = 0; i < v.size(); i++) s[static_cast<int32_t>(i)] = v[i];
    return s;
}
std::vector<float> list(const utils::Storage<float>& s) { return {s.begin(), s.end()}; }

// Twice the signed area of the outline (shoelace) and the summed triangle areas.
float outlineArea(const std::vector<float>& v) {
    // The sign is dropped at the end, so either winding gives the same result. It stays doubled,
    // as triangleArea does, and the two compare directly: the concave outline 0,0 4,0 4,1 1,1 1,4
    // 0,4 covers 7 and gives 14 here.
    float a = 0;
    for (size_t i = 0, n = v.size() / 2; i < n; i++) {
        // The modulo joins the last point to the first; without it the closing edge would be read
        // past the end.
        const size_t j = (i + 1) % n;
        a += v[2 * i] * v[2 * j + 1] - v[2 * j] * v[2 * i + 1];
    }
    return std::fabs(a);
}
float triangleArea(const PolygonRegion& p) {
    const auto& v = p.getVertices();
    const auto& t = p.getTriangles();
    float a = 0;
    for (int32_t i = 0; i + 2 < t.length(); i += 3) {
        // An index counts points, and each point is two floats, hence the doubling.
        const float* p0 = &v[t[i] * 2];
        const float* p1 = &v[t[i + 1] * 2];
        const float* p2 = &v[t[i + 2] * 2];
        // The absolute value is taken per triangle, so triangles wound in opposite ways add up
        // rather than cancel, and an overlap makes the sum too large.
        a += std::fabs((p1[0] - p0[0]) * (p2[1] - p0[1]) - (p2[0] - p0[0]) * (p1[1] - p0[1]));
    }
    return a;
}

// A file whose reader gives one comment line, then fails.
class FailingReader : public data::Reader {
public:
    bool closed = false;
    // The first call hands out the ten characters of the comment line, or as many as fit; the
    // second throws. The loader has thus already read something when the failure comes.
    int32_t read(char16_t* buf, int32_t off, int32_t len) override {
        if (given) throw IOException(String(u"disk gone"));
        given = true;
        const std::u16string text = u"# comment\n";
        const int32_t n = std::min(len, static_cast<int32_t>(text.size()));
        std::copy_n(text.data(), n, buf + off);
        return n;
    }
    void close() override { closed = true; }

private:
    bool given = false;
};
class FailingFile : public FileHandle {
public:
    using FileHandle::FileHandle;
    // Each call of reader() replaces this, so after a failed load it still holds the reader that
    // load used. It is mutable because reader() is const.
    mutable Ref<FailingReader> lastReader;
    Ref<data::Reader> reader(int32_t) const override { return lastReader = make<FailingReader>(); }
};

class PolygonRegionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The GL context comes first, since the textures made below need it, and teardown goes the
        // other way round: the textures are disposed before the context is deleted.
        gl = new test::TextureGL();
        // Texel rows from the top: red green / blue white.
        auto pixmap = make<Pixmap>(2, 2, Pixmap::Format::RGBA8888);
        pixmap->drawPixel(0, 0, static_cast<int32_t>(0xff0000ffu));
        pixmap->drawPixel(1, 0, static_cast<int32_t>(0x00ff00ffu));
        pixmap->drawPixel(0, 1, static_cast<int32_t>(0x0000ffffu));
        pixmap->drawPixel(1, 1, static_cast<int32_t>(0xffffffffu));
        quadrants = make<Texture>(pixmap);
        pixmap->dispose();
        // At 100 by 100, one pixel is 0.01 in texture coordinates. Just its size matters to the
        // tests; nothing is drawn from it.
        big = make<Texture>(100, 100, Pixmap::Format::RGBA8888);
    }
    static void TearDownTestSuite() {
        quadrants->dispose();
        big->dispose();
        quadrants = big = nullptr;
        delete gl;
        gl = nullptr;
    }
    // Every test gets a directory of its own, so an image left by one cannot be found as a sibling
    // in another.
    void SetUp() override { dir = FileHandle::tempDirectory(u"velmoria-polygon-"); }
    void TearDown() override { dir->deleteDirectory(); }

    Ref<FileHandle> file(const char16_t* name, const char* text) {
        auto f = dir->child(name);
        // The false asks for replacing, not appending: the outline cases write shape.txt over and
        // over, and a leftover outline line from an earlier case would be found first.
        f->writeString(String::fromUtf8(text), false);
        return f;
    }

    static test::TextureGL* gl;
    static Ref<Texture> quadrants, big;
    Ref<FileHandle> dir;
    PolygonRegionLoader loader;
};
test::TextureGL* PolygonRegionTest::gl = nullptr;
Ref<Texture> PolygonRegionTest::quadrants;
Ref<Texture> PolygonRegionTest::big;

}  // namespace

TEST_F(PolygonRegionTest, TextureCoordinatesFollowTheRegion) {
    // Outline points are pixels with y upwards, while v grows downwards, so y = 0 lies on the
    // region's bottom edge. In the inner region, u runs from 0.2 to 0.7 and v from 0.4 to 0.5; its
    // point 25,5 gets u = 0.2 + 0.25 = 0.45 and v = 0.5 - 0.05 = 0.45.
    const std::vector<float> square = {0, 0, 100, 0, 100, 100, 0, 100};
    struct Case {
        const char* name;
        Ref<TextureRegion> region;
        std::vector<float> vertices, coords;
    } cases[] = {
        {"whole texture", make<TextureRegion>(big), square, {0, 1, 1, 1, 1, 0, 0, 0}},
        {"inner region", make<TextureRegion>(big, 20, 40, 50, 10),
         {0, 0, 50, 0, 25, 5},
         {0.2f, 0.5f, 0.7f, 0.5f, 0.45f, 0.45f}},
        {"flipped region", make<TextureRegion>(big, 1.0f, 1.0f, 0.0f, 0.0f), square, {1, 0, 0, 0, 0, 1, 1, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto vertices = floats(c.vertices);
        // Room for one triangle; the indexes play no part in the coordinates checked here.
        utils::Storage<int16_t> triangles(3);
        PolygonRegion polygon(c.region, vertices, triangles);
        const auto coords = list(polygon.getTextureCoords());
        ASSERT_EQ(coords.size(), c.coords.size());
        for (size_t i = 0; i < coords.size(); i++) EXPECT_NEAR(coords[i], c.coords[i], 1e-6f) << i;
        // The arrays given are kept, not copied.
        EXPECT_TRUE(polygon.getVertices() == vertices);
        EXPECT_TRUE(polygon.getTriangles() == triangles);
        EXPECT_EQ(polygon.getRegion().get(), c.region.get());
    }
    EXPECT_THROW(PolygonRegion(nullptr, floats({0, 0}), {}), NullPointerError);
    // Three floats leave a point without its y, which must end in an error rather than a read past
    // the array.
    EXPECT_THROW(PolygonRegion(make<TextureRegion>(big), floats({0, 0, 1}), {}), IndexError);
}

// An outline line must have its s in the first column: in the third case " s 9,9,9" is passed over
// for its leading blank, the next line is taken, and the one after it is never used. Blanks around
// numbers and one trailing comma do no harm.
TEST_F(PolygonRegionTest, OutlineLinesAreFoundAndTriangulated) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<float> vertices;
    } cases[] = {
        {"plain", "s0,0,100,0,100,100,0,100\n", {0, 0, 100, 0, 100, 100, 0, 100}},
        {"blanks and a trailing comma", "s 0, 0,  100 ,0, 100, 100, 0, 100,\r\n", {0, 0, 100, 0, 100, 100, 0, 100}},
        {"after other lines; the second is ignored", "# shape\ni hero.png\r\n\n s 9,9,9\ns 1,2,3,4,5,6\ns 7,8,9,10,11,12",
         {1, 2, 3, 4, 5, 6}},
        {"concave", "s 0,0, 4,0, 4,1, 1,1, 1,4, 0,4", {0, 0, 4, 0, 4, 1, 1, 1, 1, 4, 0, 4}},
    };
    auto region = make<TextureRegion>(big);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto polygon = loader.load(region, file(u"shape.txt", c.text));
        const auto& expected = c.vertices;
        EXPECT_EQ(list(polygon->getVertices()), expected);
        EXPECT_EQ(polygon->getRegion().get(), region.get());
        const int32_t points = static_cast<int32_t>(expected.size() / 2);
        // A simple outline of n points splits into n - 2 triangles: the six-point concave one
        // gives 4, so 12 indexes.
        EXPECT_EQ(polygon->getTriangles().length(), 3 * (points - 2));
        // The count alone would not notice a triangle laid across the notch of the concave
        // outline; the summed area would then exceed the outline's.
        EXPECT_FLOAT_EQ(triangleArea(*polygon), outlineArea(expected));
    }
}

TEST_F(PolygonRegionTest, OutlineFailures) {
    auto region = make<TextureRegion>(big);
    // This file has a texture line and a comment but no outline, so it is read to its end before
    // the error, which names the path.
    auto none = file(u"none.txt", "i hero.png\n# nothing else\n");
    EXPECT_EQ(test::runtimeMessageOf([&] { loader.load(region, none); }),
              "Polygon shape not found: " + none->path().toUtf8());
    EXPECT_THROW(loader.load(region, file(u"bad.txt", "s 1, x, 2\n")), NumberFormatError);
    // An empty field between two commas is an error, unlike the trailing comma accepted in the
    // test above.
    EXPECT_THROW(loader.load(region, file(u"gap.txt", "s 1,,2,3\n")), NumberFormatError);
    // Any line starting with s is the outline line, a word too.
    EXPECT_THROW(loader.load(region, file(u"word.txt", "square\ns 0,0,1,0,0,1\n")), NumberFormatError);
    EXPECT_THROW(loader.load(region, dir->child(u"missing.txt")), RuvRuntimeException);
    // A read failure midway: reported with the path, the reader closed all the same.
    auto failing = make<FailingFile>(u"/nowhere/broken.txt");
    EXPECT_EQ(test::runtimeMessageOf([&] { loader.load(region, failing); }),
              "Error reading polygon shape file: /nowhere/broken.txt");
    EXPECT_TRUE(failing->lastReader->closed);
    // Here the message carries the name passed in, not the file's path as load reports it. The
    // call opens a new reader, so the check below is about that one and not the reader load
    // closed.
    EXPECT_EQ(test::runtimeMessageOf([&] { loader.findTexture(u"broken", failing, nullptr); }), "Error reading broken");
    EXPECT_TRUE(failing->lastReader->closed);
}

TEST_F(PolygonRegionTest, TheTextureIsNamedOrFoundBeside) {
    // The content is no real image, which is enough because findTexture returns a file handle and
    // decodes nothing.
    file(u"hero.png", "x");
    file(u"hero.jpg", "x");
    struct Case {
        const char* name;
        const char16_t* file;
        const char* text;
        bool noExtensions;
        const char16_t* expected;  // null: no texture
    } cases[] = {
        {"texture line", u"a.txt", "s 0,0,1,0,0,1\ni sprites/a.png\ni b.png\n", false, u"sprites/a.png"},
        {"two blanks name a file starting with one", u"b.txt", "i  b.png\n", false, u" b.png"},
        {"the later extension wins", u"hero.txt", "s 0,0,1,0,0,1\n", false, u"hero.jpg"},
        {"no image beside", u"other.txt", "s 0,0,1,0,0,1\n", false, nullptr},
        {"no extensions to try", u"hero.txt", "s 0,0,1,0,0,1\n", true, nullptr},
    };
    // An image named in the file is returned without having to exist: neither sprites/a.png nor "
    // b.png" is ever written. Only the search by extension depends on the files made above, and it
    // runs when no texture line is found.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = file(c.file, c.text);
        PolygonRegionLoader::PolygonRegionParameters params;
        // With no extensions left, hero.txt finds nothing although both hero images lie beside it.
        if (c.noExtensions) params.textureExtensions.clear();
        auto texture = loader.findTexture(f->path(), f, &params);
        if (!c.expected) {
            EXPECT_FALSE(texture);
            continue;
        }
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->path(), f->sibling(c.expected)->path());
    }
    // Another prefix; the default parameters when none are given.
    auto f = file(u"c.txt", "texture=c.png\ni d.png\n");
    PolygonRegionLoader::PolygonRegionParameters params;
    params.texturePrefix = u"texture=";
    // The same file read with two prefixes gives two answers: "texture=" matches its first line,
    // the default prefix its second. What follows the prefix is the name.
    EXPECT_EQ(loader.findTexture(f->path(), f, &params)->name(), String(u"c.png"));
    EXPECT_EQ(loader.findTexture(f->path(), f, nullptr)->name(), String(u"d.png"));
    params.readerBuffer = 0;
    // A buffer of zero characters is refused even though the file itself reads well.
    EXPECT_THROW(loader.findTexture(f->path(), f, &params), ArgumentError);
    EXPECT_THROW(loader.findTexture(u"gone.txt", dir->child(u"gone.txt"), nullptr), RuvRuntimeException);
}

// Takes a shape file all the way to pixels: the loader's points, texture coordinates and triangle
// indexes go unchanged in order into a mesh, drawn with the batch's default shader.
TEST_F(PolygonRegionTest, TrianglesDrawTheTexelsUnderTheOutline) {
    // An L over the 2 x 2 texture: every quadrant but the top-right (green) one.
    auto polygon = loader.load(make<TextureRegion>(quadrants), file(u"l.txt", "s 0,0, 2,0, 2,1, 1,1, 1,2, 0,2\n"));
    const auto& v = polygon->getVertices();
    const auto& uv = polygon->getTextureCoords();
    const int32_t points = v.length() / 2;
    std::vector<float> vertices;
    // Five floats per point, in the order of the mesh's attributes below: x, y, packed colour, u,
    // v. Point 1,1 becomes 16,16 with u and v both 0.5. White leaves the texel colours as they
    // are.
    for (int32_t i = 0; i < points; i++) {
        // 16 pixels per texel.
        vertices.insert(vertices.end(), {v[2 * i] * 16, v[2 * i + 1] * 16, graphics::Color::WHITE_FLOAT_BITS,
                                         uv[2 * i], uv[2 * i + 1]});
    }
    auto mesh = make<graphics::Mesh>(true, points, polygon->getTriangles().length(),
                                     make<graphics::VertexAttribute>(graphics::VertexUsage::Position, 2, u"a_position"),
                                     graphics::VertexAttribute::ColorPacked(),
                                     graphics::VertexAttribute::TexCoords(0));
    mesh->setVertices(vertices);
    mesh->setIndices(std::span<const int16_t>(polygon->getTriangles()));
    auto shader = SpriteBatch::createDefaultShader();
    math::Matrix4 projection;
    // One unit is one pixel with the origin at the bottom left, so the outline's 2 ends at pixel
    // 32.
    projection.setToOrtho2D(0, 0, static_cast<float>(gl->width()), static_cast<float>(gl->height()));

    gl->gl().glViewport(0, 0, gl->width(), gl->height());
    // Opaque black reads back as 0x000000ff, the value the probes in the notch and outside expect
    // where nothing was drawn.
    gl->gl().glClearColor(0, 0, 0, 1);
    gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
    // Uniforms go to the program in use, so the shader is bound before they are set; the 0 given
    // to u_texture is the unit the texture is bound to.
    shader->bind();
    shader->setUniformMatrix(u"u_projTrans", projection);
    shader->setUniformi(u"u_texture", 0);
    quadrants->bind(0);
    mesh->render(*shader, GL20::GL_TRIANGLES);

    struct Probe {
        int32_t x, y;
        uint32_t rgba;
    } probes[] = {
        {8, 8, 0x0000ffffu},   // bottom-left: blue
        {24, 8, 0xffffffffu},  // bottom-right: white
        {8, 24, 0xff0000ffu},  // top-left: red
        {24, 24, 0x000000ffu}, // the notch stays clear
        {40, 8, 0x000000ffu},  // outside
    };
    // The first four probes sit mid-block in the 16-pixel squares, clear of the edges where
    // rounding could decide the colour. Blue is at the bottom left because the pixmap's second row
    // is the lower one.
    for (auto& p : probes) EXPECT_EQ(gl->pixel(p.x, p.y), p.rgba) << p.x << "," << p.y;
    mesh->dispose();
    shader->dispose();
}

}  // namespace test_polygon_region
