/*
 * Reads a text atlas into page and region records, checks them, then builds textures, regions,
 * sprites and nine-patches from them. Parsing splits each entry line into one shared buffer of
 * five texts, and a reader looked up by key copies them into the current record.
 * TextureAtlas::load then works through the pages before the regions, because a region takes its
 * texture from its page record. Sprites of trimmed regions hold a region copy whose offsets scale
 * with the sprite, and their setters and getters use these to convert between the whole image and
 * the smaller quad. Failed loads undo what they added: parsing drops its new records, and texture
 * creation disposes the textures it made.
 */
#include "engine/g2d/TextureAtlas.h"

#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/StreamUtils.h"
#include "engine/data/Streams.h"
#include "engine/g2d/NinePatch.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <array>
#include <climits>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace ruv::g2d {

using DataPage = TextureAtlas::TextureAtlasData::Page;
using DataRegion = TextureAtlas::TextureAtlasData::Region;
using RegionOfAtlas = TextureAtlas::AtlasRegion;
using SpriteOfAtlas = TextureAtlas::AtlasSprite;
using AtlasInts = TextureAtlas::IntValues;

namespace {

using AtlasLineFields = std::array<String, 5>;

// Key and up to four values of a "key: values" line into the slots; the number of values,
// or 0 when the line has no key. Slots beyond the count keep their old texts.
int32_t splitAtlasLine(AtlasLineFields& fields, const String& line) {
    // A null line is the end of the input. It gives 0 just as a blank line or one without a colon
    // does, and that 0 is what ends the entry loops in TextureAtlasData::load.
    if (line.isNull()) return 0;
    const String trimmed = line.trim();
    if (trimmed.isEmpty()) return 0;
    const int32_t colon = trimmed.indexOf(u':');
    if (colon == -1) return 0;
    fields[0] = trimmed.substring(0, colon).trim();
    // For "xy: 10, 20" the colon is at 2, so the search starts at 3 and finds the comma at 6: slot
    // 1 gets "10". No comma follows, so slot 2 gets the rest, "20", and the result is 2.
    for (int32_t i = 1, lastMatch = colon + 1;; i++) {
        const int32_t comma = trimmed.indexOf(u',', lastMatch);
        if (comma == -1) {
            fields[static_cast<size_t>(i)] = trimmed.substring(lastMatch).trim();
            return i;
        }
        fields[static_cast<size_t>(i)] = trimmed.substring(lastMatch, comma).trim();
        lastMatch = comma + 1;
        // Stops before i can reach 5, which would be past the last slot. A fifth value and those
        // after it are dropped.
        if (i == 4) return 4;
    }
}

// The line must not be null; the callers test for the end of the input first.
bool isBlank(const String& line) { return line.trim().isEmpty(); }

// A slot no line has filled yet fails as an unparsable number would.
int32_t intOf(const String& text) {
    if (text.isNull()) throw NumberFormatError(String(u"null"));
    return num::parseInt(text);
}

// Wraps a callable of whatever type behind the virtual parse, so that lambdas, each of which has
// its own type, can sit in one table.
template <class T, class F>
class FieldOf final : public TextureAtlas::TextureAtlasData::Field<T> {
public:
    explicit FieldOf(F f) : f_(std::move(f)) {}
    void parse(T& object) override { f_(object); }

private:
    F f_;
};

// The readers of one kind of record, by key.
template <class T>
class FieldTable {
public:
    template <class F>
    void put(const char16_t* key, F f) {
        // Both vectors grow together, and get relies on a key and its reader having the same
        // position. If a key is put twice, the first reader stays in effect.
        keys_.emplace_back(key);
        fields_.push_back(std::make_unique<FieldOf<T, F>>(std::move(f)));
    }
    // The table keeps ownership of the reader returned. Null means an unknown key: page parsing
    // skips such an entry, while region parsing keeps it as an extra value.
    TextureAtlas::TextureAtlasData::Field<T>* get(const String& key) const {
        for (size_t i = 0; i < keys_.size(); i++)
            if (keys_[i] == key) return fields_[i].get();
        return nullptr;
    }

private:
    std::vector<String> keys_;
    std::vector<std::unique_ptr<TextureAtlas::TextureAtlasData::Field<T>>> fields_;
};

// Guards reads by fixed position. An entry "split: 1, 2" passes checkRegion, which looks only at
// the values present, and fails here when createPatch asks for 4. Longer arrays pass unchanged.
AtlasInts requireCount(AtlasInts values, int32_t count) {
    if (values.length() < count)
        throw IndexError(String(u"Index ") + num::toString(static_cast<int64_t>(values.length()), 10) +
                         u" out of bounds for length " + num::toString(static_cast<int64_t>(values.length()), 10));
    return values;
}

// The two arrays are parallel. With duplicate names the first entry wins, and an unknown name
// gives a null array, which createPatch tests for.
AtlasInts findValueIn(const utils::Storage<String>& names, const utils::Storage<AtlasInts>& values,
                      const String& name) {
    for (int32_t i = 0; i < names.length(); i++)
        if (names[i] == name) return values[i];
    return AtlasInts();
}

// "Invalid <what> of region <name>: a, b, ..."
ArgumentError invalidRegion(const String& what, const DataRegion& region, const std::vector<int64_t>& numbers) {
    String text = String(u"Invalid ") + what + u" of region " + region.name + u":";
    for (size_t i = 0; i < numbers.size(); i++) text = text + (i ? u", " : u" ") + num::toString(numbers[i]);
    return ArgumentError(text);
}

// The numbers of a region, once all its entries are read, against its page: everything
// later built from them (regions, sprites, nine-patches) computes in int. A page
// without a size bounds the rectangle by the int range only.
void checkRegion(const DataRegion& region, const std::vector<String>& names, const std::vector<AtlasInts>& values) {
    // A rotated image lies on its side, so a region of width 30 and height 40 covers 40 by 30 on
    // the page. The 64-bit type also carries into the sums below.
    const int64_t coveredWidth = region.rotate ? region.height : region.width;
    const int64_t coveredHeight = region.rotate ? region.width : region.height;
    const int64_t pageWidth = region.page->width > 0 ? static_cast<int64_t>(region.page->width) : INT32_MAX;
    const int64_t pageHeight = region.page->height > 0 ? static_cast<int64_t>(region.page->height) : INT32_MAX;
    // With left at 2147483647 and a covered width of 1, the 64-bit sum is 2147483648 and is
    // refused; in 32 bits it would overflow and the comparison could not be relied on.
    if (region.left < 0 || region.top < 0 || region.width < 0 || region.height < 0 ||
        region.left + coveredWidth > pageWidth || region.top + coveredHeight > pageHeight)
        throw invalidRegion(u"bounds", region, {region.left, region.top, region.width, region.height});
    // Zero for both has already been replaced by the packed size in load, so that case does not
    // arrive here as zeros unless the region itself is empty.
    if (region.originalWidth < 0 || region.originalHeight < 0)
        throw invalidRegion(u"original size", region, {region.originalWidth, region.originalHeight});
    // The packed image lies inside the untrimmed one.
    if (region.offsetX < 0 || region.offsetY < 0 ||
        static_cast<int64_t>(region.offsetX) + region.width > region.originalWidth ||
        static_cast<int64_t>(region.offsetY) + region.height > region.originalHeight)
        throw invalidRegion(u"offsets", region, {static_cast<int64_t>(region.offsetX), static_cast<int64_t>(region.offsetY)});
    // Only "split" and "pad" are checked, since those are the two that createPatch uses. Other
    // extra entries may hold whatever numbers they like.
    for (size_t i = 0; i < names.size(); i++) {
        const bool split = names[i] == String(u"split");
        if (!split && names[i] != String(u"pad")) continue;
        // Left and right across the region as it lies on the page, top and bottom down it.
        // Pads may be -1: none on that side.
        const AtlasInts& v = values[i];
        const int32_t lowest = split ? 0 : -1;
        bool valid = true;
        // Positions 0 and 1 are measured against the covered width, 2 and 3 against the covered
        // height. For a region covering 40 by 30, a left value of 35 is accepted but a top value
        // of 35 is not.
        for (int32_t k = 0; k < v.length(); k++)
            if (v[k] < lowest || v[k] > (k < 2 ? coveredWidth : coveredHeight)) valid = false;
        // Opposite splits must leave a middle of zero or more: 20 and 25 each fit a width of 40,
        // but together they make 45 and fail. Pads are not added up this way.
        if (split && v.length() >= 2 && static_cast<int64_t>(v[0]) + v[1] > coveredWidth) valid = false;
        if (split && v.length() >= 4 && static_cast<int64_t>(v[2]) + v[3] > coveredHeight) valid = false;
        if (!valid) throw invalidRegion(names[i], region, std::vector<int64_t>(v.begin(), v.end()));
    }
}

}  // namespace

