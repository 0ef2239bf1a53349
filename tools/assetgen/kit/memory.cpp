// The memory game's things: the kitchen's kettle, ladle and rolling pin, vases, plates,
// paper tubes, tape, a postage stamp, framed pictures and a certificate.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace velmoria::assetgen::kit {

namespace {

void formedVase(cairo_t* cr, const Palette& p, double w, double h, double lw, int form) {
    const double cx = w / 2, s = std::min(w, h * 0.8), top = h * 0.03, bottom = h * 0.97;
    // The half-widths at the neck, the belly and the foot, and where the belly is.
    const double forms[3][4] = {{0.16, 0.38, 0.22, 0.6}, {0.12, 0.22, 0.16, 0.5}, {0.26, 0.44, 0.24, 0.72}};
    const auto& f = forms[std::clamp(form, 0, 2)];
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * f[0] * 1.2, top);
        cairo_curve_to(cr, cx - s * f[0], top + h * 0.12, cx - s * f[1], top + (bottom - top) * (f[3] - 0.3),
                       cx - s * f[1], top + (bottom - top) * f[3]);
        cairo_curve_to(cr, cx - s * f[1], bottom - h * 0.08, cx - s * f[2], bottom, cx - s * f[2], bottom);
        cairo_line_to(cr, cx + s * f[2], bottom);
        cairo_curve_to(cr, cx + s * f[2], bottom, cx + s * f[1], bottom - h * 0.08, cx + s * f[1], top + (bottom - top) * f[3]);
        cairo_curve_to(cr, cx + s * f[1], top + (bottom - top) * (f[3] - 0.3), cx + s * f[0], top + h * 0.12, cx + s * f[0] * 1.2, top);
        cairo_close_path(cr);
    };
    body();
    litFill(cr, p.base, top, bottom, 1.3, 0.75);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, top + (bottom - top) * (f[3] - 0.06), w, (bottom - top) * 0.1);
    colour(cr, p.accent);
    cairo_fill(cr);
    cairo_restore(cr);
    body();
    rim(cr, p.dark, lw);
    oval(cr, cx, top + lw, s * f[0] * 1.2, std::max(1.5, h * 0.025));
    colour(cr, shade(p.base, 0.45));
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    oval(cr, cx - s * f[1] * 0.5, top + (bottom - top) * f[3], s * 0.04, h * 0.1);
    colour(cr, 0xffffffffu, 0.5);
    cairo_fill(cr);
}

// A tall bottle vase of white porcelain painted in the palette's base: a round belly
// under a long neck with a flared lip, blue bands at the lip, the neck and the foot,
// and flowers on its belly.
void bottleVase(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double cx = w / 2, s = std::min(w, h * 0.75), top = h * 0.03, bottom = h * 0.97;
    const double belly = h * 0.55, br = s * 0.4, neck = s * 0.12, lip = s * 0.24, foot = s * 0.2;
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - lip, top);
        cairo_curve_to(cr, cx - neck, top + h * 0.06, cx - neck, h * 0.2, cx - neck * 1.1, h * 0.26);
        cairo_curve_to(cr, cx - br * 1.3, h * 0.32, cx - br, belly, cx - br * 0.75, h * 0.72);
        cairo_curve_to(cr, cx - foot * 1.05, h * 0.84, cx - foot, bottom - h * 0.05, cx - foot * 1.2, bottom);
        cairo_line_to(cr, cx + foot * 1.2, bottom);
        cairo_curve_to(cr, cx + foot, bottom - h * 0.05, cx + foot * 1.05, h * 0.84, cx + br * 0.75, h * 0.72);
        cairo_curve_to(cr, cx + br, belly, cx + br * 1.3, h * 0.32, cx + neck * 1.1, h * 0.26);
        cairo_curve_to(cr, cx + neck, h * 0.2, cx + neck, top + h * 0.06, cx + lip, top);
        cairo_close_path(cr);
    };
    body();
    litFill(cr, PORCELAIN, top, bottom, 1.05, 0.85);
    cairo_save(cr);
    cairo_clip(cr);
    // The painted bands.
    for (const auto& [y, bh] : {std::pair{top, h * 0.04}, std::pair{h * 0.25, h * 0.04}, std::pair{bottom - h * 0.06, h * 0.06}}) {
        cairo_rectangle(cr, 0, y, w, bh);
        colour(cr, p.base);
        cairo_fill(cr);
    }
    // Flowers on the belly, a tendril under them.
    for (const auto& [fx, fy, fr] : {std::tuple{0.0, 0.0, 1.0}, std::tuple{-0.62, -0.1, 0.7}, std::tuple{0.62, -0.1, 0.7}})
        flower(cr, cx + br * fx, belly + br * fy, br * 0.22 * fr, p.base, PORCELAIN);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - br * 1.2, belly + br * 0.55);
    cairo_curve_to(cr, cx - br * 0.5, belly + br * 0.3, cx + br * 0.5, belly + br * 0.8, cx + br * 1.2, belly + br * 0.55);
    colour(cr, p.base);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.5));
    cairo_stroke(cr);
    cairo_restore(cr);
    body();
    rim(cr, p.dark, lw);
    oval(cr, cx, top + lw * 0.5, lip, std::max(1.5, h * 0.02));
    colour(cr, shade(p.base, 0.45));
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    oval(cr, cx - br * 0.75, belly - br * 0.3, s * 0.035, h * 0.07);
    colour(cr, 0xffffffffu, 0.6);
    cairo_fill(cr);
}

