#pragma once
// The evidence board under the scene (one entry per pickup rule: picture and count,
// grey once complete) and the jail animation that closes a won game.

#include "engine/ui/HorizontalGroup.h"
#include "engine/ui/Image.h"
#include "engine/scene2d/Group.h"
#include "games/attention/actors/SceneListeners.h"
#include "games/attention/model/AttentionGameFlow.h"

#include <functional>

namespace ruv::g2d {
class TextureRegion;
template <class T>
class Animation;
}  // namespace ruv::g2d
namespace velmoria::ui {
class VelmoriaLabel;
}

namespace velmoria::games::attention {

class BoardItem : public ruv::scene2d::Group {
public:
    static constexpr float ITEM_DEFAULT_SIZE = 55;
    static constexpr float DEFAULT_SPACING = 5;
    static constexpr float FULL_ALPHA = 1, EMPTY_ALPHA = 0.3f;

    BoardItem(const ruv::Ref<ruv::g2d::TextureRegion>& region, const GameObjectDefinition& kind, int count);
    ~BoardItem() override;

    // One piece less, never below 0; grey from 0 on.
    void decreaseCount();
    void setCount(int count);
    bool isDone() const noexcept { return requiredCount == 0; }
    const GameObjectDefinition& getItemDefinition() const noexcept { return *itemDefinition; }
    int getCount() const noexcept { return requiredCount; }
    const ruv::Ref<ruv::ui::Image>& getItemImage() const noexcept { return itemImage; }
    float getWidth() const override;
    float getHeight() const override;

private:
    void showCount();

    const GameObjectDefinition* itemDefinition;
    int requiredCount;
    ruv::Ref<ruv::ui::Image> itemImage;
    ruv::Ref<ui::VelmoriaLabel> countLabel;
};

// Shows the game's board entries; the counting itself is the game's rules'.
class BottomBar : public ruv::ui::HorizontalGroup {
public:
    static constexpr float DEFAULT_SPACE = 20;
    using RegionLookup = std::function<ruv::Ref<ruv::g2d::TextureRegion>(const GameObjectDefinition&)>;

    BottomBar(const RegionLookup& regions, const std::vector<AttentionGameFlow::BoardEntry>& board);

    // Brings the entries to the rules' counts.
    void update(const std::vector<AttentionGameFlow::BoardEntry>& board);
    const std::vector<ruv::Ref<BoardItem>>& getBoardItems() const noexcept { return boardItems; }
    BoardItem* getBoardItemByDefinition(const GameObjectDefinition& kind) const;

private:
    std::vector<ruv::Ref<BoardItem>> boardItems;
};

// Plays once over a black ground; a second after its last frame the game completes,
// once, and the animation leaves the stage.
class JailAnimation : public ruv::ui::Image {
public:
    using Frames = ruv::Ref<ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>>;
    static constexpr float ENDING_DELAY_DURATION = 1;

    JailAnimation(Frames animation, AttentionGameStatus& game, ruv::Ref<ruv::g2d::TextureRegion> black,
                  std::function<void()> gameComplete);

    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    float getAnimationTimer() const noexcept { return animationTimer; }

private:
    Frames animation;
    ruv::Ref<ruv::g2d::TextureRegion> animationBackground;
    AttentionGameStatus* attentionGame;
    std::function<void()> gameComplete;
    float animationTimer = 0;
    float endingTimer = 0;
    bool completed = false;
};

}  // namespace velmoria::games::attention
