/*
 * Runs the life of a dialog made of components. Construction only links the components and creates
 * empty layers; the first show fills them through init(), and later shows reuse the result. The
 * show() overloads end in a request posted to the main thread, where showNow() puts the background
 * layer, the dialog and the touch listener on the stage; hide() leads, at once or after a fade, to
 * hideActions(), which takes them off again. Two request counters decide between a waiting show
 * and a later hide, and the counted flag pairs each increment of the visible dialog count with one
 * decrement. Sizing, drawing and touches are passed on to the components in list order.
 */
#include "app/ui/dialog/VelmoriaComponentDialog.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/VelmoriaDialogComponentAdapter.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/NinePatch.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/Table.h"

#include <algorithm>

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::WeakRef;
using ruv::scene2d::actions::Actions;
using Type = VelmoriaComponentDialog::VelmoriaDialogType;

// The four pads are handed to the nine-patch in internalPatch(), which init() uses only for types
// whose internal flag is true. The other types take a ready patch from the atlas by path, so their
// pads stay 0.
const Type Type::BUBBLE_SQUARE{u"BUBBLE_SQUARE", u"dialog/bubble_classic_square", false, 0, 0, 0, 0};
const Type Type::BUBBLE_ROUNDED{u"BUBBLE_ROUNDED", u"dialog/bubble_classic_round", false, 0, 0, 0, 0};
const Type Type::DIALOG_SQUARE{u"DIALOG_SQUARE", u"dialog/dialog_square", false, 0, 0, 0, 0};
const Type Type::DIALOG_SQUARE_BORDERS{u"DIALOG_SQUARE_BORDERS", u"gfx/dialog_square_borderlines.9.png", true, 23, 26, 18,
                                       28};
const Type Type::DIALOG_RECTANGLE{u"DIALOG_RECTANGLE", u"dialog/dialog_rectangle", false, 0, 0, 0, 0};
const Type Type::DIALOG_BADGE_BOARD{u"DIALOG_BADGE_BOARD", u"dialog/dialog_badgeboard", false, 0, 0, 0, 0};
const Type Type::DIALOG_SQUARE_SHADOW{u"DIALOG_SQUARE_SHADOW", u"dialog/bubble_classic_square_shadow", false, 0, 0, 0,
                                      0};

// Creating the event is what changes the count, before anything is published, so an event must be
// created only for a real transition.
DialogVisibleEvent::DialogVisibleEvent(bool visible, String name) : dialogName(std::move(name)) {
    if (visible) {
        visibleDialogCount.fetch_add(1);
        return;
    }
    // The count never drops below zero. A failed exchange reloads count, so when two hides meet at
    // count 1, one stores 0 and the other then reads 0 and leaves the loop without subtracting.
    int32_t count = visibleDialogCount.load();
    while (count > 0 && !visibleDialogCount.compare_exchange_weak(count, count - 1)) {
    }
}

namespace {

// Every touch-down on the dialog's stage, inside the dialog or not, except the right
// mouse button.
class StageTouchListener : public ruv::scene2d::InputListener {
public:
    explicit StageTouchListener(VelmoriaComponentDialog* dialog) : dialog(dialog) {}
    // Coordinates are passed on in stage space, since the touch may lie outside the dialog. The
    // locked reference keeps the dialog alive through the loop, even if a component's reaction
    // takes it off the stage.
    bool touchDown(ruv::scene2d::InputEvent& event, float, float, int32_t, int32_t button) override {
        if (button == 1) return false;
        Ref<VelmoriaComponentDialog> d = dialog.lock();
        if (!d) return false;
        const float x = event.getStageX(), y = event.getStageY();
        auto& components = d->getDialogComponents();
        for (int32_t i = 0; i < components.size; ++i) components.get(i)->dialogTouched(x, y);
        return true;
    }

private:
    WeakRef<VelmoriaComponentDialog> dialog;
};

// The one shared texture of an internal-file background, owned by the application's
// internal texture manager (never one texture per dialog).
Ref<ruv::g2d::NinePatch> internalPatch(const Type& type) {
    // The first dialog of a type loads its texture and finishes the loading here, because
    // getTexture() on the next step needs it at once. Later dialogs find it loaded and only build
    // their own patch around it.
    auto& textures = loader::ApplicationInternalTextureManager::getInstance();
    const String path = type.getBackgroundPath();
    if (!textures.isLoaded(path, ruv::Class::of<ruv::graphics::Texture>())) {
        textures.loadTexture(path);
        textures.finishLoadingAsset(path);
    }
    return make<ruv::g2d::NinePatch>(textures.getTexture(path), type.leftPad, type.rightPad, type.topPad,
                                     type.botPad);
}

}  // namespace

