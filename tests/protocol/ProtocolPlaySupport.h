#pragma once
// The protocol game played headlessly on the generated pack, on a fixed seed and the
// fake clock: a bot reads the round's solution, finds drop points in the click map,
// drags the cards with real touches through the stage and presses the round button,
// round after round to the result dialog. One play-through file per language, so they
// run side by side.

#include "app/framework/game/GameServices.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/viewport/Viewport.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/reflect/Define.h"
#include "games/protocol/ProtocolGame.h"
#include "games/protocol/ProtocolModule.h"
#include "games/protocol/ProtocolPlacement.h"
#include "games/protocol/model/gameprotocol/CardsWidget.h"
#include "games/protocol/model/gameprotocol/Furniture.h"
#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/LevelDefinition.h"
#include "games/protocol/model/gameprotocol/ObjectsController.h"
#include "games/protocol/model/gameprotocol/ProtocolGameState.h"
#include "games/protocol/model/gameprotocol/RoomGroup.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObject.h"
#include "games/protocol/model/gameprotocol/generators/ProtocolGenerator.h"
#include "tests/protocol/ProtocolRelations.h"
#include "tests/protocol/ProtocolTestSupport.h"
#include "tests/support/FramePicture.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/ShapePlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>

namespace velmoria::games::protocol::test::play {

using gameobjects::CheckedGameObject;
using gameobjects::GameObject;
using gameobjects::GameObjectType;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::math::Vector2;
using Locale = shell::VelmoriaSettings::LocaleDefinition;

inline void registerClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerProtocolClasses();
        framework::registerGameDefinitionClasses();
    });
}

// "score_rounds" of a full game: the objects of the three rounds.
inline int32_t objectsOfGame(const GameDifficulty& d) {
    return LevelDefinition::DifficultyDefinition::getDefinitionByDifficulty(d)->getSumObjectCount();
}

// An object where the bot would put it, as the check reads it.
struct Candidate : CheckedObject {
    const GameObjectType* type = nullptr;
    const FurnitureType* furniture = nullptr;
    const WallType* wall = nullptr;
    Point position{}, furniturePosition{}, centre{};
    float width = 0, height = 0;
    bool correct = false;
    const GameObjectType& getType() const override { return *type; }
    const FurnitureType* getFurnitureType() const override { return furniture; }
    const WallType* getWallPositionType() const override { return wall; }
    Point getCenterScreenPosition() const override { return {position[0] + centre[0], position[1] + centre[1]}; }
    Point getFurniturePosition() const override { return furniturePosition; }
    float getX() const override { return position[0]; }
    float getY() const override { return position[1]; }
    float getImageWidth() const override { return width; }
    float getImageHeight() const override { return height; }
    void setCorrect(bool c) override { correct = c; }
    bool isCorrect() const override { return correct; }
};

// What the bot does with each object: put it where the protocol says, or somewhere the
// protocol does not say.
enum class Aim { Right, Wrong };

class ProtocolPlay : public velmoria::test::GamePackTest {
protected:
    explicit ProtocolPlay(platform::device::DeviceConfig screen = ruv::backend::smallHeadlessDevice())
        : GamePackTest(2026, {.drawEveryInWaits = velmoria::test::WAIT_DRAWS_EVERY, .device = screen}) {}

    void SetUp() override {
        ::setenv("LP_NUM_THREADS", "0", 0);
        registerClasses();
        GamePackTest::SetUp();
    }
    void TearDown() override {
        GamePackTest::TearDown();
        shell::VelmoriaSettings::getInstance()->setLocale(Locale::cs_CZ);
    }

    Ref<ProtocolGame> start(const GameDifficulty& difficulty, const Locale& locale) {
        shell::VelmoriaSettings::getInstance()->setLocale(locale);
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(
            *user->getId(), model::definitions::GameDefinition::PROTOCOL.number(), difficulty.getDifficultyNumber());
        auto game = make<ProtocolGame>();
        EXPECT_TRUE(host->showVisible(game, 3000));
        ui::VelmoriaComponentDialogFactory::disposeInstance();
        ui::VelmoriaComponentDialogFactory::init(game->getStage());
        return game;
    }

    // ---- touches ----
    // A child's finger: whole points of the screen, through the game's own input, never
    // off the screen.
    static velmoria::test::GameFingers fingers(ProtocolGame& game) { return velmoria::test::GameFingers(game); }
    void touch(ProtocolGame& game, int kind, Vector2 p) {
        velmoria::test::GameFingers f = fingers(game);
        if (kind == 0) f.down(p);
        if (kind == 1) f.drag(p);
        if (kind == 2) f.up(p);
    }
    // A tap on a free point of the actor.
    void tapActor(ProtocolGame& game, ruv::scene2d::Actor& actor, const std::string& what) {
        fingers(game).tapOn(actor, what);
        host->settle(2);
    }

    // ---- the bot ----
    // The verdict the bot wants for each object of the round.
    using Wanted = std::map<const GameObjectType*, bool>;

