/*
 * Keeps named UI resources in one map per type, fills the maps from a texture atlas and a JSON
 * document, and builds regions, patches, sprites and drawables on request when they are not there
 * yet. The loading constructors put the atlas regions in first and then run the JSON reader, whose
 * serializers call back into the skin's add() and get(). An entry can therefore refer only to
 * names that are registered, or can be derived, by that point. Derived resources are stored under
 * the requested name, so later requests share one object. registerSkinClasses() belongs before the
 * first skin, because style classes are looked up by their registered names.
 */
#include "engine/ui/Skin.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/Json.h"
#include "engine/data/JsonValue.h"
#include "engine/data/SerializationException.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/Sprite.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/scene2d/utils/NinePatchDrawable.h"
#include "engine/scene2d/utils/SpriteDrawable.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/scene2d/utils/TiledDrawable.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/Array.h"
#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/ClassReflection.h"
#include "engine/utils/reflect/Define.h"
#include "engine/utils/reflect/Method.h"

#include <array>
#include <memory>

namespace ruv::ui {

using data::Json;
using data::JsonValue;
using data::SerializationException;
using g2d::TextureAtlas;
using scene2d::utils::BaseDrawable;
using scene2d::utils::NinePatchDrawable;
using scene2d::utils::SpriteDrawable;
using scene2d::utils::TextureRegionDrawable;
using SkinAtlasRegion = g2d::TextureAtlas::AtlasRegion;
using SkinAny = Skin::Any;

namespace {

// Short names that a skin document may use as section keys in place of full class names. The order
// matters: defaultTagClass() picks the first seven entries by index, so a new tag goes after them
// or the switch has to change too. The array size and the capacity given to the tag map are both
// 24.
constexpr std::array<Skin::DefaultTag, 24> kDefaultTags{{
    {u"BitmapFont", u"ruv.g2d.BitmapFont"},
    {u"Color", u"ruv.graphics.Color"},
    {u"TintedDrawable", u"ruv.ui.Skin$TintedDrawable"},
    {u"NinePatchDrawable", u"ruv.scene2d.utils.NinePatchDrawable"},
    {u"SpriteDrawable", u"ruv.scene2d.utils.SpriteDrawable"},
    {u"TextureRegionDrawable", u"ruv.scene2d.utils.TextureRegionDrawable"},
    {u"TiledDrawable", u"ruv.scene2d.utils.TiledDrawable"},
    {u"ButtonStyle", u"ruv.ui.Button$ButtonStyle"},
    {u"CheckBoxStyle", u"ruv.ui.CheckBox$CheckBoxStyle"},
    {u"ImageButtonStyle", u"ruv.ui.ImageButton$ImageButtonStyle"},
    {u"ImageTextButtonStyle", u"ruv.ui.ImageTextButton$ImageTextButtonStyle"},
    {u"LabelStyle", u"ruv.ui.Label$LabelStyle"},
    {u"ListStyle", u"ruv.ui.List$ListStyle"},
    {u"ProgressBarStyle", u"ruv.ui.ProgressBar$ProgressBarStyle"},
    {u"ScrollPaneStyle", u"ruv.ui.ScrollPane$ScrollPaneStyle"},
    {u"SelectBoxStyle", u"ruv.ui.SelectBox$SelectBoxStyle"},
    {u"SliderStyle", u"ruv.ui.Slider$SliderStyle"},
    {u"SplitPaneStyle", u"ruv.ui.SplitPane$SplitPaneStyle"},
    {u"TextButtonStyle", u"ruv.ui.TextButton$TextButtonStyle"},
    {u"TextFieldStyle", u"ruv.ui.TextField$TextFieldStyle"},
    {u"TextTooltipStyle", u"ruv.ui.TextTooltip$TextTooltipStyle"},
    {u"TouchpadStyle", u"ruv.ui.Touchpad$TouchpadStyle"},
    {u"TreeStyle", u"ruv.ui.Tree$TreeStyle"},
    {u"WindowStyle", u"ruv.ui.Window$WindowStyle"},
}};

// The types the skin itself knows; style types are found by their registered names.
const Class* defaultTagClass(size_t index) {
    // Index 1 is "Color" and gives the Color class directly, while index 7, "ButtonStyle", falls
    // to the default and is looked up by its class name. A null result is tolerated by the
    // constructor, which leaves that tag out.
    switch (index) {
        case 0: return &Class::of<g2d::BitmapFont>();
        case 1: return &Class::of<graphics::Color>();
        case 2: return &Class::of<Skin::TintedDrawable>();
        case 3: return &Class::of<NinePatchDrawable>();
        case 4: return &Class::of<SpriteDrawable>();
        case 5: return &Class::of<TextureRegionDrawable>();
        case 6: return &Class::of<scene2d::utils::TiledDrawable>();
        default: return Class::forName(String(kDefaultTags[index].className));
    }
}

// Types are compared by the address of their Class object throughout, so this must be the same
// object that serves as the key of the drawable map.
const Class& drawableClass() { return Class::of<scene2d::utils::Drawable>(); }

// The object an Any holds, or null for values and null.
Object* objectOf(const SkinAny& value) { return value.isObject() ? value.getObject().get() : nullptr; }

// Tells the JSON reader when a text is wanted as plain text. Without this test a String field
// would be taken for the name of a resource.
bool isCharSequence(const Class& type) {
    return &type == &Class::of<String>() || &type == &Class::of<ruv::utils::StringBuilder>();
}

// True when the packed image differs from the original one, by rotation or by trimmed borders. A
// 30x32 packed region of a 32x32 original counts, and a plain region drawable is then not used for
// it.
bool hasStrippedOrRotated(const SkinAtlasRegion& region) {
    return region.rotate || region.packedWidth != region.originalWidth ||
           region.packedHeight != region.originalHeight;
}

// A "split" or "pad" value of fewer than four numbers is malformed atlas data.
TextureAtlas::IntValues fourValues(const SkinAtlasRegion& region, const char16_t* key) {
    // A missing key gives null values, which callers read as "not set". Values that are present
    // hold at least four numbers once this returns, so callers index 0 to 3 without checking.
    TextureAtlas::IntValues values = region.findValue(String(key));
    if (!values.isNull() && values.length() < 4)
        throw RuvRuntimeException(String(u"Region ") + region.name + u" has a malformed " + key + u" value.");
    return values;
}

// Reads a member with the reader's own rules (a quoted value names a resource).
template <class T>
T member(Json& json, JsonValue* map, const char16_t* name, T defaultValue) {
    // The default is used in two places: it is handed to the reader for a missing member, and it
    // replaces a null result before as<T>() is applied.
    SkinAny value = json.readValue(String(name), &Class::of<T>(), nullptr, SkinAny::from(defaultValue), map);
    return value.isNull() ? defaultValue : value.as<T>();
}

// Gives a null String when the member is missing, which callers use to tell an absent entry from a
// given one.
String memberText(Json& json, JsonValue* map, const char16_t* name) {
    SkinAny value = json.readValue(String(name), &Class::of<String>(), nullptr, map);
    return value.isNull() ? String() : value.as<String>();
}

// JSON reader with two additions: texts can stand for resources, and an object can start as a copy
// of a parent. It holds a plain pointer to the skin, so it must not be used after the skin is
// gone.
class SkinJson final : public Json {
public:
    explicit SkinJson(Skin* skin) : skin(skin) {}

