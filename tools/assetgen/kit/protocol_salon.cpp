// The protocol game's salon: the cuckoo clock, porcelain, clocks, pearls, a portrait,
// chairs, lamps and a jewel box.
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace velmoria::assetgen::kit {

namespace {

// One pearl: creamy white with a soft sheen and a glint, not a glass marble's clear blue.
void pearl(cairo_t* cr, double cx, double cy, double r, uint32_t dark, double lw) {
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    stopsFill(cr, cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r),
              {{0, Rgb{1, 1, 1, 1}}, {0.6, Rgb{0.96, 0.93, 0.88, 1}}, {1, Rgb{0.8, 0.76, 0.74, 1}}});
    colour(cr, dark, 0.45);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.4));
    cairo_stroke(cr);
}

}  // namespace

void cuckooClock(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    auto X = [w](double u) { return u * w; };
    auto Y = [h](double v) { return v * h; };
    const double s = std::min(w, h);
    // The chains and the pine-cone weights below the house.
    for (double u : {0.36, 0.64}) {
        cairo_move_to(cr, X(u), Y(0.66));
        cairo_line_to(cr, X(u), Y(0.8));
        colour(cr, 0x9a8a50ffu);
        cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
        cairo_set_dash(cr, std::array<double, 2>{std::max(1.5, lw), std::max(1.0, lw * 0.5)}.data(), 2, 0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_save(cr);
        cairo_translate(cr, X(u), Y(0.89));
        cairo_scale(cr, std::max(2.0, w * 0.07), std::max(3.0, h * 0.1));
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_restore(cr);
        litFill(cr, 0x7a4a22ffu, Y(0.79), Y(0.99));
        rim(cr, p.dark, lw * 0.8);
        for (int i = 0; i < 3; ++i) {
            const double y = Y(0.83) + i * h * 0.045;
            cairo_move_to(cr, X(u) - w * 0.05, y);
            cairo_line_to(cr, X(u), y + h * 0.025);
            cairo_line_to(cr, X(u) + w * 0.05, y);
        }
        colour(cr, p.dark, 0.8);
        cairo_set_line_width(cr, std::max(0.8, lw * 0.45));
        cairo_stroke(cr);
    }
    // The pendulum between them.
    cairo_move_to(cr, X(0.5), Y(0.64));
    cairo_line_to(cr, X(0.5), Y(0.76));
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
    cairo_stroke(cr);
    cairo_arc(cr, X(0.5), Y(0.78), s * 0.05, 0, 2 * PI);
    colour(cr, 0xd8a23cffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    // The house.
    roundRect(cr, X(0.18), Y(0.26), X(0.64), Y(0.4), s * 0.03);
    litFill(cr, TOY_WOOD, Y(0.26), Y(0.66));
    rim(cr, p.dark, lw);
    // The roof with its eaves.
    cairo_new_path(cr);
    cairo_move_to(cr, X(0.5), lw);
    cairo_line_to(cr, X(0.98) - lw, Y(0.32));
    cairo_line_to(cr, X(0.86), Y(0.32));
    cairo_line_to(cr, X(0.5), Y(0.1));
    cairo_line_to(cr, X(0.14), Y(0.32));
    cairo_line_to(cr, X(0.02) + lw, Y(0.32));
    cairo_close_path(cr);
    litFill(cr, 0x5a3418ffu, 0, Y(0.32));
    rim(cr, p.dark, lw);
    // The gable under the roof, the little door open and the bird in it.
    cairo_new_path(cr);
    cairo_move_to(cr, X(0.5), Y(0.12));
    cairo_line_to(cr, X(0.84), Y(0.33));
    cairo_line_to(cr, X(0.16), Y(0.33));
    cairo_close_path(cr);
    litFill(cr, 0xc89060ffu, Y(0.12), Y(0.33));
    rim(cr, p.dark, lw * 0.8);
    const double dw = w * 0.18, dh = h * 0.13, dx = X(0.5) - dw / 2, dy = Y(0.18);
    roundRect(cr, dx, dy, dw, dh, dw * 0.45);
    colour(cr, 0x2a1a10ffu);
    cairo_fill(cr);
    // The open door leaf beside it.
    cairo_rectangle(cr, dx + dw, dy + dh * 0.1, dw * 0.35, dh * 0.9);
    colour(cr, 0x8a5a2effu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.5);
    // The cuckoo: a round body, its head and beak out of the door.
    const double bx = X(0.48), by = dy + dh * 0.62, br = std::min(dw, dh) * 0.44;
    cairo_arc(cr, bx, by, br, 0, 2 * PI);
    colour(cr, 0xf5d820ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_arc(cr, bx - br * 0.6, by - br * 0.8, br * 0.62, 0, 2 * PI);
    colour(cr, 0xf5d820ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_move_to(cr, bx - br * 1.1, by - br * 0.95);
    cairo_line_to(cr, bx - br * 1.9, by - br * 0.7);
    cairo_line_to(cr, bx - br * 1.1, by - br * 0.55);
    cairo_close_path(cr);
    colour(cr, 0xf0841cffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.4);
    cairo_arc(cr, bx - br * 0.75, by - br * 0.95, std::max(0.7, br * 0.13), 0, 2 * PI);
    colour(cr, p.dark);
    cairo_fill(cr);
    // The clock face with its hands.
    // Its middle above the picture's: the face, not its hands, at the centre.
    const double fx = X(0.5), fy = Y(0.44), fr = std::min(w * 0.22, h * 0.13);
    cairo_arc(cr, fx, fy, fr, 0, 2 * PI);
    colour(cr, 0xfbf6e6ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    for (int i = 0; i < 12; i += 3) {
        const double a = i * PI / 6;
        cairo_move_to(cr, fx + fr * 0.72 * std::cos(a), fy + fr * 0.72 * std::sin(a));
        cairo_line_to(cr, fx + fr * 0.88 * std::cos(a), fy + fr * 0.88 * std::sin(a));
    }
    cairo_move_to(cr, fx, fy);
    cairo_line_to(cr, fx, fy - fr * 0.7);
    cairo_move_to(cr, fx, fy);
    cairo_line_to(cr, fx + fr * 0.4, fy - fr * 0.25);
    colour(cr, p.dark);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
}

// A child's potty seen from the side: a low, round-bellied pot on a flat foot, a thick
// rim rolled outwards over a narrower neck, a flat ring of a handle at the rim's side
// (not a cup's tall bowl and ear).
void potty(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    // Measured in k, the width it takes: low whatever its box.
    const double k = std::min(w, h * 2.0) - lw, cx = (w - k) / 2 + k * 0.44, bottom = h - lw / 2 - k * 0.01;
    const double rimX = k * 0.44, rimRy = k * 0.1, roll = k * 0.035, rimY = bottom - k * 0.31;
    const double neckX = k * 0.3, bellyX = k * 0.37, footX = k * 0.27;
    // The handle: a flat ring out of the neck, its near end behind the pot.
    oval(cr, cx + rimX - k * 0.005, rimY + roll + k * 0.03, k * 0.085, k * 0.035);
    toyStroke(cr, PORCELAIN, p.dark, std::max(3.0, k * 0.065));
    // The pot: in under the rim, out to the belly, in to the foot.
    auto body = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - neckX, rimY + roll);
        cairo_curve_to(cr, cx - bellyX, rimY + k * 0.1, cx - bellyX * 1.02, bottom - k * 0.12, cx - footX * 1.12, bottom - k * 0.03);
        cairo_line_to(cr, cx - footX, bottom);
        cairo_line_to(cr, cx + footX, bottom);
        cairo_line_to(cr, cx + footX * 1.12, bottom - k * 0.03);
        cairo_curve_to(cr, cx + bellyX * 1.02, bottom - k * 0.12, cx + bellyX, rimY + k * 0.1, cx + neckX, rimY + roll);
        cairo_close_path(cr);
    };
    body();
    litFill(cr, PORCELAIN, rimY, bottom, 1.02, 0.72);
    rim(cr, p.dark, lw);
    // A cobalt band round the belly, a flower on the front.
    cairo_save(cr);
    body();
    cairo_clip(cr);
    cairo_rectangle(cr, 0, rimY + k * 0.13, w, k * 0.04);
    colour(cr, COBALT);
    cairo_fill(cr);
    cairo_restore(cr);
    flower(cr, cx, rimY + k * 0.23, k * 0.032, COBALT, 0xf5d820ffu);
    // The rolled rim seen a little from above: its lit roll round the opening.
    oval(cr, cx, rimY, rimX, rimRy + roll / 2);
    litFill(cr, PORCELAIN, rimY - rimRy, rimY + rimRy + roll, 1.02, 0.84);
    rim(cr, p.dark, lw * 0.8);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, rimY);
    cairo_scale(cr, rimX * 0.9, rimRy * 0.8);
    cairo_arc(cr, 0, 0, 1, PI * 0.15, PI * 0.85);
    cairo_restore(cr);
    colour(cr, 0xffffffffu);
    cairo_set_line_width(cr, std::max(1.0, k * 0.02));
    cairo_stroke(cr);
    // Inside: the far wall in shadow, the near one lit.
    oval(cr, cx, rimY - rimRy * 0.1, rimX * 0.74, rimRy * 0.55);
    stopsFill(cr, cairo_pattern_create_linear(0, rimY - rimRy * 0.65, 0, rimY + rimRy * 0.45),
              {{0, rgb(0x6a7580ffu)}, {0.5, rgb(0xaab4beffu)}, {1, rgb(0xe4e8ecffu)}});
    rim(cr, p.dark, std::max(1.0, lw * 0.5));
}

void figurine(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double cx = w / 2, s = std::min(w, h * 0.7);
    // The round foot.
    oval(cr, cx, h * 0.9, s * 0.42, h * 0.06);
    litFill(cr, PORCELAIN, h * 0.84, h * 0.96, 1.0, 0.8);
    rim(cr, p.dark, lw);
    cairo_rectangle(cr, cx - s * 0.42, h * 0.84, s * 0.84, h * 0.06);
    colour(cr, PORCELAIN);
    cairo_fill(cr);
    oval(cr, cx, h * 0.84, s * 0.42, h * 0.05);
    colour(cr, 0xe8e6e0ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw);
    // The wide skirt, its folds and a cobalt hem.
    auto skirt = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.08, h * 0.42);
        cairo_curve_to(cr, cx - s * 0.2, h * 0.55, cx - s * 0.38, h * 0.7, cx - s * 0.36, h * 0.84);
        cairo_line_to(cr, cx + s * 0.36, h * 0.84);
        cairo_curve_to(cr, cx + s * 0.38, h * 0.7, cx + s * 0.2, h * 0.55, cx + s * 0.08, h * 0.42);
        cairo_close_path(cr);
    };
    skirt();
    litFill(cr, PORCELAIN, h * 0.42, h * 0.84, 1.0, 0.8);
    rim(cr, p.dark, lw);
    cairo_save(cr);
    skirt();
    cairo_clip(cr);
    cairo_rectangle(cr, 0, h * 0.78, w, h * 0.06);
    colour(cr, COBALT);
    cairo_fill(cr);
    for (int i = -1; i <= 1; ++i) line(cr, cx + i * s * 0.04, h * 0.48, cx + i * s * 0.2, h * 0.78);
    colour(cr, COBALT, 0.7);
    cairo_set_line_width(cr, std::max(0.8, lw * 0.5));
    cairo_stroke(cr);
    cairo_restore(cr);
    // The bodice, the arms holding a fan, the head with its hair up.
    roundRect(cr, cx - s * 0.08, h * 0.27, s * 0.16, h * 0.17, s * 0.05);
    colour(cr, 0x9fc0ecffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.07, h * 0.3);
    cairo_line_to(cr, cx - s * 0.22, h * 0.4);
    cairo_move_to(cr, cx + s * 0.07, h * 0.3);
    cairo_line_to(cr, cx + s * 0.2, h * 0.22);
    toyStroke(cr, PORCELAIN, p.dark, std::max(2.5, s * 0.06));
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.2, h * 0.22);
    cairo_arc(cr, cx + s * 0.2, h * 0.22, s * 0.14, -PI * 0.85, -PI * 0.35);
    cairo_close_path(cr);
    colour(cr, COBALT);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_arc(cr, cx, h * 0.2, s * 0.09, 0, 2 * PI);
    colour(cr, PORCELAIN);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.8);
    cairo_arc(cr, cx, h * 0.1, s * 0.07, 0, 2 * PI);
    colour(cr, 0xd8d4c8ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * s * 0.035, h * 0.2, std::max(0.7, s * 0.012), 0, 2 * PI);
        colour(cr, COBALT);
        cairo_fill(cr);
    }
}

