#pragma once
// Writes the sample assets that the manifests describe: the application bundle
// (fonts, texts, interface sounds and textures, keystore placeholder, bundled packs)
// and one pack per language. Everything is a pure function of the manifests, the
// system font and the sound tools' versions: two runs give the same bytes.

#include "app/manifest/AssetManifest.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ruv::graphics {
class Pixmap;
}

namespace velmoria::assetgen {

// Relative path to file bytes.
using Tree = std::map<std::string, std::string>;

struct Options {
    std::filesystem::path out;        // the bundle is written to out/bundle
    std::filesystem::path soundCache;  // empty: no cache
    bool sounds = true;                // false: tiny silent placeholders (fixtures)
    std::vector<std::string> languages{manifest::LANGUAGES.begin(), manifest::LANGUAGES.end()};
    // Where the last run's textures, atlases and fonts are kept for the next, by recipe
    // (Reuse.h), and the digest of the code that makes them: either empty, each is made.
    std::filesystem::path reuse;
    std::string code;
};

struct Result {
    std::map<std::string, std::string> checksums;  // language -> folder checksum of the unpacked pack
    std::map<std::string, std::filesystem::path> packs;
    int32_t glyphs = 0;  // per font
    int32_t soundsMade = 0, soundsCached = 0;
    int32_t picturesMade = 0, picturesCached = 0;  // outside pictures rendered, read from the cache
    int32_t reused = 0, remade = 0;                   // textures, atlases and fonts kept from the last run, made anew
};

Result generate(const manifest::AssetManifest& manifest, const Options& options);

// "sk:<C>,cs:<C>,de:<C>" for the given checksums (the build setting's order).
std::string assetsChecksumSetting(const std::map<std::string, std::string>& checksums);

// --- the pieces, for tests and benchmarks ---

// RGBA8888 only. With a cache folder the encoding is kept there under the pixels'
// checksum; a kept encoding that does not decode to the pixels is refused (damagedCacheEntry).
std::string encodePng(const ruv::graphics::Pixmap& pixmap, const std::filesystem::path& cache = {});

// Packs the regions of one atlas: the .atlas text and its pages, paths relative to
// the atlas' folder's parent as the atlas names them. Outside pictures are cached in
// pictureCache (empty: no cache).
Tree packAtlas(const std::string& atlasPath, const std::vector<const manifest::AtlasRegionEntry*>& regions,
               const std::filesystem::path& pictureCache = {});

// A region's or texture's picture: its painter's, then its source's layers over it.
// Throws, naming the entry (and frame, 0 and up), when it has neither, or when a layer
// or the whole shows nothing.
void paintEntry(ruv::graphics::Pixmap& pixmap, const manifest::Painter& painter, const manifest::PictureSource& source,
                const std::string& name, int32_t frame, const std::optional<manifest::Insets>& splits,
                const std::filesystem::path& pictureCache);

// The credits file of the bundle and the packs: every outside picture the manifest uses.
std::string makeCredits(const manifest::AssetManifest& manifest);

// The distance-field font of one weight: base.fnt and base.png.
Tree makeFont(const manifest::FontEntry& font, int32_t* glyphCount = nullptr);
// The code points every font holds.
std::vector<uint32_t> fontCodePoints();
std::filesystem::path systemFontFile(bool bold);

// The bundle's .properties files, one per language.
Tree makeTexts(const std::string& bundle, const std::vector<const manifest::TextKeyEntry*>& keys);

// A stored/deflated ZIP with sorted names, fixed times, no extra fields and no folder
// entries; sizes and CRC in the local headers.
std::string makeZip(const Tree& files);

void writeTree(const Tree& tree, const std::filesystem::path& root);
// Throws, naming the file, when any byte does not reach it (checked as it closes).
void writeFile(const std::filesystem::path& file, const std::string& bytes);
// A cache entry: written beside its place and renamed into it, so that a parallel run
// never reads half of one.
void writeCacheEntry(const std::filesystem::path& entry, const std::string& bytes);
// The refusal of a cache entry that is not what its name promises: it is set aside
// (<entry>.damaged), so the next run makes it anew; the text says so.
std::string damagedCacheEntry(const std::filesystem::path& entry, const std::string& why);
std::string readFile(const std::filesystem::path& file);

// One sound as MP3 bytes: speech through espeak-ng, instruments and music through
// FluidSynth and the General MIDI sound font, effects through sox (synthesis and
// recordings), encoded by lame; cached by a hash of the tools' and packages' versions,
// the recipe and the text, each kept sound with the digest of its bytes: one that does
// not match it is refused (damagedCacheEntry). Every refusal names the entry.
struct SoundJob {
    manifest::SoundEntry entry;
    std::string language;
};
std::string makeSound(const SoundJob& job, const std::filesystem::path& cache, bool* cached = nullptr);
std::string soundToolVersions();

}  // namespace velmoria::assetgen
