/*
 * Keeps one item array, the box's selection over it and the drop-down's list in step. setItems
 * refills the array, validates the selection, hands the items to the list and measures again. A
 * touch leads through showScrollPane to the pane's show, which puts the pane and its listeners on
 * the stage; a click or enter carries the list's pick into the box's selection, and hide starts
 * the removal. A touchable list means open, while having a parent also covers the fade-out. The
 * pane points back to the box without owning it, so the box's destructor detaches it.
 */
#pragma once
// Shows the selected one of its items; a touch opens a drop-down list of all items
// over the stage, and choosing one selects it and closes the drop-down. The drop-down
// (a scroll pane around a List) is made once and reused for every opening.

#include <algorithm>
#include <optional>

#include "engine/math/Interpolation.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Disableable.h"
#include "engine/ui/List.h"
#include "engine/ui/ScrollPane.h"

namespace ruv::ui {

// SelectBox.SelectBoxStyle. At namespace level because SelectBox is a template and
// every select box shares one style type; reachable as SelectBox<T>::SelectBoxStyle.
class SelectBoxStyle : public Object {
public:
    Ref<g2d::BitmapFont> font;
    graphics::Color fontColor{1, 1, 1, 1};
    // Unset means no special color: getFontColor then moves on to its next choice and ends at
    // fontColor.
    std::optional<graphics::Color> overFontColor, disabledFontColor;
    Ref<scene2d::utils::Drawable> background;
    // This and listStyle may be null in a fresh style, but setStyle and the copy constructor both
    // reject that.
    Ref<ScrollPane::ScrollPaneStyle> scrollStyle;
    Ref<ListStyle> listStyle;
    // Each may be null; getBackgroundDrawable then tries the next state and ends at background,
    // which may be null too.
    Ref<scene2d::utils::Drawable> backgroundOver, backgroundOpen, backgroundDisabled;

    SelectBoxStyle() = default;
    SelectBoxStyle(Ref<g2d::BitmapFont> font, const graphics::Color& fontColor,
                   Ref<scene2d::utils::Drawable> background, Ref<ScrollPane::ScrollPaneStyle> scrollStyle,
                   Ref<ListStyle> listStyle)
        : font(std::move(font)), background(std::move(background)), scrollStyle(std::move(scrollStyle)),
          listStyle(std::move(listStyle)) {
        // The parameter hides the member of the same name, so this-> is needed to reach the
        // member.
        this->fontColor.set(fontColor);
    }
    // New copies of the scroll and list styles (both must be present); drawables shared.
    SelectBoxStyle(const SelectBoxStyle& style)
        : Object(), font(style.font), overFontColor(style.overFontColor), disabledFontColor(style.disabledFontColor),
          background(style.background),
          scrollStyle(make<ScrollPane::ScrollPaneStyle>(*requirePresent(style.scrollStyle, u"scrollStyle"))),
          listStyle(make<ListStyle>(*requirePresent(style.listStyle, u"listStyle"))),
          backgroundOver(style.backgroundOver), backgroundOpen(style.backgroundOpen),
          backgroundDisabled(style.backgroundDisabled) {
        fontColor.set(style.fontColor);
    }

private:
    // Hands back the reference it was given, so the copy constructor can dereference it inside its
    // initializer list. A null style throws there first, with a text such as "listStyle cannot be
    // null."
    template <class S>
    static const Ref<S>& requirePresent(const Ref<S>& style, const char16_t* name) {
        if (!style) throw NullPointerError(String(name) + u" cannot be null.");
        return style;
    }
};

template <class T>
class SelectBox : public Widget, public Disableable {
public:
    using SelectBoxStyle = ui::SelectBoxStyle;
    using Drawable = scene2d::utils::Drawable;
    using Selection = scene2d::utils::ArraySelection<T>;
    using scene2d::Actor::toString;
    class SelectBoxScrollPane;