// A clear glass vase holding three tulips: the glass shows the water and the green stems
// through it, a bright streak of light down one side and a thick rim at its mouth.
void glassVase(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double cx = w / 2, s = std::min(w, h * 0.8), mouth = h * 0.4, bottom = h * 0.96, waterLine = h * 0.56;
    const uint32_t glass = 0xcfe9f2ffu, water = 0x8cc8e0ffu, stem = 0x3f8f3affu;
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.24, mouth);
        cairo_curve_to(cr, cx - s * 0.16, h * 0.5, cx - s * 0.16, h * 0.62, cx - s * 0.22, h * 0.76);
        cairo_curve_to(cr, cx - s * 0.26, h * 0.86, cx - s * 0.22, bottom, cx - s * 0.16, bottom);
        cairo_line_to(cr, cx + s * 0.16, bottom);
        cairo_curve_to(cr, cx + s * 0.22, bottom, cx + s * 0.26, h * 0.86, cx + s * 0.22, h * 0.76);
        cairo_curve_to(cr, cx + s * 0.16, h * 0.62, cx + s * 0.16, h * 0.5, cx + s * 0.24, mouth);
        cairo_close_path(cr);
    };
    // The tulips over the mouth: leaves and stems first, the cups last.
    struct Tulip {
        double x, y, lean;
        uint32_t c;
    };
    const Tulip tulips[] = {{cx - s * 0.2, h * 0.14, -0.3, 0xe53935ffu}, {cx + s * 0.2, h * 0.16, 0.3, 0xf5c518ffu},
                            {cx, h * 0.07, 0, 0xe8609affu}};
    for (const Tulip& t : tulips) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + (t.x - cx) * 0.15, h * 0.9);
        cairo_curve_to(cr, cx + (t.x - cx) * 0.2, h * 0.5, t.x, t.y + h * 0.2, t.x, t.y + h * 0.06);
        colour(cr, p.dark);
        cairo_set_line_width(cr, std::max(2.2, s * 0.055));
        cairo_stroke_preserve(cr);
        colour(cr, stem);
        cairo_set_line_width(cr, std::max(1.0, s * 0.03));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx, h * 0.42);
    cairo_curve_to(cr, cx - s * 0.3, h * 0.36, cx - s * 0.34, h * 0.26, cx - s * 0.38, h * 0.22);
    cairo_curve_to(cr, cx - s * 0.2, h * 0.24, cx - s * 0.08, h * 0.32, cx, h * 0.42);
    cairo_close_path(cr);
    colour(cr, stem);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    for (const Tulip& t : tulips) {
        cairo_save(cr);
        cairo_translate(cr, t.x, t.y);
        cairo_rotate(cr, t.lean);
        const double r = s * 0.12;
        cairo_new_path(cr);
        cairo_move_to(cr, -r, -r * 0.7);
        cairo_line_to(cr, -r * 0.5, -r * 0.2);
        cairo_line_to(cr, 0, -r * 0.85);
        cairo_line_to(cr, r * 0.5, -r * 0.2);
        cairo_line_to(cr, r, -r * 0.7);
        cairo_curve_to(cr, r * 1.1, r * 0.4, r * 0.6, r * 0.75, 0, r * 0.75);
        cairo_curve_to(cr, -r * 0.6, r * 0.75, -r * 1.1, r * 0.4, -r, -r * 0.7);
        cairo_close_path(cr);
        litFill(cr, t.c, -r, r, 1.25, 0.8);
        rim(cr, p.dark, lw * 0.7);
        cairo_restore(cr);
    }
    // The glass over the stems: clear above the water, the water a deeper blue below.
    body();
    colour(cr, glass, 0.55);
    cairo_fill(cr);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    cairo_rectangle(cr, 0, waterLine, w, h);
    colour(cr, water, 0.7);
    cairo_fill(cr);
    for (double u : {-0.1, 0.1}) {
        cairo_new_path(cr);
        line(cr, cx + s * u * 0.6, waterLine, cx + s * u * 1.2, bottom);
        colour(cr, stem, 0.9);
        cairo_set_line_width(cr, std::max(1.0, s * 0.03));
        cairo_stroke(cr);
    }
    oval(cr, cx, waterLine, s * 0.2, std::max(1.0, h * 0.015));
    colour(cr, 0xffffffffu, 0.6);
    cairo_fill(cr);
    // The light's streak down the left, a smaller one at the right.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.15, mouth + h * 0.06);
    cairo_curve_to(cr, cx - s * 0.1, h * 0.6, cx - s * 0.12, h * 0.7, cx - s * 0.16, h * 0.86);
    colour(cr, 0xffffffffu, 0.85);
    cairo_set_line_width(cr, std::max(1.2, s * 0.04));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    line(cr, cx + s * 0.14, h * 0.66, cx + s * 0.15, h * 0.78);
    colour(cr, 0xffffffffu, 0.6);
    cairo_set_line_width(cr, std::max(1.0, s * 0.025));
    cairo_stroke(cr);
    cairo_restore(cr);
    body();
    colour(cr, 0x4f8fa8ffu);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // The thick rim of the mouth and the heavy glass foot.
    oval(cr, cx, mouth, s * 0.24, std::max(1.2, h * 0.025));
    colour(cr, 0xe8f6fbffu);
    cairo_fill_preserve(cr);
    rim(cr, 0x4f8fa8ffu, lw * 0.8);
    cairo_rectangle(cr, cx - s * 0.16, bottom - h * 0.035, s * 0.32, h * 0.035);
    colour(cr, 0x9fd0e0ffu);
    cairo_fill(cr);
}

