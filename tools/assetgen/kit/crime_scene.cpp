// The crime scene's things: what a child finds in its rooms and gardens, each drawn as
// itself (a pillow, glass shards, floorboards, a tap, a marble, a typewriter, a kennel...).
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace velmoria::assetgen::kit {

namespace {

// One ring of a chain, an oval seen flat (`edge` false) or edge on.
void chainLink(cairo_t* cr, double x, double y, double angle, double len, bool edge, uint32_t dark) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    if (edge) line(cr, -len * 0.5, 0, len * 0.5, 0);
    else oval(cr, 0, 0, len * 0.5, len * 0.32);
    cairo_restore(cr);
    toyStroke(cr, 0xb8c0c8ffu, dark, edge ? std::max(3.6, len * 0.4) : std::max(3.4, len * 0.26));
}

}  // namespace

void pillow(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double x0 = w * 0.06, x1 = w * 0.94, y0 = h * 0.2, y1 = h * 0.82, mx = w / 2, my = (y0 + y1) / 2;
    const double in = std::min(w, h) * 0.07;
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, mx - w * 0.15, y0 + in, mx + w * 0.15, y0 + in, x1, y0);
        cairo_curve_to(cr, x1 - in, my - h * 0.12, x1 - in, my + h * 0.12, x1, y1);
        cairo_curve_to(cr, mx + w * 0.15, y1 - in, mx - w * 0.15, y1 - in, x0, y1);
        cairo_curve_to(cr, x0 + in, my + h * 0.12, x0 + in, my - h * 0.12, x0, y0);
        cairo_close_path(cr);
    };
    // Value 0 white linen, 1 cloth of the palette's base (a pillow beside white paper).
    const uint32_t cloth = sheet.iv == 1 ? p.base : 0xeef2fbffu;
    body();
    litFill(cr, cloth, y0, y1, 1.1, 0.8);
    rim(cr, p.dark, lw);
    // A soft dent in the middle and creases towards the corners.
    oval(cr, mx, my, w * 0.22, h * 0.12);
    if (sheet.iv == 1)
        colour(cr, shade(cloth, 0.85), 0.8);
    else
        colour(cr, 0xc9d3e8ffu, 0.8);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.5));
    colour(cr, p.dark, 0.45);
    line(cr, x0 + w * 0.07, y0 + h * 0.07, mx - w * 0.2, my - h * 0.08);
    line(cr, x1 - w * 0.07, y1 - h * 0.07, mx + w * 0.2, my + h * 0.08);
    cairo_stroke(cr);
    // The seam along the edge.
    cairo_save(cr);
    const double sx = (w * 0.5 - w * 0.08) / (w * 0.5), sy = ((y1 - y0) / 2 - h * 0.07) / ((y1 - y0) / 2);
    cairo_translate(cr, mx, my);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -mx, -my);
    body();
    cairo_restore(cr);
    const double dash[] = {std::max(2.0, lw * 1.2), std::max(1.5, lw)};
    cairo_set_dash(cr, dash, 2, 0);
    colour(cr, 0x6f86c0ffu);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.5));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void shards(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    // Jagged pieces of clear glass, lying scattered; the biggest still shows the glass's foot.
    struct Piece {
        double pts[8];
    };
    const Piece pieces[] = {{{0.08, 0.55, 0.38, 0.3, 0.46, 0.62, 0.2, 0.8}},
                            {{0.5, 0.2, 0.7, 0.08, 0.8, 0.36, 0.58, 0.44}},
                            {{0.56, 0.62, 0.9, 0.52, 0.86, 0.86, 0.66, 0.8}},
                            {{0.26, 0.86, 0.42, 0.76, 0.5, 0.94, 0.34, 0.96}},
                            {{0.14, 0.14, 0.3, 0.1, 0.32, 0.24, 0.18, 0.28}}};
    for (const Piece& piece : pieces) {
        cairo_new_path(cr);
        for (int i = 0; i < 4; ++i) {
            const double x = piece.pts[i * 2] * w, y = piece.pts[i * 2 + 1] * h;
            if (i == 0) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        colour(cr, 0xbfe4f2ffu, 0.9);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.8);
        // A glint across each.
        const double gx = (piece.pts[0] * 0.6 + piece.pts[4] * 0.4) * w, gy = (piece.pts[1] * 0.6 + piece.pts[5] * 0.4) * h;
        line(cr, piece.pts[0] * w * 0.8 + gx * 0.2, piece.pts[1] * h * 0.8 + gy * 0.2, gx, gy);
        colour(cr, 0xffffffffu, 0.95);
        cairo_set_line_width(cr, std::max(1.0, lw * 0.7));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void planks(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    // Four boards running away from the eye, narrower at the back.
    const double top = h * 0.18, bottom = h * 0.94, backL = w * 0.22, backR = w * 0.78, frontL = w * 0.02, frontR = w * 0.98;
    for (int i = 0; i < 4; ++i) {
        const double a = i / 4.0, b = (i + 1) / 4.0;
        cairo_new_path(cr);
        cairo_move_to(cr, backL + (backR - backL) * a, top);
        cairo_line_to(cr, backL + (backR - backL) * b, top);
        cairo_line_to(cr, frontL + (frontR - frontL) * b, bottom);
        cairo_line_to(cr, frontL + (frontR - frontL) * a, bottom);
        cairo_close_path(cr);
        litFill(cr, i % 2 ? 0xa46f3dffu : 0xbc8650ffu, top, bottom, 0.9, 1.1);
        rim(cr, p.dark, lw);
        // The grain and two nails near the front.
        const double m = (a + b) / 2;
        line(cr, backL + (backR - backL) * (m - 0.04), top + (bottom - top) * 0.2, frontL + (frontR - frontL) * (m - 0.05),
             top + (bottom - top) * 0.7);
        colour(cr, WOOD_DARK, 0.6);
        cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
        cairo_stroke(cr);
        for (double t : {0.12, 0.85}) {
            const double y = top + (bottom - top) * t;
            const double l = backL + (frontL - backL) * t, r = backR + (frontR - backR) * t;
            cairo_arc(cr, l + (r - l) * m, y, std::max(1.0, lw * 0.55), 0, 2 * PI);
            colour(cr, p.dark);
            cairo_fill(cr);
        }
    }
    // The creak: little strokes over the second board.
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.3 + i * 0.1), y = h * 0.12 - (i == 1 ? h * 0.04 : 0);
        line(cr, x - w * 0.03, y, x + w * 0.03, y - h * 0.07);
    }
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void tap(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h);
    // The wall plate at the right, the pipe out of it, the spout bending down.
    roundRect(cr, w * 0.82, h * 0.16, w * 0.14, h * 0.36, s * 0.03);
    litFill(cr, STEEL, h * 0.16, h * 0.52);
    rim(cr, p.dark, lw);
    const double pipe = std::max(4.0, s * 0.15);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.84, h * 0.36);
    cairo_line_to(cr, w * 0.36, h * 0.36);
    cairo_curve_to(cr, w * 0.26, h * 0.36, w * 0.22, h * 0.4, w * 0.22, h * 0.5);
    cairo_line_to(cr, w * 0.22, h * 0.56);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    colour(cr, p.dark);
    cairo_set_line_width(cr, pipe);
    cairo_stroke_preserve(cr);
    colour(cr, STEEL);
    cairo_set_line_width(cr, pipe - 2.4);
    cairo_stroke_preserve(cr);
    colour(cr, 0xffffffffu, 0.6);
    cairo_set_line_width(cr, pipe * 0.2);
    cairo_stroke(cr);
    // The handle on top: a stem and a cross head.
    cairo_new_path(cr);
    line(cr, w * 0.56, h * 0.3, w * 0.56, h * 0.16);
    line(cr, w * 0.42, h * 0.12, w * 0.7, h * 0.12);
    toyStroke(cr, 0xd83a30ffu, p.dark, std::max(3.0, s * 0.08));
    // A drop falling from the spout.
    const double dx = w * 0.22, dy = h * 0.78, dr = s * 0.08;
    cairo_new_path(cr);
    cairo_move_to(cr, dx, dy - dr * 2.2);
    cairo_curve_to(cr, dx + dr * 0.4, dy - dr, dx + dr, dy - dr * 0.4, dx + dr, dy);
    cairo_arc(cr, dx, dy, dr, 0, PI);
    cairo_curve_to(cr, dx - dr, dy - dr * 0.4, dx - dr * 0.4, dy - dr, dx, dy - dr * 2.2);
    cairo_close_path(cr);
    colour(cr, 0x3d8fd6ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
}

