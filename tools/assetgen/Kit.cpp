// The drawing kit: every drawn picture of the sample pack, in one style (a dark rim,
// a soft top light, round corners) and the palette its layer names.
#include "tools/assetgen/PictureRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace velmoria::assetgen {

using manifest::Insets;
using manifest::Palette;
using manifest::Shape;

namespace {

constexpr double PI = std::numbers::pi;

struct Rgb {
    double r, g, b, a;
};

Rgb rgb(uint32_t c) {
    return {(c >> 24) / 255.0, (c >> 16 & 255) / 255.0, (c >> 8 & 255) / 255.0, (c & 255) / 255.0};
}

// f < 1 darkens, f > 1 moves towards white.
Rgb shade(uint32_t c, double f) {
    Rgb v = rgb(c);
    auto s = [f](double x) { return f <= 1 ? x * f : x + (1 - x) * (f - 1); };
    return {s(v.r), s(v.g), s(v.b), v.a};
}

void colour(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha); }
void colour(cairo_t* cr, uint32_t c, double alpha = 1) { colour(cr, rgb(c), alpha); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 1.5 * PI);
    cairo_close_path(cr);
}

// A vertical light: lighter at the top, darker at the bottom.
void litFill(cairo_t* cr, uint32_t base, double y0, double y1, double top = 1.18, double bottom = 0.86) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb a = shade(base, top), b = shade(base, bottom);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

void rim(cairo_t* cr, uint32_t dark, double lw) {
    colour(cr, dark);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

double lineWidth(double w, double h) { return std::max(1.5, std::min(w, h) * 0.045); }

// A thick stroke with a dark outline: the signs (tick, cross, plus, arrows).
void boldStroke(cairo_t* cr, uint32_t fill, uint32_t dark, double lw) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    colour(cr, dark);
    cairo_set_line_width(cr, lw * 1.5);
    cairo_stroke_preserve(cr);
    colour(cr, fill);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void star(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        const double a = -PI / 2 + i * PI / 5, rr = i % 2 ? r * 0.45 : r;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x + w / 2, y + h * 0.95);
    cairo_curve_to(cr, x - w * 0.1, y + h * 0.55, x + w * 0.05, y - h * 0.05, x + w / 2, y + h * 0.25);
    cairo_curve_to(cr, x + w * 0.95, y - h * 0.05, x + w * 1.1, y + h * 0.55, x + w / 2, y + h * 0.95);
    cairo_close_path(cr);
}

// A cup's outline in a box: bowl, handles, stem and foot.
void cup(cairo_t* cr, double x, double y, double w, double h, int metal, double lw) {
    static const uint32_t metals[] = {0xcd7f32ff, 0xc0c6ccff, 0xf2b705ff, 0xe0e0e0ff};
    const uint32_t c = metals[std::clamp(metal, 0, 3)];
    const uint32_t dark = metal == 3 ? 0x9a9a9aff : 0x5a4000ff;
    // handles
    cairo_new_path(cr);
    cairo_arc(cr, x + w * 0.2, y + h * 0.28, w * 0.16, PI / 2, 1.5 * PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w * 0.8, y + h * 0.28, w * 0.16, -PI / 2, PI / 2);
    colour(cr, dark);
    cairo_set_line_width(cr, lw * 2.2);
    cairo_stroke_preserve(cr);
    colour(cr, c);
    cairo_set_line_width(cr, lw * 1.1);
    cairo_stroke(cr);
    // bowl
    cairo_move_to(cr, x + w * 0.18, y + h * 0.08);
    cairo_line_to(cr, x + w * 0.82, y + h * 0.08);
    cairo_curve_to(cr, x + w * 0.82, y + h * 0.5, x + w * 0.62, y + h * 0.6, x + w * 0.56, y + h * 0.62);
    cairo_line_to(cr, x + w * 0.56, y + h * 0.78);
    cairo_line_to(cr, x + w * 0.44, y + h * 0.78);
    cairo_line_to(cr, x + w * 0.44, y + h * 0.62);
    cairo_curve_to(cr, x + w * 0.38, y + h * 0.6, x + w * 0.18, y + h * 0.5, x + w * 0.18, y + h * 0.08);
    cairo_close_path(cr);
    if (metal == 3) {
        colour(cr, 0xf0f0f0ff, 0.6);
        cairo_fill_preserve(cr);
        const double dash[] = {lw * 2, lw * 1.5};
        cairo_set_dash(cr, dash, 2, 0);
        rim(cr, dark, lw);
        cairo_set_dash(cr, nullptr, 0, 0);
    } else {
        litFill(cr, c, y, y + h * 0.8, 1.35, 0.8);
        rim(cr, dark, lw);
    }
    // foot
    roundRect(cr, x + w * 0.28, y + h * 0.78, w * 0.44, h * 0.16, lw);
    if (metal == 3) {
        colour(cr, 0xf0f0f0ff, 0.6);
        cairo_fill_preserve(cr);
    } else {
        litFill(cr, metal == 2 ? 0x6d4c41ff : c, y + h * 0.78, y + h * 0.94);
    }
    rim(cr, dark, lw);
}

uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        return static_cast<uint32_t>(std::lround((a >> s & 255) * (1 - t) + (b >> s & 255) * t)) << s;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// A small deterministic sequence for scattered things.
struct Lcg {
    uint32_t s;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
};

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

void sky(cairo_t* cr, double w, double h, int kind) {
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
            cairo_arc(cr, r.next() * w, r.next() * h, s * (kind == 2 ? 0.004 : 0.008), 0, 2 * PI);
            colour(cr, 0xffffffff, kind == 2 ? 0.9 : 0.8);
            cairo_fill(cr);
        }
    }
}