// Leaves the layers null and the component list empty. The other constructors run this first and
// then call build(); a subclass that uses it directly has to create the layers before the first
// show, because init() and showNow() use them unchecked.
VelmoriaComponentDialog::VelmoriaComponentDialog() {
    registerDialogClasses();
    inputListener = make<StageTouchListener>(this);
}

VelmoriaComponentDialog::VelmoriaComponentDialog(Stage* stage, const VelmoriaDialogType& type,
                                                 std::initializer_list<Ref<Component>> components)
    : VelmoriaComponentDialog(stage, type, std::vector<Ref<Component>>(components)) {}

VelmoriaComponentDialog::VelmoriaComponentDialog(Stage* stage, const VelmoriaDialogType& type,
                                                 const std::vector<Ref<Component>>& components)
    : VelmoriaComponentDialog() {
    dialogStage = stage;
    setStage(stage);
    // Each component learns its dialog before it enters the list, so no hook called through the
    // list finds a component without one. List order fixes both the hook order and the row order.
    for (const Ref<Component>& c : components) {
        if (!c) continue;
        c->setDialog(this);
        dialogComponents.add(c);
    }
    build(stage, type);
}

// Components are reference counted and may outlive the dialog if someone else holds them, so their
// link back to it is cleared.
VelmoriaComponentDialog::~VelmoriaComponentDialog() {
    for (int32_t i = 0; i < dialogComponents.size; ++i) dialogComponents.get(i)->setDialog(nullptr);
}

// The content background is added before the content so that it is drawn beneath it. The
// background layer is not a child: showNow() adds it to the stage separately, and hideActions()
// has to remove it separately too.
void VelmoriaComponentDialog::build(Stage*, const VelmoriaDialogType& type) {
    dialogType = &type;
    backgroundLayer = make<Group>();
    contentBackgroundLayer = make<Group>();
    content = make<ruv::ui::Table>();
    contentLayer = make<ruv::ui::Container<ruv::scene2d::Actor>>(content);
    add(contentBackgroundLayer);
    add(contentLayer);
}

// Called once, from the first showNow(), after the componentsInitiated flag is set. A second call
// would add another background image and a second set of rows.
void VelmoriaComponentDialog::init() {
    for (int32_t i = 0; i < dialogComponents.size; ++i) dialogComponents.get(i)->prepareBackground(*backgroundLayer);
    if (dialogType->isInternalMemory()) {
        contentBackgroundPatch = internalPatch(*dialogType);
    } else {
        contentBackgroundPatch = loader::ApplicationAtlasManager::getInstance().getPatch(dialogType->getBackgroundPath());
    }
    contentBackgroundImage = make<ruv::ui::Image>(contentBackgroundPatch);
    contentBackgroundLayer->addActor(contentBackgroundImage);
    contentLayer->align(DIALOG_CONTENT_ALIGN);
    contentLayer->fill();
    // Every component gets a cell and a row of its own, also one that only adds behaviour and puts
    // nothing in the cell. Component 0 is therefore the top row.
    for (int32_t i = 0; i < dialogComponents.size; ++i) {
        ruv::ui::Cell& cell = content->add();
        dialogComponents.get(i)->prepareContent(cell);
        content->row();
    }
}

// The default size follows the viewport height: at a height of 800 the dialog is 200 high and 300
// wide. Without a stage the requested size is 0 by 0.
void VelmoriaComponentDialog::show() {
    Stage* stage = getDialogStage();
    const float h = stage ? shell::VelmoriaSettings::getViewportHeight(*stage) * DIALOG_HEIGHT_RATIO : 0;
    show(h * DIALOG_WIDTH_RATIO, h);
}

