#pragma once
// Colours as a child sees them, from the published formulas: sRGB to CIE L*a*b* (D65,
// IEC 61966-2-1 and CIE 15), the CIE76 colour difference, the dichromat simulations of
// Machado, Oliveira and Fernandes (2009, severity 1, on linear RGB) and the contrast ratio
// of WCAG 2 (relative luminance). Colours are RGBA8888 (0xrrggbbaa); alpha is ignored.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velmoria::test::colour_vision {

using Lab = std::array<double, 3>;
using Linear = std::array<double, 3>;

inline Linear linearRgb(uint32_t rgba) {
    Linear out{};
    for (int i = 0; i < 3; ++i) {
        const double c = double(rgba >> (24 - 8 * i) & 255u) / 255.0;
        out[static_cast<size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return out;
}

inline Lab labOfLinear(const Linear& c) {
    const double x = 0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2];
    const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double z = 0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2];
    auto f = [](double t) {
        constexpr double d = 6.0 / 29.0;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline double deltaE76(const Lab& a, const Lab& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr Vision VISIONS[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

inline const char* visionName(Vision v) {
    switch (v) {
        case Vision::Normal: return "normal vision";
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
    }
    return "?";
}

// The colour as the vision sees it, in L*a*b*.
inline Lab seen(uint32_t rgba, Vision v) {
    using Matrix = std::array<std::array<double, 3>, 3>;
    static const Matrix protanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix deuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const Matrix tritanopia{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    const Linear c = linearRgb(rgba);
    if (v == Vision::Normal) return labOfLinear(c);
    const Matrix& m = v == Vision::Protanopia ? protanopia : v == Vision::Deuteranopia ? deuteranopia : tritanopia;
    Linear out{};
    for (size_t i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return labOfLinear(out);
}

// The least difference of two colours over every vision, and the vision it is seen in.
inline std::pair<double, Vision> leastDifference(uint32_t a, uint32_t b) {
    std::pair<double, Vision> least{1e9, Vision::Normal};
    for (Vision v : VISIONS) least = std::min(least, std::pair{deltaE76(seen(a, v), seen(b, v)), v});
    return least;
}

// Every pair of named colours that some vision sees closer than `floor`, as lines of a
// failure message.
inline std::vector<std::string> closePairs(const std::vector<std::pair<std::string, uint32_t>>& colours, double floor) {
    std::vector<std::string> out;
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j) {
            const auto [d, v] = leastDifference(colours[i].second, colours[j].second);
            if (d < floor)
                out.push_back(colours[i].first + " and " + colours[j].first + ": dE " + std::to_string(d) + " under " +
                              visionName(v));
        }
    return out;
}

// WCAG 2 relative luminance and contrast ratio (1 to 21).
inline double relativeLuminance(uint32_t rgba) {
    const Linear c = linearRgb(rgba);
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}
inline double contrastRatio(uint32_t a, uint32_t b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` at `alpha` over an opaque `bottom`, as the blending of the screen mixes them.
inline uint32_t over(uint32_t top, double alpha, uint32_t bottom) {
    uint32_t out = 0xffu;
    for (int shift : {24, 16, 8}) {
        const double t = double(top >> shift & 255u), b = double(bottom >> shift & 255u);
        out |= static_cast<uint32_t>(std::lround(t * alpha + b * (1 - alpha))) << shift;
    }
    return out;
}

}  // namespace velmoria::test::colour_vision
