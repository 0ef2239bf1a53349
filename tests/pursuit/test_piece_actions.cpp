// The angle arithmetic of turned pieces and the piece actions: settling angles, the
// direction between two fingers, turning points (checked against glm), and slides that
// can be interrupted while the turn and the callback go on.
#include "app/ui/Point.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/actions/Actions.h"
#include "games/pursuit/action/PieceActions.h"
#include "games/pursuit/helper/ArithmeticsHelper.h"
#include "games/pursuit/model/PuzzlePiece.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace test_piece_actions {

using namespace velmoria::games::pursuit;
using ruv::make;
using ruv::Ref;
using velmoria::ui::Point;

// Checks the angle helpers on tables of inputs and expected results, then runs the piece actions
// on a bare scene2d group in frames of 0.01 s, with no screen and no touches. The actions are
// added to the group but act on the piece handed to them, so the tests read the state of both.
// Board holds that group with its piece and steps the time, and Finished counts the callbacks.
// Within a test the run calls add up: each one goes on where the one before it stopped.
TEST(ArithmeticsHelper, ClosestRightAngleGoesTowardsZeroAtHalfWay) {
    struct Case {
        float rotation, expected;
    } cases[] = {{44.9f, 0}, {45, 0}, {45.1f, 90}, {135, 90}, {-45, 0}, {-46, -90}, {-90, -90},
                 {-135, -90}, {-136, -180}, {400, 360}, {0, 0}, {269, 270}};
    // A tie goes to the angle nearer zero on both sides: 45 gives 0 and 135 gives 90, -45 gives 0
    // and -135 gives -90. Full turns are kept, so 400 settles at 360 and not at 0.
    for (const Case& c : cases) EXPECT_EQ(ArithmeticsHelper::getClosestRightAngle(c.rotation), c.expected) << c.rotation;
}

TEST(ArithmeticsHelper, AGestureSettlesPastFifteenDegreesInItsDirection) {
    struct Case {
        float start, rotation, expected;
    } cases[] = {{0, 14, 0},   {0, 16, 90},  {0, 100, 90}, {0, 106, 180}, {0, -20, -90},
                 {90, 70, 0},  {90, 80, 90}, {90, 90, 90}, {-90, -200, -270}, {180, 15, 0}};
    // The 15 degrees count anew from each right angle passed: from 0, a turn to 100 stays at 90,
    // while 106 is beyond 90 + 15 and goes on to 180. Backwards it is the same: from 90, 80
    // returns to 90 but 70 goes to 0.
    for (const Case& c : cases)
        EXPECT_EQ(ArithmeticsHelper::getAngleInRotationDirection(c.start, c.rotation), c.expected)
            << c.start << " -> " << c.rotation;
}

TEST(ArithmeticsHelper, DirectionBetweenPointsIsCountedFromStraightUp) {
    struct Case {
        float x, y;
        double expected;
    } cases[] = {{0, 1, 360}, {-1, 0, 90}, {0, -1, 180}, {1, 0, 270}, {-1, 1, 45}, {1, 1, 315}};
    const Point origin(0, 0);
    // Angles grow counter-clockwise, so left is 90 and right is 270. Straight up comes out as 360
    // and not as 0, which matters to code that subtracts two directions.
    for (const Case& c : cases)
        EXPECT_NEAR(ArithmeticsHelper::getAngleBetweenTwoPoints(origin, Point(c.x, c.y)), c.expected, 1e-4)
            << c.x << "," << c.y;
    // Same fingers moved by a translation: same direction.
    EXPECT_NEAR(ArithmeticsHelper::getAngleBetweenTwoPoints(Point(10, 10), Point(9, 11)), 45, 1e-4);
}

