// Profiles, difficulty choices, photo avatars and screen visits.
#include "tests/model_db/DbTestSupport.h"

#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/shell/VelmoriaBeacon.h"

namespace test_users {

using namespace ruv;
using namespace velmoria;
using namespace velmoria::model;
using namespace velmoria::model::db;
using namespace velmoria::model::definitions;

using Users = velmoria::test::DaoTest;

TEST_F(Users, ANewProfileHasTheTableDefaultsAndIsAnnounced) {
    auto u = newUser(u"Eva", u"0123abcd-0000-4000-8000-000000000001");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->getId(), 1);
    EXPECT_FALSE(u->isDeleted());
    EXPECT_TRUE(u->isHelp());
    EXPECT_TRUE(u->isIntro());
    EXPECT_EQ(u->getUuid(), String(u"0123abcd-0000-4000-8000-000000000001"));
    // Creating the profile publishes exactly one event. The assertion also guards the access to
    // events[0] below.
    ASSERT_EQ(eventCount(), 1u);
    // The cast gives null for another event type, and the assertion after it stops the test before
    // the pointer is used.
    auto* e = dynamic_cast<UserDAO::CreatedUserEvent*>(events[0].get());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getUser()->getId(), 1);
}

TEST_F(Users, AFailingAnnouncementNeverMakesASecondProfile) {
    // The publisher throws once the profile is to be announced. If that error were handled like a
    // failed insert, the retry would store the profile again and the count would be 2.
    Hooks::setPublisher([](const Ref<Object>&) { throw StateError(String(u"bus down")); });
    EXPECT_TRUE(newUser());
    EXPECT_EQ(cli("SELECT count(*) FROM user;"), "1\n");
}

TEST_F(Users, AnInsertThatKeepsFailingIsTriedTwiceAndReported) {
    // The beacon has to run before the insert, since the test reads the reported lines from its
    // history.
    shell::VelmoriaBeacon::start(String());
    // A null name breaks the NOT NULL rule on every try.
    auto u = UserDAO::createUser(String(), 9, &GenderDefinition::MALE, u"1", u"s");
    EXPECT_FALSE(u);
    EXPECT_EQ(eventCount(), 0u);
    int tries = 0;
    bool reported = false;
    for (const String& line : shell::VelmoriaBeacon::getHistory()) {
        // A match adds 1, so this counts one line per failed try; the final warning is a separate
        // line, looked for below.
        tries += line.contains(String(u"Cannot insert a new user"));
        reported |= line.contains(String(u"WARNING UserDAO: Couldn't create new user!"));
    }
    EXPECT_EQ(tries, 2);
    EXPECT_TRUE(reported);
    shell::VelmoriaBeacon::stop();
}

TEST_F(Users, SelectionsUpdatesAndUuids) {
    auto a = newUser(u"A");
    auto b = newUser(u"B", u"ffffffff-0000-4000-8000-000000000009");
    // Changes to the object reach the table only with updateUser(), so the three setters come
    // before it.
    b->setDeleted(true);
    b->setAvatar(u"999");
    b->setHelp(false);
    ASSERT_TRUE(UserDAO::updateUser(*b));
    auto active = UserDAO::selectActiveUsers();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]->getName(), String(u"A"));
    EXPECT_TRUE(UserDAO::selectUser(*b->getId())->isDeleted()) << "a deleted profile is still selectable by id";
    EXPECT_EQ(UserDAO::selectLastUser()->getId(), b->getId());
    EXPECT_EQ(UserDAO::selectUserByUuid(u"ffffffff-0000-4000-8000-000000000009")->getId(), b->getId());
    // The deleted profile does have its own avatar, 999, but only active ones are listed. Giving
    // the same avatar to the active profile makes the list non-empty.
    EXPECT_TRUE(UserDAO::selectActiveUsersWithCustomAvatars().empty());
    a->setAvatar(u"999");
    UserDAO::updateUser(*a);
    ASSERT_EQ(UserDAO::selectActiveUsersWithCustomAvatars().size(), 1u);
    EXPECT_TRUE(UserDAO::updateUserUuid(*a->getId(), u"abcdef01-0000-4000-8000-000000000000"));
    // No profile has id 99, so the update changes nothing and says so.
    EXPECT_FALSE(UserDAO::updateUserUuid(99, u"x"));
    EXPECT_TRUE(UserDAO::userNameExists(u"A"));
    // Names are compared with regard to case: "A" exists and "a" does not.
    EXPECT_FALSE(UserDAO::userNameExists(u"a"));

    UserDifficultySettingsDAO::saveSettingsForUser(*a->getId(), 4, 2);
    // A second choice for the same user and game replaces the first, so one row remains and 3,
    // hard, is read back. Game 5 has no choice and falls back to easy.
    UserDifficultySettingsDAO::saveSettingsForUser(*a->getId(), 4, 3);
    EXPECT_EQ(UserDifficultySettingsDAO::getUserSettings(*a->getId()).size(), 1u);
    EXPECT_EQ(UserDifficultySettingsDAO::getUserSettingsByGame(*a->getId(), 4), &GameDifficulty::HARD);
    EXPECT_EQ(UserDifficultySettingsDAO::getUserSettingsByGame(*a->getId(), 5), &GameDifficulty::EASY);
}

