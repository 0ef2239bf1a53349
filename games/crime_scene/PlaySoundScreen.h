#pragma once
// The full-screen group that plays the sounds to remember: a card glides in showing
// the sound's number, the sound plays to its end, the card glides out; at the bonus
// difficulty an ambience loops under it all. Removes itself when the sequence ends.

#include "engine/scene2d/Group.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <vector>

namespace ruv::backend {
class Music;
}
namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::graphics {
class Texture;
}
namespace ruv::ui {
class Image;
}

namespace velmoria::crime_scene {

class SoundSequenceHost;

class PlaySoundScreen : public ruv::scene2d::Group {
public:
    static constexpr float INTRO_DURATION = 3.0f;
    static constexpr float MOVE_DURATION = 0.5f;
    static constexpr float PAUSE_DURATION = 0.5f;
    static constexpr int32_t ACTION_CARD_SIZE = 200;
    static constexpr int32_t NUMBER_IMAGE_MAX_HEIGHT = 150;

    class Numbers : public ruv::Enum<Numbers> {
    public:
        static const Numbers ZERO, ONE, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE;
        const ruv::String& getTexturePath() const noexcept { return texturePath_; }
        // One region name for 0..9, two for 10..99, none otherwise.
        static std::vector<ruv::String> getNumberTexture(int32_t n);

    private:
        Numbers(const char16_t* name, const char16_t* path) : Enum(name), texturePath_(path) {}
        ruv::String texturePath_;
    };

    // A plain link to the game, which outlives the screen.
    PlaySoundScreen(SoundSequenceHost* crimeSceneGame, const ruv::Ref<ruv::graphics::Texture>& overlayTexture,
                    const ruv::Ref<ruv::g2d::TextureRegion>& cardRegion,
                    std::vector<ruv::Ref<ruv::backend::Music>> musicList, const ruv::Ref<ruv::backend::Music>& bonusBack,
                    float bonusVolume);
    ~PlaySoundScreen() override;

    virtual void playSounds();
    // The game's pause and resume: the ambience and the sound being played.
    virtual void resumeBonus();
    virtual void pauseBonus();
    virtual void disposeBonus();
    virtual const std::vector<ruv::Ref<ruv::backend::Music>>& getMusicList() const { return musicList; }
    virtual bool isSequencePlaying() const { return sequencePlaying; }
    int32_t getFinishSounds() const { return finishSounds; }
    ruv::scene2d::Group* getNumberGroup() const { return numberGroup.get(); }
    ruv::ui::Image* getActionCard() const { return actionCard.get(); }

protected:
    void sizeChanged() override;

private:
    void playBonus();
    void stopBonus();
    void setCardsMovement(const ruv::Ref<ruv::scene2d::Action>& sequence, int32_t number,
                          const ruv::Ref<ruv::backend::Music>& music);

    ruv::Ref<ruv::ui::Image> actionCard;
    ruv::Ref<ruv::backend::Music> bonusBack;
    SoundSequenceHost* crimeSceneGame;
    std::vector<ruv::Ref<ruv::backend::Music>> musicList;
    ruv::Ref<ruv::scene2d::Group> numberGroup;
    ruv::Ref<ruv::ui::Image> overlay;
    float bonusVolume;
    int32_t finishSounds = 0;
    bool sequencePlaying = false;
    // The sound whose card stands in the middle, and whether a pause stopped it.
    ruv::Ref<ruv::backend::Music> currentMusic;
    bool currentPausedByGame = false;
};

}  // namespace velmoria::crime_scene