    explicit SelectBox(const Ref<Skin>& skin) : SelectBox(skin->get<SelectBoxStyle>(String(u"default"))) {}
    SelectBox(const Ref<Skin>& skin, const String& styleName) : SelectBox(skin->get<SelectBoxStyle>(styleName)) {}
    // The order matters. The selection is built on the item array, the drop-down's constructor
    // reads the style, and both the style and the first size are set while scrollPane is still
    // null, which setStyle and layout check for.
    explicit SelectBox(const Ref<SelectBoxStyle>& style) {
        items = make<utils::Array<T>>();
        selection = make<BoxSelection>(this, *items);
        setStyle(style);
        // Runs the first layout, with no items yet, so the width comes from the drawables and
        // scroll bar alone.
        setSize(getPrefWidth(), getPrefHeight());
        selection->setActor(this);
        selection->setRequired(true);
        scrollPane = newScrollPane();
        clickListener = make<BoxClickListener>(this);
        addListener(clickListener);
    }

    ~SelectBox() override {
        // An open or fading drop-down may outlive the box on the stage.
        if (scrollPane) scrollPane->detach();
    }

    // The drop-down of this box. Called once by the constructor (with C++ dispatch:
    // a subclass that wants another drop-down installs it in its own constructor).
    virtual Ref<SelectBoxScrollPane> newScrollPane() { return make<SelectBoxScrollPane>(this); }

    // Read when show computes the height, so a change while the drop-down is open counts from the
    // next opening.
    virtual void setMaxListCount(int32_t maxListCount) { scrollPane->maxListCount = maxListCount; }
    virtual int32_t getMaxListCount() const { return scrollPane->maxListCount; }

    void setStage(scene2d::Stage* stage) override {
        // The drop-down is a child of the stage, not of the box, so taking the box off the stage
        // would leave it there. It is hidden before the base call, while the box still has its
        // stage.
        if (!stage && scrollPane) scrollPane->hide();
        Widget::setStage(stage);
    }

    // ArgumentError "style cannot be null." for none.
    virtual void setStyle(const Ref<SelectBoxStyle>& style) {
        // All checks come before the assignment, so a rejected style leaves the current one in
        // force. Later code relies on them: layout and draw dereference font, scrollStyle and
        // listStyle without testing.
        if (!style) throw ArgumentError(u"style cannot be null.");
        // The box draws with the font; the drop-down is made of the other two.
        if (!style->font) throw ArgumentError(u"Missing SelectBoxStyle font.");
        if (!style->scrollStyle) throw ArgumentError(u"Missing SelectBoxStyle scrollStyle.");
        if (!style->listStyle) throw ArgumentError(u"Missing SelectBoxStyle listStyle.");
        detail::requireListStyleParts(*style->listStyle);  // measured before the drop-down exists
        this->style = style;
        // Null during the constructor's call; the drop-down made afterwards takes its styles from
        // the box.
        if (scrollPane) {
            scrollPane->setStyle(style->scrollStyle);
            scrollPane->getList()->setStyle(style->listStyle);
        }
        invalidateHierarchy();
    }
    virtual SelectBoxStyle* getStyle() const { return style.get(); }

    virtual void setItems(std::initializer_list<T> newItems) { replaceItems(newItems.begin(), newItems.size()); }
    virtual void setItems(std::span<const T> newItems) { replaceItems(newItems.data(), newItems.size()); }
    // ArgumentError "newItems cannot be null." for none.
    virtual void setItems(const utils::Array<T>* newItems) {
        if (!newItems) throw ArgumentError(u"newItems cannot be null.");
        // The box's own array, perhaps edited in place through getItems, must not go through
        // replaceItems, which would empty it before reading it. As long as no layout is pending,
        // getPrefWidth still gives the width from before the edit, so the comparison in
        // afterItemsChanged works.
        if (newItems == items.get()) {
            afterItemsChanged(getPrefWidth());
            return;
        }
        replaceItems(newItems->items.data(), static_cast<size_t>(newItems->size));
    }
    void setItems(const utils::Array<T>& newItems) { setItems(&newItems); }
    void setItems(const Ref<utils::Array<T>>& newItems) { setItems(newItems.get()); }

    // The array object stays the same and is only emptied, because the selection was built on it.
    // A box that is already empty returns early, with no layout request.
    virtual void clearItems() {
        if (items->size == 0) return;
        items->clear();
        selection->clear();
        scrollPane->getList()->clearItems();
        invalidateHierarchy();
    }

    // The box's own array.
    virtual utils::Array<T>& getItems() { return *items; }

