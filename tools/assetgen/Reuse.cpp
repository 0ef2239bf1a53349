// Recipes of the pictures and the store of what they made.
#include "tools/assetgen/Reuse.h"

#include "app/loader/Checksum.h"
#include "engine/backend_ios/core/Buffer.h"
#include "engine/graphics/Pixmap.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace velmoria::assetgen {

namespace fs = std::filesystem;
using manifest::Layer;
using manifest::PictureSource;

namespace {

// Bumped when a recipe's layout or the kept tree's form changes.
constexpr const char* REUSE_VERSION = "reuse-v1\n";

// A file's size and time ("missing" when there is none).
std::string stamp(const fs::path& file) {
    // The error_code overloads do not throw, so a file that cannot be read also counts as
    // "missing" and its recipe is still written.
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) return "missing";
    const auto time = fs::last_write_time(file, error);
    if (error) return "missing";
    return std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
}

// Fields in a fixed order, each of a fixed width or with its length ahead: no two
// recipes write the same bytes.
class Recipe {
public:
    // Numbers go in as the machine holds them in memory, so floats are told apart by their bits:
    // 0.0 and -0.0 give different recipes.
    Recipe& operator<<(int32_t v) { return raw(&v, sizeof v); }
    Recipe& operator<<(uint32_t v) { return raw(&v, sizeof v); }
    Recipe& operator<<(float v) { return raw(&v, sizeof v); }
    Recipe& operator<<(bool v) { return *this << static_cast<int32_t>(v); }
    Recipe& operator<<(const std::string& s) {
        *this << static_cast<uint32_t>(s.size());
        // With the size ahead, "ab" then "c" (2 ab 1 c) cannot read the same as "a" then "bc" (1 a
        // 2 bc).
        bytes_ += s;
        return *this;
    }
    Recipe& operator<<(const manifest::Box& b) { return *this << b.x << b.y << b.w << b.h; }
    Recipe& operator<<(const std::optional<manifest::Insets>& i) {
        *this << i.has_value();
        // The flag already written keeps absent insets (one 0) apart from insets that are all zero
        // (a 1, then the four values).
        if (i) *this << i->left << i->right << i->top << i->bottom;
        return *this;
    }
    Recipe& operator<<(const std::optional<uint32_t>& c) {
        *this << c.has_value();
        if (c) *this << *c;
        return *this;
    }
    // A layer field the painting reads must be written here as well: left out, a change to it
    // would keep the recipe as it was, and find would return the old tree.
    Recipe& operator<<(const Layer& l) {
        *this << static_cast<int32_t>(l.kind) << l.emoji << l.file << l.package << static_cast<int32_t>(l.shape)
              << l.palette.base << l.palette.dark << l.palette.light << l.palette.accent << l.value << l.tint << l.grey
              << l.opacity << l.rotation << l.mirror << l.crop << l.place.box << static_cast<int32_t>(l.place.fit)
              << l.place.margin << l.place.anchorX << l.place.anchorY;
        // An outside picture is read from its package's file: a new version is a new file.
        if (!l.file.empty()) {
            *this << stamp(l.file);
        }
        return *this;
    }
    Recipe& operator<<(const PictureSource& s) {
        *this << static_cast<uint32_t>(s.layers.size());
        for (const Layer& l : s.layers) *this << l;
        return *this << s.edge.threshold << s.edge.rim << s.edge.rimColour << s.edge.band << s.edge.bandColour;
    }
    // What a painter leaves on a cleared picture of the entry's size (nothing without one).
    Recipe& painted(const manifest::Painter& painter, int32_t width, int32_t height) {
        *this << static_cast<bool>(painter);
        if (!painter) return *this;
        auto pixmap = ruv::make<ruv::graphics::Pixmap>(width, height, ruv::graphics::Pixmap::Format::RGBA8888);
        pixmap->setBlending(ruv::graphics::Pixmap::Blending::None);
        pixmap->setColor(0);
        pixmap->fill();
        // The painter runs whenever a recipe is built, even if the tree is then found. It has to
        // paint the same pixels each run, or the digest changes and the kept tree is missed.
        painter(*pixmap);
        const auto* pixels = static_cast<const char*>(pixmap->getPixels()->address());
        // Four bytes a pixel: a 64 x 32 picture has 8192 bytes hashed, and only their digest
        // enters the recipe.
        return *this << loader::Checksum::md5OfBytes(std::string_view(pixels, size_t(width) * size_t(height) * 4));
    }
    // Moves the bytes out, so a Recipe gives its result once and is not written to afterwards.
    std::string take() { return std::move(bytes_); }

private:
    // For plain numbers only: a struct's padding or a pointer could differ from run to run and
    // change the recipe for nothing.
    Recipe& raw(const void* p, size_t n) {
        bytes_.append(static_cast<const char*>(p), n);
        return *this;
    }
    std::string bytes_;
};

