#include "engine/g2d/PixmapPacker.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/glutils/PixmapTextureData.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <cstdio>
#include <typeinfo>
#include <string>

namespace ruv::g2d {

using graphics::Pixmap;
using graphics::PixmapTextureData;
using graphics::Texture;
using Lock = std::lock_guard<std::recursive_mutex>;

namespace {

// The page texture: disposing it also frees the page image it was made from.
class PageTexture : public Texture {
public:
    PageTexture(const Ref<graphics::TextureData>& data, Ref<Pixmap> image) : Texture(data), image(std::move(image)) {}
    void dispose() override {
        Texture::dispose();
        if (!image->isDisposed()) image->dispose();
    }

private:
    Ref<Pixmap> image;
};

// Alpha of a pixel as Color reads it: the low byte scaled to 0..1 and back, truncated.
int32_t alphaOf(int32_t rgba) {
    graphics::Color c;
    c.set(rgba);
    return static_cast<int32_t>(c.a * 255);
}

// Position of the first pixel along a row (xAxis) or column, from start to the edge,
// whose alpha is 255 (startPoint) or 0; 0 when none. End scans report pixels that are
// neither transparent nor opaque black.
int32_t splitPoint(const Pixmap& raster, int32_t startX, int32_t startY, bool startPoint, bool xAxis) {
    int32_t next = xAxis ? startX : startY;
    const int32_t end = xAxis ? raster.getWidth() : raster.getHeight();
    const int32_t breakA = startPoint ? 255 : 0;
    for (; next < end; next++) {
        const int32_t x = xAxis ? next : startX, y = xAxis ? startY : next;
        const int32_t rgba = raster.getPixel(x, y);
        if (alphaOf(rgba) == breakA) return next;
        if (!startPoint && static_cast<uint32_t>(rgba) != 0x000000ffu) {
            graphics::Color c;
            c.set(rgba);
            const std::string line = "Unexpected nine-patch border pixel at " + std::to_string(x) + "," +
                                     std::to_string(y) + ": " + num::toString(c.r).toUtf8() + " " +
                                     num::toString(c.g).toUtf8() + " " + num::toString(c.b).toUtf8() + " " +
                                     num::toString(c.a).toUtf8();
            std::puts(line.c_str());
        }
    }
    return 0;
}

utils::Storage<int32_t> ints(int32_t a, int32_t b, int32_t c, int32_t d) {
    utils::Storage<int32_t> s(4);
    s[0] = a;
    s[1] = b;
    s[2] = c;
    s[3] = d;
    return s;
}

utils::Storage<int32_t> splitsOf(const Pixmap& raster) {
    const int32_t w = raster.getWidth(), h = raster.getHeight();
    const int32_t startX = splitPoint(raster, 1, 0, true, true);
    const int32_t endX = splitPoint(raster, startX, 0, false, true);
    const int32_t startY = splitPoint(raster, 0, 1, true, false);
    const int32_t endY = splitPoint(raster, 0, startY, false, false);
    if (startX == 0 && endX == 0 && startY == 0 && endY == 0) return {};
    int32_t left = 0, right = w - 2, top = 0, bottom = h - 2;
    if (startX != 0) {
        left = startX - 1;
        right = w - 2 - (endX - 1);
    }
    if (startY != 0) {
        top = startY - 1;
        bottom = h - 2 - (endY - 1);
    }
    return ints(left, right, top, bottom);
}

utils::Storage<int32_t> padsOf(const Pixmap& raster, const utils::Storage<int32_t>& splits) {
    const int32_t w = raster.getWidth(), h = raster.getHeight();
    const int32_t bottom = h - 1, right = w - 1;
    const int32_t startX = splitPoint(raster, 1, bottom, true, true);
    const int32_t startY = splitPoint(raster, right, 1, true, false);
    const int32_t endX = startX != 0 ? splitPoint(raster, startX + 1, bottom, false, true) : 0;
    const int32_t endY = startY != 0 ? splitPoint(raster, right, startY + 1, false, false) : 0;
    if (startX == 0 && endX == 0 && startY == 0 && endY == 0) return {};
    int32_t padLeft = -1, padRight = -1, padTop = -1, padBottom = -1;
    if (startX != 0 || endX != 0) {
        padLeft = startX - 1;
        padRight = w - 2 - (endX - 1);
    }
    if (startY != 0 || endY != 0) {
        padTop = startY - 1;
        padBottom = h - 2 - (endY - 1);
    }
    utils::Storage<int32_t> pads = ints(padLeft, padRight, padTop, padBottom);
    if (!splits.isNull() && std::equal(pads.begin(), pads.end(), splits.begin(), splits.end())) return {};
    return pads;
}

bool transparentRow(const Pixmap& image, int32_t y, int32_t from, int32_t to, int32_t threshold) {
    for (int32_t x = from; x < to; x++)
        if ((image.getPixel(x, y) & 0xff) > threshold) return false;
    return true;
}

bool transparentColumn(const Pixmap& image, int32_t x, int32_t from, int32_t to, int32_t threshold) {
    for (int32_t y = from; y < to; y++)
        if ((image.getPixel(x, y) & 0xff) > threshold) return false;
    return true;
}

}  // namespace

// --- rectangle and page ---

PixmapPacker::PixmapPackerRectangle::PixmapPackerRectangle(int32_t x, int32_t y, int32_t width, int32_t height)
    : PixmapPackerRectangle(x, y, width, height, 0, 0, width, height) {}

PixmapPacker::PixmapPackerRectangle::PixmapPackerRectangle(int32_t x, int32_t y, int32_t width, int32_t height,
                                                           int32_t left, int32_t top, int32_t originalWidth,
                                                           int32_t originalHeight)
    : Rectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)),
      offsetX(left),
      offsetY(top),
      originalWidth(originalWidth),
      originalHeight(originalHeight) {}

