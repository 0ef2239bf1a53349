// The drawing kit's shared helpers (Draw.h).
#include "tools/assetgen/kit/Draw.h"

#include <algorithm>
#include <cmath>

namespace velmoria::assetgen::kit {

Rgb rgb(uint32_t c) {
    return {(c >> 24) / 255.0, (c >> 16 & 255) / 255.0, (c >> 8 & 255) / 255.0, (c & 255) / 255.0};
}

Rgb shade(uint32_t c, double f) {
    Rgb v = rgb(c);
    // Brightening closes a share of the gap to white, so a channel stays within 0..1 up to f = 2:
    // 0.6 at f = 1.35 gives 0.6 + 0.4 * 0.35 = 0.74. Alpha passes through unchanged.
    auto s = [f](double x) { return f <= 1 ? x * f : x + (1 - x) * (f - 1); };
    return {s(v.r), s(v.g), s(v.b), v.a};
}

void colour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha); }
void colour(cairo_t* cr, uint32_t c, double alpha) { colour(cr, rgb(c), alpha); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so that neighbouring corners can't overlap: w 40, h
    // 10, r 8 gives 5. A negative radius becomes 0, a plain rectangle.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 1.5 * PI);
    cairo_close_path(cr);
}

void litFill(cairo_t* cr, uint32_t base, double y0, double y1, double top, double bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb a = shade(base, top), b = shade(base, bottom);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// Uses up the caller's reference to g: the context holds its own once g is the source. The alpha
// of both colours is ignored, so the stops are opaque.
void blendFill(cairo_t* cr, cairo_pattern_t* g, Rgb from, Rgb to) {
    cairo_pattern_add_color_stop_rgb(g, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(g, 1, to.r, to.g, to.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

void stopsFill(cairo_t* cr, cairo_pattern_t* g, std::initializer_list<std::pair<double, Rgb>> stops) {
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgb(g, at, c.r, c.g, c.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

void rim(cairo_t* cr, uint32_t dark, double lw) {
    colour(cr, dark);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

double lineWidth(double w, double h) { return std::max(1.5, std::min(w, h) * 0.045); }

void boldStroke(cairo_t* cr, uint32_t fill, uint32_t dark, double lw) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    colour(cr, dark);
    cairo_set_line_width(cr, lw * 1.5);
    // Keeps the path for the narrower stroke on top. With lw 4 the dark stroke is 6 wide, so 1
    // shows on each side.
    cairo_stroke_preserve(cr);
    colour(cr, fill);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        // Starts at the top, as y grows downwards, and turns 36 degrees a step; odd points lie on
        // the inner circle at 0.45 r.
        const double a = -PI / 2 + i * PI / 5, rr = i % 2 ? r * 0.45 : r;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

uint32_t mix(uint32_t a, uint32_t b, double t) {
    // t must stay within 0..1, or a channel can leave its 8 bits and spill into its neighbour.
    // Alpha is mixed too. Channels 0 and 255 at t = 0.5 give 127.5, rounded to 128.
    auto ch = [&](int s) {
        return static_cast<uint32_t>(std::lround((a >> s & 255) * (1 - t) + (b >> s & 255) * t)) << s;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

void toyStroke(cairo_t* cr, uint32_t fill, uint32_t dark, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    colour(cr, dark);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    colour(cr, fill);
    // The outline is a fixed 1.2 a side: width 10 leaves 7.6 inside. Below width 3.4 the floor of
    // 1 holds and the outline thins.
    cairo_set_line_width(cr, std::max(1.0, width - 2.4));
    cairo_stroke(cr);
}

void oval(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale would make the matrix singular and put the context in an error state, hence the
    // floor of 0.5 on each radius.
    cairo_scale(cr, std::max(0.5, rx), std::max(0.5, ry));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    // Undoes the scale but not the path, which cairo_save doesn't cover, so a later stroke keeps
    // an even width.
    cairo_restore(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

void flower(cairo_t* cr, double x, double y, double R, uint32_t petals, uint32_t heart) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * PI / 5 - PI / 2;
        cairo_arc(cr, x + R * std::cos(a), y + R * std::sin(a), R * 0.7, 0, 2 * PI);
        colour(cr, petals);
        cairo_fill(cr);
    }
    cairo_arc(cr, x, y, R * 0.5, 0, 2 * PI);
    colour(cr, heart);
    cairo_fill(cr);
}

void quad(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
    // Drops any path begun before, unlike line and roundRect, which add to it.
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_close_path(cr);
}

Canvas pictureFrame(cairo_t* cr, const Palette& p, double fx, double fy, double fw, double fh, double t, double lw,
                    uint32_t moulding, uint32_t lip) {
    roundRect(cr, fx, fy, fw, fh, t * 0.35);
    litFill(cr, moulding, fy, fy + fh, 1.35, 0.7);
    rim(cr, p.dark, lw);
    const Canvas c{fx + t, fy + t, fw - 2 * t, fh - 2 * t};
    // The lip reaches 0.3 t beyond the canvas on each side. A frame 0, 0, 100, 80 with t 10 has
    // its canvas at 10, 10, 80, 60 and its lip at 7, 7, 86, 66.
    cairo_rectangle(cr, c.x - t * 0.3, c.y - t * 0.3, c.w + t * 0.6, c.h + t * 0.6);
    colour(cr, lip);
    cairo_fill(cr);
    return c;
}

}  // namespace velmoria::assetgen::kit
