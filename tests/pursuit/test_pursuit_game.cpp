// The pursuit played headlessly on the generated pack: pieces dragged onto their cells
// and turned by double taps through real stage touches, the drive, the result dialog, and
// a drag that a resize or a second finger interrupts.
#include "tests/seeds/PlaySeeds.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "games/pursuit/helper/ArithmeticsHelper.h"
#include "tests/pursuit/pursuit_test_support.h"
#include "tests/support/ErrorLines.h"

#include <array>
#include <cstdio>

namespace test_pursuit_game {

using namespace pursuit_test;

// Plays whole games through the fixture's host, which steps the frames and whose harness clock the
// tests can advance by hand. Most tests start a game, wait for the step "game ready", act on the
// grid, and wait for "victory dialog ready" before reading the result. Results are read from the
// game object and, through SQL, from the database; waitForGameScores has to come before such a
// read because scores are written on other threads. Finished games stay stored for the user, and
// the last of them decides which map the next game shows.
TEST_F(PursuitPlay, TheTableResolvesTheGame) {
    EXPECT_NE(framework::GameDefinition::PURSUIT.getScreenClass(), nullptr);
}

TEST_F(PursuitPlay, EveryDifficultyIsSolvedByTouchesAndEndsInTheResultDialog) {
    struct Case {
        const GameDifficulty* difficulty;
        int32_t columns;
    } cases[] = {{&GameDifficulty::EASY, 3}, {&GameDifficulty::MEDIUM, 4}, {&GameDifficulty::HARD, 5},
                 {&GameDifficulty::BONUS, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty->name().toUtf8());
        // Steps announced by the previous game would otherwise satisfy the waits of this one at
        // once.
        steps->clear();
        auto game = start(*c.difficulty);
        ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
        EXPECT_EQ(game->getGrid()->getNumberOfColumns(), c.columns);
        // A reference to the grid's own pieces, so the checks after the solve see their new state.
        // Only the bonus game starts with a covered piece, and solving must uncover it.
        const auto& pieces = game->getGrid()->getPiecesMap();
        EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return p->isCovered(); }),
                  c.difficulty == &GameDifficulty::BONUS ? 1 : 0);
        solve(*game);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(game->isPuzzleSolved());
        EXPECT_TRUE(game->getFinishFlag()->isVisible());
        for (const auto& p : pieces) EXPECT_TRUE(p->isPieceVisible());
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 1200));
        EXPECT_TRUE(game->isGameFinished());
        EXPECT_EQ(game->getVehicle()->getParent(), nullptr) << "the vehicle leaves after the drive";
        // The move count is stored asynchronously; without this wait the query below could read an
        // older value.
        ASSERT_TRUE(model::db::GameDAO::waitForGameScores(5000));
        const auto* result = game->getGameResult();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getStarCount(), 3);
        // MAX(id) picks the game just played, as the earlier rounds of the loop left their rows in
        // the table. The printed result ends in a newline, hence the one added to the expected
        // text.
        EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'move_count' AND game_id = (SELECT MAX(id) FROM game);"),
                  std::to_string(game->getMovesCounter()) + "\n");
        disposeDialogs();
        host->dispose();
        host->settle(3);
    }
    // Four finished games walk the map sequence from its start.
    EXPECT_EQ(cli("SELECT group_concat(value, ',') FROM (SELECT value FROM game_score WHERE key = 'last_map_index' "
                  "ORDER BY game_id);"),
              "14,2,11,10\n");
}

namespace {

// A finished pursuit game of the user whose "last_map_index" is the given text.
void storeFinishedGame(const Ref<model::User>& user, const String& lastMap) {
    auto record = model::db::GameDAO::createGame(user, GameDifficulty::EASY, model::definitions::GameDefinition::PURSUIT,
                                                 1, 0);
    model::db::GameDAO::startGame(*record);
    model::db::GameDAO::setGameScore(record, PursuitGame::SCORE_KEY_LAST_MAP, lastMap);
    // The score has to be stored before the game ends, so that the finished game already carries
    // its map index when the next one looks it up. A failed ASSERT leaves only this helper, which
    // is why the caller asks HasFatalFailure.
    ASSERT_TRUE(model::db::GameDAO::waitForGameScores(5000));
    model::db::GameDAO::endGame(*record);
}

}  // namespace

