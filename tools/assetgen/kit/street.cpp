// The town outside: a sky over roofs, the story's street of houses and the balcony.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmoria::assetgen::kit {

namespace {

// One house of a row, standing on `bottom`: its wall, its roof and `cols` columns of
// windows; a lit row lights some of them, drawn from r.
void rowHouse(cairo_t* cr, double x, double hw, double hh, double bottom, uint32_t wall, uint32_t dark, double rimWidth,
              double windowRim, int cols, bool lit, Lcg& r) {
    const double y = bottom - hh;
    cairo_rectangle(cr, x, y, hw, hh);
    colour(cr, wall);
    cairo_fill_preserve(cr);
    rim(cr, dark, rimWidth);
    // roof
    cairo_move_to(cr, x - hw * 0.05, y);
    cairo_line_to(cr, x + hw / 2, y - hh * 0.22);
    cairo_line_to(cr, x + hw * 1.05, y);
    cairo_close_path(cr);
    colour(cr, 0xa0412dff);
    cairo_fill_preserve(cr);
    rim(cr, dark, rimWidth);
    // windows: a margin of 0.18 of the wall at both sides, 0.44 of it glass
    const double ww = hw * 0.44 / cols, wh = hh * 0.16, pitch = cols == 2 ? 0.42 : 0.44 / cols + 0.2 / (cols - 1);
    for (double wy = y + hh * 0.12; wy + wh < bottom - hh * 0.1; wy += wh * 1.7)
        for (int k = 0; k < cols; ++k) {
            cairo_rectangle(cr, x + hw * (0.18 + pitch * k), wy, ww, wh);
            colour(cr, lit && r.next() > 0.4 ? 0xffe27aff : 0x8fb4d9ff);
            cairo_fill_preserve(cr);
            rim(cr, dark, windowRim);
        }
}

constexpr uint32_t ROW_WALLS[] = {0xe8c39eff, 0xc9a27eff, 0xf2d7a6ff, 0xb8c6d9ff, 0xd9b8b8ff, 0xcfd8b0ff};

void houses(cairo_t* cr, double w, double top, double bottom, const Palette& p, bool lit) {
    Lcg r{7};
    double x = -w * 0.02;
    int i = 0;
    while (x < w) {
        const double hw = w * (0.12 + r.next() * 0.08), hh = (bottom - top) * (0.55 + r.next() * 0.45);
        rowHouse(cr, x, hw, hh, bottom, ROW_WALLS[i++ % 6], p.dark, std::max(1.0, w * 0.002), std::max(1.0, w * 0.0015), 2,
                 lit, r);
        x += hw + w * 0.01;
    }
}

void townSky(cairo_t* cr, double w, double h, int kind) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const uint32_t top = kind == 2 ? 0x0e1a3aff : kind == 1 ? 0xaebfd1ff : 0x5aa7e6ff;
    const uint32_t low = kind == 2 ? 0x34477aff : kind == 1 ? 0xe9eef3ff : 0xcfe8faff;
    Rgb a = rgb(top), b = rgb(low);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const double s = std::min(w, h);
    cairo_arc(cr, w * 0.82, h * 0.2, s * 0.09, 0, 2 * PI);
    colour(cr, kind == 2 ? 0xf6efc8ff : kind == 1 ? 0xfdfdf5ff : 0xffd84aff);
    cairo_fill(cr);
    Lcg r{static_cast<uint32_t>(kind + 3)};
    if (kind == 0) {
        for (int i = 0; i < 3; ++i) {
            const double cx = w * (0.15 + 0.25 * i + r.next() * 0.05), cy = h * (0.12 + r.next() * 0.15);
            for (int k = 0; k < 3; ++k) cairo_arc(cr, cx + k * s * 0.06, cy - (k == 1) * s * 0.03, s * 0.05, 0, 2 * PI);
            colour(cr, 0xffffffff, 0.9);
            cairo_fill(cr);
        }
    } else {
        const int n = kind == 2 ? 40 : 70;
        for (int i = 0; i < n; ++i) {
            const double x = r.next() * w, y = r.next() * h;
            cairo_arc(cr, x, y, s * (kind == 2 ? 0.004 : 0.008), 0, 2 * PI);
            colour(cr, 0xffffffff, kind == 2 ? 0.9 : 0.8);
            cairo_fill(cr);
        }
    }
}

