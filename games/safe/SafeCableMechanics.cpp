#include "games/safe/SafeCableMechanics.h"

#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Image.h"
#include "games/safe/SafeGame.h"
#include "games/safe/SafeSequence.h"
#include "games/safe/SafeSounds.h"

namespace velmoria::safe {

using ruv::Ref;
using ruv::String;
using ruv::scene2d::InputEvent;

namespace {

const char16_t* const LIGHTS[4][4] = {
    {u"gfx/lights/1grey", u"gfx/lights/1red", u"gfx/lights/1green", u"gfx/lights/1blue"},
    {u"gfx/lights/2grey", u"gfx/lights/2red", u"gfx/lights/2green", u"gfx/lights/2blue"},
    {u"gfx/lights/3grey", u"gfx/lights/3red", u"gfx/lights/3green", u"gfx/lights/3blue"},
    {u"gfx/lights/4grey", u"gfx/lights/4red", u"gfx/lights/4green", u"gfx/lights/4blue"}};

class CableLightTap : public ruv::scene2d::InputListener {
public:
    CableLightTap(SafeCableRowsMechanics* mechanics, SafeLightImage* light) : mechanics(mechanics), light(light) {}
    bool touchDown(InputEvent&, float, float, int32_t, int32_t button) override { return button != 1; }
    void touchUp(InputEvent&, float, float, int32_t, int32_t) override {
        if (Ref<SafeGame> game = mechanics->currentGame()) mechanics->lightTheLight(*game, *light);
    }

private:
    SafeCableRowsMechanics* mechanics;
    SafeLightImage* light;
};

}  // namespace

void SafeCableRowsMechanics::prepare(SafeGame& game, const SafeSequence& sequence) {
    setGame(game);
    listOfLights.clear();
    cables.clear();
    const auto& options = sequence.getSoundsToLights();
    const size_t n = options.size();
    for (size_t i = 0; i < n; ++i) {
        const float y = rowCentre(i, n);
        auto cable = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(cablePicture(i)));
        cable->setBounds(SOCKET_WIDTH / 2, y - CABLE_HEIGHT / 2, getWidth() - SOCKET_WIDTH, CABLE_HEIGHT);
        auto socket = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(socketPicture(i)));
        socket->setBounds(0, y - SOCKET_HEIGHT / 2, SOCKET_WIDTH, SOCKET_HEIGHT);
        const auto& look = LIGHTS[i % 4];
        auto light = ruv::make<SafeLightImage>(game, look[0], look[1], look[2], look[3],
                                               game.getMusic(options[i]->getSoundPath()));
        light->setBounds(LIGHT_X_POS, y - LIGHT_SIZE / 2, LIGHT_SIZE, LIGHT_SIZE);
        light->setInputListener(ruv::make<CableLightTap>(this, light.get()));
        light->addListener(light->getInputListener());
        light->setName(String(LIGHT_NAME) + ruv::num::toString(static_cast<int32_t>(i)));
        addActor(cable);
        addActor(socket);
        addActor(light);
        cables.push_back(cable);
        listOfLights.push_back(light);
    }
}

void SafeCableRowsMechanics::lightTheLight(SafeGame& game, SafeLightImage& light) {
    SafeGame::setSelectedLight(&light, &listOfLights, true);
    game.triggerScenarioStepEvent(LIGHT_LIGHTED_UP);
}

void SafeCableRowsMechanics::setSafeActorsUntouchable() {
    for (const auto& light : listOfLights) light->clearListeners();
}

void SafeCableRowsMechanics::setSafeActorsTouchable() {
    for (const auto& light : listOfLights) light->addListener(light->getInputListener());
}

void SafeCableRowsMechanics::setDoneButtonDisOrEnabled(SafeGame& game) {
    if (SafeGame::getSelectedLight()) game.getDoneButton()->setEnabled();
}

// ---- medium ----------------------------------------------------------------------------------

void SafeMechanicsMedium::prepare(SafeGame& game, const SafeSequence& sequence) {
    SafeGame::setSelectedLight(nullptr, listOfLights.empty() ? nullptr : &listOfLights, false);
    const float W = getWidth(), H = getHeight();
    auto finalSocket = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/medium/socket-final"));
    finalSocket->setBounds(W - 163.63635f, H / 2 - 110, FINAL_SOCKET_WIDTH, FINAL_SOCKET_HEIGHT);
    finalSocket->setName(FINAL_SOCKET_NAME);
    addActor(finalSocket);
    SafeCableRowsMechanics::prepare(game, sequence);
}

float SafeMechanicsMedium::rowCentre(size_t i, size_t n) const {
    const float band = getHeight() / static_cast<float>(n);
    return static_cast<float>(i) * band + band / 2;
}

const char16_t* SafeMechanicsMedium::socketPicture(size_t i) const {
    static const char16_t* const sockets[4] = {u"gfx/medium/socket1", u"gfx/medium/socket2", u"gfx/medium/socket3",
                                               u"gfx/medium/socket4"};
    return sockets[i % 4];
}

// ---- bonus -----------------------------------------------------------------------------------

void SafeMechanicsBonus::prepare(SafeGame& game, const SafeSequence& sequence) {
    cut.clear();
    SafeCableRowsMechanics::prepare(game, sequence);
}

float SafeMechanicsBonus::rowCentre(size_t i, size_t n) const {
    static const float two[] = {0.2f, 0.6f}, three[] = {0.1f, 0.4f, 0.7f}, four[] = {0.05f, 0.3f, 0.55f, 0.8f};
    const float* shares = n == 2 ? two : n == 3 ? three : four;
    return getHeight() * shares[i % 4] + SOCKET_HEIGHT / 2;
}

const char16_t* SafeMechanicsBonus::socketPicture(size_t i) const {
    static const char16_t* const sockets[4] = {u"gfx/bonus/socket1", u"gfx/bonus/socket2", u"gfx/bonus/socket3",
                                               u"gfx/bonus/socket4"};
    return sockets[i % 4];
}

const char16_t* SafeMechanicsBonus::cablePicture(size_t i) const {
    static const char16_t* const pictures[4] = {u"gfx/bonus/cable1", u"gfx/bonus/cable2", u"gfx/bonus/cable3",
                                                u"gfx/bonus/cable4"};
    return pictures[i % 4];
}

void SafeMechanicsBonus::doBeforeEvaluatingAnimation(ruv::scene2d::actions::SequenceAction& sequence) {
    static const char16_t* const cutPictures[4] = {u"gfx/bonus/cable1_cut1", u"gfx/bonus/cable2_cut1",
                                                   u"gfx/bonus/cable3_cut1", u"gfx/bonus/cable4_cut1"};
    SafeLightImage* chosen = SafeGame::getSelectedLight();
    for (size_t i = 0; i < listOfLights.size(); ++i) {
        if (listOfLights[i].get() != chosen) continue;
        ruv::WeakRef<SafeMechanicsBonus> self(this);
        sequence.addAction(ruv::scene2d::actions::Actions::run(ruv::backend::Runnable::of([self, i] {
            Ref<SafeMechanicsBonus> m = self.lock();
            if (!m || i >= m->cables.size()) return;
            Ref<SafeGame> game = m->currentGame();
            if (game)
                m->cables[i]->setDrawable(ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(
                    game->getScreenTextureRegion(cutPictures[i % 4])));
            m->cut.push_back(i);
        })));
        sequence.addAction(ruv::scene2d::actions::Actions::delay(0.5f));
    }
}

}  // namespace velmoria::safe
