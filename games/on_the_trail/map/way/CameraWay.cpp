/*
 * Drops a shoe print each time the followed figure has gone far enough, and draws the lists of
 * prints through the map camera. act drives record, which hands a new point to addSteps;
 * detectiveRoundFlag decides which lists receive the print. A starting point from newCrimeWay or
 * newDetectiveWay is needed before anything is recorded, and setMoving(true) must come after
 * newCrimeWay, which resets it. showSolution stops both recording and fading and switches draw to
 * the solution lists.
 */
#include "games/on_the_trail/map/way/CameraWay.h"

#include "app/model/definitions/GameDifficulty.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/utils/TimeUtils.h"
#include "games/on_the_trail/figures/PositionPoint.h"
#include "games/on_the_trail/map/way/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmoria::games::on_the_trail::way {

namespace {
int64_t cameraNowMs() { return ruv::utils::TimeUtils::nanoTime() / 1000000; }

const char16_t* const VERTEX = u"attribute vec4 a_position;\n"
                               u"attribute vec4 a_color;\n"
                               u"attribute vec2 a_texCoord0;\n"
                               u"uniform mat4 u_projTrans;\n"
                               u"varying vec4 v_color;\n"
                               u"varying vec2 v_texCoords;\n"
                               u"void main() {\n"
                               u"    v_color = a_color;\n"
                               u"    v_texCoords = a_texCoord0;\n"
                               u"    gl_Position = u_projTrans * a_position;\n"
                               u"}\n";
// The default float precision is needed by GL ES fragment shaders, hence the guard. v_color
// carries the batch colour but is not read, so a print's alpha shows only in untinted drawing.
const char16_t* const FRAGMENT = u"#ifdef GL_ES\n"
                                 u"precision mediump float;\n"
                                 u"#endif\n"
                                 u"varying vec4 v_color;\n"
                                 u"varying vec2 v_texCoords;\n"
                                 u"uniform sampler2D u_texture;\n"
                                 u"uniform vec3 u_color;\n"
                                 u"void main() {\n"
                                 u"    gl_FragColor = vec4(u_color, texture2D(u_texture, v_texCoords).a);\n"
                                 u"}\n";
}  // namespace

const Palette& Palette::getPalette(const model::definitions::GameDifficulty* difficulty) {
    // Compares addresses, so only the shared HARD object selects P2; a copy of it or null gets P1.
    return difficulty == &model::definitions::GameDifficulty::HARD ? P2 : P1;
}

ruv::Ref<ruv::graphics::ShaderProgram> AbstractWay::createTintShader() {
    return ruv::make<ruv::graphics::ShaderProgram>(ruv::String(VERTEX), ruv::String(FRAGMENT));
}

AbstractWay::AbstractWay(const ruv::Ref<ruv::g2d::TextureRegion>& l, const ruv::Ref<ruv::g2d::TextureRegion>& r,
                         const ruv::Ref<ruv::graphics::ShaderProgram>& s, TextureDefinition::ObjectSize sl,
                         TextureDefinition::ObjectSize sr)
    : stepL(l), stepR(r), sizeL(sl), sizeR(sr), shader(s) {}

AbstractWay::~AbstractWay() = default;

Step AbstractWay::createStep(float x, float y, float rotation, bool isLeft, ruv::math::Vector2 previous,
                             bool horizontal, Step::StepStatus status) const {
    // The feet stand to either side of the walking line. With a width of 14 the offset is 10:
    // walking right, the left foot goes 10 up and the right foot 10 down; walking left, the sign
    // flips. Walking up, the left foot goes 10 to the left.
    float o = getStepWidth(isLeft) / SPACE_STEP_RATIO;
    if (horizontal) {
        if (x < previous.x) o = -o;
        y += isLeft ? o : -o;
    } else {
        if (y > previous.y) o = -o;
        x += isLeft ? o : -o;
    }
    return Step{{x, y}, rotation, 1.0f, isLeft, getStepWidth(isLeft), getStepHeight(isLeft), status};
}