// The sky and the houses of the story's street, four tiles of width w side by side.
void streetOfFour(cairo_t* cr, double w, double h, const Palette& p) {
    const double width = 4 * w, skyHeight = h * 0.7, top = h * 0.2, bottom = h * 0.72;
    cairo_rectangle(cr, 0, 0, width, skyHeight);
    blendFill(cr, cairo_pattern_create_linear(0, 0, 0, skyHeight), rgb(0x5aa7e6ff), rgb(0xcfe8faff));
    cairo_new_path(cr);
    const double s = std::min(w, skyHeight);
    cairo_arc(cr, w * 1.35, skyHeight * 0.2, s * 0.09, 0, 2 * PI);
    colour(cr, 0xffd84aff);
    cairo_fill(cr);
    Lcg r{3};
    for (int i = 0; i < 9; ++i) {
        const double cx = width * (0.03 + 0.11 * i + r.next() * 0.02), cy = skyHeight * (0.12 + r.next() * 0.15);
        for (int k = 0; k < 3; ++k) cairo_arc(cr, cx + k * s * 0.06, cy - (k == 1) * s * 0.03, s * 0.05, 0, 2 * PI);
        colour(cr, 0xffffffff, 0.9);
        cairo_fill(cr);
    }
    // Each tile: houses from its left end to a wide one in its middle, and on to its right
    // end, a margin at both ends wider than a roof's eaves.
    const double margin = w * 0.025, gap = w * 0.01, rimWidth = std::max(1.0, w * 0.002);
    const double windowRim = std::max(1.0, w * 0.0015);
    int wall = 0;
    for (int t = 0; t < 4; ++t) {
        const double x0 = t * w;
        auto fill = [&](double from, double to) {
            const auto n = static_cast<size_t>(std::max(1L, std::lround((to - from + gap) / (w * 0.16 + gap))));
            std::vector<double> widths;
            double sum = 0;
            for (size_t i = 0; i < n; ++i) {
                widths.push_back(w * (0.12 + r.next() * 0.08));
                sum += widths.back();
            }
            const double scale = (to - from - gap * double(n - 1)) / sum;
            double x = from;
            for (const double hw : widths) {
                const double hh = (bottom - top) * (0.55 + r.next() * 0.45);
                rowHouse(cr, x, hw * scale, hh, bottom, ROW_WALLS[wall++ % 6], p.dark, rimWidth, windowRim, 2, false, r);
                x += hw * scale + gap;
            }
        };
        fill(x0 + margin, x0 + w * 0.3 - gap);
        const double hh = (bottom - top) * (0.85 + r.next() * 0.15);
        rowHouse(cr, x0 + w * 0.3, w * 0.4, hh, bottom, ROW_WALLS[wall++ % 6], p.dark, rimWidth, windowRim, 4, false, r);
        fill(x0 + w * 0.7 + gap, x0 + w - margin);
    }
}

}  // namespace

void sky(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    const int iv = sheet.iv;
    townSky(cr, w, h, iv);
    cairo_save(cr);
    houses(cr, w, h * 0.55, h, p, iv == 2);
    cairo_restore(cr);
}

// The story's street is four tiles of one drawing (value 1..4: which of them, from the
// left), so the sky, the houses and the road run on across every join under one sun.
// Each tile holds whole houses, a wide one in its middle, and the road's dashes leave a
// gap at the joins. Value 0: a street picture of its own.
void street(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    const int tile = sheet.iv;
    cairo_rectangle(cr, 0, 0, w, h);
    colour(cr, 0xbdbdbdff);
    cairo_fill(cr);
    if (tile < 1 || tile > 4) {
        townSky(cr, w, h * 0.7, 0);
        houses(cr, w, h * 0.2, h * 0.72, p, false);
    } else {
        cairo_save(cr);
        cairo_translate(cr, -w * (tile - 1), 0);
        streetOfFour(cr, w, h, p);
        cairo_restore(cr);
    }
    cairo_rectangle(cr, 0, h * 0.72, w, h * 0.08);
    colour(cr, 0xbdbdbdff);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
    colour(cr, 0x555a60ff);
    cairo_fill(cr);
    if (tile < 1 || tile > 4) {
        for (double x = w * 0.02; x < w; x += w * 0.12) {
            cairo_rectangle(cr, x, h * 0.895, w * 0.06, h * 0.012);
            colour(cr, 0xf5f5f5ff);
            cairo_fill(cr);
        }
        return;
    }
    // eight dashes a tile, the same in each: a tile's width is a whole number of them
    for (int k = 0; k < 8; ++k) {
        cairo_rectangle(cr, w * (1 + 4 * k) / 32, h * 0.895, w / 16, h * 0.012);
        colour(cr, 0xf5f5f5ff);
        cairo_fill(cr);
    }
}

void balcony(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    const double top = h * 0.5, bottom = h * 0.92;
    cairo_rectangle(cr, 0, bottom, w, h - bottom);
    colour(cr, 0x9e9e9eff);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(2.0, s * 0.012));
    colour(cr, p.dark);
    for (double x = w * 0.01; x < w; x += s * 0.06) {
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, bottom);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, top - s * 0.02, w, s * 0.035);
    colour(cr, p.dark);
    cairo_fill(cr);
}

}  // namespace velmoria::assetgen::kit
