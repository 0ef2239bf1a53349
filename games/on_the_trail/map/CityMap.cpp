/*
 * Runs the two rounds of the trail game on one map: the robber walks a generated route, then the
 * player leads the detective along it. setCrimeWay makes the route, startWayAnimation queues the
 * whole robber walk as one action sequence, and its last step calls animFinished to switch rounds.
 * From then on moveTo starts one detective walk per call and detectiveArrived books the result.
 * The flags wayAnimation, detectiveRound, finalPosition and finish decide which input is taken,
 * and actualCross is the crossroad the next move starts from.
 */
#include "games/on_the_trail/map/CityMap.h"

#include "app/model/definitions/GameDifficulty.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/data/Logger.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/actions/MoveToAction.h"
#include "engine/scene2d/actions/SequenceAction.h"
#include "engine/utils/lang/Throwable.h"
#include "games/on_the_trail/figures/ActionMoveCircular.h"
#include "games/on_the_trail/figures/CircleArc.h"
#include "games/on_the_trail/figures/Figure.h"
#include "games/on_the_trail/figures/PositionPoint.h"
#include "games/on_the_trail/figures/TextureDefinition.h"
#include "games/on_the_trail/map/controller/MapController.h"
#include "games/on_the_trail/map/data/MapLayer.h"
#include "games/on_the_trail/map/way/Camera.h"
#include "games/on_the_trail/map/way/CameraWay.h"
#include "games/on_the_trail/map/way/WayController.h"

#include <string>

