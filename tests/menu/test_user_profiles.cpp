// The user menu's profile work against a real database and the scripted loopback
// sync server: the identifier made canonical once (capitals go out lower-case and
// leave one row), the download outcomes and their texts (200, 404, 500, a stall, a
// reset), the shown name cut by code point, and a deletion that wipes the personal
// data at once (checked with the sqlite3 tool).
#include "tests/model_sync/SyncTestSupport.h"

#include "app/menu/menu/user/UserProfiles.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/model/sync/PendingDeletions.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

namespace velmoria::menu_test::test_user_profiles {
namespace {

using menu::UserDownload;
using menu::UserIdentifier;
using ruv::String;
using Outcome = UserDownload::Outcome;

const char* UUID = "0123abcd-0000-4000-8000-00000000c0de";

std::string downloadedUser(const std::string& uuid) {
    return R"({"name":"Ota","age":8,"gender":"MALE","avatar":"4","signature":"sig","uuid":")" + uuid +
           R"(","games":[],"screens":[],"difficultySettings":[]})";
}

TEST(UserIdentifierTest, CanonicalFormAndPattern) {
    struct Case {
        const char16_t* typed;
        const char16_t* canonical;
        bool valid;
    } cases[] = {
        {u"0123abcd-0000-4000-8000-00000000c0de", u"0123abcd-0000-4000-8000-00000000c0de", true},
        {u"0123ABCD-0000-4000-8000-00000000C0DE", u"0123abcd-0000-4000-8000-00000000c0de", true},
        {u"", u"", false},
        {u"0123abcd-0000-4000-8000-00000000c0d", u"0123abcd-0000-4000-8000-00000000c0d", false},
        {u"0123abcd-0000-4000-8000-00000000c0de0", u"0123abcd-0000-4000-8000-00000000c0de0", false},
        {u"x0123abcd-0000-4000-8000-00000000c0de", u"x0123abcd-0000-4000-8000-00000000c0de", false},
        {u"0123abcd-0000-4000-8000-00000000c0dg", u"0123abcd-0000-4000-8000-00000000c0dg", false},
        {u"0123abcd_0000-4000-8000-00000000c0de", u"0123abcd_0000-4000-8000-00000000c0de", false},
        {u"0123abcd-0000-4000-8000-00000000c0de\n", u"0123abcd-0000-4000-8000-00000000c0de\n", false},
        // Only ASCII letters change: the Kelvin sign stays what it is and fails.
        {u"0123abcd-0000-4000-8000-00000000c0d\u212A", u"0123abcd-0000-4000-8000-00000000c0d\u212A", false},
    };
    for (const Case& c : cases) {
        String canonical = UserIdentifier::canonical(String(c.typed));
        EXPECT_EQ(canonical, String(c.canonical));
        EXPECT_EQ(UserIdentifier::isValid(canonical), c.valid) << canonical.toUtf8();
    }
    EXPECT_EQ(UserIdentifier::percentEncode(String(u"a b/../é")), String(u"a%20b%2F..%2F%C3%A9"));
    EXPECT_EQ(UserIdentifier::percentEncode(String(u"0123abcd-0000")), String(u"0123abcd-0000"));
}

TEST(VisibleTitleTest, CutsByCodePoint) {
    // Every code point is 20 wide: 150 holds 7 of them, so 8 is the floor.
    auto width = [](const String& s) {
        int32_t points = 0;
        for (int32_t i = 0; i < s.length(); ++i) points += !(s.charAt(i) >= 0xDC00 && s.charAt(i) <= 0xDFFF);
        return static_cast<float>(points) * 20;
    };
    auto narrow = [](const String& s) { return static_cast<float>(s.length()) * 5; };
    const String emoji = String::fromUtf8("\xF0\x9F\x95\xB5");  // one code point, two units
    struct Case {
        const char* what;
        String name;
        std::function<float(const String&)> w;
        String shown;
    } cases[] = {
        {"eight points never cut", String(u"Kateřina"), width, String(u"Kateřina")},
        {"long but fits", String(u"Maximilián Bob"), narrow, String(u"Maximilián Bob")},
        {"cut to eight plus dots", String(u"Bartoloměj Veliký"), width, String(u"Bartolom…")},
        {"a pair is never split", String(u"Detektiv") + emoji + emoji + String(u"x"), width,
         String(u"Detektiv…")},
        {"pairs count as one", String(u"ab") + emoji + emoji + emoji + emoji + emoji + emoji, width,
         String(u"ab") + emoji + emoji + emoji + emoji + emoji + emoji},
    };
    for (const Case& c : cases) EXPECT_EQ(menu::visibleTitle(c.name, c.w), c.shown) << c.what;
}

