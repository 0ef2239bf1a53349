// The score graph: day runs in the device's zone (daylight saving days included, GNU
// date as the reference for the day texts), point placement, the turned-over games,
// pane widths, records of unknown rules versions, animation and taps.
#include "app/framework/table/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/screens/screen/statistics/StatisticsGameScoreResolver.h"
#include "app/screens/screen/statistics/views/GraphPane.h"
#include "app/shell/VelmoriaBeacon.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/ui/Image.h"
#include "tests/content/content_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velmoria::test::content::test_score_graph {
namespace {

using framework::GameDefinition;
using model::definitions::GameDifficulty;
using ruv::Ref;
using screens::statistics::GraphPane;
using screens::statistics::GraphStyle;
using screens::statistics::StatisticsGameScoreResolver;
using GameList = StatisticsGameScoreResolver::GameList;

// The same name goes to ZoneScope and to gnuDate, so the code under test and its reference work in
// one zone.
constexpr const char* PRAGUE = "Europe/Prague";
constexpr int32_t TRAIL = 11;       // score: "correct_pos"
constexpr int32_t DARK_HOUSE = 6;   // score: "errors_count", turned over
const char16_t* const TRAIL_KEY = u"correct_pos";
const char16_t* const DARK_KEY = u"errors_count";

// Finished games of one kind, all of rules version 1, with ids counting up from 1 in list order.
// Starts are in seconds. Difficulty 1 is EASY, so callers that leave it out fill the easy chart.
GameList trailGames(const std::vector<std::pair<int64_t, int>>& startsAndScores, int32_t difficulty = 1) {
    GameList games;
    int64_t id = 1;
    for (auto [start, score] : startsAndScores)
        games.push_back(finishedGame(TRAIL, difficulty, start, TRAIL_KEY, std::to_string(score), 1, id++));
    return games;
}

// A run is a stretch of neighbouring games on one local day. The list is not sorted or merged, so
// a day that returns after another one starts a new run.
struct DayCase {
    const char* name;
    std::vector<std::pair<int64_t, int>> games;  // UTC epoch seconds, score
    // One mean per run, in run order. For 27.10. the scores 1, 2, 3 and 6 give 12 / 4 = 3.
    std::vector<float> means;
    // As long as means. In the 25-hour case {0, 1, 5} says that game 0 is alone, games 1 to 4
    // share a day and game 5 starts the next.
    std::vector<size_t> firstOfRun;  // index of each run's first game
};

// Local times in Prague in the comments; UTC would group several of these wrongly.
const DayCase DAY_CASES[] = {
    {"around midnight before the spring change",
     {{1711837800, 2}, {1711841400, 4}, {1711848600, 8}},  // 30.3. 23:30 CET | 31.3. 00:30 CET, 03:30 CEST
     {2.0f, 6.0f},
     {0, 1}},
    {"the 23-hour day of 2024-03-31 and the minute after it",
     {{1711841400, 1}, {1711848600, 2}, {1711922340, 3}, {1711922460, 9}},  // 31.3. 00:30, 03:30, 23:59 | 1.4. 00:01
     {2.0f, 9.0f},
     {0, 3}},
    {"the 25-hour day of 2024-10-27, 02:30 twice",
     {{1729979400, 5}, {1729980600, 1}, {1729989000, 2}, {1729992600, 3}, {1730068200, 6}, {1730071800, 7}},
     // 26.10. 23:50 CEST | 27.10. 00:10 CEST, 02:30 CEST, 02:30 CET, 23:30 CET | 28.10. 00:30 CET
     {5.0f, 3.0f, 7.0f},
     {0, 1, 5}},
    {"one game", {{1711837800, 4}}, {4.0f}, {0}},
    {"a day played again after another day is a run of its own",
     {{1711837800, 2}, {1711922460, 4}, {1711837800 + 60, 6}},
     {2.0f, 4.0f, 6.0f},
     {0, 1, 2}},
};

// Has to hold the Prague zone for the whole test: both the grouping into days and the date texts
// depend on the zone of the device.
TEST(ScoreGraphDays, RunsAndMeansFollowTheLocalCalendarAcrossDaylightSaving) {
    ZoneScope zone(PRAGUE);
    StatisticsGameScoreResolver resolver(&GameDefinition::ON_THE_TRAIL);
    for (const DayCase& c : DAY_CASES) {
        SCOPED_TRACE(c.name);
        const GameList games = trailGames(c.games);
        EXPECT_EQ(resolver.getDailyAverageScores(games), c.means);
        // The resolver is asked by run number and not by game number, and has to find the run
        // itself. Any slip in the grouping would also show up here as a wrong date.
        for (size_t run = 0; run < c.firstOfRun.size(); ++run) {
            const int64_t start = c.games[c.firstOfRun[run]].first;
            EXPECT_EQ(resolver.getDateForAverageGameScore(static_cast<int32_t>(run), games).toUtf8(),
                      gnuDate(PRAGUE, start, "+%-d.%-m.%Y"));
        }
        // The bubble's text of a single game: "d.M.yyyy HH:mm:ss" in the device zone.
        for (size_t i = 0; i < games.size(); ++i)
            EXPECT_EQ(games[i]->getGameStartDate(true).toUtf8(), gnuDate(PRAGUE, c.games[i].first, "+%-d.%-m.%Y %H:%M:%S"));
    }
}

// isNotSameDay takes milliseconds, while the day cases above are in seconds; hence the three extra
// zeros.
TEST(ScoreGraphDays, SameDayIsTheLocalCalendarDay) {
    ZoneScope zone(PRAGUE);
    // 31.3. 23:59 CEST and 1.4. 00:01 CEST are one UTC day but two local ones.
    EXPECT_TRUE(StatisticsGameScoreResolver::isNotSameDay(1711922340000, 1711922460000));
    // 27.10. 02:30 CEST and 02:30 CET: one local day of 25 hours.
    EXPECT_FALSE(StatisticsGameScoreResolver::isNotSameDay(1729989000000, 1729992600000));
    // From 00:10 CEST to 23:30 CET on 27.10. it is 24 hours and 20 minutes, yet still one day.
    // Comparing the distance with 24 hours would get this wrong.
    EXPECT_FALSE(StatisticsGameScoreResolver::isNotSameDay(1729980600000, 1730068200000));
}

TEST(ScoreGraphDays, EmptyListsAndRange) {
    StatisticsGameScoreResolver resolver(&GameDefinition::ON_THE_TRAIL);
    EXPECT_TRUE(resolver.getDailyAverageScores({}).empty());
    EXPECT_EQ(resolver.getDateForAverageGameScore(0, {}), ruv::String(u""));
    // The highest score stands last and the lowest in the middle, so looking at the ends of the
    // list is not enough. Scores below zero count as they are.
    const GameList games = trailGames({{1711837800, 3}, {1711841400, -2}, {1711848600, 11}});
    EXPECT_EQ(resolver.getMaxScore(games), 11.0f);
    EXPECT_EQ(resolver.getMinScore(games), -2.0f);
}

// A host that hands out no pictures and counts what the pane asks of it.
class CountingHost : public screens::statistics::GraphHost, public screens::statistics::GameClickListener {
public:
    // Returning null is part of the test: the pane has to place its points and tap areas without a
    // picture. The names are kept in the order asked for.
    Ref<ruv::g2d::TextureRegion> getGraphPointRegion(const ruv::String& name) override {
        pointNames.push_back(name.toUtf8());
        return nullptr;
    }
    // Colours are packed into one number, red first and alpha last, so they can be compared
    // exactly; 0x6b8e23ff is opaque.
    Ref<ruv::g2d::TextureRegion> getGraphLineRegion(const ruv::graphics::Color& color) override {
        lineColours.push_back(ruv::graphics::Color::rgba8888(color));
        return nullptr;
    }
    void position() override { ++positions; }
    void setGraphEvent() override { ++graphEvents; }
    // An average of -1 marks the tap on a single game, so a test can tell which of the two
    // callbacks ran.
    void onGameClicked(ruv::scene2d::InputEvent&, float x, float y, const Ref<model::Game>& game) override {
        clicks.push_back({x, y, game->getId(), -1, ""});
    }
    void onAverageGameClicked(ruv::scene2d::InputEvent&, float x, float y, const Ref<model::Game>& game,
                              float average, const ruv::String& date) override {
        clicks.push_back({x, y, game->getId(), average, date.toUtf8()});
    }
    struct Click {
        float x, y;
        int64_t id;
        float average;
        std::string date;
    };
    std::vector<std::string> pointNames;
    std::vector<int32_t> lineColours;
    int positions = 0, graphEvents = 0;
    std::vector<Click> clicks;
};

using Set = GraphPane::DifficultySet;

// The host is passed twice, once as the source of pictures and once as the click listener. Host
// and selected set go in by address, so the tests declare them ahead of the pane. With last left
// null no difficulty is singled out and every drawn chart moves in.
Ref<GraphPane> pane(const GameList& games, GraphStyle style, CountingHost& host, const Set& selected,
                    const GameDefinition* game = &GameDefinition::ON_THE_TRAIL,
                    const GameDifficulty* last = nullptr) {
    return ruv::make<GraphPane>(games, style, &host, game, &selected, last, &host);
}

// The pane laid out at that height, its move-in animation over.
void layOut(GraphPane& p, float height) {
    // Setting the height is what places the points. The ten steps of 0.1 add up to one second,
    // enough for the move-in to end.
    p.setHeight(height);
    for (int i = 0; i < 10; ++i) p.act(0.1f);
}

// These are the lower left corners and not the centres of the points, which are 20 wide and high.
std::vector<std::pair<float, float>> corners(const GraphPane::PointList& points) {
    std::vector<std::pair<float, float>> out;
    for (const auto& p : points) out.emplace_back(p->getX(), p->getY());
    return out;
}

// Pane widths: 75 per point of the longest list of any difficulty, at least 593.
TEST(ScoreGraphPane, WidthFollowsTheLongestListOfTheStyle) {
    CountingHost host;
    // No difficulty is switched on, and still the width follows the games: it depends on what is
    // in the list and does not jump when a chart is switched on or off.
    const Set none;
    // Difficulties are not added up: 3 easy and 11 hard games give 11 * 75 = 825. Five points
    // would need 375 and get the minimum of 593.
    struct Case {
        int easy, hard;
        GraphStyle style;
        float width;
    } cases[] = {{5, 0, GraphStyle::DAILY, 593}, {10, 0, GraphStyle::DAILY, 750}, {3, 11, GraphStyle::DAILY, 825},
                 {10, 0, GraphStyle::AVERAGE, 593}, {0, 0, GraphStyle::DAILY, 593}};
    for (const Case& c : cases) {
        GameList games;
        // A minute apart, so ten of them fall on one day and the average style has a single point,
        // far below the minimum width. The hard games are a day apart.
        for (int i = 0; i < c.easy; ++i) games.push_back(finishedGame(TRAIL, 1, 1711837800 + i * 60, TRAIL_KEY, "1"));
        for (int i = 0; i < c.hard; ++i) games.push_back(finishedGame(TRAIL, 3, 1711837800 + i * 86400, TRAIL_KEY, "1"));
        EXPECT_EQ(pane(games, c.style, host, none)->getWidth(), c.width) << c.easy << " " << c.hard;
    }
}

// Corners by the placement rule, worked by hand for a 593 x 300 pane: x from 40 to
// 593 - 20 - 40 = 533, y from 40 to 300 - 20 - 40 = 240.
TEST(ScoreGraphPane, PointsStandWhereTheRulePutsThem) {
    CountingHost host;
    // The medium chart is left out of the set, so its point list has to stay empty.
    const Set easyAndHard{&GameDifficulty::EASY, &GameDifficulty::HARD};
    GameList games = trailGames({{1711837800, 2}, {1711841400, 5}, {1711848600, 8}});
    games.push_back(finishedGame(TRAIL, 3, 1711922460, TRAIL_KEY, "5"));  // a single hard game
    auto p = pane(games, GraphStyle::DAILY, host, easyAndHard);
    layOut(*p, 300);
    using P = std::vector<std::pair<float, float>>;
    // Scores run from 2 to 8, so the 5 stands at 40 + 3 / 6 * 200 = 140. Three points split the
    // 493 between the first and last x in half: 40 + 246.5 = 286.5. The hard 5 gets the same y,
    // because both charts share one range.
    EXPECT_EQ(corners(p->getEasyPoints()), (P{{40, 40}, {286.5f, 140}, {533, 240}}));
    EXPECT_EQ(corners(p->getHardPoints()), (P{{286.5f, 140}}));  // alone: the horizontal middle
    EXPECT_TRUE(p->getMediumPoints().empty());
    // Lines between neighbours only, then points, then the tap areas on top.
    const auto& children = p->getChildren();
    // Two lines, three easy points, one hard point and four tap areas. The single hard point has
    // no neighbour and so no line.
    ASSERT_EQ(children.size, 2 + 3 + 1 + 4);
    EXPECT_EQ(p->getClickAreas().size(), 4u);
    // Later children lie on top, so the tap areas have to come last; a point or line above them
    // could catch the tap.
    EXPECT_EQ(children.get(children.size - 1).get(), p->getClickAreas().back().get());
    // Tap areas: 50 x 50 centred on their point.
    EXPECT_EQ(p->getClickAreas()[1]->getX(), 286.5f - 15);
    // The area is 30 larger than the 20 x 20 point, so it starts 15 to the left of it and 15
    // below.
    EXPECT_EQ(p->getClickAreas()[1]->getY(), 140 - 15);
    EXPECT_EQ(host.pointNames, (std::vector<std::string>{"gfx/point_olive", "gfx/point_brick_red"}));
    // One picture and one line colour are asked for per drawn chart and not per point. The hard
    // chart asks for its line colour too, although it has no line.
    EXPECT_EQ(host.lineColours, (std::vector<int32_t>{static_cast<int32_t>(0x6b8e23ffu), static_cast<int32_t>(0xb22222ffu)}));
}

TEST(ScoreGraphPane, EqualScoresStandAtMidHeightAndTurnedOverGamesPutTheLowestOnTop) {
    CountingHost host;
    const Set easy{&GameDifficulty::EASY};
    // Highest and lowest score are equal here, so the usual share (score - min) / (max - min)
    // would divide by zero. The points go to the middle between 40 and 240.
    auto flat = pane(trailGames({{1711837800, 4}, {1711841400, 4}}), GraphStyle::DAILY, host, easy);
    layOut(*flat, 300);
    EXPECT_EQ(corners(flat->getEasyPoints()), (std::vector<std::pair<float, float>>{{40, 140}, {533, 140}}));

    GameList dark;
    dark.push_back(finishedGame(DARK_HOUSE, 1, 1711837800, DARK_KEY, "1"));
    dark.push_back(finishedGame(DARK_HOUSE, 1, 1711841400, DARK_KEY, "9"));
    auto turned = pane(dark, GraphStyle::DAILY, host, easy, &GameDefinition::IN_THE_DARKNESS);
    layOut(*turned, 300);
    // With fewer errors being better, the range is turned over: the 1 stands at 240 and the 9 at
    // 40. The x positions still follow the order of play.
    EXPECT_EQ(corners(turned->getEasyPoints()), (std::vector<std::pair<float, float>>{{40, 240}, {533, 40}}));
    // Goes through all games, so a new one fails here if it is turned over without being added to
    // the four below.
    for (const GameDefinition* g : GameDefinition::values())
        EXPECT_EQ(GraphPane::isFlipOfGraphNeeded(g),
                  g == &GameDefinition::PURSUIT || g == &GameDefinition::KIDNAPPING ||
                      g == &GameDefinition::IN_THE_DARKNESS || g == &GameDefinition::MEMORY_GAME)
            << g->name().toUtf8();
}

TEST(ScoreGraphPane, TutorialGamesWidenTheRangeWithoutBeingDrawn) {
    CountingHost host;
    const Set all{&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS};
    GameList games = trailGames({{1711837800, 2}, {1711841400, 4}});
    // Difficulty 0 is in none of the four sets drawn. Its 12 still raises the top of the range.
    games.push_back(finishedGame(TRAIL, 0, 1711848600, TRAIL_KEY, "12"));  // tutorial
    auto p = pane(games, GraphStyle::DAILY, host, all);
    layOut(*p, 300);
    EXPECT_EQ(p->getMaxScore(), 12.0f);
    EXPECT_EQ(p->getMinScore(), 2.0f);
    // The range is 2 to 12, so the 4 stands at 40 + 2 / 10 * 200 = 80; with the range of the easy
    // games alone it would be at 240.
    EXPECT_EQ(corners(p->getEasyPoints()), (std::vector<std::pair<float, float>>{{40, 40}, {533, 80}}));
    EXPECT_EQ(p->getClickAreas().size(), 2u);
}

TEST(ScoreGraphPane, RecordsOfAnUnknownRulesVersionAreLeftOutAndLogged) {
    // Started before the pane is made, because the records are sorted out and logged while it is
    // being built or laid out.
    shell::VelmoriaBeacon::start(ruv::String());
    CountingHost host;
    const Set easy{&GameDifficulty::EASY};
    GameList games = trailGames({{1711837800, 2}, {1711841400, 4}});
    // Scores of 100 and -50 would stretch the range at once if either record slipped through.
    // Unlike the tutorial games, such records must not count for it. The ids 77 and 78 serve to
    // find them in the log.
    games.push_back(finishedGame(TRAIL, 1, 1711848600, TRAIL_KEY, "100", 7, 77));
    games.push_back(finishedGame(TRAIL, 1, 1711848660, TRAIL_KEY, "-50", std::nullopt, 78));
    auto p = pane(games, GraphStyle::DAILY, host, easy);
    p->setHeight(300);
    EXPECT_EQ(p->getAllGames().size(), 2u);
    EXPECT_EQ(p->getMaxScore(), 4.0f);
    EXPECT_EQ(p->getMinScore(), 2.0f);
    EXPECT_EQ(p->getEasyPoints().size(), 2u);
    // Copied before the beacon is stopped; the two checks below search this copy.
    const auto history = shell::VelmoriaBeacon::getHistory();
    auto logged = [&](const char* text) {
        return std::any_of(history.begin(), history.end(), [&](const ruv::String& l) {
            return l.toUtf8().find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(logged("game 77 of version 7"));
    EXPECT_TRUE(logged("game 78 of version none"));
    shell::VelmoriaBeacon::stop();
}

// In the average style a point stands for a run of games on one day, and a tap on it reports the
// mean and the date instead of one game's time.
TEST(ScoreGraphPane, AverageStyleDrawsADayPointAtTheMeanAndTapsReportIt) {
    ZoneScope zone(PRAGUE);
    CountingHost host;
    const Set easy{&GameDifficulty::EASY};
    // Two runs: 31.3. (2, 8) and 1.4. (5).
    auto p = pane(trailGames({{1711841400, 2}, {1711848600, 8}, {1711922460, 5}}), GraphStyle::AVERAGE, host, easy);
    layOut(*p, 300);
    // The first day gives (2 + 8) / 2 = 5 and the second has just its 5. Equal means put both
    // points at mid-height, 140, since the range comes from the values drawn and not from the
    // scores 2 to 8.
    EXPECT_EQ(p->getEasyAverageScores(), (std::vector<float>{5.0f, 5.0f}));
    EXPECT_EQ(corners(p->getEasyPoints()), (std::vector<std::pair<float, float>>{{40, 140}, {533, 140}}));
    ruv::scene2d::InputEvent event;
    for (const auto& area : p->getClickAreas())
    {
        // The listener is called directly, without sending a touch through the stage. Other kinds
        // of listener on the area fail the cast and are skipped.
        auto& listeners = area->getListeners();
        for (int32_t i = 0; i < listeners.size; ++i)
            if (auto* click = dynamic_cast<velmoria::ui::ClickListenerWithSound*>(listeners.get(i).get()))
                click->onClick(event, 0, 0);
    }
    ASSERT_EQ(host.clicks.size(), 2u);
    // The position reported is that of the point; the tap area itself starts at 533 - 15 = 518.
    EXPECT_EQ(host.clicks[1].x, 533);
    EXPECT_EQ(host.clicks[1].average, 5.0f);
    EXPECT_EQ(host.clicks[1].date, gnuDate(PRAGUE, 1711922460, "+%-d.%-m.%Y"));
    EXPECT_EQ(host.clicks[0].date, gnuDate(PRAGUE, 1711841400, "+%-d.%-m.%Y"));
}

// The height is set more than once in the life of a pane. The move-in belongs to the first time;
// later changes put the points in place directly.
TEST(ScoreGraphPane, FirstLayoutAnimatesAndAnnouncesEachChartOnceLaterResizesDoNot) {
    CountingHost host;
    const Set easyAndMedium{&GameDifficulty::EASY, &GameDifficulty::MEDIUM};
    GameList games = trailGames({{1711837800, 2}, {1711841400, 8}});
    games.push_back(finishedGame(TRAIL, 2, 1711848600, TRAIL_KEY, "5"));
    auto p = pane(games, GraphStyle::DAILY, host, easyAndMedium);
    p->setHeight(300);
    EXPECT_EQ(p->getEasyPoints()[1]->getY(), 0);  // starts at the bottom
    for (int i = 0; i < 10; ++i) p->act(0.1f);
    // One event for each of the two charts and not for each of the three points.
    EXPECT_EQ(host.graphEvents, 2);
    EXPECT_EQ(p->getEasyPoints()[1]->getY(), 240);
    p->setHeight(320);
    // The new place is there without a further act(): 320 - 20 - 40 = 260.
    EXPECT_EQ(p->getEasyPoints()[1]->getY(), 260);
    for (int i = 0; i < 10; ++i) p->act(0.1f);
    // Time passes again to show that the resize has not queued another animation.
    EXPECT_EQ(host.graphEvents, 2);
    EXPECT_GE(host.positions, 2);

    // Only the difficulty switched on last moves in.
    CountingHost second;
    auto q = pane(games, GraphStyle::DAILY, second, easyAndMedium, &GameDefinition::ON_THE_TRAIL,
                  &GameDifficulty::MEDIUM);
    q->setHeight(300);
    // The easy chart was already visible before MEDIUM was switched on, so its points stand at
    // their final place from the start.
    EXPECT_EQ(q->getEasyPoints()[1]->getY(), 240);
    for (int i = 0; i < 10; ++i) q->act(0.1f);
    // The single event comes from the medium chart, the one that moved in.
    EXPECT_EQ(second.graphEvents, 1);
}

}  // namespace
}  // namespace velmoria::test::content::test_score_graph