TEST_F(PursuitPlay, TheMapFollowsTheLastFinishedGameAndAnUnknownIndexStartsAgain) {
    const std::string unknown = "[error] PursuitGame: Unknown last map index, starting with the first map: ";
    struct Case {
        const char16_t* stored;
        const Maps* expected;
        std::vector<std::string> logged;
    } cases[] = {{u"14", &Maps::MAP3, {}},
                 {u"1", &Maps::MAP15, {}},
                 {u"99", &Maps::MAP15, {unknown + "99"}},
                 {u"map", &Maps::MAP15, {unknown + "map"}},
                 {u"0", &Maps::MAP14, {}}};
    // The stored index is one less than the map's number: MAP15 is stored as 14. After 14 comes
    // MAP3, and 1 (MAP2) closes the sequence, so it leads back to MAP15 without a log line. The
    // values 99 and "map" lead to MAP15 too, but as unknown indexes, each with one error line.
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.stored).toUtf8());
        storeFinishedGame(user, c.stored);
        ASSERT_FALSE(HasFatalFailure());
        auto game = start(GameDifficulty::EASY);
        EXPECT_EQ(&game->getActualMap(), c.expected);
        // An unreadable index is only logged; it must not reach the error reports or stop the game
        // from starting.
        EXPECT_TRUE(host->services().reports().empty());
        EXPECT_EQ(velmoria::test::takeErrorLines(), c.logged);
        ASSERT_TRUE(model::db::GameDAO::waitForGameScores(5000));
        // Left unfinished: the next game is decided by the stored finished one again.
        host->dispose();
        host->settle(3);
    }
    // One open game for each of the five cases; the games made by storeFinishedGame have an end
    // time and are not counted.
    EXPECT_EQ(cli("SELECT count(*) FROM game WHERE end_time IS NULL;"), "5\n");
}

TEST_F(PursuitPlay, AForcedEndSetsTheDurationOfItsStarsAndShowsTheResult) {
    auto game = start(GameDifficulty::MEDIUM);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
    game->forceGameEnd(model::definitions::GameResultDefinition::TWO_STAR);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 600));
    EXPECT_TRUE(game->isPuzzleSolved());
    EXPECT_EQ(game->getBackgroundImage()->getListeners().size, 0) << "input stops";
    const auto duration = model::db::GameDAO::getGameDuration(*game->getGame());
    ASSERT_TRUE(duration);
    // Far longer than the game was really played: the forced end replaces the played time by one
    // that fits two stars, so the stored duration and the stars agree.
    EXPECT_GE(*duration, 161000);
    EXPECT_LT(*duration, 171000);
    ASSERT_NE(game->getGameResult(), nullptr);
    EXPECT_EQ(game->getGameResult()->getStarCount(), 2);

    // The time text of the summary: only the parts that are not zero, hours mod 24.
    struct Time {
        float ms;
        const char16_t* text;
    } times[] = {{0, u""}, {61000, u"1 min 1 s"}, {3600000, u"1 h "}, {90000000, u"1 h "}, {59999, u"59 s"}};
    // 90000000 ms are 25 hours, shown as 1 because of the modulo. Hours and minutes bring their
    // own trailing space, so a lone hour reads "1 h ". Parts of a second are cut off: 59999 ms
    // gives 59 s.
    for (const Time& t : times) EXPECT_EQ(game->getOverallTimeText(t.ms), String(t.text)) << t.ms;
}

// The stars are the time the solve took in frames, whatever the real clock did meanwhile:
// a busy machine's slow frames cost no star, and frames that ran long cost what they show.
TEST_F(PursuitPlay, TheStarsFollowTheFramesTheSolveTook) {
    struct Case {
        int64_t secondsBeforeTheSolve;
        int32_t stars;
    } cases[] = {{0, 3}, {81, 2}, {161, 1}, {301, 0}};  // easy: 3 stars within 80 s, 2 within 160, 1 within 300
    // Each advance is one second beyond a limit, so the star is lost before the first touch. The
    // solve adds its own frames on top and has to stay short enough not to cross the next limit:
    // 81 s plus the solve must remain within 160.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondsBeforeTheSolve) + " s");
        steps->clear();
        auto game = start(GameDifficulty::EASY);
        ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
        // Nanoseconds in 64 bits: 301 s are 301,000,000,000, far beyond a 32-bit integer.
        host->harness().advanceClock(c.secondsBeforeTheSolve * 1'000'000'000);
        // This step takes up the jump as one long frame before the solve, so it does not fall
        // among the touches.
        host->step();
        solve(*game);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 1200));
        ASSERT_NE(game->getGameResult(), nullptr);
        EXPECT_EQ(game->getGameResult()->getStarCount(), c.stars);
        disposeDialogs();
        host->dispose();
        host->settle(3);
    }
}