bool PixmapPacker::PixmapPackerRectangle::equals(const Object* other) const {
    auto* r = dynamic_cast<const PixmapPackerRectangle*>(other);
    return r && typeid(*r) == typeid(*this) && Rectangle::equals(*r);
}

PixmapPacker::Page::Page(const PixmapPacker& packer)
    : image(make<Pixmap>(packer.pageWidth, packer.pageHeight, packer.pageFormat)) {
    image->setBlending(Pixmap::Blending::None);
    image->setColor(packer.transparentColor);
    image->fill();
}

bool PixmapPacker::Page::updateTexture(const TextureFilter* minFilter, const TextureFilter* magFilter,
                                       bool useMipMaps) {
    if (texture) {
        if (!dirty) return false;
        texture->load(texture->getTextureData());
    } else {
        auto data = make<PixmapTextureData>(image, image->getFormat(), useMipMaps, false, true);
        texture = make<PageTexture>(data, image);
        texture->setFilter(minFilter, magFilter);
    }
    dirty = false;
    return true;
}

// --- guillotine strategy ---

PixmapPacker::GuillotineStrategy::GuillotinePage::GuillotinePage(const PixmapPacker& packer)
    : Page(packer), root(std::make_unique<Node>()) {
    root->rect.set(static_cast<float>(packer.padding), static_cast<float>(packer.padding),
                   static_cast<float>(packer.pageWidth - packer.padding * 2),
                   static_cast<float>(packer.pageHeight - packer.padding * 2));
}

void PixmapPacker::GuillotineStrategy::sort(utils::Array<Ref<Pixmap>>& images) {
    images.sort([](const Ref<Pixmap>& a, const Ref<Pixmap>& b) {
        return std::max(a->getWidth(), a->getHeight()) - std::max(b->getWidth(), b->getHeight());
    });
}

Ref<PixmapPacker::Page> PixmapPacker::GuillotineStrategy::pack(PixmapPacker& packer, const String& name,
                                                               math::Rectangle& rect) {
    const float padding = static_cast<float>(packer.padding);
    GuillotinePage* page =
        packer.pages.size == 0 ? nullptr : dynamic_cast<GuillotinePage*>(packer.pages.peek().get());
    Ref<GuillotinePage> fresh;
    if (page == nullptr) {
        fresh = make<GuillotinePage>(packer);
        page = fresh.get();
    }
    const math::Rectangle grown(rect.x, rect.y, rect.width + padding, rect.height + padding);
    Node* node = insert(*page->root, grown);
    if (node == nullptr && !fresh) {
        fresh = make<GuillotinePage>(packer);
        page = fresh.get();
        node = insert(*page->root, grown);
    }
    // Too big for an empty page with its padding: fail without keeping an empty page.
    if (node == nullptr) {
        fresh->image->dispose();
        throw RuvRuntimeException(name.isNull() ? String(u"Page size too small for pixmap.")
                                                : String(u"Page size too small for pixmap: ") + name);
    }
    if (fresh) packer.pages.add(fresh);
    node->full = true;
    rect.set(node->rect.x, node->rect.y, node->rect.width - padding, node->rect.height - padding);
    return Ref<Page>(page);
}

