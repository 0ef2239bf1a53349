#pragma once
// The registry of named resources that widgets are styled with: regions, nine-patches,
// sprites, drawables, fonts, colours and style records, each under a name within its
// type. Filled from an atlas, by code, or from a skin file (JSON sections of named
// resources, text values naming earlier resources, "parent" inheriting fields).
// Drawables, nine-patches, sprites and tiled drawables nobody registered are made on
// demand from the region of the same name and kept. Main thread only.
//
// Resources pass through reflect::Any: objects as Ref, colours as a boxed Color. Types
// are Class descriptors; the typed templates (get<T>, add, optional<T>, has<T>) wrap them.
// Skin files can name a type by its class tag (the 24 defaults, when their type is
// registered, see registerSkinClasses) or by its registered full name.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/graphics/Color.h"
#include "engine/utils/ObjectMap.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/reflect/Any.h"

#include <optional>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace ruv::backend {
class FileHandle;
}

namespace ruv::data {
class Json;
}

namespace ruv::g2d {
class BitmapFont;
class NinePatch;
class Sprite;
class TextureAtlas;
class TextureRegion;
}  // namespace ruv::g2d

namespace ruv::utils {
template <class T>
class Array;
}

namespace ruv::scene2d {
class Actor;
namespace utils {
class Drawable;
class TiledDrawable;
}  // namespace utils
}  // namespace ruv::scene2d

namespace ruv::ui {

class Skin : public Object, public backend::Disposable {
public:
    using Any = ruv::utils::reflect::Any;
    using ResourceMap = ruv::utils::ObjectMap<String, Any>;
    using ClassTags = ruv::utils::ObjectMap<String, const Class*>;
    using Color = graphics::Color;
    using FileHandle = backend::FileHandle;
    using BitmapFont = g2d::BitmapFont;
    using NinePatch = g2d::NinePatch;
    using Sprite = g2d::Sprite;
    using TextureAtlas = g2d::TextureAtlas;
    using TextureRegion = g2d::TextureRegion;
    using Drawable = scene2d::utils::Drawable;
    using TiledDrawable = scene2d::utils::TiledDrawable;
    using Regions = ruv::utils::Array<Ref<TextureRegion>>;

    // Only names the "TintedDrawable" section: what is read under it are drawables.
    class TintedDrawable : public Object {
    public:
        String name;
        Color color;
    };

    Skin();
    // Also reads the atlas beside the file (same name, ".atlas") when there is one.
    explicit Skin(const Ref<FileHandle>& skinFile);
    Skin(const Ref<FileHandle>& skinFile, const Ref<TextureAtlas>& atlas);
    explicit Skin(const Ref<TextureAtlas>& atlas);
    ~Skin() override;