    static std::vector<const GameObjectType*> references(const ObjectsController& c, const GameObjectType& type) {
        std::vector<const GameObjectType*> out;
        if (const auto* pairs = c.getPositionDescriptionByGameObjectType(type))
            for (const PositionPair& pair : *pairs)
                if (const auto* other = dynamic_cast<const GameObjectType*>(&pair.getObjectType())) out.push_back(other);
        return out;
    }

    // Whether the candidate gives every object whose verdict it decides (itself, and the
    // objects in the room whose relations name it) the wanted verdict, as the sentences'
    // own model (ProtocolRelations.h) judges them. An object whose references are not
    // all in the room yet is judged later.
    bool acceptable(ProtocolGame& game, Candidate& c, const std::vector<GameObject*>& placed, const Wanted& wanted) {
        std::vector<CheckedGameObject> views;
        views.reserve(placed.size());
        Placed room;
        for (GameObject* o : placed) {
            views.emplace_back(*o);
            room[&o->getType()] = &views.back();
        }
        return acceptableIn(game, c, room, wanted);
    }
    static bool acceptableIn(ProtocolGame& game, const Candidate& c, Placed room, const Wanted& wanted) {
        const ObjectsController& sentences = game.getProtocolGameState()->getProtocolGenerator().getController();
        room[c.type] = &c;
        // Its own relations are judged once all its references stand, maybe later.
        const auto own = relationsHold(sentences, c, room);
        if (own && *own != wanted.at(c.type)) return false;
        for (const auto& [type, o] : room) {
            if (type == c.type) continue;
            const auto refs = references(sentences, *type);
            if (std::find(refs.begin(), refs.end(), c.type) == refs.end()) continue;
            const auto verdict = relationsHold(sentences, *o, room);
            if (verdict && *verdict != wanted.at(type)) return false;
        }
        return true;
    }

    // Where object o would lie with its lower-left corner at room point p, or nothing.
    std::optional<Candidate> candidateAt(ProtocolGame& game, GameObject& o, Vector2 p) {
        ProtocolPlacement& pl = game.getPlacement();
        auto shifted = [&](const std::optional<Vector2>& v) -> std::optional<Vector2> {
            if (!v) return std::nullopt;
            return Vector2(v->x + p.x, v->y + p.y);
        };
        const Vector2 centre(o.getCenterPosition().x + p.x, o.getCenterPosition().y + p.y);
        const auto t = pl.getRoomPosition(centre, shifted(o.getPutPoint()), shifted(o.getWallPoint()));
        if (!t || !o.canPutOnPosition(t->getRoomPosition())) return std::nullopt;
        Candidate c;
        c.type = &o.getType();
        c.width = o.getImageWidth();
        c.height = o.getImageHeight();
        c.centre = {o.getCenterPosition().x, o.getCenterPosition().y};
        c.position = {p.x, p.y};
        if (t->getRoomPosition() == RoomPosition::FURNITURE) {
            Furniture* f = pl.getRoomGroup().getFurnitureByType(*t->getFurnitureType());
            if (!f) return std::nullopt;
            c.furniture = t->getFurnitureType();
            c.furniturePosition = {f->getX(), f->getY()};
            c.position = {p.x - f->getX(), p.y - f->getY()};
        } else if (t->getRoomPosition() == RoomPosition::WALL) {
            // The room keeps a hanging object inside its wall by itself (its wall stays).
            c.wall = t->getWallType();
        } else {
            // Far enough from every object on the floor that the room pushes nothing.
            for (const auto& [type, other] : pl.getObjects()) {
                if (other.get() == &o || !other->isInRoom() || other->getRoomPosition() != RoomPosition::FLOOR) continue;
                const Vector2 oc = other->getCenterScreenPosition();
                if (std::hypot(oc.x - centre.x, oc.y - centre.y) < 40) return std::nullopt;
            }
        }
        return c;
    }

    // Whether a picture at room point p (its lower-left corner) would stand behind a piece
    // of furniture, where a child sees only its outline, not its tint: on a wall, behind
    // any piece; on the floor, behind one standing further forward.
    static bool hidden(ProtocolGame& game, RoomPosition where, Vector2 p, float width, float height) {
        const RoomGroup& room = game.getPlacement().getRoomGroup();
        for (const RoomPosition group : {RoomPosition::FLOOR, RoomPosition::WALL}) {
            if (where == RoomPosition::FLOOR && group == RoomPosition::WALL) continue;
            for (const auto& f : room.getFurniture(group)) {
                if (where == RoomPosition::FLOOR && f->getY() >= p.y) continue;
                if (p.x < f->getX() + f->getImageWidth() && f->getX() < p.x + width && p.y < f->getY() + f->getImageHeight() &&
                    f->getY() < p.y + height)
                    return true;
            }
        }
        return false;
    }

