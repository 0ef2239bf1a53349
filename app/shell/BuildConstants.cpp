/*
 * Gathers three texts from the application bundle through the caller's lookup and keeps them in a
 * value object. apply() then copies the secret into a process-wide slot that getServerSecret()
 * reads under a mutex from any thread.
 */
#include "app/shell/BuildConstants.h"

#include <mutex>

namespace velmoria::shell {

using ruv::String;

namespace {
// The mutex and the text are leaked, so threads still running during static destruction can use
// them.
std::mutex& secretLock() {
    static std::mutex* m = new std::mutex();
    return *m;
}
String& secret() {
    static String* s = new String();
    return *s;
}
}  // namespace

String VelmoriaBuildConfig::getServerSecret() {
    std::lock_guard<std::mutex> g(secretLock());
    return secret();
}

void VelmoriaBuildConfig::setServerSecret(const String& value) {
    std::lock_guard<std::mutex> g(secretLock());
    secret() = value;
}

BundleSettings::BundleSettings(String buildTypeKey, String beaconDsn, String serverSecret)
    : buildTypeKey_(std::move(buildTypeKey)), beaconDsn_(std::move(beaconDsn)), serverSecret_(std::move(serverSecret)) {}

BundleSettings BundleSettings::read(const Lookup& lookup) {
    // An empty function would throw when called, so it yields settings that are all null.
    if (!lookup) return {};
    return {lookup(BUILD_TYPE_KEY), lookup(BEACON_DSN_KEY), lookup(SERVER_SECRET_KEY)};
}

String BundleSettings::getBeaconDsn() const {
    if (beaconDsn_.isNull() || beaconDsn_ == VelmoriaBuildConfig::BEACON_DSN_FALLBACK) return {};
    return beaconDsn_;
}

void BundleSettings::apply() const { VelmoriaBuildConfig::setServerSecret(serverSecret_); }

}  // namespace velmoria::shell