// --- TextureAtlasData ---

AtlasInts DataRegion::findValue(const String& name) const { return findValueIn(names, values, name); }

TextureAtlas::TextureAtlasData::TextureAtlasData(const Ref<FileHandle>& packFile, const Ref<FileHandle>& imagesDir,
                                                 bool flip) {
    // A virtual call inside a constructor runs this class's own load, even when a derived class
    // overrides it.
    load(packFile, imagesDir, flip);
}

// Appends to the records already held, and either adds the whole file or leaves both lists at
// their earlier lengths. No texture is created here; a page only records which image to use and
// how.
void TextureAtlas::TextureAtlasData::load(const Ref<FileHandle>& packFile, const Ref<FileHandle>& imagesDir,
                                          bool flip) {
    // One buffer serves all the readers below, which capture it by reference. A reader must
    // therefore run after its line is split and before the next split, and the tables must not
    // outlive this call.
    AtlasLineFields fields;
    bool indexed = false;

    FieldTable<DataPage> pageFields;
    // Zero is accepted and makes checkRegion treat the page as having no known size in that
    // direction.
    pageFields.put(u"size", [&](DataPage& page) {
        const int32_t width = intOf(fields[1]), height = intOf(fields[2]);
        if (width < 0 || height < 0)
            throw ArgumentError(String(u"Invalid page size: ") + num::toString(width) + u", " + num::toString(height));
        page.width = static_cast<float>(width);
        page.height = static_cast<float>(height);
    });
    pageFields.put(u"format", [&](DataPage& page) { page.format = graphics::Pixmap::formatValueOf(fields[1]); });
    // Mipmaps depend on the minification filter alone. The flag has to be known before the texture
    // is made, because it is an argument of the Texture constructor.
    pageFields.put(u"filter", [&](DataPage& page) {
        page.minFilter = TextureFilter::valueOf(fields[1]);
        page.magFilter = TextureFilter::valueOf(fields[2]);
        page.useMipMaps = page.minFilter->isMipMap();
    });
    // "x" repeats horizontally, "y" vertically and "xy" both ways. A value with neither letter
    // leaves the wraps as they were, which is clamping for a new page.
    pageFields.put(u"repeat", [&](DataPage& page) {
        if (fields[1].indexOf(u'x') != -1) page.uWrap = &TextureWrap::Repeat;
        if (fields[1].indexOf(u'y') != -1) page.vWrap = &TextureWrap::Repeat;
    });
    pageFields.put(u"pma", [&](DataPage& page) { page.pma = fields[1] == String(u"true"); });

    // Two layouts of the same numbers are understood: "xy" with "size" or one "bounds" line, and
    // "offset" with "orig" or one "offsets" line. They write the same fields, so if both occur the
    // later line wins.
    FieldTable<DataRegion> regionFields;
    regionFields.put(u"xy", [&](DataRegion& region) {
        region.left = intOf(fields[1]);
        region.top = intOf(fields[2]);
    });
    regionFields.put(u"size", [&](DataRegion& region) {
        region.width = intOf(fields[1]);
        region.height = intOf(fields[2]);
    });
    regionFields.put(u"bounds", [&](DataRegion& region) {
        region.left = intOf(fields[1]);
        region.top = intOf(fields[2]);
        region.width = intOf(fields[3]);
        region.height = intOf(fields[4]);
    });
    regionFields.put(u"offset", [&](DataRegion& region) {
        region.offsetX = static_cast<float>(intOf(fields[1]));
        region.offsetY = static_cast<float>(intOf(fields[2]));
    });
    regionFields.put(u"orig", [&](DataRegion& region) {
        region.originalWidth = intOf(fields[1]);
        region.originalHeight = intOf(fields[2]);
    });
    regionFields.put(u"offsets", [&](DataRegion& region) {
        region.offsetX = static_cast<float>(intOf(fields[1]));
        region.offsetY = static_cast<float>(intOf(fields[2]));
        region.originalWidth = intOf(fields[3]);
        region.originalHeight = intOf(fields[4]);
    });
    // "true" means 90 degrees and other texts except "false" are read as a number. Only 90 sets
    // the rotate flag, so "180" is kept in degrees while width and height are not swapped
    // anywhere.
    regionFields.put(u"rotate", [&](DataRegion& region) {
        const String& value = fields[1];
        if (value == String(u"true")) region.degrees = 90;
        else if (value != String(u"false")) region.degrees = intOf(value);
        region.rotate = region.degrees == 90;
    });
    regionFields.put(u"index", [&](DataRegion& region) {
        region.index = intOf(fields[1]);
        if (region.index != -1) indexed = true;
    });

    // Remembers where this file's records begin, so that a failure removes those and keeps the
    // ones from earlier calls.
    const int32_t pagesBefore = pages.size, regionsBefore = regions.size;
    // Declared outside the try block so that the failure path and the normal path can both close
    // it.
    Ref<data::Reader> reader;
    try {
        reader = packFile->reader(1024);
        Ref<data::BufferedReader> lines = data::BufferedReader::of(reader, 1024);
        // Extra entries of the region being read; they are emptied once it has taken them over.
        std::vector<String> names;
        std::vector<AtlasInts> values;

        // The header is recognised by its colon. If the first text line is "a.png", the header
        // loop stops at once and that line is still in hand as the first page's image name.
        String line = lines->readLine();
        while (!line.isNull() && isBlank(line)) line = lines->readLine();
        // Header entries are read and ignored.
        while (!line.isNull() && !isBlank(line) && splitAtlasLine(fields, line) != 0) line = lines->readLine();

        // Null means that the next text line names a page. For "a.png", "size: 64, 64", "hero",
        // "bounds: 2, 4, 30, 40", "", "b.png", the first line opens a page, "hero" becomes a
        // region on it, and the empty line resets this so that "b.png" opens a second page.
        Ref<DataPage> page;
        while (!line.isNull()) {
            if (isBlank(line)) {
                page = nullptr;
                line = lines->readLine();
            } else if (!page) {
                page = make<DataPage>();
                page->textureFile = imagesDir->child(line);
                // The line that ends the entries is not consumed: it stays in line for the outer
                // loop, which takes it as a region name, a page break or the end of the input.
                for (;;) {
                    line = lines->readLine();
                    if (splitAtlasLine(fields, line) == 0) break;
                    if (auto* field = pageFields.get(fields[0])) field->parse(*page);
                }
                pages.add(page);
            } else {
                auto region = make<DataRegion>();
                region->page = page;
                region->name = line.trim();
                // Only recorded here. TextureAtlas::load applies it once the region's sizes and
                // offsets are in place.
                if (flip) region->flip = true;
                for (;;) {
                    line = lines->readLine();
                    const int32_t count = splitAtlasLine(fields, line);
                    if (count == 0) break;
                    if (auto* field = regionFields.get(fields[0])) {
                        field->parse(*region);
                    } else {
                        names.push_back(fields[0]);
                        AtlasInts entryValues(count);
                        for (int32_t i = 0; i < count; i++) {
                            // Extra values that are no number count as 0.
                            auto parsed = num::tryParseLong(fields[static_cast<size_t>(i + 1)].view());
                            // A number outside the int range is treated like a text that is no
                            // number and leaves 0. This is more lenient than the known keys, where
                            // intOf throws and the whole load fails.
                            if (parsed && *parsed >= INT32_MIN && *parsed <= INT32_MAX)
                                entryValues[i] = static_cast<int32_t>(*parsed);
                        }
                        values.push_back(entryValues);
                    }
                }
                // An untrimmed region may leave out its original size. This has to come before
                // checkRegion: a width of 30 against an original width of 0 would be refused as
                // not fitting.
                if (region->originalWidth == 0 && region->originalHeight == 0) {
                    region->originalWidth = region->width;
                    region->originalHeight = region->height;
                }
                // Runs before the region joins the list, so a region with refused numbers is never
                // added.
                checkRegion(*region, names, values);
                if (!names.empty()) {
                    region->names = utils::Storage<String>(static_cast<int32_t>(names.size()));
                    region->values = utils::Storage<AtlasInts>(static_cast<int32_t>(values.size()));
                    for (size_t i = 0; i < names.size(); i++) {
                        region->names[static_cast<int32_t>(i)] = names[i];
                        region->values[static_cast<int32_t>(i)] = values[i];
                    }
                    // Without this the next region would inherit these entries.
                    names.clear();
                    values.clear();
                }
                regions.add(region);
            }
        }
    } catch (...) {
        // The reader is closed and the lists are cut back before the new exception leaves, which
        // carries the one being handled as its cause.
        data::StreamUtils::closeQuietly(reader.get());
        pages.truncate(pagesBefore);
        regions.truncate(regionsBefore);
        throw RuvRuntimeException(String(u"Error reading texture atlas file: ") + packFile->path(),
                                  std::current_exception());
    }
    data::StreamUtils::closeQuietly(reader.get());

    // Needed only if this file had an index other than -1, but it then orders the whole list,
    // including regions of earlier calls. Indexes 2, -1, 0 become 0, 2, -1, so a lookup by name
    // alone finds the lowest index first.
    if (indexed) {
        // Regions without an index go last, in file order. Compared without the
        // wrap-around a subtraction would give for negative indexes.
        regions.sort([](const Ref<DataRegion>& a, const Ref<DataRegion>& b) {
            const int64_t i1 = a->index == -1 ? INT32_MAX : a->index;
            const int64_t i2 = b->index == -1 ? INT32_MAX : b->index;
            return i1 < i2 ? -1 : (i1 > i2 ? 1 : 0);
        });
    }
}

