// The robbery's coats as the generator paints them: a rule may name a woman's coat or a
// man's, so the two are unlike each other in a good part of the coat, in every colour
// both are sold in.
#include "games/robbery/RobberyManifest.h"
#include "games/robbery/creature/attribute/Attribute.h"

#include "engine/graphics/Pixmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace test_robbery_coat_pictures {

namespace {

using ruv::graphics::Pixmap;
namespace rm = velmoria::robbery::manifest;

uint32_t pixel(Pixmap& p, int32_t x, int32_t y) { return static_cast<uint32_t>(p.getPixel(x, y)); }

TEST(RobberyCoatPictures, WomensAndMensCoatsDifferInAGoodPartOfTheCoat) {
    const auto [w, h] = rm::layerSize(velmoria::robbery::AttributeClass::TopAttribute());
    for (const uint32_t colour : {0x8c5a32ffu, 0x808080ffu}) {
        SCOPED_TRACE(colour);
        Pixmap women(w, h, Pixmap::Format::RGBA8888), men(w, h, Pixmap::Format::RGBA8888);
        rm::layerPainter("f_coat", colour)(women);
        rm::layerPainter("m_coat", colour)(men);
        int32_t covered = 0, differ = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t a = pixel(women, x, y), b = pixel(men, x, y);
                if ((a & 255u) < 128 && (b & 255u) < 128) continue;
                ++covered;
                int32_t most = (a & 255u) >= 128 && (b & 255u) >= 128 ? 0 : 255;
                for (const int shift : {24, 16, 8})
                    most = std::max(most, std::abs(static_cast<int32_t>(a >> shift & 255u) - static_cast<int32_t>(b >> shift & 255u)));
                differ += most > 48;
            }
        EXPECT_GE(differ * 100, covered * 15) << differ << " of " << covered << " coat pixels differ";
        women.dispose();
        men.dispose();
    }
}

}  // namespace

}  // namespace test_robbery_coat_pictures
