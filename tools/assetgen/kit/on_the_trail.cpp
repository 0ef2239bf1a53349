// On the trail: a figure seen from behind.
#include "tools/assetgen/kit/Drawings.h"

namespace velmoria::assetgen::kit {

// The bust the figure sheets show from the front, seen from behind, in the same
// square: no face, the back of the hat or hood, the coat's back seam; the detective
// holds his glass on the other side, the thief carries his sword across his back.
void figureBack(cairo_t* cr, const Sheet& sheet) {
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const int iv = sheet.iv;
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
        return;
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
    cairo_arc(cr, 0, 0, s * 0.24, 0, 2 * PI);
    cairo_restore(cr);
    litFill(cr, 0x6b4a3aff, Y(0.3), Y(0.74), 1.15, 0.85);
    rim(cr, 0x3e2a20ff, lw);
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
}

}  // namespace velmoria::assetgen::kit
