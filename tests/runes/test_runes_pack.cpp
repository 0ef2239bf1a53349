// The generated pack's runes pictures read by Pillow (a decoder no one here wrote):
// mirror runes differ from their mirror images, look-alike groups share their mark,
// corners are transparent, and the time bar's regions have the code's sizes.
#include "games/runes/RunesGame.h"
#include "tests/runes/pack_check_support.h"

#include <gtest/gtest.h>

namespace runes_pack_test {

using namespace velmoria::games::runes;

std::string list(RuneDefinition::Pool pool) {
    std::string out;
    for (const RuneDefinition* r : pool) out += (out.empty() ? "" : ",") + std::to_string(r->ordinal() + 1);
    return out;
}

TEST(RunesPack, PicturesAgreeWithTheCode) {
    const std::string groups = list(RuneDefinition::GROUP1()) + ";" + list(RuneDefinition::GROUP2()) + ";" +
                               list(RuneDefinition::GROUP3());
    const auto check = reaction_test::runPackCheck("tests/runes/check_runes_pack.py",
                                                   "'" + list(RuneDefinition::MIRROR_RUNES()) + "' '" + groups +
                                                       "' 48x112 64x128");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "ok\n");
}

}  // namespace runes_pack_test
