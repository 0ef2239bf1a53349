// The attention game: its scenery tiles, which repeat seamlessly across their width
// (terraces, the pavement, the cloudy sky), what the runner meets (decks, kickers, masts,
// pits) and the halo that marks evidence or danger.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmoria::assetgen::kit {

namespace {

// The scenery is drawn three times, a tile's width apart, so that what leaves the right
// edge comes in at the left: the tiles join unseen.
template <class F>
void periodic(cairo_t* cr, double w, F&& once) {
    // The picture shows x from 0 to w: the copy at 0 fills it, and those at -w and w supply what
    // spills over the edges. once() has to draw exactly the same thing on its three runs, which is
    // why callers seed their Lcg inside the lambda; a generator made outside would carry on from
    // copy to copy and the edges would no longer match. A shape reaching more than w past an edge
    // would need a further copy.
    for (const double dx : {-w, 0.0, w}) {
        cairo_save(cr);
        cairo_translate(cr, dx, 0);
        once();
        // Cairo's saved state does not include the path, so a path that once() leaves unfinished
        // would survive this restore and join the next copy.
        cairo_restore(cr);
    }
}

// Painted from the back forward: a pale frame lw wider than the glass, the glass, its outline, the
// glazing bars, then the sill. x, y, ww and wh measure the glass alone, so a caller has to leave
// room for 2 * lw at the sides and 2.6 * lw below.
void windowPane(cairo_t* cr, double x, double y, double ww, double wh, bool lit, uint32_t dark, double lw) {
    cairo_rectangle(cr, x - lw, y - lw, ww + 2 * lw, wh + 2 * lw);
    colour(cr, 0xf4efe6ff);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, ww, wh);
    blendFill(cr, cairo_pattern_create_linear(x, y, x + ww, y + wh), rgb(lit ? 0xfff0a8ff : 0xa9cdeeff),
              rgb(lit ? 0xf2b84bff : 0x5b86b5ff));
    rim(cr, dark, lw * 0.6);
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
    // y is the top of the walls; roof and chimney rise above it by up to 0.3 * hh, so hh is not
    // the full height of the house. r belongs to the caller and moves on once for the chimney and
    // once for each upper window, so one more draw in here changes the houses that follow in the
    // row.
    const double y = bottom - hh;
    // roof first, the walls over its foot
    const uint32_t roofs[] = {0xa0412dff, 0x5d6b7aff, 0x8a4b2aff};
    // Separate remainders of kind pick the features: by 3 the roof, by 2 the side of the door, by
    // 4 the shop. Kind 3, for instance, has a pitched roof, its door on the left and a lit shop
    // window under a blue awning.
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
    // The three roof shapes share one span of light, from the gable's ridge at 0.26 * hh down to
    // the top of the walls, so a lower roof shows just the lower part of that range.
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
    // A window takes 1 / 1.9 of its column, about 53 percent, and sits in the middle of it. With
    // hw = 100 and two columns, ww is 26.3 and the windows start at 11.8 and 61.8.
    const double ww = hw / (cols * 1.9), wh = hh * 0.14;
    // Counted down from y in shares of hh, the rows start at 0.1 and 0.345; a third at 0.59 would
    // end at 0.73, past the limit of 0.64. Since these are all shares of hh, a house has two upper
    // rows whatever its height.
    for (double wy = y + hh * 0.1; wy + wh < ground - hh * 0.06; wy += wh * 1.75)
        for (int k = 0; k < cols; ++k) {
            const double wx = x + hw * (k + 0.5) / cols - ww / 2;
            windowPane(cr, wx, wy, ww, wh, r.next() > 0.7, dark, lw);
        }
    // ground floor: a door, and a window or a shop with an awning
    const double dw = hw * 0.2, dh = hh * 0.24;
    // Door and shop window swap sides with the parity of kind and keep clear of each other: for
    // odd kinds the door spans 0.14 to 0.34 of hw and the window 0.44 to 0.9, for even ones the
    // window spans 0.1 to 0.56 and the door 0.66 to 0.86. Changing one of these shares means
    // checking the other pair.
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
        // Six equal stripes cover the window and its frame, 2 * lw beyond the glass on both sides.
        // The relative curve runs back from the lower right corner to the lower left and sags
        // between them, which gives the cloth its scalloped hem.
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

}  // namespace

