#pragma once
// The hall of fame: a long, horizontally scrolled wall with all 84 trophies (held ones
// full, missing ones empty), a heap that grows with every star ever earned, a board
// with the rank badges and a mouse that makes remarks. The trophy map is computed on
// the data thread; the wall is built once per opening on the main thread. The
// screen-visible event (a dispatcher thread) and the mouse's timers post to the main
// thread and do nothing once the screen is disposed.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/ranks/ITrophyCatalog.h"
#include "app/ranks/TrophyDefinitions.h"
#include "app/ranks/TrophyHelper.h"
#include "app/ranks/halloffame/HallOfFameNames.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ruv::data {
class Timer;
}
namespace ruv::ui {
class HorizontalGroup;
class Image;
class Stack;
}  // namespace ruv::ui
namespace ruv::scene2d {
class Group;
}
namespace velmoria::ui {
class ScrollPaneWithBorders;
class VelmoriaImage;
class VelmoriaComponentDialog;
class VelmoriaNoBlendingImage;
}  // namespace velmoria::ui

namespace velmoria::ranks {

class UserRank;

class HallOfFameScreen : public framework::AbstractVelmoriaScreen {
public:
    static constexpr const char16_t* REGISTERED_NAME = u"cz.pelnor.velmoria.screen.halloffame.HallOfFameScreen";
    static constexpr const char16_t* SCREEN_NAME = HallOfFameNames::SCREEN_NAME;

    static constexpr float W = 1000, H = 486;
    static constexpr const char16_t* ACTOR_DOOR_NAME = u"actor door";
    static constexpr const char16_t* TROPHY_HEAP_NAME = u"heap of trophies";
    static constexpr const char16_t* SCORE_TABLE_DIALOG_NAME = u"score table dialog";
    static constexpr const char16_t* HALL_OF_FAME_SPEECH = HallOfFameNames::HALL_OF_FAME_SPEECH;
    static constexpr const char16_t* SCREEN_STATE_SCROLL_POSITION_X = u"scrollPositionX";
    static constexpr const char16_t* SCROLL_TO_TROPHY_KEY = u"scrollToTrophy";
    static constexpr const char16_t* COUNT_SUM_TEXT_KEY = u"count_sum";
    static constexpr const char16_t* BADGE_CABINET_LIST = u"badge_cabinet_list";
    static constexpr const char16_t* BADGE_CABINET_LOCKED = u"badge_cabinet_locked";
    static constexpr int32_t BACKGROUND_TILE_REPEAT_COUNT = 99;
    static constexpr int32_t BACKGROUND_TILE_REPEAT_COUNT_RANKED = 85;
    static constexpr float BACKGROUND_IOS_SPACING_WORKAROUND = -2;
    static constexpr float DOOR_Y_OFFSET = -8;
    static constexpr TrophyHelper::Properties CARPET_POSITION_PROPERTIES{0.08f, 0.01f, 1};
    static constexpr float HEAP_WIDTH = 398, HEAP_HEIGHT = 538;
    static constexpr float TROPHY_HEAP_LABEL_GROUP_X = 0.59f, TROPHY_HEAP_LABEL_GROUP_Y = 0.23f,
                           TROPHY_HEAP_LABEL_GROUP_WIDTH = 0.17f, TROPHY_HEAP_LABEL_GROUP_HEIGHT = 0.095f;
    static constexpr float TROPHY_HEAP_LABEL_ROTATION = -15;
    static constexpr float TROPHIES_OFFSET_X = 0.2f, TROPHIES_OFFSET_Y = -0.02f;
    static constexpr float TROPHY_DEFAULT_HD_SCALE = 0.35f;
    static constexpr float TROPHY_RANKED_HD_SCALE = 0.65f;
    static constexpr float TROPHY_DIALOG_WIDTH = 350, TROPHY_DIALOG_HEIGHT = 350;
    static constexpr float TROPHY_DIALOG_BANNER_WIDTH_RATIO = 0.6f, TROPHY_DIALOG_BANNER_HEIGHT_RATIO = 0.25f;
    static constexpr float TROPHY_DIALOG_IMAGE_WIDTH_RATIO = 0.8f, TROPHY_DIALOG_IMAGE_HEIGHT_RATIO = 0.4f;
    static constexpr float SCORE_TABLE_DIALOG_WIDTH = 280, SCORE_TABLE_DIALOG_HEIGHT = 300;
    static constexpr int32_t SUM_DIALOG_TITLE_ALIGN = 8, SUM_DIALOG_VALUE_ALIGN = 16;

