// The menus' pictures as the generator draws them: the mute button's muted loudspeaker has
// another shape than the sounding one, not just another shade; the hall of fame's heaps of
// cups stay inside the part of their picture the scene shows and clear of the star tag;
// the story's street is one drawing across its four tiles, under one sun.

#include "engine/graphics/Pixmap.h"
#include "tests/manifest/manifest_test_support.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/PictureRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmoria::manifest::test_menu_pictures {
namespace {

using namespace test;
using ruv::graphics::Pixmap;

const AtlasRegionEntry& applicationRegion(const std::string& name) {
    for (const AtlasRegionEntry& r : theManifest().regions())
        if (r.name == name) return r;
    ADD_FAILURE() << "no region " << name;
    static const AtlasRegionEntry none;
    return none;
}

ruv::Ref<Pixmap> render(const PictureSource& source, int32_t w, int32_t h) {
    auto p = ruv::make<Pixmap>(w, h, Pixmap::Format::RGBA8888);
    p->setBlending(Pixmap::Blending::None);
    p->setColor(0);
    p->fill();
    assetgen::PictureCounts counts;
    assetgen::renderPicture(*p, source, std::nullopt, {}, &counts);
    return p;
}

// The picture's lightness inside the button's rim.
std::vector<double> lightness(const Pixmap& p) {
    const int32_t w = p.getWidth(), h = p.getHeight();
    std::vector<double> out(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const auto c = static_cast<uint32_t>(p.getPixel(x, y));
            out[static_cast<size_t>(y * w + x)] =
                0.299 * double(c >> 24 & 255) + 0.587 * double(c >> 16 & 255) + 0.114 * double(c >> 8 & 255);
        }
    return out;
}

// How alike two pictures' shapes are: the best normalised correlation of their lightness
// inside the rim over small vertical shifts (the pressed picture is pushed in a little).
// A picture and a darker copy of it correlate near 1, whatever the shade.
double likeness(const std::vector<double>& a, const std::vector<double>& b, int32_t w, int32_t h) {
    double best = -1;
    const double r = 0.4 * w;
    for (int32_t dy = -8; dy <= 8; ++dy) {
        double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0, n = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const double ex = x - w / 2.0, ey = y - h / 2.0;
                const int32_t yb = y + dy;
                if (ex * ex + ey * ey > r * r || yb < 0 || yb >= h) continue;
                const double u = a[static_cast<size_t>(y * w + x)], v = b[static_cast<size_t>(yb * w + x)];
                sa += u, sb += v, saa += u * u, sbb += v * v, sab += u * v, n += 1;
            }
        const double cov = sab / n - sa / n * sb / n, va = saa / n - sa / n * sa / n, vb = sbb / n - sb / n * sb / n;
        if (va > 0 && vb > 0) best = std::max(best, cov / std::sqrt(va * vb));
    }
    return best;
}

TEST(MenuPictures, TheMutedLoudspeakerHasAnotherShapeThanTheSoundingOne) {
    const AtlasRegionEntry& sounding = applicationRegion("mainmenu/button_sound_unpressed");
    const AtlasRegionEntry& muted = applicationRegion("mainmenu/button_sound_pressed");
    const int32_t w = 96, h = 96;
    const auto on = lightness(*render(sounding.source, w, h));
    const auto off = lightness(*render(muted.source, w, h));
    std::vector<double> darker(on);
    for (double& v : darker) v = v * 0.6 + 10;
    EXPECT_GT(likeness(on, darker, w, h), 0.99) << "a darker copy has the same shape";
    EXPECT_LT(likeness(on, off, w, h), 0.5) << "muted and sounding differ in shape, not only in shade";
}