void planks(cairo_t* cr, double x, double y, double w, double h, const Palette& p) {
    cairo_rectangle(cr, x, y, w, h);
    colour(cr, p.base);
    cairo_fill(cr);
    const int rows = std::max(2, static_cast<int>(h / std::max(8.0, w * 0.03)));
    const double rh = h / rows;
    cairo_set_line_width(cr, std::max(1.0, rh * 0.08));
    for (int i = 0; i < rows; ++i) {
        cairo_rectangle(cr, x, y + i * rh, w, rh);
        colour(cr, shade(p.base, i % 2 ? 0.92 : 1.06));
        cairo_fill(cr);
        cairo_move_to(cr, x, y + i * rh);
        cairo_line_to(cr, x + w, y + i * rh);
        colour(cr, p.dark, 0.6);
        cairo_stroke(cr);
        for (double sx = x + (i % 3) * w * 0.11; sx < x + w; sx += w * 0.33) {
            cairo_move_to(cr, sx, y + i * rh);
            cairo_line_to(cr, sx, y + (i + 1) * rh);
            cairo_stroke(cr);
        }
    }
}

void door(cairo_t* cr, double w, double h, const Palette& p, bool open) {
    const double lw = lineWidth(w, h);
    cairo_rectangle(cr, w * 0.06, h * 0.03, w * 0.88, h * 0.97);
    colour(cr, p.dark);
    cairo_fill(cr);
    if (open) {
        cairo_rectangle(cr, w * 0.12, h * 0.07, w * 0.76, h * 0.93);
        colour(cr, 0x1b1410ff);
        cairo_fill(cr);
        cairo_move_to(cr, w * 0.12, h * 0.07);
        cairo_line_to(cr, w * 0.36, h * 0.12);
        cairo_line_to(cr, w * 0.36, h * 0.95);
        cairo_line_to(cr, w * 0.12, h);
        cairo_close_path(cr);
        litFill(cr, p.base, 0, h);
        rim(cr, p.dark, lw);
        return;
    }
    cairo_rectangle(cr, w * 0.12, h * 0.07, w * 0.76, h * 0.93);
    litFill(cr, p.base, 0, h);
    rim(cr, p.dark, lw);
    for (int i = 0; i < 2; ++i) {
        roundRect(cr, w * 0.22, h * (0.14 + i * 0.42), w * 0.56, h * 0.34, lw);
        colour(cr, shade(p.base, 0.85));
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.7);
    }
    cairo_arc(cr, w * 0.76, h * 0.55, std::min(w, h) * 0.04, 0, 2 * PI);
    colour(cr, p.accent);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.5);
}

}  // namespace