    static constexpr float BADGE_BOARD_POS_X = 0.67f, BADGE_BOARD_POS_Y = 0.47f;
    static constexpr float BADGE_BOARD_WIDTH = 0.14f;
    static constexpr float BADGE_BOARD_BADGE_WIDTH = 0.132f;
    static constexpr float BADGE_BOARD_BADGE_INACTIVE_ALPHA = 0.5f;
    static constexpr float BADGE_BOARD_BADGE_MAX_ANGLE = 8;
    static constexpr int64_t BADGE_BOARD_RANDOM_SEED = 1338;
    static constexpr int32_t BADGE_BOARD_BADGES_PER_ROW = 4;
    static constexpr float BADGE_TABLE_VERTICAL_SPACE = 2, BADGE_TABLE_HORIZONTAL_SPACE = 12;
    static constexpr float BADGE_TABLE_BADGE_HEIGHT = 0.222f;
    static constexpr float BADGE_BOARD_DIALOG_WIDTH = 0.8f, BADGE_BOARD_DIALOG_HEIGHT = 0.8f;
    static constexpr float BADGE_BOARD_DIALOG_TABLE_WIDTH = 0.9f, BADGE_BOARD_DIALOG_TABLE_HEIGHT = 0.85f;
    static constexpr TrophyHelper::Properties MOUSE_POSITION_PROPERTIES{0.8f, 0.155f, 1};
    static constexpr float MOUSE_WIDTH = 98, MOUSE_HEIGHT = 120;
    static constexpr float MOUSE_DIALOG_OFFSET_X = 32, MOUSE_DIALOG_OFFSET_Y = 16;
    static constexpr float MOUSE_DIALOG_PADDING = 8, MOUSE_DIALOG_PADDING_TRESHOLD_SCALE = 1.7f;
    static constexpr int64_t MOUSE_DIALOG_DURATION = 8000;
    static constexpr int64_t MOUSE_CHEESE_ANIM_DURATION = 1500;
    static constexpr int64_t MOUSE_RANK_UP_TIMEOUT = 172800000;

    // Picture names of the screen atlas.
    static constexpr const char16_t* WALL = HallOfFameNames::WALL;
    static constexpr const char16_t* BACKGROUND_START = HallOfFameNames::BACKGROUND_START;
    static constexpr const char16_t* BACKGROUND_START_TITLE = HallOfFameNames::BACKGROUND_START_TITLE;
    static constexpr const char16_t* BACKGROUND_TILE = HallOfFameNames::BACKGROUND_TILE;
    static constexpr const char16_t* DOOR_UNPRESSED = HallOfFameNames::DOOR_UNPRESSED;
    static constexpr const char16_t* DOOR_PRESSED = HallOfFameNames::DOOR_PRESSED;
    static constexpr const char16_t* CARPET = HallOfFameNames::CARPET;
    static constexpr const char16_t* DIALOG_BANNER = HallOfFameNames::DIALOG_BANNER;
    static constexpr const char16_t* BADGE_BOARD = HallOfFameNames::BADGE_BOARD;
    static constexpr const char16_t* MOUSE_UNPRESSED = HallOfFameNames::MOUSE_UNPRESSED;
    static constexpr const char16_t* MOUSE_PRESSED = HallOfFameNames::MOUSE_PRESSED;
    static constexpr const char16_t* MOUSE_CHEESE_PRESSED = HallOfFameNames::MOUSE_CHEESE_PRESSED;
    static constexpr const char16_t* GLOBAL_ATLAS = u"game/_global/_global.atlas";

    // What the data thread computes: each trophy (78 game, then 6 user) and whether
    // the user holds it, and the stars per game number.
    class TrophyData : public ruv::Object {
    public:
        std::vector<std::pair<ruv::Ref<ITrophyDefinition>, bool>> trophies;
        std::map<int32_t, int32_t> starsByGameNumber;
        int32_t starCount = 0;
        int32_t trophyCount() const;
        bool holds(const ITrophyDefinition& trophy) const;
    };

    // Ranks and times come through this seam (the rank service and the screen DAO
    // by default), so the remark rule runs on a fake clock in tests.
    struct Sources {
        std::function<const UserRank&(const model::User&)> rank;
        std::function<int64_t(const model::User&)> lastRankUp;
        std::function<int64_t(const model::User&)> lastVisit;
        std::function<bool()> highestRankLook;
        std::function<bool()> useHdAssets;
        // The trophy questions and the stars per game number (the stored games).
        std::function<bool(const ITrophyDefinition&, const model::User&)> holds;
        std::function<std::map<int32_t, int32_t>(const model::User&)> starsByGame;
        // All of them from one read (the catalog's summary by default); when unset or
        // when it has no answer, the two above are asked.
        std::function<std::optional<TrophyCatalog::Summary>(const model::User&)> summary;
    };
    static void setSources(std::optional<Sources> sources);
    // What the data thread computes for the user (none: nothing held), through the sources.
    static ruv::Ref<TrophyData> collectTrophyData(const ruv::Ref<model::User>& user);

    HallOfFameScreen();
    // Synchronous loading (tests), from the pack.
    explicit HallOfFameScreen(bool loadAsync);
    ~HallOfFameScreen() override;