void pendulumClock(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double cw = std::min(w * 0.6, h * 0.36), x0 = (w - cw) / 2, s = cw;
    // The tall case with a crown, the glass door, the pendulum and the face.
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - s * 0.08, h * 0.14);
    cairo_curve_to(cr, x0 + s * 0.2, lw, x0 + s * 0.8, lw, x0 + cw + s * 0.08, h * 0.14);
    cairo_close_path(cr);
    litFill(cr, WOOD_DARK, 0, h * 0.14);
    rim(cr, p.dark, lw);
    roundRect(cr, x0, h * 0.13, cw, h * 0.8, s * 0.05);
    litFill(cr, 0x8a5a2effu, h * 0.13, h * 0.93);
    rim(cr, p.dark, lw);
    roundRect(cr, x0 - s * 0.08, h * 0.9, cw + s * 0.16, h * 0.08, s * 0.03);
    litFill(cr, WOOD_DARK, h * 0.9, h * 0.98);
    rim(cr, p.dark, lw);
    const double gx = x0 + s * 0.18, gy = h * 0.46, gw = cw - s * 0.36, gh = h * 0.4;
    roundRect(cr, gx, gy, gw, gh, s * 0.06);
    colour(cr, 0x2a1a10ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.7);
    const double px = w / 2, py = gy + gh * 0.05, bx = px + gw * 0.2, by = gy + gh * 0.78;
    line(cr, px, py, bx, by);
    colour(cr, 0xd8a23cffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
    cairo_stroke(cr);
    cairo_arc(cr, bx, by, std::max(2.0, gw * 0.22), 0, 2 * PI);
    litFill(cr, 0xf2c040ffu, by - gw * 0.22, by + gw * 0.22, 1.4, 0.8);
    rim(cr, p.dark, lw * 0.6);
    cairo_rectangle(cr, gx, gy, gw, gh);
    colour(cr, 0xffffffffu, 0.12);
    cairo_fill(cr);
    const double fr = cw * 0.36, fx = w / 2, fy = h * 0.28;
    cairo_arc(cr, fx, fy, fr, 0, 2 * PI);
    colour(cr, 0xfbf6e6ffu);
    cairo_fill_preserve(cr);
    rim(cr, 0xd8a23cffu, lw * 1.2);
    for (int i = 0; i < 12; i += 3) {
        const double a = i * PI / 6;
        line(cr, fx + fr * 0.7 * std::cos(a), fy + fr * 0.7 * std::sin(a), fx + fr * 0.88 * std::cos(a), fy + fr * 0.88 * std::sin(a));
    }
    line(cr, fx, fy, fx, fy - fr * 0.7);
    line(cr, fx, fy, fx + fr * 0.45, fy + fr * 0.2);
    colour(cr, p.dark);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.8));
    cairo_stroke(cr);
}

