#pragma once
// The office: the hub after login, one full-screen picture whose five active objects
// lead to the encyclopedia, the statistics, the hall of fame, the profile and the
// wall of games. Which object a touch hits is read from a colour click map. A user of
// the highest rank gets the ranked office (other picture, map, pressed images and
// help bubbles). A help overlay names the objects; the back key closes the help, then
// the wall, then asks to log out.
//
// Threads: the click map loads on the main thread while the data thread waits for it
// with a time limit (a failure is the screen's load error); everything else runs on
// the main thread.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/screens/screen/gamemenu/ClickMap.h"
#include "app/screens/OfficeTables.h"
#include "app/screens/screen/gamemenu/actors/WallOfGames.h"
#include "engine/utils/lang/Enum.h"

namespace ruv::scene2d {
class Group;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::loader {
class VelmoriaTextureManager;
}
namespace velmoria::ui {
class VelmoriaButton;
}

namespace velmoria::screens::gamemenu {

class OfficeMenuScreen : public framework::AbstractVelmoriaScreen {
public:
    using OfficeImageDefinition = gamemenu::OfficeImageDefinition;
    using HelpBubbleDefinition = gamemenu::HelpBubbleDefinition;

    // What the data thread prepares: the click map read into memory.
    class ClickMapData : public ruv::Object {
    public:
        explicit ClickMapData(ClickMap map) : map(std::move(map)) {}
        const ClickMap map;
    };

    static constexpr float HELP_FADE_TIME = 0.25f;
    static constexpr float HELP_BUTTON_OFFSET = 0.04f;
    static constexpr float HELP_BUTTON_SIZE = 70;
    static constexpr float HELP_OVERLAY_DIMMER_ALPHA = 0.5f;
    static constexpr const char16_t* CLICK_MAP = OfficeNames::CLICK_MAP;
    static constexpr const char16_t* CLICK_MAP_RANKED_SUFFIX = OfficeNames::CLICK_MAP_RANKED_SUFFIX;
    static constexpr const char16_t* CLICK_MAP_TYPE = OfficeNames::CLICK_MAP_TYPE;
    static constexpr const char16_t* OFFICE = OfficeNames::OFFICE;
    static constexpr const char16_t* OFFICE_RANKED = OfficeNames::OFFICE_RANKED;
    static constexpr const char16_t* VIGNETTING = OfficeNames::VIGNETTING;
    static constexpr const char16_t* HELP_BUTTON_UNPRESSED = OfficeNames::HELP_BUTTON_UNPRESSED;
    static constexpr const char16_t* HELP_BUTTON_PRESSED = OfficeNames::HELP_BUTTON_PRESSED;
    static constexpr const char16_t* INTRO_SPEECH = OfficeNames::INTRO_SPEECH;
    static constexpr const char16_t* ENCYCLOPEDIA_IMAGE_NAME = u"encyclopedia image name";
    static constexpr const char16_t* STATISTICS_IMAGE_NAME = u"statistics image name";
    static constexpr const char16_t* DOOR_TO_HALL_OF_FAME_NAME = u"door to hall of fame";
    static constexpr const char16_t* PROFILE_TABLE_NAME = u"profile table name";
    static constexpr const char16_t* WALL_OF_GAME_IMAGE_NAME = u"wall of game image name";
    static constexpr const char16_t* TOGGLE_HELP_OVERLAY_BUTTON_NAME = u"toggle help overlay button";
    static constexpr const char16_t* EVENT_HELP_SHOWN = u"event help shown";
    static constexpr const char16_t* EVENT_HELP_HIDDEN = u"event help hidden";

    OfficeMenuScreen();
    // The same, reading its files from another storage (tests).
    explicit OfficeMenuScreen(const loader::AssetsStorageType& storage);
    ~OfficeMenuScreen() override;

    void backButtonPressed() override;
    using AbstractVelmoriaScreen::backButtonPressed;

    // State the tests and scenario runs look at (main thread).
    bool isRanked() const noexcept { return ranked; }
    const ClickMap* getClickMap();
    ruv::scene2d::Group* getWrapperGroup() const { return wrapperGroup.get(); }
    ruv::scene2d::Group* getHelpOverlayGroup() const { return helpOverlayGroup.get(); }
    ui::VelmoriaButton* getHelpButton() const { return helpButton.get(); }
    WallOfGames* getWallOfGames() const { return wallOfGames.get(); }
    // The object at a point of the wrapper group (scene width by outer height).
    std::optional<OfficeObject> getTouchedObject(float x, float y);

protected:
    ruv::String prepareScreenTextResourcesAssetName() override { return ruv::String(); }
    ruv::Ref<ruv::Object> prepareScreenData(State& state) override;
    void screenLoaded(const State& state) override;
    void screenResized(int32_t width, int32_t height) override;
    void screenDisposed() override;

    virtual void prepareInputListener();
    virtual void prepareVignetteAndPagerSize();

private:
    class OfficeInputListener;
    class Retriever;
    class LogoutListener;

    ClickMap loadClickMap(const ruv::String& name);
    void prepareOfficeGroup();
    void prepareHelpOverlay();
    ruv::Ref<ruv::ui::Image> createImage(const OfficeImageDefinition& row, const char16_t* actorName);
    void createBubble(const HelpBubbleDefinition& row, ruv::scene2d::Group& group);
    void hideAllActions();
    void showPressed(OfficeObject object);
    void actOn(OfficeObject object);
    void toggleHelpOverlay();
    void showHelpOverlay();
    void hideHelpOverlay();
    void showWallOfGames();
    void positionToggleHelpButton();
    void tryToDisposeTextureManager();
    void playIntroSpeech();

    ruv::Ref<WallOfGames::WallOfGamesResourcesRetriever> wallOfGamesResourcesRetriever;
    ruv::String clickMapName;
    int32_t clickMapWidth = 0, clickMapHeight = 0;
    ruv::Ref<loader::VelmoriaTextureManager> textureManager;
    const loader::AssetsStorageType* storage;
    ruv::Ref<ruv::backend::Music> introSpeechMusic;
    ruv::Ref<ruv::scene2d::Group> wrapperGroup, screenGroup, officeGroup, helpGroup, helpOverlayGroup;
    ruv::Ref<ruv::ui::Image> vignette;
    ruv::Ref<ruv::ui::Image> encyclopediaPressed, statisticsPressed, hallOfFamePressed, wallOfGamesPressed,
        profileUnpressed, profilePressed;
    ruv::Ref<ui::VelmoriaButton> helpButton;
    ruv::Ref<WallOfGames> wallOfGames;
    std::atomic<bool> ranked{false};
};

}  // namespace velmoria::screens::gamemenu