void VelmoriaComponentDialog::show(float width, float height) { show(width, height, true); }

void VelmoriaComponentDialog::show(float width, float height, Stage* stage) {
    dialogStage = stage;
    show(width, height);
}

// Takes a number for the request and leaves the work to the main thread. The name is read now, on
// the calling thread, and the strong reference keeps the dialog alive until the posted runnable
// has run.
void VelmoriaComponentDialog::show(float width, float height, bool animated) {
    const int64_t request = showRequests.fetch_add(1) + 1;
    const String name = getName();
    Ref<VelmoriaComponentDialog> self(this);
    // With show, hide, show in one frame, the requests are 1 and 2 and the hide stores 1 as
    // cancelled. The first runnable stops because 1 <= 1; the second goes on because 2 > 1.
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([self, width, height, animated, name, request] {
        // A hide that came after this show (and before its frame) wins.
        if (request <= self->cancelledShows.load()) return;
        self->showNow(width, height, animated, name);
    }));
}

// init() has to come before setSize(), because sizeChanged() fits the background image only once
// that image exists.
void VelmoriaComponentDialog::showNow(float width, float height, bool animated, const String& name) {
    if (!componentsInitiated) {
        componentsInitiated = true;
        init();
    }
    // A hide still fading out must not take the dialog away again.
    clearActions();
    backgroundLayer->clearActions();
    setSize(width, height);
    // Both alphas are set in either case: the fade in starts from 0, and a show without animation
    // must undo whatever an interrupted or finished fade out left behind.
    if (animated) {
        getColor().a = 0;
        backgroundLayer->getColor().a = 0;
    } else {
        getColor().a = 1;
        backgroundLayer->getColor().a = 1;
    }
    Stage* stage = getDialogStage();
    // Without a stage the dialog stays prepared and sized, but no hook, listener or count is
    // touched, so a later show can still succeed.
    if (!stage) return;
    dialogStage = stage;
    // The background layer goes in first so that it lies behind the dialog. The components' show()
    // runs after both are added, so it can already rely on the stage.
    stage->addActor(backgroundLayer);
    stage->addActor(Ref<ruv::scene2d::Actor>(this));
    for (int32_t i = 0; i < dialogComponents.size; ++i) dialogComponents.get(i)->show();
    // When the dialog has moved to another stage, the listener leaves the old one first; otherwise
    // touches there would still reach the components.
    if (listenerStage && listenerStage != stage) listenerStage->removeListener(inputListener);
    stage->addListener(inputListener);
    listenerStage = stage;
    if (dialogListener) dialogListener->dialogShowed();
    if (animated) {
        backgroundLayer->addAction(Actions::fadeIn(FADE_IN_DURATION, &ruv::math::Interpolation::exp10Out));
        addAction(Actions::fadeIn(FADE_IN_DURATION, &ruv::math::Interpolation::exp10Out));
    }
    // Counted once however often it is shown: only a real transition changes the count.
    postShowEvent(name);
}

void VelmoriaComponentDialog::postShowEvent(const String& name) {
    if (counted) return;
    counted = true;
    shell::bus::ApplicationBus::getInstance().publishAsync(make<DialogVisibleEvent>(true, name));
}

void VelmoriaComponentDialog::hide() { hide(DEFAULT_HIDE_ANIMATION); }

// Cancels the shows requested so far and tells the dialog listener at once, before any fade. The
// components' own hide() waits for hideActions(), when the fade has ended. Marking the sizes as
// computed also keeps a pending size callback from running in a later draw.
void VelmoriaComponentDialog::hide(bool animated) {
    cancelledShows.store(showRequests.load());
    componentsSizeComputed = true;
    if (dialogListener) dialogListener->dialogHided();
    // Nothing to fade when the dialog is not on a stage.
    if (!animated || !getParent()) {
        hideActions();
        return;
    }
    backgroundLayer->addAction(Actions::fadeOut(FADE_OUT_DURATION, &ruv::math::Interpolation::linear));
    // The dialog owns this action, so a strong reference inside it would form a cycle. The
    // sequence is dropped by clearActions() if the dialog is shown again before the fade ends.
    WeakRef<VelmoriaComponentDialog> weak(this);
    addAction(Actions::sequence(Actions::fadeOut(FADE_OUT_DURATION, &ruv::math::Interpolation::linear),
                                Actions::run(ruv::backend::Runnable::of([weak] {
                                    if (Ref<VelmoriaComponentDialog> d = weak.lock()) d->hideActions();
                                }))));
}

