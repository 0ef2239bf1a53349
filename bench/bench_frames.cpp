// Frames of the whole product on the headless harness and the software rasteriser at
// 1024 x 768, in Czech, each game at its bonus difficulty (its busiest: the most pieces on
// the table), the child logged in by a tap on the profile's row. A frame is timed by the
// real clock until it is finished (the harness waits for its GL work), over a fixed
// number of frames a row, one moment of a screen a row:
//   first/<game>     the first 120 frames once the game stands (its preloader's page
//                    gone), with the worst frame of its opening (from the request to then);
//   standing/<game>  300 frames of the game standing, the memory's photograph and its
//                    answer phase apart, the protocol's room with three of the round's
//                    objects behind its furniture (three outlines drawn);
//   question/<game>  the question whether to leave the game sliding in over it, from the
//                    frame it shows, 45 frames (its fade is 30);
//   result/<game>    the result dialog coming in over the game ended with three stars,
//                    from the frame it shows, 45 frames;
//   moving/...       a finger at work: a pursuit piece dragged, one turned by two
//                    fingers, the protocol's strip scrolled, an object carried over its room;
// and the hall of fame standing, with the fill limit: one opaque quad over the whole
// screen. Each row gives the mean (Time), the median, the 90th percentile and the worst
// finished frame in ms, the main thread's CPU a frame (CPU), heap allocations and the
// overdraw (the pixels the batches write over the screen's pixels). Goal: every frame of
// every row within a 60 Hz frame (16.7 ms), none allocated in steady play.
// A screen is timed only with nothing of the application's stage over it (no menu,
// dialog or dimmer) but where the row is that dialog.
// Measured as: LP_NUM_THREADS=2 taskset -c <two cores> build/release/bench/bench_frames
// (rows chosen with --benchmark_filter; each row sets up its own moment).
#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/table/GameDefinition.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/screens/ScreenNames.h"
#include "app/ui/drag/DragAndRotateActorListener.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/velmoria/ScreenPreloader.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/menu/screen/createuser/ProfileHooks.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/FrameBreakdown.h"
#include "bench/support/FrameClock.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/ButtonSearch.h"
#include "tests/support/ProductFingers.h"
#include "tests/support/ProductHost.h"
#include "games/memory/MemoryGame.h"
#include "games/protocol/ProtocolGame.h"
#include "games/protocol/ProtocolPlacement.h"
#include "games/protocol/model/gameprotocol/CardsWidget.h"
#include "games/protocol/model/gameprotocol/Furniture.h"
#include "games/protocol/model/gameprotocol/OutLineGroup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObject.h"
#include "games/pursuit/PursuitGame.h"
#include "games/pursuit/model/Grid.h"
#include "games/pursuit/model/PuzzlePiece.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace {

using namespace velmoria;
using ruv::make;
using ruv::Ref;
using ruv::String;
using platform::input::TouchPhase;

// The main menu's button, which opens and closes it.
constexpr const char16_t* MENU_BUTTON = u"open/close menu button";
constexpr int FIRST_FRAMES = 120, STANDING_FRAMES = 300, QUESTION_FRAMES = 45, MOVING_FRAMES = 240;
constexpr int RESULT_FRAMES = 45;

