#pragma once
// Pictures from their sources: outside pictures (colour emoji through FreeType, SVG
// through librsvg, PNG through cairo), cached by the packages' versions, and the
// drawing kit, composed with cairo.

#include "app/manifest/AssetManifest.h"

#include <cairo.h>

#include <atomic>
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

// The installed version of a Debian package ("" when it is not installed).
std::string packageVersion(const std::string& package);

// The credits' lines: one per outside picture and per source of sounds, sorted, with
// its package, file, code point or sound, and licence.
std::vector<std::string> creditLines(const manifest::AssetManifest& manifest);
// The sounds' share of them: the sound font and its player, the voices, sox, and each
// recording used (Sounds.cpp).
std::vector<std::string> soundCreditLines(const manifest::AssetManifest& manifest);

}  // namespace velmoria::assetgen
