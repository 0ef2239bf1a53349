// The protocol game's toy room (its dolls and horses, a pram, a spinning top, a
// slingshot, a whistle, ink stamps, a pull duck, a beach ball, marbles, a nutcracker and
// toy blocks), standing on the bottom edge.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmoria::assetgen::kit {

namespace {

void wheel(cairo_t* cr, double cx, double cy, double r, uint32_t dark, double lw, double light) {
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    colour(cr, shade(0x30343aff, light));
    cairo_fill_preserve(cr);
    rim(cr, dark, lw);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * PI);
    colour(cr, shade(0xc8ccd2ff, light));
    cairo_fill_preserve(cr);
    rim(cr, dark, lw * 0.6);
    for (int i = 0; i < 4; ++i) {
        const double a = i * PI / 4;
        cairo_move_to(cr, cx - r * 0.5 * std::cos(a), cy - r * 0.5 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a));
    }
    colour(cr, dark);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
    cairo_stroke(cr);
}

// A toy horse: on a board with wheels (wooden), or a dappled one on curved rockers.
void toyHorse(cairo_t* cr, const Palette& p, double w, double h, double lw, bool rocking) {
    const double s = std::min(w, h), r = s * 0.08, legW = std::max(3.0, s * 0.09);
    const uint32_t body = rocking ? 0xf4efe6ffu : WOOD;
    if (rocking) {
        // The long red rockers, the legs splayed out onto them.
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.02, h * 0.72);
        cairo_curve_to(cr, w * 0.25, h - lw * 1.5, w * 0.75, h - lw * 1.5, w * 0.98, h * 0.72);
        toyStroke(cr, 0xd83a30ffu, p.dark, std::max(4.0, s * 0.1));
        cairo_new_path(cr);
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
    cairo_move_to(cr, w * 0.2, h * 0.44);
    cairo_curve_to(cr, w * 0.1, h * 0.46, w * 0.08, h * 0.56, w * 0.1, h * 0.64);
    cairo_stroke(cr);
    // A red saddle.
    roundRect(cr, w * 0.38, h * 0.36, w * 0.18, h * 0.08, h * 0.03);
    colour(cr, 0xd83a30ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
}

}  // namespace