    // The card that drops the object there stays inside the room while it is dragged
    // (the drag keeps it there), and so does the object.
    bool inRoomBounds(ProtocolGame& game, GameObject& o, Vector2 p) {
        const RoomGroup& room = game.getPlacement().getRoomGroup();
        const float cardX = p.x - GameObject::CARD_SIZE / 2 + o.getImageWidth() / 2;
        const float cardY = p.y - GameObject::CARD_SIZE / 3;
        return p.x >= 0 && p.y >= 0 && p.x + o.getImageWidth() <= room.getWidth() - 4 &&
               p.y + o.getImageHeight() <= room.getHeight() && cardX >= 2 && cardY >= 2 &&
               cardX + GameObject::CARD_SIZE <= room.getWidth() - 2 && cardY + GameObject::CARD_SIZE <= room.getHeight() - 2;
    }

    // A spot for o that gives the wanted verdicts, robust against a pixel of rounding in
    // the touches.
    // The spots are the points a finger reaches: the origin moved by whole screen pixels.
    struct Lattice {
        Vector2 origin;
        Vector2 pixel;
    };
    std::optional<Vector2> findSpot(ProtocolGame& game, GameObject& o, const std::vector<GameObject*>& placed,
                                    const Wanted& wanted, const Lattice& lattice) {
        const RoomGroup& room = game.getPlacement().getRoomGroup();
        const float sx = lattice.pixel.x * std::ceil(7 / lattice.pixel.x);
        const float sy = lattice.pixel.y * std::ceil(7 / lattice.pixel.y);
        const float x0 = lattice.origin.x + sx * std::ceil((2 - lattice.origin.x) / sx);
        const float y0 = lattice.origin.y + sy * std::ceil((2 - lattice.origin.y) / sy);
        // Apart from what is in the room, yet near the middle of the floor first: objects
        // spread out leave room on every side for those placed beside, behind or between
        // them later.
        std::vector<Vector2> centres;
        for (GameObject* q : placed) {
            const Vector2 c = q->getCenterScreenPosition(), f = q->getFurniturePosition();
            centres.emplace_back(c.x + f.x, c.y + f.y);
        }
        std::vector<std::pair<float, Vector2>> spots;
        for (float y = y0; y < room.getHeight(); y += sy)
            for (float x = x0; x < room.getWidth(); x += sx) {
                const Vector2 p(x, y);
                if (!inRoomBounds(game, o, p)) continue;
                const float cx = p.x + o.getCenterPosition().x, cy = p.y + o.getCenterPosition().y;
                float nearest = 140;
                for (const Vector2& c : centres) nearest = std::min(nearest, std::hypot(c.x - cx, c.y - cy));
                const float middle = std::hypot(cx - room.getWidth() / 2, cy - room.getHeight() * 0.25f);
                spots.emplace_back(nearest - 0.5f * middle, p);
            }
        std::stable_sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [distance, p] : spots) {
            bool ok = true;
            for (const Vector2 d : {Vector2(0, 0), Vector2(1.5f, 1.5f), Vector2(-1.5f, -1.5f), Vector2(1.5f, -1.5f),
                                    Vector2(-1.5f, 1.5f)}) {
                auto c = candidateAt(game, o, Vector2(p.x + d.x, p.y + d.y));
                if (!c || !acceptable(game, *c, placed, wanted)) {
                    ok = false;
                    break;
                }
            }
            if (ok) return p;
        }
        return std::nullopt;
    }

    // A plan of the round made before the first card moves: a depth-first search over the
    // room's spots for each object in turn (those it refers to first), each spot robust
    // against a pixel and a half either way, going back to another spot for an earlier
    // object when a later one finds none. Its own model judges the relations.
    using Plan = std::vector<std::pair<GameObject*, Vector2>>;
    std::string lastPlanFailure;
    // Spots an object was dropped on where the room then hung it elsewhere, wrongly.
    using Tried = std::map<const GameObject*, std::vector<Vector2>>;
    static constexpr float TRIED_RADIUS = 24;
    static constexpr float APART = 30;
    // Spots the search may try for a plan; VELMORIA_PROTOCOL_SEARCH sets another count
    // (a far larger one tells a round the search cannot finish from one it cannot solve).
    static int64_t searchBudget() {
        const char* set = std::getenv("VELMORIA_PROTOCOL_SEARCH");
        return set && *set ? std::atoll(set) : 40000;
    }
    std::optional<Plan> planRound(ProtocolGame& game, std::vector<GameObject*> pending,
                                  const std::vector<GameObject*>& given, const Wanted& wanted, const Tried& tried = {}) {
        const ObjectsController& sentences = game.getProtocolGameState()->getProtocolGenerator().getController();
        // Each next object is the one whose spot settles most relations at once: those of
        // objects already placed that wait only for it, and its own once every object they
        // name stands. Then one whose own relations can be judged at once (an object named
        // between two others after both of them), then one sharing a relation with one
        // placed; objects in no relation come last. Objects that only hang come first: the
        // room moves and turns them on their wall, so the objects placed by them later take
        // them where they really hang.
        std::vector<GameObject*> order;
        std::vector<const GameObjectType*> known;
        for (GameObject* o : given) known.push_back(&o->getType());
        auto isKnown = [&](const GameObjectType* t) { return std::find(known.begin(), known.end(), t) != known.end(); };
        auto hangs = [](GameObject* o) {
            return o->canPutOnPosition(RoomPosition::WALL) && !o->canPutOnPosition(RoomPosition::FLOOR) &&
                   !o->canPutOnPosition(RoomPosition::FURNITURE);
        };
        std::vector<const GameObjectType*> all = known;
        for (GameObject* o : pending) all.push_back(&o->getType());
        auto rank = [&](GameObject* o) {
            const GameObjectType* type = &o->getType();
            const auto own = references(sentences, *type);
            const bool ready = std::all_of(own.begin(), own.end(), isKnown);
            bool named = false;
            for (const GameObjectType* t : all) {
                const auto theirs = references(sentences, *t);
                named = named || std::find(theirs.begin(), theirs.end(), type) != theirs.end();
            }
            int settles = ready && !own.empty(), shares = !own.empty() && std::any_of(own.begin(), own.end(), isKnown);
            for (const GameObjectType* k : known) {
                const auto theirs = references(sentences, *k);
                if (std::find(theirs.begin(), theirs.end(), type) == theirs.end()) continue;
                shares = 1;
                settles += std::all_of(theirs.begin(), theirs.end(), [&](const GameObjectType* t) { return t == type || isKnown(t); });
            }
            return (hangs(o) ? 1000 : 0) + 10 * settles + (ready && (named || !own.empty()) ? 5 : 0) + shares;
        };
        while (!pending.empty()) {
            auto next = pending.begin();
            int best = rank(*next);
            for (auto it = std::next(pending.begin()); it != pending.end(); ++it)
                if (const int r = rank(*it); r > best) best = r, next = it;
            order.push_back(*next);
            known.push_back(&(*next)->getType());
            pending.erase(next);
        }
        std::vector<CheckedGameObject> views;
        views.reserve(given.size());
        Placed room;
        for (GameObject* o : given) {
            views.emplace_back(*o);
            room[&o->getType()] = &views.back();
        }
        const RoomGroup& roomGroup = game.getPlacement().getRoomGroup();
        std::vector<Candidate> chosen(order.size());
        Plan plan(order.size());
        int64_t budget = 0;
        // How far apart the search first wants the pictures; a round it cannot plan so is
        // planned again with them closer (a long chain of objects behind each other needs
        // them close to fit into the room).
        float spread = 140;
        std::function<bool(size_t)> place = [&](size_t k) -> bool {
            if (k == order.size()) return true;
            GameObject& o = *order[k];
            // Apart from what stands in the room, yet near the middle of the floor first: the
            // pictures stay clear of each other, and there is room on every side for later ones.
            std::vector<RoomPoint> centres;
            for (const auto& [type, other] : room) centres.push_back(roomPointOf(*other));
            std::vector<std::pair<float, Vector2>> spots;
            for (float y = 2; y < roomGroup.getHeight(); y += 9)
                for (float x = 2; x < roomGroup.getWidth(); x += 9) {
                    const Vector2 p(x, y);
                    if (!inRoomBounds(game, o, p)) continue;
                    const float cx = p.x + o.getCenterPosition().x, cy = p.y + o.getCenterPosition().y;
                    float nearest = spread;
                    for (const RoomPoint& c : centres)
                        nearest = std::min(nearest, static_cast<float>(std::hypot(c.x - cx, c.y - cy)));
                    const float middle = std::hypot(cx - roomGroup.getWidth() / 2, cy - roomGroup.getHeight() * 0.25f);
                    // Where a child sees it first: behind furniture only when nothing else will do.
                    const bool behind = hidden(game, RoomPosition::FLOOR, p, o.getImageWidth(), o.getImageHeight()) ||
                                        (o.canPutOnPosition(RoomPosition::WALL) &&
                                         hidden(game, RoomPosition::WALL, p, o.getImageWidth(), o.getImageHeight()));
                    spots.emplace_back(nearest - 0.5f * middle - (behind ? 10000.0f : 0.0f), p);
                }
            std::stable_sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            const auto triedHere = tried.find(&o);
            // Spots next to one whose rest of the round failed mostly fail alike: each next
            // try lies apart from those, so going back moves an object somewhere else.
            std::vector<Vector2> failedHere;
            for (const auto& [distance, p] : spots) {
                if (std::any_of(failedHere.begin(), failedHere.end(),
                                [&](const Vector2& f) { return std::hypot(f.x - p.x, f.y - p.y) < APART; }))
                    continue;
                if (triedHere != tried.end() &&
                    std::any_of(triedHere->second.begin(), triedHere->second.end(), [&](const Vector2& t) {
                        return std::hypot(t.x - p.x, t.y - p.y) < TRIED_RADIUS;
                    }))
                    continue;
                if (--budget < 0) return false;
                std::optional<Candidate> here;
                bool ok = true;
                for (const Vector2 d : {Vector2(0, 0), Vector2(1.5f, 1.5f), Vector2(-1.5f, -1.5f), Vector2(1.5f, -1.5f),
                                        Vector2(-1.5f, 1.5f)}) {
                    auto c = candidateAt(game, o, Vector2(p.x + d.x, p.y + d.y));
                    ok = c && acceptableIn(game, *c, room, wanted) && apartOnTheFloor(*c, chosen, k);
                    if (!ok) break;
                    if (!here) here = c;
                }
                if (!ok) continue;
                chosen[k] = *here;
                room[here->type] = &chosen[k];
                plan[k] = {&o, p};
                if (place(k + 1)) return true;
                room.erase(here->type);
                if (budget < 0) return false;
                failedHere.push_back(p);
            }
            return false;
        };
        bool planned = false;
        for (const float apart : {140.0f, 60.0f}) {
            spread = apart;
            budget = searchBudget();
            room.clear();
            for (size_t i = 0; i < given.size(); ++i) room[&given[i]->getType()] = &views[i];
            if ((planned = place(0))) break;
        }
        if (!planned) {
            lastPlanFailure = budget < 0 ? "the search ran out of its budget" : "every spot tried";
            for (GameObject* o : given) {
                const auto c = roomPointOf(CheckedGameObject(*o));
                lastPlanFailure += "; given " + o->getType().name().toUtf8() + " at " + std::to_string(c.x) + "," +
                                   std::to_string(c.y) + " in a room of " + std::to_string(roomGroup.getWidth()) + " x " +
                                   std::to_string(roomGroup.getHeight());
            }
            return std::nullopt;
        }
        return plan;
    }
    // Far enough from the objects planned on the floor that the room pushes nothing.
    static bool apartOnTheFloor(const Candidate& c, const std::vector<Candidate>& chosen, size_t count) {
        if (c.furniture || c.wall) return true;
        for (size_t i = 0; i < count; ++i) {
            const Candidate& other = chosen[i];
            if (other.furniture || other.wall) continue;
            const auto a = c.getCenterScreenPosition(), b = other.getCenterScreenPosition();
            if (std::hypot(a[0] - b[0], a[1] - b[1]) < 40) return false;
        }
        return true;
    }

    static int32_t failuresSoFar() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

    // Puts a finger on o's card in the strip (scrolling the strip to it); the card is
    // then in the drag layer, which shares the room's coordinates. Answers the finger.
    Vector2 grabCard(ProtocolGame& game, GameObject& o) {
        CardsWidget& strip = *game.getPlacement().getCardsWidget();
        // Down the strip to its end, then up to its start: every card comes into view once.
        bool downwards = true;
        for (int i = 0; i < 40 && !strip.isGameObjectVisible(o.getType()); ++i) {
            ui::VelmoriaButton& down = *strip.getDownButton();
            ui::VelmoriaButton& up = *strip.getUpButton();
            if (downwards && !down.isEnabled()) downwards = false;
            if (!downwards && !up.isEnabled()) break;
            tapActor(game, downwards ? down : up, downwards ? "the strip's down arrow" : "the strip's up arrow");
            host->runFrames(30);
        }
        EXPECT_TRUE(strip.isGameObjectVisible(o.getType())) << o.getType().name().toUtf8();
        // A free whole point of its picture: the drag is planned from where the finger
        // really lies (from a point between two, as the card's middle lies on the phone,
        // the finger's rounding took the drop a point off its aim).
        const Vector2 grip =
            fingers(game).aimAt(o, GameObject::CARD_SIZE, GameObject::CARD_SIZE, "the card of " + o.getType().name().toUtf8());
        touch(game, 0, grip);
        return grip;
    }

    // Where the object lands when the card is dropped where it is now: its picture's
    // middle over the card's, a third of a card up.
    static Vector2 landing(GameObject& o) {
        return Vector2(o.getX() + GameObject::CARD_SIZE / 2 - o.getImageWidth() / 2, o.getY() + GameObject::CARD_SIZE / 3);
    }

    // Puts a finger on a point of o's picture in the room that no other picture covers; o
    // is then in the drag layer, at its room position. Answers the finger.
    Vector2 grabInRoom(ProtocolGame& game, GameObject& o) {
        const Vector2 grip = fingers(game).aimAt(o, o.getImageWidth(), o.getImageHeight(), o.getType().name().toUtf8());
        touch(game, 0, grip);
        return grip;
    }

    // Whether o, where it really stands, gives itself and the objects whose relations name
    // it the wanted verdicts (those whose references are not all in the room yet later).
    bool standsAsWanted(ProtocolGame& game, GameObject& o, const std::vector<GameObject*>& placed, const Wanted& wanted) {

        const ObjectsController& sentences = game.getProtocolGameState()->getProtocolGenerator().getController();
        std::vector<CheckedGameObject> views;
        views.reserve(placed.size() + 1);
        Placed room;
        for (GameObject* q : placed) {
            views.emplace_back(*q);
            room[&q->getType()] = &views.back();
        }
        views.emplace_back(o);
        room[&o.getType()] = &views.back();
        for (const auto& [type, view] : room) {
            if (type != &o.getType()) {
                const auto refs = references(sentences, *type);
                if (std::find(refs.begin(), refs.end(), &o.getType()) == refs.end()) continue;
            }
            const auto verdict = relationsHold(sentences, *view, room);
            if (verdict && *verdict != wanted.at(type)) return false;
        }
        return true;
    }

    // How near its aim a dragged object stands, in screen points.
    static constexpr float LANDS_WITHIN_POINTS = 0.05f;

    // Moves the held card so that o lands with its lower-left corner at p, and lets go.
    void dropCard(ProtocolGame& game, GameObject& o, Vector2 grip, Vector2 p) { dropHeld(game, o, grip, landing(o), p, false); }
    // The same for a held card landing at `from` now, or an object taken up from the room
    // (which lands where it is, its lower-left corner at `from`).
    void dropHeld(ProtocolGame& game, GameObject& o, Vector2 grip, Vector2 from, Vector2 p, bool fromRoom) {
        const int stepsCount = 12;
        // The moves' frames are drawn as a wait's are (the last one drawn): rasterizing the
        // screen each move cost most of a game's time on a real-size screen, and nothing
        // here reads them.
        for (int i = 1; i <= stepsCount; ++i) {
            const float k = static_cast<float>(i) / stepsCount;
            touch(game, 1, Vector2(grip.x + (p.x - from.x) * k, grip.y + (p.y - from.y) * k));
            if (i == stepsCount)
                host->step();
            else
                velmoria::test::ScreenHost::waitStep(host->harness(), i - 1);
        }
        // The held object moved by the finger's whole points: where it stands differs from
        // the aim by rounding alone, far less than a point (an aim off by a point is a
        // grip or a quantising gone wrong).
        const Vector2 at = fromRoom ? Vector2(o.getX(), o.getY()) : landing(o), point = fingers(game).unitsPerPoint();
        EXPECT_NEAR(at.x, p.x, LANDS_WITHIN_POINTS * point.x);
        EXPECT_NEAR(at.y, p.y, LANDS_WITHIN_POINTS * point.y);
        touch(game, 2, Vector2(grip.x + p.x - from.x, grip.y + p.y - from.y));
        host->runFrames(30);
    }

    // Plays the round on screen: every card of the strip into the room.
    void playRound(ProtocolGame& game, const Wanted& wanted) {
        ProtocolPlacement& pl = game.getPlacement();
        const ObjectsController& controller = game.getProtocolGameState()->getProtocolGenerator().getController();
        std::vector<GameObject*> pending;
        std::vector<GameObject*> placed;
        for (const auto& [type, o] : pl.getObjects()) (o->isInRoom() ? placed : pending).push_back(o.get());
        ASSERT_EQ(placed.size(), 1u) << "the given object";
        if (fingers(game).unitsPerPoint().x <= 1.5f) {
            // A finger moves a card by about a room unit: the rest of the round planned before
            // each card, from where the objects in the room really stand. The room may move
            // and turn an object it hangs on a wall; where it then breaks what the sentences
            // say, the object is taken up again and put elsewhere, as a child would.
            Tried tried;
            int moves = 0;
            while (!pending.empty()) {
                const auto plan = planRound(game, pending, placed, wanted, tried);
                // Where the objects already put leave the rest no room, the last one put is
                // taken up again and goes elsewhere, as a child would move it.
                if (!plan && placed.size() > 1 && moves < 30) {
                    GameObject* last = placed.back();
                    const Vector2 f = last->getFurniturePosition();
                    tried[last].push_back(Vector2(last->getX() + f.x, last->getY() + f.y));
                    placed.pop_back();
                    pending.insert(pending.begin(), last);
                    ++moves;
                    continue;
                }
                ASSERT_TRUE(plan) << "no plan for the round (" << lastPlanFailure << ") " << controller.toString().toUtf8();
                auto [o, spot] = plan->front();
                ASSERT_LT(++moves, 40) << "the room keeps moving " << o->getType().name().toUtf8();
                const int32_t failures = failuresSoFar();
                const bool again = o->isInRoom();
                const Vector2 grip = again ? grabInRoom(game, *o) : grabCard(game, *o);
                ASSERT_EQ(failuresSoFar(), failures) << "the card of " << o->getType().name().toUtf8();
                // The drop where whole screen points take the card, nearest the plan's spot.
                const Vector2 from = again ? Vector2(o->getX(), o->getY()) : landing(*o), pixel = fingers(game).unitsPerPoint();
                const Vector2 at(from.x + pixel.x * std::round((spot.x - from.x) / pixel.x),
                                 from.y + pixel.y * std::round((spot.y - from.y) / pixel.y));
                dropHeld(game, *o, grip, from, at, again);
                ASSERT_EQ(failuresSoFar(), failures) << "the drop of " << o->getType().name().toUtf8();
                ASSERT_TRUE(o->isInRoom()) << o->getType().name().toUtf8() << " not dropped";
                ASSERT_TRUE(host->stepUntil([&] { return !o->hasActions(); }, 120));
                if (!standsAsWanted(game, *o, placed, wanted)) {
                    tried[o].push_back(spot);
                    continue;
                }
                placed.push_back(o);
                std::erase(pending, o);
            }
            ASSERT_TRUE(host->stepUntil([&] { return pl.isFinishButtonEnabled(); }, 60));
            return;
        }
        while (!pending.empty()) {
            // The next object whose references are all in the room (relations have no cycles).
            auto ready = std::find_if(pending.begin(), pending.end(), [&](GameObject* o) {
                for (const GameObjectType* other : references(controller, o->getType()))
                    if (std::none_of(placed.begin(), placed.end(), [&](GameObject* q) { return &q->getType() == other; }))
                        return false;
                return true;
            });
            ASSERT_NE(ready, pending.end()) << "relations with a cycle";
            GameObject& o = **ready;
            const int32_t failures = failuresSoFar();
            const Vector2 grip = grabCard(game, o);
            ASSERT_EQ(failuresSoFar(), failures) << "the card of " << o.getType().name().toUtf8();
            const auto spot = findSpot(game, o, placed, wanted, {landing(o), fingers(game).unitsPerPoint()});
            ASSERT_TRUE(spot) << "no spot for " << o.getType().name().toUtf8() << " in "
                              << controller.toString().toUtf8();
            dropCard(game, o, grip, *spot);
            ASSERT_EQ(failuresSoFar(), failures) << "the drop of " << o.getType().name().toUtf8();
            ASSERT_TRUE(o.isInRoom()) << o.getType().name().toUtf8() << " not dropped";
            ASSERT_TRUE(host->stepUntil([&] { return !o.hasActions(); }, 120));
            // On the floor it lies where dropped (the room moves hanging objects into their wall).
            if (o.getRoomPosition() == RoomPosition::FLOOR) {
                EXPECT_NEAR(o.getX(), spot->x, 1.5f) << o.getType().name().toUtf8();
                EXPECT_NEAR(o.getY(), spot->y, 1.5f) << o.getType().name().toUtf8();
            }
            placed.push_back(&o);
            pending.erase(ready);
        }
        ASSERT_TRUE(host->stepUntil([&] { return pl.isFinishButtonEnabled(); }, 60));
    }

    // Steps frames until the step was announced n times.
    bool waitForNth(const char16_t* step, size_t n, int32_t frames = 1500) {
        return host->stepUntil(
            [&] {
                size_t seen = 0;
                for (const String& s : steps->steps()) seen += s == String(step);
                return seen >= n;
            },
            frames);
    }

    static bool hasRelations(const ObjectsController& c, const GameObjectType& type) {
        const auto* pairs = c.getPositionDescriptionByGameObjectType(type);
        return pairs && !pairs->empty();
    }

    // Presses the round button as a child does.
    void pressRoundButton(ProtocolGame& game) { tapActor(game, *game.getRoundButton(), "the round button"); }

    // A game at a difficulty in a language; the bot aims right, wrong, or wrong with
    // only one object per round and presses the next-round button at once.
    struct Result {
        int32_t scoreRounds = -1, mistakeRounds = -1, finishedRounds = -1;
        int32_t stars = -1;
    };
    Result playGame(const GameDifficulty& difficulty, const Locale& locale, Aim aim, bool oneWrongPressEarly) {
        Result r;
        const int32_t failuresBefore = failuresSoFar();
        auto game = start(difficulty, locale);
        if (failuresSoFar() != failuresBefore) return r;
        for (int round = 0; round < ProtocolGame::MAX_ROUNDS; ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            if (round > 0) {
                EXPECT_TRUE(waitForNth(u"new round event", static_cast<size_t>(round)));
                if (failuresSoFar() != failuresBefore) return r;  // this game's failures only
            }
            const ObjectsController& controller =
                game->getProtocolGameState()->getProtocolGenerator().getController();
            // Right: every object right. Wrong: every object with a relation wrong. One
            // wrong: the last object of the check's order that has a relation.
            Wanted wanted;
            const auto& order = game->getProtocolGameState()->getProtocolObjectTypes();
            // The given object is placed by the game: only a relation to an object the bot
            // places can still go wrong.
            auto breakable = [&](const GameObjectType& t) {
                if (!hasRelations(controller, t)) return false;
                return !game->getPlacement().findObject(t)->isInRoom() || !references(controller, t).empty();
            };
            for (const GameObjectType* t : order) wanted[t] = aim == Aim::Right || !breakable(*t);
            if (oneWrongPressEarly) {
                const GameObjectType* wrongOne = nullptr;
                for (auto it = order.rbegin(); it != order.rend() && !wrongOne; ++it)
                    if (breakable(**it)) wrongOne = *it;
                EXPECT_TRUE(wrongOne) << "a round without a relation to break: " << controller.toString().toUtf8();
                if (wrongOne) wanted[wrongOne] = false;
            }
            playRound(*game, wanted);
            if (failuresSoFar() != failuresBefore) return r;
            pressRoundButton(*game);
            EXPECT_TRUE(game->isControlPosition());
            // Every verdict as the bot aimed.
            for (const auto& [type, o] : game->getPlacement().getObjects())
                EXPECT_EQ(o->isCorrect(), wanted.at(type))
                    << type->name().toUtf8() << " at " << o->getX() << "," << o->getY() << " in "
                    << controller.toString().toUtf8();
            if (oneWrongPressEarly) {
                EXPECT_TRUE(waitForNth(u"finish control event", static_cast<size_t>(round + 1)));
                pressRoundButton(*game);
            } else {
                EXPECT_TRUE(waitForNth(u"finish control event", static_cast<size_t>(round + 1)));
                expectTints(*game);
                // The next round without waiting out the last colour.
                pressRoundButton(*game);
            }
        }
        EXPECT_TRUE(waitForNth(u"victory dialog ready", 1));
        r.scoreRounds = game->getGameScoreInteger(u"score_rounds", -1).value_or(-1);
        r.mistakeRounds = game->getGameScoreInteger(u"rounds_mistake", -1).value_or(-1);
        r.finishedRounds = game->getGameScoreInteger(u"finished_rounds", -1).value_or(-1);
        if (const auto* result = game->getGameResult()) r.stars = result->getStarCount();
        return r;
    }

    // A right bot at every difficulty in one language: every verdict right, tinted green,
    // all objects counted in "score_rounds" and three stars.
    void playRightGames(const Locale& locale) {
        for (const GameDifficulty* difficulty : PLAY_DIFFICULTIES) {
            SCOPED_TRACE(difficulty->name().toUtf8() + " " + locale.name().toUtf8());
            const Result r = playGame(*difficulty, locale, Aim::Right, false);
            EXPECT_EQ(r.scoreRounds, objectsOfGame(*difficulty));
            EXPECT_EQ(r.mistakeRounds, 0);
            EXPECT_EQ(r.finishedRounds, 3);
            EXPECT_EQ(r.stars, 3);
            if (HasFailure()) return;
            TearDown();
            SetUp();
        }
    }

    // The stage drawn afresh into a frame of the window's size and read back whole.
    struct Frame {
        velmoria::test::StageFrame picture;
        float scale = 1;
        ruv::scene2d::Stage* stage = nullptr;
        // The frame's pixel under a stage point.
        std::pair<int32_t, int32_t> pixel(Vector2 p) const {
            stage->getViewport()->project(p);
            return {std::clamp(static_cast<int32_t>(p.x * scale), 0, picture.width - 1),
                    std::clamp(static_cast<int32_t>(p.y * scale), 0, picture.height - 1)};
        }
        std::array<int, 3> rgbAt(int32_t x, int32_t y) const {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
            return {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]};
        }
    };
    Frame drawn(ProtocolGame& game) {
        Frame f;
        f.picture = velmoria::test::drawStageFrame(host->harness(), *game.getStage());
        f.scale = static_cast<float>(f.picture.width) / static_cast<float>(ruv::backend::Ruv::graphics->getWidth());
        f.stage = game.getStage();
        return f;
    }

    // Once the display has reached the last object, every object of the room is drawn
    // in its verdict's tint: green pixels on a right object's picture, red on a wrong one.
    // An object's own pixels are those the frame loses when it is not drawn: its picture
    // where nothing in front covers it, not the floor showing through around its shape.
    void expectTints(ProtocolGame& game) {
        host->settle(6);
        const Frame frame = drawn(game);
        ProtocolPlacement& pl = game.getPlacement();
        for (const auto& [type, o] : pl.getObjects()) {
            SCOPED_TRACE(type->name().toUtf8());
            ASSERT_TRUE(o->isInRoom());
            o->setVisible(false);
            const Frame without = drawn(game);
            o->setVisible(true);
            Vector2 low(0, 0), high(o->getImageWidth(), o->getImageHeight());
            o->localToStageCoordinates(low);
            o->localToStageCoordinates(high);
            const auto [x0, y0] = frame.pixel(low);
            const auto [x1, y1] = frame.pixel(high);
            int own = 0, green = 0, red = 0, lit = 0;
            for (int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
                for (int32_t x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
                    const auto c = frame.rgbAt(x, y);
                    if (c == without.rgbAt(x, y)) continue;
                    ++own;
                    green += c[1] > c[0] + 80 && c[1] > c[2] + 80;
                    red += c[0] > c[1] + 80 && c[0] > c[2] + 80;
                    lit += (o->isCorrect() ? c[1] : c[0]) > 80;
                }
            // A tint multiplies the picture's colours: it shows only where the picture has
            // enough of the tint's own colour (a black ingredient shows none), and behind
            // a piece of furniture only the outline shows.
            if (lit == 0) continue;
            if (o->isCorrect()) {
                EXPECT_GT(green, 0) << lit << " of " << own << " own pixels lit";
            } else {
                EXPECT_GT(red, 0) << lit << " of " << own << " own pixels lit";
            }
        }
    }
};

}  // namespace velmoria::games::protocol::test::play
