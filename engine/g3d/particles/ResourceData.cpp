/*
 * Writes a resource to JSON and reads it back as a particle effect, together with the values and
 * asset references its parts stored. While saving, parts fill save data records found later by
 * position or by key; an asset goes once into the shared list and the record keeps only its
 * position there. Reading rebuilds the records and ties them to their owner, after which values
 * are fetched by key and assets through a cursor. Positional records and assets therefore have to
 * be asked for in the order they were saved.
 */
#include "engine/g3d/particles/ResourceData.h"

#include "engine/g2d/TextureAtlas.h"
#include "engine/g3d/model/Model.h"
#include "engine/g3d/particles/ParticleEffect.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

using utils::reflect::Any;

void checkTypeTag(data::Json& json, data::JsonValue* value, const Class& expected, const String& what) {
    // Only an object can carry a tag; a plain value passes here and is left to the reader.
    if (!value->isObject()) return;
    // The serialiser's own tag key.
    const String tag = value->getString(u"class", String());
    if (tag.isNull()) return;
    // The tag is looked up through the json first and as a class name second. A name neither knows
    // ends in the same exception as a class of the wrong type.
    const Class* named = json.getClass(tag);
    if (!named) named = Class::forName(tag);
    if (!named || !expected.isAssignableFrom(*named)) throw RuvRuntimeException(String(u"Not a ") + what + u": " + tag);
}

// AssetData::read accepts only these types, while saveAsset takes any class. A type that parts
// save has to be listed here, or the written record cannot be read back.
const std::vector<const Class*>& ResourceData::assetTypes() {
    static const std::vector<const Class*> types{&Class::of<graphics::Texture>(), &Class::of<g2d::TextureAtlas>(),
                                                 &Class::of<graphics::Pixmap>(), &Class::of<Model>(),
                                                 &Class::of<ParticleEffect>()};
    return types;
}

// --- assets ---

void ResourceData::AssetData::write(data::Json& json) {
    json.writeValue(u"filename", Any(filename));
    json.writeValue(u"type", Any(type ? type->getName() : String()));
}

void ResourceData::AssetData::read(data::Json& json, data::JsonValue* jsonData) {
    filename = json.readValue(u"filename", &Class::of<String>(), nullptr, jsonData).as<String>();
    const String name = json.readValue(u"type", &Class::of<String>(), nullptr, jsonData).as<String>();
    for (const Class* t : assetTypes())
        if (t->getName().equals(name)) {
            // The pointer comes from the list, so getAssetData can go on comparing types by
            // address after a load.
            type = t;
            return;
        }
    // The type is refused either way from here on; the lookup only chooses the message. The null
    // test comes first so that forName is not given a null name.
    if (name.isNull() || !Class::forName(name)) throw RuvRuntimeException(String(u"Class not found: ") + name);
    throw RuvRuntimeException(String(u"Not an asset type: ") + name);
}

// --- save data ---

void ResourceData::SaveData::saveAsset(const String& filename, const Class& type) {
    // Saving the same file and type twice into a fresh record gives one shared asset and the
    // indices 0, 0, so loadAsset hands it out twice, once for each save.
    int32_t i = resources->getAssetData(filename, type);
    if (i == -1) {
        resources->sharedAssets.add(make<AssetData>(filename, type));
        i = resources->sharedAssets.size - 1;
    }
    assets.push_back(i);
}

void ResourceData::SaveData::save(const String& key, const Any& value) {
    for (auto& [k, v] : data)
        if (k.equals(key)) {
            // A repeated key keeps its first place in the order and only its value changes.
            v = value;
            return;
        }
    data.emplace_back(key, value);
}

Any ResourceData::SaveData::load(const String& key) const {
    for (const auto& [k, v] : data)
        if (k.equals(key)) return v;
    return Any();
}

Ref<assets::AssetDescriptor> ResourceData::SaveData::loadAsset() {
    // The cursor only moves forward, so the calls must follow the order of the saveAsset calls.
    if (loadIndex >= static_cast<int32_t>(assets.size())) return nullptr;
    const int32_t index = assets[static_cast<size_t>(loadIndex++)];
    // Indices can come from a file, so they are checked on use: with two shared assets, 0 and 1
    // pass and 2 throws.
    if (index < 0 || index >= resources->sharedAssets.size)
        throw RuvRuntimeException(String(u"Asset index out of range: ") + num::toString(index));
    const AssetData& asset = *resources->sharedAssets.items[index];
    return make<assets::AssetDescriptor>(asset.filename, *asset.type);
}

void ResourceData::SaveData::write(data::Json& json) {
    json.writeObjectStart(u"data");
    // Every value with its type tag, so it reads back as what was saved.
    for (const auto& [k, v] : data) json.writeValue(k, v, nullptr, nullptr);
    json.writeObjectEnd();
    json.writeArrayStart(u"indices");
    for (int32_t i : assets) json.writeValue(Any(i));
    json.writeArrayEnd();
}

