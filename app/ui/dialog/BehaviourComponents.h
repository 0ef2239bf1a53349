#pragma once
// The components that shape how a dialog sits on the screen and how it is dismissed:
// enlargement on small screens, the alert sound, the back key, centring, the dimmer,
// closing by touch and fitting into the viewport.
//
// The two bus handlers run on dispatcher threads: they claim the key there and post
// the change of the dialog to the main thread.

#include "app/ui/dialog/VelmoriaDialogComponentAdapter.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/graphics/Color.h"

#include <optional>

namespace ruv::ui {
class Image;
}

namespace velmoria::ui {

// Registers the components' bus handlers and the dialog's event (idempotent).
void registerDialogClasses();

class AdaptiveSizeDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    static constexpr float DIALOG_SCALE_RATIO = 1.4f;
    AdaptiveSizeDialogComponent();
    void show() override;
    void hide() override;
    // Dispatcher thread: posts the dialog's processSizeThresholdChanged().
    virtual void handleScreenSizeThresholdChanged(ruv::Ref<app::VelmoriaApplication::ScreenSizeThresholdChanged> event);
    void adaptiveSizeThresholdChanged() override;
    bool isScaled() const noexcept { return scaled; }

protected:
    bool scaled = false;
};

class AlertOnShowDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    void show() override;
};

class BackButtonHideComponent : public VelmoriaDialogComponentAdapter {
public:
    BackButtonHideComponent() : BackButtonHideComponent(true) {}
    explicit BackButtonHideComponent(bool animated);
    void show() override;
    void hide() override;
    // Dispatcher thread: claims the key at the dialogs' level and posts hideDialog().
    virtual void onBackButtonPress(ruv::Ref<app::VelmoriaApplication::BackButtonPressed> event);
    virtual void hideDialog();

protected:
    bool animated;
};

class CenterPositionDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    void setDialog(VelmoriaComponentDialog* dialog) override;
    void show() override;
    void beforeDraw() override;

protected:
    void center();
    float screenWidth = 0, screenHeight = 0, dialogWidth = 0, dialogHeight = 0;
};

class DimmerDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    static constexpr ruv::graphics::Color DEFAULT_DIMMER_COLOR{0, 0, 0, 1};
    static constexpr float DEFAULT_DIMMER_ALPHA = 0.7f;
    DimmerDialogComponent() : DimmerDialogComponent(DEFAULT_DIMMER_ALPHA) {}
    explicit DimmerDialogComponent(float alpha) : DimmerDialogComponent(alpha, DEFAULT_DIMMER_COLOR) {}
    DimmerDialogComponent(float alpha, const ruv::graphics::Color& color) : alpha(alpha), color(color) {}
    void prepareBackground(ruv::scene2d::Group& group) override;
    void sizeChanged() override;
    const ruv::Ref<ruv::ui::Image>& getBackground() const noexcept { return background; }

protected:
    float alpha;
    ruv::graphics::Color color;
    ruv::Ref<ruv::ui::Image> background;
};

class TouchCloseDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    class TouchListener : public ruv::Object {
    public:
        // True lets the touch close the dialog.
        virtual bool dialogTouched(float x, float y, VelmoriaComponentDialog& dialog) = 0;
    };
    TouchCloseDialogComponent() = default;
    explicit TouchCloseDialogComponent(ruv::Ref<TouchListener> listener) : touchListener(std::move(listener)) {}
    void dialogTouched(float x, float y) override;

protected:
    ruv::Ref<TouchListener> touchListener;
};

class ViewportMaximumSizeComponent : public VelmoriaDialogComponentAdapter {
public:
    static constexpr float MAXIMUM_SIZE_BORDER_PADDING_RATIO = 0.025f;
    void sizeChanged() override;
    void beforeDraw() override;

protected:
    void fit();
    float originalPositionX = 0, originalPositionY = 0, originalWidth = 0, originalHeight = 0;
    float lastScreenWidth = 0, lastScreenHeight = 0;
    bool isResizing = false;
};

}  // namespace velmoria::ui