// A plate's face: its white glaze inside its edge (a circle, or `scallops` scallops)
// and its rim line, a band of the palette's base between `outer` and `inner` (of the
// radius r) with a ring of `dots` dots of `dot` in the band's middle.
void plateFace(cairo_t* cr, const Palette& p, double cx, double cy, double r, double lw, int scallops, double outer,
               double inner, double dot, int dots, uint32_t dotColour) {
    cairo_new_path(cr);
    if (scallops == 0) cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    for (int i = 0; i < scallops; ++i) {
        const double a0 = i * 2 * PI / scallops, a1 = (i + 1) * 2 * PI / scallops, am = (a0 + a1) / 2;
        if (i == 0) cairo_move_to(cr, cx + r * 0.95 * std::cos(a0), cy + r * 0.95 * std::sin(a0));
        cairo_curve_to(cr, cx + r * 1.01 * std::cos(am - 0.1), cy + r * 1.01 * std::sin(am - 0.1),
                       cx + r * 1.01 * std::cos(am + 0.1), cy + r * 1.01 * std::sin(am + 0.1),
                       cx + r * 0.95 * std::cos(a1), cy + r * 0.95 * std::sin(a1));
    }
    cairo_close_path(cr);
    colour(cr, 0xfbfaf6ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    cairo_arc(cr, cx, cy, r * outer, 0, 2 * PI);
    cairo_arc_negative(cr, cx, cy, r * inner, 2 * PI, 0);
    colour(cr, p.base);
    cairo_fill(cr);
    for (int i = 0; i < dots; ++i) {
        const double a = i * 2 * PI / dots;
        cairo_arc(cr, cx + r * (outer + inner) / 2 * std::cos(a), cy + r * (outer + inner) / 2 * std::sin(a), r * dot, 0, 2 * PI);
        colour(cr, dotColour);
        cairo_fill(cr);
    }
}

}  // namespace

