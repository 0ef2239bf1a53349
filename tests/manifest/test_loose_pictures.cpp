// Pictures that must be told from their neighbours, painted as the generator paints them:
// the memory game's second can is coloured like every other thing (not a bare line
// drawing), its letter and pillow differ in colour (two white oblongs before), the
// protocol's big and small dolls are two drawings (not one at two sizes), and the eight houses of the kidnapping map have roofs a colour-blind child tells apart.
#include "engine/graphics/Pixmap.h"
#include "tests/manifest/manifest_test_support.h"
#include "tests/support/ColourVision.h"
#include "tools/assetgen/AssetGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace velmoria::manifest::test_loose_pictures {
namespace {

using namespace test;
using ruv::graphics::Pixmap;
namespace cv = velmoria::test::colour_vision;

ruv::Ref<Pixmap> painted(const AtlasRegionEntry& e) {
    auto p = ruv::make<Pixmap>(e.width, e.height, Pixmap::Format::RGBA8888);
    assetgen::paintEntry(*p, e.painter, e.source, e.name, -1, e.splits, {});
    return p;
}

std::vector<const AtlasRegionEntry*> entriesEndingWith(const std::string& tail) {
    std::vector<const AtlasRegionEntry*> out;
    for (const AtlasRegionEntry& e : theManifest().regions())
        if (e.name.ends_with(tail)) out.push_back(&e);
    return out;
}

TEST(LoosePictures, TheSecondCanIsColouredLikeTheOtherThings) {
    const auto cans = entriesEndingWith("/can2");
    ASSERT_GE(cans.size(), 3u) << "the easy can, the medium can and its card";
    for (const AtlasRegionEntry* e : cans) {
        const ruv::Ref<Pixmap> p = painted(*e);
        size_t shown = 0, coloured = 0;
        for (int32_t y = 0; y < p->getHeight(); ++y)
            for (int32_t x = 0; x < p->getWidth(); ++x) {
                const auto c = static_cast<uint32_t>(p->getPixel(x, y));
                if ((c & 255) < 128) continue;
                ++shown;
                const int r = int(c >> 24), g = int(c >> 16 & 255), b = int(c >> 8 & 255);
                if (std::max({r, g, b}) - std::min({r, g, b}) >= 60) ++coloured;
            }
        EXPECT_GE(coloured * 10, shown) << e->name << ": " << coloured << " of " << shown << " shown pixels have colour";
    }
}

// The share of a picture's opaque pixels (a shadow left out) in each of 64 colours (four
// steps a channel), the white and the near-black of outlines left out unless asked for:
// one drawing at two sizes keeps its shares, whatever its size, place and margins.
std::vector<double> colourShares(const Pixmap& p, bool whiteAndBlack = false) {
    std::vector<double> shares(64, 0);
    double n = 0;
    for (int32_t y = 0; y < p.getHeight(); ++y)
        for (int32_t x = 0; x < p.getWidth(); ++x) {
            const auto c = static_cast<uint32_t>(p.getPixel(x, y));
            if ((c & 255) < 250) continue;
            const int r = int(c >> 24), g = int(c >> 16 & 255), b = int(c >> 8 & 255);
            if (!whiteAndBlack && (std::min({r, g, b}) > 235 || std::max({r, g, b}) < 50)) continue;
            shares[static_cast<size_t>(r / 64 * 16 + g / 64 * 4 + b / 64)] += 1, ++n;
        }
    for (double& v : shares) v /= std::max(1.0, n);
    return shares;
}

// How far apart two colour shares are: 0 the same colours, 1 none in common.
double sharesApart(const std::vector<double>& a, const std::vector<double>& b) {
    double apart = 0;
    for (size_t i = 0; i < a.size(); ++i) apart += std::abs(a[i] - b[i]) / 2;
    return apart;
}

TEST(LoosePictures, TheBigAndTheSmallDollAreTwoDrawings) {
    // The objects' pictures (a card shows the same look over its plate).
    const auto bigs = entriesEndingWith("objects/big_doll");
    ASSERT_FALSE(bigs.empty());
    for (const AtlasRegionEntry* big : bigs) {
        std::string smallName = big->name;
        smallName.replace(smallName.rfind("big_doll"), 8, "small_doll");
        const auto smalls = entriesEndingWith(smallName);
        ASSERT_EQ(smalls.size(), 1u) << smallName;
        const auto pa = painted(*big), pb = painted(*smalls[0]);
        const double apart = sharesApart(colourShares(*pa), colourShares(*pb));
        // One drawing at two sizes moves about a quarter of the shares (its rim and
        // outlines weigh more when small); two drawings move more.
        EXPECT_GE(apart, 0.35) << big->name << " and " << smallName << " share most of their colours";
    }
}

TEST(LoosePictures, TheMemorysLetterAndPillowDifferInColour) {
    // The objects' pictures (a card shows the same look over its plate).
    const auto letters = entriesEndingWith("objects/letter1"), pillows = entriesEndingWith("objects/pillow");
    ASSERT_EQ(letters.size(), 1u);
    ASSERT_EQ(pillows.size(), 1u);
    const double apart = sharesApart(colourShares(*painted(*letters[0]), true), colourShares(*painted(*pillows[0]), true));
    // Two white oblongs share about a third of their colours; a rose pillow almost none.
    EXPECT_GE(apart, 0.6) << "the letter and the pillow share most of their colours";
}

TEST(LoosePictures, TheHousesRoofsStayApartForAColourBlindChild) {
    std::vector<std::pair<std::string, uint32_t>> roofs;
    for (int house = 1; house <= 8; ++house) {
        const std::string name = "tiles/house" + std::to_string(house);
        const auto found = entriesEndingWith(name);
        ASSERT_EQ(found.size(), 1u) << name;
        // Where the map shows the tile's block: 199 across, 168 up from its bottom.
        const ruv::Ref<Pixmap> p = painted(*found[0]);
        roofs.emplace_back(name, static_cast<uint32_t>(p->getPixel(199, p->getHeight() - 1 - 168)));
    }
    for (const std::string& line : cv::closePairs(roofs, 20)) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace velmoria::manifest::test_loose_pictures
