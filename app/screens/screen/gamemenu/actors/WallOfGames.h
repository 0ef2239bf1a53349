#pragma once
// The wall of games: a panel over the office with the icons of the thirteen games,
// each with its name on a dark plate and the user's rank progress in that game below
// it. Tapping an icon opens that game's page and closes the wall; tapping anywhere
// else closes it. It draws only from its host's atlas. Main thread only.

#include "app/framework/table/GameDefinition.h"
#include "app/screens/OfficeTables.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/graphics/Color.h"
#include "engine/scene2d/Group.h"
#include "engine/utils/lang/Enum.h"

namespace ruv::scene2d {
class Stage;
namespace utils {
class ClickListener;
}
}  // namespace ruv::scene2d

namespace velmoria::screens::gamemenu {

class WallOfGames : public ruv::scene2d::Group {
public:
    // The host's pictures.
    class WallOfGamesResourcesRetriever : public ruv::Object {
    public:
        virtual ruv::Ref<ruv::g2d::TextureRegion> getTextureRegion(const ruv::String& name) = 0;
        virtual ruv::Ref<ruv::g2d::NinePatch> getNinePatch(const ruv::String& name) = 0;
        virtual ruv::Ref<ruv::g2d::TextureRegion> getColorTexture(const ruv::graphics::Color& color) = 0;
    };

    using GameIconDefinition = gamemenu::GameIconDefinition;

    static constexpr float RELATIVE_HEIGHT = 0.9f;
    static constexpr float BUTTONS_GROUP_RELATIVE_WIDTH = 0.58f;
    static constexpr float BUTTONS_GROUP_RELATIVE_HEIGHT = 0.9f;
    static constexpr float BUTTONS_GROUP_RELATIVE_X = 0.05f;
    static constexpr float BUTTONS_GROUP_RELATIVE_Y = 0.05f;
    static constexpr float RELAVITE_MAX_ICON_HEIGHT = 0.3f;
    static constexpr float LABEL_TOP_PADDING = 10;
    static constexpr float PROGRESS_BAR_TOP_PADDING = 3;
    static constexpr float BUTTON_LABEL_BACKGROUND_BORDER_X = 5;
    static constexpr float BUTTON_LABEL_BACKGROUND_BORDER_Y = 1;
    static constexpr float GAME_ICON_LABEL_BACKGROUND_ALPHA = 0.6f;
    static constexpr ruv::graphics::Color GAME_ICON_LABEL_BACKGROUND_COLOR{0, 0, 0, GAME_ICON_LABEL_BACKGROUND_ALPHA};
    static constexpr ruv::graphics::Color GAME_ICON_LABEL_FONT_COLOR{1, 1, 1, 1};
    static constexpr float SHOW_HIDE_FADE_DURATION = 0.25f;
    static constexpr const char16_t* WALL_OF_GAMES_READY = u"wall of games ready";
    static constexpr const char16_t* BACKGROUND = OfficeNames::WALL_OF_GAMES_BACKGROUND;
    static constexpr const char16_t* PROGRESSBAR_BACKGROUND = OfficeNames::WALL_OF_GAMES_PROGRESSBAR_BACKGROUND;
    static constexpr const char16_t* PROGRESSBAR_FOREGROUND = OfficeNames::WALL_OF_GAMES_PROGRESSBAR_FOREGROUND;

    // The wall for an area width by height on the stage: hidden, transparent, its
    // catcher layer already on the stage.
    static ruv::Ref<WallOfGames> createWallOfGames(ruv::Ref<WallOfGamesResourcesRetriever> retriever,
                                                   ruv::scene2d::Stage* stage, float width, float height);

    float getWidth() const override;
    float getHeight() const override;
    virtual void show();
    virtual void hide();
    virtual bool isShown() const { return shown; }

    ruv::scene2d::Group& getButtonsGroup() const { return *buttonsGroup; }
    ruv::scene2d::Group& getUnderneathLayer() const { return *underneathLayer; }
    ruv::scene2d::Group& getBackgroundLayer() const { return *backgroundLayer; }

    WallOfGames(ruv::Ref<WallOfGamesResourcesRetriever> retriever, ruv::scene2d::Stage* stage, float width,
                float height);

private:
    class WallClickListener;
    void prepareUnderneathLayer();
    void prepareBackgroundLayer();
    void prepareButtonsLayer();
    void initializeButtons();
    ruv::Ref<ruv::scene2d::Group> createGameIconNameLabel(const ruv::String& title);
    void setIconsTouchable(bool touchable);
    void showBoundingBoxes();

    ruv::Ref<WallOfGamesResourcesRetriever> resourcesRetriever;
    ruv::scene2d::Stage* stage;
    float stageWidth, stageHeight;
    ruv::Ref<ruv::scene2d::Group> backgroundLayer, underneathLayer, buttonsGroup;
    ruv::Ref<ruv::scene2d::utils::ClickListener> wallClickListener;
    bool shown = false;
};

// A text-less button of two looks that keeps exactly the size it is given.
class GameIconVelmoriaButton : public ui::VelmoriaButton {
public:
    GameIconVelmoriaButton(const ruv::Ref<ruv::g2d::TextureRegion>& unpressed,
                           const ruv::Ref<ruv::g2d::TextureRegion>& pressed);
};

}  // namespace velmoria::screens::gamemenu