void kettle(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double cx = w * 0.52, rx = std::min(w * 0.32, h * 0.36), top = h * 0.38, bottom = h * 0.94;
    // The spout rising from the lower left.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx * 0.8, bottom - (bottom - top) * 0.25);
    cairo_curve_to(cr, cx - rx * 1.2, bottom - (bottom - top) * 0.4, cx - rx * 1.4, top, w * 0.04, top - h * 0.06);
    cairo_line_to(cr, w * 0.1, top - h * 0.1);
    cairo_curve_to(cr, cx - rx * 1.1, top + h * 0.05, cx - rx * 0.9, top + h * 0.1, cx - rx * 0.7, top + (bottom - top) * 0.35);
    cairo_close_path(cr);
    litFill(cr, p.base, top, bottom);
    rim(cr, p.dark, lw);
    // The arched handle over the top.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx * 0.55, top + h * 0.02);
    cairo_curve_to(cr, cx - rx * 0.55, h * 0.06, cx + rx * 0.55, h * 0.06, cx + rx * 0.55, top + h * 0.02);
    toyStroke(cr, 0x30343affu, p.dark, std::max(3.0, std::min(w, h) * 0.08));
    // The body: wide at the bottom, narrowing to the lid.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx * 0.5, top);
    cairo_curve_to(cr, cx - rx * 0.9, top + h * 0.08, cx - rx * 1.05, bottom - h * 0.12, cx - rx, bottom);
    cairo_line_to(cr, cx + rx, bottom);
    cairo_curve_to(cr, cx + rx * 1.05, bottom - h * 0.12, cx + rx * 0.9, top + h * 0.08, cx + rx * 0.5, top);
    cairo_close_path(cr);
    litFill(cr, p.base, top, bottom, 1.3, 0.8);
    rim(cr, p.dark, lw);
    // A glint and the lid with its knob.
    oval(cr, cx - rx * 0.45, (top + bottom) / 2 + h * 0.05, rx * 0.1, h * 0.12);
    colour(cr, 0xffffffffu, 0.6);
    cairo_fill(cr);
    oval(cr, cx, top, rx * 0.55, std::max(1.5, h * 0.035));
    colour(cr, shade(p.base, 0.8));
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    cairo_arc(cr, cx, top - h * 0.035, std::max(1.5, rx * 0.13), 0, 2 * PI);
    colour(cr, 0x30343affu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
}

void ladle(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double r = std::min(w * 0.3, h * 0.3), cx = w * 0.62, cy = h - lw - r * 0.85;
    // The long handle up to a hook at the top left.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.6, cy - r * 0.55);
    cairo_line_to(cr, w * 0.2, h * 0.12);
    cairo_arc_negative(cr, w * 0.2 - std::min(w, h) * 0.06, h * 0.12, std::min(w, h) * 0.06, 0, PI);
    toyStroke(cr, STEEL, p.dark, std::max(3.0, std::min(w, h) * 0.07));
    // The deep bowl: half a ball, its hollow seen a little from above.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, cy - r * 0.3);
    cairo_arc_negative(cr, cx, cy - r * 0.3, r, PI, 0);
    cairo_close_path(cr);
    litFill(cr, STEEL, cy - r * 0.3, cy + r, 1.3, 0.7);
    rim(cr, p.dark, lw);
    oval(cr, cx, cy - r * 0.3, r, r * 0.3);
    colour(cr, 0x6a727cffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    oval(cr, cx + r * 0.2, cy - r * 0.25, r * 0.5, r * 0.12);
    colour(cr, 0xe8c080ffu);
    cairo_fill(cr);
}

void rollingPin(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.35);
    const double len = std::min(w, h) * 0.46, r = std::min(w, h) * 0.12;
    // The handles at both ends, then the roller.
    for (int side : {-1, 1}) {
        roundRect(cr, side < 0 ? -len * 0.95 : len * 0.55, -r * 0.35, len * 0.4, r * 0.7, r * 0.3);
        litFill(cr, WOOD_DARK, -r * 0.35, r * 0.35, 1.4, 0.8);
        rim(cr, p.dark, lw);
    }
    roundRect(cr, -len * 0.6, -r, len * 1.2, r * 2, r * 0.35);
    litFill(cr, 0xd8a870ffu, -r, r, 1.2, 0.8);
    rim(cr, p.dark, lw);
    line(cr, -len * 0.5, -r * 0.45, len * 0.5, -r * 0.45);
    colour(cr, 0xffffffffu, 0.5);
    cairo_set_line_width(cr, std::max(1.0, r * 0.2));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void posterTube(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.5);
    const double len = std::min(w, h) * 0.36, r = std::min(w, h) * 0.13;
    roundRect(cr, -len, -r, len * 2, r * 2, r * 0.15);
    litFill(cr, p.base, -r, r, 1.3, 0.75);
    rim(cr, p.dark, lw);
    // A spiral seam of the card.
    for (double x = -len * 0.75; x < len * 0.75; x += r * 1.2) line(cr, x, r, x + r * 0.9, -r);
    colour(cr, p.dark, 0.35);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
    cairo_stroke(cr);
    // The caps.
    for (int side : {-1, 1}) {
        roundRect(cr, side < 0 ? -len - r * 0.15 : len - r * 0.45, -r * 1.12, r * 0.6, r * 2.24, r * 0.15);
        litFill(cr, 0x30343affu, -r, r, 1.6, 0.8);
        rim(cr, p.dark, lw);
    }
    cairo_restore(cr);
}

void tapeRoll(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double r = std::min(w, h) * 0.38, cx = w * 0.44, cy = h * 0.44;
    const uint32_t tape = 0xa9b0b8ffu;
    // The loose end hanging down at the right.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.55, cy + r * 0.8);
    cairo_line_to(cr, cx + r * 1.15, cy + r * 0.35);
    cairo_line_to(cr, cx + r * 1.25, h - lw);
    cairo_line_to(cr, cx + r * 0.95, h - lw - r * 0.1);
    cairo_line_to(cr, cx + r * 0.85, h - lw);
    cairo_line_to(cr, cx + r * 0.6, h - lw - r * 0.15);
    cairo_close_path(cr);
    litFill(cr, tape, cy, h, 1.1, 0.8);
    rim(cr, p.dark, lw * 0.8);
    // The roll, the cloth's weave across it, the card core.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    litFill(cr, tape, cy - r, cy + r, 1.35, 0.75);
    rim(cr, p.dark, lw);
    for (double f : {0.8, 0.68}) {
        cairo_arc(cr, cx, cy, r * f, 0, 2 * PI);
        colour(cr, 0x7d848cffu, 0.7);
        cairo_set_line_width(cr, std::max(0.8, lw * 0.35));
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * PI);
    colour(cr, 0xc9a26affu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    cairo_arc(cr, cx, cy, r * 0.42, 0, 2 * PI);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    rim(cr, p.dark, lw * 0.8);
}

void postageStamp(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double sw = std::min(w * 0.96, h * 0.8), sh = sw * 1.2, x0 = (w - sw) / 2, y0 = (h - sh) / 2;
    const double r = std::max(1.5, sw * 0.045);
    // The paper with round bites along every edge.
    cairo_rectangle(cr, x0, y0, sw, sh);
    colour(cr, 0xfffdf4ffu);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    const int across = 8, down = 10;
    for (int i = 0; i <= across; ++i)
        for (double y : {y0, y0 + sh}) {
            cairo_arc(cr, x0 + sw * i / across, y, r, 0, 2 * PI);
            cairo_fill(cr);
        }
    for (int i = 0; i <= down; ++i)
        for (double x : {x0, x0 + sw}) {
            cairo_arc(cr, x, y0 + sh * i / down, r, 0, 2 * PI);
            cairo_fill(cr);
        }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The printed picture: a sky over green hills and a sun, in a frame; the value below.
    const double ix = x0 + sw * 0.14, iy = y0 + sh * 0.12, iw = sw * 0.72, ih = sh * 0.56;
    cairo_rectangle(cr, ix, iy, iw, ih);
    colour(cr, 0x8fc8f0ffu);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    cairo_clip(cr);
    oval(cr, ix + iw * 0.3, iy + ih * 1.05, iw * 0.6, ih * 0.4);
    colour(cr, 0x4caf50ffu);
    cairo_fill(cr);
    oval(cr, ix + iw * 0.85, iy + ih * 1.1, iw * 0.5, ih * 0.45);
    colour(cr, 0x35883affu);
    cairo_fill(cr);
    cairo_arc(cr, ix + iw * 0.72, iy + ih * 0.3, iw * 0.13, 0, 2 * PI);
    colour(cr, 0xf5d020ffu);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        const double bx = x0 + sw * (0.56 + i * 0.14), by = y0 + sh * 0.76;
        roundRect(cr, bx, by, sw * 0.1, sh * 0.14, sw * 0.03);
    }
    colour(cr, 0xc0392bffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.7));
    cairo_stroke(cr);
}

