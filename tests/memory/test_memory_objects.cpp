// The memory room's actors: selection, object and card states, number cards.

#include "games/memory/model/CardNumbers.h"
#include "games/memory/model/GameObjects.h"
#include "games/memory/objects/MemoryObjects.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velmoria::games::memory::test_memory_objects {
namespace {

using game_objects::GameObject;
using ruv::Ref;
using ruv::graphics::Color;

// A region of a given size; no texture is needed while nothing is drawn.
class SizedRegion : public ruv::g2d::TextureRegion {
public:
    SizedRegion(int32_t w, int32_t h) : w_(w), h_(h) {}
    int32_t getRegionWidth() const override { return w_; }
    int32_t getRegionHeight() const override { return h_; }

private:
    int32_t w_, h_;
};

// Stands in for the screen that objects and cards ask for pictures, sounds and scenario steps.
// Nothing is loaded or played: each request goes into a list in the order it came, so a test can
// compare the whole sequence, repeats included.
class FakeScreen : public MemoryScreen {
public:
    // Keyed by the full region path. An entry has to be set before the object is built, because
    // the tests read the picture's size straight after construction.
    std::map<std::string, std::pair<int32_t, int32_t>> sizes;
    std::vector<std::string> regions, sounds, steps;
    bool hd = false;