void put64(std::string& s, uint64_t v) {
    // Lowest byte first on any machine: 258 becomes 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) s += static_cast<char>(v >> (8 * i) & 255);
}
uint64_t get64(const std::string& s, size_t& at) {
    if (at + 8 > s.size()) throw std::runtime_error("cut short");
    uint64_t v = 0;
    // Without the unsigned char a byte of 128 or more could be sign-extended and set all the bits
    // above it.
    for (int i = 0; i < 8; ++i) v |= uint64_t(static_cast<unsigned char>(s[at + i])) << (8 * i);
    at += 8;
    return v;
}
std::string getBytes(const std::string& s, size_t& at) {
    const uint64_t n = get64(s, at);
    // Compared with what is left, not as at + n: a huge n from damaged bytes would wrap that sum
    // round and pass.
    if (n > s.size() - at) throw std::runtime_error("cut short");
    std::string out = s.substr(at, n);
    at += n;
    return out;
}

}  // namespace

std::string textureRecipe(const manifest::TextureEntry& t) {
    Recipe r;
    r << std::string("texture") << static_cast<int32_t>(t.home) << t.path << t.width << t.height << t.splits << t.colour
      << t.source;
    r.painted(t.painter, t.width, t.height);
    return r.take();
}

std::string atlasRecipe(const std::string& atlasPath, const std::vector<const manifest::AtlasRegionEntry*>& regions) {
    Recipe r;
    r << std::string("atlas") << atlasPath << static_cast<uint32_t>(regions.size());
    for (const auto* e : regions) {
        // Regions are written in the order given, so swapping two of them makes the atlas anew.
        r << e->atlas << e->name << e->width << e->height << e->frames << e->splits << e->pads << e->opaque << e->colour
          << e->source << static_cast<uint32_t>(e->frameSources.size());
        for (const PictureSource& f : e->frameSources) r << f;
        r.painted(e->painter, e->width, e->height);
    }
    return r.take();
}

std::string fontRecipe(const manifest::FontEntry& font) {
    Recipe r;
    r << std::string("font") << font.base << font.bold << font.size;
    // The code points have no count ahead because nothing follows them; a field added after them
    // would need one.
    for (uint32_t cp : fontCodePoints()) r << cp;
    return r.take();
}

std::string codeDigest(const std::vector<fs::path>& files) {
    std::string all = REUSE_VERSION;
    // Path and order count too: the same files listed differently give another digest, and no tree
    // kept before is found.
    for (const fs::path& f : files) all += f.string() + "=" + loader::Checksum::md5OfFileUtf8(f) + "\n";
    // The libraries mapped into this process (cairo, librsvg, FreeType, zlib, ...).
    std::ifstream maps("/proc/self/maps");
    // A library is mapped in several pieces, each a line of its own. The set names it once and
    // sorts the names, so the order of mapping does not matter.
    std::set<std::string> libraries;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        // Cutting at the first slash drops the addresses ahead of the path, which change from run
        // to run.
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) libraries.insert(line.substr(slash));
    }
    for (const std::string& l : libraries) {
        all += l + "=" + stamp(l) + "\n";
    }
    return loader::Checksum::md5OfBytes(all);
}

