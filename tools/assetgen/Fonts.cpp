// Signed-distance-field fonts of DejaVu Sans (regular, bold) at 32 px, one
// power-of-two page per weight, and the labels drawn on the sample pictures.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/FontRaster.h"

#include "engine/graphics/Pixmap.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace velmoria::assetgen {

using ruv::graphics::Pixmap;

namespace {

// Glyph margin of the distance field and the value on the outline: the shader's
// smoothstep is centred on 0.5, and 4 px of spread keeps edges crisp from 10 to 65 px.
constexpr int32_t SDF_PADDING = 4;
// Field values rise above 128 inside the outline and fall below it outside. At 32 steps a pixel, a
// point 2 px outside the outline gets 128 - 64 = 64, and one 4 px outside gets 0, just where the
// padding ends.
constexpr unsigned char ON_EDGE = 128;
constexpr float DIST_SCALE = 128.0f / SDF_PADDING;

// The parsed info keeps a pointer into bytes, so the two must live together and bytes must not
// change once the font is initialised.
struct Face {
    std::string bytes;
    stbtt_fontinfo info{};
};

// Loads a weight on its first use and keeps it for the life of the program; makeFont and drawLabel
// share the result. A throw inside call_once leaves the flag unset, so a later call tries the file
// again.
const Face& face(bool bold) {
    static std::once_flag once[2];
    static Face faces[2];
    std::call_once(once[bold], [&] {
        Face& f = faces[bold];
        f.bytes = readFile(systemFontFile(bold));
        if (!stbtt_InitFont(&f.info, reinterpret_cast<const unsigned char*>(f.bytes.data()), 0))
            throw std::runtime_error("cannot read font " + systemFontFile(bold).string());
    });
    return faces[bold];
}

// Turns UTF-8 into code points by reading the length from the lead byte and adding six bits for
// each byte after it. For C3 A9, n is 2, the lead gives 3, and 3 << 6 | 0x29 is 0xE9. A sequence
// cut short by the end of the string stops at the last byte.
std::u32string decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace

std::filesystem::path systemFontFile(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// The order here is the order of the char lines in the .fnt file: 95 ASCII, 224 Latin and 11
// single code points, 330 in all. makeFont throws if the font lacks one of them.
std::vector<uint32_t> fontCodePoints() {
    std::vector<uint32_t> cps;
    for (uint32_t c = 0x20; c <= 0x7E; ++c) cps.push_back(c);
    for (uint32_t c = 0xA0; c <= 0x17F; ++c) cps.push_back(c);  // Latin-1 (with U+00A0) and Latin Extended-A
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Au, 0x201Cu, 0x201Du, 0x201Eu, 0x2022u, 0x2026u, 0x20ACu})
        cps.push_back(c);
    return cps;
}

void drawLabel(Pixmap& p, const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w < 8 || h < 8 || text.empty()) return;
    const Face& f = face(false);
    const std::u32string cps = decode(text);
    float px = std::min(18.0f, static_cast<float>(h));
    float scale = 0;
    int32_t width = 0;
    // Tries sizes one pixel apart, from 18 or the box height down to 7, and stops at the first
    // whose summed advances fit the width. If even 7 is too wide, px leaves the loop at 6 and
    // nothing is drawn.
    for (; px >= 7; px -= 1) {
        scale = stbtt_ScaleForPixelHeight(&f.info, px);
        int32_t advance = 0;
        for (char32_t c : cps) {
            int a, lsb;
            stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(c), &a, &lsb);
            advance += a;
        }
        width = static_cast<int32_t>(std::ceil(advance * scale));
        if (width <= w) break;
    }
    if (px < 7) return;
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    const int32_t baseline = y + static_cast<int32_t>(std::lround(ascent * scale));
    float pen = static_cast<float>(x + (w - width) / 2);
    // The loop below blends by hand, so the pixmap must store the result as given.
    p.setBlending(Pixmap::Blending::None);
    for (char32_t c : cps) {
        int bw = 0, bh = 0, xo = 0, yo = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&f.info, scale, scale, static_cast<int>(c), &bw, &bh, &xo, &yo);
        for (int j = 0; j < bh; ++j)
            for (int i = 0; i < bw; ++i) {
                const int32_t tx = static_cast<int32_t>(pen) + xo + i, ty = baseline + yo + j;
                const uint32_t a = bitmap[j * bw + i];
                if (a == 0 || tx < x || ty < y || tx >= x + w || ty >= y + h) continue;
                const uint32_t under = static_cast<uint32_t>(p.getPixel(tx, ty));
                // Moves one colour channel towards 0x20 by the glyph's coverage: 200 under a
                // coverage of 128 becomes (200 * 127 + 32 * 128) / 255 = 115. The low byte, alpha,
                // stays as it was.
                auto mix = [&](int shift) {
                    uint32_t u = under >> shift & 255;
                    return (u * (255 - a) + 0x20 * a) / 255 << shift;
                };
                p.drawPixel(tx, ty, static_cast<int32_t>(mix(24) | mix(16) | mix(8) | (under & 255)));
            }
        stbtt_FreeBitmap(bitmap, nullptr);
        int a, lsb;
        stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(c), &a, &lsb);
        pen += a * scale;
    }
}

