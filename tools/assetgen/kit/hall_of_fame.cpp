// The hall of fame: rank badges, trophy cups and their heap, confetti, medals, plaques,
// calendars, rosettes, shelves, the shine and a ray of light.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <cmath>

namespace velmoria::assetgen::kit {

namespace {

// A cup's outline in a box: bowl, handles, stem and foot.
void trophyCup(cairo_t* cr, double x, double y, double w, double h, int metal, double lw) {
    static const uint32_t metals[] = {0xcd7f32ff, 0xc0c6ccff, 0xf2b705ff, 0xe0e0e0ff};
    // The lookup is clamped, so a negative metal reads the first entry instead of running off the
    // table. Entry 3 is the pale look of an empty place.
    const uint32_t c = metals[std::clamp(metal, 0, 3)];
    const uint32_t dark = metal == 3 ? 0x9a9a9aff : 0x5a4000ff;
    // handles
    cairo_new_path(cr);
    cairo_arc(cr, x + w * 0.2, y + h * 0.28, w * 0.16, PI / 2, 1.5 * PI);
    // Without a new sub-path cairo would join the end of the left handle to the start of the right
    // one with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w * 0.8, y + h * 0.28, w * 0.16, -PI / 2, PI / 2);
    colour(cr, dark);
    cairo_set_line_width(cr, lw * 2.2);
    // The path is kept for a second, narrower stroke: 2.2 lw of dark under 1.1 lw of metal leaves
    // an edge of 0.55 lw on either side.
    cairo_stroke_preserve(cr);
    colour(cr, c);
    cairo_set_line_width(cr, lw * 1.1);
    cairo_stroke(cr);
    // bowl
    cairo_move_to(cr, x + w * 0.18, y + h * 0.08);
    cairo_line_to(cr, x + w * 0.82, y + h * 0.08);
    // The right side runs down to the stem and the left side comes back up with the same numbers
    // mirrored about w * 0.5. Change both together or the cup turns lopsided.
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
        // The dash pattern belongs to the cairo context, not to the path. Left on, it would also
        // break up the rim of the foot and later strokes.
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
        // Just the gold cup stands on a brown foot; bronze and silver keep their own metal. The
        // foot starts at 0.78 h, where the stem ends.
        litFill(cr, metal == 2 ? 0x6d4c41ff : c, y + h * 0.78, y + h * 0.94);
    }
    rim(cr, dark, lw);
}

const uint32_t METALS[] = {0xcd7f32ff, 0xc0c6ccff, 0xf2b705ff};

constexpr uint32_t METAL_DARK = 0x5a4000ffu;

// Rounds to the nearest metal and then clamps: 0.4 gives bronze, 0.5 and 1.4 silver, 1.5 and
// anything above it gold, negative values bronze.
uint32_t metalOf(double v) { return METALS[std::clamp(static_cast<int>(std::lround(v)), 0, 2)]; }

// A metal disc with a raised ring inside it.
void metalDisc(cairo_t* cr, double cx, double cy, double r, uint32_t metal, double lw) {
    // The path must be empty here, since cairo_arc draws a line from an existing current point to
    // the start of its circle.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    litFill(cr, metal, cy - r, cy + r, 1.45, 0.72);
    rim(cr, METAL_DARK, lw);
    cairo_arc(cr, cx, cy, r * 0.76, 0, 2 * PI);
    colour(cr, shade(metal, 0.78));
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
    // a glint at the upper left
    cairo_arc(cr, cx - r * 0.42, cy - r * 0.42, r * 0.14, 0, 2 * PI);
    // The glint lies about 0.59 r from the centre and is 0.14 r in radius, so it reaches 0.73 r
    // and stays inside the ring at 0.76 r.
    colour(cr, 0xffffffff, 0.7);
    cairo_fill(cr);
}

}  // namespace

