// The interface's controls and signs that every screen and game uses: panels, buttons,
// nine-patches, bars, frames, bubbles, arrows, hearts, stars, discs, knobs, padlocks,
// ticks and crosses, play and pause, switches, a clock face and its hand, vignettes,
// ribbons, rays, veils, backdrops and edges.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmoria::assetgen::kit {

namespace {

// The outline starts at the lower tip, goes up the left side to the notch at a quarter of the
// height and comes back mirrored. Some control points lie outside the box, but the curve does not
// follow them there: it stays about 0.1 * w from the sides and 0.17 * h from the top.
void heartPath(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x + w / 2, y + h * 0.95);
    cairo_curve_to(cr, x - w * 0.1, y + h * 0.55, x + w * 0.05, y - h * 0.05, x + w / 2, y + h * 0.25);
    cairo_curve_to(cr, x + w * 0.95, y - h * 0.05, x + w * 1.1, y + h * 0.55, x + w / 2, y + h * 0.95);
    cairo_close_path(cr);
}

// The three public button functions all end here, and it is the layer's shape, not the function
// called, that decides the state. A disabled button swaps the palette for greys but stays raised
// and keeps its gloss.
void raisedButton(cairo_t* cr, const Sheet& sheet) {
    const manifest::Layer& layer = sheet.layer;
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const bool pressed = layer.shape == Shape::ButtonPressed;
    const uint32_t base = layer.shape == Shape::ButtonDisabled ? 0xb0b0b0ffu : p.base;
    const uint32_t dark = layer.shape == Shape::ButtonDisabled ? 0x6a6a6affu : p.dark;
    const double drop = s * 0.08;
    roundRect(cr, lw / 2, lw / 2 + drop, w - lw, h - lw - drop, s * 0.22);
    colour(cr, dark);
    cairo_fill(cr);
    // Face and dark plate have the same size, the plate sitting drop lower. Pressing moves the
    // face down by 0.8 of that: with s = 100, drop is 8, the face sinks by 6.4 and 1.6 of the
    // plate still shows below it.
    const double y = pressed ? drop * 0.8 : 0;
    roundRect(cr, lw / 2, lw / 2 + y, w - lw, h - lw - drop, s * 0.22);
    litFill(cr, pressed ? mix(base, dark, 0.25) : base, y, y + h - drop, pressed ? 0.95 : 1.25,
            pressed ? 0.9 : 0.88);
    rim(cr, dark, lw);
    if (!pressed) {
        roundRect(cr, w * 0.14, h * 0.1, w * 0.72, h * 0.16, s * 0.08);
        colour(cr, 0xffffffff, 0.35);
        cairo_fill(cr);
    }
}

void pointer(cairo_t* cr, const Sheet& sheet) {
    const manifest::Layer& layer = sheet.layer;
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const int iv = sheet.iv;
    cairo_translate(cr, w / 2, h / 2);
    // The origin has been moved to the centre first, so the shape turns on the spot. iv counts
    // quarter turns clockwise: 0 points right, 1 down, 2 left and 3 up. Neither transform is
    // undone here, so anything drawn on cr afterwards is in the turned coordinates.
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
}

void plusOrMinus(cairo_t* cr, const Sheet& sheet) {
    const manifest::Layer& layer = sheet.layer;
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    cairo_move_to(cr, w * 0.25, h * 0.5);
    cairo_line_to(cr, w * 0.75, h * 0.5);
    // The horizontal bar is common to both signs; both bars go into one path and are stroked
    // together, so no outline crosses the middle of the plus.
    if (layer.shape == Shape::Plus) {
        cairo_move_to(cr, w * 0.5, h * 0.25);
        cairo_line_to(cr, w * 0.5, h * 0.75);
    }
    boldStroke(cr, p.accent, p.dark, s * 0.14);
}

void playOrPause(cairo_t* cr, const Sheet& sheet) {
    const manifest::Layer& layer = sheet.layer;
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    cairo_arc(cr, w / 2, h / 2, s / 2 - lw, 0, 2 * PI);
    litFill(cr, p.base, 0, h);
    rim(cr, p.dark, lw);
    if (layer.shape == Shape::Play) {
        // The triangle reaches further right than left of the middle, yet its centre of mass is at
        // (0.4 + 0.4 + 0.72) / 3, about 0.507 of the width, so it looks centred in the disc.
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
}

}  // namespace

void panel(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    // Half the line width is left free on all sides, because a stroke lies half outside its path
    // and would otherwise be cut at the edge of the picture. Other outlined shapes here use the
    // same inset or a full lw.
    roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, s * 0.14);
    litFill(cr, p.base, 0, h);
    rim(cr, p.dark, lw);
}

