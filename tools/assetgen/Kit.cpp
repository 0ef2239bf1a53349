// The drawing kit: every drawn picture of the sample pack, in one style (a dark rim,
// a soft top light, round corners) and the palette its layer names.
#include "tools/assetgen/PictureRender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace velmoria::assetgen {

using manifest::Insets;
using manifest::Palette;
using manifest::Shape;

namespace {

constexpr double PI = std::numbers::pi;

// Channels from 0 to 1, as cairo takes them. The colour helpers pass this form on instead of
// packing it again, so nothing is rounded between shading and drawing.
struct Rgb {
    double r, g, b, a;
};

// Packed colours in this file are 0xRRGGBBAA: red in the top byte, alpha in the lowest. 0x5a4000ff
// gives r = 90 / 255 = 0.35, g = 64 / 255 = 0.25, b = 0 and a = 1. A colour written without its
// alpha byte would shift all the channels by one place.
Rgb rgb(uint32_t c) {
    return {(c >> 24) / 255.0, (c >> 16 & 255) / 255.0, (c >> 8 & 255) / 255.0, (c & 255) / 255.0};
}

// f < 1 darkens, f > 1 moves towards white.
Rgb shade(uint32_t c, double f) {
    // Alpha passes through untouched. With f = 0.8 a channel of 0.5 becomes 0.4; with f = 1.18 it
    // becomes 0.5 + 0.5 * 0.18 = 0.59. Both branches give x at f = 1, and f = 2 gives full white.
    Rgb v = rgb(c);
    auto s = [f](double x) { return f <= 1 ? x * f : x + (1 - x) * (f - 1); };
    return {s(v.r), s(v.g), s(v.b), v.a};
}

void colour(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha); }
void colour(cairo_t* cr, uint32_t c, double alpha = 1) { colour(cr, rgb(c), alpha); }

// Adds a closed rounded box to the path without dropping what is already there. The radius is cut
// to half the shorter side, so callers may ask for too much to get a capsule: a 100 by 20 box with
// r = 50 is drawn with r = 10. A negative radius becomes 0. The new sub-path keeps cairo from
// joining the first arc to the last point, and the corners run clockwise, so overlapping boxes add
// up under the winding rule.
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
    // The gradient runs between y0 and y1 in the coordinates in force now, so under a rotation the
    // light turns with the shape. Beyond the two ends cairo holds the end colours. The fill keeps
    // the path for a rim to follow; a caller that draws no rim must start a new path, or this
    // outline joins the next shape.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb a = shade(base, top), b = shade(base, bottom);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// Fills the path (kept) with a two-colour gradient along the pattern, and frees it.