// Builds one shield path and uses it for both outcomes: rank 0 gets a pale fill and a dashed edge
// and returns early, the other ranks get their tier's colour and then the marks on top.
void badge(cairo_t* cr, const Sheet& sheet) {
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const int iv = sheet.iv;
    // Eleven ranks: three each in bronze, silver and gold with one to three
    // chevrons, then two in ruby with one and two stars; none: an empty shield.
    const int rank = std::clamp(iv, 0, 11);
    static const uint32_t tiers[] = {0xc27c3eff, 0xb7c0c8ff, 0xf2b705ff, 0xc0304aff};
    // Ranks 1 to 3 give tier 0, 4 to 6 tier 1, 7 to 9 tier 2, 10 and 11 tier 3. Rank 0 needs its
    // own case, because (0 - 1) / 3 truncates to 0 and would come out as bronze.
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
        return;
    }
    litFill(cr, tiers[tier], 0, h, 1.35, 0.8);
    rim(cr, 0x3a2a10ff, lw * 1.2);
    // Rank 5 is the second of its tier: (5 - 1) % 3 + 1 = 2 chevrons. The ruby tier has the full
    // three under its stars.
    const int chevrons = tier < 3 ? (rank - 1) % 3 + 1 : 3;
    for (int i = 0; i < chevrons; ++i) {
        // The chevrons stack upwards from the lowest, their arms starting at 0.62 h, 0.47 h and
        // 0.32 h with each point 0.1 h further down.
        const double y = h * (0.62 - 0.15 * i);
        cairo_move_to(cr, w * 0.28, y);
        cairo_line_to(cr, w * 0.5, y + h * 0.1);
        cairo_line_to(cr, w * 0.72, y);
        boldStroke(cr, 0xffffffff, 0x3a2a10ff, s * 0.06);
    }
    if (tier == 3)
        for (int i = 0; i < rank - 9; ++i) {
            // A single star sits in the middle; a pair sits at 0.36 w and 0.64 w, evenly to both
            // sides of it.
            starPath(cr, w * (rank == 10 ? 0.5 : 0.36 + 0.28 * i), h * 0.24, s * 0.1);
            colour(cr, 0xfff1b8ff);
            cairo_fill_preserve(cr);
            rim(cr, 0x3a2a10ff, lw * 0.6);
        }
}

void cup(cairo_t* cr, const Sheet& sheet) {
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const int iv = sheet.iv;
    trophyCup(cr, 0, 0, w, h, iv, lw);
}

void heap(cairo_t* cr, const Sheet& sheet) {
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const int iv = sheet.iv;
    // A pyramid of cups standing on the bottom edge; none: the empty place.
    if (iv <= 0) {
        // One dashed cup, a third of the width and 0.4 of the height, centred on the bottom edge.
        trophyCup(cr, w / 3, h * 0.6, w / 3, h * 0.4, 3, lw);
        return;
    }
    const int n = iv;
    // Finds the smallest pyramid that holds n cups, as r rows hold r * (r + 1) / 2. For n = 7 the
    // sums 1, 3 and 6 are too small, so it stops at 4 rows with room for 10.
    int rows = 1;
    while (rows * (rows + 1) / 2 < n) ++rows;
    // Counting at least three columns keeps one or two rows from growing huge cups, and the 1.3
    // limit keeps a low heap from stretching them upwards.
    const double cw = w / std::max(rows, 3), ch = std::min(h / rows, cw * 1.3);
    int k = 0;
    for (int row = 0; row < rows && k < n; ++row) {
        // Rows fill from the bottom, so a shortfall shows at the top: 8 cups stand as 4, 3 and 1.
        // The counter k runs on across rows, and k % 3 cycles the three metals without reaching
        // the dashed cup.
        const int inRow = rows - row;
        for (int i = 0; i < inRow && k < n; ++i, ++k)
            trophyCup(cr, (w - inRow * cw) / 2 + i * cw, h - (row + 1) * ch, cw, ch, (k % 3), lw * 0.7);
    }
}