void pram(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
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

void spinningTop(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    auto X = [w](double u) { return u * w; };
    auto Y = [h](double v) { return v * h; };
    const double cx = X(0.42), hw = std::min(w * 0.32, h * 0.34), top = Y(0.3), widest = Y(0.42);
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

void slingshot(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    auto X = [w](double u) { return u * w; };
    auto Y = [h](double v) { return v * h; };
    const double thick = std::max(4.0, std::min(w, h) * 0.14);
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

void whistle(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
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

void inkStamps(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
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
        double x, width, height;
        uint32_t knob;
    };
    const Stamp stamps[] = {{0.02, 0.3, 0.66, 0xd83a30ffu}, {0.3, 0.26, 0.54, 0x35a83affu}};
    for (const Stamp& s : stamps) {
        const double x = w * s.x, bw = w * s.width, top = h - lw - h * s.height;
        const double blockH = h * s.height * 0.36, rubber = std::max(2.0, blockH * 0.28), blockY = h - lw - blockH;
        const double knobR = std::min(bw * 0.36, (blockY - top) * 0.4), neckW = bw * 0.36, neckTop = top + knobR;
        cairo_new_path(cr);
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

void doll(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    // Value 0 a rag doll, 1 a small doll in a short pink dress with a bow, 2 a big doll in
    // a long blue gown, brown locks and a straw bonnet.
    const bool rag = sheet.iv == 0, big = sheet.iv == 2;
    const double cx = w / 2, s = std::min(w, h * 0.75);
    const double headR = s * 0.2, headY = h * 0.05 + headR + s * (big ? 0.12 : 0.06);
    const uint32_t skin = rag ? 0xf0d8b8ffu : 0xf8d2bcffu, dress = rag ? 0x5a8ad0ffu : big ? 0x2a6f9effu : 0xe05a8affu;
    const uint32_t hair = big ? 0x6b3a1effu : 0xf0c040ffu;
    const double hem = big ? h * 0.9 : h * 0.76;
    // Arms and legs behind the body.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double limb = std::max(3.0, s * 0.1);
    cairo_new_path(cr);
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
    if (rag) {
        roundRect(cr, cx - s * 0.18, headY + headR * 0.9, s * 0.36, h * 0.72 - headY - headR * 0.9, s * 0.08);
    } else {
        cairo_move_to(cr, cx - s * 0.1, headY + headR * 0.9);
        cairo_line_to(cr, cx + s * 0.1, headY + headR * 0.9);
        cairo_line_to(cr, cx + s * (big ? 0.38 : 0.32), hem);
        cairo_line_to(cr, cx - s * (big ? 0.38 : 0.32), hem);
        cairo_close_path(cr);
    }
    litFill(cr, dress, headY, hem);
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
        // White dots and a lace hem (the big doll: a white apron down her gown).
        if (big) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - s * 0.07, headY + headR * 1.3);
            cairo_line_to(cr, cx + s * 0.07, headY + headR * 1.3);
            cairo_line_to(cr, cx + s * 0.17, hem - s * 0.05);
            cairo_line_to(cr, cx - s * 0.17, hem - s * 0.05);
            cairo_close_path(cr);
        } else {
            for (int i = 0; i < 5; ++i) oval(cr, cx - s * 0.2 + i * s * 0.1, h * 0.6 + (i % 2) * s * 0.06, s * 0.025, s * 0.025);
        }
        colour(cr, 0xffffffffu);
        cairo_fill(cr);
        const double lace = big ? hem - h * 0.01 : h * 0.75;
        line(cr, cx - s * (big ? 0.36 : 0.3), lace, cx + s * (big ? 0.36 : 0.3), lace);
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
        oval(cr, cx, headY - headR * 0.1, headR * 1.3, headR * 1.2);
        colour(cr, hair);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.8);
        for (int side : {-1, 1}) {
            // Bunches beside the small doll's face, long locks down the big doll's shoulders.
            if (big)
                oval(cr, cx + side * headR * 1.1, headY + headR * 1.1, headR * 0.32, headR * 1.1);
            else
                oval(cr, cx + side * headR * 1.15, headY + headR * 0.6, headR * 0.35, headR * 0.6);
            colour(cr, hair);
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
    cairo_arc(cr, cx, headY + headR * 0.2, headR * 0.4, 0.2 * PI, 0.8 * PI);
    colour(cr, rag ? 0x202020ffu : 0xc0392bffu);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.5));
    if (rag) {
        const double dash[] = {std::max(1.0, lw * 0.6), std::max(0.8, lw * 0.4)};
        cairo_set_dash(cr, dash, 2, 0);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    if (big) {
        // A straw bonnet with a red band: a wide brim over the crown.
        oval(cr, cx, headY - headR * 0.75, headR * 1.75, headR * 0.38);
        colour(cr, 0xe8c872ffu);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.8);
        cairo_new_path(cr);
        cairo_arc(cr, cx, headY - headR * 0.8, headR * 0.95, PI, 2 * PI);
        cairo_close_path(cr);
        colour(cr, 0xf2d88affu);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.8);
        cairo_rectangle(cr, cx - headR * 0.95, headY - headR * 1.05, headR * 1.9, headR * 0.25);
        colour(cr, 0xc0392bffu);
        cairo_fill(cr);
    } else if (!rag) {
        // A bow in the hair.
        cairo_new_path(cr);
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

void pullDuck(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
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
    for (double u : {0.4, 0.8}) wheel(cr, w * u, h - lw - r, r, p.dark, lw, 1);
}

void beachBall(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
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
        cairo_line_to(cr, px + 3 * r * std::cos(a0), py + 3 * r * std::sin(a0));
        cairo_line_to(cr, px + 3 * r * std::cos(a1), py + 3 * r * std::sin(a1));
        cairo_close_path(cr);
        colour(cr, segments[i]);
        cairo_fill(cr);
    }
    // A shade on the lower right, away from the light.
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.2, cx, cy, r * 1.05);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.25);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    cairo_arc(cr, px, py, r * 0.14, 0, 2 * PI);
    colour(cr, 0xffffffffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    rim(cr, p.dark, lw);
}