TEST(ArithmeticsHelper, TurningAPointAgreesWithGlm) {
    const Point centres[] = {Point(0, 0), Point(0.5f, 0.5f), Point(-30, 12)};
    const Point points[] = {Point(1, 0), Point(0.866f, 0.1f), Point(250, -40)};
    for (const Point& centre : centres)
        for (const Point& p : points)
            for (float angle : {0.0f, 17.5f, 90.0f, 180.0f, 270.0f, -45.0f, 725.0f}) {
                // glm multiplies each step on the right, so the point is first shifted by minus
                // the centre, then turned, then shifted back.
                const glm::mat4 turn = glm::translate(
                    glm::rotate(glm::translate(glm::mat4(1), glm::vec3(centre.x, centre.y, 0)), glm::radians(angle),
                                glm::vec3(0, 0, 1)),
                    glm::vec3(-centre.x, -centre.y, 0));
                const glm::vec4 expected = turn * glm::vec4(p.x, p.y, 0, 1);
                auto got = ArithmeticsHelper::translatePositionAccordingToRotation(p, angle, centre);
                // Float error grows with the coordinates: (250, -40) is allowed 1e-4 * 290 =
                // 0.029, while points near the origin keep the floor of 1e-4.
                const float tolerance = 1e-4f * std::max(1.0f, std::fabs(p.x) + std::fabs(p.y));
                EXPECT_NEAR(got->x, expected.x, tolerance) << angle;
                EXPECT_NEAR(got->y, expected.y, tolerance) << angle;
            }
}

TEST(ArithmeticsHelper, CirclesIncludeTheirRim) {
    const Point centre(10, 10);
    // The offsets 3 and 4 give a distance of exactly 5, the radius; 0.01 more in y is already
    // outside.
    EXPECT_TRUE(ArithmeticsHelper::isPointWithinTheCircle(Point(13, 14), centre, 5));
    EXPECT_FALSE(ArithmeticsHelper::isPointWithinTheCircle(Point(13, 14.01f), centre, 5));
    // Here 90 degrees lies above the centre, so this angle starts at the positive x axis, unlike
    // the direction between two points, which starts at straight up.
    auto onRim = ArithmeticsHelper::getPointOnCircle(centre, 5, 90);
    EXPECT_NEAR(onRim->x, 10, 1e-5);
    EXPECT_NEAR(onRim->y, 15, 1e-5);
    EXPECT_EQ(ArithmeticsHelper::getRotationDirection(10, 5), -1);
    // Equal angles count as a forward turn; a caller does not get 0 for "no turn".
    EXPECT_EQ(ArithmeticsHelper::getRotationDirection(5, 5), 1);
}

// Counts the settle callbacks and when they came.
class Finished : public velmoria::ui::IOnRotationFinished {
public:
    void onDragAndRotationFinished() override { ++calls; }
    int calls = 0;
};

// A grid stand-in that runs the actions, with one piece in it.
struct Board {
    Board() {
        // The default initializer of grid has already run when this body starts, so the group
        // exists although it is declared further down.
        piece = make<PuzzlePiece>(4, make<ruv::g2d::TextureRegion>());
        piece->setSize(50, 50);
        grid->addActor(piece);
    }
    // Runs the grid's actions for `seconds` in frames of 1/100 s.
    void run(float seconds) {
        // Rounding keeps the frame count right when the float product lands just below a whole
        // number; a plain cast would then drop a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) grid->act(0.01f);
    }
    Ref<ruv::scene2d::Group> grid = make<ruv::scene2d::Group>();
    Ref<PuzzlePiece> piece;
};

TEST(PieceActions, StepsTurnAndMoveThePieceWhileTheGridRunsThem) {
    Board board;
    board.piece->setRotation(100);
    board.grid->addAction(make<RotatePieceToClosestAngle>(*board.piece));
    board.grid->addAction(make<MovePieceToPosition>(*board.piece, Point(100, 50)));
    board.run(0.35f);
    EXPECT_FLOAT_EQ(board.piece->getRotation(), 90);
    EXPECT_FLOAT_EQ(board.piece->getX(), 100);
    EXPECT_FLOAT_EQ(board.piece->getY(), 50);
    EXPECT_FLOAT_EQ(board.grid->getX(), 0) << "the grid itself stays";
    EXPECT_FLOAT_EQ(board.grid->getRotation(), 0);
}

