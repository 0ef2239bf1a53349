/*
 * Gathers asset entries into one list per type and derives grouped and sorted views from them on
 * request. Each add builds a text key and passes through keep, which refuses a key already
 * claimed, so the views can rely on distinct entries. The registry runs its describers in
 * registration order against a single manifest, so duplicates are caught across describers too.
 */
#include "app/manifest/AssetManifest.h"

#include <algorithm>
#include <stdexcept>

namespace velmoria::manifest {

namespace {
std::string homeName(AssetHome home) { return home == AssetHome::Internal ? "internal:" : "pack:"; }
}  // namespace

template <class Entry>
void AssetManifest::keep(std::vector<Entry>& list, const std::string& key, Entry entry) {
    // Counts the claim before storing, so a duplicate throws with the list unchanged.
    if (++claimed_[key] > 1) throw std::invalid_argument("asset described twice: " + key);
    list.push_back(std::move(entry));
}

template <class Entry>
void AssetManifest::keepFile(std::vector<Entry>& list, Entry entry) {
    // The key is built before the entry is moved from. Textures, sounds and data files share this
    // key space, while the same path may exist once in each home.
    const std::string key = "file:" + homeName(entry.home) + entry.path;
    keep(list, key, std::move(entry));
}

void AssetManifest::add(AtlasRegionEntry entry) {
    if (entry.width <= 0 || entry.height <= 0) throw std::invalid_argument("empty region: " + entry.name);
    // A region with several frames claims its name once.
    const std::string key = "region:" + entry.atlas + "#" + entry.name;
    keep(regions_, key, std::move(entry));
}

void AssetManifest::add(TextureEntry entry) { keepFile(textures_, std::move(entry)); }

void AssetManifest::add(SoundEntry entry) { keepFile(sounds_, std::move(entry)); }

void AssetManifest::add(TextKeyEntry entry) {
    const std::string key = "text:" + entry.bundle + "#" + entry.key;
    keep(texts_, key, std::move(entry));
}

void AssetManifest::add(DataFileEntry entry) { keepFile(dataFiles_, std::move(entry)); }

void AssetManifest::add(FontEntry entry) {
    // Fonts have no home field and count as internal, so "font/a" claims
    // "file:internal:font/a.fnt".
    const std::string key = "file:" + homeName(AssetHome::Internal) + entry.base + ".fnt";
    keep(fonts_, key, std::move(entry));
}

// The pointers refer into regions_, so a later add of a region may invalidate them, and they must
// not outlive the manifest.
std::map<std::string, std::vector<const AtlasRegionEntry*>> AssetManifest::atlases() const {
    std::map<std::string, std::vector<const AtlasRegionEntry*>> out;
    for (const auto& r : regions_) out[r.atlas].push_back(&r);
    for (auto& [_, list] : out)
        std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

std::map<std::string, std::vector<const TextKeyEntry*>> AssetManifest::bundles() const {
    std::map<std::string, std::vector<const TextKeyEntry*>> out;
    for (const auto& t : texts_) out[t.bundle].push_back(&t);
    for (auto& [_, list] : out)
        std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->key < b->key; });
    return out;
}

std::vector<std::string> AssetManifest::files(AssetHome home) const {
    std::vector<std::string> out;
    for (const auto& t : textures_)
        if (t.home == home) out.push_back(t.path);
    for (const auto& s : sounds_)
        if (s.home == home) out.push_back(s.path);
    for (const auto& d : dataFiles_)
        if (d.home == home) out.push_back(d.path);
    // Listed for either home without any entry.
    out.push_back(CREDITS_FILE);
    if (home == AssetHome::Internal) {
        for (const auto& f : fonts_) {
            out.push_back(f.base + ".fnt");
            out.push_back(f.base + ".png");
        }
        // Bundle "text/a" yields "text/a_cs.properties", then sk and de.
        for (const auto& [bundle, _] : bundles())
            for (const char* ll : LANGUAGES) out.push_back(bundle + "_" + ll + ".properties");
    } else {
        for (const auto& [atlas, _] : atlases()) out.push_back(atlas);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void ManifestRegistry::add(std::string name, Describe describe) {
    describers_.emplace_back(std::move(name), describe);
}

// Starts from an empty manifest on each call; an exception from a describer ends the collection.
AssetManifest ManifestRegistry::collect() const {
    AssetManifest manifest;
    for (const auto& [_, describe] : describers_) describe(manifest);
    return manifest;
}

}  // namespace velmoria::manifest
