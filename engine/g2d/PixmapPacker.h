#pragma once
// Packs many small pixmaps into a few large page pixmaps at run time, remembers where
// each named image went, and turns the pages into textures, regions or a texture
// atlas. Can trim transparent borders, cut nine-patch borders (names ending ".9") into
// split and pad values, keep images apart by padding and repeat their edges into it.
// Packing is CPU work under the packer's own reentrant lock; making or uploading
// textures must happen on the GL thread.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Rectangle.h"
#include "engine/utils/Array.h"
#include "engine/utils/Collections.h"
#include "engine/utils/OrderedMap.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace ruv::g2d {

class TextureAtlas;

class PixmapPacker : public Object, public backend::Disposable {
public:
    using Pixmap = graphics::Pixmap;
    using Texture = graphics::Texture;
    using TextureFilter = graphics::TextureFilter;
    using Color = graphics::Color;

    // Where a packed image lies on its page (without padding or border), with its
    // nine-patch values and how it was trimmed. The page keeps the same object the
    // packer returns.
    class PixmapPackerRectangle : public Object, public math::Rectangle {
    public:
        // {left, right, top, bottom}; null when none.
        utils::Storage<int32_t> splits;
        utils::Storage<int32_t> pads;
        // Columns trimmed at the left and rows trimmed at the top.
        int32_t offsetX = 0, offsetY = 0;
        int32_t originalWidth = 0, originalHeight = 0;

        PixmapPackerRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
        PixmapPackerRectangle(int32_t x, int32_t y, int32_t width, int32_t height, int32_t left, int32_t top,
                              int32_t originalWidth, int32_t originalHeight);
        String toString() const override { return Rectangle::toString(); }
        // As rectangles: same class and equal position and size.
        bool equals(const Object* other) const override;
        int32_t hashCode() const override { return Rectangle::hashCode(); }
    };

    class Page : public Object {
    public:
        // Name to rectangle, in packing order.
        utils::OrderedMap<String, Ref<PixmapPackerRectangle>> rects;
        Ref<Pixmap> image;
        Ref<Texture> texture;
        // Names packed since the last atlas update.
        utils::Array<String> addedRects;
        // The image changed since the texture was last loaded.
        bool dirty = false;

        // A page of the packer's current size and format, filled with its transparent colour.
        explicit Page(const PixmapPacker& packer);

        virtual const Ref<Pixmap>& getPixmap() const { return image; }
        virtual utils::OrderedMap<String, Ref<PixmapPackerRectangle>>& getRects() { return rects; }
        virtual const Ref<Texture>& getTexture() const { return texture; }
        // Makes the page texture (managed; disposing it disposes the page image) or
        // reloads it when dirty; false when nothing was uploaded. GL thread only.
        virtual bool updateTexture(const TextureFilter* minFilter, const TextureFilter* magFilter, bool useMipMaps);
    };

    class PackStrategy : public Object {
    public:
        // Sorts in place; callers may sort before packing.
        virtual void sort(utils::Array<Ref<Pixmap>>& images) = 0;
        // Moves rect to free room and returns its page, making pages as needed.
        virtual Ref<Page> pack(PixmapPacker& packer, const String& name, math::Rectangle& rect) = 0;
    };

    // Splits the newest page's free space guillotine-wise; earlier pages are never
    // tried again.
    class GuillotineStrategy : public PackStrategy {
    public:
        struct Node {
            std::unique_ptr<Node> leftChild, rightChild;
            math::Rectangle rect;
            bool full = false;
        };
        class GuillotinePage : public Page {
        public:
            std::unique_ptr<Node> root;
            explicit GuillotinePage(const PixmapPacker& packer);
        };

        // By the larger of width and height, smallest first; stable.
        void sort(utils::Array<Ref<Pixmap>>& images) override;
        // RuvRuntimeException "Page size too small for pixmap: <name>" (or "... pixmap."
        // without a name) when the image does not fit even a fresh page with its padding.
        Ref<Page> pack(PixmapPacker& packer, const String& name, math::Rectangle& rect) override;

    private:
        static Node* insert(Node& node, const math::Rectangle& rect);
    };

