/*
 * Collects the runs of quads that the batches flush through a static callback, turns the visible
 * ones into records in pixels and adds these to running totals per picture. The constructor hooks
 * the object in and the destructor unhooks it; in between, see() hands each run to add(), which
 * fills quads_. The owner calls endFrame() once after each frame, which moves quads_ into totals_
 * and keeps the frame's hashes for the next comparison, and then print(), which divides by the
 * frame count. The hook is shared static state, so one object at a time can listen.
 */
#pragma once
// Where a frame's pixels go, picture by picture: while it lives, every run of quads the
// batches flush is seen (`g2d::coverage::observer`), and at each frame's end its quads
// are weighed. For each picture (a texture and the texel rectangle drawn from it): the
// pixels written, the part blended, the part whose texels are wholly clear (alpha 0,
// fill that changes nothing under the usual blending), the part a later opaque quad
// hides, and the part written by quads exactly as they were the frame before. Pixels
// are counted in screens (1 = the viewport once). For finding levers, not for timing:
// it costs the main thread a lot.

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/g2d/Coverage.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/FileTextureData.h"
#include "engine/graphics/glutils/TexelAlpha.h"
#include "engine/math/Matrix4.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace ruv::bench {

// Textures are kept as bare pointers and describe() reads through them, so those seen must still
// be alive when print() is called.
class FrameBreakdown {
public:
    FrameBreakdown(int32_t width, int32_t height) : width_(width), height_(height) {
        // Set before the observer, which finds its object through this pointer.
        active_ = this;
        g2d::coverage::observer = &FrameBreakdown::see;
        g2d::coverage::counting = true;
    }
    ~FrameBreakdown() {
        g2d::coverage::observer = nullptr;
        g2d::coverage::counting = false;
        active_ = nullptr;
    }
    FrameBreakdown(const FrameBreakdown&) = delete;
    FrameBreakdown& operator=(const FrameBreakdown&) = delete;

    // Weighs the quads seen since the last call as one frame.
    void endFrame() {
        constexpr int32_t cell = 8;
        // Rounded up, so a rest at the edge gets a cell too: 1025 pixels make 129 columns.
        const int32_t cols = (width_ + cell - 1) / cell, rows = (height_ + cell - 1) / cell;
        std::vector<uint8_t> covered(size_t(cols) * size_t(rows), 0);
        const double screen = double(width_) * double(height_);
        std::unordered_set<uint64_t> now;
        // A quad counts as big from 2 percent of the screen, about 15,700 pixels at 1024 x 768.
        if (frames_ == 0 && std::getenv("VELMORIA_FRAME_ORDER")) {
            // The first frame's big quads in the order drawn.
            for (const Quad& q : quads_)
                if (q.area / screen >= 0.02)
                    std::fprintf(stderr, "   drawn: %-58s %5.2f  at %.0f,%.0f - %.0f,%.0f\n", describe(q.key).c_str(),
                                 q.area / screen, q.x0, q.y0, q.x1, q.y1);
        }
        // Back to front: a quad's hidden part is what opaque quads after it cover wholly.
        for (size_t i = quads_.size(); i-- > 0;) {
            // The loop condition lowers i before the body runs, so i goes from the last quad down
            // to 0 and an empty frame skips the loop.
            const Quad& q = quads_[i];
            now.insert(q.hash);
            Total& t = totals_[q.key];
            t.written += q.area / screen;
            if (q.blended) t.blended += q.area / screen;
            t.clear += q.area * q.clearShare / screen;
            // In the first frame previous_ is empty, so nothing counts as unchanged.
            if (previous_.count(q.hash)) t.unchanged += q.area / screen;
            // Rounded outwards to the cells the quad touches: pixels 10 to 30 touch cells 1 to 3.
            const int32_t c0 = std::max(0, int32_t(std::floor(q.x0 / cell))), c1 = std::min(cols, int32_t(std::ceil(q.x1 / cell)));
            const int32_t r0 = std::max(0, int32_t(std::floor(q.y0 / cell))), r1 = std::min(rows, int32_t(std::ceil(q.y1 / cell)));
            int64_t hidden = 0, inside = 0;
            for (int32_t r = r0; r < r1; ++r)
                for (int32_t c = c0; c < c1; ++c) {
                    ++inside;
                    hidden += covered[size_t(r) * size_t(cols) + size_t(c)];
                }
            // The hidden part is an estimate by cells: with 2 of 3 touched cells covered, two
            // thirds of the area count as hidden.
            if (inside > 0) t.hidden += q.area * double(hidden) / double(inside) / screen;
            // A blended quad lets what is below show through, and a turned one leaves corners of
            // its box bare, so neither hides anything. The marking comes after the quad's own
            // lookup, or it would hide itself.
            if (!q.blended && q.upright) {
                // Only cells wholly inside the quad.
                const int32_t f0 = std::max(0, int32_t(std::ceil(q.x0 / cell))), f1 = std::min(cols, int32_t(std::floor(q.x1 / cell)));
                // Rounded inwards, unlike the lookup: pixels 10 to 30 wholly cover only cell 2,
                // which is 16 to 24.
                const int32_t g0 = std::max(0, int32_t(std::ceil(q.y0 / cell))), g1 = std::min(rows, int32_t(std::floor(q.y1 / cell)));
                for (int32_t r = g0; r < g1; ++r)
                    for (int32_t c = f0; c < f1; ++c) covered[size_t(r) * size_t(cols) + size_t(c)] = 1;
            }
        }
        // Replaced only after the loop, which still compares with the frame before.
        previous_ = std::move(now);
        quads_.clear();
        ++frames_;
    }

