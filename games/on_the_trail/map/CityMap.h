#pragma once
// The trail game's playing field: the tile layer, the footprints, the robber and the
// detective. It plays the robber's walk along the generated route, then moves the
// detective crossroad by crossroad as the direction buttons ask, records every arrival
// for the score, and ends with the arrest when the detective reaches the robber.
#include "engine/math/Vector2.h"
#include "engine/scene2d/Group.h"
#include "games/on_the_trail/OnTheTrailNames.h"
#include "games/on_the_trail/map/controller/Direction.h"

#include <memory>
#include <optional>

namespace ruv::backend {
class Sound;
}
namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::graphics {
class ShaderProgram;
}
namespace velmoria::framework {
class VelmoriaRandom;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::on_the_trail {

class PositionPoint;
class TextureDefinition;
namespace controller {
class MapController;
class Crossroad;
}
namespace data {
class MapLayer;
}
namespace way {
class Camera;
class CameraWay;
class WayController;
}

// What the direction buttons call.
class ActionListener {
public:
    virtual ~ActionListener() = default;
    virtual void moveTo(controller::Direction direction) = 0;
};

// What the city map needs of its game.
class CityMapHost {
public:
    virtual ~CityMapHost() = default;
    virtual framework::VelmoriaRandom& getRandom() = 0;
    virtual const model::definitions::GameDifficulty* getDifficulty() = 0;
    virtual const TextureDefinition& getTextureDefinition() = 0;
    // A screen region; bonus takes it from the MEDIUM difficulty's atlas.
    virtual ruv::Ref<ruv::g2d::TextureRegion> getSpecifyScreenTextureRegion(const ruv::String& name, bool bonus) = 0;
    virtual ruv::Ref<ruv::backend::Sound> getTrailSound(const ruv::String& name) = 0;
    // Counts the move; true when the route has it.
    virtual bool isCorrectMove(int32_t id, controller::Direction direction) = 0;
    virtual void setResult(bool correct) = 0;
    virtual void wrongMove() = 0;
    virtual void setScore(int32_t score) = 0;
    virtual void detectiveStart() = 0;
    virtual void setFinishButtonEnable(bool enabled) = 0;
    virtual float getMenuSize() = 0;
    virtual void triggerScenarioStep(const ruv::String& step) = 0;
};

class CityMap : public ruv::scene2d::Group, public ActionListener {
public:
    static constexpr const char16_t* TAG = u"CITY_MAP";
    static constexpr const char16_t* DETECTIVE_NAME = u"detective";
    static constexpr const char16_t* MOVE_FINISHED = u"move_finish";
    static constexpr float ANIMATION_DURATION = 0.5f;
    static constexpr const char16_t* HANDCUFFS = OnTheTrailNames::HANDCUFFS;

    // Fails with "Couldn't compile shader: <log>" when the footprint shader does not build.
    CityMap(controller::MapController& mapController, CityMapHost& host);
    ~CityMap() override;

    void setComponentsPositionAndSize();
    void setCrimeWay(int32_t count);
    void startWayAnimation();
    void moveTo(controller::Direction direction) override;
    void finished();
    void disposed();
    void playHandCuffs();
    void act(float delta) override;

    int32_t getAnimCount() const noexcept { return animCount; }
    bool isFinish() const noexcept { return finish; }
    bool isDetectiveRound() const noexcept { return detectiveRound; }
    bool isWayAnimation() const noexcept { return wayAnimation; }
    bool isFinalPosition() const noexcept { return finalPosition; }
    int32_t getCrossCounter() const noexcept { return crossCounter; }
    bool useMenuBorder() const noexcept;
    ruv::math::Vector2 middleCameraPosition(ruv::math::Vector2 p) const;
    PositionPoint* getRobber() const noexcept { return robber.get(); }
    PositionPoint* getDetective() const noexcept { return detective.get(); }
    way::Camera* getCamera() const noexcept { return camera.get(); }
    way::CameraWay* getCameraWay() const noexcept { return cameraWay.get(); }
    way::WayController& getWayController() noexcept { return *wayController; }
    const controller::Crossroad* getActualCross() const noexcept { return actualCross; }

private:
    void animFinished();
    void detectiveArrived(controller::Direction direction, int32_t targetId);
    ruv::Ref<PositionPoint> makeFigure(bool robberFigure);

    CityMapHost& host;
    controller::MapController& mapController;
    const TextureDefinition& textureDefinition;
    ruv::Ref<way::Camera> camera;
    ruv::Ref<data::MapLayer> mapLayer;
    ruv::Ref<way::CameraWay> cameraWay;
    ruv::Ref<PositionPoint> robber, detective;
    std::unique_ptr<way::WayController> wayController;
    ruv::Ref<ruv::graphics::ShaderProgram> shaderProgram;
    ruv::Ref<ruv::backend::Sound> hancuffs;
    const controller::Crossroad* actualCross = nullptr;
    int32_t startID = 0;
    int32_t animCount = 0;
    int32_t crossCounter = 0;
    bool wayAnimation = false;
    bool finish = false;
    bool detectiveRound = false;
    bool finalPosition = false;
};

}  // namespace velmoria::games::on_the_trail
