#pragma once
// Where a picture's texels are wholly opaque and where they are wholly clear, read once
// from its pixels when they go to GL: per row, the runs of texels that are not opaque
// and the runs that are not clear. Rectangles are in texels, x to the right and y down
// from the top row, half-open. A draw uses it to leave blending off where every texel
// it can sample is opaque. Immutable once made; shared by the texture and its readers.

#include <cstdint>
#include <memory>
#include <vector>

namespace ruv::graphics {

class Pixmap;

class TexelAlpha {
public:
    // Null for a format whose alpha is not read here (RGBA4444): unknown.
    static std::shared_ptr<const TexelAlpha> of(const Pixmap& pixmap);
    // From rows of 8-bit alpha values, `stride` bytes apart, one every `step` bytes.
    static std::shared_ptr<const TexelAlpha> of(const uint8_t* alpha, int32_t width, int32_t height, int32_t step,
                                                int32_t stride);
    // Every texel opaque.
    static std::shared_ptr<const TexelAlpha> opaque(int32_t width, int32_t height);

    int32_t width() const noexcept { return width_; }
    int32_t height() const noexcept { return height_; }
    // A different number for every record ever made, so that a reader's cached answer
    // can tell the record it came from.
    uint64_t serial() const noexcept { return serial_; }
    bool wholeOpaque() const noexcept { return wholeOpaque_; }

    // Every texel of the rectangle (clipped to the picture) has alpha 255.
    bool opaque(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;

    struct Box {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const noexcept { return x1 <= x0 || y1 <= y0; }
    };
    // The bounds of the texels with alpha above 0 inside the rectangle (empty if none).
    Box visible(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;
    // The same over the whole picture, worked out once.
    const Box& shownBounds() const noexcept { return shownBounds_; }

    TexelAlpha(int32_t width, int32_t height);

private:
    // Runs [begin, end) of row y are runs[starts[y]] .. runs[starts[y + 1]], as pairs.
    struct Runs {
        std::vector<uint32_t> starts;
        std::vector<int32_t> runs;
        void add(int32_t begin, int32_t end) {
            runs.push_back(begin);
            runs.push_back(end);
        }
        // The first run of the row ending after x, or the row's end.
        const int32_t* firstAfter(int32_t y, int32_t x) const;
        const int32_t* rowEnd(int32_t y) const { return runs.data() + starts[size_t(y) + 1]; }
    };

    int32_t width_, height_;
    uint64_t serial_;
    bool wholeOpaque_ = true;
    Box shownBounds_;
    Runs translucent_;  // alpha below 255
    Runs shown_;        // alpha above 0
};

}  // namespace ruv::graphics