PixmapPacker::GuillotineStrategy::Node* PixmapPacker::GuillotineStrategy::insert(Node& node,
                                                                                  const math::Rectangle& rect) {
    if (!node.full && node.leftChild && node.rightChild) {
        Node* found = insert(*node.leftChild, rect);
        return found ? found : insert(*node.rightChild, rect);
    }
    if (node.full) return nullptr;
    if (node.rect.width == rect.width && node.rect.height == rect.height) return &node;
    if (node.rect.width < rect.width || node.rect.height < rect.height) return nullptr;
    node.leftChild = std::make_unique<Node>();
    node.rightChild = std::make_unique<Node>();
    const int32_t deltaWidth = num::f2i(node.rect.width) - num::f2i(rect.width);
    const int32_t deltaHeight = num::f2i(node.rect.height) - num::f2i(rect.height);
    const math::Rectangle& r = node.rect;
    if (deltaWidth > deltaHeight) {
        node.leftChild->rect.set(r.x, r.y, rect.width, r.height);
        node.rightChild->rect.set(r.x + rect.width, r.y, r.width - rect.width, r.height);
    } else {
        node.leftChild->rect.set(r.x, r.y, r.width, rect.height);
        node.rightChild->rect.set(r.x, r.y + rect.height, r.width, r.height - rect.height);
    }
    return insert(*node.leftChild, rect);
}

// --- packer ---

PixmapPacker::PixmapPacker(int32_t pageWidth, int32_t pageHeight, Pixmap::Format pageFormat, int32_t padding,
                           bool duplicateBorder)
    : PixmapPacker(pageWidth, pageHeight, pageFormat, padding, duplicateBorder, false, false,
                   make<GuillotineStrategy>()) {}

PixmapPacker::PixmapPacker(int32_t pageWidth, int32_t pageHeight, Pixmap::Format pageFormat, int32_t padding,
                           bool duplicateBorder, const Ref<PackStrategy>& packStrategy)
    : PixmapPacker(pageWidth, pageHeight, pageFormat, padding, duplicateBorder, false, false, packStrategy) {}

PixmapPacker::PixmapPacker(int32_t pageWidth, int32_t pageHeight, Pixmap::Format pageFormat, int32_t padding,
                           bool duplicateBorder, bool stripWhitespaceX, bool stripWhitespaceY,
                           const Ref<PackStrategy>& packStrategy)
    : pageWidth(pageWidth),
      pageHeight(pageHeight),
      pageFormat(pageFormat),
      padding(padding),
      duplicateBorder(duplicateBorder),
      stripWhitespaceX(stripWhitespaceX),
      stripWhitespaceY(stripWhitespaceY),
      packStrategy(packStrategy) {
    if (!packStrategy) throw NullPointerError(String(u"packStrategy"));
}

void PixmapPacker::sort(utils::Array<Ref<Pixmap>>& images) { packStrategy->sort(images); }

Ref<PixmapPacker::PixmapPackerRectangle> PixmapPacker::pack(const Ref<Pixmap>& image) { return pack(String(), image); }