// A glass marble, small on the floor: clear tinted glass, darker at its edge, a twisted
// ribbon of the palette's accent (a red thread along it, a white one across) deep
// inside, the window's glint at the top left, and the light it gathers glowing low on
// the far side and in its shadow. The ribbon stays clear of the edge: no ball's panels.
void marble(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = std::max(1.0, sheet.lw * 0.7);
    const double r = std::min(w, h) * 0.23, cx = w / 2, cy = h - lw - r - h * 0.05;
    // Its shadow, and in it the light the glass gathers.
    oval(cr, cx + r * 0.3, h - lw - h * 0.05, r * 1.05, std::max(1.0, h * 0.045));
    colour(cr, 0x000000ffu, 0.25);
    cairo_fill(cr);
    oval(cr, cx + r * 0.45, h - lw - h * 0.05, r * 0.35, std::max(0.6, h * 0.018));
    colour(cr, 0xfff4c0ffu, 0.7);
    cairo_fill(cr);
    // The glass: pale in the middle, deeper towards its edge.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.25, r * 0.05, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.86, 0.97, 0.97, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.55, 0.85, 0.86, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.55, 0.62, 0.95);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A ribbon: a tapered twist through the middle, turned by `angle`.
    auto ribbon = [&](double angle, double len, double bend, double thick) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        cairo_scale(cr, r, r);
        cairo_new_path(cr);
        cairo_move_to(cr, -len, 0);
        cairo_curve_to(cr, -len * 0.35, -bend - thick, len * 0.35, bend - thick, len, 0);
        cairo_curve_to(cr, len * 0.35, bend + thick, -len * 0.35, -bend + thick, -len, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
    ribbon(-0.55, 0.58, 0.5, 0.22);
    stopsFill(cr, cairo_pattern_create_linear(cx - r * 0.6, cy, cx + r * 0.6, cy),
              {{0, shade(p.accent, 0.75)}, {0.5, shade(p.accent, 1.2)}, {1, shade(p.accent, 0.75)}});
    cairo_new_path(cr);
    ribbon(-0.55, 0.5, 0.5, 0.05);
    colour(cr, 0xd8402affu, 0.9);
    cairo_fill(cr);
    ribbon(0.9, 0.45, -0.35, 0.06);
    colour(cr, 0xffffffffu, 0.85);
    cairo_fill(cr);
    // A veil of the glass over the ribbon's far end, the light gathered low on the right.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    g = cairo_pattern_create_radial(cx + r * 0.45, cy + r * 0.5, 0, cx + r * 0.45, cy + r * 0.5, r * 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.85, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    rim(cr, p.dark, lw);
    // The glint: a bright curved window at the top left, and a dot beside it.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.42, cy - r * 0.45);
    cairo_rotate(cr, -0.75);
    cairo_scale(cr, r * 0.26, r * 0.13);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    colour(cr, 0xffffffffu, 0.95);
    cairo_fill(cr);
    cairo_arc(cr, cx - r * 0.08, cy - r * 0.66, std::max(0.6, r * 0.07), 0, 2 * PI);
    colour(cr, 0xffffffffu, 0.9);
    cairo_fill(cr);
}

void rockingChair(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double thick = std::max(3.0, std::min(w, h) * 0.07);
    // The rockers: one long curve under the legs.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.04, h * 0.8);
    cairo_curve_to(cr, w * 0.3, h * 1.0 - lw * 2, w * 0.7, h * 1.0 - lw * 2, w * 0.96, h * 0.78);
    toyStroke(cr, WOOD_DARK, p.dark, thick * 1.2);
    // The legs down to the rockers, the seat, the tall back with its slats, the arm.
    cairo_new_path(cr);
    line(cr, w * 0.3, h * 0.58, w * 0.26, h * 0.9);
    line(cr, w * 0.72, h * 0.58, w * 0.74, h * 0.9);
    line(cr, w * 0.26, h * 0.6, w * 0.18, h * 0.04);
    toyStroke(cr, WOOD, p.dark, thick);
    cairo_new_path(cr);
    line(cr, w * 0.18, h * 0.04, w * 0.26, h * 0.08);
    toyStroke(cr, WOOD, p.dark, thick);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        const double t = 0.2 + i * 0.12;
        line(cr, w * (0.19 + t * 0.1), h * (0.04 + t), w * (0.22 + t * 0.1), h * (0.04 + t));
    }
    roundRect(cr, w * 0.24, h * 0.52, w * 0.54, h * 0.08, thick * 0.3);
    litFill(cr, WOOD, h * 0.52, h * 0.6);
    rim(cr, p.dark, lw);
    // A cushion on the back.
    roundRect(cr, w * 0.21, h * 0.14, w * 0.09, h * 0.36, thick * 0.4);
    colour(cr, 0xc0392bffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.22, h * 0.34);
    cairo_line_to(cr, w * 0.68, h * 0.36);
    cairo_line_to(cr, w * 0.7, h * 0.56);
    toyStroke(cr, WOOD, p.dark, thick * 0.8);
}