void AbstractWay::drawSteps(ruv::g2d::Batch& batch, const std::vector<Step>& steps, Palette::RGB colour,
                            const Camera& camera, bool tinted) {
    // Without a shader a tinted list is still drawn, just in the picture's own colours. The batch
    // must not be between begin and end here, and its shader and projection stay changed for the
    // caller to restore.
    if (tinted && shader) {
        shader->bind();
        shader->setUniformf(u"u_color", colour.r, colour.g, colour.b);
        batch.setShader(shader);
    } else {
        batch.setShader(nullptr);
    }
    batch.setProjectionMatrix(camera.combined);
    batch.begin();
    // The red, green and blue of the batch are kept while alpha changes per print; the saved
    // colour is put back so the last print's alpha doesn't leak into later drawing.
    const ruv::graphics::Color current = batch.getColor();
    for (const Step& s : steps) {
        ruv::math::Vector2 p = s.position;
        // Works on a copy, as the stored print stays in the group's own coordinates while the
        // camera's matrix knows nothing of the group's offset.
        localToStageCoordinates(p);
        batch.setColor(current.r, current.g, current.b, s.alpha);
        batch.draw(*(s.left ? stepL : stepR), p.x, p.y, s.width / 2, s.height / 2, s.width, s.height, 1.0f, 1.0f,
                   s.rotation);
    }
    batch.setColor(current);
    batch.end();
}

CameraWay::CameraWay(Camera* cam, const ruv::Ref<ruv::g2d::TextureRegion>& l,
                     const ruv::Ref<ruv::g2d::TextureRegion>& r, const ruv::Ref<ruv::graphics::ShaderProgram>& s,
                     PositionPoint* robber, const model::definitions::GameDifficulty* difficulty,
                     TextureDefinition::ObjectSize leftSize, TextureDefinition::ObjectSize rightSize)
    : AbstractWay(l, r, s, leftSize, rightSize), camera(cam), positionPoint(robber),
      palette(&Palette::getPalette(difficulty)) {}

CameraWay::~CameraWay() = default;

// Clears only the visible trail. The solution lists and the bounds stay, so the later framing
// covers earlier ways too.
void CameraWay::newCrimeWay(float x, float y) {
    crimeSteps.clear();
    moving = false;
    left = false;
    last = ruv::math::Vector2(x, y);
}

void CameraWay::newDetectiveWay(float x, float y) {
    detectiveSteps.clear();
    left = false;
    last = ruv::math::Vector2(x, y);
}

void CameraWay::createWay(int64_t id) {
    actualWayID = id;
    // Creates the entry or empties an existing one. addSteps copies prints only into an entry that
    // exists, so this call has to precede the walk.
    solutionStep[id].clear();
}

// The bounds are not reduced, so box still includes the removed prints.
void CameraWay::removeWay(int64_t id) { solutionStep.erase(id); }

bool CameraWay::box(ruv::math::Vector2& a, ruv::math::Vector2& b) const {
    // The four bounds are set together in record, so testing one is enough; false means nothing
    // has been recorded or there is no camera.
    if (!minSX || !camera) return false;
    // Half a tile of room on each side: prints from x 100 to 300 with a tile of 50 give 75 to 325.
    const float t = camera->getMapTileSize() / 2;
    a = {*minSX - t, *minSY - t};
    b = {*maxSX + t, *maxSY + t};
    return true;
}

void CameraWay::detectiveRound() {
    ruv::math::Vector2 a, b;
    // With no prints the camera stays where it is, but the round and its fading delay start all
    // the same.
    if (box(a, b)) camera->prepareDetectiveRound(a, b);
    detectiveRoundFlag = true;
    detectiveStartTime = cameraNowMs();
    alphaAnimStart = false;
}

void CameraWay::showSolution() {
    ruv::math::Vector2 a, b;
    if (box(a, b)) {
        camera->frameBox(a, b);
        // frameBox changes only zoom and centre; update brings the camera's matrices in line with
        // them.
        camera->update();
    }
    showSolutionFlag = true;
}

void CameraWay::act(float delta) {
    Group::act(delta);
    if (showSolutionFlag) return;
    record();
    if (detectiveRoundFlag && !crimeSteps.empty()) fade();
}

