// Pictures: each entry's painter and source layers, PNG encoding, clean edges, and
// atlases through the engine's packer.
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/PictureRender.h"

#include "app/loader/Checksum.h"
#include "engine/backend_ios/core/Buffer.h"
#include "engine/g2d/PixmapPacker.h"
#include "engine/graphics/Pixmap.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>


namespace velmoria::assetgen {

using ruv::graphics::Pixmap;
using manifest::AtlasRegionEntry;
using manifest::Insets;

// 8-bit RGBA, one IDAT, every row with one filter, Up or None, whichever deflates
// smaller at zlib's level 9 (the pack's pictures: 8 % smaller than Up rows at level 6;
// Sub as a third choice gained 0.2 % more for half as much work again). The engine's
// writer filters every row with Paeth, and undoing Paeth was the costliest part of
// loading the pack's atlas pages (more than twice the time of Up rows): these two are
// the cheapest to undo. Flat art with runs of one colour often deflates best unfiltered.
namespace {

// Part of a cached PNG's key: a new encoder makes new entries.
constexpr const char* PNG_VERSION = "png-v3|";

enum class RowFilter : uint8_t { None = 0, Up = 2 };

std::string filteredRows(const uint8_t* pixels, size_t line, size_t height, RowFilter filter) {
    std::string rows(height * (line + 1), '\0');
    for (size_t y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<uint8_t*>(rows.data()) + y * (line + 1);
        const uint8_t* cur = pixels + y * line;
        out[0] = static_cast<uint8_t>(filter);
        if (filter == RowFilter::None || y == 0) {
            std::copy(cur, cur + line, out + 1);
        } else {
            const uint8_t* prev = cur - line;
            for (size_t i = 0; i < line; ++i) out[1 + i] = static_cast<uint8_t>(cur[i] - prev[i]);
        }
    }
    return rows;
}

std::string deflated(const std::string& rows) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("encodePng: deflateInit2 failed");
    std::string out(deflateBound(&z, static_cast<uLong>(rows.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rows.data()));
    z.avail_in = static_cast<uInt>(rows.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("encodePng: deflate failed");
    return out;
}

std::string pngOf(uint32_t width, uint32_t height, const std::string& idat) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto put32 = [](std::string& s, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    };
    auto chunk = [&](const char* type, const std::string& data) {
        put32(png, static_cast<uint32_t>(data.size()));
        const size_t typeAt = png.size();
        png += type;
        png += data;
        put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + typeAt),
                                               static_cast<uInt>(png.size() - typeAt))));
    };
    std::string header;
    put32(header, width);
    put32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // depth 8, RGBA, deflate, filters, no interlace
    chunk("IHDR", header);
    chunk("IDAT", idat);
    chunk("IEND", "");
    return png;
}

uint32_t get32be(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Why a cached PNG is not the encoding of these pixels ("" when it is): every chunk's
// CRC, the header's size and form, the IDAT's inflation (zlib checks its own Adler-32)
// and every row undone and compared with the pixels, and nothing after IEND.
std::string pngMismatch(const std::string& png, const uint8_t* pixels, uint32_t width, uint32_t height) {
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) return "no PNG signature";
    std::string idat;
    bool header = false, end = false;
    for (size_t at = 8; !end;) {
        if (at + 12 > png.size()) return "cut short after " + std::to_string(at) + " of " + std::to_string(png.size()) + " bytes";
        const uint32_t length = get32be(png, at);
        if (length > png.size() - at - 12) return "a chunk runs past the end of the file";
        const std::string type = png.substr(at + 4, 4);
        const auto crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), static_cast<uInt>(length + 4)));
        if (crc != get32be(png, at + 8 + length)) return "the CRC of its " + type + " chunk is wrong";
        const std::string data = png.substr(at + 8, length);
        if (type == "IHDR") {
            header = length == 13 && get32be(data, 0) == width && get32be(data, 4) == height &&
                     data.compare(8, 5, "\x08\x06\x00\x00\x00", 5) == 0;
            if (!header) return "its header is not that of " + std::to_string(width) + " x " + std::to_string(height) + " RGBA";
        } else if (type == "IDAT") {
            idat += data;
        } else if (type == "IEND") {
            end = true;
        }
        at += 12 + length;
        if (end && at != png.size()) return "bytes after its end";
    }
    if (!header) return "no header";
    const size_t line = size_t(width) * 4;
    std::string rows(height * (line + 1), '\0');
    uLongf size = static_cast<uLongf>(rows.size());
    if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, reinterpret_cast<const Bytef*>(idat.data()),
                   static_cast<uLong>(idat.size())) != Z_OK ||
        size != rows.size())
        return "its pixel data does not inflate to " + std::to_string(rows.size()) + " bytes";
    for (size_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(rows.data()) + y * (line + 1);
        const uint8_t* cur = pixels + y * line;
        const auto filter = static_cast<RowFilter>(row[0]);
        if (filter != RowFilter::None && filter != RowFilter::Up) return "row " + std::to_string(y) + " has another filter";
        const uint8_t* above = filter == RowFilter::Up && y > 0 ? cur - line : nullptr;
        for (size_t i = 0; i < line; ++i)
            if (static_cast<uint8_t>(row[1 + i] + (above ? above[i] : 0)) != cur[i])
                return "row " + std::to_string(y) + " holds other pixels";
    }
    return "";
}

}  // namespace

