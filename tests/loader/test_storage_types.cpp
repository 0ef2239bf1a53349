// Storage locations for every build type on the device and the desktop, resolved
// against a real temporary home and bundle.

#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "tests/loader/storage_test_support.h"

namespace velmoria::loader::test_storage_types {
namespace {

using namespace test;
using shell::BuildType;
using K = FileKind;

// Compares the computed storage table with hand-written expectations for four build types, each on
// device and desktop, then resolves a sample file through each folder row to check the final
// location on disk. A row pairs a relative path with the kind of root it hangs under. The second
// test covers the lookups by build type and the ordinals that the table's indexes rely on.
struct Row {
    const char* path;
    K kind;
};

class StorageTypesTest : public FilesTest {};

TEST_F(StorageTypesTest, RowsForEveryBuildTypeAndPlatform) {
    // The LOCAL root's kind per build type: device RELEASE/DEVEL local, DEBUG/ITEST
    // external; desktop always external. LOCAL2 and the download folder stay external.
    struct Expect {
        const BuildType* type;
        bool desktop;
        const char* root;
        K local;
    } cases[] = {
        {&BuildType::RELEASE, false, ".velmoria/", K::Local},   {&BuildType::DEBUG, false, ".velmoria_debug/", K::External},
        {&BuildType::DEVEL, false, ".velmoria_devel/", K::Local}, {&BuildType::ITEST, false, ".velmoria_iTest/", K::External},
        {&BuildType::RELEASE, true, ".velmoria/", K::External}, {&BuildType::DEBUG, true, ".velmoria_debug/", K::External},
        {&BuildType::DEVEL, true, ".velmoria_devel/", K::External}, {&BuildType::ITEST, true, ".velmoria_iTest/", K::External},
    };
    const char* dirs[] = {"assets/", "data/", "download/", "keystore/", "reports/"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type->getKey().toUtf8() + (c.desktop ? " desktop" : " device"));
        StorageTable t = StorageTable::compute(*c.type, c.desktop);
        std::string root = c.root;
        // Same order as the root ordinals, with LOCAL2 at 2. Device RELEASE expects "" Internal,
        // ".velmoria/" Local and ".velmoria/" External.
        Row roots[] = {{"", K::Internal}, {c.root, c.local}, {c.root, K::External}};
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(t.roots[r].path.toUtf8(), roots[r].path);
            EXPECT_EQ(t.roots[r].kind, roots[r].kind);
        }
        // The index f picks both the name in dirs and the table row, so dirs must keep the table's
        // order. The special cases below depend on it too: 0 is assets/, 2 is download/.
        for (int f = 0; f < 5; ++f) {
            SCOPED_TRACE(dirs[f]);
            const auto& in = t.folders[f][0];
            const auto& ex = t.folders[f][1];
            // Internal assets have no folder of their own: "x/y.png" stays "x/y.png", while for
            // data/ it becomes "data/x/y.png".
            EXPECT_EQ(in.path.toUtf8(), f == 0 ? "" : dirs[f]);
            EXPECT_EQ(in.kind, K::Internal);
            EXPECT_EQ(ex.path.toUtf8(), root + dirs[f]);
            // On a device RELEASE build, data/ is Local but download/ is still External.
            EXPECT_EQ(ex.kind, f == 2 ? K::External : c.local);
            // Resolved on the real home: the kind's folder followed by the path.
            std::string name = "x/y.png";
            // For device RELEASE and data/, the expected file is the Local root followed by
            // ".velmoria/data/x/y.png".
            EXPECT_EQ(ex.resolver->resolve(ex.path + ruv::String::fromUtf8(name))->file().toUtf8(),
                      rootOf(ex.kind) + root + dirs[f] + name);
            EXPECT_EQ(in.resolver->resolve(in.path + ruv::String::fromUtf8(name))->file().toUtf8(),
                      rootOf(K::Internal) + (f == 0 ? "" : dirs[f]) + name);
        }
    }
}

TEST_F(StorageTypesTest, SuffixesAndHandlerRows) {
    // The suffix carries the closing slash, so RELEASE is "/" and not empty. Appended to
    // ".velmoria", the suffixes give the roots expected above, such as ".velmoria_iTest/".
    EXPECT_EQ(BuildTypeSuffix::getSuffixForBuildType(BuildType::RELEASE).toUtf8(), "/");
    EXPECT_EQ(BuildTypeSuffix::getSuffixForBuildType(BuildType::ITEST).toUtf8(), "_iTest/");
    EXPECT_EQ(BuildTypeSuffix::DEVEL.getSuffix().toUtf8(), "_devel/");
    // DEBUG takes the first row (ITEST's) at once.
    EXPECT_EQ(&BuildTypeFileHandler::getBuildTypeFileHandlerForBuildType(BuildType::DEBUG, false), &BuildTypeFileHandler::ITEST);
    // Addresses are compared, so the lookup must return the shared row itself and not a copy. For
    // RELEASE the desktop flag alone decides between LOCAL and EXTERNAL.
    EXPECT_EQ(&BuildTypeFileHandler::getBuildTypeFileHandlerForBuildType(BuildType::RELEASE, false), &BuildTypeFileHandler::LOCAL);
    EXPECT_EQ(&BuildTypeFileHandler::getBuildTypeFileHandlerForBuildType(BuildType::RELEASE, true), &BuildTypeFileHandler::EXTERNAL);
    // These ordinals match the second index of the folders table above: 0 internal, 1 external.
    EXPECT_EQ(AssetsStorageType::EXTERNAL.ordinal(), 1);
    EXPECT_EQ(ReportStorageType::INTERNAL.ordinal(), 0);
    EXPECT_EQ(RootStorageType::LOCAL2.ordinal(), 2);
    EXPECT_EQ(AssetsStorageType::values().size(), 2u);
}

}  // namespace
}  // namespace velmoria::loader::test_storage_types
