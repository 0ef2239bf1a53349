// Pictures from their sources. Outside pictures are rendered at the size of their place
// and cached under a hash of the bytes they come from and every parameter that shapes them;
// layers are composed with cairo and written out with straight alpha.
#include "tools/assetgen/PictureRender.h"
#include "tools/assetgen/AssetGenerator.h"

#include "app/loader/Checksum.h"
#include "engine/backend_ios/core/Buffer.h"
#include "engine/graphics/Pixmap.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <librsvg/rsvg.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace velmoria::assetgen {

namespace fs = std::filesystem;
using manifest::Fit;
using manifest::Layer;
using manifest::PictureSource;

namespace {

// Read in two places: emojiBitmap draws from this font, and outsideInBox puts its digest in the
// cache key, so an updated font leads to fresh emoji pictures.
constexpr const char* EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// Shared by creditLines, which names it as the source of each emoji, and licenceOf, which looks
// the licence up under the same text.
constexpr const char* EMOJI_PACKAGE = "fonts-noto-color-emoji";
// Bumped when the way outside pictures are rendered changes.
constexpr const char* RENDER_VERSION = "pictures-v2";

// A cairo image surface that frees itself.
struct Surface {
    // Owned; null in a default-made or moved-from object, which the destructor allows for.
    cairo_surface_t* s = nullptr;
    Surface() = default;
    // Takes over the reference without looking at its status. Callers that wrap a PNG load test
    // cairo_surface_status themselves, so they can name the file.
    explicit Surface(cairo_surface_t* surface) : s(surface) {}
    // cairo answers a failed creation with a surface in an error state that draws nothing.
    Surface(int32_t w, int32_t h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h))) {
        if (const cairo_status_t status = cairo_surface_status(s); status != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("no picture of " + std::to_string(w) + " x " + std::to_string(h) + ": " +
                                     cairo_status_to_string(status));
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // Nulls the source so that just one of the two objects destroys the surface.
    Surface(Surface&& o) noexcept : s(o.s) { o.s = nullptr; }
    // Swaps instead of freeing: the surface held before goes to the right-hand object and is
    // released by its destructor.
    Surface& operator=(Surface&& o) noexcept {
        std::swap(s, o.s);
        return *this;
    }
    ~Surface() {
        if (s) cairo_surface_destroy(s);
    }
    int32_t width() const { return cairo_image_surface_get_width(s); }
    int32_t height() const { return cairo_image_surface_get_height(s); }
    // Bytes from one row to the next. Cairo may pad rows beyond width * 4, so pixel loops here
    // step by stride and copies go row by row.
    int32_t stride() const { return cairo_image_surface_get_stride(s); }
    uint8_t* data() const { return cairo_image_surface_get_data(s); }
    // The pixels that show (premultiplied ARGB: alpha in the high byte).
    int64_t visiblePixels() const {
        // Drawing may still be pending in cairo; without the flush the pixels in memory could be
        // older than what was drawn.
        cairo_surface_flush(s);
        int64_t n = 0;
        for (int32_t y = 0; y < height(); ++y) {
            const auto* px = reinterpret_cast<const uint32_t*>(data() + y * stride());
            for (int32_t x = 0; x < width(); ++x) n += (px[x] >> 24) >= VISIBLE_ALPHA;
        }
        return n;
    }
};

// A cairo context that frees itself, also when a refusal leaves a drawing half done.
struct Context {
    cairo_t* cr;
    // cairo_create takes its own reference on the surface, so a Surface may be moved out of a
    // function while its Context is still alive.
    explicit Context(const Surface& on) : cr(cairo_create(on.s)) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() { cairo_destroy(cr); }
    // Ends the drawing: a context that failed on the way (an invalid matrix, no memory)
    // drew nothing from that point on, silently.
    void finish(const std::string& what) const {
        // A cairo error sticks to its context, so one check after the last call catches a failure
        // in any call before it.
        if (const cairo_status_t status = cairo_status(cr); status != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(what + ": " + cairo_status_to_string(status));
    }
};

// The size an SVG document asks for, in pixels; its view box, else 100 x 100, when it gives none.
std::pair<double, double> svgSize(RsvgHandle* handle) {
    gdouble nw = 0, nh = 0;
    // Librsvg answers false when width and height can't be turned into pixels, as with
    // percentages; a zero size is turned down too, since callers divide by it.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &nw, &nh) && nw > 0 && nh > 0) return {nw, nh};
    gboolean hasW, hasH, hasBox;
    RsvgLength lw, lh;
    RsvgRectangle box;
    // Only the view box is used from here: its width and height serve as pixels, which keeps the
    // document's proportions.
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
    return {hasBox ? box.width : 100, hasBox ? box.height : 100};
}

std::u32string codePoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length, and the mask below strips its length bits. For
        // F0 9F 98 80, n is 4 and the mask 0x07, leaving 0; the next three bytes add six bits
        // each: 0x1F, 0x7D8, 0x1F600. The loop's bound keeps a sequence cut short at the end of
        // the string from reading past it.
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

std::string codePointName(const std::string& utf8) {
    std::string out;
    char buf[16];
    for (char32_t c : codePoints(utf8)) {
        // At least four hex digits, parted by spaces: a heart with its variation selector reads
        // "U+2764 U+FE0F". The longest piece, a space and six digits after "U+", fits the buffer.
        std::snprintf(buf, sizeof buf, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

// The emoji font's bitmap of one pictograph (a variation selector may follow; the font's
// character map holds no sequences, so a sequence must be one pictograph).
Surface emojiBitmap(const std::string& utf8) {
    static std::mutex lock;
    static FT_Library library = nullptr;
    static FT_Face face = nullptr;
    std::u32string cps = codePoints(utf8);
    // Dropping the selector lets U+2764 U+FE0F count as one pictograph. Flags, made of two
    // regional indicators, and joined sequences still hold several code points and are refused.
    std::erase(cps, U'\uFE0F');
    if (cps.size() != 1) throw std::invalid_argument("emoji: one pictograph per layer: " + codePointName(utf8));
    // Held until the return, not just while the font opens: the bitmap belongs to the face's
    // single glyph slot, and another thread's FT_Load_Glyph would overwrite it during the copy.
    std::lock_guard guard(lock);
    if (!face) {
        // Opened on first use and kept for the rest of the run. FT_Select_Size picks the first of
        // the font's fixed bitmap sizes; a bitmap font has no outlines to scale, so sizing is left
        // to cairo in drawOutside.
        if (FT_Init_FreeType(&library) || FT_New_Face(library, EMOJI_FONT, 0, &face) || FT_Select_Size(face, 0))
            throw std::runtime_error(std::string("cannot open the emoji font ") + EMOJI_FONT + " (scripts/setup.sh)");
    }
    // FreeType answers 0 for a character the font doesn't map; loading that index would draw the
    // placeholder glyph.
    const FT_UInt glyph = FT_Get_Char_Index(face, cps[0]);
    if (glyph == 0) throw std::invalid_argument("the emoji font lacks " + codePointName(utf8));
    // The copy below takes four bytes per pixel, so a grey or one-bit bitmap must be refused here.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR | FT_LOAD_RENDER) || face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
        throw std::runtime_error("no colour bitmap for " + codePointName(utf8));
    const FT_Bitmap& b = face->glyph->bitmap;
    Surface out(static_cast<int32_t>(b.width), static_cast<int32_t>(b.rows));
    cairo_surface_flush(out.s);
    // FreeType's BGRA is premultiplied like cairo's ARGB32 on a little-endian machine.
    for (unsigned y = 0; y < b.rows; ++y)
        std::memcpy(out.data() + y * out.stride(), b.buffer + y * b.pitch, size_t(b.width) * 4);
    // Tells cairo that the memory was written behind its back; it pairs with the flush before the
    // copy.
    cairo_surface_mark_dirty(out.s);
    return out;
}

struct Natural {
    double w, h;
};

// Draws an outside picture's cropped part stretched over 0,0 .. w,h.
void drawOutside(cairo_t* cr, const Layer& l, double w, double h) {
    // Crop values are fractions of the picture's natural size, so the same crop works for a vector
    // document and a bitmap.
    const auto& c = l.crop;
    if (l.kind == Layer::Kind::File && l.file.ends_with(".svg")) {
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(l.file.c_str(), &error);
        if (!handle) {
            // The message is copied before g_error_free releases the memory it lives in.
            std::string why = error ? error->message : "";
            if (error) g_error_free(error);
            throw std::runtime_error("cannot read " + l.file + ": " + why);
        }
        const auto [nw, nh] = svgSize(handle);
        cairo_save(cr);
        // Scales so that the crop, not the whole document, fills w x h, then shifts the crop's
        // corner to the origin. A 200 x 100 document with crop x 0.5, w 0.5 and full height, drawn
        // at 100 x 100, gets scale 100 / (0.5 * 200) = 1 and a shift of -100, so its right half
        // lands on 0..100.
        cairo_scale(cr, w / (c.w * nw), h / (c.h * nh));
        cairo_translate(cr, -c.x * nw, -c.y * nh);
        RsvgRectangle viewport{0, 0, nw, nh};
        const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
        cairo_restore(cr);
        // Released before the result is tested, so that a throw doesn't leak the handle.
        g_object_unref(handle);
        if (!ok) {
            std::string why = error ? error->message : "";
            if (error) g_error_free(error);
            throw std::runtime_error("cannot render " + l.file + ": " + why);
        }
        return;
    }
    Surface src = l.kind == Layer::Kind::Emoji ? emojiBitmap(l.emoji)
                                               : Surface(cairo_image_surface_create_from_png(l.file.c_str()));
    // A PNG that can't be read arrives as a surface in an error state, not as null. Emoji surfaces
    // were already checked when they were made.
    if (cairo_surface_status(src.s) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + l.file);
    const double nw = src.width(), nh = src.height();
    cairo_save(cr);
    cairo_scale(cr, w / (c.w * nw), h / (c.h * nh));
    cairo_translate(cr, -c.x * nw, -c.y * nh);
    cairo_set_source_surface(cr, src.s, 0, 0);
    // The filter belongs to the pattern, so it has to be set after the source surface and before
    // the paint.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The proportions of an outside picture's cropped part (read once per file).
Natural naturalSize(const Layer& l) {
    static std::mutex lock;
    static std::map<std::string, Natural> known;
    // The prefix keeps emoji text and file paths apart in the one map.
    const std::string key = l.kind == Layer::Kind::Emoji ? "emoji:" + l.emoji : l.file;
    {
        // Locked for the lookup only; the picture is measured with the lock released so that a
        // slow file doesn't hold up other threads. Two threads may then measure the same one, and
        // the later store replaces an equal value.
        std::lock_guard guard(lock);
        if (auto it = known.find(key); it != known.end()) return {it->second.w * l.crop.w, it->second.h * l.crop.h};
    }
    Natural n{136, 128};
    if (l.kind == Layer::Kind::Emoji) {
        const Surface bitmap = emojiBitmap(l.emoji);
        n = {double(bitmap.width()), double(bitmap.height())};
    } else if (l.kind == Layer::Kind::File && l.file.ends_with(".svg")) {
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(l.file.c_str(), &error);
        if (!handle) {
            if (error) g_error_free(error);
            throw std::runtime_error("cannot read " + l.file + " (scripts/setup.sh installs it)");
        }
        const auto [nw, nh] = svgSize(handle);
        g_object_unref(handle);
        n = {nw, nh};
    } else if (l.kind == Layer::Kind::File) {
        Surface src(cairo_image_surface_create_from_png(l.file.c_str()));
        if (cairo_surface_status(src.s) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + l.file);
        n = {double(src.width()), double(src.height())};
    }
    std::lock_guard guard(lock);
    known[key] = n;
    return {n.w * l.crop.w, n.h * l.crop.h};
}

// Four fixed decimals, so equal parameters print alike in a cache key: 0.5 becomes "0.5000".
std::string fmt3(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

void put32le(std::string& s, uint32_t v) {
    // Low byte first whatever the machine: 300 (0x12C) is stored as 2C 01 00 00. get32le reads
    // from the highest byte down to undo it.
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i) & 255);
}
uint32_t get32le(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
    return v;
}

// Layout of a cache entry: a four-byte tag, the width at offset 4, the height at 8, and from 12
// the zlib stream of the premultiplied pixels with the row padding left out. unpackSurface relies
// on these offsets, so both must change together.
std::string packSurface(const Surface& s) {
    const size_t row = size_t(s.width()) * 4;
    std::string raw(row * size_t(s.height()), '\0');
    cairo_surface_flush(s.s);
    for (int32_t y = 0; y < s.height(); ++y) std::memcpy(raw.data() + y * row, s.data() + y * s.stride(), row);
    // The worst-case size is reserved first; compress2 then sets size to the bytes really written
    // and the string is cut to that. Level 1 favours speed over a small file.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out("VPC1");
    put32le(out, static_cast<uint32_t>(s.width()));
    put32le(out, static_cast<uint32_t>(s.height()));
    const size_t at = out.size();
    out.resize(at + size);
    if (compress2(reinterpret_cast<Bytef*>(out.data() + at), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 1) != Z_OK)
        throw std::runtime_error("picture cache: deflate failed");
    out.resize(at + size);
    return out;
}

// The picture the bytes hold; throws, saying why, when they are not one of that size
// (zlib checks the pixels against the stream's own Adler-32).
Surface unpackSurface(const std::string& bytes, int32_t w, int32_t h) {
    // The length test comes first because get32le reads up to offset 12 with no check of its own.
    if (bytes.size() < 12 || bytes.compare(0, 4, "VPC1") != 0) throw std::runtime_error("not a kept picture");
    // Compared before anything is allocated, so sizes in a damaged header never decide how much
    // memory is taken.
    if (get32le(bytes, 4) != uint32_t(w) || get32le(bytes, 8) != uint32_t(h))
        throw std::runtime_error("not of " + std::to_string(w) + " x " + std::to_string(h));
    Surface s(w, h);
    const size_t row = size_t(w) * 4;
    std::string raw(row * size_t(h), '\0');
    uLongf size = static_cast<uLongf>(raw.size());
    // On entry size is the room in raw, on return the bytes produced. A longer stream fails with
    // zlib's buffer error; a shorter one succeeds and is caught by the size comparison.
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(bytes.data() + 12),
                   static_cast<uLong>(bytes.size() - 12)) != Z_OK ||
        size != raw.size())
        throw std::runtime_error("its pixels do not inflate to " + std::to_string(raw.size()) + " bytes");
    cairo_surface_flush(s.s);
    for (int32_t y = 0; y < h; ++y) std::memcpy(s.data() + y * s.stride(), raw.data() + y * row, row);
    cairo_surface_mark_dirty(s.s);
    return s;
}

// How an outside picture is named in a refusal: its file, or the emoji's code points.
std::string outsideName(const Layer& l) { return l.kind == Layer::Kind::Emoji ? "emoji " + codePointName(l.emoji) : l.file; }

// The MD5 of a file's bytes, read again only when its size or time changes (the emoji
// font alone is 10 MB, and every emoji layer asks).
std::string contentDigest(const std::string& file) {
    static std::mutex lock;
    static std::map<std::string, std::pair<std::string, std::string>> known;  // file -> (size and time, digest)
    std::error_code error;
    const auto size = fs::file_size(file, error);
    const auto time = fs::last_write_time(file, error);
    if (error) throw std::runtime_error("cannot read " + file + ": " + error.message());
    const std::string stamp = std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
    // Held while the file is hashed too, so threads asking for the same file wait for one digest
    // instead of each computing it.
    std::lock_guard guard(lock);
    // A file not met before gets an empty stamp here, which never equals a real one since that
    // contains "@", so its digest is computed.
    auto& [seen, digest] = known[file];
    if (seen != stamp) {
        seen = stamp;
        digest = loader::Checksum::md5OfBytes(readFile(file));
    }
    return digest;
}

// An outside picture placed in its box (w x h): margin, fit and anchor applied. It is
// kept under the bytes it comes from (the file's, or the emoji font's), not their name:
// a changed file makes a new entry.
Surface outsideInBox(const Layer& l, int32_t w, int32_t h, const fs::path& cache, PictureCounts* counts) {
    std::ostringstream key;
    // Each field that shapes the drawing has to be in the key, and the file's path is there beside
    // its digest. Tint, grey, rotation, mirror and opacity are left out on purpose: renderPicture
    // applies them after this returns, so layers that differ only in those share one entry.
    key << RENDER_VERSION << "|" << contentDigest(l.kind == Layer::Kind::Emoji ? EMOJI_FONT : l.file) << "|"
        << (l.kind == Layer::Kind::Emoji ? codePointName(l.emoji) : l.file) << "|" << w << "x" << h << "|"
        << fmt3(l.crop.x) << "," << fmt3(l.crop.y) << "," << fmt3(l.crop.w) << "," << fmt3(l.crop.h) << "|"
        << static_cast<int>(l.place.fit) << "|" << fmt3(l.place.margin) << "|" << fmt3(l.place.anchorX) << ","
        << fmt3(l.place.anchorY);
    const std::string hash = loader::Checksum::md5OfBytes(key.str());
    // An empty cache path turns caching off: nothing is looked up and nothing is written.
    const fs::path hit = cache.empty() ? fs::path() : cache / (hash + ".pic");
    if (!hit.empty() && fs::exists(hit)) {
        Surface s;
        try {
            s = unpackSurface(readFile(hit), w, h);
        } catch (const std::exception& e) {
            // A damaged entry stops the render rather than being quietly redrawn; the layer's name
            // is put in front so the message tells which picture it concerns.
            throw std::runtime_error(outsideName(l) + ": " + damagedCacheEntry(hit, e.what()));
        }
        if (counts) ++counts->cached;
        return s;
    }
    Surface out(w, h);
    const Context context(out);
    cairo_t* cr = context.cr;
    // The margin is a fraction of the shorter side, so it is equally wide on all four. In a 64 x
    // 48 box, 0.125 gives 6 and an inner area of 52 x 36. The floor of 1 keeps a large margin from
    // making that area empty or negative.
    const double m = l.place.margin * std::min(w, h);
    const double iw = std::max(1.0, w - 2 * m), ih = std::max(1.0, h - 2 * m);
    const Natural n = naturalSize(l);
    double dw = iw, dh = ih;
    if (l.place.fit != Fit::Stretch) {
        // Contain takes the smaller ratio, the other fit the larger. For a 200 x 100 picture in 52
        // x 36 the ratios are 0.26 and 0.36: Contain draws 52 x 26, the other 72 x 36.
        const double k = l.place.fit == Fit::Contain ? std::min(iw / n.w, ih / n.h) : std::max(iw / n.w, ih / n.h);
        dw = n.w * k;
        dh = n.h * k;
    }
    // Cuts what overflows the inner area so that it can't run into the margin. It must be set
    // before the translate, since the rectangle is given in box coordinates.
    cairo_rectangle(cr, m, m, iw, ih);
    cairo_clip(cr);
    // The anchor shares out the space left over. In the example above, Contain with anchorY 0.5
    // starts at 6 + (36 - 26) * 0.5 = 11. When the picture is wider than the area the difference
    // is negative: 6 + (52 - 72) * 0.5 = -4, so both sides are cut equally.
    cairo_translate(cr, m + (iw - dw) * l.place.anchorX, m + (ih - dh) * l.place.anchorY);
    drawOutside(cr, l, dw, dh);
    // Checked before the entry is written, so a drawing that failed halfway never reaches the
    // cache.
    context.finish("drawing " + outsideName(l));
    cairo_surface_flush(out.s);
    if (counts) ++counts->made;
    if (!hit.empty()) writeCacheEntry(hit, packSurface(out));
    return out;
}

// Tint (multiplied colours) and grey (a disabled state), on premultiplied pixels.
void recolour(Surface& s, const Layer& l) {
    // A tint of 0 means no tint, so it can't be used to turn a layer black.
    if (!l.tint && !l.grey) return;
    cairo_surface_flush(s.s);
    // Red is in the tint's top byte, then green, then blue; the lowest byte isn't read. 0xFF8000FF
    // keeps red, about halves green and removes blue.
    const double tr = (l.tint >> 24) / 255.0, tg = (l.tint >> 16 & 255) / 255.0, tb = (l.tint >> 8 & 255) / 255.0;
    for (int32_t y = 0; y < s.height(); ++y) {
        auto* px = reinterpret_cast<uint32_t*>(s.data() + y * s.stride());
        for (int32_t x = 0; x < s.width(); ++x) {
            const uint32_t v = px[x];
            double r = v >> 16 & 255, g = v >> 8 & 255, b = v & 255;
            if (l.grey) {
                const double lum = 0.3 * r + 0.59 * g + 0.11 * b;
                const double a = v >> 24;
                // Brightness is squeezed to 60 percent and lifted by 30 percent of alpha, the
                // premultiplied form of adding 30 percent white. Opaque red has brightness 76.5
                // and becomes 45.9 + 76.5, about 122, in all three channels. It runs before the
                // tint, so a layer with both ends up as a tinted grey.
                r = g = b = lum * 0.6 + a * 0.3;
            }
            if (l.tint) {
                r *= tr;
                g *= tg;
                b *= tb;
            }
            // A premultiplied channel may not exceed its alpha, and rounding could push it over;
            // cairo doesn't define the result for such pixels.
            auto c = [](double q, uint32_t a) { return std::min<uint32_t>(a, static_cast<uint32_t>(std::lround(q))); };
            const uint32_t a = v >> 24;
            px[x] = a << 24 | c(r, a) << 16 | c(g, a) << 8 | c(b, a);
        }
    }
    cairo_surface_mark_dirty(s.s);
}

std::string licenceOf(const std::string& package) {
    if (package == EMOJI_PACKAGE) return "SIL Open Font License 1.1";
    // As the package's copyright file gives it (/usr/share/doc/openclipart-svg/copyright).
    if (package == "openclipart-svg") return "public domain (Creative Commons Public Domain Dedication)";
    // An unlisted package stops the credits rather than yielding a line without a licence. A new
    // package needs its entry here first.
    throw std::invalid_argument("no licence known for the package " + package);
}

}  // namespace

// Returns the reason as the tail of a sentence, to be put after the picture's name, or an empty
// string when enough shows. Nothing at all is reported apart from too little, as it usually has
// another cause.
std::string tooLittleShows(int64_t visible, int32_t w, int32_t h) {
    const int64_t floor = visibleFloor(int64_t(w) * h);
    const std::string box = "in its box of " + std::to_string(w) + " x " + std::to_string(h);
    if (visible == 0) return "draws nothing " + box;
    if (visible < floor)
        return "shows too little " + box + ": " + std::to_string(visible) + " visible pixels, under the floor of " +
               std::to_string(floor);
    return "";
}

PictureCounts& pictureCounts() {
    // One set of counters for the whole process, made on the first call.
    static PictureCounts counts;
    return counts;
}

// Layers are painted in order, later ones over earlier. The pixmap is written only in the last
// loop, so when a layer is refused and this throws, the pixmap still holds what it held before.
void renderPicture(ruv::graphics::Pixmap& pixmap, const PictureSource& source, const std::optional<manifest::Insets>& splits,
                   const fs::path& cache, PictureCounts* counts) {
    const int32_t W = pixmap.getWidth(), H = pixmap.getHeight();
    Surface canvas(W, H);
    // The layers go over what the pixmap holds (a painter's flat key colour, say).
    auto* out = static_cast<uint8_t*>(pixmap.getPixels()->address());
    cairo_surface_flush(canvas.s);
    for (int32_t y = 0; y < H; ++y) {
        auto* px = reinterpret_cast<uint32_t*>(canvas.data() + y * canvas.stride());
        const uint8_t* o = out + size_t(y) * size_t(W) * 4;
        for (int32_t x = 0; x < W; ++x, o += 4) {
            // Straight to premultiplied with rounding: 200 at alpha 128 becomes (25600 + 127) /
            // 255 = 100. Division binds tighter than the shift, so each channel is finished before
            // it moves to its place.
            const uint32_t a = o[3];
            px[x] = a << 24 | (o[0] * a + 127) / 255 << 16 | (o[1] * a + 127) / 255 << 8 | (o[2] * a + 127) / 255;
        }
    }
    cairo_surface_mark_dirty(canvas.s);
    const Context context(canvas);
    cairo_t* cr = context.cr;
    for (const Layer& l : source.layers) {
        const auto& b = l.place.box;
        // Edges are rounded, not widths, so boxes that touch in the manifest touch in pixels. At W
        // = 101, boxes 0..0.5 and 0.5..1 get 51 and 50 pixels; rounding each width would give 51
        // twice and overlap by one. A box that rounds to nothing still gets one pixel.
        const int32_t bx = static_cast<int32_t>(std::lround(b.x * W)), by = static_cast<int32_t>(std::lround(b.y * H));
        const int32_t bw = std::max<int32_t>(1, static_cast<int32_t>(std::lround((b.x + b.w) * W)) - bx);
        const int32_t bh = std::max<int32_t>(1, static_cast<int32_t>(std::lround((b.y + b.h) * H)) - by);
        Surface layer;
        if (l.kind == Layer::Kind::Drawing) {
            layer = Surface(bw, bh);
            const Context layerContext(layer);
            cairo_t* lc = layerContext.cr;
            // Rounded down to whole pixels so that the shape's edges don't fall between pixels and
            // blur.
            const double m = std::floor(l.place.margin * std::min(bw, bh));
            cairo_translate(lc, m, m);
            // The splits describe the whole picture, so they are handed on only when the shape
            // fills it with no offset or margin; in a smaller box they would point at the wrong
            // places.
            const bool whole = bx == 0 && by == 0 && bw == W && bh == H && m == 0;
            drawShape(lc, l, bw - 2 * m, bh - 2 * m, whole ? splits : std::nullopt);
            layerContext.finish("drawing shape " + std::to_string(static_cast<int>(l.shape)));
            cairo_surface_flush(layer.s);
        } else {
            layer = outsideInBox(l, bw, bh, cache, counts);
        }
        // A layer that shows nothing in its box (an empty document, a crop beside the
        // drawing, a faint speck) leaves a hole where its thing should be.
        if (const std::string why = tooLittleShows(layer.visiblePixels(), bw, bh); !why.empty())
            throw std::runtime_error((l.kind == Layer::Kind::Drawing ? "shape " + std::to_string(static_cast<int>(l.shape))
                                                                    : outsideName(l)) +
                                     " " + why);
        // Works on this layer's own surface, after the cache entry was written, so the kept
        // picture stays uncoloured. It leaves alpha alone, so the visibility count above still
        // holds.
        recolour(layer, l);
        cairo_save(cr);
        // The origin moves to the box's centre so that rotation and mirroring turn about it. Cairo
        // applies the last transform first: the layer is mirrored, then rotated (clockwise for
        // positive degrees, as y runs down), then moved into place.
        cairo_translate(cr, bx + bw / 2.0, by + bh / 2.0);
        if (l.rotation != 0) cairo_rotate(cr, l.rotation * M_PI / 180.0);
        if (l.mirror) cairo_scale(cr, -1, 1);
        cairo_set_source_surface(cr, layer.s, -bw / 2.0, -bh / 2.0);
        // Unrotated layers are already at their final size and land on whole pixels, even with an
        // odd width: bx 3 and bw 5 give 5.5 - 2.5 = 3. Nearest then copies them exactly; only a
        // rotated layer needs smoothing.
        cairo_pattern_set_filter(cairo_get_source(cr), l.rotation != 0 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint_with_alpha(cr, std::clamp(l.opacity, 0.0f, 1.0f));
        cairo_restore(cr);
    }
    context.finish("composing the layers");
    cairo_surface_flush(canvas.s);
    // Premultiplied native ARGB to straight RGBA bytes.
    for (int32_t y = 0; y < H; ++y) {
        const auto* px = reinterpret_cast<const uint32_t*>(canvas.data() + y * canvas.stride());
        uint8_t* o = out + size_t(y) * size_t(W) * 4;
        for (int32_t x = 0; x < W; ++x, o += 4) {
            const uint32_t v = px[x], a = v >> 24;
            // Avoids dividing by zero, and leaves no stray colour behind full transparency.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Divides alpha out again with rounding. The 100 at alpha 128 from above gives (25500
            // + 64) / 128 = 199, not 200: eight-bit premultiplied colour loses some precision,
            // more so at low alpha.
            o[0] = static_cast<uint8_t>(std::min<uint32_t>(255, ((v >> 16 & 255) * 255 + a / 2) / a));
            o[1] = static_cast<uint8_t>(std::min<uint32_t>(255, ((v >> 8 & 255) * 255 + a / 2) / a));
            o[2] = static_cast<uint8_t>(std::min<uint32_t>(255, ((v & 255) * 255 + a / 2) / a));
            o[3] = static_cast<uint8_t>(a);
        }
    }
}

std::vector<std::string> creditLines(const manifest::AssetManifest& m) {
    // The set drops repeats, since many layers may use one file, and sorts the lines, so the order
    // of regions and textures in the manifest doesn't affect the text.
    std::set<std::string> lines;
    auto add = [&](const PictureSource& s) {
        for (const Layer& l : s.layers) {
            // Shapes are drawn by the generator itself and have no outside source to credit.
            if (l.kind == Layer::Kind::Drawing) continue;
            const std::string package = l.kind == Layer::Kind::Emoji ? EMOJI_PACKAGE : l.package;
            const std::string what = l.kind == Layer::Kind::Emoji ? codePointName(l.emoji) : l.file;
            lines.insert(package + " | " + what + " | " + licenceOf(package));
        }
    };
    for (const auto& r : m.regions()) add(r.source);
    for (const auto& t : m.textures()) add(t.source);
    for (const auto& line : soundCreditLines(m)) lines.insert(line);
    return {lines.begin(), lines.end()};
}

std::string makeCredits(const manifest::AssetManifest& m) {
    std::string out =
        "What the sample pack's pictures and sounds come from: package | file, code point or sound | licence.\n"
        "Every other picture is drawn by the generator (tools/assetgen).\n\n";
    for (const auto& line : creditLines(m)) out += line + "\n";
    return out;
}

}  // namespace velmoria::assetgen
