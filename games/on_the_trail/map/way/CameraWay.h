#pragma once
// Footprint trails: alternating shoe prints recorded under a walking figure, the
// robber's fading away once the detective starts, the detective's tinted in one colour,
// and the solution picture of missed (black), correct and wrong streets.
#include "engine/math/Vector2.h"
#include "engine/scene2d/Group.h"
#include "games/on_the_trail/figures/TextureDefinition.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::graphics {
class ShaderProgram;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}
namespace velmoria::games::on_the_trail {
class PositionPoint;
}

namespace velmoria::games::on_the_trail::way {

class Camera;

struct Step {
    enum class StepStatus { NONE, CORRECT, WRONG };
    ruv::math::Vector2 position;  // lower-left corner; rotated about the centre
    float rotation = 0;           // degrees
    float alpha = 1;
    bool left = false;
    float width = 0, height = 0;
    StepStatus status = StepStatus::NONE;
};

// Tint colours, components 0..1.
struct Palette {
    struct RGB {
        float r, g, b;
    };
    RGB detectiveColor, correctColor;
    static const Palette P1, P2;
    static constexpr RGB WRONG_COLOR_V3{161 / 255.0f, 29 / 255.0f, 16 / 255.0f};
    static constexpr RGB ROBBERY_COLOR_V3{0, 0, 0};
    // P2 for HARD, P1 for every other difficulty.
    static const Palette& getPalette(const model::definitions::GameDifficulty* difficulty);
};
inline const Palette Palette::P1{{110 / 255.0f, 66 / 255.0f, 25 / 255.0f}, {79 / 255.0f, 101 / 255.0f, 0}};
inline const Palette Palette::P2{{97 / 255.0f, 52 / 255.0f, 43 / 255.0f}, {71 / 255.0f, 76 / 255.0f, 0}};

class AbstractWay : public ruv::scene2d::Group {
public:
    static constexpr float NEXT_STEP_RATIO = 0.85f;
    static constexpr float SPACE_STEP_RATIO = 1.4f;

    // The tint program: the uniform RGB "u_color" with the texture's alpha. Check
    // isCompiled() and getLog().
    static ruv::Ref<ruv::graphics::ShaderProgram> createTintShader();

    AbstractWay(const ruv::Ref<ruv::g2d::TextureRegion>& stepL, const ruv::Ref<ruv::g2d::TextureRegion>& stepR,
                const ruv::Ref<ruv::graphics::ShaderProgram>& shader, TextureDefinition::ObjectSize sizeL,
                TextureDefinition::ObjectSize sizeR);
    ~AbstractWay() override;

    Step createStep(float x, float y, float rotation, bool left, ruv::math::Vector2 previous, bool horizontal,
                    Step::StepStatus status = Step::StepStatus::NONE) const;
    // Draws the prints through the camera, tinted with colour (ignoring alpha) or untinted.
    void drawSteps(ruv::g2d::Batch& batch, const std::vector<Step>& steps, Palette::RGB colour,
                   const Camera& camera, bool tinted);
    float getStepWidth(bool left) const noexcept { return left ? sizeL.width : sizeR.width; }
    float getStepHeight(bool left) const noexcept { return left ? sizeL.height : sizeR.height; }

protected:
    ruv::Ref<ruv::g2d::TextureRegion> stepL, stepR;
    TextureDefinition::ObjectSize sizeL, sizeR;
    ruv::Ref<ruv::graphics::ShaderProgram> shader;
};

class CameraWay : public AbstractWay {
public:
    static constexpr int64_t ALPHA_TIME_DURATION = 90;    // ms between fading ticks
    static constexpr int64_t START_TIME_DURATION = 2000;  // ms before the fading starts

    // camera: owned by the city map, outliving this layer.
    CameraWay(Camera* camera, const ruv::Ref<ruv::g2d::TextureRegion>& left,
              const ruv::Ref<ruv::g2d::TextureRegion>& right, const ruv::Ref<ruv::graphics::ShaderProgram>& shader,
              PositionPoint* robber, const model::definitions::GameDifficulty* difficulty,
              TextureDefinition::ObjectSize leftSize, TextureDefinition::ObjectSize rightSize);
    ~CameraWay() override;

    void newCrimeWay(float x, float y);
    void newDetectiveWay(float x, float y);
    void createWay(int64_t id);
    void removeWay(int64_t id);
    void setMoving(bool moving) noexcept { this->moving = moving; }
    bool isMoving() const noexcept { return moving; }
    void setPositionPoint(PositionPoint* figure) noexcept { positionPoint = figure; }
    void setMenuBorder(bool border) noexcept { menuBorder = border; }
    bool isDetectiveRound() const noexcept { return detectiveRoundFlag; }
    // Frames the prints recorded so far and starts the detective's turn (and the fading clock).
    void detectiveRound();
    // Frames every print and freezes the recording.
    void showSolution();
    bool isShowSolution() const noexcept { return showSolutionFlag; }

    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

    const std::vector<Step>& getCrimeSteps() const noexcept { return crimeSteps; }
    const std::vector<Step>& getDetectiveSteps() const noexcept { return detectiveSteps; }
    const std::map<int64_t, std::vector<Step>>& getSolutionSteps() const noexcept { return solutionStep; }
    const std::vector<Step>& getCorrectSteps() const noexcept { return correctSteps; }
    const std::vector<Step>& getWrongSteps() const noexcept { return wrongSteps; }

private:
    void record();
    void fade();
    void addSteps(std::vector<Step>& list, ruv::math::Vector2 point, ruv::math::Vector2 previous,
                  Step::StepStatus status);
    bool box(ruv::math::Vector2& a, ruv::math::Vector2& b) const;

    Camera* camera;
    PositionPoint* positionPoint;
    const Palette* palette;
    std::vector<Step> crimeSteps, detectiveSteps, correctSteps, wrongSteps;
    std::map<int64_t, std::vector<Step>> solutionStep;
    std::optional<ruv::math::Vector2> last;
    bool left = false;
    bool moving = false;
    bool detectiveRoundFlag = false;
    bool showSolutionFlag = false;
    bool menuBorder = false;
    std::optional<float> minSX, minSY, maxSX, maxSY;
    int64_t actualWayID = 0;
    int64_t lastTime = 0;
    int64_t detectiveStartTime = 0;
    bool alphaAnimStart = false;
};

}  // namespace velmoria::games::on_the_trail::way
