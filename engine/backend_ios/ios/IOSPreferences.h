#pragma once
// A preferences store over a property-list dictionary in memory, written to its
// file on flush.

#include "engine/backend_ios/core/Preferences.h"

#include "platform/foundation/PropertyList.h"

#include <string>

namespace ruv::backend {

class IOSPreferences : public Preferences {
public:
    IOSPreferences(platform::foundation::PlistDictionary dictionary, std::string file);

    // Reads the store at path. A missing file gets an empty store and an empty file
    // at once; an unreadable one is kept aside as path + ".unreadable" first.
    static Ref<IOSPreferences> open(const std::string& path);

    Preferences& putBoolean(const String& key, bool value) override;
    Preferences& putInteger(const String& key, int32_t value) override;
    Preferences& putLong(const String& key, int64_t value) override;
    Preferences& putFloat(const String& key, float value) override;
    Preferences& putString(const String& key, const String& value) override;
    Preferences& put(const std::map<String, Value>& values) override;
    bool getBoolean(const String& key) override;
    int32_t getInteger(const String& key) override;
    int64_t getLong(const String& key) override;
    float getFloat(const String& key) override;
    String getString(const String& key) override;
    bool getBoolean(const String& key, bool defValue) override;
    int32_t getInteger(const String& key, int32_t defValue) override;
    int64_t getLong(const String& key, int64_t defValue) override;
    float getFloat(const String& key, float defValue) override;
    String getString(const String& key, const String& defValue) override;
    std::map<String, String> get() override;
    bool contains(const String& key) override;
    void clear() override;
    void remove(const String& key) override;
    void flush() override;

    const std::string& file() const { return file_; }

private:
    // The entry as a number; ClassCastError for a string.
    const platform::foundation::PlistValue* number(const String& key);
    std::string file_;
    platform::foundation::PlistDictionary dict_;
};

}  // namespace ruv::backend