std::string encodePng(const Pixmap& pixmap, const std::filesystem::path& cache) {
    if (pixmap.getFormat() != Pixmap::Format::RGBA8888) throw std::invalid_argument("encodePng: RGBA8888 only");
    const auto width = static_cast<uint32_t>(pixmap.getWidth());
    const auto height = static_cast<uint32_t>(pixmap.getHeight());
    const size_t line = size_t(width) * 4;
    const auto* pixels = static_cast<const uint8_t*>(pixmap.getPixels()->address());
    // Trying the filters at level 9 costs a few times a plain encoding: the result is
    // kept under the pixels' checksum, and read back only when it decodes to them.
    std::filesystem::path hit;
    if (!cache.empty()) {
        std::string key = PNG_VERSION + std::to_string(width) + "x" + std::to_string(height) + "|";
        key.append(reinterpret_cast<const char*>(pixels), line * height);
        hit = cache / (loader::Checksum::md5OfBytes(key) + ".png");
        std::error_code error;
        if (std::filesystem::is_regular_file(hit, error)) {
            std::string png = readFile(hit);
            const std::string why = pngMismatch(png, pixels, width, height);
            if (why.empty()) return png;
            throw std::runtime_error(damagedCacheEntry(hit, why));
        }
    }
    std::string best;
    for (RowFilter filter : {RowFilter::Up, RowFilter::None}) {
        std::string idat = deflated(filteredRows(pixels, line, height, filter));
        if (best.empty() || idat.size() < best.size()) best = std::move(idat);
    }
    std::string png = pngOf(width, height, best);
    if (!hit.empty()) writeCacheEntry(hit, png);
    return png;
}

void paintEntry(Pixmap& pixmap, const manifest::Painter& painter, const manifest::PictureSource& source,
                const std::string& name, int32_t frame, const std::optional<Insets>& splits,
                const std::filesystem::path& pictureCache) {
    pixmap.setBlending(Pixmap::Blending::None);
    pixmap.setColor(0);
    pixmap.fill();
    // A painter's key colours stay where the source's layers leave them uncovered.
    if (painter) painter(pixmap);
    // A picture without a source has nothing to show: the pack must not carry a stand-in.
    if (source.layers.empty() && !painter) throw std::runtime_error(name + ": the picture has no source");
    try {
        if (!source.layers.empty()) renderPicture(pixmap, source, splits, pictureCache);
    } catch (const std::exception& e) {
        throw std::runtime_error(name + (frame >= 0 ? " frame " + std::to_string(frame) : "") + ": " + e.what());
    }
    hardenEdge(pixmap, source.edge);
    // The whole, a painter's alone too: a picture no child sees is not shipped.
    const auto* bytes = static_cast<const uint8_t*>(pixmap.getPixels()->address());
    const size_t count = size_t(pixmap.getWidth()) * size_t(pixmap.getHeight());
    int64_t visible = 0;
    for (size_t i = 0; i < count; ++i) visible += bytes[i * 4 + 3] >= VISIBLE_ALPHA;
    if (const std::string why = tooLittleShows(visible, pixmap.getWidth(), pixmap.getHeight()); !why.empty())
        throw std::runtime_error(name + (frame >= 0 ? " frame " + std::to_string(frame) : "") + ": the picture " + why);
}

