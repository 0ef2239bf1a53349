// The colours the robbery's rules rest on ("the same colour as the one two places ahead")
// stay apart for a colour-blind child: every two colours a person's attributes can take
// differ by a CIE76 difference of 20 or more under normal vision and under each
// dichromacy simulated with the Machado (2009) matrices, and each attribute's picture is
// painted in its colour. First, the formulas against their published values.
#include "games/robbery/RobberyManifest.h"
#include "games/robbery/creature/attribute/Attribute.h"

#include "app/manifest/AssetManifest.h"
#include "engine/graphics/Pixmap.h"
#include "tests/support/ColourVision.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace test_robbery_colours {

namespace cv = velmoria::test::colour_vision;
using namespace velmoria::robbery;

// sRGB red and green in CIE L*a*b* (D65), white, and the WCAG contrast of white on
// black and of #767676 on white, as the standards' tables give them; a dichromat sees a
// grey as the same grey (each matrix row sums to one).
TEST(ColourVision, TheFormulasGiveThePublishedValues) {
    struct Case {
        uint32_t rgba;
        cv::Lab lab;
    };
    const Case cases[] = {{0xff0000ffu, {53.2408, 80.0925, 67.2032}},
                          {0x00ff00ffu, {87.7347, -86.1827, 83.1793}},
                          {0xffffffffu, {100, 0, 0}},
                          {0x000000ffu, {0, 0, 0}}};
    for (const Case& c : cases) {
        const cv::Lab lab = cv::seen(c.rgba, cv::Vision::Normal);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(lab[i], c.lab[i], 0.01) << std::hex << c.rgba;
    }
    EXPECT_NEAR(cv::contrastRatio(0xffffffffu, 0x000000ffu), 21.0, 1e-9);
    EXPECT_NEAR(cv::contrastRatio(0x767676ffu, 0xffffffffu), 4.54, 0.005);
    for (cv::Vision v : cv::VISIONS)
        EXPECT_LT(cv::deltaE76(cv::seen(0x808080ffu, v), cv::seen(0x808080ffu, cv::Vision::Normal)), 0.5) << cv::visionName(v);
    // The simulations do what they are for: red and green, far apart for the eye, come
    // close for a red-green dichromat.
    EXPECT_GT(cv::deltaE76(cv::seen(0xff0000ffu, cv::Vision::Normal), cv::seen(0x00aa00ffu, cv::Vision::Normal)), 100);
    EXPECT_LT(cv::deltaE76(cv::seen(0xd03020ffu, cv::Vision::Deuteranopia), cv::seen(0x6a7a10ffu, cv::Vision::Deuteranopia)), 10);
}

TEST(RobberyColours, EveryTwoColoursARuleComparesStayApartForAColourBlindChild) {
    std::set<const AttributeColor*> used;
    for (const AttributeDescription& t : AttributeClass::Attribute().getTextures())
        if (t.getAttributeColor()) used.insert(t.getAttributeColor());
    ASSERT_GE(used.size(), 6u);
    std::vector<std::pair<std::string, uint32_t>> named;
    for (const AttributeColor* c : used) named.emplace_back(c->name().toUtf8(), manifest::layerColour(c));
    for (const std::string& line : cv::closePairs(named, 20)) ADD_FAILURE() << line;
}

// The picture of every coloured attribute shows the colour the table gives it.
TEST(RobberyColours, EveryAttributeIsPaintedInItsColour) {
    velmoria::manifest::AssetManifest m;
    manifest::describeAssets(m);
    std::set<std::string> checked;
    for (const AttributeDescription& t : AttributeClass::Attribute().getTextures()) {
        if (!t.getAttributeColor()) continue;
        const std::string name = t.getTexturePath().toUtf8();
        if (!checked.insert(name).second) continue;
        SCOPED_TRACE(name);
        const velmoria::manifest::AtlasRegionEntry* entry = nullptr;
        for (const auto& e : m.regions())
            if (e.name == name) entry = &e;
        ASSERT_NE(entry, nullptr);
        auto p = ruv::make<ruv::graphics::Pixmap>(entry->width, entry->height, ruv::graphics::Pixmap::Format::RGBA8888);
        entry->painter(*p);
        const uint32_t want = manifest::layerColour(t.getAttributeColor());
        int32_t found = 0;
        for (int32_t y = 0; y < p->getHeight(); ++y)
            for (int32_t x = 0; x < p->getWidth(); ++x) found += static_cast<uint32_t>(p->getPixel(x, y)) == want;
        EXPECT_GT(found, p->getWidth() * p->getHeight() / 50) << "pixels of " << std::hex << want;
    }
    EXPECT_GT(checked.size(), 50u);
}

}  // namespace test_robbery_colours
