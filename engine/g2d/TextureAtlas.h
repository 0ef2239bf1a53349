#pragma once
// Page textures plus named regions cut from them, read from a ".atlas" text file.
// TextureAtlasData parses the file into plain records without touching GL (so it can
// run on a loading thread); TextureAtlas makes the page textures and hands out
// regions, sprites and nine-patches by name. The atlas owns and disposes every
// texture in getTextures(). GL thread only, apart from TextureAtlasData.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/g2d/Sprite.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/Array.h"
#include "engine/utils/Collections.h"
#include "engine/utils/ObjectSet.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::g2d {

class NinePatch;

class TextureAtlas : public Object, public backend::Disposable {
public:
    using Texture = graphics::Texture;
    using TextureFilter = graphics::TextureFilter;
    using TextureWrap = graphics::TextureWrap;
    using FileHandle = backend::FileHandle;
    // An int array of an extra value; null when absent.
    using IntValues = utils::Storage<int32_t>;

    class AtlasRegion : public TextureRegion {
    public:
        int32_t index = -1;
        String name;
        // Trimmed whitespace left of and below the packed image, in the untrimmed image.
        float offsetX = 0, offsetY = 0;
        // The rectangle covered on the page (for a rotated image: its upright height, width).
        int32_t packedWidth = 0, packedHeight = 0;
        int32_t originalWidth = 0, originalHeight = 0;
        bool rotate = false;
        int32_t degrees = 0;
        // Extra values of the file ("split", "pad", ...), parallel; shared by copies.
        utils::Storage<String> names;
        utils::Storage<IntValues> values;

        AtlasRegion(const Ref<Texture>& texture, int32_t x, int32_t y, int32_t width, int32_t height);
        AtlasRegion(const AtlasRegion& region);
        explicit AtlasRegion(const TextureRegion& region);

        // Also moves the trimmed whitespace to the other side.
        void flip(bool x, bool y) override;
        // The upright packed size.
        virtual float getRotatedPackedWidth() const;
        virtual float getRotatedPackedHeight() const;
        virtual IntValues findValue(const String& name) const;
        String toString() const override { return name; }
    };

    // A sprite of a trimmed region: positions, sizes and origins seen from outside are
    // those of the whole untrimmed image; the quad covers only the packed part.
    class AtlasSprite : public Sprite {
    public:
        // Its own copy (a copied sprite shares it with the original).
        Ref<AtlasRegion> region;
        float originalOffsetX = 0, originalOffsetY = 0;

        explicit AtlasSprite(const AtlasRegion& region);
        AtlasSprite(const AtlasSprite& sprite);

        void setPosition(float x, float y) override;
        void setX(float x) override;
        void setY(float y) override;
        void setBounds(float x, float y, float width, float height) override;
        void setSize(float width, float height) override;
        void setOrigin(float originX, float originY) override;
        void setOriginCenter() override;
        void flip(bool x, bool y) override;
        void rotate90(bool clockwise) override;
        float getX() const override;
        float getY() const override;
        float getOriginX() const override;
        float getOriginY() const override;
        float getWidth() const override;
        float getHeight() const override;
        virtual float getWidthRatio() const;
        virtual float getHeightRatio() const;
        virtual const Ref<AtlasRegion>& getAtlasRegion() const { return region; }
        String toString() const override { return region->toString(); }
    };

    class TextureAtlasData : public Object {
    public:
        class Page : public Object {
        public:
            Ref<FileHandle> textureFile;
            // Set by TextureAtlas, or beforehand by a loader (then used unchanged).
            Ref<Texture> texture;
            float width = 0, height = 0;
            bool useMipMaps = false;
            graphics::Pixmap::Format format = graphics::Pixmap::Format::RGBA8888;
            const TextureFilter* minFilter = &TextureFilter::Nearest;
            const TextureFilter* magFilter = &TextureFilter::Nearest;
            const TextureWrap* uWrap = &TextureWrap::ClampToEdge;
            const TextureWrap* vWrap = &TextureWrap::ClampToEdge;
            // Stored only.
            bool pma = false;
        };