    using Json::readValue;
    // The nested reads of members and fields pass their expected type here. With a Color expected,
    // the text "accent" becomes the color registered as "accent"; with a String expected it stays
    // text. A lookup that fails throws from Skin::get().
    SkinAny readValue(const Class* type, const Class* elementType, JsonValue* jsonData) override {
        // A text where something else is expected names a resource registered earlier.
        if (jsonData && jsonData->isString() && type && !isCharSequence(*type))
            return skin->get(jsonData->asString(), type);
        return Json::readValue(type, elementType, jsonData);
    }

    // The parent entry is handled by readFields() and need not match a field of the object being
    // read. Other unknown names are still reported.
    bool ignoreUnknownField(const Class&, const String& fieldName) override { return fieldName == parentFieldName; }

    // Fills an object in two steps, first the parent's fields and then its own entries. The order
    // makes the object's entries override what it inherits.
    void readFields(const SkinAny& object, JsonValue* jsonMap) override {
        if (jsonMap->has(parentFieldName)) {
            String parentName = memberText(*this, jsonMap, parentFieldName);
            const Class* parentType = object.getClass();
            // Looks for the parent under the object's own class and then under each superclass in
            // turn, so a style can inherit from one registered as its base style type. The search
            // ends before Object, since nothing useful could be copied from there.
            while (true) {
                try {
                    copyFields(skin->get(parentName, parentType), object);
                    break;
                } catch (const RuvRuntimeException&) {
                    parentType = parentType->getSuperclass();
                    if (!parentType || parentType == &Class::of<Object>()) {
                        // No class in the chain has the parent. The trace of the first entry is
                        // added so that the message shows where in the document the object stands.
                        SerializationException ex(u"Unable to find parent resource with name: " + parentName);
                        ex.addTrace(jsonMap->child->trace());
                        throw ex;
                    }
                }
            }
        }
        Json::readFields(object, jsonMap);
    }

    static constexpr const char16_t* parentFieldName = u"parent";

private:
    Skin* skin;
};

// Reads the top level of a skin document: sections keyed by type, each holding named objects. The
// objects go straight into the skin while reading, and the value returned is the skin itself.
class SkinReader final : public Json::ReadOnlySerializer {
public:
    explicit SkinReader(Skin* skin) : skin(skin) {}