TEST_F(PursuitPlay, APauseDuringTheDriveHoldsTheVehicleAndTheResultWaits) {
    auto game = start(GameDifficulty::EASY);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
    solve(*game);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game->isPuzzleSolved());
    // Into the drive: past the 1.5 s wait.
    ASSERT_TRUE(host->stepUntil(
        [&] {
            auto& vehicle = *game->getVehicle();
            // The action is tested for null before its time is read, so the order of these
            // conditions matters. A time above 1 means that the vehicle is well on its way, so a
            // failed pause would show as a change of position.
            return vehicle.isVisible() && game->getVehicleMoveAction() && game->getVehicleMoveAction()->getTime() > 1;
        },
        1200));
    game->pause();
    const float x = game->getVehicle()->getX(), y = game->getVehicle()->getY();
    host->settle(120);
    EXPECT_FALSE(game->getVehicleMoveAction()->isActing());
    EXPECT_EQ(game->getVehicle()->getX(), x);
    EXPECT_EQ(game->getVehicle()->getY(), y);
    EXPECT_FALSE(steps->has(u"victory dialog ready"));
    // Resuming must set the same move action going again, not start the drive from the beginning.
    game->performScreenResumed();
    EXPECT_TRUE(game->getVehicleMoveAction()->isActing());
    host->step();
    // One frame after the resume the vehicle may have moved only a little; a drive that caught up
    // on the 120 paused frames would jump further than this.
    EXPECT_LT(std::hypot(game->getVehicle()->getX() - x, game->getVehicle()->getY() - y), 20);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 1200));
}

TEST_F(PursuitPlay, TheSolvedPictureIsDrawnWithItsRouteAndCornersTurnedWithTheMap) {
    auto game = start(GameDifficulty::EASY);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
    solve(*game, 1);  // the map stands a quarter turn counter-clockwise
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game->isPuzzleSolved());
    ASSERT_EQ(PursuitPositionDefinition::getRotationDirection(game->getGrid()->getGridRotation()), 1);
    host->step();
    // Once the vehicle drives, it could cover the road at one of the sampled points and change the
    // colour read there.
    ASSERT_EQ(game->getVehicleMoveAction()->getTime(), 0) << "sampled while the vehicle waits at the start";
    Grid& grid = *game->getGrid();
    const float side = grid.getWidth(), angle = grid.getGridRotation();
    const ui::Point centre(0.5f, 0.5f);
    // Takes a point of the unturned picture in units of 0 to 1, turns it with the map, scales it
    // to the grid, and follows it through stage and screen to one pixel. The turn is made here
    // because the grid's local coordinates do not contain it.
    auto pixelAt = [&](const ui::Point& unit) {
        auto turned = ArithmeticsHelper::translatePositionAccordingToRotation(unit, angle, centre);
        ruv::math::Vector2 p(turned->x * side, turned->y * side);
        grid.localToStageCoordinates(p);
        game->getStage()->stageToScreenCoordinates(p);
        // Screen points to back-buffer pixels (bottom row first).
        auto* g = ruv::backend::Ruv::graphics;
        // The back buffer can have more pixels than the screen has points; at a ratio of 2, point
        // 100 is pixel 200.
        const float scaleX = static_cast<float>(g->getBackBufferWidth()) / static_cast<float>(g->getWidth());
        const float scaleY = static_cast<float>(g->getBackBufferHeight()) / static_cast<float>(g->getHeight());
        // Screen y runs down while the rows read here run up. With 100 rows, y 0 becomes row 99
        // and y 99 becomes row 0; without the -1 the top line would fall outside the buffer.
        auto px = host->harness().readPixels(static_cast<int32_t>(p.x * scaleX),
                                             g->getBackBufferHeight() - 1 - static_cast<int32_t>(p.y * scaleY), 1, 1);
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    // Red is the top byte and alpha, the lowest, is ignored. Each channel may be off by 24: for
    // 0xc03030ff red is 192, so 168 to 216 passes, which leaves room for filtering and blending.
    auto near = [](std::array<int, 3> got, uint32_t rgba) {
        const int want[] = {static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff),
                            static_cast<int>((rgba >> 8) & 0xff)};
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[static_cast<size_t>(i)] - want[i]) > 24) return false;
        return true;
    };
    // Points on the route's road, from the same spline the picture was painted with.
    RouteSpline route(PursuitPositionDefinition::getPointsWithRotation(
        game->getActualMap().getPursuitPositionDefinition(), 0));
    for (float t : {0.25f, 0.5f, 0.75f}) {
        ruv::math::Vector2 v;
        route.valueAt(v, t);
        // The route was built for rotation 0 because pixelAt adds the turn; points that were
        // already turned would be turned twice.
        const auto got = pixelAt(ui::Point(v.x, v.y));
        EXPECT_TRUE(near(got, 0x505050ffu)) << "t " << t << ": " << got[0] << "," << got[1] << "," << got[2];
    }
    // The picture's corner landmarks (town hall roof, pond, cornfield, wood), wherever the turn put them.
    struct Corner {
        float x, y;
        uint32_t colour;
    } corners[] = {{0.04f, 0.96f, 0xc03030ffu}, {0.96f, 0.96f, 0x3a7fd0ffu}, {0.04f, 0.04f, 0xe8c84affu},
                   {0.96f, 0.04f, 0x2e6b2effu}};
    // A quarter turn counter-clockwise takes (0.04, 0.96) to (0.04, 0.04), so the roof painted at
    // the top left is looked for at the bottom left.
    for (const Corner& c : corners) {
        const auto got = pixelAt(ui::Point(c.x, c.y));
        EXPECT_TRUE(near(got, c.colour)) << c.x << "," << c.y << ": " << got[0] << "," << got[1] << "," << got[2];
    }
    ASSERT_TRUE(steps->waitFor(host->harness(), u"victory dialog ready", 1200));
}

