// The request signature and the paths, against outside references.
#include "app/model/sync/SecurityHelper.h"
#include "app/model/sync/UserRestPath.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/model_sync/SyncServer.h"

#include <gtest/gtest.h>

namespace test_security {

using namespace ruv;
using namespace velmoria::model::sync;

// The first cases are fixed digests, so a change in how the secret and time are joined fails even
// where no OpenSSL run would notice it. Time 0 and a negative time belong to the accepted range.
TEST(Security, SignaturesMatchTheReferenceDigests) {
    struct Case {
        int64_t time;
        const char* hash;
    } cases[] = {
        {1700000000000, "5f52bf8d436171187ae9d711502e7b08ed47ec0102d6bc50fdce0d19907ebaed"},
        {0, "75d2ebab260746a6903140724aa737eb3f136311f6cc7818657f37772eb90922"},
        {-5, "976f3cbda2c6a6267a785811f206889cd13b3a7038e8b3aebcb6e9be2be56e1f"},
    };
    for (const auto& c : cases) EXPECT_EQ(SecurityHelper::getSecretHash(u"abcdefgh", c.time), String(c.hash)) << c.time;
    // Both ends of the 64-bit range and a middle value are compared with OpenSSL over secret,
    // underscore and decimal time. Each accented letter is two bytes in the expected text, so
    // hashing any encoding but UTF-8 fails.
    for (int64_t t : {INT64_MIN, int64_t{42}, INT64_MAX})
        EXPECT_EQ(SecurityHelper::getSecretHash(u"\u017elu\u0165", t).toUtf8(),
                  velmoria::test::opensslSha256("\xc5\xbelu\xc5\xa5_" + std::to_string(t)));
}

TEST(Security, OnlyACanonicalUuidEntersAPath) {
    const char* good = "0123abcd-0000-4000-8000-00000000c0de";
    EXPECT_EQ(UserRestPath::getDownloadUserUrl(String(good)), String(u"/user/get/0123abcd-0000-4000-8000-00000000c0de"));
    EXPECT_EQ(UserRestPath::getCreateUserUrl(), String(u"/user/create_v321plus"));
    // Upper case, one character short, one too many, a slash for a hyphen, leading dots and a
    // percent sign: each differs from the good identifier in one respect.
    const char* bad[] = {"", "0123ABCD-0000-4000-8000-00000000C0DE", "0123abcd-0000-4000-8000-00000000c0d",
                         "0123abcd-0000-4000-8000-00000000c0dee", "0123abcd/0000-4000-8000-00000000c0de",
                         "../23abcd-0000-4000-8000-00000000c0de", "0123abcd-0000-4000-8000-00000000c0d%"};
    for (const char* b : bad) {
        EXPECT_FALSE(UserRestPath::isValidUuid(String(b))) << b;
        EXPECT_THROW(UserRestPath::getDeleteUserUrl(String(b)), ArgumentError) << b;
    }
    EXPECT_THROW(UserRestPath::getConfirmUserUrl(String()), ArgumentError);
}

}  // namespace test_security