// Nothing is painted behind the houses, so whatever cr holds above the roofs stays visible. The
// hazy row comes first because the street's houses have to cover it. Both rows stand on the bottom
// edge of the picture, and each has its own seed, so changing the draws of one leaves the other as
// it was.
void terrace(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    const double t = std::max(1.0, w * 0.0025);
    // the hazy row behind: taller, paler, bluish
    periodic(cr, w, [&] {
        Lcg r{31};
        double x = 0;
        // The last house usually runs past w. The next copy starts at exactly w and is painted
        // later, so its first house overlaps that surplus; the same happens at the left edge
        // between the copies at -w and 0, and the two edges agree.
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
        // The widths add up to 1, so the five houses fill exactly one tile. Starting at 0.03 * w,
        // the last one ends at 1.03 * w, and its surplus comes in at the left through the copy at
        // -w, right up to the first house. New widths must keep the sum at 1, or a gap or an
        // overlap opens at the seam.
        const double widths[] = {0.21, 0.17, 0.24, 0.16, 0.22};
        double x = w * 0.03;
        for (int i = 0; i < 5; ++i) {
            const double hw = w * widths[i], hh = h * (0.58 + r.next() * 0.2);
            // The height is drawn before the call and townHouse then draws from the same
            // generator, so the order of these two steps decides how the whole row looks.
            townHouse(cr, x, hw, hh, h, i, walls[i % 6], p.dark, t, r);
            x += hw;
        }
    });
}

void pavement(cairo_t* cr, const Sheet& sheet) {
    const double w = sheet.w, h = sheet.h, v = sheet.v;
    // value: where the feet go, as a share of the height from the top; what lies
    // above it is measured in that depth, so that pictures drawn at different
    // heights show the same street at the same place
    const double u = std::clamp(v, 0.2, 0.95) * h, k = u / 140.0, t = std::max(1.0, k * 1.2);
    // From the top these lie at 80, 100, 152 and 162 units, with the feet line at 140, on the
    // pavement between backEdge and kerb. As v grows the lower parts leave the picture: the road
    // goes once v passes 140 / 162, about 0.86.
    const double plinthTop = u - 60 * k, backEdge = u - 40 * k, kerb = u + 12 * k, road = u + 22 * k;
    periodic(cr, w, [&] {
        // a hedge behind railings
        Lcg r{51};
        cairo_move_to(cr, 0, plinthTop);
        // The loop makes 25 tufts for a width of 24, the + 1 absorbing rounding in x. The first
        // tuft climbs from the plinth and would leave a dip at the left edge; the surplus tuft of
        // the copy at -w fills it, joining at the same height, u - 128 * k.
        for (double x = 0; x <= w + 1; x += w / 24) {
            const double top = u - (126 + r.next() * 8) * k;
            cairo_curve_to(cr, x + w / 96, top, x + w / 32, top, x + w / 24, u - 128 * k);
        }
        cairo_line_to(cr, w + w / 24, plinthTop);
        cairo_close_path(cr);
        litFill(cr, 0x4f8f3aff, u - 134 * k, plinthTop, 1.25, 0.7);
        // litFill leaves its path for a following rim, and no rim follows here, so the hedge's
        // outline is dropped before the first leaf is added to it. The same step recurs below
        // wherever a fill goes without an outline.
        cairo_new_path(cr);
        for (int i = 0; i < 60; ++i) {
            // At the extremes of the draws a leaf reaches from 125 units above the feet line down
            // to 65, so it stays within the hedge and clear of the plinth, whose top is at 60.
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
            cairo_fill(cr);
        }
    });
    // The cross rail is the same along the whole width, so it needs no periodic copies; it is
    // painted once, after the bars.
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
    // A whole number of bricks, 32, fits the width, so the bond continues in the next tile. Under
    // the 4 unit coping 16 units of the plinth remain, shared by three courses, and the odd course
    // is shifted by half a brick.
    const double brick = w / 32;
    for (int row = 0; row < 3; ++row) {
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
    // Four dashes of w / 8 with gaps of w / 8. The first starts at w / 16 and the last ends at 15
    // * w / 16, so the two half gaps at the edges make one full gap when tiles meet.
    for (double x = w / 16; x < w; x += w / 4) {
        roundRect(cr, x, road + 22 * k, w / 8, 5 * k, 2 * k);
        colour(cr, 0xf2f0e6ff);
        cairo_fill(cr);
    }
}

void deck(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const int iv = sheet.iv;
    // the box: from the walking surface (top) down to the ground the deck stands on
    const bool bridge = iv == 1;
    const double t = std::max(1.0, lw * 0.5);
    // The walkway spans x1 to x2, and the steps fill x0 to x1 and x2 to x3. The sheet's top edge
    // is the surface walked on; top is a measure for the slab's thickness, which comes to 1.6 *
    // top.
    const double x0 = w * 0.03, x1 = w * 0.23, x2 = w * 0.77, x3 = w * 0.97, top = h * 0.12;
    const uint32_t body = bridge ? 0xb9ad9bff : 0xa8743fff, face = bridge ? 0x8f8474ff : 0x7d522aff;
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
            // Steps rise by equal parts of h - top, and the last one is lifted by a further top to
            // end level with the walkway. With h = 100 the tops lie at 82.4, 64.8, 47.2, 29.6 and
            // 0.
            const double sh = (h - top) / steps, sy = h - (i + 1) * sh + (i == steps - 1 ? -top : 0);
            const double run = (x1 - x0) / steps;
            // A step reaches from its own outer edge all the way to the walkway, and later, higher
            // and narrower steps are painted over it. On the right the walkway end stays fixed and
            // the outer end moves in, mirroring the left side.
            const double sx = side == 0 ? x0 + i * run : x2, sw = side == 0 ? x1 - sx : x3 - i * run - x2;
            cairo_rectangle(cr, sx, sy, sw, h - sy);
            litFill(cr, face, sy, h, 1.15, 0.9);
            rim(cr, p.dark, t);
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
        // The opening is part of the outline: the path goes down the left pier, over this curve
        // and down to the right pier's foot. The control points at 2.2 * top bring the crown to
        // about 0.45 * h, above the highest ripple at 0.55 * h.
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
        // Four bays need five posts, hence <=. The post's own width is taken off the span before
        // dividing, so the last post ends flush with x2.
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
                colour(cr, p.dark);
                cairo_set_line_width(cr, t * 3);
                // The braces are stroked twice on one path: first dark and wide, then narrower in
                // the wood's colour, which leaves an outline of 0.7 * t along both sides. The
                // first stroke has to preserve the path for the second.
                cairo_stroke_preserve(cr);
                colour(cr, face);
                cairo_set_line_width(cr, t * 1.6);
                cairo_stroke(cr);
            }
        }
    }
}

