// The outside link tables: which row serves each language, the social rows' order,
// deployment values, and that a row's address reaches the system opener unchanged.
#include "app/screens/screen/about/Links.h"
#include "platform/foundation/Foundation.h"
#include "tests/office/office_test_support.h"

namespace velmoria::office_test::test_links {
namespace {

using screens::about::LinkGroups;
using screens::about::Links;
using screens::about::LocaleLinks;

// Records the addresses given to the platform's opener instead of opening them. The record
// outlives a single check, so a test empties it with takeOpened before it looks at the next
// address.
class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ScreenHost::get();  // the harness, whose network service hands addresses on
        // The opener holds a pointer to this fixture, so TearDown has to take it away before the
        // fixture is destroyed; a later call would otherwise write into a dead object.
        platform::foundation::setURLOpener([this](const std::string& uri) {
            std::lock_guard lk(lock);
            opened.push_back(uri);
            return true;
        });
    }
    void TearDown() override {
        platform::foundation::setURLOpener(nullptr);
        // The link rows are static and shared by all tests in the process. Without the reset,
        // values set through configure in one test would still be there in the next.
        Links::resetSettings();
    }
    // Returns what has arrived since the last call and leaves the list empty, in one step under
    // the lock, so an address is neither lost nor reported twice.
    std::vector<std::string> takeOpened() {
        std::lock_guard lk(lock);
        return std::exchange(opened, {});
    }
    std::mutex lock;
    std::vector<std::string> opened;
};

TEST_F(LinksTest, EachLanguageOpensItsSiteMakerAndPrivacyPage) {
    struct Case {
        ruv::data::Locale locale;
        const Links* web;
        const Links* maker;
        const Links* privacy;
    };
    const Case cases[] = {
        {ruv::data::Locale(u"cs", u"CZ"), &Links::VELMORIA, &Links::PELNOR_CS, &Links::VELMORIA_ZOOU_CS},
        {ruv::data::Locale(u"sk", u"SK"), &Links::VELMORIA_SK, &Links::PELNOR_CS, &Links::VELMORIA_ZOOU_SK},
        {ruv::data::Locale(u"de", u"DE"), &Links::VELMORIA_DE, &Links::PELNOR_EN, &Links::VELMORIA_ZOOU_DE},
    };
    for (const Case& c : cases) {
        const LocaleLinks& row = LocaleLinks::getLocaleLinksByLocale(c.locale);
        // Compares the addresses of the row objects, not their text: two rows with equal text
        // would still fail here. Czech and Slovak are both expected to return the very same
        // PELNOR_CS object.
        EXPECT_EQ(&row.getVelmoriaWeb(), c.web) << c.locale.toString().toUtf8();
        EXPECT_EQ(&row.getPelnorWeb(), c.maker);
        EXPECT_EQ(&row.getZOOU(), c.privacy);
        for (const Links* link : {&row.getVelmoriaWeb(), &row.getPelnorWeb(), &row.getZOOU()})
            EXPECT_TRUE(screens::about::openLink(*link));
        // The expected order is the order of the loop above: web, maker, privacy. The list is read
        // with no waiting, so the opener must have been called by the time openLink returns.
        EXPECT_EQ(takeOpened(), (std::vector<std::string>{c.web->getLinkAddress().toUtf8(),
                                                          c.maker->getLinkAddress().toUtf8(),
                                                          c.privacy->getLinkAddress().toUtf8()}));
    }
    // Slovak and Czech share the maker's address; the privacy pages differ per language.
    EXPECT_EQ(LocaleLinks::SK.getPelnorWeb().getLinkAddress(), LocaleLinks::CS.getPelnorWeb().getLinkAddress());
    EXPECT_NE(LocaleLinks::SK.getZOOU().getLinkAddress(), LocaleLinks::CS.getZOOU().getLinkAddress());
}

