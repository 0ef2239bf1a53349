#pragma once
// Builds one game's room (objects, numbered objects, number cards) and takes and judges the
// answers. The base places everything; each difficulty's variant turns the room into its
// answer phase and evaluates it.

#include "games/memory/model/RoomPlan.h"
#include "games/memory/objects/MemoryObjects.h"

#include <memory>
#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::games::memory {

// What a positioner needs of the game beyond its actors' needs.
class MemoryPositionerHost : public MemoryScreen {
public:
    virtual const GameDifficulty& getMemoryDifficulty() const = 0;
    virtual framework::VelmoriaRandom& getMemoryRandom() = 0;
    // The scene's left edge and inner bottom, from which room spots are measured.
    virtual float getSceneLeft() const = 0;
    virtual float getSceneInnerBottom() const = 0;
    virtual int32_t getMistakes() const = 0;
    virtual void setMistakes(int32_t mistakes) = 0;
    virtual int32_t getSelectedObjects() const = 0;
    virtual void setSelectedObjects(int32_t selected) = 0;
    virtual void enableDoneButton() = 0;
    virtual void disableDoneButton() = 0;
    // The viewport's edges and the scene's width, for the card strip at the top.
    virtual float getViewportLeft() const = 0;
    virtual float getViewportBottom() const = 0;
    virtual float getViewportTop() const = 0;
    virtual float getViewportWidth() const = 0;
    virtual float getSceneWidth() const = 0;
};

class AbstractObjectPositioner : public ruv::scene2d::Group {
public:
    const std::vector<ruv::Ref<NumberCardGroup>>& getNumberCards() const noexcept { return numberCards_; }
    const ruv::Ref<ruv::scene2d::Group>& getOtherObjectGroup() const noexcept { return otherObjectGroup_; }
    const ruv::Ref<ruv::scene2d::Group>& getSeletedObjectGroup() const noexcept { return seletedObjectGroup_; }
    const ruv::Ref<ruv::scene2d::Group>& getConfusingObjectGroup() const noexcept { return confusingObjectGroup_; }
    const ruv::Ref<ruv::scene2d::Group>& getGroupOfCards() const noexcept { return groupOfCards_; }
    const std::vector<ruv::Ref<game_objects::GameObject>>& getMovableGameObjects() const noexcept {
        return movableGameObjects_;
    }
    const std::vector<ruv::Ref<MemoryImage>>& getFixedGameObjects() const noexcept { return fixedGameObjects_; }

    // Chooses and places everything the photograph shows; rebuilds all per-game state.
    virtual void prepare(MemoryPositionerHost& game) = 0;
    virtual void prepareObjectsForPlayer(MemoryPositionerHost& game) = 0;
    virtual void evaluate(MemoryPositionerHost& game) = 0;
    virtual ruv::Ref<ruv::scene2d::Group> addOtherButtonsAndWidgets(MemoryPositionerHost& game) = 0;
    // The game's scene goes: drops the links that would keep it alive.
    virtual void gameEnded() {}
    // The view changed size: what stands at the view's edges goes with them.
    virtual void viewResized(MemoryPositionerHost&) {}

    static void paintItRed(ruv::scene2d::Actor* object);
    static void paintItGreen(ruv::scene2d::Actor* object);
    // The verdict over the number cards (medium, hard, bonus): a card holding its own object
    // turns that object green; any other card is a mistake, its object (if any) red. A card
    // left empty (a second finger pressed done while its object was held) counts as a
    // mistake with nothing to tint. Returns the mistakes.
    static int32_t judgeNumberCards(const std::vector<ruv::Ref<NumberCardGroup>>& cards);

    // A tap on an object of the room in the answer phase (the variants that take taps).
    virtual void objectTapped(MemoryPositionerHost&, ruv::scene2d::Actor&) {}

protected:
    // Taps on the actor reach objectTapped.
    void addTapListener(MemoryPositionerHost& game, ruv::scene2d::Actor& object);
    // A tap on a room object in the answer phase: flips its selection, counts it in the
    // game and tints it. False for an actor that is no object of the room.
    static bool toggleObjectSelection(MemoryPositionerHost& game, ruv::scene2d::Actor& object);

    void initGroupsAndLists(MemoryPositionerHost& game);
    // Each selected other object of the room turns red and is one mistake.
    void judgeSelectedOthers(MemoryPositionerHost& game);
    // Returns the difficulty's rows that were not placed.
    std::vector<const GameObjects*> schuffleAndSelectOtherAndSelected(MemoryPositionerHost& game);

    const MemoryGameDifficulty* difficulty_ = nullptr;
    std::unique_ptr<RoomSpots> spots_;
    ruv::Ref<ruv::scene2d::Group> otherObjectGroup_, seletedObjectGroup_, confusingObjectGroup_, groupOfCards_;
    std::vector<ruv::Ref<NumberCardGroup>> numberCards_;
    std::vector<ruv::Ref<MemoryImage>> fixedGameObjects_;
    // The rows of fixedGameObjects_, in the same order.
    std::vector<const GameObjects*> otherRows_;
    std::vector<ruv::Ref<game_objects::GameObject>> movableGameObjects_;
    std::vector<ruv::Ref<game_objects::GameObject>> listOfObjectCards_;
};

class EasyObjectPositioner : public AbstractObjectPositioner {
public:
    void prepare(MemoryPositionerHost& game) override;
    // Hides the number cards and lets taps select objects.
    void prepareObjectsForPlayer(MemoryPositionerHost& game) override;
    // Selected numbered objects green; each selected other object red and one mistake.
    void evaluate(MemoryPositionerHost& game) override;
    ruv::Ref<ruv::scene2d::Group> addOtherButtonsAndWidgets(MemoryPositionerHost& game) override;

    // Toggles the object; ignored outside the answer phase.
    void objectTapped(MemoryPositionerHost& game, ruv::scene2d::Actor& object) override;

private:
    bool answering_ = false;
};

}  // namespace velmoria::games::memory