void blendFill(cairo_t* cr, cairo_pattern_t* g, Rgb from, Rgb to) {
    // Takes ownership of the pattern, so callers pass a freshly created one and never touch it
    // again. The stops are opaque: the alpha of both colours is dropped, unlike in litFill.
    cairo_pattern_add_color_stop_rgb(g, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(g, 1, to.r, to.g, to.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// Fills the path (kept) with a gradient through the stops (offset, colour), and frees it.
void stopsFill(cairo_t* cr, cairo_pattern_t* g, std::initializer_list<std::pair<double, Rgb>> stops) {
    // The pattern is freed here as in blendFill and the stops are opaque too. Offsets run from 0
    // to 1 along the pattern's own line or circles.
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgb(g, at, c.r, c.g, c.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// Strokes and thereby uses up the path. The line is centred on the outline, so half of lw falls
// outside the shape; that is why shapes are inset by lw or lw / 2. The cap and the dash pattern
// are whatever the context holds, so a caller that sets a dash has to clear it or restore the
// context.
void rim(cairo_t* cr, uint32_t dark, double lw) {
    colour(cr, dark);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The outline grows with the shorter side and never gets thinner than 1.5 px. A 200 by 100 picture
// gets 4.5; one of 30 by 30 would get 1.35 and is raised to 1.5.
double lineWidth(double w, double h) { return std::max(1.5, std::min(w, h) * 0.045); }

// A thick stroke with a dark outline: the signs (tick, cross, plus, arrows).
void boldStroke(cairo_t* cr, uint32_t fill, uint32_t dark, double lw) {
    // The width given is that of the coloured core; the dark stroke under it is half as wide
    // again. For lw = 14 the dark line is 21 wide and shows 3.5 on each side. The round cap and
    // join stay set on the context afterwards.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    colour(cr, dark);
    cairo_set_line_width(cr, lw * 1.5);
    cairo_stroke_preserve(cr);
    colour(cr, fill);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Ten corners 36 degrees apart, starting straight up, alternate between r and 0.45 r. The star is
// added to the current path and neither filled nor cleared, so the caller must begin with an empty
// path if it wants the star alone.
void star(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        const double a = -PI / 2 + i * PI / 5, rr = i % 2 ? r * 0.45 : r;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// Two mirrored curves run from the tip at 95 % of the height up to the notch at 25 %. The control
// points reach 0.1 w beyond the box sideways, yet the curves themselves stay inside because a
// Bezier curve only leans towards them.
void heart(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x + w / 2, y + h * 0.95);
    cairo_curve_to(cr, x - w * 0.1, y + h * 0.55, x + w * 0.05, y - h * 0.05, x + w / 2, y + h * 0.25);
    cairo_curve_to(cr, x + w * 0.95, y - h * 0.05, x + w * 1.1, y + h * 0.55, x + w / 2, y + h * 0.95);
    cairo_close_path(cr);
}

// A cup's outline in a box: bowl, handles, stem and foot.
void cup(cairo_t* cr, double x, double y, double w, double h, int metal, double lw) {
    // Indices 0 to 2 are cups of metal. Index 3 is the place of a missing cup: it is drawn half
    // transparent with a dashed outline instead of a lit body. Values outside the table are
    // clamped.
    static const uint32_t metals[] = {0xcd7f32ff, 0xc0c6ccff, 0xf2b705ff, 0xe0e0e0ff};
    const uint32_t c = metals[std::clamp(metal, 0, 3)];
    const uint32_t dark = metal == 3 ? 0x9a9a9aff : 0x5a4000ff;
    // handles
    cairo_new_path(cr);
    // The handles are two half circles, the left from 90 to 270 degrees and the right from -90 to
    // 90. They are stroked before the bowl so that the bowl hides their inner ends.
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
        // The dash has to go before the foot is drawn below, since rim would otherwise break the
        // foot's outline in the same way.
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
        // A cup of index 2 stands on a brown foot; the other metals use their own colour.
        litFill(cr, metal == 2 ? 0x6d4c41ff : c, y + h * 0.78, y + h * 0.94);
    }
    rim(cr, dark, lw);
}

// Blends two packed colours channel by channel, alpha included: t = 0 gives a and t = 1 gives b. A
// channel of 200 against 100 at t = 0.25 becomes 175. t must lie within 0 and 1, or a channel
// could overflow into its neighbour when shifted back.
uint32_t mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int s) {
        return static_cast<uint32_t>(std::lround((a >> s & 255) * (1 - t) + (b >> s & 255) * t)) << s;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// A small deterministic sequence for scattered things.
struct Lcg {
    // The seed and the running state in one. A user picks a fixed seed, so a picture comes out the
    // same in each build.
    uint32_t s;
    // The state wraps at 32 bits and its upper 24 give a number from 0 up to, but not including,
    // 1. A seed of 7 first yields about 0.239. Each call moves the sequence on, so adding or
    // leaving out one draw changes everything scattered after it. Callers store draws in separate
    // variables, because the order in which function arguments are evaluated is not fixed.
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
};

// Fills a strip from left to right with houses of changing width and height until x passes the
// right edge; the last one may be cut by it. The first starts a little outside the left edge. Top
// bounds the walls of the tallest house, while roofs rise another 0.22 of the house's height above
// its walls.
void houses(cairo_t* cr, double w, double top, double bottom, const Palette& p, bool lit) {
    static const uint32_t walls[] = {0xe8c39eff, 0xc9a27eff, 0xf2d7a6ff, 0xb8c6d9ff, 0xd9b8b8ff, 0xcfd8b0ff};
    Lcg r{7};
    double x = -w * 0.02;
    int i = 0;
    while (x < w) {
        // Width lies between 0.12 and 0.20 of the picture and height between 0.55 and 1.0 of the
        // strip. With the seed of 7 the first house is about 0.139 w wide.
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
        // In parts of the house's height the rows start at 0.12 and repeat every 0.272, ending
        // above 0.9. That gives rows at 0.12, 0.392 and 0.664, three for a house of any size.
        for (double wy = y + hh * 0.12; wy + wh < bottom - hh * 0.1; wy += wh * 1.7)
            for (int k = 0; k < 2; ++k) {
                cairo_rectangle(cr, x + hw * (0.18 + 0.42 * k), wy, ww, wh);
                // The draw is skipped when lit is false because && stops early. A lit street
                // therefore uses up more numbers than an unlit one, and its houses after the first
                // have other sizes than those of the day scene.
                colour(cr, lit && r.next() > 0.4 ? 0xffe27aff : 0x8fb4d9ff);
                cairo_fill_preserve(cr);
                rim(cr, p.dark, std::max(1.0, w * 0.0015));
            }
        x += hw + w * 0.01;
    }
}

// Paints the backdrop for Sky and Street: 2 is night with a pale disc and 40 small dots, 1 a grey
// day with 70 larger ones, 0 a blue day with three clouds. It fills from the origin down to h, so
// a caller wanting sky in the upper part passes a smaller h.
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
    // The seed depends on the kind, so the scatter differs between kinds but repeats from run to
    // run.
    Lcg r{static_cast<uint32_t>(kind + 3)};
    if (kind == 0) {
        for (int i = 0; i < 3; ++i) {
            const double cx = w * (0.15 + 0.25 * i + r.next() * 0.05), cy = h * (0.12 + r.next() * 0.15);
            // The three puffs of a cloud share one fill, so they merge without darker overlaps at
            // 0.9 alpha. The comparison counts as 1 for the middle puff and lifts it by 0.03 s.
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

// Covers a box with boards, alternately a little darker and lighter than the base. Room and Floor
// both use it, which is why it takes its own box and palette.
void planks(cairo_t* cr, double x, double y, double w, double h, const Palette& p) {
    cairo_rectangle(cr, x, y, w, h);
    colour(cr, p.base);
    cairo_fill(cr);
    // A row is about 0.03 w high and at least 8 px, and there are at least two. For 1000 by 280
    // that is 280 / 30, cut to 9 rows of 31.1 px, so the rows always fill the height exactly.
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
        // The butt joints shift by 0.11 w from row to row and repeat every third row. Without the
        // shift they would line up into long vertical seams. They use the colour and line width
        // set for the board's upper edge.
        for (double sx = x + (i % 3) * w * 0.11; sx < x + w; sx += w * 0.33) {
            cairo_move_to(cr, sx, y + i * rh);
            cairo_line_to(cr, sx, y + (i + 1) * rh);
            cairo_stroke(cr);
        }
    }
}

// Draws into the whole picture: the dark surround first, then either the opening with its leaf
// swung aside or the closed leaf with panels and a knob.
void door(cairo_t* cr, double w, double h, const Palette& p, bool open) {
    const double lw = lineWidth(w, h);
    cairo_rectangle(cr, w * 0.06, h * 0.03, w * 0.88, h * 0.97);
    colour(cr, p.dark);
    cairo_fill(cr);
    if (open) {
        cairo_rectangle(cr, w * 0.12, h * 0.07, w * 0.76, h * 0.93);
        colour(cr, 0x1b1410ff);
        cairo_fill(cr);
        // The open leaf hangs at the left and is foreshortened: it takes 0.24 w instead of 0.76 w,
        // and its free edge is shorter at the top and the bottom than its hinge side.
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
    // The panels span 0.14 to 0.48 and 0.56 to 0.90 of the height. The knob at 0.55 thus sits on
    // the rail between them.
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

// --- attention game ---
// The scenery is drawn three times, a tile's width apart, so that what leaves the right
// edge comes in at the left: the tiles join unseen.
template <class F>
void periodic(cairo_t* cr, double w, F&& once) {
    // The function must draw the very same thing three times, or the part entering at the left
    // would not match the part leaving at the right. Random sequences therefore have to start
    // inside it; one declared outside would run on from copy to copy.
    for (const double dx : {-w, 0.0, w}) {
        cairo_save(cr);
        cairo_translate(cr, dx, 0);
        once();
        cairo_restore(cr);
    }
}

// Box and lit state come from the caller: the pane sits inside a cream frame that reaches lw
// beyond x, y, ww and wh, and the sill sticks out by 2 lw on both sides. Leave that much room
// around it.
void windowPane(cairo_t* cr, double x, double y, double ww, double wh, bool lit, uint32_t dark, double lw) {
    cairo_rectangle(cr, x - lw, y - lw, ww + 2 * lw, wh + 2 * lw);
    colour(cr, 0xf4efe6ff);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, ww, wh);
    blendFill(cr, cairo_pattern_create_linear(x, y, x + ww, y + wh), rgb(lit ? 0xfff0a8ff : 0xa9cdeeff),
              rgb(lit ? 0xf2b84bff : 0x5b86b5ff));
    rim(cr, dark, lw * 0.6);
    // The crossbars share one stroke: an upright in the middle and a bar at 0.4 of the height.
    cairo_move_to(cr, x + ww / 2, y);
    cairo_line_to(cr, x + ww / 2, y + wh);
    cairo_move_to(cr, x, y + wh * 0.4);
    cairo_line_to(cr, x + ww, y + wh * 0.4);
    colour(cr, 0xf4efe6ff);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
    // sill
    cairo_rectangle(cr, x - lw * 2, y + wh + lw, ww + lw * 4, lw * 1.6);
    colour(cr, shade(dark, 1.6));
    cairo_fill(cr);
}

// One town house standing on y = bottom: walls, roof, chimney, windows, a door or a shop.
void townHouse(cairo_t* cr, double x, double hw, double hh, double bottom, int kind, uint32_t wall, uint32_t dark,
               double lw, Lcg& r) {
    // The number of the house decides its look through remainders: by 3 its roof, by 2 the side of
    // its door, by 4 its shop. Five houses in a row, 0 to 4, thus differ from each other. The
    // sequence comes by reference, so it runs on into the next house.
    const double y = bottom - hh;
    // roof first, the walls over its foot
    const uint32_t roofs[] = {0xa0412dff, 0x5d6b7aff, 0x8a4b2aff};
    const uint32_t roof = roofs[kind % 3];
    if (kind % 3 == 0) {  // pitched
        cairo_move_to(cr, x - hw * 0.04, y + lw);
        cairo_line_to(cr, x + hw * 0.2, y - hh * 0.2);
        cairo_line_to(cr, x + hw * 0.8, y - hh * 0.2);
        cairo_line_to(cr, x + hw * 1.04, y + lw);
        cairo_close_path(cr);
    } else if (kind % 3 == 1) {  // gable
        cairo_move_to(cr, x, y + lw);
        cairo_line_to(cr, x + hw / 2, y - hh * 0.26);
        cairo_line_to(cr, x + hw, y + lw);
        cairo_close_path(cr);
    } else {  // flat with a cornice
        cairo_rectangle(cr, x - hw * 0.03, y - hh * 0.05, hw * 1.06, hh * 0.07);
    }
    litFill(cr, roof, y - hh * 0.26, y, 1.2, 0.85);
    rim(cr, dark, lw);
    // roof tiles
    if (kind % 3 == 0)
        for (double ty = y - hh * 0.16; ty < y; ty += hh * 0.05) {
            cairo_move_to(cr, x + hw * 0.1, ty);
            cairo_line_to(cr, x + hw * 0.9, ty);
        }
    colour(cr, dark, 0.35);
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
    // chimney
    const double cx = x + hw * (0.62 + 0.1 * r.next());
    cairo_rectangle(cr, cx, y - hh * 0.3, hw * 0.1, hh * 0.2);
    litFill(cr, 0x9c4a32ff, y - hh * 0.3, y - hh * 0.1);
    rim(cr, dark, lw * 0.8);
    // walls
    cairo_rectangle(cr, x, y, hw, hh + lw);
    litFill(cr, wall, y, bottom, 1.1, 0.85);
    rim(cr, dark, lw);
    // a band between the ground floor and the others
    const double ground = bottom - hh * 0.3;
    cairo_rectangle(cr, x, ground - lw * 1.5, hw, lw * 2.5);
    colour(cr, shade(wall, 0.75));
    cairo_fill(cr);
    // upper windows
    const int cols = hw > hh * 0.8 ? 3 : 2;
    const double ww = hw / (cols * 1.9), wh = hh * 0.14;
    // Measured in hh below the eaves, rows lie at 0.1 and 0.345; a third at 0.59 would end at
    // 0.73, past the limit of 0.64. With the chimney's draw a house takes 5 numbers with two
    // columns and 7 with three.
    for (double wy = y + hh * 0.1; wy + wh < ground - hh * 0.06; wy += wh * 1.75)
        for (int k = 0; k < cols; ++k) {
            const double wx = x + hw * (k + 0.5) / cols - ww / 2;
            windowPane(cr, wx, wy, ww, wh, r.next() > 0.7, dark, lw);
        }
    // ground floor: a door, and a window or a shop with an awning
    const double dw = hw * 0.2, dh = hh * 0.24;
    // Door and shop window change sides with the parity of kind: an even house has its window at
    // 0.10 to 0.56 and its door at 0.66 to 0.86 of the width, an odd one its door at 0.14 to 0.34
    // and its window at 0.44 to 0.90. They never overlap.
    const double dx = x + hw * (kind % 2 ? 0.14 : 0.66);
    roundRect(cr, dx, bottom - dh, dw, dh + lw, dw * 0.3);
    litFill(cr, kind % 2 ? 0x2e6b4fff : 0x7a3e22ff, bottom - dh, bottom);
    rim(cr, dark, lw);
    cairo_arc(cr, dx + dw * 0.78, bottom - dh * 0.45, lw * 0.9, 0, 2 * PI);
    colour(cr, 0xf2c14eff);
    cairo_fill(cr);
    const double sx = x + hw * (kind % 2 ? 0.44 : 0.1), sw = hw * 0.46;
    windowPane(cr, sx, ground + hh * 0.05, sw, hh * 0.15, kind % 4 == 3, dark, lw);
    if (kind % 4 == 2 || kind % 4 == 3) {  // a striped awning over the shop window
        const uint32_t stripe = kind % 4 == 2 ? 0xd9473bff : 0x3d8fd6ff;
        const double ay = ground + hh * 0.005, ah = hh * 0.06;
        // Six strips share the window's width plus 2 lw at each side. The path goes right, down,
        // back in a curve that bulges below the cloth's edge, and up again by closing, which gives
        // the scalloped hem.
        for (int k = 0; k < 6; ++k) {
            cairo_move_to(cr, sx - lw * 2 + k * (sw + lw * 4) / 6, ay);
            cairo_rel_line_to(cr, (sw + lw * 4) / 6, 0);
            cairo_rel_line_to(cr, 0, ah);
            cairo_rel_curve_to(cr, 0, ah * 0.5, -(sw + lw * 4) / 6, ah * 0.5, -(sw + lw * 4) / 6, 0);
            cairo_close_path(cr);
            colour(cr, k % 2 ? 0xf7f3e8ff : stripe);
            cairo_fill_preserve(cr);
            rim(cr, dark, lw * 0.5);
        }
    }
}

// A tiled sky: a gradient, then clouds far (small, pale), middle and near (big, white).
void cloudSky(cairo_t* cr, double w, double h, bool roofs) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = rgb(0x3b86d6ff), mid = rgb(0x7dbdf0ff), low = rgb(0xdff0fbff);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const double s = std::min(w, h);
    // One cloud is four circles and a rounded box filled in a single call. Since they are one
    // path, their overlaps do not add up to denser patches at partial alpha. cx and cy mark the
    // body just above the flat bottom, and size scales everything.
    auto cloud = [&](double cx, double cy, double size, double alpha, uint32_t shadow) {
        // a flat bottom and round puffs: shadow first, then the lit body
        for (int pass = 0; pass < 2; ++pass) {
            const double off = pass == 0 ? size * 0.08 : 0;
            cairo_new_path(cr);
            cairo_arc(cr, cx - size * 0.55, cy + off, size * 0.32, 0, 2 * PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx - size * 0.1, cy - size * 0.2 + off, size * 0.45, 0, 2 * PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + size * 0.4, cy - size * 0.05 + off, size * 0.36, 0, 2 * PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + size * 0.8, cy + size * 0.05 + off, size * 0.22, 0, 2 * PI);
            cairo_new_sub_path(cr);
            // The box supplies the flat underside: it starts at cy - 0.05 size and is 0.3 size
            // high, below the middle of the puffs.
            roundRect(cr, cx - size * 0.8, cy - size * 0.05 + off, size * 1.8, size * 0.3, size * 0.14);
            if (pass == 0) colour(cr, shadow, alpha * 0.8);
            else {
                cairo_pattern_t* cg = cairo_pattern_create_linear(0, cy - size * 0.65, 0, cy + size * 0.3);
                cairo_pattern_add_color_stop_rgba(cg, 0, 1, 1, 1, alpha);
                cairo_pattern_add_color_stop_rgba(cg, 1, 0.86, 0.91, 0.97, alpha);
                cairo_set_source(cr, cg);
                cairo_fill(cr);
                cairo_pattern_destroy(cg);
                // The lit body is already filled with its own gradient, so the plain fill after
                // the branch is left to the shadow pass.
                continue;
            }
            cairo_fill(cr);
        }
    };
    // The clouds go from far to near, 7 small, 4 middle and 2 big, so near ones cover far ones.
    // Within each group x is spread over equal shares of the width with a random shift, which
    // avoids bunching.
    periodic(cr, w, [&] {
        Lcg r{21};
        for (int i = 0; i < 7; ++i) {
            const double x = w * (i + r.next() * 0.5) / 7, y = h * (0.5 + r.next() * 0.12);
            cloud(x, y, s * 0.05, 0.5, 0xb7cde3ff);
        }
        for (int i = 0; i < 4; ++i) {
            const double x = w * (i + 0.2 + r.next() * 0.5) / 4, y = h * (0.28 + r.next() * 0.15);
            cloud(x, y, s * 0.09, 0.8, 0xa9c2dcff);
        }
        for (int i = 0; i < 2; ++i) {
            const double x = w * (i + 0.3 + r.next() * 0.3) / 2, y = h * (0.1 + r.next() * 0.12);
            cloud(x, y, s * 0.15, 0.95, 0x9fb8d4ff);
        }
        if (roofs) {
            // hazy roofs far below, where the chimneys rise from
            const double base = h * 0.8, t = std::max(1.0, w * 0.002);
            double x = 0;
            // Buildings are added until x passes the right edge, so the last one sticks out. The
            // copy shifted by one width brings that overhang in at the left, where this copy's
            // first building is painted over it.
            while (x < w) {
                const double hw = w * (0.05 + r.next() * 0.04), hh = h * (0.02 + r.next() * 0.03);
                cairo_rectangle(cr, x, base - hh, hw, h - base + hh);
                colour(cr, mix(0x8fa9c6ff, 0xa9bfd6ff, r.next()));
                cairo_fill(cr);
                cairo_move_to(cr, x - hw * 0.05, base - hh);
                cairo_line_to(cr, x + hw / 2, base - hh - h * 0.03);
                cairo_line_to(cr, x + hw * 1.05, base - hh);
                cairo_close_path(cr);
                colour(cr, 0x7f95b3ff);
                cairo_fill(cr);
                cairo_rectangle(cr, x + hw * 0.7, base - hh - h * 0.035, hw * 0.12, h * 0.025);
                cairo_fill(cr);
                // Steps of 0.35 hw from 0.2 hw give two windows, at 0.20 and 0.55 of the width.
                for (double wx = x + hw * 0.2; wx < x + hw * 0.8; wx += hw * 0.35) {
                    cairo_rectangle(cr, wx, base - hh * 0.6, hw * 0.15, h * 0.012);
                    colour(cr, 0xdbe6f2ff, 0.85);
                    cairo_fill(cr);
                }
                x += hw + t;
            }
        }
    });
}
// --- end of attention game ---
// The hall of fame's shapes, drawn in their block at the end of this file.
void drawHallOfFameShape(cairo_t* cr, const manifest::Layer& layer, double w, double h);
// protocol toys: drawn in their block at the end of this file.
void drawProtocolToyShape(cairo_t* cr, const manifest::Layer& layer, double w, double h);
// The three declarations above drawShape let its switch hand over groups of shapes that are
// defined further down. An unnamed namespace reopened in the same source file is the same one, so
// declaration and definition match; the signatures have to stay alike.
void drawThingShape(cairo_t* cr, const manifest::Layer& layer, double w, double h);

}  // namespace

// Draws one layer into the box from the origin to w, h, choosing the case by its shape. Splits
// matter to NinePatch and Vignette, whose borders must match the stretchable parts; the other
// shapes ignore them. The value means something else from shape to shape: a direction, a state, a
// rank, an angle or a share.
void drawShape(cairo_t* cr, const manifest::Layer& layer, double w, double h, const std::optional<manifest::Insets>& splits) {
    const Palette& p = layer.palette;
    const double lw = lineWidth(w, h), s = std::min(w, h), v = layer.value;
    // Values that choose a variant are rounded first, so 0.9999 still counts as 1. Shapes that
    // need the exact number, such as Rays and Newspaper, read v instead.
    const int iv = static_cast<int>(std::lround(v));
    // The save and the restore at the end keep dash, clip, fill rule, cap and transformation of
    // one shape from reaching the next layer. The path is not part of that state in cairo, so a
    // case has to end with a fill or stroke that uses it up.
    cairo_save(cr);
    // There is no default: a shape without a case draws nothing. A new shape needs its case here,
    // and also one in the group's own switch if it is handed over.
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
            // The button is a dark slab with the face lying on it, both lower than the box by the
            // drop. At 200 by 100 the drop is 8. The face of a pressed button sinks by 6.4 and
            // leaves 1.6 of the slab in sight.
            const double drop = s * 0.08;
            roundRect(cr, lw / 2, lw / 2 + drop, w - lw, h - lw - drop, s * 0.22);
            colour(cr, dark);
            cairo_fill(cr);
            const double y = pressed ? drop * 0.8 : 0;
            roundRect(cr, lw / 2, lw / 2 + y, w - lw, h - lw - drop, s * 0.22);
            litFill(cr, pressed ? mix(base, dark, 0.25) : base, y, y + h - drop, pressed ? 0.95 : 1.25,
                    pressed ? 0.9 : 0.88);
            rim(cr, dark, lw);
            // The pale streak along the top is left out when pressed, as the face is then mixed a
            // quarter towards the dark colour and hardly lit.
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
            // The smallest of the four insets is the band, since the corners are round and must
            // fit into the narrowest border.
            if (splits) band = std::min({splits->left, splits->right, splits->top, splits->bottom});
            // With a band of 20 the outer radius is 18, the dark ring 6 wide and the inner box
            // starts 9.6 from the edge. The radii shrink along with the insets, 18, 12 and 8.4, so
            // the three outlines stay parallel. The lower bounds of 1 keep the rings visible for
            // tiny bands.
            const double r = std::max(1.0, band * 0.9);
            const double ring = std::max(1.0, std::min(band * 0.3, r - 0.5));
            // Value 1 is the darker, pushed-in state, 2 the lighter one, and anything else the
            // plain base.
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
            // Half the height as radius makes a capsule. The second box shades the upper part of
            // the trough, as if its edge threw a shadow into it.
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
            // The gradient fill kept the capsule as the path; without this line the streak's fill
            // would paint over the whole bar.
            cairo_new_path(cr);
            roundRect(cr, h * 0.25, h * 0.15, w - h * 0.5, h * 0.22, h * 0.1);
            colour(cr, 0xffffffff, 0.45);
            cairo_fill(cr);
            break;
        case Shape::Frame: {
            const double t = s * 0.12;
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_rectangle(cr, t, t, w - 2 * t, h - 2 * t);
            // Both rectangles run the same way round, so the normal winding rule would fill the
            // middle too. Even-odd leaves the opening transparent. The rule lasts until the
            // restore at the end of drawShape.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            litFill(cr, p.base, 0, h, 1.3, 0.75);
            cairo_new_path(cr);
            // The outer and inner outlines are stroked together; the outer one moves in by half
            // the line so that it is not cut at the edge.
            cairo_rectangle(cr, lw / 2, lw / 2, w - lw, h - lw);
            cairo_rectangle(cr, t, t, w - 2 * t, h - 2 * t);
            rim(cr, p.dark, lw);
            break;
        }
        case Shape::Tiles: {
            // Four tiles fit the shorter side. The positions are multiplied from whole numbers,
            // not summed, so they do not drift, and the last column or row may run over the edge.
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
            // Body and tail are two overlapping outlines stroked in one go, which draws a line
            // across the tail's root.
            roundRect(cr, lw, lw, w - 2 * lw, h * 0.78 - lw, s * 0.2);
            cairo_move_to(cr, w * 0.16, h * 0.7);
            cairo_line_to(cr, w * 0.08, h - lw);
            cairo_line_to(cr, w * 0.36, h * 0.74);
            cairo_close_path(cr);
            colour(cr, p.light);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw);
            // Filling the body once more wipes out that line and joins the tail to the body. It
            // also covers the inner half of the body's own outline.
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
            // Ranks map to tiers by (rank - 1) / 3: 1 to 3 give tier 0, 4 to 6 tier 1, 7 to 9 tier
            // 2. For 10 and 11 the quotient is 3. Rank 5 is tier 1 with 4 % 3 + 1 = 2 chevrons.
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
                // Leaves the switch with the dash still set; the restore after the switch clears
                // it.
                break;
            }
            litFill(cr, tiers[tier], 0, h, 1.35, 0.8);
            rim(cr, 0x3a2a10ff, lw * 1.2);
            const int chevrons = tier < 3 ? (rank - 1) % 3 + 1 : 3;
            // Chevrons stack upwards from 0.62 h in steps of 0.15 h. The top tier has all three
            // and adds its stars above them.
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
            // The shape is drawn pointing right about the origin and turned by quarter turns. With
            // y pointing down, 0 is right, 1 down, 2 left and 3 up. The light turns along with it,
            // because the gradient is set under the same rotation.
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
            // The box is inset by lw because the outline is stroked half outside the heart's
            // curve.
            heart(cr, lw, lw, w - 2 * lw, h - 2 * lw);
            litFill(cr, iv == 1 ? 0x7a2a2aff : 0xe53935ff, 0, h, 1.3, 0.8);
            rim(cr, 0x4a0d0dff, lw);
            // Value 1 is the broken heart: a darker red with a jagged pale crack from near the
            // notch to near the tip. Otherwise a soft highlight goes on the left lobe.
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
            // The comma keeps both calls in the one branch. Each branch leaves the path in place
            // for the rim that follows.
            if (iv == 1) colour(cr, 0xcfcfcfff), cairo_fill_preserve(cr);
            else litFill(cr, 0xffc107ff, 0, h, 1.3, 0.85);
            rim(cr, iv == 1 ? 0x7a7a7aff : 0x8a5a00ff, lw);
            break;
        case Shape::Disc:
            cairo_arc(cr, w / 2, h / 2, s / 2 - lw, 0, 2 * PI);
            // Value 1 is the pressed look: mixed towards the dark colour and with the light at the
            // top taken away.
            litFill(cr, iv == 1 ? mix(p.base, p.dark, 0.35) : p.base, 0, h, iv == 1 ? 0.95 : 1.3, 0.85);
            rim(cr, p.dark, lw);
            break;
        case Shape::Room: {
            const double floorTop = h * 0.72;
            cairo_rectangle(cr, 0, 0, w, floorTop);
            litFill(cr, p.light, 0, floorTop, 1.02, 0.9);
            // litFill left the wall in the path; the stripes would otherwise fill it again at each
            // step.
            cairo_new_path(cr);
            for (double x = 0; x < w; x += s * 0.08) {
                cairo_rectangle(cr, x, 0, s * 0.03, floorTop);
                colour(cr, p.base, 0.12);
                cairo_fill(cr);
            }
            // The floor is wood whatever the layer's palette says; the palette colours the wall
            // and the skirting board. The board comes last and hides the seam between wall and
            // floor.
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
            // A panel's pitch is at least half the width, so there are one or two. At 400 by 300
            // it is 200 and two panels start at 20 and 220; at 100 by 800 it is the full 100 and
            // one is drawn. The half pixel in the loop's limit forgives rounding.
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
            // houses runs over the sky's lower part and is lit for the night sky, value 2.
            cairo_save(cr);
            houses(cr, w, h * 0.55, h, p, iv == 2);
            cairo_restore(cr);
            break;
        case Shape::Street:
            cairo_rectangle(cr, 0, 0, w, h);
            colour(cr, 0xbdbdbdff);
            cairo_fill(cr);
            // The sky covers the upper 70 %, and the houses stand on the pavement's upper edge at
            // 0.72 h, hiding the grey strip left between them.
            sky(cr, w, h * 0.7, 0);
            houses(cr, w, h * 0.2, h * 0.72, p, false);
            cairo_rectangle(cr, 0, h * 0.72, w, h * 0.08);
            colour(cr, 0xbdbdbdff);
            cairo_fill(cr);
            cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
            colour(cr, 0x555a60ff);
            cairo_fill(cr);
            // Lane dashes are 0.06 w long and repeat every 0.12 w, so dash and gap are equal.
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
            // The bars are gathered into one path and stroked together after the loop; the colour
            // and width were set before it. The handrail is painted over their upper ends.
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
            // The far edge at the top is 0.6 of the near one, which makes the carpet run away from
            // the eye. The gold stroke follows the whole outline, and its outer half falls off the
            // picture at the bottom and top.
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
            // Crosses two x with two y to put a stud into each corner, in the middle of the border
            // 0.08 s wide.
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
            // For a newspaper the value is the share of its full width, from 0.15 to 1, for a
            // sheet seen while it folds or opens. Plain paper ignores it.
            const double f = news ? std::clamp(v, 0.15, 1.0) : 1.0;
            // The sheet keeps its middle as it narrows: at f = 0.5 it leaves an equal quarter free
            // on both sides. All that is printed on it is placed in parts of pw and narrows along.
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
            // Twelve lines from 0.22 h to 0.88 h. In a newspaper those above 0.54 h start at 0.52
            // of the sheet, clear of the picture that ends at 0.46; the rest run the full column.
            for (double y = h * 0.22; y < h * 0.92; y += h * 0.06) {
                const double left = news && y < h * 0.54 ? x0 + pw * 0.52 : x0 + pw * 0.06;
                cairo_move_to(cr, left, y);
                cairo_line_to(cr, x0 + pw * 0.94, y);
            }
            cairo_stroke(cr);
            // A sheet narrower than full shows its fold as a line down the middle.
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
            // Finds the smallest triangle that holds n cups. For 4 the sums 1, 3 and 6 give three
            // rows: three cups at the bottom and the fourth on the left place of the row above.
            const int n = iv;
            int rows = 1;
            while (rows * (rows + 1) / 2 < n) ++rows;
            // A cup is never wider than a third of the picture, so a single one is not blown up to
            // the full width, and its height is limited both by the rows and by 1.3 times its
            // width.
            const double cw = w / std::max(rows, 3), ch = std::min(h / rows, cw * 1.3);
            int k = 0;
            // Row 0 is the bottom one. Both loops also stop at k = n, which leaves the upper rows
            // short. The metals take turns by k.
            for (int row = 0; row < rows && k < n; ++row) {
                const int inRow = rows - row;
                for (int i = 0; i < inRow && k < n; ++i, ++k)
                    cup(cr, (w - inRow * cw) / 2 + i * cw, h - (row + 1) * ch, cw, ch, (k % 3), lw * 0.7);
            }
            break;
        }
        case Shape::Knob: {
            const double r = s / 2 - lw;
            // Sixteen small circles round the edge make the grip; the disc of 0.88 r is painted
            // over their inner halves, and only the bumps remain.
            for (int i = 0; i < 16; ++i) {
                const double a = i * PI / 8;
                cairo_arc(cr, w / 2 + r * 0.92 * std::cos(a), h / 2 + r * 0.92 * std::sin(a), r * 0.1, 0, 2 * PI);
            }
            colour(cr, p.dark);
            cairo_fill(cr);
            cairo_arc(cr, w / 2, h / 2, r * 0.88, 0, 2 * PI);
            // The inner circle of the gradient lies up and to the left of the outer one, which
            // puts the light there.
            blendFill(cr, cairo_pattern_create_radial(w * 0.4, h * 0.35, r * 0.1, w / 2, h / 2, r), shade(p.base, 1.4),
                      shade(p.base, 0.8));
            rim(cr, p.dark, lw);
            cairo_move_to(cr, w / 2, h / 2 - r * 0.2);
            cairo_line_to(cr, w / 2, h / 2 - r * 0.75);
            boldStroke(cr, p.accent, p.dark, s * 0.08);
            break;
        }
        case Shape::Padlock: {
            const double bx = w * 0.2, by = h * 0.45, bw = w * 0.6, bh = h * 0.48;
            cairo_new_path(cr);
            // Open, the shackle rises by 0.12 h and its right leg ends where the arc does, clear
            // of the body. Closed, both legs reach 1 px below the body's upper edge, where the
            // body painted next hides their ends.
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
            // The bars of the cross are stroked as one path, so the dark outline of one does not
            // cut across the other. Plus works the same way.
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
            // The holes are limited by height and width alike and repeat every two hole widths.
            // For 400 by 200 a hole is 20.
            const double hole = std::min(h * 0.25, w * 0.05);
            for (double x = hole * 0.6; x + hole < w; x += hole * 2) {
                for (double y : {h * 0.06, h - h * 0.06 - hole}) {
                    roundRect(cr, x, y, hole, hole, hole * 0.2);
                    colour(cr, 0xeeeeeeff);
                    cairo_fill(cr);
                }
            }
            // The picture area between the rows of holes appears only if there is room for it:
            // with holes of 20 the strip must be more than 120 high. At 200 it runs from 44 to
            // 156.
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
            // Explicit insets win over the third of the shorter side, so the shading ends just
            // where the stretchable middle begins.
            if (splits) b = *splits;
            const Rgb d = rgb(p.dark);
            // The first four numbers are the gradient's line, from the outer edge inwards; the
            // last four are the band to fill. The dark goes from 0.75 to nothing across it. Bands
            // overlap in the corners, where two layers add up to 1 - 0.25 * 0.25 = 0.94 at the
            // very corner.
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
            // One outline serves both tails: dir turns the offsets round for the right side. The
            // tails come first so that the band covers their inner ends.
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
            // The dots go clockwise from the right with alpha rising from 0.25 to 1, so turning
            // the picture clockwise reads as movement.
            for (int i = 0; i < 8; ++i) {
                const double a = i * PI / 4;
                cairo_arc(cr, w / 2 + s * 0.36 * std::cos(a), h / 2 + s * 0.36 * std::sin(a), s * 0.08, 0, 2 * PI);
                colour(cr, p.base, 0.25 + 0.75 * i / 7.0);
                cairo_fill(cr);
            }
            break;
        case Shape::Play:
        case Shape::Pause:
            // Play and Pause share the disc; each then adds its sign to an empty path, and one
            // white fill serves both.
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
            // The three stops lie on the middle line: for 120 by 40 at x = 20, 60 and 100. The
            // first and last are the centres of the round ends.
            for (int i = 0; i < 3; ++i) {
                cairo_arc(cr, h / 2 + i * (w - h) / 2, h / 2, h * 0.08, 0, 2 * PI);
                colour(cr, p.dark, 0.5);
                cairo_fill(cr);
            }
            break;
        case Shape::SwitchKnob: {
            static const uint32_t states[] = {0x3d8fd6ff, 0xbdbdbdff, 0xe0609aff};
            cairo_arc(cr, w / 2, h / 2, s / 2 - lw, 0, 2 * PI);
            // Three states choose the knob's colour, and values outside 0 to 2 take the nearest
            // one.
            litFill(cr, states[std::clamp(iv, 0, 2)], 0, h, 1.35, 0.85);
            rim(cr, p.dark, lw);
            break;
        }
        case Shape::Clock:
            cairo_arc(cr, w / 2, h / 2, s / 2 - lw, 0, 2 * PI);
            colour(cr, p.light);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw * 1.5);
            // Twelve hour marks point inwards over the last 15 % of the radius. Only the dial is
            // drawn; the hand is a shape of its own.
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
            // The cross is stroked in the colour that rim has just set.
            cairo_move_to(cr, w / 2, lw);
            cairo_line_to(cr, w / 2, h - lw);
            cairo_move_to(cr, lw, h / 2);
            cairo_line_to(cr, w - lw, h / 2);
            cairo_set_line_width(cr, lw * 1.5);
            cairo_stroke(cr);
            break;
        case Shape::Confetti: {
            static const uint32_t cs[] = {0xe53935ff, 0xfdd835ff, 0x43a047ff, 0x1e88e5ff, 0x8e24aaff, 0xfb8c00ff};
            // The value changes the seed, so layers with different values give different scatters,
            // and the same value gives the same one again.
            Lcg r{static_cast<uint32_t>(11 + iv)};
            for (int i = 0; i < 60; ++i) {
                // Every scrap gets its own save and restore because it is moved and turned;
                // otherwise the rotations would add up from scrap to scrap.
                cairo_save(cr);
                const double x = r.next() * w, y = r.next() * h;
                cairo_translate(cr, x, y);
                cairo_rotate(cr, r.next() * PI);
                cairo_rectangle(cr, -s * 0.015, -s * 0.03, s * 0.03, s * 0.06);
                colour(cr, cs[i % 6]);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        }
        case Shape::Rays: {
            // The diagonal reaches past the corners from the centre, so the ends of the wedges
            // stay outside the picture.
            const double r = std::hypot(w, h);
            for (int i = 0; i < 16; i += 2) {
                cairo_move_to(cr, w / 2, h / 2);
                // Every second one of sixteen sectors is a wedge, eight in all. The unrounded
                // value turns the fan in radians; PI / 8 moves a wedge into the gap beside it.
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
            // Twelve blots, one to each 30 degrees with a small random turn, sit 0.30 to 0.42 s
            // from the middle. The disc of 0.32 s painted last joins them into one stain.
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
            // The stripes rise at 45 degrees, each h wide. Starting at -h lets the first ones come
            // in from the left edge, so the upper left corner is striped too.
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
            // The colours run dark, base, light, base, dark across the width, the same from both
            // sides, which makes a flat strip look round.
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
        // --- attention game ---
        case Shape::Terrace: {
            const double t = std::max(1.0, w * 0.0025);
            // the hazy row behind: taller, paler, bluish
            periodic(cr, w, [&] {
                // The sequence is started inside the function, so the three copies of the back row
                // are alike.
                Lcg r{31};
                double x = 0;
                while (x < w) {
                    const double bw = w * (0.07 + r.next() * 0.07), bh = h * (0.55 + r.next() * 0.35);
                    cairo_rectangle(cr, x, h - bh, bw, bh);
                    colour(cr, mix(0x9fb3c8ff, 0xc6d4e2ff, r.next()));
                    cairo_fill(cr);
                    for (double wy = h - bh + h * 0.05; wy < h - h * 0.08; wy += h * 0.09)
                        for (double wx = x + bw * 0.15; wx < x + bw * 0.8; wx += bw * 0.3) {
                            cairo_rectangle(cr, wx, wy, bw * 0.14, h * 0.04);
                            colour(cr, 0xdde7f1ff, 0.9);
                            cairo_fill(cr);
                        }
                    x += bw;
                }
            });
            // the street's houses
            static const uint32_t walls[] = {0xe8c39eff, 0xb8c6d9ff, 0xf2d7a6ff, 0xd9b8b8ff, 0xcfd8b0ff, 0xc9a27eff};
            periodic(cr, w, [&] {
                Lcg r{41};
                // The five shares add up to exactly 1. Starting at 0.03 w, the row ends at 1.03 w,
                // and the last house's overhang fills the first 0.03 w through the copy at the
                // left. If the sum changed, a gap or an overlap would show at the seam.
                const double widths[] = {0.21, 0.17, 0.24, 0.16, 0.22};
                double x = w * 0.03;
                for (int i = 0; i < 5; ++i) {
                    const double hw = w * widths[i], hh = h * (0.58 + r.next() * 0.2);
                    townHouse(cr, x, hw, hh, h, i, walls[i % 6], p.dark, t, r);
                    x += hw;
                }
            });
            break;
        }
        case Shape::Pavement: {
            // value: where the feet go, as a share of the height from the top; what lies
            // above it is measured in that depth, so that pictures drawn at different
            // heights show the same street at the same place
            const double u = std::clamp(v, 0.2, 0.95) * h, k = u / 140.0, t = std::max(1.0, k * 1.2);
            const double plinthTop = u - 60 * k, backEdge = u - 40 * k, kerb = u + 12 * k, road = u + 22 * k;
            periodic(cr, w, [&] {
                // a hedge behind railings
                Lcg r{51};
                cairo_move_to(cr, 0, plinthTop);
                // Each arch of leaves ends at the same height, u - 128 k, and rises to a random
                // one between. The loop runs one arch past the right edge. Shifted by a width,
                // that arch covers the start at the left, where this copy climbs from the plinth.
                for (double x = 0; x <= w + 1; x += w / 24) {
                    const double top = u - (126 + r.next() * 8) * k;
                    cairo_curve_to(cr, x + w / 96, top, x + w / 32, top, x + w / 24, u - 128 * k);
                }
                cairo_line_to(cr, w + w / 24, plinthTop);
                cairo_close_path(cr);
                litFill(cr, 0x4f8f3aff, u - 134 * k, plinthTop, 1.25, 0.7);
                cairo_new_path(cr);
                for (int i = 0; i < 60; ++i) {
                    // Spots of light and dark leaves; x, y and radius are drawn one after the
                    // other, then one more number chooses the colour.
                    const double x = r.next() * w, y = u - (70 + r.next() * 50) * k, radius = (2 + r.next() * 3) * k;
                    cairo_arc(cr, x, y, radius, 0, 2 * PI);
                    colour(cr, r.next() > 0.5 ? 0x6db04fff : 0x3a6f2bff, 0.8);
                    cairo_fill(cr);
                }
                // railings
                for (double x = w / 64; x < w; x += w / 32) {
                    cairo_rectangle(cr, x - t, u - 112 * k, 2 * t, 52 * k);
                    colour(cr, 0x2b2f36ff);
                    cairo_fill(cr);
                    cairo_move_to(cr, x - 3 * t, u - 112 * k);
                    cairo_line_to(cr, x, u - 120 * k);
                    cairo_line_to(cr, x + 3 * t, u - 112 * k);
                    cairo_close_path(cr);
                    // The spike uses the colour set for its rail above.
                    cairo_fill(cr);
                }
            });
            cairo_rectangle(cr, 0, u - 100 * k, w, 3 * t);
            colour(cr, 0x2b2f36ff);
            cairo_fill(cr);
            // the plinth the railings stand on: bricks
            cairo_rectangle(cr, 0, plinthTop, w, backEdge - plinthTop);
            litFill(cr, 0xa5533bff, plinthTop, backEdge, 1.15, 0.85);
            cairo_new_path(cr);
            cairo_rectangle(cr, 0, plinthTop, w, 4 * k);
            colour(cr, 0xd9cbb5ff);
            cairo_fill(cr);
            // Bricks divide the width evenly, 32 to a tile, so the courses meet at the join
            // without the triple drawing. Lane dashes and kerb stones divide it by 4 and 8 for the
            // same reason.
            const double brick = w / 32;
            for (int row = 0; row < 3; ++row) {
                // The plinth is 20 k high: 4 k of pale coping and three courses of 16 k / 3. The
                // middle course is shifted by half a brick.
                const double by = plinthTop + 4 * k + row * (16 * k / 3);
                cairo_move_to(cr, 0, by);
                cairo_line_to(cr, w, by);
                for (double bx = (row % 2) * brick / 2; bx < w; bx += brick) {
                    cairo_move_to(cr, bx, by);
                    cairo_line_to(cr, bx, by + 16 * k / 3);
                }
            }
            colour(cr, 0xe6d8c3ff, 0.7);
            cairo_set_line_width(cr, t * 0.7);
            cairo_stroke(cr);
            // the pavement: slabs
            cairo_rectangle(cr, 0, backEdge, w, kerb - backEdge);
            litFill(cr, 0xc9c4baff, backEdge, kerb, 1.08, 0.9);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, backEdge + (kerb - backEdge) * 0.45);
            cairo_line_to(cr, w, backEdge + (kerb - backEdge) * 0.45);
            for (double x = 0; x < w; x += w / 16) {
                cairo_move_to(cr, x, backEdge);
                cairo_line_to(cr, x - 3 * k, backEdge + (kerb - backEdge) * 0.45);
                cairo_move_to(cr, x + w / 32, backEdge + (kerb - backEdge) * 0.45);
                cairo_line_to(cr, x + w / 32 - 4 * k, kerb);
            }
            colour(cr, 0x8f897eff);
            cairo_set_line_width(cr, t);
            cairo_stroke(cr);
            cairo_rectangle(cr, 0, backEdge, w, 2 * t);
            colour(cr, 0x6f6a60ff);
            cairo_fill(cr);
            // the kerb
            cairo_rectangle(cr, 0, kerb, w, road - kerb);
            litFill(cr, 0xe2ded6ff, kerb, road, 1.1, 0.8);
            cairo_new_path(cr);
            for (double x = 0; x < w; x += w / 8) {
                cairo_move_to(cr, x, kerb);
                cairo_line_to(cr, x, road);
            }
            colour(cr, 0x8f897eff);
            cairo_stroke(cr);
            // the road, its lane dashes
            cairo_rectangle(cr, 0, road, w, h - road);
            litFill(cr, 0x5d6066ff, road, h, 0.9, 1.05);
            cairo_new_path(cr);
            cairo_rectangle(cr, 0, road, w, 3 * k);
            colour(cr, 0x3c3e42ff);
            cairo_fill(cr);
            // Four dashes of w / 8 with gaps of the same length, the first starting at w / 16, so
            // half a gap lies on each side of the seam.
            for (double x = w / 16; x < w; x += w / 4) {
                roundRect(cr, x, road + 22 * k, w / 8, 5 * k, 2 * k);
                colour(cr, 0xf2f0e6ff);
                cairo_fill(cr);
            }
            break;
        }
        case Shape::Deck: {
            // the box: from the walking surface (top) down to the ground the deck stands on
            const bool bridge = iv == 1;
            const double t = std::max(1.0, lw * 0.5);
            // The steps fill x0 to x1 and x2 to x3, the walkway x1 to x2. Top is the thickness the
            // steps and the walkway are measured with, not the height where one walks: that is 0.
            const double x0 = w * 0.03, x1 = w * 0.23, x2 = w * 0.77, x3 = w * 0.97, top = h * 0.12;
            const uint32_t body = bridge ? 0xb9ad9bff : 0xa8743fff, face = bridge ? 0x8f8474ff : 0x7d522aff;
            // The water goes in before all else and a little wider than the opening, so steps and
            // piers cover its edges.
            if (bridge) {
                // water under the arch
                cairo_rectangle(cr, x1 - w * 0.02, top, x2 - x1 + w * 0.04, h - top);
                cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, h);
                cairo_pattern_add_color_stop_rgb(g, 0, 0.13, 0.3, 0.45);
                cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.55, 0.75);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
                Lcg r{61};
                for (int i = 0; i < 14; ++i) {
                    const double rx = x1 + (x2 - x1) * r.next(), ry = h * (0.55 + 0.4 * r.next());
                    cairo_move_to(cr, rx, ry);
                    cairo_rel_curve_to(cr, w * 0.01, -h * 0.02, w * 0.02, h * 0.02, w * 0.035, 0);
                }
                colour(cr, 0xe3f3ffff, 0.8);
                cairo_set_line_width(cr, t);
                cairo_stroke(cr);
            }
            // steps up at both ends
            const int steps = 5;
            for (int side = 0; side < 2; ++side)
                for (int i = 0; i < steps; ++i) {
                    // Five steps of (h - top) / 5 each; the last one is raised by top as well, to
                    // end level with the walking surface. For h = 100 the surfaces lie at 82.4,
                    // 64.8, 47.2, 29.6 and 0.
                    const double sh = (h - top) / steps, sy = h - (i + 1) * sh + (i == steps - 1 ? -top : 0);
                    const double run = (x1 - x0) / steps;
                    // A step reaches from its front edge all the way to the walkway, so each
                    // later, higher one is painted over the lower and leaves just its front part
                    // in sight. The right side mirrors the left.
                    const double sx = side == 0 ? x0 + i * run : x2, sw = side == 0 ? x1 - sx : x3 - i * run - x2;
                    cairo_rectangle(cr, sx, sy, sw, h - sy);
                    litFill(cr, face, sy, h, 1.15, 0.9);
                    rim(cr, p.dark, t);
                    // The lighter strip marks the tread: one run wide, on the part the next step
                    // does not cover.
                    cairo_rectangle(cr, side == 0 ? sx : x3 - (i + 1) * run, sy, run, sh * 0.25);
                    colour(cr, shade(body, 1.25));
                    cairo_fill(cr);
                }
            // the walkway
            cairo_rectangle(cr, x1, 0, x2 - x1, top * 1.6);
            litFill(cr, body, 0, top * 1.6, 1.3, 0.9);
            rim(cr, p.dark, t * 1.4);
            cairo_rectangle(cr, x1, 0, x2 - x1, top * 0.35);
            colour(cr, shade(body, 1.45));
            cairo_fill(cr);
            if (bridge) {
                // stone piers and the arch between them
                cairo_move_to(cr, x1, top * 1.6);
                cairo_line_to(cr, x1, h);
                cairo_line_to(cr, x1 + w * 0.06, h);
                cairo_curve_to(cr, x1 + w * 0.1, top * 2.2, x2 - w * 0.1, top * 2.2, x2 - w * 0.06, h);
                cairo_line_to(cr, x2, h);
                cairo_line_to(cr, x2, top * 1.6);
                cairo_close_path(cr);
                litFill(cr, body, top, h, 1.1, 0.8);
                rim(cr, p.dark, t * 1.4);
                cairo_new_path(cr);
                for (double sx = x1 + w * 0.01; sx < x2; sx += w * 0.045) {
                    cairo_move_to(cr, sx, top * 0.4);
                    cairo_line_to(cr, sx, top * 1.6);
                }
                colour(cr, p.dark, 0.5);
                cairo_set_line_width(cr, t);
                cairo_stroke(cr);
            } else {
                // planks, posts and cross braces
                cairo_new_path(cr);
                for (double sx = x1 + w * 0.04; sx < x2; sx += w * 0.06) {
                    cairo_move_to(cr, sx, top * 0.35);
                    cairo_line_to(cr, sx, top * 1.6);
                }
                colour(cr, p.dark, 0.55);
                cairo_set_line_width(cr, t);
                cairo_stroke(cr);
                const int posts = 4;
                // Five posts stand at equal distances, the last one ending flush with x2. Between
                // neighbours go two crossed braces, which is why the last post adds none.
                for (int i = 0; i <= posts; ++i) {
                    const double px = x1 + (x2 - x1 - w * 0.03) * i / posts;
                    cairo_rectangle(cr, px, top * 1.6, w * 0.03, h - top * 1.6);
                    litFill(cr, face, top, h);
                    rim(cr, p.dark, t);
                    if (i < posts) {
                        const double qx = x1 + (x2 - x1 - w * 0.03) * (i + 1) / posts;
                        cairo_move_to(cr, px + w * 0.03, top * 1.8);
                        cairo_line_to(cr, qx, h * 0.9);
                        cairo_move_to(cr, qx, top * 1.8);
                        cairo_line_to(cr, px + w * 0.03, h * 0.9);
                        // The braces are stroked twice, dark and wide, then in the wood's colour
                        // and narrower, which leaves an outline.
                        colour(cr, p.dark);
                        cairo_set_line_width(cr, t * 3);
                        cairo_stroke_preserve(cr);
                        colour(cr, face);
                        cairo_set_line_width(cr, t * 1.6);
                        cairo_stroke(cr);
                    }
                }
            }
            break;
        }
        case Shape::Kicker: {
            const double t = std::max(1.0, lw * 0.6);
            // the side: a wedge with a brace, the slope's top edge striped
            cairo_move_to(cr, t, h - t);
            cairo_line_to(cr, w - t, h * 0.08);
            cairo_line_to(cr, w - t, h - t);
            cairo_close_path(cr);
            litFill(cr, 0xb07a42ff, 0, h, 1.2, 0.85);
            rim(cr, p.dark, t * 1.5);
            cairo_move_to(cr, w * 0.55, h - t);
            cairo_line_to(cr, w * 0.55, h * 0.5);
            cairo_move_to(cr, w * 0.55, h - t * 2);
            cairo_line_to(cr, w - t * 2, h * 0.2);
            colour(cr, p.dark);
            cairo_set_line_width(cr, t * 2);
            cairo_stroke(cr);
            // the slope's surface, a band along its top edge
            const double n = 8;
            for (int i = 0; i < n; ++i) {
                const double a = i / n, b = (i + 1) / n;
                // Both points lie on the line from the low left corner to the top at the right,
                // and the stripe hangs 0.09 h below it. Neighbours share an edge because b of one
                // is a of the next.
                cairo_move_to(cr, t + (w - 2 * t) * a, h - t - (h * 0.92 - t) * a);
                cairo_line_to(cr, t + (w - 2 * t) * b, h - t - (h * 0.92 - t) * b);
                cairo_line_to(cr, t + (w - 2 * t) * b, h - t - (h * 0.92 - t) * b + h * 0.09);
                cairo_line_to(cr, t + (w - 2 * t) * a, h - t - (h * 0.92 - t) * a + h * 0.09);
                cairo_close_path(cr);
                colour(cr, i % 2 ? 0x2b2b2bff : 0xf2c21bff);
                cairo_fill(cr);
            }
            // an arrow up the slope on its side
            cairo_save(cr);
            cairo_translate(cr, w * 0.7, h * 0.68);
            // The angle is that of a slope rising 0.92 h over the width, negative because y points
            // down. The arrow is built lying flat and then lies along the slope.
            cairo_rotate(cr, -std::atan2(h * 0.92, w));
            cairo_move_to(cr, -s * 0.18, 0);
            cairo_line_to(cr, s * 0.1, 0);
            cairo_move_to(cr, s * 0.02, -s * 0.08);
            cairo_line_to(cr, s * 0.12, 0);
            cairo_line_to(cr, s * 0.02, s * 0.08);
            cairo_restore(cr);
            boldStroke(cr, p.accent, p.dark, s * 0.045);
            break;
        }
        case Shape::CloudSky:
            cloudSky(cr, w, h, iv == 1);
            break;
        case Shape::Halo: {
            const double cx = w / 2, cy = h / 2, rx = w / 2, ry = h / 2;
            cairo_save(cr);
            // Scaling a unit circle gives the ellipse, and the gradient of radius 1 fits it
            // exactly. The source has to be set before the restore, as cairo ties a pattern to the
            // transformation in force at that moment.
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, rx, ry);
            cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            const Rgb c = rgb(p.accent), d = rgb(p.base);
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, iv == 1 ? 0.35 : 0.9);
            cairo_pattern_add_color_stop_rgba(g, 0.7, d.r, d.g, d.b, iv == 1 ? 0.3 : 0.55);
            cairo_pattern_add_color_stop_rgba(g, 1, d.r, d.g, d.b, 0);
            cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
            // the ring: gold and whole for evidence, red and broken like a warning for danger
            const double ring = std::max(1.5, s * 0.07);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, rx - ring, ry - ring);
            cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
            // The path survives the restore, so the ring is stroked with an even width; stroked
            // under the scale, it would be thicker along the longer axis.
            cairo_restore(cr);
            if (iv == 1) {
                const double dash[] = {s * 0.16, s * 0.07};
                cairo_set_dash(cr, dash, 2, 0);
            }
            // A dark stroke half as wide again lies under the ring's own colour and gives it an
            // edge on both sides. The dash applies to both, so their gaps coincide.
            colour(cr, p.dark);
            cairo_set_line_width(cr, ring * 1.5);
            cairo_stroke_preserve(cr);
            colour(cr, p.base);
            cairo_set_line_width(cr, ring);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            if (iv == 0)
                for (int i = 0; i < 3; ++i) {
                    // Value 0 gets three stars, the first up at the right and the others 2.1
                    // radians, a third of a turn, apart.
                    const double a = -PI / 4 + i * 2.1;
                    star(cr, cx + (rx - ring) * std::cos(a), cy + (ry - ring) * std::sin(a), s * 0.09);
                    colour(cr, p.light);
                    cairo_fill(cr);
                }
            break;
        }
        case Shape::Mast: {
            const double t = std::max(1.0, lw * 0.5);
            // The value picks the whole drawing: 0 the chimney, 1 the trunk, any other the pole.
            if (iv == 0) {  // a brick chimney with its cap
                cairo_rectangle(cr, w * 0.12, h * 0.06, w * 0.76, h * 0.94);
                litFill(cr, 0xa5533bff, 0, h, 1.15, 0.8);
                rim(cr, p.dark, t * 1.5);
                const double bh = std::max(4.0, w * 0.12), bw = w * 0.25;
                cairo_new_path(cr);
                for (double y = h * 0.06 + bh; y < h; y += bh) {
                    cairo_move_to(cr, w * 0.12, y);
                    cairo_line_to(cr, w * 0.88, y);
                    // y grows by one course at a time, so the rounded quotient changes parity with
                    // each row and the upright joints shift by half a brick.
                    const bool odd = static_cast<int>(std::lround(y / bh)) % 2;
                    for (double x = w * 0.12 + (odd ? bw / 2 : bw); x < w * 0.88; x += bw) {
                        cairo_move_to(cr, x, y);
                        cairo_line_to(cr, x, y + bh);
                    }
                }
                colour(cr, 0xe6d8c3ff, 0.7);
                cairo_set_line_width(cr, t);
                cairo_stroke(cr);
                cairo_rectangle(cr, 0, 0, w, h * 0.07);
                litFill(cr, 0x6d6d6dff, 0, h * 0.07);
                rim(cr, p.dark, t * 1.5);
            } else if (iv == 1) {  // a tree trunk with two branches
                cairo_move_to(cr, w * 0.38, h);
                cairo_curve_to(cr, w * 0.42, h * 0.6, w * 0.3, h * 0.3, w * 0.4, 0);
                cairo_line_to(cr, w * 0.62, 0);
                cairo_curve_to(cr, w * 0.7, h * 0.3, w * 0.58, h * 0.6, w * 0.64, h);
                cairo_close_path(cr);
                litFill(cr, 0x7a5132ff, 0, h);
                rim(cr, p.dark, t * 1.5);
                cairo_move_to(cr, w * 0.45, h * 0.35);
                cairo_line_to(cr, w * 0.05, h * 0.22);
                cairo_move_to(cr, w * 0.58, h * 0.55);
                cairo_line_to(cr, w * 0.95, h * 0.42);
                boldStroke(cr, 0x7a5132ff, p.dark, std::max(2.0, w * 0.07));
                // The pairs are the outer ends of the two branches, where the tufts of leaves
                // cover the round caps.
                for (const auto& [lx, ly] : {std::pair{0.08, 0.2}, std::pair{0.92, 0.4}}) {
                    cairo_arc(cr, w * lx, h * ly, w * 0.14, 0, 2 * PI);
                    colour(cr, 0x4f8f3aff);
                    cairo_fill_preserve(cr);
                    rim(cr, p.dark, t);
                }
            } else {  // a red and white striped pole
                const double pw = w * 0.16, px = w / 2 - pw / 2;
                const double band = std::max(6.0, h * 0.08);
                for (double y = 0; y < h; y += band) {
                    // The last band is cut to what is left of the height.
                    cairo_rectangle(cr, px, y, pw, std::min(band, h - y));
                    colour(cr, static_cast<int>(y / band) % 2 ? 0xf7f3e8ff : 0xd9473bff);
                    cairo_fill(cr);
                }
                cairo_rectangle(cr, px, 0, pw, h);
                rim(cr, p.dark, t * 1.5);
            }
            break;
        }
        case Shape::Pit: {
            // broken asphalt round a deep hole
            const double cx = w / 2, cy = h * 0.62;
            Lcg r{71};
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, w * 0.48, h * 0.3);
            // The rim is a ring of 18 directions with radii between 0.9 and 1 of a flat ellipse.
            // The path is built under the scale and stroked after the restore, so the outline
            // keeps one width.
            for (int i = 0; i <= 18; ++i) {
                const double a = i * 2 * PI / 18, d = 0.9 + r.next() * 0.1;
                if (i == 0) cairo_move_to(cr, d * std::cos(a), d * std::sin(a));
                else cairo_line_to(cr, d * std::cos(a), d * std::sin(a));
            }
            cairo_close_path(cr);
            cairo_restore(cr);
            litFill(cr, 0x6b6e73ff, cy - h * 0.3, cy + h * 0.3, 1.2, 0.85);
            rim(cr, p.dark, lw);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, w * 0.36, h * 0.2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
            cairo_restore(cr);
            // The hole is nearly black at the far side and a little browner towards the near edge,
            // which gives it depth.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - h * 0.2, 0, cy + h * 0.2);
            cairo_pattern_add_color_stop_rgb(g, 0, 0.02, 0.02, 0.03);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.16, 0.12);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            rim(cr, 0x2a2520ff, lw);
            // cracks running out of it
            for (int i = 0; i < 5; ++i) {
                // The cracks start on the edge of the hole's ellipse and end near the broken rim,
                // bent by 0.1 radians on the way. Five of them are spread evenly.
                const double a = i * 2 * PI / 5 + 0.3;
                cairo_move_to(cr, cx + w * 0.36 * std::cos(a), cy + h * 0.2 * std::sin(a));
                cairo_line_to(cr, cx + w * 0.44 * std::cos(a + 0.1), cy + h * 0.27 * std::sin(a + 0.1));
            }
            colour(cr, p.dark);
            cairo_set_line_width(cr, lw * 0.7);
            cairo_stroke(cr);
            break;
        }
        // --- end of attention game ---
        // --- hall of fame ---
        case Shape::Medal:
        case Shape::Plaque:
        case Shape::Calendar:
        case Shape::Rosette:
        case Shape::Shelf:
        case Shape::Shine:
        case Shape::Ray:
            drawHallOfFameShape(cr, layer, w, h);
            break;
        // --- end of hall of fame ---
        // ---- On the trail -------------------------------------------------------------
        // The bust the figure sheets show from the front, seen from behind, in the same
        // square: no face, the back of the hat or hood, the coat's back seam; the detective
        // holds his glass on the other side, the thief carries his sword across his back.
        case Shape::FigureBack: {
            // One silhouette serves both figures and the value selects thief or detective.
            // Coordinates are parts of a centred square, so the figure keeps its proportions in a
            // box of any shape.
            const bool thief = iv == 1;
            const double x0 = (w - s) / 2, y0 = (h - s) / 2;
            auto X = [&](double u) { return x0 + u * s; };
            auto Y = [&](double v) { return y0 + v * s; };
            const uint32_t coat = thief ? 0x2b2b2bffu : 0x616162ffu, outline = thief ? 0x0d0d0dffu : 0x36363affu;
            // The shoulders.
            cairo_move_to(cr, X(0.1), Y(1.0));
            cairo_line_to(cr, X(0.1), Y(0.9));
            cairo_curve_to(cr, X(0.1), Y(0.78), X(0.2), Y(0.72), X(0.34), Y(0.71));
            cairo_line_to(cr, X(0.66), Y(0.71));
            cairo_curve_to(cr, X(0.8), Y(0.72), X(0.9), Y(0.78), X(0.9), Y(0.9));
            cairo_line_to(cr, X(0.9), Y(1.0));
            cairo_close_path(cr);
            litFill(cr, coat, Y(0.7), Y(1.0), 1.12, 0.85);
            rim(cr, outline, lw);
            if (thief) {
                // The sword across the back, its hilt over the right shoulder.
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_move_to(cr, X(0.22), Y(0.99));
                cairo_line_to(cr, X(0.76), Y(0.6));
                colour(cr, 0x5d4037ffu);
                cairo_set_line_width(cr, s * 0.075);
                cairo_stroke(cr);
                // Scabbard, hilt and guard are three strokes of their own colour and width. The
                // hood comes after them and covers the part behind the neck.
                cairo_move_to(cr, X(0.76), Y(0.6));
                cairo_line_to(cr, X(0.88), Y(0.51));
                colour(cr, 0x3e2723ffu);
                cairo_set_line_width(cr, s * 0.05);
                cairo_stroke(cr);
                cairo_move_to(cr, X(0.71), Y(0.55));
                cairo_line_to(cr, X(0.81), Y(0.66));
                colour(cr, 0xb0892aff);
                cairo_set_line_width(cr, s * 0.045);
                cairo_stroke(cr);
                // The hood, its knot and the knot's two tails.
                cairo_arc(cr, X(0.5), Y(0.5), s * 0.25, 0, 2 * PI);
                litFill(cr, 0x262626ffu, Y(0.25), Y(0.75), 1.2, 0.8);
                rim(cr, outline, lw);
                cairo_move_to(cr, X(0.5), Y(0.52));
                cairo_line_to(cr, X(0.38), Y(0.74));
                cairo_move_to(cr, X(0.5), Y(0.52));
                cairo_line_to(cr, X(0.6), Y(0.76));
                colour(cr, 0x4a4a4aff);
                cairo_set_line_width(cr, s * 0.05);
                cairo_stroke(cr);
                cairo_arc(cr, X(0.5), Y(0.51), s * 0.05, 0, 2 * PI);
                colour(cr, 0x4a4a4aff);
                cairo_fill(cr);
                // The thief is finished here; this break leaves the switch, and what follows
                // belongs to the detective.
                break;
            }
            // The coat's collar and back seam.
            cairo_move_to(cr, X(0.34), Y(0.69));
            cairo_line_to(cr, X(0.66), Y(0.69));
            cairo_line_to(cr, X(0.62), Y(0.78));
            cairo_line_to(cr, X(0.38), Y(0.78));
            cairo_close_path(cr);
            colour(cr, 0x7b7b7eff);
            cairo_fill_preserve(cr);
            rim(cr, outline, lw * 0.7);
            cairo_move_to(cr, X(0.5), Y(0.78));
            cairo_line_to(cr, X(0.5), Y(1.0));
            colour(cr, outline);
            cairo_set_line_width(cr, lw * 0.8);
            cairo_stroke(cr);
            // The glass, held up on his right, which is the left seen from behind.
            cairo_move_to(cr, X(0.2), Y(0.8));
            cairo_line_to(cr, X(0.14), Y(0.68));
            colour(cr, 0x8d6e63ff);
            cairo_set_line_width(cr, s * 0.05);
            cairo_stroke(cr);
            cairo_arc(cr, X(0.12), Y(0.58), s * 0.1, 0, 2 * PI);
            colour(cr, 0xcfd8dcff, 0.6);
            cairo_fill_preserve(cr);
            rim(cr, 0x9e9e9eff, lw);
            // The back of the head: brown hair.
            cairo_save(cr);
            cairo_translate(cr, X(0.5), Y(0.52));
            cairo_scale(cr, 1, 0.9);
            // The circles for head and brim are squashed while the path is built and restored
            // before filling, so their outlines keep the same width all round.
            cairo_arc(cr, 0, 0, s * 0.24, 0, 2 * PI);
            cairo_restore(cr);
            litFill(cr, 0x6b4a3aff, Y(0.3), Y(0.74), 1.15, 0.85);
            rim(cr, 0x3e2a20ff, lw);
            // Three strands of hair gathered in one stroke. They begin under the hat, whose brim
            // and crown are painted afterwards.
            for (double u : {0.42, 0.5, 0.58}) {
                cairo_move_to(cr, X(u), Y(0.42));
                cairo_curve_to(cr, X(u - 0.02), Y(0.55), X(u + 0.02), Y(0.62), X(u), Y(0.7));
            }
            colour(cr, 0x4e342eff);
            cairo_set_line_width(cr, lw * 0.6);
            cairo_stroke(cr);
            // The hat: the brim's back, the crown with its band.
            cairo_save(cr);
            cairo_translate(cr, X(0.5), Y(0.37));
            cairo_scale(cr, 1, 0.22);
            cairo_arc(cr, 0, 0, s * 0.37, 0, 2 * PI);
            cairo_restore(cr);
            colour(cr, 0x585858ff);
            cairo_fill_preserve(cr);
            rim(cr, 0x333333ff, lw);
            roundRect(cr, X(0.28), Y(0.1), s * 0.44, s * 0.27, s * 0.1);
            litFill(cr, 0x666666ff, Y(0.1), Y(0.37), 1.2, 0.85);
            rim(cr, 0x333333ff, lw);
            cairo_rectangle(cr, X(0.285), Y(0.28), s * 0.43, s * 0.06);
            colour(cr, 0x3a3a3aff);
            cairo_fill(cr);
            break;
        }
        // protocol: the laboratory's glass and burners, standing on the bottom edge.
        case Shape::Bottle: {
            // Body, shoulders and neck; the liquid fills the body, a cork on the neck.
            const double bw = s * 0.62, nw = s * 0.24, x0 = (w - bw) / 2, top = h * 0.14, shoulder = h * 0.42;
            // The outline is needed three times, to fill the glass, to clip the liquid and to draw
            // the edge, and filling, clipping and stroking each use up the path. Hence a function
            // that builds it afresh.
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
            // The rectangle is far larger than the liquid; the clip gives it the bottle's form.
            // Its upper edge, just under the shoulders, is the surface.
            cairo_rectangle(cr, 0, shoulder + s * 0.04, w, h);
            colour(cr, p.accent);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_rectangle(cr, x0 + bw * 0.14, shoulder + s * 0.14, bw * 0.1, (h - shoulder) * 0.5);
            colour(cr, 0xffffffffu, 0.7);
            cairo_fill(cr);
            // The outline comes after the liquid and the highlight, so neither can cover its inner
            // half.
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
                // From 180 degrees down to 0 against the clockwise sense passes 90, which is the
                // bottom with y pointing down, and so gives the round foot.
                cairo_arc_negative(cr, w / 2, h - lw - bw / 2, bw / 2, PI, 0);
                cairo_line_to(cr, x0 + bw, lw + s * 0.06);
                cairo_close_path(cr);
            }
            // Saves the outline, whichever of the two was built, for the clip and the edge below.
            // The copy belongs to this code and is destroyed at the end of the case.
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
            // The jar's own outline is the clip, so the powder and its dark edge cannot spill past
            // the glass. The outline is drawn again after the restore.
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
                // The flame uses the height left above the wick, at least 0.2 h, and is three
                // quarters as wide as high up to half of s. In the 100 by 100 box that is 29 by
                // 21.75.
                const double fh = std::max(h * 0.2, wickTop - lw), fw = std::min(s * 0.5, fh * 0.75);
                // Both flames stand on the wick's upper end and differ by the scale alone; the
                // yellow one of 0.55 lies inside the orange.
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
            // All three thicknesses keep at least 3 px, so a flat rack stays recognisable. The
            // legs go first; the foot and the bar cover their ends.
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
            // A circle squashed to the box; the palette's dark colour brings its own alpha.
            cairo_translate(cr, w / 2, h / 2);
            cairo_scale(cr, w / 2, h / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
            cairo_restore(cr);
            colour(cr, p.dark);
            cairo_fill(cr);
            break;
        // protocol toys
        case Shape::Pram:
        case Shape::SpinningTop:
        case Shape::Slingshot:
        case Shape::Whistle:
        case Shape::InkStamps:
        case Shape::CuckooClock:
            drawProtocolToyShape(cr, layer, w, h);
            break;
        // --- end of protocol toys ---
        case Shape::Pillow:
        case Shape::Tweezers:
        case Shape::Shards:
        case Shape::Planks:
        case Shape::TribalMask:
        case Shape::Doll:
        case Shape::Potty:
        case Shape::Figurine:
        case Shape::Kettle:
        case Shape::Tap:
        case Shape::Marble:
        case Shape::RockingChair:
        case Shape::Ladle:
        case Shape::Vase:
        case Shape::RollingPin:
        case Shape::PosterTube:
        case Shape::TapeRoll:
        case Shape::PullDuck:
        case Shape::PendulumClock:
        case Shape::WoodenHorse:
        case Shape::RockingHorse:
        case Shape::PostageStamp:
        case Shape::Gramophone:
        case Shape::Pearls:
        case Shape::Plate:
        case Shape::Shovel:
        case Shape::HowlingDog:
        case Shape::BeachBall:
        case Shape::RubberDuck:
        case Shape::Typewriter:
        case Shape::Dustbin:
        case Shape::GravelWalk:
        case Shape::Kennel:
        case Shape::MarbleBag:
        case Shape::KabukiMask:
        case Shape::GardenGate:
        case Shape::Portrait:
        case Shape::Chair:
        case Shape::Armchair:
        case Shape::ShellBox:
        case Shape::Nutcracker:
        case Shape::Inkwell:
        case Shape::Lamp:
        case Shape::ToyBlocks:
        case Shape::JewelBox:
        case Shape::MusicBox:
        case Shape::Statuette:
        case Shape::FramedPicture:
        case Shape::Certificate:
        case Shape::Blackbird:
        case Shape::Signboard:
            drawThingShape(cr, layer, w, h);
            break;
    }
    // Pairs with the save before the switch. The cases reach it by break, so an early return
    // inside the switch would leave the saved state behind.
    cairo_restore(cr);
}