TEST_F(Users, NoNameOrFullUuidReachesTheErrorLines) {
    shell::VelmoriaBeacon::start(String());
    // Without the table both calls below fail, which is what brings out the error lines to be
    // searched.
    storage().execute("DROP TABLE user");
    // The digits 9999 stand in the second group of the uuid, so a line may show a shortened uuid
    // but not one that reaches that far.
    UserDAO::selectUserByUuid(u"0123abcd-9999-4000-8000-00000000beef");
    auto u = make<User>(int64_t{5}, String(u"Secretname"), 9, &GenderDefinition::MALE, String(u"1"), String(), false, true, true);
    UserDAO::updateUser(*u);
    for (const String& line : shell::VelmoriaBeacon::getHistory()) {
        EXPECT_FALSE(line.contains(String(u"Secretname"))) << line.toUtf8();
        EXPECT_FALSE(line.contains(String(u"9999"))) << line.toUtf8();
    }
    // With an empty history the loop above would pass without checking anything.
    EXPECT_FALSE(shell::VelmoriaBeacon::getHistory().empty());
    shell::VelmoriaBeacon::stop();
}

TEST_F(Users, OnePhotoPerProfile) {
    std::vector<uint8_t> first{1, 2, 3}, second{9, 8};
    // No photo at all is an exception, while a photo that was never synchronised gives an empty
    // optional, as checked further down.
    EXPECT_THROW(CustomAvatarDAO::getUserAvatarSyncAtTime(1), CustomAvatarDAO::CustomAvatarNotFoundException);
    EXPECT_FALSE(CustomAvatarDAO::markAvatarAsSync(1, 5));
    CustomAvatarDAO::insertNewCustomAvatar(1, first);
    CustomAvatarDAO::insertNewCustomAvatar(1, second);
    // One row is left with the bytes of the second photo, and its synchronisation time is null, so
    // the new photo counts as unsent.
    EXPECT_EQ(cli("SELECT count(*), hex(data), sync_at IS NULL FROM custom_avatars;"), "1|0908|1\n");
    EXPECT_EQ(CustomAvatarDAO::getUserAvatarSyncAtTime(1), std::nullopt);
    EXPECT_TRUE(CustomAvatarDAO::markAvatarAsSync(1, 77));
    EXPECT_EQ(CustomAvatarDAO::getUserAvatarSyncAtTime(1), 77);
    EXPECT_EQ(CustomAvatarDAO::getCustomAvatarForID(1), second);
    // Unlike an insert, a replacement carries its synchronisation time along: 88 is stored
    // together with the image.
    EXPECT_TRUE(CustomAvatarDAO::replaceCustomAvatar(1, first, 88));
    EXPECT_EQ(cli("SELECT count(*), hex(data), sync_at FROM custom_avatars;"), "1|010203|88\n");
    CustomAvatarDAO::insertNewCustomAvatar(2, {});
    EXPECT_EQ(CustomAvatarDAO::getCustomAvatarForID(2), std::nullopt) << "an empty image is none";
    CustomAvatarDAO::deleteCustomAvatar(1);
    EXPECT_EQ(CustomAvatarDAO::getCustomAvatarForID(1), std::nullopt);

    // The old image stays when the new one cannot be stored.
    CustomAvatarDAO::insertNewCustomAvatar(3, first);
    // The trigger lets every insert into the table fail, so a replacement that had already removed
    // the old row would lose the photo.
    cli("CREATE TRIGGER no_more BEFORE INSERT ON custom_avatars BEGIN SELECT RAISE(ABORT, 'full'); END;");
    CustomAvatarDAO::insertNewCustomAvatar(3, second);
    EXPECT_EQ(CustomAvatarDAO::getCustomAvatarForID(3), first);
}

TEST_F(Users, VisitsCountAndSynchronise) {
    EXPECT_EQ(ScreenDAO::getScreenViewCount(1, u"S"), 0);
    EXPECT_EQ(ScreenDAO::getScreenLastVisitTime(1, u"S"), 0);
    // The times are stored out of order on purpose: the last visit has to be the greatest, 300,
    // and not the one stored last, 200.
    for (int64_t t : {300, 100, 200}) ScreenDAO::setScreenVisitTime(1, u"S", t);
    ScreenDAO::setScreenVisitTime(1, u"T", 400);
    ScreenDAO::setScreenVisitTime(2, u"S", 500);
    EXPECT_EQ(ScreenDAO::getScreenViewCount(1, u"S"), 3);
    EXPECT_EQ(ScreenDAO::getScreenLastVisitTime(1, u"S"), 300);
    // Time 400 belongs to screen T, yet importing another screen at 400 is refused: the name does
    // not make it a new visit. At 401 it is accepted.
    EXPECT_FALSE(ScreenDAO::importScreen(1, u"Other", 400, 9)) << "a visit at a known time is known";
    EXPECT_TRUE(ScreenDAO::importScreen(1, u"Other", 401, 9));
    auto unsent = ScreenDAO::selectAllScreenForSync(1);
    // Profile 1 has five visits: three of S, one of T and the imported one. The import is not
    // among the unsent, which leaves four.
    EXPECT_EQ(unsent.size(), 4u);
    ScreenDAO::markScreensAsSync(&unsent);
    EXPECT_TRUE(ScreenDAO::selectAllScreenForSync(1).empty());
    std::vector<Ref<Screen>> none;
    ScreenDAO::markScreensAsSync(&none);
    ScreenDAO::markScreensAsSync(nullptr);
    // Auto-commit is on again, so neither the empty list nor the null one leaves a transaction
    // open.
    EXPECT_TRUE(storage().getAutoCommit());
}

}  // namespace test_users