// A name stored whole by an earlier version (before the form's cap) is thousands of code
// points long: the row measures a handful of prefixes, not one a code point (16,000
// points took 103 s a menu so), and shows what the shorter rule shows.
TEST(VisibleTitleTest, ALongStoredNameIsMeasuredAFewTimes) {
    struct Case {
        int32_t points;
        float pointWidth, maxWidth;
        int32_t shownPoints;
    } cases[] = {
        {2000, 20, 150, 8},     // nothing fits: the floor of eight
        {8000, 5, 150, 30},     // thirty fit
        {16000, 1, 15999, 15999},
        {16000, 0.01f, 200, 16000},  // all of it fits: whole, no dots
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        std::u16string text;
        for (int32_t i = 0; i < c.points; ++i) text += static_cast<char16_t>(u'a' + i % 26);
        const String name(text.data(), static_cast<int32_t>(text.size()));
        int32_t measured = 0;
        const String shown = menu::visibleTitle(
            name,
            [&](const String& s) {
                ++measured;
                return static_cast<float>(s.length()) * c.pointWidth;
            },
            c.maxWidth);
        const String expected = c.shownPoints == c.points ? name : name.substring(0, c.shownPoints) + u"…";
        // Lengths and ends, not the texts: a failure prints no 16,000 letters.
        EXPECT_EQ(shown.length(), expected.length());
        EXPECT_TRUE(shown == expected) << "shown ends in " << shown.substring(std::max(0, shown.length() - 3)).toUtf8();
        EXPECT_LE(measured, 20) << "a layout a prefix";
    }
}

class UserSync : public test::SyncTest {
protected:
    struct Result {
        std::mutex lock;
        std::vector<Outcome> outcomes;
        void add(Outcome o) {
            std::lock_guard lk(lock);
            outcomes.push_back(o);
        }
        size_t size() {
            std::lock_guard lk(lock);
            return outcomes.size();
        }
    };
    UserDownload::Started download(const String& typed, Result& r) {
        return UserDownload::start(typed, [&r](Outcome o) { r.add(o); });
    }
};

TEST_F(UserSync, CapitalsGoOutLowerCaseAndLeaveOneRow) {
    server->setDefault("/user/get/", test::Reply{200, downloadedUser(UUID), {}, 0});
    Result first;
    auto started = download(String(u"0123ABCD-0000-4000-8000-00000000C0DE"), first);
    ASSERT_TRUE(started.valid);
    EXPECT_FALSE(started.alreadyOnDevice);
    ASSERT_TRUE(pump([&] { return first.size() == 1; }));
    EXPECT_EQ(first.outcomes[0], Outcome::Downloaded);
    EXPECT_EQ(count(std::string("/user/get/") + UUID), 1u);
    EXPECT_EQ(count("/user/get/0123ABCD"), 0u);
    EXPECT_EQ(cli("SELECT count(*), uuid FROM user;"), std::string("1|") + UUID + "\n");

    Result again;
    started = download(String(u"0123abcd-0000-4000-8000-00000000C0DE"), again);
    EXPECT_TRUE(started.alreadyOnDevice);  // compared in canonical form
    ASSERT_TRUE(pump([&] { return again.size() == 1; }));
    EXPECT_EQ(cli("SELECT count(*) FROM user;"), "1\n");
}

