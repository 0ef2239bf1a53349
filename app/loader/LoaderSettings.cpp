/*
 * Supplies the loader's settings: an installed object wins, otherwise one shared default is made
 * on first need and kept. That default looks up checksums in a build constant.
 */
#include "app/loader/LoaderSettings.h"

#include "app/loader/Holders.h"
#include "app/shell/BuildConstants.h"

#include <cstdlib>
#include <mutex>

namespace velmoria::loader {

using ruv::Ref;
using ruv::String;


String DefaultLoaderSettings::checksumFor(const String& list, const String& language) {
    std::string all = list.toUtf8();
    std::string key = language.toUtf8() + ":";
    size_t start = 0;
    while (start < all.size()) {
        // For "cs" in "sk:aa,cs:bb" the first entry ends at 5 and does not match; the next starts
        // at 6 and returns "bb".
        size_t end = all.find(',', start);
        if (end == std::string::npos) end = all.size();
        // The strict length test treats an entry with no value, such as "cs:", as absent.
        if (all.compare(start, key.size(), key) == 0 && end - start > key.size())
            return String::fromUtf8(all.substr(start + key.size(), end - start - key.size()));
        start = end + 1;
    }
    return String();
}

String DefaultLoaderSettings::getAssetsChecksum(const String& language) {
    return checksumFor(String(shell::VelmoriaBuildConfig::ASSETS_CHECKSUM), language);
}

String DefaultLoaderSettings::getAssetsBaseUrl() {
    // A variable that is set but empty still overrides the build's address.
    if (const char* env = std::getenv("VELMORIA_ASSETS_URL")) return String::fromUtf8(env);
    return String(shell::VelmoriaBuildConfig::VELMORIA_ASSETS_URL);
}

Ref<ILoaderSettings> LoaderSettings::get() {
    if (Ref<ILoaderSettings> s = Holder<ILoaderSettings>::get()) return s;
    // Until the launcher sets its own, this build's defaults.
    static Ref<ILoaderSettings>* fallback = new Ref<ILoaderSettings>(ruv::make<DefaultLoaderSettings>());
    return *fallback;
}

void LoaderSettings::set(Ref<ILoaderSettings> settings) { Holder<ILoaderSettings>::set(std::move(settings)); }

}  // namespace velmoria::loader