void kicker(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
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
        // The band follows the wedge's own slope: a = 0 gives its foot at h - t and a = 1 gives h
        // - t - (0.92 * h - t), which is 0.08 * h, its upper corner. A change to the wedge above
        // has to be repeated here.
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
    // y grows downwards, so the negative angle tilts the arrow up to the right; for a square
    // picture it is about 42.6 degrees. The path keeps its place after the restore, and boldStroke
    // then works in plain picture coordinates.
    cairo_rotate(cr, -std::atan2(h * 0.92, w));
    cairo_move_to(cr, -s * 0.18, 0);
    cairo_line_to(cr, s * 0.1, 0);
    cairo_move_to(cr, s * 0.02, -s * 0.08);
    cairo_line_to(cr, s * 0.12, 0);
    cairo_line_to(cr, s * 0.02, s * 0.08);
    cairo_restore(cr);
    boldStroke(cr, p.accent, p.dark, s * 0.045);
}

void halo(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    const int iv = sheet.iv;
    const double cx = w / 2, cy = h / 2, rx = w / 2, ry = h / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Circle and gradient are set up at radius 1 and stretched together, so the glow fades to
    // nothing exactly at the edges of the picture, whatever its proportions.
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
    // The scale applies to the path alone. Stroking after the restore keeps the ring equally thick
    // all round; under the scale it would be thicker along the longer axis. w and h must exceed 2
    // * ring, since cairo rejects a scale of zero.
    cairo_scale(cr, rx - ring, ry - ring);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    // iv decides the dashes, the strength of the glow and the stars; the colours themselves come
    // from the sheet's palette. The dash stays set for both strokes so that outline and ring break
    // at the same places, and is cleared afterwards.
    if (iv == 1) {
        const double dash[] = {s * 0.16, s * 0.07};
        cairo_set_dash(cr, dash, 2, 0);
    }
    colour(cr, p.dark);
    cairo_set_line_width(cr, ring * 1.5);
    cairo_stroke_preserve(cr);
    colour(cr, p.base);
    cairo_set_line_width(cr, ring);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    if (iv == 0)
        for (int i = 0; i < 3; ++i) {
            const double a = -PI / 4 + i * 2.1;
            starPath(cr, cx + (rx - ring) * std::cos(a), cy + (ry - ring) * std::sin(a), s * 0.09);
            colour(cr, p.light);
            cairo_fill(cr);
        }
}

void mast(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const int iv = sheet.iv;
    const double t = std::max(1.0, lw * 0.5);
    if (iv == 0) {  // a brick chimney with its cap
        cairo_rectangle(cr, w * 0.12, h * 0.06, w * 0.76, h * 0.94);
        litFill(cr, 0xa5533bff, 0, h, 1.15, 0.8);
        rim(cr, p.dark, t * 1.5);
        const double bh = std::max(4.0, w * 0.12), bw = w * 0.25;
        cairo_new_path(cr);
        for (double y = h * 0.06 + bh; y < h; y += bh) {
            cairo_move_to(cr, w * 0.12, y);
            cairo_line_to(cr, w * 0.88, y);
            // From one course to the next y / bh grows by 1, so the parity alternates and the
            // upright joints shift by half a brick. With w = 100 and h = 400, bh is 12 and the
            // first joints lie at y = 36: 36 / 12 = 3 is odd, so they start half a brick in.
            const bool odd = static_cast<int>(std::lround(y / bh)) % 2;
            for (double x = w * 0.12 + (odd ? bw / 2 : bw); x < w * 0.88; x += bw) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + bh);
            }
        }
        colour(cr, 0xe6d8c3ff, 0.7);
        cairo_set_line_width(cr, t);
        cairo_stroke(cr);
        // The cap is painted last and reaches down to 0.07 * h, over the head of the shaft, which
        // starts at 0.06 * h.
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
            // The last band is cut to what is left of the height, so the stripes end at h. The
            // outline is a separate rectangle afterwards, because outlining each band would put
            // dark lines between the colours.
            cairo_rectangle(cr, px, y, pw, std::min(band, h - y));
            colour(cr, static_cast<int>(y / band) % 2 ? 0xf7f3e8ff : 0xd9473bff);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, px, 0, pw, h);
        rim(cr, p.dark, t * 1.5);
    }
}