TEST(PieceActions, AnInterruptedSlideStopsButTheTurnAndTheCallbackGoOn) {
    Board board;
    // The start angle decides the goal: 20 degrees from a start of 0 settles at 90, whereas the
    // closest right angle would be 0.
    board.piece->setRotation(20);  // a gesture from 0 that passed 15 degrees
    auto finished = make<Finished>();
    auto settle = make<RotateAndMovePieceInPosition>(*board.piece, 0.0f, Point(100, 0), finished);
    board.grid->addAction(settle);
    board.run(0.1f);
    const float halfway = board.piece->getX();
    EXPECT_NEAR(halfway, 50, 1);
    settle->interrupt();
    // This makes 0.25 s in all: the turn is still under way, so the callback must not have come
    // yet.
    board.run(0.15f);
    EXPECT_FLOAT_EQ(board.piece->getX(), halfway);
    EXPECT_GT(board.piece->getRotation(), 20);
    EXPECT_EQ(finished->calls, 0) << "the callback waits for the turn";
    board.run(0.07f);
    EXPECT_FLOAT_EQ(board.piece->getRotation(), 90);
    EXPECT_EQ(finished->calls, 1);
    EXPECT_FLOAT_EQ(board.piece->getX(), halfway);
}

TEST(PieceActions, TheListenersSettleTurnsBackAcrossAGestureAndCallsBack) {
    Board board;
    board.piece->setRotation(70);  // started at 90, turned back by 20
    auto finished = make<Finished>();
    PieceSettleActions factory;
    // Turning back from 90 to 70 passes the 15 degrees, so the piece goes on to 0; the closest
    // right angle to 70 would have been 90.
    board.grid->addAction(factory.rotatePieceToClosestAngle(*board.piece, 90, finished));
    board.run(0.32f);
    EXPECT_FLOAT_EQ(board.piece->getRotation(), 0);
    EXPECT_EQ(finished->calls, 1);
    // The wrapped settle still interrupts its slide.
    board.piece->setPosition(0, 0);
    // The piece already stands at 0 and has nothing left to turn, yet the callback must still
    // come, taking the shared count from 1 to 2.
    auto wrapped = factory.rotateAndMovePieceInPosition(*board.piece, 0, Point(0, 80), finished);
    board.grid->addAction(wrapped);
    board.run(0.05f);
    wrapped->interrupt();
    const float y = board.piece->getY();
    board.run(0.3f);
    EXPECT_FLOAT_EQ(board.piece->getY(), y);
    EXPECT_EQ(finished->calls, 2);
}

TEST(PieceActions, ASwitchExchangesTheCellsAtOnceEvenIfNeverRun) {
    auto a = make<PuzzlePiece>(0, make<ruv::g2d::TextureRegion>());
    auto b = make<PuzzlePiece>(1, make<ruv::g2d::TextureRegion>());
    a->setActualPosition(5);
    b->setActualPosition(7);
    // The cells change hands in the constructor, so the model is up to date before any frame has
    // moved the pieces. This action is not added to a group, and it takes a null follow-up.
    SwitchPiecesAction pending(*a, Point(0, 0), *b, Point(50, 0), nullptr);
    EXPECT_EQ(a->getActualPosition(), 7);
    EXPECT_EQ(b->getActualPosition(), 5);

    Board board;
    auto other = make<PuzzlePiece>(1, make<ruv::g2d::TextureRegion>());
    other->setPosition(200, 0);
    board.grid->addActor(other);
    bool after = false;
    board.grid->addAction(make<SwitchPiecesAction>(
        *board.piece, Point(0, 0), *other, Point(200, 0),
        ruv::scene2d::actions::Actions::run(ruv::backend::Runnable::of([&] { after = true; }))));
    board.run(0.1f);
    EXPECT_FALSE(after);
    // Both pieces travel the same 200 units in opposite directions, so they meet at x = 100
    // half-way through.
    EXPECT_NEAR(board.piece->getX(), 100, 1);
    EXPECT_NEAR(other->getX(), 100, 1);
    board.run(0.12f);
    EXPECT_TRUE(after);
    EXPECT_FLOAT_EQ(board.piece->getX(), 200);
    EXPECT_FLOAT_EQ(other->getX(), 0);
}

}  // namespace test_piece_actions
