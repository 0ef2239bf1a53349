/*
 * Links two selections, the box's and the list's, through one pop-up pane that the box creates
 * once and reuses. Tapping the box leads to show(), which puts the pane on the stage, copies the
 * box's choice into the list's highlight and makes the list touchable; that flag is what isOpen()
 * reports. Moving over rows changes only the highlight, and a click copies it to the box unless
 * onSelectBoxItemSelected() returns true. hide() cuts off touches and leaves removal to onHide().
 * Pane and list hold raw pointers to the box, which its destructor clears.
 */
#pragma once
// The product's drop-down chooser: no style and no drawing of its own. A subclass
// draws the closed box (the selected item) and every row of the opened list, rows of
// one fixed height. Opening plays the click sound; a subclass may take over what a
// choice does; the list follows the box when it moves sideways. Main thread only.

#include "app/ui/widgets/InterfaceSounds.h"
#include "engine/g2d/Batch.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Interpolation.h"
#include "engine/math/Rectangle.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Cullable.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/Touchable.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ArraySelection.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/utils/Disableable.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Widget.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <initializer_list>

namespace velmoria::ui {

namespace detail {
// A widget whose layout() computes its preferred size.
class PrefSizedWidget : public ruv::ui::Widget {
public:
    // Validating first lets a pending layout() refresh the field before it is read.
    float getPrefWidth() override {
        validate();
        return prefWidth;
    }
    float getPrefHeight() override {
        validate();
        return prefHeight;
    }

protected:
    float prefWidth = 0, prefHeight = 0;
};
}  // namespace detail

// T must work with ValueTraits<T>::isNull, which decides in choose() whether a value stands for no
// selection.
template <class T>
class AbstractVelmoriaSelectBox : public detail::PrefSizedWidget, public ruv::scene2d::utils::Disableable {
public:
    using Items = ruv::utils::Array<T>;
    using Selection = ruv::scene2d::utils::ArraySelection<T>;
    using Batch = ruv::g2d::Batch;
    using Actor = ruv::scene2d::Actor;
    using InputEvent = ruv::scene2d::InputEvent;
    static constexpr int32_t ESCAPE = 111;

    // A selection of exactly this item, or none for a null item.
    static void choose(Selection& selection, const T& item) {
        if (ruv::ValueTraits<T>::isNull(item))
            selection.clear();
        else
            selection.set(item);
    }

    // ---- the list of the pop-up ----
    class VelmoriaList : public detail::PrefSizedWidget, public ruv::scene2d::Cullable {
    public:
        VelmoriaList(AbstractVelmoriaSelectBox* box, float itemHeight)
            : selection(items), itemHeight(itemHeight), box(box) {
            selection.setActor(this);
            selection.setRequired(true);
            addListener(ruv::make<TouchListener>(this));
        }

        void layout() override {
            // Rows are drawn by the subclass and not measured here, so the list asks for no width;
            // show() makes the pane at least as wide as the box.
            prefWidth = 0;
            prefHeight = static_cast<float>(items.size) * itemHeight;
        }

        void draw(Batch& batch, float parentAlpha) override {
            if (!box) return;
            validate();
            float itemY = getHeight();
            for (int32_t i = 0; i < items.size; ++i) {
                // itemY is the row's upper edge and falls by one row per pass. With height 200,
                // rows of 40 and a culling band from 50 to 130, the row topped at 200 is skipped,
                // those at 160, 120 and 80 are drawn, and the one at 40 ends the loop.
                if (!hasCulling || (itemY - itemHeight <= culling.y + culling.height && itemY >= culling.y)) {
                    box->drawListItem(batch, parentAlpha, items.get(i), 0, getY() + itemY - itemHeight, getWidth(),
                                      itemHeight);
                } else if (itemY < culling.y) {
                    break;
                }
                itemY -= itemHeight;
            }
        }

        // y grows upwards while row 0 is at the top, hence the subtraction. In a list 200 high
        // with five rows of 40, y 120 gives index 2; y 0 gives 5, which is clamped to 4.
        void touchDown(float y) {
            if (items.size == 0) return;
            const int32_t index = ruv::num::f2i((getHeight() - y) / itemHeight);
            selection.set(items.get(std::clamp(index, 0, items.size - 1)));
        }