TEST_F(LinksTest, UnknownLocaleFailsWithItsName) {
    try {
        // An English maker link exists (PELNOR_EN, used by the German row), but that does not make
        // a row for an English locale; the lookup must throw rather than fall back to another
        // language.
        LocaleLinks::getLocaleLinksByLocale(ruv::data::Locale(u"en", u"GB"));
        FAIL() << "no row for en_GB";
    } catch (const ruv::RuntimeError& e) {
        EXPECT_EQ(String(e.getMessage()).toUtf8(), "Couldn't get links for locale en_GB");
    }
}

TEST_F(LinksTest, GroupsKeepDeclarationOrderAndPrivacyRowsCarryTheTextKey) {
    EXPECT_EQ(Links::getGroupLinks(LinkGroups::SOCIAL),
              (std::vector<const Links*>{&Links::VELMORIA_FACEBOOK, &Links::VELMORIA_MAIL, &Links::VELMORIA_TWITTER}));
    // Three social rows plus the OTHER group must add up to the whole table. A new social row
    // needs both the list above and this 3 changed.
    EXPECT_EQ(Links::getGroupLinks(LinkGroups::OTHER).size() + 3, Links::values().size());
    for (const Links* row : {&Links::VELMORIA_ZOOU_CS, &Links::VELMORIA_ZOOU_SK, &Links::VELMORIA_ZOOU_DE})
        EXPECT_EQ(row->getLinkName(), String(u"paragraph_3_details_3_2"));
    // The sample reaches no real host: placeholders only.
    for (const Links* row : Links::values()) {
        const std::string address = row->getLinkAddress().toUtf8();
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix test.
        const bool mail = address.rfind("mailto:", 0) == 0;
        // For web addresses the slash is part of the match, so the host name itself has to end in
        // .invalid. A mail address has no such slash and gets the looser check below.
        EXPECT_TRUE(mail || address.find(".invalid/") != std::string::npos) << address;
        if (mail) {
            EXPECT_NE(address.find(".invalid"), std::string::npos) << address;
        }
    }
}

TEST_F(LinksTest, DeploymentValuesReplaceOnlyTheRowsNamed) {
    // Keys are row names; the pair holds the new link name and the new address. A null String
    // leaves that half of the row as it was.
    Links::configure({{u"VELMORIA_SK", {String(), u"https://example.invalid/slovensky"}},
                      {u"VELMORIA_MAIL", {u"Pošta", u"mailto:deti@example.invalid"}}});
    EXPECT_EQ(Links::VELMORIA_SK.getLinkAddress(), String(u"https://example.invalid/slovensky"));
    EXPECT_EQ(Links::VELMORIA_SK.getLinkName(), String(u"velmoria.invalid")) << "a null name keeps the default";
    EXPECT_EQ(Links::VELMORIA_MAIL.getLinkName(), String(u"Pošta"));
    EXPECT_EQ(Links::VELMORIA.getLinkAddress(), String(u"https://velmoria.invalid/"));
    // Opened through the locale row, not the Links constant, to show that the locale table refers
    // to the same object configure has changed and holds no earlier address.
    EXPECT_TRUE(screens::about::openLink(LocaleLinks::SK.getVelmoriaWeb()));
    EXPECT_EQ(takeOpened(), std::vector<std::string>{"https://example.invalid/slovensky"});
}

TEST_F(LinksTest, OnlyWebAndMailAddressesReachTheOpener) {
    struct Case {
        const char* address;
        bool handedOver;
    };
    const Case cases[] = {{"https://velmoria.invalid/", true},
                          {"http://velmoria.invalid/", true},
                          {"mailto:info@velmoria.invalid", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"", false}};
    for (const Case& c : cases) {
        // Two things are checked for one address: the returned answer and whether the opener was
        // really called. A refused address must leave the record empty, not merely return false.
        EXPECT_EQ(screens::about::openLinkAddress(String(c.address)), c.handedOver) << c.address;
        EXPECT_EQ(takeOpened().size(), c.handedOver ? 1u : 0u) << c.address;
    }
}

}  // namespace
}  // namespace velmoria::office_test::test_links