void pearls(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    // The necklace hangs from its clasp in a deep U, the largest pearls at the bottom.
    const double cx = w / 2, top = h * 0.14, rx = w * 0.34, depth = h * 0.68;
    const int n = 15;
    auto along = [&](double t, double& x, double& y) {  // t from -1 (left end) to 1 (right end)
        const double a = t * PI * 0.5;
        x = cx + rx * std::sin(a);
        y = top + depth * std::cos(a);
    };
    // The thread first, so the pearls sit on it.
    cairo_new_path(cr);
    for (int i = 0; i <= 60; ++i) {
        double x = 0, y = 0;
        along(-1 + 2.0 * i / 60, x, y);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    colour(cr, p.dark, 0.6);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.4));
    cairo_stroke(cr);
    for (int i = 0; i < n; ++i) {
        const double t = -1 + 2.0 * (i + 0.5) / n;
        double x = 0, y = 0;
        along(t, x, y);
        const double r = std::min(w, h) * (0.06 + 0.035 * (1 - std::fabs(t)));
        pearl(cr, x, y, r, p.dark, lw);
    }
    // The gold clasp where the ends meet.
    double lx = 0, ly = 0, rxx = 0, ry = 0;
    along(-1, lx, ly);
    along(1, rxx, ry);
    roundRect(cr, cx - w * 0.07, top - h * 0.05, w * 0.14, h * 0.08, h * 0.02);
    colour(cr, 0xe0b040ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    cairo_move_to(cr, lx, ly);
    cairo_line_to(cr, cx - w * 0.07, top - h * 0.01);
    cairo_move_to(cr, rxx, ry);
    cairo_line_to(cr, cx + w * 0.07, top - h * 0.01);
    colour(cr, 0xc09030ffu);
    cairo_set_line_width(cr, std::max(1.0, lw * 0.6));
    cairo_stroke(cr);
}

