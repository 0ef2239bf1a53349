// The walk's reading of labels against the generated bundles: which texts a child must
// never see (a key, a missing text, a word of a key's shape that no bundle holds), and
// which are the product's own words or a child's name.
#include "tests/walk/walk.h"

#include <sstream>

namespace velmoria::walk {
namespace {

TEST(WalkChecks, ALabelShowsAKeyWhenItReadsOneOrAMissingTextOrAKeysShapeNoBundleHolds) {
    const BundleTexts bundles = BundleTexts::read(fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle");
    ASSERT_GT(bundles.keys.size(), 100u) << "the generated bundles";
    ASSERT_TRUE(bundles.keys.count("system_yes"));
    struct Case {
        const char* text;
        const char* language;
        bool fault;
    };
    const Case cases[] = {
        {"system_yes", "de", true},                 // a key as it stands
        {"Drücke system_yes!", "de", true},         // a key among the words
        {"???game_safe_title???", "cs", true},      // what the bundle gives for a missing key
        {"user_logout_message", "sk", true},        // a key's shape no bundle holds
        {"Ja", "de", false},                        // system_yes in German
        {"Ano", "cs", false},
        {"Bartholomeusina", "de", false},           // a child's name
        {"Ema2", "cs", false},
        {"2/3", "sk", false},
        {"", "de", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!bundles.keyIn(c.text, c.language).empty(), c.fault) << c.text << " in " << c.language;
}

TEST(WalkChecks, TheKnownFaultsAreReadAsCheckWhereAndTheIssuesWords) {
    std::istringstream sample("# a comment\n\ndrop not taken | form > pen |  the pen does not sign \nno bars here\n");
    const std::vector<KnownFault> read = readKnownFaults(sample);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].check, "drop not taken");
    EXPECT_EQ(read[0].where, "form > pen");
    EXPECT_EQ(read[0].words, "the pen does not sign");
    // The list the walk reads (empty while no fault is known) is there and well formed.
    ASSERT_TRUE(fs::exists(knownFaultsFile())) << knownFaultsFile();
    for (const KnownFault& k : readKnownFaults()) {
        EXPECT_FALSE(k.check.empty());
        EXPECT_FALSE(k.where.empty()) << k.check << ": an empty place would exempt every fault of its check";
        EXPECT_FALSE(k.words.empty()) << k.check << " | " << k.where;
    }
}

}  // namespace
}  // namespace velmoria::walk
