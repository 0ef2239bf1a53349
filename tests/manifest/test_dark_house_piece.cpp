// The dark house's detective piece, painted as the generator paints it. The game turns
// it to where he heads (a half turn when he walks down the plan, as at the bonus level's
// start), so it must be seen from above: his hat, the darkest part, sits at the middle of
// every frame, where no turn can put it at the bottom, and walking or jumping the glass he
// holds out lies ahead of it, up the picture (the heading the game's turns start from).
#include "engine/graphics/Pixmap.h"
#include "tests/manifest/manifest_test_support.h"
#include "tools/assetgen/AssetGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velmoria::manifest::test_dark_house_piece {
namespace {

using namespace test;
using ruv::graphics::Pixmap;

struct Spot {
    double x = 0, y = 0;  // the middle of the pixels found, in fractions of the picture
    int32_t count = 0;
};

// The pixels of a frame that pass the test, and where they lie.
template <class Test>
Spot spot(const Pixmap& p, Test&& test) {
    Spot s;
    for (int32_t y = 0; y < p.getHeight(); ++y)
        for (int32_t x = 0; x < p.getWidth(); ++x) {
            const auto c = static_cast<uint32_t>(p.getPixel(x, y));
            if ((c & 255) < 200 || !test(int(c >> 24), int(c >> 16 & 255), int(c >> 8 & 255))) continue;
            s.x += (x + 0.5) / p.getWidth(), s.y += (y + 0.5) / p.getHeight(), ++s.count;
        }
    if (s.count) s.x /= s.count, s.y /= s.count;
    return s;
}

TEST(DarkHousePiece, TheDetectiveIsSeenFromAboveInEveryFrame) {
    int frames = 0;
    for (const AtlasRegionEntry& r : theManifest().regions()) {
        if (r.name.find("gfx/creature/player_") != 0) continue;
        for (size_t f = 0; f < r.frameSources.size(); ++f) {
            SCOPED_TRACE(r.name + " frame " + std::to_string(f));
            auto p = ruv::make<Pixmap>(r.width, r.height, Pixmap::Format::RGBA8888);
            assetgen::paintEntry(*p, r.painter, r.frameSources[f], r.name, static_cast<int32_t>(f), r.splits, {});
            const Spot hat = spot(*p, [](int red, int green, int blue) { return red * 30 + green * 59 + blue * 11 < 6000; });
            const Spot glass = spot(*p, [](int red, int green, int blue) { return blue > 200 && red > 170 && green > 200 && red < blue; });
            ASSERT_GT(hat.count, r.width * r.height / 40) << "a hat is drawn";
            EXPECT_LT(std::hypot(hat.x - 0.5, hat.y - 0.5), 0.12) << "the hat at " << hat.x << ", " << hat.y;
            // A crash spins him round; walking and jumping he faces his heading.
            if (r.name.find("crash") == std::string::npos) {
                EXPECT_GT(glass.count, 4) << "a glass is drawn";
                EXPECT_LT(glass.y, hat.y - 0.15) << "the glass ahead of the hat";
            }
            ++frames;
        }
    }
    EXPECT_GE(frames, 20);
}

}  // namespace
}  // namespace velmoria::manifest::test_dark_house_piece