struct Product {
    test::ProductHost host;
    Ref<model::User> user;
    bool ready = false;
    // The worst frame of the last opening, by the real clock.
    double openingWorst = 0;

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
        return stepUntil([&] { return settledOn(office()); }, 100000);
    }
    static const ruv::Class* office() { return ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN); }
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
    static ruv::scene2d::Actor* question() {
        return app::VelmoriaApplication::getStage()->getRoot()->findActor(String(product::EXIT_QUESTION_NAME));
    }
    static ruv::scene2d::Actor* result() {
        return app::VelmoriaApplication::getStage()->getRoot()->findActor(
            String(framework::GameResultServices::VICTORY_DIALOG_NAME));
    }
    bool stepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            const auto t0 = std::chrono::steady_clock::now();
            host.harness->step();
            openingWorst = std::max(openingWorst, ruv::bench::secondsSince(t0) * 1e3);
            ruv::data::Timer::wake();
        }
        return done();
    }
    bool settledOn(const ruv::Class* screen) {
        return app::VelmoriaApplication::getActualScreenClass() == screen && !host.app->isTransitionRunning();
    }
    // Opens the screen and waits past its preloader (its button pressed once enabled),
    // answering yes where leaving a running game asks first. With `fresh`, a screen
    // already shown is left for the office and opened anew.
    bool open(const ruv::Class* screen, bool fresh = false) {
        if (fresh && settledOn(screen) && screen != office() && !open(office())) return false;
        if (settledOn(screen) && coverOfScreen() == nullptr) return true;
        openingWorst = 0;
        shell::bus::ApplicationBus::getInstance().publishAsync(make<app::Velmoria::ChangeScreenEvent>(
            screen, &app::VelmoriaApplication::ScreenTransaction::FADE, nullptr, std::vector<Ref<ruv::Object>>{}));
        return stepUntil([&] {
            auto* button = dynamic_cast<ui::StandardVelmoriaButton*>(
                app::VelmoriaApplication::getStage()->getRoot()->findActor(String(app::ScreenPreloader::CLOSE_BUTTON_NAME)));
            if (ruv::scene2d::Actor* asked = question())
                if (auto* yes = test::buttonLabelled(*asked, text(u"system_yes")))
                    if (yes->isEnabled()) press(*yes);
            if (button && button->isEnabled() && button->isVisible()) press(*button);
            // Settled, with the preloader's page and every menu or dialog gone from over it.
            return settledOn(screen) && coverOfScreen() == nullptr;
        }, 3000);
    }
    static String text(const char16_t* key) {
        return loader::ApplicationTextManager::getInstance().getText(String(key));
    }
    static void press(ruv::scene2d::Actor& button) {
        ruv::scene2d::Stage& stage = *button.getStage();
        ruv::math::Vector2 p(button.getWidth() / 2, button.getHeight() / 2);
        button.localToStageCoordinates(p);
        stage.stageToScreenCoordinates(p);
        stage.touchDown(int32_t(p.x), int32_t(p.y), 0, 0);
        stage.touchUp(int32_t(p.x), int32_t(p.y), 0, 0);
    }
    // Where a point of the actor is on the view, in points: where a finger goes.
    static ruv::math::Vector2 onView(ruv::scene2d::Actor& actor, float x, float y) {
        return test::ProductFingers::onView(actor, x, y);
    }
    void finger(TouchPhase phase, const ruv::math::Vector2& p, uint64_t handle = 1) {
        host.harness->touch(phase, p.x, p.y, handle);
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

// The row's frames, each timed by the real clock until finished; `before(i)` goes ahead
// of frame i (a finger's move, which that frame delivers) and is part of it.
void timeFrames(benchmark::State& state, Product& product, const std::function<void(int)>& before = {}) {
    ruv::bench::FrameClock clock;
    int64_t allocations = 0;
    ruv::bench::CoverageCount coverage;
    int i = 0;
    const double cpu0 = ruv::bench::processCpuMs();
    // Each frame on stderr, to find what makes the worst ones.
    static const bool frameLog = std::getenv("VELMORIA_FRAME_LOG") != nullptr;
    for (auto _ : state) {
        ruv::test::AllocScope scope;
        const double cpuBefore = frameLog ? ruv::bench::processCpuMs() : 0;
        const double writtenBefore = ruv::g2d::coverage::viewports, blendedBefore = ruv::g2d::coverage::blendedViewports;
        const auto t0 = std::chrono::steady_clock::now();
        if (before) before(i);
        product.host.harness->step();
        const double seconds = ruv::bench::secondsSince(t0);
        allocations += scope.count();
        state.SetIterationTime(seconds);
        clock.add(seconds);
        if (frameLog)
            std::fprintf(stderr, "frame %d: %.2f ms, %.2f ms of CPU, %.2f screens written, %.2f blended\n", i, seconds * 1e3,
                         ruv::bench::processCpuMs() - cpuBefore, ruv::g2d::coverage::viewports - writtenBefore,
                         ruv::g2d::coverage::blendedViewports - blendedBefore);
        ++i;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Every thread's, the rasteriser's too: what the load bends less than the clock.
    state.counters["process_cpu_ms"] = i > 0 ? (ruv::bench::processCpuMs() - cpu0) / i : 0;
    coverage.report(state);
    clock.report(state);
}

// A child reaches the bonus room after the tutorial: a finished tutorial is on record,
// or the game would open its tutorial instead.
bool openGame(Product& product, const framework::GameDefinition& game, bool fresh) {
    if (model::db::UserDAO::isTutorialForGameDefinition(game.getGameNumber(), *product.user))
        if (Ref<model::Game> tutorial = model::db::GameDAO::createGame(
                product.user, model::definitions::GameDifficulty::TUTORIAL, game.getModelGameDefinition(), 1, 0)) {
            model::db::GameDAO::startGame(*tutorial);
            model::db::GameDAO::endGame(*tutorial);
        }
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(*product.user->getId(), game.getGameNumber(),
                                                              model::definitions::GameDifficulty::BONUS.getDifficultyNumber());
    return game.getScreenClass() && product.open(game.getScreenClass(), fresh);
}

template <class Game>
Game* shown() {
    return dynamic_cast<Game*>(app::VelmoriaApplication::getActualScreen().get());
}

// Puts up to three of the round's objects on the floor behind the room's floor furniture
// (each tried at a few places over the piece's foot until it is hidden there); the
// number of outlines the room then draws.
size_t hideObjectsBehindFurniture() {
    using namespace velmoria::games::protocol;
    auto* game = shown<ProtocolGame>();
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

// The memory game's two moments: the photograph (its frame over the room) and the answer.
bool photographShows() {
    auto* game = shown<games::memory::MemoryGame>();
    return game && game->getFrame() && game->getFrame()->hasParent() && game->getDimmer() &&
           game->getDimmer()->getColor().a == 0;
}
bool answerShows() {
    auto* game = shown<games::memory::MemoryGame>();
    return game && game->getFrame() && !game->getFrame()->hasParent() && game->getDimmer() &&
           !game->getDimmer()->hasParent();
}

const framework::GameDefinition* gameOf(size_t index) {
    const auto games = framework::GameDefinition::getSortedGameDefinitionList();
    return index < games.size() ? games[index] : nullptr;
}

bool ready(benchmark::State& state, Product& product) {
    if (!product.ready) state.SkipWithError("the product did not start");
    return product.ready;
}

// The row's game opened (anew with `fresh`); null, the row skipped, where it cannot be.
const framework::GameDefinition* openedGame(benchmark::State& state, Product& product, size_t index, bool fresh) {
    const framework::GameDefinition* game = gameOf(index);
    if (!ready(state, product) || !game) return nullptr;
    if (!openGame(product, *game, fresh)) {
        state.SkipWithError("the game did not load");
        return nullptr;
    }
    return game;
}

void BM_First(benchmark::State& state, size_t index) {
    Product& product = Product::get();
    const framework::GameDefinition* game = openedGame(state, product, index, true);
    if (!game) return;
    const double opening = product.openingWorst;
    timeFrames(state, product);
    state.counters["opening_worst_ms"] = opening;
}

// phase: 0 the game, 1 the memory's photograph, 2 its answer phase.
void BM_Standing(benchmark::State& state, size_t index, int phase) {
    Product& product = Product::get();
    // The memory's photograph shows for its first seconds: a game past it opens anew.
    const bool fresh = phase == 1 && !photographShows();
    const framework::GameDefinition* game = openedGame(state, product, index, fresh);
    if (!game) return;
    if (phase == 1 && !product.stepUntil(photographShows, 600)) {
        state.SkipWithError("no photograph");
        return;
    }
    if (phase == 2 && !product.stepUntil(answerShows, 3000)) {
        state.SkipWithError("no answer phase");
        return;
    }
    product.stepUntil([] { return false; }, phase == 1 ? 30 : 120);
    if (game == &framework::GameDefinition::PROTOCOL) {
        const size_t outlines = hideObjectsBehindFurniture();
        if (outlines == 0) {
            state.SkipWithError("no outline in the protocol room");
            return;
        }
        state.counters["outlines"] = double(outlines);
        // Each outline is shaded into a picture of its own at its first frames.
        product.stepUntil([] { return false; }, 30);
    }
    // A frame of a menu or a dialog over the screen is not the screen's frame.
    if (ruv::scene2d::Actor* cover = Product::coverOfScreen()) {
        state.SkipWithError(("covered by " + Product::describe(cover)).c_str());
        return;
    }
    timeFrames(state, product);
    breakDown(product, game->name().toUtf8() + (phase == 1 ? " photograph" : phase == 2 ? " answer" : ""));
}

// The question whether to leave the game, asked when the child taps the back button (the
// main menu comes with it); timed from its first frame, then answered no and the menu
// closed by its button.
void BM_Question(benchmark::State& state, size_t index) {
    Product& product = Product::get();
    const framework::GameDefinition* game = openedGame(state, product, index, false);
    if (!game) return;
    if (game == &framework::GameDefinition::MEMORY_GAME) product.stepUntil(photographShows, 600);
    ruv::scene2d::Actor* back =
        app::VelmoriaApplication::getStage()->getRoot()->findActor(String(app::Velmoria::BACK_BUTTON_NAME));
    if (!back) {
        state.SkipWithError("no back button");
        return;
    }
    Product::press(*back);
    if (!product.stepUntil([] { return Product::question() && Product::question()->getStage(); }, 600)) {
        state.SkipWithError("no question");
        return;
    }
    timeFrames(state, product);
    breakDown(product, "question over " + game->name().toUtf8());
    // No: the game goes on.
    ruv::scene2d::Actor* asked = Product::question();
    ui::StandardVelmoriaButton* no = asked ? test::buttonLabelled(*asked, Product::text(u"system_no")) : nullptr;
    if (!no || !product.stepUntil([&] { return no->isEnabled(); }, 600)) {
        state.SkipWithError("no answer to the question");
        return;
    }
    Product::press(*no);
    if (!product.stepUntil([] { return Product::question() == nullptr; }, 600)) {
        state.SkipWithError("the question stayed");
        return;
    }
    product.stepUntil([] { return false; }, 30);
    if (Product::coverOfScreen())
        if (ruv::scene2d::Actor* menu = app::VelmoriaApplication::getStage()->getRoot()->findActor(String(MENU_BUTTON)))
            Product::press(*menu);
    if (!product.stepUntil([] { return Product::coverOfScreen() == nullptr; }, 600))
        state.SkipWithError(("covered by " + Product::describe(Product::coverOfScreen())).c_str());
}

// The result dialog over the game ended with three stars, timed from its first frame; the
// game is then left for the office, so the game's next row opens it anew.
void BM_Result(benchmark::State& state, size_t index) {
    Product& product = Product::get();
    const framework::GameDefinition* game = openedGame(state, product, index, false);
    if (!game) return;
    auto* running = shown<framework::AbstractVelmoriaGame>();
    if (!running) {
        state.SkipWithError("no game");
        return;
    }
    running->forceGameEnd(model::definitions::GameResultDefinition::THREE_STAR);
    if (!product.stepUntil([] { return Product::result() && Product::result()->getStage(); }, 1800)) {
        state.SkipWithError("no result dialog");
        return;
    }
    timeFrames(state, product);
    breakDown(product, "result over " + game->name().toUtf8());
    if (!product.open(Product::office())) state.SkipWithError("the office did not come back");
}

// A pursuit piece held by a finger: carried around a circle, or turned by a second finger
// going around it with the first.
void BM_PursuitPiece(benchmark::State& state, bool turned) {
    Product& product = Product::get();
    if (!ready(state, product)) return;
    if (!openGame(product, framework::GameDefinition::PURSUIT, false)) {
        state.SkipWithError("the game did not load");
        return;
    }
    auto* game = shown<games::pursuit::PursuitGame>();
    if (!game || !game->getGrid() || game->getGrid()->getPiecesMap().empty()) {
        state.SkipWithError("no piece");
        return;
    }
    // The piece nearest the grid's middle.
    games::pursuit::Grid& grid = *game->getGrid();
    ruv::scene2d::Actor* piece = nullptr;
    float best = 1e9f;
    for (const auto& candidate : grid.getPiecesMap()) {
        const float dx = candidate->getX() + candidate->getWidth() / 2 - grid.getWidth() / 2;
        const float dy = candidate->getY() + candidate->getHeight() / 2 - grid.getHeight() / 2;
        if (std::hypot(dx, dy) < best) best = std::hypot(dx, dy), piece = candidate.get();
    }
    const ruv::math::Vector2 centre = Product::onView(*piece, piece->getWidth() / 2, piece->getHeight() / 2);
    const float radius = 40;
    const auto around = [&](float degrees, float r) {
        const float a = degrees * 3.14159265f / 180;
        return ruv::math::Vector2(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    };
    product.finger(TouchPhase::Began, turned ? around(0, radius / 2) : centre);
    product.stepUntil([] { return false; }, 2);
    if (turned) {
        product.finger(TouchPhase::Began, around(180, radius * 2), 2);
        product.stepUntil([] { return false; }, 2);
    }
    const ruv::scene2d::Actor* held = game->getDragListener()->getDraggedActor();
    timeFrames(state, product, [&](int i) {
        const float degrees = 3.0f * float(i + 1);
        if (turned) {
            product.finger(TouchPhase::Moved, around(degrees, radius / 2));
            product.finger(TouchPhase::Moved, around(degrees + 180, radius * 2), 2);
        } else {
            product.finger(TouchPhase::Moved, around(degrees, radius));
        }
    });
    const bool moved = held != nullptr && game->getDragListener()->getDraggedActor() == held;
    if (turned) product.finger(TouchPhase::Ended, around(3.0f * float(MOVING_FRAMES) + 180, radius * 2), 2);
    product.finger(TouchPhase::Ended, turned ? around(3.0f * float(MOVING_FRAMES), radius / 2) : centre);
    product.stepUntil([] { return false; }, 60);
    if (!moved) state.SkipWithError("no piece held");
}

// The protocol's strip scrolled by its buttons, down to its end and back, a tap each 8
// frames; or a card of the strip carried over the room around a circle.
void BM_ProtocolMoving(benchmark::State& state, bool scrolled) {
    Product& product = Product::get();
    if (!ready(state, product)) return;
    if (!openGame(product, framework::GameDefinition::PROTOCOL, false)) {
        state.SkipWithError("the game did not load");
        return;
    }
    auto* game = shown<games::protocol::ProtocolGame>();
    const Ref<games::protocol::CardsWidget>& strip = game ? game->getPlacement().getCardsWidget() : nullptr;
    if (!strip) {
        state.SkipWithError("no strip");
        return;
    }
    if (scrolled) {
        // Every object back in the strip (the standing row hid three in the room), so
        // that it has more cards than it shows.
        games::protocol::ProtocolPlacement& placement = game->getPlacement();
        for (auto& [type, object] : placement.getObjects())
            if (object && object->isInRoom()) {
                placement.removeGameObjectFromPicture(*object);
                placement.addGameObjectToMenu(object);
            }
        placement.updateOutline();
        product.stepUntil([] { return false; }, 30);
        bool down = true;
        ruv::math::Vector2 at;
        std::set<int32_t> shown;
        timeFrames(state, product, [&](int i) {
            shown.insert(strip->getStartCardIndex());
            if (i % 8 == 0) {
                ui::VelmoriaButton* button = (down ? strip->getDownButton() : strip->getUpButton()).get();
                if (!button->isEnabled()) {
                    down = !down;
                    button = (down ? strip->getDownButton() : strip->getUpButton()).get();
                }
                at = Product::onView(*button, button->getWidth() / 2, button->getHeight() / 2);
                product.finger(TouchPhase::Began, at);
            } else if (i % 8 == 1) {
                product.finger(TouchPhase::Ended, at);
            }
        });
        if (shown.size() < 2) state.SkipWithError("the strip did not scroll");
        return;
    }
    const std::vector<games::protocol::gameobjects::GameObject*> cards = strip->getVisibleCards();
    ruv::scene2d::Actor* card = nullptr;
    for (auto* c : cards)
        if (c) card = c;
    if (!card) {
        state.SkipWithError("no card in the strip");
        return;
    }
    const ruv::math::Vector2 from = Product::onView(*card, card->getWidth() / 2, card->getHeight() / 2);
    const ruv::math::Vector2 room(1024 * 0.4f, 768 * 0.5f);
    product.finger(TouchPhase::Began, from);
    product.stepUntil([] { return false; }, 1);
    // Past the drag's threshold, on to the room.
    for (int k = 1; k <= 20; ++k) {
        const float t = float(k) / 20;
        product.finger(TouchPhase::Moved, {from.x + (room.x - from.x) * t, from.y + (room.y - from.y) * t});
        product.stepUntil([] { return false; }, 1);
    }
    const auto around = [&](int i) {
        const float a = 3.0f * float(i) * 3.14159265f / 180;
        return ruv::math::Vector2(room.x + 120 * std::sin(a), room.y + 80 * (1 - std::cos(a)));
    };
    timeFrames(state, product, [&](int i) { product.finger(TouchPhase::Moved, around(i + 1)); });
    // Back to the strip: the round keeps its objects.
    product.finger(TouchPhase::Moved, from);
    product.stepUntil([] { return false; }, 1);
    product.finger(TouchPhase::Ended, from);
    product.stepUntil([] { return false; }, 60);
}

void BM_HallOfFame(benchmark::State& state) {
    Product& product = Product::get();
    if (!ready(state, product)) return;
    if (!product.open(ruv::Class::forName(screens::HALL_OF_FAME_SCREEN))) {
        state.SkipWithError("the hall of fame did not load");
        return;
    }
    product.stepUntil([] { return false; }, 120);
    timeFrames(state, product);
    breakDown(product, "hall of fame");
}

void BM_FillLimit(benchmark::State& state) {
    Product& product = Product::get();
    if (!ready(state, product)) return;
    product.host.harness->graphics().makeCurrent();
    ruv::bench::fillLimit(state);
}

// One quad over the screen a frame, beside the fill limit's: a dialog's dimmer (a 1 x 1
// texture of black at 0.7, blended) or a cached picture put on the frame (a texture the
// screen's size, opaque, unblended): what each costs by itself.
void BM_OneQuad(benchmark::State& state, bool dimmer) {
    Product& product = Product::get();
    if (!ready(state, product)) return;
    product.host.harness->graphics().makeCurrent();
    const int32_t width = ruv::backend::Ruv::graphics->getBackBufferWidth();
    const int32_t height = ruv::backend::Ruv::graphics->getBackBufferHeight();
    auto texture = dimmer ? ruv::bench::filledTexture(1, 1, 0x000000b3) : ruv::bench::filledTexture(width, height, 0x406080ff);
    ruv::bench::FrameClock clock;
    const double cpu0 = ruv::bench::processCpuMs();
    ruv::bench::quadFrames(state, texture, dimmer, [&](double seconds) {
        state.SetIterationTime(seconds);
        clock.add(seconds);
    });
    state.counters["process_cpu_ms"] = (ruv::bench::processCpuMs() - cpu0) / double(state.iterations());
    clock.report(state);
    texture->dispose();
}

std::string slug(std::string name) {
    for (char& c : name) c = c == '_' ? ' ' : char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// A game's rows in the order a child meets them: its opening, the game standing, the
// question over it, what moves, then its end: the result dialog.
void registerRows() {
    const auto games = framework::GameDefinition::getSortedGameDefinitionList();
    const auto row = [](const std::string& name, int frames, auto run) {
        benchmark::RegisterBenchmark(name.c_str(), run)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(frames)
            ->UseManualTime();
    };
    using State = benchmark::State;
    for (size_t i = 0; i < games.size(); ++i) {
        const framework::GameDefinition& game = *games[i];
        const std::string name = slug(game.name().toUtf8());
        row("first/" + name, FIRST_FRAMES, [i](State& s) { BM_First(s, i); });
        if (&game == &framework::GameDefinition::MEMORY_GAME) {
            row("standing/" + name + " photograph", STANDING_FRAMES, [i](State& s) { BM_Standing(s, i, 1); });
            row("question/" + name + " photograph", QUESTION_FRAMES, [i](State& s) { BM_Question(s, i); });
            row("standing/" + name + " answer", STANDING_FRAMES, [i](State& s) { BM_Standing(s, i, 2); });
        } else {
            row("standing/" + name, STANDING_FRAMES, [i](State& s) { BM_Standing(s, i, 0); });
            row("question/" + name, QUESTION_FRAMES, [i](State& s) { BM_Question(s, i); });
        }
        if (&game == &framework::GameDefinition::PURSUIT) {
            row("moving/" + name + " piece dragged", MOVING_FRAMES, [](State& s) { BM_PursuitPiece(s, false); });
            row("moving/" + name + " piece turned", MOVING_FRAMES, [](State& s) { BM_PursuitPiece(s, true); });
        }
        if (&game == &framework::GameDefinition::PROTOCOL) {
            row("moving/" + name + " strip scrolled", MOVING_FRAMES, [](State& s) { BM_ProtocolMoving(s, true); });
            row("moving/" + name + " object carried", MOVING_FRAMES, [](State& s) { BM_ProtocolMoving(s, false); });
        }
        // The robbery ends a forced game at its next person through the door, which takes play.
        if (&game != &framework::GameDefinition::ROBBERY)
            row("result/" + name, RESULT_FRAMES, [i](State& s) { BM_Result(s, i); });
    }
    row("standing/hall of fame", STANDING_FRAMES, BM_HallOfFame);
    benchmark::RegisterBenchmark("fill limit", BM_FillLimit)->Unit(benchmark::kMillisecond)->Iterations(STANDING_FRAMES);
    for (const bool dimmer : {true, false})
        benchmark::RegisterBenchmark(dimmer ? "one quad/dimmer" : "one quad/picture", [dimmer](State& s) { BM_OneQuad(s, dimmer); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(STANDING_FRAMES)
            ->UseManualTime();
}

}  // namespace

int main(int argc, char** argv) {
    registerRows();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
