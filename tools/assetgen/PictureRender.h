#pragma once
// Pictures from their sources: outside pictures (colour emoji through FreeType, SVG
// through librsvg, PNG through cairo), cached by the bytes they come from, and the
// drawing kit, composed with cairo.

#include "app/manifest/AssetManifest.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ruv::graphics {
class Pixmap;
}

namespace velmoria::assetgen {

struct PictureCounts {
    std::atomic<int32_t> made{0}, cached{0};
};

// Every outside picture rendered or read from the cache since the program started.
PictureCounts& pictureCounts();

// A pixel a child sees: at least an eighth opaque. A picture, and each layer of it in
// its box, shows at least a hundredth of its pixels so (three at the least): the
// faintest of the pack's pictures, a smoke or a shadow, shows a few hundredths.
inline constexpr uint32_t VISIBLE_ALPHA = 32;
inline int64_t visibleFloor(int64_t area) { return std::max<int64_t>(3, area / 100); }
// Why a picture or layer of w x h with `visible` such pixels is refused ("" when it is not).
std::string tooLittleShows(int64_t visible, int32_t w, int32_t h);

// Paints the source over the pixmap's whole size (RGBA8888, straight alpha). Outside
// pictures are read from and written to the cache folder (empty: no cache).
void renderPicture(ruv::graphics::Pixmap& pixmap, const manifest::PictureSource& source,
                   const std::optional<manifest::Insets>& splits, const std::filesystem::path& cache,
                   PictureCounts* counts = &pictureCounts());

// The source's clean edge over a painted pixmap (RGBA8888, straight alpha): hard alpha
// and a rim along it. Nothing when the edge's threshold is 0.
void hardenEdge(ruv::graphics::Pixmap& pixmap, const manifest::CleanEdge& edge);

// One drawing of the kit into the current cairo target, filling 0,0 .. w,h (kit/).
void drawShape(cairo_t* cr, const manifest::Layer& layer, double w, double h,
               const std::optional<manifest::Insets>& splits);
// The shape's name as manifest::Shape spells it ("Panel").
const char* shapeName(manifest::Shape shape);

// The credits' lines: one per outside picture and per source of sounds, sorted, with
// its package, file, code point or sound, and licence.
std::vector<std::string> creditLines(const manifest::AssetManifest& manifest);
// The sounds' share of them: the sound font and its player, the voices, sox, and each
// recording used (Sounds.cpp).
std::vector<std::string> soundCreditLines(const manifest::AssetManifest& manifest);

}  // namespace velmoria::assetgen
