// An easy pursuit played with the mouse and the keyboard: the child logs in by a click
// on the name, the office's wall of games and the pursuit's page are clicked, a piece is
// turned by two fingers (the mouse dragged around the window's centre with Alt held, the
// second finger its mirror) and back by a double click, the puzzle is laid by mouse
// drags and double clicks to the drive and the result dialog, whose finish button is
// clicked; Escape, the back key, then leads from the game page to the office, and the
// window's close ends the application with the game in its database file.
#include "tests/play/play_support.h"

#include "app/framework/result/GameResultServices.h"
#include "app/ranks/UserRankManager.h"
#include "app/screens/screen/gamemenu/actors/WallOfGames.h"
#include "app/ui/drag/DragAndRotateActorListener.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageGroup.h"
#include "games/pursuit/PursuitGame.h"
#include "games/pursuit/model/Grid.h"
#include "games/pursuit/model/Maps.h"
#include "games/pursuit/model/PuzzlePiece.h"
#include "tests/support/ScenarioRecorder.h"

#include <map>

namespace velmoria::play::test_play_pursuit {

using namespace velmoria::games::pursuit;
using model::definitions::GameDifficulty;

namespace {

int32_t quarters(const PuzzlePiece& piece) {
    return PursuitPositionDefinition::getRotationDirection(piece.getRotation());
}

class Pursuit : public PlayTest {
protected:
    // The centre of a cell on the view.
    ruv::math::Vector2 cellOnView(PursuitGame& game, int32_t cell) {
        Grid& grid = *game.getGrid();
        auto corner = grid.getPieceGridPositionInPixels(cell);
        const float half = grid.getWidth() / static_cast<float>(grid.getNumberOfColumns()) / 2;
        return onView(grid, corner->x + half, corner->y + half);
    }
    PuzzlePiece& pieceIn(PursuitGame& game, int32_t cell) {
        for (auto& piece : game.getGrid()->getPiecesMap())
            if (piece->getActualPosition() == cell) return *piece;
        throw std::runtime_error("no piece in the cell");
    }
    // Until the last gesture's animations are over and the listener is free again.
    bool settled(PursuitGame& game) {
        return stepUntil(
            [&] {
                if (game.isPuzzleSolved()) return true;
                for (const auto& piece : game.getGrid()->getPiecesMap())
                    if (piece->hasActions()) return false;
                return !game.getGrid()->hasActions() && !game.getDragListener()->getDraggedActor();
            },
            600);
    }
    void dragCell(PursuitGame& game, int32_t from, int32_t to) {
        const auto a = cellOnView(game, from), b = cellOnView(game, to);
        press(a);
        stepOnce();
        moveTo({(a.x + b.x) / 2, (a.y + b.y) / 2});
        moveTo(b);
        stepOnce();
        release(b);
        ASSERT_TRUE(settled(game));
    }
    // Two clicks in quick succession on a cell: its piece turns a quarter clockwise.
    void doubleClick(PursuitGame& game, int32_t cell) {
        const auto c = cellOnView(game, cell);
        press(c);
        release(c);
        stepOnce();
        press(c);
        release(c);
        ASSERT_TRUE(settled(game));
        // Past the double-tap window, so the next click starts afresh.
        harness->advanceClock(700'000'000);
        stepOnce();
    }
    // The pointer set down on the cell with Alt held and carried a quarter around the
    // window's centre, counter-clockwise; Alt let go (the mirrored finger lifts) before
    // the button.
    void turnByTwoFingers(PursuitGame& game, int32_t cell) {
        ruv::scene2d::Stage& stage = *game.getStage();
        const ruv::math::Vector2 c = toStage(stage, windowCentre()), p = toStage(stage, cellOnView(game, cell));
        auto around = [&](float degrees) {
            const float a = degrees * 3.14159265f / 180, dx = p.x - c.x, dy = p.y - c.y;
            return toView(stage,
                          {c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a)});
        };
        events::keyDown(SDL_SCANCODE_LALT);
        stepOnce();
        press(around(0));
        stepOnce();
        EXPECT_EQ(game.getDragListener()->getFingerCount(), 2u) << "the mirrored finger is down as well";
        for (int i = 1; i <= 9; ++i) {
            moveTo(around(10.f * float(i)));
            stepOnce();
        }
        events::keyUp(SDL_SCANCODE_LALT);
        stepOnce();
        EXPECT_EQ(game.getDragListener()->getFingerCount(), 1u) << "Alt let go lifts the mirrored finger";
        release(around(90));
        ASSERT_TRUE(settled(game));
        harness->advanceClock(700'000'000);
        stepOnce();
    }

