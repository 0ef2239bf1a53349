// Steady frames of the whole product on the headless harness and the software
// rasteriser at 1024 x 768, in Czech: each game's screen at its bonus difficulty (its
// busiest: the most pieces on the table) once loaded past its preloader, and the hall
// of fame, with heap allocations per frame. The protocol's bonus room is measured with
// three of the round's objects put behind its furniture, so three outlines are drawn. Goal: a 60 Hz frame (16.7 ms), none
// allocated in steady play. A frame is timed finished (the harness waits for its GL
// work), with its overdraw: the pixels the batches write over the screen's pixels.
// Beside them the fill limit: one opaque quad over the whole screen per frame.
// The child logs in by a tap on the profile's row, and a screen is timed only with
// nothing of the application's stage over it (no menu, dialog or dimmer): without the
// login the login's menu and its dimmer lay over every screen, with the preloader's page
// or the question whether to leave the game under them, and those were timed instead.
// Measured as: LP_NUM_THREADS=2 taskset -c <two cores> build/release/bench/bench_frames.
#include "app/framework/table/GameDefinition.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/screens/ScreenNames.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/velmoria/ScreenPreloader.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/menu/screen/createuser/ProfileHooks.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/FrameBreakdown.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/ButtonSearch.h"
#include "tests/support/ProductFingers.h"
#include "tests/support/ProductHost.h"
#include "games/protocol/ProtocolGame.h"
#include "games/protocol/ProtocolPlacement.h"
#include "games/protocol/model/gameprotocol/Furniture.h"
#include "games/protocol/model/gameprotocol/OutLineGroup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace {

using namespace velmoria;
using ruv::make;
using ruv::Ref;
using ruv::String;

struct Product {
    test::ProductHost host;
    Ref<model::User> user;
    bool ready = false;