// A painting in a gilt frame: on its canvas a lady in a red dress, her dark hair put
// up, holding a panda in her arms.
void portrait(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const Canvas c =
        pictureFrame(cr, p, w * 0.03, h * 0.02, w * 0.94, h * 0.96, std::min(w, h) * 0.12, lw, 0xd8a93cffu, 0x8a6418ffu);
    const double ix = c.x, iy = c.y, iw = c.w, ih = c.h, s = std::min(iw, ih);
    cairo_rectangle(cr, ix, iy, iw, ih);
    blendFill(cr, cairo_pattern_create_linear(0, iy, 0, iy + ih), rgb(0x7fae96ffu), rgb(0x2f5248ffu));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    cairo_clip(cr);
    auto X = [&](double u) { return ix + u * iw; };
    auto Y = [&](double v) { return iy + v * ih; };
    const uint32_t hair = 0x3a2216ffu, skin = 0xf3d2b4ffu, dress = 0xc0303affu;
    // Her hair, put up in a bun, behind the head.
    const double hx = X(0.34), hy = Y(0.3), hr = s * 0.16;
    oval(cr, hx, hy - hr * 0.15, hr * 1.3, hr * 1.25);
    cairo_arc(cr, hx, hy - hr * 1.3, hr * 0.6, 0, 2 * PI);
    colour(cr, hair);
    cairo_fill(cr);
    // The dress over her shoulders down to the canvas's foot, the neck above it.
    cairo_rectangle(cr, hx - hr * 0.32, hy + hr * 0.6, hr * 0.64, hr * 1.2);
    colour(cr, skin);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, X(-0.05), Y(1.05));
    cairo_curve_to(cr, X(-0.02), Y(0.66), X(0.1), Y(0.56), hx - hr * 0.5, Y(0.54));
    cairo_line_to(cr, hx + hr * 0.5, Y(0.54));
    cairo_curve_to(cr, X(0.62), Y(0.56), X(0.74), Y(0.66), X(0.78), Y(1.05));
    cairo_close_path(cr);
    litFill(cr, dress, Y(0.54), Y(1));
    rim(cr, p.dark, lw * 0.7);
    // The face: eyes and red lips.
    oval(cr, hx, hy, hr * 0.85, hr);
    colour(cr, skin);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    for (int side : {-1, 1}) {
        cairo_arc(cr, hx + side * hr * 0.35, hy - hr * 0.1, std::max(0.6, hr * 0.12), 0, 2 * PI);
        colour(cr, 0x202020ffu);
        cairo_fill(cr);
    }
    oval(cr, hx, hy + hr * 0.5, hr * 0.25, hr * 0.1);
    colour(cr, 0xc0303affu);
    cairo_fill(cr);
    // The panda in her arms: its black ears, white head with black eye patches and nose,
    // its white body with black arms.
    const double px = X(0.7), py = Y(0.63), pr = s * 0.16;
    oval(cr, px, py + pr * 1.5, pr * 1.05, pr * 0.95);
    colour(cr, 0xf6f6f2ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    for (int side : {-1, 1}) {
        oval(cr, px + side * pr * 0.75, py + pr * 1.35, pr * 0.3, pr * 0.55);
        cairo_arc(cr, px + side * pr * 0.72, py - pr * 0.72, pr * 0.36, 0, 2 * PI);
    }
    colour(cr, 0x161616ffu);
    cairo_fill(cr);
    cairo_arc(cr, px, py, pr, 0, 2 * PI);
    colour(cr, 0xf6f6f2ffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, px + side * pr * 0.4, py - pr * 0.02);
        cairo_rotate(cr, side * 0.5);
        oval(cr, 0, 0, pr * 0.24, pr * 0.34);
        cairo_restore(cr);
    }
    oval(cr, px, py + pr * 0.42, pr * 0.18, pr * 0.12);
    colour(cr, 0x161616ffu);
    cairo_fill(cr);
    // Her arm round the panda, its hand at the panda's side.
    cairo_new_path(cr);
    cairo_move_to(cr, X(0.3), Y(0.8));
    cairo_curve_to(cr, X(0.4), Y(0.94), px, py + pr * 2.1, px + pr * 0.9, py + pr * 1.7);
    toyStroke(cr, dress, p.dark, std::max(3.0, s * 0.1));
    cairo_arc(cr, px + pr * 0.95, py + pr * 1.6, std::max(1.2, s * 0.05), 0, 2 * PI);
    colour(cr, skin);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    rim(cr, p.dark, lw * 0.6);
}