    SkinAny read(Json& json, JsonValue* typeToValueMap, const Class*) override {
        // Sections are read in document order. A label style that names the font "small" therefore
        // needs the font section to come before its own.
        for (JsonValue* valueMap = typeToValueMap->child.get(); valueMap; valueMap = valueMap->next.get()) {
            // A tag such as "LabelStyle" is tried first, then the key is taken as a full class
            // name. That second path lets a document hold types that have no tag.
            const Class* type = json.getClass(valueMap->name);
            if (!type) {
                try {
                    type = &ruv::utils::reflect::ClassReflection::forName(valueMap->name);
                } catch (const ReflectionException&) {
                    throw SerializationException(std::current_exception());
                }
            }
            readNamedObjects(json, *type, valueMap);
        }
        return SkinAny(static_cast<const Object*>(skin));
    }

private:
    void readNamedObjects(Json& json, const Class& type, JsonValue* valueMap) {
        // A tinted drawable is only a recipe: its reader returns a finished drawable of another
        // class. It is registered as a Drawable so that getDrawable() finds it by name.
        const Class& addType = &type == &Class::of<Skin::TintedDrawable>() ? drawableClass() : type;
        for (JsonValue* entry = valueMap->child.get(); entry; entry = entry->next.get()) {
            SkinAny object = json.readValue(&type, entry);
            // An entry that reads as null is skipped, because add() rejects null resources.
            if (object.isNull()) continue;
            try {
                skin->add(entry->name, object, addType);
                // A drawable of a concrete type is entered twice with the same object, once under
                // its own type and once as a Drawable. Type lookup is exact, so without the second
                // entry getDrawable() would miss it. When the section already maps to Drawable the
                // second add is left out.
                bool drawableKind = drawableClass().isAssignableFrom(addType) ||
                                    dynamic_cast<scene2d::utils::Drawable*>(objectOf(object)) != nullptr;
                if (&addType != &drawableClass() && drawableKind) skin->add(entry->name, object, drawableClass());
            } catch (const std::exception&) {
                // Adds the type and entry name, and keeps the original exception as the cause.
                // Failures while reading the object itself arise outside this block and pass
                // through unchanged.
                throw SerializationException(u"Error reading " + type.getSimpleName() + u": " + entry->name,
                                             std::current_exception());
            }
        }
    }

    Skin* skin;
};

// Builds a bitmap font from its description file, taking the glyph images from regions already in
// the skin where possible.
class FontReader final : public Json::ReadOnlySerializer {
public:
    FontReader(Skin* skin, Ref<backend::FileHandle> skinFile, std::vector<Ref<Object>>* made)
        : skin(skin), skinFile(std::move(skinFile)), made(made) {}

    SkinAny read(Json& json, JsonValue* jsonData, const Class*) override {
        // Only "file" is required. A scaledSize of -1 means that the font keeps its own scale.
        String path = memberText(json, jsonData, u"file");
        int32_t scaledSize = member<int32_t>(json, jsonData, u"scaledSize", -1);
        bool flip = member<bool>(json, jsonData, u"flip", false);
        bool markupEnabled = member<bool>(json, jsonData, u"markupEnabled", false);
        if (path.isNull()) throw SerializationException(u"Font file missing in: " + jsonData->toString());

        // The path is first taken relative to the folder of the skin file, then as an internal
        // file. A font next to the skin thus wins over an internal one with the same path.
        Ref<backend::FileHandle> fontFile = skinFile->parent()->child(path);
        if (!fontFile->exists())
            fontFile = requireNonNull(backend::Ruv::files, u"Ruv::files")->internal(path);
        if (!fontFile->exists()) throw SerializationException(u"Font file not found: " + fontFile->path());

        try {
            // Use a region with the same name as the font, else a PNG with the same name.
            String regionName = fontFile->nameWithoutExtension();
            Ref<g2d::BitmapFont> font;
            // Numbered regions come before a single one. For "title.fnt", regions "title_0" and
            // "title_1" supply two pages; without "title_0" a region named "title" is tried, then
            // "title.png" beside the font, and at last the font file alone.
            Ref<Skin::Regions> regions = skin->getRegions(regionName);
            if (regions) {
                font = make<g2d::BitmapFont>(make<g2d::BitmapFontData>(fontFile, flip), *regions, true);
            } else if (Ref<g2d::TextureRegion> region = skin->optional<g2d::TextureRegion>(regionName)) {
                font = make<g2d::BitmapFont>(fontFile, region, flip);
            } else {
                Ref<backend::FileHandle> imageFile = fontFile->parent()->child(regionName + u".png");
                if (imageFile->exists())
                    font = make<g2d::BitmapFont>(fontFile, imageFile, flip);
                else
                    font = make<g2d::BitmapFont>(fontFile, flip);
            }
            font->getData()->markupEnabled = markupEnabled;
            // Scale so that the cap height is the given number of units.
            if (scaledSize != -1) font->getData()->setScale(static_cast<float>(scaledSize) / font->getCapHeight());
            // Hands the font to the skin's list so that Skin::dispose() releases it along with the
            // atlas the skin loaded.
            made->push_back(font);
            return SkinAny(font);
        } catch (const Throwable&) {
            throw SerializationException(u"Error loading bitmap font: " + fontFile->path(), std::current_exception());
        }
    }

private:
    // Plain pointers to the skin and its list are enough here because the reader serves only while
    // that skin loads.
    Skin* skin;
    Ref<backend::FileHandle> skinFile;
    std::vector<Ref<Object>>* made;  // the skin's own: it disposes them
};

// Accepts a color in three forms, tried in this order: the name of an earlier color, a "hex"
// member, or separate components.
class ColorReader final : public Json::ReadOnlySerializer {
public:
    explicit ColorReader(Skin* skin) : skin(skin) {}