    // The pictures that write the most, per frame, largest first.
    void print(const std::string& screenName, size_t rows = 14) const {
        struct Row {
            std::string name;
            Total t;
        };
        std::vector<Row> list;
        // Sums all pictures, also those past the row limit, so the "all" line can exceed the rows
        // listed.
        Total sum;
        for (const auto& [key, t] : totals_) {
            list.push_back({describe(key), t});
            sum.add(t);
        }
        std::sort(list.begin(), list.end(), [](const Row& a, const Row& b) { return a.t.written > b.t.written; });
        // With no frame ended, 1 avoids a division by zero.
        const double n = frames_ > 0 ? double(frames_) : 1.0;
        std::fprintf(stderr, "== %s: %d frames; screens a frame: written, blended, alpha 0, hidden later, unchanged\n",
                     screenName.c_str(), frames_);
        std::fprintf(stderr, "   %-58s %6.2f %6.2f %6.2f %6.2f %6.2f\n", "all", sum.written / n, sum.blended / n,
                     sum.clear / n, sum.hidden / n, sum.unchanged / n);
        for (size_t i = 0; i < list.size() && i < rows; ++i) {
            const Total& t = list[i].t;
            std::fprintf(stderr, "   %-58s %6.2f %6.2f %6.2f %6.2f %6.2f\n", list[i].name.c_str(), t.written / n,
                         t.blended / n, t.clear / n, t.hidden / n, t.unchanged / n);
        }
    }

private:
    // Quads with equal keys share one total. The same texels drawn with another alpha or another
    // blending count as a separate picture.
    struct Key {
        graphics::Texture* texture;
        int32_t x0, y0, x1, y1;  // texels
        int32_t tint;            // the colour's alpha, 0 to 254, and whether the run was blended (+256)
        // Takes in each field; one left out would merge different pictures in the map.
        bool operator<(const Key& o) const {
            return std::tie(texture, x0, y0, x1, y1, tint) < std::tie(o.texture, o.x0, o.y0, o.x1, o.y1, o.tint);
        }
    };
    struct Quad {
        Key key;
        double x0, y0, x1, y1;  // pixels, clipped to the viewport
        double area;            // pixels inside the viewport
        // Between 0 and 1; 0 also when nothing is known about the texels.
        double clearShare;      // of the quad's texels, the part wholly clear
        bool blended, upright;
        uint64_t hash;
    };
    struct Total {
        double written = 0, blended = 0, clear = 0, hidden = 0, unchanged = 0;
        void add(const Total& o) {
            written += o.written, blended += o.blended, clear += o.clear, hidden += o.hidden, unchanged += o.unchanged;
        }
    };