// A plain wooden chair a little from above: a back of spindles under a top rail, the
// seat, four legs and a bar between the front ones.
void chair(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double thick = std::max(3.0, std::min(w, h) * 0.085);
    cairo_new_path(cr);
    line(cr, w * 0.31, h * 0.6, w * 0.32, h * 0.88);
    line(cr, w * 0.69, h * 0.6, w * 0.68, h * 0.88);
    toyStroke(cr, WOOD_DARK, p.dark, thick * 0.9);
    cairo_new_path(cr);
    line(cr, w * 0.29, h * 0.52, w * 0.27, h * 0.08);
    line(cr, w * 0.71, h * 0.52, w * 0.73, h * 0.08);
    toyStroke(cr, WOOD, p.dark, thick);
    cairo_new_path(cr);
    for (int i = 1; i <= 3; ++i) line(cr, w * (0.28 + i * 0.11), h * 0.14, w * (0.28 + i * 0.11), h * 0.5);
    toyStroke(cr, WOOD, p.dark, thick * 0.6);
    roundRect(cr, w * 0.22, h * 0.04, w * 0.56, h * 0.12, thick * 0.4);
    litFill(cr, WOOD, h * 0.04, h * 0.16);
    rim(cr, p.dark, lw);
    // The seat and its front edge.
    quad(cr, w * 0.25, h * 0.48, w * 0.75, h * 0.48, w * 0.88, h * 0.6, w * 0.12, h * 0.6);
    litFill(cr, 0xc8925affu, h * 0.48, h * 0.6);
    rim(cr, p.dark, lw);
    cairo_rectangle(cr, w * 0.12, h * 0.6, w * 0.76, h * 0.065);
    litFill(cr, WOOD_DARK, h * 0.6, h * 0.665, 1.3, 0.9);
    rim(cr, p.dark, lw);
    cairo_new_path(cr);
    line(cr, w * 0.17, h * 0.68, w * 0.15, h * 0.96);
    line(cr, w * 0.83, h * 0.68, w * 0.85, h * 0.96);
    toyStroke(cr, WOOD, p.dark, thick);
    cairo_new_path(cr);
    line(cr, w * 0.17, h * 0.84, w * 0.83, h * 0.84);
    toyStroke(cr, WOOD, p.dark, thick * 0.55);
}