// --- AtlasRegion ---

RegionOfAtlas::AtlasRegion(const Ref<Texture>& texture, int32_t x, int32_t y, int32_t width, int32_t height)
    : TextureRegion(texture, x, y, width, height),
      packedWidth(width),
      packedHeight(height),
      originalWidth(width),
      originalHeight(height) {}

// Written out by hand, so a new field must be added to this list too; otherwise copies would
// silently get its default value.
RegionOfAtlas::AtlasRegion(const RegionOfAtlas& region)
    : TextureRegion(region),
      index(region.index),
      name(region.name),
      offsetX(region.offsetX),
      offsetY(region.offsetY),
      packedWidth(region.packedWidth),
      packedHeight(region.packedHeight),
      originalWidth(region.originalWidth),
      originalHeight(region.originalHeight),
      rotate(region.rotate),
      degrees(region.degrees),
      names(region.names),
      values(region.values) {}

// Treats the region as untrimmed: the original size equals the packed size, the offsets stay 0,
// and there is no rotation, index or name.
RegionOfAtlas::AtlasRegion(const TextureRegion& region)
    : TextureRegion(region),
      packedWidth(region.getRegionWidth()),
      packedHeight(region.getRegionHeight()),
      originalWidth(region.getRegionWidth()),
      originalHeight(region.getRegionHeight()) {}

