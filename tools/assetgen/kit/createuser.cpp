// The story of a new detective: paper, the newspaper that unfolds, the film strip, the
// spinner, the ink blot and the signature line of the form.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <cmath>

namespace velmoria::assetgen::kit {

namespace {

// Draws both paper and newspaper. Only the Newspaper shape uses v, as the share of the full width
// unfolded so far, kept centred. It is held between 0.15 and 1, so with w 200, lw 2 and v 0 a
// strip 196 * 0.15 = 29.4 wide still shows, starting at x 85.3.
void sheetOfPaper(cairo_t* cr, const Sheet& sheet) {
    const manifest::Layer& layer = sheet.layer;
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s, v = sheet.v;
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
    // Rows fall at 0.22, 0.28 and so on to 0.52 of the height, then 0.58. In a newspaper those
    // above 0.54 start right of the grey block, which ends at 0.46 of the width; 0.54 lies between
    // two rows, so rounding can't move a row across it.
    for (double y = h * 0.22; y < h * 0.92; y += h * 0.06) {
        const double left = news && y < h * 0.54 ? x0 + pw * 0.52 : x0 + pw * 0.06;
        cairo_move_to(cr, left, y);
        cairo_line_to(cr, x0 + pw * 0.94, y);
    }
    cairo_stroke(cr);
    // The centre fold goes once v reaches 1, as the clamp then gives exactly 1.
    if (news && f < 1) {
        cairo_move_to(cr, w / 2, lw);
        cairo_line_to(cr, w / 2, h - lw);
        colour(cr, p.dark, 0.5);
        cairo_stroke(cr);
    }
}

}  // namespace

void paper(cairo_t* cr, const Sheet& sheet) { sheetOfPaper(cr, sheet); }

void newspaper(cairo_t* cr, const Sheet& sheet) { sheetOfPaper(cr, sheet); }

void film(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    cairo_rectangle(cr, 0, 0, w, h);
    colour(cr, 0x262626ff);
    cairo_fill(cr);
    const double hole = std::min(h * 0.25, w * 0.05);
    // Whole holes only, spaced one hole apart: at 400 by 100 a hole is 20, and ten fit, from x 12
    // to 372.
    for (double x = hole * 0.6; x + hole < w; x += hole * 2) {
        for (double y : {h * 0.06, h - h * 0.06 - hole}) {
            roundRect(cr, x, y, hole, hole, hole * 0.2);
            colour(cr, 0xeeeeeeff);
            cairo_fill(cr);
        }
    }
    // The frame needs room between the hole rows. At 400 by 100 the limit is 120, so none is
    // drawn; at 400 by 200 it is 112 high.
    if (h > hole * 6) {
        cairo_rectangle(cr, w * 0.08, hole * 2.2, w * 0.84, h - hole * 4.4);
        colour(cr, p.light);
        cairo_fill(cr);
    }
}

void spinner(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    for (int i = 0; i < 8; ++i) {
        const double a = i * PI / 4;
        cairo_arc(cr, w / 2 + s * 0.36 * std::cos(a), h / 2 + s * 0.36 * std::sin(a), s * 0.08, 0, 2 * PI);
        // Opacity climbs from 0.25 at the right-hand dot to 1 at the eighth, going clockwise since
        // y points down.
        colour(cr, p.base, 0.25 + 0.75 * i / 7.0);
        cairo_fill(cr);
    }
}

void ink(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    // The constant seed repeats the same blot; an extra draw would shift every later drop.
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
}

void signature(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    cairo_rectangle(cr, 0, 0, w, h);
    colour(cr, p.light, 0.9);
    cairo_fill(cr);
    // Side margins follow the height, so wide fields keep short ones: at 400 by 50 the line runs
    // from 15 to 385.
    cairo_move_to(cr, h * 0.3, h * 0.82);
    cairo_line_to(cr, w - h * 0.3, h * 0.82);
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(1.0, h * 0.08));
    cairo_stroke(cr);
}

}  // namespace velmoria::assetgen::kit
