#pragma once
// A bitmap font: parsed font data plus one texture region per page. One-shot text goes
// through the font's own cache; widgets keep caches of their own (newFontCache). The
// font owns its data and its cache, and its page textures only when it loaded them
// itself. GL thread only.
//
// The constructors reach BitmapFont's own newFontCache() and load(): a subclass that
// overrides them repeats what its overrides add in its own constructor (C++ dispatch
// during construction), as DistanceFieldFont does.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/g2d/BitmapFontCache.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::backend {
class FileHandle;
}

namespace ruv::g2d {

class Batch;

class BitmapFont : public Object, public backend::Disposable {
public:
    using BitmapFontData = g2d::BitmapFontData;
    using Glyph = g2d::Glyph;
    using Color = graphics::Color;
    using FileHandle = backend::FileHandle;
    using Regions = utils::Array<Ref<TextureRegion>>;

    static constexpr int32_t LOG2_PAGE_SIZE = BitmapFontData::LOG2_PAGE_SIZE;
    static constexpr int32_t PAGE_SIZE = BitmapFontData::PAGE_SIZE;
    static constexpr int32_t PAGES = BitmapFontData::PAGES;

    // The built-in default font, "lsans-15.fnt" with "lsans-15.png" as class-path
    // resources under "ruv/utils/" (FileHandle::putClasspathResource); loading fails
    // as for any font file while they are not registered.
    BitmapFont();
    explicit BitmapFont(bool flip);
    explicit BitmapFont(const Ref<FileHandle>& fontFile);
    BitmapFont(const Ref<FileHandle>& fontFile, bool flip);
    BitmapFont(const Ref<FileHandle>& fontFile, const Ref<TextureRegion>& region);
    // A null region loads the pages from the data's image paths.
    BitmapFont(const Ref<FileHandle>& fontFile, const Ref<TextureRegion>& region, bool flip);
    BitmapFont(const Ref<FileHandle>& fontFile, const Ref<FileHandle>& imageFile, bool flip);
    BitmapFont(const Ref<FileHandle>& fontFile, const Ref<FileHandle>& imageFile, bool flip, bool integer);
    BitmapFont(const Ref<BitmapFontData>& data, const Ref<TextureRegion>& region, bool integer);
    // Empty pageRegions: the pages are loaded from the data's image paths and owned.
    // Otherwise the regions are the caller's, and so are their textures.
    BitmapFont(const Ref<BitmapFontData>& data, const Regions& pageRegions, bool integer);
    ~BitmapFont() override;
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // The returned layout is the cache's: valid until the font's next draw.
    virtual Ref<GlyphLayout> draw(Batch& batch, CharSequence str, float x, float y);
    virtual Ref<GlyphLayout> draw(Batch& batch, CharSequence str, float x, float y, float targetWidth,
                                  int32_t halign, bool wrap);
    virtual Ref<GlyphLayout> draw(Batch& batch, CharSequence str, float x, float y, int32_t start, int32_t end,
                                  float targetWidth, int32_t halign, bool wrap);
    virtual Ref<GlyphLayout> draw(Batch& batch, CharSequence str, float x, float y, int32_t start, int32_t end,
                                  float targetWidth, int32_t halign, bool wrap, const String& truncate);
    virtual void draw(Batch& batch, const Ref<GlyphLayout>& layout, float x, float y);

    // The cache's colour object: text added later starts in it.
    virtual Color& getColor() { return cache->getColor(); }
    virtual void setColor(const Color& color) { cache->getColor().set(color); }
    virtual void setColor(float r, float g, float b, float a) { cache->getColor().set(r, g, b, a); }

    virtual float getScaleX() const;
    virtual float getScaleY() const;
    virtual const Ref<TextureRegion>& getRegion() const { return regions.first(); }
    // The list itself: a page added here reaches the caches at their next addText.
    virtual Regions& getRegions() { return regions; }
    virtual const Ref<TextureRegion>& getRegion(int32_t index) const { return regions.get(index); }
    virtual float getLineHeight() const;
    virtual float getSpaceXadvance() const;
    virtual float getXHeight() const;
    virtual float getCapHeight() const;
    virtual float getAscent() const;
    virtual float getDescent() const;
    virtual bool isFlipped() const { return flipped; }

    // Disposes the page textures when the font loaded them; else nothing.
    void dispose() override;

    // The listed glyphs all take the largest advance among them, centred in it.
    virtual void setFixedWidthGlyphs(CharSequence glyphs);
    // The font's own cache follows; other caches keep their setting.
    virtual void setUseIntegerPositions(bool use);
    virtual bool usesIntegerPositions() const { return integer; }
    virtual const Ref<BitmapFontCache>& getCache() const { return cache; }
    virtual const Ref<BitmapFontData>& getData() const { return data; }
    virtual bool ownsTexture() const { return textureOwned; }
    virtual void setOwnsTexture(bool owns) { textureOwned = owns; }
    virtual Ref<BitmapFontCache> newFontCache();

    // The data's name when set.
    String toString() const override;

    // The first index from start on that holds ch, or the text's length.
    static int32_t indexOf(CharSequence text, char16_t ch, int32_t start);

protected:
    // Ties every glyph to the region of its page (IndexError for a page without one).
    virtual void load(const Ref<BitmapFontData>& data);
    // Installs the font's own cache; it does not keep the font alive.
    void setOwnCache(const Ref<BitmapFontCache>& ownCache);

    Ref<BitmapFontData> data;
    Regions regions;
    Ref<BitmapFontCache> cache;
    bool flipped = false;
    bool integer = true;
    bool textureOwned = false;  // `ownsTexture` in the design; the method keeps the name

private:
    enum class PageOwner { Caller, Font };
    struct ImagePage {};
    // The one page made from the image file after the data was read; the font owns it.
    BitmapFont(ImagePage, const Ref<BitmapFontData>& data, const Ref<FileHandle>& imageFile, bool integer);
    BitmapFont(PageOwner owner, const Ref<BitmapFontData>& data, const Regions& pageRegions, bool integer);
    void disposePages();
};

}  // namespace ruv::g2d