// The space on the far side becomes the offset. With an original width of 50, an offset of 5 and
// an upright packed width of 30, flipping x gives 50 - 5 - 30 = 15; flipping again gives 50 - 15 -
// 30 = 5.
void RegionOfAtlas::flip(bool x, bool y) {
    TextureRegion::flip(x, y);
    if (x) offsetX = static_cast<float>(originalWidth) - offsetX - getRotatedPackedWidth();
    if (y) offsetY = static_cast<float>(originalHeight) - offsetY - getRotatedPackedHeight();
}

// The packed fields follow the page. A rotated image covering 40 by 30 there is 30 wide and 40
// high when upright.
float RegionOfAtlas::getRotatedPackedWidth() const { return static_cast<float>(rotate ? packedHeight : packedWidth); }

float RegionOfAtlas::getRotatedPackedHeight() const { return static_cast<float>(rotate ? packedWidth : packedHeight); }

AtlasInts RegionOfAtlas::findValue(const String& name) const { return findValueIn(names, values, name); }

// --- AtlasSprite ---

SpriteOfAtlas::AtlasSprite(const RegionOfAtlas& atlasRegion)
    : region(make<RegionOfAtlas>(atlasRegion)),
      originalOffsetX(atlasRegion.offsetX),
      originalOffsetY(atlasRegion.offsetY) {
    // The region copy was made in the initializer list, which must stay so: setOrigin below is
    // this class's version and reads the copy's offsets.
    setRegion(atlasRegion);
    setOrigin(static_cast<float>(atlasRegion.originalWidth) / 2.0f,
              static_cast<float>(atlasRegion.originalHeight) / 2.0f);
    auto width = static_cast<float>(atlasRegion.getRegionWidth());
    auto height = static_cast<float>(atlasRegion.getRegionHeight());
    if (atlasRegion.rotate) {
        // The base version is called on purpose. The offsets already describe the upright image,
        // and this class's rotate90 would turn them once more.
        Sprite::rotate90(true);
        std::swap(width, height);
    }
    // Also the base version, since these are already quad coordinates. The quad starts at the
    // offset, which puts the corner of the whole image at 0, 0 as getX and getY report it.
    Sprite::setBounds(atlasRegion.offsetX, atlasRegion.offsetY, width, height);
    setColor(1, 1, 1, 1);
}