        // An unknown item falls back to the first row while a selection is required, and to no
        // selection otherwise.
        void setSelected(const T& item) {
            if (items.contains(item, false))
                selection.set(item);
            else if (selection.getRequired() && items.size > 0)
                selection.set(items.first());
            else
                selection.clear();
        }
        void setSelectedIndex(int32_t index) {
            if (index < -1 || index >= items.size)
                throw ruv::ArgumentError(u"index must be >= -1 and < " + ruv::num::toString(items.size) + u": " +
                                         ruv::num::toString(index));
            if (index == -1)
                selection.clear();
            else
                selection.set(items.get(index));
        }
        // newItems must not be this list's own array, because items is emptied before the copy.
        void setItems(const Items* newItems) {
            if (!newItems) throw ruv::ArgumentError(u"newItems cannot be null.");
            const float oldW = getPrefWidth(), oldH = getPrefHeight();
            items.clear();
            items.addAll(*newItems);
            // Runs after the new items are in place, since the selection is checked against them.
            selection.validate();
            invalidate();
            // The getters lay the list out again, so parents are invalidated only if its size
            // really changed: going from 3 to 5 rows of 40 raises the height from 120 to 200.
            if (oldW != getPrefWidth() || oldH != getPrefHeight()) invalidateHierarchy();
        }
        void clearItems() {
            if (items.size == 0) return;
            items.clear();
            selection.clear();
            invalidateHierarchy();
        }
        Items& getItems() { return items; }
        float getItemHeight() const { return itemHeight; }
        Selection& getSelection() { return selection; }
        T getSelected() const { return selection.first(); }
        int32_t getSelectedIndex() const {
            return selection.isEmpty() ? -1 : items.indexOf(selection.first(), false);
        }
        // The rectangle is copied, so a caller may reuse its own; null switches culling off and
        // every row is drawn.
        void setCullingArea(const ruv::math::Rectangle* area) override {
            hasCulling = area != nullptr;
            if (area) culling = *area;
        }
        // The box is going: nothing of it is drawn any more.
        void detach() { box = nullptr; }

    private:
        class TouchListener : public ruv::scene2d::InputListener {
        public:
            explicit TouchListener(VelmoriaList* list) : list(list) {}
            bool touchDown(InputEvent&, float, float y, int32_t pointer, int32_t button) override {
                // Pointer 0 must use button 0; other pointers count whatever their button.
                if (pointer == 0 && button != 0) return false;
                if (list->selection.isDisabled()) return false;
                list->touchDown(y);
                return true;
            }

        private:
            VelmoriaList* list;  // owns this listener
        };

        // Must stay declared before selection, whose constructor is given this array.
        Items items;
        Selection selection;
        ruv::math::Rectangle culling;
        bool hasCulling = false;
        float itemHeight;
        AbstractVelmoriaSelectBox* box;  // owns the pane that owns this list; null once it is gone
    };

    // ---- the pop-up ----
    class VelmoriaSelectBoxList : public ruv::ui::ScrollPane {
    public:
        VelmoriaSelectBoxList(AbstractVelmoriaSelectBox* box, float itemHeight)
            : ScrollPane(nullptr, ruv::make<ScrollPaneStyle>()), selectBox(box) {
            setOverscroll(false, false);
            setFadeScrollBars(false);
            setScrollingDisabled(true, false);
            list = ruv::make<VelmoriaList>(box, itemHeight);
            // Untouchable means closed. If the list started touchable, show() would return at
            // once.
            list->setTouchable(ruv::scene2d::Touchable::disabled);
            setActor(list);
            // The list's own TouchListener was added earlier, in its constructor, so a press has
            // already highlighted the row by the time clicked() reads it.
            list->addListener(ruv::make<ListClickListener>(this));
            addListener(ruv::make<ExitListener>(this));
            // Only created here: it goes on the stage in show() and comes off when the list
            // closes.
            hideListener = ruv::make<HideListener>(this);
        }

