// Outlines of hidden objects: which rectangle counts as covering, which model is drawn
// behind which (across furniture), the tables' legs, and the update walk; the contour
// shader, and the picture each outline is shaded into against the shader drawn directly.
#include "games/protocol/model/gameprotocol/OutLineGroup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "tests/protocol/ProtocolSceneSupport.h"
#include "tests/protocol/ProtocolTestSupport.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/ScreenUtils.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Texture.h"
#include "tests/support/OffscreenFrame.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace velmoria::games::protocol::test::test_protocol_outlines {
namespace {

using gameobjects::GameObjectType;
using Rect = std::array<float, 4>;

TEST(ProtocolOutlines, TablesLegsByIdentityOfTheRow) {
    struct Case {
        const TypeObjectDescriptor* type;
        float share;
    };
    const Case cases[] = {
        {&FurnitureType::HARD_SMALL_TABLE, 0.4f}, {&FurnitureType::HARD_BIG_TABLE, 0.4f},
        {&FurnitureType::BONUS_BIG_TABLE, 0.4f},  {&FurnitureType::BONUS_SMALL_TABLE, 0.4f},
        {&GameObjectType::CHESS_TABLE, 0.58f},    {&GameObjectType::TABLE, 0.58f},
        // Objects sharing the tables' ordinals in their own table: no legs.
        {&GameObjectType::CUBES_TOY, 0},          {&GameObjectType::FOOTBALL, 0},
        {&GameObjectType::NICHOLAS, 0},           {&GameObjectType::SLINGSHOT, 0},
        {&FurnitureType::HARD_BIG_SHELF_LEFT, 0}, {&GameObjectType::BEAR, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(OutLineGroup::getRectDescriptor(*c.type), (std::array<float, 2>{0, c.share})) << c.type->getTypeName();
    // The ordinals do collide, which is why identity is needed.
    EXPECT_TRUE(GameObjectType::CUBES_TOY.getOriginType() == FurnitureType::HARD_SMALL_TABLE.getOriginType() ||
                GameObjectType::CUBES_TOY.getOriginType() == FurnitureType::HARD_BIG_TABLE.getOriginType() ||
                GameObjectType::CUBES_TOY.getOriginType() == FurnitureType::BONUS_BIG_TABLE.getOriginType() ||
                GameObjectType::CUBES_TOY.getOriginType() == FurnitureType::BONUS_SMALL_TABLE.getOriginType() ||
                GameObjectType::CUBES_TOY.getOriginType() == GameObjectType::TABLE.getOriginType());
}

TEST(ProtocolOutlines, CoverFromNinetyPercentOfTheSmaller) {
    struct Case {
        Rect r1, r2;
        bool covered;
    };
    const Case cases[] = {
        {{0, 0, 100, 1}, {10, 0, 200, 1}, true},    // 90 %
        {{0, 0, 100, 1}, {11, 0, 200, 1}, false},   // 89 %
        {{0, 0, 10, 10}, {0, 0, 10, 10}, true},     // exactly the same
        {{0, 0, 20, 20}, {0, 0, 10, 10}, false},    // a larger one is never hidden
        {{0, 0, 10, 10}, {10, 0, 10, 10}, false},   // touching edges do not overlap
        {{5, 5, 2, 2}, {0, 0, 100, 100}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(OutLineGroup::checkCollision(c.r1, c.r2), c.covered) << c.r2[0];
}

// The room holds [table A, object on the floor, table B]; each table holds objects of
// its own. Local z-indexes on different tables say nothing about the drawing order.
struct Room {
    Room() {
        room = ruv::make<ruv::scene2d::Group>();
        tableA = ruv::make<Model>(0, 0);
        floor = ruv::make<Model>(0, 1);
        tableB = ruv::make<Model>(0, 2);
        for (auto& m : {tableA, floor, tableB}) room->addActor(m);
        onA1 = ruv::make<Model>(0, 3);
        onA2 = ruv::make<Model>(0, 4);
        onB = ruv::make<Model>(0, 5);
        tableA->addActor(onA1);
        tableA->addActor(onA2);
        tableB->addActor(onB);
    }
    ruv::Ref<OutLineObject> outline(ObjectModel& m) {
        return ruv::make<OutLineObject>(OutLineObject::OutLineObjectType::GAMEOBJECT, m,
                                        OutlineObjectDescriptor(region(4, 4), {0, 0}, nullptr, 1, 1, 0, {0, 0}, true),
                                        nullptr);
    }
    ruv::Ref<ruv::scene2d::Group> room;
    ruv::Ref<Model> tableA, floor, tableB, onA1, onA2, onB;
};

TEST(ProtocolOutlines, DrawOrderAcrossParents) {
    Room r;
    struct Case {
        Model* a;
        Model* b;
        bool behind;
    };
    const Case cases[] = {
        {r.onA2.get(), r.onB.get(), true},     // local 1 against 0, but table A is drawn first
        {r.onB.get(), r.onA2.get(), false},
        {r.onA1.get(), r.onA2.get(), true},    // one table: local order
        {r.onA2.get(), r.onA1.get(), false},
        {r.onA2.get(), r.floor.get(), true},   // table A (0) before the floor object (1)
        {r.onB.get(), r.floor.get(), false},
        {r.floor.get(), r.onB.get(), true},
        {r.tableA.get(), r.onA1.get(), true},  // a table before what lies on it
        {r.onA1.get(), r.tableA.get(), false},
    };
    for (const Case& c : cases) {
        auto a = r.outline(*c.a), b = r.outline(*c.b);
        EXPECT_EQ(OutLineGroup::isBehindRendered(*a, *b), c.behind) << c.a->id << " behind " << c.b->id;
    }
}

// Registered models in a room group: z-index is their order in the room.
struct Scene {
    Scene() {
        glHarness();
        room = ruv::make<ruv::scene2d::Group>();
        outlines = ruv::make<OutLineGroup>();
    }
    ruv::Ref<Model> put(float x, float y, float w, float h, const TypeObjectDescriptor& type,
                        const TypeObjectDescriptor* on = nullptr, ruv::scene2d::Group* parent = nullptr) {
        auto m = ruv::make<Model>(h / 2, 0, w, h);
        (parent ? parent : room.get())->addActor(m);
        outlines->addObject(*m, type, picture, on, x, y, w, h, y + h / 2);
        return m;
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto* t : outlines->getTextureMap()) out.push_back(t->getTypeName().toUtf8());
        return out;
    }
    ruv::Ref<ruv::g2d::TextureRegion> picture = region(8, 8);
    ruv::Ref<ruv::scene2d::Group> room;
    ruv::Ref<OutLineGroup> outlines;
};

TEST(ProtocolOutlines, HiddenObjectOutlinedUntilUncovered) {
    Scene s;
    s.put(0, 0, 20, 20, GameObjectType::BEAR);
    s.put(0, 0, 20, 20, GameObjectType::DOG);  // drawn later, covers it exactly
    s.outlines->updateMap();
    EXPECT_EQ(s.shown(), std::vector<std::string>{"BEAR"});
    EXPECT_EQ(s.outlines->getChildren().size, 1);
    EXPECT_EQ(s.outlines->getChildren().get(0).get(), s.outlines->getOutline(GameObjectType::BEAR));
    // The dog moves away: the bear is examined again and shows no outline.
    const ruv::Ref<Model> dog(static_cast<Model*>(s.room->getChildren().get(1).get()));
    s.outlines->addObject(*dog, GameObjectType::DOG, s.picture, nullptr, 100, 0, 20, 20, 10);
    EXPECT_TRUE(s.outlines->getOutline(GameObjectType::DOG)->getDescriptor().isNeedControl());
    s.outlines->updateMap();
    EXPECT_TRUE(s.shown().empty());
    EXPECT_EQ(s.outlines->getChildren().size, 0);
    // Registered twice: still one outline each.
    s.outlines->addObject(*dog, GameObjectType::DOG, s.picture, nullptr, 0, 0, 20, 20, 10);
    s.outlines->updateMap();
    EXPECT_EQ(s.shown(), std::vector<std::string>{"BEAR"});
    EXPECT_EQ(s.outlines->getChildren().size, 1);
}

TEST(ProtocolOutlines, TablesHideNothingBetweenTheirLegsNorWhatStandsOnThem) {
    Scene s;
    auto small = s.put(30, 5, 10, 10, GameObjectType::BEAR);    // in the lower 40 % of the table
    auto high = s.put(30, 60, 10, 10, GameObjectType::DOG);     // behind its top
    auto table = s.put(0, 0, 100, 100, FurnitureType::HARD_BIG_TABLE);
    s.put(30, 60, 10, 10, GameObjectType::DRUM, &FurnitureType::HARD_BIG_TABLE, table.get());
    s.outlines->updateMap();
    EXPECT_EQ(s.shown(), std::vector<std::string>{"DOG"});
    (void)small;
    (void)high;
    // Between rounds the objects go, the furniture stays registered.
    s.outlines->clearData();
    EXPECT_TRUE(s.shown().empty());
    EXPECT_EQ(s.outlines->getOutline(GameObjectType::DOG), nullptr);
    EXPECT_NE(s.outlines->getOutline(FurnitureType::HARD_BIG_TABLE), nullptr);
}

// The contour shader on the GL ES driver: a dark square on transparency draws its rim in
// the line colour and nothing inside or outside; a light square draws nothing.
TEST(ProtocolOutlines, ShaderDrawsTheDarkContourInTheLineColour) {
    glHarness();
    using ruv::backend::Ruv;
    using ruv::backend::GL20;
    struct Case {
        uint32_t squareColour;
        bool outlined;
    };
    for (const Case& c : {Case{0x202020ffu, true}, Case{0xf0f0f0ffu, false}}) {
        auto picture = paintedRegion(32, 32, [&](ruv::graphics::Pixmap& p) {
            p.setColor(static_cast<int32_t>(c.squareColour));
            p.fillRectangle(8, 8, 16, 16);
        });
        auto outlines = ruv::make<OutLineGroup>();
        Model model(16, 0, 32, 32);
        outlines->addObject(model, GameObjectType::BEAR, picture, nullptr, 0, 0, 32, 32, 16);
        OutLineObject& outline = *outlines->getOutline(GameObjectType::BEAR);

        const int32_t w = Ruv::graphics->getBackBufferWidth(), h = Ruv::graphics->getBackBufferHeight();
        Ruv::gl->glViewport(0, 0, w, h);
        Ruv::gl->glClearColor(0, 0, 0, 0);
        Ruv::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
        auto batch = ruv::make<ruv::g2d::SpriteBatch>();
        batch->getProjectionMatrix().setToOrtho2D(0, 0, static_cast<float>(w), static_cast<float>(h));
        batch->begin();
        outline.draw(*batch, 1);
        batch->end();
        auto shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, 32, 32);
        // Pixmap rows run from the top; the square is symmetric, so row 16 is its middle.
        auto rgb = [&](int x) {
            const auto p = static_cast<uint32_t>(shot->getPixel(x, 16));
            return std::array<int, 3>{static_cast<int>(p >> 24), static_cast<int>(p >> 16 & 0xff),
                                      static_cast<int>(p >> 8 & 0xff)};
        };
        const std::array<int, 3> line{255, 228, 181}, none{0, 0, 0};
        SCOPED_TRACE(c.outlined ? "dark" : "light");
        EXPECT_EQ(rgb(8), c.outlined ? line : none) << "left rim";
        EXPECT_EQ(rgb(23), c.outlined ? line : none) << "right rim";
        EXPECT_EQ(rgb(16), none) << "inside";
        EXPECT_EQ(rgb(12), none) << "three texels in";
        EXPECT_EQ(rgb(3), none) << "outside";
        shot->dispose();
        outlines->dispose();
        picture->getTexture()->dispose();
    }
}

// An outline drawn through its picture against the contour program drawn straight over
// the same frame, read back: the same pixels within one step of a channel (the picture
// keeps the program's alpha in eight bits), at the size the picture was shaded, drawn
// at the size it shows. The atlas holds a dark disc, a half-clear square (outlined by
// its own alpha) and a light bar (never outlined) in a region with neighbours outside it.
TEST(ProtocolOutlines, APictureDrawsWhatTheShaderDraws) {
    glHarness();
    using ruv::backend::GL20;
    using ruv::backend::Ruv;
    using ruv::graphics::TextureFilter;
    auto atlas = paintedRegion(64, 48, [](ruv::graphics::Pixmap& p) {
        p.setBlending(ruv::graphics::Pixmap::Blending::None);
        p.setColor(static_cast<int32_t>(0x283040ffu));
        p.fillCircle(22, 20, 11);
        p.setColor(static_cast<int32_t>(0x40302080u));
        p.fillRectangle(38, 8, 12, 10);
        p.setColor(static_cast<int32_t>(0xf0e0d0ffu));
        p.fillRectangle(40, 28, 14, 6);
        p.setColor(static_cast<int32_t>(0x101010ffu));
        p.fillRectangle(0, 0, 64, 2);  // outside the region: read by the edge's neighbours
    })->getTexture();
    auto ground = paintedRegion(4, 4, [](ruv::graphics::Pixmap& p) {
        p.setColor(static_cast<int32_t>(0x3a6e8cffu));
        p.fill();
    });
    struct Case {
        const char* name;
        const TextureFilter* filter;
        float width, height;
        // World units a window pixel: 1, or the view at half the window's size.
        float unitsPerPixel;
        float x, y;
    };
    const Case cases[] = {
        {"at the region's size", &TextureFilter::Nearest, 56, 40, 1, 10, 12},
        {"at the region's size, linear", &TextureFilter::Linear, 56, 40, 1, 10, 12},
        {"twice the region's size", &TextureFilter::Linear, 112, 80, 1, 6, 4},
        {"in a view of twice the pixels", &TextureFilter::Nearest, 56, 40, 0.5f, 3, 2},
    };
    constexpr int32_t W = 128, H = 96;
    const std::array<int, 3> line{255, 228, 181};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        atlas->setFilter(c.filter, c.filter);
        auto region = ruv::make<ruv::g2d::TextureRegion>(atlas, 4, 4, 56, 40);
        auto outlines = ruv::make<OutLineGroup>();
        Model model(c.height / 2, 0, c.width, c.height);
        outlines->addObject(model, GameObjectType::BEAR, region, nullptr, c.x, c.y, c.width, c.height, c.height / 2);
        OutLineObject& outline = *outlines->getOutline(GameObjectType::BEAR);
        auto batch = ruv::make<ruv::g2d::SpriteBatch>();
        batch->getProjectionMatrix().setToOrtho2D(0, 0, W * c.unitsPerPixel, H * c.unitsPerPixel);
        // One frame: the ground, the outline drawn either way, and a piece after it (the
        // batch's program, colour and blending must be as before).
        const auto frame = [&](bool picture) {
            velmoria::test::OffscreenFrame offscreen(W, H, 1);
            batch->begin();
            batch->setColor(0.6f, 0.9f, 1, 0.8f);
            batch->draw(*ground, 0, 0, W * c.unitsPerPixel, H * c.unitsPerPixel);
            if (picture) {
                outline.draw(*batch, 1);
            } else {
                const auto& program = outlines->getPainter()->getProgram();
                batch->setShader(program);
                program->setUniformf(ruv::String(u"u_viewportInverse"), 1.0f / 64, 1.0f / 48);
                program->setUniformf(ruv::String(u"u_color"), Shader::LINE_COLOR[0], Shader::LINE_COLOR[1],
                                     Shader::LINE_COLOR[2]);
                batch->draw(*region, c.x, c.y, c.width, c.height);
                batch->setShader(nullptr);
            }
            batch->draw(*ground, 2 * c.unitsPerPixel, 70 * c.unitsPerPixel, 30 * c.unitsPerPixel,
                        10 * c.unitsPerPixel);
            batch->end();
            return offscreen.read(glHarness());
        };
        const std::vector<uint8_t> direct = frame(false);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("frame " + std::to_string(n));
            const std::vector<uint8_t> drawn = frame(true);
            ASSERT_EQ(drawn.size(), direct.size());
            int worst = 0, lit = 0;
            for (size_t i = 0; i < direct.size(); i += 4) {
                for (size_t k = 0; k < 3; ++k)
                    worst = std::max(worst, std::abs(int(drawn[i + k]) - int(direct[i + k])));
                // Pixels pulled well towards the line colour: the contour shows.
                lit += std::abs(int(direct[i]) - line[0]) < 40 && std::abs(int(direct[i + 1]) - line[1]) < 40;
            }
            EXPECT_LE(worst, 1);
            EXPECT_GT(lit, 40) << "the fixture draws a contour";
        }
        // Shaded once at the size it shows, in window pixels.
        EXPECT_EQ(outline.paints(), 1);
        ASSERT_NE(outline.getPicture(), nullptr);
        EXPECT_EQ(outline.getPicture()->getWidth(), static_cast<int32_t>(c.width / c.unitsPerPixel));
        EXPECT_EQ(outline.getPicture()->getHeight(), static_cast<int32_t>(c.height / c.unitsPerPixel));
        EXPECT_NE(outline.getPicture()->getTexelAlpha(), nullptr) << "a cached group can hold only known pixels";
        outlines->dispose();
    }
    atlas->dispose();
    ground->getTexture()->dispose();
}

// The picture is shaded again only when what it shows changes: moved, it is the same
// picture; at another size, or once freed, it is shaded anew; a removed object's goes.
TEST(ProtocolOutlines, APictureIsShadedAgainOnlyWhenItsLookChanges) {
    glHarness();
    auto picture = paintedRegion(32, 32, [](ruv::graphics::Pixmap& p) {
        p.setColor(static_cast<int32_t>(0x202020ffu));
        p.fillRectangle(8, 8, 16, 16);
    });
    auto outlines = ruv::make<OutLineGroup>();
    Model model(16, 0, 32, 32);
    outlines->addObject(model, GameObjectType::BEAR, picture, nullptr, 0, 0, 32, 32, 16);
    OutLineObject& outline = *outlines->getOutline(GameObjectType::BEAR);
    auto batch = ruv::make<ruv::g2d::SpriteBatch>();
    velmoria::test::OffscreenFrame offscreen(64, 64, 0);
    struct Step {
        const char* name;
        std::function<void()> change;
        int paints;
    };
    const Step steps[] = {
        {"first frame", [] {}, 1},
        {"the same again", [] {}, 1},
        {"moved", [&] { outlines->addObject(model, GameObjectType::BEAR, picture, nullptr, 9, 5, 32, 32, 21); }, 1},
        {"the view zoomed twice", [&] { batch->getProjectionMatrix().setToOrtho2D(0, 0, 32, 32); }, 2},
        {"the same again", [] {}, 2},
        {"the picture freed", [&] { outline.disposePicture(); }, 3},
    };
    batch->getProjectionMatrix().setToOrtho2D(0, 0, 64, 64);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        batch->begin();
        outline.draw(*batch, 1);
        batch->end();
        EXPECT_EQ(outline.paints(), s.paints);
    }
    EXPECT_EQ(outline.getPicture()->getWidth(), 64);
    const ruv::Ref<ruv::graphics::Texture> shaded = outline.getPicture();
    const int32_t name = shaded->getTextureObjectHandle();
    const ruv::Ref<OutLineObject> kept(&outline);
    outlines->removeObject(GameObjectType::BEAR);
    EXPECT_EQ(kept->getPicture(), nullptr);
    EXPECT_FALSE(ruv::backend::Ruv::gl->glIsTexture(name)) << "a removed outline's picture is freed";
    outlines->dispose();
    picture->getTexture()->dispose();
}

