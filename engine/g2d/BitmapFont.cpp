/*
 * Builds a bitmap font from parsed data and page textures, then draws one-shot text through a
 * cache of its own. The constructors all end in one that settles the pages and who owns their
 * textures, installs the cache and ties glyphs to their page regions. The pages must come first,
 * since the cache takes its page count from them and refuses none. A setup that fails disposes the
 * textures the font made itself. Each draw empties the cache, adds the text and sends the quads to
 * the batch.
 */
#include "engine/g2d/BitmapFont.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g2d {

using backend::FileHandle;
using graphics::Texture;

namespace {

backend::Files& files() {
    if (!backend::Ruv::files) throw NullPointerError(String(u"Ruv::files is not set: no application runs."));
    return *backend::Ruv::files;
}

Ref<FileHandle> defaultFontFile(const char16_t* name) { return files().classpath(String(u"ruv/utils/") + name); }

// Used in the initialiser list, where the data member is set before flipped, so a null is refused
// before data->flipped reads through it.
const Ref<BitmapFontData>& checked(const Ref<BitmapFontData>& data) {
    if (!data) throw NullPointerError(String(u"data cannot be null."));
    return data;
}

// A null region gives an empty list, which the constructor takes as the sign to load the pages
// from the data's image paths.
BitmapFont::Regions onePage(const Ref<TextureRegion>& region) {
    BitmapFont::Regions regions;
    if (region) regions.add(region);
    return regions;
}

}  // namespace

BitmapFont::BitmapFont() : BitmapFont(false) {}

BitmapFont::BitmapFont(bool flip)
    : BitmapFont(defaultFontFile(u"lsans-15.fnt"), defaultFontFile(u"lsans-15.png"), flip, true) {}

BitmapFont::BitmapFont(const Ref<FileHandle>& fontFile) : BitmapFont(fontFile, false) {}

BitmapFont::BitmapFont(const Ref<FileHandle>& fontFile, bool flip)
    : BitmapFont(make<BitmapFontData>(fontFile, flip), Ref<TextureRegion>(), true) {}

BitmapFont::BitmapFont(const Ref<FileHandle>& fontFile, const Ref<TextureRegion>& region)
    : BitmapFont(fontFile, region, false) {}

BitmapFont::BitmapFont(const Ref<FileHandle>& fontFile, const Ref<TextureRegion>& region, bool flip)
    : BitmapFont(make<BitmapFontData>(fontFile, flip), region, true) {}

BitmapFont::BitmapFont(const Ref<FileHandle>& fontFile, const Ref<FileHandle>& imageFile, bool flip)
    : BitmapFont(fontFile, imageFile, flip, true) {}

// The data is read before the texture is made, so a bad font file makes no texture.
BitmapFont::BitmapFont(const Ref<FileHandle>& fontFile, const Ref<FileHandle>& imageFile, bool flip, bool integer)
    : BitmapFont(ImagePage{}, make<BitmapFontData>(fontFile, flip), imageFile, integer) {}

// The page list is not empty here, so only PageOwner::Font tells the constructor that dispose()
// has to release this texture.
BitmapFont::BitmapFont(ImagePage, const Ref<BitmapFontData>& data, const Ref<FileHandle>& imageFile, bool integer)
    : BitmapFont(PageOwner::Font, data, onePage(make<TextureRegion>(make<Texture>(imageFile, false))), integer) {}

BitmapFont::BitmapFont(const Ref<BitmapFontData>& data, const Ref<TextureRegion>& region, bool integer)
    : BitmapFont(data, onePage(region), integer) {}

BitmapFont::BitmapFont(const Ref<BitmapFontData>& data, const Regions& pageRegions, bool integer)
    : BitmapFont(PageOwner::Caller, data, pageRegions, integer) {}

BitmapFont::BitmapFont(PageOwner owner, const Ref<BitmapFontData>& data, const Regions& pageRegions, bool integer)
    : data(checked(data)), flipped(data->flipped), integer(integer) {
    if (pageRegions.size == 0) {
        if (data->imagePaths.isNull()) {
            throw ArgumentError(String(u"If no regions are specified, the font data must have an images path."));
        }
        // Path i becomes region i, the index that glyph.page refers to in load(), so the order
        // must be kept.
        const int32_t n = data->imagePaths.length();
        regions = Regions(n);
        try {
            for (int32_t i = 0; i < n; i++) {
                const String& path = data->imagePaths[i];
                Ref<FileHandle> file =
                    data->fontFile ? files().getFileHandle(path, data->fontFile->type()) : files().internal(path);
                regions.add(make<TextureRegion>(make<Texture>(file, false)));
            }
        } catch (...) {
            // When the third page fails, the first two are already in regions; no caller ever gets
            // a font to dispose, so they are released here.
            disposePages();
            throw;
        }
        textureOwned = true;
    } else {
        regions = pageRegions;
        textureOwned = owner == PageOwner::Font;
    }
    try {
        setOwnCache(newFontCache());
        load(data);
    } catch (...) {
        // Textures the font made itself would otherwise stay on the GPU.
        if (textureOwned) disposePages();
        throw;
    }
}

BitmapFont::~BitmapFont() = default;