        // Zero or less means no limit on the visible rows.
        void setMaxListCount(int32_t count) { maxListCount = count; }
        int32_t getMaxListCount() const { return maxListCount; }
        VelmoriaList& getList() const { return *list; }
        bool isOpen() const { return list->isTouchable(); }

        // The box's selection takes the row highlighted in the list.
        void changeToSelected() {
            if (selectBox) choose(selectBox->selection, list->getSelected());
        }

        void show(ruv::scene2d::Stage& stage) {
            // A pane still fading out has an untouchable list, so it passes this check and is
            // opened again.
            if (!selectBox || list->isTouchable()) return;
            // Removing first keeps the listener from being registered twice.
            stage.removeCaptureListener(hideListener);
            stage.addCaptureListener(hideListener);
            stage.addActor(ruv::Ref<Actor>(this));

            screenPosition.set(0, 0);
            selectBox->localToStageCoordinates(screenPosition);
            const float itemHeight = list->getItemHeight();
            const int32_t count = selectBox->items.size;
            // Ten items of 40 with a maximum of 4 ask for 160, before any background padding.
            float height = itemHeight *
                           static_cast<float>(maxListCount > 0 && maxListCount < count ? maxListCount : count);
            if (const auto& bg = getStyle()->background) height += bg->getTopHeight() + bg->getBottomHeight();

            const float below = screenPosition.y;
            const float above = stage.getCamera()->viewportHeight - screenPosition.y - selectBox->getHeight();
            bool openBelow = true;
            // Opens below if the list fits there, otherwise on the roomier side, cut to the space
            // available. With a viewport of 800 and a box 40 high at y 100, a list of 160 finds
            // 100 below and 660 above, so it opens upwards from y 140 at full height.
            if (height > below) {
                if (above > below) {
                    openBelow = false;
                    height = std::min(height, above);
                } else {
                    height = below;
                }
            }
            setY(openBelow ? screenPosition.y - height : screenPosition.y + selectBox->getHeight());
            setX(screenPosition.x);
            setHeight(height);
            // Lays out with the new height before preferred sizes are read; the second validate()
            // below applies the final width before scrolling.
            validate();

            float width = std::max(getPrefWidth(), selectBox->getWidth());
            // The list will scroll, so the pane grows by the bar's width to leave the rows theirs.
            if (getPrefHeight() > height) width += getScrollBarWidth();
            // Only right padding in excess of the left widens the pane: 4 left and 10 right add 6,
            // while 10 left and 4 right add nothing.
            if (const auto& bg = getStyle()->background)
                width += std::max(0.0f, bg->getRightWidth() - bg->getLeftWidth());
            setWidth(width);
            validate();

            const int32_t selected = selectBox->getSelectedIndex();
            // Aims at the middle of the selected row, measured from the bottom. Index 3 in a list
            // 400 high with rows of 40 gives 400 - 120 - 20 = 260.
            scrollTo(0, list->getHeight() - static_cast<float>(selected) * itemHeight - itemHeight / 2, 0, 0, true,
                     true);
            // Jumps to the target at once, so the list does not open while still scrolling.
            updateVisualScroll();

            previousScrollFocus = nullptr;
            Actor* focus = stage.getScrollFocus();
            // A focus inside this pane is not remembered; otherwise closing would hand the focus
            // back to the closed list.
            if (focus && !focus->isDescendantOf(this)) previousScrollFocus = focus;
            stage.setScrollFocus(this);
            // Drops a highlight left over from the last opening, so the list starts on the box's
            // current choice.
            choose(list->getSelection(), selectBox->getSelected());
            list->setTouchable(ruv::scene2d::Touchable::enabled);
            // An earlier close may still be fading; its last action would take the reopened pane
            // off the stage.
            clearActions();
            selectBox->onShow(*this, openBelow);
        }

        void hide() {
            // A second call during the fade does nothing, because the list is already untouchable.
            // Without a box there is no onHide() to call, so the pane is removed directly.
            if (!list->isTouchable() || !hasParent()) return;
            closeForTouches();
            if (selectBox)
                selectBox->onHide(*this);
            else
                remove();
        }

