// The shared records: their JSON bodies byte for byte (the server reads them), reading
// answers back, derived values, log texts, and the numbered tables behind them.
#include "app/model/CustomAvatarDataPacket.h"
#include "app/model/Game.h"
#include "app/model/ModelClasses.h"
#include "app/model/Screen.h"
#include "app/model/UserDifficultySettings.h"
#include "app/model/definitions/DifficultyDefinition.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/model/definitions/LocaleDefinition.h"
#include "engine/data/Json.h"
#include "engine/data/SerializationException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace test_records {

using namespace ruv;
using namespace velmoria::model;
using namespace velmoria::model::definitions;
using ruv::utils::reflect::Any;

namespace {

// GoogleTest builds a new fixture object for each test, so the Json settings made in SetUp start
// afresh and one test cannot leave changed settings behind for the next.
class Records : public ::testing::Test {
protected:
    // SetUp runs before each test of the fixture, so registerModelClasses is called many times in
    // one process and has to tolerate being repeated.
    void SetUp() override {
        registerModelClasses();
        // The expected bodies quote every member name and every text, so the output form has to be
        // fixed before anything is compared byte for byte.
        json.setOutputType(data::JsonWriter::OutputType::json);
        // Reading relies on this: one answer below carries a "colour" member next to the user's
        // own members and must still give a record.
        json.setIgnoreUnknownFields(true);
    }
    // The record arrives wrapped in Any, which lets one table hold users, pauses, screens and
    // photos side by side. The text is turned into UTF-8 so that it compares as plain bytes with
    // the expected literals.
    std::string write(const Any& record) { return json.toJson(record).toUtf8(); }
    // The class to build comes from T and not from the text, since the bodies carry no type name.
    template <class T>
    Ref<T> read(const std::string& text) {
        return json.fromJsonObject<T>(String::fromUtf8(text));
    }
    data::Json json;
};

// The last three values are the deleted, help and intro flags, in that order. The signature is a
// null text, not an empty one, and passing nullopt as the id gives a user that was never saved.
Ref<User> eva(std::optional<int64_t> id = 5) {
    return make<User>(id, String(u"Eva"), 0, &GenderDefinition::FEMALE, String(u"3"), String(), false, false, false);
}

// Everything the caller does not choose is passed as absent or null, except the locale. What such
// a game then holds in those places was put there by the constructor, and several tests below
// depend on that.
Ref<Game> fullGame(int64_t id, Ref<User> user, int32_t difficulty, int32_t number) {
    return make<Game>(id, std::move(user), difficulty, number, std::nullopt, std::nullopt, std::nullopt,
                      Game::DEFAULT_GAME_LOCALE, String(), std::nullopt, String(), std::nullopt, std::nullopt,
                      std::nullopt, String(), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

// Built from the empty form, so unlike fullGame the result has no pause list and no score list
// until a test sets them.
Ref<Game> timedGame(std::optional<int64_t> start, std::optional<int64_t> end) {
    auto g = make<Game>();
    g->setStartTime(start);
    g->setEndTime(end);
    return g;
}

}  // namespace

// A member is written when its value differs from the one in an empty record of the same class. A
// pause with id 0 therefore loses its "id", and a visit at time 0 loses its "time". Member order
// is part of the expectation too, because whole bodies are compared.
TEST_F(Records, EachRecordWritesItsExactBody) {
    // The end time is omitted, so it is absent rather than 0 and "endTime" does not appear in the
    // body.
    auto pause = make<GamePause>(3, int64_t(1000));
    auto photo = make<utils::ByteArray>();
    // Both ends of the signed byte range, with -1 and 0 between them. If the bytes were written as
    // unsigned, -128 would come out as 128 and -1 as 255.
    for (int8_t b : {int8_t(-128), int8_t(-1), int8_t(0), int8_t(127)}) photo->add(b);

    struct Case {
        const char* what;
        Any record;
        std::string body;
    } cases[] = {
        {"nine-value user: false flags, age 0, no uuid left out", Any(eva()),
         R"({"id":5,"name":"Eva","avatar":"3","gender":"FEMALE"})"},
        {"a user without id, name or gender",
         Any(make<User>(std::nullopt, String(), 0, nullptr, String(), String(u"[]"), false, false, false)),
         R"({"signature":"[]"})"},
        {"a fresh user is an empty object", Any(make<User>()), "{}"},
        {"pause still running", Any(pause), R"({"id":3,"startTime":1000})"},
        {"pause of id 0 with both times", Any(make<GamePause>(0, int64_t(5), int64_t(9))),
         R"({"startTime":5,"endTime":9})"},
        {"score", Any(make<GameScore>(u"score_total", u"3")), R"({"key":"score_total","value":"3"})"},
        {"score with quotes escaped", Any(make<GameScore>(u"k\"", u"a\\b")), R"({"key":"k\"","value":"a\\b"})"},
        {"screen visit at time 0", Any(make<Screen>(0, 7, String(u"OfficeScreen"), 0)),
         R"({"userId":7,"screenName":"OfficeScreen"})"},
        {"difficulty setting: constructor order differs from member order",
         Any(make<UserDifficultySettings>(9, 4, 2)), R"({"gameNumber":4,"gameDifficulty":2,"userId":9})"},
        {"photo without sync time: signed bytes", Any(make<CustomAvatarDataPacket>(photo, std::nullopt)),
         R"({"avatarData":[-128,-1,0,127]})"},
        {"sync time only, a 64-bit number", Any(make<CustomAvatarDataPacket>(nullptr, int64_t(1614953229123))),
         R"({"syncAt":1614953229123})"},
        {"empty photo differs from none", Any(make<CustomAvatarDataPacket>(make<utils::ByteArray>(), std::nullopt)),
         R"({"avatarData":[]})"},
    };
    // The rows are checked with EXPECT, so one wrong body does not hide the others, and the
    // description tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(write(c.record), c.body) << c.what;
}

TEST_F(Records, FullGameWritesDefaultsAndEmptyLists) {
    // The constructor fills in -1 and "UNKNOWN", which differ from the empty form's values, so
    // they are written although the caller gave nothing. The rank system version and the score
    // resolver version stay absent and are missing from the body.
    auto g = fullGame(11, eva(), 2, 4);
    EXPECT_EQ(write(Any(g)),
              R"({"id":11,"user":{"id":5,"name":"Eva","avatar":"3","gender":"FEMALE"},"gameDifficulty":2,)"
              R"("gameNumber":4,"gameLocale":-1,"applicationVersionName":"UNKNOWN","applicationVersionCode":-1,)"
              R"("modelVersionName":"UNKNOWN","modelVersionCode":-1,"buildType":-1,"platform":-1,"userRank":-1,)"
              R"("userAge":-1,"gameScoreMap":[],"gamePauses":[]})");

    // Here the optional places are filled, so their position in the constructor can be followed:
    // the last four numbers 3, 1, 4 and 9 are the rank system version, the score resolver version,
    // the user's rank and the user's age. The user is null and leaves no "user" member.
    auto played = make<Game>(12, nullptr, 1, 9, int64_t(-5), int64_t(1614953229000), int64_t(1614953289000), 2,
                             String(u"3.4.1"), 341, String(u"13"), 13, 1, 2, String(u"SN1"), 3, 1, 4, 9);
    // Adding without setting a list first works because the full constructor creates both lists. A
    // game from the empty form has null lists, and the same call on it would have no list to add
    // to.
    played->getGameScoreMap()->add(make<GameScore>(u"score_rounds", u"11"));
    played->getGamePauses()->add(make<GamePause>(1, int64_t(1614953230000), int64_t(1614953231000)));
    EXPECT_EQ(write(Any(played)),
              R"({"id":12,"gameDifficulty":1,"gameNumber":9,"gameLocale":2,"randomSeed":-5,)"
              R"("startTime":1614953229000,"endTime":1614953289000,"applicationVersionName":"3.4.1",)"
              R"("applicationVersionCode":341,"modelVersionName":"13","modelVersionCode":13,)"
              R"("rankSystemVersionCode":3,"gameScoreResolverVersion":1,"buildType":1,"platform":2,)"
              R"("hwSerialNumber":"SN1","userRank":4,"userAge":9,"gameScoreMap":[{"key":"score_rounds","value":"11"}],)"
              R"("gamePauses":[{"id":1,"startTime":1614953230000,"endTime":1614953231000}]})");
}

TEST_F(Records, UploadedUserCarriesItsListsWithoutTypeNames) {
    // All three flags are true so that they show up in the body; a false flag equals the empty
    // form and would be left out.
    auto u = make<User>(std::optional<int64_t>(2), String(u"Tom"), 8, &GenderDefinition::MALE, String(u"999"),
                        String(u"[[]]"), true, true, true);
    // The uuid and the three lists are not constructor values. They are set afterwards, and a list
    // left unset would be absent from the body.
    u->setUuid(u"0a1b2c3d-0000-4000-8000-00000000abcd");
    u->setGames(make<User::GameList>());
    // The nested user shares id 2 with the outer one but is a separate record named Eva. The body
    // must show the game's own user, not a copy of Tom.
    u->getGames()->add(fullGame(1, eva(2), 1, 13));
    u->setScreens(make<User::ScreenList>());
    u->getScreens()->add(make<Screen>(4, 2, String(u"Map"), 99));
    // Set but left empty on purpose: it must be written as [] and come back as a list, which is
    // different from a list that was never set.
    u->setDifficultySettings(make<User::DifficultySettingsList>());
    std::string body = write(Any(u));
    EXPECT_EQ(body,
              R"({"id":2,"signature":"[[]]","age":8,"name":"Tom","avatar":"999","gender":"MALE","deleted":true,)"
              R"("help":true,"intro":true,"uuid":"0a1b2c3d-0000-4000-8000-00000000abcd","games":[{"id":1,)"
              R"("user":{"id":2,"name":"Eva","avatar":"3","gender":"FEMALE"},"gameDifficulty":1,"gameNumber":13,)"
              R"("gameLocale":-1,"applicationVersionName":"UNKNOWN","applicationVersionCode":-1,)"
              R"("modelVersionName":"UNKNOWN","modelVersionCode":-1,"buildType":-1,"platform":-1,"userRank":-1,)"
              R"("userAge":-1,"gameScoreMap":[],"gamePauses":[]}],"screens":[{"id":4,"userId":2,"screenName":"Map",)"
              R"("time":99}],"difficultySettings":[]})");

    // Read back and written again: the same bytes, and the same typed values.
    Ref<User> back = read<User>(body);
    // Writing the reread user catches values lost or changed on the way in, provided they reach
    // the body. The checks after it look at the typed values directly.
    EXPECT_EQ(write(Any(back)), body);
    // Compared by address: the name "MALE" has to resolve to the one shared table row, not to an
    // equal copy.
    EXPECT_EQ(back->getGender(), &GenderDefinition::MALE);
    EXPECT_TRUE(back->isDeleted() && back->isHelp() && back->isIntro());
    // ASSERT stops the test here, since the lines below take element 0 and would otherwise reach
    // into a missing or empty list.
    ASSERT_TRUE(back->getGames() && back->getGames()->size == 1);
    const Ref<Game>& g = back->getGames()->get(0);
    ASSERT_TRUE(g->getUser());
    EXPECT_EQ(g->getUser()->getName(), u"Eva");
    // The -1 has to come from the text. The empty form starts with locale 0, so a skipped member
    // would show as 0.
    EXPECT_EQ(g->getGameLocale(), -1);
    EXPECT_EQ(g->getGameScoreMap()->size, 0);
    EXPECT_EQ(back->getScreens()->get(0)->getTime(), 99);
    EXPECT_EQ(back->getDifficultySettings()->size, 0) << "an empty list stays a list";
}

// Reading creates the empty form first and then overwrites the members found in the text, so
// whatever is missing keeps its empty value: false for a flag, null for a text, absent for an
// optional, no list at all.
TEST_F(Records, ReadingAnswersStartsFromTheEmptyForm) {
    // The members are not in the order the writer uses, so reading must go by name and not by
    // position.
    Ref<User> u = read<User>(R"({"id":1614953229000123,"name":"Ana","gender":"FEMALE","colour":"red","age":7})");
    ASSERT_TRUE(u);
    // The number is far beyond 32 bits but below 2^53, so this catches a cut to int or float,
    // though not a detour through double.
    EXPECT_EQ(u->getId(), 1614953229000123) << "64-bit ids survive";
    EXPECT_FALSE(u->isDeleted()) << "a missing member keeps the empty form's value";
    EXPECT_EQ(u->getGender(), &GenderDefinition::FEMALE);
    EXPECT_EQ(u->getAge(), 7);
    EXPECT_TRUE(u->getUuid().isNull());
    EXPECT_FALSE(u->getGames()) << "absent lists stay absent";

    Ref<CustomAvatarDataPacket> p = read<CustomAvatarDataPacket>(R"({"avatarData":[-128,127,5],"syncAt":12})");
    ASSERT_TRUE(p->hasAvatarData());
    EXPECT_EQ(p->getAvatarData()->size, 3);
    EXPECT_EQ(p->getAvatarData()->get(0), -128);
    EXPECT_EQ(p->getSyncAt(), 12);
    // An empty object still gives a packet, one whose sync time is absent instead of 0.
    EXPECT_FALSE(read<CustomAvatarDataPacket>("{}")->hasSyncAt());

    // Presence is what counts for the start time: the 0 in the text makes the game started, while
    // a missing member would leave it not started.
    Ref<Game> g = read<Game>(R"({"id":3,"gameScoreMap":[{"key":"a","value":"1"}],"startTime":0})");
    EXPECT_TRUE(g->isStarted()) << "a present time of 0 is a time";
    EXPECT_EQ(g->getGameScore(u"a", u"0"), u"1");
    EXPECT_FALSE(g->getGamePauses());

    // The untyped call is used here because its result is an Any that can be asked whether it is
    // null.
    EXPECT_TRUE(json.fromJson(&Class::of<User>(), u"null").isNull()) << "a null body is no record";
    // Text cut off in the middle of a member must raise the serialization error and not return a
    // half-filled user.
    EXPECT_THROW(json.fromJson(&Class::of<User>(), u"{\"id\":"), data::SerializationException);
    // The kind of exception is left open here, in contrast to the cut-off text above; what matters
    // is that an unknown name does not quietly become a null gender.
    EXPECT_ANY_THROW(read<User>(R"({"gender":"OTHER"})")) << "no such gender row";
}

// The duration of play is end minus start, less the pauses that have both times. Without a pause
// list nothing is taken off: 100,000 - 10,000 = 90,000.
TEST_F(Records, GameDerivedValues) {
    auto g = timedGame(int64_t(10'000), int64_t(100'000));
    EXPECT_EQ(g->getPausesDuration(), 0) << "no pause list";
    EXPECT_EQ(g->getGameDuration(), 90'000);
    g->setGamePauses(make<GamePauseList>());
    g->getGamePauses()->add(make<GamePause>(1, int64_t(20'000), int64_t(25'000)));
    // A pause lacking its start has no length and must count as 0. Treating the missing start as 0
    // would take off 40,000 ms.
    g->getGamePauses()->add(make<GamePause>(2, std::nullopt, int64_t(40'000)));
    g->getGamePauses()->add(make<GamePause>(3, int64_t(50'000)));  // the last pause never ended
    // Only the first of the three pauses has both ends: 25,000 - 20,000 = 5,000. The duration
    // below therefore drops from 90,000 to 85,000.
    EXPECT_EQ(g->getPausesDuration(), 5'000);
    EXPECT_EQ(g->getGameDuration(), 85'000);
    EXPECT_EQ(g->getGameStartTime(), 10'000);
    EXPECT_TRUE(g->isStarted() && g->isFinished());

    auto open = timedGame(int64_t(5), std::nullopt);
    EXPECT_FALSE(open->isFinished());
    // With no end time the duration is absent, which callers can tell apart from a game that
    // lasted 0 ms.
    EXPECT_FALSE(open->getGameDuration());
    // A missing start time reads as 0 through this getter, whereas a missing random seed throws.
    // Code reading the seed must know that the game has one.
    EXPECT_EQ(make<Game>()->getGameStartTime(), 0);
    EXPECT_THROW(make<Game>()->getRandomSeed(), NullPointerError);

    auto scored = make<Game>();
    EXPECT_FALSE(scored->getGameScore(u"a")) << "no score list";
    // The form with a default returns that default when the list itself is missing, so callers
    // need not check for a list first.
    EXPECT_EQ(scored->getGameScore(u"a", u"0"), u"0");
    scored->setGameScoreMap(make<GameScoreList>());
    scored->getGameScoreMap()->add(make<GameScore>(u"a", u"1"));
    scored->getGameScoreMap()->add(make<GameScore>(u"a", u"2"));
    // The entry exists but its value is null, so the lookup has to test the value as well as the
    // key.
    scored->getGameScoreMap()->add(make<GameScore>(u"b", String()));
    EXPECT_EQ(scored->getGameScoreValue(u"a"), u"1") << "the first of two in list order";
    EXPECT_TRUE(scored->getGameScoreValue(u"c").isNull());
    EXPECT_EQ(scored->getGameScore(u"b", u"0"), u"0") << "an entry without value gives the default";
    EXPECT_EQ(scored->getGameScore(u"A", u"x"), u"x") << "keys compare exactly";
}

// The expected texts depend on the process-wide TZ variable, which is changed for each row and put
// back at the end. The checks use EXPECT throughout, because an ASSERT would return early and
// leave the last zone in force for later tests.
TEST_F(Records, StartDateInTheDeviceTimeZone) {
    const char* old = std::getenv("TZ");
    // The text is copied at once because the later setenv calls may invalidate the pointer from
    // getenv. Afterwards the pointer serves only to tell whether TZ was set at all.
    std::string saved = old ? old : "";
    // The first two rows show the same wall time from instants 3,600,000 ms apart, since Prague is
    // one hour ahead of UTC in March. The last start is 1 ms before the Prague midnight of the row
    // above it, yet UTC reads 22:59:59: the zone moves the date and the milliseconds are dropped,
    // not rounded up.
    struct Case {
        const char* zone;
        int64_t start;
        const char16_t* withTime;
        const char16_t* dateOnly;
    } cases[] = {
        {"UTC", 1614953229000, u"5.3.2021 14:07:09", u"5.3.2021"},
        {"Europe/Prague", 1614949629000, u"5.3.2021 14:07:09", u"5.3.2021"},
        {"Europe/Prague", 1609455600000, u"1.1.2021 00:00:00", u"1.1.2021"},  // local midnight
        {"UTC", 1609455599999, u"31.12.2020 22:59:59", u"31.12.2020"},
    };
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        // Changing the variable alone need not reach the C library's cached zone; tzset makes it
        // read TZ again.
        tzset();
        auto g = timedGame(c.start, std::nullopt);
        EXPECT_EQ(g->getGameStartDate(true), c.withTime) << c.zone << " " << c.start;
        EXPECT_EQ(g->getGameStartDate(false), c.dateOnly) << c.zone << " " << c.start;
    }
    EXPECT_EQ(make<Game>()->getGameStartDate(false), u"");
    // For a game that never started, the form with time is pinned only to being non-null, while
    // the date-only form must be an empty text.
    EXPECT_FALSE(make<Game>()->getGameStartDate(true).isNull());
    // If TZ was unset before, it has to be removed again: an empty TZ is a setting of its own and
    // need not mean the system's default zone.
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// Absent numbers and null texts must print as "null" instead of failing, because records are
// logged in half-filled states too.
TEST_F(Records, LogTexts) {
    auto u = make<User>(std::optional<int64_t>(5), String(u"Eva"), 8, &GenderDefinition::MALE, String(u"3"), String(),
                        true, false, true);
    EXPECT_EQ(u->toString(), u"USER[id: 5, name: Eva, age: 8, gen: MALE, del: true, help: false, intro: true]");
    EXPECT_EQ(make<User>()->toString(),
              u"USER[id: null, name: null, age: 0, gen: null, del: false, help: false, intro: false]");

    // The user appears in the log by name alone, and the missing end time prints as null. Each
    // score adds its key and value to the bracketed tail, with "null" for an entry without a
    // value.
    auto g = make<Game>(7, u, 2, 4, int64_t(42), int64_t(100), std::nullopt, 1, String(), std::nullopt, String(),
                        std::nullopt, std::nullopt, std::nullopt, String(), std::nullopt, 2, std::nullopt,
                        std::nullopt);
    g->getGameScoreMap()->add(make<GameScore>(u"round_count", u"9"));
    g->getGameScoreMap()->add(make<GameScore>(u"x", String()));
    EXPECT_EQ(g->toString(), u"GAME[id: 7, user: Eva, difficulty: 2, game: 4, locale: 1, random: 42, start: 100, "
                             u"end: null] SCORE: [ round_count : 9 x : null]");
    EXPECT_EQ(make<Game>()->toString(), u"GAME[id: 0, user: unknown, difficulty: 0, game: 0, locale: 0, random: null, "
                                        u"start: null, end: null] SCORE: []")
        << "a game without a score list logs an empty one";

    EXPECT_EQ(make<GamePause>(1, int64_t(2))->toString(), u"GAME PAUSE[id: 1, start: 2, end: null]");
    EXPECT_EQ(make<GameScore>(u"k", u"v")->toString(), u"key: k, value: v");
    // The visit's own id, 1 here, is not part of its text; the 2 is the user's id and the 3 the
    // time.
    EXPECT_EQ(make<Screen>(1, 2, String(u"Office"), 3)->toString(), u"SCREEN[User ID: 2 Screen name: Office Time: 3]");
}

TEST_F(Records, UsersAreEqualByIdOnly) {
    auto a = eva(5);
    // Every value except the id differs from the first user, so a comparison that looked at
    // anything else would fail here.
    auto b = make<User>(std::optional<int64_t>(5), String(u"Other"), 9, nullptr, String(), String(), true, true, true);
    EXPECT_TRUE(a->equals(b.get()));
    // Equal users must have equal hashes, or hashed collections would fail to find one by the
    // other.
    EXPECT_EQ(a->hashCode(), b->hashCode());
    EXPECT_FALSE(a->equals(eva(6).get()));
    EXPECT_FALSE(a->equals(make<GameScore>().get()));
    EXPECT_FALSE(a->equals(nullptr));
    // Without an id, equality falls back to being the same object. Two missing ids must not count
    // as a match, or all unsaved users would be taken for one.
    auto noId = eva(std::nullopt);
    EXPECT_TRUE(noId->equals(noId.get()));
    EXPECT_FALSE(noId->equals(eva(std::nullopt).get())) << "unsaved users are distinct";
    // Both directions are checked, so that equality stays symmetric when just one side has an id.
    EXPECT_FALSE(noId->equals(a.get()));
    EXPECT_FALSE(a->equals(noId.get()));
}

// These are the same substitutes that the body of a full game shows, read here through the
// getters.
TEST_F(Records, FullConstructorDefaults) {
    auto g = fullGame(1, nullptr, 1, 1);
    EXPECT_EQ(g->getApplicationVersionName(), u"UNKNOWN");
    EXPECT_EQ(g->getModelVersionName(), u"UNKNOWN");
    EXPECT_EQ(g->getApplicationVersionCode(), Game::DEFAULT_APPLICATION_VERSION_CODE);
    EXPECT_EQ(g->getModelVersionCode(), Game::DEFAULT_MODE_VERSION_CODE);
    EXPECT_EQ(g->getBuildType(), -1);
    EXPECT_EQ(g->getPlatform(), -1);
    EXPECT_EQ(g->getUserRank(), -1);
    EXPECT_EQ(g->getUserAge(), -1);
    EXPECT_FALSE(g->getRankSystemVersionCode()) << "stored unchanged, even absent";
    EXPECT_FALSE(g->getGameScoreResolverVersion());
    EXPECT_TRUE(g->getHwSerialNumber().isNull());
    EXPECT_TRUE(g->getGameScoreMap() && g->getGamePauses());
    // The empty form skips the substitutes: its version code is 0, not the constructor's default.
    // That difference is what makes the defaults of a full game appear in its body.
    auto fresh = make<Game>();
    EXPECT_FALSE(fresh->getGameScoreMap()) << "the empty form has no lists";
    EXPECT_EQ(fresh->getApplicationVersionCode(), 0);
}

// --- Numbered tables ---

TEST(DefinitionTables, RowsByNumberAndByName) {
    // The pointer is to the common base, so rows from several tables can be checked in one loop
    // through the same number and name calls.
    struct Row {
        const INumberedDefinition* row;
        int32_t number;
        const char16_t* name;
    } rows[] = {
        {&DifficultyDefinition::TUTORIAL, 0, u"TUTORIAL"}, {&DifficultyDefinition::BONUS, 4, u"BONUS"},
        {&GenderDefinition::FEMALE, 0, u"FEMALE"},         {&GenderDefinition::MALE, 1, u"MALE"},
        {&LocaleDefinition::cs_CZ, 1, u"cs_CZ"},           {&LocaleDefinition::de_DE, 3, u"de_DE"},
        {&GameResultDefinition::THREE_STAR, 3, u"THREE_STAR"}, {&GameDefinition::ROBBERY, 1, u"ROBBERY"},
        {&GameDefinition::NIGHT_WATCH, 4, u"NIGHT_WATCH"}, {&GameDefinition::ATTENTION_GAME, 13, u"ATTENTION_GAME"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.row->number(), r.number) << String(r.name).toUtf8();
        EXPECT_EQ(r.row->name(), r.name);
    }
    // Lookups by number: the row, or none.
    EXPECT_EQ(DifficultyDefinition::getDifficultyDefinitionForDifficultyNumber(3), &DifficultyDefinition::HARD);
    // The highest row is BONUS with number 4, so 5 is the first number past the table. It gives a
    // null pointer and not an exception, and callers have to check for it.
    EXPECT_EQ(DifficultyDefinition::getDifficultyDefinitionForDifficultyNumber(5), nullptr);
    EXPECT_EQ(GenderDefinition::getGenderDefinitionForGenderNumber(1), &GenderDefinition::MALE);
    EXPECT_EQ(GenderDefinition::getGenderDefinitionForGenderNumber(2), nullptr);
    EXPECT_EQ(LocaleDefinition::getLocaleDefinitionForLocaleNumber(1), &LocaleDefinition::cs_CZ);
    EXPECT_EQ(LocaleDefinition::getLocaleDefinitionForLocaleNumber(-1), nullptr) << "games stored before locales";
    EXPECT_EQ(GameDefinition::getGameDefinitionForId(13), &GameDefinition::ATTENTION_GAME);
    // Game ids start at 1, unlike the difficulty and gender tables, which have a row 0. Here 0 and
    // 14 are the numbers just outside the range.
    EXPECT_EQ(GameDefinition::getGameDefinitionForId(0), nullptr);
    EXPECT_EQ(GameDefinition::getGameDefinitionForId(14), nullptr);
    // Looking each row up by its own number must lead back to that very row. Two games sharing a
    // number would fail here, since the lookup can return just one of them.
    for (const GameDefinition* g : GameDefinition::values())
        EXPECT_EQ(GameDefinition::getGameDefinitionForId(g->number()), g);
    EXPECT_EQ(GameDefinition::values().size(), 13u);
    EXPECT_EQ(GameDefinition::values()[8], &GameDefinition::PROTOCOL) << "declaration order";

    // By name: exact, else ArgumentError.
    EXPECT_EQ(GenderDefinition::valueOf(u"FEMALE"), &GenderDefinition::FEMALE);
    EXPECT_EQ(LocaleDefinition::valueOf(u"sk_SK"), &LocaleDefinition::sk_SK);
    EXPECT_EQ(GameDifficulty::valueOf(u"BONUS"), &GameDifficulty::BONUS);
    // Names compare with case, and an unknown name throws, whereas an unknown number gives null.
    // The two kinds of lookup need different handling in callers.
    EXPECT_THROW(GenderDefinition::valueOf(u"female"), ArgumentError);
    EXPECT_THROW(GameDefinition::valueOf(u"CHESS"), ArgumentError);

    EXPECT_EQ(GameResultDefinition::THREE_STAR.getCupsCount(), 3);
    EXPECT_EQ(GameResultDefinition::values().size(), 4u);
}

TEST(DefinitionTables, GameDifficulties) {
    EXPECT_EQ(GameDifficulty::getGameDifficultyForDifficultyNumber(0), &GameDifficulty::TUTORIAL);
    EXPECT_EQ(GameDifficulty::getGameDifficultyForDifficultyNumber(4), &GameDifficulty::BONUS);
    EXPECT_EQ(GameDifficulty::getGameDifficultyForDifficultyNumber(5), nullptr);
    EXPECT_EQ(GameDifficulty::getGameDifficultyForDifficultyNumber(-1), nullptr);
    auto visible = GameDifficulty::getVisibleGameDifficultyList();
    // The tutorial is missing from the list, and the order runs from EASY to BONUS. Comparing the
    // whole vector pins both the members and their order.
    EXPECT_EQ(visible, (std::vector<const GameDifficulty*>{&GameDifficulty::EASY, &GameDifficulty::MEDIUM,
                                                           &GameDifficulty::HARD, &GameDifficulty::BONUS}));
    visible.clear();
    EXPECT_EQ(GameDifficulty::getVisibleGameDifficultyList().size(), 4u) << "a separate list each call";
    // The tutorial is the special row: its multiplier is 0, it has no score and it is not visible.
    EXPECT_EQ(GameDifficulty::TUTORIAL.getExperiencePointsMultiplier(), 0);
    EXPECT_EQ(GameDifficulty::BONUS.getExperiencePointsMultiplier(), 4);
    EXPECT_FALSE(GameDifficulty::TUTORIAL.hasScore());
    EXPECT_FALSE(GameDifficulty::TUTORIAL.isVisible());
    EXPECT_TRUE(GameDifficulty::HARD.hasScore());
    EXPECT_EQ(GameDifficulty::MEDIUM.getDescriptionResourceKey(), u"gamedifficulty_medium");
    // The two tables are linked row to row, by address, so a difficulty leads to its shared
    // definition and not to a copy.
    EXPECT_EQ(GameDifficulty::HARD.getDifficultyDefinition(), &DifficultyDefinition::HARD);
    EXPECT_EQ(GameDifficulty::DEFAULT_DIFFICULTY, &GameDifficulty::EASY);
    EXPECT_EQ(GameDifficulty::BONUS_DIFFICULTY_UNLOCK_THRESHOLD, 10);
    // The third argument of fullGame is the difficulty and the fourth the game number, so the 3
    // selects HARD. A stored difficulty of 9 matches no row and gives null, as the lookup by
    // number does.
    EXPECT_EQ(GameDifficulty::getByGame(*fullGame(1, nullptr, 3, 1)), &GameDifficulty::HARD);
    EXPECT_EQ(GameDifficulty::getByGame(*fullGame(1, nullptr, 9, 1)), nullptr);
}

}  // namespace test_records
