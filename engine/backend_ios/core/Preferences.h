#pragma once
// A named store of small typed settings, kept in memory and written on flush().

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <map>
#include <variant>

namespace ruv::backend {

class Preferences : public Object {
public:
    // A value of put(map): string, boolean, 32-bit integer, 64-bit integer, 32-bit float,
    // or a double, which put(map) skips as it skips every other type.
    using Value = std::variant<String, bool, int32_t, int64_t, float, double>;

    virtual Preferences& putBoolean(const String& key, bool value) = 0;
    virtual Preferences& putInteger(const String& key, int32_t value) = 0;
    virtual Preferences& putLong(const String& key, int64_t value) = 0;
    virtual Preferences& putFloat(const String& key, float value) = 0;
    virtual Preferences& putString(const String& key, const String& value) = 0;
    virtual Preferences& put(const std::map<String, Value>& values) = 0;
    virtual bool getBoolean(const String& key) = 0;
    virtual int32_t getInteger(const String& key) = 0;
    virtual int64_t getLong(const String& key) = 0;
    virtual float getFloat(const String& key) = 0;
    virtual String getString(const String& key) = 0;
    virtual bool getBoolean(const String& key, bool defValue) = 0;
    virtual int32_t getInteger(const String& key, int32_t defValue) = 0;
    virtual int64_t getLong(const String& key, int64_t defValue) = 0;
    virtual float getFloat(const String& key, float defValue) = 0;
    virtual String getString(const String& key, const String& defValue) = 0;
    // Every key with the text form of its value.
    virtual std::map<String, String> get() = 0;
    virtual bool contains(const String& key) = 0;
    virtual void clear() = 0;
    virtual void remove(const String& key) = 0;
    virtual void flush() = 0;
};

}  // namespace ruv::backend