    static std::string describe(const Key& key) {
        std::string name;
        // The cast gives null for textures not made from a file; these are named by their size.
        if (const auto* file = dynamic_cast<const graphics::FileTextureData*>(key.texture->getTextureData().get()))
            if (file->getFileHandle()) name = file->getFileHandle()->path().toUtf8();
        if (name.empty())
            name = std::to_string(key.texture->getWidth()) + "x" + std::to_string(key.texture->getHeight()) + " texture";
        // Keeps the end of a long path, where the file name is: three dots and the last 27
        // characters make 30.
        if (name.size() > 30) name = "..." + name.substr(name.size() - 27);
        char address[24];
        // Four hex digits of the address tell apart textures with the same name or size.
        std::snprintf(address, sizeof address, " %04x", unsigned(reinterpret_cast<uintptr_t>(key.texture) >> 4) & 0xffffu);
        name += address;
        name += key.tint & 256 ? " b" : " u";
        // What the texels are: opaque, opaque but for their outer ring, clear, or mixed.
        if (const auto& alpha = key.texture->getTexelAlpha()) {
            if (alpha->opaque(key.x0, key.y0, key.x1, key.y1))
                name += " O";
            else if (alpha->opaque(key.x0 + 1, key.y0 + 1, key.x1 - 1, key.y1 - 1))
                name += " Oi";
            else if (alpha->visible(key.x0, key.y0, key.x1, key.y1).empty())
                name += " C";
        } else {
            name += " ?";
        }
        // 254 is the full alpha here, so only faded quads get the suffix: a tint of 126 prints "
        // a126".
        if ((key.tint & 255) != 254) name += " a" + std::to_string(key.tint & 255);
        return name + " [" + std::to_string(key.x0) + "," + std::to_string(key.y0) + " " +
               std::to_string(key.x1 - key.x0) + "x" + std::to_string(key.y1 - key.y0) + "]";
    }

    // Static, so that it fits the observer's plain function pointer.
    static void see(const g2d::coverage::Run& run) {
        if (active_) active_->add(run);
    }

