#pragma once
// A bag of named values of any kind, attached to maps, layers, objects, tiles and tile
// sets. The values are the caller's; the bag only holds them.

#include "engine/utils/ObjectMap.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/reflect/Any.h"

namespace ruv::g2d::maps {

class MapProperties : public Object {
public:
    using Any = utils::reflect::Any;
    using Keys = utils::ObjectMap<String, Any>::Keys;
    using Values = utils::ObjectMap<String, Any>::Values;

    virtual bool containsKey(const String& key) const { return properties.containsKey(key); }
    // A null value when the key has no entry.
    virtual Any get(const String& key) const { return properties.get(key); }
    // The value as the caller's type (ClassCastError when it is not one).
    template <class T>
    T get(const String& key) const {
        return get(key).template as<T>();
    }
    // defaultValue when the key has no entry or holds null.
    template <class T>
    T get(const String& key, const T& defaultValue) const {
        const Any value = get(key);
        return value.isNull() ? defaultValue : value.template as<T>();
    }
    virtual void put(const String& key, const Any& value) { properties.put(key, value); }
    virtual void putAll(const MapProperties& other) { properties.putAll(other.properties); }
    virtual void remove(const String& key) { properties.remove(key); }
    virtual void clear() { properties.clear(); }
    // In the table's own order.
    virtual utils::IteratorRef<Keys> getKeys() { return properties.keys(); }
    virtual utils::IteratorRef<Values> getValues() { return properties.values(); }

protected:
    utils::ObjectMap<String, Any> properties;
};

}  // namespace ruv::g2d::maps