Ref<PixmapPacker::PixmapPackerRectangle> PixmapPacker::pack(const String& givenName, const Ref<Pixmap>& image) {
    Lock guard(lock);
    if (disposed) return nullptr;
    if (!image) throw NullPointerError(String(u"image"));
    String name = givenName;
    const bool ninePatch = !name.isNull() && name.endsWith(u".9");
    if (ninePatch) name = name.substring(0, name.indexOf(u'.'));
    // A nine-patch is stored under its short name: an image already there would be
    // silently replaced and listed twice for the atlas.
    if (!givenName.isNull() && (getRect(givenName) || (ninePatch && getRect(name))))
        throw RuvRuntimeException(String(u"Pixmap has already been packed with name: ") + givenName);

    Ref<PixmapPackerRectangle> rect;
    Ref<Pixmap> copy = image;  // the pixmap drawn into the page
    Ref<Pixmap> temporary;
    struct Disposer {
        Ref<Pixmap>& pixmap;
        ~Disposer() {
            if (pixmap && !pixmap->isDisposed()) pixmap->dispose();
        }
    } disposer{temporary};

    const int32_t width = image->getWidth(), height = image->getHeight();
    if (ninePatch) {
        rect = make<PixmapPackerRectangle>(0, 0, width - 2, height - 2);
        rect->splits = splitsOf(*image);
        rect->pads = padsOf(*image, rect->splits);
        temporary = make<Pixmap>(width - 2, height - 2, image->getFormat());
        temporary->setBlending(Pixmap::Blending::None);
        temporary->drawPixmap(*image, 0, 0, 1, 1, width - 2, height - 2);
        copy = temporary;
    } else if (stripWhitespaceX || stripWhitespaceY) {
        int32_t top = 0, bottom = height, left = 0, right = width;
        if (stripWhitespaceY) {
            while (top < height && transparentRow(*image, top, 0, width, alphaThreshold)) top++;
            while (bottom > top && transparentRow(*image, bottom - 1, 0, width, alphaThreshold)) bottom--;
        }
        if (stripWhitespaceX) {
            while (left < width && transparentColumn(*image, left, top, bottom, alphaThreshold)) left++;
            while (right > left && transparentColumn(*image, right - 1, top, bottom, alphaThreshold)) right--;
        }
        temporary = make<Pixmap>(right - left, bottom - top, image->getFormat());
        temporary->setBlending(Pixmap::Blending::None);
        temporary->drawPixmap(*image, 0, 0, left, top, right - left, bottom - top);
        copy = temporary;
        rect = make<PixmapPackerRectangle>(0, 0, right - left, bottom - top, left, top, width, height);
    } else {
        rect = make<PixmapPackerRectangle>(0, 0, width, height);
    }

    if (rect->width > static_cast<float>(pageWidth) || rect->height > static_cast<float>(pageHeight)) {
        if (name.isNull()) throw RuvRuntimeException(String(u"Page size too small for pixmap."));
        throw RuvRuntimeException(String(u"Page size too small for pixmap: ") + name);
    }

    Ref<Page> page = packStrategy->pack(*this, name, *rect);
    if (!name.isNull()) {
        page->rects.put(name, rect);
        page->addedRects.add(name);
    }

    const int32_t x = num::f2i(rect->x), y = num::f2i(rect->y);
    const int32_t w = num::f2i(rect->width), h = num::f2i(rect->height);
    if (packToTexture && !duplicateBorder && page->texture && !page->dirty) {
        page->texture->bind();
        page->texture->forgetTexelAlpha();
        backend::Ruv::gl->glTexSubImage2D(page->texture->glTarget, 0, x, y, w, h, copy->getGLFormat(),
                                          copy->getGLType(), copy->getPixels().get());
    } else {
        page->dirty = true;
    }

    page->image->drawPixmap(*copy, x, y);

    if (duplicateBorder) {
        const int32_t iw = copy->getWidth(), ih = copy->getHeight();
        Pixmap& dst = *page->image;
        // Corners.
        dst.drawPixmap(*copy, 0, 0, 1, 1, x - 1, y - 1, 1, 1);
        dst.drawPixmap(*copy, iw - 1, 0, 1, 1, x + w, y - 1, 1, 1);
        dst.drawPixmap(*copy, 0, ih - 1, 1, 1, x - 1, y + h, 1, 1);
        dst.drawPixmap(*copy, iw - 1, ih - 1, 1, 1, x + w, y + h, 1, 1);
        // Edges.
        dst.drawPixmap(*copy, 0, 0, iw, 1, x, y - 1, w, 1);
        dst.drawPixmap(*copy, 0, ih - 1, iw, 1, x, y + h, w, 1);
        dst.drawPixmap(*copy, 0, 0, 1, ih, x - 1, y, 1, h);
        dst.drawPixmap(*copy, iw - 1, 0, 1, ih, x + w, y, 1, h);
    }
    return rect;
}

Ref<PixmapPacker::Page> PixmapPacker::findPage(const String& name, int32_t* index) {
    for (int32_t i = 0; i < pages.size; i++) {
        if (pages.items[i]->rects.containsKey(name)) {
            if (index) *index = i;
            return pages.items[i];
        }
    }
    if (index) *index = -1;
    return nullptr;
}

Ref<PixmapPacker::PixmapPackerRectangle> PixmapPacker::getRect(const String& name) {
    Lock guard(lock);
    Ref<Page> page = findPage(name, nullptr);
    return page ? page->rects.get(name) : nullptr;
}

Ref<PixmapPacker::Page> PixmapPacker::getPage(const String& name) {
    Lock guard(lock);
    return findPage(name, nullptr);
}