// An upholstered armchair from the front in the palette's base: a tufted back, a
// cushion, two rolled arms, short wooden legs.
void armchair(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h);
    for (double x : {0.17, 0.83}) {
        roundRect(cr, w * x - s * 0.045, h * 0.8, s * 0.09, h * 0.17, s * 0.02);
        colour(cr, WOOD_DARK);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.7);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.18, h * 0.62);
    cairo_line_to(cr, w * 0.18, h * 0.22);
    cairo_curve_to(cr, w * 0.18, h * 0.02, w * 0.82, h * 0.02, w * 0.82, h * 0.22);
    cairo_line_to(cr, w * 0.82, h * 0.62);
    cairo_close_path(cr);
    litFill(cr, p.base, h * 0.04, h * 0.62, 1.3, 0.85);
    rim(cr, p.dark, lw);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            cairo_arc(cr, w * (0.34 + col * 0.16), h * (0.2 + row * 0.16), std::max(0.8, s * 0.025), 0, 2 * PI);
            colour(cr, shade(p.base, 0.55));
            cairo_fill(cr);
        }
    roundRect(cr, w * 0.08, h * 0.64, w * 0.84, h * 0.2, s * 0.05);
    litFill(cr, p.base, h * 0.64, h * 0.84, 1.0, 0.7);
    rim(cr, p.dark, lw);
    roundRect(cr, w * 0.2, h * 0.52, w * 0.6, h * 0.17, s * 0.06);
    litFill(cr, p.base, h * 0.52, h * 0.69, 1.45, 1.0);
    rim(cr, p.dark, lw);
    for (int side : {-1, 1}) {
        const double x = w / 2 + side * w * 0.35;
        roundRect(cr, x - w * 0.11, h * 0.38, w * 0.22, h * 0.44, s * 0.08);
        litFill(cr, p.base, h * 0.38, h * 0.82, 1.2, 0.8);
        rim(cr, p.dark, lw);
        oval(cr, x, h * 0.41, w * 0.11, h * 0.06);
        litFill(cr, p.base, h * 0.35, h * 0.47, 1.5, 1.05);
        rim(cr, p.dark, lw * 0.8);
    }
}

