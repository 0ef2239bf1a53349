// Texts, the deterministic ZIP writer and the whole generation: bundle tree, one
// pack per language, each named by the checksum of what it unpacks to.
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/PictureRender.h"
#include "tools/assetgen/Reuse.h"

#include "app/loader/Checksum.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "engine/graphics/Pixmap.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <unistd.h>

namespace velmoria::assetgen {

namespace fs = std::filesystem;
using manifest::AssetHome;

namespace {

// Escapes what .properties would read otherwise (UTF-8 stays as it is).
std::string escapeProperty(const std::string& s, bool key) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if ((key && (c == '=' || c == ':' || c == ' ')) || (i == 0 && (c == ' ' || c == '#' || c == '!'))) {
            out += '\\';
            out += c;
        } else out += c;
    }
    return out;
}

// Low byte first, as ZIP wants its numbers; bits above the sixteenth are dropped. 0x0800 goes out
// as 00 08.
void put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 255);
    s += static_cast<char>(v >> 8 & 255);
}
// Two little-endian halves, low one first: 0x04034b50 comes out as 50 4b 03 04, the "PK" that
// opens a ZIP record.
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// Negative window bits ask zlib for a bare deflate stream, without its own header and Adler-32
// trailer: a ZIP entry holds just that, and its CRC stands in the entry's header.
std::string deflateRaw(const std::string& in) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
    // deflateBound gives room for the worst case, so one call with Z_FINISH can take the whole
    // input; an answer other than Z_STREAM_END is therefore an error and not a request for more
    // room.
    std::string out(deflateBound(&z, static_cast<uLong>(in.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    // Before the check, so that zlib's state is released on the failing path too.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

// These formats hardly shrink a second time, so makeZip stores them as they are. The comparison
// heeds case: "a.PNG" would be deflated.
bool alreadyCompressed(const std::string& name) {
    auto ends = [&](const char* s) {
        std::string e(s);
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".png") || ends(".mp3");
}

}  // namespace

// One file per language, the keys in the order given. The wording is picked by the language's
// position, so each entry's wordings must follow the order of manifest::LANGUAGES. Without keys
// the files are still made, empty.
Tree makeTexts(const std::string& bundle, const std::vector<const manifest::TextKeyEntry*>& keys) {
    Tree tree;
    for (size_t l = 0; l < manifest::LANGUAGES.size(); ++l) {
        std::string text;
        for (const auto* k : keys) text += escapeProperty(k->key, true) + "=" + escapeProperty(k->wording[l], false) + "\n";
        tree[bundle + "_" + manifest::LANGUAGES[l] + ".properties"] = text;
    }
    return tree;
}

// Local records go straight into the archive while the matching central records gather in a second
// string, appended at the end. Sorted names, a fixed date and fixed attributes leave nothing of
// the clock or the disk in the bytes. An empty tree gives the 22 bytes of the end record alone.
std::string makeZip(const Tree& files) {
    // The year counts from 1980 in the bits from 9 up, the month starts at bit 5 and the day at
    // bit 0: 0 + 32 + 1 = 33. A zero date would name month 0 and day 0, which do not exist.
    constexpr uint32_t DOS_DATE = (0u << 9) | (1u << 5) | 1u;  // 1980-01-01
    constexpr uint32_t DOS_TIME = 0;
    std::string zip, central;
    uint32_t count = 0;
    for (const auto& [name, bytes] : files) {  // std::map: sorted names
        if (name.empty() || name.back() == '/' || name[0] == '.' || name.find("/.") != std::string::npos)
            throw std::invalid_argument("no folder or hidden entries in a pack: " + name);
        // Taken over the unpacked bytes, whichever method is used: a reader checks it after
        // inflating.
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
        const bool store = alreadyCompressed(name);
        const std::string data = store ? bytes : deflateRaw(bytes);
        const uint32_t method = store ? 0 : 8;
        const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // Bit 11 tells the reader that the name is UTF-8; without it a name beyond ASCII may be
        // read in an old DOS code page.
        const uint32_t flags = ascii ? 0 : 0x0800;
        // Must be read before the local header is appended: the central record points at that
        // header's first byte, 0 for the first file.
        const uint32_t offset = static_cast<uint32_t>(zip.size());
        // From "version needed" to the extra field's length, local and central alike.
        auto common = [&](std::string& s) {
            // Version 2.0 of the format, the first that knows deflate.
            put16(s, 20);
            put16(s, flags);
            put16(s, method);
            put16(s, DOS_TIME);
            put16(s, DOS_DATE);
            put32(s, crc);
            put32(s, static_cast<uint32_t>(data.size()));
            put32(s, static_cast<uint32_t>(bytes.size()));
            put16(s, static_cast<uint32_t>(name.size()));
            put16(s, 0);  // no extra field
        };
        put32(zip, 0x04034b50);
        common(zip);
        zip += name;
        zip += data;

        put32(central, 0x02014b50);
        put16(central, 20);  // made by
        common(central);
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        put32(central, 0);  // external attributes
        put32(central, offset);
        central += name;
        ++count;
    }
    // Measured before the central directory joins the archive, for the end record has to say where
    // it starts.
    const uint32_t centralOffset = static_cast<uint32_t>(zip.size());
    zip += central;
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    // Once for the entries on this disk and once for the whole archive; with a single disk they
    // are equal.
    put16(zip, count);
    put16(zip, count);
    put32(zip, static_cast<uint32_t>(central.size()));
    put32(zip, centralOffset);
    put16(zip, 0);
    return zip;
}

// Replaces a file already there and makes the folders above it. A failed open or write stays in
// the stream's state, so the one test after closing catches these as well.
void writeFile(const fs::path& file, const std::string& bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short file stays in the stream's buffer until it closes: only then does a full
    // disk answer.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The bytes go to a neighbour in the same folder, which is then renamed over the entry, so a
// reader meets a whole entry or none. The process id keeps two generators apart and the serial two
// threads of one: "a.png" is first written as "a.png.4711.0.part".
void writeCacheEntry(const fs::path& entry, const std::string& bytes) {
    static std::atomic<int> serial{0};
    fs::create_directories(entry.parent_path());
    fs::path part = entry;
    part += "." + std::to_string(getpid()) + "." + std::to_string(serial++) + ".part";
    writeFile(part, bytes);
    fs::rename(part, entry);
}

// Throws nothing for a failed rename, but words the message accordingly; the caller throws it, as
// encodePng does. Once the entry is out of the way, the next lookup misses and the entry is made
// anew.
std::string damagedCacheEntry(const fs::path& entry, const std::string& why) {
    fs::path aside = entry;
    aside += ".damaged";
    std::error_code error;
    fs::rename(entry, aside, error);
    return "the cache entry " + entry.string() + " is damaged (" + why + ")" +
           (error ? std::string("; remove it") : "; set aside as " + aside.filename().string() + ", the next run makes it anew");
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream s;
    // With an empty file this sets the string stream's fail bit, yet the result is still the empty
    // string, so emptiness is no error here.
    s << in.rdbuf();
    return s.str();
}

// Names are taken relative to the root, their folders made on the way. Files already under the
// root but absent from the tree stay, which is why generate clears its folder first.
void writeTree(const Tree& tree, const fs::path& root) {
    for (const auto& [name, bytes] : tree) writeFile(root / name, bytes);
}

std::string assetsChecksumSetting(const std::map<std::string, std::string>& checksums) {
    std::string out;
    // The order is this list's, not the map's, which would put cs first: checksums for cs and sk
    // give "sk:...,cs:...". A language without a checksum is passed over, and one outside the list
    // does not appear.
    for (const char* ll : {"sk", "cs", "de"}) {
        auto it = checksums.find(ll);
        if (it == checksums.end()) continue;
        if (!out.empty()) out += ",";
        out += std::string(ll) + ":" + it->second;
    }
    return out;
}

namespace {

// Silent placeholder MP3 frames are not worth faking: fixtures without sounds carry
// a short marker the audit never decodes.
std::string placeholderSound(const manifest::SoundEntry& e) { return "sample sound " + e.path + "\n"; }

// job(i) for every i below n, on up to four threads: the jobs share nothing, and the
// build waits on the generator before it links any test program.
template <class Job>
void inParallel(size_t n, const Job& job) {
    // hardware_concurrency may answer 0, which the clamp lifts to 1; with n = 0 there are no
    // workers and the loop below starts nothing. Calls can nest: each language's pack job opens
    // another such round for its sounds.
    const size_t workers = std::min(n, std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4));
    // A future from std::async waits for its thread when destroyed. Should get() throw below, the
    // other threads still end before the variables they refer to are gone.
    std::vector<std::future<void>> running;
    for (size_t w = 0; w < workers; ++w)
        running.push_back(std::async(std::launch::async, [&, w] {
            // Fixed strides need no shared counter: with 10 jobs and 4 workers, worker 1 takes 1,
            // 5 and 9. A job that throws ends its own worker's stride; the others run on, and
            // get() hands the exception to the caller.
            for (size_t i = w; i < n; i += workers) job(i);
        }));
    for (auto& r : running) r.get();
}

Tree languagePart(const manifest::AssetManifest& m, AssetHome home, const std::string& language, const Options& options,
                  Result& result) {
    std::vector<SoundJob> jobs;
    for (const auto& s : m.sounds())
        if (s.home == home) jobs.push_back({s, language});
    std::vector<std::string> made(jobs.size());
    // Ints and not bools: vector<bool> packs neighbours into one word, and threads writing
    // adjacent flags would race.
    std::vector<int> cached(jobs.size());
    inParallel(jobs.size(), [&](size_t i) {
        bool hit = false;
        made[i] = options.sounds ? makeSound(jobs[i], options.soundCache, &hit) : placeholderSound(jobs[i].entry);
        cached[i] = hit;
    });
    Tree tree;
    // Back on the calling thread, so the plain counters in the result need no lock. Placeholders
    // count as neither made nor cached.
    for (size_t i = 0; i < jobs.size(); ++i) {
        tree[jobs[i].entry.path] = made[i];
        if (options.sounds) (cached[i] ? result.soundsCached : result.soundsMade)++;
    }
    return tree;
}

// A texture, atlas or font the last run made from the same recipe, else made now and kept.
template <class Make>
Tree reuseOrMake(ReuseStore& store, const std::string& recipe, std::atomic<int32_t>& reused, std::atomic<int32_t>& remade,
                 const Make& make) {
    // Picture and atlas jobs come here from several threads at once, hence the atomic counters.
    if (auto kept = store.find(recipe)) {
        ++reused;
        return std::move(*kept);
    }
    // When making throws, nothing is kept or counted, so no half-made tree enters the store.
    Tree made = make();
    store.keep(recipe, made);
    ++remade;
    return made;
}

Tree pictures(const manifest::AssetManifest& m, AssetHome home, const fs::path& pictureCache, ReuseStore& store,
              std::atomic<int32_t>& reused, std::atomic<int32_t>& remade) {
    std::vector<const manifest::TextureEntry*> textures;
    for (const auto& t : m.textures())
        if (t.home == home) textures.push_back(&t);
    std::vector<Tree> made(textures.size());
    inParallel(textures.size(), [&](size_t i) {
        const manifest::TextureEntry& t = *textures[i];
        const std::string recipe = store.enabled() ? textureRecipe(t) : std::string();
        made[i] = reuseOrMake(store, recipe, reused, remade, [&] {
            auto pixmap = ruv::make<ruv::graphics::Pixmap>(t.width, t.height, ruv::graphics::Pixmap::Format::RGBA8888);
            paintEntry(*pixmap, t.painter, t.source, t.path.substr(0, t.path.find('.')), -1, t.splits,
                       pictureCache);
            Tree tree;
            try {
                tree[t.path] = encodePng(*pixmap, pictureCache);
            } catch (const std::exception& e) {
                // paintEntry puts the name into its own errors, encodePng does not: the path is
                // added here.
                throw std::runtime_error(t.path + ": " + e.what());
            }
            return tree;
        });
    });
    Tree tree;
    // Merging keeps the entry already there, so of two textures with one path the earlier wins;
    // the assignments below overwrite instead.
    for (Tree& t : made) tree.merge(t);
    for (const auto& d : m.dataFiles())
        if (d.home == home) tree[d.path] = d.content;
    tree[manifest::CREDITS_FILE] = makeCredits(m);
    return tree;
}

}  // namespace

Result generate(const manifest::AssetManifest& m, const Options& options) {
    Result result;
    // These counters run for the whole program, so this run's share is the difference taken at the
    // end.
    const int32_t madeBefore = pictureCounts().made, cachedBefore = pictureCounts().cached;
    // The tree is made beside the last one and swapped in whole at the end: what reads
    // the last tree meanwhile (a walk or test running from this build) never meets it
    // half-made, and a run that fails leaves it as it was.
    const fs::path bundle = options.out / "bundle";
    const fs::path building = options.out / "bundle.new";
    const fs::path work = options.out / "work";
    // Leftovers of a run that broke off would otherwise be shipped with the new tree.
    fs::remove_all(building);
    fs::remove_all(work);

    // The application bundle.
    // Rendered outside pictures live beside the sounds.
    const fs::path pictureCache = options.soundCache.empty() ? fs::path() : options.soundCache / "pictures";
    ReuseStore store(options.code.empty() ? fs::path() : options.reuse, options.code);
    std::atomic<int32_t> reused{0}, remade{0};
    Tree internal = pictures(m, AssetHome::Internal, pictureCache, store, reused, remade);
    for (const auto& f : m.fonts()) {
        const std::string recipe = store.enabled() ? fontRecipe(f) : std::string();
        // Fonts are made one after another on this thread, with no picture job running, so a risen
        // counter can only mean that this font was kept. makeFont did not run then, and the glyph
        // count has to be set here.
        const int32_t keptBefore = reused;
        internal.merge(reuseOrMake(store, recipe, reused, remade, [&] { return makeFont(f, &result.glyphs); }));
        // A kept font holds a glyph for every code point, as one made now does.
        if (reused > keptBefore) result.glyphs = static_cast<int32_t>(fontCodePoints().size());
    }
    for (const auto& [name, keys] : m.bundles()) internal.merge(makeTexts(name, keys));
    // The application itself carries its sounds in the first language only.
    internal.merge(languagePart(m, AssetHome::Internal, manifest::LANGUAGES[0], options, result));

    // What every pack shares, then each language's own sounds.
    Tree common = pictures(m, AssetHome::Pack, pictureCache, store, reused, remade);
    // This local copy outlives the jobs, so pointers to its nodes stay good; the vector gives them
    // the index that inParallel works by.
    const auto atlasMap = m.atlases();
    std::vector<const decltype(atlasMap)::value_type*> atlases;
    for (const auto& entry : atlasMap) atlases.push_back(&entry);
    std::vector<Tree> packed(atlases.size());
    inParallel(atlases.size(), [&](size_t i) {
        const auto& [path, regions] = *atlases[i];
        const std::string recipe = store.enabled() ? atlasRecipe(path, regions) : std::string();
        packed[i] = reuseOrMake(store, recipe, reused, remade, [&] { return packAtlas(path, regions, pictureCache); });
    });
    for (Tree& t : packed) common.merge(t);

    // Each language's pack, side by side; their results join in the languages' order.
    std::vector<Result> parts(options.languages.size());
    inParallel(options.languages.size(), [&](size_t l) {
        const std::string& ll = options.languages[l];
        // Each job writes to its own part, so the languages share no counter or map. The folder
        // and file names in work come from the language code, so a code must not be listed twice.
        Result& part = parts[l];
        // A copy, because merging changes the pack while the other languages read the common tree.
        Tree pack = common;
        pack.merge(languagePart(m, AssetHome::Pack, ll, options, part));
        const std::string zip = makeZip(pack);
        // The checksum is taken the way the application takes it: the product's unzip
        // into a folder of its own, then the folder checksum.
        const fs::path unpacked = work / ("unpacked-" + ll);
        const fs::path tmpZip = work / (ll + ".zip");
        writeFile(tmpZip, zip);
        loader::VelmoriaAssetsUtil::unzip(tmpZip, unpacked);
        const std::string checksum = loader::Checksum::getMd5OfDir(unpacked).toUtf8();
        fs::remove_all(unpacked);
        fs::remove(tmpZip);
        const fs::path packFile = fs::path("download") / (ll + "_" + checksum + ".zip");
        writeFile(building / packFile, zip);
        // This is the MD5 of the zip's own bytes, whereas the checksum in both file names is that
        // of the unpacked folder; the two are not interchangeable.
        writeFile(building / "download" / (ll + "_" + checksum + ".checksum"), loader::Checksum::md5OfBytes(zip));
        part.checksums[ll] = checksum;
        // Names the place after the swap below: until the building folder is renamed, this path
        // does not lead to the new pack.
        part.packs[ll] = bundle / packFile;
    });
    for (const Result& part : parts) {
        result.soundsMade += part.soundsMade;
        result.soundsCached += part.soundsCached;
        result.checksums.insert(part.checksums.begin(), part.checksums.end());
        result.packs.insert(part.packs.begin(), part.packs.end());
    }
    // The internal tree holds at least the credits, so the building folder exists for the rename
    // even when no language was asked for.
    writeTree(internal, building);
    fs::remove_all(work);
    const fs::path last = options.out / "bundle.old";
    // A folder cannot be renamed onto one that has content, so the last bundle steps aside first,
    // and a leftover of that name has to go before it. On the first run there is no bundle to
    // move.
    fs::remove_all(last);
    if (fs::exists(bundle)) fs::rename(bundle, last);
    fs::rename(building, bundle);
    fs::remove_all(last);
    // Reached only when all of the above succeeded, so a failed run leaves the store unpruned.
    store.prune();
    result.reused = reused;
    result.remade = remade;
    result.picturesMade = pictureCounts().made - madeBefore;
    result.picturesCached = pictureCounts().cached - cachedBefore;
    return result;
}

}  // namespace velmoria::assetgen