    // Computes only the preferred size; the getters run it through validate. With the normal width
    // mode the result must fit both the closed box and the opened drop-down, so that the drop-down
    // need not be wider than the box.
    void layout() override {
        g2d::BitmapFont& font = *style->font;
        const Ref<Drawable>& bg = style->background;
        // The descent is negative in fonts that measure it downwards from the baseline, so
        // subtracting it adds room: cap height 12 and descent -3 give 12 + 6 = 18.
        float textHeight = font.getCapHeight() - font.getDescent() * 2;
        prefHeight = bg ? std::max(bg->getTopHeight() + bg->getBottomHeight() + textHeight, bg->getMinHeight())
                        : textHeight;

        auto textOf = [&](int32_t i) { return toString(items->get(i)); };
        if (selectedPrefWidth) {
            // In this mode neither the background's minimum width nor the drop-down counts. With
            // nothing selected only the insets remain.
            prefWidth = bg ? bg->getLeftWidth() + bg->getRightWidth() : 0;
            if (!selection->isEmpty()) {
                prefWidth += detail::ListMetrics::widest(font, 1, [&](int32_t) { return toString(selection->first()); });
            }
        } else {
            // Example: widest item 100 and background insets 5 + 5 give 110. For the drop-down,
            // selection insets 4 + 4 and scroll background insets 3 + 3 give 114, and a bar of 10
            // with a knob of 12 adds 12. The preferred width is the larger, 126.
            float maxItemWidth = detail::ListMetrics::widest(font, items->size, textOf);
            prefWidth = maxItemWidth;
            if (bg) prefWidth = std::max(prefWidth + bg->getLeftWidth() + bg->getRightWidth(), bg->getMinWidth());

            const ListStyle& listStyle = *style->listStyle;
            const ScrollPane::ScrollPaneStyle& scrollStyle = *style->scrollStyle;
            float scrollWidth =
                maxItemWidth + listStyle.selection->getLeftWidth() + listStyle.selection->getRightWidth();
            if (const Ref<Drawable>& scrollBg = scrollStyle.background) {
                scrollWidth = std::max(scrollWidth + scrollBg->getLeftWidth() + scrollBg->getRightWidth(),
                                       scrollBg->getMinWidth());
            }
            // With no pane yet the bar is counted, which matches the pane's own start state: its
            // constructor leaves vertical scrolling on.
            if (!scrollPane || !scrollPane->isScrollingDisabledY()) {
                scrollWidth += std::max(scrollStyle.vScroll ? scrollStyle.vScroll->getMinWidth() : 0.0f,
                                        scrollStyle.vScrollKnob ? scrollStyle.vScrollKnob->getMinWidth() : 0.0f);
            }
            prefWidth = std::max(prefWidth, scrollWidth);
        }
    }

    // The first state that holds and has a drawable wins, in the order disabled, open, over. A
    // disabled box without its own drawable can therefore still show the over one. Open includes
    // the fade-out, since the pane keeps its parent until it is removed.
    virtual Ref<Drawable> getBackgroundDrawable() {
        if (disabled && style->backgroundDisabled) return style->backgroundDisabled;
        if (scrollPane->hasParent() && style->backgroundOpen) return style->backgroundOpen;
        if (isOver() && style->backgroundOver) return style->backgroundOver;
        return style->background;
    }

    // Disabled comes first; the over color serves for an open drop-down as well as for a pointer
    // over the box.
    virtual graphics::Color getFontColor() {
        if (disabled && style->disabledFontColor) return *style->disabledFontColor;
        if (style->overFontColor && (isOver() || scrollPane->hasParent())) return *style->overFontColor;
        return style->fontColor;
    }