        // Off the stage at once, without the fade (the box leaves the stage, or its
        // choice changes what the stage shows).
        void removeNow() {
            if (!hasParent()) return;
            // A pane that is already fading out has been through this step, but its actions still
            // need clearing below.
            if (list->isTouchable()) closeForTouches();
            clearActions();
            // A fade cut short leaves the pane partly transparent, and an onShow() override need
            // not set the alpha itself.
            getColor().a = 1;
            remove();
        }

        // The box is going: the pane leaves the stage with it and never reaches it again.
        void detach() {
            removeNow();
            // Another Ref, such as the one taken in clicked(), can keep the pane alive after its
            // box, so both back pointers are cleared.
            selectBox = nullptr;
            list->detach();
        }

        void draw(Batch& batch, float parentAlpha) override {
            if (!selectBox) return;
            ruv::math::Vector2 corner(0, 0);
            selectBox->localToStageCoordinates(corner);
            // Only x follows the box; y stays where show() put it.
            if (corner.x != getX()) setX(corner.x);
            ScrollPane::draw(batch, parentAlpha);
        }

        void act(float delta) override {
            ScrollPane::act(delta);
            // Repeated on each act so that actors added to the stage later do not cover the open
            // list.
            toFront();
        }

    private:
        // Closed: no touch reaches the list, the stage's focus goes back.
        void closeForTouches() {
            list->setTouchable(ruv::scene2d::Touchable::disabled);
            if (auto* stage = getStage()) {
                stage->removeCaptureListener(hideListener);
                // An actor that has left the stage in the meantime must not get the focus back.
                if (previousScrollFocus && !previousScrollFocus->getStage()) previousScrollFocus = nullptr;
                Actor* focus = stage->getScrollFocus();
                // The focus is handed back only if it is unset or still within this pane, so one
                // that another actor took while the list was open is left alone.
                if (!focus || isAscendantOf(focus)) stage->setScrollFocus(previousScrollFocus.get());
            }
            clearActions();
        }

        class ListClickListener : public ruv::scene2d::utils::ClickListener {
        public:
            explicit ListClickListener(VelmoriaSelectBoxList* pane) : pane(pane) {}
            void clicked(InputEvent&, float, float) override {
                if (!pane->selectBox) return;
                // The choice may take the box away (a new language rebuilds the menus).
                ruv::Ref<VelmoriaSelectBoxList> keep(pane);
                // When the hook returns true the box's selection stays as it was, but the list
                // closes either way.
                if (!pane->selectBox->onSelectBoxItemSelected(pane->list->getSelected())) pane->changeToSelected();
                // If the hook destroyed the box, detach() has already closed the list and this
                // call returns at once.
                pane->hide();
            }
            bool mouseMoved(InputEvent&, float, float y) override {
                auto& l = *pane->list;
                if (l.getItems().size == 0) return true;
                const int32_t index =
                    std::min(ruv::num::f2i((l.getHeight() - y) / l.getItemHeight()), l.getItems().size - 1);
                // A negative index, from a pointer above the top row, leaves the highlight alone,
                // whereas touchDown() clamps it to row 0.
                if (index >= 0) l.getSelection().set(l.getItems().get(index));
                return true;
            }

        private:
            VelmoriaSelectBoxList* pane;
        };
        class ExitListener : public ruv::scene2d::InputListener {
        public:
            explicit ExitListener(VelmoriaSelectBoxList* pane) : pane(pane) {}
            void exit(InputEvent&, float, float, int32_t, Actor* toActor) override {
                if (!pane->selectBox) return;
                // Leaving the pane undoes the hover highlight; moving between actors inside it
                // does not.
                if (!toActor || !pane->isAscendantOf(toActor))
                    choose(pane->list->getSelection(), pane->selectBox->getSelected());
            }