TEST_F(PursuitPlay, AMissingMapPictureFailsTheLoadInsteadOfGoingOn) {
    const std::string storage =
        loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    const std::string picture = storage + "/game/pursuit/excluded/map15.png";
    // With no finished game stored, the sequence begins at MAP15, so this is the picture that the
    // load asks for.
    ASSERT_EQ(std::rename(picture.c_str(), (picture + ".away").c_str()), 0);
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(
        *user->getId(), model::definitions::GameDefinition::PURSUIT.number(), GameDifficulty::EASY.getDifficultyNumber());
    auto game = make<PursuitGame>();
    host->show(game);
    const bool reported = host->stepUntil([&] { return !host->services().reports().empty(); }, 600);
    // The picture goes back before the first assertion, since a failed ASSERT leaves the test at
    // once and later tests would then miss the file.
    std::rename((picture + ".away").c_str(), picture.c_str());
    ASSERT_TRUE(reported);
    // The failure must come before the scene is built: there is no grid, and the game does not
    // announce itself as ready.
    EXPECT_FALSE(game->getGrid()) << "no scene is built without the picture";
    EXPECT_FALSE(steps->has(u"game ready"));
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              velmoria::test::screenNotPreparedLines("PursuitGame", game->getClass().getName().toUtf8()));
}

TEST_F(PursuitPlay, AResizeCentresTheGridAgainWithEveryPieceInItsCell) {
    auto game = start(GameDifficulty::MEDIUM);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
    Grid& grid = *game->getGrid();
    const float side = grid.getWidth(), x = grid.getX(), y = grid.getY();
    // Spoils the layout on purpose. The window size passed to resize is unchanged, so without this
    // the checks would pass even if resize did nothing.
    grid.setSize(100, 100);
    grid.scaleGrid();
    auto* g = ruv::backend::Ruv::graphics;
    game->resize(g->getWidth(), g->getHeight());
    EXPECT_FLOAT_EQ(grid.getWidth(), side);
    EXPECT_FLOAT_EQ(grid.getHeight(), side);
    EXPECT_FLOAT_EQ(grid.getX(), x);
    EXPECT_FLOAT_EQ(grid.getY(), y);
    EXPECT_FLOAT_EQ(side, std::min(game->getViewportWidth(), game->getViewportHeight()) - 2 * PursuitGame::GRID_PADDING);
    for (const auto& piece : grid.getPiecesMap()) {
        auto cell = grid.getPieceGridPositionInPixels(piece->getActualPosition());
        EXPECT_FLOAT_EQ(piece->getX(), cell->x);
        EXPECT_FLOAT_EQ(piece->getY(), cell->y);
        // Medium has 4 columns, so a cell is a quarter of the side. The origin at an eighth is the
        // middle of the piece, the point it turns about.
        EXPECT_FLOAT_EQ(piece->getWidth(), side / 4);
        EXPECT_FLOAT_EQ(piece->getOriginX(), side / 8);
    }
}