    void draw(g2d::Batch& batch, float parentAlpha) override {
        // Brings the layout up to date before anything is drawn.
        validate();
        Ref<Drawable> background = getBackgroundDrawable();
        graphics::Color fontColor = getFontColor();
        g2d::BitmapFont& font = *style->font;

        const graphics::Color& color = getColor();
        float x = getX(), y = getY(), width = getWidth(), height = getHeight();
        batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
        if (background) background->draw(batch, x, y, width, height);

        if (selection->isEmpty()) return;
        T selected = selection->first();
        if (background) {
            width -= background->getLeftWidth() + background->getRightWidth();
            height -= background->getBottomHeight() + background->getTopHeight();
            x += background->getLeftWidth();
            // Centers the text between the insets. Height 40 with insets 4 + 4 leaves 32, and cap
            // height 12 gives 32 / 2 + 4 + 6 = 26 above the box's bottom edge. Only this offset is
            // made whole; a fraction in y itself stays.
            y += static_cast<float>(num::f2i(height / 2 + background->getBottomHeight() + font.getCapHeight() / 2));
        } else {
            y += static_cast<float>(num::f2i(height / 2 + font.getCapHeight() / 2));
        }
        // The font object belongs to the style and may be shared with other widgets, so its color
        // is set anew for each draw.
        font.setColor(fontColor.r, fontColor.g, fontColor.b, fontColor.a * parentAlpha);
        drawItem(batch, font, selected, x, y, width);
    }

    // Draws the text on one line at the given width, with "..." in place of what does not fit. An
    // override can draw an item differently, but layout still measures the toString text.
    virtual Ref<g2d::GlyphLayout> drawItem(g2d::Batch& batch, g2d::BitmapFont& font, const T& item, float x, float y,
                                           float width) {
        String text = toString(item);
        return font.draw(batch, text, x, y, 0, text.length(), width, alignment, false, String(u"..."));
    }

    // Horizontal alignment of the shown text; no layout.
    virtual void setAlignment(int32_t alignment) { this->alignment = alignment; }

    virtual Selection& getSelection() { return *selection; }
    // The first selected item, or T's null.
    virtual T getSelected() { return selection->first(); }

    // An item that is not in the array selects the first one instead; only an empty array leaves
    // nothing selected.
    virtual void setSelected(const T& item) {
        if (items->contains(item, false)) selection->set(item);
        else if (items->size > 0) selection->set(items->first());
        else selection->clear();
    }

    // The selection holds items, not positions, so the index is searched for anew. With items a,
    // b, a, selecting index 2 reads back as 0, the first equal item. Returns -1 when nothing is
    // selected.
    virtual int32_t getSelectedIndex() {
        if (selection->isEmpty()) return -1;
        return items->indexOf(selection->first(), false);
    }

    // An index outside the items fails as Array::get does.
    virtual void setSelectedIndex(int32_t index) { selection->set(items->get(index)); }

    // With it on the preferred width follows the selected item only.
    virtual void setSelectedPrefWidth(bool selectedPrefWidth) { this->selectedPrefWidth = selectedPrefWidth; }
    virtual bool getSelectedPrefWidth() const { return selectedPrefWidth; }

    // The width the box needs for its widest item.
    virtual float getMaxSelectedPrefWidth() {
        // Measured on every call and independent of the selected-width mode. Unlike layout it
        // leaves out the drop-down: item width 100 with insets 5 + 5 gives 110 even where the
        // scroll parts raise the preferred width to 126.
        float width = detail::ListMetrics::widest(*style->font, items->size,
                                                  [&](int32_t i) { return toString(items->get(i)); });
        if (const Ref<Drawable>& bg = style->background) {
            width = std::max(width + bg->getLeftWidth() + bg->getRightWidth(), bg->getMinWidth());
        }
        return width;
    }

    void setDisabled(bool disabled) override {
        // Closes the drop-down only on the change from enabled to disabled; its list would
        // otherwise stay usable on a disabled box.
        if (disabled && !this->disabled) hideScrollPane();
        this->disabled = disabled;
    }
    bool isDisabled() const override { return disabled; }

    // Runs any pending layout first, because prefWidth and prefHeight are written nowhere else.
    float getPrefWidth() override {
        validate();
        return prefWidth;
    }
    float getPrefHeight() override {
        validate();
        return prefHeight;
    }

    // The text shown for an item, in the box and in the drop-down.
    virtual String toString(const T& item) { return valueToString(item); }

    virtual void showList() { showScrollPane(); }
    // Opens the drop-down; nothing without items or off a stage.
    virtual void showScrollPane() {
        if (items->size == 0) return;
        if (scene2d::Stage* stage = getStage()) scrollPane->show(*stage);
    }
    virtual void hideList() { hideScrollPane(); }
    virtual void hideScrollPane() { scrollPane->hide(); }