std::string packTree(const Tree& tree) {
    std::string out;
    // One file "a" of 3 bytes packs into 28: 8 for the count, 8 + 1 for the name, 8 + 3 for the
    // bytes.
    put64(out, tree.size());
    for (const auto& [name, bytes] : tree) {
        put64(out, name.size());
        out += name;
        put64(out, bytes.size());
        out += bytes;
    }
    return out;
}

Tree unpackTree(const std::string& bytes) {
    Tree tree;
    size_t at = 0;
    const uint64_t n = get64(bytes, at);
    // A count that is too large needs no check of its own: get64 throws once the bytes run out.
    for (uint64_t i = 0; i < n; ++i) {
        // The name is read in its own statement because an assignment evaluates its right side
        // first: in one expression the file's bytes would be read where the name stands.
        std::string name = getBytes(bytes, at);
        tree[std::move(name)] = getBytes(bytes, at);
    }
    if (at != bytes.size()) throw std::runtime_error("bytes after the last file");
    return tree;
}

ReuseStore::ReuseStore(fs::path folder, std::string codeDigest) : folder_(std::move(folder)), code_(std::move(codeDigest)) {
    // Without a code digest an entry could not tell which code made it, so the store is turned
    // off: find returns nothing, keep and prune do nothing.
    if (code_.empty()) folder_.clear();
}

fs::path ReuseStore::entry(const std::string& recipe) const {
    // The code digest is part of the name, so changed code misses every older entry and leaves
    // them to prune.
    return folder_ / (loader::Checksum::md5OfBytes(code_ + recipe) + ".tree");
}

std::optional<Tree> ReuseStore::find(const std::string& recipe) {
    if (!enabled()) return std::nullopt;
    const fs::path file = entry(recipe);
    {
        std::lock_guard lock(mutex_);
        // Marked before the file is looked for, so a miss or a damaged entry counts as used too.
        // The lock ends here, and threads read and unpack side by side.
        used_.insert(file.filename().string());
    }
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    const std::string kept = readFile(file);
    // The digest of the bytes, then the bytes.
    const size_t cut = kept.find('\n');
    std::string why;
    if (cut == std::string::npos) why = "no digest";
    else if (loader::Checksum::md5OfBytes(std::string_view(kept).substr(cut + 1)) != kept.substr(0, cut))
        why = "its bytes do not match their digest";
    Tree tree;
    if (why.empty()) {
        try {
            // Bytes that match their digest can still fail to unpack; that is reported as the same
            // damage, with the file's name.
            tree = unpackTree(kept.substr(cut + 1));
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
    if (!why.empty()) throw std::runtime_error(damagedCacheEntry(file, why));
    std::lock_guard lock(mutex_);
    ++found_;
    return tree;
}

void ReuseStore::keep(const std::string& recipe, const Tree& tree) {
    if (!enabled()) return;
    const fs::path file = entry(recipe);
    const std::string bytes = packTree(tree);
    writeCacheEntry(file, loader::Checksum::md5OfBytes(bytes) + "\n" + bytes);
    std::lock_guard lock(mutex_);
    used_.insert(file.filename().string());
}

void ReuseStore::prune() {
    if (!enabled()) return;
    std::error_code error;
    // Run this after the last find and keep: an entry not asked for yet would be deleted. Files of
    // any other origin in the folder go too. A folder that cannot be opened gives an empty loop.
    for (const auto& f : fs::directory_iterator(folder_, error)) {
        const std::string name = f.path().filename().string();
        if (!used_.count(name)) fs::remove(f.path(), error);
    }
}

}  // namespace velmoria::assetgen
