#pragma once
// What the last run made, kept for the next: a texture, an atlas or a font is made again
// only when its recipe changed. A recipe is every field of its entries the painting reads,
// the pixels each painter leaves on a cleared picture (a painter is code: it is run, not
// trusted) and the generator's code digest (the kit, the engine, the system libraries it
// loaded, the fonts).

#include "tools/assetgen/AssetGenerator.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmoria::assetgen {

// The recipe of a texture and of an atlas (its regions in the manifest's order).
std::string textureRecipe(const manifest::TextureEntry& texture);
std::string atlasRecipe(const std::string& atlasPath, const std::vector<const manifest::AtlasRegionEntry*>& regions);
// A font's: its entry and the code points it holds (the faces are code: codeDigest).
std::string fontRecipe(const manifest::FontEntry& font);

// The digest of the files given (their bytes) and of every shared library the process
// has loaded (path, size, time): the code a recipe does not name.
std::string codeDigest(const std::vector<std::filesystem::path>& files);

// Made trees by recipe in one folder (Options::reuse). A kept tree carries the digest of
// its bytes: one that does not match is refused (damagedCacheEntry). Safe to use from
// the generator's threads.
class ReuseStore {
public:
    ReuseStore(std::filesystem::path folder, std::string codeDigest);
    bool enabled() const { return !folder_.empty(); }
    std::optional<Tree> find(const std::string& recipe);
    void keep(const std::string& recipe, const Tree& tree);
    // Removes what this run neither found nor kept (what no entry makes any more).
    void prune();
    int32_t found() const { return found_; }

private:
    std::filesystem::path entry(const std::string& recipe) const;

    std::filesystem::path folder_;
    std::string code_;
    std::mutex mutex_;
    std::set<std::string> used_;
    int32_t found_ = 0;
};

// A tree as one byte string and back (names and sizes ahead of each file's bytes).
std::string packTree(const Tree& tree);
Tree unpackTree(const std::string& bytes);

}  // namespace velmoria::assetgen