    // The drop-down's list.
    virtual List<T>* getList() { return scrollPane->getList(); }
    // Horizontal scrolling stays off whatever y is. The hierarchy is invalidated because layout
    // adds the scroll bar's width only while vertical scrolling is on.
    virtual void setScrollingDisabled(bool y) {
        scrollPane->setScrollingDisabled(true, y);
        invalidateHierarchy();
    }
    virtual SelectBoxScrollPane* getScrollPane() { return scrollPane.get(); }
    virtual bool isOver() { return clickListener->isOver(); }
    virtual scene2d::utils::ClickListener& getClickListener() { return *clickListener; }

    // Fades the drop-down in; `below` tells where it opened.
    virtual void onShow(scene2d::Actor* dropDown, bool below) {
        (void)below;
        // Starts from invisible, so the fade runs its full range even if an interrupted fade-out
        // left some other alpha.
        dropDown->getColor().a = 0;
        dropDown->addAction(scene2d::actions::Actions::fadeIn(0.3f, &math::Interpolation::fade));
    }

    // Fades the drop-down out, then removes it.
    virtual void onHide(scene2d::Actor* dropDown) {
        using scene2d::actions::Actions;
        // The removal at the end of the sequence is what takes the pane off the stage; hide itself
        // does not when there is a box. An override must also see to it, or the pane keeps its
        // parent and the box goes on counting as open.
        dropDown->getColor().a = 1;
        dropDown->addAction(
            Actions::sequence(Actions::fadeOut(0.15f, &math::Interpolation::fade), Actions::removeActor()));
    }

    // The drop-down: a scroll pane holding the list of all items, on the stage while open.
    class SelectBoxScrollPane : public ScrollPane {
    public:
        // The selectBox pointer must be set before newList, because DropDownList reads the box's
        // style through it. The list starts untouchable, which is the closed state that show and
        // hide test.
        explicit SelectBoxScrollPane(SelectBox* selectBox) : ScrollPane(nullptr, selectBox->style->scrollStyle) {
            this->selectBox = selectBox;
            setOverscroll(false, false);
            setFadeScrollBars(false);
            setScrollingDisabled(true, false);
            list = newList();
            list->setTouchable(scene2d::Touchable::disabled);
            list->setTypeToSelect(true);
            setActor(list);
            list->addListener(make<ListClickListener>(this));
            addListener(make<ExitListener>(this));
            // Kept in a field instead of being added to the pane: show puts it on the stage to see
            // touches outside the pane, and hide, detach and setStage need the same object to take
            // it off again.
            hideListener = make<HideListener>(this);
        }

        // The list of items. Called once by the constructor (C++ dispatch).
        virtual Ref<List<T>> newList() { return make<DropDownList>(this); }