// Null pages and null glyphs are skipped. The missing glyph is tied separately because it need not
// be among the pages. With two regions a page of 2 throws, as the valid ones are 0 and 1.
void BitmapFont::load(const Ref<BitmapFontData>& data) {
    auto tie = [&](Glyph& glyph) {
        if (glyph.page < 0 || glyph.page >= regions.size || !regions.items[glyph.page]) {
            throw IndexError(String(u"glyph page without a region: ") + num::toString(glyph.page) + u" (" +
                             num::toString(regions.size) + u" pages)");
        }
        data->setGlyphRegion(glyph, *regions.items[glyph.page]);
    };
    for (const auto& page : data->glyphs) {
        if (!page) continue;
        for (const Ref<Glyph>& glyph : *page) {
            if (glyph) tie(*glyph);
        }
    }
    if (data->missingGlyph) tie(*data->missingGlyph);
}

// A new cache holds a reference to its font. If the font's own cache kept it, the two would hold
// each other and neither would be freed, hence the releaseFont() call.
void BitmapFont::setOwnCache(const Ref<BitmapFontCache>& ownCache) {
    if (!ownCache) throw NullPointerError(String(u"cache cannot be null."));
    cache = ownCache;
    cache->releaseFont();
}

void BitmapFont::disposePages() {
    for (int32_t i = 0; i < regions.size; i++) {
        const Ref<TextureRegion>& region = regions.items[i];
        if (region && region->getTexture()) region->getTexture()->dispose();
    }
}

// Without the clear, the quads of the previous text would be drawn again along with the new ones.
// The other overloads keep the same order.
Ref<GlyphLayout> BitmapFont::draw(Batch& batch, CharSequence str, float x, float y) {
    cache->clear();
    Ref<GlyphLayout> layout = cache->addText(str, x, y);
    cache->draw(batch);
    return layout;
}

Ref<GlyphLayout> BitmapFont::draw(Batch& batch, CharSequence str, float x, float y, float targetWidth, int32_t halign,
                                  bool wrap) {
    cache->clear();
    Ref<GlyphLayout> layout = cache->addText(str, x, y, targetWidth, halign, wrap);
    cache->draw(batch);
    return layout;
}

Ref<GlyphLayout> BitmapFont::draw(Batch& batch, CharSequence str, float x, float y, int32_t start, int32_t end,
                                  float targetWidth, int32_t halign, bool wrap) {
    cache->clear();
    Ref<GlyphLayout> layout = cache->addText(str, x, y, start, end, targetWidth, halign, wrap);
    cache->draw(batch);
    return layout;
}

Ref<GlyphLayout> BitmapFont::draw(Batch& batch, CharSequence str, float x, float y, int32_t start, int32_t end,
                                  float targetWidth, int32_t halign, bool wrap, const String& truncate) {
    cache->clear();
    Ref<GlyphLayout> layout = cache->addText(str, x, y, start, end, targetWidth, halign, wrap, truncate);
    cache->draw(batch);
    return layout;
}

// The layout must not be one returned by a string overload: clear() gives those back to the pool
// before addText could read them.
void BitmapFont::draw(Batch& batch, const Ref<GlyphLayout>& layout, float x, float y) {
    cache->clear();
    cache->addText(layout, x, y);
    cache->draw(batch);
}

float BitmapFont::getScaleX() const { return data->scaleX; }
float BitmapFont::getScaleY() const { return data->scaleY; }
float BitmapFont::getLineHeight() const { return data->lineHeight; }
float BitmapFont::getSpaceXadvance() const { return data->spaceXadvance; }
float BitmapFont::getXHeight() const { return data->xHeight; }
float BitmapFont::getCapHeight() const { return data->capHeight; }
float BitmapFont::getAscent() const { return data->ascent; }
float BitmapFont::getDescent() const { return data->descent; }

void BitmapFont::dispose() {
    if (textureOwned) disposePages();
}

// Two passes, since no glyph can be centred before the largest advance is known. With advances 4
// and 9 the narrow glyph gets 2 added to its xoffset and an advance of 9; integer division leaves
// the odd unit on the right. A character listed twice is not shifted again, as its advance then
// equals the maximum. Characters without a glyph are passed over.
void BitmapFont::setFixedWidthGlyphs(CharSequence glyphs) {
    int32_t maxAdvance = 0;
    for (int32_t i = 0, n = glyphs.length(); i < n; i++) {
        const Glyph* g = data->getGlyph(glyphs.charAt(i));
        if (g && g->xadvance > maxAdvance) maxAdvance = g->xadvance;
    }
    for (int32_t i = 0, n = glyphs.length(); i < n; i++) {
        Glyph* g = data->getGlyph(glyphs.charAt(i));
        if (!g) continue;
        g->xoffset += (maxAdvance - g->xadvance) / 2;
        g->xadvance = maxAdvance;
        // Kerning would move single pairs and break the equal spacing.
        g->kerning.reset();
        g->fixedWidth = true;
    }
}

void BitmapFont::setUseIntegerPositions(bool use) {
    integer = use;
    cache->setUseIntegerPositions(use);
}

Ref<BitmapFontCache> BitmapFont::newFontCache() { return make<BitmapFontCache>(*this, integer); }

String BitmapFont::toString() const {
    if (data && !data->name.isNull()) return data->name;
    return Object::toString();
}

// The result can serve as an end index without a test for "not found": in "ab,c" a search for the
// comma gives 2 from start 0 and 4 from start 3. A start past the end gives the length too.
int32_t BitmapFont::indexOf(CharSequence text, char16_t ch, int32_t start) {
    const int32_t n = text.length();
    if (start < 0) throw IndexError(String(u"start can't be < 0: ") + num::toString(start));
    for (; start < n; start++) {
        if (text.charAt(start) == ch) return start;
    }
    return n;
}

}  // namespace ruv::g2d
