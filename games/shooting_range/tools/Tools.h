#pragma once
// The rows' movement (waves), what a new target is and when it starts (the target
// generator), and the controller that moves every target each frame, keeps the
// wanted flower in play and tells which flowers may be asked for next.

#include "games/shooting_range/actors/Actors.h"
#include "games/shooting_range/model/GameState.h"
#include "app/framework/random/VelmoriaRandom.h"

#include <functional>
#include <vector>

namespace velmoria::games::shooting_range {

class Wave : public ruv::Enum<Wave> {
public:
    static constexpr int32_t WAVE_ROWS = 3;
    static const Wave WAVE_1_1, WAVE_1_2, WAVE_1_3, WAVE_2_1, WAVE_2_2, WAVE_2_3, WAVE_3_1, WAVE_3_2, WAVE_3_3;
    struct Bob {
        float f, phase, divisor;
        const Wave* periodOf;  // null: the wave's own running time
    };

    // StateError "Unknown difficulty" for the tutorial.
    static const Wave& getWave(const ::velmoria::model::definitions::GameDifficulty& difficulty, int32_t row);
    float getRunningTime() const { return runningTime; }
    int32_t getFlowersOnScreen() const { return flowerOnScreen; }
    model::Direction getDirection() const { return direction; }
    const ::velmoria::model::definitions::GameDifficulty& getDifficulty() const { return *difficulty; }
    int32_t getVerticalOrder() const { return verticalOrder; }
    float getX(float time, float width) const;
    float getY(float time, float height) const;

private:
    Wave(const char16_t* name, const ::velmoria::model::definitions::GameDifficulty& d, int32_t row, float time, int32_t flowers,
         model::Direction dir, Bob bob)
        : Enum(name), verticalOrder(row), runningTime(time), direction(dir), bob(bob), flowerOnScreen(flowers),
          difficulty(&d) {}
    int32_t verticalOrder;
    float runningTime;
    model::Direction direction;
    Bob bob;
    int32_t flowerOnScreen;
    const ::velmoria::model::definitions::GameDifficulty* difficulty;
};

class TargetGenerator {
public:
    // The flower-type draw's uniform double in [0, 1): a process-wide source outside the
    // game's generator (tests fix it).
    using FlowerSource = std::function<double()>;
    static void setFlowerSource(FlowerSource source);

    TargetGenerator(const ::velmoria::model::definitions::GameDifficulty& difficulty, ruv::Ref<framework::VelmoriaRandom> random,
                    const GfxLibrary& library, ruv::Ref<ruv::scene2d::EventListener> listener,
                    HitEvaluator* hitEvaluator);
    std::vector<ruv::Ref<Target>> generateTargetRow(Row& row);
    ruv::Ref<Target> addNewTargetToRow(Row& row, const TextureType* type);
    ruv::Ref<Target> addNewTargetToRow(Row& row, const TextureType* type, float start, bool remember = true);
    const TextureType& getRandomFlowerType();
    Target* getLastTargetInRow(const Row& row) const;
    std::span<const TextureType* const> getTextureTypeBag() const { return textureTypeBag; }

private:
    ruv::Ref<Target> getRandomTarget(const std::vector<const TextureType*>& candidates, float start, Row& row);
    const TextureType& getRandomBoxType();
    float boxProbability() const;

    const ::velmoria::model::definitions::GameDifficulty* gameDifficulty;
    ruv::Ref<framework::VelmoriaRandom> random;
    const GfxLibrary* gfxLibrary;
    ruv::Ref<ruv::scene2d::EventListener> clickListener;
    HitEvaluator* hitEvaluator;
    std::span<const TextureType* const> textureTypeBag;
    MirroredRegions additionalTextureRegions;
    std::map<const Row*, ruv::Ref<Target>> lastTargetsForRow;
};

class TargetPositionController {
public:
    static constexpr float ROW_OFFSET_Y = 50;
    // Flower types kept in ordinal order, so a draw over them does not depend on
    // addresses; a sorted array that keeps its storage from frame to frame.
    class TypeSet {
    public:
        void insert(const TextureType* t);
        void erase(const TextureType* t);
        bool contains(const TextureType* t) const;
        void clear() { types.clear(); }
        bool empty() const { return types.empty(); }
        size_t size() const { return types.size(); }
        const TextureType* operator[](size_t i) const { return types[i]; }
        auto begin() const { return types.begin(); }
        auto end() const { return types.end(); }
        void swap(TypeSet& other) noexcept { types.swap(other.types); }

    private:
        std::vector<const TextureType*> types;
    };

    TargetPositionController(Scene& scene, TargetGenerator& generator, ruv::Ref<framework::VelmoriaRandom> random,
                             const ::velmoria::model::definitions::GameDifficulty& difficulty, float width);
    void onUpdate(float delta);
    void setTargetType(const TextureType* type) { targetType = type; }
    TypeSet& getAvailableTypes() { return availableTypes; }
    void updateWidth();
    float getElapsedTime() const { return elapsedTime; }

private:
    float elapsedTime = 0;
    TargetGenerator* targetGenerator;
    ruv::Ref<framework::VelmoriaRandom> random;
    float width;
    Scene* scene;
    const TextureType* targetType = nullptr;
    TypeSet availableTypes;
    // Scratch of onUpdate, kept so a steady frame allocates nothing.
    TypeSet seen;
    std::vector<ruv::Ref<Target>> waiting, walk;
};

}  // namespace velmoria::games::shooting_range
