// The protocol game: the laboratory's glass, powders, burners, rack and shadows, and the
// far-away things of the bonus room (masks, statuettes, a box of shells).
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace velmoria::assetgen::kit {

namespace {

// A sea shell: a scallop's ribbed fan from its hinge at (x, y), opening upwards.
void scallop(cairo_t* cr, double x, double y, double r, uint32_t c, uint32_t dark, double lw) {
    constexpr int RIBS = 7;
    constexpr double FROM = 0.82, SPAN = 0.64;  // the fan's edge, in half turns from the right
    quad(cr, x - r * 0.3, y, x - r * 0.34, y - r * 0.22, x + r * 0.34, y - r * 0.22, x + r * 0.3, y);
    colour(cr, shade(c, 0.85));
    cairo_fill_preserve(cr);
    rim(cr, dark, lw * 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    for (int i = 0; i < RIBS; ++i) {
        const double a0 = PI * (FROM - i * SPAN / RIBS), a2 = a0 - PI * SPAN / RIBS;
        if (i == 0) cairo_line_to(cr, x + r * std::cos(a0), y - r * std::sin(a0));
        cairo_curve_to(cr, x + r * 1.1 * std::cos(a0 - 0.05), y - r * 1.1 * std::sin(a0 - 0.05),
                       x + r * 1.1 * std::cos(a2 + 0.05), y - r * 1.1 * std::sin(a2 + 0.05), x + r * std::cos(a2),
                       y - r * std::sin(a2));
    }
    cairo_close_path(cr);
    litFill(cr, c, y - r, y, 1.25, 0.9);
    rim(cr, dark, lw * 0.8);
    for (int i = 1; i < RIBS; ++i) {
        const double a = PI * (FROM - i * SPAN / RIBS);
        line(cr, x, y, x + r * 0.97 * std::cos(a), y - r * 0.97 * std::sin(a));
    }
    colour(cr, shade(c, 0.7));
    cairo_set_line_width(cr, std::max(0.7, lw * 0.45));
    cairo_stroke(cr);
}

// A snail shell seen from its side: a round whorl with its spiral and an opening.
void snailShell(cairo_t* cr, double x, double y, double r, uint32_t c, uint32_t dark, double lw) {
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    litFill(cr, c, y - r, y + r, 1.2, 0.85);
    rim(cr, dark, lw * 0.8);
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        const double a = i * 0.32, rr = r * (0.88 - i * 0.021);
        const double px = x + rr * std::cos(a), py = y + rr * std::sin(a);
        if (i == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    colour(cr, 0x8a4a24ffu);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.6));
    cairo_stroke(cr);
}

// A cone shell lying aslant: a pointed spire, brown bands across its pale body.
void coneShell(cairo_t* cr, double x, double y, double len, uint32_t c, uint32_t dark, double lw) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.6);
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, len * 0.5, 0);
        cairo_curve_to(cr, len * 0.2, -len * 0.26, -len * 0.3, -len * 0.26, -len * 0.5, -len * 0.08);
        cairo_line_to(cr, -len * 0.5, len * 0.08);
        cairo_curve_to(cr, -len * 0.3, len * 0.26, len * 0.2, len * 0.26, len * 0.5, 0);
        cairo_close_path(cr);
    };
    body();
    litFill(cr, c, -len * 0.26, len * 0.26, 1.2, 0.85);
    rim(cr, dark, lw * 0.8);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    for (double u : {-0.3, -0.1, 0.1, 0.3}) line(cr, len * u, -len * 0.3, len * (u + 0.05), len * 0.3);
    colour(cr, 0x9a5a2effu);
    cairo_set_line_width(cr, std::max(0.9, len * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace

// protocol: the laboratory's glass and burners, standing on the bottom edge.
void bottle(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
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
}

void flask(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const int iv = sheet.iv;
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
}

void powder(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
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
}

void burner(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const int iv = sheet.iv;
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
}

void rack(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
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
}

void shadow(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    colour(cr, p.dark);
    cairo_fill(cr);
}

void tribalMask(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double cx = w / 2, rx = std::min(w * 0.3, h * 0.22), top = h * 0.03, bottom = h * 0.97;
    auto face = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, top);
        cairo_curve_to(cr, cx + rx * 1.35, top, cx + rx * 1.2, h * 0.6, cx + rx * 0.35, bottom);
        cairo_line_to(cr, cx - rx * 0.35, bottom);
        cairo_curve_to(cr, cx - rx * 1.2, h * 0.6, cx - rx * 1.35, top, cx, top);
        cairo_close_path(cr);
    };
    face();
    litFill(cr, 0x7a4420ffu, top, bottom, 1.2, 0.75);
    rim(cr, p.dark, lw);
    // White and ochre stripes on the brow and the cheeks.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.2, lw * 0.9));
    for (int i = 0; i < 3; ++i) {
        const double y = h * (0.12 + i * 0.05);
        line(cr, cx - rx * (0.7 - i * 0.05), y, cx + rx * (0.7 - i * 0.05), y);
        colour(cr, i == 1 ? 0xe8b040ffu : 0xf4efe4ffu);
        cairo_stroke(cr);
    }
    for (int side : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
            const double y = h * (0.5 + i * 0.05);
            line(cr, cx + side * rx * 0.45, y, cx + side * rx * 0.8, y + h * 0.02);
        }
        colour(cr, 0xf4efe4ffu);
        cairo_stroke(cr);
        // Slit eyes under heavy lids.
        oval(cr, cx + side * rx * 0.45, h * 0.36, rx * 0.32, std::max(1.5, h * 0.035));
        colour(cr, 0xf4efe4ffu);
        cairo_fill(cr);
        line(cr, cx + side * rx * 0.2, h * 0.36, cx + side * rx * 0.72, h * 0.36);
        colour(cr, 0x1a0e06ffu);
        cairo_set_line_width(cr, std::max(1.0, lw * 0.7));
        cairo_stroke(cr);
        cairo_set_line_width(cr, std::max(1.2, lw * 0.9));
    }
    // The long nose and the open round mouth.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, h * 0.3);
    cairo_line_to(cr, cx + rx * 0.18, h * 0.6);
    cairo_line_to(cr, cx - rx * 0.18, h * 0.6);
    cairo_close_path(cr);
    colour(cr, 0x5a3016ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    oval(cr, cx, h * 0.76, rx * 0.28, h * 0.05);
    colour(cr, 0x1a0e06ffu);
    cairo_fill_preserve(cr);
    colour(cr, 0xd8473bffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
}

// A kabuki mask: a white face, the black hair at its brow, bold black brows sweeping up,
// red lines rising from the eyes to the temples and down the cheeks, small red lips.
void kabukiMask(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double cx = w / 2, rx = std::min(w * 0.42, h * 0.34), top = h * 0.04, bottom = h * 0.96;
    auto face = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, top);
        cairo_curve_to(cr, cx + rx * 1.32, top, cx + rx * 1.2, bottom - h * 0.06, cx, bottom);
        cairo_curve_to(cr, cx - rx * 1.2, bottom - h * 0.06, cx - rx * 1.32, top, cx, top);
        cairo_close_path(cr);
    };
    face();
    litFill(cr, 0xfbf8f2ffu, top, bottom, 1.0, 0.9);
    cairo_save(cr);
    cairo_clip(cr);
    // The black hair over the brow, parted in a peak.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h * 0.2);
    cairo_curve_to(cr, cx + rx * 0.6, h * 0.14, cx + rx * 0.2, h * 0.16, cx, h * 0.24);
    cairo_curve_to(cr, cx - rx * 0.2, h * 0.16, cx - rx * 0.6, h * 0.14, 0, h * 0.2);
    cairo_close_path(cr);
    colour(cr, 0x141414ffu);
    cairo_fill(cr);
    const uint32_t red = 0xd6202aff;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        // Red lines: from the eye's outer corner up to the temple, and from beside the
        // nose down the cheek.
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * rx * 0.2, h * 0.43);
        cairo_curve_to(cr, cx + side * rx * 0.6, h * 0.45, cx + side * rx * 0.85, h * 0.4, cx + side * rx * 1.05, h * 0.26);
        colour(cr, red);
        cairo_set_line_width(cr, std::max(2.4, h * 0.07));
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * rx * 0.3, h * 0.56);
        cairo_curve_to(cr, cx + side * rx * 0.7, h * 0.6, cx + side * rx * 0.85, h * 0.7, cx + side * rx * 0.8, h * 0.82);
        cairo_set_line_width(cr, std::max(2.0, h * 0.05));
        cairo_stroke(cr);
        // The bold brow, rising outwards.
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * rx * 0.12, h * 0.34);
        cairo_curve_to(cr, cx + side * rx * 0.4, h * 0.32, cx + side * rx * 0.7, h * 0.28, cx + side * rx * 0.85, h * 0.2);
        colour(cr, 0x141414ffu);
        cairo_set_line_width(cr, std::max(2.0, h * 0.05));
        cairo_stroke(cr);
        // The eye: a white almond in a black line, its black pupil.
        cairo_new_path(cr);
        const double ex = cx + side * rx * 0.42, ey = h * 0.41, ew = rx * 0.26;
        cairo_move_to(cr, ex - ew, ey);
        cairo_curve_to(cr, ex - ew * 0.4, ey - h * 0.045, ex + ew * 0.4, ey - h * 0.05, ex + ew, ey - h * 0.02 * side * 0);
        cairo_curve_to(cr, ex + ew * 0.4, ey + h * 0.03, ex - ew * 0.4, ey + h * 0.03, ex - ew, ey);
        cairo_close_path(cr);
        colour(cr, 0xffffffffu);
        cairo_fill_preserve(cr);
        colour(cr, 0x141414ffu);
        cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
        cairo_stroke(cr);
        cairo_arc(cr, ex, ey - h * 0.008, std::max(1.0, h * 0.018), 0, 2 * PI);
        cairo_fill(cr);
    }
    // The nose's line and the small red lips, turned down.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx * 0.08, h * 0.6);
    cairo_curve_to(cr, cx - rx * 0.02, h * 0.62, cx + rx * 0.02, h * 0.62, cx + rx * 0.08, h * 0.6);
    colour(cr, 0x141414ffu, 0.7);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.5));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx * 0.3, h * 0.76);
    cairo_curve_to(cr, cx - rx * 0.1, h * 0.7, cx + rx * 0.1, h * 0.7, cx + rx * 0.3, h * 0.76);
    cairo_curve_to(cr, cx + rx * 0.1, h * 0.74, cx - rx * 0.1, h * 0.74, cx - rx * 0.3, h * 0.76);
    cairo_close_path(cr);
    colour(cr, red);
    cairo_fill_preserve(cr);
    colour(cr, 0x141414ffu);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
    cairo_stroke(cr);
    cairo_restore(cr);
    face();
    rim(cr, p.dark, lw);
}