    // The pieces carried to their cells in the orientation most of them have, then each
    // turned by double clicks.
    void solve(PursuitGame& game) {
        Grid& grid = *game.getGrid();
        const int32_t count = static_cast<int32_t>(grid.getPiecesMap().size());
        std::map<int32_t, int32_t> votes;
        for (auto& piece : grid.getPiecesMap()) ++votes[quarters(*piece)];
        int32_t orientation = 0;
        for (auto [q, n] : votes)
            if (n > votes[orientation]) orientation = q;
        std::vector<int32_t> target(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) target[static_cast<size_t>(i)] = i;
        for (int32_t k = 0; k < orientation; ++k) target = grid.transposeList(target);
        for (int32_t id = 0; id < count && !game.isPuzzleSolved(); ++id) {
            const PuzzlePiece& piece = *grid.getPiecesMap()[static_cast<size_t>(id)];
            if (piece.getActualPosition() == target[static_cast<size_t>(id)]) continue;
            ASSERT_NO_FATAL_FAILURE(dragCell(game, piece.getActualPosition(), target[static_cast<size_t>(id)]));
            ASSERT_EQ(piece.getActualPosition(), target[static_cast<size_t>(id)]);
        }
        for (int32_t id = 0; id < count && !game.isPuzzleSolved(); ++id) {
            const PuzzlePiece& piece = *grid.getPiecesMap()[static_cast<size_t>(id)];
            for (int32_t t = (quarters(piece) - orientation + 4) % 4; t > 0 && !game.isPuzzleSolved(); --t)
                ASSERT_NO_FATAL_FAILURE(doubleClick(game, piece.getActualPosition()));
        }
    }
};

TEST_F(Pursuit, AnEasyPursuitIsTurnedByTwoFingersAndDoubleClicksAndLaidToItsResultAndEscapeGoesBack) {
    ASSERT_NO_FATAL_FAILURE(start(ruv::data::Locale(u"cs", u"CZ")));
    user = model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"[]"));
    ASSERT_TRUE(user);
    // Ranks are counted for the stored profiles as loading completes: this one came after.
    ranks::UserRankManager::getInstance()->refreshUserRankFull();
    const int32_t pursuit = framework::GameDefinition::PURSUIT.getGameNumber();
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(*user->getId(), pursuit,
                                                              GameDifficulty::EASY.getDifficultyNumber());
    ASSERT_TRUE(clickNamed(user->getName())) << "the profile's row at the login";
    ASSERT_TRUE(arriveAt(*office)) << "logged in, the office";
    ASSERT_NO_FATAL_FAILURE(closeOfficeHelp());
    ASSERT_NO_FATAL_FAILURE(clickOffice(screens::gamemenu::OfficeObject::WALL_OF_GAMES));
    auto* officeScreen = current<screens::gamemenu::OfficeMenuScreen>();
    ASSERT_NE(officeScreen, nullptr);
    ASSERT_TRUE(stepUntil([&] { return officeScreen->getWallOfGames() && officeScreen->getWallOfGames()->isShown(); },
                          600))
        << "the wall of games";
    ASSERT_TRUE(clickNamed(String(u"PURSUIT"))) << "the pursuit on the wall";
    const ruv::Class& page = *ruv::Class::forName(screens::GAME_PAGE_SCREEN);
    ASSERT_TRUE(arriveAt(page)) << "its game page";

    auto steps = test::ScenarioRecorder::start();
    ASSERT_TRUE(clickNamed(String(screens::gamemenu::GamePageGroup::START_BUTTON)));
    ASSERT_TRUE(arriveAt(ruv::Class::of<PursuitGame>())) << "the pursuit";
    auto* game = current<PursuitGame>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(&game->getGameDifficulty(), &GameDifficulty::EASY);
    ASSERT_TRUE(stepUntil([&] { return steps->has(String(framework::AbstractVelmoriaGame::EVENT_GAME_READY)); }, 600));
    ASSERT_TRUE(settled(*game));
    ASSERT_FALSE(game->isPuzzleSolved());

    // The piece nearest the window's centre but off it (the fingers must be apart), so
    // that the pointer stays on the view as it goes around the centre.
    int32_t cell = -1;
    float best = 1e9f;
    Grid& grid = *game->getGrid();
    const float half = onView(grid, grid.getWidth() / 6, 0).x - onView(grid, 0, 0).x;
    for (const auto& piece : game->getGrid()->getPiecesMap()) {
        const auto p = cellOnView(*game, piece->getActualPosition());
        const auto c = windowCentre();
        const float d = std::hypot(p.x - c.x, p.y - c.y);
        if (d > half && d < best) best = d, cell = piece->getActualPosition();
    }
    ASSERT_GE(cell, 0);
    ASSERT_LT(best, windowCentre().y - 10) << "the pointer's circle fits the view";
    PuzzlePiece& piece = pieceIn(*game, cell);
    const int32_t before = quarters(piece);
    ASSERT_NO_FATAL_FAILURE(turnByTwoFingers(*game, cell));
    EXPECT_EQ(quarters(piece), (before + 1) % 4) << "a quarter counter-clockwise";
    EXPECT_EQ(piece.getActualPosition(), cell) << "turned where it lies";
    ASSERT_NO_FATAL_FAILURE(doubleClick(*game, cell));
    EXPECT_EQ(quarters(piece), before) << "a quarter clockwise, back";

    ASSERT_NO_FATAL_FAILURE(solve(*game));
    ASSERT_TRUE(game->isPuzzleSolved());
    ASSERT_TRUE(stepUntil([&] { return steps->has(String(framework::GameResultServices::EVENT_VICTORY_DIALOG_READY)); },
                          1800))
        << "the drive and the result dialog";
    steps->stop();
    auto services = ruv::dynamicRef<framework::GameResultServices>(framework::GameServices::current());
    ASSERT_TRUE(services);
    ASSERT_TRUE(stepUntil([&] { return services->areButtonsEnabled(); }, 1200)) << "the result dialog's buttons";
    ui::StandardVelmoriaButton* finish = nullptr;
    ASSERT_TRUE(stepUntil([&] {
        auto* dialog = named(String(framework::GameResultServices::VICTORY_DIALOG_NAME));
        std::vector<ui::StandardVelmoriaButton*> buttons;
        if (dialog) buttonsIn(*dialog, buttons);
        finish = buttons.size() == 2 ? buttons[0] : nullptr;
        return finish && reachable(*finish);
    }, 1200)) << "the finish button";
    ASSERT_NE(game->getGameResult(), nullptr);
    EXPECT_EQ(game->getGameResult()->getStarCount(), 3);
    const int32_t moves = game->getMovesCounter();
    clickActor(*finish);
    ASSERT_TRUE(arriveAt(page)) << "back on the game page";
    EXPECT_EQ(cli("SELECT difficulty_number, end_time IS NOT NULL FROM game WHERE game_number = " +
                  std::to_string(pursuit) + ";"),
              std::to_string(GameDifficulty::EASY.getDifficultyNumber()) + "|1\n");

    // Escape is the back key: the game page gives the office back.
    step(30);
    key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(arriveAt(*office)) << "Escape led back to the office";
    step(30);
    EXPECT_EQ(errors->take(), std::vector<std::string>{});

    // The window closed: the application ends, and the game is in the database file.
    events::closeWindow();
    for (int i = 0; i < 3 && running(); ++i) harness->step();
    EXPECT_FALSE(running());
    EXPECT_EQ(errors->take(), std::vector<std::string>{});
    EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE key = 'move_count' AND game_id = (SELECT MAX(id) FROM game);"),
              std::to_string(moves) + "\n");
}

}  // namespace
}  // namespace velmoria::play::test_play_pursuit
