// The protocol game screen hosted headless: registered under its row of the table of
// games, loaded at EASY in Czech with a click map on the loader thread's hand-off, the
// check's colour steps and their timing, the next-round button at "finish control
// event", the scores of three rounds and the result dialog; and loaded from the pack at
// every difficulty.
#include "tests/protocol/ProtocolGameSupport.h"

namespace velmoria::games::protocol::test {
namespace {

// Drives the whole game screen without a display through a fixture that supplies the host, the
// recorded steps and helpers to place objects and tap the button. Each play test starts a game,
// moves time on by frames, and reads the result from the placement, the game state and the stored
// scores. One button serves two purposes: it starts the check once every object is in the room,
// and after the check it opens the next round. Waiting for a named step therefore has to come
// before the tap that depends on it.
TEST(ProtocolGameScreen, RegisteredUnderItsRowOfTheTable) {
    registerClasses();
    EXPECT_NE(framework::GameDefinition::PROTOCOL.getScreenClass(), nullptr);
    using R = framework::AbstractVelmoriaGame::GameResult;
    EXPECT_EQ(String(ProtocolGame::getResultTextMappingForGameResult(&R::THREE_STAR)->textKey),
              String(u"game_protocol_result_3"));
    EXPECT_EQ(String(ProtocolGame::getResultTextMappingForGameResult(&R::NO_STAR)->soundName),
              String(u"common/sfx/result_0.mp3"));
}

TEST_F(ProtocolGamePlay, LoadsTheFirstRoundAtEasy) {
    auto game = start();
    ProtocolGameState* state = game->getProtocolGameState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(game->getProtocolLabel()->getText().toString(), state->getProtocolText());
    ProtocolPlacement& p = game->getPlacement();
    // Counts the given object too, so one in the room plus n - 1 cards accounts for all of them.
    const size_t n = state->getProtocolObjectTypes().size();
    ASSERT_EQ(p.getObjects().size(), n);
    EXPECT_EQ(p.getRoomGroup().getCountObjects(), 1) << "the given object";
    EXPECT_EQ(p.getCardsWidget()->getCountCards(), static_cast<int32_t>(n) - 1);
    EXPECT_FALSE(game->getRoundButton()->isEnabled());
    EXPECT_EQ(p.getClickMap().width, 66);
    EXPECT_EQ(score(*game, u"score_rounds"), 0);
    placeAll(*game);
    EXPECT_TRUE(game->getRoundButton()->isEnabled()) << "every object in the room";
}

TEST_F(ProtocolGamePlay, ThreeRoundsOfChecksToTheResult) {
    auto game = start();
    ProtocolGameState& state = *game->getProtocolGameState();
    // Objects over all rounds so far. The state's verdict counters are not reset between rounds,
    // so they are compared with this and not with n.
    int32_t sum = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        if (round > 0) {
            // The step list was cleared just before the last tap, so an event found here belongs
            // to this round.
            ASSERT_TRUE(steps->waitFor(host->harness(), u"new round event", 600));
        }
        placeAll(*game);
        // Read again in each round, after the new round event, because the set of objects belongs
        // to the round.
        const int32_t n = static_cast<int32_t>(state.getProtocolObjectTypes().size());
        sum += n;
        tapButton(*game);
        ASSERT_TRUE(game->isControlPosition());
        EXPECT_EQ(state.getCorrectPosition() + state.getMistakePosition(), sum) << "every verdict counted at the check";
        EXPECT_FALSE(game->getRoundButton()->isEnabled());
        EXPECT_GE(game->getGameScoreString(ruv::num::toString(round + 1) + u"_round_time", u"-1").toUtf8().size(), 1u);
        // The fallback "none" can never be a time, so getting anything else proves that the score
        // was written. Keys count rounds from 1.
        EXPECT_NE(game->getGameScoreString(ruv::num::toString(round + 1) + u"_round_time", u"none"), String(u"none"));
        // The first colour step 0.3 s after the check.
        GameObject* first = game->getPlacement().findObject(*state.getProtocolObjectTypes()[0]);
        // Frames run at 60 a second: 12 are 0.2 s, and the next 12 reach 0.4 s, so the two
        // readings lie on either side of the 0.3 s step.
        host->settle(12);
        // Blue tells tinted from untinted whatever the verdict, since both green and red set it to
        // 0.
        EXPECT_EQ(first->getObjectImage()->getColor().b, 1) << "not yet tinted after 0.2 s";
        host->settle(12);
        const auto& tint = first->getObjectImage()->getColor();
        EXPECT_EQ(tint.g, first->isCorrect() ? 1 : 0) << "green when correct, red otherwise";
        EXPECT_EQ(tint.r, first->isCorrect() ? 0 : 1);
        EXPECT_EQ(tint.b, 0);
        // Only the first two rounds offer the button again; the third ends without a tap.
        if (round < 2) {
            ASSERT_TRUE(steps->waitFor(host->harness(), u"finish control event", 600));
            EXPECT_TRUE(game->isButtonNextRound());
            EXPECT_TRUE(game->getRoundButton()->isEnabled());
            EXPECT_EQ(game->getObjectControlIndex(), n - 1) << "the last object is still showing";
            // The last step starts in the next frame; then every object's words carry its verdict.
            host->settle(2);
            const std::string text = game->getProtocolLabel()->getText().toString().toUtf8();
            int32_t tags = 0;
            for (const char* tag : {"[GREEN]", "[RED]"})
                for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) ++tags;
            EXPECT_GE(tags, n) << text;
            // Must come before the tap: otherwise the waits of the next round could be met by this
            // round's events.
            steps->clear();
            tapButton(*game);  // the next round at once: the last verdict already counts
            EXPECT_FALSE(game->isControlPosition());
        }
        if (round < 2) {
            EXPECT_EQ(score(*game, u"finished_rounds"), round + 1);
        }
    }
    // The third round's last colour stays 5.5 s, then the game completes by itself.
    ASSERT_TRUE(host->stepUntil([&] { return game->isGameFinished(); }, 1200));
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_EQ(score(*game, u"finished_rounds"), 3);
    EXPECT_EQ(state.getSumObjectsCount(), sum);
    // Every object got one verdict, so the total less the mistakes is the number placed correctly.
    EXPECT_EQ(score(*game, u"score_rounds"), sum - state.getMistakePosition());
    EXPECT_EQ(score(*game, u"rounds_mistake"), state.getMistakeRound());
    EXPECT_EQ(state.getPlayedRound(), 3);
}

