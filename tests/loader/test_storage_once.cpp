// The storage rows are computed once, from the settings known at their first read:
// set the build type first, and a later change moves no folder.

#include "app/loader/LoaderSettings.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "tests/loader/storage_test_support.h"

namespace velmoria::loader::test_storage_once {
namespace {

using namespace test;
using shell::BuildType;

class Settings : public DefaultLoaderSettings {
public:
    Settings(const BuildType& type, bool bundled) : DefaultLoaderSettings(type), bundled_(bundled) {}
    bool isAssetsBundled() override { return bundled_; }

private:
    bool bundled_;
};

class StorageOnceTest : public FilesTest {};

// Folder paths compare without their trailing separator (absolute paths drop it).
std::string folder(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

TEST_F(StorageOnceTest, FirstReadFollowsTheSettingsThenNothingMoves) {
    LoaderSettings::set(ruv::make<Settings>(BuildType::RELEASE, true));
    using M = VelmoriaAbstractFileManager;
    EXPECT_EQ(folder(M::getFileStoragePath(AssetsStorageType::EXTERNAL).toUtf8()), files->localPath.toUtf8() + ".velmoria/assets");
    EXPECT_EQ(M::getFileStoragePath(DataStorageType::EXTERNAL, u"db.sqlite").toUtf8(),
              files->localPath.toUtf8() + ".velmoria/data/db.sqlite");
    // Bundled packs: download/ among the package's files.
    EXPECT_EQ(folder(M::getAssetsPackStoragePath().toUtf8()), (bundle / "download").string());
    EXPECT_EQ(M::getAssetsPackFileHandle(u"cs_x.zip")->file().toUtf8(), (bundle / "download/cs_x.zip").string());
    // The folder's own handle (the engine's handles drop a trailing "/").
    EXPECT_EQ(M::getFileStoragePathFileHandle(ReportStorageType::EXTERNAL)->path().toUtf8(), ".velmoria/reports");

    // A later build type moves nothing; the platform flag is asked each time.
    LoaderSettings::set(ruv::make<Settings>(BuildType::DEBUG, false));
    EXPECT_EQ(folder(M::getFileStoragePath(AssetsStorageType::EXTERNAL).toUtf8()), files->localPath.toUtf8() + ".velmoria/assets");
    EXPECT_EQ(folder(M::getAssetsPackStoragePath().toUtf8()), files->externalPath.toUtf8() + ".velmoria/download");
    LoaderSettings::set(ruv::make<DefaultLoaderSettings>());
}

}  // namespace
}  // namespace velmoria::loader::test_storage_once