TEST_F(UserSync, OutcomesGiveTheirTexts) {
    struct Case {
        const char* what;
        test::Reply reply;
        Outcome outcome;
        const char16_t* text;
    } cases[] = {
        {"found", {200, downloadedUser("0123abcd-0000-4000-8000-0000000000a1"), {}, 0}, Outcome::Downloaded, nullptr},
        {"unknown", {404, "", {}, 0}, Outcome::WrongIdentifier, u"sync_request_wrong_id"},
        {"server error", {500, "", {}, 0}, Outcome::Failed, u"sync_request_error"},
        {"stall past the time limit", {200, downloadedUser(UUID), {}, 3000}, Outcome::Failed, u"sync_request_error"},
        {"broken answer", {200, "{", {}, 0}, Outcome::Failed, u"sync_request_error"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->reset();
        server->setDefault("/security/get", test::Reply{200, "1700000000000", {}, 0});
        server->setDefault("/user/get/", c.reply);
        Result r;
        char id[40];
        std::snprintf(id, sizeof id, "0123abcd-0000-4000-8000-0000000000%02x", 0xa1 + n++);
        ASSERT_TRUE(download(String(id), r).valid);
        ASSERT_TRUE(pump([&] { return r.size() == 1; }, 30000));
        EXPECT_EQ(r.outcomes[0], c.outcome);
        const char16_t* key = UserDownload::textKey(r.outcomes[0]);
        EXPECT_EQ(key ? String(key) : String(), c.text ? String(c.text) : String());
    }
    // Nothing is sent for an identifier that does not match.
    Result none;
    const size_t before = count("/user/get/");
    for (const char16_t* bad : {u"", u"not-an-id", u"0123abcd-0000-4000-8000-00000000c0de/../x"})
        EXPECT_FALSE(download(String(bad), none).valid);
    EXPECT_EQ(count("/user/get/"), before);
}

// A server that accepts and resets every connection at once (no TLS, no answer):
// the download is a failure with the error text and stores nothing.
TEST_F(UserSync, AResetConnectionIsAFailure) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> resets{0};
    std::thread resetter([&] {
        while (!stop) {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(listener, nullptr, nullptr);
            if (c < 0) continue;
            linger l{1, 0};  // close with a reset
            ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            ::close(c);
            ++resets;
        }
    });
    model::sync::RestSynchronizationService::Settings settings;
    settings.address = String::fromUtf8("https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));
    settings.secret = String(test::SyncServer::SECRET);
    settings.timeoutMillis = 2000;
    model::sync::RestSynchronizationService::configure(settings);
    Result r;
    auto started = download(String(u"0123ABCD-0000-4000-8000-0000000000E1"), r);
    ASSERT_TRUE(started.valid);
    EXPECT_EQ(started.identifier, String(u"0123abcd-0000-4000-8000-0000000000e1"));
    EXPECT_TRUE(pump([&] { return r.size() == 1; }, 30000));
    stop = true;
    resetter.join();
    ::close(listener);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.outcomes[0], Outcome::Failed);
    EXPECT_EQ(String(UserDownload::textKey(r.outcomes[0])), String(u"sync_request_error"));
    EXPECT_GE(resets.load(), 1);
    EXPECT_EQ(cli("SELECT count(*) FROM user;"), "0\n");
}

TEST_F(UserSync, DeletionWipesThePersonalDataAtOnce) {
    auto user = newUser(u"Eva", String(UUID));
    auto other = newUser(u"Adam");
    storeGame(user, model::definitions::GameDefinition::SAFE, model::definitions::GameDifficulty::EASY, 1000, 2000,
              model::definitions::GameResultDefinition::ONE_STAR);
    storeGame(other, model::definitions::GameDefinition::SAFE, model::definitions::GameDifficulty::EASY, 1000, 2000,
              model::definitions::GameResultDefinition::ONE_STAR);
    ASSERT_TRUE(menu::wipeDeletedUser(*user));
    const std::string id = std::to_string(*user->getId());
    EXPECT_EQ(cli("SELECT name, age, avatar, signature, deleted, uuid FROM user WHERE id = " + id + ";"),
              std::string("|0|||1|") + UUID + "\n");
    EXPECT_EQ(cli("SELECT count(*) FROM game WHERE user_id = " + id + ";"), "0\n");
    EXPECT_EQ(cli("SELECT count(*) FROM game_score WHERE game_id NOT IN (SELECT id FROM game);"), "0\n");
    EXPECT_EQ(cli("SELECT name FROM user WHERE id = " + std::to_string(*other->getId()) + ";"), "Adam\n");
    EXPECT_EQ(cli("SELECT count(*) > 0 FROM game_score;"), "1\n");  // the other profile's scores stay
    EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
    EXPECT_TRUE(model::db::UserDAO::selectLastUser());  // the row stays until the server confirms
    EXPECT_TRUE(user->isDeleted());
}