void drawShape(cairo_t* cr, const manifest::Layer& layer, double w, double h, const std::optional<manifest::Insets>& splits) {
    const Palette& p = layer.palette;
    const double lw = lineWidth(w, h), s = std::min(w, h), v = layer.value;
    const int iv = static_cast<int>(std::lround(v));
    cairo_save(cr);
    switch (layer.shape) {
        case Shape::Panel:
            roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, s * 0.14);
            litFill(cr, p.base, 0, h);
            rim(cr, p.dark, lw);
            break;
        case Shape::Button:
        case Shape::ButtonPressed:
        case Shape::ButtonDisabled: {
            const bool pressed = layer.shape == Shape::ButtonPressed;
            const uint32_t base = layer.shape == Shape::ButtonDisabled ? 0xb0b0b0ffu : p.base;
            const uint32_t dark = layer.shape == Shape::ButtonDisabled ? 0x6a6a6affu : p.dark;
            const double drop = s * 0.08;
            roundRect(cr, lw / 2, lw / 2 + drop, w - lw, h - lw - drop, s * 0.22);
            colour(cr, dark);
            cairo_fill(cr);
            const double y = pressed ? drop * 0.8 : 0;
            roundRect(cr, lw / 2, lw / 2 + y, w - lw, h - lw - drop, s * 0.22);
            litFill(cr, pressed ? mix(base, dark, 0.25) : base, y, y + h - drop, pressed ? 0.95 : 1.25,
                    pressed ? 0.9 : 0.88);
            rim(cr, dark, lw);
            if (!pressed) {
                roundRect(cr, w * 0.14, h * 0.1, w * 0.72, h * 0.16, s * 0.08);
                colour(cr, 0xffffffff, 0.35);
                cairo_fill(cr);
            }
            break;
        }
        case Shape::NinePatch: {
            // The curves stay inside the corners and every band is the same all along
            // its edge, so the patch stretches without seams.
            int32_t band = static_cast<int32_t>(s / 4);
            if (splits) band = std::min({splits->left, splits->right, splits->top, splits->bottom});
            const double r = std::max(1.0, band * 0.9);
            const double ring = std::max(1.0, std::min(band * 0.3, r - 0.5));
            const uint32_t base = iv == 1 ? mix(p.base, p.dark, 0.3) : iv == 2 ? mix(p.base, 0xffffffffu, 0.35) : p.base;
            roundRect(cr, 0, 0, w, h, r);
            colour(cr, p.dark);
            cairo_fill(cr);
            roundRect(cr, ring, ring, w - 2 * ring, h - 2 * ring, r - ring);
            colour(cr, mix(base, 0xffffffffu, iv == 1 ? 0.05 : 0.3));
            cairo_fill(cr);
            const double inner = ring + std::max(1.0, ring * 0.6);
            roundRect(cr, inner, inner, w - 2 * inner, h - 2 * inner, std::max(0.0, r - inner));
            colour(cr, base);
            cairo_fill(cr);
            break;
        }
        case Shape::Bar:
            roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, h / 2);
            colour(cr, mix(p.dark, 0x000000ffu, 0.2));
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw);
            roundRect(cr, lw * 1.5, lw * 1.5, w - lw * 3, (h - lw * 3) * 0.45, h / 4);
            colour(cr, 0x000000ff, 0.25);
            cairo_fill(cr);
            break;
        case Shape::BarFill:
            roundRect(cr, 0, 0, w, h, h / 2);
            litFill(cr, p.accent, 0, h, 1.3, 0.8);
            cairo_new_path(cr);
            roundRect(cr, h * 0.25, h * 0.15, w - h * 0.5, h * 0.22, h * 0.1);
            colour(cr, 0xffffffff, 0.45);
            cairo_fill(cr);
            break;
        case Shape::Frame: {
            const double t = s * 0.12;
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_rectangle(cr, t, t, w - 2 * t, h - 2 * t);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            litFill(cr, p.base, 0, h, 1.3, 0.75);
            cairo_new_path(cr);
            cairo_rectangle(cr, lw / 2, lw / 2, w - lw, h - lw);
            cairo_rectangle(cr, t, t, w - 2 * t, h - 2 * t);
            rim(cr, p.dark, lw);
            break;
        }
        case Shape::Tiles: {
            const double t = s / 4;
            for (int y = 0; y * t < h; ++y)
                for (int x = 0; x * t < w; ++x) {
                    cairo_rectangle(cr, x * t, y * t, t, t);
                    colour(cr, (x + y) % 2 ? p.base : p.light);
                    cairo_fill_preserve(cr);
                    rim(cr, p.dark, std::max(1.0, t * 0.05));
                }
            break;
        }
        case Shape::Bubble:
            roundRect(cr, lw, lw, w - 2 * lw, h * 0.78 - lw, s * 0.2);
            cairo_move_to(cr, w * 0.16, h * 0.7);
            cairo_line_to(cr, w * 0.08, h - lw);
            cairo_line_to(cr, w * 0.36, h * 0.74);
            cairo_close_path(cr);
            colour(cr, p.light);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw);
            roundRect(cr, lw, lw, w - 2 * lw, h * 0.78 - lw, s * 0.2);
            colour(cr, p.light);
            cairo_fill(cr);
            break;
        case Shape::Dialog:
            roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, s * 0.1);
            litFill(cr, p.light, 0, h, 1.05, 0.95);
            rim(cr, p.dark, lw);
            roundRect(cr, lw * 2, lw * 2, w - lw * 4, h * 0.16, s * 0.06);
            colour(cr, p.base);
            cairo_fill(cr);
            break;
        case Shape::Badge: {
            // Eleven ranks: three each in bronze, silver and gold with one to three
            // chevrons, then two in ruby with one and two stars; none: an empty shield.
            const int rank = std::clamp(iv, 0, 11);
            static const uint32_t tiers[] = {0xc27c3eff, 0xb7c0c8ff, 0xf2b705ff, 0xc0304aff};
            const int tier = rank == 0 ? -1 : std::min(3, (rank - 1) / 3);
            cairo_move_to(cr, w * 0.5, h * 0.04);
            cairo_line_to(cr, w * 0.9, h * 0.16);
            cairo_curve_to(cr, w * 0.9, h * 0.6, w * 0.75, h * 0.82, w * 0.5, h * 0.96);
            cairo_curve_to(cr, w * 0.25, h * 0.82, w * 0.1, h * 0.6, w * 0.1, h * 0.16);
            cairo_close_path(cr);
            if (tier < 0) {
                colour(cr, 0xe8e8e8ff, 0.7);
                cairo_fill_preserve(cr);
                const double dash[] = {lw * 2, lw * 1.5};
                cairo_set_dash(cr, dash, 2, 0);
                rim(cr, 0x8a8a8aff, lw);
                break;
            }
            litFill(cr, tiers[tier], 0, h, 1.35, 0.8);
            rim(cr, 0x3a2a10ff, lw * 1.2);
            const int chevrons = tier < 3 ? (rank - 1) % 3 + 1 : 3;
            for (int i = 0; i < chevrons; ++i) {
                const double y = h * (0.62 - 0.15 * i);
                cairo_move_to(cr, w * 0.28, y);
                cairo_line_to(cr, w * 0.5, y + h * 0.1);
                cairo_line_to(cr, w * 0.72, y);
                boldStroke(cr, 0xffffffff, 0x3a2a10ff, s * 0.06);
            }
            if (tier == 3)
                for (int i = 0; i < rank - 9; ++i) {
                    star(cr, w * (rank == 10 ? 0.5 : 0.36 + 0.28 * i), h * 0.24, s * 0.1);
                    colour(cr, 0xfff1b8ff);
                    cairo_fill_preserve(cr);
                    rim(cr, 0x3a2a10ff, lw * 0.6);
                }
            break;
        }
        case Shape::Arrow:
        case Shape::Triangle: {
            cairo_translate(cr, w / 2, h / 2);
            cairo_rotate(cr, iv * PI / 2);
            const double r = s / 2 - lw;
            if (layer.shape == Shape::Arrow) {
                cairo_move_to(cr, -r, -r * 0.28);
                cairo_line_to(cr, 0, -r * 0.28);
                cairo_line_to(cr, 0, -r * 0.7);
                cairo_line_to(cr, r, 0);
                cairo_line_to(cr, 0, r * 0.7);
                cairo_line_to(cr, 0, r * 0.28);
                cairo_line_to(cr, -r, r * 0.28);
            } else {
                cairo_move_to(cr, -r * 0.6, -r * 0.8);
                cairo_line_to(cr, r * 0.8, 0);
                cairo_line_to(cr, -r * 0.6, r * 0.8);
            }
            cairo_close_path(cr);
            litFill(cr, p.accent, -r, r);
            rim(cr, p.dark, lw);
            break;
        }
        case Shape::Heart:
            heart(cr, lw, lw, w - 2 * lw, h - 2 * lw);
            litFill(cr, iv == 1 ? 0x7a2a2aff : 0xe53935ff, 0, h, 1.3, 0.8);
            rim(cr, 0x4a0d0dff, lw);
            if (iv == 1) {
                cairo_move_to(cr, w * 0.5, h * 0.25);
                cairo_line_to(cr, w * 0.42, h * 0.45);
                cairo_line_to(cr, w * 0.58, h * 0.58);
                cairo_line_to(cr, w * 0.48, h * 0.9);
                colour(cr, 0xf5e0e0ff);
                cairo_set_line_width(cr, lw * 1.3);
                cairo_stroke(cr);
            } else {
                cairo_arc(cr, w * 0.32, h * 0.32, s * 0.08, 0, 2 * PI);
                colour(cr, 0xffffffff, 0.55);
                cairo_fill(cr);
            }
            break;
        case Shape::Star:
            star(cr, w / 2, h * 0.53, s / 2 - lw);
            if (iv == 1) colour(cr, 0xcfcfcfff), cairo_fill_preserve(cr);
            else litFill(cr, 0xffc107ff, 0, h, 1.3, 0.85);
            rim(cr, iv == 1 ? 0x7a7a7aff : 0x8a5a00ff, lw);
            break;
        case Shape::Disc:
            cairo_arc(cr, w / 2, h / 2, s / 2 - lw, 0, 2 * PI);
            litFill(cr, iv == 1 ? mix(p.base, p.dark, 0.35) : p.base, 0, h, iv == 1 ? 0.95 : 1.3, 0.85);
            rim(cr, p.dark, lw);
            break;
        case Shape::Room: {
            const double floorTop = h * 0.72;
            cairo_rectangle(cr, 0, 0, w, floorTop);
            litFill(cr, p.light, 0, floorTop, 1.02, 0.9);
            cairo_new_path(cr);
            for (double x = 0; x < w; x += s * 0.08) {
                cairo_rectangle(cr, x, 0, s * 0.03, floorTop);
                colour(cr, p.base, 0.12);
                cairo_fill(cr);
            }
            planks(cr, 0, floorTop, w, h - floorTop, manifest::palettes::WOOD);
            cairo_rectangle(cr, 0, floorTop - h * 0.03, w, h * 0.03);
            colour(cr, p.dark);
            cairo_fill(cr);
            break;
        }
        case Shape::Wall: {
            cairo_rectangle(cr, 0, 0, w, h);
            litFill(cr, p.base, 0, h, 1.1, 0.92);
            cairo_new_path(cr);
            const double panelTop = h * 0.62;
            cairo_rectangle(cr, 0, panelTop, w, h - panelTop);
            colour(cr, shade(p.base, 0.75));
            cairo_fill(cr);
            cairo_rectangle(cr, 0, panelTop, w, std::max(2.0, h * 0.015));
            colour(cr, p.dark);
            cairo_fill(cr);
            const double pw = std::max(w / 2, std::min(w, h * 0.3));
            for (double x = pw * 0.1; x + pw * 0.8 <= w + 0.5; x += pw) {
                roundRect(cr, x, panelTop + h * 0.05, pw * 0.8, (h - panelTop) * 0.75, lw);
                rim(cr, p.dark, std::max(1.0, lw * 0.5));
            }
            break;
        }
        case Shape::Floor:
            planks(cr, 0, 0, w, h, p);
            break;
        case Shape::Sky:
            sky(cr, w, h, iv);
            cairo_save(cr);
            houses(cr, w, h * 0.55, h, p, iv == 2);
            cairo_restore(cr);
            break;
        case Shape::Street:
            cairo_rectangle(cr, 0, 0, w, h);
            colour(cr, 0xbdbdbdff);
            cairo_fill(cr);
            sky(cr, w, h * 0.7, 0);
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
            break;
        case Shape::Balcony: {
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
            break;
        }
        case Shape::Door:
            door(cr, w, h, p, iv == 1);
            break;
        case Shape::Carpet:
            cairo_move_to(cr, w * 0.2, 0);
            cairo_line_to(cr, w * 0.8, 0);
            cairo_line_to(cr, w, h);
            cairo_line_to(cr, 0, h);
            cairo_close_path(cr);
            litFill(cr, 0xb71c1cff, 0, h, 0.9, 1.1);
            cairo_set_line_width(cr, std::max(2.0, h * 0.08));
            colour(cr, 0xf2b705ff);
            cairo_stroke(cr);
            break;
        case Shape::Board:
            roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, s * 0.05);
            litFill(cr, p.base, 0, h, 1.15, 0.85);
            rim(cr, p.dark, lw);
            roundRect(cr, s * 0.08, s * 0.08, w - s * 0.16, h - s * 0.16, s * 0.03);
            colour(cr, shade(p.base, 0.8));
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw * 0.6);
            for (double x : {s * 0.04, w - s * 0.04})
                for (double y : {s * 0.04, h - s * 0.04}) {
                    cairo_arc(cr, x, y, s * 0.02, 0, 2 * PI);
                    colour(cr, 0xd0d0d0ff);
                    cairo_fill(cr);
                }
            break;
        case Shape::Paper:
        case Shape::Newspaper: {
            const bool news = layer.shape == Shape::Newspaper;
            const double f = news ? std::clamp(v, 0.15, 1.0) : 1.0;
            const double pw = (w - 2 * lw) * f, x0 = (w - pw) / 2;
            cairo_move_to(cr, x0, lw);
            cairo_line_to(cr, x0 + pw - s * 0.1, lw);
            cairo_line_to(cr, x0 + pw, lw + s * 0.1);
            cairo_line_to(cr, x0 + pw, h - lw);
            cairo_line_to(cr, x0, h - lw);
            cairo_close_path(cr);
            colour(cr, p.light);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw * 0.7);
            if (news) {
                cairo_rectangle(cr, x0 + pw * 0.06, h * 0.06, pw * 0.88, h * 0.1);
                colour(cr, p.dark);
                cairo_fill(cr);
                cairo_rectangle(cr, x0 + pw * 0.06, h * 0.22, pw * 0.4, h * 0.3);
                colour(cr, 0x9e9e9eff);
                cairo_fill(cr);
            }
            cairo_set_line_width(cr, std::max(1.0, h * 0.012));
            colour(cr, p.dark, 0.45);
            for (double y = h * 0.22; y < h * 0.92; y += h * 0.06) {
                const double left = news && y < h * 0.54 ? x0 + pw * 0.52 : x0 + pw * 0.06;
                cairo_move_to(cr, left, y);
                cairo_line_to(cr, x0 + pw * 0.94, y);
            }
            cairo_stroke(cr);
            if (news && f < 1) {
                cairo_move_to(cr, w / 2, lw);
                cairo_line_to(cr, w / 2, h - lw);
                colour(cr, p.dark, 0.5);
                cairo_stroke(cr);
            }
            break;
        }
        case Shape::Cup:
            cup(cr, 0, 0, w, h, iv, lw);
            break;
        case Shape::Heap: {
            // A pyramid of cups standing on the bottom edge; none: the empty place.
            if (iv <= 0) {
                cup(cr, w / 3, h * 0.6, w / 3, h * 0.4, 3, lw);
                break;
            }
            const int n = iv;
            int rows = 1;
            while (rows * (rows + 1) / 2 < n) ++rows;
            const double cw = w / std::max(rows, 3), ch = std::min(h / rows, cw * 1.3);
            int k = 0;
            for (int row = 0; row < rows && k < n; ++row) {
                const int inRow = rows - row;
                for (int i = 0; i < inRow && k < n; ++i, ++k)
                    cup(cr, (w - inRow * cw) / 2 + i * cw, h - (row + 1) * ch, cw, ch, (k % 3), lw * 0.7);
            }
            break;
        }
        case Shape::Knob: {
            const double r = s / 2 - lw;
            for (int i = 0; i < 16; ++i) {
                const double a = i * PI / 8;
                cairo_arc(cr, w / 2 + r * 0.92 * std::cos(a), h / 2 + r * 0.92 * std::sin(a), r * 0.1, 0, 2 * PI);
            }
            colour(cr, p.dark);
            cairo_fill(cr);
            cairo_arc(cr, w / 2, h / 2, r * 0.88, 0, 2 * PI);
            cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.4, h * 0.35, r * 0.1, w / 2, h / 2, r);
            Rgb a = shade(p.base, 1.4), b = shade(p.base, 0.8);
            cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
            cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            rim(cr, p.dark, lw);
            cairo_move_to(cr, w / 2, h / 2 - r * 0.2);
            cairo_line_to(cr, w / 2, h / 2 - r * 0.75);
            boldStroke(cr, p.accent, p.dark, s * 0.08);
            break;
        }
        case Shape::Padlock: {
            const double bx = w * 0.2, by = h * 0.45, bw = w * 0.6, bh = h * 0.48;
            cairo_new_path(cr);
            const double lift = iv == 1 ? h * 0.12 : 0;
            cairo_arc(cr, w / 2, by - lift, bw * 0.32, PI, 2 * PI);
            if (iv == 1) cairo_line_to(cr, w / 2 + bw * 0.32, by - lift);
            else cairo_line_to(cr, w / 2 + bw * 0.32, by + 1);
            cairo_move_to(cr, w / 2 - bw * 0.32, by - lift);
            cairo_line_to(cr, w / 2 - bw * 0.32, by + 1);
            colour(cr, 0x616161ff);
            cairo_set_line_width(cr, s * 0.09);
            cairo_stroke(cr);
            roundRect(cr, bx, by, bw, bh, s * 0.06);
            litFill(cr, p.accent, by, by + bh, 1.3, 0.8);
            rim(cr, p.dark, lw);
            cairo_arc(cr, w / 2, by + bh * 0.42, s * 0.06, 0, 2 * PI);
            colour(cr, p.dark);
            cairo_fill(cr);
            cairo_rectangle(cr, w / 2 - s * 0.02, by + bh * 0.42, s * 0.04, bh * 0.3);
            cairo_fill(cr);
            break;
        }
        case Shape::Check:
            cairo_move_to(cr, w * 0.18, h * 0.52);
            cairo_line_to(cr, w * 0.42, h * 0.76);
            cairo_line_to(cr, w * 0.84, h * 0.24);
            boldStroke(cr, p.accent, p.dark, s * 0.14);
            break;
        case Shape::Cross:
            cairo_move_to(cr, w * 0.24, h * 0.24);
            cairo_line_to(cr, w * 0.76, h * 0.76);
            cairo_move_to(cr, w * 0.76, h * 0.24);
            cairo_line_to(cr, w * 0.24, h * 0.76);
            boldStroke(cr, p.accent, p.dark, s * 0.14);
            break;
        case Shape::Plus:
        case Shape::Minus:
            cairo_move_to(cr, w * 0.25, h * 0.5);
            cairo_line_to(cr, w * 0.75, h * 0.5);
            if (layer.shape == Shape::Plus) {
                cairo_move_to(cr, w * 0.5, h * 0.25);
                cairo_line_to(cr, w * 0.5, h * 0.75);
            }
            boldStroke(cr, p.accent, p.dark, s * 0.14);
            break;
        case Shape::Film: {
            cairo_rectangle(cr, 0, 0, w, h);
            colour(cr, 0x262626ff);
            cairo_fill(cr);
            const double hole = std::min(h * 0.25, w * 0.05);
            for (double x = hole * 0.6; x + hole < w; x += hole * 2) {
                for (double y : {h * 0.06, h - h * 0.06 - hole}) {
                    roundRect(cr, x, y, hole, hole, hole * 0.2);
                    colour(cr, 0xeeeeeeff);
                    cairo_fill(cr);
                }
            }
            if (h > hole * 6) {
                cairo_rectangle(cr, w * 0.08, hole * 2.2, w * 0.84, h - hole * 4.4);
                colour(cr, p.light);
                cairo_fill(cr);
            }
            break;
        }
        case Shape::Vignette: {
            // One gradient per edge across its band only: each band is the same all
            // along its edge, so the picture stretches as a nine-patch.
            Insets b{static_cast<int32_t>(s / 3), static_cast<int32_t>(s / 3), static_cast<int32_t>(s / 3),
                     static_cast<int32_t>(s / 3)};
            if (splits) b = *splits;
            const Rgb d = rgb(p.dark);
            auto band = [&](double x0, double y0, double x1, double y1, double rx, double ry, double rw, double rh) {
                cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
                cairo_pattern_add_color_stop_rgba(g, 0, d.r, d.g, d.b, 0.75);
                cairo_pattern_add_color_stop_rgba(g, 1, d.r, d.g, d.b, 0);
                cairo_rectangle(cr, rx, ry, rw, rh);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
            };
            band(0, 0, b.left, 0, 0, 0, b.left, h);
            band(w, 0, w - b.right, 0, w - b.right, 0, b.right, h);
            band(0, 0, 0, b.top, 0, 0, w, b.top);
            band(0, h, 0, h - b.bottom, 0, h - b.bottom, w, b.bottom);
            break;
        }
        case Shape::Ribbon:
            for (int side = 0; side < 2; ++side) {
                const double x = side ? w : 0, dir = side ? -1 : 1;
                cairo_move_to(cr, x, h * 0.3);
                cairo_line_to(cr, x + dir * w * 0.16, h * 0.3);
                cairo_line_to(cr, x + dir * w * 0.16, h * 0.95);
                cairo_line_to(cr, x, h * 0.95);
                cairo_line_to(cr, x + dir * w * 0.06, h * 0.62);
                cairo_close_path(cr);
                colour(cr, shade(p.base, 0.7));
                cairo_fill_preserve(cr);
                rim(cr, p.dark, lw * 0.6);
            }
            cairo_rectangle(cr, w * 0.1, h * 0.08, w * 0.8, h * 0.7);
            litFill(cr, p.base, 0, h, 1.2, 0.85);
            rim(cr, p.dark, lw * 0.6);
            break;
        case Shape::Spinner:
            for (int i = 0; i < 8; ++i) {
                const double a = i * PI / 4;
                cairo_arc(cr, w / 2 + s * 0.36 * std::cos(a), h / 2 + s * 0.36 * std::sin(a), s * 0.08, 0, 2 * PI);
                colour(cr, p.base, 0.25 + 0.75 * i / 7.0);
                cairo_fill(cr);
            }
            break;
        case Shape::Play:
        case Shape::Pause:
            cairo_arc(cr, w / 2, h / 2, s / 2 - lw, 0, 2 * PI);
            litFill(cr, p.base, 0, h);
            rim(cr, p.dark, lw);
            if (layer.shape == Shape::Play) {
                cairo_move_to(cr, w * 0.4, h * 0.3);
                cairo_line_to(cr, w * 0.72, h * 0.5);
                cairo_line_to(cr, w * 0.4, h * 0.7);
                cairo_close_path(cr);
            } else {
                cairo_rectangle(cr, w * 0.34, h * 0.3, w * 0.11, h * 0.4);
                cairo_rectangle(cr, w * 0.55, h * 0.3, w * 0.11, h * 0.4);
            }
            colour(cr, 0xffffffff);
            cairo_fill(cr);
            break;
        case Shape::Switch:
            roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, h / 2);
            litFill(cr, p.light, 0, h, 0.85, 1.05);
            rim(cr, p.dark, lw);
            for (int i = 0; i < 3; ++i) {
                cairo_arc(cr, h / 2 + i * (w - h) / 2, h / 2, h * 0.08, 0, 2 * PI);
                colour(cr, p.dark, 0.5);
                cairo_fill(cr);
            }
            break;
        case Shape::SwitchKnob: {
            static const uint32_t states[] = {0x3d8fd6ff, 0xbdbdbdff, 0xe0609aff};
            cairo_arc(cr, w / 2, h / 2, s / 2 - lw, 0, 2 * PI);
            litFill(cr, states[std::clamp(iv, 0, 2)], 0, h, 1.35, 0.85);
            rim(cr, p.dark, lw);
            break;
        }
        case Shape::Clock:
            cairo_arc(cr, w / 2, h / 2, s / 2 - lw, 0, 2 * PI);
            colour(cr, p.light);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw * 1.5);
            for (int i = 0; i < 12; ++i) {
                const double a = i * PI / 6, r = s / 2 - lw * 3;
                cairo_move_to(cr, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a));
                cairo_line_to(cr, w / 2 + r * 0.85 * std::cos(a), h / 2 + r * 0.85 * std::sin(a));
            }
            colour(cr, p.dark);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
            break;
        case Shape::Hand:
            roundRect(cr, 0, 0, w, h, w / 2);
            colour(cr, p.dark);
            cairo_fill(cr);
            break;
        case Shape::Window:
            cairo_rectangle(cr, lw, lw, w - 2 * lw, h - 2 * lw);
            colour(cr, iv == 1 ? 0xffe27aff : 0x8fb4d9ff);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw * 2);
            cairo_move_to(cr, w / 2, lw);
            cairo_line_to(cr, w / 2, h - lw);
            cairo_move_to(cr, lw, h / 2);
            cairo_line_to(cr, w - lw, h / 2);
            cairo_set_line_width(cr, lw * 1.5);
            cairo_stroke(cr);
            break;
        case Shape::Confetti: {
            static const uint32_t cs[] = {0xe53935ff, 0xfdd835ff, 0x43a047ff, 0x1e88e5ff, 0x8e24aaff, 0xfb8c00ff};
            Lcg r{static_cast<uint32_t>(11 + iv)};
            for (int i = 0; i < 60; ++i) {
                cairo_save(cr);
                cairo_translate(cr, r.next() * w, r.next() * h);
                cairo_rotate(cr, r.next() * PI);
                cairo_rectangle(cr, -s * 0.015, -s * 0.03, s * 0.03, s * 0.06);
                colour(cr, cs[i % 6]);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        }
        case Shape::Rays: {
            const double r = std::hypot(w, h);
            for (int i = 0; i < 16; i += 2) {
                cairo_move_to(cr, w / 2, h / 2);
                cairo_arc(cr, w / 2, h / 2, r, i * PI / 8 + v, (i + 1) * PI / 8 + v);
                cairo_close_path(cr);
            }
            colour(cr, p.accent, 0.55);
            cairo_fill(cr);
            break;
        }
        case Shape::Ink: {
            Lcg r{5};
            cairo_arc(cr, w / 2, h / 2, s * 0.3, 0, 2 * PI);
            cairo_fill(cr);
            colour(cr, p.dark, 0.9);
            for (int i = 0; i < 12; ++i) {
                const double a = i * PI / 6 + r.next() * 0.3, d = s * (0.3 + r.next() * 0.12);
                cairo_arc(cr, w / 2 + d * std::cos(a), h / 2 + d * std::sin(a), s * (0.03 + r.next() * 0.05), 0, 2 * PI);
                cairo_fill(cr);
            }
            cairo_arc(cr, w / 2, h / 2, s * 0.32, 0, 2 * PI);
            cairo_fill(cr);
            break;
        }
        case Shape::Veil:
            cairo_rectangle(cr, 0, 0, w, h);
            colour(cr, p.light, 0.55);
            cairo_fill(cr);
            break;
        case Shape::Backdrop: {
            cairo_rectangle(cr, 0, 0, w, h);
            litFill(cr, p.base, 0, h, 1.15, 0.8);
            cairo_new_path(cr);
            const double step = std::max(8.0, s * 0.18);
            for (double x = -h; x < w; x += step) {
                cairo_move_to(cr, x, h);
                cairo_line_to(cr, x + h, 0);
            }
            colour(cr, p.light, 0.08);
            cairo_set_line_width(cr, step * 0.3);
            cairo_stroke(cr);
            break;
        }
        case Shape::Edge: {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
            const Rgb d = rgb(p.dark), b = shade(p.base, 1.2), l = rgb(p.light);
            cairo_pattern_add_color_stop_rgb(g, 0, d.r, d.g, d.b);
            cairo_pattern_add_color_stop_rgb(g, 0.25, b.r, b.g, b.b);
            cairo_pattern_add_color_stop_rgb(g, 0.5, l.r, l.g, l.b);
            cairo_pattern_add_color_stop_rgb(g, 0.75, b.r, b.g, b.b);
            cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            break;
        }
        case Shape::Signature:
            cairo_rectangle(cr, 0, 0, w, h);
            colour(cr, p.light, 0.9);
            cairo_fill(cr);
            cairo_move_to(cr, h * 0.3, h * 0.82);
            cairo_line_to(cr, w - h * 0.3, h * 0.82);
            colour(cr, p.dark);
            cairo_set_line_width(cr, std::max(1.0, h * 0.08));
            cairo_stroke(cr);
            break;
        // protocol: the laboratory's glass and burners, standing on the bottom edge.
        case Shape::Bottle: {
            // Body, shoulders and neck; the liquid fills the body, a cork on the neck.
            const double bw = s * 0.62, nw = s * 0.24, x0 = (w - bw) / 2, top = h * 0.14, shoulder = h * 0.42;
            auto body = [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, (w - nw) / 2, top);
                cairo_line_to(cr, (w - nw) / 2, shoulder - s * 0.08);
                cairo_curve_to(cr, x0, shoulder, x0, shoulder, x0, shoulder + s * 0.1);
                cairo_line_to(cr, x0, h - lw - s * 0.06);
                cairo_curve_to(cr, x0, h - lw, x0, h - lw, x0 + s * 0.06, h - lw);
                cairo_line_to(cr, x0 + bw - s * 0.06, h - lw);
                cairo_curve_to(cr, x0 + bw, h - lw, x0 + bw, h - lw, x0 + bw, h - lw - s * 0.06);
                cairo_line_to(cr, x0 + bw, shoulder + s * 0.1);
                cairo_curve_to(cr, x0 + bw, shoulder, x0 + bw, shoulder, (w + nw) / 2, shoulder - s * 0.08);
                cairo_line_to(cr, (w + nw) / 2, top);
                cairo_close_path(cr);
            };
            body();
            colour(cr, 0xe2f1f8ffu);
            cairo_fill(cr);
            cairo_save(cr);
            body();
            cairo_clip(cr);
            cairo_rectangle(cr, 0, shoulder + s * 0.04, w, h);
            colour(cr, p.accent);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_rectangle(cr, x0 + bw * 0.14, shoulder + s * 0.14, bw * 0.1, (h - shoulder) * 0.5);
            colour(cr, 0xffffffffu, 0.7);
            cairo_fill(cr);
            body();
            rim(cr, p.dark, lw);
            roundRect(cr, (w - nw * 1.2) / 2, lw / 2, nw * 1.2, top, s * 0.04);
            colour(cr, 0xa0703effu);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw);
            break;
        }
        case Shape::Flask: {
            cairo_new_path(cr);
            if (iv == 0) {
                // A round-bottomed flask: a ball with a narrow neck.
                const double r = std::min(s * 0.42, h * 0.34), cx = w / 2, cy = h - lw - r, nw = r * 0.5;
                const double a = std::asin(nw / 2 / r);
                // The arc runs the long way round, from the neck's left past the bottom to its right.
                cairo_move_to(cr, cx - nw / 2, lw + s * 0.04);
                cairo_arc_negative(cr, cx, cy, r, -PI / 2 - a, -PI / 2 + a);
                cairo_line_to(cr, cx + nw / 2, lw + s * 0.04);
                cairo_close_path(cr);
            } else {
                // An oblong flask: a tall narrow tube with a round foot and a lip.
                const double bw = s * 0.36, x0 = (w - bw) / 2;
                cairo_move_to(cr, x0, lw + s * 0.06);
                cairo_line_to(cr, x0, h - lw - bw / 2);
                cairo_arc_negative(cr, w / 2, h - lw - bw / 2, bw / 2, PI, 0);
                cairo_line_to(cr, x0 + bw, lw + s * 0.06);
                cairo_close_path(cr);
            }
            cairo_path_t* outline = cairo_copy_path(cr);
            colour(cr, 0xe2f1f8ffu);
            cairo_fill(cr);
            // A little clear water at the bottom and a highlight: glass, not a ball.
            cairo_save(cr);
            cairo_append_path(cr, outline);
            cairo_clip(cr);
            cairo_rectangle(cr, 0, h * 0.86, w, h);
            colour(cr, 0xa8d4eeffu);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_append_path(cr, outline);
            rim(cr, p.dark, lw);
            cairo_move_to(cr, w / 2 - s * 0.12, h * 0.55);
            cairo_line_to(cr, w / 2 - s * 0.12, h * 0.75);
            colour(cr, 0xffffffffu, 0.9);
            cairo_set_line_width(cr, lw * 1.2);
            cairo_stroke(cr);
            // The lip around the neck.
            const double lip = iv == 0 ? std::min(s * 0.42, h * 0.34) * 0.62 : s * 0.46;
            roundRect(cr, (w - lip) / 2, lw / 2, lip, s * 0.09, s * 0.03);
            colour(cr, 0xe2f1f8ffu);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw);
            cairo_path_destroy(outline);
            break;
        }
        case Shape::Powder: {
            // A squat jar with its lid, a heap of powder inside and a little spilt before it.
            const double jw = s * 0.78, x0 = (w - jw) / 2, top = h * 0.3, bottom = h - lw;
            roundRect(cr, x0, top, jw, bottom - top, s * 0.08);
            colour(cr, 0xe2f1f8ffu);
            cairo_fill(cr);
            cairo_save(cr);
            roundRect(cr, x0, top, jw, bottom - top, s * 0.08);
            cairo_clip(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, x0, bottom);
            cairo_line_to(cr, x0, top + (bottom - top) * 0.5);
            cairo_curve_to(cr, x0 + jw * 0.3, top + (bottom - top) * 0.12, x0 + jw * 0.7, top + (bottom - top) * 0.12,
                           x0 + jw, top + (bottom - top) * 0.5);
            cairo_line_to(cr, x0 + jw, bottom);
            cairo_close_path(cr);
            colour(cr, p.accent);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw * 0.8);
            cairo_restore(cr);
            roundRect(cr, x0, top, jw, bottom - top, s * 0.08);
            rim(cr, p.dark, lw);
            roundRect(cr, x0 - s * 0.04, top - s * 0.16, jw + s * 0.08, s * 0.16, s * 0.04);
            colour(cr, p.base);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw);
            break;
        }
        case Shape::Burner: {
            // A round glass burner with a metal collar and a wick; lit: a flame over it.
            const double r = std::min(s * 0.36, h * 0.2), cx = w / 2, cy = h - lw - r;
            cairo_arc(cr, cx, cy, r, 0, 2 * PI);
            colour(cr, p.base);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw);
            const double cw = r * 0.8, ctop = cy - r - s * 0.12;
            roundRect(cr, cx - cw / 2, ctop, cw, s * 0.16, s * 0.03);
            colour(cr, 0xb0b4b8ffu);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw);
            const double wickTop = ctop - s * 0.1;
            cairo_rectangle(cr, cx - s * 0.03, wickTop, s * 0.06, ctop - wickTop);
            colour(cr, iv == 1 ? 0xf4f0e0ffu : 0x202020ffu);
            cairo_fill(cr);
            if (iv == 1) {
                const double fh = std::max(h * 0.2, wickTop - lw), fw = std::min(s * 0.5, fh * 0.75);
                auto flame = [&](double scale) {
                    const double hh = fh * scale, ww = fw * scale;
                    cairo_new_path(cr);
                    cairo_move_to(cr, cx, wickTop - hh);
                    cairo_curve_to(cr, cx + ww * 0.3, wickTop - hh * 0.55, cx + ww * 0.6, wickTop - hh * 0.25, cx, wickTop);
                    cairo_curve_to(cr, cx - ww * 0.6, wickTop - hh * 0.25, cx - ww * 0.3, wickTop - hh * 0.55, cx, wickTop - hh);
                    cairo_close_path(cr);
                };
                flame(1);
                colour(cr, 0xff7a00ffu);
                cairo_fill_preserve(cr);
                rim(cr, 0xe05a00ffu, lw * 0.6);
                flame(0.55);
                colour(cr, 0xffe040ffu);
                cairo_fill(cr);
            }
            break;
        }
        case Shape::Rack: {
            const double bar = std::max(3.0, h * 0.2), foot = std::max(3.0, h * 0.16), leg = std::max(3.0, w * 0.09);
            for (const double x : {lw / 2, w - leg - lw / 2}) {
                cairo_rectangle(cr, x, bar * 0.5, leg, h - foot - bar * 0.5);
                colour(cr, shade(p.base, 0.85));
                cairo_fill_preserve(cr);
                rim(cr, p.dark, lw);
            }
            roundRect(cr, lw / 2, h - foot - lw / 2, w - lw, foot, foot * 0.3);
            litFill(cr, p.base, h - foot, h);
            rim(cr, p.dark, lw);
            roundRect(cr, lw / 2, lw / 2, w - lw, bar, bar * 0.3);
            litFill(cr, p.base, 0, bar);
            rim(cr, p.dark, lw);
            break;
        }
        case Shape::Shadow:
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            cairo_scale(cr, w / 2, h / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
            cairo_restore(cr);
            colour(cr, p.dark);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

}  // namespace velmoria::assetgen
