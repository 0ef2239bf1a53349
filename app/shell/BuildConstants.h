#pragma once
// What differs between deliveries and is fixed when the program is built:
// versions, the server's address, the asset digests. Values marked "build setting"
// come from preprocessor definitions given when configuring the build (defaults
// below serve local builds). The server's shared secret is no constant: it is a
// setting of the application bundle, read at launch (BundleSettings) and never logged.

#include "app/shell/BuildType.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <functional>

#ifndef VELMORIA_SETTING_APP_NAME
#define VELMORIA_SETTING_APP_NAME u"Velmoria (local)"
#endif
#ifndef VELMORIA_SETTING_ASSETS_URL
#define VELMORIA_SETTING_ASSETS_URL u""
#endif
#ifndef VELMORIA_SETTING_SERVER_HOST
#define VELMORIA_SETTING_SERVER_HOST u""
#endif

namespace velmoria::shell {

class BundleSettings;

struct VelmoriaBuildConfig {
    static constexpr const char16_t* APP_NAME = VELMORIA_SETTING_APP_NAME;  // build setting
    static constexpr const char16_t* APPLICATION_VERSION_NAME = u"3.9.24-1";
    static constexpr int32_t APPLICATION_VERSION_CODE = 1771555069;
    static constexpr const char16_t* MODEL_VERSION_NAME = u"3.9.24-1";
    static constexpr int32_t MODEL_VERSION_CODE = 1771555069;
    // "sk:<md5>,cs:<md5>,de:<md5>": defined in the source the asset generator writes
    // at build time (the checksums of the packs it made).
    static const char16_t* const ASSETS_CHECKSUM;
    static constexpr const char16_t* ASSETS_HD_CHECKSUM = u"";
    static constexpr const char16_t* VELMORIA_ASSETS_URL = VELMORIA_SETTING_ASSETS_URL;  // build setting
    static constexpr const char16_t* VELMORIA_SERVER_PROTOCOL = u"https";
    static constexpr const char16_t* VELMORIA_SERVER_HOST = VELMORIA_SETTING_SERVER_HOST;  // build setting
    static constexpr int32_t VELMORIA_SERVER_PORT = 443;
    // The DSN value that means "no DSN": nothing is reported.
    static constexpr const char16_t* BEACON_DSN_FALLBACK = u"None";

    // The synchronisation server's shared secret from the bundle settings; the null
    // string until set (then no request can be signed).
    static ruv::String getServerSecret();
    static void setServerSecret(const ruv::String& secret);
};

// The application bundle's settings, read once at launch. Absent values are null.
class BundleSettings {
public:
    static constexpr const char16_t* BUILD_TYPE_KEY = u"cz.pelnor.velmoria.BuildType";
    static constexpr const char16_t* BEACON_DSN_KEY = u"cz.pelnor.velmoria.BeaconDSN";
    static constexpr const char16_t* SERVER_SECRET_KEY = u"cz.pelnor.velmoria.ServerSecret";

    // Answers a bundle key's text value, or the null string when the key is absent
    // or not text.
    using Lookup = std::function<ruv::String(const ruv::String& key)>;
    static BundleSettings read(const Lookup& lookup);

    BundleSettings() = default;
    BundleSettings(ruv::String buildTypeKey, ruv::String beaconDsn, ruv::String serverSecret);

    // DEVEL for a missing or unknown key.
    const BuildType& getBuildType() const { return BuildType::getBuildTypeForKey(buildTypeKey_); }
    const ruv::String& getBuildTypeKey() const noexcept { return buildTypeKey_; }
    // The DSN for the report client: null when absent or BEACON_DSN_FALLBACK.
    ruv::String getBeaconDsn() const;
    const ruv::String& getServerSecret() const noexcept { return serverSecret_; }
    // Hands the secret to VelmoriaBuildConfig.
    void apply() const;

private:
    ruv::String buildTypeKey_;
    ruv::String beaconDsn_;
    ruv::String serverSecret_;
};

}  // namespace velmoria::shell