// --- hall of fame: the trophies' medals, plaques, calendars, rosettes and shelves ---
namespace {

const uint32_t METALS[] = {0xcd7f32ff, 0xc0c6ccff, 0xf2b705ff};
constexpr uint32_t METAL_DARK = 0x5a4000ffu;

// Value to metal: 0, 1 and 2 after rounding, with anything lower or higher taking the nearest end.
uint32_t metalOf(double v) { return METALS[std::clamp(static_cast<int>(std::lround(v)), 0, 2)]; }

// A metal disc with a raised ring inside it.
void metalDisc(cairo_t* cr, double cx, double cy, double r, uint32_t metal, double lw) {
    // The path is empty after each stroke or fill, so the disc, the ring at 0.76 r and the glint
    // do not run together. All sizes follow r; lw sets the lines only.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    litFill(cr, metal, cy - r, cy + r, 1.45, 0.72);
    rim(cr, METAL_DARK, lw);
    cairo_arc(cr, cx, cy, r * 0.76, 0, 2 * PI);
    colour(cr, shade(metal, 0.78));
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
    // a glint at the upper left
    cairo_arc(cr, cx - r * 0.42, cy - r * 0.42, r * 0.14, 0, 2 * PI);
    colour(cr, 0xffffffff, 0.7);
    cairo_fill(cr);
}

void medal(cairo_t* cr, const Palette& p, double w, double h, double v, double lw) {
    // The medal is placed from the bottom: its radius fits the width or the height, and the ribbon
    // takes what remains above. At 100 by 200 the radius is 40, the centre lies at 155.5 and the
    // straps meet near 119.5.
    const double r = std::min(w * 0.4, h * 0.3), cx = w / 2, cy = h - r - lw;
    const double neck = cy - r * 0.9;
    // the neck ribbon: the right strap behind, the left one over it
    for (int side : {1, -1}) {
        // side mirrors a strap. Its upper end lies at the picture's outer edge and its lower end
        // crosses the middle line, so the two straps overlap above the medal.
        const double outer = cx + side * w * 0.4, inner = cx + side * w * 0.12;
        cairo_move_to(cr, outer, lw);
        cairo_line_to(cr, outer - side * w * 0.22, lw);
        cairo_line_to(cr, cx - side * w * 0.1, neck + r * 0.25);
        cairo_line_to(cr, inner - side * w * 0.02 + side * w * 0.04, neck - r * 0.15);
        cairo_close_path(cr);
        litFill(cr, side > 0 ? mix(p.base, p.dark, 0.25) : p.base, 0, neck, 1.15, 0.9);
        rim(cr, p.dark, lw * 0.8);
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
    metalDisc(cr, cx, cy, r, metalOf(v), lw);
}

void plaque(cairo_t* cr, const Palette& p, double w, double h, double v, double lw) {
    const uint32_t metal = metalOf(v);
    // Called with two insets. The first shield is metal and the second wood, 0.07 w further in, so
    // a metal border remains round the board. The shoulders at 0.58 h stay the same for both; the
    // sides, the top and the tip move in.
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
    shield(lw + w * 0.07);
    litFill(cr, p.base, 0, h, 1.2, 0.8);
    rim(cr, p.dark, lw * 0.7);
    // the grain of the wood
    for (int i = 1; i <= 3; ++i) {
        cairo_move_to(cr, w * 0.2, h * (0.14 + 0.2 * i));
        cairo_curve_to(cr, w * 0.4, h * (0.12 + 0.2 * i), w * 0.6, h * (0.17 + 0.2 * i), w * 0.8, h * (0.14 + 0.2 * i));
    }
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

void calendar(cairo_t* cr, const Palette& p, double w, double h, double v, double lw) {
    // The value is the number of ticked days, rounded and held between 0 and 8, the number of
    // boxes.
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
        // The remainder by 4 is the column and the quotient the row: day 5 lies in column 1 of the
        // second row. The boxes leave 8 % free on each side of their cell.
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

void rosette(cairo_t* cr, const Palette& p, double w, double h, double v, double lw) {
    // The radius leaves room below for the tails: in a tall picture the width limits it, in a wide
    // one 0.78 of the height.
    const double R = std::min(w, h * 0.78) * 0.46, cx = w / 2, cy = R + lw;
    // two tails with notched ends
    for (int side : {-1, 1}) {
        // The tails are mirrored by side and start behind the centre, so the ring and the disc
        // hide their upper ends.
        const double x0 = cx + side * R * 0.15, x1 = cx + side * R * 0.75;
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
    // Twenty-eight corners alternate between R and 0.86 R. The number has to be even for the
    // zigzag to close; the last step returns to the first corner.
    for (int i = 0; i <= points; ++i) {
        const double a = i * 2 * PI / points, rr = i % 2 ? R * 0.86 : R;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    litFill(cr, p.base, cy - R, cy + R, 1.3, 0.8);
    rim(cr, p.dark, lw * 0.8);
    cairo_arc(cr, cx, cy, R * 0.74, 0, 2 * PI);
    colour(cr, p.accent);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.5);
    metalDisc(cr, cx, cy, R * 0.58, metalOf(v), lw * 0.8);
}

void shelf(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // Two brackets taper downwards and are drawn first. The board reaches to 0.42 h, over their
    // upper edges at 0.4 h.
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
    roundRect(cr, lw / 2, lw / 2, w - lw, h * 0.42, h * 0.1);
    litFill(cr, p.base, 0, h * 0.42, 1.3, 0.85);
    rim(cr, p.dark, lw * 0.8);
}

void shine(cairo_t* cr, const Palette& p, double w, double h, double turn) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // In the scaled frame the picture is a circle of radius 1, so wedges and glow stretch with the
    // box. No line is stroked here, so the uneven scale does no harm.
    cairo_scale(cr, w / 2, h / 2);
    const Rgb a = rgb(p.accent), l = rgb(p.light);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0, l.r, l.g, l.b, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, a.r, a.g, a.b, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, a.r, a.g, a.b, 0);
    // Eight wedges with equal gaps, turned by the layer's value in radians.
    for (int i = 0; i < 16; i += 2) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 1, i * PI / 8 + turn, (i + 1) * PI / 8 + turn);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // A disc of 0.45 with the same glow goes over the wedges; in the middle the two layers add up
    // and shine more strongly. The pattern may be destroyed only after this second fill.
    cairo_arc(cr, 0, 0, 0.45, 0, 2 * PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

void ray(cairo_t* cr, const Palette& p, double w, double h) {
    // The beam starts as a point in the middle of the lower edge and widens to 0.4 w at the top,
    // with a slightly curved end. It fades from full white at the source to 0.1 at the far end.
    cairo_move_to(cr, w / 2, h);
    cairo_line_to(cr, w * 0.3, 0);
    cairo_curve_to(cr, w * 0.43, h * 0.03, w * 0.57, h * 0.03, w * 0.7, 0);
    cairo_close_path(cr);
    const Rgb l = rgb(p.light);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.3, l.r, l.g, l.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, l.r, l.g, l.b, 0.1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void drawHallOfFameShape(cairo_t* cr, const manifest::Layer& layer, double w, double h) {
    const Palette& p = layer.palette;
    const double lw = lineWidth(w, h), v = layer.value;
    switch (layer.shape) {
        case Shape::Medal: medal(cr, p, w, h, v, lw); break;
        case Shape::Plaque: plaque(cr, p, w, h, v, lw); break;
        case Shape::Calendar: calendar(cr, p, w, h, v, lw); break;
        case Shape::Rosette: rosette(cr, p, w, h, v, lw); break;
        case Shape::Shelf: shelf(cr, p, w, h, lw); break;
        case Shape::Shine: shine(cr, p, w, h, v); break;
        case Shape::Ray: ray(cr, p, w, h); break;
        // Shapes of other groups never arrive by way of drawShape; if one did, it would be
        // ignored.
        default: break;
    }
}

}  // namespace
// --- end of hall of fame ---

// --- protocol toys: the toy room's and the salon's objects, standing on the bottom edge ---
namespace {

// The wood of the toys, light and dark. The things of the rooms further down have their own pair
// with the same values, so a change to one has to be made to the other to keep them alike.
constexpr uint32_t TOY_WOOD = 0xb07a45ffu, TOY_WOOD_DARK = 0x6b4424ffu;

// A line of a toy: a dark stroke with a lighter one inside it.
void toyStroke(cairo_t* cr, uint32_t fill, uint32_t dark, double width) {
    // Here the width is that of the whole line, unlike in boldStroke: the coloured core is 2.4
    // narrower, which leaves an edge of 1.2 px on each side at any size. The core is at least 1
    // wide. The round cap and join stay on the context.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    colour(cr, dark);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    colour(cr, fill);
    cairo_set_line_width(cr, std::max(1.0, width - 2.4));
    cairo_stroke(cr);
}

// light shades the tyre and the hub but not the outline, so a wheel further away can be drawn
// duller with the same code.
void wheel(cairo_t* cr, double cx, double cy, double r, uint32_t dark, double lw, double light) {
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    colour(cr, shade(0x30343aff, light));
    cairo_fill_preserve(cr);
    rim(cr, dark, lw);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * PI);
    colour(cr, shade(0xc8ccd2ff, light));
    cairo_fill_preserve(cr);
    rim(cr, dark, lw * 0.6);
    // Four lines through the hub, 45 degrees apart, show as eight spokes. They are stroked
    // together.
    for (int i = 0; i < 4; ++i) {
        const double a = i * PI / 4;
        cairo_move_to(cr, cx - r * 0.5 * std::cos(a), cy - r * 0.5 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a));
    }
    colour(cr, dark);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
    cairo_stroke(cr);
}

void pram(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // X and Y turn parts of the picture into pixels. The body works from back to front: far
    // wheels, springs, handle, tub, baby, hood and near wheels.
    auto X = [w](double u) { return u * w; };
    auto Y = [h](double v) { return v * h; };
    const double r = std::min(w * 0.13, h * 0.13);
    const uint32_t body = 0x3a62b8ffu;
    // The far wheels, a little behind and above the near ones.
    for (double u : {0.3, 0.8}) wheel(cr, X(u), h - lw - r * 1.25, r * 0.85, p.dark, lw, 0.75);
    // The axles' springs from the body down to the wheels.
    for (double u : {0.22, 0.7}) {
        cairo_move_to(cr, X(u + 0.04), Y(0.62));
        cairo_line_to(cr, X(u), h - lw - r);
    }
    colour(cr, p.dark);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // The handle rising from the back.
    cairo_move_to(cr, X(0.8), Y(0.42));
    cairo_line_to(cr, X(0.95), Y(0.12));
    toyStroke(cr, 0xc8ccd2ffu, p.dark, lw * 2.2);
    cairo_move_to(cr, X(0.88), Y(0.12));
    cairo_line_to(cr, X(0.98), Y(0.12));
    toyStroke(cr, 0x30343affu, p.dark, lw * 2.6);
    // The body: a deep tub.
    cairo_new_path(cr);
    cairo_move_to(cr, X(0.08), Y(0.36));
    cairo_line_to(cr, X(0.86), Y(0.36));
    cairo_curve_to(cr, X(0.86), Y(0.62), X(0.72), Y(0.7), X(0.5), Y(0.7));
    cairo_curve_to(cr, X(0.24), Y(0.7), X(0.08), Y(0.62), X(0.08), Y(0.36));
    cairo_close_path(cr);
    litFill(cr, body, Y(0.36), Y(0.7), 1.25, 0.8);
    rim(cr, p.dark, lw);
    // A baby peeking out under the hood.
    cairo_arc(cr, X(0.5), Y(0.32), std::min(w, h) * 0.09, 0, 2 * PI);
    colour(cr, 0xf6cfb0ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    // The hood: a quarter of a dome over the front half, its folds.
    cairo_new_path(cr);
    cairo_move_to(cr, X(0.06), Y(0.37));
    cairo_curve_to(cr, X(0.06), Y(0.1), X(0.2), Y(0.05), X(0.44), Y(0.05));
    cairo_line_to(cr, X(0.44), Y(0.37));
    cairo_close_path(cr);
    litFill(cr, 0x2d4f99ffu, Y(0.05), Y(0.37), 1.3, 0.85);
    rim(cr, p.dark, lw);
    // The folds fan out from the hood's lower right corner towards its curved edge.
    for (double t : {0.45, 0.75}) {
        cairo_move_to(cr, X(0.44), Y(0.37));
        cairo_line_to(cr, X(0.06 + 0.38 * (1 - t) * 0.55), Y(0.37 - 0.3 * t));
    }
    colour(cr, p.dark, 0.7);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.5));
    cairo_stroke(cr);
    // A white band round the tub's rim.
    cairo_move_to(cr, X(0.1), Y(0.44));
    cairo_line_to(cr, X(0.85), Y(0.44));
    colour(cr, 0xf4f4f4ffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.9));
    cairo_stroke(cr);
    // The near wheels.
    for (double u : {0.22, 0.7}) wheel(cr, X(u), h - lw - r, r, p.dark, lw, 1);
}

void spinningTop(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    auto X = [w](double u) { return u * w; };
    auto Y = [h](double v) { return v * h; };
    // The toy stands left of the middle to leave room for the whip. Its half width is bounded by
    // both sides of the picture, so the body stays slim in a wide box.
    const double cx = X(0.42), hw = std::min(w * 0.32, h * 0.34), top = Y(0.3), widest = Y(0.42);
    // Used for the fill, for the clip of the rings and for the outline, as each of those consumes
    // the path.
    auto cone = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - hw * 0.75, top);
        cairo_curve_to(cr, cx - hw, top + (widest - top) * 0.3, cx - hw, widest - (widest - top) * 0.2, cx - hw, widest);
        cairo_curve_to(cr, cx - hw * 0.9, widest + (h - widest) * 0.35, cx - hw * 0.25, h - lw - (h - widest) * 0.15, cx, h - lw);
        cairo_curve_to(cr, cx + hw * 0.25, h - lw - (h - widest) * 0.15, cx + hw * 0.9, widest + (h - widest) * 0.35, cx + hw, widest);
        cairo_curve_to(cr, cx + hw, widest - (widest - top) * 0.2, cx + hw, top + (widest - top) * 0.3, cx + hw * 0.75, top);
        cairo_close_path(cr);
    };
    cone();
    litFill(cr, TOY_WOOD, top, h, 1.25, 0.8);
    // Painted rings round it.
    cairo_save(cr);
    cone();
    cairo_clip(cr);
    const uint32_t rings[] = {0xd83a30ffu, 0xf5d820ffu, 0x2f6fd6ffu, 0x35a83affu};
    for (int i = 0; i < 4; ++i) {
        // Bands across the whole picture, cut to the body by the clip. They start just above the
        // widest place and go down in steps of 0.2 of the lower part, each half a step high.
        const double y = widest - (widest - top) * 0.4 + i * (h - widest) * 0.2;
        cairo_rectangle(cr, 0, y, w, (h - widest) * 0.1);
        colour(cr, rings[i]);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cone();
    rim(cr, p.dark, lw);
    // The flat top and its knob.
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, hw * 0.75, std::max(1.5, hw * 0.18));
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    colour(cr, shade(TOY_WOOD, 1.3));
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    roundRect(cr, cx - hw * 0.16, top - hw * 0.45, hw * 0.32, hw * 0.45, hw * 0.12);
    litFill(cr, 0xd83a30ffu, top - hw * 0.45, top);
    rim(cr, p.dark, lw * 0.8);
    // The whip: a stick leaning at the right, its cord curling over the top.
    cairo_move_to(cr, X(0.8), Y(0.98) - lw);
    cairo_line_to(cr, X(0.92), Y(0.2));
    toyStroke(cr, TOY_WOOD_DARK, p.dark, std::max(3.0, lw * 2.2));
    cairo_move_to(cr, X(0.92), Y(0.2));
    cairo_curve_to(cr, X(0.9), Y(0.02), X(0.5), Y(0.0), X(0.2), Y(0.1));
    cairo_curve_to(cr, X(0.04), Y(0.16), X(0.06), Y(0.3), X(0.14), Y(0.26));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(1.2, lw * 0.8));
    cairo_stroke(cr);
}

