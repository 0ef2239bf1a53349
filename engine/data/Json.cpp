/*
 * Turns reflected objects into JSON text and back, with class descriptions deciding the form of
 * each value. On the way out, toJson sets up the shared writer_ and writeValue recurses through
 * scalars, containers, enums and fields. On the way in, a JsonReader builds a JsonValue tree and
 * readValue walks it, creating instances and filling them. Both directions must agree on the class
 * tag under typeName_ and on the wrapper keys "value", "items" and "values". Field lists and
 * prototype defaults are cached per class, and depth_ bounds the recursion.
 */
#include "engine/data/Json.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/StreamUtils.h"
#include "engine/utils/Array.h"
#include "engine/utils/Queue.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/ClassReflection.h"
#include "engine/utils/reflect/Define.h"

#include <algorithm>
#include <optional>

namespace ruv::data {

using utils::reflect::Any;
using utils::reflect::ContainerFace;
using utils::reflect::ContainerKind;
using utils::reflect::FieldInfo;
namespace Modifier = utils::reflect::Modifier;

namespace {

const Class& stringClass() { return Class::of<String>(); }

// A field's element type: the value type of two-argument maps (ArrayMap included:
// its values are what the element type describes), else the first type argument.
const Class* elementTypeOf(const FieldInfo& f) {
    // Null means the element type is unknown. Elements are then written with a class tag where
    // their form allows one, and read back by that tag or by the shape of the JSON.
    if (!f.parameterised || f.typeArguments.empty()) return nullptr;
    const ContainerFace* face = f.type ? f.type->containerFace() : nullptr;
    bool twoArgumentMap = face && (face->kind() == ContainerKind::ObjectMap || face->kind() == ContainerKind::OrderedMap ||
                                   face->kind() == ContainerKind::ArrayMap || face->kind() == ContainerKind::Map);
    // For a map from String to Foo the arguments are {String, Foo}, so index 1 gives Foo. The key
    // type is not needed, because keys become JSON names.
    if (twoArgumentMap && f.typeArguments.size() > 1) return f.typeArguments[1];
    // The integer-key maps are templates over their key operations and the value type.
    bool integerKeyMap = face && (face->kind() == ContainerKind::IntMap || face->kind() == ContainerKind::LongMap);
    if (integerKeyMap) return f.typeArguments.back();
    return f.typeArguments[0];
}

// What a JSON array read without a type becomes: an engine Array of any values. Set up
// once (thread-safe static), so its class has its face before any value is written.
const Class& untypedArrayClass() {
    static const Class& c = utils::reflect::detail::typeClass<utils::Array<Any>>();
    return c;
}
const Class& queueClass() {
    static const Class& c = utils::reflect::detail::typeClass<utils::Queue<Any>>();
    return c;
}
// The template a class instantiates (itself when it is no template instance).
const Class* rawOf(const Class* c) { return c && c->getRawType() ? c->getRawType() : c; }

// Elements of the primitive arrays are plain numbers of their width.
const Class* primitiveElement(ContainerKind kind) {
    // Null for the other kinds tells callers to keep the element type they already have. For the
    // kinds listed here the result overrides whatever the caller passed.
    switch (kind) {
        case ContainerKind::IntArray: return &Class::of<int32_t>();
        case ContainerKind::FloatArray: return &Class::of<float>();
        case ContainerKind::LongArray: return &Class::of<int64_t>();
        case ContainerKind::ShortArray: return &Class::of<int16_t>();
        case ContainerKind::ByteArray: return &Class::of<int8_t>();
        case ContainerKind::BooleanArray: return &Class::of<bool>();
        case ContainerKind::CharArray: return &Class::of<char16_t>();
        default: return nullptr;
    }
}

// Yields text such as "speed (Ship)". Error messages and the traces added while an exception
// unwinds share this form, so a nested failure reads as a path of fields.
String fieldTrace(const String& name, const Class& type) { return name + u" (" + type.getName() + u")"; }

// The container a value stands for (what its class's face works on).
void* containerPtr(const Any& v) { return utils::reflect::containerOf(v); }

// A null class matches neither side, so a missing type falls through every conversion test that
// uses this.
bool isBoxedOf(const Class* c, const Class& primitive, const Class& boxed) { return c == &primitive || c == &boxed; }

// Counts nested writeValue or readValue calls for as long as it is in scope. It holds a reference
// to the counter, so early returns and exceptions restore the count as well.
struct DepthGuard {
    int32_t& depth;
    DepthGuard(int32_t& d, const char16_t* what) : depth(d) {
        if (++depth > Json::kMaxDepth) {
            // The destructor does not run for an object whose constructor throws, so the increment
            // has to be undone here. Otherwise one overly deep document would leave the counter
            // too high for later calls.
            --depth;
            throw SerializationException(String(what) + u" nesting deeper than " + num::toString(Json::kMaxDepth) +
                                         u" levels");
        }
    }
    ~DepthGuard() { --depth; }
};

}  // namespace

// --- settings and tables ---

void Json::addClassTag(const String& tag, const Class& type) {
    // Both directions are stored: readValue looks up the tag, writeType looks up the class. The
    // tables keep only the address of the class, so it must outlive them.
    tagToClass_[tag] = &type;
    classToTag_[&type] = tag;
}

// Null for an unknown tag is not yet an error: readValue then tries the text as a class name.
const Class* Json::getClass(const String& tag) const {
    auto it = tagToClass_.find(tag);
    return it == tagToClass_.end() ? nullptr : it->second;
}

// An unregistered class gives a null String, which writeType detects with isNull and replaces by
// the class name.
String Json::getTag(const Class& type) const {
    auto it = classToTag_.find(&type);
    return it == classToTag_.end() ? String() : it->second;
}

// The match is on the exact class, so a serializer registered for a base class is not found for a
// derived one. The table keeps ownership of the returned pointer.
Json::Serializer* Json::getSerializer(const Class& type) const {
    auto it = classToSerializer_.find(&type);
    return it == classToSerializer_.end() ? nullptr : it->second.get();
}

// Overrides what elementTypeOf derived from the declaration. The const_cast reaches into the
// cached map, so the change holds for later reads and writes of this type through this Json.
void Json::setElementType(const Class& type, const String& fieldName, const Class* elementType) {
    FieldMap& map = const_cast<FieldMap&>(getFields(type));
    auto it = map.byName.find(fieldName);
    if (it == map.byName.end()) throw SerializationException(u"Field not found: " + fieldTrace(fieldName, type));
    it->second.elementType = elementType;
}

// Replaces the flag taken from the annotation. The flag has an effect only while ignoreDeprecated_
// is set.
void Json::setDeprecated(const Class& type, const String& fieldName, bool deprecated) {
    FieldMap& map = const_cast<FieldMap&>(getFields(type));
    auto it = map.byName.find(fieldName);
    if (it == map.byName.end()) throw SerializationException(u"Field not found: " + fieldTrace(fieldName, type));
    it->second.deprecated = deprecated;
}

// Called once per type, while getFields builds its map, so the chosen order is stored with the
// cached entry. Without sorting, fields keep the order in which reflection lists them.
void Json::sortFields(const Class&, std::vector<String>& names) {
    if (sortFields_) std::sort(names.begin(), names.end(), [](const String& a, const String& b) { return a.compareTo(b) < 0; });
}

// Builds the field table of a type on first use and returns the cached one afterwards. Reading,
// writing, copying and the prototype defaults all go through it, so a field skipped here is
// invisible to all of them.
const Json::FieldMap& Json::getFields(const Class& type) {
    auto it = typeToFields_.find(&type);
    if (it != typeToFields_.end()) return *it->second;
    auto map = std::make_unique<FieldMap>();
    for (const FieldInfo* f : utils::reflect::allFields(type)) {
        if (f->modifiers & (Modifier::Transient | Modifier::Static | Modifier::Synthetic)) continue;
        bool deprecated =
            utils::reflect::findAnnotation(f->annotations, Class::of<utils::reflect::Deprecated>()) != nullptr;
        FieldMetadata meta{f, elementTypeOf(*f), deprecated};
        auto existing = map->byName.find(f->name);
        if (existing != map->byName.end()) {
            // The order list already holds this name, so only the metadata is replaced. Pushing
            // the name again would write the field twice.
            existing->second = meta;  // a hiding field keeps the earlier position
        } else {
            map->order.push_back(f->name);
            map->byName.emplace(f->name, meta);
        }
    }
    // Sorting has to happen before the map is cached, because later calls return the entry as it
    // stands.
    sortFields(type, map->order);
    // Moving the unique_ptr leaves the FieldMap at its heap address, so this reference stays valid
    // after the move and when other types are added later.
    const FieldMap& result = *map;
    typeToFields_[&type] = std::move(map);
    return result;
}

// Reads every field of a freshly made instance so that writeFields can omit values equal to the
// initial ones. A null result means there is nothing to compare with, and all eligible fields are
// written.
const std::unordered_map<String, Any>* Json::getDefaultValues(const Class& type) {
    if (!usePrototypes_) return nullptr;
    auto it = classToDefaultValues_.find(&type);
    if (it != classToDefaultValues_.end()) return it->second.get();
    Any prototype;
    try {
        prototype = newInstance(type);
    } catch (...) {
        // The failure is cached as a null entry, so a type that cannot be constructed is tried
        // once and then written in full instead of failing the write.
        classToDefaultValues_[&type] = nullptr;
        return nullptr;
    }
    auto values = std::make_unique<std::unordered_map<String, Any>>();
    const FieldMap& fields = getFields(type);
    for (const String& name : fields.order) {
        const FieldMetadata& meta = fields.byName.at(name);
        // A skipped field gets no entry here. writeFields treats a missing entry as "no default
        // known" and writes the value if it reaches that field.
        if (ignoreDeprecated_ && meta.deprecated) continue;
        try {
            (*values)[name] = meta.field->get(prototype);
        } catch (const Throwable&) {
            throw SerializationException(u"Error accessing field: " + fieldTrace(name, type), std::current_exception());
        }
    }
    auto* result = values.get();
    classToDefaultValues_[&type] = std::move(values);
    return result;
}

// Tests for the types whose values can stand bare in JSON: strings, and the primitives in plain or
// optional form. Enums are not included and have their own branches in writeValue and readValue.
bool Json::isScalarType(const Class* c) const {
    if (!c) return false;
    return c == &stringClass() || isBoxedOf(c, Class::of<int32_t>(), Class::of<std::optional<int32_t>>()) ||
           isBoxedOf(c, Class::of<bool>(), Class::of<std::optional<bool>>()) ||
           isBoxedOf(c, Class::of<float>(), Class::of<std::optional<float>>()) ||
           isBoxedOf(c, Class::of<int64_t>(), Class::of<std::optional<int64_t>>()) ||
           isBoxedOf(c, Class::of<double>(), Class::of<std::optional<double>>()) ||
           isBoxedOf(c, Class::of<int16_t>(), Class::of<std::optional<int16_t>>()) ||
           isBoxedOf(c, Class::of<int8_t>(), Class::of<std::optional<int8_t>>()) ||
           isBoxedOf(c, Class::of<char16_t>(), Class::of<std::optional<char16_t>>());
}

// Used for enum values, for map keys and for matching enum text in readString. Since enumNames_
// selects name() or toString() in both directions, text written under one setting may not match
// under the other.
String Json::convertToString(const Any& value) const {
    if (value.isNull()) return String(u"null");
    if (value.isObject()) {
        if (auto* e = dynamic_cast<const EnumBase*>(value.getObject().get()))
            return enumNames_ ? e->name() : e->toString();
    }
    return value.toString();
}

// --- writing ---

void Json::setWriter(const Ref<Writer>& writer) {
    // A JsonWriter passed in by the caller is used directly instead of being wrapped a second
    // time. Either way the output type and long quoting of this Json are applied to it.
    Ref<JsonWriter> jw = dynamicRef<JsonWriter>(writer);
    if (!jw) jw = make<JsonWriter>(writer);
    jw->setOutputType(*outputType_);
    jw->setQuoteLongValues(quoteLongValues_);
    writer_ = jw;
}

// Passing the object's own class as the known type keeps the class tag off the root object.
// Reading the text back therefore needs the type from the caller.
String Json::toJson(const Any& object) { return toJson(object, object.getClass(), nullptr); }
String Json::toJson(const Any& object, const Class* knownType) { return toJson(object, knownType, nullptr); }

String Json::toJson(const Any& object, const Class* knownType, const Class* elementType) {
    auto buffer = make<StringWriter>();
    toJson(object, knownType, elementType, buffer);
    return String(buffer->buffer());
}

// All write methods work on the member writer_, which is set here for the duration of one
// document. It is closed and cleared on success and on failure alike, so no later call finds a
// finished writer.
void Json::toJson(const Any& object, const Class* knownType, const Class* elementType, const Ref<Writer>& writer) {
    setWriter(writer);
    try {
        writeValue(object, knownType, elementType);
    } catch (...) {
        StreamUtils::closeQuietly(writer_);
        writer_ = nullptr;
        throw;
    }
    StreamUtils::closeQuietly(writer_);
    writer_ = nullptr;
}

// Any standard exception is wrapped with the file path, and the original is kept as its cause.
void Json::toJson(const Any& object, const Class* knownType, const Class* elementType, const backend::FileHandle& file) {
    try {
        toJson(object, knownType, elementType, file.writer(false, String(u"UTF-8")));
    } catch (const std::exception&) {
        throw SerializationException(u"Error writing file: " + file.path(), std::current_exception());
    }
}

// Expects the JSON object to be open already, since it only adds name and value pairs. Traces are
// added as the exception passes each level, so the innermost field comes first.
void Json::writeFields(const Any& object) {
    const Class& type = *object.getClass();
    const std::unordered_map<String, Any>* defaults = getDefaultValues(type);
    const FieldMap& fields = getFields(type);
    for (const String& name : fields.order) {
        const FieldMetadata& meta = fields.byName.at(name);
        if (ignoreDeprecated_ && meta.deprecated) continue;
        try {
            Any value = meta.field->get(object);
            if (defaults) {
                auto d = defaults->find(name);
                if (d != defaults->end()) {
                    const Any& def = d->second;
                    if (value.isNull() && def.isNull()) continue;
                    // If the prototype holds 5 and the object also holds 5, the field is left out.
                    // Reading creates a new instance that starts with 5 again, so nothing is lost
                    // as long as the constructor's values stay the same.
                    if (!value.isNull() && !def.isNull() && value.equals(def)) continue;
                }
            }
            writer_->name(name);
            writeValue(value, meta.field->type, meta.elementType);
        } catch (SerializationException& e) {
            // This handler must precede the std::exception one: it extends the existing trace and
            // rethrows, while the last handler wraps foreign exceptions in a new
            // SerializationException.
            e.addTrace(fieldTrace(name, type));
            throw;
        } catch (const ReflectionException&) {
            throw SerializationException(u"Error accessing field: " + fieldTrace(name, type), std::current_exception());
        } catch (const utils::reflect::ReflectiveOperationError&) {
            throw SerializationException(u"Error accessing field: " + fieldTrace(name, type), std::current_exception());
        } catch (const std::exception&) {
            SerializationException ex(std::current_exception());
            ex.addTrace(fieldTrace(name, type));
            throw ex;
        }
    }
}

// Writes one field on request under a name of the caller's choice. Unlike writeFields it neither
// compares with the defaults nor skips deprecated fields, so the field is written even when
// unchanged.
void Json::writeField(const Any& object, const String& fieldName, const String& jsonName, const Class* elementType) {
    const Class& type = *object.getClass();
    const FieldMap& fields = getFields(type);
    auto it = fields.byName.find(fieldName);
    if (it == fields.byName.end()) throw SerializationException(u"Field not found: " + fieldTrace(fieldName, type));
    const FieldMetadata& meta = it->second;
    if (!elementType) elementType = meta.elementType;
    try {
        writer_->name(jsonName);
        writeValue(meta.field->get(object), meta.field->type, elementType);
    } catch (SerializationException& e) {
        e.addTrace(fieldTrace(fieldName, type));
        throw;
    } catch (const ReflectionException&) {
        throw SerializationException(u"Error accessing field: " + fieldTrace(fieldName, type), std::current_exception());
    } catch (const std::exception&) {
        SerializationException ex(std::current_exception());
        ex.addTrace(fieldTrace(fieldName, type));
        throw ex;
    }
}

void Json::writeValue(const String& name, const Any& value, const Class* knownType, const Class* elementType) {
    writer_->name(name);
    writeValue(value, knownType, elementType);
}

namespace {
void writeScalar(JsonWriter& w, const Any& v) {
    switch (v.kind()) {
        case Any::Kind::Null: w.value(nullptr); break;
        case Any::Kind::Bool: w.value(v.getBool()); break;
        // Bytes and shorts are widened to int32_t so that they are written as numbers. A char
        // becomes a one-character string instead, which readString turns back into a char.
        case Any::Kind::Byte: w.value(static_cast<int32_t>(v.as<int8_t>())); break;
        case Any::Kind::Short: w.value(static_cast<int32_t>(v.as<int16_t>())); break;
        case Any::Kind::Char: w.value(String(v.getChar())); break;
        case Any::Kind::Int: w.value(v.getInt()); break;
        case Any::Kind::Long: w.value(v.getLong()); break;
        case Any::Kind::Float: w.value(v.getFloat()); break;
        case Any::Kind::Double: w.value(v.getDouble()); break;
        case Any::Kind::String: w.value(v.getString()); break;
        default: w.value(v.toString()); break;
    }
}
// Null, objects and handles need the later branches of writeValue. Every other kind holds its
// value directly and can go to writeScalar.
bool isScalarKind(const Any& v) {
    return v.kind() != Any::Kind::Null && v.kind() != Any::Kind::Object && v.kind() != Any::Kind::Handle;
}
}  // namespace

// Picks the form of a value by testing the most specific cases first. Containers, arrays and enums
// must be tested before the final field-by-field branch, which would otherwise write their
// internals. Each nested value comes back through here and counts towards the depth limit.
void Json::writeValue(const Any& value, const Class* knownType, const Class* elementType) {
    DepthGuard guard(depth_, u"Serialization");
    if (value.isNull()) {
        writer_->value(nullptr);
        return;
    }
    if (isScalarType(knownType) && isScalarKind(value)) {
        writeScalar(*writer_, value);
        return;
    }
    const Class& actual = *value.getClass();
    // The reader could not tell the exact type from a bare scalar here, so it is wrapped. An int 5
    // in a list without element type becomes an object with the class tag and "value": 5, which
    // readValue unwraps.
    if (isScalarKind(value)) {
        writeObjectStart(actual, knownType);
        writer_->name(u"value");
        writeScalar(*writer_, value);
        writeObjectEnd();
        return;
    }
    Object* object = value.isObject() ? value.getObject().get() : nullptr;
    // The object's own write method only fills in the members. The surrounding object and its
    // class tag are produced here.
    if (auto* serializable = dynamic_cast<Serializable*>(object)) {
        writeObjectStart(actual, knownType);
        serializable->write(*this);
        writeObjectEnd();
        return;
    }
    if (Serializer* serializer = getSerializer(actual)) {
        // A registered serializer produces the whole value, including any object start and class
        // tag. That is why nothing is opened before this call.
        serializer->write(*this, value, knownType);
        return;
    }
    if (actual.containerFace()) {
        writeContainer(value, actual, knownType, elementType);
        return;
    }
    if (actual.isArray() && actual.arrayOps() && value.isHandle()) {
        // With the component type as the known type, elements of exactly that type need no class
        // tag. An int array is thus written as [1,2,3].
        if (!elementType) elementType = actual.getComponentType();
        const auto* ops = actual.arrayOps();
        writeArrayStart();
        for (int32_t i = 0, n = ops->length(value.handlePtr()); i < n; ++i) writeValue(ops->get(value, i), elementType, nullptr);
        writeArrayEnd();
        return;
    }
    if (auto* constant = dynamic_cast<const EnumBase*>(object)) {
        const Class* enumType = &actual;
        // An enum constant can have a class of its own that lists no constants. Its superclass is
        // then the real enum type, and that one is compared with the known type and written as the
        // tag.
        if (!enumType->getEnumConstants() && enumType->getSuperclass()) enumType = enumType->getSuperclass();
        // The bare name is enough when the reader will know the enum type or when tags are turned
        // off. Otherwise the name goes under "value" beside the tag.
        if (typeName_.isNull() || knownType == enumType) {
            writer_->value(convertToString(value));
        } else {
            writeObjectStart(*enumType, knownType);
            writer_->name(u"value");
            writer_->value(convertToString(value));
            writeObjectEnd();
        }
        (void)constant;
        return;
    }
    writeObjectStart(actual, knownType);
    writeFields(value);
    writeObjectEnd();
}

void Json::writeContainer(const Any& value, const Class& actual, const Class* knownType, const Class* elementType) {
    const ContainerFace& face = *actual.containerFace();
    const void* c = containerPtr(value);
    // The lambda captures elementType by reference, so the assignments made below for primitive
    // arrays and int sets take effect when it runs. It must be called after them.
    auto elements = [&] {
        writeArrayStart();
        face.forEach(c, [&](const Any& e) { writeValue(e, elementType, nullptr); });
        writeArrayEnd();
    };
    switch (face.kind()) {
        case ContainerKind::Array:
        case ContainerKind::Queue:
        case ContainerKind::IntArray:
        case ContainerKind::FloatArray:
        case ContainerKind::LongArray:
        case ContainerKind::ShortArray:
        case ContainerKind::ByteArray:
        case ContainerKind::BooleanArray:
        case ContainerKind::CharArray: {
            bool queue = face.kind() == ContainerKind::Queue;
            // Only the array (queue) type itself, or exactly the known type, is written
            // as a bare list: a derived type could not be told apart when read back.
            const Class* itself = rawOf(queue ? &queueClass() : &untypedArrayClass());
            bool plainKind = face.kind() == ContainerKind::Array || queue;
            // A class derived from the engine Array, written where the plain Array is the known
            // type, raises the error. A plain Array under a known type of Object passes, because
            // its raw type is the array template itself.
            if (plainKind && knownType && rawOf(knownType) != rawOf(&actual) && rawOf(&actual) != itself) {
                throw SerializationException(String(queue ? u"Serialization of a Queue other than the known type is not supported.\nKnown type: "
                                                          : u"Serialization of an Array other than the known type is not supported.\nKnown type: ") +
                                             knownType->toString() + u"\nActual type: " + actual.toString());
            }
            // Fixes the known type of the elements, so that writeValue emits bare numbers,
            // booleans or characters instead of wrapped objects.
            if (const Class* primitive = primitiveElement(face.kind())) elementType = primitive;
            elements();
            return;
        }
        case ContainerKind::List:
            // A JSON array has no place for a class tag, so a list of unknown type becomes an
            // object with the tag and "items". readValue takes "items" out again before filling
            // the list.
            if (!typeName_.isNull() && (!knownType || knownType != &actual)) {
                writeObjectStart(actual, knownType);
                writer_->name(u"items");
                elements();
                writeObjectEnd();
            } else {
                elements();
            }
            return;
        case ContainerKind::ObjectSet:
        case ContainerKind::OrderedSet:
        case ContainerKind::IntSet:
            if (face.kind() == ContainerKind::IntSet) elementType = &Class::of<int32_t>();
            // Without a known type the actual type stands in for it, which makes writeObjectStart
            // omit the tag. A tag appears only when a known type was given and differs from the
            // actual one.
            writeObjectStart(actual, knownType ? knownType : &actual);
            writer_->name(u"values");
            elements();
            writeObjectEnd();
            return;
        default:
            writeObjectStart(actual, knownType ? knownType : &actual);
            face.forEachEntry(c, [&](const Any& k, const Any& v) {
                // JSON names are text, so each key is converted: int 12 becomes "12".
                // readContainer parses it back for the integer-key maps.
                writer_->name(convertToString(k));
                // The values of these maps are plain numbers by definition. Sending them through
                // writeValue without an element type would wrap each one in an object.
                if (face.kind() == ContainerKind::ObjectIntMap || face.kind() == ContainerKind::ObjectFloatMap)
                    writeScalar(*writer_, v);
                else
                    writeValue(v, elementType, nullptr);
            });
            writeObjectEnd();
            return;
    }
}

void Json::writeObjectStart() { writer_->object(); }
void Json::writeObjectStart(const String& name) { writer_->name(name); writeObjectStart(); }
// The tag is needed as soon as the reader could not infer the exact class, that is, when the known
// type is missing or differs.
void Json::writeObjectStart(const Class& actualType, const Class* knownType) {
    writer_->object();
    if (!knownType || knownType != &actualType) writeType(actualType);
}
void Json::writeObjectStart(const String& name, const Class& actualType, const Class* knownType) {
    writer_->name(name);
    writeObjectStart(actualType, knownType);
}
void Json::writeObjectEnd() { writer_->pop(); }
void Json::writeArrayStart() { writer_->array(); }
void Json::writeArrayStart(const String& name) { writer_->name(name); writer_->array(); }
void Json::writeArrayEnd() { writer_->pop(); }

// Must follow the opening of an object, since the tag is one of its members. The registered tag
// wins over the class name, matching the lookup order in readValue. A null typeName_ turns tagging
// off entirely.
void Json::writeType(const Class& type) {
    if (typeName_.isNull()) return;
    String tag = getTag(type);
    writer_->set(typeName_, tag.isNull() ? type.getName() : tag);
}

// --- reading ---

Any Json::fromJson(const Class* type, const Class* elementType, const String& json) {
    JsonReader reader;
    // The local Ref keeps the tree alive while readValue and its helpers walk it through raw
    // pointers.
    Ref<JsonValue> root = reader.parse(json);
    return readValue(type, elementType, root.get());
}

Any Json::fromJson(const Class* type, const Class* elementType, const Ref<Reader>& input) {
    JsonReader reader;
    Ref<JsonValue> root = reader.parse(input);
    return readValue(type, elementType, root.get());
}

Any Json::fromJson(const Class* type, const Class* elementType, const backend::FileHandle& file) {
    try {
        JsonReader reader;
        Ref<JsonValue> root = reader.parse(file.reader(String(u"UTF-8")));
        return readValue(type, elementType, root.get());
    } catch (const std::exception&) {
        throw SerializationException(u"Error reading file: " + file.path(), std::current_exception());
    }
}

// The default applies only when there is no node at all. A JSON null is a node, so it goes through
// the normal conversion and does not yield the default.
Any Json::readValue(const Class* type, const Class* elementType, const Any& defaultValue, JsonValue* jsonData) {
    if (!jsonData) return defaultValue;
    return readValue(type, elementType, jsonData);
}

Any Json::readValue(const String& name, const Class* type, const Class* elementType, JsonValue* jsonMap) {
    // A missing name makes get return null, and readValue turns that into an empty Any. The
    // overload with a default value tells this case apart.
    return readValue(type, elementType, jsonMap->get(name));
}

Any Json::readValue(const String& name, const Class* type, const Class* elementType, const Any& defaultValue,
                    JsonValue* jsonMap) {
    JsonValue* v = jsonMap->get(name);
    if (!v) return defaultValue;
    return readValue(type, elementType, v);
}

// Throws on every call, which is why readString can end with it and the array branch of readValue
// needs no return after it.
void Json::unableToConvert(JsonValue* jsonData, const Class& type) {
    throw SerializationException(u"Unable to convert value to required type: " + valueOrNull(jsonData->toString()) +
                                 u" (" + type.getName() + u")");
}

// Creates the instance that reading then fills. It tries plain reflection, then a declared
// constructor without parameters, then the first enum constant, and only then reports why the type
// cannot be created.
Any Json::newInstance(const Class& type) {
    std::exception_ptr first;
    try {
        return utils::reflect::newInstance(type);
    } catch (...) {
        // The first failure is held back because a later step may still succeed. If none does, it
        // becomes the cause of the final exception.
        first = std::current_exception();
    }
    // Then a declared constructor without parameters of any access.
    for (const auto* ctor : type.getDeclaredCtorInfos()) {
        if (!ctor->parameterTypes.empty()) continue;
        try {
            return ctor->newInstance({});
        } catch (...) {
            throw SerializationException(u"Error constructing instance of class: " + type.getName(), std::current_exception());
        }
    }
    if (const auto* constants = type.getEnumConstants(); constants && !constants->empty()) return Any((*constants)[0]);
    // Covers the class of a single enum constant, whose superclass holds the list of constants.
    if (type.getSuperclass() && type.getSuperclass()->getEnumConstants() && !type.getSuperclass()->getEnumConstants()->empty())
        return Any((*type.getSuperclass()->getEnumConstants())[0]);
    if (type.isArray())
        throw SerializationException(u"Encountered JSON object when expected array of type: " + type.getName(), first);
    if (type.isMemberClass() && !(type.getModifiers() & Modifier::Static))
        throw SerializationException(u"Class cannot be created (non-static member class): " + type.getName(), first);
    throw SerializationException(u"Class cannot be created (missing no-arg constructor): " + type.getName(), first);
}

// Fills a new container from a JSON object, the form writeContainer gives to sets and maps. Sets
// take the elements under "values", maps take each member as an entry.
Any Json::readContainer(const Class& type, const Class* elementType, JsonValue* jsonData) {
    const ContainerFace& face = *type.containerFace();
    Any instance = newInstance(type);
    void* c = containerPtr(instance);
    switch (face.kind()) {
        case ContainerKind::ObjectSet:
        case ContainerKind::OrderedSet:
        case ContainerKind::IntSet: {
            const Class* et = face.kind() == ContainerKind::IntSet ? &Class::of<int32_t>() : elementType;
            // The loop starts at the first element and follows the next links. Without any
            // "values" elements the set is returned empty.
            if (JsonValue* values = jsonData->getChild(u"values"))
                for (JsonValue* v = values; v; v = v->next.get()) face.add(c, readValue(et, nullptr, v));
            return instance;
        }
        default:
            for (JsonValue* child = jsonData->child.get(); child; child = child->next.get()) {
                if (face.kind() == ContainerKind::Map && child->name == typeName_) continue;
                Any key(child->name);
                // Names arrive as text while these maps have integer keys: "12" becomes 12. A name
                // that does not parse raises an error that is not caught here.
                if (face.kind() == ContainerKind::IntMap) key = Any(num::parseInt(child->name));
                if (face.kind() == ContainerKind::LongMap) key = Any(num::parseLong(child->name));
                const Class* vt = elementType;
                if (face.kind() == ContainerKind::ObjectIntMap) vt = &Class::of<int32_t>();
                if (face.kind() == ContainerKind::ObjectFloatMap) vt = &Class::of<float>();
                face.put(c, key, readValue(vt, nullptr, child));
            }
            return instance;
    }
}

// Turns one node into a value of the wanted type. Objects are handled first, since a class tag can
// change the type. The other node kinds then go through serializers, arrays, numbers, booleans and
// strings in turn.
Any Json::readValue(const Class* type, const Class* elementType, JsonValue* jsonData) {
    if (!jsonData) return Any();
    DepthGuard guard(depth_, u"Deserialization");
    if (jsonData->isObject()) {
        String className = typeName_.isNull() ? String() : jsonData->getString(typeName_, String());
        if (!className.isNull()) {
            // A tag in the data replaces the type the caller asked for, which lets a field
            // declared with a base class receive a derived object. Registered tags are tried
            // before class names.
            type = getClass(className);
            if (!type) {
                try {
                    type = &utils::reflect::ClassReflection::forName(className);
                } catch (...) {
                    throw SerializationException(std::current_exception());
                }
            }
        }
        // With neither type nor tag, the default serializer decides. If there is none, the JSON
        // node itself is handed back as the value.
        if (!type) {
            if (defaultSerializer_) return defaultSerializer_->read(*this, jsonData, type);
            return Any(static_cast<Object*>(jsonData));
        }
        const ContainerFace* face = type->containerFace();
        if (!typeName_.isNull() && face && face->kind() == ContainerKind::List) {
            JsonValue* items = jsonData->get(u"items");
            if (!items)
                throw SerializationException(u"Unable to convert object to collection: " + valueOrNull(jsonData->toString()) +
                                             u" (" + type->getName() + u")");
            // Control leaves the object branch here and carries on with the inner array, so the
            // list is filled by the array code below. The type found from the tag stays in force.
            jsonData = items;
        } else {
            if (Serializer* s = getSerializer(*type)) return s->read(*this, jsonData, type);
            // Undoes the wrapper that writeValue puts around scalars and enums of unknown type.
            // The inner node is then converted with the type already settled.
            if (isScalarType(type) || type->isEnum()) return readValue(u"value", type, nullptr, jsonData);
            if (face) return readContainer(*type, elementType, jsonData);
            Any instance = newInstance(*type);
            // Whether an object reads itself is known only once the instance exists. If it does,
            // its read method replaces the field-by-field filling.
            if (auto* s = dynamic_cast<Serializable*>(instance.isObject() ? instance.getObject().get() : nullptr)) {
                s->read(*this, jsonData);
                return instance;
            }
            readFields(instance, jsonData);
            return instance;
        }
    }

    if (type) {
        // Serializers are consulted for arrays, numbers, strings and nulls too, because a custom
        // write need not have produced an object.
        if (Serializer* s = getSerializer(*type)) return s->read(*this, jsonData, type);
        if (Class::of<Serializable>().isAssignableFrom(*type) && type != &Class::of<Serializable>()) {
            Any instance = newInstance(*type);
            if (auto* s = dynamic_cast<Serializable*>(instance.isObject() ? instance.getObject().get() : nullptr)) {
                s->read(*this, jsonData);
                return instance;
            }
        }
    }

    if (jsonData->isArray()) {
        // Without a useful type the result is an engine Array of Any. Elements still get the
        // requested element type, or are converted by their own shape if there is none.
        if (!type || type == &Class::of<Object>()) {
            auto items = make<utils::Array<Any>>();
            (void)untypedArrayClass();
            for (JsonValue* c = jsonData->child.get(); c; c = c->next.get()) items->add(readValue(elementType, nullptr, c));
            return Any(items);
        }
        if (const ContainerFace* face = type->containerFace()) {
            // Maps and sets are written as objects: a JSON array is no form of theirs.
            switch (face->kind()) {
                case ContainerKind::ObjectMap: case ContainerKind::OrderedMap: case ContainerKind::ObjectIntMap:
                case ContainerKind::ObjectFloatMap: case ContainerKind::IntMap: case ContainerKind::LongMap:
                case ContainerKind::ArrayMap: case ContainerKind::Map: case ContainerKind::ObjectSet:
                case ContainerKind::OrderedSet: case ContainerKind::IntSet:
                    unableToConvert(jsonData, *type);
                default: break;
            }
            // The container's own primitive type overrides the requested element type, since these
            // containers can hold nothing else.
            if (const Class* primitive = primitiveElement(face->kind())) elementType = primitive;
            Any instance = newInstance(*type);
            void* c = containerPtr(instance);
            for (JsonValue* e = jsonData->child.get(); e; e = e->next.get()) face->add(c, readValue(elementType, nullptr, e));
            return instance;
        }
        if (type->isArray() && type->arrayOps()) {
            const Class* component = elementType ? elementType : type->getComponentType();
            // A native array has a fixed length, so it is created with the node's element count
            // and then filled by index instead of appended to.
            Any array = type->arrayOps()->newInstance(jsonData->size);
            int32_t i = 0;
            for (JsonValue* e = jsonData->child.get(); e; e = e->next.get(), ++i)
                type->arrayOps()->set(array.handlePtr(), i, readValue(component, nullptr, e));
            return array;
        }
        unableToConvert(jsonData, *type);
    }

    if (jsonData->isNumber()) {
        try {
            // A number without a type becomes a float, whole numbers included. Floats hold
            // integers exactly only up to 16777216, so 16777217 comes back as 16777216 unless a
            // type such as int64_t is given.
            if (!type || isBoxedOf(type, Class::of<float>(), Class::of<std::optional<float>>())) return Any(jsonData->asFloat());
            if (isBoxedOf(type, Class::of<int32_t>(), Class::of<std::optional<int32_t>>())) return Any(jsonData->asInt());
            if (isBoxedOf(type, Class::of<int64_t>(), Class::of<std::optional<int64_t>>())) return Any(jsonData->asLong());
            if (isBoxedOf(type, Class::of<double>(), Class::of<std::optional<double>>())) return Any(jsonData->asDouble());
            if (type == &stringClass()) return Any(jsonData->asString());
            if (isBoxedOf(type, Class::of<int16_t>(), Class::of<std::optional<int16_t>>())) return Any(jsonData->asShort());
            if (isBoxedOf(type, Class::of<int8_t>(), Class::of<std::optional<int8_t>>())) return Any(jsonData->asByte());
        } catch (const NumberFormatError&) {
        }
        // Reached when the number does not convert directly or when the type is not numeric, such
        // as bool, char or an enum. The number's text is then given another try.
        return readString(type, jsonData->asString(), jsonData);
    }

    if (jsonData->isBoolean()) {
        if (!type || isBoxedOf(type, Class::of<bool>(), Class::of<std::optional<bool>>())) return Any(jsonData->asBoolean());
        return readString(type, String(jsonData->asBoolean() ? u"true" : u"false"), jsonData);
    }

    if (jsonData->isString()) return readString(type, jsonData->asString(), jsonData);

    // What is left is a node of none of the kinds above, JSON null among them, and it gives an
    // empty Any.
    return Any();
}

// Converts text to the wanted type, also for numbers and booleans that did not fit directly. Text
// that does not parse, or is out of range, runs through the remaining tests to the error at the
// end.
Any Json::readString(const Class* type, const String& text, JsonValue* jsonData) {
    if (!type || type == &stringClass()) return Any(text);
    try {
        if (isBoxedOf(type, Class::of<int32_t>(), Class::of<std::optional<int32_t>>())) return Any(num::parseInt(text));
        if (isBoxedOf(type, Class::of<float>(), Class::of<std::optional<float>>())) return Any(num::parseFloat(text));
        if (isBoxedOf(type, Class::of<int64_t>(), Class::of<std::optional<int64_t>>())) return Any(num::parseLong(text));
        if (isBoxedOf(type, Class::of<double>(), Class::of<std::optional<double>>())) return Any(num::parseDouble(text));
        if (isBoxedOf(type, Class::of<int16_t>(), Class::of<std::optional<int16_t>>())) {
            int32_t v = num::parseInt(text);
            // 40000 parses as an int but lies outside the int16_t range, so nothing is returned
            // here. No later test matches the type, and the call ends in unableToConvert instead
            // of wrapping round.
            if (v >= -32768 && v <= 32767) return Any(static_cast<int16_t>(v));
        }
        if (isBoxedOf(type, Class::of<int8_t>(), Class::of<std::optional<int8_t>>())) {
            int32_t v = num::parseInt(text);
            if (v >= -128 && v <= 127) return Any(static_cast<int8_t>(v));
        }
    } catch (const NumberFormatError&) {
    }
    // This test cannot fail: "TRUE" gives true, and any other text, "yes" or "1" included, gives
    // false.
    if (isBoxedOf(type, Class::of<bool>(), Class::of<std::optional<bool>>()))
        return Any(text.equalsIgnoreCase(String(u"true")));
    // Takes the first UTF-16 unit, so "ab" gives 'a'. Empty text gives the zero character.
    if (isBoxedOf(type, Class::of<char16_t>(), Class::of<std::optional<char16_t>>()))
        return Any(text.isEmpty() ? char16_t(0) : text.charAt(0));
    // Constants are compared in the same form in which writeValue wrote them, and case matters.
    if (const auto* constants = type->getEnumConstants()) {
        for (const Object* c : *constants)
            if (convertToString(Any(c)) == text) return Any(c);
    }
    unableToConvert(jsonData, *type);
}

// Walks the members of the JSON object, not the fields of the class. Fields without a member keep
// the value the constructor gave them, which is what lets writeFields omit defaults.
void Json::readFields(const Any& object, JsonValue* jsonMap) {
    const Class& type = *object.getClass();
    const FieldMap& fields = getFields(type);
    for (JsonValue* child = jsonMap->child.get(); child; child = child->next.get()) {
        // A name written with spaces finds the field with underscores: "max speed" matches
        // max_speed.
        auto it = fields.byName.find(child->name.replace(u' ', u'_'));
        if (it == fields.byName.end()) {
            // The tag is skipped only after the field lookup, so a real field with the same name
            // as the tag still receives the value.
            if (child->name == typeName_) continue;
            if (ignoreUnknownFields_ || ignoreUnknownField(type, child->name)) continue;
            SerializationException ex(u"Field not found: " + fieldTrace(child->name, type));
            ex.addTrace(child->trace());
            throw ex;
        }
        const FieldMetadata& meta = it->second;
        // While deprecated fields are ignored, readDeprecated_ still lets old data be loaded into
        // them although they are no longer written.
        if (ignoreDeprecated_ && !readDeprecated_ && meta.deprecated) continue;
        Any value;
        try {
            value = readValue(meta.field->type, meta.elementType, child);
        } catch (SerializationException& e) {
            e.addTrace(fieldTrace(meta.field->name, type));
            throw;
        } catch (const std::exception&) {
            SerializationException ex(std::current_exception());
            ex.addTrace(child->trace());
            ex.addTrace(fieldTrace(meta.field->name, type));
            throw ex;
        }
        // Placed outside the try block because setField already names the field in its own error.
        // Inside, the same field would be added to the trace again.
        setField(*meta.field, object, value, type);
    }
}

// Counterpart of writeField for one chosen field. Its traces name the class that declares the
// field, which may be a base class of the object's own.
void Json::readField(const Any& object, const String& fieldName, const String& jsonName, const Class* elementType,
                     JsonValue* jsonMap) {
    const Class& type = *object.getClass();
    const FieldMap& fields = getFields(type);
    auto it = fields.byName.find(fieldName);
    if (it == fields.byName.end()) throw SerializationException(u"Field not found: " + fieldTrace(fieldName, type));
    const FieldMetadata& meta = it->second;
    if (!elementType) elementType = meta.elementType;
    JsonValue* child = jsonMap->get(jsonName);
    // An absent member is not an error: the field keeps its current value. An unknown field name,
    // in contrast, throws above.
    if (!child) return;
    const Class& declaring = *meta.field->declaringClass;
    Any value;
    try {
        value = readValue(meta.field->type, elementType, child);
    } catch (SerializationException& e) {
        e.addTrace(fieldTrace(fieldName, declaring));
        throw;
    } catch (const std::exception&) {
        SerializationException ex(std::current_exception());
        ex.addTrace(child->trace());
        ex.addTrace(fieldTrace(fieldName, declaring));
        throw ex;
    }
    setField(*meta.field, object, value, declaring);
}

// Stores a converted value in a field. Containers held by value are filled through assign, and
// everything else, including a container that assign turns down, goes through the field's set.
void Json::setField(const FieldInfo& field, const Any& object, const Any& value, const Class& type) {
    try {
        // A container read for a field that holds it by value: its content goes into
        // the field's own container.
        if (field.kind == utils::reflect::FieldKind::Container && value.isObject() &&
            !(field.modifiers & Modifier::Final)) {
            // The cast gives null for faces that are not engine containers. Those skip assign and
            // use the plain set below.
            const auto* face = dynamic_cast<const utils::faces::EngineFace*>(field.type->containerFace());
            if (face && face->assign(containerPtr(field.get(object)), value.getObject().get())) return;
        }
        field.set(object, value);
    } catch (const std::exception&) {
        // The field refuses what does not fit it: a class tag naming another type, null
        // into a plain number.
        throw SerializationException(u"Error accessing field: " + fieldTrace(field.name, type), std::current_exception());
    }
}

// Decides about names that match no field. With false, readFields raises an error unless
// ignoreUnknownFields_ is set.
bool Json::ignoreUnknownField(const Class&, const String&) { return false; }

// Copies by field name, so the two objects may have different classes as long as the target has
// every field of the source. Fields are set one at a time, so those before a failing one are
// already changed when the exception arrives.
void Json::copyFields(const Any& from, const Any& to) {
    const FieldMap& toFields = getFields(*to.getClass());
    const FieldMap& fromFields = getFields(*from.getClass());
    for (const String& name : fromFields.order) {
        auto it = toFields.byName.find(name);
        if (it == toFields.byName.end()) throw SerializationException(u"To object is missing field: " + name);
        try {
            it->second.field->set(to, fromFields.byName.at(name).field->get(from));
        } catch (const std::exception&) {
            throw SerializationException(u"Error copying field: " + name, std::current_exception());
        }
    }
}

// --- printing ---

String Json::prettyPrint(const Any& object, int32_t singleLineColumns) {
    // Serialises first and then formats the parsed text, so the result has the same content as
    // toJson, with its defaults and tags.
    return prettyPrint(toJson(object), singleLineColumns);
}

String Json::prettyPrint(const String& json, int32_t singleLineColumns) {
    JsonReader reader;
    // Names and values are quoted according to the output type of this Json. The overload with
    // settings leaves every choice to the caller instead.
    return reader.parse(json)->prettyPrint(*outputType_, singleLineColumns);
}

String Json::prettyPrint(const String& json, const JsonValue::PrettyPrintSettings& settings) {
    JsonReader reader;
    return reader.parse(json)->prettyPrint(settings);
}

}  // namespace ruv::data