void gramophone(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const uint32_t brass = 0xe0a83cffu;
    // The box at the bottom, the record on it.
    roundRect(cr, w * 0.08, h * 0.7, w * 0.6, h * 0.26, std::min(w, h) * 0.03);
    litFill(cr, 0x8a5a2effu, h * 0.7, h * 0.96);
    rim(cr, p.dark, lw);
    roundRect(cr, w * 0.14, h * 0.76, w * 0.48, h * 0.14, std::min(w, h) * 0.02);
    colour(cr, WOOD_DARK);
    cairo_fill(cr);
    oval(cr, w * 0.38, h * 0.7, w * 0.26, h * 0.05);
    colour(cr, 0x202020ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    oval(cr, w * 0.38, h * 0.7, w * 0.07, h * 0.015);
    colour(cr, 0xd83a30ffu);
    cairo_fill(cr);
    // The crank at the side.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.68, h * 0.82);
    cairo_line_to(cr, w * 0.8, h * 0.82);
    cairo_line_to(cr, w * 0.8, h * 0.9);
    toyStroke(cr, STEEL, p.dark, std::max(2.0, lw * 1.3));
    // The tone arm rising to the horn's neck.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.5, h * 0.69);
    cairo_curve_to(cr, w * 0.56, h * 0.6, w * 0.56, h * 0.58, w * 0.52, h * 0.52);
    toyStroke(cr, brass, p.dark, std::max(3.0, std::min(w, h) * 0.06));
    // The horn: a cone from its narrow neck flaring out to a wide mouth at the top right.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.48, h * 0.54);
    cairo_curve_to(cr, w * 0.5, h * 0.4, w * 0.58, h * 0.3, w * 0.62, h * 0.04);
    cairo_curve_to(cr, w * 0.8, h * 0.04, w * 0.96, h * 0.2, w * 0.97, h * 0.4);
    cairo_curve_to(cr, w * 0.8, h * 0.42, w * 0.64, h * 0.48, w * 0.56, h * 0.56);
    cairo_close_path(cr);
    litFill(cr, brass, 0, h * 0.56, 1.3, 0.75);
    rim(cr, p.dark, lw);
    // The mouth's dark inside, seen aslant.
    cairo_save(cr);
    cairo_translate(cr, w * 0.795, h * 0.22);
    cairo_rotate(cr, 0.78);
    cairo_scale(cr, std::max(1.0, w * 0.2), std::max(1.0, h * 0.07));
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    colour(cr, 0x5a3a10ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    // Seams of the horn's petals.
    for (double t : {0.35, 0.65}) {
        cairo_move_to(cr, w * (0.51 + 0.04 * t), h * 0.53);
        cairo_line_to(cr, w * (0.62 + 0.35 * t), h * (0.04 + 0.36 * t));
    }
    colour(cr, p.dark, 0.5);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
    cairo_stroke(cr);
}

void shovel(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    // An upright spade, its blade driven into a heap of dug earth that fills the foot of
    // the picture.
    const double s = std::min(w, h), cx = w * 0.5;
    const double shaft = std::max(4.0, s * 0.11);
    const uint32_t earth = 0x7a5230ffu, earthDark = 0x4e3219ffu, stone = 0x9a9a92ffu;
    // A mound of earth from `edge` to 1 - `edge` across, rising to `top` in the middle.
    auto mound = [&](double edge, double top, double lit) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * edge, h - lw);
        cairo_curve_to(cr, w * (edge + 0.05), h * (top + 0.12), w * 0.28, h * top, cx, h * top);
        cairo_curve_to(cr, w * 0.72, h * top, w * (0.95 - edge), h * (top + 0.12), w * (1 - edge), h - lw);
        cairo_close_path(cr);
        litFill(cr, earth, h * top, h, lit, 0.72);
        rim(cr, p.dark, lw);
    };
    // The heap behind the blade.
    mound(0.01, 0.54, 1.15);
    // The wooden shaft from the D-grip down into the blade's socket.
    cairo_new_path(cr);
    line(cr, cx, h * 0.17, cx, h * 0.45);
    toyStroke(cr, WOOD, p.dark, shaft);
    // The D-grip: a loop of wood round a crossbar.
    const double gw = s * 0.3, gt = h * 0.03, gb = h * 0.18;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - shaft * 0.3, gb);
    cairo_curve_to(cr, cx - gw * 0.5, gb - h * 0.03, cx - gw * 0.55, gt + h * 0.01, cx - gw * 0.4, gt);
    cairo_line_to(cr, cx + gw * 0.4, gt);
    cairo_curve_to(cr, cx + gw * 0.55, gt + h * 0.01, cx + gw * 0.5, gb - h * 0.03, cx + shaft * 0.3, gb);
    toyStroke(cr, WOOD, p.dark, shaft * 0.75);
    // The steel blade: a socket narrowing onto the shaft, the shoulders its treads, the
    // sides tapering to a rounded point hidden in the earth.
    const double bw = s * 0.5, top = h * 0.46, bottom = h * 0.92;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - shaft * 0.6, h * 0.36);
    cairo_line_to(cr, cx + shaft * 0.6, h * 0.36);
    cairo_curve_to(cr, cx + shaft * 0.8, top - h * 0.04, cx + bw * 0.3, top, cx + bw * 0.5, top);
    cairo_curve_to(cr, cx + bw * 0.48, top + h * 0.2, cx + bw * 0.4, bottom - h * 0.06, cx, bottom);
    cairo_curve_to(cr, cx - bw * 0.4, bottom - h * 0.06, cx - bw * 0.48, top + h * 0.2, cx - bw * 0.5, top);
    cairo_curve_to(cr, cx - bw * 0.3, top, cx - shaft * 0.8, top - h * 0.04, cx - shaft * 0.6, h * 0.36);
    cairo_close_path(cr);
    blendFill(cr, cairo_pattern_create_linear(cx - bw * 0.5, 0, cx + bw * 0.5, 0), shade(STEEL, 1.4), shade(STEEL, 0.65));
    rim(cr, p.dark, lw);
    // A shine down the blade and the socket's rivet.
    cairo_new_path(cr);
    line(cr, cx - bw * 0.22, top + h * 0.05, cx - bw * 0.16, top + h * 0.2);
    colour(cr, 0xffffffffu, 0.8);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.7));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, cx, h * 0.39, std::max(1.0, shaft * 0.2), 0, 2 * PI);
    colour(cr, p.dark);
    cairo_fill(cr);
    // The earth in front, burying the blade's lower part.
    mound(0.04, 0.72, 1.05);
    // Clods and stones in the earth.
    struct Clod {
        double x, y, r;
        uint32_t c;
    };
    const Clod clods[] = {{0.24, 0.87, 0.045, earthDark}, {0.42, 0.91, 0.03, stone}, {0.66, 0.86, 0.05, earthDark},
                          {0.8, 0.92, 0.03, stone},       {0.2, 0.7, 0.035, earthDark}, {0.8, 0.7, 0.03, earthDark}};
    for (const Clod& c : clods) {
        oval(cr, w * c.x, h * c.y, s * c.r * 1.2, s * c.r);
        colour(cr, c.c);
        cairo_fill(cr);
    }
}