void button(cairo_t* cr, const Sheet& sheet) { raisedButton(cr, sheet); }

void buttonPressed(cairo_t* cr, const Sheet& sheet) { raisedButton(cr, sheet); }

void buttonDisabled(cairo_t* cr, const Sheet& sheet) { raisedButton(cr, sheet); }

void ninePatch(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    const int iv = sheet.iv;
    const std::optional<Insets>& splits = sheet.splits;
    // The curves stay inside the corners and every band is the same all along
    // its edge, so the patch stretches without seams.
    int32_t band = static_cast<int32_t>(s / 4);
    // The smallest inset sets the size, so that the rounding fits the narrowest of the four fixed
    // borders.
    if (splits) band = std::min({splits->left, splits->right, splits->top, splits->bottom});
    const double r = std::max(1.0, band * 0.9);
    // ring is at least 1 and never more than r, so r - ring below cannot turn negative. With a
    // band of 20, r is 18, ring is 6 and inner is 9.6; with a band of 0, r and ring are both 1 and
    // the inner corners are square.
    const double ring = std::max(1.0, std::min(band * 0.3, r - 0.5));
    const uint32_t base = iv == 1 ? mix(p.base, p.dark, 0.3) : iv == 2 ? mix(p.base, 0xffffffffu, 0.35) : p.base;
    roundRect(cr, 0, 0, w, h, r);
    colour(cr, p.dark);
    cairo_fill(cr);
    // Three full shapes are stacked, each smaller than the last, and what remains visible of the
    // lower two forms the dark border and the paler line inside it. For iv 1 the body is darker
    // and that line is much fainter; for iv 2 the body is lighter.
    roundRect(cr, ring, ring, w - 2 * ring, h - 2 * ring, r - ring);
    colour(cr, mix(base, 0xffffffffu, iv == 1 ? 0.05 : 0.3));
    cairo_fill(cr);
    const double inner = ring + std::max(1.0, ring * 0.6);
    roundRect(cr, inner, inner, w - 2 * inner, h - 2 * inner, std::max(0.0, r - inner));
    colour(cr, base);
    cairo_fill(cr);
}

void bar(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, h / 2);
    colour(cr, mix(p.dark, 0x000000ffu, 0.2));
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    // A translucent dark strip over the upper part makes the track look hollow, the opposite of
    // the white gloss on barFill.
    roundRect(cr, lw * 1.5, lw * 1.5, w - lw * 3, (h - lw * 3) * 0.45, h / 4);
    colour(cr, 0x000000ff, 0.25);
    cairo_fill(cr);
}

void barFill(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    roundRect(cr, 0, 0, w, h, h / 2);
    litFill(cr, p.accent, 0, h, 1.3, 0.8);
    cairo_new_path(cr);
    // The gloss is measured in h, also along the length, so its ends keep the same distance from
    // the caps however long the bar is. It needs a w above h / 2.
    roundRect(cr, h * 0.25, h * 0.15, w - h * 0.5, h * 0.22, h * 0.1);
    colour(cr, 0xffffffff, 0.45);
    cairo_fill(cr);
}

void frame(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const double t = s * 0.12;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_rectangle(cr, t, t, w - 2 * t, h - 2 * t);
    // Both rectangles run the same way round, so the default winding rule would fill the opening
    // too; even-odd leaves it empty. The path is then built again for the outline, with the outer
    // edge moved in by half a line.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    litFill(cr, p.base, 0, h, 1.3, 0.75);
    cairo_new_path(cr);
    cairo_rectangle(cr, lw / 2, lw / 2, w - lw, h - lw);
    cairo_rectangle(cr, t, t, w - 2 * t, h - 2 * t);
    rim(cr, p.dark, lw);
}

void bubble(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    roundRect(cr, lw, lw, w - 2 * lw, h * 0.78 - lw, s * 0.2);
    cairo_move_to(cr, w * 0.16, h * 0.7);
    cairo_line_to(cr, w * 0.08, h - lw);
    cairo_line_to(cr, w * 0.36, h * 0.74);
    cairo_close_path(cr);
    colour(cr, p.light);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    // The outline just drawn also follows the tail's upper end, which lies inside the body.
    // Filling the body once more hides those lines, so tail and body look like one piece; the
    // inner half of the body's own outline is covered with them.
    roundRect(cr, lw, lw, w - 2 * lw, h * 0.78 - lw, s * 0.2);
    colour(cr, p.light);
    cairo_fill(cr);
}