void slingshot(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    auto X = [w](double u) { return u * w; };
    auto Y = [h](double v) { return v * h; };
    // The thickness of the wood is also the measure for the grips, the pouch and the handle's
    // cord, so they grow with it.
    const double thick = std::max(4.0, std::min(w, h) * 0.14);
    // Y is a plain scale without an offset, so it serves for positions and, below, for distances
    // such as fork - Y(0.06).
    const double lx = X(0.2), rx = X(0.8), tips = Y(0.1), fork = Y(0.55), pouchY = Y(0.48);
    // The rubber band from tip to tip, pulled back to its pouch.
    cairo_move_to(cr, lx, tips + thick * 0.3);
    cairo_line_to(cr, X(0.5), pouchY);
    cairo_line_to(cr, rx, tips + thick * 0.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(2.0, lw * 1.5));
    cairo_stroke_preserve(cr);
    colour(cr, 0xd83a30ffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
    // The wooden Y: the handle, the fork and its two arms.
    cairo_new_path(cr);
    // Handle and arms are stroked as one path, so the outline has no line across the fork.
    cairo_move_to(cr, X(0.5), h - lw - thick * 0.5);
    cairo_line_to(cr, X(0.5), fork);
    cairo_curve_to(cr, X(0.38), fork - Y(0.06), lx, fork - Y(0.18), lx, tips + thick * 0.3);
    cairo_move_to(cr, X(0.5), fork);
    cairo_curve_to(cr, X(0.62), fork - Y(0.06), rx, fork - Y(0.18), rx, tips + thick * 0.3);
    toyStroke(cr, TOY_WOOD, p.dark, thick);
    // The band's grips on the tips and the leather pouch.
    for (double x : {lx, rx}) {
        cairo_rectangle(cr, x - thick * 0.55, tips + thick * 0.1, thick * 1.1, thick * 0.45);
        colour(cr, 0xd83a30ffu);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.6);
    }
    roundRect(cr, X(0.5) - thick * 0.7, pouchY - thick * 0.35, thick * 1.4, thick * 0.7, thick * 0.3);
    colour(cr, TOY_WOOD_DARK);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    // The handle's grip: a few dark turns of cord.
    for (int i = 0; i < 3; ++i) {
        const double y = Y(0.72) + i * thick * 0.45;
        cairo_move_to(cr, X(0.5) - thick * 0.45, y);
        cairo_line_to(cr, X(0.5) + thick * 0.45, y - thick * 0.15);
    }
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.7));
    cairo_stroke(cr);
}

void whistle(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // The chamber is a circle resting on the lower edge. The mouthpiece leaves it along its top
    // and is 0.62 r high.
    const double r = std::min(w * 0.28, h * 0.32), cx = w * 0.36, cy = h - lw - r;
    const double top = cy - r, xr = w - lw - w * 0.02, mouth = top + r * 0.62;
    // The cord from its ring, trailing off to the left.
    const double ringX = cx - r * 0.72, ringY = cy - r * 0.72;
    cairo_move_to(cr, ringX, ringY);
    cairo_curve_to(cr, ringX - r * 0.2, lw, ringX - r * 0.6, lw, lw + w * 0.02, top + r * 0.4);
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(2.0, lw * 1.6));
    cairo_stroke_preserve(cr);
    colour(cr, 0xd83a30ffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
    cairo_arc(cr, ringX, ringY, r * 0.22, 0, 2 * PI);
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(1.5, lw * 1.1));
    cairo_stroke(cr);
    // The round chamber and the flat mouthpiece, one piece of metal.
    const double dx = std::sqrt(std::max(0.0, r * r - (mouth - cy) * (mouth - cy)));
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, top);
        cairo_line_to(cr, xr, top);
        cairo_line_to(cr, xr, mouth);
        cairo_line_to(cr, cx + dx, mouth);
        // From there, about -22 degrees, the arc runs clockwise under the chamber to its top at
        // 270 degrees. Chamber and mouthpiece thus form one outline without a seam.
        cairo_arc(cr, cx, cy, r, std::atan2(mouth - cy, dx), 1.5 * PI);
        cairo_close_path(cr);
    };
    body();
    litFill(cr, 0xc0c6ccffu, top, cy + r, 1.45, 0.7);
    rim(cr, p.dark, lw);
    // The sound hole on top and the mouthpiece's end.
    cairo_rectangle(cr, cx + r * 0.15, top - lw * 0.2, r * 0.55, std::max(2.0, r * 0.22));
    colour(cr, p.dark);
    cairo_fill(cr);
    cairo_rectangle(cr, xr - w * 0.07, top, w * 0.07, mouth - top);
    colour(cr, 0x30343affu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    // A glint on the chamber.
    cairo_arc(cr, cx - r * 0.3, cy + r * 0.05, r * 0.16, 0, 2 * PI);
    colour(cr, 0xffffffffu, 0.75);
    cairo_fill(cr);
}

void inkStamps(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const uint32_t ink = 0x5a3ab0ffu;
    // The ink pad: an open tin with its inked felt, at the right.
    const double px = w * 0.54, pw = w * 0.44 - lw, ph = h * 0.2, py = h - lw - ph;
    roundRect(cr, px, py, pw, ph, ph * 0.2);
    litFill(cr, 0x3a6aa8ffu, py, py + ph);
    rim(cr, p.dark, lw);
    roundRect(cr, px + pw * 0.1, py + ph * 0.18, pw * 0.8, ph * 0.45, ph * 0.12);
    colour(cr, ink);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    // Two stamps: a round knob on a short neck, a wooden block and its rubber face.
    struct Stamp {
        // Left edge, width and total height in parts of the picture, and the colour of the knob.
        // The height counts from the lower edge up to the top of the knob.
        double x, width, height;
        uint32_t knob;
    };
    const Stamp stamps[] = {{0.02, 0.3, 0.66, 0xd83a30ffu}, {0.3, 0.26, 0.54, 0x35a83affu}};
    for (const Stamp& s : stamps) {
        const double x = w * s.x, bw = w * s.width, top = h - lw - h * s.height;
        // From the stamp's height 36 % is the block, and 28 % of that, at least 2 px, the rubber.
        // The knob's radius keeps within both the width and the space above the block.
        const double blockH = h * s.height * 0.36, rubber = std::max(2.0, blockH * 0.28), blockY = h - lw - blockH;
        const double knobR = std::min(bw * 0.36, (blockY - top) * 0.4), neckW = bw * 0.36, neckTop = top + knobR;
        cairo_new_path(cr);
        // The neck widens downwards in two mirrored curves. It is drawn before the knob and the
        // block, which cover its ends.
        cairo_move_to(cr, x + (bw - neckW) / 2, neckTop);
        cairo_curve_to(cr, x + (bw - neckW) / 2 + neckW * 0.2, blockY - (blockY - neckTop) * 0.4, x + bw * 0.1, blockY, x + bw * 0.1, blockY);
        cairo_line_to(cr, x + bw * 0.9, blockY);
        cairo_curve_to(cr, x + bw * 0.9, blockY, x + (bw + neckW) / 2 - neckW * 0.2, blockY - (blockY - neckTop) * 0.4, x + (bw + neckW) / 2, neckTop);
        cairo_close_path(cr);
        litFill(cr, TOY_WOOD, neckTop, blockY);
        rim(cr, p.dark, lw * 0.8);
        cairo_arc(cr, x + bw / 2, top + knobR, knobR, 0, 2 * PI);
        litFill(cr, s.knob, top, top + knobR * 2, 1.3, 0.8);
        rim(cr, p.dark, lw);
        roundRect(cr, x, blockY, bw, blockH - rubber, bw * 0.06);
        litFill(cr, TOY_WOOD, blockY, blockY + blockH);
        rim(cr, p.dark, lw);
        cairo_rectangle(cr, x + bw * 0.05, h - lw - rubber, bw * 0.9, rubber);
        colour(cr, ink);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.6);
    }
}

