#include "games/safe/SafeCableMechanics.h"

#include "games/safe/CableGroup.h"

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

SafeMechanicsMedium::~SafeMechanicsMedium() = default;

void SafeMechanicsMedium::dispose() {
    AbstractMechanics::dispose();
    for (const auto& group : cableGroups) group->dispose();
}

void SafeMechanicsMedium::prepare(SafeGame& game, const SafeSequence& sequence) {
    setGame(game);
    SafeGame::setSelectedLight(nullptr, listOfLights.empty() ? nullptr : &listOfLights, false);
    socketCableID = -1;
    dispose();
    cableGroups.clear();
    listOfLights.clear();
    const float W = getWidth(), H = getHeight();
    finalSocket = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/medium/socket-final"));
    finalSocket->setBounds(W - 163.63635f, H / 2 - 110, FINAL_SOCKET_WIDTH, FINAL_SOCKET_HEIGHT);
    finalSocket->setName(FINAL_SOCKET_NAME);
    addActor(finalSocket);
    finalSocketDetect = std::make_unique<ruv::math::Rectangle>(
        finalSocket->getX(), finalSocket->getY() + finalSocket->getHeight() / 3, finalSocket->getWidth(),
        finalSocket->getHeight() / 3);
    const auto& options = sequence.getSoundsToLights();
    const float band = H / static_cast<float>(options.size());
    const auto& types = CableTypeDefinition::values();
    for (size_t i = 0; i < options.size() && i < types.size(); ++i) {
        auto group = ruv::make<CableGroup>(static_cast<int32_t>(i), *this, game, *types[i],
                                           game.getMusic(options[i]->getSoundPath()), listOfLights);
        group->setComponentsPosition(0, static_cast<float>(i) * band + band / 2 - group->getHeight() / 2);
        group->setCableLimit(ruv::math::Vector2(W, H));
        addActor(group);
        cableGroups.push_back(group);
    }
}

const ruv::math::Rectangle* SafeMechanicsMedium::getFinalSocketDetect() const { return finalSocketDetect.get(); }

int32_t SafeMechanicsMedium::getMinCableZIndex() const {
    int32_t best = -1, bestZ = 0;
    for (const auto& group : cableGroups) {
        const int32_t z = group->getZIndex();
        if (best == -1 || z < bestZ) {
            best = group->getId();
            bestZ = z;
        }
    }
    return best;
}

void SafeMechanicsMedium::setMinZIndexForSocket() {
    const int32_t m = getMinCableZIndex();
    if (m < 0 || !finalSocket) return;
    CableGroup& cable = *cableGroups[static_cast<size_t>(m)];
    const int32_t socketZ = finalSocket->getZIndex();
    finalSocket->setZIndex(cable.getZIndex());
    cable.setZIndex(socketZ);
}

void SafeMechanicsMedium::setMinZIndexForCable(int32_t id) {
    const int32_t m = getMinCableZIndex();
    if (m == -1 || !finalSocket) return;
    CableGroup& c = *cableGroups[static_cast<size_t>(id)];
    CableGroup& lowest = *cableGroups[static_cast<size_t>(m)];
    const int32_t s = finalSocket->getZIndex();
    if (socketCableID != -1 && socketCableID != id) {
        finalSocket->setZIndex(lowest.getZIndex());
        lowest.setZIndex(s);
        CableGroup& previous = *cableGroups[static_cast<size_t>(socketCableID)];
        previous.setInSocket(false);
        previous.startBackAnimation();
    } else if (m == id) {
        finalSocket->setZIndex(c.getZIndex());
        c.setZIndex(s);
    } else {
        const int32_t mz = lowest.getZIndex();
        lowest.setZIndex(c.getZIndex());
        c.setZIndex(finalSocket->getZIndex());
        finalSocket->setZIndex(mz);
    }
}

void SafeMechanicsMedium::setSafeActorsUntouchable() {
    for (const auto& group : cableGroups) group->setAllUntouchable();
}

void SafeMechanicsMedium::setSafeActorsTouchable() {
    for (const auto& group : cableGroups) group->setAllTouchable();
}

void SafeMechanicsMedium::setDoneButtonDisOrEnabled(SafeGame& game) {
    for (const auto& group : cableGroups) {
        if (group->isInSocket()) game.getDoneButton()->setEnabled();
        else if (group->getIfIsDragged()) group->startBackAnimation();
    }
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