namespace {

// Chebyshev distance of every pixel to the nearest pixel outside the set (the border
// counting as outside): two chamfer passes over the grid.
std::vector<int32_t> distanceToOutside(const std::vector<uint8_t>& in, int32_t w, int32_t h) {
    std::vector<int32_t> d(in.size());
    auto at = [&](int32_t x, int32_t y) -> int32_t { return x < 0 || y < 0 || x >= w || y >= h ? 0 : d[size_t(y) * size_t(w) + size_t(x)]; };
    const int32_t far = w + h;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            int32_t& v = d[size_t(y) * size_t(w) + size_t(x)];
            v = in[size_t(y) * size_t(w) + size_t(x)] ? far : 0;
            if (v) v = std::min({v, at(x - 1, y) + 1, at(x - 1, y - 1) + 1, at(x, y - 1) + 1, at(x + 1, y - 1) + 1});
        }
    for (int32_t y = h - 1; y >= 0; --y)
        for (int32_t x = w - 1; x >= 0; --x) {
            int32_t& v = d[size_t(y) * size_t(w) + size_t(x)];
            if (v) v = std::min({v, at(x + 1, y) + 1, at(x + 1, y + 1) + 1, at(x, y + 1) + 1, at(x - 1, y + 1) + 1});
        }
    return d;
}

}  // namespace

void hardenEdge(Pixmap& pixmap, const manifest::CleanEdge& edge) {
    if (edge.threshold <= 0) return;
    if (pixmap.getFormat() != Pixmap::Format::RGBA8888) throw std::invalid_argument("hardenEdge: RGBA8888 only");
    const int32_t w = pixmap.getWidth(), h = pixmap.getHeight();
    auto* bytes = static_cast<uint8_t*>(pixmap.getPixels()->address());
    const auto cut = static_cast<uint8_t>(std::clamp(std::lround(edge.threshold * 255.0f), 1L, 255L));
    auto paint = [&](size_t i, uint32_t c) {
        uint8_t* px = bytes + i * 4;
        px[0] = static_cast<uint8_t>(c >> 24), px[1] = static_cast<uint8_t>(c >> 16), px[2] = static_cast<uint8_t>(c >> 8), px[3] = 255;
    };
    std::vector<uint8_t> solid(size_t(w) * size_t(h));
    for (size_t i = 0; i < solid.size(); ++i) {
        uint8_t* px = bytes + i * 4;
        solid[i] = px[3] >= cut;
        if (solid[i]) px[3] = 255;
        else px[0] = px[1] = px[2] = px[3] = 0;
    }
    // The light band (and the rim's room) around the shape: the clear pixels within
    // reach of an opaque one join it.
    const int32_t grow = edge.band > 0 ? edge.band + std::max(0, edge.rim) : 0;
    if (grow > 0) {
        std::vector<uint8_t> grown = solid;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                if (solid[i]) continue;
                bool near = false;
                for (int32_t ny = std::max(0, y - grow); ny <= std::min(h - 1, y + grow) && !near; ++ny)
                    for (int32_t nx = std::max(0, x - grow); nx <= std::min(w - 1, x + grow) && !near; ++nx)
                        near = solid[size_t(ny) * size_t(w) + size_t(nx)];
                if (near) paint(i, edge.bandColour), grown[i] = 1;
            }
        solid.swap(grown);
        // Holes left inside the band (a gap between legs narrower than the band) would
        // show a speck of contour: small clear islands off the border join the band.
        const size_t most = size_t(2 * grow + 1) * size_t(2 * grow + 1);
        std::vector<uint8_t> seen(solid.size());
        std::vector<size_t> island;
        for (size_t start = 0; start < solid.size(); ++start) {
            if (solid[start] || seen[start]) continue;
            island.assign(1, start);
            seen[start] = 1;
            bool border = false;
            for (size_t k = 0; k < island.size(); ++k) {
                const int32_t x = static_cast<int32_t>(island[k] % size_t(w)), y = static_cast<int32_t>(island[k] / size_t(w));
                border = border || x == 0 || y == 0 || x == w - 1 || y == h - 1;
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int32_t nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const size_t n = size_t(ny) * size_t(w) + size_t(nx);
                    if (!solid[n] && !seen[n]) seen[n] = 1, island.push_back(n);
                }
            }
            if (border || island.size() > most) continue;
            for (size_t i : island) paint(i, edge.bandColour), solid[i] = 1;
        }
    }
    if (edge.rim <= 0) return;
    const std::vector<int32_t> d = distanceToOutside(solid, w, h);
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i] > 0 && d[i] <= edge.rim) paint(i, edge.rimColour);
}

