/*
 * Steers conversion in both directions from one set of per-instance settings, registries and
 * caches. The short overloads defined inline only fill in arguments (a null element type, the
 * value's own class, one name for both field and member) and pass on to the fuller forms.
 * Serializers and self-writing objects are handed the Json itself, so they can call back into it
 * for nested values. The current writer, the depth count and the caches are members, so such
 * nested calls share them. Settings and registrations belong before the use that relies on them.
 */
#pragma once
// Object graphs to JSON and back through the reflection registry: class tags where
// the concrete type differs from the expected one, default-value omission against a
// prototype, per-type serializers, and fixed shapes for text, numbers, booleans,
// enumerations, native arrays and containers. Not safe for two threads at once: an
// instance shared between threads is used under lock().

#include "engine/data/JsonReader.h"
#include "engine/data/JsonValue.h"
#include "engine/data/JsonWriter.h"
#include "engine/utils/reflect/Any.h"
#include "engine/utils/reflect/Members.h"

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace ruv::data {

class Json : public Object {
public:
    using Any = utils::reflect::Any;

    // Writes and reads every value of one type.
    class Serializer {
    public:
        virtual ~Serializer() = default;
        // Writes everything, brackets included.
        virtual void write(Json& json, const Any& object, const Class* knownType) = 0;
        // The node pointer is borrowed. In a tree built by JsonReader, children are owned through
        // their parent and previous sibling while the links back are raw, so a pointer kept after
        // the call is good only as long as the tree.
        virtual Any read(Json& json, JsonValue* jsonData, const Class* type) = 0;
    };
    // Still abstract: a subclass has to supply read. Its write puts out nothing at all, not even a
    // null or brackets.
    class ReadOnlySerializer : public Serializer {
    public:
        void write(Json&, const Any&, const Class*) override {}
    };
    // Objects that write and read themselves.
    class Serializable {
    public:
        virtual ~Serializable() = default;
        virtual void write(Json& json) = 0;
        virtual void read(Json& json, JsonValue* jsonData) = 0;
    };
    // Owns nothing: the field and class descriptions must outlive the cached FieldMap holding
    // this. The maps belong to one Json, so two instances can treat the same field differently.
    struct FieldMetadata {
        const utils::reflect::FieldInfo* field;
        const Class* elementType;
        bool deprecated;
    };

    Json() = default;
    // Keeps only the address, as setOutputType does, so the output type must outlive this
    // instance; a temporary would leave the pointer dangling.
    explicit Json(const JsonWriter::OutputType& outputType) : outputType_(&outputType) {}

    void setIgnoreUnknownFields(bool v) noexcept { ignoreUnknownFields_ = v; }
    bool getIgnoreUnknownFields() const noexcept { return ignoreUnknownFields_; }
    void setIgnoreDeprecated(bool v) noexcept { ignoreDeprecated_ = v; }
    void setReadDeprecated(bool v) noexcept { readDeprecated_ = v; }
    void setOutputType(const JsonWriter::OutputType& t) noexcept { outputType_ = &t; }
    // JsonReader reads 9007199254740993 exactly, as a 64-bit long, while a reader that holds
    // numbers as doubles rounds it to 9007199254740992. Quoted digits avoid that rounding, but
    // JsonReader then gives a string node instead of a long.
    void setQuoteLongValues(bool v) noexcept { quoteLongValues_ = v; }
    void setEnumNames(bool v) noexcept { enumNames_ = v; }
    void addClassTag(const String& tag, const Class& type);
    const Class* getClass(const String& tag) const;
    String getTag(const Class& type) const;
    // Null switches class tags off.
    void setTypeName(const String& typeName) { typeName_ = typeName; }
    void setDefaultSerializer(std::shared_ptr<Serializer> s) { defaultSerializer_ = std::move(s); }
    // Keyed by the address of this exact Class, so the entry itself does not cover subclasses. A
    // second call for the same type replaces the first serializer and drops this map's share of
    // it.
    void setSerializer(const Class& type, std::shared_ptr<Serializer> s) { classToSerializer_[&type] = std::move(s); }
    // The raw pointer carries no share of ownership; replacing the registration can destroy the
    // serializer while a caller still holds it.
    Serializer* getSerializer(const Class& type) const;
    void setUsePrototypes(bool v) noexcept { usePrototypes_ = v; }
    void setElementType(const Class& type, const String& fieldName, const Class* elementType);
    void setDeprecated(const Class& type, const String& fieldName, bool deprecated);
    void setSortFields(bool v) noexcept { sortFields_ = v; }

    // Writing. The forms without a known type use the value's own type (no tag at the top).
    String toJson(const Any& object);
    String toJson(const Any& object, const Class* knownType);
    String toJson(const Any& object, const Class* knownType, const Class* elementType);
    void toJson(const Any& object, const Class* knownType, const Class* elementType, const Ref<Writer>& writer);
    // Replaces the file's content (UTF-8); "Error writing file: " + path around a failure.
    void toJson(const Any& object, const Class* knownType, const Class* elementType, const backend::FileHandle& file);
    void setWriter(const Ref<Writer>& writer);
    JsonWriter* getWriter() const noexcept { return writer_.get(); }
    virtual void writeFields(const Any& object);
    void writeField(const Any& object, const String& fieldName) { writeField(object, fieldName, fieldName, nullptr); }
    void writeField(const Any& object, const String& fieldName, const String& jsonName, const Class* elementType);
    // Overriding one writeValue in a subclass hides the other overloads by name unless the
    // subclass brings them in with a using declaration.
    virtual void writeValue(const Any& value) { writeValue(value, value.getClass(), nullptr); }
    virtual void writeValue(const Any& value, const Class* knownType, const Class* elementType);
    void writeValue(const String& name, const Any& value) { writeValue(name, value, value.getClass(), nullptr); }
    void writeValue(const String& name, const Any& value, const Class* knownType, const Class* elementType);
    void writeObjectStart();
    void writeObjectStart(const String& name);
    void writeObjectStart(const Class& actualType, const Class* knownType);
    void writeObjectStart(const String& name, const Class& actualType, const Class* knownType);
    void writeObjectEnd();
    void writeArrayStart();
    void writeArrayStart(const String& name);
    void writeArrayEnd();
    void writeType(const Class& type);

    // Reading.
    Any fromJson(const Class* type, const String& json) { return fromJson(type, nullptr, json); }
    Any fromJson(const Class* type, const Class* elementType, const String& json);
    Any fromJson(const Class* type, const Class* elementType, const Ref<Reader>& reader);
    // "Error reading file: " + path around any failure.
    Any fromJson(const Class* type, const Class* elementType, const backend::FileHandle& file);
    template <class T>
    Ref<T> fromJsonObject(const String& json) {
        // The call depends on T, so `template` is needed for `as<` to be read as template
        // arguments and not as a comparison.
        return fromJson(&Class::of<T>(), json).template as<Ref<T>>();
    }
    Any readValue(const Class* type, JsonValue* jsonData) { return readValue(type, nullptr, jsonData); }
    // JsonReader::parse returns a null tree for text of only blanks or comments, whereas the
    // literal null gives a node of type nullValue; the two arrive differently.
    virtual Any readValue(const Class* type, const Class* elementType, JsonValue* jsonData);
    Any readValue(const Class* type, const Class* elementType, const Any& defaultValue, JsonValue* jsonData);
    Any readValue(const String& name, const Class* type, const Class* elementType, JsonValue* jsonMap);
    Any readValue(const String& name, const Class* type, const Class* elementType, const Any& defaultValue,
                  JsonValue* jsonMap);
    // JsonReader does not merge repeated member names: {"a":1,"a":2} gives two children named a,
    // in source order.
    virtual void readFields(const Any& object, JsonValue* jsonMap);
    // Despite its name, jsonData is passed on as jsonMap: it is the object that contains the
    // member, not the member's own value.
    void readField(const Any& object, const String& fieldName, JsonValue* jsonData) {
        readField(object, fieldName, fieldName, nullptr, jsonData);
    }
    void readField(const Any& object, const String& fieldName, const String& jsonName, const Class* elementType,
                   JsonValue* jsonMap);
    virtual bool ignoreUnknownField(const Class& type, const String& fieldName);
    void copyFields(const Any& from, const Any& to);
    virtual Any newInstance(const Class& type);

    String prettyPrint(const Any& object, int32_t singleLineColumns = 0);
    String prettyPrint(const String& json, int32_t singleLineColumns = 0);
    String prettyPrint(const String& json, const JsonValue::PrettyPrintSettings& settings);

    // Callers that share one instance between threads hold this around a whole use.
    std::recursive_mutex& lock() noexcept { return lock_; }

    // Writing and reading refuse nesting deeper than this.
    static constexpr int32_t kMaxDepth = 512;

protected:
    // Sorts the field names when sortFields is set.
    virtual void sortFields(const Class& type, std::vector<String>& names);

private:
    // A hash map has no dependable iteration order, so the vector carries the order of the names
    // and the map serves lookup by name.
    struct FieldMap {
        std::vector<String> order;
        std::unordered_map<String, FieldMetadata> byName;
    };
    // Adding entries for other types does not move an existing FieldMap, so the reference stays
    // good while nested values fill the cache, until its own entry is replaced or erased.
    const FieldMap& getFields(const Class& type);
    // Field name to the prototype's value; null when no prototype can be made.
    const std::unordered_map<String, Any>* getDefaultValues(const Class& type);
    String convertToString(const Any& value) const;
    void setField(const utils::reflect::FieldInfo& field, const Any& object, const Any& value, const Class& type);
    bool isScalarType(const Class* type) const;
    void writeContainer(const Any& value, const Class& actual, const Class* knownType, const Class* elementType);
    Any readString(const Class* type, const String& text, JsonValue* jsonData);
    Any readContainer(const Class& type, const Class* elementType, JsonValue* jsonData);
    // Has to leave by throwing: returning from a [[noreturn]] function is undefined behaviour, and
    // callers may omit a return value after it.
    [[noreturn]] void unableToConvert(JsonValue* jsonData, const Class& type);

    Ref<JsonWriter> writer_;
    String typeName_ = String(u"class");
    bool usePrototypes_ = true;
    const JsonWriter::OutputType* outputType_ = &JsonWriter::OutputType::minimal;
    bool quoteLongValues_ = false;
    bool ignoreUnknownFields_ = false;
    bool ignoreDeprecated_ = false;
    bool readDeprecated_ = false;
    bool enumNames_ = true;
    bool sortFields_ = false;
    std::shared_ptr<Serializer> defaultSerializer_;
    std::unordered_map<const Class*, std::unique_ptr<FieldMap>> typeToFields_;
    std::unordered_map<String, const Class*> tagToClass_;
    std::unordered_map<const Class*, String> classToTag_;
    std::unordered_map<const Class*, std::shared_ptr<Serializer>> classToSerializer_;
    // Look up with find: operator[] on an absent type would insert a null pointer.
    std::unordered_map<const Class*, std::unique_ptr<std::unordered_map<String, Any>>> classToDefaultValues_;
    // Belongs to the instance, not to one call, so a serializer that calls back into the same Json
    // continues the count, while a new Json starts at zero.
    int32_t depth_ = 0;
    // Recursive, so a thread already holding it can lock again from a nested call. It also makes
    // Json neither copyable nor movable.
    std::recursive_mutex lock_;
};

}  // namespace ruv::data