void howlingDog(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    // At night under a full moon: a brown dog sitting, its head thrown back, its muzzle up
    // and its mouth open in a howl; a collar and a floppy ear make it a dog, not a wolf.
    const double s = std::min(w, h), cx = w / 2, cy = h / 2, R = s * 0.49;
    cairo_arc(cr, cx, cy, R, 0, 2 * PI);
    blendFill(cr, cairo_pattern_create_linear(0, cy - R, 0, cy + R), rgb(0x121a40ffu), rgb(0x2e4280ffu));
    rim(cr, p.dark, lw);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, R - lw / 2, 0, 2 * PI);
    cairo_clip(cr);
    // The moon at the top right, where the muzzle points, and stars.
    cairo_arc(cr, w * 0.76, h * 0.3, s * 0.13, 0, 2 * PI);
    colour(cr, 0xfbeaa0ffu);
    cairo_fill(cr);
    cairo_arc(cr, w * 0.72, h * 0.27, s * 0.03, 0, 2 * PI);
    cairo_arc(cr, w * 0.8, h * 0.35, s * 0.02, 0, 2 * PI);
    colour(cr, 0xe6d088ffu);
    cairo_fill(cr);
    for (const auto& [x, y] : {std::pair{0.22, 0.3}, std::pair{0.3, 0.14}, std::pair{0.84, 0.56}, std::pair{0.88, 0.7}}) {
        starPath(cr, w * x, h * y, s * 0.025);
        colour(cr, 0xffffffffu);
        cairo_fill(cr);
    }
    // The grass it sits on.
    cairo_rectangle(cr, 0, h * 0.86, w, h * 0.2);
    colour(cr, 0x2e5a2effu);
    cairo_fill(cr);
    cairo_restore(cr);
    const uint32_t coat = 0xc88a4affu, pale = 0xf3e3c6ffu, ear = 0x6b3f1effu;
    // The tail on the ground behind it.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.3, h * 0.86);
    cairo_curve_to(cr, w * 0.2, h * 0.88, w * 0.12, h * 0.84, w * 0.12, h * 0.74);
    toyStroke(cr, coat, p.dark, std::max(3.0, s * 0.07));
    // The body: the haunch at the back, the back rising to the neck, the chest down to
    // the front paws.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.24, h * 0.88);
    cairo_curve_to(cr, w * 0.14, h * 0.78, w * 0.2, h * 0.6, w * 0.3, h * 0.54);
    cairo_curve_to(cr, w * 0.36, h * 0.48, w * 0.34, h * 0.4, w * 0.34, h * 0.32);
    cairo_line_to(cr, w * 0.52, h * 0.34);
    cairo_curve_to(cr, w * 0.54, h * 0.44, w * 0.62, h * 0.5, w * 0.62, h * 0.62);
    cairo_line_to(cr, w * 0.64, h * 0.86);
    cairo_line_to(cr, w * 0.68, h * 0.9);
    cairo_line_to(cr, w * 0.24, h * 0.9);
    cairo_close_path(cr);
    litFill(cr, coat, h * 0.3, h * 0.9, 1.15, 0.85);
    rim(cr, p.dark, lw);
    // A pale chest, the front leg's line, the haunch and the paws.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.5, h * 0.4);
    cairo_curve_to(cr, w * 0.54, h * 0.48, w * 0.6, h * 0.54, w * 0.6, h * 0.64);
    cairo_line_to(cr, w * 0.62, h * 0.87);
    cairo_line_to(cr, w * 0.54, h * 0.87);
    cairo_curve_to(cr, w * 0.54, h * 0.7, w * 0.5, h * 0.56, w * 0.44, h * 0.44);
    cairo_close_path(cr);
    colour(cr, pale);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.42, h * 0.88);
    cairo_curve_to(cr, w * 0.48, h * 0.78, w * 0.46, h * 0.64, w * 0.34, h * 0.62);
    colour(cr, p.dark, 0.7);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.6));
    cairo_stroke(cr);
    for (const double x : {0.34, 0.62}) {
        oval(cr, w * x, h * 0.89, s * 0.06, s * 0.03);
        colour(cr, pale);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.6);
    }
    // The head thrown back: the skull, and the muzzle pointing up at the moon with its
    // jaw dropped open.
    cairo_save(cr);
    cairo_translate(cr, w * 0.43, h * 0.31);
    cairo_rotate(cr, -PI * 0.32);
    const double r = s * 0.13;
    auto jaws = [&] {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, PI * 0.45, PI * 1.55);
        cairo_curve_to(cr, r * 0.9, -r * 1.05, r * 1.7, -r * 0.75, r * 2.2, -r * 0.5);
        cairo_curve_to(cr, r * 2.35, -r * 0.45, r * 2.35, -r * 0.05, r * 2.2, 0);
        cairo_line_to(cr, r * 1.0, r * 0.15);
        cairo_line_to(cr, r * 1.8, r * 0.8);
        cairo_curve_to(cr, r * 1.8, r * 0.95, r * 1.5, r * 1.0, r * 1.2, r * 0.95);
        cairo_curve_to(cr, r * 0.8, r * 1.0, r * 0.3, r * 1.0, 0, r);
        cairo_close_path(cr);
    };
    // The open mouth's inside first, the jaws over it.
    cairo_new_path(cr);
    cairo_move_to(cr, r * 2.2, 0);
    cairo_line_to(cr, r * 0.9, r * 0.1);
    cairo_line_to(cr, r * 1.8, r * 0.8);
    cairo_close_path(cr);
    colour(cr, 0x8a1f2affu);
    cairo_fill(cr);
    jaws();
    litFill(cr, coat, -r, r, 1.15, 0.9);
    rim(cr, p.dark, lw);
    // The pale muzzle, the nose at its tip, the eye shut tight in the howl.
    cairo_new_path(cr);
    cairo_move_to(cr, r * 1.2, -r * 0.7);
    cairo_curve_to(cr, r * 1.7, -r * 0.7, r * 2.05, -r * 0.55, r * 2.15, -r * 0.1);
    cairo_line_to(cr, r * 1.2, 0);
    cairo_close_path(cr);
    colour(cr, pale);
    cairo_fill(cr);
    cairo_arc(cr, r * 2.15, -r * 0.35, std::max(1.5, r * 0.22), 0, 2 * PI);
    colour(cr, 0x1e1e1effu);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, r * 0.45, -r * 0.35, r * 0.22, PI * 0.15, PI * 0.85);
    colour(cr, 0x1e1e1effu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The floppy ear hanging from the back of the head.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.36, h * 0.2);
    cairo_curve_to(cr, w * 0.28, h * 0.22, w * 0.24, h * 0.34, w * 0.28, h * 0.44);
    cairo_curve_to(cr, w * 0.34, h * 0.46, w * 0.38, h * 0.36, w * 0.42, h * 0.26);
    cairo_close_path(cr);
    colour(cr, ear);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    // The red collar round the neck, its tag.
    cairo_new_path(cr);
    line(cr, w * 0.34, h * 0.42, w * 0.54, h * 0.45);
    toyStroke(cr, 0xd83a30ffu, p.dark, std::max(3.0, s * 0.065));
    cairo_arc(cr, w * 0.47, h * 0.49, std::max(1.5, s * 0.028), 0, 2 * PI);
    colour(cr, 0xf2c230ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.4);
}