void ResourceData::SaveData::read(data::Json& json, data::JsonValue* jsonData) {
    // Both lists are optional, and their entries are appended in file order, which loadAsset
    // relies on for the indices.
    if (data::JsonValue* map = jsonData->get(u"data"))
        for (data::JsonValue* v = map->child.get(); v; v = v->next.get()) data.emplace_back(v->name, json.readValue(nullptr, v));
    if (data::JsonValue* indices = jsonData->get(u"indices"))
        for (data::JsonValue* v = indices->child.get(); v; v = v->next.get()) assets.push_back(v->asInt());
}

// --- the record ---

Ref<ResourceData::SaveData> ResourceData::createSaveData() {
    auto saveData = make<SaveData>(*this);
    data.add(saveData);
    return saveData;
}

Ref<ResourceData::SaveData> ResourceData::createSaveData(const String& key) {
    // The check runs before anything is added, so a refused key leaves the record unchanged.
    if (getSaveData(key)) throw RuvRuntimeException(u"Key already used, data must be unique, use a different key");
    auto saveData = make<SaveData>(*this);
    uniqueData.emplace_back(key, saveData);
    return saveData;
}

// Each call advances the shared counter, and nothing here sets it back. Parts must load in the
// order in which they called createSaveData without a key.
Ref<ResourceData::SaveData> ResourceData::getSaveData() { return data.get(currentLoadIndex++); }

Ref<ResourceData::SaveData> ResourceData::getSaveData(const String& key) const {
    for (const auto& [k, v] : uniqueData)
        if (k.equals(key)) return v;
    return nullptr;
}

utils::Array<Ref<assets::AssetDescriptor>> ResourceData::getAssetDescriptors() const {
    utils::Array<Ref<assets::AssetDescriptor>> out;
    for (int32_t i = 0; i < sharedAssets.size; i++)
        out.add(make<assets::AssetDescriptor>(sharedAssets.items[i]->filename, *sharedAssets.items[i]->type));
    return out;
}

int32_t ResourceData::getAssetData(const String& filename, const Class& type) const {
    for (int32_t i = 0; i < sharedAssets.size; i++) {
        const AssetData& a = *sharedAssets.items[i];
        // Name and type must both match, so one file used as two types takes two entries.
        if (a.filename.equals(filename) && a.type == &type) return i;
    }
    return -1;
}

// The keys written here are the ones read looks for. The asset array must keep its order, because
// the save data refers to assets by position; the load cursors are not written.
void ResourceData::write(data::Json& json) {
    json.writeObjectStart(u"unique");
    for (const auto& [k, v] : uniqueData) json.writeValue(k, Any(v), &Class::of<SaveData>(), nullptr);
    json.writeObjectEnd();
    json.writeArrayStart(u"data");
    for (int32_t i = 0; i < data.size; i++) json.writeValue(Any(data.items[i]), &Class::of<SaveData>(), nullptr);
    json.writeArrayEnd();
    json.writeArrayStart(u"assets");
    for (int32_t i = 0; i < sharedAssets.size; i++)
        json.writeValue(Any(sharedAssets.items[i]), &Class::of<AssetData>(), nullptr);
    json.writeArrayEnd();
    // No declared type is passed, so that the value carries its own tag; read refuses a resource
    // without one.
    json.writeValue(u"resource", Any(resource), nullptr, nullptr);
}

void ResourceData::read(data::Json& json, data::JsonValue* jsonData) {
    auto readSaveData = [&](data::JsonValue* v) {
        Ref<SaveData> s = readTyped<SaveData>(json, v, u"save data");
        if (!s) throw RuvRuntimeException(u"Save data missing");
        // The owner is not part of the file, and loadAsset and saveAsset both go through this
        // pointer. It is a plain pointer, so the save data must not be used for assets after its
        // owner is gone.
        s->resources = this;
        return s;
    };
    if (data::JsonValue* unique = jsonData->get(u"unique"))
        for (data::JsonValue* v = unique->child.get(); v; v = v->next.get()) uniqueData.emplace_back(v->name, readSaveData(v));
    if (data::JsonValue* list = jsonData->get(u"data"))
        for (data::JsonValue* v = list->child.get(); v; v = v->next.get()) data.add(readSaveData(v));
    if (data::JsonValue* list = jsonData->get(u"assets"))
        for (data::JsonValue* v = list->child.get(); v; v = v->next.get()) {
            Ref<AssetData> a = readTyped<AssetData>(json, v, u"asset");
            // A null entry is an error and is not skipped, since dropping it would shift the later
            // positions: in x, null, y the index 2 means y.
            if (!a) throw RuvRuntimeException(u"Asset entry missing");
            sharedAssets.add(a);
        }
    // readTyped lets an untagged value through as the declared type, so the tag is demanded here
    // first. A missing or null resource fails the same test.
    data::JsonValue* r = jsonData->get(u"resource");
    if (!r || !r->isObject() || r->getString(u"class", String()).isNull())
        throw RuvRuntimeException(u"Not a particle effect: the resource has no type");
    resource = readTyped<ParticleEffect>(json, r, u"particle effect");
}

}  // namespace ruv::g3d
