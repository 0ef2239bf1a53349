// The kidnapping game: the house signs of the post office and the school.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>

namespace velmoria::assetgen::kit {

// A sign board on a house: value 0 the post's, yellow with a black post horn; 1 the
// school's, white with a red rim and a golden hand bell.
void signboard(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const bool school = sheet.iv == 1;
    const double s = std::min(w, h), cx = w / 2, cy = h / 2;
    roundRect(cr, lw, lw, w - 2 * lw, h - 2 * lw, s * 0.12);
    litFill(cr, school ? 0xfafafaffu : 0xf7c600ffu, 0, h, 1.1, 0.9);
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
        return;
    }
    // The bell's wooden handle, its dome flaring to the lip, the clapper under it.
    roundRect(cr, cx - s * 0.06, cy - s * 0.42, s * 0.12, s * 0.22, s * 0.05);
    litFill(cr, WOOD, cy - s * 0.42, cy - s * 0.2);
    rim(cr, p.dark, lw * 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.14, cy - s * 0.2);
    cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.1, cx - s * 0.18, cy + s * 0.16, cx - s * 0.32, cy + s * 0.26);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.26);
    cairo_curve_to(cr, cx + s * 0.18, cy + s * 0.16, cx + s * 0.2, cy - s * 0.1, cx + s * 0.14, cy - s * 0.2);
    cairo_close_path(cr);
    litFill(cr, 0xe8b830ffu, cy - s * 0.2, cy + s * 0.26, 1.3, 0.8);
    rim(cr, p.dark, lw * 0.7);
    cairo_arc(cr, cx, cy + s * 0.3, s * 0.07, 0, 2 * PI);
    colour(cr, 0x8a6418ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.5);
}

}  // namespace velmoria::assetgen::kit