void rubberDuck(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    // A yellow bath duck floating on a little water, its orange beak to the right.
    const double s = std::min(w, h);
    const uint32_t yellow = 0xffd21fffu;
    oval(cr, w * 0.5, h * 0.9, w * 0.48, h * 0.09);
    colour(cr, 0x7ec8f0ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    // The body with its tail tipped up at the back.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.1, h * 0.48);
    cairo_curve_to(cr, w * 0.2, h * 0.54, w * 0.3, h * 0.56, w * 0.42, h * 0.54);
    cairo_curve_to(cr, w * 0.7, h * 0.5, w * 0.9, h * 0.56, w * 0.88, h * 0.72);
    cairo_curve_to(cr, w * 0.86, h * 0.9, w * 0.3, h * 0.94, w * 0.16, h * 0.82);
    cairo_curve_to(cr, w * 0.06, h * 0.72, w * 0.06, h * 0.56, w * 0.1, h * 0.48);
    cairo_close_path(cr);
    litFill(cr, yellow, h * 0.48, h * 0.92, 1.1, 0.8);
    rim(cr, p.dark, lw);
    // The wing.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.32, h * 0.66);
    cairo_curve_to(cr, w * 0.42, h * 0.82, w * 0.62, h * 0.8, w * 0.68, h * 0.68);
    colour(cr, 0xd9a400ffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The beak, then the round head over its root, the eye and its glint.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.74, h * 0.3);
    cairo_curve_to(cr, w * 0.86, h * 0.26, w * 0.98, h * 0.3, w * 0.96, h * 0.36);
    cairo_curve_to(cr, w * 0.94, h * 0.42, w * 0.84, h * 0.44, w * 0.72, h * 0.42);
    cairo_close_path(cr);
    colour(cr, 0xf57c00ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    cairo_arc(cr, w * 0.6, h * 0.34, s * 0.2, 0, 2 * PI);
    litFill(cr, yellow, h * 0.14, h * 0.54, 1.15, 0.9);
    rim(cr, p.dark, lw);
    cairo_arc(cr, w * 0.66, h * 0.29, std::max(1.5, s * 0.04), 0, 2 * PI);
    colour(cr, 0x1e1e1effu);
    cairo_fill(cr);
    cairo_arc(cr, w * 0.672, h * 0.278, std::max(0.6, s * 0.012), 0, 2 * PI);
    colour(cr, 0xffffffffu);
    cairo_fill(cr);
}

void typewriter(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    // Seen from the front: a sheet standing in the roller, the carriage's lever, a cream
    // body (a tint shows on it) with three rows of round keys and the space bar.
    const double s = std::min(w, h);
    roundRect(cr, w * 0.28, h * 0.04, w * 0.44, h * 0.34, s * 0.01);
    colour(cr, 0xffffffffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) line(cr, w * 0.34, h * (0.12 + i * 0.07), w * (i == 2 ? 0.54 : 0.66), h * (0.12 + i * 0.07));
    colour(cr, 0x5a6470ffu);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.45));
    cairo_stroke(cr);
    // The roller with its knobs, and the return lever at the left.
    roundRect(cr, w * 0.1, h * 0.32, w * 0.8, h * 0.1, h * 0.05);
    litFill(cr, 0x30343affu, h * 0.32, h * 0.42, 1.6, 0.9);
    rim(cr, p.dark, lw * 0.8);
    for (const double x : {0.04, 0.88}) {
        roundRect(cr, w * x, h * 0.31, w * 0.08, h * 0.12, s * 0.02);
        colour(cr, 0x30343affu);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.6);
    }
    cairo_new_path(cr);
    line(cr, w * 0.14, h * 0.3, w * 0.04, h * 0.18);
    toyStroke(cr, STEEL, p.dark, std::max(3.0, s * 0.06));
    // The body, wider at the foot.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.12, h * 0.42);
    cairo_line_to(cr, w * 0.88, h * 0.42);
    cairo_line_to(cr, w * 0.97, h * 0.94);
    cairo_line_to(cr, w * 0.03, h * 0.94);
    cairo_close_path(cr);
    litFill(cr, 0xeae2cfffu, h * 0.42, h * 0.94, 1.05, 0.8);
    rim(cr, p.dark, lw);
    // The keys: rows of round caps, the lower rows wider, then the space bar.
    const double kr = s * 0.045;
    for (int row = 0; row < 3; ++row) {
        const int n = 6 + row;
        const double y = h * (0.52 + row * 0.11), half = w * (0.3 + row * 0.04);
        for (int i = 0; i < n; ++i) {
            const double x = w / 2 - half + 2 * half * i / (n - 1);
            cairo_arc(cr, x, y, kr, 0, 2 * PI);
            colour(cr, 0x26292effu);
            cairo_fill_preserve(cr);
            colour(cr, 0xf4f4f4ffu);
            cairo_set_line_width(cr, std::max(0.6, lw * 0.35));
            cairo_stroke(cr);
        }
    }
    roundRect(cr, w * 0.3, h * 0.83, w * 0.4, h * 0.05, h * 0.02);
    colour(cr, 0x26292effu);
    cairo_fill(cr);
}

// A galvanised dustbin with its lid lifted off and held aslant above it: the ribbed
// body, a handle on each side, the lid's own handle on its dome.
void dustbin(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h), cx = w * 0.5, top = h * 0.4, bottom = h * 0.97;
    const double rt = s * 0.28, rb = s * 0.23;
    const uint32_t zinc = 0xb4bdc6ffu, handle = 0x7d8790ffu;
    // The side handles, half rings out of the body.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        if (side > 0) cairo_arc(cr, cx + rt * 0.98, top + h * 0.12, s * 0.06, -PI / 2, PI / 2);
        else cairo_arc_negative(cr, cx - rt * 0.98, top + h * 0.12, s * 0.06, -PI / 2, PI / 2);
        toyStroke(cr, handle, p.dark, std::max(2.5, s * 0.04));
    }
    // The body, narrowing to its foot.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rt, top);
    cairo_line_to(cr, cx - rb, bottom);
    cairo_line_to(cr, cx + rb, bottom);
    cairo_line_to(cr, cx + rt, top);
    cairo_close_path(cr);
    // Zinc lit from the left.
    stopsFill(cr, cairo_pattern_create_linear(cx - rt, 0, cx + rt, 0),
              {{0, Rgb{0.55, 0.6, 0.65, 1}}, {0.35, Rgb{0.86, 0.89, 0.92, 1}}, {1, Rgb{0.5, 0.55, 0.6, 1}}});
    rim(cr, p.dark, lw);
    // Its ribs.
    for (double t : {0.3, 0.62}) {
        const double y = top + (bottom - top) * t, r = rt + (rb - rt) * t;
        line(cr, cx - r, y, cx + r, y);
    }
    colour(cr, p.dark, 0.7);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.7));
    cairo_stroke(cr);
    // The open mouth, dark inside.
    oval(cr, cx, top, rt, std::max(2.0, h * 0.04));
    colour(cr, 0x2a2f34ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    // The lid, lifted and tilted above: a shallow dome on a flat rim, its handle on top.
    cairo_save(cr);
    cairo_translate(cr, cx + s * 0.08, h * 0.26);
    cairo_rotate(cr, -0.3);
    const double lr = rt * 1.12, dome = h * 0.15;
    cairo_new_path(cr);
    cairo_move_to(cr, -lr, 0);
    cairo_curve_to(cr, -lr * 0.8, -dome, lr * 0.8, -dome, lr, 0);
    cairo_close_path(cr);
    litFill(cr, zinc, -dome, 0, 1.35, 0.85);
    rim(cr, p.dark, lw * 0.8);
    oval(cr, 0, 0, lr, std::max(1.5, h * 0.03));
    colour(cr, 0x98a2abffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    // Rings round the dome and its handle.
    cairo_new_path(cr);
    cairo_move_to(cr, -lr * 0.62, -dome * 0.45);
    cairo_curve_to(cr, -lr * 0.3, -dome * 0.62, lr * 0.3, -dome * 0.62, lr * 0.62, -dome * 0.45);
    colour(cr, p.dark, 0.6);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -lr * 0.28, -dome * 0.74);
    cairo_curve_to(cr, -lr * 0.28, -dome * 1.45, lr * 0.28, -dome * 1.45, lr * 0.28, -dome * 0.74);
    toyStroke(cr, handle, p.dark, std::max(2.5, s * 0.045));
    cairo_restore(cr);
}