        class Region : public Object {
        public:
            Ref<Page> page;
            String name;
            int32_t left = 0, top = 0;
            int32_t width = 0, height = 0;
            float offsetX = 0, offsetY = 0;
            int32_t originalWidth = 0, originalHeight = 0;
            int32_t degrees = 0;
            bool rotate = false;
            int32_t index = -1;
            utils::Storage<String> names;
            utils::Storage<IntValues> values;
            bool flip = false;

            IntValues findValue(const String& name) const;
        };

        // Reads the current entry's values into a page or a region; one per key.
        template <class T>
        class Field {
        public:
            virtual ~Field() = default;
            virtual void parse(T& object) = 0;
        };

        utils::Array<Ref<Page>> pages;
        utils::Array<Ref<Region>> regions;

        TextureAtlasData() = default;
        TextureAtlasData(const Ref<FileHandle>& packFile, const Ref<FileHandle>& imagesDir, bool flip);

        // RuvRuntimeException "Error reading texture atlas file: <path>" with the cause.
        virtual void load(const Ref<FileHandle>& packFile, const Ref<FileHandle>& imagesDir, bool flip);
        utils::Array<Ref<Page>>& getPages() { return pages; }
        utils::Array<Ref<Region>>& getRegions() { return regions; }
    };

    // Empty: regions and textures come with addRegion.
    TextureAtlas();
    // A path inside the application bundle; images beside it.
    explicit TextureAtlas(const String& internalPackFile);
    explicit TextureAtlas(const Ref<FileHandle>& packFile);
    TextureAtlas(const Ref<FileHandle>& packFile, bool flip);
    TextureAtlas(const Ref<FileHandle>& packFile, const Ref<FileHandle>& imagesDir);
    TextureAtlas(const Ref<FileHandle>& packFile, const Ref<FileHandle>& imagesDir, bool flip);
    explicit TextureAtlas(TextureAtlasData& data);
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Page textures not set yet are loaded; every page texture gets the page's filters
    // and wraps and becomes the atlas's to dispose.
    virtual void load(TextureAtlasData& data);
    // The atlas takes ownership of the texture.
    virtual Ref<AtlasRegion> addRegion(const String& name, const Ref<Texture>& texture, int32_t x, int32_t y,
                                       int32_t width, int32_t height);
    virtual Ref<AtlasRegion> addRegion(const String& name, const TextureRegion& region);
    virtual utils::Array<Ref<AtlasRegion>>& getRegions() { return regions; }
    // The stored region itself, first in atlas order; null when none.
    virtual Ref<AtlasRegion> findRegion(const String& name) const;
    virtual Ref<AtlasRegion> findRegion(const String& name, int32_t index) const;
    // New copies, in atlas order.
    virtual utils::Array<Ref<AtlasRegion>> findRegions(const String& name) const;
    virtual utils::Array<Ref<Sprite>> createSprites() const;
    // An AtlasSprite for a trimmed region, else a plain Sprite; null when none.
    virtual Ref<Sprite> createSprite(const String& name) const;
    virtual Ref<Sprite> createSprite(const String& name, int32_t index) const;
    virtual utils::Array<Ref<Sprite>> createSprites(const String& name) const;
    // Null when no region has the name; ArgumentError "Region does not have ninepatch
    // splits: <name>" without a "split" value.
    virtual Ref<NinePatch> createPatch(const String& name) const;
    virtual utils::ObjectSet<Ref<Texture>>& getTextures() { return textures; }
    // Disposes every owned texture and forgets them; the regions stay.
    void dispose() override;

protected:
    utils::ObjectSet<Ref<Texture>> textures{4};
    utils::Array<Ref<AtlasRegion>> regions;

private:
    static Ref<Sprite> newSprite(const AtlasRegion& region);
};

}  // namespace ruv::g2d
