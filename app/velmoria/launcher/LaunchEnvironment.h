#pragma once
// What the launcher reads from the process's surroundings: the bundle settings (the
// bundle's property list, overridden by the environment) and the device locale.

#include "app/shell/BuildConstants.h"
#include "engine/data/Locale.h"

#include <functional>
#include <optional>
#include <string>

namespace velmoria::app {

class LaunchEnvironment {
public:
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    // The bundle file holding its settings.
    static constexpr const char* PROPERTY_LIST = "Info.plist";
    // Text keys of the bundle's property list, each overridden by its variable:
    // VELMORIA_BUILD_TYPE, VELMORIA_BEACON_DSN, VELMORIA_SERVER_SECRET.
    static shell::BundleSettings readBundleSettings(const std::string& bundlePath, const Environment& environment);
    // The first set one of LC_ALL, LC_MESSAGES, LANG ("cs_CZ.UTF-8@euro" gives cs, CZ).
    // C, POSIX or nothing set give the empty locale, which matches no language row.
    static ruv::data::Locale systemLocale(const Environment& environment);
    // The process environment.
    static std::optional<std::string> processEnvironment(const char* name);
};

}  // namespace velmoria::app