    void add(const g2d::coverage::Run& run) {
        const float* a = run.matrix->val;
        const auto& alpha = run.texture->getTexelAlpha();
        const float tw = float(run.texture->getWidth()), th = float(run.texture->getHeight());
        // A quad is 20 floats, four corners of x, y, packed colour, u and v; an incomplete rest at
        // the end is ignored.
        for (int32_t q = 0; q + 20 <= run.floats; q += 20) {
            const float* v = run.vertices + q;
            double x[4], y[4];
            // Start values far outside the texture coordinates, so the first corner replaces them.
            float u0 = 1e9f, u1 = -1e9f, w0 = 1e9f, w1 = -1e9f;
            for (int i = 0; i < 4; ++i) {
                const float px = v[i * 5], py = v[i * 5 + 1];
                // Takes the corner to clip space, where the viewport runs from -1 to 1; z is left
                // out, as the quads are flat.
                const double cx = a[math::Matrix4::M00] * px + a[math::Matrix4::M01] * py + a[math::Matrix4::M03];
                const double cy = a[math::Matrix4::M10] * px + a[math::Matrix4::M11] * py + a[math::Matrix4::M13];
                x[i] = (cx + 1) / 2 * width_;
                // Flipped, so that rows count from the top: cy = 1 gives 0 and cy = -1 gives
                // height_.
                y[i] = (1 - cy) / 2 * height_;
                u0 = std::min(u0, v[i * 5 + 3]), u1 = std::max(u1, v[i * 5 + 3]);
                w0 = std::min(w0, v[i * 5 + 4]), w1 = std::max(w1, v[i * 5 + 4]);
            }
            // Half the cross product of the diagonals, which also holds for turned quads as long
            // as the corners go round in order. Corners 0,0 - 0,4 - 10,4 - 10,0 give 80 / 2 = 40.
            const double area = std::fabs((x[0] - x[2]) * (y[1] - y[3]) - (x[1] - x[3]) * (y[0] - y[2])) / 2;
            const double bx0 = std::min({x[0], x[1], x[2], x[3]}), bx1 = std::max({x[0], x[1], x[2], x[3]});
            const double by0 = std::min({y[0], y[1], y[2], y[3]}), by1 = std::max({y[0], y[1], y[2], y[3]});
            const double box = (bx1 - bx0) * (by1 - by0);
            // Quads without area draw nothing, and a box of 0 would break the division below.
            if (area <= 0 || box <= 0) continue;
            Quad quad;
            quad.x0 = std::max(bx0, 0.0), quad.x1 = std::min(bx1, double(width_));
            quad.y0 = std::max(by0, 0.0), quad.y1 = std::min(by1, double(height_));
            if (quad.x1 <= quad.x0 || quad.y1 <= quad.y0) continue;
            // Scales the area by the part of the box inside the viewport: exact for upright quads,
            // an estimate for turned ones.
            quad.area = area * (quad.x1 - quad.x0) * (quad.y1 - quad.y0) / box;
            // The tolerance takes up rounding; a square turned by 45 degrees fills just half its
            // box.
            quad.upright = area > box * 0.999;
            quad.blended = run.blended;
            quad.key = {run.texture, int32_t(std::floor(u0 * tw)), int32_t(std::floor(w0 * th)),
                        int32_t(std::ceil(u1 * tw)), int32_t(std::ceil(w1 * th)), 0};
            uint32_t colour;
            // The colour is four bytes packed into a float, so its bits are copied and not
            // converted; the top byte is the alpha.
            std::memcpy(&colour, v + 2, sizeof colour);
            quad.key.tint = int32_t(colour >> 24) | (run.blended ? 256 : 0);
            quad.clearShare = 0;
            if (alpha && !alpha->wholeOpaque()) {
                // Texture coordinates may reach past the edge, so the rectangle is cut to the
                // texels that exist.
                const int32_t kx0 = std::max(quad.key.x0, 0), ky0 = std::max(quad.key.y0, 0);
                const int32_t kx1 = std::min(quad.key.x1, alpha->width()), ky1 = std::min(quad.key.y1, alpha->height());
                if (kx1 > kx0 && ky1 > ky0) {
                    const graphics::TexelAlpha::Box shown = alpha->visible(kx0, ky0, kx1, ky1);
                    const double all = double(kx1 - kx0) * double(ky1 - ky0);
                    const double seen = shown.empty() ? 0.0 : double(shown.x1 - shown.x0) * double(shown.y1 - shown.y0);
                    // Clear texels inside the visible box are not counted, so this is a lower
                    // bound. A 64 x 64 picture with a visible box of 32 x 32 gives 1 - 1024 / 4096
                    // = 0.75.
                    quad.clearShare = 1 - seen / all;
                }
            }
            uint64_t h = 1469598103934665603ull ^ reinterpret_cast<uintptr_t>(run.texture);
            // Position, colour and texture coordinates all go in, so a quad that moved or faded
            // counts as changed.
            for (int i = 0; i < 20; ++i) {
                uint32_t bits;
                std::memcpy(&bits, v + i, sizeof bits);
                h = (h ^ bits) * 1099511628211ull;
            }
            // The projection's scale and offset go in as well: a moved camera shifts the pixels
            // though the vertices stay the same.
            const double ma[4] = {a[math::Matrix4::M00], a[math::Matrix4::M03], a[math::Matrix4::M11], a[math::Matrix4::M13]};
            for (double m : ma) {
                uint64_t bits;
                std::memcpy(&bits, &m, sizeof bits);
                h = (h ^ bits) * 1099511628211ull;
            }
            quad.hash = h;
            quads_.push_back(quad);
        }
    }

    static inline FrameBreakdown* active_ = nullptr;
    int32_t width_, height_;
    int frames_ = 0;
    std::vector<Quad> quads_;
    std::unordered_set<uint64_t> previous_;
    // Grows from construction on and is not reset between frames; print() turns it into averages.
    std::map<Key, Total> totals_;
};

}  // namespace ruv::bench
