// The town outside: a sky over roofs, the story's street of houses and the balcony.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>

namespace velmoria::assetgen::kit {

namespace {

void houses(cairo_t* cr, double w, double top, double bottom, const Palette& p, bool lit) {
    static const uint32_t walls[] = {0xe8c39eff, 0xc9a27eff, 0xf2d7a6ff, 0xb8c6d9ff, 0xd9b8b8ff, 0xcfd8b0ff};
    Lcg r{7};
    double x = -w * 0.02;
    int i = 0;
    while (x < w) {
        const double hw = w * (0.12 + r.next() * 0.08), hh = (bottom - top) * (0.55 + r.next() * 0.45);
        const double y = bottom - hh;
        cairo_rectangle(cr, x, y, hw, hh);
        colour(cr, walls[i++ % 6]);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, std::max(1.0, w * 0.002));
        // roof
        cairo_move_to(cr, x - hw * 0.05, y);
        cairo_line_to(cr, x + hw / 2, y - hh * 0.22);
        cairo_line_to(cr, x + hw * 1.05, y);
        cairo_close_path(cr);
        colour(cr, 0xa0412dff);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, std::max(1.0, w * 0.002));
        // windows
        const double ww = hw * 0.22, wh = hh * 0.16;
        for (double wy = y + hh * 0.12; wy + wh < bottom - hh * 0.1; wy += wh * 1.7)
            for (int k = 0; k < 2; ++k) {
                cairo_rectangle(cr, x + hw * (0.18 + 0.42 * k), wy, ww, wh);
                colour(cr, lit && r.next() > 0.4 ? 0xffe27aff : 0x8fb4d9ff);
                cairo_fill_preserve(cr);
                rim(cr, p.dark, std::max(1.0, w * 0.0015));
            }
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

void street(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    cairo_rectangle(cr, 0, 0, w, h);
    colour(cr, 0xbdbdbdff);
    cairo_fill(cr);
    townSky(cr, w, h * 0.7, 0);
    houses(cr, w, h * 0.2, h * 0.72, p, false);
    cairo_rectangle(cr, 0, h * 0.72, w, h * 0.08);
    colour(cr, 0xbdbdbdff);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
    colour(cr, 0x555a60ff);
    cairo_fill(cr);
    for (double x = w * 0.02; x < w; x += w * 0.12) {
        cairo_rectangle(cr, x, h * 0.895, w * 0.06, h * 0.012);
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