Tree packAtlas(const std::string& atlasPath, const std::vector<const AtlasRegionEntry*>& regions,
               const std::filesystem::path& pictureCache) {
    struct Item {
        const AtlasRegionEntry* entry;
        int32_t index;  // -1: no index
        std::string key;
    };
    std::vector<Item> items;
    for (const auto* r : regions) {
        if (r->frames == 0) items.push_back({r, -1, r->name});
        for (int32_t i = 0; i < r->frames; ++i) items.push_back({r, i, r->name + "@" + std::to_string(i)});
    }
    // Tallest first packs tightly; the name breaks ties, so the layout never varies.
    std::vector<Item> order = items;
    std::stable_sort(order.begin(), order.end(), [](const Item& a, const Item& b) {
        if (a.entry->height != b.entry->height) return a.entry->height > b.entry->height;
        return a.key < b.key;
    });
    int64_t area = 0;
    int32_t widest = 0, tallest = 0;
    for (const Item& it : items) {
        area += int64_t(it.entry->width + 2) * (it.entry->height + 2);
        widest = std::max(widest, it.entry->width + 2);
        tallest = std::max(tallest, it.entry->height + 2);
    }
    int32_t side = 64;
    while (side < 2048 && (int64_t(side) * side < area * 5 / 4 || side < widest || side < tallest)) side *= 2;
    // A half-height page when that still leaves room (power-of-two sides either way).
    const int32_t pageHeight = int64_t(side) * side / 2 >= area * 5 / 4 && side / 2 >= tallest ? side / 2 : side;

    // Each region's edge pixels are copied into its padding: the pages are filtered
    // linearly, and an edge mixed with the empty padding drew a line where two tiles join.
    auto packer = ruv::make<ruv::g2d::PixmapPacker>(side, pageHeight, Pixmap::Format::RGBA8888, 2, true);
    for (const Item& it : order) {
        auto pixmap = ruv::make<Pixmap>(it.entry->width, it.entry->height, Pixmap::Format::RGBA8888);
        const auto& frames = it.entry->frameSources;
        const manifest::PictureSource& source =
            it.index >= 0 && static_cast<size_t>(it.index) < frames.size() ? frames[static_cast<size_t>(it.index)]
                                                                            : it.entry->source;
        paintEntry(*pixmap, it.entry->painter, source, it.entry->name, it.index, it.entry->splits,
                   pictureCache);
        if (it.entry->opaque) {
            // Opaque pictures carry no alpha below 255: every fourth byte of RGBA8888,
            // set in place (a call per pixel was a quarter of the generator's time).
            auto* bytes = static_cast<uint8_t*>(pixmap->getPixels()->address());
            const size_t count = size_t(pixmap->getWidth()) * size_t(pixmap->getHeight());
            for (size_t i = 0; i < count; ++i) bytes[i * 4 + 3] = 0xff;
        }
        packer->pack(ruv::String::fromUtf8(it.key), pixmap);
    }

    const size_t slash = atlasPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : atlasPath.substr(0, slash + 1);
    std::string stem = atlasPath.substr(folder.size());
    stem = stem.substr(0, stem.rfind('.'));

    Tree tree;
    std::ostringstream text;
    auto& pages = packer->getPages();
    for (int32_t p = 0; p < pages.size; ++p) {
        const auto& page = pages.get(p);
        const std::string pageName = stem + (p == 0 ? "" : std::to_string(p + 1)) + ".png";
        try {
            tree[folder + pageName] = encodePng(*page->image, pictureCache);
        } catch (const std::exception& e) {
            throw std::runtime_error(folder + pageName + ": " + e.what());
        }
        if (p > 0) text << "\n";
        text << pageName << "\nsize: " << side << "," << pageHeight
             << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
        std::vector<const Item*> onPage;
        for (const Item& it : items)
            if (packer->getPageIndex(ruv::String::fromUtf8(it.key)) == p) onPage.push_back(&it);
        std::sort(onPage.begin(), onPage.end(), [](const Item* a, const Item* b) {
            if (a->entry->name != b->entry->name) return a->entry->name < b->entry->name;
            return a->index < b->index;
        });
        for (const Item* it : onPage) {
            auto rect = packer->getRect(ruv::String::fromUtf8(it->key));
            text << it->entry->name << "\n  bounds: " << static_cast<int32_t>(rect->x) << ","
                 << static_cast<int32_t>(rect->y) << "," << static_cast<int32_t>(rect->width) << ","
                 << static_cast<int32_t>(rect->height) << "\n";
            if (it->index >= 0) text << "  index: " << it->index << "\n";
            if (const auto& s = it->entry->splits)
                text << "  split: " << s->left << "," << s->right << "," << s->top << "," << s->bottom << "\n";
            if (const auto& s = it->entry->pads)
                text << "  pad: " << s->left << "," << s->right << "," << s->top << "," << s->bottom << "\n";
        }
    }
    tree[atlasPath] = text.str();
    packer->dispose();
    return tree;
}

}  // namespace velmoria::assetgen
