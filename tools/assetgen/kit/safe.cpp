// The safe game: the tweezers.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <cmath>

namespace velmoria::assetgen::kit {

// Draws a pair of tweezers whose gap follows the sheet's value, from 0 for fully open to 1 for
// closed. Both arms are the same curve mirrored across the line from joint to tips, and the joint
// is painted last to cover their starts.
void tweezers(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double closed = sheet.v;
    // Two long arms from a joined end at the top right to the tips at the bottom left.
    const double s = std::min(w, h);
    const double jx = w * 0.8, jy = h * 0.18, tx = w * 0.22, ty = h * 0.8;
    // Values outside 0 to 1 are clamped. With s = 100, a value of 0 moves each tip 14 out, 0.5
    // moves it 7 and 1 moves it 0, plus 0.3 of the arm's thickness that keeps the arms apart.
    const double open = (1 - std::clamp(closed, 0.0, 1.0)) * s * 0.14;
    // (nx, ny) is the unit normal of the axis; side flips its sign to choose the arm.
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
        // The path is kept so that a narrower steel stroke can go over the dark one, leaving about
        // 1.2 of outline on both sides.
        cairo_stroke_preserve(cr);
        colour(cr, side < 0 ? shade(STEEL, 1.25) : rgb(STEEL));
        cairo_set_line_width(cr, std::max(1.0, arm - 2.4));
        cairo_stroke(cr);
        // The ridged grip halfway down each arm.
        for (int i = 0; i < 3; ++i) {
            const double t = 0.42 + i * 0.06, gx = jx + ax * t + side * nx * (open * 0.9 + arm * 0.65) * 1.0,
                         gy = jy + ay * t + side * ny * (open * 0.9 + arm * 0.65);
            line(cr, gx - ax / len * arm * 0.1 - nx * arm * 0.3, gy - ay / len * arm * 0.1 - ny * arm * 0.3,
                 gx + nx * arm * 0.3, gy + ny * arm * 0.3);
        }
        colour(cr, p.dark, 0.7);
        cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
        // One stroke draws the three ridges gathered in the loop.
        cairo_stroke(cr);
    }
    // The joined end, rounded.
    cairo_arc(cr, jx, jy, arm * 0.75, 0, 2 * PI);
    colour(cr, STEEL);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
}

}  // namespace velmoria::assetgen::kit