// The hall of fame draws a heap 398 x 538 from 0.05 of the 486 high scene below its
// bottom: the lowest 24 units and the top 28 are not seen. The star count's tag covers
// the box (0.574, 0.674, 0.23, 0.136) turned 15 degrees: the cups keep out of its bounds.
TEST(MenuPictures, TheHeapsOfCupsStayInSightAndClearOfTheirTag) {
    constexpr int32_t w = 150, h = 203;
    constexpr double hidden = 24.0 / 538.0, hiddenTop = 28.0 / 538.0;
    int heaps = 0;
    for (const AtlasRegionEntry& r : theManifest().regions()) {
        if (r.name.find("trophyheap/") == std::string::npos) continue;
        SCOPED_TRACE(r.name);
        ++heaps;
        ASSERT_GE(r.source.layers.size(), 2u) << "the cups, then the tag";
        PictureSource cups = r.source;
        cups.layers = {r.source.layers[0]};
        auto p = render(cups, w, h);
        int32_t drawn = 0, low = 0, high = 0, onTag = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                if ((static_cast<uint32_t>(p->getPixel(x, y)) & 255) < 64) continue;
                ++drawn;
                const double fx = (x + 0.5) / w, fy = (y + 0.5) / h;
                low += fy > 1 - hidden;
                high += fy < hiddenTop;
                onTag += fx > 0.56 && fx < 0.82 && fy > 0.62 && fy < 0.82;
            }
        EXPECT_GT(drawn, w * h / 50) << "cups are drawn";
        EXPECT_EQ(low, 0) << "no cup below the scene's bottom";
        EXPECT_EQ(high, 0) << "no cup above the scene's top";
        EXPECT_EQ(onTag, 0) << "no cup under the tag";
    }
    EXPECT_GE(heaps, 2);
}

// The panorama lays the story's four street tiles side by side, tile0 at the left. They
// are one drawing: across each join the colours step no more than they do between two
// columns inside a tile (a join that starts another house, or breaks the road's dashes,
// steps several times as much), and one sun shines over the whole street.
TEST(MenuPictures, TheStoryStreetIsOneDrawingUnderOneSun) {
    std::vector<ruv::Ref<Pixmap>> tiles;
    for (int i = 0; i < 4; ++i) {
        const AtlasRegionEntry& r = applicationRegion("gfx/swipe/tile" + std::to_string(i));
        auto p = ruv::make<Pixmap>(r.width, r.height, Pixmap::Format::RGBA8888);
        assetgen::paintEntry(*p, r.painter, r.source, r.name, -1, r.splits, {});
        tiles.push_back(p);
    }
    const int32_t w = tiles[0]->getWidth(), h = tiles[0]->getHeight();
    auto channel = [](const Pixmap& p, int32_t x, int32_t y, int shift) {
        return static_cast<int>(static_cast<uint32_t>(p.getPixel(x, y)) >> shift & 255);
    };
    // The mean step over the rows and colour channels between column a of one picture and
    // column b of the other.
    auto step = [&](const Pixmap& p, int32_t a, const Pixmap& q, int32_t b) {
        double sum = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int shift : {24, 16, 8}) sum += std::abs(channel(p, a, y, shift) - channel(q, b, y, shift));
        return sum / (3.0 * h);
    };
    for (int i = 0; i + 1 < 4; ++i) {
        SCOPED_TRACE("the join of tile" + std::to_string(i) + " and tile" + std::to_string(i + 1));
        const Pixmap &left = *tiles[static_cast<size_t>(i)], &right = *tiles[static_cast<size_t>(i) + 1];
        double inside = 0;
        for (int32_t x = 0; x + 1 < w; ++x) inside += step(left, x, left, x + 1) + step(right, x, right, x + 1);
        inside /= 2.0 * (w - 1);
        EXPECT_LT(step(left, w - 1, right, 0), 3 * inside + 2) << "a step of " << inside << " inside a tile";
    }
    // The sun: the sky's one round patch of sunny yellow, counted across the street.
    std::vector<int> label(static_cast<size_t>(4 * w * h), 0);
    auto sunny = [&](int32_t x, int32_t y) {
        const Pixmap& p = *tiles[static_cast<size_t>(x / w)];
        const int r = channel(p, x % w, y, 24), g = channel(p, x % w, y, 16), b = channel(p, x % w, y, 8);
        return r > 225 && g > 180 && b < 130;
    };
    int suns = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < 4 * w; ++x) {
            if (label[static_cast<size_t>(y * 4 * w + x)] || !sunny(x, y)) continue;
            int32_t size = 0;
            std::vector<std::pair<int32_t, int32_t>> todo{{x, y}};
            label[static_cast<size_t>(y * 4 * w + x)] = 1;
            while (!todo.empty()) {
                const auto [cx, cy] = todo.back();
                todo.pop_back();
                ++size;
                for (const auto& [nx, ny] : {std::pair{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}}) {
                    if (nx < 0 || ny < 0 || nx >= 4 * w || ny >= h || label[static_cast<size_t>(ny * 4 * w + nx)] || !sunny(nx, ny))
                        continue;
                    label[static_cast<size_t>(ny * 4 * w + nx)] = 1;
                    todo.push_back({nx, ny});
                }
            }
            suns += size > 300;
        }
    EXPECT_EQ(suns, 1);
}

}  // namespace
}  // namespace velmoria::manifest::test_menu_pictures
