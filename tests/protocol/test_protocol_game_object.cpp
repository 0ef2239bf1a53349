// A protocol object: points from its row's ratios, its two forms, moves with and
// without animation, mirroring and the middle-wall picture, and the check colour.
#include "games/protocol/model/gameprotocol/gameobjects/GameObject.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "games/protocol/model/gameprotocol/generators/WallObjectDescriptor.h"
#include "engine/ui/Image.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/scene2d/InputListener.h"
#include "tests/protocol/ProtocolPlacementSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace velmoria::games::protocol::test::test_protocol_game_object {
namespace {

using gameobjects::GameObject;
using gameobjects::GameObjectType;

// Pictures by name: cards 64 x 64, room pictures 200 x 300, "_m" pictures 120 x 80.
struct Host : ProtocolGameHost {
    // Each request is counted under its full name before a size is chosen, so a test can tell
    // whether a picture was fetched again. The "_m" ending is looked at before "card", so it wins
    // if a name has both. The three sizes differ, so the size of an object shows which picture it
    // was built from.
    ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& name) override {
        const std::string n = name.toUtf8();
        ++fetched[n];
        if (n.ends_with("_m")) return region(120, 80);
        return n.find("card") != std::string::npos ? region(64, 64) : region(200, 300);
    }
    // Empty because the tests on this host do not look at these events. CardHost below overrides
    // the same three to record them.
    void setBiggerScaleEvent(const GameObjectType&) override {}
    void setSmallerScaleEvent(const GameObjectType&) override {}
    void resetDragLayoutObject() override {}
    std::map<std::string, int> fetched;
};

// Picks the first type that has a wall ratio and may also stand on a wall, since the mirroring
// test reads both the ratio and the edge points. With no such type it throws, which fails the test
// and leaves no reference to nothing.
const GameObjectType& wallObject() {
    for (const GameObjectType* t : GameObjectType::values())
        if (t->getWallRatio() && t->checkPosition(RoomPosition::WALL)) return *t;
    throw std::logic_error("no wall object");
}

// Time passes in frames of 1/60 s, so actions that follow one another get frames of their own. The
// total is rounded up to whole frames: 0.5 s takes about 30 calls. Checks after it should leave a
// frame of slack.
void act(ruv::scene2d::Actor& a, float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) a.act(1.0f / 60);
}

TEST(ProtocolGameObject, PointsAndForms) {
    Host host;
    const GameObjectType& type = GameObjectType::BEAR;
    auto o = ruv::make<GameObject>(type, host, ruv::String(u"medvěd"), true);
    ASSERT_NE(type.getCardTexturePath(), type.getObjectTexturePath());
    // A point is the type's ratio times the size of the room picture, here 200 x 300. A ratio of
    // 0.5, 0.25 would give the point 100, 75.
    EXPECT_FLOAT_EQ(o->getCenterPosition().x, type.getCenterRatio()[0] * 200);
    EXPECT_FLOAT_EQ(o->getCenterPosition().y, type.getCenterRatio()[1] * 300);
    EXPECT_EQ(o->getPutPoint().has_value(), type.getPutRatio().has_value());
    EXPECT_FLOAT_EQ(o->getObjectImage()->getWidth(), 200);
    // The card form is 110 x 110, which is none of the host's picture sizes, so the object itself
    // sets the size of its card.
    o->setInRoom(false);
    EXPECT_FLOAT_EQ(o->getObjectImage()->getWidth(), 110);
    EXPECT_FLOAT_EQ(o->getObjectImage()->getHeight(), 110);
    EXPECT_FLOAT_EQ(o->getImageWidth(), 200) << "the room picture's size in either form";
    o->setInRoom(true);
    EXPECT_FLOAT_EQ(o->getObjectImage()->getHeight(), 300);
}