void confetti(cairo_t* cr, const Sheet& sheet) {
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    const int iv = sheet.iv;
    static const uint32_t cs[] = {0xe53935ff, 0xfdd835ff, 0x43a047ff, 0x1e88e5ff, 0x8e24aaff, 0xfb8c00ff};
    // The seed comes from the sheet's value alone, so different values start the scatter from
    // different seeds.
    Lcg r{static_cast<uint32_t>(11 + iv)};
    for (int i = 0; i < 60; ++i) {
        cairo_save(cr);
        // The order of the draws is part of the picture: x, then y, then the angle. Separate
        // initialisers fix that order; as arguments of one call they could be evaluated in either
        // order.
        const double x = r.next() * w, y = r.next() * h;
        cairo_translate(cr, x, y);
        // The paper is centred on the origin and turns about its own middle. Half a turn covers
        // every position, since a rectangle looks the same after PI.
        cairo_rotate(cr, r.next() * PI);
        cairo_rectangle(cr, -s * 0.015, -s * 0.03, s * 0.03, s * 0.06);
        colour(cr, cs[i % 6]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void medal(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, v = sheet.v, lw = sheet.lw;
    // The smaller limit wins, so the disc fits narrow and low sheets alike, and cy leaves one line
    // width free below it.
    const double r = std::min(w * 0.4, h * 0.3), cx = w / 2, cy = h - r - lw;
    const double neck = cy - r * 0.9;
    // the neck ribbon: the right strap behind, the left one over it
    for (int side : {1, -1}) {
        // With side = 1 the strap starts between 0.68 w and 0.9 w at the top and runs down across
        // the middle to between 0.4 w and 0.64 w. With side = -1 it is the mirror image, so the
        // two cross.
        const double outer = cx + side * w * 0.4, inner = cx + side * w * 0.12;
        cairo_move_to(cr, outer, lw);
        cairo_line_to(cr, outer - side * w * 0.22, lw);
        cairo_line_to(cr, cx - side * w * 0.1, neck + r * 0.25);
        cairo_line_to(cr, inner - side * w * 0.02 + side * w * 0.04, neck - r * 0.15);
        cairo_close_path(cr);
        litFill(cr, side > 0 ? mix(p.base, p.dark, 0.25) : p.base, 0, neck, 1.15, 0.9);
        rim(cr, p.dark, lw * 0.8);
        // The stripe starts in the middle of the strap's top edge, at 0.79 w for the right one,
        // and both stripes end at cx.
        cairo_move_to(cr, outer - side * w * 0.11, lw);
        cairo_line_to(cr, cx - side * w * 0.0, neck + r * 0.05);
        colour(cr, p.accent);
        cairo_set_line_width(cr, std::max(1.0, w * 0.05));
        cairo_stroke(cr);
    }
    // the ring the medal hangs from
    cairo_arc(cr, cx, cy - r - lw, r * 0.16, 0, 2 * PI);
    colour(cr, shade(metalOf(v), 0.8));
    cairo_set_line_width(cr, std::max(1.0, lw * 1.2));
    cairo_stroke(cr);
    // Painted last, so the disc covers the lower ends of the straps and whatever part of the ring
    // reaches below its top edge.
    metalDisc(cr, cx, cy, r, metalOf(v), lw);
}

void plaque(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, v = sheet.v, lw = sheet.lw;
    const uint32_t metal = metalOf(v);
    // Traces the same outline at a chosen distance from the edge. The inset moves the sides, the
    // top and the tip, while the heights where the sides curve in stay fixed. It drops any earlier
    // path first.
    auto shield = [&](double inset) {
        const double x0 = inset, x1 = w - inset, y0 = inset, r = w * 0.12;
        cairo_new_path(cr);
        cairo_arc(cr, x0 + r, y0 + r, r, PI, 1.5 * PI);
        cairo_arc(cr, x1 - r, y0 + r, r, 1.5 * PI, 2 * PI);
        cairo_line_to(cr, x1, h * 0.58);
        cairo_curve_to(cr, x1, h * 0.8, w * 0.7, h * 0.9, w / 2, h - inset);
        cairo_curve_to(cr, w * 0.3, h * 0.9, x0, h * 0.8, x0, h * 0.58);
        cairo_close_path(cr);
    };
    shield(lw);
    litFill(cr, metal, 0, h, 1.4, 0.75);
    rim(cr, METAL_DARK, lw);
    // The second, smaller shield leaves a metal border 0.07 w wide along the sides and the top.
    shield(lw + w * 0.07);
    litFill(cr, p.base, 0, h, 1.2, 0.8);
    rim(cr, p.dark, lw * 0.7);
    // the grain of the wood
    for (int i = 1; i <= 3; ++i) {
        cairo_move_to(cr, w * 0.2, h * (0.14 + 0.2 * i));
        cairo_curve_to(cr, w * 0.4, h * (0.12 + 0.2 * i), w * 0.6, h * (0.17 + 0.2 * i), w * 0.8, h * (0.14 + 0.2 * i));
    }
    // The three grain lines, starting at 0.34 h, 0.54 h and 0.74 h, are still one path and share
    // this stroke. The plate painted next hides their middles.
    colour(cr, p.dark, 0.25);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.5));
    cairo_stroke(cr);
    // the plate that carries the picture, and two screws
    const double r = std::min(w * 0.32, h * 0.26);
    cairo_arc(cr, w / 2, h * 0.42, r, 0, 2 * PI);
    litFill(cr, p.light, h * 0.42 - r, h * 0.42 + r, 1.05, 0.9);
    rim(cr, metal, lw * 1.4);
    for (double x : {w * 0.22, w * 0.78}) {
        cairo_arc(cr, x, h * 0.13, std::max(1.0, w * 0.035), 0, 2 * PI);
        colour(cr, metal);
        cairo_fill_preserve(cr);
        rim(cr, METAL_DARK, lw * 0.4);
    }
}

void calendar(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, v = sheet.v, lw = sheet.lw;
    // Rounded and held to the eight days there are: 2.6 ticks three, 12 ticks all eight, a
    // negative value none.
    const int ticked = std::clamp(static_cast<int>(std::lround(v)), 0, 8);
    const double top = h * 0.1;
    roundRect(cr, lw, top, w - 2 * lw, h - top - lw, std::min(w, h) * 0.08);
    colour(cr, 0xfbfaf5ff);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    // the red head and its two rings
    roundRect(cr, lw, top, w - 2 * lw, h * 0.22, std::min(w, h) * 0.08);
    litFill(cr, p.base, top, top + h * 0.22, 1.2, 0.85);
    rim(cr, p.dark, lw);
    for (double x : {w * 0.3, w * 0.7}) {
        roundRect(cr, x - w * 0.04, lw, w * 0.08, h * 0.16, w * 0.04);
        colour(cr, 0x8a8f96ff);
        cairo_fill_preserve(cr);
        rim(cr, 0x3c3f44ff, lw * 0.5);
    }
    // eight days, four to a row; the ticked ones in a row from the first
    const double gx = w * 0.1, gy = h * 0.4, cw = w * 0.8 / 4, ch = h * 0.52 / 2;
    for (int i = 0; i < 8; ++i) {
        // Column from the remainder, row from the division: i = 5 lands in column 1 of row 1, at
        // 0.3 w and 0.66 h.
        const double x = gx + (i % 4) * cw, y = gy + (i / 4) * ch;
        roundRect(cr, x + cw * 0.08, y + ch * 0.08, cw * 0.84, ch * 0.84, cw * 0.12);
        colour(cr, i < ticked ? 0xdff3d7ffu : 0xeeeeeeffu);
        cairo_fill_preserve(cr);
        rim(cr, 0x9e9e9eff, std::max(0.8, lw * 0.4));
        if (i < ticked) {
            cairo_move_to(cr, x + cw * 0.24, y + ch * 0.52);
            cairo_line_to(cr, x + cw * 0.44, y + ch * 0.72);
            cairo_line_to(cr, x + cw * 0.78, y + ch * 0.26);
            boldStroke(cr, 0x43a047ff, 0x1b5e20ff, std::max(1.2, cw * 0.14));
        }
    }
}

void rosette(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, v = sheet.v, lw = sheet.lw;
    // Taking 0.78 of the height leaves room for the tails below, and cy sets the top of the ring
    // one line width from the edge.
    const double R = std::min(w, h * 0.78) * 0.46, cx = w / 2, cy = R + lw;
    // two tails with notched ends
    for (int side : {-1, 1}) {
        const double x0 = cx + side * R * 0.15, x1 = cx + side * R * 0.75;
        // The tails begin at the ring's centre height and are painted before it, so the ring hides
        // their upper ends.
        cairo_move_to(cr, x0 - side * R * 0.2, cy);
        cairo_line_to(cr, x0 + side * R * 0.25, cy);
        cairo_line_to(cr, x1 + side * R * 0.2, h - lw);
        cairo_line_to(cr, x1 - side * R * 0.05, h - lw - R * 0.2);
        cairo_line_to(cr, x1 - side * R * 0.3, h - lw);
        cairo_close_path(cr);
        litFill(cr, side < 0 ? p.base : mix(p.base, p.dark, 0.2), cy, h, 1.1, 0.85);
        rim(cr, p.dark, lw * 0.7);
    }
    // the pleated ring
    const int points = 28;
    for (int i = 0; i <= points; ++i) {
        // Even points lie on R and odd ones on 0.86 R. The number of points must stay even, so
        // that the last point, i = 28, falls on the first again.
        const double a = i * 2 * PI / points, rr = i % 2 ? R * 0.86 : R;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    litFill(cr, p.base, cy - R, cy + R, 1.3, 0.8);
    rim(cr, p.dark, lw * 0.8);
    // At 0.74 R this disc stays inside the inner points at 0.86 R, so the pleats remain visible
    // around it.
    cairo_arc(cr, cx, cy, R * 0.74, 0, 2 * PI);
    colour(cr, p.accent);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.5);
    metalDisc(cr, cx, cy, R * 0.58, metalOf(v), lw * 0.8);
}

void shelf(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    for (double x : {w * 0.2, w * 0.8}) {
        cairo_move_to(cr, x - w * 0.05, h * 0.4);
        cairo_line_to(cr, x + w * 0.05, h * 0.4);
        cairo_line_to(cr, x + w * 0.01, h - lw);
        cairo_line_to(cr, x - w * 0.01, h - lw);
        cairo_close_path(cr);
        colour(cr, shade(p.base, 0.75));
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.6);
    }
    // The board comes after the brackets and reaches below 0.4 h, so it covers their tops.
    roundRect(cr, lw / 2, lw / 2, w - lw, h * 0.42, h * 0.1);
    litFill(cr, p.base, 0, h * 0.42, 1.3, 0.85);
    rim(cr, p.dark, lw * 0.8);
}

