#pragma once
// A dialog assembled from an ordered list of components: a stack of the background
// nine-patch and a content table with one row per component, plus a background layer
// that lies directly behind the dialog on the stage (dimmers go there). It runs the
// components' hooks in list order, fades in and out, and counts itself once among the
// visible dialogs while it is shown.
//
// Threads: show(w, h, animated) may be called from any thread (it only posts to the
// main thread); everything else belongs to the main thread. A hide cancels a show
// that is still waiting for its frame, and a show cancels a hide still fading out.

#include "app/ui/dialog/DialogVisibleEvent.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/NinePatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/Stack.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Enum.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace ruv::scene2d {
class InputListener;
}
namespace ruv::ui {
class Table;
template <class T>
class Container;
}  // namespace ruv::ui

namespace velmoria::ui {

class VelmoriaDialogComponentAdapter;

class VelmoriaComponentDialog : public ruv::ui::Stack {
public:
    using Stage = ruv::scene2d::Stage;
    using Group = ruv::scene2d::Group;
    using Component = VelmoriaDialogComponentAdapter;
    using DialogVisibleEvent = ui::DialogVisibleEvent;

    class ShowDialogListener : public ruv::Object {
    public:
        virtual void dialogShowed() = 0;
        virtual void dialogHided() = 0;
    };

    class VelmoriaDialogType : public ruv::Enum<VelmoriaDialogType> {
    public:
        static const VelmoriaDialogType BUBBLE_SQUARE, BUBBLE_ROUNDED, DIALOG_SQUARE, DIALOG_SQUARE_BORDERS,
            DIALOG_RECTANGLE, DIALOG_BADGE_BOARD, DIALOG_SQUARE_SHADOW;
        const char16_t* const backgroundPath;
        const bool internalMemory;
        const int32_t leftPad, rightPad, topPad, botPad;
        bool isInternalMemory() const noexcept { return internalMemory; }
        ruv::String getBackgroundPath() const { return backgroundPath; }

    private:
        VelmoriaDialogType(const char16_t* name, const char16_t* path, bool internal, int32_t l, int32_t r, int32_t t,
                           int32_t b)
            : Enum(name), backgroundPath(path), internalMemory(internal), leftPad(l), rightPad(r), topPad(t),
              botPad(b) {}
    };

    static constexpr float DIALOG_HEIGHT_RATIO = 0.25f;
    static constexpr float DIALOG_WIDTH_RATIO = 1.5f;
    static constexpr int32_t DIALOG_CONTENT_ALIGN = 12;
    static constexpr float FADE_IN_DURATION = 0.5f;
    static constexpr float FADE_OUT_DURATION = 0.2f;
    static constexpr bool DEFAULT_HIDE_ANIMATION = true;

    // For subclasses that build themselves.
    VelmoriaComponentDialog();
    // Null components are left out.
    VelmoriaComponentDialog(Stage* stage, const VelmoriaDialogType& type,
                            std::initializer_list<ruv::Ref<Component>> components);
    VelmoriaComponentDialog(Stage* stage, const VelmoriaDialogType& type,
                            const std::vector<ruv::Ref<Component>>& components);
    ~VelmoriaComponentDialog() override;

    virtual ruv::Ref<ruv::g2d::NinePatch> getContentBackgroundPatch() const { return contentBackgroundPatch; }
    virtual void init();
    virtual void show();
    virtual void show(float width, float height);
    virtual void show(float width, float height, Stage* stage);
    virtual void show(float width, float height, bool animated);
    virtual void hide();
    virtual void hide(bool animated);
    virtual void processSizeThresholdChanged();

    virtual float getOriginalX() const { return originalX; }
    virtual float getOriginalY() const { return originalY; }
    virtual float getOriginalWidth() const { return originalWidth; }
    virtual float getOriginalHeight() const { return originalHeight; }

    // Apply without storing the requested bounds.
    virtual void setTemporaryBounds(float x, float y, float width, float height);
    virtual void setTemporarySize(float width, float height);
    virtual void setTemporaryPosition(float x, float y);
    virtual void setTemporaryX(float x);
    virtual void setTemporaryY(float y);
    virtual void setTemporaryWidth(float width);
    virtual void setTemporaryHeight(float height);