// Walking on gravel, seen from the side: two shoes under the trouser legs, one set down
// flat and one lifting off its heel, on a path of grey pebbles across the picture's foot.
void gravelWalk(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h), ground = h * 0.72;
    // The path: a band of pale gravel, its pebbles in rows (a fixed sequence, no draws).
    cairo_rectangle(cr, 0, ground, w, h - ground);
    colour(cr, 0xc9c2b4ffu);
    cairo_fill(cr);
    const int rows = 5;
    for (int row = 0; row < rows; ++row) {
        const double y = ground + (h - ground) * (row + 0.6) / rows, r = s * (0.018 + 0.006 * row);
        const int n = static_cast<int>(w / (r * 2.6)) + 1;
        for (int i = 0; i < n; ++i) {
            const int k = row * 31 + i * 17;
            const double x = (i + 0.5 * (row % 2) + 0.25 * ((k * 7) % 5) / 4.0) * r * 2.6;
            constexpr uint32_t stones[4] = {0x8e887effu, 0xa8a196ffu, 0x6f6a62ffu, 0xb9b2a6ffu};
            oval(cr, x, y, r * (1 + 0.15 * (k % 3)), r * 0.75);
            colour(cr, stones[k % 4]);
            cairo_fill_preserve(cr);
            colour(cr, p.dark, 0.35);
            cairo_set_line_width(cr, std::max(0.6, lw * 0.25));
            cairo_stroke(cr);
        }
    }
    cairo_new_path(cr);
    line(cr, 0, ground, w, ground);
    colour(cr, p.dark, 0.8);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.5));
    cairo_stroke(cr);
    // A shoe: its sole on the ground from heel to toe, the upper over it, the leg above.
    const uint32_t leather = 0x5a3a22ffu, cloth = 0x3d5a8cffu;
    auto foot = [&](double heelX, double angle) {
        cairo_save(cr);
        cairo_translate(cr, heelX, ground);
        cairo_rotate(cr, angle);
        const double len = s * 0.36, tall = s * 0.13;
        // The trouser leg rising from the ankle.
        cairo_new_path(cr);
        cairo_move_to(cr, len * 0.02, -tall * 0.9);
        cairo_line_to(cr, -len * 0.1, -h * 0.75);
        cairo_line_to(cr, len * 0.42, -h * 0.75);
        cairo_line_to(cr, len * 0.42, -tall * 1.05);
        cairo_close_path(cr);
        litFill(cr, cloth, -h * 0.75, 0);
        rim(cr, p.dark, lw);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -tall);
        cairo_curve_to(cr, len * 0.2, -tall * 1.2, len * 0.45, -tall * 1.1, len * 0.55, -tall * 0.8);
        cairo_curve_to(cr, len * 0.8, -tall * 0.7, len, -tall * 0.6, len, -tall * 0.15);
        cairo_line_to(cr, len, 0);
        cairo_close_path(cr);
        litFill(cr, leather, -tall, 0, 1.4, 0.9);
        rim(cr, p.dark, lw);
        roundRect(cr, -lw * 0.3, -s * 0.03, len + lw * 0.6, s * 0.03, s * 0.01);
        colour(cr, 0x2a2420ffu);
        cairo_fill(cr);
        // The laces.
        cairo_new_path(cr);
        for (int i = 0; i < 3; ++i) line(cr, len * (0.3 + 0.08 * i), -tall * 1.05 + i * tall * 0.08, len * (0.36 + 0.08 * i), -tall * 0.75 + i * tall * 0.08);
        colour(cr, 0xf0e6d0ffu);
        cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    foot(w * 0.08, 0);
    foot(w * 0.56, -0.38);
}

// A wooden kennel with its pitched red roof and dark round door; a dog's chain runs from
// a ring on its wall across the ground to an empty leather collar.
void kennel(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h), x0 = w * 0.04, x1 = w * 0.6, eave = h * 0.34, base = h * 0.8;
    const double mid = (x0 + x1) / 2;
    // The ground.
    oval(cr, w * 0.5, base + h * 0.04, w * 0.5, h * 0.1);
    colour(cr, 0x6f9a4affu);
    cairo_fill(cr);
    // The walls of boards, the gable under the roof.
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + s * 0.03, base);
    cairo_line_to(cr, x0 + s * 0.03, eave);
    cairo_line_to(cr, mid, h * 0.14);
    cairo_line_to(cr, x1 - s * 0.03, eave);
    cairo_line_to(cr, x1 - s * 0.03, base);
    cairo_close_path(cr);
    litFill(cr, WOOD, h * 0.14, base);
    rim(cr, p.dark, lw);
    cairo_new_path(cr);
    for (int i = 1; i < 4; ++i) line(cr, x0 + s * 0.03, eave + (base - eave) * i / 4, x1 - s * 0.03, eave + (base - eave) * i / 4);
    colour(cr, WOOD_DARK, 0.6);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
    cairo_stroke(cr);
    // The round-topped door, dark inside.
    const double dw = (x1 - x0) * 0.22, dtop = eave + (base - eave) * 0.3;
    cairo_new_path(cr);
    cairo_move_to(cr, mid - dw, base);
    cairo_line_to(cr, mid - dw, dtop + dw);
    cairo_arc(cr, mid, dtop + dw, dw, PI, 2 * PI);
    cairo_line_to(cr, mid + dw, base);
    cairo_close_path(cr);
    colour(cr, 0x24180effu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    // The roof.
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - s * 0.03, eave + h * 0.03);
    cairo_line_to(cr, mid, h * 0.06);
    cairo_line_to(cr, x1 + s * 0.03, eave + h * 0.03);
    cairo_line_to(cr, x1 - s * 0.01, eave + h * 0.12);
    cairo_line_to(cr, mid, h * 0.2);
    cairo_line_to(cr, x0 + s * 0.01, eave + h * 0.12);
    cairo_close_path(cr);
    litFill(cr, 0xc0392bffu, h * 0.06, eave);
    rim(cr, p.dark, lw);
    // The ring on the wall and the chain over the ground to the collar.
    const double rx = x1 - s * 0.07, ry = eave + (base - eave) * 0.4;
    cairo_arc(cr, rx, ry, s * 0.04, 0, 2 * PI);
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(1.6, s * 0.025));
    cairo_stroke(cr);
    const double cx0 = rx, cy0 = ry + s * 0.04, cx1 = w * 0.78, cy1 = base + h * 0.05;
    const int links = 6;
    for (int i = 0; i < links; ++i) {
        const double t = (i + 0.5) / links;
        // A chain sagging to the ground, then lying along it.
        const double x = cx0 + (cx1 - cx0) * t, y = cy0 + (cy1 - cy0) * std::sqrt(t);
        const double dy = (cy1 - cy0) * 0.5 / std::sqrt(std::max(0.02, t)), angle = std::atan2(dy, cx1 - cx0);
        chainLink(cr, x, y, angle, std::hypot(cx1 - cx0, cy1 - cy0) / links * 1.5, i % 2 == 1, p.dark);
    }
    // The empty collar on the ground, its buckle up.
    oval(cr, w * 0.87, cy1, s * 0.1, s * 0.05);
    toyStroke(cr, 0xc0392bffu, p.dark, std::max(3.6, s * 0.045));
    cairo_rectangle(cr, w * 0.87 - s * 0.025, cy1 - s * 0.075, s * 0.05, s * 0.045);
    colour(cr, 0xe0b040ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, std::max(0.8, lw * 0.4));
}