    // Reads a skin file into this skin; SerializationException "Error reading file: ...".
    virtual void load(const Ref<FileHandle>& skinFile);
    // Every region under its name ("_" + index when indexed) as a TextureRegion.
    virtual void addRegions(TextureAtlas& atlas);
    // Under the resource's own run-time type.
    virtual void add(const String& name, const Any& resource);
    virtual void add(const String& name, const Any& resource, const Class& type);
    virtual void remove(const String& name, const Class& type);
    Any get(const Class& type) { return get(String(u"default"), &type); }
    // Drawable, TextureRegion, NinePatch and Sprite use the on-demand lookups; anything
    // else must be registered (RuvRuntimeException "No <type> registered with name: ").
    virtual Any get(const String& name, const Class* type);
    // Exactly what is registered, or null; no fallbacks.
    virtual Any optional(const String& name, const Class* type);
    virtual bool has(const String& name, const Class& type) const;
    // The type's live map, or null.
    virtual ResourceMap* getAll(const Class& type) const;
    virtual Color getColor(const String& name);
    virtual Ref<BitmapFont> getFont(const String& name);
    virtual Ref<TextureRegion> getRegion(const String& name);
    // name_0, name_1, ... up to the first gap; null when there is no name_0.
    virtual Ref<Regions> getRegions(const String& name);
    virtual Ref<TiledDrawable> getTiledDrawable(const String& name);
    virtual Ref<NinePatch> getPatch(const String& name);
    virtual Ref<Sprite> getSprite(const String& name);
    virtual Ref<Drawable> getDrawable(const String& name);
    // The name this very object is registered under within its own run-time type.
    virtual String find(const Any& resource);
    // Copies are not registered.
    virtual Ref<Drawable> newDrawable(const String& name);
    virtual Ref<Drawable> newDrawable(const String& name, float r, float g, float b, float a);
    virtual Ref<Drawable> newDrawable(const String& name, const Color& tint);
    virtual Ref<Drawable> newDrawable(const Ref<Drawable>& drawable);
    virtual Ref<Drawable> newDrawable(const Ref<Drawable>& drawable, float r, float g, float b, float a);
    virtual Ref<Drawable> newDrawable(const Ref<Drawable>& drawable, const Color& tint);
    // Multiplies the paddings and minimum size by the skin's scale.
    virtual void scale(Drawable& drawable);
    // Affects only what is made on demand afterwards.
    virtual void setScale(float scale) { this->scaleFactor = scale; }
    // Switches the actor between its style and the "-disabled" variant, through its
    // reflected getStyle/setStyle methods.
    virtual void setEnabled(scene2d::Actor& actor, bool enabled);
    virtual const Ref<TextureAtlas>& getAtlas() const { return atlas; }
    // Disposes what this skin loaded itself (the atlas read beside a skin file, the
    // fonts of skin files); an atlas or resource handed to it stays with its owner.
    // The maps keep their entries.
    void dispose() override;
    // The reader load uses; subclasses may add serialisers or tags.
    virtual Ref<data::Json> getJsonLoader(const Ref<FileHandle>& skinFile);
    virtual ClassTags& getJsonClassTags() { return *jsonClassTags; }

    // The 24 default tags with the full names of their types, in order.
    struct DefaultTag {
        const char16_t* tag;
        const char16_t* className;
    };
    static std::span<const DefaultTag> defaultTagClasses();

    // Typed forms. Object types come back as Ref<T> (get/optional), Color by value.
    template <class T>
    auto get(const String& name) {
        return unwrap<T>(get(name, &Class::of<T>()));
    }
    template <class T>
    auto get() {
        return get<T>(String(u"default"));
    }
    template <class T>
    auto optional(const String& name) {
        Any value = optional(name, &Class::of<T>());
        if constexpr (std::is_base_of_v<Object, T>)
            return unwrap<T>(value);
        else
            return value.isNull() ? std::optional<T>() : std::optional<T>(value.as<T>());
    }
    template <class T>
    bool has(const String& name) const {
        return has(name, Class::of<T>());
    }
    template <class T>
    void remove(const String& name) {
        remove(name, Class::of<T>());
    }
    template <class T>
    void add(const String& name, const Ref<T>& resource) {
        add(name, Any(resource));
    }
    template <class T>
    void add(const String& name, const Ref<T>& resource, const Class& type) {
        add(name, Any(resource), type);
    }
    void add(const String& name, const Color& color) { add(name, Any::box(color), Class::of<Color>()); }
    template <class T>
    String find(const Ref<T>& resource) {
        return find(Any(resource));
    }

protected:
    float scaleFactor = 1;

private:
    template <class T>
    static auto unwrap(const Any& value) {
        if constexpr (std::is_base_of_v<Object, T>)
            return value.as<Ref<T>>();
        else
            return value.as<T>();
    }
    ResourceMap* mapOf(const Class& type) const;

    std::unordered_map<const Class*, Ref<ResourceMap>> resources;
    Ref<TextureAtlas> atlas;
    std::vector<Ref<Object>> made;  // the atlas and fonts this skin loaded itself
    Ref<ClassTags> jsonClassTags;
};

// Registers what a skin file names by tag and the types the skin itself reads: the
// font, the colour, the tinted-drawable section and the drawables (name, bases,
// no-argument constructors, fields where a file sets them), and every widget style and
// widget (registerWidgetClasses). Call at start-up, before a skin is made.
void registerSkinClasses();

}  // namespace ruv::ui