    // Inner: the dialog's own bounds. Outer: the background frame, valid after init.
    virtual float getInnerWidth() const { return getWidth(); }
    virtual float getOutterWidth() const;
    virtual float getInnerHeight() const { return getHeight(); }
    virtual float getOutterHeight() const;
    virtual float getInnerLeftX() const { return getX(); }
    virtual float getOutterLeftX() const;
    virtual float getInnerRightX() const { return getInnerLeftX() + getInnerWidth(); }
    virtual float getOutterRightX() const { return getOutterLeftX() + getOutterWidth(); }
    virtual float getInnerBottomY() const { return getY(); }
    virtual float getOutterBottomY() const;
    virtual float getInnerTopY() const { return getInnerBottomY() + getInnerHeight(); }
    virtual float getOutterTopY() const { return getOutterBottomY() + getOutterHeight(); }

    virtual ruv::Ref<ruv::g2d::NinePatch> getBg() const { return getContentBackgroundPatch(); }
    virtual void setComponentsSizeComputedCallback(const ruv::Ref<ruv::backend::Runnable>& callback) {
        componentsSizeComputedCallback = callback;
    }
    virtual ruv::utils::Array<ruv::Ref<Component>>& getDialogComponents() { return dialogComponents; }
    virtual void setDialogListener(const ruv::Ref<ShowDialogListener>& listener) { dialogListener = listener; }

    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    void sizeChanged() override;
    void layout() override;
    void setBounds(float x, float y, float width, float height) override;
    void setSize(float width, float height) override;
    void setWidth(float width) override;
    void setHeight(float height) override;
    void setPosition(float x, float y) override;
    void setPosition(float x, float y, int32_t alignment) override;
    void setX(float x) override;
    void setY(float y) override;

    // The stage the dialog is shown on, or will be shown on while it is off stage.
    Stage* getDialogStage() const { return getStage() ? getStage() : dialogStage; }
    const VelmoriaDialogType& getDialogType() const { return *dialogType; }
    Group& getBackgroundLayer() const { return *backgroundLayer; }
    ruv::ui::Table& getContent() const { return *content; }
    const ruv::Ref<ruv::ui::Image>& getContentBackgroundImage() const { return contentBackgroundImage; }
    // Whether this dialog is among the visible ones now.
    bool isCounted() const noexcept { return counted; }
    // Asked to show and not hidden since: on its stage, or its show still to come.
    bool isOpen() const noexcept {
        return showRequests.load() > cancelledShows.load() && (getParent() != nullptr || !counted);
    }
    // Content that needs more room than the dialog has is drawn smaller, as a whole, until
    // it fits inside the frame (off: it is laid out at its own size and may stand out).
    void setContentFitted(bool fitted);
    bool isContentFitted() const noexcept { return contentFitted; }

protected:
    float originalX = 0, originalY = 0, originalWidth = 0, originalHeight = 0;
    ruv::Ref<ruv::backend::Runnable> componentsSizeComputedCallback;
    bool componentsSizeComputed = false;
    const VelmoriaDialogType* dialogType = &VelmoriaDialogType::DIALOG_SQUARE_BORDERS;
    ruv::Ref<Group> backgroundLayer;
    ruv::Ref<Group> contentBackgroundLayer;
    ruv::Ref<ruv::ui::Container<ruv::scene2d::Actor>> contentLayer;
    ruv::Ref<ruv::ui::Table> content;
    ruv::Ref<ruv::ui::Image> contentBackgroundImage;
    ruv::Ref<ruv::g2d::NinePatch> contentBackgroundPatch;
    bool componentsInitiated = false;
    ruv::utils::Array<ruv::Ref<Component>> dialogComponents;
    ruv::Ref<ShowDialogListener> dialogListener;
    ruv::Ref<ruv::scene2d::InputListener> inputListener;

private:
    void build(Stage* stage, const VelmoriaDialogType& type);
    void showNow(float width, float height, bool animated, const ruv::String& name);
    void hideActions();
    void postShowEvent(const ruv::String& name);
    void fitContent();

    Stage* dialogStage = nullptr;
    // Where the touch listener was added, so it leaves the same stage.
    Stage* listenerStage = nullptr;
    bool counted = false;
    bool contentFitted = false;
    // Shows are numbered; a hide cancels every show asked for before it.
    std::atomic<int64_t> showRequests{0};
    std::atomic<int64_t> cancelledShows{0};
};

}  // namespace velmoria::ui
