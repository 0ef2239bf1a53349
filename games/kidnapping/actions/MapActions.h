#pragma once
// The actions the game adds to its map: the glide to a tile, the fades of the map's
// overlays, arrows, flags and roads, and the example sound under the ear overlay.

#include "app/ui/tilemap/Position.h"
#include "engine/scene2d/actions/MoveToAction.h"
#include "games/kidnapping/actions/FadeActions.h"

#include <optional>
#include <span>

namespace ruv::backend {
class Music;
}

namespace velmoria::games::kidnapping {
class Arrow;
class KidnappingMap;
class KidnappingTile;
namespace model {
class Direction;
}
}  // namespace velmoria::games::kidnapping

namespace velmoria::games::kidnapping::actions {

// Glides the map's tile group until the tile's centre is in the middle of the map.
// The end point is fixed when the action is added to the map.
class CenterTileAction : public ruv::scene2d::actions::MoveToAction {
public:
    static ruv::Ref<CenterTileAction> getInstance(KidnappingTile* tile, float duration = 0.0f);
    // ArgumentError "Needs Tile actor instead <class>" for an actor that is no tile map.
    void setActor(ruv::scene2d::Actor* actor) override;
    KidnappingTile* getTile() const noexcept { return tile; }
    void setTile(KidnappingTile* value) noexcept { tile = value; }

private:
    KidnappingTile* tile = nullptr;  // a tile of the map the action runs on
};

// A fade of one child of the kidnapping map.
class MapFadeAction : public SubActorFadeAction {
protected:
    ruv::scene2d::Actor* getTargetActor(ruv::scene2d::Actor* actor) override;
    virtual ruv::scene2d::Actor* getTargetActor(KidnappingMap& map) = 0;
};

#define VELMORIA_KIDNAPPING_MARK_FADE(Name, In, Out)                                                  \
    class Name : public MapFadeAction {                                                               \
    public:                                                                                           \
        static ruv::Ref<Name> fadeIn() { return getFade<Name>(In, 1.0f); }                            \
        static ruv::Ref<Name> fadeOut() { return getFade<Name>(Out, 0.0f); }                          \
                                                                                                      \
    protected:                                                                                        \
        using MapFadeAction::getTargetActor;                                                          \
        ruv::scene2d::Actor* getTargetActor(KidnappingMap& map) override;                             \
    };
VELMORIA_KIDNAPPING_MARK_FADE(CorrectAlphaAction, 0.1f, 0.3f)
VELMORIA_KIDNAPPING_MARK_FADE(WrongAlphaAction, 0.1f, 0.3f)
VELMORIA_KIDNAPPING_MARK_FADE(EarAlphaAction, DEFAULT_DURATION, DEFAULT_DURATION)
VELMORIA_KIDNAPPING_MARK_FADE(ReplayAlphaAction, DEFAULT_DURATION, DEFAULT_DURATION)
#undef VELMORIA_KIDNAPPING_MARK_FADE

class ShowArrowAction : public SubActorFadeAction {
public:
    // The arrow comes to the front of its tile.
    static ruv::Ref<ShowArrowAction> fadeIn(Arrow* arrow);
    static ruv::Ref<ShowArrowAction> fadeOut(Arrow* arrow);
    static ruv::Ref<ruv::scene2d::Action> arrowsFadeIn(std::span<Arrow* const> arrows);
    static ruv::Ref<ruv::scene2d::Action> arrowsFadeOut(std::span<Arrow* const> arrows);

protected:
    ruv::scene2d::Actor* getTargetActor(ruv::scene2d::Actor* actor) override;

private:
    ruv::WeakRef<Arrow> arrow;
};

// The flag of the tile at a position, created when missing.
class ShowFlagAction : public MapFadeAction {
public:
    static ruv::Ref<ShowFlagAction> fadeIn(const ui::Position& position, float duration = DEFAULT_DURATION);

protected:
    using MapFadeAction::getTargetActor;
    ruv::scene2d::Actor* getTargetActor(KidnappingMap& map) override;
    std::optional<ui::Position> position;
};

// The road over one edge; roads over a south edge live on the southern tile.
class ShowRoadAction : public ShowFlagAction {
public:
    static ruv::Ref<ShowRoadAction> fadeIn(const ui::Position& position, const model::Direction& direction,
                                           float duration = DEFAULT_DURATION);

protected:
    using MapFadeAction::getTargetActor;
    ruv::scene2d::Actor* getTargetActor(KidnappingMap& map) override;

private:
    const model::Direction* direction = nullptr;
};

// The ear overlay fades in, the example plays to its end, the overlay fades out.
class PlayExample : public ruv::scene2d::actions::SequenceAction {
public:
    static constexpr float PAUSE = 0.5f;
    explicit PlayExample(const ruv::Ref<ruv::backend::Music>& music);
};

}  // namespace velmoria::games::kidnapping::actions