void shine(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    // The value is an angle in radians added to every wedge. The pattern repeats after PI / 4, the
    // distance from one wedge to the next.
    const double turn = sheet.v;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // From here the sheet is a unit circle, which becomes an ellipse when it is not square. The
    // gradient is set as the source under this same scale, so it stretches along with the wedges.
    cairo_scale(cr, w / 2, h / 2);
    const Rgb a = rgb(p.accent), l = rgb(p.light);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0, l.r, l.g, l.b, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, a.r, a.g, a.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, a.r, a.g, a.b, 0);
    // Steps of two draw eight wedges of PI / 8 with equal gaps between them.
    for (int i = 0; i < 16; i += 2) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 1, i * PI / 8 + turn, (i + 1) * PI / 8 + turn);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // This full disc lies over the inner wedges, so the half-transparent glow builds up there and
    // also fills the gaps near the centre.
    cairo_arc(cr, 0, 0, 0.45, 0, 2 * PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // Gives up this function's own reference; the context holds another for as long as the pattern
    // is its source.
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

void ray(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    cairo_move_to(cr, w / 2, h);
    cairo_line_to(cr, w * 0.3, 0);
    cairo_curve_to(cr, w * 0.43, h * 0.03, w * 0.57, h * 0.03, w * 0.7, 0);
    cairo_close_path(cr);
    const Rgb l = rgb(p.light);
    // The gradient runs from the bottom up: offset 0 is solid white at the point of the ray,
    // offset 1 is nearly clear at its wide upper end.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.3, l.r, l.g, l.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, l.r, l.g, l.b, 0.1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace velmoria::assetgen::kit