    static Product& get() {
        // Never destroyed: at exit the engine's own statics may already be gone, and a
        // screen torn down then reads them (the hall of fame's table did).
        static Product& product = *new Product;
        if (!product.ready) product.ready = product.start();
        return product;
    }
    bool start() {
        ruv::bench::applyDrawingSwitches();
        if (!host.start(ruv::data::Locale(u"cs", u"CZ"), {}, 1024, 768)) return false;
        if (!stepUntil([&] { return host.app->isLoadingComplete(); }, 100000)) return false;
        user = model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"[]"));
        // As the form does: the rank manager learns of the new child, or every game's end
        // logs that it has no rank data for it.
        menu::createuser::ProfileHooks::current().onNewUser(*user);
        // The child picks the profile by its row at the login, and the login's menu goes:
        // left open, it and its dimmer lie over every screen opened after.
        if (!logIn()) return false;
        return stepUntil([&] { return settledOn(ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN)); }, 100000);
    }
    bool logIn() {
        ruv::scene2d::Actor* row = nullptr;
        float lastX = -1, lastY = -1;
        // The row slides in: it is tapped once it stands still.
        if (!stepUntil([&] {
                row = app::VelmoriaApplication::getStage()->getRoot()->findActor(user->getName());
                if (!row) return false;
                ruv::math::Vector2 at(row->getWidth() / 2, row->getHeight() / 2);
                row->localToStageCoordinates(at);
                const bool still = at.x == lastX && at.y == lastY;
                lastX = at.x, lastY = at.y;
                return still;
            }, 3000))
            return false;
        press(*row);
        return stepUntil([] { return coverOfScreen() == nullptr; }, 3000);
    }
    // What of the application's stage (a menu, a dialog, a dimmer) lies over the middle
    // of the view, where a finger meets it first (as the tour asks); null when the screen
    // shows.
    static ruv::scene2d::Actor* coverOfScreen() { return test::ProductFingers::coverOfScreen(); }
    static std::string describe(ruv::scene2d::Actor* actor) { return test::ProductFingers::describe(actor); }
    bool stepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            host.harness->step();
            ruv::data::Timer::wake();
        }
        return done();
    }
    bool settledOn(const ruv::Class* screen) {
        return app::VelmoriaApplication::getActualScreenClass() == screen && !host.app->isTransitionRunning();
    }
    // Opens the screen and waits past its preloader (its button pressed once enabled).
    bool open(const ruv::Class* screen) {
        // The benchmark runs a screen's frames a few times: it is opened once (opening a
        // running game again asks whether to leave it).
        if (settledOn(screen) && coverOfScreen() == nullptr) return true;
        shell::bus::ApplicationBus::getInstance().publishAsync(make<app::Velmoria::ChangeScreenEvent>(
            screen, &app::VelmoriaApplication::ScreenTransaction::FADE, nullptr, std::vector<Ref<ruv::Object>>{}));
        return stepUntil([&] {
            auto* button = dynamic_cast<ui::StandardVelmoriaButton*>(
                app::VelmoriaApplication::getStage()->getRoot()->findActor(String(app::ScreenPreloader::CLOSE_BUTTON_NAME)));
            // Leaving a running game asks first: yes.
            if (auto* question = app::VelmoriaApplication::getStage()->getRoot()->findActor(
                    String(product::EXIT_QUESTION_NAME)))
                if (auto* yes = test::buttonLabelled(
                        *question, loader::ApplicationTextManager::getInstance().getText(String(u"system_yes"))))
                    if (yes->isEnabled()) press(*yes);
            if (button && button->isEnabled() && button->isVisible()) press(*button);
            // Settled, with the preloader's page and every menu or dialog gone from over it.
            return settledOn(screen) && coverOfScreen() == nullptr;
        }, 3000);
    }
    static void press(ruv::scene2d::Actor& button) {
        ruv::scene2d::Stage& stage = *app::VelmoriaApplication::getStage();
        ruv::math::Vector2 p(button.getWidth() / 2, button.getHeight() / 2);
        button.localToStageCoordinates(p);
        stage.stageToScreenCoordinates(p);
        stage.touchDown(int32_t(p.x), int32_t(p.y), 0, 0);
        stage.touchUp(int32_t(p.x), int32_t(p.y), 0, 0);
    }
};

// With VELMORIA_FRAME_BREAKDOWN set, after the timing: where 60 frames' pixels go,
// picture by picture, on stderr.
void breakDown(Product& product, const std::string& name) {
    // The benchmark runs a screen's frames a few times: once is enough.
    static std::set<std::string> done;
    if (!std::getenv("VELMORIA_FRAME_BREAKDOWN") || !done.insert(name).second) return;
    ruv::bench::FrameBreakdown breakdown(ruv::backend::Ruv::graphics->getBackBufferWidth(),
                                         ruv::backend::Ruv::graphics->getBackBufferHeight());
    for (int i = 0; i < 60; ++i) {
        product.host.harness->step();
        breakdown.endFrame();
    }
    breakdown.print(name);
}