// Renders the glyphs, packs them on one square page and writes the page with its text description.
// Both files are returned under font.base; glyphCount may be null.
Tree makeFont(const manifest::FontEntry& font, int32_t* glyphCount) {
    const Face& f = face(font.bold);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(font.size));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    const int32_t base = static_cast<int32_t>(std::lround(ascent * scale));
    const int32_t lineHeight = static_cast<int32_t>(std::lround((ascent - descent + gap) * scale));

    struct Glyph {
        uint32_t cp;
        int w = 0, h = 0, xo = 0, yo = 0, x = 0, y = 0;
        int advance = 0;
        std::vector<unsigned char> sdf;
    };
    std::vector<Glyph> glyphs;
    for (uint32_t cp : fontCodePoints()) {
        if (stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp)) == 0)
            throw std::runtime_error("font lacks U+" + std::to_string(cp));
        Glyph g;
        g.cp = cp;
        int a, lsb;
        stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(cp), &a, &lsb);
        g.advance = static_cast<int>(std::lround(a * scale));
        unsigned char* sdf = stbtt_GetCodepointSDF(&f.info, scale, static_cast<int>(cp), SDF_PADDING, ON_EDGE,
                                                   DIST_SCALE, &g.w, &g.h, &g.xo, &g.yo);
        // A glyph without an outline, such as the space, has no field. It stays in the list with
        // no size, because its advance is still needed.
        if (sdf) {
            g.sdf.assign(sdf, sdf + g.w * g.h);
            stbtt_FreeSDF(sdf, nullptr);
        } else {
            g.w = g.h = 0;
        }
        glyphs.push_back(std::move(g));
    }
    // Shelf packing, tallest first, code point breaking ties.
    std::vector<Glyph*> order;
    // These pointers lead into glyphs, which must not grow from here on.
    for (auto& g : glyphs) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) {
        return a->h != b->h ? a->h > b->h : a->cp < b->cp;
    });
    int32_t side = 128;
    // Each try places the glyphs anew with a 1 px gap and overwrites x and y, so the positions of
    // the first side that fits remain. Sides run 128, 256, 512, 1024, 2048.
    for (;; side *= 2) {
        if (side > 2048) throw std::runtime_error("glyphs do not fit one page");
        int32_t x = 1, y = 1, shelf = 0;
        bool fits = true;
        for (Glyph* g : order) {
            if (x + g->w + 1 > side) {
                x = 1;
                y += shelf + 1;
                shelf = 0;
            }
            if (y + g->h + 1 > side) {
                fits = false;
                break;
            }
            g->x = x;
            g->y = y;
            x += g->w + 1;
            shelf = std::max(shelf, g->h);
        }
        if (fits) break;
    }
    auto page = ruv::make<Pixmap>(side, side, Pixmap::Format::RGBA8888);
    page->setBlending(Pixmap::Blending::None);
    page->setColor(0x00000000);
    page->fill();
    // The colour is white everywhere and the distance sits in alpha, the low byte.
    for (const Glyph& g : glyphs)
        for (int j = 0; j < g.h; ++j)
            for (int i = 0; i < g.w; ++i)
                page->drawPixel(g.x + i, g.y + j, static_cast<int32_t>(0xFFFFFF00u | g.sdf[j * g.w + i]));

    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole base is used.
    const std::string file = font.base.substr(font.base.rfind('/') + 1) + ".png";
    std::ostringstream fnt;
    fnt << "info face=\"" << (font.bold ? "DejaVu Sans Bold" : "DejaVu Sans") << "\" size=" << font.size
        << " bold=" << (font.bold ? 1 : 0) << " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1"
        << " padding=0,0,0,0 spacing=0,0\n"
        << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << side << " scaleH=" << side
        << " pages=1 packed=0\n"
        << "page id=0 file=\"" << file << "\"\n"
        << "chars count=" << glyphs.size() << "\n";
    // stb measures yo from the baseline, negative above it; adding base turns it into an offset
    // from the top of the line.
    for (const Glyph& g : glyphs)
        fnt << "char id=" << g.cp << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
            << " xoffset=" << g.xo << " yoffset=" << (base + g.yo) << " xadvance=" << g.advance
            << " page=0 chnl=0\n";
    fnt << "kernings count=0\n";
    if (glyphCount) *glyphCount = static_cast<int32_t>(glyphs.size());
    Tree tree;
    tree[font.base + ".fnt"] = fnt.str();
    tree[font.base + ".png"] = encodePng(*page);
    return tree;
}

}  // namespace velmoria::assetgen
