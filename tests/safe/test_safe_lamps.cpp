// The safe's lamps, painted as the generator paints them: in every set of lamps (each
// level's and the bonus's), the grey of an unlit lamp and the red, green and blue of the
// lit ones, read at the middle of the glass, differ by a CIE76 difference of 20 or more
// under normal vision and under each dichromacy simulated with the Machado (2009)
// matrices, so a colour-blind child tells which lamp is lit in which colour.
#include "games/safe/SafeManifest.h"

#include "app/manifest/AssetManifest.h"
#include "engine/graphics/Pixmap.h"
#include "tests/support/ColourVision.h"
#include "tools/assetgen/AssetGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace test_safe_lamps {

namespace cv = velmoria::test::colour_vision;
using velmoria::manifest::AtlasRegionEntry;

TEST(SafeLamps, TheLampsOfEverySetStayApartForAColourBlindChild) {
    velmoria::manifest::AssetManifest m;
    velmoria::safe::describeAssets(m);
    // family (the name without its colour) -> colour -> the glass's middle pixel
    std::map<std::string, std::vector<std::pair<std::string, uint32_t>>> sets;
    for (const AtlasRegionEntry& e : m.regions()) {
        if (e.name.find("lights/") == std::string::npos && e.name.find("light_") == std::string::npos) continue;
        for (const char* colour : {"grey", "red", "green", "blue"}) {
            if (!e.name.ends_with(colour)) continue;
            auto p = ruv::make<ruv::graphics::Pixmap>(e.width, e.height, ruv::graphics::Pixmap::Format::RGBA8888);
            velmoria::assetgen::paintEntry(*p, e.painter, e.source, e.name, -1, e.splits, {});
            const auto middle = static_cast<uint32_t>(p->getPixel(e.width / 2, e.height / 2));
            sets[e.atlas + "#" + e.name.substr(0, e.name.size() - std::string(colour).size())].emplace_back(colour, middle);
        }
    }
    EXPECT_GE(sets.size(), 8u) << "the lamps of the levels and of the bonus";
    for (const auto& [family, lamps] : sets) {
        SCOPED_TRACE(family);
        EXPECT_EQ(lamps.size(), 4u);
        for (const std::string& line : cv::closePairs(lamps, 20)) ADD_FAILURE() << line;
    }
}

}  // namespace test_safe_lamps