void dialog(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, s * 0.1);
    litFill(cr, p.light, 0, h, 1.05, 0.95);
    rim(cr, p.dark, lw);
    roundRect(cr, lw * 2, lw * 2, w - lw * 4, h * 0.16, s * 0.06);
    colour(cr, p.base);
    cairo_fill(cr);
}

void arrow(cairo_t* cr, const Sheet& sheet) { pointer(cr, sheet); }

void triangle(cairo_t* cr, const Sheet& sheet) { pointer(cr, sheet); }

void heart(cairo_t* cr, const Sheet& sheet) {
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const int iv = sheet.iv;
    heartPath(cr, lw, lw, w - 2 * lw, h - 2 * lw);
    litFill(cr, iv == 1 ? 0x7a2a2aff : 0xe53935ff, 0, h, 1.3, 0.8);
    rim(cr, 0x4a0d0dff, lw);
    // For iv 1 a pale crack runs from the notch almost to the tip; otherwise the heart gets a spot
    // of gloss. The reds are fixed and do not follow the palette.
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
}

void star(cairo_t* cr, const Sheet& sheet) {
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const int iv = sheet.iv;
    starPath(cr, w / 2, h * 0.53, s / 2 - lw);
    // The grey star is filled flat, without the lighting of the gold one. The fill has to preserve
    // the path because rim below still outlines it.
    if (iv == 1) colour(cr, 0xcfcfcfff), cairo_fill_preserve(cr);
    else litFill(cr, 0xffc107ff, 0, h, 1.3, 0.85);
    rim(cr, iv == 1 ? 0x7a7a7aff : 0x8a5a00ff, lw);
}

void disc(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const int iv = sheet.iv;
    cairo_arc(cr, w / 2, h / 2, s / 2 - lw, 0, 2 * PI);
    litFill(cr, iv == 1 ? mix(p.base, p.dark, 0.35) : p.base, 0, h, iv == 1 ? 0.95 : 1.3, 0.85);
    rim(cr, p.dark, lw);
}

void knob(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const double r = s / 2 - lw;
    for (int i = 0; i < 16; ++i) {
        const double a = i * PI / 8;
        // Cairo links these arcs with straight lines, so they form one closed ring of bumps whose
        // inside is filled as well. The disc of 0.88 * r painted next covers the middle, and just
        // the outer part of the bumps stays visible as the grip.
        cairo_arc(cr, w / 2 + r * 0.92 * std::cos(a), h / 2 + r * 0.92 * std::sin(a), r * 0.1, 0, 2 * PI);
    }
    colour(cr, p.dark);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, h / 2, r * 0.88, 0, 2 * PI);
    blendFill(cr, cairo_pattern_create_radial(w * 0.4, h * 0.35, r * 0.1, w / 2, h / 2, r), shade(p.base, 1.4),
              shade(p.base, 0.8));
    rim(cr, p.dark, lw);
    cairo_move_to(cr, w / 2, h / 2 - r * 0.2);
    cairo_line_to(cr, w / 2, h / 2 - r * 0.75);
    boldStroke(cr, p.accent, p.dark, s * 0.08);
}

void padlock(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const int iv = sheet.iv;
    const double bx = w * 0.2, by = h * 0.45, bw = w * 0.6, bh = h * 0.48;
    cairo_new_path(cr);
    const double lift = iv == 1 ? h * 0.12 : 0;
    cairo_arc(cr, w / 2, by - lift, bw * 0.32, PI, 2 * PI);
    // When open, this line goes to the point where the arc already ends, so the right leg is
    // missing and the raised shackle hangs on its left leg. When closed, both legs run 1 past the
    // top of the body, which is painted afterwards and hides their ends.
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
}

void check(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    cairo_move_to(cr, w * 0.18, h * 0.52);
    cairo_line_to(cr, w * 0.42, h * 0.76);
    cairo_line_to(cr, w * 0.84, h * 0.24);
    boldStroke(cr, p.accent, p.dark, s * 0.14);
}

void cross(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    cairo_move_to(cr, w * 0.24, h * 0.24);
    cairo_line_to(cr, w * 0.76, h * 0.76);
    cairo_move_to(cr, w * 0.76, h * 0.24);
    cairo_line_to(cr, w * 0.24, h * 0.76);
    boldStroke(cr, p.accent, p.dark, s * 0.14);
}

void plus(cairo_t* cr, const Sheet& sheet) { plusOrMinus(cr, sheet); }

void minus(cairo_t* cr, const Sheet& sheet) { plusOrMinus(cr, sheet); }