void CameraWay::record() {
    if (!moving || !last || !positionPoint) return;
    // Puts the middle of the print under the middle of the figure: x 200, figure width 60 and
    // print width 20 give 200 + 30 - 10 = 220. The right print's width serves both feet, so the
    // line doesn't jump between them.
    const ruv::math::Vector2 point(positionPoint->getX() - (menuBorder ? PositionPoint::MENU_BORDER_SHIFT : 0.0f) +
                                       positionPoint->getFigureWidth() * 0.5f - getStepWidth(false) * 0.5f,
                                   positionPoint->getY());
    // A print of height 40 needs 34 units of way. last stays put on return, so short moves add up
    // over the frames; a longer leap still yields a single print.
    if (point.dst(*last) < NEXT_STEP_RATIO * getStepHeight(left)) return;
    if (!detectiveRoundFlag)
        addSteps(crimeSteps, point, *last, Step::StepStatus::NONE);
    else
        addSteps(detectiveSteps, point, *last,
                 positionPoint->isCorrectWay() ? Step::StepStatus::CORRECT : Step::StepStatus::WRONG);
    // Moved on only after addSteps, which needs the old point for the walking direction. The
    // bounds use the point on the line, without the foot's sideways offset.
    last = point;
    minSX = std::min(minSX.value_or(point.x), point.x);
    minSY = std::min(minSY.value_or(point.y), point.y);
    maxSX = std::max(maxSX.value_or(point.x), point.x);
    maxSY = std::max(maxSY.value_or(point.y), point.y);
}

void CameraWay::addSteps(std::vector<Step>& list, ruv::math::Vector2 point, ruv::math::Vector2 previous,
                         Step::StepStatus status) {
    // The angle points back to the previous print, and 90 is added to it later. Walking up gives
    // -90 + 90 = 0, an upright picture; walking right gives 180 + 90 = 270, a quarter turn
    // clockwise.
    const float angle =
        std::atan2(previous.y - point.y, previous.x - point.x) * 180.0f / std::numbers::pi_v<float>;
    const bool horizontal = std::fabs(previous.x - point.x) > std::fabs(previous.y - point.y);
    const Step step = createStep(point.x, point.y, angle + 90.0f, left, previous, horizontal, status);
    list.push_back(step);
    if (!detectiveRoundFlag) {
        // find rather than operator[], so that a removed way isn't brought back by its next print.
        if (auto it = solutionStep.find(actualWayID); it != solutionStep.end()) it->second.push_back(step);
    } else if (status == Step::StepStatus::CORRECT) {
        correctSteps.push_back(step);
    } else if (status == Step::StepStatus::WRONG) {
        wrongSteps.push_back(step);
    }
    // Changed last, because createStep needs the current foot; record then measures the next
    // distance with the other foot's height.
    left = !left;
}

// Needs a non-empty crimeSteps, which act checks. The trail vanishes from both ends towards the
// middle: of five prints the outer two go first, then the next two, then the last one. A pair
// takes about ten ticks of 90 ms.
void CameraWay::fade() {
    const int64_t now = cameraNowMs();
    if (!alphaAnimStart) {
        if (now - detectiveStartTime < START_TIME_DURATION) return;
        alphaAnimStart = true;
    }
    if (now - lastTime < ALPHA_TIME_DURATION) return;
    const float a = crimeSteps.front().alpha - 0.1f;
    if (a <= 0) {
        // With a single print left, front and back are the same element, so removing both would
        // erase from an empty vector.
        if (crimeSteps.size() > 1) crimeSteps.pop_back();
        crimeSteps.erase(crimeSteps.begin());
    } else {
        if (crimeSteps.size() > 1) crimeSteps.back().alpha = a;
        crimeSteps.front().alpha = a;
    }
    lastTime = now;
}

void CameraWay::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    Group::draw(batch, parentAlpha);
    if (!camera) return;
    // The scene hands over an open batch; it is closed before drawSteps changes shader and
    // projection and opens it again for each list.
    batch.end();
    // Held by value, since drawSteps overwrites the batch's matrix.
    const ruv::math::Matrix4 scene = batch.getProjectionMatrix();
    const ruv::Ref<ruv::graphics::ShaderProgram> sceneShader = batch.getShader();
    if (!showSolutionFlag) {
        drawSteps(batch, crimeSteps, {1, 1, 1}, *camera, false);
        drawSteps(batch, detectiveSteps, palette->detectiveColor, *camera, true);
    } else {
        // Later lists cover earlier ones, so the robber's black prints lie at the bottom and the
        // correct ones on top.
        for (const auto& [id, steps] : solutionStep) drawSteps(batch, steps, Palette::ROBBERY_COLOR_V3, *camera, true);
        drawSteps(batch, wrongSteps, Palette::WRONG_COLOR_V3, *camera, true);
        drawSteps(batch, correctSteps, palette->correctColor, *camera, true);
    }
    // The scene's state returns before begin, so actors drawn after this layer get the shader,
    // projection and open batch they expect.
    batch.setShader(sceneShader);
    batch.setProjectionMatrix(scene);
    batch.begin();
}

}  // namespace velmoria::games::on_the_trail::way
