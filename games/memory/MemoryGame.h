#pragma once
// The room-memory game: a room shows as a tinted photograph for a while, the screen goes
// black, and the room returns in colour, changed by the difficulty's positioner; the child
// finds or undoes the changes and confirms. Mistakes are the score "score_count".

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "games/memory/MemoryNames.h"
#include "games/memory/positioner/ObjectPositioner.h"

namespace ruv::g2d {
class Batch;
}
namespace ruv::graphics {
class ShaderProgram;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::ui {
class ImageVelmoriaButton;
}

namespace velmoria::games::memory {

// The room's group, drawn sepia while the photograph shows. The tint covers what the stage
// draws after it in the same frame (the photo frame and the dimmer); once it is switched
// off, the batch gets its own program back.
class BackgroundGroup : public ruv::scene2d::Group {
public:
    BackgroundGroup();
    ~BackgroundGroup() override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    void enableShader() { useShader_ = true; }
    void disableShader() { useShader_ = false; }
    bool isShaderEnabled() const noexcept { return useShader_; }
    // Gives the batch its program back first if the tint is still installed.
    void disposeShader();

private:
    void restore();
    ruv::Ref<ruv::graphics::ShaderProgram> shaderProgram_;
    float grayscale_ = 0;
    bool useShader_ = false;
    ruv::g2d::Batch* installedOn_ = nullptr;
    ruv::Ref<ruv::graphics::ShaderProgram> previous_;
};

class MemoryGame : public framework::AbstractVelmoriaGame, public MemoryPositionerHost {
public:
    static constexpr const char16_t* SCORE_COUNT = u"score_count";
    static constexpr const char16_t* SCENARIO_STEP_PHOTO_SHOWN = u"photo shown";
    static constexpr float FADE_IN_OUT_DURATION = 0.3f;
    static constexpr float BLACK_DIMMER_DELAY = 1.0f;
    static constexpr float DONE_BUTTON_WIDTH = 150, DONE_BUTTON_HEIGHT = 72;
    static constexpr float DONE_BUTTON_OFFSET_X = 200, DONE_BUTTON_OFFSET_Y = 10;
    // The scene's lower right corner that no room's spot reaches, nor anything a child may
    // drop on a number card (the rightmost reach x 810, the lowest above it y 118): the
    // done button stands in it, right-aligned, drawn smaller where its text makes it larger.
    static constexpr float DONE_BUTTON_CORNER_WIDTH = 185, DONE_BUTTON_CORNER_HEIGHT = 105;
    static constexpr float DONE_BUTTON_MARGIN_RIGHT = 4;
    static constexpr float EVALUATION_DURATION = 5;
    // The photo frame picture's border, its rim included, as a share of its shorter side.
    static constexpr float PHOTO_FRAME_BORDER_SHARE = 0.15f;
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = MemoryNames::PRELOADER_ANIM_IMAGE;
    static constexpr float PRELOADER_ANIM_FRAME_DURATION = 0.5f;
    static constexpr int32_t PRELOADER_TEXT_ALIGN = 8;
    static constexpr float PRELOADER_TEXT_PADDING = 10;
    static constexpr float PRELOADER_LEFT_COLUMN_WIDTH_RATIO = 0.25f, PRELOADER_RIGHT_COLUMN_RATIO = 0.625f,
                           PRELOADER_ROW_HEIGHT = 1.0f / 3;
    static constexpr const char16_t* BEFORE_PHOTO_SOUND = MemoryNames::BEFORE_PHOTO_SOUND;
    static constexpr const char16_t* DONE_TEXT_KEY = MemoryNames::DONE_TEXT_KEY;
    static constexpr const char16_t* SUMMARY_TEXT_KEY = MemoryNames::SUMMARY_TEXT_KEY;

    // The preloader per difficulty: text key, animation suffix and frames.
    using PreloaderData = MemoryNames::PreloaderData;
    // Result text key and sound per framework result.
    struct ResultStars {
        const GameResult* gameResult;
        const char16_t* text;
        const char16_t* sound;
    };
    static const ResultStars RESULT_STARS[4];
    // ArgumentError when no row has the result.
    static const ResultStars& getResultStars(const GameResult* result);
    // Every sound the game plays (the result sounds included), for the manifest.
    static std::vector<ruv::String> getSoundNames();

    MemoryGame();
    ~MemoryGame() override;

    // The difficulty's positioner, one per row for the whole process.
    static AbstractObjectPositioner& positionerFor(const MemoryGameDifficulty& row);

    void evaluate();
    const ruv::Ref<ui::ImageVelmoriaButton>& getDoneButton() const noexcept { return doneButton_; }
    AbstractObjectPositioner* getObjectsPositioner() const noexcept { return objectsPositioner_; }
    const ruv::Ref<BackgroundGroup>& getBackgroundGroup() const noexcept { return backgroundGroup_; }
    const ruv::Ref<ruv::ui::Image>& getFrame() const noexcept { return frame_; }
    const ruv::Ref<MemoryImage>& getRoomImage() const noexcept { return roomImage_; }
    const ruv::Ref<ruv::ui::Image>& getDimmer() const noexcept { return dimmer_; }

    // ---- MemoryPositionerHost ----
    ruv::Ref<ruv::g2d::TextureRegion> getMemoryRegion(const ruv::String& name) override;
    void playMemorySound(const ruv::String& name) override;
    void triggerMemoryScenarioStep(const ruv::String& step) override { triggerScenarioStepEvent(step); }
    bool isUseHdAssets() const override;
    const GameDifficulty& getMemoryDifficulty() const override;
    framework::VelmoriaRandom& getMemoryRandom() override { return *random_; }
    float getSceneLeft() const override;
    float getSceneInnerBottom() const override;
    int32_t getMistakes() const override { return mistakes_; }
    void setMistakes(int32_t mistakes) override { mistakes_ = mistakes; }
    int32_t getSelectedObjects() const override { return selectedObjects_; }
    void setSelectedObjects(int32_t selected) override { selectedObjects_ = selected; }
    void enableDoneButton() override;
    void disableDoneButton() override;
    float getViewportLeft() const override;
    float getViewportBottom() const override;
    float getViewportTop() const override;
    float getViewportWidth() const override;
    float getSceneWidth() const override;

    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game& game) override;
    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;
    bool hasPreloader() override { return true; }
    bool preloaderHasSpeech() override { return true; }

protected:
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    void gameEnd() override;
    void gameDisposed() override;
    void screenResized(int32_t width, int32_t height) override;
    ruv::String preparePreloaderSpeechFileBaseName() override;

private:
    void prepareBackground();
    void prepareObjects();
    void addFrame();
    void layOutPhotograph();
    void addDoneBtn();
    void createDimmer();
    void waitAndHideScene();
    void showAnswerPhase();
    MemoryGame& self() const { return const_cast<MemoryGame&>(*this); }

    ruv::Ref<BackgroundGroup> backgroundGroup_;
    ruv::Ref<MemoryImage> roomImage_;
    AbstractObjectPositioner* objectsPositioner_ = nullptr;
    ruv::Ref<ruv::ui::Image> frame_;
    ruv::Ref<ruv::ui::Image> dimmer_;
    ruv::Ref<ui::ImageVelmoriaButton> doneButton_;
    ruv::Ref<framework::VelmoriaRandom> random_;
    // The sounds played, freed with the game.
    std::vector<ruv::Ref<VelmoriaMusic>> sounds_;
    int32_t mistakes_ = 0;
    int32_t selectedObjects_ = 0;
    bool evaluated_ = false;
};

}  // namespace velmoria::games::memory
