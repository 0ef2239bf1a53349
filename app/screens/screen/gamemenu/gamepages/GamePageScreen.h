#pragma once
// A game's page before it starts: its picture and title, the start button, the
// difficulty seek bar (the bonus locked until it is earned), the user's rank progress
// in the game and, for a game new to the user, a label saying so. Each page reads its
// own folder; all pages share the seek bar's atlas and step sounds.
//
// Threads: the shared atlas and sounds load on the main thread while the data thread
// waits with a time limit (a failure is the screen's load error); everything else
// runs on the main thread.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/framework/table/GameDefinition.h"
#include "app/screens/OfficeTables.h"
#include "engine/utils/lang/Enum.h"

#include <atomic>

namespace velmoria::loader {
class VelmoriaAtlasManager;
class VelmoriaSoundManager;
}  // namespace velmoria::loader

namespace velmoria::screens::gamemenu {

class GamePageGroup;

class GamePageScreen : public framework::AbstractVelmoriaScreen {
public:
    using GamePageDefinition = gamemenu::GamePageDefinition;

    // What every page shares: the seek bar's atlas and the six step sounds, in the
    // folder of the class's own screen name.
    class GamePageCommonAssetManager : public ruv::Object {
    public:
        static constexpr const auto& STEP_SOUNDS = OfficeNames::STEP_SOUNDS;
        GamePageCommonAssetManager(const loader::AssetsStorageType& storage, ruv::String commonFolder);
        ~GamePageCommonAssetManager() override;
        // Data thread: loads on the main thread and waits (failure: RuntimeError).
        void load();
        void dispose();
        ruv::Ref<ruv::g2d::TextureRegion> getTextureRegion(const ruv::String& name);
        ruv::Ref<ruv::backend::Sound> getSound(const ruv::String& name);
        const ruv::String& getCommonAtlasPath() const noexcept { return commonAtlasPath; }

    private:
        void loadOnMainThread();
        ruv::Ref<loader::VelmoriaAtlasManager> atlasManager;
        ruv::Ref<loader::VelmoriaSoundManager> soundManager;
        ruv::String commonFolder, commonAtlasPath;
    };

    static constexpr float INTRO_SOUND_DELAY = 1.0f;
    static constexpr const char16_t* INTRO_SOUND = OfficeNames::GAME_PAGE_INTRO_SOUND;

    explicit GamePageScreen(ruv::Ref<framework::GameDefinition> game);
    // The same, reading its files from another storage (tests).
    GamePageScreen(ruv::Ref<framework::GameDefinition> game, const loader::AssetsStorageType& storage);
    ~GamePageScreen() override;

    bool equals(const ruv::Object* other) const override;

    const framework::GameDefinition& getGameDefinition() const noexcept { return *gameDefinition; }
    // Publishes the change to the game's own screen.
    virtual void startGame();
    virtual ruv::Ref<ruv::g2d::TextureRegion> getCommonGamePageTextureRegion(const ruv::String& name);
    virtual ruv::Ref<ruv::backend::Sound> getCommonGamePageSound(const ruv::String& name);
    // Plays a shared sound by name (the step sounds).
    virtual void playCommonSound(const ruv::String& name);
    GamePageGroup* getPageGroup() const { return pageGroup.get(); }
    // The child's three-star hard games of the game (counted up to what unlocks the
    // bonus) and whether they unlock it, as read with the page's data: nothing on the
    // page changes them, and a read on the main thread takes frames with a long history.
    int32_t getThreeStarHardGames() const noexcept { return threeStarHardGames.load(std::memory_order_acquire); }
    bool isBonusDifficultyUnlocked() const noexcept;

protected:
    ruv::String prepareScreenName() override;
    ruv::Ref<ruv::Object> prepareScreenData(State& state) override;
    void screenLoaded(const State& state) override;
    void screenDisposed() override;

private:
    GamePageCommonAssetManager* common();

    ruv::Ref<framework::GameDefinition> gameDefinition;
    const loader::AssetsStorageType* storage;
    ruv::Ref<GamePageGroup> pageGroup;
    ruv::Ref<VelmoriaMusic> introSound;  // the page's intro once it plays; ends with the page
    std::atomic<int32_t> threeStarHardGames{0};
};

}  // namespace velmoria::screens::gamemenu
