// The dark house: the detective seen from above. The game turns the piece to where he
// heads; seen from above he has no top and bottom, so no turn shows him upside down.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>

namespace velmoria::assetgen::kit {

// Heading up: the coat's shoulders across the middle, the arms reaching forward to the
// magnifying glass held out ahead, the round hat over the head in the middle.
void detectiveFromAbove(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = sheet.s, cx = w / 2, cy = h * 0.6;
    constexpr uint32_t COAT = 0xc19a5bffu, COAT_DARK = 0x5b4320ffu, HAT = 0x4a3a2effu, HAT_DARK = 0x1f1812ffu;
    // The arms: from the shoulders forward to the hands under the glass.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * s * 0.28, cy);
        cairo_curve_to(cr, cx + side * s * 0.34, cy - s * 0.2, cx + side * s * 0.16, cy - s * 0.3, cx + side * s * 0.05,
                       cy - s * 0.32);
        toyStroke(cr, mix(COAT, COAT_DARK, 0.25), COAT_DARK, s * 0.09);
    }
    // The glass ahead: its handle between the hands, the lens beyond.
    line(cr, cx, cy - s * 0.3, cx, cy - s * 0.38);
    toyStroke(cr, 0x6d4c2fffu, HAT_DARK, s * 0.06);
    cairo_arc(cr, cx, cy - s * 0.47, s * 0.11, 0, 2 * PI);
    colour(cr, 0xd6ecf7ffu);
    cairo_fill_preserve(cr);
    rim(cr, 0x8a8f96ffu, std::max(1.0, lw * 0.6));
    cairo_arc(cr, cx - s * 0.035, cy - s * 0.5, s * 0.03, 0, 2 * PI);
    colour(cr, 0xffffffffu, 0.9);
    cairo_fill(cr);
    // The shoulders in the coat, its collar behind the neck.
    oval(cr, cx, cy, s * 0.36, s * 0.16);
    litFill(cr, COAT, cy - s * 0.16, cy + s * 0.16, 1.2, 0.85);
    rim(cr, COAT_DARK, lw);
    oval(cr, cx, cy + s * 0.09, s * 0.16, s * 0.06);
    colour(cr, shade(COAT, 0.8));
    cairo_fill(cr);
    // The hat: its brim, the crown and its band, seen from above.
    oval(cr, cx, cy, s * 0.21, s * 0.21);
    colour(cr, HAT);
    cairo_fill_preserve(cr);
    rim(cr, HAT_DARK, lw);
    oval(cr, cx, cy, s * 0.13, s * 0.13);
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(1.0, s * 0.03));
    cairo_stroke_preserve(cr);
    blendFill(cr, cairo_pattern_create_radial(cx - s * 0.04, cy - s * 0.04, s * 0.01, cx, cy, s * 0.13), shade(HAT, 1.35),
              rgb(HAT));
    cairo_new_path(cr);
    // The crown's dent, along his heading.
    line(cr, cx, cy - s * 0.08, cx, cy + s * 0.08);
    colour(cr, HAT_DARK, 0.7);
    cairo_set_line_width(cr, std::max(1.0, s * 0.025));
    cairo_stroke(cr);
}

}  // namespace velmoria::assetgen::kit