TEST_F(ProtocolGamePlay, APauseTakesTheHandlersAndIsLeftOutOfTheRoundTime) {
    auto game = start();
    // Taken after loading, so the elapsed time below covers only play and the pause.
    const int64_t loaded = host->harness().now();
    game->pause();
    for (auto& [type, o] : game->getPlacement().getObjects()) EXPECT_EQ(o->getDragListener(), nullptr);
    host->settle(120);  // two seconds paused
    game->performScreenResumed();
    for (auto& [type, o] : game->getPlacement().getObjects())
        if (!o->isFixed()) {
            EXPECT_NE(o->getDragListener(), nullptr) << type->name().toUtf8();
        }
    host->settle(30);
    placeAll(*game);
    tapButton(*game);
    ASSERT_TRUE(game->isControlPosition());
    // The harness clock counts nanoseconds; this turns the difference into milliseconds, the unit
    // of the stored round time.
    const int64_t elapsed = (host->harness().now() - loaded) / 1000000;
    // A missing score falls back to -1, which still parses and then fails the lower bound.
    const int32_t roundTime = std::stoi(game->getGameScoreString(u"1_round_time", u"-1").toUtf8());
    EXPECT_GE(roundTime, 0);
    // 120 paused and 30 running frames make 2500 ms, plus any spent placing. The limit is then 600
    // ms, so a round time that included the pause would fail by a wide margin; 100 ms is
    // tolerance.
    EXPECT_LE(roundTime, elapsed - 2000 + 100) << "the pause is left out";
}

TEST_F(ProtocolGamePlay, TheSystemsLanguageWritesInTheLanguageTheSystemGives) {
    using L = shell::VelmoriaSettings::LocaleDefinition;
    auto settings = shell::VelmoriaSettings::getInstance();
    // Set before start(), because the round's text is already written when start() returns.
    settings->setLocale(L::SYSTEM);
    auto game = start();
    ASSERT_NE(game->getProtocolGameState(), nullptr) << "SYSTEM is no language of its own";
    EXPECT_FALSE(game->getProtocolGameState()->getProtocolText().isEmpty());
    // Difficulties are compared by address: each is a single shared constant.
    EXPECT_EQ(&game->getProtocolGameState()->getProtocolGenerator().getDifficulty(),
              &model::definitions::GameDifficulty::EASY);
}

TEST_F(ProtocolGamePlay, TheGameLoadsFromThePackAtEveryDifficulty) {
    using D = model::definitions::GameDifficulty;
    for (const D* difficulty : {&D::EASY, &D::MEDIUM, &D::HARD, &D::BONUS}) {
        SCOPED_TRACE(difficulty->name().toUtf8());
        auto game = start<ProtocolGame>(false, *difficulty);
        ProtocolGameState* state = game->getProtocolGameState();
        ASSERT_NE(state, nullptr);
        ProtocolPlacement& p = game->getPlacement();
        EXPECT_GT(p.getClickMap().width, 0);
        ASSERT_TRUE(p.getBackground()->getDrawable());
        EXPECT_EQ(p.getObjects().size(), state->getProtocolObjectTypes().size());
        for (auto& [type, o] : p.getObjects()) EXPECT_TRUE(o->getTexture()) << type->name().toUtf8();
        // Furniture is kept by room position, so floor and wall together must account for all the
        // state's pieces.
        EXPECT_EQ(p.getRoomGroup().getFurniture(RoomPosition::FLOOR).size() +
                      p.getRoomGroup().getFurniture(RoomPosition::WALL).size(),
                  state->getFurniture().size());
        EXPECT_EQ(p.getCardsWidget()->getCountCards(), static_cast<int32_t>(p.getObjects().size()) - 1);
        // The given object stands where the click map says it may.
        GameObject* given = nullptr;
        // The card count above leaves just one object outside the strip, so the loop needs no
        // break.
        for (auto& [type, o] : p.getObjects())
            if (o->isInRoom()) given = o.get();
        ASSERT_NE(given, nullptr);
        EXPECT_TRUE(given->getRoomPosition().has_value());
        EXPECT_FALSE(game->getText(assets::COMPLETE_BUTTON_TEXT).isEmpty());
        // One host serves all four difficulties, so each game is closed and given three frames
        // before the next one starts.
        host->dispose();
        host->settle(3);
    }
}

}  // namespace
}  // namespace velmoria::games::protocol::test