// A plate from the front, form 0: a painted rim of dots round its flat middle and a
// flower; form 1: a scalloped edge, a band of the palette's base inside it and a gold
// line round a plain middle; form 2: lying aslant, its rim and its foot seen, a rim of
// the palette's base with a wavy white line.
void plate(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const int form = sheet.iv;
    const double r = std::min(w, h) * 0.45, cx = w / 2, cy = h - lw - r;
    if (form == 2) {
        // Lying aslant: an ellipse, its thickness and its foot under it.
        const double rx = std::min(w * 0.47, h * 0.75), ry = rx * 0.6, ey = h * 0.5;
        oval(cr, cx, ey + ry * 0.6, rx * 0.8, ry * 0.62);
        colour(cr, 0x000000ffu, 0.18);
        cairo_fill(cr);
        oval(cr, cx, ey + ry * 0.28, rx * 0.97, ry * 0.95);
        colour(cr, shade(p.base, 0.7));
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw);
        oval(cr, cx, ey, rx, ry);
        litFill(cr, p.base, ey - ry, ey + ry, 1.2, 0.9);
        rim(cr, p.dark, lw);
        // The wavy white line round the rim.
        cairo_new_path(cr);
        for (int i = 0; i <= 96; ++i) {
            const double a = i * 2 * PI / 96, k = 0.81 + 0.05 * std::sin(a * 12);
            const double x = cx + rx * k * std::cos(a), y = ey + ry * k * std::sin(a);
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        colour(cr, 0xffffffffu);
        cairo_set_line_width(cr, std::max(1.0, lw * 0.7));
        cairo_stroke(cr);
        // The well, white, with the shade of the rim's rise on its far side.
        oval(cr, cx, ey + ry * 0.04, rx * 0.62, ry * 0.6);
        colour(cr, 0xfbfaf6ffu);
        cairo_fill_preserve(cr);
        colour(cr, shade(p.base, 0.6));
        cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
        cairo_stroke(cr);
        // A shine across the glaze of the near rim.
        cairo_save(cr);
        cairo_translate(cr, cx, ey);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 0.92, PI * 0.6, PI * 0.85);
        cairo_restore(cr);
        colour(cr, 0xffffffffu, 0.8);
        cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
        cairo_stroke(cr);
        return;
    }
    if (form == 1) {
        plateFace(cr, p, cx, cy, r, lw, 18, 0.84, 0.62, 0.06, 10, 0xfbfaf6ffu);
        cairo_arc(cr, cx, cy, r * 0.56, 0, 2 * PI);
        colour(cr, 0xd8a830ffu);
        cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, r * 0.53, 0, 2 * PI);
        colour(cr, 0xf1eee4ffu);
        cairo_fill(cr);
    } else {
        // Standing on its edge: a white plate, its rim painted in the palette's base with a
        // ring of dots, a flower in its flat middle.
        plateFace(cr, p, cx, cy, r, lw, 0, 0.86, 0.68, 0.04, 12, 0xffffffffu);
        // The well of the plate, a shade darker, and its flower.
        cairo_arc(cr, cx, cy, r * 0.6, 0, 2 * PI);
        colour(cr, 0xe9e6dcffu);
        cairo_fill(cr);
        flower(cr, cx, cy, r * 0.2, p.base, p.accent);
    }
    // A shine across the glaze.
    cairo_arc(cr, cx, cy, r * 0.93, PI * 1.1, PI * 1.4);
    colour(cr, 0xffffffffu, 0.9);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
}