void cuckooClock(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    auto X = [w](double u) { return u * w; };
    auto Y = [h](double v) { return v * h; };
    const double s = std::min(w, h);
    // The chains and the pine-cone weights below the house.
    for (double u : {0.36, 0.64}) {
        cairo_move_to(cr, X(u), Y(0.66));
        cairo_line_to(cr, X(u), Y(0.8));
        colour(cr, 0x9a8a50ffu);
        cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
        // The array is a temporary that lives until the call ends, which is enough because cairo
        // copies the dash lengths.
        cairo_set_dash(cr, std::array<double, 2>{std::max(1.5, lw), std::max(1.0, lw * 0.5)}.data(), 2, 0);
        cairo_stroke(cr);
        // Without this the cone's outline, drawn next, would be dashed as well.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_save(cr);
        // A unit circle scaled to the cone, with least sizes so that the weight does not vanish in
        // a small picture.
        cairo_translate(cr, X(u), Y(0.89));
        cairo_scale(cr, std::max(2.0, w * 0.07), std::max(3.0, h * 0.1));
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_restore(cr);
        litFill(cr, 0x7a4a22ffu, Y(0.79), Y(0.99));
        rim(cr, p.dark, lw * 0.8);
        for (int i = 0; i < 3; ++i) {
            const double y = Y(0.83) + i * h * 0.045;
            cairo_move_to(cr, X(u) - w * 0.05, y);
            cairo_line_to(cr, X(u), y + h * 0.025);
            cairo_line_to(cr, X(u) + w * 0.05, y);
        }
        colour(cr, p.dark, 0.8);
        cairo_set_line_width(cr, std::max(0.8, lw * 0.45));
        cairo_stroke(cr);
    }
    // The pendulum between them.
    cairo_move_to(cr, X(0.5), Y(0.64));
    cairo_line_to(cr, X(0.5), Y(0.76));
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
    cairo_stroke(cr);
    cairo_arc(cr, X(0.5), Y(0.78), s * 0.05, 0, 2 * PI);
    colour(cr, 0xd8a23cffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    // The house.
    roundRect(cr, X(0.18), Y(0.26), X(0.64), Y(0.4), s * 0.03);
    litFill(cr, TOY_WOOD, Y(0.26), Y(0.66));
    rim(cr, p.dark, lw);
    // The roof with its eaves.
    cairo_new_path(cr);
    // The roof is a thin angle: up to the ridge, down to the right eave, back along its underside
    // and down to the left. The gable drawn next fills the space below it.
    cairo_move_to(cr, X(0.5), lw);
    cairo_line_to(cr, X(0.98) - lw, Y(0.32));
    cairo_line_to(cr, X(0.86), Y(0.32));
    cairo_line_to(cr, X(0.5), Y(0.1));
    cairo_line_to(cr, X(0.14), Y(0.32));
    cairo_line_to(cr, X(0.02) + lw, Y(0.32));
    cairo_close_path(cr);
    litFill(cr, 0x5a3418ffu, 0, Y(0.32));
    rim(cr, p.dark, lw);
    // The gable under the roof, the little door open and the bird in it.
    cairo_new_path(cr);
    cairo_move_to(cr, X(0.5), Y(0.12));
    cairo_line_to(cr, X(0.84), Y(0.33));
    cairo_line_to(cr, X(0.16), Y(0.33));
    cairo_close_path(cr);
    litFill(cr, 0xc89060ffu, Y(0.12), Y(0.33));
    rim(cr, p.dark, lw * 0.8);
    const double dw = w * 0.18, dh = h * 0.13, dx = X(0.5) - dw / 2, dy = Y(0.18);
    roundRect(cr, dx, dy, dw, dh, dw * 0.45);
    colour(cr, 0x2a1a10ffu);
    cairo_fill(cr);
    // The open door leaf beside it.
    cairo_rectangle(cr, dx + dw, dy + dh * 0.1, dw * 0.35, dh * 0.9);
    colour(cr, 0x8a5a2effu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.5);
    // The cuckoo: a round body, its head and beak out of the door.
    const double bx = X(0.48), by = dy + dh * 0.62, br = std::min(dw, dh) * 0.44;
    cairo_arc(cr, bx, by, br, 0, 2 * PI);
    colour(cr, 0xf5d820ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_arc(cr, bx - br * 0.6, by - br * 0.8, br * 0.62, 0, 2 * PI);
    colour(cr, 0xf5d820ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_move_to(cr, bx - br * 1.1, by - br * 0.95);
    cairo_line_to(cr, bx - br * 1.9, by - br * 0.7);
    cairo_line_to(cr, bx - br * 1.1, by - br * 0.55);
    cairo_close_path(cr);
    colour(cr, 0xf0841cffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.4);
    cairo_arc(cr, bx - br * 0.75, by - br * 0.95, std::max(0.7, br * 0.13), 0, 2 * PI);
    colour(cr, p.dark);
    cairo_fill(cr);
    // The clock face with its hands.
    // Its middle above the picture's: the face, not its hands, at the centre.
    const double fx = X(0.5), fy = Y(0.44), fr = std::min(w * 0.22, h * 0.13);
    cairo_arc(cr, fx, fy, fr, 0, 2 * PI);
    colour(cr, 0xfbf6e6ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    // Steps of three leave four marks, at the quarters of the dial.
    for (int i = 0; i < 12; i += 3) {
        const double a = i * PI / 6;
        cairo_move_to(cr, fx + fr * 0.72 * std::cos(a), fy + fr * 0.72 * std::sin(a));
        cairo_line_to(cr, fx + fr * 0.88 * std::cos(a), fy + fr * 0.88 * std::sin(a));
    }
    cairo_move_to(cr, fx, fy);
    cairo_line_to(cr, fx, fy - fr * 0.7);
    cairo_move_to(cr, fx, fy);
    cairo_line_to(cr, fx + fr * 0.4, fy - fr * 0.25);
    colour(cr, p.dark);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
}

void drawProtocolToyShape(cairo_t* cr, const manifest::Layer& layer, double w, double h) {
    const Palette& p = layer.palette;
    // The line width depends on the size alone, so a toy gets the same outline as any other shape
    // of that size.
    const double lw = lineWidth(w, h);
    switch (layer.shape) {
        case Shape::Pram: pram(cr, p, w, h, lw); break;
        case Shape::SpinningTop: spinningTop(cr, p, w, h, lw); break;
        case Shape::Slingshot: slingshot(cr, p, w, h, lw); break;
        case Shape::Whistle: whistle(cr, p, w, h, lw); break;
        case Shape::InkStamps: inkStamps(cr, p, w, h, lw); break;
        case Shape::CuckooClock: cuckooClock(cr, p, w, h, lw); break;
        default: break;
    }
}

}  // namespace
// --- end of protocol toys ---

}  // namespace velmoria::assetgen

// --- things of the rooms: what no pictograph shows, each drawn as itself ---
namespace velmoria::assetgen {
namespace {

// The shared materials of the things below. Unlike the palette they do not change with the layer.
constexpr uint32_t PORCELAIN = 0xf7f5efffu, COBALT = 0x2f5fb8ffu, STEEL = 0xb8c0c8ffu, WOOD = 0xb07a45ffu,
                   WOOD_DARK = 0x6b4424ffu;

// An ellipse round a middle, as a path.
void oval(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Adds the ellipse as a new sub-path and keeps what is there, so several can be filled at
    // once. The radii are at least 0.5, because a scale of 0 cannot be inverted and would put the
    // context into an error state. The restore comes before any stroke, so outlines keep their
    // width.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(0.5, rx), std::max(0.5, ry));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
}

// Adds one segment to the path. Callers collect several and stroke them together, and they must
// start a new path if an older one could be left.
void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// A painted flower: five petals of `petals` at R round (x, y), a heart of `heart` in them.
void flower(cairo_t* cr, double x, double y, double R, uint32_t petals, uint32_t heart) {
    for (int i = 0; i < 5; ++i) {
        // The first petal points up. The petals are 0.7 R wide in radius and overlap; the heart of
        // 0.5 R covers where they meet.
        const double a = i * 2 * PI / 5 - PI / 2;
        cairo_arc(cr, x + R * std::cos(a), y + R * std::sin(a), R * 0.7, 0, 2 * PI);
        colour(cr, petals);
        cairo_fill(cr);
    }
    cairo_arc(cr, x, y, R * 0.5, 0, 2 * PI);
    colour(cr, heart);
    cairo_fill(cr);
}

void pillow(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double x0 = w * 0.06, x1 = w * 0.94, y0 = h * 0.2, y1 = h * 0.82, mx = w / 2, my = (y0 + y1) / 2;
    const double in = std::min(w, h) * 0.07;
    // The corners stand out and the four edges bend inwards, by a depth taken from the shorter
    // side. The outline is used again for the seam.
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, mx - w * 0.15, y0 + in, mx + w * 0.15, y0 + in, x1, y0);
        cairo_curve_to(cr, x1 - in, my - h * 0.12, x1 - in, my + h * 0.12, x1, y1);
        cairo_curve_to(cr, mx + w * 0.15, y1 - in, mx - w * 0.15, y1 - in, x0, y1);
        cairo_curve_to(cr, x0 + in, my + h * 0.12, x0 + in, my - h * 0.12, x0, y0);
        cairo_close_path(cr);
    };
    const uint32_t cloth = 0xeef2fbffu;
    body();
    litFill(cr, cloth, y0, y1, 1.1, 0.8);
    rim(cr, p.dark, lw);
    // A soft dent in the middle and creases towards the corners.
    oval(cr, mx, my, w * 0.22, h * 0.12);
    colour(cr, 0xc9d3e8ffu, 0.8);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.5));
    colour(cr, p.dark, 0.45);
    // Two creases on one diagonal, from the upper left and the lower right towards the dent.
    line(cr, x0 + w * 0.07, y0 + h * 0.07, mx - w * 0.2, my - h * 0.08);
    line(cr, x1 - w * 0.07, y1 - h * 0.07, mx + w * 0.2, my + h * 0.08);
    cairo_stroke(cr);
    // The seam along the edge.
    cairo_save(cr);
    // The seam is the outline shrunk about the middle: to 0.84 across, which is 0.08 w further in
    // at each side, and to about 0.77 down, 0.07 h further in.
    const double sx = (w * 0.5 - w * 0.08) / (w * 0.5), sy = ((y1 - y0) / 2 - h * 0.07) / ((y1 - y0) / 2);
    // Read from the last call to the first: the middle moves to the origin, is scaled and moves
    // back. The restore before the stroke keeps the dashes and the line from being scaled too.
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

void tweezers(cairo_t* cr, const Palette& p, double w, double h, double lw, double closed) {
    // Two long arms from a joined end at the top right to the tips at the bottom left.
    const double s = std::min(w, h);
    const double jx = w * 0.8, jy = h * 0.18, tx = w * 0.22, ty = h * 0.8;
    // closed goes from 0, tips apart, to 1, tips together, and is held within that. With s = 100 a
    // value of 0.5 leaves an offset of 7 for each arm. It is passed unrounded, so positions
    // between are possible.
    const double open = (1 - std::clamp(closed, 0.0, 1.0)) * s * 0.14;
    // The vector along the tool and the unit vector across it. Everything below is placed by a
    // part of the first and an offset along the second, so the arms mirror each other at any
    // proportion of the box.
    const double ax = tx - jx, ay = ty - jy, len = std::hypot(ax, ay), nx = -ay / len, ny = ax / len;
    const double arm = std::max(3.0, s * 0.09);
    for (int side : {-1, 1}) {
        const double ex = tx + side * nx * (open + arm * 0.3), ey = ty + side * ny * (open + arm * 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, jx, jy);
        cairo_curve_to(cr, jx + ax * 0.35 + side * nx * (open * 0.8 + arm * 0.8), jy + ay * 0.35 + side * ny * (open * 0.8 + arm * 0.8),
                       jx + ax * 0.75 + side * nx * (open + arm * 0.5), jy + ay * 0.75 + side * ny * (open + arm * 0.5), ex, ey);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        colour(cr, p.dark);
        cairo_set_line_width(cr, arm);
        cairo_stroke_preserve(cr);
        // Both branches must be of the same type, hence rgb rather than the packed colour.
        colour(cr, side < 0 ? shade(STEEL, 1.25) : rgb(STEEL));
        cairo_set_line_width(cr, std::max(1.0, arm - 2.4));
        cairo_stroke(cr);
        // The ridged grip halfway down each arm.
        for (int i = 0; i < 3; ++i) {
            // Three short ridges at 0.42, 0.48 and 0.54 of the length, set across the arm and
            // moved outwards with it.
            const double t = 0.42 + i * 0.06, gx = jx + ax * t + side * nx * (open * 0.9 + arm * 0.65) * 1.0,
                         gy = jy + ay * t + side * ny * (open * 0.9 + arm * 0.65);
            line(cr, gx - ax / len * arm * 0.1 - nx * arm * 0.3, gy - ay / len * arm * 0.1 - ny * arm * 0.3,
                 gx + nx * arm * 0.3, gy + ny * arm * 0.3);
        }
        colour(cr, p.dark, 0.7);
        cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
        cairo_stroke(cr);
    }
    // The joined end, rounded.
    cairo_arc(cr, jx, jy, arm * 0.75, 0, 2 * PI);
    colour(cr, STEEL);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
}

void shards(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // Jagged pieces of clear glass, lying scattered; the biggest still shows the glass's foot.
    struct Piece {
        // Four corners as x, y pairs in parts of the picture.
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

void floorPlanks(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // Four boards running away from the eye, narrower at the back.
    const double top = h * 0.18, bottom = h * 0.94, backL = w * 0.22, backR = w * 0.78, frontL = w * 0.02, frontR = w * 0.98;
    for (int i = 0; i < 4; ++i) {
        // b of one board is a of the next, so there are no gaps between them.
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
            // The left and right edge at the height of the nail, found between back and front. The
            // nail then sits in the middle of its board in spite of the slant.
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

void tribalMask(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // The half width is bound to the height as well, so that the mask stays long and narrow.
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
        // The brow's stripes get shorter by 0.05 rx on each side as they go down; the middle one
        // is ochre.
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
        // The eye's slit used a thinner line. The width is set back because the next side starts
        // with its cheek stripes and does not set one itself.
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
    // The lips are the outline of the open mouth, stroked in red on the path that the dark fill
    // kept.
    colour(cr, 0xd8473bffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
}

void doll(cairo_t* cr, const Palette& p, double w, double h, double lw, bool rag) {
    const double cx = w / 2, s = std::min(w, h * 0.75);
    // The head comes from s and the feet from h, so a tall box gives longer legs, not a larger
    // head. At 100 by 200 the radius is 20 and the head's centre lies at 36.
    const double headR = s * 0.2, headY = h * 0.05 + headR + s * 0.06;
    const uint32_t skin = rag ? 0xf0d8b8ffu : 0xf8d2bcffu, dress = rag ? 0x5a8ad0ffu : 0xe05a8affu;
    // Arms and legs behind the body.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double limb = std::max(3.0, s * 0.1);
    cairo_new_path(cr);
    // Arms and legs are four separate segments, stroked together before the body so that it hides
    // their upper ends.
    line(cr, cx - s * 0.12, headY + headR * 1.5, cx - s * 0.36, headY + headR * 2.6);
    line(cr, cx + s * 0.12, headY + headR * 1.5, cx + s * 0.36, headY + headR * 2.6);
    line(cr, cx - s * 0.1, h * 0.7, cx - s * 0.14, h * 0.95);
    line(cr, cx + s * 0.1, h * 0.7, cx + s * 0.14, h * 0.95);
    toyStroke(cr, skin, p.dark, limb);
    if (!rag)
        for (int side : {-1, 1}) {
            oval(cr, cx + side * s * 0.15, h * 0.95, s * 0.07, s * 0.04);
            colour(cr, 0xc0392bffu);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw * 0.6);
        }
    // The body: a rag doll's stitched sack with a patch, a small doll's wide dress.
    cairo_new_path(cr);
    // Either branch leaves an outline, and the fill and rim after them serve both.
    if (rag) {
        roundRect(cr, cx - s * 0.18, headY + headR * 0.9, s * 0.36, h * 0.72 - headY - headR * 0.9, s * 0.08);
    } else {
        cairo_move_to(cr, cx - s * 0.1, headY + headR * 0.9);
        cairo_line_to(cr, cx + s * 0.1, headY + headR * 0.9);
        cairo_line_to(cr, cx + s * 0.32, h * 0.76);
        cairo_line_to(cr, cx - s * 0.32, h * 0.76);
        cairo_close_path(cr);
    }
    litFill(cr, dress, headY, h * 0.76);
    rim(cr, p.dark, lw);
    if (rag) {
        cairo_rectangle(cr, cx - s * 0.02, h * 0.52, s * 0.14, s * 0.12);
        colour(cr, 0xf0c030ffu);
        cairo_fill_preserve(cr);
        const double dash[] = {std::max(1.5, lw), std::max(1.0, lw * 0.7)};
        cairo_set_dash(cr, dash, 2, 0);
        colour(cr, p.dark);
        cairo_set_line_width(cr, std::max(0.8, lw * 0.5));
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    } else {
        // White dots and a lace hem.
        for (int i = 0; i < 5; ++i) {
            oval(cr, cx - s * 0.2 + i * s * 0.1, h * 0.6 + (i % 2) * s * 0.06, s * 0.025, s * 0.025);
        }
        colour(cr, 0xffffffffu);
        cairo_fill(cr);
        line(cr, cx - s * 0.3, h * 0.75, cx + s * 0.3, h * 0.75);
        colour(cr, 0xffffffffu);
        cairo_set_line_width(cr, std::max(1.0, lw * 0.9));
        cairo_stroke(cr);
    }
    // The hair behind the head.
    if (rag) {
        cairo_set_line_width(cr, std::max(2.0, lw * 1.8));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        colour(cr, 0xd8502aff);
        for (int i = 0; i < 7; ++i) {
            const double a = PI + i * PI / 6;
            line(cr, cx + headR * 0.8 * std::cos(a), headY + headR * 0.8 * std::sin(a), cx + headR * 1.25 * std::cos(a),
                 headY + headR * 1.25 * std::sin(a) + headR * 0.3);
        }
        cairo_stroke(cr);
    } else {
        // The hair is a larger oval behind the head with a bunch at each side; the face painted
        // next leaves a border of it in sight.
        oval(cr, cx, headY - headR * 0.1, headR * 1.3, headR * 1.2);
        colour(cr, 0xf0c040ffu);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.8);
        for (int side : {-1, 1}) {
            oval(cr, cx + side * headR * 1.15, headY + headR * 0.6, headR * 0.35, headR * 0.6);
            colour(cr, 0xf0c040ffu);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, lw * 0.6);
        }
    }
    cairo_arc(cr, cx, headY, headR, 0, 2 * PI);
    colour(cr, skin);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    if (rag) {
        // Tufts of yarn sewn along the top of the head.
        for (int i = 0; i < 6; ++i) {
            const double a = PI * 1.1 + i * PI * 0.16;
            line(cr, cx + headR * 0.75 * std::cos(a), headY + headR * 0.75 * std::sin(a), cx + headR * 1.3 * std::cos(a),
                 headY + headR * 1.3 * std::sin(a));
        }
        colour(cr, 0xd8502aff);
        cairo_set_line_width(cr, std::max(2.0, lw * 1.4));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The face: button eyes and a stitched smile, or painted eyes and red cheeks.
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * headR * 0.4, headY - headR * 0.1, headR * (rag ? 0.17 : 0.12), 0, 2 * PI);
        colour(cr, rag ? 0x202020ffu : 0x2a4a9affu);
        cairo_fill(cr);
        if (rag) {
            line(cr, cx + side * headR * 0.4 - headR * 0.08, headY - headR * 0.1, cx + side * headR * 0.4 + headR * 0.08,
                 headY - headR * 0.1);
            colour(cr, 0xffffffffu);
            cairo_set_line_width(cr, std::max(0.6, lw * 0.3));
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, cx + side * headR * 0.55, headY + headR * 0.3, headR * 0.14, 0, 2 * PI);
            colour(cr, 0xf08080ffu, 0.8);
            cairo_fill(cr);
        }
    }
    // From 36 to 144 degrees the arc is the lower part of a circle, as y points down, and so a
    // smile.
    cairo_arc(cr, cx, headY + headR * 0.2, headR * 0.4, 0.2 * PI, 0.8 * PI);
    colour(cr, rag ? 0x202020ffu : 0xc0392bffu);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.5));
    if (rag) {
        const double dash[] = {std::max(1.0, lw * 0.6), std::max(0.8, lw * 0.4)};
        cairo_set_dash(cr, dash, 2, 0);
    }
    cairo_stroke(cr);
    // Clearing the dash is harmless for the painted doll, which never set one.
    cairo_set_dash(cr, nullptr, 0, 0);
    if (!rag) {
        // A bow in the hair.
        cairo_new_path(cr);
        // Two triangles meet in the knot of the bow and are filled and outlined together.
        cairo_move_to(cr, cx + headR * 0.6, headY - headR * 0.95);
        cairo_line_to(cr, cx + headR * 0.3, headY - headR * 1.35);
        cairo_line_to(cr, cx + headR * 0.3, headY - headR * 0.6);
        cairo_close_path(cr);
        cairo_move_to(cr, cx + headR * 0.6, headY - headR * 0.95);
        cairo_line_to(cr, cx + headR * 0.95, headY - headR * 1.35);
        cairo_line_to(cr, cx + headR * 0.95, headY - headR * 0.6);
        cairo_close_path(cr);
        colour(cr, 0xe05a8affu);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.5);
    }
}

void potty(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // The pot stands left of the middle to make room for its handle at the right. The handle is
    // drawn first and the pot covers its ends.
    const double cx = w * 0.45, rx = std::min(w * 0.36, h * 0.5), top = h * 0.42, bottom = h * 0.9;
    // The handle at the right.
    cairo_new_path(cr);
    cairo_arc(cr, cx + rx * 0.98, (top + bottom) / 2 - h * 0.04, std::min(w * 0.1, h * 0.12), -PI * 0.5, PI * 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    toyStroke(cr, PORCELAIN, p.dark, std::max(3.0, std::min(w, h) * 0.09));
    // The round pot, wider at the top, on a short foot.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, top);
    cairo_curve_to(cr, cx - rx * 1.05, bottom - h * 0.1, cx - rx * 0.6, bottom, cx, bottom);
    cairo_curve_to(cr, cx + rx * 0.6, bottom, cx + rx * 1.05, bottom - h * 0.1, cx + rx, top);
    cairo_close_path(cr);
    litFill(cr, PORCELAIN, top, bottom, 1.0, 0.78);
    rim(cr, p.dark, lw);
    // A cobalt band and a flower on the side.
    cairo_save(cr);
    // The pot's outline once more, as a clip: the band is a rectangle across the picture and takes
    // the curve of the sides from it.
    cairo_move_to(cr, cx - rx, top);
    cairo_curve_to(cr, cx - rx * 1.05, bottom - h * 0.1, cx - rx * 0.6, bottom, cx, bottom);
    cairo_curve_to(cr, cx + rx * 0.6, bottom, cx + rx * 1.05, bottom - h * 0.1, cx + rx, top);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, top + (bottom - top) * 0.18, w, (bottom - top) * 0.12);
    colour(cr, COBALT);
    cairo_fill(cr);
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * PI / 5;
        cairo_arc(cr, cx + std::cos(a) * rx * 0.14, top + (bottom - top) * 0.58 + std::sin(a) * rx * 0.14, rx * 0.1, 0, 2 * PI);
        colour(cr, COBALT);
        cairo_fill(cr);
    }
    // The wide rolled rim seen a little from above.
    oval(cr, cx, top, rx * 1.12, std::max(2.0, h * 0.07));
    colour(cr, PORCELAIN);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    oval(cr, cx, top, rx * 0.82, std::max(1.0, h * 0.04));
    colour(cr, 0x9aa4b0ffu);
    cairo_fill(cr);
}

void figurine(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // Feet, skirt and head are placed by height and their widths come from s, so the figure does
    // not spread in a wide box.
    const double cx = w / 2, s = std::min(w, h * 0.7);
    // The round foot.
    oval(cr, cx, h * 0.9, s * 0.42, h * 0.06);
    litFill(cr, PORCELAIN, h * 0.84, h * 0.96, 1.0, 0.8);
    rim(cr, p.dark, lw);
    // The plinth's wall: a rectangle between the lower and upper oval that hides the upper half of
    // the lower one's outline.
    cairo_rectangle(cr, cx - s * 0.42, h * 0.84, s * 0.84, h * 0.06);
    colour(cr, PORCELAIN);
    cairo_fill(cr);
    oval(cr, cx, h * 0.84, s * 0.42, h * 0.05);
    colour(cr, 0xe8e6e0ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    // The wide skirt, its folds and a cobalt hem.
    auto skirt = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.08, h * 0.42);
        cairo_curve_to(cr, cx - s * 0.2, h * 0.55, cx - s * 0.38, h * 0.7, cx - s * 0.36, h * 0.84);
        cairo_line_to(cr, cx + s * 0.36, h * 0.84);
        cairo_curve_to(cr, cx + s * 0.38, h * 0.7, cx + s * 0.2, h * 0.55, cx + s * 0.08, h * 0.42);
        cairo_close_path(cr);
    };
    skirt();
    litFill(cr, PORCELAIN, h * 0.42, h * 0.84, 1.0, 0.8);
    rim(cr, p.dark, lw);
    cairo_save(cr);
    skirt();
    cairo_clip(cr);
    cairo_rectangle(cr, 0, h * 0.78, w, h * 0.06);
    colour(cr, COBALT);
    cairo_fill(cr);
    // The folds spread from 0.04 s at the waist to 0.2 s at the hem, one in the middle and one to
    // each side.
    for (int i = -1; i <= 1; ++i) line(cr, cx + i * s * 0.04, h * 0.48, cx + i * s * 0.2, h * 0.78);
    colour(cr, COBALT, 0.7);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.5));
    cairo_stroke(cr);
    cairo_restore(cr);
    // The bodice, the arms holding a fan, the head with its hair up.
    roundRect(cr, cx - s * 0.08, h * 0.27, s * 0.16, h * 0.17, s * 0.05);
    colour(cr, 0x9fc0ecffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.07, h * 0.3);
    cairo_line_to(cr, cx - s * 0.22, h * 0.4);
    cairo_move_to(cr, cx + s * 0.07, h * 0.3);
    cairo_line_to(cr, cx + s * 0.2, h * 0.22);
    toyStroke(cr, PORCELAIN, p.dark, std::max(2.5, s * 0.06));
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.2, h * 0.22);
    // With the tip already set, the arc adds the first edge and closing adds the second: a sector
    // of 90 degrees, opening upwards.
    cairo_arc(cr, cx + s * 0.2, h * 0.22, s * 0.14, -PI * 0.85, -PI * 0.35);
    cairo_close_path(cr);
    colour(cr, COBALT);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_arc(cr, cx, h * 0.2, s * 0.09, 0, 2 * PI);
    colour(cr, PORCELAIN);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    cairo_arc(cr, cx, h * 0.1, s * 0.07, 0, 2 * PI);
    colour(cr, 0xd8d4c8ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * s * 0.035, h * 0.2, std::max(0.7, s * 0.012), 0, 2 * PI);
        colour(cr, COBALT);
        cairo_fill(cr);
    }
}

void kettle(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // The body stands slightly right of the middle, as the spout needs the left edge. Spout and
    // handle are painted first and run under the body.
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
    // Narrow at the top and wide at the bottom. The lid's oval of 0.55 rx covers the flat upper
    // edge of 0.5 rx.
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

void tap(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h);
    // The wall plate at the right, the pipe out of it, the spout bending down.
    roundRect(cr, w * 0.82, h * 0.16, w * 0.14, h * 0.36, s * 0.03);
    litFill(cr, STEEL, h * 0.16, h * 0.52);
    rim(cr, p.dark, lw);
    // At least 4 px, so the steel core of the pipe, 2.4 narrower, stays visible.
    const double pipe = std::max(4.0, s * 0.15);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.84, h * 0.36);
    cairo_line_to(cr, w * 0.36, h * 0.36);
    cairo_curve_to(cr, w * 0.26, h * 0.36, w * 0.22, h * 0.4, w * 0.22, h * 0.5);
    cairo_line_to(cr, w * 0.22, h * 0.56);
    // Flat ends: the pipe must stop at the spout's mouth and not bulge out of it. The handle below
    // goes back to round ends through toyStroke.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    colour(cr, p.dark);
    cairo_set_line_width(cr, pipe);
    // One path carries three strokes, each narrower than the one before: the edge, the steel and a
    // streak of light along the middle.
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
    // The drop is a half circle below with two curves meeting in a point 2.2 radii above its
    // centre.
    cairo_move_to(cr, dx, dy - dr * 2.2);
    cairo_curve_to(cr, dx + dr * 0.4, dy - dr, dx + dr, dy - dr * 0.4, dx + dr, dy);
    cairo_arc(cr, dx, dy, dr, 0, PI);
    cairo_curve_to(cr, dx - dr, dy - dr * 0.4, dx - dr * 0.4, dy - dr, dx, dy - dr * 2.2);
    cairo_close_path(cr);
    colour(cr, 0x3d8fd6ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
}

void marble(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double r = std::min(w, h) * 0.3, cx = w / 2, cy = h - lw - r - h * 0.06;
    // Its shadow on the floor.
    oval(cr, cx + r * 0.2, h - lw - h * 0.05, r * 0.9, std::max(1.0, h * 0.04));
    colour(cr, 0x000000ffu, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    // The bright inner circle lies up and to the left; the glass gets bluer towards the edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.62, 0.82, 0.9, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    // The circle becomes the clip and is then dropped as a path. The twists reach to 1.1 r and are
    // cut at the glass.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // The coloured twist inside the glass.
    for (int i = 0; i < 3; ++i) {
        const double a = i * 2 * PI / 3;
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + r * 0.7 * std::cos(a), cy + r * 0.7 * std::sin(a), cx + r * std::cos(a + 0.9),
                       cy + r * std::sin(a + 0.9), cx + r * 1.1 * std::cos(a + 1.4), cy + r * 1.1 * std::sin(a + 1.4));
    }
    colour(cr, p.accent);
    cairo_set_line_width(cr, std::max(2.0, r * 0.3));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The circle is needed anew for the outline, since its path was given up for the twist.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    rim(cr, p.dark, lw);
    cairo_arc(cr, cx - r * 0.4, cy - r * 0.4, r * 0.18, 0, 2 * PI);
    colour(cr, 0xffffffffu, 0.9);
    cairo_fill(cr);
}