namespace velmoria::games::on_the_trail {

using controller::Direction;
using ruv::scene2d::actions::Actions;

namespace {
ruv::String num(int64_t v) { return ruv::String::fromUtf8(std::to_string(v)); }
ruv::data::Logger log() { return ruv::data::Logger(CityMap::TAG, ruv::data::Logger::INFO); }
}  // namespace

// The order of construction matters: the figures, the map layer and the trail take the camera's
// raw pointer, and the trail also takes the shader and the robber, so those must exist first.
CityMap::CityMap(controller::MapController& controller, CityMapHost& h)
    : host(h), mapController(controller), textureDefinition(h.getTextureDefinition()) {
    hancuffs = host.getTrailSound(HANDCUFFS);
    wayController = std::make_unique<way::WayController>(textureDefinition.getStepR().height);
    shaderProgram = way::AbstractWay::createTintShader();
    // The trail is built with this program, so a failed compile ends construction before the trail
    // exists.
    if (!shaderProgram->isCompiled())
        throw ruv::StateError(ruv::String(u"Couldn't compile shader: ") + shaderProgram->getLog());
    log().info(u"Shader compiled");
    camera = ruv::make<way::Camera>(host.getDifficulty(), textureDefinition);
    detective = makeFigure(false);
    detective->setName(DETECTIVE_NAME);
    robber = makeFigure(true);
    mapLayer = ruv::make<data::MapLayer>(camera.get(), host.getDifficulty(), textureDefinition.getMapTileSize(),
                                         [this](const ruv::String& name, bool bonus) {
                                             return host.getSpecifyScreenTextureRegion(name, bonus);
                                         });
    cameraWay = ruv::make<way::CameraWay>(
        camera.get(), host.getSpecifyScreenTextureRegion(u"gfx/footstep_left", false),
        host.getSpecifyScreenTextureRegion(u"gfx/footstep_right", false), shaderProgram, robber.get(),
        host.getDifficulty(), textureDefinition.getStepL(), textureDefinition.getStepR());
    camera->setMapSize(mapLayer->getMapSize());
    detective->setVisible(false);
    robber->setVisible(true);
    // Children are drawn in the order they are added: the map at the bottom, then the trail, then
    // the figures on top of it.
    addActor(mapLayer);
    addActor(cameraWay);
    addActor(robber);
    addActor(detective);
}

CityMap::~CityMap() = default;

// Both figures share the move speeds; sheet, sounds and size differ by type.
ruv::Ref<PositionPoint> CityMap::makeFigure(bool robberFigure) {
    const Figure::FigureType& type = robberFigure ? Figure::FigureType::ROBBER : Figure::FigureType::DETECTIVE;
    auto figure = ruv::make<Figure>(host.getSpecifyScreenTextureRegion(type.getTexturePath(), false), type.getRow(),
                                    type.getColumn());
    const auto& t = textureDefinition;
    return ruv::make<PositionPoint>(
        camera.get(), figure, host.getTrailSound(type.getSoundFootstepsSPath()),
        host.getTrailSound(type.getSoundFootstepsLPath()), robberFigure ? t.getRobberSize() : t.getDetectiveSize(),
        PositionPoint::Speeds{t.getMoveDuration(), t.getMoveDurationRatio(), t.getMoveCircleDuration(),
                              t.getMoveCircleDurationRatio()});
}

// True in the detective's round except on BONUS. Since it reads detectiveRound, the same crossroad
// gives different points before and after animFinished.
bool CityMap::useMenuBorder() const noexcept {
    return host.getDifficulty() != &model::definitions::GameDifficulty::BONUS && detectiveRound;
}

// Shifts x by 87.5 while the menu border is in use: a centre at 400 becomes 487.5.
// PositionPoint::draw takes the same amount off for a figure with its menu border set, so the
// sprite still shows at 400.
ruv::math::Vector2 CityMap::middleCameraPosition(ruv::math::Vector2 p) const {
    return {p.x + (useMenuBorder() ? PositionPoint::MENU_BORDER_SHIFT : 0.0f), p.y};
}

void CityMap::setComponentsPositionAndSize() {
    cameraWay->setSize(getWidth(), getHeight());
    // A viewport width of 0 means the camera has not been set up yet. Later calls resize the trail
    // but keep the camera's projection and limits.
    if (camera->viewportWidth == 0.0f) {
        camera->setToOrtho(false, getWidth(), getHeight());
        camera->setMinMax();
        camera->setxBorderMenu(host.getMenuSize());
    }
}

void CityMap::setCrimeWay(int32_t count) {
    actualCross = &mapController.getRandomCrossRoads(host.getRandom());
    // The id is kept because both the robber's walk and the detective's round look the start
    // crossroad up again by it.
    startID = actualCross->getId();
    log().info(ruv::String(u"Start crossroad ") + num(startID));
    mapController.generateWay(*actualCross, host.getRandom(), count);
    // The counters first: the start is the detective's first arrival and lowers its own,
    // so a route that ends where it began ends on the detective's return there.
    wayController->setRobberWay(mapController.getSolution());
    // The start is reached without a move, hence no direction and -1 as the previous id.
    wayController->addWayData(std::nullopt, startID, true, -1);
    robber->placeOn(middleCameraPosition(actualCross->getCenter()));
    // The camera starts on the robber's lower-left corner, so the robber must be placed first.
    camera->position.x = robber->getX();
    camera->position.y = robber->getY();
    camera->update();
}

void CityMap::startWayAnimation() {
    const controller::Crossroad* start = mapController.findCrossroad(startID);
    if (!start) return;
    cameraWay->newCrimeWay(start->getCenter().x, start->getCenter().y);
    wayAnimation = true;
    finish = false;
    animCount = 0;
    crossCounter = 0;
    robber->setActualPosition(startID);

    const auto& ids = mapController.getSolution().getIds();
    const auto& moves = mapController.getSolution().getMoves();
    auto main = Actions::sequence();
    ruv::math::Vector2 p = middleCameraPosition(start->getCenter());
    PositionPoint* figure = robber.get();
    way::CameraWay* trail = cameraWay.get();
    // Starts at 1 because each leg runs from ids[i - 1] to ids[i], and moves[i] is the direction
    // that leads into ids[i].
    for (size_t i = 1; i < ids.size(); ++i) {
        const controller::Crossroad* target = mapController.findCrossroad(ids[i]);
        // A skipped entry leaves p unchanged, so the next leg is measured from the last point that
        // was planned.
        if (!target || !moves[i]) continue;
        const Direction d = *moves[i];
        ruv::math::Vector2 w = middleCameraPosition(target->getCenter());
        const bool lastPosition = i + 1 == ids.size();
        if (lastPosition) {
            // The last leg ends at a point chosen by the way controller instead of the crossroad's
            // centre. It must be set before it is read back into w, and the detective's final move
            // uses the same stored point.
            wayController->setFinalPosition(p, w, *target, d, host.getRandom(), host.getDifficulty());
            w = *wayController->getFinalPosition();
            wayController->setFinalDirection(d);
            wayController->setFinalID(ids[i]);
        }
        // Measured between planned points, because the robber still stands at the start while the
        // legs are being built.
        const float distance = p.dst(w);
        ruv::Ref<ruv::scene2d::Action> move;
        const auto circle = mapController.getCircles().find(target->getCID());
        // A circle direction whose target has no known circle falls back to a straight walk.
        if (controller::isCircle(d) && circle != mapController.getCircles().end())
            move = figure->getCircleMoveAction(d, w, circle->second);
        else
            move = figure->getMoveAction(w, distance);
        // Target first, then previous: a walk from 3 to 7 gives 7 * 2^32 + 3 and the way back 3 *
        // 2^32 + 7. moveTo builds its key in the same order, which lets it name the street created
        // here.
        const int64_t key = streetKey(ids[i], ids[i - 1]);
        // Runs when the leg begins and not while the sequence is built, so each street, turn and
        // sound appears as the robber gets there. The pointers are plain ones, so the robber's own
        // actions hold no reference to the robber.
        auto leg = Actions::sequence(Actions::run(ruv::backend::Runnable::of([figure, trail, key, d, distance] {
                                         trail->createWay(key);
                                         figure->figureStartMoving(d);
                                         figure->playStep(distance);
                                     })),
                                     move);
        // After the final point the robber may turn off for one more short walk, still inside the
        // same leg.
        if (lastPosition && wayController->getDiversionPosition()) {
            const ruv::math::Vector2 diversion = *wayController->getDiversionPosition();
            // Without a direction of its own, the diversion keeps facing the way of the last move.
            const Direction turn = wayController->getDiversionDirection().value_or(d);
            leg->addAction(Actions::run(ruv::backend::Runnable::of([figure, turn] {
                figure->figureStartMoving(turn);
                figure->playShort();
            })));
            leg->addAction(figure->getMoveAction(diversion, w.dst(diversion)));
        }
        leg->addAction(Actions::run(ruv::backend::Runnable::of([figure, distance] {
            figure->figureStopMoving();
            figure->stopStep(distance);
        })));
        // A pause after each leg, the last one included, before the sequence goes on.
        leg->addAction(Actions::delay(ANIMATION_DURATION));
        main->addAction(leg);
        p = w;
    }
    main->addAction(Actions::run(ruv::backend::Runnable::of([this] {
        // stopStep for a leg of 50 or more stops the long sound, so a short loop started for the
        // diversion ends here.
        robber->stopShort();
        cameraWay->setMoving(false);
        animFinished();
        host.detectiveStart();
    })));
    // Stays on through the pauses between legs, until the last step of the sequence switches it
    // off.
    cameraWay->setMoving(true);
    robber->addAction(main);
}

void CityMap::animFinished() {
    // Set first, because useMenuBorder and middleCameraPosition below read it.
    detectiveRound = true;
    // The final points were stored during the robber's round, so they are edited when the shift
    // comes into force; on BONUS they stay as they are.
    if (useMenuBorder()) wayController->editFinalAndDeiversionPosition();
    detective->setMenuBorder(useMenuBorder());
    cameraWay->setMenuBorder(useMenuBorder());
    robber->setVisible(false);
    detective->setVisible(true);
    actualCross = mapController.findCrossroad(startID);
    // Taken once with the shift applied, so the detective and its trail begin at the same point.
    const ruv::math::Vector2 start = middleCameraPosition(actualCross->getCenter());
    detective->placeOn(start);
    detective->setActualPosition(startID);
    cameraWay->newDetectiveWay(start.x, start.y);
    cameraWay->detectiveRound();
    // The trail was built with the robber as its figure; from here it works with the detective.
    cameraWay->setPositionPoint(detective.get());
    camera->setMinMax();
    ++animCount;
    wayAnimation = false;
}

void CityMap::act(float delta) {
    // The figures move first, so the camera gets this frame's position and not the last one. Once
    // finish is set, it no longer follows.
    Group::act(delta);
    if (!finish) camera->act(detectiveRound ? *detective : *robber, detectiveRound);
}

void CityMap::moveTo(Direction direction) {
    // Ignores input before and after the detective's round, while a walk is running, and once the
    // final point has been chosen, which also covers the diversion that follows it.
    if (finish || wayAnimation || !detectiveRound || detective->hasActions() || finalPosition || !actualCross)
        return;
    log().info(ruv::String(u"CLICK ACTION: ") + directionName(direction));
    // A direction without a street is reported to the host and changes nothing: no walk starts and
    // no crossing is counted.
    const std::optional<int32_t> targetId = actualCross->getNeighbor(direction);
    if (!targetId) {
        ruv::data::Logger(TAG).error(ruv::String(u"Cannot move to this direction ") + directionName(direction));
        host.wrongMove();
        return;
    }
    const bool correct = host.isCorrectMove(*targetId, direction);
    // Stored on the figure because the verdict is needed again on arrival, when detectiveArrived
    // reads it.
    detective->setCorrectWay(correct);
    if (correct) cameraWay->removeWay(streetKey(*targetId, actualCross->getId()));
    const controller::Crossroad* target = mapController.findCrossroad(*targetId);
    if (!target) {
        ruv::data::Logger(TAG).error(ruv::String(u"Cannot find crossRoad by id: ") + num(*targetId));
        return;
    }
    // Reaching the last target is not enough, the move must also be correct; otherwise the walk
    // goes to the crossroad's centre and the round continues.
    finalPosition = wayController->isFinal(*targetId, direction) && correct;
    log().info(ruv::String(u"FINAL ") + (finalPosition ? u"true" : u"false"));
    cameraWay->setMoving(true);
    const ruv::math::Vector2 point =
        finalPosition ? *wayController->getFinalPosition() : middleCameraPosition(target->getCenter());
    wayController->setNext(*targetId);
    const int32_t id = *targetId;
    // Direction and id are captured by value, since this runs at the end of the walk, long after
    // moveTo has returned.
    auto arrived = [this, direction, id] { detectiveArrived(direction, id); };
    const auto circle = mapController.getCircles().find(target->getCID());
    if (controller::isCircle(direction) && circle != mapController.getCircles().end()) {
        log().info(ruv::String(u"cID: ") + num(circle->second.getId()));
        detective->moveToPositionCircle(id, direction, point, circle->second, arrived);
    } else {
        detective->moveToPosition(id, direction, point, arrived);
    }
}

void CityMap::detectiveArrived(Direction direction, int32_t targetId) {
    cameraWay->setMoving(false);
    ++crossCounter;
    // With 5 ids on the route, the finish button comes on at the fifth arrival, or earlier when
    // the final point is reached.
    if (crossCounter == static_cast<int32_t>(mapController.getSolution().getIds().size()) || finalPosition)
        host.setFinishButtonEnable(true);
    const bool correct = detective->isCorrectWay();
    host.setResult(correct);
    // actualCross still names the crossroad just left, which is recorded as the previous one; it
    // must not be updated before this call.
    wayController->addWayData(direction, targetId, correct, actualCross->getId());
    // Built once and captured by value, so the diversion's callback reports this very step.
    const ruv::String step = ruv::String(MOVE_FINISHED) + num(wayController->getDetectiveMoveCnt());
    if (finalPosition && wayController->getDiversionPosition()) {
        cameraWay->setMoving(true);
        // moveToPosition refuses to start while the figure has actions, and this code runs from
        // within the walk that is just ending, so the list is emptied first.
        detective->clearActions();
        const ruv::math::Vector2 diversion = *wayController->getDiversionPosition();
        const Direction turn = wayController->getDiversionDirection().value_or(direction);
        actualCross = mapController.findCrossroad(targetId);
        detective->moveToPosition(targetId, turn, diversion, [this, step] {
            playHandCuffs();
            cameraWay->setMoving(false);
            host.triggerScenarioStep(step);
        });
        // The step is triggered by the callback after the diversion; going on here would report it
        // twice.
        return;
    }
    actualCross = mapController.findCrossroad(targetId);
    log().info(ruv::String(u"Detective at ") + num(targetId));
    host.triggerScenarioStep(step);
}

void CityMap::playHandCuffs() {
    if (hancuffs) hancuffs->play();
}

// Setting finish stops both the camera's following and any further moveTo; the solution is then
// shown with the zoom limits set again.
void CityMap::finished() {
    finish = true;
    detective->setVisible(false);
    host.setScore(wayController->getFinalScore());
    cameraWay->showSolution();
    camera->setMinMax();
}

// Each resource is checked and then cleared, so a repeated call passes over what is already gone.
// The figures release their own footstep sounds.
void CityMap::disposed() {
    if (shaderProgram) shaderProgram->dispose();
    shaderProgram = nullptr;
    robber->dispose();
    detective->dispose();
    if (hancuffs) {
        hancuffs->stop();
        hancuffs->dispose();
        hancuffs = nullptr;
    }
}

}  // namespace velmoria::games::on_the_trail