// A garden gate of pickets in the palette's base, swung a little open between two stone
// posts: pointed pickets on two rails and a brace, black hinges, a path through it.
void gardenGate(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h), ground = h * 0.9, postW = s * 0.12, top = h * 0.2;
    const double lx = w * 0.04, rx = w * 0.96 - postW;
    // The grass and the path that runs through the gateway.
    cairo_rectangle(cr, 0, ground - h * 0.02, w, h - ground + h * 0.02);
    colour(cr, 0x6f9a4affu);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, lx + postW, ground - h * 0.02);
    cairo_line_to(cr, rx, ground - h * 0.02);
    cairo_line_to(cr, rx + postW * 0.6, h);
    cairo_line_to(cr, lx + postW * 0.4, h);
    cairo_close_path(cr);
    colour(cr, 0xd8c49affu);
    cairo_fill(cr);
    // The gate hangs on the left post and has swung in: narrower than the gateway.
    const double g0 = lx + postW, g1 = g0 + (rx - g0) * 0.78, rail = s * 0.07;
    const int pickets = 5;
    const double pw = (g1 - g0) / (pickets * 1.45);
    for (int i = 0; i < pickets; ++i) {
        const double x = g0 + i * (g1 - g0 - pw) / (pickets - 1);
        const double tip = top + h * 0.04 * (i % 2) + (g1 - x) * 0.05;
        cairo_new_path(cr);
        cairo_move_to(cr, x, ground - h * 0.04);
        cairo_line_to(cr, x, tip + pw * 0.6);
        cairo_line_to(cr, x + pw / 2, tip);
        cairo_line_to(cr, x + pw, tip + pw * 0.6);
        cairo_line_to(cr, x + pw, ground - h * 0.04);
        cairo_close_path(cr);
        litFill(cr, p.base, tip, ground);
        rim(cr, p.dark, lw * 0.8);
    }
    // The rails and the brace between them.
    for (double y : {top + (ground - top) * 0.25, top + (ground - top) * 0.75}) {
        cairo_rectangle(cr, g0, y - rail / 2, g1 - g0, rail);
        litFill(cr, p.base, y - rail / 2, y + rail / 2, 1.0, 0.75);
        rim(cr, p.dark, lw * 0.7);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, g0 + rail * 0.5, top + (ground - top) * 0.75 - rail * 0.3);
    cairo_line_to(cr, g1 - rail * 0.5, top + (ground - top) * 0.25 + rail * 0.3);
    toyStroke(cr, p.base, p.dark, std::max(3.0, rail * 0.9));
    // The hinges on the left post, the latch on the gate's free end.
    for (double y : {top + (ground - top) * 0.25, top + (ground - top) * 0.75}) {
        cairo_rectangle(cr, g0 - postW * 0.2, y - rail * 0.35, (g1 - g0) * 0.28, rail * 0.7);
        colour(cr, 0x262626ffu);
        cairo_fill(cr);
    }
    cairo_arc(cr, g1 - pw * 0.2, top + (ground - top) * 0.5, std::max(1.5, s * 0.025), 0, 2 * PI);
    colour(cr, 0x262626ffu);
    cairo_fill(cr);
    // The two stone posts with their caps.
    for (double x : {lx, rx}) {
        cairo_rectangle(cr, x, h * 0.12, postW, ground - h * 0.12);
        litFill(cr, 0xa8a196ffu, h * 0.12, ground);
        rim(cr, p.dark, lw);
        cairo_new_path(cr);
        cairo_move_to(cr, x - postW * 0.15, h * 0.12);
        cairo_line_to(cr, x + postW / 2, h * 0.05);
        cairo_line_to(cr, x + postW * 1.15, h * 0.12);
        cairo_close_path(cr);
        colour(cr, 0x8e887effu);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.8);
    }
}

// A squat glass inkwell full of dark ink, a brass collar at its neck, and a feather quill
// standing in it aslant.
void inkwell(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h);
    // The quill: a long vane along its shaft, from the neck up to the top right.
    const double qx0 = w * 0.52, qy0 = h * 0.5, qx1 = w * 0.9, qy1 = h * 0.03;
    const double dx = qx1 - qx0, dy = qy1 - qy0, len = std::hypot(dx, dy), nx = -dy / len, ny = dx / len;
    auto along = [&](double t, double off) {
        return std::pair{qx0 + dx * t + nx * off, qy0 + dy * t + ny * off};
    };
    cairo_new_path(cr);
    const auto [ax, ay] = along(0.28, 0);
    cairo_move_to(cr, ax, ay);
    const auto [b1x, b1y] = along(0.45, s * 0.13);
    const auto [b2x, b2y] = along(0.9, s * 0.1);
    const auto [tx, ty] = along(1.0, 0);
    const auto [c1x, c1y] = along(0.9, -s * 0.08);
    const auto [c2x, c2y] = along(0.45, -s * 0.1);
    cairo_curve_to(cr, b1x, b1y, b2x, b2y, tx, ty);
    cairo_curve_to(cr, c1x, c1y, c2x, c2y, ax, ay);
    cairo_close_path(cr);
    litFill(cr, 0xf4efe2ffu, qy1, qy0, 1.05, 0.85);
    rim(cr, p.dark, lw * 0.8);
    for (double t = 0.38; t < 0.95; t += 0.1) {
        const auto [x0, y0] = along(t, 0);
        const auto [x1, y1] = along(t + 0.06, s * 0.09);
        const auto [x2, y2] = along(t + 0.06, -s * 0.07);
        line(cr, x0, y0, x1, y1);
        line(cr, x0, y0, x2, y2);
    }
    colour(cr, 0xb8ae98ffu);
    cairo_set_line_width(cr, std::max(0.6, lw * 0.4));
    cairo_stroke(cr);
    const auto [ex, ey] = along(0.98, 0);
    line(cr, qx0, qy0, ex, ey);
    colour(cr, 0x6b5a44ffu);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.55));
    cairo_stroke(cr);
    // The body: wide and low, glass over dark ink, a glint, the neck with its collar.
    const double top = h * 0.56, bottom = h * 0.95;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.36, top);
    cairo_curve_to(cr, w * 0.12, top + h * 0.02, w * 0.1, top + h * 0.1, w * 0.1, top + h * 0.16);
    cairo_line_to(cr, w * 0.1, bottom - h * 0.04);
    cairo_curve_to(cr, w * 0.1, bottom, w * 0.14, bottom, w * 0.18, bottom);
    cairo_line_to(cr, w * 0.82, bottom);
    cairo_curve_to(cr, w * 0.86, bottom, w * 0.9, bottom, w * 0.9, bottom - h * 0.04);
    cairo_line_to(cr, w * 0.9, top + h * 0.16);
    cairo_curve_to(cr, w * 0.9, top + h * 0.1, w * 0.88, top + h * 0.02, w * 0.64, top);
    cairo_close_path(cr);
    litFill(cr, 0x1c2c6affu, top, bottom, 1.6, 0.7);
    rim(cr, p.dark, lw);
    roundRect(cr, w * 0.17, top + h * 0.1, w * 0.06, h * 0.18, w * 0.03);
    colour(cr, 0xffffffffu, 0.55);
    cairo_fill(cr);
    roundRect(cr, w * 0.34, h * 0.47, w * 0.32, h * 0.1, s * 0.02);
    litFill(cr, 0xc89a3affu, h * 0.47, h * 0.57, 1.3, 0.8);
    rim(cr, p.dark, lw * 0.8);
    oval(cr, w * 0.5, h * 0.47, w * 0.16, h * 0.03);
    colour(cr, 0x101830ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
}