// An open wooden box heaped with sea shells over its rim.
void shellBox(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h);
    quad(cr, w * 0.14, h * 0.5, w * 0.86, h * 0.5, w * 0.95, h * 0.6, w * 0.05, h * 0.6);
    colour(cr, WOOD_DARK);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    snailShell(cr, w * 0.21, h * 0.42, s * 0.17, 0xf2e2c2ffu, p.dark, lw);
    coneShell(cr, w * 0.78, h * 0.38, s * 0.4, 0xf6e6dcffu, p.dark, lw);
    scallop(cr, w * 0.5, h * 0.62, s * 0.36, 0xf4956affu, p.dark, lw);
    cairo_rectangle(cr, w * 0.05, h * 0.6, w * 0.9, h * 0.36);
    litFill(cr, WOOD, h * 0.6, h * 0.96);
    rim(cr, p.dark, lw);
    line(cr, w * 0.05, h * 0.78, w * 0.95, h * 0.78);
    colour(cr, WOOD_DARK);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.6));
    cairo_stroke(cr);
}

// A statuette: an animal cast in one material (the palette's base), standing on a stepped
// plinth of the same stuff. Value 0 an elephant with its trunk raised, 1 a giraffe with
// its long neck and spots, 2 a lion with a full mane and a tufted tail; each faces left.
void statuette(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const int animal = sheet.iv;
    const double s = std::min(w, h);
    const uint32_t m = p.base, deep = mix(m, 0x000000ffu, 0.3), pale = mix(m, 0xffffffffu, 0.35);
    // The plinth: a block under a thinner slab.
    cairo_rectangle(cr, w * 0.14, h * 0.84, w * 0.72, h * 0.13);
    litFill(cr, deep, h * 0.84, h * 0.97);
    rim(cr, p.dark, lw);
    cairo_rectangle(cr, w * 0.08, h * 0.79, w * 0.84, h * 0.06);
    litFill(cr, m, h * 0.79, h * 0.85);
    rim(cr, p.dark, lw);
    const double ground = h * 0.79, leg = std::max(2.0, w * 0.085);
    // A leg as a thick stroke from the body down to the slab; the far legs in the deep shade.
    auto legs = [&](std::initializer_list<double> xs, double top, double width, bool far) {
        cairo_new_path(cr);
        for (double x : xs) line(cr, w * x, top, w * x, ground - width * 0.35);
        toyStroke(cr, far ? deep : m, p.dark, width);
    };
    auto eye = [&](double x, double y) {
        cairo_arc(cr, x, y, std::max(0.7, s * 0.02), 0, 2 * PI);
        colour(cr, p.dark);
        cairo_fill(cr);
    };
    if (animal == 0) {
        legs({0.44, 0.76}, h * 0.52, leg * 1.25, true);
        // The tail, the body, the near legs.
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.84, h * 0.42);
        cairo_curve_to(cr, w * 0.9, h * 0.48, w * 0.9, h * 0.56, w * 0.88, h * 0.62);
        toyStroke(cr, m, p.dark, std::max(2.0, s * 0.04));
        oval(cr, w * 0.6, h * 0.47, w * 0.26, h * 0.17);
        litFill(cr, m, h * 0.3, h * 0.64);
        rim(cr, p.dark, lw);
        legs({0.38, 0.68}, h * 0.56, leg * 1.3, false);
        // The trunk raised in a curl, the head, the big ear, a short tusk.
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.26, h * 0.42);
        cairo_curve_to(cr, w * 0.12, h * 0.44, w * 0.08, h * 0.3, w * 0.12, h * 0.18);
        cairo_curve_to(cr, w * 0.14, h * 0.13, w * 0.19, h * 0.14, w * 0.19, h * 0.19);
        toyStroke(cr, m, p.dark, std::max(3.0, s * 0.1));
        cairo_arc(cr, w * 0.31, h * 0.36, s * 0.15, 0, 2 * PI);
        litFill(cr, m, h * 0.22, h * 0.5);
        rim(cr, p.dark, lw);
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.36, h * 0.24);
        cairo_curve_to(cr, w * 0.56, h * 0.2, w * 0.58, h * 0.52, w * 0.4, h * 0.56);
        cairo_curve_to(cr, w * 0.36, h * 0.46, w * 0.34, h * 0.34, w * 0.36, h * 0.24);
        cairo_close_path(cr);
        litFill(cr, mix(m, deep, 0.5), h * 0.22, h * 0.56);
        rim(cr, p.dark, lw * 0.8);
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.24, h * 0.46);
        cairo_curve_to(cr, w * 0.2, h * 0.52, w * 0.16, h * 0.52, w * 0.13, h * 0.5);
        toyStroke(cr, pale, p.dark, std::max(2.0, s * 0.05));
        eye(w * 0.26, h * 0.33);
    } else if (animal == 1) {
        const double thin = std::max(2.0, w * 0.065);
        legs({0.5, 0.74}, h * 0.5, thin, true);
        // The tail with its tuft.
        cairo_new_path(cr);
        line(cr, w * 0.8, h * 0.4, w * 0.86, h * 0.6);
        toyStroke(cr, m, p.dark, std::max(1.8, s * 0.035));
        cairo_arc(cr, w * 0.86, h * 0.62, std::max(1.0, s * 0.03), 0, 2 * PI);
        colour(cr, deep);
        cairo_fill(cr);
        // The body, sloping down from the shoulders, and the long neck.
        auto body = [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, w * 0.42, h * 0.36);
            cairo_curve_to(cr, w * 0.56, h * 0.33, w * 0.76, h * 0.36, w * 0.82, h * 0.42);
            cairo_curve_to(cr, w * 0.84, h * 0.5, w * 0.74, h * 0.54, w * 0.6, h * 0.54);
            cairo_curve_to(cr, w * 0.48, h * 0.55, w * 0.4, h * 0.52, w * 0.4, h * 0.44);
            cairo_close_path(cr);
            cairo_move_to(cr, w * 0.4, h * 0.44);
            cairo_line_to(cr, w * 0.28, h * 0.14);
            cairo_line_to(cr, w * 0.37, h * 0.12);
            cairo_line_to(cr, w * 0.52, h * 0.4);
            cairo_close_path(cr);
        };
        // Outlined whole first, then filled over the line where the neck meets the body.
        body();
        litFill(cr, m, h * 0.1, h * 0.55);
        rim(cr, p.dark, lw);
        body();
        litFill(cr, m, h * 0.1, h * 0.55);
        cairo_new_path(cr);
        // The spots, carved a shade deeper.
        cairo_save(cr);
        body();
        cairo_clip(cr);
        for (const auto& [x, y] : {std::pair{0.5, 0.42}, std::pair{0.62, 0.4}, std::pair{0.74, 0.44}, std::pair{0.56, 0.5},
                                   std::pair{0.68, 0.5}, std::pair{0.42, 0.34}, std::pair{0.37, 0.24}})
            oval(cr, w * x, h * y, s * 0.04, s * 0.035);
        colour(cr, deep);
        cairo_fill(cr);
        cairo_restore(cr);
        legs({0.44, 0.68}, h * 0.5, thin, false);
        // The head with its muzzle to the left, the horns, the ear.
        cairo_save(cr);
        cairo_translate(cr, w * 0.28, h * 0.12);
        cairo_rotate(cr, 0.35);
        oval(cr, 0, 0, s * 0.13, s * 0.065);
        cairo_restore(cr);
        litFill(cr, m, h * 0.06, h * 0.18);
        rim(cr, p.dark, lw * 0.8);
        cairo_new_path(cr);
        line(cr, w * 0.32, h * 0.07, w * 0.31, h * 0.02);
        line(cr, w * 0.37, h * 0.08, w * 0.37, h * 0.03);
        toyStroke(cr, m, p.dark, std::max(1.8, s * 0.035));
        eye(w * 0.27, h * 0.1);
    } else {
        legs({0.46, 0.72}, h * 0.5, leg * 1.15, true);
        // The tail curling up to its tuft.
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.84, h * 0.46);
        cairo_curve_to(cr, w * 0.96, h * 0.44, w * 0.94, h * 0.3, w * 0.9, h * 0.26);
        toyStroke(cr, m, p.dark, std::max(2.0, s * 0.045));
        cairo_arc(cr, w * 0.9, h * 0.25, s * 0.05, 0, 2 * PI);
        litFill(cr, deep, h * 0.2, h * 0.3);
        rim(cr, p.dark, lw * 0.7);
        roundRect(cr, w * 0.34, h * 0.38, w * 0.52, h * 0.2, h * 0.09);
        litFill(cr, m, h * 0.38, h * 0.58);
        rim(cr, p.dark, lw);
        legs({0.4, 0.66}, h * 0.54, leg * 1.2, false);
        // The mane: round locks in a ring about the head, the face inside it.
        const double mx = w * 0.3, my = h * 0.36, mr = s * 0.22;
        auto mane = [&] {
            cairo_new_path(cr);
            constexpr int LOCKS = 9;
            for (int i = 0; i < LOCKS; ++i) {
                const double a = i * 2 * PI / LOCKS;
                cairo_new_sub_path(cr);
                cairo_arc(cr, mx + mr * 0.72 * std::cos(a), my + mr * 0.72 * std::sin(a), mr * 0.36, 0, 2 * PI);
            }
            cairo_new_sub_path(cr);
            cairo_arc(cr, mx, my, mr * 0.8, 0, 2 * PI);
        };
        // Its outline stroked round the whole first, then the locks filled over the inner lines.
        mane();
        rim(cr, p.dark, lw * 2);
        mane();
        litFill(cr, deep, my - mr, my + mr, 1.3, 0.9);
        cairo_new_path(cr);
        cairo_arc(cr, mx - s * 0.02, my + s * 0.02, mr * 0.56, 0, 2 * PI);
        litFill(cr, pale, my - mr * 0.5, my + mr * 0.6);
        rim(cr, p.dark, lw * 0.7);
        eye(mx - s * 0.07, my - s * 0.02);
        eye(mx + s * 0.03, my - s * 0.02);
        cairo_new_path(cr);
        cairo_move_to(cr, mx - s * 0.05, my + s * 0.04);
        cairo_line_to(cr, mx + s * 0.01, my + s * 0.04);
        cairo_line_to(cr, mx - s * 0.02, my + s * 0.08);
        cairo_close_path(cr);
        colour(cr, p.dark);
        cairo_fill(cr);
    }
}

}  // namespace velmoria::assetgen::kit
