#include "engine/backend_ios/ios/IOSPreferences.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <set>
#include <sys/stat.h>

namespace ruv::backend {

using platform::foundation::PlistValue;

IOSPreferences::IOSPreferences(platform::foundation::PlistDictionary dictionary, std::string file)
    : file_(std::move(file)), dict_(std::move(dictionary)) {}

namespace {
// A flush cut short (a kill, a power loss) leaves its "<file>.XXXXXX" copy behind. Done
// at the first open of a file in the process, before any flush of it can run.
void removeStaleCopies(const std::string& path) {
    static auto* lock = new std::mutex();
    static auto* cleaned = new std::set<std::string>();
    {
        std::lock_guard g(*lock);
        if (!cleaned->insert(path).second) return;
    }
    std::error_code ec;
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + ".";
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        std::filesystem::remove(entry.path(), ec);
    }
}
}  // namespace

namespace {
const char16_t* const PREFERENCES_TAG = u"IOSPreferences";

void logPreferencesError(const String& message) {
    if (Ruv::app) Ruv::app->error(String(PREFERENCES_TAG), message);
}

// "<file>.unreadable", else the first "<file>.unreadable.<n>" not taken: every bad file
// read stays for inspection, none overwrites an earlier one.
std::optional<std::string> keepAside(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::string aside = path + ".unreadable" + (n == 1 ? std::string() : "." + std::to_string(n));
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

Ref<IOSPreferences> IOSPreferences::open(const std::string& path) {
    removeStaleCopies(path);
    // A file an earlier version left readable to all becomes private.
    ::chmod(path.c_str(), 0600);
    auto dict = platform::foundation::readPlistFile(path);
    if (!dict) {
        std::error_code ec;
        bool replace = true;
        if (std::filesystem::exists(path, ec)) {
            // Never lose settings to a bad read: keep the old file for inspection.
            if (std::optional<std::string> aside = keepAside(path)) {
                logPreferencesError(u"Unreadable preferences file " + String::fromUtf8(path) + u" kept as " +
                         String::fromUtf8(*aside) + u"; the settings start from their defaults");
            } else {
                // Not moved: writing the empty store would overwrite it.
                replace = false;
                logPreferencesError(u"Unreadable preferences file " + String::fromUtf8(path) +
                         u" cannot be moved aside; the settings start from their defaults");
            }
        }
        dict.emplace();
        if (replace) platform::foundation::writePlistFile(path, *dict);
    }
    return make<IOSPreferences>(std::move(*dict), path);
}

Preferences& IOSPreferences::putBoolean(const String& key, bool value) {
    dict_[key.toUtf8()] = PlistValue::ofBool(value);
    return *this;
}
Preferences& IOSPreferences::putInteger(const String& key, int32_t value) {
    dict_[key.toUtf8()] = PlistValue::ofInt(value);
    return *this;
}
Preferences& IOSPreferences::putLong(const String& key, int64_t value) {
    dict_[key.toUtf8()] = PlistValue::ofInt(value);
    return *this;
}
Preferences& IOSPreferences::putFloat(const String& key, float value) {
    dict_[key.toUtf8()] = PlistValue::ofReal(static_cast<double>(value));
    return *this;
}
Preferences& IOSPreferences::putString(const String& key, const String& value) {
    dict_[key.toUtf8()] = PlistValue::ofString(value.toUtf8());
    return *this;
}

Preferences& IOSPreferences::put(const std::map<String, Value>& values) {
    for (const auto& [key, v] : values) {
        if (auto* s = std::get_if<String>(&v))
            putString(key, *s);
        else if (auto* b = std::get_if<bool>(&v))
            putBoolean(key, *b);
        else if (auto* i = std::get_if<int32_t>(&v))
            putInteger(key, *i);
        else if (auto* l = std::get_if<int64_t>(&v))
            putLong(key, *l);
        else if (auto* f = std::get_if<float>(&v))
            putFloat(key, *f);
        // Other types (doubles) are skipped.
    }
    return *this;
}

const PlistValue* IOSPreferences::number(const String& key) {
    auto it = dict_.find(key.toUtf8());
    if (it == dict_.end()) return nullptr;
    if (!it->second.isNumber()) throw ClassCastError(u"Preference is a string, not a number: " + key);
    return &it->second;
}

bool IOSPreferences::getBoolean(const String& key) {
    const PlistValue* v = number(key);
    return v && v->boolValue();
}
int32_t IOSPreferences::getInteger(const String& key) {
    const PlistValue* v = number(key);
    return v ? v->intValue() : 0;
}
int64_t IOSPreferences::getLong(const String& key) {
    const PlistValue* v = number(key);
    return v ? v->longValue() : 0;
}
float IOSPreferences::getFloat(const String& key) {
    const PlistValue* v = number(key);
    return v ? v->floatValue() : 0.0f;
}
String IOSPreferences::getString(const String& key) {
    auto it = dict_.find(key.toUtf8());
    if (it == dict_.end()) return String(u"");
    if (it->second.isNumber()) throw ClassCastError(u"Preference is a number, not a string: " + key);
    return String::fromUtf8(it->second.string);
}

bool IOSPreferences::getBoolean(const String& key, bool d) { return contains(key) ? getBoolean(key) : d; }
int32_t IOSPreferences::getInteger(const String& key, int32_t d) { return contains(key) ? getInteger(key) : d; }
int64_t IOSPreferences::getLong(const String& key, int64_t d) { return contains(key) ? getLong(key) : d; }
float IOSPreferences::getFloat(const String& key, float d) { return contains(key) ? getFloat(key) : d; }
String IOSPreferences::getString(const String& key, const String& d) { return contains(key) ? getString(key) : d; }

std::map<String, String> IOSPreferences::get() {
    std::map<String, String> out;
    for (const auto& [key, v] : dict_) {
        String text;
        switch (v.kind) {
            case PlistValue::Kind::Boolean: text = num::toString(v.boolean); break;
            case PlistValue::Kind::Integer: text = num::toString(v.integer); break;
            case PlistValue::Kind::Real: text = num::toString(v.real); break;
            case PlistValue::Kind::String: text = String::fromUtf8(v.string); break;
        }
        out[String::fromUtf8(key)] = text;
    }
    return out;
}

bool IOSPreferences::contains(const String& key) { return dict_.count(key.toUtf8()) != 0; }
void IOSPreferences::clear() { dict_.clear(); }
void IOSPreferences::remove(const String& key) { dict_.erase(key.toUtf8()); }

void IOSPreferences::flush() {
    if (!platform::foundation::writePlistFile(file_, dict_)) {
        if (Ruv::app)
            Ruv::app->debug(u"IOSPreferences", u"Failed to write NSDictionary to file " + String::fromUtf8(file_));
    }
}

}  // namespace ruv::backend
