/*
 * Turns the bundle's property list and the environment variables into the launch settings and the
 * device locale. Both readers take the environment as a function, so the values can come from
 * processEnvironment or from another source. Nothing is kept between calls: the property list and
 * the variables are read afresh each time.
 */
#include "app/velmoria/launcher/LaunchEnvironment.h"

#include "platform/foundation/PropertyList.h"

#include <cstdlib>

namespace velmoria::app {

using ruv::String;

shell::BundleSettings LaunchEnvironment::readBundleSettings(const std::string& bundlePath,
                                                            const Environment& environment) {
    auto plist = platform::foundation::readPlistFile(bundlePath + "/" + PROPERTY_LIST);
    auto lookup = [&](const String& key) -> String {
        const char* variable = key == shell::BundleSettings::BUILD_TYPE_KEY  ? "VELMORIA_BUILD_TYPE"
                               : key == shell::BundleSettings::BEACON_DSN_KEY ? "VELMORIA_BEACON_DSN"
                                                                              : "VELMORIA_SERVER_SECRET";
        // A variable that is set but empty still wins over the property list, while systemLocale
        // skips empty ones.
        if (auto v = environment(variable)) return String::fromUtf8(*v);
        if (plist) {
            auto it = plist->find(key.toUtf8());
            // Only text values count; anything else is absent.
            if (it != plist->end() && !it->second.isNumber()) return String::fromUtf8(it->second.string);
        }
        return String();
    };
    return shell::BundleSettings::read(lookup);
}

ruv::data::Locale LaunchEnvironment::systemLocale(const Environment& environment) {
    std::string value;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto v = environment(name);
        if (v && !v->empty()) {
            value = *v;
            break;
        }
    }
    // Cut before the comparison below, so that C.UTF-8 becomes C and gives the empty locale. With
    // neither mark present the search gives npos and the whole value stays.
    value = value.substr(0, value.find_first_of(".@"));
    if (value.empty() || value == "C" || value == "POSIX") return ruv::data::Locale();
    size_t underscore = value.find('_');
    std::string language = value.substr(0, underscore);
    std::string country = underscore == std::string::npos ? "" : value.substr(underscore + 1);
    return ruv::data::Locale(String::fromUtf8(language), String::fromUtf8(country));
}

std::optional<std::string> LaunchEnvironment::processEnvironment(const char* name) {
    const char* v = std::getenv(name);
    // Unset gives nullopt, which callers tell apart from a variable set to empty text.
    if (!v) return std::nullopt;
    return std::string(v);
}

}  // namespace velmoria::app