// A music box: a wooden box with its lid open, the brass drum and comb inside, the
// winding handle at its left (a sign at the picture's lower right leaves it seen).
void musicBox(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h);
    const uint32_t brass = 0xd8a23cffu;
    cairo_save(cr);
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
    // The lid standing open behind, painted inside with a flower.
    quad(cr, w * 0.1, h * 0.5, w * 0.16, h * 0.12, w * 0.78, h * 0.12, w * 0.82, h * 0.5);
    litFill(cr, WOOD, h * 0.12, h * 0.5);
    rim(cr, p.dark, lw);
    quad(cr, w * 0.17, h * 0.46, w * 0.21, h * 0.18, w * 0.74, h * 0.18, w * 0.76, h * 0.46);
    colour(cr, 0x2f5fb8ffu);
    cairo_fill(cr);
    flower(cr, w * 0.47, h * 0.32, s * 0.06, 0xf4f4f4ffu, 0xf0c030ffu);
    // The box: its front, the opening with the drum's pins and the comb's teeth.
    cairo_rectangle(cr, w * 0.08, h * 0.5, w * 0.76, h * 0.44);
    litFill(cr, WOOD, h * 0.5, h * 0.94);
    rim(cr, p.dark, lw);
    cairo_rectangle(cr, w * 0.14, h * 0.54, w * 0.64, h * 0.16);
    colour(cr, WOOD_DARK);
    cairo_fill(cr);
    roundRect(cr, w * 0.18, h * 0.56, w * 0.34, h * 0.11, h * 0.05);
    litFill(cr, brass, h * 0.56, h * 0.67, 1.4, 0.8);
    rim(cr, p.dark, lw * 0.6);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, w * (0.55 + i * 0.035), h * 0.57, w * 0.022, h * 0.1);
    }
    colour(cr, 0xd8dde2ffu);
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.08, h * 0.76, w * 0.76, h * 0.04);
    colour(cr, brass);
    cairo_fill(cr);
    // The winding handle at the right.
    cairo_new_path(cr);
    line(cr, w * 0.84, h * 0.72, w * 0.93, h * 0.72);
    line(cr, w * 0.93, h * 0.72, w * 0.93, h * 0.58);
    toyStroke(cr, brass, p.dark, std::max(3.0, s * 0.06));
    cairo_arc(cr, w * 0.93, h * 0.56, std::max(1.5, s * 0.045), 0, 2 * PI);
    colour(cr, WOOD_DARK);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_restore(cr);
}

// A blackbird singing on a twig: black, its yellow-orange beak open and the ring round
// its eye, its tail cocked, notes rising from its beak.
void blackbird(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h);
    const uint32_t black = 0x26262bffu, beak = 0xf5a623ffu;
    // The twig under its feet.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.06, h * 0.86);
    cairo_curve_to(cr, w * 0.4, h * 0.8, w * 0.7, h * 0.84, w * 0.96, h * 0.76);
    toyStroke(cr, WOOD, p.dark, std::max(3.0, s * 0.06));
    cairo_new_path(cr);
    oval(cr, w * 0.78, h * 0.74, s * 0.07, s * 0.035);
    colour(cr, 0x4c9a36ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.5);
    // The legs, the cocked tail, the body and the head.
    cairo_new_path(cr);
    line(cr, w * 0.46, h * 0.66, w * 0.44, h * 0.82);
    line(cr, w * 0.54, h * 0.66, w * 0.55, h * 0.82);
    colour(cr, 0x6b4a2effu);
    cairo_set_line_width(cr, std::max(1.2, s * 0.03));
    cairo_stroke(cr);
    quad(cr, w * 0.62, h * 0.56, w * 0.92, h * 0.34, w * 0.96, h * 0.42, w * 0.7, h * 0.66);
    litFill(cr, black, h * 0.34, h * 0.66, 1.3, 0.9);
    rim(cr, p.dark, lw * 0.6);
    oval(cr, w * 0.5, h * 0.56, s * 0.24, s * 0.15);
    litFill(cr, black, h * 0.4, h * 0.72, 1.35, 0.9);
    rim(cr, p.dark, lw * 0.6);
    cairo_arc(cr, w * 0.3, h * 0.4, s * 0.13, 0, 2 * PI);
    litFill(cr, black, h * 0.27, h * 0.53, 1.35, 0.9);
    rim(cr, p.dark, lw * 0.6);
    // The wing's edge.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.38, h * 0.52);
    cairo_curve_to(cr, w * 0.5, h * 0.62, w * 0.62, h * 0.6, w * 0.7, h * 0.56);
    colour(cr, 0x4a4a52ffu);
    cairo_set_line_width(cr, std::max(1.0, s * 0.025));
    cairo_stroke(cr);
    // The open beak, upper and lower.
    for (const auto& [root, tip] : {std::pair{0.34, 0.27}, std::pair{0.4, 0.48}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.2, h * root - s * 0.035);
        cairo_line_to(cr, w * 0.02, h * tip);
        cairo_line_to(cr, w * 0.2, h * root + s * 0.035);
        cairo_close_path(cr);
        colour(cr, beak);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.5);
    }
    cairo_arc(cr, w * 0.29, h * 0.36, s * 0.035, 0, 2 * PI);
    colour(cr, beak);
    cairo_fill(cr);
    cairo_arc(cr, w * 0.29, h * 0.36, s * 0.022, 0, 2 * PI);
    colour(cr, 0x000000ffu);
    cairo_fill(cr);
    // Two notes rising from the beak.
    for (const auto& [x, y, r] : {std::tuple{0.12, 0.18, 0.05}, std::tuple{0.26, 0.1, 0.04}}) {
        cairo_new_path(cr);
        oval(cr, w * x, h * y, s * r, s * r * 0.75);
        colour(cr, 0x2f5fb8ffu);
        cairo_fill(cr);
        line(cr, w * x + s * r * 0.9, h * y, w * x + s * r * 0.9, h * y - s * 0.13);
        cairo_set_line_width(cr, std::max(1.0, s * 0.02));
        cairo_stroke(cr);
    }
}

}  // namespace velmoria::assetgen::kit