// A framed picture, wider than high: value 0 a river winding down a green valley between
// snowy mountains, in a dark walnut frame; 1 a rainbow over green hills under a blue sky,
// in a white painted frame.
void framedPicture(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const bool rainbow = sheet.iv == 1;
    const double fh = std::min(h * 0.8, w * 0.8), fy = (h - fh) / 2;
    const Canvas c = rainbow ? pictureFrame(cr, p, w * 0.03, fy, w * 0.94, fh, fh * 0.13, lw, 0xf2efe6ffu, 0xa8a294ffu)
                             : pictureFrame(cr, p, w * 0.03, fy, w * 0.94, fh, fh * 0.13, lw, 0x6a4028ffu, 0x3a2214ffu);
    auto X = [&](double u) { return c.x + u * c.w; };
    auto Y = [&](double v) { return c.y + v * c.h; };
    cairo_save(cr);
    cairo_rectangle(cr, c.x, c.y, c.w, c.h);
    cairo_clip(cr);
    cairo_rectangle(cr, c.x, c.y, c.w, c.h);
    blendFill(cr, cairo_pattern_create_linear(0, c.y, 0, c.y + c.h), rgb(0x5fa8e8ffu), rgb(0xcfe8f8ffu));
    cairo_new_path(cr);
    if (rainbow) {
        // The bands from red outside to violet inside, standing on the hills.
        const uint32_t bands[] = {0xe53935ffu, 0xf5901effu, 0xf5d820ffu, 0x43a047ffu, 0x1e88e5ffu, 0x7e57c2ffu};
        const double r0 = std::min(c.w * 0.42, c.h * 0.85), band = r0 * 0.1;
        for (size_t i = 0; i < std::size(bands); ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, X(0.5), Y(0.95), r0 - band * (static_cast<double>(i) + 0.5), PI, 2 * PI);
            colour(cr, bands[i]);
            cairo_set_line_width(cr, band * 1.05);
            cairo_stroke(cr);
        }
        // A small white cloud in the sky at the left.
        for (const auto& [u, v, r] : {std::tuple{0.1, 0.26, 0.09}, std::tuple{0.18, 0.2, 0.11}, std::tuple{0.26, 0.27, 0.08}})
            cairo_arc(cr, X(u), Y(v), c.h * r, 0, 2 * PI);
        colour(cr, 0xffffffffu);
        cairo_fill(cr);
        for (const auto& [u, v, r, col] : {std::tuple{0.15, 1.12, 0.4, 0x66bb44ffu}, std::tuple{0.85, 1.12, 0.42, 0x4c9a36ffu}}) {
            oval(cr, X(u), Y(v), c.w * r, c.h * 0.4);
            colour(cr, col);
            cairo_fill(cr);
        }
    } else {
        // The sun, the mountains with their snow, the green valley and the river in it.
        cairo_arc(cr, X(0.82), Y(0.2), c.h * 0.12, 0, 2 * PI);
        colour(cr, 0xffe066ffu);
        cairo_fill(cr);
        for (const auto& [u, top, half, col] : {std::tuple{0.3, 0.12, 0.36, 0x7d8fa8ffu}, std::tuple{0.66, 0.22, 0.34, 0x697a94ffu}}) {
            cairo_new_path(cr);
            cairo_move_to(cr, X(u - half), Y(0.72));
            cairo_line_to(cr, X(u), Y(top));
            cairo_line_to(cr, X(u + half), Y(0.72));
            cairo_close_path(cr);
            colour(cr, col);
            cairo_fill(cr);
            cairo_move_to(cr, X(u - half * 0.3), Y(top + (0.72 - top) * 0.3));
            cairo_line_to(cr, X(u), Y(top));
            cairo_line_to(cr, X(u + half * 0.3), Y(top + (0.72 - top) * 0.3));
            cairo_close_path(cr);
            colour(cr, 0xffffffffu);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, X(0), Y(0.6));
        cairo_curve_to(cr, X(0.3), Y(0.52), X(0.7), Y(0.66), X(1), Y(0.56));
        cairo_line_to(cr, X(1), Y(1));
        cairo_line_to(cr, X(0), Y(1));
        cairo_close_path(cr);
        colour(cr, 0x5caa3cffu);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, X(0.5), Y(0.6));
        cairo_curve_to(cr, X(0.62), Y(0.72), X(0.3), Y(0.8), X(0.42), Y(1.02));
        cairo_line_to(cr, X(0.7), Y(1.02));
        cairo_curve_to(cr, X(0.52), Y(0.82), X(0.76), Y(0.72), X(0.54), Y(0.6));
        cairo_close_path(cr);
        colour(cr, 0x3f8fd8ffu);
        cairo_fill(cr);
        // Two dark firs at the left.
        for (const double u : {0.1, 0.2}) {
            cairo_move_to(cr, X(u - 0.06), Y(0.86));
            cairo_line_to(cr, X(u), Y(0.56));
            cairo_line_to(cr, X(u + 0.06), Y(0.86));
            cairo_close_path(cr);
        }
        colour(cr, 0x2e6b2effu);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A framed certificate, higher than wide: a cream sheet with a heading, lines of writing
