// Indoors: a room's back wall and floor, walls, floors, tiles, doors, carpets, boards and windows.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>

namespace velmoria::assetgen::kit {

namespace {

// Paints indoor scenery with cairo, sized as fractions of the sheet so that a picture keeps its
// proportions at any size. Later shapes cover earlier ones, so the order of calls decides what
// shows: wall before skirting, frame before leaf, leaf before knob. The plank painter is shared by
// the room, which gives it the strip below the wall and a fixed wood palette, and by the wooden
// floor, which gives it the whole sheet and the sheet's own palette. Shapes with an outline are
// filled with the path kept, and the rim then follows that same path.
void plankRows(cairo_t* cr, double x, double y, double w, double h, const Palette& p) {
    cairo_rectangle(cr, x, y, w, h);
    colour(cr, p.base);
    cairo_fill(cr);
    // A plank is about 3% of the width high, but not under 8 units, and there are at least two
    // rows. For w = 1000 and h = 280 this gives 280 / 30, cut to 9 rows, and rh stretches them to
    // 31.1 so they fill h exactly.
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
        // Joints are 0.33 of the width apart and start 0, 0.11 or 0.22 of it in, so they line up
        // again only every third row. They reuse the dark colour set for the row's top edge.
        for (double sx = x + (i % 3) * w * 0.11; sx < x + w; sx += w * 0.33) {
            cairo_move_to(cr, sx, y + i * rh);
            cairo_line_to(cr, sx, y + (i + 1) * rh);
            cairo_stroke(cr);
        }
    }
}

}  // namespace

void tiles(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    const double t = s / 4;
    // The loops run until the sheet is covered, so the last row and column may reach past its
    // edge.
    for (int y = 0; y * t < h; ++y)
        for (int x = 0; x * t < w; ++x) {
            cairo_rectangle(cr, x * t, y * t, t, t);
            colour(cr, (x + y) % 2 ? p.base : p.light);
            cairo_fill_preserve(cr);
            rim(cr, p.dark, std::max(1.0, t * 0.05));
        }
}

void room(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    const double floorTop = h * 0.72;
    cairo_rectangle(cr, 0, 0, w, floorTop);
    litFill(cr, p.light, 0, floorTop, 1.02, 0.9);
    // litFill leaves the wall's rectangle as the current path; without this the first stripe's
    // fill would paint it again.
    cairo_new_path(cr);
    for (double x = 0; x < w; x += s * 0.08) {
        cairo_rectangle(cr, x, 0, s * 0.03, floorTop);
        colour(cr, p.base, 0.12);
        cairo_fill(cr);
    }
    plankRows(cr, 0, floorTop, w, h - floorTop, manifest::palettes::WOOD);
    // The skirting ends exactly at floorTop and comes after the stripes, so it covers their lower
    // ends.
    cairo_rectangle(cr, 0, floorTop - h * 0.03, w, h * 0.03);
    colour(cr, p.dark);
    cairo_fill(cr);
}

void wall(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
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
    // A panel's pitch is at least half the width, so at most two fit. With h = 100 and w = 100 it
    // is 50 and two are drawn; with h = 400 it is the full 100 and one is. The 0.5 in the loop's
    // test absorbs rounding.
    const double pw = std::max(w / 2, std::min(w, h * 0.3));
    for (double x = pw * 0.1; x + pw * 0.8 <= w + 0.5; x += pw) {
        roundRect(cr, x, panelTop + h * 0.05, pw * 0.8, (h - panelTop) * 0.75, lw);
        rim(cr, p.dark, std::max(1.0, lw * 0.5));
    }
}

void woodenFloor(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    plankRows(cr, 0, 0, w, h, p);
}

void carpet(cairo_t* cr, const Sheet& sheet) {
    const double w = sheet.w, h = sheet.h;
    cairo_move_to(cr, w * 0.2, 0);
    cairo_line_to(cr, w * 0.8, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    litFill(cr, 0xb71c1cff, 0, h, 0.9, 1.1);
    // The border is stroked on the path that litFill kept, so half its width lies outside the
    // carpet's shape.
    cairo_set_line_width(cr, std::max(2.0, h * 0.08));
    colour(cr, 0xf2b705ff);
    cairo_stroke(cr);
}

void board(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, s * 0.05);
    litFill(cr, p.base, 0, h, 1.15, 0.85);
    rim(cr, p.dark, lw);
    roundRect(cr, s * 0.08, s * 0.08, w - s * 0.16, h - s * 0.16, s * 0.03);
    colour(cr, shade(p.base, 0.8));
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    // The screws sit at 0.04 of s, the middle of the 0.08 border left around the inner panel.
    for (double x : {s * 0.04, w - s * 0.04})
        for (double y : {s * 0.04, h - s * 0.04}) {
            cairo_arc(cr, x, y, s * 0.02, 0, 2 * PI);
            colour(cr, 0xd0d0d0ff);
            cairo_fill(cr);
        }
}

void window(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const int iv = sheet.iv;
    cairo_rectangle(cr, lw, lw, w - 2 * lw, h - 2 * lw);
    colour(cr, iv == 1 ? 0xffe27aff : 0x8fb4d9ff);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 2);
    // Both bars go into one path and are stroked together, in whatever colour is current after the
    // rim.
    cairo_move_to(cr, w / 2, lw);
    cairo_line_to(cr, w / 2, h - lw);
    cairo_move_to(cr, lw, h / 2);
    cairo_line_to(cr, w - lw, h / 2);
    cairo_set_line_width(cr, lw * 1.5);
    cairo_stroke(cr);
}

void door(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    const bool open = sheet.iv == 1;
    const double lw = lineWidth(w, h);
    cairo_rectangle(cr, w * 0.06, h * 0.03, w * 0.88, h * 0.97);
    colour(cr, p.dark);
    cairo_fill(cr);
    if (open) {
        cairo_rectangle(cr, w * 0.12, h * 0.07, w * 0.76, h * 0.93);
        colour(cr, 0x1b1410ff);
        cairo_fill(cr);
        // The open leaf is hinged on the left: its free edge, at 0.36 of the width, is shorter
        // than the hinge edge, which makes it look turned away. Returning here leaves out the
        // panels and the knob.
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
        // The panels span 0.14 to 0.48 and 0.56 to 0.90 of the height; the knob's centre at 0.55
        // falls in the gap between them.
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

}  // namespace velmoria::assetgen::kit