void pit(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    // broken asphalt round a deep hole
    const double cx = w / 2, cy = h * 0.62;
    Lcg r{71};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, w * 0.48, h * 0.3);
    for (int i = 0; i <= 18; ++i) {
        // A point every 20 degrees, with the distance drawn anew, gives the asphalt its ragged
        // edge. As in the halo, the path is made under a scale and filled and outlined after the
        // restore, so the line has an even width.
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
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - h * 0.2, 0, cy + h * 0.2);
    // Nearly black at the far edge and brown towards the near one, which reads as depth.
    cairo_pattern_add_color_stop_rgb(g, 0, 0.02, 0.02, 0.03);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.16, 0.12);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    rim(cr, 0x2a2520ff, lw);
    // cracks running out of it
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * PI / 5 + 0.3;
        cairo_move_to(cr, cx + w * 0.36 * std::cos(a), cy + h * 0.2 * std::sin(a));
        // A crack ends on a slightly larger ellipse and 0.1 radians further round, so it leaves
        // the hole at a slant.
        cairo_line_to(cr, cx + w * 0.44 * std::cos(a + 0.1), cy + h * 0.27 * std::sin(a + 0.1));
    }
    colour(cr, p.dark);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
}

// A tiled sky: a gradient, then clouds far (small, pale), middle and near (big, white).
void cloudSky(cairo_t* cr, const Sheet& sheet) {
    const double w = sheet.w, h = sheet.h;
    const bool roofs = sheet.iv == 1;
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
    auto cloud = [&](double cx, double cy, double size, double alpha, uint32_t shadow) {
        // a flat bottom and round puffs: shadow first, then the lit body
        for (int pass = 0; pass < 2; ++pass) {
            const double off = pass == 0 ? size * 0.08 : 0;
            cairo_new_path(cr);
            cairo_arc(cr, cx - size * 0.55, cy + off, size * 0.32, 0, 2 * PI);
            // Without a new sub-path cairo would draw a straight line from the end of one circle
            // to the start of the next. Keeping the puffs in one path matters too: a single fill
            // paints the overlaps once, where separate fills would show them as denser patches in
            // a half transparent cloud.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx - size * 0.1, cy - size * 0.2 + off, size * 0.45, 0, 2 * PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + size * 0.4, cy - size * 0.05 + off, size * 0.36, 0, 2 * PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + size * 0.8, cy + size * 0.05 + off, size * 0.22, 0, 2 * PI);
            cairo_new_sub_path(cr);
            roundRect(cr, cx - size * 0.8, cy - size * 0.05 + off, size * 1.8, size * 0.3, size * 0.14);
            if (pass == 0) colour(cr, shadow, alpha * 0.8);
            else {
                cairo_pattern_t* cg = cairo_pattern_create_linear(0, cy - size * 0.65, 0, cy + size * 0.3);
                cairo_pattern_add_color_stop_rgba(cg, 0, 1, 1, 1, alpha);
                cairo_pattern_add_color_stop_rgba(cg, 1, 0.86, 0.91, 0.97, alpha);
                cairo_set_source(cr, cg);
                cairo_fill(cr);
                cairo_pattern_destroy(cg);
                // The lit body has already been filled with its gradient, so the shared fill below
                // is left to the shadow pass.
                continue;
            }
            cairo_fill(cr);
        }
    };
    periodic(cr, w, [&] {
        // One generator serves the three layers of cloud and then the roofs, so changing the
        // number of clouds also changes the skyline. A cloud moves about within its own share of
        // the width, which keeps a layer evenly spread.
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
                // The stack takes the roof's colour, still set as the source, and its foot lies
                // 0.01 * h above the eaves, inside the roof, so no gap shows beneath it.
                cairo_rectangle(cr, x + hw * 0.7, base - hh - h * 0.035, hw * 0.12, h * 0.025);
                cairo_fill(cr);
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

}  // namespace velmoria::assetgen::kit