TEST(ProtocolGameObject, MovesAndTheirTasks) {
    Host host;
    auto o = ruv::make<GameObject>(GameObjectType::BEAR, host, ruv::String(u"x"), true);
    int ran = 0;
    // No last position has been set yet, so there is nowhere to return to: the object stays at 0
    // and the task is dropped, although animation was asked for.
    o->returnObjectOnLastPosition(true, [&] { ++ran; });
    act(*o, 1);
    EXPECT_EQ(ran, 0);
    EXPECT_FLOAT_EQ(o->getX(), 0);
    // Without animation the move is done at once and the task is not run, neither now nor later,
    // so a caller must do the follow-up work itself.
    o->moveToPosition(false, 40, 50, [&] { ++ran; });
    EXPECT_EQ(ran, 0) << "no task without animation";
    EXPECT_FLOAT_EQ(o->getLastPosition()->x, 40);
    EXPECT_TRUE(o->isPositionOnLast());
    o->moveToPosition(true, 70, 80, [&] { ++ran; });
    EXPECT_FLOAT_EQ(o->getLastPosition()->y, 80) << "set at once";
    // The last position is already 70, 80, but the object reaches it over the coming frames. Half
    // a second is enough for the move and for the single run of the task.
    act(*o, 0.5f);
    EXPECT_EQ(ran, 1);
    EXPECT_FLOAT_EQ(o->getX(), 70);
    // The way up is measured from the last position, not from the present y. Both calls aim at 80
    // + 110 / 3, about 116.67; measured from the present y, the second would end near 153.33.
    o->moveToUp();
    act(*o, 0.5f);
    o->moveToUp();
    act(*o, 0.5f);
    EXPECT_NEAR(o->getY(), 80 + 110.0f / 3, 1e-3) << "two moves up aim at the same place";
    o->returnObjectOnLastPosition(false, [&] { ++ran; });
    EXPECT_FLOAT_EQ(o->getY(), 80);
    EXPECT_EQ(ran, 1);
}

TEST(ProtocolGameObject, MirroringAndTheMiddleWallPicture) {
    Host host;
    const GameObjectType& type = wallObject();
    auto o = ruv::make<GameObject>(type, host, ruv::String(u"x"), true);
    const Ratio wr = *type.getWallRatio();
    const EdgePoints& e = WallObjectDescriptor::getDescriptorByType(type).getEdgePoints();
    o->rotateObject(true);
    o->rotateObject(true);
    EXPECT_TRUE(o->getTexture()->isFlipX()) << "set, not toggled";
    // Mirroring turns a ratio r into 1 - r across the width: 0.3 of 200 goes from 60 to 140. The
    // corners also change sides, so the right bottom point is made from the left bottom ratio,
    // while its height stays as it was.
    EXPECT_FLOAT_EQ(o->getWallPoint()->x, (1 - wr[0]) * 200);
    EXPECT_FLOAT_EQ(o->getrBPoint()->x, (1 - e.getlBRatio()[0]) * 200);
    EXPECT_FLOAT_EQ(o->getrBPoint()->y, e.getlBRatio()[1] * 300);
    o->rotateObject(false);
    EXPECT_FALSE(o->getTexture()->isFlipX());
    EXPECT_FLOAT_EQ(o->getWallPoint()->x, wr[0] * 200);

    const std::string middle = type.getObjectTexturePath().toUtf8() + "_m";
    // Asking twice for the middle picture must fetch it once, which the host's count shows.
    o->middleTexture(true);
    o->middleTexture(true);
    EXPECT_EQ(host.fetched[middle], 1);
    o->rotateObject(false);
    // The points now follow the 120 x 80 middle picture: the wall point is its centre, and the
    // corners lie at fixed parts of it, 0.04 * 120 = 4.8 across and 0.97 * 80 = 77.6 up.
    EXPECT_FLOAT_EQ(o->getWallPoint()->x, 60);
    EXPECT_FLOAT_EQ(o->getWallPoint()->y, 40);
    EXPECT_FLOAT_EQ(o->getlBPoint()->x, 0.04f * 120);
    EXPECT_FLOAT_EQ(o->getrTPoint()->y, 0.97f * 80);
}

TEST(ProtocolGameObject, CheckColourThenTheTaskAfterItsDelay) {
    Host host;
    for (bool correct : {true, false}) {
        auto o = ruv::make<GameObject>(GameObjectType::BEAR, host, ruv::String(u"x"), true);
        o->setCorrect(correct);
        int ran = 0;
        // The actions run on the image, so the image is advanced here and not the object. The
        // colour is complete after 0.25 s and the 0.5 s delay is counted after the colouring: at
        // about 0.65 s the task is still waiting, at about 0.85 s it has run.
        o->setControlColorAction(0.5f, [&] { ++ran; });
        o->getObjectImage()->act(0.25f);
        const auto& c = o->getObjectImage()->getColor();
        EXPECT_EQ(c.r, correct ? 0 : 1);
        EXPECT_EQ(c.g, correct ? 1 : 0);
        EXPECT_EQ(ran, 0);
        act(*o->getObjectImage(), 0.4f);
        EXPECT_EQ(ran, 0) << "the delay is not over";
        act(*o->getObjectImage(), 0.2f);
        EXPECT_EQ(ran, 1);
        // The check reads the verdict through its view.
        gameobjects::CheckedGameObject view(*o);
        EXPECT_EQ(view.isCorrect(), correct);
    }
}