// A bag of net full of glass marbles that show through its mesh, gathered at the neck by
// a red cord tied in a bow; two marbles have rolled out in front.
void marbleBag(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h), cx = w * 0.46, top = h * 0.22, bottom = h * 0.84, r = s * 0.13;
    const uint32_t glass[5] = {0xd83a30ffu, 0x2f6fd6ffu, 0x35a83affu, 0xf5d820ffu, 0x8e44adffu};
    auto oneMarble = [&](double x, double y, double mr, uint32_t c) {
        cairo_arc(cr, x, y, mr, 0, 2 * PI);
        blendFill(cr, cairo_pattern_create_radial(x - mr * 0.35, y - mr * 0.35, mr * 0.1, x, y, mr), shade(c, 1.6), shade(c, 0.7));
        rim(cr, p.dark, std::max(0.8, lw * 0.5));
        cairo_arc(cr, x - mr * 0.38, y - mr * 0.38, mr * 0.2, 0, 2 * PI);
        colour(cr, 0xffffffffu, 0.85);
        cairo_fill(cr);
    };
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
            const double y = bottom - r * (1.0 + 1.7 * row), x = cx + i * r * 1.9 + (row % 2) * r * 0.95;
            oneMarble(x, y, r, glass[k++ % 5]);
        }
    cairo_new_path(cr);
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
        cairo_curve_to(cr, cx + side * s * 0.16, top - h * 0.1, cx + side * s * 0.2, top + h * 0.04, cx, top - h * 0.01);
        toyStroke(cr, 0xd83a30ffu, p.dark, std::max(2.5, s * 0.04));
    }
    // Two marbles rolled out in front.
    oneMarble(w * 0.78, h - lw - s * 0.1, s * 0.1, glass[1]);
    oneMarble(w * 0.92, h - lw - s * 0.07, s * 0.07, glass[3]);
}

// A wooden nutcracker soldier standing on its foot: a tall black hat with a gold band,
// a white beard round the square lever jaw with its teeth, a red coat with gold buttons
// and a belt, the lever at its back.
void nutcracker(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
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
    starPath(cr, cx, h * 0.095, s * 0.07);
    colour(cr, gold);
    cairo_fill(cr);
    oval(cr, cx, h * 0.03, s * 0.09, h * 0.03);
    colour(cr, red);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
}

// Three wooden toy blocks, two side by side and one on top, each face painted in its own
// colour with a simple sign (a circle, a triangle, a star).
void toyBlocks(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w * 0.48, h * 0.46), d = s * 0.22;
    struct Block {
        double x, y;
        uint32_t face;
        int sign;
    };
    const Block blocks[] = {{w * 0.5 - s * 1.02, h - lw - s, 0xd83a30ffu, 0},
                            {w * 0.5 + s * 0.02 - d * 0.5, h - lw - s, 0x2f6fd6ffu, 1},
                            {w * 0.5 - s * 0.5 - d * 0.25, h - lw - 2 * s - d * 0.2, 0x35a83affu, 2}};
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
        if (b.sign == 0) cairo_arc(cr, mx, my, r, 0, 2 * PI);
        else if (b.sign == 1) {
            cairo_move_to(cr, mx, my - r);
            cairo_line_to(cr, mx + r, my + r * 0.8);
            cairo_line_to(cr, mx - r, my + r * 0.8);
            cairo_close_path(cr);
        } else starPath(cr, mx, my + r * 0.1, r * 1.15);
        colour(cr, 0xf8f4e8ffu);
        cairo_fill(cr);
    }
}

void woodenHorse(cairo_t* cr, const Sheet& sheet) { toyHorse(cr, sheet.p, sheet.w, sheet.h, sheet.lw, false); }

void rockingHorse(cairo_t* cr, const Sheet& sheet) { toyHorse(cr, sheet.p, sheet.w, sheet.h, sheet.lw, true); }

}  // namespace velmoria::assetgen::kit