        // Opens below the box, or above it when there is more room there.
        virtual void show(scene2d::Stage& stage) {
            // A touchable list means already open; without this return the stage would get the
            // listeners a second time. During a fade-out the list is untouchable, so reopening is
            // possible then.
            if (list->isTouchable() || !selectBox) return;

            // Added before the listeners go on, because the pane's setStage takes them off
            // whatever stage it is leaving.
            stage.addActor(Ref<scene2d::Actor>(this));
            stage.addCaptureListener(hideListener);
            stage.addListener(list->getKeyListener());

            stagePosition.set(0, 0);
            selectBox->localToStageCoordinates(stagePosition);

            float itemHeight = list->getItemHeight();
            int32_t count = selectBox->items->size;
            // Example: rows of 20, 10 items and a limit of 4 give 80, and background insets of 2 +
            // 2 make it 84.
            float height = itemHeight * static_cast<float>(maxListCount <= 0 ? count : std::min(maxListCount, count));
            if (const Ref<Drawable>& bg = getStyle()->background) height += bg->getTopHeight() + bg->getBottomHeight();
            if (const Ref<Drawable>& bg = list->getStyle()->background) {
                height += bg->getTopHeight() + bg->getBottomHeight();
            }

            // With the box's bottom at 60, box height 30 and stage height 400, there is 60 below
            // and 310 above. A drop-down of 84 does not fit below, so it opens above with its
            // bottom at 60 + 30 = 90. Where neither side is roomier than below, it stays below,
            // cut to the space there.
            float heightBelow = stagePosition.y;
            float heightAbove = stage.getHeight() - heightBelow - selectBox->getHeight();
            bool below = true;
            if (height > heightBelow) {
                if (heightAbove > heightBelow) {
                    below = false;
                    height = std::min(height, heightAbove);
                } else {
                    height = heightBelow;
                }
            }

            if (below) setY(stagePosition.y - height);
            else setY(stagePosition.y + selectBox->getHeight());
            setX(stagePosition.x);
            // The height is fixed and laid out before the width is asked for, as the pane's
            // preferred width can depend on whether the rows need a scroll bar. The second
            // validate settles the list's size, which the scroll position below is computed from.
            setHeight(height);
            validate();
            setWidth(std::max(getPrefWidth(), selectBox->getWidth()));
            validate();
            // Centers the view on the selected row. Rows count down from the top while y grows
            // upwards: list height 200, index 3 and rows of 20 give 200 - 60 - 10 = 130, the
            // middle of that row.
            scrollTo(0, list->getHeight() - static_cast<float>(selectBox->getSelectedIndex()) * itemHeight - itemHeight / 2,
                     0, 0, true, true);
            updateVisualScroll();

            previousScrollFocus = nullptr;
            scene2d::Actor* focus = stage.getScrollFocus();
            // A focus already inside the pane is not remembered, since giving it back on hide
            // would point into the closed drop-down. The weak reference does not keep the actor
            // alive.
            if (focus && !focus->isDescendantOf(this)) previousScrollFocus = WeakRef<scene2d::Actor>(focus);
            stage.setScrollFocus(this);

            resetListSelection();
            list->setTouchable(scene2d::Touchable::enabled);
            // Drops a fade-out still running from the last hide; its final removeActor would
            // otherwise take the reopened pane off the stage.
            clearActions();
            selectBox->onShow(this, below);
        }

        // Does nothing when already closed or fading, so callers need not check first. The list
        // turns untouchable at once, which ends the open state before the fade does.
        virtual void hide() {
            if (!list->isTouchable() || !hasParent()) return;
            // Holds the pane for the whole call, since the steps below can release other
            // references to it.
            Ref<SelectBoxScrollPane> self(this);
            list->setTouchable(scene2d::Touchable::disabled);

            if (scene2d::Stage* stage = getStage()) {
                stage->removeCaptureListener(hideListener);
                stage->removeListener(list->getKeyListener());
                Ref<scene2d::Actor> previous = previousScrollFocus.lock();
                // The remembered actor may have left its stage while the drop-down was open;
                // scroll focus then goes to nobody.
                if (previous && !previous->getStage()) previous = nullptr;
                scene2d::Actor* focus = stage->getScrollFocus();
                // Focus is handed back only if it is unset or still within the pane. An actor that
                // took it in the meantime keeps it.
                if (!focus || isAscendantOf(focus)) stage->setScrollFocus(previous.get());
            }

            // Ends a fade-in that is still running, so that it does not work against the fade-out
            // on the same alpha.
            clearActions();
            if (selectBox) selectBox->onHide(this);
            else remove();
        }

        void draw(g2d::Batch& batch, float parentAlpha) override {
            if (selectBox) {
                math::Vector2& temp = tempVector();
                temp.set(0, 0);
                selectBox->localToStageCoordinates(temp);
                // The box has moved (its parent scrolled): close.
                if (!(temp.x == stagePosition.x && temp.y == stagePosition.y)) hide();
            }
            ScrollPane::draw(batch, parentAlpha);
        }

        void act(float delta) override {
            ScrollPane::act(delta);
            // Repeated on each act, so actors added to the stage after opening do not cover the
            // drop-down.
            toFront();
        }

        void setStage(scene2d::Stage* stage) override {
            // Also covers a pane that is taken off the stage without hide. It must run before the
            // base call, while getStage still returns the old stage.
            if (scene2d::Stage* old = getStage()) {
                old->removeCaptureListener(hideListener);
                old->removeListener(list->getKeyListener());
            }
            ScrollPane::setStage(stage);
        }