    Ref<ruv::g2d::TextureRegion> getMemoryRegion(const ruv::String& name) override {
        regions.push_back(name.toUtf8());
        // A path without an entry gets 64 by 48, so a test names sizes just for the pictures it
        // measures.
        const auto it = sizes.find(name.toUtf8());
        const auto size = it == sizes.end() ? std::make_pair(64, 48) : it->second;
        return ruv::make<SizedRegion>(size.first, size.second);
    }
    void playMemorySound(const ruv::String& name) override { sounds.push_back(name.toUtf8()); }
    void triggerMemoryScenarioStep(const ruv::String& step) override { steps.push_back(step.toUtf8()); }
    bool isUseHdAssets() const override { return hd; }
};

// Builds an object at 10, 20 within a scene whose offset is 300, 200. It then sets the size the
// object already has, the one the state test expects to find again after the card state.
Ref<GameObject> object(FakeScreen& screen, const GameObjects& row, int32_t number = 1) {
    auto o = ruv::make<GameObject>(screen, row, 10.0f, 20.0f, number, 300.0f, 200.0f);
    o->setWidthAndHeight(o->getWidth(), o->getHeight());
    return o;
}

TEST(MemoryActors, ObjectTakesItsPictureSizeAndHomePosition) {
    FakeScreen screen;
    screen.sizes["gfx/medium/objects/duck_tape"] = {100, 40};
    auto o = object(screen, GameObjects::DUCK_TAPE, 3);
    EXPECT_EQ(o->getWidth(), 100);
    EXPECT_EQ(o->getHeight(), 40);
    // The home position is the object's own position plus the scene's offset: 10 + 300 = 310, and
    // 20 + 200 = 220 below.
    EXPECT_EQ(o->getGameObjectX(), 310);
    EXPECT_EQ(o->getGameObjectY(), 220);
    EXPECT_EQ(o->getDefaultCardNumber(), 3);
    EXPECT_FALSE(o->isFixed());
    // The comparison is exact: the object's picture is asked for twice, then its card picture. One
    // more request, or another order, fails here.
    EXPECT_EQ(screen.regions, (std::vector<std::string>{"gfx/medium/objects/duck_tape", "gfx/medium/objects/duck_tape",
                                                        "gfx/medium/objectCards/duck_tape"}));
    // The flag has to be set before the next object is built. With it on, the same 100 by 40
    // picture gives an object of 50 by 20.
    screen.hd = true;
    auto half = ruv::make<GameObject>(screen, GameObjects::DUCK_TAPE, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(half->getWidth(), 50);
    EXPECT_EQ(half->getHeight(), 20);
    // The shorter constructor takes no number, and the object then reports 0, which marks it as
    // belonging to no number card.
    EXPECT_EQ(half->getDefaultCardNumber(), 0);
}

TEST(MemoryActors, CardAndObjectStates) {
    FakeScreen screen;
    screen.sizes["gfx/hard/objects/brick1"] = {120, 70};
    auto o = object(screen, GameObjects::BRICK1);
    o->changeObjectToCard();
    EXPECT_EQ(o->getWidth(), GameObject::CARD_SIZE);
    EXPECT_EQ(o->getHeight(), GameObject::CARD_SIZE);
    o->changeObjectToObject();
    EXPECT_EQ(o->getWidth(), 120);
    // Lying on a number card it stays an object, yet can always be shown as one.
    o->setFixedToCardId(2);
    // The object now has card id 2, so this call must leave its width at 120 instead of taking the
    // card size.
    o->changeObjectToCard();
    EXPECT_EQ(o->getWidth(), 120);
    o->changeObjectToObject();
    EXPECT_EQ(o->getHeight(), 70);

    // An easy row has no card picture: it stays an object.
    auto easy = object(screen, GameObjects::BASKET);
    easy->changeObjectToCard();
    // No size was set for this row, so 64 is the fake screen's default width, kept unchanged
    // through the call.
    EXPECT_EQ(easy->getWidth(), 64);
}

TEST(MemoryActors, GoingBackToTheStrip) {
    struct Case {
        bool atEnd, withRightCard;
        float expectedX;
    };
    // The strip's end is passed as 505. Only an object at the end with no card to its right lands
    // 90 further on, at 595; a card on the right, or a place not at the end, keeps it at 505.
    const Case cases[] = {{true, false, 595}, {true, true, 505}, {false, false, 505}, {false, true, 505}};
    for (const Case& c : cases) {
        FakeScreen screen;
        auto o = object(screen, GameObjects::BOX1);
        auto right = object(screen, GameObjects::BOX2);
        // Starts the object on card 4, so that the id of 0 checked below shows that going back
        // releases it.
        o->setFixedToCardId(4);
        o->goBackToCardWidget(505, 660, c.atEnd, c.withRightCard ? right.get() : nullptr);
        EXPECT_EQ(o->getX(), c.expectedX);
        EXPECT_EQ(o->getY(), 660);
        // The remembered card position has to follow the actor, the shifted 595 included.
        EXPECT_EQ(o->getGameObjectCardX(), c.expectedX);
        EXPECT_EQ(o->getGameObjectCardY(), 660);
        EXPECT_FALSE(o->isFixed());
        EXPECT_EQ(o->getFixedToCardId(), 0);
        EXPECT_EQ(o->getWidth(), GameObject::CARD_SIZE);
    }
}

TEST(MemoryActors, SelectionSoundsTintAndStep) {
    FakeScreen screen;
    auto o = object(screen, GameObjects::CUP);
    auto image = ruv::make<MemoryImage>(screen.getMemoryRegion(u"gfx/easy/objects/pot"));
    // Two rounds over two actors give the four steps and the first four sounds expected below.
    for (int i = 0; i < 2; ++i) {  // selecting twice plays and posts twice
        o->setObjectSelected(screen, true);
        image->setObjectSelected(screen, true);
    }
    // A selected GameObject is checked through isFixed, a plain MemoryImage through isSelected.
    EXPECT_TRUE(o->isFixed());
    EXPECT_TRUE(image->isSelected());
    EXPECT_EQ(o->getColor(), Color::CYAN);
    EXPECT_EQ(screen.steps, std::vector<std::string>(4, "actor selected"));
    o->setObjectSelected(screen, false);
    image->setObjectSelected(screen, false);
    EXPECT_FALSE(o->isFixed());
    EXPECT_FALSE(image->isSelected());
    EXPECT_EQ(image->getColor(), Color::WHITE);
    // Deselecting adds a sound for each actor but no step, so the count stays at four.
    EXPECT_EQ(screen.steps.size(), 4u);
    EXPECT_EQ(screen.sounds, (std::vector<std::string>{"common/sfx/put_fix.mp3", "common/sfx/put_fix.mp3",
                                                       "common/sfx/put_fix.mp3", "common/sfx/put_fix.mp3",
                                                       "common/sfx/object_back2.mp3", "common/sfx/object_back2.mp3"}));
}

TEST(MemoryActors, NumberCardPlaceAndPicture) {
    struct Case {
        const GameObjects* row;
        int32_t height;
        float expectedY;
        const char* card;
    };
    // Each object is 100 wide and stands at 300, 200. The low one in the air gets its card 15
    // lower, at 185, with the picture card1; the other two keep the object's 200 and the plain
    // card.
    const Case cases[] = {
        {&GameObjects::FRAME, 40, 185, "gfx/cards/card1"},             // in the air, low
        {&GameObjects::PICTURE_LETTER, 120, 200, "gfx/cards/card"},    // wall row not in the air, tall
        {&GameObjects::BOX1, 70, 200, "gfx/cards/card"},
    };
    for (const Case& c : cases) {
        FakeScreen screen;
        screen.sizes[c.row->getAssetPath().toUtf8()] = {100, c.height};
        auto o = ruv::make<GameObject>(screen, *c.row, 0.0f, 0.0f, 2, 300.0f, 200.0f);
        auto card = ruv::make<NumberCardGroup>(screen);
        EXPECT_EQ(card->getCardNumber(), 0);
        EXPECT_FALSE(card->isFixedObject());
        EXPECT_FALSE(card->getFixedGameObject());
        // Drops the requests made while the object and the empty card were built, leaving those of
        // createNumberCard for the exact comparison below.
        screen.regions.clear();
        card->createNumberCard(CardNumbers::findAssetById(2), 2, *o, *c.row);
        // The object spans 300 to 400. A card 29 wide at 321 ends at 350, so its right edge lies
        // on the object's middle.
        EXPECT_EQ(card->getX(), 321);
        EXPECT_EQ(card->getY(), c.expectedY);
        EXPECT_EQ(card->getWidth(), 29);
        EXPECT_EQ(card->getHeight(), 35);
        EXPECT_EQ(card->getCardNumber(), 2);
        EXPECT_EQ(screen.regions, (std::vector<std::string>{c.card, "gfx/cards/2"}));
        ASSERT_EQ(card->getChildren().size, 2);  // the digit lies over the card
        EXPECT_EQ(card->getChildren().get(1)->getX(), 7);
        EXPECT_EQ(card->getChildren().get(1)->getWidth(), 10);
    }
}

TEST(MemoryActors, NumberCardIsRightOnlyWithItsOwnObject) {
    FakeScreen screen;
    auto own = ruv::make<GameObject>(screen, GameObjects::BOX1, 0.0f, 0.0f, 2, 0.0f, 0.0f);
    auto other = ruv::make<GameObject>(screen, GameObjects::BOX2, 0.0f, 0.0f, 1, 0.0f, 0.0f);
    // Built without a number, so it counts as 0 and cannot match card 2.
    auto confusing = ruv::make<GameObject>(screen, GameObjects::BOX3, 0.0f, 0.0f, 0.0f, 0.0f);
    auto card = ruv::make<NumberCardGroup>(screen);
    card->createNumberCard(CardNumbers::TWO, 2, *own, GameObjects::BOX1);
    // A card with nothing on it is not right, even though it was created for a known object.
    EXPECT_FALSE(card->isGameObjectFixedRight());
    struct Case {
        Ref<GameObject> object;
        bool right;
    };
    // The right object comes first and each round ends with unfixObject, so a verdict or object
    // left over from one round would show in the checks that follow.
    for (const Case& c : {Case{own, true}, Case{other, false}, Case{confusing, false}}) {
        card->fixObjectWithId(c.object);
        EXPECT_TRUE(card->isFixedObject());
        EXPECT_EQ(card->getFixedGameObject(), c.object);
        EXPECT_EQ(card->isGameObjectFixedRight(), c.right);
        card->unfixObject();
        EXPECT_FALSE(card->isFixedObject());
        EXPECT_FALSE(card->getFixedGameObject());
        EXPECT_FALSE(card->isGameObjectFixedRight());
    }
}

}  // namespace
}  // namespace velmoria::games::memory::test_memory_objects