        private:
            VelmoriaSelectBoxList* pane;
        };
        // On the stage while open: every touch sounds; one outside closes the list.
        class HideListener : public ruv::scene2d::InputListener {
        public:
            explicit HideListener(VelmoriaSelectBoxList* pane) : pane(pane) {}
            bool touchDown(InputEvent& event, float, float, int32_t, int32_t) override {
                InterfaceSounds::playButtonClicked();
                Actor* target = event.getTarget();
                if (target && pane->isAscendantOf(target)) return false;
                if (!pane->selectBox) return false;
                // Puts the highlight back on the box's choice, so a row merely hovered over is not
                // shown as chosen during the fade.
                choose(pane->list->getSelection(), pane->selectBox->getSelected());
                pane->hide();
                // The touch is not consumed, so it still reaches the actor under it, which may be
                // the box itself.
                return false;
            }
            bool keyDown(InputEvent&, int32_t keycode) override {
                if (keycode == ESCAPE) pane->hide();
                return false;
            }

        private:
            VelmoriaSelectBoxList* pane;
        };

        AbstractVelmoriaSelectBox* selectBox;  // owns this pane; null once it is gone
        int32_t maxListCount = 0;
        ruv::math::Vector2 screenPosition;
        ruv::Ref<VelmoriaList> list;
        ruv::Ref<HideListener> hideListener;
        // Holding a Ref keeps the actor valid for the stage check made on closing.
        ruv::Ref<Actor> previousScrollFocus;
    };

    explicit AbstractVelmoriaSelectBox(float itemHeight) : selection(items) {
        selection.setActor(this);
        selection.setRequired(true);
        setSize(0, itemHeight);
        // The box is still under construction here; the pane and list constructors only store the
        // pointer and must not call into it.
        selectBoxList = ruv::make<VelmoriaSelectBoxList>(this, itemHeight);
        clickListener = ruv::make<BoxClickListener>(this);
        addListener(clickListener);
    }
    // The list never outlives its box on the stage.
    ~AbstractVelmoriaSelectBox() override { selectBoxList->detach(); }

    virtual void setMaxListCount(int32_t count) { selectBoxList->setMaxListCount(count); }
    virtual int32_t getMaxListCount() const { return selectBoxList->getMaxListCount(); }
    virtual void setItems(std::initializer_list<T> newItems) {
        Items array;
        for (const T& item : newItems) array.add(item);
        setItems(&array);
    }
    virtual void setItems(const Items& newItems) { setItems(&newItems); }
    // ArgumentError "newItems cannot be null." for null.
    virtual void setItems(const Items* newItems) {
        if (!newItems) throw ruv::ArgumentError(u"newItems cannot be null.");
        const float oldPrefWidth = getPrefWidth();
        items.clear();
        items.addAll(*newItems);
        selection.validate();
        // The list keeps its own copy, so changes made directly through getItems() do not reach
        // the rows.
        selectBoxList->getList().setItems(&items);
        invalidate();
        if (oldPrefWidth != getPrefWidth()) invalidateHierarchy();
    }
    virtual VelmoriaSelectBoxList& getSelectBoxList() const { return *selectBoxList; }
    virtual void clearItems() {
        if (items.size == 0) return;
        items.clear();
        selection.clear();
        invalidateHierarchy();
    }
    virtual Items& getItems() { return items; }
    // width and height of the box; its position is the box's own.
    virtual void drawSelectedItem(Batch& batch, float parentAlpha, const T& item, float width, float height) = 0;
    // Called by the list for rows within its culling area; y is the row's lower edge.
    virtual void drawListItem(Batch& batch, float parentAlpha, const T& item, float x, float y, float width,
                              float height) = 0;
    virtual Selection& getSelection() { return selection; }
    virtual T getSelected() const { return selection.first(); }
    // With the validity check off, an item missing from items is accepted as it is, and
    // getSelectedIndex() then finds no index for it. With it on, such an item is replaced by the
    // first one, or by none if items is empty.
    virtual void setSelected(const T& item) {
        if (!checkValidity)
            choose(selection, item);
        else if (items.contains(item, false))
            selection.set(item);
        else if (items.size > 0)
            selection.set(items.first());
        else
            selection.clear();
    }
    virtual int32_t getSelectedIndex() const {
        return selection.isEmpty() ? -1 : items.indexOf(selection.first(), false);
    }
    // Expects an index from 0 to size - 1; only the list's method of this name takes -1 for no
    // selection.
    virtual void setSelectedIndex(int32_t index) { selection.set(items.get(index)); }
    void setDisabled(bool value) override {
        // Closes the list only on the change from enabled to disabled.
        if (value && !disabled) hideList();
        disabled = value;
    }
    virtual void setCheckValidity(bool value) { checkValidity = value; }
    virtual bool isCheckValidity() const { return checkValidity; }
    bool isDisabled() const override { return disabled; }
    // Without items or a stage the call has no effect.
    virtual void showList() {
        if (items.size == 0) return;
        if (auto* stage = getStage()) selectBoxList->show(*stage);
    }
    virtual void hideList() { selectBoxList->hide(); }
    virtual VelmoriaList& getList() const { return selectBoxList->getList(); }
    virtual VelmoriaSelectBoxList& getScrollPane() const { return *selectBoxList; }
    // The unnamed flag is true when the list opened below the box, so an override can animate by
    // direction.
    virtual void onShow(Actor& pane, bool) {
        pane.getColor().a = 0;
        pane.addAction(ruv::scene2d::actions::Actions::fadeIn(0.3f, &ruv::math::Interpolation::fade));
    }
    // An override must remove the pane in the end. hide() has already made the list untouchable,
    // so a pane left on the stage would turn later taps on the box into hide() calls that do
    // nothing.
    virtual void onHide(Actor& pane) {
        using ruv::scene2d::actions::Actions;
        pane.getColor().a = 1;
        pane.addAction(Actions::sequence(Actions::fadeOut(0.15f, &ruv::math::Interpolation::fade),
                                         Actions::removeActor()));
    }
    // True: the subclass handled the choice and the box keeps its selection.
    virtual bool onSelectBoxItemSelected(const T&) { return false; }

