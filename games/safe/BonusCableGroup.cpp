/*
 * Builds one cable row of the bonus safe, with a socket at each end, a cable between them and a
 * light to tap, and plays the cutting of that cable. The constructor creates and sizes the parts,
 * but they get their places only from setComponentsPosition(), which must run before cut() because
 * the tweezers' path is computed from the cable's bounds. A tap goes from LightClick to the choice
 * kept by SafeGame. cut() only appends steps to the caller's sequence, so the picture changes and
 * cutDone is set when that sequence is played.
 */
#include "games/safe/BonusCableGroup.h"

#include "app/shell/VelmoriaSettings.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/actions/SequenceAction.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Image.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/SafeGame.h"

namespace velmoria::safe {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::actions::Actions;

// ---- the four looks ----

BonusCableTypeDefinition::BonusCableTypeDefinition(const char16_t* name, const Row& r)
    : Enum(name), socket_(r.socket), finalSocket_(r.finalSocket), cable_(r.cable), cutCable_(r.cutCable),
      socketPercentReduction_(r.socketPercentReduction), finalSocketPercentReduction_(r.finalSocketPercentReduction),
      startPosX_(r.startPosX), endPosX_(r.endPosX), lights_{r.lightGrey, r.lightRed, r.lightGreen, r.lightBlue},
      lightSize_(r.lightSize), lightX_(r.lightX), lightY_(r.lightY) {}

// The values are matched by position, so swapping two neighbouring numbers or two paths still
// compiles and shows only on the screen.
const BonusCableTypeDefinition BonusCableTypeDefinition::TYPE_1{
    u"TYPE_1",
    {u"gfx/bonus/socket1", 0.26f, u"gfx/bonus/socket-final1", 0.35f, u"gfx/bonus/cable1", u"gfx/bonus/cable1_cut1",
     0.95f, 0.1f, u"gfx/bonus/lights/light1_grey", u"gfx/bonus/lights/light1_red", u"gfx/bonus/lights/light1_green",
     u"gfx/bonus/lights/light1_blue", 0.29f, 0.4f, 0.15f}};
const BonusCableTypeDefinition BonusCableTypeDefinition::TYPE_2{
    u"TYPE_2",
    {u"gfx/bonus/socket2", 0.267f, u"gfx/bonus/socket-final2", 0.37f, u"gfx/bonus/cable2", u"gfx/bonus/cable2_cut1",
     0.9f, 0.1f, u"gfx/bonus/lights/light2_grey", u"gfx/bonus/lights/light2_red", u"gfx/bonus/lights/light2_green",
     u"gfx/bonus/lights/light2_blue", 0.43f, 0.31f, 0.4f}};
const BonusCableTypeDefinition BonusCableTypeDefinition::TYPE_3{
    u"TYPE_3",
    {u"gfx/bonus/socket3", 0.267f, u"gfx/bonus/socket-final3", 0.33f, u"gfx/bonus/cable3", u"gfx/bonus/cable3_cut1",
     0.7f, 0.3f, u"gfx/bonus/lights/light3_grey", u"gfx/bonus/lights/light3_red", u"gfx/bonus/lights/light3_green",
     u"gfx/bonus/lights/light3_blue", 0.27f, 0.48f, 0.4f}};
const BonusCableTypeDefinition BonusCableTypeDefinition::TYPE_4{
    u"TYPE_4",
    {u"gfx/bonus/socket4", 0.276f, u"gfx/bonus/socket-final4", 0.298f, u"gfx/bonus/cable4", u"gfx/bonus/cable4_cut1",
     0.95f, 0.2f, u"gfx/bonus/lights/light4_grey", u"gfx/bonus/lights/light4_red", u"gfx/bonus/lights/light4_green",
     u"gfx/bonus/lights/light4_blue", 0.35f, 0.42f, 0.25f}};

namespace {
// The stored factors fit the HD pictures; otherwise, and also when there are no settings, they are
// doubled: 0.26 becomes 0.52. The setting is read on every call, so the result is not fixed at
// start-up.
float hdScale(float stored) {
    auto settings = shell::VelmoriaSettings::getInstance();
    return settings && settings->isUseHdAssets() ? stored : stored * 2;
}
}  // namespace

float BonusCableTypeDefinition::getSocketPercentReduction() const { return hdScale(socketPercentReduction_); }
float BonusCableTypeDefinition::getFinalSocketPercentReduction() const { return hdScale(finalSocketPercentReduction_); }

// ---- a row ----

namespace {

// Chooses the row's light (its sound plays) and tells the scenario.
class LightClick : public ruv::scene2d::utils::ClickListener {
public:
    LightClick(SafeLightImage* light, Lights* lights, ruv::WeakRef<ruv::Object> game)
        : light(light), lights(lights), game(std::move(game)) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override {
        // The choice comes first, so the scenario step finds the light already selected. The
        // choice is made even if the game is gone; only the event is then left out.
        SafeGame::setSelectedLight(light, lights, true);
        Ref<ruv::Object> g = game.lock();
        if (auto* safeGame = dynamic_cast<SafeGame*>(g.get()))
            safeGame->triggerScenarioStepEvent(AbstractMechanics::LIGHT_LIGHTED_UP);
    }

private:
    SafeLightImage* light;  // the listener's own actor
    Lights* lights;         // the mechanics' list, which outlives its rows
    ruv::WeakRef<ruv::Object> game;
};

// A null region still yields an image, just without a size set here.
Ref<ruv::ui::Image> imageOf(const Ref<ruv::g2d::TextureRegion>& region, float scale) {
    auto image = make<ruv::ui::Image>(region);
    if (region)
        image->setSize(static_cast<float>(region->getRegionWidth()) * scale,
                       static_cast<float>(region->getRegionHeight()) * scale);
    return image;
}

}  // namespace

BonusCableGroup::BonusCableGroup(int32_t id, SafeGame& game, const Ref<ruv::g2d::TextureRegion>& socketRegion,
                                 float socketScale, const Ref<ruv::g2d::TextureRegion>& cableRegion,
                                 const Ref<ruv::g2d::TextureRegion>& cutCable,
                                 const Ref<ruv::g2d::TextureRegion>& finalSocketRegion, float finalSocketScale,
                                 const String& lightGrey, const String& lightRed, const String& lightGreen,
                                 const String& lightBlue, float lightSize, const Ref<ruv::backend::Music>& sound,
                                 Lights& lights, const String& lightName)
    : id(id), safeGame(static_cast<ruv::Object*>(&game)), cutCableImage(cutCable) {
    // The row's own area takes no touches, only its children do, so the empty space of a row does
    // not catch a tap.
    setTouchable(ruv::scene2d::Touchable::childrenOnly);
    socket = imageOf(socketRegion, socketScale);
    socket->setPosition(0, 0);
    finalSocket = imageOf(finalSocketRegion, finalSocketScale);
    cable = imageOf(cableRegion, 1);
    lightImage = make<SafeLightImage>(game, lightGrey, lightRed, lightGreen, lightBlue, sound);
    // The light is sized as a share of the socket's width, so the socket must have its size by
    // now.
    const float side = socket->getWidth() * lightSize;
    lightImage->setSize(side, side);
    lightImage->setInputListener(make<LightClick>(lightImage.get(), &lights, safeGame));
    lightImage->addListener(lightImage->getInputListener());
    lightImage->setName(lightName + ruv::num::toString(id));
    // The list grows in the order the rows are created, so rows have to be built in option order.
    lights.push_back(lightImage);
    // Later children are drawn on top: the cable goes first so that the sockets cover its ends.
    addActor(cable);
    addActor(socket);
    addActor(lightImage);
    addActor(finalSocket);
}

// Both sockets are placed first, since the light and the cable are measured from them. The
// position factors are shares of a socket's width. With x = 0, width = 1000, a socket of 100, a
// final socket of 200, startPosX 0.95 and endPosX 0.1, the socket stands at 900 and the cable runs
// from 190 to 910, a width of 720.
void BonusCableGroup::setComponentsPosition(float x, float y, float width, float lightX, float lightY,
                                            float startPosX, float endPosX) {
    socket->setPosition(width - socket->getWidth(), y);
    finalSocket->setPosition(x, y);
    lightImage->setPosition(socket->getX() + socket->getWidth() * lightX, socket->getY() + socket->getHeight() * lightY);
    cable->setPosition(x + finalSocket->getWidth() * startPosX, y);
    cable->setSize(socket->getX() + socket->getWidth() * endPosX - (finalSocket->getX() + finalSocket->getWidth() * startPosX),
                   socket->getHeight());
}

// Measured from the cable's right end, not its left: for row 0 and a width of 720 it is 380, so
// the tweezers stop 340 from the left end.
float BonusCableGroup::getCableCutX() const {
    const float half = cable->getWidth() * 0.5f;
    switch (id) {
        case 0: return half + 20;
        case 1: return half + 30;
        case 2: return half + 25;
        default: return half + 10;
    }
}

// Measured from the cable's lower edge, and already reduced by half the tweezers' height so that
// their middle meets the cable; rows 1 and 3 then go 30 and 10 lower.
float BonusCableGroup::getCableCutY() const {
    const float half = cable->getHeight() * 0.5f - TWEEZERS_HEIGHT / 2;
    switch (id) {
        case 0:
        case 2: return half;
        case 1: return half - 30;
        default: return half - 10;
    }
}

// Without a game nothing is added to the sequence and cutDone stays as it was. The tweezers appear
// at once at the cable's right end, while everything after that waits for the sequence.
void BonusCableGroup::cut(ruv::scene2d::actions::SequenceAction& sequence) {
    Ref<ruv::Object> g = safeGame.lock();
    auto* game = dynamic_cast<SafeGame*>(g.get());
    if (!game) return;
    tweezers = make<ruv::ui::Image>(game->getScreenTextureRegion(String(TWEEZERS) + u"1"));
    tweezers->setSize(TWEEZERS_WIDTH, TWEEZERS_HEIGHT);
    const float y = cable->getY() + getCableCutY();
    tweezers->setPosition(cable->getX() + cable->getWidth(), y);
    addActor(tweezers);

    auto cutting = Actions::sequence();
    // The steps hold the row weakly, so a waiting sequence does not keep it alive; each step locks
    // it and does nothing if it is gone.
    ruv::WeakRef<BonusCableGroup> self(this);
    Ref<ruv::ui::Image> pincers = tweezers;
    cutting->addAction(Actions::run(ruv::backend::Runnable::of([pincers, self, y] {
        Ref<BonusCableGroup> row = self.lock();
        if (!row) return;
        pincers->addAction(Actions::moveTo(row->cable->getX() + row->cable->getWidth() - row->getCableCutX(), y,
                                           TWEEZERS_MOVE));
    })));
    // The move runs as an action of the tweezers and the step that starts it ends at once, so this
    // delay of the same length keeps the frames from starting early.
    cutting->addAction(Actions::delay(TWEEZERS_MOVE));
    // Frame 1 is already shown from the creation of the image. The whole cut lasts TWEEZERS_MOVE
    // plus TWEEZERS_LAST_FRAME - 1 times TWEEZERS_FRAME.
    for (int32_t frame = 2; frame <= TWEEZERS_LAST_FRAME; ++frame) {
        cutting->addAction(Actions::run(ruv::backend::Runnable::of([pincers, self, frame] {
            Ref<BonusCableGroup> row = self.lock();
            Ref<ruv::Object> owner = row ? row->safeGame.lock() : nullptr;
            if (auto* safe = dynamic_cast<SafeGame*>(owner.get()))
                pincers->setDrawable(make<ruv::scene2d::utils::TextureRegionDrawable>(
                    safe->getScreenTextureRegion(String(TWEEZERS) + ruv::num::toString(frame))));
        })));
        cutting->addAction(Actions::delay(TWEEZERS_FRAME));
    }
    cutting->addAction(Actions::run(ruv::backend::Runnable::of([self] {
        Ref<BonusCableGroup> row = self.lock();
        if (!row) return;
        // The whole cable picture changes; its bounds stay.
        row->cable->setDrawable(make<ruv::scene2d::utils::TextureRegionDrawable>(row->cutCableImage));
        // Set in the last step, together with the new picture, so it does not become true while
        // the tweezers are still moving.
        row->cutDone = true;
    })));
    sequence.addAction(cutting);
}

// The light is the only part given a listener here, so clearing it silences the row;
// setAllTouchable() puts back the listener stored in the light.
void BonusCableGroup::setAllUntouchable() { lightImage->clearListeners(); }

void BonusCableGroup::setAllTouchable() { lightImage->addListener(lightImage->getInputListener()); }

}  // namespace velmoria::safe