// A resize in the middle of a drag lays the grid out again; the piece under the finger
// still drops where the finger lets go (in the new layout), and a second finger on
// another piece meanwhile moves nothing.
TEST_F(PursuitPlay, AResizeOrASecondFingerDuringADragStillSwapsThePieceWhereItIsDropped) {
    auto game = start(GameDifficulty::MEDIUM);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
    PuzzlePiece* moving = pieceInCell(*game, 0);
    PuzzlePiece* other = pieceInCell(*game, 1);
    PuzzlePiece* bystander = pieceInCell(*game, 5);
    ASSERT_TRUE(moving && other && bystander);
    const auto a = cellCentre(*game, 0), b = cellCentre(*game, 1);
    down(*game, a);
    host->step();
    // Only a quarter of the way to cell 1, so the piece is in the air and still nearer its own
    // cell when the second finger and the resize arrive.
    drag(*game, ruv::math::Vector2((3 * a.x + b.x) / 4, (3 * a.y + b.y) / 4));
    // A second finger on another piece.
    const auto c = cellCentre(*game, 5);
    // The last argument is the pointer: 1 is the second finger, while calls without it belong to
    // the finger that holds the first piece.
    down(*game, c, 1);
    drag(*game, ruv::math::Vector2(c.x + 20, c.y - 20), 1);
    host->step();
    auto* g = ruv::backend::Ruv::graphics;
    game->resize(g->getWidth(), g->getHeight());
    host->step();
    up(*game, ruv::math::Vector2(c.x + 20, c.y - 20), 1);
    // Taken again after the resize, because the drop has to match the new layout and not the old
    // one.
    const auto b2 = cellCentre(*game, 1);
    drag(*game, ruv::math::Vector2((a.x + b2.x) / 2, (a.y + b2.y) / 2));
    drag(*game, b2);
    host->step();
    up(*game, b2);
    // The dropped piece and its partner still slide after the finger lifts; their positions equal
    // the cells only once that is over.
    ASSERT_TRUE(settled(*game));
    EXPECT_EQ(moving->getActualPosition(), 1) << "dropped on cell 1";
    EXPECT_EQ(other->getActualPosition(), 0) << "swapped";
    EXPECT_EQ(bystander->getActualPosition(), 5) << "the second finger moved nothing";
    Grid& grid = *game->getGrid();
    for (const auto& piece : grid.getPiecesMap()) {
        auto cell = grid.getPieceGridPositionInPixels(piece->getActualPosition());
        EXPECT_FLOAT_EQ(piece->getX(), cell->x) << piece->getId();
        EXPECT_FLOAT_EQ(piece->getY(), cell->y) << piece->getId();
    }
}

TEST_F(PursuitPlay, TurningSoundsComeOncePerEighthTurnAndNeverWithin420Ms) {
    auto game = start(GameDifficulty::EASY);
    ASSERT_TRUE(steps->waitFor(host->harness(), u"game ready", 300));
    // Moves the clock well away from the start, so the minimum gap does not swallow the first
    // sound.
    host->harness().advanceClock(1'000'000'000);
    // A steady turn through 180 degrees, 5 degrees every 50 ms.
    std::vector<int64_t> sounds;
    std::vector<int32_t> parts;
    for (int32_t angle = 0; angle <= 180; angle += 5) {
        const int64_t before = game->getLastTimeRotateSoundPlayed();
        game->pieceRotated(static_cast<float>(angle));
        // A sound is noticed by its changed time stamp, so no audio output is needed.
        if (game->getLastTimeRotateSoundPlayed() != before) {
            sounds.push_back(game->getLastTimeRotateSoundPlayed());
            parts.push_back(game->getLastCirclePart());
        }
        // At 5 degrees per 50 ms, an eighth turn takes 450 ms, just over the 420 ms gap. The 180
        // degrees hold four such steps, at 45, 90, 135 and 180, hence the limit of 4 below.
        host->harness().advanceClock(50'000'000);
    }
    ASSERT_FALSE(sounds.empty());
    for (size_t i = 1; i < sounds.size(); ++i) {
        EXPECT_GT(sounds[i] - sounds[i - 1], PursuitGame::ROTATE_SOUND_MIN_INTERVAL);
        EXPECT_GT(parts[i], parts[i - 1]) << "one sound per 45-degree step";
    }
    EXPECT_LE(sounds.size(), 4u);
    // A new touch counts steps from 0 again: the first step sounds once the gap is over.
    const auto c = cellCentre(*game, 4);
    down(*game, c);
    EXPECT_EQ(game->getLastCirclePart(), 0);
    // 500 ms clear the gap since the last sound, so only the step count can still hold the next
    // one back.
    host->harness().advanceClock(500'000'000);
    const int64_t before = game->getLastTimeRotateSoundPlayed();
    // 50 degrees lie in the first step past 0 (50 / 45 is 1 when cut). Had the touch not reset the
    // count, this step would lie below the one already reached by the long turn.
    game->pieceRotated(50);
    EXPECT_NE(game->getLastTimeRotateSoundPlayed(), before);
    EXPECT_EQ(game->getLastCirclePart(), 1);
    up(*game, c);
}

}  // namespace test_pursuit_game