// and a signature, a red seal with two ribbon tails at its foot, in a thin black frame.
void certificate(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double fw = std::min(w * 0.78, h * 0.7), fx = (w - fw) / 2;
    const Canvas c = pictureFrame(cr, p, fx, h * 0.03, fw, h * 0.94, fw * 0.09, lw, 0x3a3a40ffu, 0x1e1e22ffu);
    cairo_rectangle(cr, c.x, c.y, c.w, c.h);
    litFill(cr, 0xf6edd2ffu, c.y, c.y + c.h, 1.05, 0.92);
    cairo_new_path(cr);
    auto X = [&](double u) { return c.x + u * c.w; };
    auto Y = [&](double v) { return c.y + v * c.h; };
    // A gold border printed round the sheet.
    cairo_rectangle(cr, X(0.07), Y(0.05), c.w * 0.86, c.h * 0.9);
    colour(cr, 0xc89a30ffu);
    cairo_set_line_width(cr, std::max(1.0, c.w * 0.03));
    cairo_stroke(cr);
    // The heading, the lines of writing and the signature.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    line(cr, X(0.25), Y(0.15), X(0.75), Y(0.15));
    colour(cr, 0x2a3a6affu);
    cairo_set_line_width(cr, std::max(1.4, c.h * 0.055));
    cairo_stroke(cr);
    for (const double v : {0.3, 0.4, 0.5}) line(cr, X(0.2), Y(v), X(0.8), Y(v));
    colour(cr, 0x6b6254ffu);
    cairo_set_line_width(cr, std::max(0.8, c.h * 0.022));
    cairo_stroke(cr);
    cairo_move_to(cr, X(0.5), Y(0.8));
    cairo_curve_to(cr, X(0.58), Y(0.68), X(0.62), Y(0.86), X(0.7), Y(0.74));
    cairo_line_to(cr, X(0.82), Y(0.78));
    colour(cr, 0x2a3a6affu);
    cairo_set_line_width(cr, std::max(0.8, c.h * 0.02));
    cairo_stroke(cr);
    // The seal with its ribbon tails.
    const double sx = X(0.28), sy = Y(0.74), r = c.w * 0.17;
    for (int side : {-1, 1}) {
        quad(cr, sx + side * r * 0.2, sy, sx + side * r * 0.75, sy + r * 1.6, sx + side * r * 0.45, sy + r * 1.35, sx + side * r * 0.1,
             sy + r * 1.7);
        colour(cr, 0x1f5fb0ffu);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = i * PI / 8, rr = i % 2 ? r * 0.82 : r;
        if (i == 0) cairo_move_to(cr, sx + rr * std::cos(a), sy + rr * std::sin(a));
        else cairo_line_to(cr, sx + rr * std::cos(a), sy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    litFill(cr, 0xc62828ffu, sy - r, sy + r, 1.3, 0.8);
    rim(cr, p.dark, lw * 0.5);
    cairo_arc(cr, sx, sy, r * 0.5, 0, 2 * PI);
    colour(cr, 0xe8b830ffu);
    cairo_fill(cr);
}

// Forms 0..2: an empty vase; 3: painted porcelain; 4: clear glass with tulips.
void vase(cairo_t* cr, const Sheet& sheet) {
    if (sheet.iv == 3) bottleVase(cr, sheet.p, sheet.w, sheet.h, sheet.lw);
    else if (sheet.iv == 4) glassVase(cr, sheet.p, sheet.w, sheet.h, sheet.lw);
    else formedVase(cr, sheet.p, sheet.w, sheet.h, sheet.lw, sheet.iv);
}

}  // namespace velmoria::assetgen::kit
