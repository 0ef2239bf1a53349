#pragma once
// The drawing kit's shared helpers: colours, paths, fills and outlines in the kit's one
// style (a dark rim, a soft top light, round corners).
//
// Usage. A drawing paints one shape of manifest::Shape with cairo into 0,0 .. w,h; its
// table entry (Drawings.cpp) calls it with a Sheet, and drawShape saves and restores the
// cairo state around it:
//
//     void coin(cairo_t* cr, const Sheet& sheet) {
//         const Palette& p = sheet.p;
//         const double w = sheet.w, h = sheet.h, lw = sheet.lw;
//         cairo_arc(cr, w / 2, h / 2, sheet.s / 2 - lw, 0, 2 * PI);  // a path,
//         litFill(cr, p.base, 0, h);                                  // lit from above,
//         rim(cr, p.dark, lw);                                        // and outlined
//     }
//
// Fills that keep their path (litFill, blendFill, stopsFill) go before rim, which
// strokes it. Colours are RGBA8888 (0xrrggbbaa), the palette's or named constants.
// A new drawing: its Shape in app/manifest/PictureSource.h, its function in the file of
// its game or screen (README.md), declared in Drawings.h, and its row in Drawings.cpp.
// Helpers used by one file stay in that file.

#include "app/manifest/AssetManifest.h"

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <utility>

namespace velmoria::assetgen::kit {

using manifest::Insets;
using manifest::Palette;
using manifest::Shape;

inline constexpr double PI = std::numbers::pi;

// What a drawing is given: its layer and size, and the measures the kit takes from them.
struct Sheet {
    const manifest::Layer& layer;
    const Palette& p;  // the layer's palette
    double w, h;
    double lw;  // the rim's width at this size (lineWidth)
    double s;   // the shorter side
    double v;   // the layer's value
    int iv;     // the value rounded to a whole number
    const std::optional<Insets>& splits;  // a nine-patch's bands, where it has them
};
using Drawing = void (*)(cairo_t* cr, const Sheet& sheet);

// --- colours ---
struct Rgb {
    double r, g, b, a;
};
Rgb rgb(uint32_t c);
// f < 1 darkens, f > 1 moves towards white.
Rgb shade(uint32_t c, double f);
// a and b mixed, t of the way from a to b.
uint32_t mix(uint32_t a, uint32_t b, double t);
void colour(cairo_t* cr, Rgb c, double alpha = 1);
void colour(cairo_t* cr, uint32_t c, double alpha = 1);

// The materials the rooms' things share.
inline constexpr uint32_t PORCELAIN = 0xf7f5efffu, COBALT = 0x2f5fb8ffu, STEEL = 0xb8c0c8ffu, WOOD = 0xb07a45ffu,
                          WOOD_DARK = 0x6b4424ffu;
inline constexpr uint32_t TOY_WOOD = 0xb07a45ffu, TOY_WOOD_DARK = 0x6b4424ffu;

// --- paths ---
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A five-pointed star round cx, cy.
void starPath(cairo_t* cr, double cx, double cy, double r);
// An ellipse round a middle, as a path.
void oval(cairo_t* cr, double cx, double cy, double rx, double ry);
void line(cairo_t* cr, double x0, double y0, double x1, double y1);
// A four-cornered path, corner by corner.
void quad(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3);

// --- fills and outlines ---
// A vertical light: lighter at the top, darker at the bottom.
void litFill(cairo_t* cr, uint32_t base, double y0, double y1, double top = 1.18, double bottom = 0.86);
// Fills the path (kept) with a two-colour gradient along the pattern, and frees it.
void blendFill(cairo_t* cr, cairo_pattern_t* g, Rgb from, Rgb to);
// Fills the path (kept) with a gradient through the stops (offset, colour), and frees it.
void stopsFill(cairo_t* cr, cairo_pattern_t* g, std::initializer_list<std::pair<double, Rgb>> stops);
// Strokes the path in the dark colour with round joins.
void rim(cairo_t* cr, uint32_t dark, double lw);
// The rim's width for a picture of this size.
double lineWidth(double w, double h);
// A thick stroke with a dark outline: the signs (tick, cross, plus, arrows).
void boldStroke(cairo_t* cr, uint32_t fill, uint32_t dark, double lw);
// A line of a toy: a dark stroke with a lighter one inside it.
void toyStroke(cairo_t* cr, uint32_t fill, uint32_t dark, double width);

// --- parts that several drawings share ---
// A painted flower: five petals of `petals` at R round (x, y), a heart of `heart` in them.
void flower(cairo_t* cr, double x, double y, double R, uint32_t petals, uint32_t heart);
// A picture's frame filling fx, fy, fw, fh, its moulding t wide and lit from above, the
// shadowed lip inside it; gives the canvas's box.
struct Canvas {
    double x, y, w, h;
};
Canvas pictureFrame(cairo_t* cr, const Palette& p, double fx, double fy, double fw, double fh, double t, double lw,
                    uint32_t moulding, uint32_t lip);

// A small deterministic sequence for scattered things.
struct Lcg {
    uint32_t s;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / double(1 << 24);
    }
};

}  // namespace velmoria::assetgen::kit