// The region is shared, not copied, so the scaled offsets in it are common to both sprites, while
// the unscaled ones are held by each sprite.
SpriteOfAtlas::AtlasSprite(const SpriteOfAtlas& sprite)
    : Sprite(), region(sprite.region), originalOffsetX(sprite.originalOffsetX), originalOffsetY(sprite.originalOffsetY) {
    set(sprite);
}

// With an offset of 5, setting x to 100 places the quad at 105, and getX subtracts the offset
// again to return 100.
void SpriteOfAtlas::setPosition(float x, float y) { Sprite::setPosition(x + region->offsetX, y + region->offsetY); }

void SpriteOfAtlas::setX(float x) { Sprite::setX(x + region->offsetX); }

void SpriteOfAtlas::setY(float y) { Sprite::setY(y + region->offsetY); }

// For an original width of 50, packed width 30 and offset 5, a requested width of 100 gives ratio
// 2, offset 10 and a quad 60 wide. The offset is computed from the unscaled value each time, so
// repeated resizing does not compound.
void SpriteOfAtlas::setBounds(float x, float y, float width, float height) {
    const float widthRatio = width / static_cast<float>(region->originalWidth);
    const float heightRatio = height / static_cast<float>(region->originalHeight);
    region->offsetX = originalOffsetX * widthRatio;
    region->offsetY = originalOffsetY * heightRatio;
    Sprite::setBounds(x + region->offsetX, y + region->offsetY, region->getRotatedPackedWidth() * widthRatio,
                      region->getRotatedPackedHeight() * heightRatio);
}

