#pragma once
// The narrow seam through which the resources code asks the application's settings:
// build type, platform flags, the expected asset checksums and the asset server's
// address. The launcher installs the real settings at start-up, before any storage
// location is read; tests install fakes. Readable from any thread.

#include "app/model/User.h"
#include "app/shell/BuildType.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace velmoria::loader {

class ILoaderSettings : public ruv::Object {
public:
    virtual const shell::BuildType& getBuildType() = 0;
    // The platform keeps its packs in the application bundle (iOS and desktop).
    virtual bool isAssetsBundled() = 0;
    // The desktop platform (its LOCAL root is external storage).
    virtual bool isDesktop() = 0;
    virtual bool isUseHdAssets() = 0;
    // The expected folder checksum of a language's assets; null when none is listed.
    virtual ruv::String getAssetsChecksum(const ruv::String& language) = 0;
    // The asset server's base address; null or empty: nothing is requested.
    virtual ruv::String getAssetsBaseUrl() = 0;
    // The selected profile; null when none is selected.
    virtual ruv::Ref<model::User> getSelectedUser() { return nullptr; }
};

// What this build is without a launcher: iOS (bundled packs), no HD assets, the build
// settings' checksums, the address from VELMORIA_ASSETS_URL or the build setting.
class DefaultLoaderSettings : public ILoaderSettings {
public:
    explicit DefaultLoaderSettings(const shell::BuildType& buildType = shell::BuildType::DEVEL) : buildType_(&buildType) {}
    const shell::BuildType& getBuildType() override { return *buildType_; }
    bool isAssetsBundled() override { return true; }
    bool isDesktop() override { return false; }
    bool isUseHdAssets() override { return false; }
    ruv::String getAssetsChecksum(const ruv::String& language) override;
    ruv::String getAssetsBaseUrl() override;

    // "sk:<md5>,cs:<md5>" -> the value after "<language>:", null when absent.
    static ruv::String checksumFor(const ruv::String& list, const ruv::String& language);

private:
    const shell::BuildType* buildType_;
};

class LoaderSettings {
public:
    // A DefaultLoaderSettings until one is set.
    static ruv::Ref<ILoaderSettings> get();
    static void set(ruv::Ref<ILoaderSettings> settings);
};

}  // namespace velmoria::loader