    // A box that leaves the stage takes its list along at once.
    void setStage(ruv::scene2d::Stage* stage) override {
        // The pane is a child of the stage, not of the box, so it would otherwise stay behind.
        if (!stage) selectBoxList->removeNow();
        PrefSizedWidget::setStage(stage);
    }
    // Closes the list without its fade.
    virtual void hideListNow() { selectBoxList->removeNow(); }
    void layout() override {
        // The box prefers whatever height it has, at first one row; it asks for no width, so its
        // parent or caller must set one.
        prefHeight = getHeight();
        prefWidth = 0;
    }
    void draw(Batch& batch, float parentAlpha) override {
        validate();
        const auto& c = getColor();
        // Set before the subclass draws, so its drawing starts with the box's tint and the
        // combined alpha.
        batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
        if (selection.notEmpty()) drawSelectedItem(batch, parentAlpha, selection.first(), getWidth(), getHeight());
    }

private:
    class BoxClickListener : public ruv::scene2d::InputListener {
    public:
        explicit BoxClickListener(AbstractVelmoriaSelectBox* box) : box(box) {}
        bool touchDown(InputEvent&, float, float, int32_t pointer, int32_t button) override {
            // Button 1 is refused for any pointer, and pointer 0 needs button 0; pointer 1 with
            // button 2 passes.
            if (button == 1 || (pointer == 0 && button != 0)) return false;
            if (box->isDisabled()) return false;
            // Still on the stage (also while fading out after a touch outside closed
            // it a moment ago): this tap closes, it does not open again.
            if (box->selectBoxList->hasParent()) {
                // No sound here: if the list was open at the press, HideListener on the stage has
                // already played it.
                box->hideList();
            } else {
                InterfaceSounds::playButtonClicked();
                box->showList();
            }
            return true;
        }

    private:
        AbstractVelmoriaSelectBox* box;  // owns this listener
    };

    // Declared before selection, which is constructed over it.
    Items items;
    Selection selection;
    ruv::Ref<VelmoriaSelectBoxList> selectBoxList;
    ruv::Ref<BoxClickListener> clickListener;
    bool checkValidity = true;
    bool disabled = false;
};

}  // namespace velmoria::ui