// The position is read before setBounds changes the offsets, so the corner of the whole image
// stays where it was.
void SpriteOfAtlas::setSize(float width, float height) { setBounds(getX(), getY(), width, height); }

void SpriteOfAtlas::setOrigin(float originX, float originY) {
    Sprite::setOrigin(originX - region->offsetX, originY - region->offsetY);
}

void SpriteOfAtlas::setOriginCenter() {
    Sprite::setOrigin(width / 2 - region->offsetX, height / 2 - region->offsetY);
}

void SpriteOfAtlas::flip(bool x, bool y) {
    // The texture is flipped in the page's frame, which a rotated region turns.
    if (region->rotate) Sprite::flip(y, x);
    else Sprite::flip(x, y);

    // Everything below changes the offsets that these getters depend on, so the outer origin, the
    // old offsets and the ratios have to be taken first.
    const float oldOriginX = getOriginX(), oldOriginY = getOriginY();
    const float oldOffsetX = region->offsetX, oldOffsetY = region->offsetY;
    const float widthRatio = getWidthRatio(), heightRatio = getHeightRatio();

    // The region's flip works in unscaled pixels, so the unscaled offsets go in and the results
    // are stored as the new base for setBounds before being scaled. With original width 50, packed
    // width 30, offset 5 and ratio 2, the scaled offset goes from 10 to 30.
    region->offsetX = originalOffsetX;
    region->offsetY = originalOffsetY;
    region->flip(x, y);
    originalOffsetX = region->offsetX;
    originalOffsetY = region->offsetY;
    region->offsetX *= widthRatio;
    region->offsetY *= heightRatio;

    // Moving the quad by the change in offset, 20 in that example, keeps getX and getY unchanged.
    // The origin is then set again because it is stored relative to the quad.
    translate(region->offsetX - oldOffsetX, region->offsetY - oldOffsetY);
    setOrigin(oldOriginX, oldOriginY);
}

void SpriteOfAtlas::rotate90(bool clockwise) {
    Sprite::rotate90(clockwise);

    // Saved before the offsets change, as in flip, so that the outer position and origin can be
    // restored at the end.
    const float oldOriginX = getOriginX(), oldOriginY = getOriginY();
    const float oldOffsetX = region->offsetX, oldOffsetY = region->offsetY;
    const float widthRatio = getWidthRatio(), heightRatio = getHeightRatio();

    if (clockwise) {
        region->offsetX = oldOffsetY;
        region->offsetY = static_cast<float>(region->originalHeight) * heightRatio - oldOffsetX -
                          static_cast<float>(region->packedWidth) * widthRatio;
    } else {
        region->offsetX = static_cast<float>(region->originalWidth) * widthRatio - oldOffsetY -
                          static_cast<float>(region->packedHeight) * heightRatio;
        region->offsetY = oldOffsetX;
    }

    // Cancels the change of offset in getX and getY, then stores the same outer origin relative to
    // the moved quad.
    translate(region->offsetX - oldOffsetX, region->offsetY - oldOffsetY);
    setOrigin(oldOriginX, oldOriginY);
}

float SpriteOfAtlas::getX() const { return x - region->offsetX; }

float SpriteOfAtlas::getY() const { return y - region->offsetY; }

float SpriteOfAtlas::getOriginX() const { return originX + region->offsetX; }

float SpriteOfAtlas::getOriginY() const { return originY + region->offsetY; }

