// velmoria_compiler_check RECIPES: prints what the generator's float paths and random
// draws make, for scripts/compare_compilers.sh to build with two compilers and compare:
// a hash of every kit drawing at three sizes and four values, the sox layers of every
// effect recipe named in the file RECIPES (three variants) and every mood's composed
// score. Not part of the build: the script compiles it with each compiler.
#include "tools/assetgen/PictureRender.h"
#include "tools/assetgen/SoundMaking.h"

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <utility>

using namespace velmoria;
using namespace velmoria::assetgen::sound;

namespace {

void printShapes() {
    const manifest::Palette p{0x8a5a2effu, 0x1e2a33ffu, 0xf4f4f4ffu, 0xf0a020ffu};
    for (int s = 0; s <= static_cast<int>(manifest::LAST_SHAPE); ++s) {
        uint32_t hash = 2166136261u;
        for (auto [w, h] : {std::pair{64, 64}, std::pair{160, 48}, std::pair{97, 131}})
            for (float v : {0.f, 1.f, 0.5f, 3.f}) {
                cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
                cairo_t* cr = cairo_create(surface);
                assetgen::drawShape(cr, manifest::draw(static_cast<manifest::Shape>(s), p, v), w, h, std::nullopt);
                cairo_destroy(cr);
                cairo_surface_flush(surface);
                const unsigned char* d = cairo_image_surface_get_data(surface);
                for (int i = 0, n = cairo_image_surface_get_stride(surface) * h; i < n; ++i) hash = (hash ^ d[i]) * 16777619u;
                cairo_surface_destroy(surface);
            }
        std::printf("shape %s %08x\n", assetgen::shapeName(static_cast<manifest::Shape>(s)), hash);
    }
}

void printRecipes(std::ifstream& names) {
    std::string name;
    while (names >> name)
        for (int v = 0; v < 3; ++v) {
            try {
                for (const Layer& l : synthLayers(name, 1.3, v)) {
                    std::printf("%s %d %.9g %.9g %s:", name.c_str(), v, l.at, l.gain, l.input.c_str());
                    for (const auto& a : l.sox) std::printf(" %s", a.c_str());
                    std::printf("\n");
                }
            } catch (const std::exception& e) {
                std::printf("%s %d refused: %s\n", name.c_str(), v, e.what());
            }
        }
}

void printScores() {
    for (int m = 0; m < 3; ++m)
        for (int v = 0; v < 4; ++v)
            for (const Note& n : compose(static_cast<manifest::Mood>(m), v, 12).notes)
                std::printf("mood %d %d: %.9g %.9g %d %d %d\n", m, v, n.start, n.length, n.channel, n.key, n.velocity);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmoria_compiler_check RECIPES\n");
        return 2;
    }
    std::ifstream names(argv[1]);
    if (!names) {
        std::fprintf(stderr, "velmoria_compiler_check: cannot read %s\n", argv[1]);
        return 2;
    }
    printShapes();
    printRecipes(names);
    printScores();
    return 0;
}