// A host that gives names under enlarged cards and counts the drag handlers it makes.
struct CardHost : Host {
    ruv::Ref<ruv::ui::Label> createCardLabel(const ruv::String& text) override {
        applicationFonts();
        return ruv::make<ui::VelmoriaLabel>(text, ui::VelmoriaLabel::VelmoriaLabelStyle(
                                                      loader::ApplicationFontManager::FontType::BOLD_18,
                                                      ruv::graphics::Color(0, 0, 0, 1)));
    }
    ruv::Ref<ruv::scene2d::EventListener> createDragListener(GameObject&) override {
        ++handlers;
        return ruv::make<ruv::scene2d::InputListener>();
    }
    // All three events go into one list, so their order is checked along with their number.
    void setBiggerScaleEvent(const GameObjectType&) override { events.push_back("bigger"); }
    void setSmallerScaleEvent(const GameObjectType&) override { events.push_back("smaller"); }
    void resetDragLayoutObject() override { events.push_back("reset"); }
    int handlers = 0;
    std::vector<std::string> events;
};

TEST(ProtocolGameObject, EnlargingACardByItsPlaceInTheStrip) {
    struct Case {
        int32_t menuPosition;
        float shiftY;
    } cases[] = {{0, 112.5f}, {1, 55}, {2, 0}, {-1, 0}};
    for (const Case& c : cases) {
        CardHost host;
        auto o = ruv::make<GameObject>(GameObjectType::BEAR, host, ruv::String(u"medvěd"), false);
        // The place in the strip has to be known before scaleCard, because the vertical shift
        // depends on it. The horizontal shift is the same in all four cases.
        o->setMenuPosition(c.menuPosition);
        ASSERT_TRUE(o->getDescriptionLabel());
        EXPECT_FALSE(o->getDescriptionLabel()->isVisible());
        EXPECT_FLOAT_EQ(o->getDescriptionLabel()->getWidth(), 213.75f);
        o->scaleCard();
        EXPECT_TRUE(o->isScaling());
        // 0.04 s falls inside the enlarging, and the 0.2 s that follow carry it to its end.
        o->act(0.04f);
        EXPECT_FALSE(o->getDescriptionLabel()->isVisible()) << "shown only when the enlarging is over";
        act(*o, 0.2f);
        EXPECT_TRUE(o->isBiggerScale());
        EXPECT_FALSE(o->isScaling());
        EXPECT_FLOAT_EQ(o->getObjectImage()->getX(), -112.5f);
        EXPECT_FLOAT_EQ(o->getObjectImage()->getY(), -c.shiftY) << c.menuPosition;
        EXPECT_FLOAT_EQ(o->getObjectImage()->getScaleX(), 1.8f);
        EXPECT_TRUE(o->getDescriptionLabel()->isVisible());
        // The label keeps 18 above the image's y: -94.5 at place 0, -37 at place 1 and 18 where
        // there is no shift.
        EXPECT_FLOAT_EQ(o->getDescriptionLabel()->getY(), -c.shiftY + 18);
        // The same call works both ways: on an enlarged card it starts the shrinking.
        o->scaleCard();
        EXPECT_FALSE(o->getDescriptionLabel()->isVisible()) << "hidden at once";
        act(*o, 0.5f);
        EXPECT_FALSE(o->isBiggerScale());
        EXPECT_FLOAT_EQ(o->getObjectImage()->getX(), 0);
        EXPECT_FLOAT_EQ(o->getObjectImage()->getScaleX(), 1);
        // One enlarging and one shrinking give exactly these three events, so none of them is
        // repeated from frame to frame.
        const std::vector<std::string> events{"bigger", "reset", "smaller"};
        EXPECT_EQ(host.events, events);
    }
}

TEST(ProtocolGameObject, DragHandlersOfFixedObjects) {
    CardHost host;
    auto o = ruv::make<GameObject>(GameObjectType::BEAR, host, ruv::String(u"x"), true);
    EXPECT_EQ(host.handlers, 1) << "attached at construction";
    o->setFixed(true);
    o->initDragListener();
    EXPECT_EQ(host.handlers, 1) << "a fixed object keeps the one it has";
    // Removal must both take the listener off the actor and clear the object's own reference,
    // because initDragListener makes a new one when none is held. The single listener at the end
    // shows that the old one is gone.
    o->destroyListener();
    EXPECT_EQ(o->getListeners().size, 0);
    EXPECT_EQ(o->getDragListener(), nullptr);
    o->initDragListener();
    EXPECT_EQ(host.handlers, 2) << "after removal even a fixed object gets a new one";
    EXPECT_EQ(o->getListeners().size, 1);
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_game_object
