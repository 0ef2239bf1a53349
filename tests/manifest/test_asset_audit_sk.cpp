// The Slovak pack unpacked with the product's code and every entry of it loaded through
// the real managers.
#include "tests/manifest/asset_audit_support.h"

namespace velmoria::manifest::test_asset_audit_sk {
namespace {

using namespace audit;

TEST_F(AssetAuditTest, SlovakPackLoadsThroughTheManagers) { auditLanguagePack("sk"); }

}  // namespace
}  // namespace velmoria::manifest::test_asset_audit_sk