// A lamp with a cloth shade glowing warm: value 0 a standing lamp (a tall pole on a round
// foot), 1 a small table lamp (a round china body under a wide drum shade).
void lamp(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const bool table = sheet.iv == 1;
    const double cx = w / 2, s = std::min(w, h);
    const uint32_t shadeColour = 0xf6e2a8ffu;
    const double shadeTop = table ? h * 0.08 : h * 0.04, shadeBottom = table ? h * 0.46 : h * 0.34;
    const double topHalf = table ? s * 0.26 : s * 0.16, bottomHalf = table ? s * 0.42 : s * 0.3;
    // The warm light under the shade.
    const double glowBottom = shadeBottom + h * 0.14;
    quad(cr, cx - bottomHalf * 0.9, shadeBottom, cx + bottomHalf * 0.9, shadeBottom, cx + bottomHalf * 1.2, glowBottom,
         cx - bottomHalf * 1.2, glowBottom);
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, shadeBottom, 0, glowBottom);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.54, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.54, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    if (table) {
        // The round body on a little foot.
        roundRect(cr, cx - s * 0.14, h * 0.86, s * 0.28, h * 0.1, s * 0.03);
        litFill(cr, mix(p.base, 0x000000ffu, 0.3), h * 0.86, h * 0.96);
        rim(cr, p.dark, lw);
        oval(cr, cx, h * 0.7, s * 0.24, h * 0.19);
        litFill(cr, p.base, h * 0.51, h * 0.89, 1.4, 0.8);
        rim(cr, p.dark, lw);
        flower(cr, cx, h * 0.7, s * 0.05, 0xf4f4f4ffu, 0xf0c030ffu);
    } else {
        oval(cr, cx, h * 0.93, s * 0.26, h * 0.045);
        litFill(cr, 0x30343affu, h * 0.88, h * 0.98, 1.6, 1);
        rim(cr, p.dark, lw);
        cairo_new_path(cr);
        line(cr, cx, shadeBottom - h * 0.02, cx, h * 0.92);
        toyStroke(cr, 0x8c929affu, p.dark, std::max(3.0, s * 0.06));
    }
    // The shade: wider at the bottom, its seams.
    quad(cr, cx - topHalf, shadeTop, cx + topHalf, shadeTop, cx + bottomHalf, shadeBottom, cx - bottomHalf,
         shadeBottom);
    litFill(cr, shadeColour, shadeTop, shadeBottom, 1.1, 0.85);
    rim(cr, p.dark, lw);
    for (double u : {-0.5, 0.0, 0.5}) line(cr, cx + topHalf * u, shadeTop, cx + bottomHalf * u, shadeBottom);
    colour(cr, 0xc8a860ffu);
    cairo_set_line_width(cr, std::max(0.7, lw * 0.45));
    cairo_stroke(cr);
}