// The stage may hold the last reference, so self keeps the dialog alive past remove(). Components
// are told first, while the dialog is still on the stage. A repeated call finds counted false and
// publishes nothing, so the count is not lowered twice.
void VelmoriaComponentDialog::hideActions() {
    Ref<VelmoriaComponentDialog> self(this);
    for (int32_t i = 0; i < dialogComponents.size; ++i) dialogComponents.get(i)->hide();
    if (listenerStage) {
        listenerStage->removeListener(inputListener);
        listenerStage = nullptr;
    }
    backgroundLayer->remove();
    remove();
    if (!counted) return;
    counted = false;
    shell::bus::ApplicationBus::getInstance().publishAsync(make<DialogVisibleEvent>(false));
}

void VelmoriaComponentDialog::processSizeThresholdChanged() {
    for (int32_t i = 0; i < dialogComponents.size; ++i) dialogComponents.get(i)->adaptiveSizeThresholdChanged();
}

// Calling the base setters by name skips the overrides below that record the request. After
// setSize(300, 200) and setTemporarySize(400, 250), getOriginalWidth() still gives 300, so a
// component can move or resize the dialog and later restore it.
void VelmoriaComponentDialog::setTemporaryBounds(float x, float y, float width, float height) {
    Stack::setBounds(x, y, width, height);
}
void VelmoriaComponentDialog::setTemporarySize(float width, float height) { Stack::setSize(width, height); }
void VelmoriaComponentDialog::setTemporaryPosition(float x, float y) { Stack::setPosition(x, y); }
void VelmoriaComponentDialog::setTemporaryX(float x) { Stack::setX(x); }
void VelmoriaComponentDialog::setTemporaryY(float y) { Stack::setY(y); }
void VelmoriaComponentDialog::setTemporaryWidth(float width) { Stack::setWidth(width); }
void VelmoriaComponentDialog::setTemporaryHeight(float height) { Stack::setHeight(height); }

// The frame reaches beyond the dialog's bounds by the patch's paddings. With 23 on the left and 26
// on the right, a dialog 300 wide at x 100 has a frame 349 wide starting at x 77.
float VelmoriaComponentDialog::getOutterWidth() const {
    return getInnerWidth() + contentBackgroundPatch->getPadLeft() + contentBackgroundPatch->getPadRight();
}
float VelmoriaComponentDialog::getOutterHeight() const {
    return getInnerHeight() + contentBackgroundPatch->getPadBottom() + contentBackgroundPatch->getPadTop();
}
float VelmoriaComponentDialog::getOutterLeftX() const { return getInnerLeftX() - contentBackgroundPatch->getPadLeft(); }
float VelmoriaComponentDialog::getOutterBottomY() const {
    return getInnerBottomY() - contentBackgroundPatch->getPadBottom();
}

// The additions are drawn after the whole stack and so lie over it; afterDraw() waits until every
// component has drawn its own. A hook may take the dialog off the stage, hence the reference held
// to the end.
void VelmoriaComponentDialog::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    Ref<VelmoriaComponentDialog> self(this);
    for (int32_t i = 0; i < dialogComponents.size; ++i) dialogComponents.get(i)->beforeDraw();
    Stack::draw(batch, parentAlpha);
    for (int32_t i = 0; i < dialogComponents.size; ++i) dialogComponents.get(i)->drawAdditions(batch, parentAlpha);
    for (int32_t i = 0; i < dialogComponents.size; ++i) dialogComponents.get(i)->afterDraw();
    // Runs the callback once, after a draw. The flag is set first, so a callback that leads to
    // another draw is not entered again. With no callback the flag stays false, and one set later
    // still gets its turn.
    if (!componentsSizeComputed && componentsSizeComputedCallback) {
        componentsSizeComputed = true;
        componentsSizeComputedCallback->run();
    }
}