        virtual List<T>* getList() const { return list.get(); }
        virtual SelectBox* getSelectBox() const { return selectBox; }

        // Most rows shown at once; 0 or less: all.
        int32_t maxListCount = 0;

    protected:
        // Not owned, as the box owns the pane. Code that can run after detach must test it for
        // null.
        SelectBox* selectBox = nullptr;  // cleared when the box goes
        // Where the box stood on the stage when the drop-down opened; draw closes the pane once
        // this no longer matches.
        math::Vector2 stagePosition;
        Ref<List<T>> list;
        Ref<scene2d::InputListener> hideListener;
        WeakRef<scene2d::Actor> previousScrollFocus;

    private:
        friend class SelectBox;

        static math::Vector2& tempVector() {
            static math::Vector2 temp;  // shared by all select boxes (main thread)
            return temp;
        }

        // The box is going: stop referring to it and leave the stage.
        void detach() {
            Ref<SelectBoxScrollPane> self(this);
            // Cleared first, so anything triggered by the removal below already finds no box.
            // There is no fade, because onHide belongs to the box.
            selectBox = nullptr;
            if (hasParent()) {
                list->setTouchable(scene2d::Touchable::disabled);
                if (scene2d::Stage* stage = getStage()) {
                    stage->removeCaptureListener(hideListener);
                    stage->removeListener(list->getKeyListener());
                }
                clearActions();
                remove();
            }
        }

        // The list's highlight back on the box's item (undoes a hover preview).
        void resetListSelection() {
            if (!selectBox || selectBox->selection->isEmpty()) list->getSelection().clear();
            else list->getSelection().set(selectBox->getSelected());
        }

        class DropDownList : public List<T> {
        public:
            explicit DropDownList(SelectBoxScrollPane* pane)
                : List<T>(pane->selectBox->style->listStyle), pane_(pane) {}
            String toString(const T& item) override {
                // Without a box the list falls back to its own text, so it can still be drawn or
                // measured after detach.
                SelectBox* box = pane_->selectBox;
                return box ? box->toString(item) : List<T>::toString(item);
            }
            using List<T>::toString;

        private:
            // A plain pointer, since the pane owns this list; a counted reference back would form
            // a cycle.
            SelectBoxScrollPane* pane_;
        };

        class ListClickListener : public scene2d::utils::ClickListener {
        public:
            explicit ListClickListener(SelectBoxScrollPane* pane) : pane_(pane) {}
            void clicked(scene2d::InputEvent&, float, float) override {
                SelectBox* box = pane_->selectBox;
                if (!box) return;
                // The change event from choose may run code that drops the box and its drop-down;
                // this reference keeps the pane valid for the hide call below.
                Ref<SelectBoxScrollPane> keep(pane_);
                List<T>& list = *pane_->list;
                if (!list.getSelection().isEmpty()) {
                    T selected = list.getSelected();
                    // Emptied without events, so choosing the same item again still fires.
                    box->selection->items().clear(51);
                    box->selection->choose(selected);
                }
                pane_->hide();
            }
            // Previews the row under the pointer in the list's selection only; the box's selection
            // changes on a click or enter. Off the rows the index is -1 and the last highlight
            // stays.
            bool mouseMoved(scene2d::InputEvent&, float, float y) override {
                List<T>& list = *pane_->list;
                int32_t index = list.getItemIndexAt(y);
                if (index != -1) list.setSelectedIndex(index);
                return true;
            }

        private:
            SelectBoxScrollPane* pane_;
        };

        class ExitListener : public scene2d::InputListener {
        public:
            explicit ExitListener(SelectBoxScrollPane* pane) : pane_(pane) {}
            void exit(scene2d::InputEvent&, float, float, int32_t, scene2d::Actor* toActor) override {
                // Moving between parts of the pane, such as from a row to the scroll bar, keeps
                // the preview; leaving the pane restores the box's item.
                if (!toActor || !pane_->isAscendantOf(toActor)) pane_->resetListSelection();
            }

        private:
            SelectBoxScrollPane* pane_;
        };