void measureFrames(benchmark::State& state, const std::string& name) {
    Product& product = Product::get();
    product.host.harness->step(120);
    // A frame of a menu or a dialog over the screen is not the screen's frame.
    if (ruv::scene2d::Actor* cover = Product::coverOfScreen()) {
        state.SkipWithError(("covered by " + Product::describe(cover)).c_str());
        return;
    }
    int64_t allocations = 0;
    ruv::bench::CoverageCount coverage;
    for (auto _ : state) {
        ruv::test::AllocScope scope;
        product.host.harness->step();
        allocations += scope.count();
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    coverage.report(state);
    breakDown(product, name);
}

// Puts up to three of the round's objects on the floor behind the room's floor furniture
// (each tried at a few places over the piece's foot until it is hidden there); the
// number of outlines the room then draws.
size_t hideObjectsBehindFurniture() {
    using namespace velmoria::games::protocol;
    auto* game = dynamic_cast<ProtocolGame*>(app::VelmoriaApplication::getActualScreen().get());
    if (!game) return 0;
    ProtocolPlacement& placement = game->getPlacement();
    const auto& furniture = placement.getRoomGroup().getFurniture(RoomPosition::FLOOR);
    const auto& hidden = placement.getOutLineGroup()->getTextureMap();
    std::vector<const Furniture*> free;
    for (const auto& piece : furniture) free.push_back(piece.get());
    for (auto& [type, object] : placement.getObjects()) {
        if (hidden.size() >= 3) break;
        if (!object) continue;
        bool placed = false;
        for (size_t f = 0; f < free.size() && !placed; ++f) {
            const Furniture& piece = *free[f];
            for (float dy : {4.f, 12.f, 24.f, 40.f})
                for (float dx : {0.1f, 0.3f, 0.5f}) {
                    if (placed) break;
                    const size_t before = hidden.size();
                    if (object->isInRoom()) placement.removeGameObjectFromPicture(*object);
                    placement.addGameObjectToRoom(object, piece.getX() + dx * piece.getWidth(), piece.getY() + dy,
                                                  PositionTransfer(RoomPosition::FLOOR, nullptr, nullptr));
                    placement.updateOutline();
                    placed = hidden.size() > before;
                }
            if (placed) free.erase(free.begin() + std::ptrdiff_t(f));
        }
        if (!placed && object->isInRoom()) placement.addGameObjectToMenu(object);
    }
    placement.updateOutline();
    return hidden.size();
}

void BM_GameFrame(benchmark::State& state) {
    Product& product = Product::get();
    if (!product.ready) {
        state.SkipWithError("the product did not start");
        return;
    }
    const auto games = framework::GameDefinition::getSortedGameDefinitionList();
    if (size_t(state.range(0)) >= games.size()) {
        state.SkipWithError("no such game");
        return;
    }
    const framework::GameDefinition& game = *games[size_t(state.range(0))];
    state.SetLabel(game.name().toUtf8());
    // A child reaches the bonus room after the tutorial: a finished tutorial is on record,
    // or the game would open its tutorial instead.
    if (model::db::UserDAO::isTutorialForGameDefinition(game.getGameNumber(), *product.user))
        if (Ref<model::Game> tutorial = model::db::GameDAO::createGame(
                product.user, model::definitions::GameDifficulty::TUTORIAL, game.getModelGameDefinition(), 1, 0)) {
            model::db::GameDAO::startGame(*tutorial);
            model::db::GameDAO::endGame(*tutorial);
        }
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(*product.user->getId(), game.getGameNumber(),
                                                              model::definitions::GameDifficulty::BONUS.getDifficultyNumber());
    if (!game.getScreenClass() || !product.open(game.getScreenClass())) {
        state.SkipWithError("the game did not load");
        return;
    }
    if (&game == &framework::GameDefinition::PROTOCOL) {
        const size_t outlines = hideObjectsBehindFurniture();
        if (outlines == 0) {
            state.SkipWithError("no outline in the protocol room");
            return;
        }
        state.counters["outlines"] = double(outlines);
    }
    measureFrames(state, game.name().toUtf8());
}
BENCHMARK(BM_GameFrame)->DenseRange(0, 12)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HallOfFameFrame(benchmark::State& state) {
    Product& product = Product::get();
    if (!product.ready || !product.open(ruv::Class::forName(screens::HALL_OF_FAME_SCREEN))) {
        state.SkipWithError("the hall of fame did not load");
        return;
    }
    measureFrames(state, "hall of fame");
}
BENCHMARK(BM_HallOfFameFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FillLimit(benchmark::State& state) {
    Product& product = Product::get();
    if (!product.ready) {
        state.SkipWithError("the product did not start");
        return;
    }
    product.host.harness->graphics().makeCurrent();
    ruv::bench::fillLimit(state);
}
BENCHMARK(BM_FillLimit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