int32_t PixmapPacker::getPageIndex(const String& name) {
    Lock guard(lock);
    int32_t index;
    findPage(name, &index);
    return index;
}

void PixmapPacker::dispose() {
    Lock guard(lock);
    for (int32_t i = 0; i < pages.size; i++) {
        Page& page = *pages.items[i];
        if (!page.texture && !page.image->isDisposed()) page.image->dispose();
    }
    disposed = true;
}

Ref<TextureAtlas> PixmapPacker::generateTextureAtlas(const TextureFilter* minFilter, const TextureFilter* magFilter,
                                                     bool useMipMaps) {
    Lock guard(lock);
    auto atlas = make<TextureAtlas>();
    updateTextureAtlas(*atlas, minFilter, magFilter, useMipMaps);
    return atlas;
}

void PixmapPacker::updateTextureAtlas(TextureAtlas& atlas, const TextureFilter* minFilter,
                                      const TextureFilter* magFilter, bool useMipMaps) {
    updateTextureAtlas(atlas, minFilter, magFilter, useMipMaps, true);
}

bool PixmapPacker::matchIndex(const String& name, String& base, int32_t& index) {
    const int32_t n = name.length();
    int32_t digits = n;
    while (digits > 0 && name.charAt(digits - 1) >= u'0' && name.charAt(digits - 1) <= u'9') digits--;
    // "(.+)_(\d+)": digits after the final underscore, and something before it.
    if (digits == n || digits < 2 || name.charAt(digits - 1) != u'_') return false;
    const auto value = num::tryParseLong(std::u16string_view(name.data() + digits, static_cast<size_t>(n - digits)));
    // A number beyond int keeps the whole name rather than failing midway through an update.
    if (!value || *value > INT32_MAX) return false;
    base = name.substring(0, digits - 1);
    index = *value;
    return true;
}

void PixmapPacker::updateTextureAtlas(TextureAtlas& atlas, const TextureFilter* minFilter,
                                      const TextureFilter* magFilter, bool useMipMaps, bool useIndexes) {
    Lock guard(lock);
    updatePageTextures(minFilter, magFilter, useMipMaps);
    for (int32_t p = 0; p < pages.size; p++) {
        Page& page = *pages.items[p];
        if (page.addedRects.size == 0) continue;
        for (int32_t i = 0; i < page.addedRects.size; i++) {
            const String& name = page.addedRects.items[i];
            const Ref<PixmapPackerRectangle> rect = page.rects.get(name);
            auto region = make<TextureAtlas::AtlasRegion>(page.texture, num::f2i(rect->x), num::f2i(rect->y),
                                                          num::f2i(rect->width), num::f2i(rect->height));
            if (!rect->splits.isNull()) {
                region->names = utils::Storage<String>(2);
                region->names[0] = u"split";
                region->names[1] = u"pad";
                region->values = utils::Storage<TextureAtlas::IntValues>(2);
                region->values[0] = rect->splits;
                region->values[1] = rect->pads;
            }
            String base;
            int32_t index = -1;
            if (useIndexes && matchIndex(name, base, index)) {
                region->name = base;
                region->index = index;
            } else {
                region->name = name;
                region->index = -1;
            }
            region->offsetX = static_cast<float>(rect->offsetX);
            region->offsetY = static_cast<float>(rect->originalHeight - num::f2i(rect->height) - rect->offsetY);
            region->originalWidth = rect->originalWidth;
            region->originalHeight = rect->originalHeight;
            atlas.getRegions().add(region);
        }
        page.addedRects.clear();
        atlas.getTextures().add(page.texture);
    }
}

void PixmapPacker::updateTextureRegions(utils::Array<Ref<TextureRegion>>& regions, const TextureFilter* minFilter,
                                        const TextureFilter* magFilter, bool useMipMaps) {
    Lock guard(lock);
    updatePageTextures(minFilter, magFilter, useMipMaps);
    while (regions.size < pages.size) regions.add(make<TextureRegion>(pages.items[regions.size]->texture));
}

void PixmapPacker::updatePageTextures(const TextureFilter* minFilter, const TextureFilter* magFilter,
                                      bool useMipMaps) {
    Lock guard(lock);
    for (int32_t i = 0; i < pages.size; i++) pages.items[i]->updateTexture(minFilter, magFilter, useMipMaps);
}

}  // namespace ruv::g2d
