// The office's click map: which object a point hits, at the map's borders and off it,
// the release-point rule, and the generated maps against the office's own rows.
#include "app/screens/screen/gamemenu/ClickMap.h"
#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/office/office_test_support.h"

namespace velmoria::office_test::test_click_map {
namespace {

using screens::gamemenu::ClickMap;
using screens::gamemenu::OfficeObject;
using Row = screens::gamemenu::OfficeMenuScreen::OfficeImageDefinition;
// The colour of a spot with nothing on it. Opaque black, which stands for the encyclopedia, is
// 0x000000ff, so the two differ only in the alpha byte and a map that dropped alpha would mix them
// up.
constexpr uint32_t TRANSPARENT = 0x00000000u;

// A 5 x 4 map, read back through a real texture as the office reads its file:
// top row black black red red transparent; the bottom row ends in orange.
ClickMap fixture() {
    // rows[0] is the top of the picture, while the points asked for below count y from the bottom,
    // so the lookup has to flip the rows. The 0xff0000fe in the third row is red with its alpha
    // one short, there to prove that colours are matched exactly.
    const uint32_t rows[4][5] = {
        {0x000000ffu, 0x000000ffu, 0xff0000ffu, 0xff0000ffu, TRANSPARENT},
        {0x00ff00ffu, TRANSPARENT, 0xff0000ffu, 0x0000ffffu, 0x0000ffffu},
        {0x00ff00ffu, 0x808080ffu, 0xff0000feu, 0x0000ffffu, 0x0000ffffu},
        {0x0000ffffu, 0x0000ffffu, 0x0000ffffu, 0x0000ffffu, 0xffa500ffu},
    };
    test::ScreenHost::get();  // the GL context
    auto pixmap = make<ruv::graphics::Pixmap>(5, 4, ruv::graphics::Pixmap::Format::RGBA8888);
    // With blending on, a pixel that is not fully opaque would be mixed with what the pixmap
    // already holds; 0xff0000fe and the transparent spots must arrive unchanged.
    pixmap->setBlending(ruv::graphics::Pixmap::Blending::None);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) pixmap->drawPixel(x, y, static_cast<int32_t>(rows[y][x]));
    auto texture = make<ruv::graphics::Texture>(pixmap);
    // The colours are read while the texture still lives. The map is used after the dispose below,
    // so it must not depend on the texture any more.
    ClickMap map(shell::Utility::createColorMap(texture));
    texture->dispose();
    return map;
}

TEST(ClickMapTest, PointsMapToTheirPixelAtEveryBorder) {
    const ClickMap map = fixture();
    ASSERT_EQ(map.getWidth(), 5);
    ASSERT_EQ(map.getHeight(), 4);
    // An area of 500 by 400 units: one pixel is 100 by 100; y grows upwards.
    struct Case {
        float x, y;
        std::optional<OfficeObject> object;
        const char* why;
    };
    // Each point goes to column x / 100 and, from the top, row (400 - y) / 100, both rounded down.
    // For {250, 150} that is column 2 and row 2, the red with alpha 254. {50, 200} lies between
    // rows 1 and 2, which are both green in column 0. The left and bottom edges belong to the map,
    // the right and top edges do not.
    const Case cases[] = {
        {0, 399.9f, OfficeObject::ENCYCLOPEDIA, "top-left pixel"},
        {50, 350, OfficeObject::ENCYCLOPEDIA, "top row"},
        {450, 350, std::nullopt, "transparent pixel of the top row"},
        {0, 0, OfficeObject::PROFILE, "the very bottom-left point is the bottom row"},
        {250, 0.5f, OfficeObject::PROFILE, "bottom strip, under one pixel high"},
        {499.9f, 50, OfficeObject::WALL_OF_GAMES, "right edge of the bottom row"},
        {499.99f, 0.01f, OfficeObject::WALL_OF_GAMES, "bottom-right corner"},
        {150, 250, std::nullopt, "transparent spot inside the map"},
        {150, 150, std::nullopt, "a colour that is no object's"},
        {250, 150, std::nullopt, "red with alpha 254 is not red"},
        {250, 250, OfficeObject::STATISTICS, "red"},
        {50, 200, OfficeObject::HALL_OF_FAME, "green, on a row boundary"},
        {500, 50, std::nullopt, "exactly on the right edge: off the map"},
        {250, 400, std::nullopt, "exactly on the top edge: off the map"},
        {-0.01f, 200, std::nullopt, "left of the map"},
        {250, -0.01f, std::nullopt, "below the map"},
        {std::nanf(""), 200, std::nullopt, "not a number"},
    };
    for (const Case& c : cases) EXPECT_EQ(map.objectAt(c.x, c.y, 500, 400), c.object) << c.why;
    // objectAt gives no object both for a transparent pixel and for an unknown colour, so only the
    // raw colour can show that this pixel was read as transparent.
    EXPECT_EQ(map.colorAt(450, 350, 500, 400), TRANSPARENT) << "transparent is read, never black";
    EXPECT_EQ(ClickMap().objectAt(10, 10, 500, 400), std::nullopt) << "no map: no object";
}

TEST(ClickMapTest, ReleaseFartherThanFourteenUnitsIsNoClick) {
    struct Case {
        float dx, dy;
        bool click;
    };
    // The limit is on the straight distance and includes 14 itself. {10, 10} is about 14.14 units
    // away and fails although each axis is under 14; {9.8, 9.8} is about 13.86 and passes.
    const Case cases[] = {{0, 0, true}, {14, 0, true}, {0, -14, true}, {15, 0, false},
                          {10, 10, false}, {9.8f, 9.8f, true}, {-14.01f, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(screens::gamemenu::isClickDistance(100, 100, 100 + c.dx, 100 + c.dy), c.click) << c.dx << "," << c.dy;
}

// The generated maps are painted from the office's rows: each row's centre reads its
// object in exactly its colour, the corners of the picture read nothing.
TEST(ClickMapTest, GeneratedMapsAgreeWithTheOfficeRows) {
    test::ScreenHost::get();
    struct Variant {
        const char* file;
        // The object each row's centre must hit. The desk's row leads to PROFILE, so row and
        // object names need not match.
        std::vector<std::pair<const Row*, OfficeObject>> rows;
    };
    const Variant variants[] = {
        {"clickmap.png",
         {{&Row::ENCYCLOPEDIA, OfficeObject::ENCYCLOPEDIA}, {&Row::STATISTICS, OfficeObject::STATISTICS},
          {&Row::HALL_OF_FAME_DOOR, OfficeObject::HALL_OF_FAME}, {&Row::DESK, OfficeObject::PROFILE},
          {&Row::WALL_OF_GAMES, OfficeObject::WALL_OF_GAMES}}},
        {"clickmap_ranked.png",
         {{&Row::ENCYCLOPEDIA_RANKED, OfficeObject::ENCYCLOPEDIA}, {&Row::STATISTICS_RANKED, OfficeObject::STATISTICS},
          {&Row::HALL_OF_FAME_DOOR_RANKED, OfficeObject::HALL_OF_FAME}, {&Row::DESK_RANKED, OfficeObject::PROFILE},
          {&Row::WALL_OF_GAMES_RANKED, OfficeObject::WALL_OF_GAMES}}},
    };
    for (const Variant& v : variants) {
        const auto path = unpackedPack() / "screen/officemenu/excluded" / v.file;
        auto file = ruv::backend::Ruv::files->absolute(String(path.string()));
        auto pixmap = make<ruv::graphics::Pixmap>(*file);
        // The points below are taken in a 1000 by 1000 area, which keeps the picture's proportions
        // only if it is square.
        ASSERT_EQ(pixmap->getWidth(), pixmap->getHeight()) << "the office picture is square";
        auto texture = make<ruv::graphics::Texture>(pixmap);
        ClickMap map(shell::Utility::createColorMap(texture));
        texture->dispose();
        // The scene of the office: 1000 wide, outer height 1000.
        for (const auto& [row, object] : v.rows) {
            // The halves are taken in float, so an odd size keeps its half unit: a width of 101
            // adds 50.5, not 50.
            const float cx = static_cast<float>(row->getPosX()) + static_cast<float>(row->getWidth()) / 2;
            const float cy = static_cast<float>(row->getPosY()) + static_cast<float>(row->getHeight()) / 2;
            EXPECT_EQ(map.objectAt(cx, cy, 1000, 1000), object) << v.file << " " << row->name().toUtf8();
        }
        // The corners are probed one unit inside, because a point at exactly 1000 would already be
        // off the map and prove nothing about the picture.
        for (auto [x, y] : {std::pair{1.0f, 1.0f}, {999.0f, 999.0f}, {1.0f, 999.0f}, {999.0f, 1.0f}})
            EXPECT_EQ(map.colorAt(x, y, 1000, 1000), TRANSPARENT) << v.file << " " << x << "," << y;
    }
}

}  // namespace
}  // namespace velmoria::office_test::test_click_map