// The shaders against the reference compiler under GLSL ES 1.00's minimum limits (loops
// with constant bounds only, no dynamic indexing): both stages pass, and shaders that
// break a limit or continue a line show that the limits are in force.
TEST(ProtocolOutlines, ShadersCompileUnderTheEsLimits) {
    if (!haveTool("glslangValidator")) GTEST_SKIP() << "glslangValidator (glslang-tools) not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("protocol_glsl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const auto status = [](const std::string& command) {
        const int s = std::system((command + " 2>/dev/null").c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    // The compiler's own resource table with every Appendix A limit at its minimum.
    ASSERT_EQ(status("glslangValidator -c > " + (dir / "default.conf").string()), 0);
    std::string limits;
    std::istringstream table(readFile(dir / "default.conf"));
    int lowered = 0;
    for (std::string line; std::getline(table, line);) {
        for (const char* limit : {"nonInductiveForLoops", "whileLoops", "doWhileLoops", "generalUniformIndexing",
                                  "generalAttributeMatrixVectorIndexing", "generalVaryingIndexing",
                                  "generalSamplerIndexing", "generalVariableIndexing",
                                  "generalConstantMatrixVectorIndexing"})
            if (line == std::string(limit) + " 1") {
                line = std::string(limit) + " 0";
                ++lowered;
            }
        limits += line + "\n";
    }
    EXPECT_EQ(lowered, 9);
    const std::string conf = write("es100.conf", limits);
    struct Case {
        const char* name;
        std::string source;
        bool passes;
    };
    const std::string header = "#version 100\nprecision mediump float;\nuniform float u_n;\n";
    const Case cases[] = {
        {"outline.vert", std::string("#version 100\n") + Shader::VERTEX_SHADER, true},
        {"outline.frag", std::string("#version 100\n") + Shader::FRAGMENT_SHADER, true},
        {"bound.frag",
         header + "void main() { float a = 0.0; for (float x = 0.0; x < u_n; x += 1.0) a += x; gl_FragColor = vec4(a); }\n",
         false},
        {"loop.frag", header + "void main() { float a = 0.0; while (a < u_n) a += 1.0; gl_FragColor = vec4(a); }\n", false},
        {"continued.frag", header + "#define ONE \\\n 1.0\nvoid main() { gl_FragColor = vec4(ONE); }\n", false},
    };
    for (const Case& c : cases) {
        const std::string file = write(c.name, c.source);
        EXPECT_EQ(status("glslangValidator " + conf + " " + file + " >/dev/null") == 0, c.passes) << c.name;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_outlines