// The image starts at minus the left and bottom paddings and grows by both sides, which puts the
// frame around the content instead of over it. Before init() there is no image, but the components
// are still told.
void VelmoriaComponentDialog::sizeChanged() {
    if (contentBackgroundImage) {
        const auto& p = *contentBackgroundPatch;
        contentBackgroundImage->setPosition(-p.getPadLeft(), -p.getPadBottom());
        contentBackgroundImage->setSize(getWidth() + p.getPadLeft() + p.getPadRight(),
                                        getHeight() + p.getPadBottom() + p.getPadTop());
    }
    for (int32_t i = 0; i < dialogComponents.size; ++i) dialogComponents.get(i)->sizeChanged();
    Stack::sizeChanged();
}

// The base gives its children their plain bounds, so the fitting has to follow it; in the other
// order the scaled bounds would be overwritten.
void VelmoriaComponentDialog::layout() {
    Stack::layout();
    fitContent();
}

void VelmoriaComponentDialog::setContentFitted(bool fitted) {
    if (contentFitted == fitted) return;
    contentFitted = fitted;
    invalidate();
}

// Rows sized from the dialog's height, a title and a button together may need more room
// than the dialog has (the longer languages, the larger sizes of small screens). Laid out
// at their own size they would stand out of the frame, over its top border: a fitted
// dialog draws its content smaller instead, as a whole, until it fits.
void VelmoriaComponentDialog::fitContent() {
    if (!contentLayer) return;
    const float width = getWidth(), height = getHeight();
    float scale = 1;
    if (!contentFitted) {
        // An unfitted dialog normally leaves here. The steps below only undo a scale that remains
        // from when fitting was on.
        if (contentLayer->getScaleX() == 1 && !contentLayer->isTransform()) return;
        contentLayer->setTransform(false);
        contentLayer->setScale(1);
        contentLayer->setBounds(0, 0, width, height);
        contentLayer->validate();
        return;
    }
    const float minWidth = contentLayer->getMinWidth(), minHeight = contentLayer->getMinHeight();
    // The tighter side decides, and one scale for both keeps the proportions. For a 300 by 200
    // dialog whose content needs 300 by 250, the scale is 200 / 250 = 0.8. The comparisons also
    // rule out a division by zero.
    if (width > 0 && minWidth > width) scale = std::min(scale, width / minWidth);
    if (height > 0 && minHeight > height) scale = std::min(scale, height / minHeight);
    contentLayer->setTransform(scale < 1);
    contentLayer->setScale(scale);
    // The bounds are enlarged by the inverse of the scale: at 0.8 the content is laid out in 375
    // by 250 and drawn in 300 by 200, filling the dialog exactly.
    contentLayer->setBounds(0, 0, width / scale, height / scale);
    contentLayer->validate();
}

// The request is stored before the base call, because that call can lead to sizeChanged(), whose
// component hooks may read the original bounds. The setters below follow the same order.
void VelmoriaComponentDialog::setBounds(float x, float y, float width, float height) {
    originalX = x;
    originalY = y;
    originalWidth = width;
    originalHeight = height;
    Stack::setBounds(x, y, width, height);
}
void VelmoriaComponentDialog::setSize(float width, float height) {
    originalWidth = width;
    originalHeight = height;
    Stack::setSize(width, height);
}
void VelmoriaComponentDialog::setWidth(float width) {
    originalWidth = width;
    Stack::setWidth(width);
}
void VelmoriaComponentDialog::setHeight(float height) {
    originalHeight = height;
    Stack::setHeight(height);
}
void VelmoriaComponentDialog::setPosition(float x, float y) {
    originalX = x;
    originalY = y;
    Stack::setPosition(x, y);
}
void VelmoriaComponentDialog::setPosition(float x, float y, int32_t alignment) {
    // The base aligns and then sets the plain position, which stores it.
    Stack::setPosition(x, y, alignment);
}
void VelmoriaComponentDialog::setX(float x) {
    originalX = x;
    Stack::setX(x);
}
void VelmoriaComponentDialog::setY(float y) {
    originalY = y;
    Stack::setY(y);
}

}  // namespace velmoria::ui
