/*
 * Turns a picture's alpha channel into two lists of runs per row, one of texels below 255 and one
 * of texels above 0, and answers rectangle queries from them without going back to the pixels. The
 * factories fill a fresh record row by row, work out its whole-picture bounds last and hand it out
 * as const. Queries clip the rectangle, then search each row for the first run that can touch it,
 * so runs must stay sorted and disjoint, and starts must hold one entry more than there are rows.
 */
#include "engine/graphics/glutils/TexelAlpha.h"

#include "engine/backend_ios/core/Buffer.h"
#include "engine/graphics/Pixmap.h"

#include <algorithm>
#include <atomic>

namespace ruv::graphics {

namespace {

// Atomic, so records made on different threads at once still get different numbers; the first is
// 1.
uint64_t nextSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

}  // namespace

TexelAlpha::TexelAlpha(int32_t width, int32_t height)
    : width_(std::max(0, width)), height_(std::max(0, height)), serial_(nextSerial()) {}

std::shared_ptr<const TexelAlpha> TexelAlpha::opaque(int32_t width, int32_t height) {
    auto record = std::make_shared<TexelAlpha>(width, height);
    // Height + 1 zeros give each row an empty range of translucent runs.
    record->translucent_.starts.assign(size_t(record->height_) + 1, 0);
    record->shown_.starts.reserve(size_t(record->height_) + 1);
    record->shown_.starts.push_back(0);
    for (int32_t y = 0; y < record->height_; ++y) {
        if (record->width_ > 0) record->shown_.add(0, record->width_);
        record->shown_.starts.push_back(uint32_t(record->shown_.runs.size()));
    }
    record->shownBounds_ = record->visible(0, 0, record->width_, record->height_);
    return record;
}

// One pass per row with up to two open runs, -1 meaning none is open. Alphas 255, 128, 0, 0, 255
// give the translucent run [1, 4) and the shown runs [0, 2) and [4, 5).
std::shared_ptr<const TexelAlpha> TexelAlpha::of(const uint8_t* alpha, int32_t width, int32_t height, int32_t step,
                                                 int32_t stride) {
    auto record = std::make_shared<TexelAlpha>(width, height);
    Runs& translucent = record->translucent_;
    Runs& shown = record->shown_;
    translucent.starts.reserve(size_t(record->height_) + 1);
    shown.starts.reserve(size_t(record->height_) + 1);
    translucent.starts.push_back(0);
    shown.starts.push_back(0);
    for (int32_t y = 0; y < record->height_; ++y) {
        const uint8_t* row = alpha + ptrdiff_t(y) * stride;
        int32_t translucentFrom = -1, shownFrom = -1;
        for (int32_t x = 0; x < record->width_; ++x) {
            const uint8_t a = row[ptrdiff_t(x) * step];
            if (a != 255 && translucentFrom < 0) translucentFrom = x;
            if (a == 255 && translucentFrom >= 0) {
                translucent.add(translucentFrom, x);
                translucentFrom = -1;
            }
            if (a != 0 && shownFrom < 0) shownFrom = x;
            if (a == 0 && shownFrom >= 0) {
                shown.add(shownFrom, x);
                shownFrom = -1;
            }
        }
        // A run still open at the row's end is closed at the width, so none carries over into the
        // next row.
        if (translucentFrom >= 0) translucent.add(translucentFrom, record->width_);
        if (shownFrom >= 0) shown.add(shownFrom, record->width_);
        // Starts count ints, not pairs: a row with two runs moves the next start on by 4.
        translucent.starts.push_back(uint32_t(translucent.runs.size()));
        shown.starts.push_back(uint32_t(shown.runs.size()));
    }
    record->wholeOpaque_ = translucent.runs.empty();
    // visible() reads the shown runs, so this has to wait until the start of each row is in place.
    record->shownBounds_ = record->visible(0, 0, record->width_, record->height_);
    return record;
}

std::shared_ptr<const TexelAlpha> TexelAlpha::of(const Pixmap& pixmap) {
    const Ref<backend::Buffer>& buffer = pixmap.getPixels();
    if (!buffer || !buffer->address()) return nullptr;
    const auto* pixels = static_cast<const uint8_t*>(buffer->address());
    const int32_t width = pixmap.getWidth(), height = pixmap.getHeight();
    switch (pixmap.getFormat()) {
        case Pixmap::Format::RGB565:
        case Pixmap::Format::RGB888:
            return opaque(width, height);
        case Pixmap::Format::RGBA8888:
            // Alpha is the last of four bytes, and rows follow each other without padding.
            return of(pixels + 3, width, height, 4, width * 4);
        case Pixmap::Format::LuminanceAlpha:
            return of(pixels + 1, width, height, 2, width * 2);
        case Pixmap::Format::Alpha:
            return of(pixels, width, height, 1, width);
        default:
            return nullptr;
    }
}

// With runs [1, 4) and [6, 9) and x = 4, the first is passed over because its end is exclusive,
// and the second is returned. A result equal to rowEnd(y) is not a run and must not be read.
const int32_t* TexelAlpha::Runs::firstAfter(int32_t y, int32_t x) const {
    const int32_t* begin = runs.data() + starts[size_t(y)];
    const int32_t* end = rowEnd(y);
    // Pairs are sorted and disjoint: the first pair whose end lies after x.
    size_t lo = 0, hi = size_t(end - begin) / 2;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (begin[mid * 2 + 1] <= x)
            lo = mid + 1;
        else
            hi = mid;
    }
    return begin + lo * 2;
}

bool TexelAlpha::opaque(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    // A rectangle that is empty after clipping counts as opaque.
    if (wholeOpaque_ || x1 <= x0 || y1 <= y0) return true;
    for (int32_t y = y0; y < y1; ++y) {
        const int32_t* run = translucent_.firstAfter(y, x0);
        // The run ends after x0, so it overlaps the rectangle exactly when it starts before x1;
        // later runs start further right and need no look.
        if (run != translucent_.rowEnd(y) && run[0] < x1) return false;
    }
    return true;
}

TexelAlpha::Box TexelAlpha::visible(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    if (x1 <= x0 || y1 <= y0) return Box{};
    // Starts inside out, so the first row with a hit sets all four sides through min and max.
    // Without a hit the box still counts as empty at the end.
    Box box{x1, y1, x0, y0};
    for (int32_t y = y0; y < y1; ++y) {
        const int32_t* run = shown_.firstAfter(y, x0);
        const int32_t* end = shown_.rowEnd(y);
        if (run == end || run[0] >= x1) continue;
        box.x0 = std::min(box.x0, std::max(run[0], x0));
        // The last run starting before x1.
        const int32_t* last = run;
        while (last + 2 != end && last[2] < x1) last += 2;
        box.x1 = std::max(box.x1, std::min(last[1], x1));
        box.y0 = std::min(box.y0, y);
        box.y1 = std::max(box.y1, y + 1);
    }
    if (box.empty()) return Box{};
    return box;
}

}  // namespace ruv::graphics