// After the wipe the row (id, uuid, flag) stays until the server confirmed the
// deletion; a failed or refused deletion keeps it; a profile the server never had
// loses it at once.
TEST_F(UserSync, DeletedRowGoesOnlyAfterTheServerConfirmed) {
    struct Case {
        const char* what;
        const char* uuid;  // null: never uploaded
        test::Reply reply;
        bool dropped;
    } cases[] = {
        {"confirmed", "0123abcd-0000-4000-8000-0000000000d1", {200, "", {}, 0}, true},
        {"server error", "0123abcd-0000-4000-8000-0000000000d2", {500, "", {}, 0}, false},
        {"unknown there", "0123abcd-0000-4000-8000-0000000000d3", {404, "", {}, 0}, false},
        {"stall past the time limit", "0123abcd-0000-4000-8000-0000000000d4", {200, "", {}, 3000}, false},
        {"never uploaded", nullptr, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->setDefault("/user/delete/", c.reply);
        auto user = newUser(u"Eva", c.uuid ? String::fromUtf8(c.uuid) : String());
        auto other = newUser(u"Adam");
        const std::string id = std::to_string(*user->getId());
        ASSERT_TRUE(menu::wipeDeletedUser(*user));
        std::mutex lock;
        std::optional<bool> dropped;
        menu::deleteWipedUser(user, [&](bool d) {
            std::lock_guard lk(lock);
            dropped = d;
        });
        ASSERT_TRUE(pump([&] {
            std::lock_guard lk(lock);
            return dropped.has_value();
        }, 30000));
        EXPECT_EQ(*dropped, c.dropped);
        if (c.uuid) {
            EXPECT_GE(count(std::string("/user/delete/") + c.uuid), 1u);
        }
        EXPECT_EQ(cli("SELECT count(*) FROM user WHERE id = " + id + ";"), c.dropped ? "0\n" : "1\n");
        if (!c.dropped) {
            EXPECT_EQ(cli("SELECT name, deleted, uuid FROM user WHERE id = " + id + ";"),
                      std::string("|1|") + c.uuid + "\n");
        }
        // An active profile is never dropped, whatever asks.
        EXPECT_FALSE(menu::dropDeletedUser(*other->getId()));
        EXPECT_EQ(cli("SELECT name FROM user WHERE id = " + std::to_string(*other->getId()) + ";"), "Adam\n");
    }
    EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
}

// A wiped profile whose deletion the server did not confirm comes back whole when it
// is downloaded again: the downloaded name, age, gender, avatar and signature, not the
// wiped ones. The next full synchronisation sends a pending deletion again.
TEST_F(UserSync, AWipedProfileDownloadsAgainAndItsDeletionIsSentAgain) {
    server->setDefault("/user/delete/", test::Reply{500, "", {}, 0});
    server->setDefault("/user/get/", test::Reply{200, downloadedUser(UUID), {}, 0});
    auto user = newUser(u"Eva", String(UUID));
    const std::string id = std::to_string(*user->getId());
    ASSERT_TRUE(menu::wipeDeletedUser(*user));
    std::atomic<int> deletions{0};
    menu::deleteWipedUser(user, [&](bool dropped) {
        EXPECT_FALSE(dropped);
        ++deletions;
    });
    ASSERT_TRUE(pump([&] { return deletions.load() == 1; }, 30000));

    Result r;
    ASSERT_TRUE(download(String(UUID), r).valid);
    ASSERT_TRUE(pump([&] { return r.size() == 1; }, 30000));
    EXPECT_EQ(r.outcomes[0], Outcome::Downloaded);
    EXPECT_EQ(cli("SELECT id, name, age, gender, avatar, signature, deleted FROM user;"),
              id + "|Ota|8|" + std::to_string(model::definitions::GenderDefinition::MALE.number()) + "|4|sig|0\n");

    // Wiped again, the deletion failing again: a full synchronisation sends it once more.
    ASSERT_TRUE(menu::wipeDeletedUser(*model::db::UserDAO::selectUser(*user->getId())));
    const size_t sent = count(std::string("/user/delete/") + UUID);
    model::sync::resendPendingDeletions();
    ASSERT_TRUE(pump([&] { return count(std::string("/user/delete/") + UUID) == sent + 1; }, 30000));
    EXPECT_EQ(cli("SELECT count(*) FROM user WHERE id = " + id + ";"), "1\n") << "refused: the row stays";
    server->setDefault("/user/delete/", test::Reply{200, "", {}, 0});
    auto active = newUser(u"Adam");
    model::sync::resendPendingDeletions();
    ASSERT_TRUE(pump([&] { return cli("SELECT count(*) FROM user WHERE id = " + id + ";") == "0\n"; }, 30000));
    EXPECT_EQ(count(std::string("/user/delete/") + UUID), sent + 2) << "only the wiped profile is sent";
    EXPECT_EQ(cli("SELECT name FROM user;"), "Adam\n");
}

// Downloaded names lose control and format characters as typed ones do.
TEST_F(UserSync, DownloadedNamesLoseControlAndFormatCharacters) {
    std::string body = downloadedUser(UUID);
    body.replace(body.find("\"Ota\""), 5, "\"O\\u202Et\\u200Ba\\u0007\\u200E\"");
    server->setDefault("/user/get/", test::Reply{200, body, {}, 0});
    Result r;
    ASSERT_TRUE(download(String(UUID), r).valid);
    ASSERT_TRUE(pump([&] { return r.size() == 1; }, 30000));
    EXPECT_EQ(r.outcomes[0], Outcome::Downloaded);
    EXPECT_EQ(cli("SELECT hex(name) FROM user;"), "4F7461\n") << "Ota, nothing else";
}

}  // namespace
}  // namespace velmoria::menu_test::test_user_profiles