// Scales the quad back up to the whole image: a quad 60 wide over a packed width of 30 is ratio 2,
// and times an original width of 50 that gives 100.
float SpriteOfAtlas::getWidth() const {
    return width / region->getRotatedPackedWidth() * static_cast<float>(region->originalWidth);
}

float SpriteOfAtlas::getHeight() const {
    return height / region->getRotatedPackedHeight() * static_cast<float>(region->originalHeight);
}

// Derived from the current quad, not stored, so it follows changes of the size without being
// updated.
float SpriteOfAtlas::getWidthRatio() const { return width / region->getRotatedPackedWidth(); }

float SpriteOfAtlas::getHeightRatio() const { return height / region->getRotatedPackedHeight(); }

// --- TextureAtlas ---

TextureAtlas::TextureAtlas() = default;

// The global file access object must be set up before this constructor is used.
TextureAtlas::TextureAtlas(const String& internalPackFile)
    : TextureAtlas(backend::Ruv::files->internal(internalPackFile)) {}

TextureAtlas::TextureAtlas(const Ref<FileHandle>& packFile) : TextureAtlas(packFile, packFile->parent()) {}

TextureAtlas::TextureAtlas(const Ref<FileHandle>& packFile, bool flip)
    : TextureAtlas(packFile, packFile->parent(), flip) {}

TextureAtlas::TextureAtlas(const Ref<FileHandle>& packFile, const Ref<FileHandle>& imagesDir)
    : TextureAtlas(packFile, imagesDir, false) {}

TextureAtlas::TextureAtlas(const Ref<FileHandle>& packFile, const Ref<FileHandle>& imagesDir, bool flip) {
    TextureAtlasData data(packFile, imagesDir, flip);
    // The parsed data ends with this constructor, but the textures live on through the references
    // held by the atlas and its regions.
    load(data);
}

TextureAtlas::TextureAtlas(TextureAtlasData& data) { load(data); }

void TextureAtlas::load(TextureAtlasData& data) {
    textures.ensureCapacity(data.pages.size);
    // Textures this call made go again when a later page fails to load.
    std::vector<Ref<DataPage>> made;
    try {
        for (int32_t i = 0; i < data.pages.size; i++) {
            const Ref<DataPage>& page = data.pages.items[i];
            if (!page->texture) {
                page->texture = make<Texture>(page->textureFile, page->format, page->useMipMaps);
                // Recorded only after creation succeeded. Textures that a loader had set
                // beforehand are not listed, so a failure does not dispose them.
                made.push_back(page);
            }
            page->texture->setFilter(page->minFilter, page->magFilter);
            page->texture->setWrap(page->uWrap, page->vWrap);
            textures.add(page->texture);
        }
    } catch (...) {
        for (auto& page : made) {
            textures.remove(page->texture);
            page->texture->dispose();
            // Cleared so that a later load of the same data makes the texture anew instead of
            // picking up a disposed one.
            page->texture = nullptr;
        }
        throw;
    }

    regions.ensureCapacity(data.regions.size);
    for (int32_t i = 0; i < data.regions.size; i++) {
        const DataRegion& region = *data.regions.items[i];
        // Swapped for a rotated region because the constructor wants the rectangle on the page: 30
        // by 40 upright is 40 by 30 there.
        const int32_t width = region.rotate ? region.height : region.width;
        const int32_t height = region.rotate ? region.width : region.height;
        auto atlasRegion = make<RegionOfAtlas>(region.page->texture, region.left, region.top, width, height);
        atlasRegion->index = region.index;
        atlasRegion->name = region.name;
        atlasRegion->offsetX = region.offsetX;
        atlasRegion->offsetY = region.offsetY;
        atlasRegion->originalHeight = region.originalHeight;
        atlasRegion->originalWidth = region.originalWidth;
        atlasRegion->rotate = region.rotate;
        atlasRegion->degrees = region.degrees;
        atlasRegion->names = region.names;
        atlasRegion->values = region.values;
        // Must follow the assignments above, since flipping computes the new offset from the
        // original height, the old offset and the rotate flag.
        if (region.flip) atlasRegion->flip(false, true);
        regions.add(atlasRegion);
    }
}

Ref<RegionOfAtlas> TextureAtlas::addRegion(const String& name, const Ref<Texture>& texture, int32_t x, int32_t y,
                                         int32_t width, int32_t height) {
    // Made first: a missing texture fails there, before the set could take it.
    auto region = make<RegionOfAtlas>(texture, x, y, width, height);
    // The textures form a set, so adding several regions of one texture still leaves a single
    // entry to dispose.
    textures.add(texture);
    region->name = name;
    regions.add(region);
    return region;
}