    // The whole count of trophies the data says the user holds (0 to 84).
    int32_t getAchievedTrophies() const;
    void scrollToTrophy(const std::optional<ruv::String>& name);
    // Where a trophy stands on the wall as built (null before building or for no trophy).
    ruv::scene2d::Actor* findTrophyActor(const ruv::String& name) const;

    // Bus handler (dispatcher thread): posts the rank-up remark to the main thread.
    void onScreenVisibleEvent(ruv::Ref<ScreenVisibleEvent> event);
    // Main thread.
    void handleMouseRankUpDialog();
    void showMouseDialog(const std::optional<ruv::String>& text);
    void showBadgeBoardDialog();
    void showTrophyDialog(const ITrophyDefinition& trophy, bool ranked);
    void showHeapDialog();
    void clickMouse();
    void clickDoor();
    void showMouse(bool cheese);
    void hideMouse();

    // The rank-up remark rule: d = rank-up - visit; spoken when d > 0 and (no previous
    // visit or d at most 48 h).
    static bool shouldAnnounceRankUp(int64_t rankUpTime, int64_t visitTime);
    // The tilt of the next badge from the generator.
    static float badgeTilt(float r) { return (r - 0.5f) * BADGE_BOARD_BADGE_MAX_ANGLE; }

    ui::ScrollPaneWithBorders* getScrollPane() const { return scrollPane.get(); }
    ruv::ui::HorizontalGroup* getBackgroundGroup() const { return backgroundGroup.get(); }
    ruv::scene2d::Group* getForegroundGroup() const { return foregroundGroup.get(); }
    ruv::ui::Image* getMouseImage() const { return mouseImage.get(); }
    ruv::scene2d::Group* getBadgeBoard() const { return badgeBoard.get(); }
    ui::VelmoriaComponentDialog* getMouseDialog() const { return mouseDialog.get(); }
    ui::VelmoriaComponentDialog* getLastDialog() const { return lastDialog.get(); }
    bool isMouseTimerRunning() const;
    int64_t getRankUpTime() const noexcept { return rankUpTime; }
    int64_t getVisitTime() const noexcept { return visitTime; }
    bool isRankedLook() const noexcept { return ranked; }

protected:
    ruv::Ref<ruv::scene2d::viewport::Viewport> createViewport() override;
    void setScrollableLayoutFocus() override;
    void enableScrollableLayoutFocus() override;
    void disableScrollableLayoutFocus() override;
    void screenLoaded(const State& state) override;
    void screenPaused(State& state) override;
    void screenDisposed() override;
    void screenResized(int32_t width, int32_t height) override;
    void prepareScreenAtlases(std::vector<ruv::String>& atlases) override;
    ruv::Ref<ruv::Object> prepareScreenData(State& state) override;
    ruv::String prepareIntroMusicPath() override { return HALL_OF_FAME_SPEECH; }

private:
    ruv::String picture(const char16_t* name) const;
    ruv::Ref<ruv::ui::Image> createImageForHorizontalGroup(const ruv::Ref<ruv::g2d::TextureRegion>& region,
                                                          float height);
    void prepareBackground();
    void prepareForeground();
    void prepareHeap();
    void prepareTrophies();
    void prepareBadgeBoard();
    void prepareMouse(int32_t trophiesCount);
    const TrophyData& data();
    std::optional<TrophyHelper::Properties> placement(const ITrophyDefinition& trophy) const;
    float trophyScale(const TrophyHelper::Properties& p) const;
    // Runs on the main thread after `millis` of the engine timer, unless the screen
    // was disposed or a newer remark replaced it.
    void scheduleMouse(int64_t millis, std::function<void()> work);

    ruv::Ref<ruv::ui::HorizontalGroup> backgroundGroup;
    ruv::Ref<ruv::scene2d::Group> foregroundGroup;
    ruv::Ref<ui::VelmoriaNoBlendingImage> wallImage;
    ruv::Ref<ui::ScrollPaneWithBorders> scrollPane;
    ruv::Ref<ruv::ui::Image> mouseImage;
    ruv::Ref<ruv::ui::Image> doorImage;
    ruv::Ref<ruv::scene2d::Group> badgeBoard;
    ruv::Ref<ui::VelmoriaComponentDialog> mouseDialog, lastDialog;
    std::map<ruv::String, ruv::Ref<ruv::scene2d::Actor>> trophyActors;
    ruv::Ref<ruv::Object> mouseTimer;  // the scheduled task, absent until the first remark
    int64_t rankUpTime = 0;
    int64_t visitTime = 0;
    int32_t trophiesCount = 0;
    bool ranked = false;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
};

// Registers the screen's class and handler under its dotted name (idempotent).
void registerHallOfFameClasses();

}  // namespace velmoria::ranks