    // No trimming, guillotine placement.
    PixmapPacker(int32_t pageWidth, int32_t pageHeight, Pixmap::Format pageFormat, int32_t padding,
                 bool duplicateBorder);
    PixmapPacker(int32_t pageWidth, int32_t pageHeight, Pixmap::Format pageFormat, int32_t padding,
                 bool duplicateBorder, const Ref<PackStrategy>& packStrategy);
    PixmapPacker(int32_t pageWidth, int32_t pageHeight, Pixmap::Format pageFormat, int32_t padding,
                 bool duplicateBorder, bool stripWhitespaceX, bool stripWhitespaceY,
                 const Ref<PackStrategy>& packStrategy);
    PixmapPacker(const PixmapPacker&) = delete;
    PixmapPacker& operator=(const PixmapPacker&) = delete;

    virtual void sort(utils::Array<Ref<Pixmap>>& images);
    // Without a name: never becomes a region.
    virtual Ref<PixmapPackerRectangle> pack(const Ref<Pixmap>& image);
    // The rectangle where the image now lies; null after dispose. RuvRuntimeException
    // "Pixmap has already been packed with name: <name>" (also when a nine-patch's
    // stored name, before its first dot, is taken) or "Page size too small for pixmap:
    // <name>" / "Page size too small for pixmap."; the packer is then unchanged.
    virtual Ref<PixmapPackerRectangle> pack(const String& name, const Ref<Pixmap>& image);
    virtual utils::Array<Ref<Page>>& getPages() { return pages; }
    // On the first page that has the name; null / -1 when none.
    virtual Ref<PixmapPackerRectangle> getRect(const String& name);
    virtual Ref<Page> getPage(const String& name);
    virtual int32_t getPageIndex(const String& name);
    // Frees the images of pages without a texture and ends packing.
    void dispose() override;

    // GL thread only, from here on.
    virtual Ref<TextureAtlas> generateTextureAtlas(const TextureFilter* minFilter, const TextureFilter* magFilter,
                                                   bool useMipMaps);
    // Names "walk_12" become region "walk" with index 12.
    virtual void updateTextureAtlas(TextureAtlas& atlas, const TextureFilter* minFilter,
                                    const TextureFilter* magFilter, bool useMipMaps);
    // Adds a region for every name packed since the last update; the atlas takes the
    // page textures (disposing it disposes them and the page images).
    virtual void updateTextureAtlas(TextureAtlas& atlas, const TextureFilter* minFilter,
                                    const TextureFilter* magFilter, bool useMipMaps, bool useIndexes);
    // Region i shows page i: adds whole-page regions for the pages beyond the array.
    virtual void updateTextureRegions(utils::Array<Ref<TextureRegion>>& regions, const TextureFilter* minFilter,
                                      const TextureFilter* magFilter, bool useMipMaps);
    virtual void updatePageTextures(const TextureFilter* minFilter, const TextureFilter* magFilter, bool useMipMaps);

    // Changes apply from the next pack or the next new page.
    int32_t getPageWidth() const { return pageWidth; }
    void setPageWidth(int32_t width) { pageWidth = width; }
    int32_t getPageHeight() const { return pageHeight; }
    void setPageHeight(int32_t height) { pageHeight = height; }
    Pixmap::Format getPageFormat() const { return pageFormat; }
    void setPageFormat(Pixmap::Format format) { pageFormat = format; }
    int32_t getPadding() const { return padding; }
    void setPadding(int32_t value) { padding = value; }
    bool getDuplicateBorder() const { return duplicateBorder; }
    void setDuplicateBorder(bool value) { duplicateBorder = value; }
    bool getPackToTexture() const { return packToTexture; }
    void setPackToTexture(bool value) { packToTexture = value; }
    // The packer's own colour; the setter copies.
    Color& getTransparentColor() { return transparentColor; }
    void setTransparentColor(const Color& color) { transparentColor.set(color); }

    // The name before a final "_<digits>" and the number, when the whole name has that
    // form and the number fits an int.
    static bool matchIndex(const String& name, String& base, int32_t& index);

protected:
    bool packToTexture = false;
    bool disposed = false;
    int32_t pageWidth, pageHeight;
    Pixmap::Format pageFormat;
    int32_t padding;
    bool duplicateBorder;
    bool stripWhitespaceX = false, stripWhitespaceY = false;
    // At most this alpha byte counts as transparent when trimming.
    int32_t alphaThreshold = 0;
    Color transparentColor{0, 0, 0, 0};
    utils::Array<Ref<Page>> pages;
    Ref<PackStrategy> packStrategy;

private:
    std::recursive_mutex lock;

    Ref<Page> findPage(const String& name, int32_t* index);
};

}  // namespace ruv::g2d
