/*
 * Supplies the actions run on the map: the glide to a tile, the fades of marks, arrows, flags and
 * roads, and the example sound. The factories store only the settings and the subject; the target
 * is resolved later, when setActor calls getTargetActor. A flag or road missing at that moment is
 * created then. Fades derived from MapFadeAction need a KidnappingMap as actor, while an arrow
 * fade carries its own arrow and ignores the actor.
 */
#include "games/kidnapping/actions/MapActions.h"

#include "app/ui/widgets/PlayMusicAction.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Throwable.h"
#include "games/kidnapping/map/KidnappingMap.h"
#include "games/kidnapping/model/Direction.h"

namespace velmoria::games::kidnapping::actions {

using ruv::Ref;
using ruv::scene2d::Actor;
using ruv::scene2d::actions::Actions;
using model::Direction;

Ref<CenterTileAction> CenterTileAction::getInstance(KidnappingTile* tile, float duration) {
    auto action = Actions::action<CenterTileAction>();
    action->setTile(tile);
    action->setDuration(duration);
    action->setInterpolation(nullptr);
    return action;
}

void CenterTileAction::setActor(Actor* actor) {
    MoveToAction::setActor(actor);
    if (!actor) return;
    auto* map = dynamic_cast<ui::tilemapgenerator::Map*>(actor);
    if (!map) throw ruv::ArgumentError(u"Needs Tile actor instead " + actor->getClass().getName());
    setTarget(map->getTiles());
    const float scale = map->getMapScale();
    // The tile's centre is in unscaled group coordinates, hence the factor. In a map 1000 wide at
    // scale 0.5, a tile centred at x = 600 puts the group at 500 - 300 = 200, so the tile shows at
    // 200 + 300 = 500, the middle.
    setPosition(map->getWidth() * 0.5f - tile->getCenterX() * scale, map->getHeight() * 0.5f - tile->getCenterY() * scale);
}

// The reference cast throws std::bad_cast for an actor that is not a KidnappingMap.
Actor* MapFadeAction::getTargetActor(Actor* actor) { return getTargetActor(dynamic_cast<KidnappingMap&>(*actor)); }

Actor* CorrectAlphaAction::getTargetActor(KidnappingMap& map) { return map.getCorrect(); }
Actor* WrongAlphaAction::getTargetActor(KidnappingMap& map) { return map.getWrong(); }
Actor* EarAlphaAction::getTargetActor(KidnappingMap& map) { return map.getOverlay(); }
Actor* ReplayAlphaAction::getTargetActor(KidnappingMap& map) { return map.getReplayButton(); }

Ref<ShowArrowAction> ShowArrowAction::fadeIn(Arrow* arrow) {
    auto fade = getFade<ShowArrowAction>(DEFAULT_DURATION, 1.0f);
    fade->arrow = ruv::WeakRef<Arrow>(arrow);
    // Happens when the fade is created, not when it starts.
    if (arrow) arrow->toFront();
    return fade;
}

Ref<ShowArrowAction> ShowArrowAction::fadeOut(Arrow* arrow) {
    auto fade = getFade<ShowArrowAction>(DEFAULT_DURATION, 0.0f);
    fade->arrow = ruv::WeakRef<Arrow>(arrow);
    return fade;
}

Ref<ruv::scene2d::Action> ShowArrowAction::arrowsFadeIn(std::span<Arrow* const> arrows) {
    auto all = Actions::parallel();
    for (Arrow* a : arrows) all->addAction(fadeIn(a));
    return all;
}

Ref<ruv::scene2d::Action> ShowArrowAction::arrowsFadeOut(std::span<Arrow* const> arrows) {
    auto all = Actions::parallel();
    for (Arrow* a : arrows) all->addAction(fadeOut(a));
    return all;
}

// The fade does not keep its arrow alive; if the arrow is already gone this gives null, and begin
// and end then skip their work on the target.
Actor* ShowArrowAction::getTargetActor(Actor*) { return arrow.lock().get(); }

Ref<ShowFlagAction> ShowFlagAction::fadeIn(const ui::Position& position, float duration) {
    auto fade = getFade<ShowFlagAction>(duration, 1.0f);
    fade->position = position;
    return fade;
}

Actor* ShowFlagAction::getTargetActor(KidnappingMap& map) {
    KidnappingTile* tile = map.getTile(*position);
    if (!tile) return nullptr;
    return tile->getFlag() ? tile->getFlag().get() : map.addCurrentPositionFlag(*position);
}

Ref<ShowRoadAction> ShowRoadAction::fadeIn(const ui::Position& position, const Direction& direction, float duration) {
    auto fade = getFade<ShowRoadAction>(duration, 1.0f);
    // Two tiles share an edge, so a south edge is rewritten as a north edge of the neighbour: SE
    // of a tile becomes NW of the tile to its south-east. Asked from either side, the fade finds
    // the same road.
    if (&direction == &Direction::SE) {
        fade->position = position.getSouthEast();
        fade->direction = &Direction::NW;
    } else if (&direction == &Direction::SW) {
        fade->position = position.getSouthWest();
        fade->direction = &Direction::NE;
    } else {
        fade->position = position;
        fade->direction = &direction;
    }
    return fade;
}

Actor* ShowRoadAction::getTargetActor(KidnappingMap& map) {
    KidnappingTile* tile = map.getTile(*position);
    if (!tile) return nullptr;
    // fadeIn has already turned SE and SW round, so whatever is not NE is taken as NW.
    const bool northEast = direction == &Direction::NE;
    const auto& road = northEast ? tile->getPathNorthEast() : tile->getPathNorthWest();
    return road ? road.get() : map.addRoad(*position, *direction);
}

// Fades and pauses of 0.5 s add 1 s before the sound and 1.5 s after it, so a 4 s example takes
// 6.5 s.
PlayExample::PlayExample(const Ref<ruv::backend::Music>& music) {
    addAction(EarAlphaAction::fadeIn());
    addAction(Actions::delay(PAUSE));
    addAction(ui::PlayMusicAction::getInstance(music));
    addAction(Actions::delay(PAUSE));
    addAction(EarAlphaAction::fadeOut());
    addAction(Actions::delay(PAUSE));
}

}  // namespace velmoria::games::kidnapping::actions
