#pragma once
// The built Czech pack's pictures, read from its atlas pages as the generator wrote them:
// tests compare what a screen draws with them instead of with colours of their own.
// The pack is unpacked once per program into a folder of its own.

#include "app/loader/VelmoriaAssetsUtil.h"
#include "engine/graphics/Pixmap.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace velmoria::test {

// One region's pixels, straight RGBA, rows from the top.
struct PackPicture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;

    std::array<int, 4> at(int32_t x, int32_t y) const {
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // As a linear filter reads it at (x, y) in pixels from the top left (texel centres at
    // .5), edges clamped: straight colour and alpha, each interpolated.
    std::array<double, 4> sample(double x, double y) const {
        x -= 0.5;
        y -= 0.5;
        const int32_t x0 = static_cast<int32_t>(std::floor(x)), y0 = static_cast<int32_t>(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        auto px = [&](int32_t i, int32_t j) {
            return at(std::clamp(i, 0, width - 1), std::clamp(j, 0, height - 1));
        };
        const auto a = px(x0, y0), b = px(x0 + 1, y0), c = px(x0, y0 + 1), d = px(x0 + 1, y0 + 1);
        std::array<double, 4> out{};
        for (int k = 0; k < 4; ++k)
            out[k] = (a[k] * (1 - fx) + b[k] * fx) * (1 - fy) + (c[k] * (1 - fx) + d[k] * fx) * fy;
        return out;
    }
    // Drawn with the usual alpha blending over a background of that colour, the
    // picture's alpha times `alpha`.
    std::array<double, 3> over(double x, double y, std::array<double, 3> background, double alpha = 1) const {
        const auto s = sample(x, y);
        const double a = s[3] / 255 * alpha;
        return {s[0] * a + background[0] * (1 - a), s[1] * a + background[1] * (1 - a), s[2] * a + background[2] * (1 - a)};
    }
    // The share of pixels in which two pictures of one size differ by more than 24 in a
    // channel (alpha included).
    double differing(const PackPicture& o) const {
        int64_t n = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 4; ++k) d = std::max(d, std::abs(int(rgba[i + k]) - int(o.rgba[i + k])));
            n += d > 24;
        }
        return double(n) / (double(rgba.size()) / 4);
    }
};

class PackPictures {
public:
    static PackPictures& get() {
        static PackPictures pictures;
        return pictures;
    }
    // The region of the atlas (a path inside the pack, e.g. "screen/halloffame/halloffame.atlas").
    const PackPicture& picture(const std::string& atlas, const std::string& region) {
        auto& regions = atlases_[atlas];
        if (regions.empty()) read(atlas, regions);
        auto it = regions.find(region);
        if (it == regions.end()) throw std::runtime_error("no region " + region + " in " + atlas);
        return it->second;
    }
    // A file of the unpacked pack.
    std::filesystem::path file(const std::string& path) const { return dir_ / path; }
    // A texture of the pack (a PNG of its own), e.g. "badges/badge3.png".
    const PackPicture& texture(const std::string& path) {
        auto it = textures_.find(path);
        if (it != textures_.end()) return it->second;
        const auto page = decode(assetgen::readFile(dir_ / path));
        return textures_[path] = cut(*page, 0, 0, page->getWidth(), page->getHeight());
    }
    ~PackPictures() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    PackPictures() {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "velmoria-pack-pictures-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
        const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
        for (const auto& e : fs::directory_iterator(bundle / "download"))
            if (e.path().extension() == ".zip" && e.path().filename().string().rfind("cs_", 0) == 0)
                loader::VelmoriaAssetsUtil::unzip(e.path(), dir_);
    }
    void read(const std::string& atlas, std::map<std::string, PackPicture>& out) {
        namespace fs = std::filesystem;
        const fs::path folder = dir_ / fs::path(atlas).parent_path();
        std::istringstream text(assetgen::readFile(dir_ / atlas));
        ruv::Ref<ruv::graphics::Pixmap> page;
        std::string line, region;
        while (std::getline(text, line)) {
            if (line.size() > 4 && line.ends_with(".png")) {
                page = decode(assetgen::readFile(folder / line));
            } else if (!line.empty() && line[0] != ' ' && line.find(':') == std::string::npos) {
                region = line;
            } else if (line.rfind("  bounds: ", 0) == 0 && page) {
                int32_t b[4];
                std::sscanf(line.c_str(), "  bounds: %d,%d,%d,%d", &b[0], &b[1], &b[2], &b[3]);
                PackPicture p = cut(*page, b[0], b[1], b[2], b[3]);
                out[region] = std::move(p);
            }
        }
    }
    static ruv::Ref<ruv::graphics::Pixmap> decode(const std::string& png) {
        return ruv::make<ruv::graphics::Pixmap>(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()),
                                                0, static_cast<int32_t>(png.size()));
    }
    static PackPicture cut(const ruv::graphics::Pixmap& page, int32_t x0, int32_t y0, int32_t w, int32_t h) {
        PackPicture p;
        p.width = w;
        p.height = h;
        p.rgba.resize(size_t(w) * size_t(h) * 4);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t v = static_cast<uint32_t>(page.getPixel(x0 + x, y0 + y));
                uint8_t* o = &p.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                o[0] = uint8_t(v >> 24);
                o[1] = uint8_t(v >> 16);
                o[2] = uint8_t(v >> 8);
                o[3] = uint8_t(v);
            }
        return p;
    }
    std::filesystem::path dir_;
    std::map<std::string, std::map<std::string, PackPicture>> atlases_;
    std::map<std::string, PackPicture> textures_;
};

// Where a test writes the pictures it read back, when VELMORIA_PICTURES_DIR names a folder.
inline std::filesystem::path picturesDir() {
    const char* d = std::getenv("VELMORIA_PICTURES_DIR");
    return d && *d ? std::filesystem::path(d) : std::filesystem::path();
}

// Writes RGBA rows (bottom row first, as GL reads them) as a PNG there.
inline void writeReadBack(const std::string& name, const std::vector<uint8_t>& bottomUp, int32_t w, int32_t h) {
    const auto dir = picturesDir();
    if (dir.empty()) return;
    std::filesystem::create_directories(dir);
    auto p = ruv::make<ruv::graphics::Pixmap>(w, h, ruv::graphics::Pixmap::Format::RGBA8888);
    auto* bytes = static_cast<uint8_t*>(p->getPixels()->address());
    for (int32_t y = 0; y < h; ++y)
        std::copy_n(&bottomUp[size_t(h - 1 - y) * size_t(w) * 4], size_t(w) * 4, bytes + size_t(y) * size_t(w) * 4);
    std::ofstream(dir / (name + ".png"), std::ios::binary) << assetgen::encodePng(*p);
}

}  // namespace velmoria::test