void rockingChair(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // The rockers come first and the legs stand on them. Thickness follows the shorter side, and
    // single parts take a share of it.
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

void ladle(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // The bowl sits at the lower right and the handle leads from its edge to the upper left.
    const double r = std::min(w * 0.3, h * 0.3), cx = w * 0.62, cy = h - lw - r * 0.85;
    // The long handle up to a hook at the top left.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.6, cy - r * 0.55);
    cairo_line_to(cr, w * 0.2, h * 0.12);
    // Going against the clock from 0 to 180 degrees passes the top, so the handle ends in a hook
    // bent over to the left.
    cairo_arc_negative(cr, w * 0.2 - std::min(w, h) * 0.06, h * 0.12, std::min(w, h) * 0.06, 0, PI);
    toyStroke(cr, STEEL, p.dark, std::max(3.0, std::min(w, h) * 0.07));
    // The deep bowl: half a ball, its hollow seen a little from above.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, cy - r * 0.3);
    // The other way about: from 180 degrees back to 0 through 90, the lower half of the circle,
    // which is the bowl.
    cairo_arc_negative(cr, cx, cy - r * 0.3, r, PI, 0);
    cairo_close_path(cr);
    litFill(cr, STEEL, cy - r * 0.3, cy + r, 1.3, 0.7);
    rim(cr, p.dark, lw);
    // The opening, a flat oval over the straight upper edge of the half ball. The smaller oval in
    // it is what the ladle holds.
    oval(cr, cx, cy - r * 0.3, r, r * 0.3);
    colour(cr, 0x6a727cffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    oval(cr, cx + r * 0.2, cy - r * 0.25, r * 0.5, r * 0.12);
    colour(cr, 0xe8c080ffu);
    cairo_fill(cr);
}

void vase(cairo_t* cr, const Palette& p, double w, double h, double lw, int form) {
    const double cx = w / 2, s = std::min(w, h * 0.8), top = h * 0.03, bottom = h * 0.97;
    // The half-widths at the neck, the belly and the foot, and where the belly is.
    const double forms[3][4] = {{0.16, 0.38, 0.22, 0.6}, {0.12, 0.22, 0.16, 0.5}, {0.26, 0.44, 0.24, 0.72}};
    const auto& f = forms[std::clamp(form, 0, 2)];
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * f[0] * 1.2, top);
        // The right side repeats the left with the sign turned, so the vase is symmetric whatever
        // the row says. The lip is 1.2 times as wide as the neck.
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
    // litFill kept the outline, and the clip takes it over. After the restore the outline has to
    // be built again for the rim.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, top + (bottom - top) * (f[3] - 0.06), w, (bottom - top) * 0.1);
    colour(cr, p.accent);
    cairo_fill(cr);
    cairo_restore(cr);
    body();
    rim(cr, p.dark, lw);
    // The dark mouth is drawn on top and hides the straight line across the neck.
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
    // Half widths for belly, neck, lip and foot, all parts of s, while the heights are parts of h.
    // A taller box therefore stretches the vase without making it fatter.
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
    // The tendril starts and ends outside the belly, so the clip makes it seem to run on round the
    // back.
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
    // The outline of the glass; needed for the tint, for two things seen through it and for the
    // edge.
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
        // Where the flower stands, how far it leans in radians, and its colour.
        double x, y, lean;
        uint32_t c;
    };
    const Tulip tulips[] = {{cx - s * 0.2, h * 0.14, -0.3, 0xe53935ffu}, {cx + s * 0.2, h * 0.16, 0.3, 0xf5c518ffu},
                            {cx, h * 0.07, 0, 0xe8609affu}};
    for (const Tulip& t : tulips) {
        cairo_new_path(cr);
        // The stems begin deep in the vase, close together, and spread to their flowers: at the
        // foot a stem has just 0.15 of the flower's distance from the middle. Glass and water are
        // laid over them later.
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
        // The flower is drawn upright round its own origin and leaned afterwards, so one outline
        // serves for all of them.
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
    // The glass is half transparent, so what was painted before shows through. This order, plants
    // first and glass second, is what makes it look clear.
    colour(cr, glass, 0.55);
    cairo_fill(cr);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    cairo_rectangle(cr, 0, waterLine, w, h);
    // Below the surface the water is a second tint over the glass. Two stems are drawn again on
    // top of it, as the tints have made the first ones faint.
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
    // Still inside the clip, like the streak before it, so neither can cross the edge.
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

void rollingPin(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // About 20 degrees against the clock. The pin is drawn lying flat round the origin, and the
    // light is turned with it.
    cairo_rotate(cr, -0.35);
    const double len = std::min(w, h) * 0.46, r = std::min(w, h) * 0.12;
    // The handles at both ends, then the roller.
    for (int side : {-1, 1}) {
        // The handles reach from 0.55 to 0.95 of len on each side and the roller covers them up to
        // 0.6, so no gap shows at the ends.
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

void posterTube(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.5);
    // len is half the tube's length. The tube is turned by about 29 degrees round the middle of
    // the picture.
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
        // The caps are 1.12 times as wide as the tube and reach a little past its end. The left
        // and right x differ because a box is placed by its left edge.
        roundRect(cr, side < 0 ? -len - r * 0.15 : len - r * 0.45, -r * 1.12, r * 0.6, r * 2.24, r * 0.15);
        litFill(cr, 0x30343affu, -r, r, 1.6, 0.8);
        rim(cr, p.dark, lw);
    }
    cairo_restore(cr);
}

void tapeRoll(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // The roll is moved up and left of the middle to leave room for the loose end.
    const double r = std::min(w, h) * 0.38, cx = w * 0.44, cy = h * 0.44;
    const uint32_t tape = 0xa9b0b8ffu;
    // The loose end hanging down at the right.
    cairo_new_path(cr);
    // The strip begins behind the roll, which is painted over it, and ends in a zigzag where it
    // was torn.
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
    // The clear operator removes what the target holds inside the core, so the hole is transparent
    // and not painted. Normal drawing has to come back before the rim.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    rim(cr, p.dark, lw * 0.8);
}

void pullDuck(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // The wheels, the string and the head are painted separately; r is the wheels' radius, and
    // they rest on the lower edge with lw to spare.
    const double s = std::min(w, h), r = s * 0.11;
    // The string from its beak-side front to a red bead at the left.
    cairo_move_to(cr, w * 0.3, h * 0.7);
    cairo_curve_to(cr, w * 0.2, h * 0.88, w * 0.1, h * 0.5, w * 0.06, h * 0.3);
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.06, h * 0.3, std::max(1.5, s * 0.04), 0, 2 * PI);
    colour(cr, 0xd83a30ffu);
    cairo_fill(cr);
    // The board with its wheels.
    roundRect(cr, w * 0.3, h * 0.66, w * 0.6, h * 0.07, s * 0.02);
    litFill(cr, WOOD_DARK, h * 0.66, h * 0.73);
    rim(cr, p.dark, lw * 0.8);
    // The painted wooden duck: body, tail, wing, head and beak.
    cairo_new_path(cr);
    // Body and raised tail are one outline, with the tail's tip at the right. The wing and the
    // head lie over it.
    cairo_move_to(cr, w * 0.36, h * 0.5);
    cairo_curve_to(cr, w * 0.36, h * 0.68, w * 0.86, h * 0.68, w * 0.9, h * 0.36);
    cairo_line_to(cr, w * 0.78, h * 0.44);
    cairo_curve_to(cr, w * 0.6, h * 0.42, w * 0.44, h * 0.42, w * 0.36, h * 0.5);
    cairo_close_path(cr);
    litFill(cr, 0xf5d020ffu, h * 0.36, h * 0.66);
    rim(cr, p.dark, lw);
    oval(cr, w * 0.62, h * 0.52, w * 0.13, h * 0.06);
    colour(cr, 0xe8a010ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_arc(cr, w * 0.4, h * 0.34, s * 0.13, 0, 2 * PI);
    litFill(cr, 0xf5d020ffu, h * 0.2, h * 0.46);
    rim(cr, p.dark, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.29, h * 0.3);
    cairo_line_to(cr, w * 0.16, h * 0.36);
    cairo_line_to(cr, w * 0.29, h * 0.39);
    cairo_close_path(cr);
    colour(cr, 0xf0841cffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_arc(cr, w * 0.38, h * 0.31, std::max(1.0, s * 0.025), 0, 2 * PI);
    colour(cr, p.dark);
    cairo_fill(cr);
    // The wheels come last, over the lower edge of the board.
    for (double u : {0.4, 0.8}) wheel(cr, w * u, h - lw - r, r, p.dark, lw, 1);
}

void pendulumClock(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // The case is at most 0.36 of the height wide, so it stays a tall clock in a wide box. s is
    // that width and measures the details.
    const double cw = std::min(w * 0.6, h * 0.36), x0 = (w - cw) / 2, s = cw;
    // The tall case with a crown, the glass door, the pendulum and the face.
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - s * 0.08, h * 0.14);
    cairo_curve_to(cr, x0 + s * 0.2, lw, x0 + s * 0.8, lw, x0 + cw + s * 0.08, h * 0.14);
    cairo_close_path(cr);
    litFill(cr, WOOD_DARK, 0, h * 0.14);
    rim(cr, p.dark, lw);
    roundRect(cr, x0, h * 0.13, cw, h * 0.8, s * 0.05);
    litFill(cr, 0x8a5a2effu, h * 0.13, h * 0.93);
    rim(cr, p.dark, lw);
    roundRect(cr, x0 - s * 0.08, h * 0.9, cw + s * 0.16, h * 0.08, s * 0.03);
    litFill(cr, WOOD_DARK, h * 0.9, h * 0.98);
    rim(cr, p.dark, lw);
    const double gx = x0 + s * 0.18, gy = h * 0.46, gw = cw - s * 0.36, gh = h * 0.4;
    roundRect(cr, gx, gy, gw, gh, s * 0.06);
    colour(cr, 0x2a1a10ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    // The pendulum hangs from the upper middle of the door and its bob is off to the right, as in
    // mid swing.
    const double px = w / 2, py = gy + gh * 0.05, bx = px + gw * 0.2, by = gy + gh * 0.78;
    line(cr, px, py, bx, by);
    colour(cr, 0xd8a23cffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
    cairo_stroke(cr);
    cairo_arc(cr, bx, by, std::max(2.0, gw * 0.22), 0, 2 * PI);
    litFill(cr, 0xf2c040ffu, by - gw * 0.22, by + gw * 0.22, 1.4, 0.8);
    rim(cr, p.dark, lw * 0.6);
    // A thin white veil over the door stands for its glass; it covers the pendulum too.
    cairo_rectangle(cr, gx, gy, gw, gh);
    colour(cr, 0xffffffffu, 0.12);
    cairo_fill(cr);
    const double fr = cw * 0.36, fx = w / 2, fy = h * 0.28;
    cairo_arc(cr, fx, fy, fr, 0, 2 * PI);
    colour(cr, 0xfbf6e6ffu);
    cairo_fill_preserve(cr);
    rim(cr, 0xd8a23cffu, lw * 1.2);
    for (int i = 0; i < 12; i += 3) {
        const double a = i * PI / 6;
        line(cr, fx + fr * 0.7 * std::cos(a), fy + fr * 0.7 * std::sin(a), fx + fr * 0.88 * std::cos(a), fy + fr * 0.88 * std::sin(a));
    }
    // Both hands are added to the path of the four marks, and one stroke draws them all.
    line(cr, fx, fy, fx, fy - fr * 0.7);
    line(cr, fx, fy, fx + fr * 0.45, fy + fr * 0.2);
    colour(cr, p.dark);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
}

// A toy horse: on a board with wheels (wooden), or a dappled one on curved rockers.
void woodenHorse(cairo_t* cr, const Palette& p, double w, double h, double lw, bool rocking = false) {
    // Both toys share body, neck, head and saddle; the flag changes the colour, the spots and what
    // the horse stands on.
    const double s = std::min(w, h), r = s * 0.08, legW = std::max(3.0, s * 0.09);
    const uint32_t body = rocking ? 0xf4efe6ffu : WOOD;
    if (rocking) {
        // The long red rockers, the legs splayed out onto them.
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.02, h * 0.72);
        cairo_curve_to(cr, w * 0.25, h - lw * 1.5, w * 0.75, h - lw * 1.5, w * 0.98, h * 0.72);
        toyStroke(cr, 0xd83a30ffu, p.dark, std::max(4.0, s * 0.1));
        cairo_new_path(cr);
        // The legs are left in the path here, as they are by the other branch. The stroke after
        // the two draws whichever set was made, before the body covers their upper ends.
        line(cr, w * 0.3, h * 0.5, w * 0.16, h * 0.8);
        line(cr, w * 0.36, h * 0.5, w * 0.3, h * 0.85);
        line(cr, w * 0.64, h * 0.5, w * 0.7, h * 0.85);
        line(cr, w * 0.7, h * 0.5, w * 0.84, h * 0.8);
    } else {
        // The board on its wheels.
        roundRect(cr, w * 0.12, h * 0.78, w * 0.76, h * 0.07, s * 0.02);
        litFill(cr, 0xd83a30ffu, h * 0.78, h * 0.85);
        rim(cr, p.dark, lw * 0.8);
        for (double u : {0.22, 0.78}) wheel(cr, w * u, h - lw - r, r, p.dark, lw, 1);
        cairo_new_path(cr);
        // Four upright legs ending just inside the board.
        for (double u : {0.26, 0.36, 0.62, 0.72}) line(cr, w * u, h * 0.5, w * u, h * 0.79);
    }
    // Four legs, the barrel body, the neck and the head.
    toyStroke(cr, body, p.dark, legW);
    roundRect(cr, w * 0.2, h * 0.38, w * 0.58, h * 0.18, h * 0.09);
    litFill(cr, body, h * 0.38, h * 0.56);
    rim(cr, p.dark, lw);
    if (rocking)
        for (const auto& [x, y] : {std::pair{0.3, 0.44}, std::pair{0.42, 0.5}, std::pair{0.62, 0.45}, std::pair{0.52, 0.42}}) {
            cairo_arc(cr, w * x, h * y, s * 0.03, 0, 2 * PI);
            colour(cr, 0x9a9a9affu, 0.8);
            cairo_fill(cr);
        }
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.66, h * 0.42);
    cairo_line_to(cr, w * 0.72, h * 0.14);
    cairo_line_to(cr, w * 0.84, h * 0.12);
    cairo_line_to(cr, w * 0.78, h * 0.44);
    cairo_close_path(cr);
    litFill(cr, body, h * 0.12, h * 0.44);
    rim(cr, p.dark, lw);
    roundRect(cr, w * 0.72, h * 0.08, w * 0.24, h * 0.12, h * 0.05);
    litFill(cr, body, h * 0.08, h * 0.2);
    rim(cr, p.dark, lw);
    cairo_arc(cr, w * 0.8, h * 0.12, std::max(1.0, s * 0.022), 0, 2 * PI);
    colour(cr, p.dark);
    cairo_fill(cr);
    // The ear, a painted mane along the neck and a cord tail.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.74, h * 0.09);
    cairo_line_to(cr, w * 0.73, h * 0.02);
    cairo_line_to(cr, w * 0.79, h * 0.08);
    cairo_close_path(cr);
    colour(cr, body);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.72, h * 0.14);
    cairo_line_to(cr, w * 0.66, h * 0.4);
    colour(cr, 0x2a1a10ffu);
    cairo_set_line_width(cr, std::max(2.0, s * 0.05));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The tail uses the mane's colour, width and round ends, which are still set.
    cairo_move_to(cr, w * 0.2, h * 0.44);
    cairo_curve_to(cr, w * 0.1, h * 0.46, w * 0.08, h * 0.56, w * 0.1, h * 0.64);
    cairo_stroke(cr);
    // A red saddle.
    roundRect(cr, w * 0.38, h * 0.36, w * 0.18, h * 0.08, h * 0.03);
    colour(cr, 0xd83a30ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
}

void postageStamp(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // A stamp is 1.2 times as high as wide. The limit of 0.8 h on the width keeps the height
    // within 0.96 h.
    const double sw = std::min(w * 0.96, h * 0.8), sh = sw * 1.2, x0 = (w - sw) / 2, y0 = (h - sh) / 2;
    const double r = std::max(1.5, sw * 0.045);
    // The paper with round bites along every edge.
    cairo_rectangle(cr, x0, y0, sw, sh);
    colour(cr, 0xfffdf4ffu);
    cairo_fill(cr);
    // The bites are erased, not painted, so the stamp has real holes along its edge and whatever
    // lies behind shows through them.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Eight steps across and ten down give nearly equal distances, 0.125 and 0.12 of the width. A
    // bite is 0.09 wide, which leaves small teeth between them.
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
    // Without going back to normal drawing, the printed picture would erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The printed picture: a sky over green hills and a sun, in a frame; the value below.
    const double ix = x0 + sw * 0.14, iy = y0 + sh * 0.12, iw = sw * 0.72, ih = sh * 0.56;
    cairo_rectangle(cr, ix, iy, iw, ih);
    colour(cr, 0x8fc8f0ffu);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    cairo_clip(cr);
    // The hills are ovals centred below the picture; the clip leaves only their tops.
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
        // Two open boxes collected in one path stand for the figures of the value.
        roundRect(cr, bx, by, sw * 0.1, sh * 0.14, sw * 0.03);
    }
    colour(cr, 0xc0392bffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.7));
    cairo_stroke(cr);
}

void gramophone(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const uint32_t brass = 0xe0a83cffu;
    // The box at the bottom, the record on it.
    roundRect(cr, w * 0.08, h * 0.7, w * 0.6, h * 0.26, std::min(w, h) * 0.03);
    litFill(cr, 0x8a5a2effu, h * 0.7, h * 0.96);
    rim(cr, p.dark, lw);
    roundRect(cr, w * 0.14, h * 0.76, w * 0.48, h * 0.14, std::min(w, h) * 0.02);
    colour(cr, WOOD_DARK);
    cairo_fill(cr);
    // The record is a flat oval on the upper edge of the box, with the red label in its middle.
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
    // The horn's outline: up from the neck along its left side, over the wide mouth and back along
    // the lower side.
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
    // The ellipse for the mouth is turned by about 45 degrees to lie between the horn's two outer
    // ends. The radii are at least 1, since a scale of 0 would break the context.
    cairo_scale(cr, std::max(1.0, w * 0.2), std::max(1.0, h * 0.07));
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    colour(cr, 0x5a3a10ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    // Seams of the horn's petals.
    for (double t : {0.35, 0.65}) {
        // Both seams start at the neck and spread towards the mouth by the same part t.
        cairo_move_to(cr, w * (0.51 + 0.04 * t), h * 0.53);
        cairo_line_to(cr, w * (0.62 + 0.35 * t), h * (0.04 + 0.36 * t));
    }
    colour(cr, p.dark, 0.5);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
    cairo_stroke(cr);
}

// One pearl: creamy white with a soft sheen and a glint, not a glass marble's clear blue.
void pearl(cairo_t* cr, double cx, double cy, double r, uint32_t dark, double lw) {
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    // The light comes from the upper left. The colour stays close to white up to 0.6 of the radius
    // and darkens towards the edge, which makes the bead look dull rather than clear.
    stopsFill(cr, cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r),
              {{0, Rgb{1, 1, 1, 1}}, {0.6, Rgb{0.96, 0.93, 0.88, 1}}, {1, Rgb{0.8, 0.76, 0.74, 1}}});
    colour(cr, dark, 0.45);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
    cairo_stroke(cr);
}