// A jewellery box: a little wooden chest with gold corners, its domed lid open, a string
// of pearls hanging over the front, a ring and red and green stones inside.
void jewelBox(cairo_t* cr, const Sheet& sheet) {
    const Palette& p = sheet.p;
    const double w = sheet.w, h = sheet.h, lw = sheet.lw;
    const double s = std::min(w, h);
    const uint32_t wood = 0x8a3a2effu, gold = 0xe8b830ffu;
    // The open lid behind, its red lining.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.12, h * 0.52);
    cairo_line_to(cr, w * 0.18, h * 0.16);
    cairo_curve_to(cr, w * 0.3, h * 0.04, w * 0.7, h * 0.04, w * 0.82, h * 0.16);
    cairo_line_to(cr, w * 0.88, h * 0.52);
    cairo_close_path(cr);
    litFill(cr, wood, h * 0.06, h * 0.52);
    rim(cr, p.dark, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2, h * 0.5);
    cairo_line_to(cr, w * 0.24, h * 0.22);
    cairo_curve_to(cr, w * 0.34, h * 0.14, w * 0.66, h * 0.14, w * 0.76, h * 0.22);
    cairo_line_to(cr, w * 0.8, h * 0.5);
    cairo_close_path(cr);
    colour(cr, 0xc0303affu);
    cairo_fill(cr);
    // What it holds, rising over its rim: stones and a gold ring with its stone.
    using Stone = std::tuple<double, double, uint32_t>;
    const Stone stones[] = {{0.28, 0.44, 0x30b050ffu}, {0.7, 0.43, 0xe02840ffu}, {0.56, 0.46, 0x3060e0ffu}};
    for (const auto& [x, y, c] : stones) {
        quad(cr, w * x, h * y - s * 0.08, w * x + s * 0.07, h * y, w * x, h * y + s * 0.08, w * x - s * 0.07, h * y);
        litFill(cr, c, h * y - s * 0.08, h * y + s * 0.08, 1.5, 0.8);
        rim(cr, p.dark, lw * 0.6);
    }
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.42, h * 0.42, s * 0.08, 0, 2 * PI);
    colour(cr, p.dark);
    cairo_set_line_width(cr, std::max(2.5, s * 0.05));
    cairo_stroke_preserve(cr);
    colour(cr, gold);
    cairo_set_line_width(cr, std::max(1.2, s * 0.03));
    cairo_stroke(cr);
    cairo_arc(cr, w * 0.42, h * 0.33, s * 0.035, 0, 2 * PI);
    colour(cr, 0xe8f4ffffu);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.5);
    // The chest, its gold band and corners, the lock.
    cairo_rectangle(cr, w * 0.1, h * 0.52, w * 0.8, h * 0.42);
    litFill(cr, wood, h * 0.52, h * 0.94);
    rim(cr, p.dark, lw);
    cairo_rectangle(cr, w * 0.1, h * 0.52, w * 0.8, h * 0.06);
    colour(cr, gold);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    for (double x : {0.1, 0.8}) {
        cairo_rectangle(cr, w * x, h * 0.84, w * 0.1, h * 0.1);
        colour(cr, gold);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.6);
    }
    roundRect(cr, w * 0.44, h * 0.6, w * 0.12, h * 0.14, s * 0.02);
    colour(cr, gold);
    cairo_fill_preserve(cr);
    rim(cr, p.dark, lw * 0.6);
    // Pearls hanging over the front.
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0, x = w * (0.16 + t * 0.22), y = h * (0.56 + std::sin(t * PI) * 0.2);
        cairo_arc(cr, x, y, std::max(1.2, s * 0.035), 0, 2 * PI);
        colour(cr, 0xf8f6f0ffu);
        cairo_fill_preserve(cr);
        rim(cr, p.dark, lw * 0.4);
    }
}

}  // namespace velmoria::assetgen::kit