void vignette(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    const std::optional<Insets>& splits = sheet.splits;
    // One gradient per edge across its band only: each band is the same all
    // along its edge, so the picture stretches as a nine-patch.
    Insets b{static_cast<int32_t>(s / 3), static_cast<int32_t>(s / 3), static_cast<int32_t>(s / 3),
             static_cast<int32_t>(s / 3)};
    // The sheet's own insets replace the default of a third of s, so the shading ends where the
    // stretchable middle begins.
    if (splits) b = *splits;
    const Rgb d = rgb(p.dark);
    // The first four arguments give the gradient's line, from the dark outer edge inwards, and the
    // last four the rectangle it fills. In the corners two bands lie on top of each other: at the
    // very corner 0.75 twice gives 1 - 0.25 * 0.25, about 0.94.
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
}

void ribbon(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    for (int side = 0; side < 2; ++side) {
        // dir mirrors the right tail from the left one. The tails reach in to 0.16 * w while the
        // front band starts at 0.1 * w and is painted later, so it covers their inner ends.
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
}

void play(cairo_t* cr, const Sheet& sheet) { playOrPause(cr, sheet); }

void pause(cairo_t* cr, const Sheet& sheet) { playOrPause(cr, sheet); }

void switchTrack(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, h / 2);
    litFill(cr, p.light, 0, h, 0.85, 1.05);
    rim(cr, p.dark, lw);
    for (int i = 0; i < 3; ++i) {
        // The dots mark the centres of the two round ends and the middle between them: with w =
        // 180 and h = 60 they lie at 30, 90 and 150.
        cairo_arc(cr, h / 2 + i * (w - h) / 2, h / 2, h * 0.08, 0, 2 * PI);
        colour(cr, p.dark, 0.5);
        cairo_fill(cr);
    }
}

void switchKnob(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    const int iv = sheet.iv;
    static const uint32_t states[] = {0x3d8fd6ff, 0xbdbdbdff, 0xe0609aff};
    cairo_arc(cr, w / 2, h / 2, s / 2 - lw, 0, 2 * PI);
    // The clamp keeps the index inside the table, so an iv out of range takes the nearest end's
    // colour.
    litFill(cr, states[std::clamp(iv, 0, 2)], 0, h, 1.35, 0.85);
    rim(cr, p.dark, lw);
}

void clockFace(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw, s = sheet.s;
    cairo_arc(cr, w / 2, h / 2, s / 2 - lw, 0, 2 * PI);
    colour(cr, p.light);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 1.5);
    for (int i = 0; i < 12; ++i) {
        // The marks start 3 * lw inside the disc's full radius, which leaves a gap to the thick
        // outline, and run inwards over 15 percent of r.
        const double a = i * PI / 6, r = s / 2 - lw * 3;
        cairo_move_to(cr, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a));
        cairo_line_to(cr, w / 2 + r * 0.85 * std::cos(a), h / 2 + r * 0.85 * std::sin(a));
    }
    colour(cr, p.dark);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void clockHand(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    roundRect(cr, 0, 0, w, h, w / 2);
    colour(cr, p.dark);
    cairo_fill(cr);
}

void rays(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, v = sheet.v;
    const double r = std::hypot(w, h);
    for (int i = 0; i < 16; i += 2) {
        cairo_move_to(cr, w / 2, h / 2);
        // Eight wedges of 22.5 degrees alternate with gaps of the same size. v turns them in
        // radians, and the picture repeats after PI / 4. The radius is the full diagonal, so the
        // wedges reach past the corners, and a single fill keeps their tint even.
        cairo_arc(cr, w / 2, h / 2, r, i * PI / 8 + v, (i + 1) * PI / 8 + v);
        cairo_close_path(cr);
    }
    colour(cr, p.accent, 0.55);
    cairo_fill(cr);
}

void veil(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    cairo_rectangle(cr, 0, 0, w, h);
    colour(cr, p.light, 0.55);
    cairo_fill(cr);
}

void backdrop(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, s = sheet.s;
    cairo_rectangle(cr, 0, 0, w, h);
    litFill(cr, p.base, 0, h, 1.15, 0.8);
    cairo_new_path(cr);
    const double step = std::max(8.0, s * 0.18);
    // A line leans right by h on its way up, so the one that starts at -h ends in the top left
    // corner. Starting at 0 would leave the upper left of the picture without stripes.
    for (double x = -h; x < w; x += step) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
    }
    colour(cr, p.light, 0.08);
    cairo_set_line_width(cr, step * 0.3);
    cairo_stroke(cr);
}

void edge(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    const Rgb d = rgb(p.dark), b = shade(p.base, 1.2), l = rgb(p.light);
    // The stops are the same from both sides towards the middle, dark, base, light, which makes
    // the flat strip look rounded.
    cairo_pattern_add_color_stop_rgb(g, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(g, 0.25, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 0.75, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace velmoria::assetgen::kit