void pearls(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // The necklace hangs from its clasp in a deep U, the largest pearls at the bottom.
    const double cx = w / 2, top = h * 0.14, rx = w * 0.34, depth = h * 0.68;
    const int n = 15;
    // t = 0 is the lowest point at 0.82 h, and t = -1 and 1 are the ends beside the clasp. Sine
    // and cosine of a quarter turn to each side give half an ellipse, open at the top.
    auto along = [&](double t, double& x, double& y) {  // t from -1 (left end) to 1 (right end)
        const double a = t * PI * 0.5;
        x = cx + rx * std::sin(a);
        y = top + depth * std::cos(a);
    };
    // The thread first, so the pearls sit on it.
    cairo_new_path(cr);
    // Sixty short segments follow the curve; the pearls are set on the same function and so cannot
    // leave the thread.
    for (int i = 0; i <= 60; ++i) {
        double x = 0, y = 0;
        along(-1 + 2.0 * i / 60, x, y);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    colour(cr, p.dark, 0.6);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.4));
    cairo_stroke(cr);
    for (int i = 0; i < n; ++i) {
        // Middles of fifteen equal parts, so no pearl lies on the clasp and number 7 hangs exactly
        // at the bottom.
        const double t = -1 + 2.0 * (i + 0.5) / n;
        double x = 0, y = 0;
        along(t, x, y);
        // The radius goes from 0.095 of the shorter side at the bottom to about 0.062 at the
        // outermost pearls.
        const double r = std::min(w, h) * (0.06 + 0.035 * (1 - std::fabs(t)));
        pearl(cr, x, y, r, p.dark, lw);
    }
    // The gold clasp where the ends meet.
    double lx = 0, ly = 0, rxx = 0, ry = 0;
    along(-1, lx, ly);
    along(1, rxx, ry);
    roundRect(cr, cx - w * 0.07, top - h * 0.05, w * 0.14, h * 0.08, h * 0.02);
    colour(cr, 0xe0b040ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    // Short links tie the thread's two ends to the sides of the clasp.
    cairo_move_to(cr, lx, ly);
    cairo_line_to(cr, cx - w * 0.07, top - h * 0.01);
    cairo_move_to(cr, rxx, ry);
    cairo_line_to(cr, cx + w * 0.07, top - h * 0.01);
    colour(cr, 0xc09030ffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
    cairo_stroke(cr);
}

// A plate's face: its white glaze inside its edge (a circle, or `scallops` scallops)
// and its rim line, a band of the palette's base between `outer` and `inner` (of the
// radius r) with a ring of `dots` dots of `dot` in the band's middle.
void plateFace(cairo_t* cr, const Palette& p, double cx, double cy, double r, double lw, int scallops, double outer,
               double inner, double dot, int dots, uint32_t dotColour) {
    cairo_new_path(cr);
    if (scallops == 0) cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    // Runs only when scallops are wanted; with 0 the circle above is the edge. Each scallop swings
    // from 0.95 r out towards 1.01 r and back, and the next begins where it ended.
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
    // The inner circle runs the other way round, so the winding rule leaves it empty and the fill
    // gives a band.
    cairo_arc_negative(cr, cx, cy, r * inner, 2 * PI, 0);
    colour(cr, p.base);
    cairo_fill(cr);
    for (int i = 0; i < dots; ++i) {
        const double a = i * 2 * PI / dots;
        // The dots sit in the middle of the band: for 0.84 and 0.62 at 0.73 r. With zero dots
        // nothing is drawn.
        cairo_arc(cr, cx + r * (outer + inner) / 2 * std::cos(a), cy + r * (outer + inner) / 2 * std::sin(a), r * dot, 0, 2 * PI);
        colour(cr, dotColour);
        cairo_fill(cr);
    }
}

// A plate from the front, form 0: a painted rim of dots round its flat middle and a
// flower; form 1: a scalloped edge, a band of the palette's base inside it and a gold
// line round a plain middle; form 2: lying aslant, its rim and its foot seen, a rim of
// the palette's base with a wavy white line.
void plate(cairo_t* cr, const Palette& p, double w, double h, double lw, int form) {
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
            // The radius sways by 0.05 about 0.81, twelve times round. With 96 points there are
            // eight to a wave, enough for it to look smooth.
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
        // An arc at the lower left, between 108 and 153 degrees. It is built in the scaled frame
        // and stroked outside it, so its width is even.
        cairo_arc(cr, 0, 0, 0.92, PI * 0.6, PI * 0.85);
        cairo_restore(cr);
        colour(cr, 0xffffffffu, 0.8);
        cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
        cairo_stroke(cr);
        // The tipped plate has its own shine; the one at the end is for the plates seen from the
        // front.
        return;
    }
    if (form == 1) {
        // Eighteen scallops, a band from 0.84 to 0.62 of the radius and ten dots in the colour of
        // the glaze.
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

void shovel(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // An upright spade, its blade driven into a heap of dug earth that fills the foot of
    // the picture.
    const double s = std::min(w, h), cx = w * 0.5;
    const double shaft = std::max(4.0, s * 0.11);
    const uint32_t earth = 0x7a5230ffu, earthDark = 0x4e3219ffu, stone = 0x9a9a92ffu;
    // A mound of earth from `edge` to 1 - `edge` across, rising to `top` in the middle.
    auto mound = [&](double edge, double top, double lit) {
        // Called once before and once after the blade. The first heap rises behind it to 0.54 h,
        // the second in front to 0.72 h, and so the blade seems to stick in the earth.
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
    // The shaft's width is the measure for the grip and the socket too. Its lower end is hidden by
    // the blade.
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
    // Clockwise from the socket: the right shoulder, the right side down to the point and the same
    // back up at the left.
    cairo_move_to(cr, cx - shaft * 0.6, h * 0.36);
    cairo_line_to(cr, cx + shaft * 0.6, h * 0.36);
    cairo_curve_to(cr, cx + shaft * 0.8, top - h * 0.04, cx + bw * 0.3, top, cx + bw * 0.5, top);
    cairo_curve_to(cr, cx + bw * 0.48, top + h * 0.2, cx + bw * 0.4, bottom - h * 0.06, cx, bottom);
    cairo_curve_to(cr, cx - bw * 0.4, bottom - h * 0.06, cx - bw * 0.48, top + h * 0.2, cx - bw * 0.5, top);
    cairo_curve_to(cr, cx - bw * 0.3, top, cx - shaft * 0.8, top - h * 0.04, cx - shaft * 0.6, h * 0.36);
    cairo_close_path(cr);
    // Light from the left instead of from above, as the blade is a flat upright sheet.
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
        // Place in parts of the picture, size in parts of s, and colour. The last two lie on the
        // heap behind, at either side of the blade.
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

void howlingDog(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // At night under a full moon: a brown dog sitting, its head thrown back, its muzzle up
    // and its mouth open in a howl; a collar and a floppy ear make it a dog, not a wolf.
    const double s = std::min(w, h), cx = w / 2, cy = h / 2, R = s * 0.49;
    // The night is a disc and the dog is drawn over it without a clip, so that it may stand in
    // front of the rim.
    cairo_arc(cr, cx, cy, R, 0, 2 * PI);
    blendFill(cr, cairo_pattern_create_linear(0, cy - R, 0, cy + R), rgb(0x121a40ffu), rgb(0x2e4280ffu));
    rim(cr, p.dark, lw);
    cairo_save(cr);
    // Half a line less than the disc: moon, stars and grass cannot cover the inner part of the
    // rim.
    cairo_arc(cr, cx, cy, R - lw / 2, 0, 2 * PI);
    cairo_clip(cr);
    // The moon at the top right, where the muzzle points, and stars.
    cairo_arc(cr, w * 0.76, h * 0.3, s * 0.13, 0, 2 * PI);
    colour(cr, 0xfbeaa0ffu);
    cairo_fill(cr);
    // Two craters, a little darker than the moon.
    cairo_arc(cr, w * 0.72, h * 0.27, s * 0.03, 0, 2 * PI);
    cairo_arc(cr, w * 0.8, h * 0.35, s * 0.02, 0, 2 * PI);
    colour(cr, 0xe6d088ffu);
    cairo_fill(cr);
    for (const auto& [x, y] : {std::pair{0.22, 0.3}, std::pair{0.3, 0.14}, std::pair{0.84, 0.56}, std::pair{0.88, 0.7}}) {
        star(cr, w * x, h * y, s * 0.025);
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
    // One outline from the haunch up the back, across the neck and down the chest to the paws. The
    // neck's upper edge is hidden by the head.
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
    // The head is drawn looking right along the x axis, with r as its measure, and then tipped up
    // by 58 degrees so that the muzzle points to the moon.
    cairo_rotate(cr, -PI * 0.32);
    const double r = s * 0.13;
    auto jaws = [&] {
        cairo_new_path(cr);
        // The skull is the left part of a circle; the outline goes on over the muzzle, back to the
        // corner of the mouth and out again along the lower jaw.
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
    // The wedge between the jaws. Their outline runs along it without covering it, so the red
    // stays in sight.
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
    // Ear and collar are placed in the picture's own coordinates, as the rotation of the head has
    // ended.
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

void beachBall(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // Bright segments from a white cap, lying on the floor.
    const double r = std::min(w, h) * 0.46, cx = w / 2, cy = h - lw - r;
    const double px = cx - r * 0.25, py = cy - r * 0.45;  // the cap, turned towards the eye
    const uint32_t segments[] = {0xe53935ffu, 0xfdd835ffu, 0x1e88e5ffu, 0xf6f6f6ffu, 0x43a047ffu, 0xfb8c00ffu};
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        const double a0 = i * PI / 3 + 0.3, a1 = a0 + PI / 3;
        cairo_move_to(cr, px, py);
        // Each segment is a triangle from the cap that reaches 3 r. Its far side is 2.6 r away at
        // the nearest, while the ball ends within 1.52 r of the cap, so the clip always cuts a
        // full wedge.
        cairo_line_to(cr, px + 3 * r * std::cos(a0), py + 3 * r * std::sin(a0));
        cairo_line_to(cr, px + 3 * r * std::cos(a1), py + 3 * r * std::sin(a1));
        cairo_close_path(cr);
        colour(cr, segments[i]);
        cairo_fill(cr);
    }
    // A shade on the lower right, away from the light.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    // One gradient does two things over the colours: a faint light at the upper left and, from 0.6
    // outwards, a shade that grows to a quarter black at the edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.2, cx, cy, r * 1.05);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.25);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // Cap and outline come after the restore; the rim's outer half would be lost under the clip.
    cairo_arc(cr, px, py, r * 0.14, 0, 2 * PI);
    colour(cr, 0xffffffffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    rim(cr, p.dark, lw);
}

void rubberDuck(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // A yellow bath duck floating on a little water, its orange beak to the right.
    const double s = std::min(w, h);
    const uint32_t yellow = 0xffd21fffu;
    // The water is a flat oval painted first, and the duck's body covers most of it.
    oval(cr, w * 0.5, h * 0.9, w * 0.48, h * 0.09);
    colour(cr, 0x7ec8f0ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    // The body with its tail tipped up at the back.
    cairo_new_path(cr);
    // The outline begins at the tail's tip at the left, follows the back, the breast and the belly
    // and returns.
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
    // The head is painted after the beak and covers its root, so the two need not meet exactly.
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

void typewriter(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // Seen from the front: a sheet standing in the roller, the carriage's lever, a cream
    // body (a tint shows on it) with three rows of round keys and the space bar.
    const double s = std::min(w, h);
    roundRect(cr, w * 0.28, h * 0.04, w * 0.44, h * 0.34, s * 0.01);
    colour(cr, 0xffffffffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    cairo_new_path(cr);
    // Three lines of typing; the last one stops earlier, at 0.54 w, like an unfinished line.
    for (int i = 0; i < 3; ++i) line(cr, w * 0.34, h * (0.12 + i * 0.07), w * (i == 2 ? 0.54 : 0.66), h * (0.12 + i * 0.07));
    colour(cr, 0x5a6470ffu);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.45));
    cairo_stroke(cr);
    // The roller with its knobs, and the return lever at the left.
    roundRect(cr, w * 0.1, h * 0.32, w * 0.8, h * 0.1, h * 0.05);
    litFill(cr, 0x30343affu, h * 0.32, h * 0.42, 1.6, 0.9);
    rim(cr, p.dark, lw * 0.8);
    // A knob on each end of the roller, overlapping it, so the roller's own ends are not seen.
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
        // Rows of 6, 7 and 8 keys. The rows get wider as well, so the distance between keys stays
        // close: 0.12, 0.113 and 0.109 of the width.
        const int n = 6 + row;
        const double y = h * (0.52 + row * 0.11), half = w * (0.3 + row * 0.04);
        for (int i = 0; i < n; ++i) {
            // The first key lies at the middle minus half and the last at the middle plus half; n
            // is at least 6, so the division is safe from zero.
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
void dustbin(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h), cx = w * 0.5, top = h * 0.4, bottom = h * 0.97;
    // Half widths of the body at the mouth and at the foot. They come from s, so the bin stays
    // slim in a wide picture.
    const double rt = s * 0.28, rb = s * 0.23;
    const uint32_t zinc = 0xb4bdc6ffu, handle = 0x7d8790ffu;
    // The side handles, half rings out of the body.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // The two half rings open towards the body. The left one runs against the clock so that it
        // passes 180 degrees, the outer side.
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
        // The half width at the rib's height lies between those of mouth and foot: at 0.3 it is
        // 0.265 s, at 0.62 about 0.249 s.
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
    // The lid has its own frame, tipped by 17 degrees: its rim lies on the x axis, the dome above
    // it, and the handle on the dome.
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
void gravelWalk(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h), ground = h * 0.72;
    // The path: a band of pale gravel, its pebbles in rows (a fixed sequence, no draws).
    cairo_rectangle(cr, 0, ground, w, h - ground);
    colour(cr, 0xc9c2b4ffu);
    cairo_fill(cr);
    const int rows = 5;
    for (int row = 0; row < rows; ++row) {
        // Stones grow towards the viewer, from 0.018 s in the back row to 0.042 s in the front
        // one.
        const double y = ground + (h - ground) * (row + 0.6) / rows, r = s * (0.018 + 0.006 * row);
        const int n = static_cast<int>(w / (r * 2.6)) + 1;
        for (int i = 0; i < n; ++i) {
            // Shift, width and colour are remainders of this number, so the pebbles look scattered
            // yet come out the same each time.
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
    // The heel is the origin, so the angle turns the foot about it. The length runs to the right
    // and up is negative; a negative angle raises the toe while the heel stays on the ground.
    auto foot = [&](double heelX, double angle) {
        cairo_save(cr);
        cairo_translate(cr, heelX, ground);
        cairo_rotate(cr, angle);
        const double len = s * 0.36, tall = s * 0.13;
        // The trouser leg rising from the ankle.
        cairo_new_path(cr);
        cairo_move_to(cr, len * 0.02, -tall * 0.9);
        // The leg goes up 0.75 h from ground at 0.72 h, past the upper edge, so no end of it is
        // seen.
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
        // The sole is painted over the lower edge of the upper and stands out a little at both
        // ends.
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
    // The left foot is flat. The right one, next, is turned by 22 degrees.
    foot(w * 0.08, 0);
    foot(w * 0.56, -0.38);
}

// One ring of a chain, an oval seen flat (`edge` false) or edge on.
void chainLink(cairo_t* cr, double x, double y, double angle, double len, bool edge, uint32_t dark) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // The path is built in the turned frame and stroked after the restore. A link seen on its edge
    // is just a short thick line.
    if (edge) line(cr, -len * 0.5, 0, len * 0.5, 0);
    else oval(cr, 0, 0, len * 0.5, len * 0.32);
    cairo_restore(cr);
    toyStroke(cr, 0xb8c0c8ffu, dark, edge ? std::max(3.6, len * 0.4) : std::max(3.4, len * 0.26));
}

// A wooden kennel with its pitched red roof and dark round door; a dog's chain runs from
// a ring on its wall across the ground to an empty leather collar.
void kennel(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h), x0 = w * 0.04, x1 = w * 0.6, eave = h * 0.34, base = h * 0.8;
    // The kennel takes the left part up to 0.6 w; chain and collar need the rest.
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
    // Three joints divide the wall below the eaves into four boards.
    for (int i = 1; i < 4; ++i) line(cr, x0 + s * 0.03, eave + (base - eave) * i / 4, x1 - s * 0.03, eave + (base - eave) * i / 4);
    colour(cr, WOOD_DARK, 0.6);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
    cairo_stroke(cr);
    // The round-topped door, dark inside.
    const double dw = (x1 - x0) * 0.22, dtop = eave + (base - eave) * 0.3;
    cairo_new_path(cr);
    cairo_move_to(cr, mid - dw, base);
    cairo_line_to(cr, mid - dw, dtop + dw);
    // From 180 to 360 degrees is the upper half of the circle, which rounds the door between its
    // two sides.
    cairo_arc(cr, mid, dtop + dw, dw, PI, 2 * PI);
    cairo_line_to(cr, mid + dw, base);
    cairo_close_path(cr);
    colour(cr, 0x24180effu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    // The roof.
    cairo_new_path(cr);
    // The roof is a bent strip along both slopes, overhanging the wall at the eaves, and covers
    // the gable's outline.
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
        // The slope of that curve, for turning each link along it. The lower limit of 0.02 keeps
        // the division away from zero.
        const double dy = (cy1 - cy0) * 0.5 / std::sqrt(std::max(0.02, t)), angle = std::atan2(dy, cx1 - cx0);
        // Links are half as long again as their distance, so neighbours overlap, and every second
        // one is seen on its edge as in a real chain.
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

// A bag of net full of glass marbles that show through its mesh, gathered at the neck by
// a red cord tied in a bow; two marbles have rolled out in front.
void marbleBag(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h), cx = w * 0.46, top = h * 0.22, bottom = h * 0.84, r = s * 0.13;
    const uint32_t glass[5] = {0xd83a30ffu, 0x2f6fd6ffu, 0x35a83affu, 0xf5d820ffu, 0x8e44adffu};
    // Used for the marbles in the bag and for the two outside. The colour is turned into a light
    // spot at the upper left and a darker edge.
    auto oneMarble = [&](double x, double y, double mr, uint32_t c) {
        cairo_arc(cr, x, y, mr, 0, 2 * PI);
        blendFill(cr, cairo_pattern_create_radial(x - mr * 0.35, y - mr * 0.35, mr * 0.1, x, y, mr), shade(c, 1.6), shade(c, 0.7));
        rim(cr, p.dark, std::max(0.8, lw * 0.5));
        cairo_arc(cr, x - mr * 0.38, y - mr * 0.38, mr * 0.2, 0, 2 * PI);
        colour(cr, 0xffffffffu, 0.85);
        cairo_fill(cr);
    };
    // The outline serves the cloth, the clip for what is inside and the edge.
    auto bag = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.08, top);
        cairo_curve_to(cr, cx - s * 0.42, top + h * 0.12, cx - s * 0.44, bottom, cx, bottom);
        cairo_curve_to(cr, cx + s * 0.44, bottom, cx + s * 0.42, top + h * 0.12, cx + s * 0.08, top);
        cairo_close_path(cr);
    };
    // The marbles inside, in rows, then the net over them.
    bag();
    colour(cr, 0xf3ead2ffu, 0.5);
    cairo_fill(cr);
    cairo_save(cr);
    bag();
    cairo_clip(cr);
    int k = 0;
    for (int row = 0; row < 4; ++row)
        for (int i = -2; i <= 2; ++i) {
            // Rows are 1.7 r apart and marbles 1.9 r, so they overlap slightly and look packed.
            // Odd rows move by half a step. Those at the sides are cut by the clip.
            const double y = bottom - r * (1.0 + 1.7 * row), x = cx + i * r * 1.9 + (row % 2) * r * 0.95;
            // Five colours for five marbles to a row.
            oneMarble(x, y, r, glass[k++ % 5]);
        }
    cairo_new_path(cr);
    // Two sets of slanted lines cross to make the mesh. They start and end outside the bag, so the
    // clip decides where the net stops.
    for (int i = -7; i <= 7; ++i) {
        const double x = cx + i * s * 0.13;
        line(cr, x - s * 0.5, bottom + s * 0.1, x + s * 0.5, top - s * 0.2);
        line(cr, x + s * 0.5, bottom + s * 0.1, x - s * 0.5, top - s * 0.2);
    }
    colour(cr, 0xf4efe4ffu, 0.9);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.3));
    cairo_stroke(cr);
    cairo_restore(cr);
    bag();
    colour(cr, p.dark);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // The gathered neck above the cord, and the cord's bow.
    cairo_new_path(cr);
    // The gathered cloth opens upwards above the cord. The cord and its bow are painted over the
    // narrow place.
    cairo_move_to(cr, cx - s * 0.08, top);
    cairo_line_to(cr, cx - s * 0.14, h * 0.06);
    cairo_line_to(cr, cx + s * 0.14, h * 0.06);
    cairo_line_to(cr, cx + s * 0.08, top);
    cairo_close_path(cr);
    colour(cr, 0xf4efe4ffu, 0.6);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    cairo_new_path(cr);
    line(cr, cx - s * 0.1, top - h * 0.01, cx + s * 0.1, top - h * 0.01);
    toyStroke(cr, 0xd83a30ffu, p.dark, std::max(3.0, s * 0.05));
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, top - h * 0.01);
        // Each loop leaves the knot and returns to it in a single curve, mirrored by side.
        cairo_curve_to(cr, cx + side * s * 0.16, top - h * 0.1, cx + side * s * 0.2, top + h * 0.04, cx, top - h * 0.01);
        toyStroke(cr, 0xd83a30ffu, p.dark, std::max(2.5, s * 0.04));
    }
    // Two marbles rolled out in front.
    oneMarble(w * 0.78, h - lw - s * 0.1, s * 0.1, glass[1]);
    oneMarble(w * 0.92, h - lw - s * 0.07, s * 0.07, glass[3]);
}

// A kabuki mask: a white face, the black hair at its brow, bold black brows sweeping up,
// red lines rising from the eyes to the temples and down the cheeks, small red lips.
void kabukiMask(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double cx = w / 2, rx = std::min(w * 0.42, h * 0.34), top = h * 0.04, bottom = h * 0.96;
    auto face = [&] {
        // The half width is bound to the height, so the face keeps its shape. The path is built
        // again at the end for the rim.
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
    // The hair reaches to the corners of the picture; the clip set from the face's outline gives
    // it its outer edge.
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
        // The second red line is thinner but uses the colour set for the first.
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
        // The pupil is filled with the black that the outline of the eye has just set.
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
    // The face's edge comes after the restore, so its outer half is drawn as well.
    face();
    rim(cr, p.dark, lw);
}

// A garden gate of pickets in the palette's base, swung a little open between two stone
// posts: pointed pickets on two rails and a brace, black hinges, a path through it.
void gardenGate(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h), ground = h * 0.9, postW = s * 0.12, top = h * 0.2;
    // The posts start at lx and rx; the gateway lies between lx + postW and rx.
    const double lx = w * 0.04, rx = w * 0.96 - postW;
    // The grass and the path that runs through the gateway.
    cairo_rectangle(cr, 0, ground - h * 0.02, w, h - ground + h * 0.02);
    colour(cr, 0x6f9a4affu);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The path widens towards the viewer and ends under the posts, which are painted last.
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
        // The first picket starts at the hinge and the last ends exactly at g1, as its own width
        // is taken off before dividing.
        const double x = g0 + i * (g1 - g0 - pw) / (pickets - 1);
        // Every second picket is lower by 0.04 h, and the tips sink slightly towards the hinge,
        // which gives the swung gate some perspective.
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
    // The brace rises from the lower rail at the hinge to the upper rail at the free end.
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

// A four-cornered path, corner by corner.
void quad(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
    // Starts a new path, so anything collected before is lost. That sets it apart from line and
    // oval, which add to the path; use it first if they are to be combined.
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_close_path(cr);
}

// A painting in a gilt frame: on its canvas a lady in a red dress, her dark hair put
// up, holding a panda in her arms.
// A picture's frame filling fx, fy, fw, fh, its moulding t wide and lit from above, the
// shadowed lip inside it; gives the canvas's box.
struct Canvas {
    // The free area inside the moulding, in pixels.
    double x, y, w, h;
};
Canvas pictureFrame(cairo_t* cr, const Palette& p, double fx, double fy, double fw, double fh, double t, double lw,
                    uint32_t moulding, uint32_t lip) {
    roundRect(cr, fx, fy, fw, fh, t * 0.35);
    litFill(cr, moulding, fy, fy + fh, 1.35, 0.7);
    rim(cr, p.dark, lw);
    const Canvas c{fx + t, fy + t, fw - 2 * t, fh - 2 * t};
    // The lip reaches 0.3 t into the moulding and is filled right across. The caller must paint
    // the whole canvas over it, so that only its border remains.
    cairo_rectangle(cr, c.x - t * 0.3, c.y - t * 0.3, c.w + t * 0.6, c.h + t * 0.6);
    colour(cr, lip);
    cairo_fill(cr);
    return c;
}

void portrait(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const Canvas c =
        pictureFrame(cr, p, w * 0.03, h * 0.02, w * 0.94, h * 0.96, std::min(w, h) * 0.12, lw, 0xd8a93cffu, 0x8a6418ffu);
    const double ix = c.x, iy = c.y, iw = c.w, ih = c.h, s = std::min(iw, ih);
    cairo_rectangle(cr, ix, iy, iw, ih);
    blendFill(cr, cairo_pattern_create_linear(0, iy, 0, iy + ih), rgb(0x7fae96ffu), rgb(0x2f5248ffu));
    // The gradient fill kept the canvas as the path; it must not be mixed with the clip set next.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    cairo_clip(cr);
    // Parts of the canvas, not of the picture. Values outside 0 to 1 are used on purpose, as for
    // the dress, and are cut by the clip.
    auto X = [&](double u) { return ix + u * iw; };
    auto Y = [&](double v) { return iy + v * ih; };
    const uint32_t hair = 0x3a2216ffu, skin = 0xf3d2b4ffu, dress = 0xc0303affu;
    // Her hair, put up in a bun, behind the head.
    const double hx = X(0.34), hy = Y(0.3), hr = s * 0.16;
    // Hair, neck, dress and face go on in this order, so the face lies over the hair and the neck
    // runs into the dress.
    oval(cr, hx, hy - hr * 0.15, hr * 1.3, hr * 1.25);
    cairo_arc(cr, hx, hy - hr * 1.3, hr * 0.6, 0, 2 * PI);
    colour(cr, hair);
    cairo_fill(cr);
    // The dress over her shoulders down to the canvas's foot, the neck above it.
    cairo_rectangle(cr, hx - hr * 0.32, hy + hr * 0.6, hr * 0.64, hr * 1.2);
    colour(cr, skin);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The dress starts and ends below the canvas, and its lower edge is never seen.
    cairo_move_to(cr, X(-0.05), Y(1.05));
    cairo_curve_to(cr, X(-0.02), Y(0.66), X(0.1), Y(0.56), hx - hr * 0.5, Y(0.54));
    cairo_line_to(cr, hx + hr * 0.5, Y(0.54));
    cairo_curve_to(cr, X(0.62), Y(0.56), X(0.74), Y(0.66), X(0.78), Y(1.05));
    cairo_close_path(cr);
    litFill(cr, dress, Y(0.54), Y(1));
    rim(cr, p.dark, lw * 0.7);
    // The face: eyes and red lips.
    oval(cr, hx, hy, hr * 0.85, hr);
    colour(cr, skin);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    for (int side : {-1, 1}) {
        cairo_arc(cr, hx + side * hr * 0.35, hy - hr * 0.1, std::max(0.6, hr * 0.12), 0, 2 * PI);
        colour(cr, 0x202020ffu);
        cairo_fill(cr);
    }
    oval(cr, hx, hy + hr * 0.5, hr * 0.25, hr * 0.1);
    colour(cr, 0xc0303affu);
    cairo_fill(cr);
    // The panda in her arms: its black ears, white head with black eye patches and nose,
    // its white body with black arms.
    const double px = X(0.7), py = Y(0.63), pr = s * 0.16;
    oval(cr, px, py + pr * 1.5, pr * 1.05, pr * 0.95);
    colour(cr, 0xf6f6f2ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    for (int side : {-1, 1}) {
        // Arms and ears are collected for both sides and filled at once. The head, painted next,
        // covers the inner parts of the ears.
        oval(cr, px + side * pr * 0.75, py + pr * 1.35, pr * 0.3, pr * 0.55);
        cairo_arc(cr, px + side * pr * 0.72, py - pr * 0.72, pr * 0.36, 0, 2 * PI);
    }
    colour(cr, 0x161616ffu);
    cairo_fill(cr);
    cairo_arc(cr, px, py, pr, 0, 2 * PI);
    colour(cr, 0xf6f6f2ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // The patch is turned about its own centre, mirrored by side, so both slant outwards.
        cairo_translate(cr, px + side * pr * 0.4, py - pr * 0.02);
        cairo_rotate(cr, side * 0.5);
        oval(cr, 0, 0, pr * 0.24, pr * 0.34);
        cairo_restore(cr);
    }
    oval(cr, px, py + pr * 0.42, pr * 0.18, pr * 0.12);
    colour(cr, 0x161616ffu);
    cairo_fill(cr);
    // Her arm round the panda, its hand at the panda's side.
    cairo_new_path(cr);
    // The arm is drawn over the panda, which is what puts the animal into her arms.
    cairo_move_to(cr, X(0.3), Y(0.8));
    cairo_curve_to(cr, X(0.4), Y(0.94), px, py + pr * 2.1, px + pr * 0.9, py + pr * 1.7);
    toyStroke(cr, dress, p.dark, std::max(3.0, s * 0.1));
    cairo_arc(cr, px + pr * 0.95, py + pr * 1.6, std::max(1.2, s * 0.05), 0, 2 * PI);
    colour(cr, skin);
    cairo_fill(cr);
    cairo_restore(cr);
    // The inner edge is stroked without the clip, over whatever reached the border of the canvas.
    cairo_rectangle(cr, ix, iy, iw, ih);
    rim(cr, p.dark, lw * 0.6);
}
// A framed picture, wider than high: value 0 a river winding down a green valley between
// snowy mountains, in a dark walnut frame; 1 a rainbow over green hills under a blue sky,
// in a white painted frame.
void framedPicture(cairo_t* cr, const Palette& p, double w, double h, double lw, bool rainbow) {
    // The height is 0.8 of the width or of the picture, whichever is less, and the frame is
    // centred between top and bottom.
    const double fh = std::min(h * 0.8, w * 0.8), fy = (h - fh) / 2;
    const Canvas c = rainbow ? pictureFrame(cr, p, w * 0.03, fy, w * 0.94, fh, fh * 0.13, lw, 0xf2efe6ffu, 0xa8a294ffu)
                             : pictureFrame(cr, p, w * 0.03, fy, w * 0.94, fh, fh * 0.13, lw, 0x6a4028ffu, 0x3a2214ffu);
    auto X = [&](double u) { return c.x + u * c.w; };
    auto Y = [&](double v) { return c.y + v * c.h; };
    cairo_save(cr);
    cairo_rectangle(cr, c.x, c.y, c.w, c.h);
    // The clip holds for both pictures and ends with the restore; hills, river and rainbow may all
    // run past the canvas.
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
            // Middle line of a band; the bands lie one inside the other, each a tenth of r0 wide.
            // The stroke is 5 % wider, so no sky shows between two of them.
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
            // The hills are ovals centred below the canvas and hide the feet of the rainbow.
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
            // The cap is the peak's own triangle cut at 30 % of the height, so its sides lie on
            // the slopes. For a peak at 0.12 it ends at 0.12 + 0.6 * 0.3 = 0.30.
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
        // The river's two banks are separate curves that spread from 0.04 of the width at the back
        // to 0.28 at the front.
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


// A plain wooden chair a little from above: a back of spindles under a top rail, the
// seat, four legs and a bar between the front ones.
void chair(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double thick = std::max(3.0, std::min(w, h) * 0.085);
    cairo_new_path(cr);
    // The back legs, in the darker wood, come first, then the back, the seat and the front legs.
    // Each step covers the ends of the one before.
    line(cr, w * 0.31, h * 0.6, w * 0.32, h * 0.88);
    line(cr, w * 0.69, h * 0.6, w * 0.68, h * 0.88);
    toyStroke(cr, WOOD_DARK, p.dark, thick * 0.9);
    cairo_new_path(cr);
    line(cr, w * 0.29, h * 0.52, w * 0.27, h * 0.08);
    line(cr, w * 0.71, h * 0.52, w * 0.73, h * 0.08);
    toyStroke(cr, WOOD, p.dark, thick);
    cairo_new_path(cr);
    // Spindles at 0.39, 0.50 and 0.61 of the width, hidden at the top by the rail and at the
    // bottom by the seat.
    for (int i = 1; i <= 3; ++i) line(cr, w * (0.28 + i * 0.11), h * 0.14, w * (0.28 + i * 0.11), h * 0.5);
    toyStroke(cr, WOOD, p.dark, thick * 0.6);
    roundRect(cr, w * 0.22, h * 0.04, w * 0.56, h * 0.12, thick * 0.4);
    litFill(cr, WOOD, h * 0.04, h * 0.16);
    rim(cr, p.dark, lw);
    // The seat and its front edge.
    quad(cr, w * 0.25, h * 0.48, w * 0.75, h * 0.48, w * 0.88, h * 0.6, w * 0.12, h * 0.6);
    litFill(cr, 0xc8925affu, h * 0.48, h * 0.6);
    rim(cr, p.dark, lw);
    cairo_rectangle(cr, w * 0.12, h * 0.6, w * 0.76, h * 0.065);
    litFill(cr, WOOD_DARK, h * 0.6, h * 0.665, 1.3, 0.9);
    rim(cr, p.dark, lw);
    cairo_new_path(cr);
    line(cr, w * 0.17, h * 0.68, w * 0.15, h * 0.96);
    line(cr, w * 0.83, h * 0.68, w * 0.85, h * 0.96);
    toyStroke(cr, WOOD, p.dark, thick);
    cairo_new_path(cr);
    line(cr, w * 0.17, h * 0.84, w * 0.83, h * 0.84);
    toyStroke(cr, WOOD, p.dark, thick * 0.55);
}

// An upholstered armchair from the front in the palette's base: a tufted back, a
// cushion, two rolled arms, short wooden legs.
void armchair(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h);
    // The feet are set first, and the lower front of the chair covers their upper part.
    for (double x : {0.17, 0.83}) {
        roundRect(cr, w * x - s * 0.045, h * 0.8, s * 0.09, h * 0.17, s * 0.02);
        colour(cr, WOOD_DARK);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.7);
    }
    cairo_new_path(cr);
    // Back, seat front, cushion and arms follow each other towards the viewer. The arms come last,
    // since they stand in front of all the rest.
    cairo_move_to(cr, w * 0.18, h * 0.62);
    cairo_line_to(cr, w * 0.18, h * 0.22);
    cairo_curve_to(cr, w * 0.18, h * 0.02, w * 0.82, h * 0.02, w * 0.82, h * 0.22);
    cairo_line_to(cr, w * 0.82, h * 0.62);
    cairo_close_path(cr);
    litFill(cr, p.base, h * 0.04, h * 0.62, 1.3, 0.85);
    rim(cr, p.dark, lw);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            // Two rows of three buttons in a darker shade of the cover.
            cairo_arc(cr, w * (0.34 + col * 0.16), h * (0.2 + row * 0.16), std::max(0.8, s * 0.025), 0, 2 * PI);
            colour(cr, shade(p.base, 0.55));
            cairo_fill(cr);
        }
    roundRect(cr, w * 0.08, h * 0.64, w * 0.84, h * 0.2, s * 0.05);
    litFill(cr, p.base, h * 0.64, h * 0.84, 1.0, 0.7);
    rim(cr, p.dark, lw);
    roundRect(cr, w * 0.2, h * 0.52, w * 0.6, h * 0.17, s * 0.06);
    litFill(cr, p.base, h * 0.52, h * 0.69, 1.45, 1.0);
    rim(cr, p.dark, lw);
    for (int side : {-1, 1}) {
        const double x = w / 2 + side * w * 0.35;
        roundRect(cr, x - w * 0.11, h * 0.38, w * 0.22, h * 0.44, s * 0.08);
        litFill(cr, p.base, h * 0.38, h * 0.82, 1.2, 0.8);
        rim(cr, p.dark, lw);
        // The rounded front of the armrest, lit more strongly than the arm.
        oval(cr, x, h * 0.41, w * 0.11, h * 0.06);
        litFill(cr, p.base, h * 0.35, h * 0.47, 1.5, 1.05);
        rim(cr, p.dark, lw * 0.8);
    }
}

// A sea shell: a scallop's ribbed fan from its hinge at (x, y), opening upwards.
void scallop(cairo_t* cr, double x, double y, double r, uint32_t c, uint32_t dark, double lw) {
    constexpr int RIBS = 7;
    // In half turns the fan goes from 0.82 to 0.18, that is from 148 to 32 degrees, and is
    // symmetric about the upright.
    constexpr double FROM = 0.82, SPAN = 0.64;  // the fan's edge, in half turns from the right
    quad(cr, x - r * 0.3, y, x - r * 0.34, y - r * 0.22, x + r * 0.34, y - r * 0.22, x + r * 0.3, y);
    colour(cr, shade(c, 0.85));
    cairo_fill_preserve(cr);
    rim(cr, dark, lw * 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    for (int i = 0; i < RIBS; ++i) {
        // Each rib takes a seventh of the fan. Its edge swings out to 1.1 r between two points on
        // the circle. The sine is subtracted because y points down.
        const double a0 = PI * (FROM - i * SPAN / RIBS), a2 = a0 - PI * SPAN / RIBS;
        if (i == 0) cairo_line_to(cr, x + r * std::cos(a0), y - r * std::sin(a0));
        cairo_curve_to(cr, x + r * 1.1 * std::cos(a0 - 0.05), y - r * 1.1 * std::sin(a0 - 0.05),
                       x + r * 1.1 * std::cos(a2 + 0.05), y - r * 1.1 * std::sin(a2 + 0.05), x + r * std::cos(a2),
                       y - r * std::sin(a2));
    }
    cairo_close_path(cr);
    litFill(cr, c, y - r, y, 1.25, 0.9);
    rim(cr, dark, lw * 0.8);
    // Six grooves from the hinge to where two ribs meet.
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
        // Forty steps of 0.32 radians make about two turns, while the radius shrinks from 0.88 r
        // to 0.04 r and so never turns negative.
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
    // The shell lies along the x axis, pointed at the right and blunt at the left; the turn of 34
    // degrees is set before.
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
    // A clip inside the turned frame, with a save of its own, so the bands end at the shell's
    // edge.
    body();
    cairo_clip(cr);
    for (double u : {-0.3, -0.1, 0.1, 0.3}) line(cr, len * u, -len * 0.3, len * (u + 0.05), len * 0.3);
    colour(cr, 0x9a5a2effu);
    cairo_set_line_width(cr, std::max(0.9, len * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

// An open wooden box heaped with sea shells over its rim.
void shellBox(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h);
    // The dark opening is drawn first, then the shells, then the front board, which hides their
    // lower parts. That is how they come to lie in the box.
    quad(cr, w * 0.14, h * 0.5, w * 0.86, h * 0.5, w * 0.95, h * 0.6, w * 0.05, h * 0.6);
    colour(cr, WOOD_DARK);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    snailShell(cr, w * 0.21, h * 0.42, s * 0.17, 0xf2e2c2ffu, p.dark, lw);
    coneShell(cr, w * 0.78, h * 0.38, s * 0.4, 0xf6e6dcffu, p.dark, lw);
    // The hinge lies at 0.62 h, just under the front's upper edge at 0.6 h, so only the fan looks
    // out.
    scallop(cr, w * 0.5, h * 0.62, s * 0.36, 0xf4956affu, p.dark, lw);
    cairo_rectangle(cr, w * 0.05, h * 0.6, w * 0.9, h * 0.36);
    litFill(cr, WOOD, h * 0.6, h * 0.96);
    rim(cr, p.dark, lw);
    line(cr, w * 0.05, h * 0.78, w * 0.95, h * 0.78);
    colour(cr, WOOD_DARK);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.6));
    cairo_stroke(cr);
}

// A wooden nutcracker soldier standing on its foot: a tall black hat with a gold band,
// a white beard round the square lever jaw with its teeth, a red coat with gold buttons
// and a belt, the lever at its back.
void nutcracker(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // Widths come from s and heights from h. The figure is built from back to front: lever, foot,
    // legs, arms, coat, head, hat.
    const double cx = w / 2, s = std::min(w, h * 0.62);
    const uint32_t red = 0xc8302affu, gold = 0xe8b830ffu, black = 0x1e1e22ffu, skin = 0xf2c8a0ffu;
    // The lever behind the back.
    cairo_new_path(cr);
    line(cr, cx + s * 0.05, h * 0.42, cx + s * 0.46, h * 0.18);
    toyStroke(cr, WOOD, p.dark, std::max(3.0, s * 0.1));
    // The foot.
    roundRect(cr, cx - s * 0.4, h * 0.9, s * 0.8, h * 0.08, h * 0.02);
    litFill(cr, 0x3a7a3affu, h * 0.9, h * 0.98);
    rim(cr, p.dark, lw);
    // Legs and boots.
    for (int side : {-1, 1}) {
        cairo_rectangle(cr, cx + side * s * 0.14 - s * 0.09, h * 0.62, s * 0.18, h * 0.18);
        litFill(cr, 0xf2f2f2ffu, h * 0.62, h * 0.8);
        rim(cr, p.dark, lw * 0.8);
        roundRect(cr, cx + side * s * 0.14 - s * 0.1, h * 0.78, s * 0.2, h * 0.13, s * 0.03);
        litFill(cr, black, h * 0.78, h * 0.91, 1.8, 1);
        rim(cr, p.dark, lw * 0.8);
    }
    // Arms at its sides, the coat, its belt and buttons.
    for (int side : {-1, 1}) {
        // Arms are set before the coat, which covers their inner edge, and the hands are added
        // below them.
        roundRect(cr, cx + side * s * 0.29 - s * 0.08, h * 0.37, s * 0.16, h * 0.24, s * 0.06);
        litFill(cr, red, h * 0.37, h * 0.61);
        rim(cr, p.dark, lw * 0.8);
        cairo_arc(cr, cx + side * s * 0.29, h * 0.62, s * 0.07, 0, 2 * PI);
        colour(cr, skin);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.6);
    }
    roundRect(cr, cx - s * 0.22, h * 0.36, s * 0.44, h * 0.28, s * 0.05);
    litFill(cr, red, h * 0.36, h * 0.64);
    rim(cr, p.dark, lw);
    cairo_rectangle(cr, cx - s * 0.22, h * 0.56, s * 0.44, h * 0.04);
    colour(cr, black);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, cx, h * (0.41 + i * 0.05), std::max(0.8, s * 0.03), 0, 2 * PI);
        colour(cr, gold);
        cairo_fill(cr);
    }
    // The head: the face, the white beard and hair, the jaw's open mouth with its teeth.
    const double top = h * 0.17, chin = h * 0.37;
    cairo_new_path(cr);
    // The white outline is hair and beard in one. The face is laid over its upper part and leaves
    // the rest as a beard round the mouth.
    cairo_move_to(cr, cx - s * 0.2, top);
    cairo_line_to(cr, cx - s * 0.22, chin - h * 0.04);
    cairo_curve_to(cr, cx - s * 0.16, chin + h * 0.03, cx + s * 0.16, chin + h * 0.03, cx + s * 0.22, chin - h * 0.04);
    cairo_line_to(cr, cx + s * 0.2, top);
    cairo_close_path(cr);
    colour(cr, 0xf6f6f2ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    roundRect(cr, cx - s * 0.15, top, s * 0.3, h * 0.1, s * 0.04);
    colour(cr, skin);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * s * 0.07, top + h * 0.035, std::max(0.7, s * 0.028), 0, 2 * PI);
        colour(cr, black);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * s * 0.11, top + h * 0.07, std::max(0.7, s * 0.035), 0, 2 * PI);
        colour(cr, 0xe06a6affu);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, top + h * 0.06, std::max(0.8, s * 0.04), 0, 2 * PI);
    colour(cr, 0xe8a080ffu);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.11, top + h * 0.1, s * 0.22, h * 0.07);
    colour(cr, 0x5a1010ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    for (int i = 0; i < 4; ++i) {
        // Four teeth above and four below, collected and filled together in the open mouth.
        cairo_rectangle(cr, cx - s * 0.1 + i * s * 0.052, top + h * 0.1, s * 0.04, h * 0.025);
        cairo_rectangle(cr, cx - s * 0.1 + i * s * 0.052, top + h * 0.145, s * 0.04, h * 0.025);
    }
    colour(cr, 0xffffffffu);
    cairo_fill(cr);
    // The tall hat: black, a gold band and badge, a red plume on top.
    quad(cr, cx - s * 0.21, top + h * 0.01, cx - s * 0.24, h * 0.04, cx + s * 0.24, h * 0.04, cx + s * 0.21,
         top + h * 0.01);
    litFill(cr, black, h * 0.04, top, 1.6, 1);
    rim(cr, p.dark, lw);
    cairo_rectangle(cr, cx - s * 0.215, top - h * 0.025, s * 0.43, h * 0.03);
    colour(cr, gold);
    cairo_fill(cr);
    star(cr, cx, h * 0.095, s * 0.07);
    colour(cr, gold);
    cairo_fill(cr);
    oval(cr, cx, h * 0.03, s * 0.09, h * 0.03);
    colour(cr, red);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
}

// A squat glass inkwell full of dark ink, a brass collar at its neck, and a feather quill
// standing in it aslant.
void inkwell(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h);
    // The quill: a long vane along its shaft, from the neck up to the top right.
    const double qx0 = w * 0.52, qy0 = h * 0.5, qx1 = w * 0.9, qy1 = h * 0.03;
    // The vector along the shaft and the unit vector across it.
    const double dx = qx1 - qx0, dy = qy1 - qy0, len = std::hypot(dx, dy), nx = -dy / len, ny = dx / len;
    // Gives the point at part t of the shaft, moved sideways by off. The whole feather is
    // described this way, so it follows if the ends of the shaft are moved.
    auto along = [&](double t, double off) {
        return std::pair{qx0 + dx * t + nx * off, qy0 + dy * t + ny * off};
    };
    cairo_new_path(cr);
    const auto [ax, ay] = along(0.28, 0);
    // The vane begins at 0.28 of the shaft, is slightly wider on one side and comes to a point at
    // the tip. Below it the shaft is bare.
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
    // Six pairs of barbs, from 0.38 to 0.88, each slanting forward by 0.06.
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
    // The glass is painted over the lower end of the quill's drawing, and the collar and the dark
    // mouth over the place where it enters.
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

// A lamp with a cloth shade glowing warm: value 0 a standing lamp (a tall pole on a round
// foot), 1 a small table lamp (a round china body under a wide drum shade).
void lamp(cairo_t* cr, const Palette& p, double w, double h, double lw, bool table) {
    const double cx = w / 2, s = std::min(w, h);
    const uint32_t shadeColour = 0xf6e2a8ffu;
    // All four sizes of the shade depend on the kind: the table lamp has a wide, low one, the
    // standing lamp a smaller one near the top.
    const double shadeTop = table ? h * 0.08 : h * 0.04, shadeBottom = table ? h * 0.46 : h * 0.34;
    const double topHalf = table ? s * 0.26 : s * 0.16, bottomHalf = table ? s * 0.42 : s * 0.3;
    // The warm light under the shade.
    const double glowBottom = shadeBottom + h * 0.14;
    // The light is a trapezoid that spreads downwards and fades to nothing within 0.14 h. It is
    // painted first, so foot and pole stand in front of it.
    quad(cr, cx - bottomHalf * 0.9, shadeBottom, cx + bottomHalf * 0.9, shadeBottom, cx + bottomHalf * 1.2, glowBottom,
         cx - bottomHalf * 1.2, glowBottom);
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, shadeBottom, 0, glowBottom);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.54, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.54, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    if (table) {
        // The round body on a little foot.
        roundRect(cr, cx - s * 0.14, h * 0.86, s * 0.28, h * 0.1, s * 0.03);
        litFill(cr, mix(p.base, 0x000000ffu, 0.3), h * 0.86, h * 0.96);
        rim(cr, p.dark, lw);
        oval(cr, cx, h * 0.7, s * 0.24, h * 0.19);
        litFill(cr, p.base, h * 0.51, h * 0.89, 1.4, 0.8);
        rim(cr, p.dark, lw);
        flower(cr, cx, h * 0.7, s * 0.05, 0xf4f4f4ffu, 0xf0c030ffu);
    } else {
        oval(cr, cx, h * 0.93, s * 0.26, h * 0.045);
        litFill(cr, 0x30343affu, h * 0.88, h * 0.98, 1.6, 1);
        rim(cr, p.dark, lw);
        cairo_new_path(cr);
        // The pole starts a little above the shade's lower edge, where the shade covers it.
        line(cr, cx, shadeBottom - h * 0.02, cx, h * 0.92);
        toyStroke(cr, 0x8c929affu, p.dark, std::max(3.0, s * 0.06));
    }
    // The shade: wider at the bottom, its seams.
    quad(cr, cx - topHalf, shadeTop, cx + topHalf, shadeTop, cx + bottomHalf, shadeBottom, cx - bottomHalf,
         shadeBottom);
    litFill(cr, shadeColour, shadeTop, shadeBottom, 1.1, 0.85);
    rim(cr, p.dark, lw);
    // The seams keep the same part of the half width at the top and the bottom and so spread with
    // the cloth.
    for (double u : {-0.5, 0.0, 0.5}) line(cr, cx + topHalf * u, shadeTop, cx + bottomHalf * u, shadeBottom);
    colour(cr, 0xc8a860ffu);
    cairo_set_line_width(cr, std::max(0.7, lw * 0.45));
    cairo_stroke(cr);
}