        class HideListener : public scene2d::InputListener {
        public:
            explicit HideListener(SelectBoxScrollPane* pane) : pane_(pane) {}
            // Runs as a stage capture listener, before the touched actor's own listeners. A touch
            // inside the pane is left alone; one outside closes it. Returning false leaves the
            // touch to its target, so a button elsewhere still gets the press that closed the
            // drop-down.
            bool touchDown(scene2d::InputEvent& event, float, float, int32_t, int32_t) override {
                scene2d::Actor* target = event.getTarget();
                if (target && pane_->isAscendantOf(target)) return false;
                pane_->resetListSelection();
                pane_->hide();
                return false;
            }
            // Works while the drop-down is open, wherever the pointer is. Enter first takes over
            // the highlighted item and then closes like escape; the event is stopped so that the
            // key is not handled again further on. Other keys pass through.
            bool keyDown(scene2d::InputEvent& event, int32_t keycode) override {
                switch (keycode) {
                    case 66:   // enter
                    case 160:  // keypad enter
                        if (SelectBox* box = pane_->selectBox) {
                            List<T>& list = *pane_->list;
                            if (!list.getSelection().isEmpty()) box->selection->choose(list.getSelected());
                        }
                        [[fallthrough]];
                    case 111:  // escape
                        pane_->hide();
                        event.stop();
                        return true;
                    default:
                        return false;
                }
            }

        private:
            SelectBoxScrollPane* pane_;
        };
    };

protected:
    Ref<SelectBoxStyle> style;
    // Created once and changed in place only. The selection was built on this array, so replacing
    // the object would leave it looking at the old one.
    Ref<utils::Array<T>> items;
    Ref<SelectBoxScrollPane> scrollPane;
    // Written by layout alone; read them through the getters, which run a pending layout.
    float prefWidth = 0, prefHeight = 0;
    Ref<scene2d::utils::ClickListener> clickListener;
    bool disabled = false;
    int32_t alignment = 8;  // left
    bool selectedPrefWidth = false;
    Ref<Selection> selection;

private:
    // Invalidates the box's layout before each change event while the width follows
    // the selected item.
    class BoxSelection : public Selection {
    public:
        BoxSelection(SelectBox* box, utils::Array<T>& items) : Selection(items), box_(box) {}
        // The layout is marked stale before listeners run, so one that asks for the preferred
        // width gets a fresh measurement. With the normal width mode the selected item has no
        // effect on the width, and nothing is invalidated.
        bool fireChangeEvent() override {
            if (box_->selectedPrefWidth) box_->invalidateHierarchy();
            return Selection::fireChangeEvent();
        }

    private:
        SelectBox* box_;
    };

    class BoxClickListener : public scene2d::utils::ClickListener {
    public:
        explicit BoxClickListener(SelectBox* box) : box_(box) {}
        // The button is checked for the first pointer only. A touch on the box while the drop-down
        // is open has already met HideListener; with the default fade the pane still has its
        // parent here, so this calls the hide that does nothing instead of opening it again.
        bool touchDown(scene2d::InputEvent&, float, float, int32_t pointer, int32_t button) override {
            if (pointer == 0 && button != 0) return false;
            if (box_->isDisabled()) return false;
            if (box_->scrollPane->hasParent()) box_->hideScrollPane();
            else box_->showScrollPane();
            return true;
        }

    private:
        SelectBox* box_;
    };

    // The old width is taken before the array changes. The array is emptied before newItems is
    // read, so newItems must not point into it.
    void replaceItems(const T* newItems, size_t count) {
        float oldPrefWidth = getPrefWidth();
        items->clear();
        items->addAll(std::span<const T>(newItems, count));
        afterItemsChanged(oldPrefWidth);
    }

    void afterItemsChanged(float oldPrefWidth) {
        // Comes first because, in the selected-width mode, the measurement below reads the
        // selection.
        selection->validate();
        scrollPane->getList()->setItems(items.get());
        // Marks the layout stale so that getPrefWidth measures the new items. Parents are bothered
        // only if the width differs: going from 126 to 126 leaves their layout alone.
        invalidate();
        if (oldPrefWidth != getPrefWidth()) invalidateHierarchy();
    }
};

// Registers SelectBoxStyle and ListStyle for skin files (the scroll pane's style is
// its widget's). Call at start-up.
void registerSelectBoxClasses();

}  // namespace ruv::ui