    SkinAny read(Json& json, JsonValue* jsonData, const Class*) override {
        if (jsonData->isString()) return skin->get(jsonData->asString(), &Class::of<graphics::Color>());
        String hex = memberText(json, jsonData, u"hex");
        // A hex value settles the color, so any r, g, b or a given beside it is not read.
        if (!hex.isNull()) return SkinAny::box(graphics::Color::valueOf(hex));
        // Missing components are 0, except alpha, which is 1. An entry with only r set to 1 is
        // therefore opaque red, and an empty one is opaque black.
        float r = member<float>(json, jsonData, u"r", 0.0f);
        float g = member<float>(json, jsonData, u"g", 0.0f);
        float b = member<float>(json, jsonData, u"b", 0.0f);
        float a = member<float>(json, jsonData, u"a", 1.0f);
        return SkinAny::box(graphics::Color(r, g, b, a));
    }

private:
    Skin* skin;
};

// Turns a name and a color into a tinted copy of an existing drawable. The source keeps its own
// color, so many tints can share one image.
class TintedDrawableReader final : public Json::ReadOnlySerializer {
public:
    explicit TintedDrawableReader(Skin* skin) : skin(skin) {}

    SkinAny read(Json& json, JsonValue* jsonData, const Class*) override {
        String name = memberText(json, jsonData, u"name");
        // The color may be written out or named, since this read goes through the same rules as
        // any other member. It has no default: a missing one is an error.
        SkinAny color = json.readValue(String(u"color"), &Class::of<graphics::Color>(), nullptr, jsonData);
        if (color.isNull()) throw SerializationException(u"TintedDrawable missing color: " + jsonData->toString());
        graphics::Color tint = color.as<graphics::Color>();
        Ref<Skin::Drawable> drawable = skin->newDrawable(name, tint);
        // Replaces the name that newDrawable() gave the copy, so that it starts with the entry's
        // own key and still shows the source and the tint.
        if (auto* named = dynamic_cast<BaseDrawable*>(drawable.get()))
            named->setName(jsonData->name + u" (" + name + u", " + tint.toString() + u")");
        return SkinAny(drawable);
    }

private:
    Skin* skin;
};

// Marked noreturn so that callers can use the checked value right after the call without another
// branch.
[[noreturn]] void nullArgument(const char16_t* what) { throw ArgumentError(String(what) + u" cannot be null."); }

}  // namespace

// Style classes that are not registered yet yield null here and get no tag. A document must then
// use their full class name.
Skin::Skin() : jsonClassTags(make<ClassTags>(24)) {
    for (size_t i = 0; i < kDefaultTags.size(); i++)
        if (const Class* type = defaultTagClass(i)) jsonClassTags->put(String(kDefaultTags[i].tag), type);
}

// Looks for an atlas with the same base name beside the skin file, so "ui.json" goes with
// "ui.atlas". The atlas is optional.
Skin::Skin(const Ref<FileHandle>& skinFile) : Skin() {
    Ref<FileHandle> atlasFile = skinFile->sibling(skinFile->nameWithoutExtension() + u".atlas");
    if (atlasFile->exists()) {
        atlas = make<TextureAtlas>(atlasFile);
        // This atlas was created here, so the skin disposes it. The constructors that receive an
        // atlas do not add it to this list.
        made.push_back(atlas);
        addRegions(*atlas);
    }
    load(skinFile);
}

Skin::Skin(const Ref<FileHandle>& skinFile, const Ref<TextureAtlas>& atlas) : Skin() {
    this->atlas = atlas;
    // The regions go in before load(), because styles and drawables in the document name them.
    addRegions(*requireNonNull(atlas.get(), u"atlas"));
    load(skinFile);
}

Skin::Skin(const Ref<TextureAtlas>& atlas) : Skin() {
    this->atlas = atlas;
    addRegions(*requireNonNull(atlas.get(), u"atlas"));
}

Skin::~Skin() = default;

std::span<const Skin::DefaultTag> Skin::defaultTagClasses() { return kDefaultTags; }

// Reads a document into this skin. It can be called for further documents, which then see
// everything registered before. Serialization errors are rethrown with the file path, keeping the
// first error as the cause.
void Skin::load(const Ref<FileHandle>& skinFile) {
    Ref<Json> json = getJsonLoader(skinFile);
    try {
        json->fromJson(&Class::of<Skin>(), nullptr, *skinFile);
    } catch (const SerializationException&) {
        throw SerializationException(u"Error reading file: " + skinFile->path(), std::current_exception());
    }
}

// Sets up a fresh reader for one skin file. The file is passed to the font reader, which resolves
// font paths against its folder.
Ref<Json> Skin::getJsonLoader(const Ref<FileHandle>& skinFile) {
    auto json = make<SkinJson>(this);
    json->setTypeName(String());
    json->setUsePrototypes(false);
    json->setSerializer(Class::of<Skin>(), std::make_shared<SkinReader>(this));
    json->setSerializer(Class::of<g2d::BitmapFont>(), std::make_shared<FontReader>(this, skinFile, &made));
    json->setSerializer(Class::of<graphics::Color>(), std::make_shared<ColorReader>(this));
    json->setSerializer(Class::of<TintedDrawable>(), std::make_shared<TintedDrawableReader>(this));
    // The tags are copied into the reader at this moment, so a tag added to the map later affects
    // only readers made afterwards.
    for (auto& entry : *jsonClassTags) json->addClassTag(entry.key, *entry.value);
    return json;
}

// Registers atlas regions as TextureRegion, not AtlasRegion, since lookup goes by that exact type.
// Code that needs atlas details casts back.
void Skin::addRegions(TextureAtlas& atlas) {
    auto& regions = atlas.getRegions();
    for (int32_t i = 0, n = regions.size; i < n; i++) {
        const Ref<SkinAtlasRegion>& region = regions.get(i);
        String name = region->name;
        // An index of -1 means the region is not part of a sequence and keeps its plain name.
        // Region "walk" with index 3 becomes "walk_3", the form that getRegions() searches for.
        if (region->index != -1) name = name + u"_" + num::toString(region->index);
        add(name, SkinAny(region), Class::of<TextureRegion>());
    }
}

// Returns null when nothing was ever added for the type. Base classes are not searched.
Skin::ResourceMap* Skin::mapOf(const Class& type) const {
    auto it = resources.find(&type);
    return it == resources.end() ? nullptr : it->second.get();
}

// Files the resource under its runtime class. A drawable added this way is not found by
// getDrawable(); for that, pass the Drawable type to the other overload.
void Skin::add(const String& name, const SkinAny& resource) {
    if (resource.isNull()) nullArgument(u"resource");
    add(name, resource, *resource.getClass());
}

void Skin::add(const String& name, const SkinAny& resource, const Class& type) {
    if (name.isNull()) nullArgument(u"name");
    if (resource.isNull()) nullArgument(u"resource");
    // The map for a type is created on first use. Regions, drawables and sprites start with a
    // larger capacity because atlases and derived entries tend to fill them.
    Ref<ResourceMap>& map = resources[&type];
    if (!map) {
        bool big = &type == &Class::of<TextureRegion>() || &type == &drawableClass() || &type == &Class::of<Sprite>();
        map = make<ResourceMap>(big ? 256 : 64);
    }
    map->put(name, resource);
}

// Removes the entry of this type only. A drawable also registered under its concrete type stays
// reachable there, and removing a type that has no map does nothing.
void Skin::remove(const String& name, const Class& type) {
    if (name.isNull()) nullArgument(u"name");
    if (ResourceMap* map = mapOf(type)) map->remove(name);
}

// Strict lookup: it returns a resource or throws. The four types handled first can be built from
// other resources, so they go through their own getters; the rest must be registered under exactly
// this type.
SkinAny Skin::get(const String& name, const Class* type) {
    if (name.isNull()) nullArgument(u"name");
    if (!type) nullArgument(u"type");
    if (type == &drawableClass()) return SkinAny(getDrawable(name));
    if (type == &Class::of<TextureRegion>()) return SkinAny(getRegion(name));
    if (type == &Class::of<NinePatch>()) return SkinAny(getPatch(name));
    if (type == &Class::of<Sprite>()) return SkinAny(getSprite(name));
    ResourceMap* map = mapOf(*type);
    if (map && map->containsKey(name)) return map->get(name);
    throw RuvRuntimeException(u"No " + type->getName() + u" registered with name: " + name);
}

// Looks only at what is stored and gives null when it is absent. It never builds anything, which
// lets the getters use it to check for an existing entry without calling themselves again.
SkinAny Skin::optional(const String& name, const Class* type) {
    if (name.isNull()) nullArgument(u"name");
    if (!type) nullArgument(u"type");
    ResourceMap* map = mapOf(*type);
    return map ? map->get(name, SkinAny()) : SkinAny();
}

// Reports stored entries only. A drawable that getDrawable() could still derive from a region
// gives false until it has been requested once.
bool Skin::has(const String& name, const Class& type) const {
    ResourceMap* map = mapOf(type);
    return map && map->containsKey(name);
}

Skin::ResourceMap* Skin::getAll(const Class& type) const { return mapOf(type); }

graphics::Color Skin::getColor(const String& name) { return get<Color>(name); }

Ref<g2d::BitmapFont> Skin::getFont(const String& name) { return get<BitmapFont>(name); }

// Falls back to a whole texture of that name and keeps the region made from it. Its exception when
// both are missing is what getPatch(), getSprite() and getDrawable() catch.
Ref<g2d::TextureRegion> Skin::getRegion(const String& name) {
    if (Ref<TextureRegion> region = optional<TextureRegion>(name)) return region;
    Ref<graphics::Texture> texture = optional<graphics::Texture>(name);
    if (!texture) throw RuvRuntimeException(u"No TextureRegion or Texture registered with name: " + name);
    auto region = make<TextureRegion>(texture);
    add(name, region, Class::of<TextureRegion>());
    return region;
}

// Collects name_0, name_1 and so on up to the first gap: with _0, _1 and _3 registered, two
// regions come back. Without _0 the result is null, not an empty list.
Ref<Skin::Regions> Skin::getRegions(const String& name) {
    Ref<TextureRegion> region = optional<TextureRegion>(name + u"_0");
    if (!region) return {};
    auto regions = make<Regions>();
    for (int32_t i = 1; region; i++) {
        regions->add(region);
        region = optional<TextureRegion>(name + u"_" + num::toString(i));
    }
    return regions;
}

Ref<scene2d::utils::TiledDrawable> Skin::getTiledDrawable(const String& name) {
    if (Ref<TiledDrawable> tiled = optional<TiledDrawable>(name)) return tiled;
    auto tiled = make<TiledDrawable>(getRegion(name));
    tiled->setName(name);
    // Both the drawable's measures and its tile scale take the factor. The result is cached, so
    // changing scaleFactor later does not alter drawables already made.
    if (scaleFactor != 1) {
        scale(*tiled);
        tiled->setScale(scaleFactor);
    }
    add(name, tiled, Class::of<TiledDrawable>());
    return tiled;
}

// Returns a registered patch, or makes one from a region and stores it.
Ref<g2d::NinePatch> Skin::getPatch(const String& name) {
    if (Ref<NinePatch> patch = optional<NinePatch>(name)) return patch;
    try {
        Ref<TextureRegion> region = getRegion(name);
        Ref<NinePatch> patch;
        // Only atlas regions carry split data. The padding is read only when splits exist; a
        // region without them becomes a patch of the whole region.
        if (auto* atlasRegion = dynamic_cast<SkinAtlasRegion*>(region.get())) {
            TextureAtlas::IntValues splits = fourValues(*atlasRegion, u"split");
            if (!splits.isNull()) {
                patch = make<NinePatch>(*region, splits[0], splits[1], splits[2], splits[3]);
                TextureAtlas::IntValues pads = fourValues(*atlasRegion, u"pad");
                if (!pads.isNull())
                    patch->setPadding(static_cast<float>(pads[0]), static_cast<float>(pads[1]),
                                      static_cast<float>(pads[2]), static_cast<float>(pads[3]));
            }
        }
        if (!patch) patch = make<NinePatch>(*region);
        if (scaleFactor != 1) patch->scale(scaleFactor, scaleFactor);
        add(name, patch, Class::of<NinePatch>());
        return patch;
    } catch (const RuvRuntimeException&) {
        // Any runtime error on the way, malformed split values included, is reported as this one
        // message.
        throw RuvRuntimeException(u"No NinePatch, TextureRegion, or Texture registered with name: " + name);
    }
}

// Returns a registered sprite or makes one from the region. The sprite is shared by all callers,
// so changes to its position or color show everywhere it is used.
Ref<g2d::Sprite> Skin::getSprite(const String& name) {
    if (Ref<Sprite> sprite = optional<Sprite>(name)) return sprite;
    try {
        Ref<TextureRegion> region = getRegion(name);
        Ref<Sprite> sprite;
        auto* atlasRegion = dynamic_cast<SkinAtlasRegion*>(region.get());
        // A trimmed or rotated region needs an AtlasSprite, which accounts for the difference
        // between the packed and the original image.
        if (atlasRegion && hasStrippedOrRotated(*atlasRegion))
            sprite = make<TextureAtlas::AtlasSprite>(*atlasRegion);
        else
            sprite = make<Sprite>(*region);
        // A 32x16 sprite at a factor of 2 becomes 64x32 before it is stored.
        if (scaleFactor != 1) sprite->setSize(sprite->getWidth() * scaleFactor, sprite->getHeight() * scaleFactor);
        add(name, sprite, Class::of<Sprite>());
        return sprite;
    } catch (const RuvRuntimeException&) {
        throw RuvRuntimeException(u"No Sprite, TextureRegion, or Texture registered with name: " + name);
    }
}

// Finds or builds a drawable. The kind follows the region: split data gives a nine patch, trimming
// or rotation gives a sprite, anything else a plain region drawable.
Ref<scene2d::utils::Drawable> Skin::getDrawable(const String& name) {
    if (Ref<Drawable> drawable = optional<Drawable>(name)) return drawable;

    Ref<Drawable> drawable;
    // Made from the region when it can be; a failure here leaves the other sources.
    try {
        Ref<TextureRegion> region = getRegion(name);
        if (auto* atlasRegion = dynamic_cast<SkinAtlasRegion*>(region.get())) {
            if (!atlasRegion->findValue(String(u"split")).isNull())
                drawable = make<NinePatchDrawable>(getPatch(name));
            else if (hasStrippedOrRotated(*atlasRegion))
                drawable = make<SpriteDrawable>(getSprite(name));
        }
        if (!drawable) {
            drawable = make<TextureRegionDrawable>(region);
            // Only the plain region drawable is scaled here. getPatch() and getSprite() apply the
            // factor when they build, so scaling their drawables again would count it twice.
            if (scaleFactor != 1) scale(*drawable);
        }
    } catch (const RuvRuntimeException&) {
    }

    // Reached when no region or texture could be used. Patches and sprites added to the skin
    // directly need no region, so they are tried before giving up.
    if (!drawable) {
        if (Ref<NinePatch> patch = optional<NinePatch>(name))
            drawable = make<NinePatchDrawable>(patch);
        else if (Ref<Sprite> sprite = optional<Sprite>(name))
            drawable = make<SpriteDrawable>(sprite);
        else
            throw RuvRuntimeException(u"No Drawable, NinePatch, TextureRegion, Texture, or Sprite registered with name: " +
                                      name);
    }

    // The name is set before the drawable is stored, and newDrawable() later uses it to label
    // tinted copies.
    if (auto* named = dynamic_cast<BaseDrawable*>(drawable.get())) named->setName(name);
    add(name, drawable, drawableClass());
    return drawable;
}

// Reverse lookup from a resource to its name, searching only the map of its runtime class. A
// resource filed under a different type is not found, and the result is then a null String.
String Skin::find(const SkinAny& resource) {
    if (resource.isNull()) nullArgument(u"style");
    ResourceMap* map = mapOf(*resource.getClass());
    if (!map) return {};
    Object* object = objectOf(resource);
    for (auto& entry : *map) {
        // Objects match by identity, so an equal but separate style does not count. Plain values
        // have no identity to compare and match by equality.
        bool same = object ? objectOf(entry.value) == object : entry.value.equals(resource);
        if (same) return entry.key;
    }
    return {};
}

Ref<scene2d::utils::Drawable> Skin::newDrawable(const String& name) { return newDrawable(getDrawable(name)); }

Ref<scene2d::utils::Drawable> Skin::newDrawable(const String& name, float r, float g, float b, float a) {
    return newDrawable(getDrawable(name), Color(r, g, b, a));
}

Ref<scene2d::utils::Drawable> Skin::newDrawable(const String& name, const Color& tint) {
    return newDrawable(getDrawable(name), tint);
}

// Copies a drawable so that the caller can change it without touching the shared one. The copy is
// not registered in the skin.
Ref<scene2d::utils::Drawable> Skin::newDrawable(const Ref<Drawable>& drawable) {
    Drawable* source = requireNonNull(drawable.get(), u"drawable");
    // TiledDrawable derives from TextureRegionDrawable, so it must be tested first. In the other
    // order a tiled drawable would be copied as a plain region drawable.
    if (auto* tiled = dynamic_cast<TiledDrawable*>(source)) return make<TiledDrawable>(*tiled);
    if (auto* region = dynamic_cast<TextureRegionDrawable*>(source)) return make<TextureRegionDrawable>(*region);
    if (auto* patch = dynamic_cast<NinePatchDrawable*>(source)) return make<NinePatchDrawable>(*patch);
    if (auto* sprite = dynamic_cast<SpriteDrawable*>(source)) return make<SpriteDrawable>(*sprite);
    throw RuvRuntimeException(u"Unable to copy, unknown drawable type: " + source->getClass().getName());
}

Ref<scene2d::utils::Drawable> Skin::newDrawable(const Ref<Drawable>& drawable, float r, float g, float b, float a) {
    return newDrawable(drawable, Color(r, g, b, a));
}

// Makes a tinted copy through the source's own tint(), leaving the source as it was. A tiled
// drawable takes the region branch, since it derives from that type.
Ref<scene2d::utils::Drawable> Skin::newDrawable(const Ref<Drawable>& drawable, const Color& tint) {
    Drawable* source = requireNonNull(drawable.get(), u"drawable");
    Ref<Drawable> copy;
    if (auto* region = dynamic_cast<TextureRegionDrawable*>(source))
        copy = region->tint(tint);
    else if (auto* patch = dynamic_cast<NinePatchDrawable*>(source))
        copy = patch->tint(tint);
    else if (auto* sprite = dynamic_cast<SpriteDrawable*>(source))
        copy = sprite->tint(tint);
    else
        throw RuvRuntimeException(u"Unable to copy, unknown drawable type: " + source->getClass().getName());

    if (auto* named = dynamic_cast<BaseDrawable*>(copy.get())) {
        auto* sourceBase = dynamic_cast<BaseDrawable*>(source);
        // A source without a name, or one that is not a BaseDrawable, contributes a null String
        // here.
        String sourceName = sourceBase ? sourceBase->getName() : String();
        named->setName(sourceName + u" (" + tint.toString() + u")");
    }
    return copy;
}

// Multiplies the four border sizes and the minimum size in place. The effect adds up: a left width
// of 4 at a factor of 2 becomes 8, and 16 if called again. Callers apply it once, to a drawable
// they have just made.
void Skin::scale(Drawable& drawable) {
    drawable.setLeftWidth(drawable.getLeftWidth() * scaleFactor);
    drawable.setRightWidth(drawable.getRightWidth() * scaleFactor);
    drawable.setBottomHeight(drawable.getBottomHeight() * scaleFactor);
    drawable.setTopHeight(drawable.getTopHeight() * scaleFactor);
    drawable.setMinWidth(drawable.getMinWidth() * scaleFactor);
    drawable.setMinHeight(drawable.getMinHeight() * scaleFactor);
}

namespace {

// The first public method of that name, inherited ones included.
Ref<ruv::utils::reflect::Method> findMethod(const Class& type, const char16_t* name) {
    for (auto& method : ruv::utils::reflect::ClassReflection::getMethods(type))
        if (method->getName() == name) return method;
    // A null result means the type has no such method, and setEnabled() then leaves the actor
    // alone.
    return {};
}

}  // namespace

// Swaps the actor's style for its enabled or disabled counterpart, found by name. It works by
// reflection because actors share no common style interface here, and it does nothing for an actor
// without a readable style that this skin knows.
void Skin::setEnabled(scene2d::Actor& actor, bool enabled) {
    SkinAny target(static_cast<const Object*>(&actor));
    Ref<ruv::utils::reflect::Method> getStyle = findMethod(actor.getClass(), u"getStyle");
    if (!getStyle) return;
    SkinAny style;
    try {
        style = getStyle->invoke(target);
    } catch (...) {
        return;
    }
    if (style.isNull()) return;
    String name = find(style);
    if (name.isNull()) return;
    // The suffix is removed before it is added, so disabling twice still gives "toggle-disabled".
    // Enabling turns "toggle-disabled" back into "toggle".
    name = name.replace(String(u"-disabled"), String(u"")) + (enabled ? u"" : u"-disabled");
    // Unlike the quiet returns around it, this throws when the counterpart is not registered, so
    // each style used this way needs both names.
    SkinAny newStyle = get(name, style.getClass());

    Ref<ruv::utils::reflect::Method> setStyle = findMethod(actor.getClass(), u"setStyle");
    if (!setStyle) return;
    try {
        setStyle->invoke(target, {newStyle});
    } catch (...) {
    }
}

void Skin::dispose() {
    // Only what this skin made: an atlas or font given to it (the asset manager's,
    // shared with other assets) stays with whoever gave it.
    for (const Ref<Object>& object : made)
        if (auto* disposable = dynamic_cast<backend::Disposable*>(object.get())) disposable->dispose();
}

// Registers the skin's types for lookup by name. The names must match the class names in the
// default tag table and any full names used in skin documents.
void registerSkinClasses() {
    using namespace ruv::utils;
    using scene2d::utils::Drawable;
    using scene2d::utils::TiledDrawable;
    using scene2d::utils::TransformDrawable;
    reflect::define<Drawable>(u"ruv.scene2d.utils.Drawable").asInterface();
    reflect::define<TransformDrawable>(u"ruv.scene2d.utils.TransformDrawable").asInterface().implements<Drawable>();
    reflect::define<BaseDrawable>(u"ruv.scene2d.utils.BaseDrawable").implements<Drawable>().ctor();
    reflect::define<TextureRegionDrawable>(u"ruv.scene2d.utils.TextureRegionDrawable")
        .base<BaseDrawable>()
        .implements<TransformDrawable>()
        .ctor();
    reflect::define<NinePatchDrawable>(u"ruv.scene2d.utils.NinePatchDrawable")
        .base<BaseDrawable>()
        .implements<TransformDrawable>()
        .ctor();
    reflect::define<SpriteDrawable>(u"ruv.scene2d.utils.SpriteDrawable")
        .base<BaseDrawable>()
        .implements<TransformDrawable>()
        .ctor();
    // Declares the same base relation as the C++ classes, so assignability checks against Drawable
    // also hold for tiled drawables.
    reflect::define<TiledDrawable>(u"ruv.scene2d.utils.TiledDrawable").base<TextureRegionDrawable>().ctor();
    // No constructor is registered for these three, because their serializers supply the objects
    // instead of creating them by reflection.
    reflect::define<g2d::BitmapFont>(u"ruv.g2d.BitmapFont");
    reflect::define<graphics::Color>(u"ruv.graphics.Color");
    reflect::define<Skin>(u"ruv.ui.Skin");
    reflect::define<Skin::TintedDrawable>(u"ruv.ui.Skin$TintedDrawable")
        .ctor()
        .field(u"name", &Skin::TintedDrawable::name)
        .field(u"color", &Skin::TintedDrawable::color);
    // The default class tags name the widget styles.
    registerWidgetClasses();
}

}  // namespace ruv::ui