// Three wooden toy blocks, two side by side and one on top, each face painted in its own
// colour with a simple sign (a circle, a triangle, a star).
void toyBlocks(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // s is the edge of a block and d the depth by which its top and side recede to the upper
    // right.
    const double s = std::min(w * 0.48, h * 0.46), d = s * 0.22;
    struct Block {
        // Upper left corner of the face, its colour and the number of its sign.
        double x, y;
        uint32_t face;
        int sign;
    };
    const Block blocks[] = {{w * 0.5 - s * 1.02, h - lw - s, 0xd83a30ffu, 0},
                            {w * 0.5 + s * 0.02 - d * 0.5, h - lw - s, 0x2f6fd6ffu, 1},
                            {w * 0.5 - s * 0.5 - d * 0.25, h - lw - 2 * s - d * 0.2, 0x35a83affu, 2}};
    // The order matters: the right block covers part of the left one's side, and the upper one
    // stands over the tops of both.
    for (const Block& b : blocks) {
        // The top and the side in perspective, then the face.
        quad(cr, b.x, b.y, b.x + d, b.y - d, b.x + s + d, b.y - d, b.x + s, b.y);
        colour(cr, shade(TOY_WOOD, 1.25));
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.8);
        quad(cr, b.x + s, b.y, b.x + s + d, b.y - d, b.x + s + d, b.y + s - d, b.x + s, b.y + s);
        colour(cr, TOY_WOOD_DARK);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.8);
        cairo_rectangle(cr, b.x, b.y, s, s);
        colour(cr, TOY_WOOD);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw);
        roundRect(cr, b.x + s * 0.12, b.y + s * 0.12, s * 0.76, s * 0.76, s * 0.08);
        litFill(cr, b.face, b.y, b.y + s);
        cairo_new_path(cr);
        const double mx = b.x + s / 2, my = b.y + s / 2, r = s * 0.24;
        // One of three outlines is put into the empty path, and the fill after them colours
        // whichever it is.
        if (b.sign == 0) cairo_arc(cr, mx, my, r, 0, 2 * PI);
        else if (b.sign == 1) {
            cairo_move_to(cr, mx, my - r);
            cairo_line_to(cr, mx + r, my + r * 0.8);
            cairo_line_to(cr, mx - r, my + r * 0.8);
            cairo_close_path(cr);
        } else star(cr, mx, my + r * 0.1, r * 1.15);
        colour(cr, 0xf8f4e8ffu);
        cairo_fill(cr);
    }
}

// A jewellery box: a little wooden chest with gold corners, its domed lid open, a string
// of pearls hanging over the front, a ring and red and green stones inside.
void jewelBox(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h);
    const uint32_t wood = 0x8a3a2effu, gold = 0xe8b830ffu;
    // The open lid behind, its red lining.
    cairo_new_path(cr);
    // The lid stands upright behind the chest and its lining is the same outline a little smaller.
    // Stones and ring come next, and the chest's front then covers their lower parts.
    cairo_move_to(cr, w * 0.12, h * 0.52);
    cairo_line_to(cr, w * 0.18, h * 0.16);
    cairo_curve_to(cr, w * 0.3, h * 0.04, w * 0.7, h * 0.04, w * 0.82, h * 0.16);
    cairo_line_to(cr, w * 0.88, h * 0.52);
    cairo_close_path(cr);
    litFill(cr, wood, h * 0.06, h * 0.52);
    rim(cr, p.dark, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2, h * 0.5);
    cairo_line_to(cr, w * 0.24, h * 0.22);
    cairo_curve_to(cr, w * 0.34, h * 0.14, w * 0.66, h * 0.14, w * 0.76, h * 0.22);
    cairo_line_to(cr, w * 0.8, h * 0.5);
    cairo_close_path(cr);
    colour(cr, 0xc0303affu);
    cairo_fill(cr);
    // What it holds, rising over its rim: stones and a gold ring with its stone.
    using Stone = std::tuple<double, double, uint32_t>;
    const Stone stones[] = {{0.28, 0.44, 0x30b050ffu}, {0.7, 0.43, 0xe02840ffu}, {0.56, 0.46, 0x3060e0ffu}};
    for (const auto& [x, y, c] : stones) {
        // A stone is a diamond 0.14 s wide and 0.16 s high about its place.
        quad(cr, w * x, h * y - s * 0.08, w * x + s * 0.07, h * y, w * x, h * y + s * 0.08, w * x - s * 0.07, h * y);
        litFill(cr, c, h * y - s * 0.08, h * y + s * 0.08, 1.5, 0.8);
        rim(cr, p.dark, lw * 0.6);
    }
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.42, h * 0.42, s * 0.08, 0, 2 * PI);
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(2.5, s * 0.05));
    // The ring is one circle stroked twice, dark and then in gold, with a small stone set on its
    // top.
    cairo_stroke_preserve(cr);
    colour(cr, gold);
    cairo_set_line_width(cr, std::max(1.2, s * 0.03));
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.42, h * 0.33, s * 0.035, 0, 2 * PI);
    colour(cr, 0xe8f4ffffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.5);
    // The chest, its gold band and corners, the lock.
    cairo_rectangle(cr, w * 0.1, h * 0.52, w * 0.8, h * 0.42);
    litFill(cr, wood, h * 0.52, h * 0.94);
    rim(cr, p.dark, lw);
    cairo_rectangle(cr, w * 0.1, h * 0.52, w * 0.8, h * 0.06);
    colour(cr, gold);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    for (double x : {0.1, 0.8}) {
        cairo_rectangle(cr, w * x, h * 0.84, w * 0.1, h * 0.1);
        colour(cr, gold);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.6);
    }
    roundRect(cr, w * 0.44, h * 0.6, w * 0.12, h * 0.14, s * 0.02);
    colour(cr, gold);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    // Pearls hanging over the front.
    for (int i = 0; i < 7; ++i) {
        // Seven pearls from 0.16 to 0.38 of the width. The sine lets the middle of the string hang
        // 0.2 h lower than its ends.
        const double t = i / 6.0, x = w * (0.16 + t * 0.22), y = h * (0.56 + std::sin(t * PI) * 0.2);
        cairo_arc(cr, x, y, std::max(1.2, s * 0.035), 0, 2 * PI);
        colour(cr, 0xf8f6f0ffu);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.4);
    }
}

// A music box: a wooden box with its lid open, the brass drum and comb inside, the
// winding handle at its left (a sign at the picture's lower right leaves it seen).
void musicBox(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h);
    const uint32_t brass = 0xd8a23cffu;
    cairo_save(cr);
    // The two calls mirror the picture: x becomes w - x. What is placed at the right below, like
    // the handle, therefore appears at the left. The vertical light is not changed by it.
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
        // Six teeth 0.035 w apart and 0.022 w wide, which leaves gaps for the dark opening to
        // show.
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

// A framed certificate, higher than wide: a cream sheet with a heading, lines of writing
// and a signature, a red seal with two ribbon tails at its foot, in a thin black frame.
void certificate(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    // The frame's width is limited by the height, so the certificate is always higher than wide.
    // Its moulding is 0.09 of that width.
    const double fw = std::min(w * 0.78, h * 0.7), fx = (w - fw) / 2;
    const Canvas c = pictureFrame(cr, p, fx, h * 0.03, fw, h * 0.94, fw * 0.09, lw, 0x3a3a40ffu, 0x1e1e22ffu);
    cairo_rectangle(cr, c.x, c.y, c.w, c.h);
    litFill(cr, 0xf6edd2ffu, c.y, c.y + c.h, 1.05, 0.92);
    // The sheet is still the path after litFill and would be stroked along with the gold border.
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
    // The heading, the text and the signature are separate strokes, since each has its own width
    // or colour.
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
        // The tails end in a notch: the third corner lies higher than the two beside it. The seal
        // covers their upper ends.
        quad(cr, sx + side * r * 0.2, sy, sx + side * r * 0.75, sy + r * 1.6, sx + side * r * 0.45, sy + r * 1.35, sx + side * r * 0.1,
             sy + r * 1.7);
        colour(cr, 0x1f5fb0ffu);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        // Sixteen corners alternate between r and 0.82 r and give the seal its toothed edge.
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

// A blackbird singing on a twig: black, its yellow-orange beak open and the ring round
// its eye, its tail cocked, notes rising from its beak.
void blackbird(cairo_t* cr, const Palette& p, double w, double h, double lw) {
    const double s = std::min(w, h);
    const uint32_t black = 0x26262bffu, beak = 0xf5a623ffu;
    // The twig under its feet.
    cairo_new_path(cr);
    // The twig is painted first, so the feet end on it.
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
    // Tail, body and head overlap, each with its own outline, so the parts stay apart even in
    // black.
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
    // The eye is a yellow disc with a smaller black one in it; the ring is what remains.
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
        // The stem stands on the right side of the note's head and uses its colour.
        line(cr, w * x + s * r * 0.9, h * y, w * x + s * r * 0.9, h * y - s * 0.13);
        cairo_set_line_width(cr, std::max(1.0, s * 0.02));
        cairo_stroke(cr);
    }
}

// A sign board on a house: value 0 the post's, yellow with a black post horn; 1 the
// school's, white with a red rim and a golden hand bell.
void signboard(cairo_t* cr, const Palette& p, double w, double h, double lw, bool school) {
    const double s = std::min(w, h), cx = w / 2, cy = h / 2;
    roundRect(cr, lw, lw, w - 2 * lw, h - 2 * lw, s * 0.12);
    litFill(cr, school ? 0xfafafaffu : 0xf7c600ffu, 0, h, 1.1, 0.9);
    // The rim is much thicker than a normal outline, 0.07 s, because it is the painted border of
    // the board.
    rim(cr, school ? 0xc62828ffu : p.dark, std::max(lw, s * 0.07));
    if (!school) {
        // The horn: its coil, the tube over to the right and the flared bell.
        const double r = s * 0.2, ink = std::max(1.5, s * 0.09);
        cairo_new_path(cr);
        cairo_arc(cr, cx - s * 0.22, cy, r, 0, 2 * PI);
        colour(cr, 0x1a1a1affu);
        cairo_set_line_width(cr, ink);
        cairo_stroke(cr);
        line(cr, cx - s * 0.22, cy + r, cx + s * 0.2, cy + r * 0.4);
        cairo_set_line_width(cr, ink);
        cairo_stroke(cr);
        quad(cr, cx + s * 0.16, cy + r * 0.1, cx + s * 0.5, cy - r * 0.9, cx + s * 0.5, cy + r * 1.9, cx + s * 0.16, cy + r * 0.7);
        cairo_fill(cr);
        line(cr, cx - s * 0.22 - r, cy, cx - s * 0.42 - r, cy - r * 0.3);
        cairo_set_line_width(cr, ink * 0.8);
        cairo_stroke(cr);
        // The post's sign is complete; what follows is the school's bell.
        return;
    }
    // The bell's wooden handle, its dome flaring to the lip, the clapper under it.
    roundRect(cr, cx - s * 0.06, cy - s * 0.42, s * 0.12, s * 0.22, s * 0.05);
    litFill(cr, WOOD, cy - s * 0.42, cy - s * 0.2);
    rim(cr, p.dark, lw * 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.14, cy - s * 0.2);
    // The dome is narrow at the shoulder and flares to 0.32 s at the lip; the right side mirrors
    // the left.
    cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.1, cx - s * 0.18, cy + s * 0.16, cx - s * 0.32, cy + s * 0.26);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.26);
    cairo_curve_to(cr, cx + s * 0.18, cy + s * 0.16, cx + s * 0.2, cy - s * 0.1, cx + s * 0.14, cy - s * 0.2);
    cairo_close_path(cr);
    litFill(cr, 0xe8b830ffu, cy - s * 0.2, cy + s * 0.26, 1.3, 0.8);
    rim(cr, p.dark, lw * 0.7);
    // The clapper is painted after the dome and hangs half out under the lip.
    cairo_arc(cr, cx, cy + s * 0.3, s * 0.07, 0, 2 * PI);
    colour(cr, 0x8a6418ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.5);
}

// A statuette: an animal cast in one material (the palette's base), standing on a stepped
// plinth of the same stuff. Value 0 an elephant with its trunk raised, 1 a giraffe with
// its long neck and spots, 2 a lion with a full mane and a tufted tail; each faces left.
void statuette(cairo_t* cr, const Palette& p, double w, double h, double lw, int animal) {
    const double s = std::min(w, h);
    // Three tones of one colour are all the statuette uses, so it looks cast in one piece. Far
    // legs and details take the deeper one.
    const uint32_t m = p.base, deep = mix(m, 0x000000ffu, 0.3), pale = mix(m, 0xffffffffu, 0.35);
    // The plinth: a block under a thinner slab.
    cairo_rectangle(cr, w * 0.14, h * 0.84, w * 0.72, h * 0.13);
    litFill(cr, deep, h * 0.84, h * 0.97);
    rim(cr, p.dark, lw);
    cairo_rectangle(cr, w * 0.08, h * 0.79, w * 0.84, h * 0.06);
    litFill(cr, m, h * 0.79, h * 0.85);
    rim(cr, p.dark, lw);
    // The upper face of the slab, on which all the legs end.
    const double ground = h * 0.79, leg = std::max(2.0, w * 0.085);
    // A leg as a thick stroke from the body down to the slab; the far legs in the deep shade.
    auto legs = [&](std::initializer_list<double> xs, double top, double width, bool far) {
        cairo_new_path(cr);
        for (double x : xs) line(cr, w * x, top, w * x, ground - width * 0.35);
        toyStroke(cr, far ? deep : m, p.dark, width);
    };
    // A dot with a least size, so that the eye does not vanish in a small picture.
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
        // The trunk goes down from the head's front, up along the left edge and ends in a small
        // curl. The head covers its root.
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
        // The ear takes a tone halfway between body and shade, or it would not stand out from the
        // head.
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
        // The second fill covers the strokes inside the figure, where the neck's outline crosses
        // the body. The outer half of the outline stays.
        body();
        litFill(cr, m, h * 0.1, h * 0.55);
        cairo_new_path(cr);
        // The spots, carved a shade deeper.
        cairo_save(cr);
        body();
        // Spots near the edge are cut by the figure's outline, like a pattern running round it.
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
        // The head is an oval tipped by 20 degrees. Filling after the restore keeps the light
        // upright.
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
                // Nine locks lie at 0.72 mr and have a radius of 0.36 mr. Neighbours are 0.49 mr
                // apart, less than their width, so they overlap and form a closed ring.
                const double a = i * 2 * PI / LOCKS;
                cairo_new_sub_path(cr);
                cairo_arc(cr, mx + mr * 0.72 * std::cos(a), my + mr * 0.72 * std::sin(a), mr * 0.36, 0, 2 * PI);
            }
            cairo_new_sub_path(cr);
            // A disc in the middle closes the space that the locks leave free.
            cairo_arc(cr, mx, my, mr * 0.8, 0, 2 * PI);
        };
        // Its outline stroked round the whole first, then the locks filled over the inner lines.
        mane();
        // Twice the normal width, because the fill that follows covers the inner half of the line
        // and leaves lw outside.
        rim(cr, p.dark, lw * 2);
        mane();
        litFill(cr, deep, my - mr, my + mr, 1.3, 0.9);
        cairo_new_path(cr);
        // The face is moved a little to the left and down within the mane, in the direction the
        // lion looks.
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

// Hands each shape of this group to its drawing function. Most get the palette and the size alone;
// the value goes on where it selects a form.
void drawThingShape(cairo_t* cr, const manifest::Layer& layer, double w, double h) {
    const Palette& p = layer.palette;
    const double lw = lineWidth(w, h);
    // Rounded for choosing a form. The tweezers take the layer's own value instead, since they can
    // be partly closed.
    const int value = static_cast<int>(std::lround(layer.value));
    switch (layer.shape) {
        case Shape::Pillow: pillow(cr, p, w, h, lw); break;
        case Shape::Tweezers: tweezers(cr, p, w, h, lw, layer.value); break;
        case Shape::Shards: shards(cr, p, w, h, lw); break;
        case Shape::Planks: floorPlanks(cr, p, w, h, lw); break;
        case Shape::TribalMask: tribalMask(cr, p, w, h, lw); break;
        // Value 0 is the rag doll, any other the one in a dress.
        case Shape::Doll: doll(cr, p, w, h, lw, value == 0); break;
        case Shape::Potty: potty(cr, p, w, h, lw); break;
        case Shape::Figurine: figurine(cr, p, w, h, lw); break;
        case Shape::Kettle: kettle(cr, p, w, h, lw); break;
        case Shape::Tap: tap(cr, p, w, h, lw); break;
        case Shape::Marble: marble(cr, p, w, h, lw); break;
        case Shape::RockingChair: rockingChair(cr, p, w, h, lw); break;
        case Shape::Ladle: ladle(cr, p, w, h, lw); break;
        case Shape::Vase:
            // Forms 3 and 4 are vases with functions of their own; the rest go to vase, which
            // clamps them to its table of three.
            if (value == 3) bottleVase(cr, p, w, h, lw);
            else if (value == 4) glassVase(cr, p, w, h, lw);
            else vase(cr, p, w, h, lw, value);
            break;
        case Shape::RollingPin: rollingPin(cr, p, w, h, lw); break;
        case Shape::PosterTube: posterTube(cr, p, w, h, lw); break;
        case Shape::TapeRoll: tapeRoll(cr, p, w, h, lw); break;
        case Shape::PullDuck: pullDuck(cr, p, w, h, lw); break;
        case Shape::PendulumClock: pendulumClock(cr, p, w, h, lw); break;
        case Shape::WoodenHorse: woodenHorse(cr, p, w, h, lw); break;
        // The same toy on rockers instead of the board with wheels.
        case Shape::RockingHorse: woodenHorse(cr, p, w, h, lw, true); break;
        case Shape::PostageStamp: postageStamp(cr, p, w, h, lw); break;
        case Shape::Gramophone: gramophone(cr, p, w, h, lw); break;
        case Shape::Pearls: pearls(cr, p, w, h, lw); break;
        case Shape::Plate: plate(cr, p, w, h, lw, value); break;
        case Shape::Shovel: shovel(cr, p, w, h, lw); break;
        case Shape::HowlingDog: howlingDog(cr, p, w, h, lw); break;
        case Shape::BeachBall: beachBall(cr, p, w, h, lw); break;
        case Shape::RubberDuck: rubberDuck(cr, p, w, h, lw); break;
        case Shape::Typewriter: typewriter(cr, p, w, h, lw); break;
        case Shape::Dustbin: dustbin(cr, p, w, h, lw); break;
        case Shape::GravelWalk: gravelWalk(cr, p, w, h, lw); break;
        case Shape::Kennel: kennel(cr, p, w, h, lw); break;
        case Shape::MarbleBag: marbleBag(cr, p, w, h, lw); break;
        case Shape::KabukiMask: kabukiMask(cr, p, w, h, lw); break;
        case Shape::GardenGate: gardenGate(cr, p, w, h, lw); break;
        case Shape::Portrait: portrait(cr, p, w, h, lw); break;
        case Shape::Chair: chair(cr, p, w, h, lw); break;
        case Shape::Armchair: armchair(cr, p, w, h, lw); break;
        case Shape::ShellBox: shellBox(cr, p, w, h, lw); break;
        case Shape::Nutcracker: nutcracker(cr, p, w, h, lw); break;
        case Shape::Inkwell: inkwell(cr, p, w, h, lw); break;
        case Shape::Lamp: lamp(cr, p, w, h, lw, value == 1); break;
        case Shape::ToyBlocks: toyBlocks(cr, p, w, h, lw); break;
        case Shape::JewelBox: jewelBox(cr, p, w, h, lw); break;
        case Shape::MusicBox: musicBox(cr, p, w, h, lw); break;
        // 0 and 1 choose the elephant and the giraffe; any other value gives the lion.
        case Shape::Statuette: statuette(cr, p, w, h, lw, value); break;
        case Shape::FramedPicture: framedPicture(cr, p, w, h, lw, value == 1); break;
        case Shape::Certificate: certificate(cr, p, w, h, lw); break;
        case Shape::Blackbird: blackbird(cr, p, w, h, lw); break;
        case Shape::Signboard: signboard(cr, p, w, h, lw, value == 1); break;
        default: break;
    }
}

}  // namespace
// --- end of things of the rooms ---

}  // namespace velmoria::assetgen
