/*
 * Fills a room with objects from a random selection, pairs the numbered ones with number cards,
 * and takes and tints the child's answer. initGroupsAndLists has to run before the selection,
 * which reads the difficulty and spots it sets and adds to its groups. In the easy variant control
 * then goes from prepare to prepareObjectsForPlayer, which opens the answer phase, through taps to
 * evaluate, which closes it. The number of selected objects and the mistakes are kept by the host
 * game, not here.
 */
#include "games/memory/positioner/ObjectPositioner.h"

#include "games/memory/model/CardNumbers.h"

#include "app/shell/Log.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/utils/lang/Class.h"

namespace velmoria::games::memory {

using ruv::Ref;
using ruv::graphics::Color;
using game_objects::GameObject;

void AbstractObjectPositioner::paintItRed(ruv::scene2d::Actor* object) {
    if (object == nullptr) {
        shell::Log::err(ruv::Class::of<AbstractObjectPositioner>(), u"GameObject is null!");
        return;
    }
    object->setColor(Color::RED);
}

void AbstractObjectPositioner::paintItGreen(ruv::scene2d::Actor* object) {
    if (object == nullptr) {
        shell::Log::err(ruv::Class::of<AbstractObjectPositioner>(), u"GameObject is null!");
        return;
    }
    object->setColor(Color::GREEN);
}

// With four cards, two right, one holding a wrong object and one empty, the result is 2.
int32_t AbstractObjectPositioner::judgeNumberCards(const std::vector<Ref<NumberCardGroup>>& cards) {
    int32_t mistakes = 0;
    for (const auto& card : cards) {
        if (card->isGameObjectFixedRight()) {
            paintItGreen(card->getFixedGameObject().get());
            continue;
        }
        ++mistakes;
        if (card->getFixedGameObject()) paintItRed(card->getFixedGameObject().get());
    }
    return mistakes;
}

// The groups are made anew and the lists emptied, so a second prepare does not append to the room
// of the game before.
void AbstractObjectPositioner::initGroupsAndLists(MemoryPositionerHost& game) {
    difficulty_ = &MemoryGameDifficulty::forGameDifficulty(game.getMemoryDifficulty());
    otherObjectGroup_ = ruv::make<ruv::scene2d::Group>();
    seletedObjectGroup_ = ruv::make<ruv::scene2d::Group>();
    confusingObjectGroup_ = ruv::make<ruv::scene2d::Group>();
    groupOfCards_ = ruv::make<ruv::scene2d::Group>();
    numberCards_.clear();
    fixedGameObjects_.clear();
    otherRows_.clear();
    movableGameObjects_.clear();
    listOfObjectCards_.clear();
    spots_ = std::make_unique<RoomSpots>(game.getMemoryDifficulty());
}

std::vector<const GameObjects*> AbstractObjectPositioner::schuffleAndSelectOtherAndSelected(
    MemoryPositionerHost& game) {
    RoomSelection room = selectRoomObjects(*difficulty_, *spots_, game.getMemoryRandom());
    const float left = game.getSceneLeft();
    const float bottom = game.getSceneInnerBottom();
    for (const PlacedObject& o : room.others) {
        auto image = ruv::make<MemoryImage>(game.getMemoryRegion(o.row->getAssetPath()));
        image->setPosition(left + static_cast<float>(o.x), bottom + static_cast<float>(o.y));
        // The HD picture has twice the scene size on each side: 200 x 120 is shown as 100 x 60.
        if (game.isUseHdAssets()) image->setSize(image->getWidth() / 2, image->getHeight() / 2);
        image->setName(o.row->getObjectName());
        otherObjectGroup_->addActor(image);
        fixedGameObjects_.push_back(image);
        otherRows_.push_back(o.row);
    }
    // Numbers start at 1 and follow the order of the selection, so number n stands at index n - 1
    // in the cards and in both object lists.
    int32_t number = 1;
    for (const PlacedObject& o : room.selected) {
        auto object = ruv::make<GameObject>(game, *o.row, left, bottom, number, static_cast<float>(o.x),
                                            static_cast<float>(o.y));
        object->setWidthAndHeight(object->getWidth(), object->getHeight());
        object->setPosition(object->getGameObjectX(), object->getGameObjectY());
        object->setName(o.row->getObjectName());
        seletedObjectGroup_->addActor(object);
        auto card = ruv::make<NumberCardGroup>(game);
        card->createNumberCard(CardNumbers::findAssetById(number), number, *object, *o.row);
        numberCards_.push_back(card);
        groupOfCards_->addActor(card);
        listOfObjectCards_.push_back(object);
        movableGameObjects_.push_back(object);
        ++number;
    }
    // The rows are a member of a local, which a plain return would copy; the move hands them over.
    return std::move(room.remaining);
}

namespace {

class TapListener : public ruv::scene2d::utils::ClickListener {
public:
    TapListener(AbstractObjectPositioner& positioner, MemoryPositionerHost& game, ruv::scene2d::Actor& object)
        : positioner_(&positioner), game_(&game), object_(&object) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { positioner_->objectTapped(*game_, *object_); }

private:
    // The positioner lives for the process; game and actor outlive the scene's listeners.
    AbstractObjectPositioner* positioner_;
    MemoryPositionerHost* game_;
    ruv::scene2d::Actor* object_;
};

}  // namespace

// Call it once per object and game: with two listeners one tap would flip the selection twice and
// leave it as it was.
void AbstractObjectPositioner::addTapListener(MemoryPositionerHost& game, ruv::scene2d::Actor& object) {
    object.addListener(ruv::make<TapListener>(*this, game, object));
}

void EasyObjectPositioner::prepare(MemoryPositionerHost& game) {
    answering_ = false;
    initGroupsAndLists(game);
    schuffleAndSelectOtherAndSelected(game);
}

void EasyObjectPositioner::prepareObjectsForPlayer(MemoryPositionerHost& game) {
    // The unnumbered objects take taps too, since choosing one of them is how a mistake is made.
    for (const auto& object : movableGameObjects_) addTapListener(game, *object);
    for (const auto& image : fixedGameObjects_) addTapListener(game, *image);
    for (const auto& card : numberCards_) card->setVisible(false);
    answering_ = true;
}

// A numbered object keeps its selection in its fixed flag, an image in its selected flag. The old
// state is read first, as it decides both the count and the new state: with 2 selected, tapping
// one of them gives 1.
bool AbstractObjectPositioner::toggleObjectSelection(MemoryPositionerHost& game, ruv::scene2d::Actor& actor) {
    if (auto* object = dynamic_cast<GameObject*>(&actor)) {
        const bool was = object->isFixed();
        game.setSelectedObjects(game.getSelectedObjects() + (was ? -1 : 1));
        object->setObjectSelected(game, !was);
        return true;
    }
    if (auto* image = dynamic_cast<MemoryImage*>(&actor)) {
        const bool was = image->isSelected();
        game.setSelectedObjects(game.getSelectedObjects() + (was ? -1 : 1));
        image->setObjectSelected(game, !was);
        return true;
    }
    return false;
}

void EasyObjectPositioner::objectTapped(MemoryPositionerHost& game, ruv::scene2d::Actor& actor) {
    if (!answering_ || !toggleObjectSelection(game, actor)) return;
    // Only the exact number enables the button. Where 3 are asked for, the third choice enables
    // it, a fourth disables it, and taking one back enables it again.
    if (game.getSelectedObjects() == difficulty_->getNumberOfSelectedObjects())
        game.enableDoneButton();
    else
        game.disableDoneButton();
}

void EasyObjectPositioner::evaluate(MemoryPositionerHost& game) {
    answering_ = false;
    // A numbered object the child missed is neither tinted nor counted. With the exact number
    // selected, each miss is matched by a wrong choice: 2 right and 1 wrong of 3 is one mistake.
    for (const auto& object : movableGameObjects_)
        if (object->isFixed()) paintItGreen(object.get());
    judgeSelectedOthers(game);
}

void AbstractObjectPositioner::judgeSelectedOthers(MemoryPositionerHost& game) {
    for (const auto& image : fixedGameObjects_)
        if (image->isSelected()) {
            paintItRed(image.get());
            game.setMistakes(game.getMistakes() + 1);
        }
}

Ref<ruv::scene2d::Group> EasyObjectPositioner::addOtherButtonsAndWidgets(MemoryPositionerHost&) {
    return ruv::make<ruv::scene2d::Group>();
}

}  // namespace velmoria::games::memory