Ref<RegionOfAtlas> TextureAtlas::addRegion(const String& name, const TextureRegion& textureRegion) {
    // The parameter's type is TextureRegion, so the constructor for plain regions is chosen even
    // if the caller passes an AtlasRegion; trim, rotation and extra values are not carried over.
    auto region = make<RegionOfAtlas>(textureRegion);
    textures.add(textureRegion.texture);
    region->name = name;
    regions.add(region);
    return region;
}

// Each call compares names from the start of the list, so code that runs every frame does better
// to keep the result. Changing the returned region changes the atlas.
Ref<RegionOfAtlas> TextureAtlas::findRegion(const String& name) const {
    for (int32_t i = 0; i < regions.size; i++)
        if (regions.items[i]->name == name) return regions.items[i];
    return nullptr;
}

Ref<RegionOfAtlas> TextureAtlas::findRegion(const String& name, int32_t index) const {
    for (int32_t i = 0; i < regions.size; i++) {
        const Ref<RegionOfAtlas>& region = regions.items[i];
        // An index of -1 finds a region that was given none.
        if (region->name == name && region->index == index) return region;
    }
    return nullptr;
}

// Because these are copies, flipping one leaves the atlas as it was. With no match the array is
// empty.
utils::Array<Ref<RegionOfAtlas>> TextureAtlas::findRegions(const String& name) const {
    utils::Array<Ref<RegionOfAtlas>> matched;
    for (int32_t i = 0; i < regions.size; i++)
        if (regions.items[i]->name == name) matched.add(make<RegionOfAtlas>(*regions.items[i]));
    return matched;
}

utils::Array<Ref<Sprite>> TextureAtlas::createSprites() const {
    utils::Array<Ref<Sprite>> sprites(regions.size);
    for (int32_t i = 0; i < regions.size; i++) sprites.add(newSprite(*regions.items[i]));
    return sprites;
}

Ref<Sprite> TextureAtlas::createSprite(const String& name) const {
    auto region = findRegion(name);
    return region ? newSprite(*region) : nullptr;
}

Ref<Sprite> TextureAtlas::createSprite(const String& name, int32_t index) const {
    auto region = findRegion(name, index);
    return region ? newSprite(*region) : nullptr;
}

utils::Array<Ref<Sprite>> TextureAtlas::createSprites(const String& name) const {
    utils::Array<Ref<Sprite>> matched;
    for (int32_t i = 0; i < regions.size; i++)
        if (regions.items[i]->name == name) matched.add(newSprite(*regions.items[i]));
    return matched;
}

// The packed size is the one on the page, so a rotated 30 by 40 image covers 40 by 30 and differs
// from its original size even when nothing was trimmed. It then becomes an AtlasSprite, which does
// its own turning.
Ref<Sprite> TextureAtlas::newSprite(const RegionOfAtlas& region) {
    if (region.packedWidth == region.originalWidth && region.packedHeight == region.originalHeight) {
        auto sprite = make<Sprite>(region);
        if (region.rotate) {
            sprite->setBounds(0, 0, static_cast<float>(region.getRegionHeight()),
                              static_cast<float>(region.getRegionWidth()));
            sprite->rotate90(true);
        }
        return sprite;
    }
    return make<SpriteOfAtlas>(region);
}

Ref<NinePatch> TextureAtlas::createPatch(const String& name) const {
    auto region = findRegion(name);
    if (!region) return nullptr;
    // The four values go to the nine-patch as left, right, top and bottom, the order in which
    // checkRegion validated them.
    AtlasInts splits = region->findValue(u"split");
    if (splits.isNull()) throw ArgumentError(String(u"Region does not have ninepatch splits: ") + name);
    requireCount(splits, 4);
    auto patch = make<NinePatch>(*region, splits[0], splits[1], splits[2], splits[3]);
    AtlasInts pads = region->findValue(u"pad");
    // Padding is optional; without an entry the patch keeps what its constructor gave it.
    if (!pads.isNull()) {
        requireCount(pads, 4);
        patch->setPadding(static_cast<float>(pads[0]), static_cast<float>(pads[1]), static_cast<float>(pads[2]),
                          static_cast<float>(pads[3]));
    }
    return patch;
}

void TextureAtlas::dispose() {
    for (auto texture : textures.iterator()) texture->dispose();
    // Emptying the set makes a second call do nothing. Regions still refer to the disposed
    // textures, so they and sprites made from them must not be drawn after this.
    textures.clear(0);
}

}  // namespace ruv::g2d
