/*
 * Keeps an array of items, a selection over that array and the row metrics of the last layout, and
 * draws one row per item from the top down. Input listeners turn keys and touches into selection
 * changes and record the pressed and hovered rows, which draw() reads to pick a drawable. layout()
 * places nothing; it computes the row height and preferred size, and the preferred-size getters
 * validate first so that it has run. Row drawing and getItemIndexAt() share the same geometry, so
 * a change to row placement has to be made in both. Replacing items resets the row indices before
 * they can point past the new contents.
 */
#pragma once
// A column of items, one line of text each, selected by touch or keys. Items are shown
// by their text form (toString(item), which subclasses override); a long text is cut
// and ended with "...". Inside a scroll pane only the visible rows are drawn.

#include <cstdint>

#include "engine/g2d/Batch.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/GlyphLayout.h"
#include "engine/graphics/Color.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/Cullable.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ArraySelection.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/scene2d/utils/UIUtils.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Widget.h"
#include "engine/utils/Array.h"
#include "engine/utils/Pools.h"
#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/lang/Traits.h"

namespace ruv::ui {

// List.ListStyle. At namespace level because List is a template and every list shares
// one style type (skins look it up by type); reachable as List<T>::ListStyle.
class ListStyle : public Object {
public:
    Ref<g2d::BitmapFont> font;
    graphics::Color fontColorSelected{1, 1, 1, 1};
    graphics::Color fontColorUnselected{1, 1, 1, 1};
    // Required: its edge sizes also inset every row.
    Ref<scene2d::utils::Drawable> selection;
    // Optional. For a row, down on the pressed row comes before selection, and selection before
    // over; a row that matches none shows just its text.
    Ref<scene2d::utils::Drawable> down, over, background;

    ListStyle() = default;
    ListStyle(Ref<g2d::BitmapFont> font, const graphics::Color& fontColorSelected,
              const graphics::Color& fontColorUnselected, Ref<scene2d::utils::Drawable> selection)
        : font(std::move(font)), selection(std::move(selection)) {
        this->fontColorSelected.set(fontColorSelected);
        this->fontColorUnselected.set(fontColorUnselected);
    }
    ListStyle(const ListStyle& style)
        : Object(), font(style.font), selection(style.selection), down(style.down), over(style.over),
          background(style.background) {
        fontColorSelected.set(style.fontColorSelected);
        fontColorUnselected.set(style.fontColorUnselected);
    }
};

namespace detail {
// Layout and drawing read the font and the selection (whose edges inset every row):
// ArgumentError "Missing ListStyle font." / "Missing ListStyle selection.".
inline void requireListStyleParts(const ListStyle& style) {
    // Runs when a style is set, which lets layout() and draw() use both parts without checking.
    // Emptying a field later through getStyle() is not caught here.
    if (!style.font) throw ArgumentError(u"Missing ListStyle font.");
    if (!style.selection) throw ArgumentError(u"Missing ListStyle selection.");
}

// The non-generic halves of the list: measuring and the row geometry.
struct ListMetrics {
    // Font cap height minus twice the descent plus the selection's top and bottom.
    static float itemHeight(const ListStyle& style) {
        // The descent is normally negative, so subtracting it adds room: cap height 10, descent -3
        // and selection edges of 2 and 2 give a row of 20.
        return style.font->getCapHeight() - style.font->getDescent() * 2 + style.selection->getTopHeight() +
               style.selection->getBottomHeight();
    }
    // The widest of count texts (textAt(i)), measured with one pooled layout.
    template <class F>
    static float widest(g2d::BitmapFont& font, int32_t count, F&& textAt) {
        Ref<g2d::GlyphLayout> layout = utils::Pools::obtain<g2d::GlyphLayout>();
        float width = 0;
        // textAt can run a subclass's toString and throw, so the pooled layout is given back on
        // that path too before the error goes on.
        try {
            for (int32_t i = 0; i < count; i++) {
                layout->setText(font, textAt(i));
                width = std::max(width, layout->width);
            }
        } catch (...) {
            utils::Pools::free(layout);
            throw;
        }
        utils::Pools::free(layout);
        return width;
    }
};
}  // namespace detail

// T() stands for "no item" in the getters, so T needs a default value that callers can tell from a
// real item.
template <class T>
class List : public Widget, public scene2d::Cullable {
public:
    using ListStyle = ui::ListStyle;
    using Drawable = scene2d::utils::Drawable;
    using Selection = scene2d::utils::ArraySelection<T>;
    using scene2d::Actor::toString;

    explicit List(const Ref<Skin>& skin) : List(skin->get<ListStyle>(String(u"default"))) {}
    List(const Ref<Skin>& skin, const String& styleName) : List(skin->get<ListStyle>(styleName)) {}
    explicit List(const Ref<ListStyle>& style) {
        items = make<utils::Array<T>>();
        // The selection is built on this very array, so the list refills the array in place and
        // does not swap it for another.
        selection = make<Selection>(*items);
        selection->setActor(this);
        selection->setRequired(true);
        // The style must be set before the size is taken: getPrefWidth() runs layout(), which
        // reads the font and the selection drawable.
        setStyle(style);
        setSize(getPrefWidth(), getPrefHeight());
        keyListener = make<KeyListener>(this);
        addListener(keyListener);
        addListener(make<TouchListener>(this));
    }

    // ArgumentError "style cannot be null." for none.
    virtual void setStyle(const Ref<ListStyle>& style) {
        if (!style) throw ArgumentError(u"style cannot be null.");
        // Checked before the assignment, so a rejected style leaves the previous one in use.
        detail::requireListStyleParts(*style);
        this->style = style;
        invalidateHierarchy();
    }
    virtual ListStyle* getStyle() const { return style.get(); }

    void draw(g2d::Batch& batch, float parentAlpha) override {
        // Brings itemHeight up to date; the rows below are stepped by it.
        validate();
        drawBackground(batch, parentAlpha);

        g2d::BitmapFont& font = *style->font;
        Drawable& selectionDrawable = *style->selection;
        const graphics::Color& fontColorSelected = style->fontColorSelected;
        const graphics::Color& fontColorUnselected = style->fontColorUnselected;

        const graphics::Color& color = getColor();
        batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);

        float x = getX(), y = getY(), width = getWidth(), height = getHeight();
        // itemY is the top edge of the current row in the list's own coordinates, starting at the
        // top and going down. The list's y is added just when drawing, which lets itemY be
        // compared with the culling area directly.
        float itemY = height;

        if (const Ref<Drawable>& background = style->background) {
            float leftWidth = background->getLeftWidth();
            x += leftWidth;
            itemY -= background->getTopHeight();
            width -= leftWidth + background->getRightWidth();
        }

        float textOffsetX = selectionDrawable.getLeftWidth();
        float textWidth = width - textOffsetX - selectionDrawable.getRightWidth();
        // Distance from the row's top to the top of the text. With a top edge of 2 and descent -3
        // it is 5, so in a row of 20 with cap height 10 and a bottom edge of 2 there are 5 above
        // and 5 below.
        float textOffsetY = selectionDrawable.getTopHeight() - font.getDescent();

        // The font keeps its colour between draw calls, so the unselected colour is the resting
        // state of the loop, and a selected row puts it back once drawn.
        font.setColor(fontColorUnselected.r, fontColorUnselected.g, fontColorUnselected.b,
                      fontColorUnselected.a * parentAlpha);
        const math::Rectangle* cull = cullingArea.get();
        for (int32_t i = 0; i < items->size; i++) {
            // Draws rows that touch the area, edges included. With rows of 20 and an area from 40
            // to 100, the row from 180 to 200 is skipped, the one from 20 to 40 is drawn, and the
            // one from 0 to 20 ends the loop.
            if (cull == nullptr ||
                (itemY - itemHeight <= cull->y + cull->height && itemY >= cull->y)) {
                T item = items->get(i);
                bool selected = selection->contains(item);
                Ref<Drawable> drawable;
                // A pressed row with a down drawable skips the selected branch, so it keeps the
                // unselected font colour even when it is selected.
                if (pressedIndex == i && style->down) {
                    drawable = style->down;
                } else if (selected) {
                    drawable = style->selection;
                    font.setColor(fontColorSelected.r, fontColorSelected.g, fontColorSelected.b,
                                  fontColorSelected.a * parentAlpha);
                } else if (overIndex == i && style->over) {
                    drawable = style->over;
                }
                drawSelection(batch, drawable.get(), x, y + itemY - itemHeight, width, itemHeight);
                drawItem(batch, font, i, item, x + textOffsetX, y + itemY - textOffsetY, textWidth);
                if (selected) {
                    font.setColor(fontColorUnselected.r, fontColorUnselected.g, fontColorUnselected.b,
                                  fontColorUnselected.a * parentAlpha);
                }
            } else if (itemY < cull->y) {
                // Rows only go further down from here, so none of the remaining ones can reach the
                // area.
                break;
            }
            // Also runs for rows skipped above the area; otherwise later rows would be drawn too
            // high.
            itemY -= itemHeight;
        }
    }

    void layout() override {
        g2d::BitmapFont& font = *style->font;
        Drawable& selectionDrawable = *style->selection;

        itemHeight = detail::ListMetrics::itemHeight(*style);

        // Converts and measures every item's text, so the cost of a layout grows with the number
        // of items, including those scrolled out of view.
        prefWidth = detail::ListMetrics::widest(font, items->size, [&](int32_t i) { return toString(items->get(i)); });
        prefWidth += selectionDrawable.getLeftWidth() + selectionDrawable.getRightWidth();
        prefHeight = static_cast<float>(items->size) * itemHeight;

        if (const Ref<Drawable>& background = style->background) {
            // The background's edges are added around the rows, and its minimum size is a lower
            // bound: rows 50 wide with edges of 5 and 5 give 60, or 80 if the minimum width is 80.
            prefWidth = std::max(prefWidth + background->getLeftWidth() + background->getRightWidth(),
                                 background->getMinWidth());
            prefHeight = std::max(prefHeight + background->getTopHeight() + background->getBottomHeight(),
                                  background->getMinHeight());
        }
    }

    virtual void drawSelection(g2d::Batch& batch, Drawable* drawable, float x, float y, float width, float height) {
        // Called for each drawn row, with no drawable for a plain one, so an override has to
        // accept null.
        if (drawable) drawable->draw(batch, x, y, width, height);
    }

    virtual void drawBackground(g2d::Batch& batch, float parentAlpha) {
        if (const Ref<Drawable>& background = style->background) {
            const graphics::Color& color = getColor();
            batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
            background->draw(batch, getX(), getY(), getWidth(), getHeight());
        }
    }

    virtual Ref<g2d::GlyphLayout> drawItem(g2d::Batch& batch, g2d::BitmapFont& font, int32_t, const T& item, float x,
                                           float y, float width) {
        // The font already has the row's colour, and x, y and width already leave out the
        // selection's edges. Text wider than width is cut here, without wrapping.
        String text = toString(item);
        return font.draw(batch, text, x, y, 0, text.length(), width, alignment, false, String(u"..."));
    }

    virtual Selection& getSelection() { return *selection; }
    // Replaces the selection object and touches nothing else.
    virtual void setSelection(const Ref<Selection>& selection) { this->selection = selection; }

    // The first selected item, or T's null.
    virtual T getSelected() { return selection->first(); }

    virtual void setSelected(const T& item) {
        // An item that is not in the list does not become selected. With A, B, C and a required
        // selection, asking for D selects A; if the selection is not required, or the list is
        // empty, it is cleared.
        if (items->contains(item, false)) selection->set(item);
        else if (selection->getRequired() && items->size > 0) selection->set(items->first());
        else selection->clear();
    }

    virtual int32_t getSelectedIndex() {
        if (selection->isEmpty()) return -1;
        // The selection holds items, not positions, so duplicates report the first match: with A,
        // B, A, selecting index 2 gives 0 here.
        return items->indexOf(selection->first(), false);
    }

    // ArgumentError "index must be >= -1 and < <count>: <index>" outside -1 to count - 1.
    virtual void setSelectedIndex(int32_t index) {
        if (index < -1 || index >= items->size) {
            throw ArgumentError(String(u"index must be >= -1 and < ") + num::toString(items->size) + u": " +
                                num::toString(index));
        }
        if (index == -1) selection->clear();
        else selection->set(items->get(index));
    }

    virtual T getOverItem() { return overIndex == -1 ? T() : items->get(overIndex); }
    virtual T getPressedItem() { return pressedIndex == -1 ? T() : items->get(pressedIndex); }

    virtual T getItemAt(float y) {
        int32_t index = getItemIndexAt(y);
        return index == -1 ? T() : items->get(index);
    }

    // The row at a y in the list's own coordinates, -1 outside the rows.
    virtual int32_t getItemIndexAt(float y) {
        float height = getHeight();
        if (const Ref<Drawable>& background = style->background) {
            // Taking both edges off the height and the bottom edge off y leaves height - y as the
            // distance from the top of the first row. With height 100, edges of 5 and 5, and rows
            // of 20, y = 75 gives 90 - 70 = 20, which is row 1.
            height -= background->getTopHeight() + background->getBottomHeight();
            y -= background->getBottomHeight();
        }
        // Truncation toward zero: up to one row above the top still gives row 0.
        int32_t index = num::f2i((height - y) / itemHeight);
        // A point below the last row gives an index past the end, which happens when the list is
        // taller than its rows.
        if (index < 0 || index >= items->size) return -1;
        return index;
    }

    virtual void setItems(std::initializer_list<T> newItems) { replaceItems(newItems.begin(), newItems.size()); }
    virtual void setItems(std::span<const T> newItems) { replaceItems(newItems.data(), newItems.size()); }
    // ArgumentError "newItems cannot be null." for none.
    virtual void setItems(const utils::Array<T>* newItems) {
        if (!newItems) throw ArgumentError(u"newItems cannot be null.");
        // Copying would clear the source first, so the list's own array is only refreshed. Passing
        // it is therefore the way to announce edits made through getItems(); the sizes read here
        // serve as the old ones in the comparison.
        if (newItems == items.get()) {
            afterItemsChanged(getPrefWidth(), getPrefHeight());
            return;
        }
        replaceItems(newItems->items.data(), static_cast<size_t>(newItems->size));
    }
    void setItems(const utils::Array<T>& newItems) { setItems(&newItems); }
    void setItems(const Ref<utils::Array<T>>& newItems) { setItems(newItems.get()); }

    virtual void clearItems() {
        if (items->size == 0) return;
        items->clear();
        // Both indices must go with the items, since getOverItem() and getPressedItem() use them
        // without a range check.
        overIndex = -1;
        pressedIndex = -1;
        selection->clear();
        invalidateHierarchy();
    }

    // The list's own array; changes made through it do not invalidate the list.
    virtual utils::Array<T>& getItems() { return *items; }
    // The value of the last layout; unlike the preferred sizes, reading it does not bring the
    // layout up to date.
    virtual float getItemHeight() { return itemHeight; }

    // The text shown for an item; layout, drawing and type-to-select go through it.
    virtual String toString(const T& item) { return valueToString(item); }

    // Keeps a copy: the enclosing scroll pane gives its window on every move.
    void setCullingArea(const math::Rectangle* area) override { cullingArea.set(area); }
    virtual const math::Rectangle* getCullingArea() const { return cullingArea.get(); }
    virtual void setAlignment(int32_t alignment) { this->alignment = alignment; }
    virtual int32_t getAlignment() const { return alignment; }
    virtual void setTypeToSelect(bool typeToSelect) { this->typeToSelect = typeToSelect; }
    virtual const Ref<scene2d::InputListener>& getKeyListener() const { return keyListener; }

    float getPrefWidth() override {
        validate();
        return prefWidth;
    }
    float getPrefHeight() override {
        validate();
        return prefHeight;
    }

protected:
    Ref<ListStyle> style;
    Ref<utils::Array<T>> items;
    Ref<Selection> selection;
    scene2d::CullingArea cullingArea;
    float prefWidth = 0, prefHeight = 0;
    float itemHeight = 0;
    int32_t alignment = 8;  // left
    // Row numbers into items, with -1 for none; code that changes the items has to reset them.
    int32_t pressedIndex = -1, overIndex = -1;
    Ref<scene2d::InputListener> keyListener;
    bool typeToSelect = false;

private:
    void replaceItems(const T* newItems, size_t count) {
        // A null pointer with a count of 0 is accepted and simply empties the list.
        if (!newItems && count > 0) throw ArgumentError(u"newItems cannot be null.");
        // Read before the items change, because these getters may run a layout, which would
        // otherwise measure the new contents.
        float oldPrefWidth = getPrefWidth(), oldPrefHeight = getPrefHeight();
        items->clear();
        items->addAll(std::span<const T>(newItems, count));
        afterItemsChanged(oldPrefWidth, oldPrefHeight);
    }

    void afterItemsChanged(float oldPrefWidth, float oldPrefHeight) {
        overIndex = -1;
        pressedIndex = -1;
        // Needs the new contents in place, as the selection works on the same array.
        selection->validate();
        invalidate();
        // The getters lay the list out again with the new items. Parents are invalidated only if a
        // preferred size differs, so swapping three texts for three others with the same widest
        // width leaves them alone.
        if (oldPrefWidth != getPrefWidth() || oldPrefHeight != getPrefHeight()) invalidateHierarchy();
    }

    class KeyListener : public scene2d::InputListener {
    public:
        // A plain pointer, because the list holds this listener by Ref; a Ref back would form a
        // cycle that keeps both alive.
        explicit KeyListener(List* list) : list_(list) {}

        bool keyDown(scene2d::InputEvent&, int32_t keycode) override {
            utils::Array<T>& items = *list_->items;
            if (items.size == 0) return false;
            int32_t index;
            switch (keycode) {
                case 3:  // home
                    index = 0;
                    break;
                case 123:  // end
                    index = items.size - 1;
                    break;
                case 20:  // down
                    // A selected item that is not found gives -1, so down starts at row 0; from
                    // the last row it wraps to the first.
                    index = items.indexOf(list_->getSelected(), false) + 1;
                    if (index >= items.size) index = 0;
                    break;
                case 19:  // up
                    index = items.indexOf(list_->getSelected(), false) - 1;
                    // Covers both the first row, which gives -1, and no selected row, which gives
                    // -2: either way up goes to the last row.
                    if (index < 0) index = items.size - 1;
                    break;
                case 111:  // escape
                    if (scene2d::Stage* stage = list_->getStage()) stage->setKeyboardFocus(nullptr);
                    return true;
                case 29:  // A
                    // Selecting everything needs Ctrl and a multiple selection; otherwise the key
                    // is reported as not handled.
                    if (scene2d::utils::UIUtils::ctrl() && list_->selection->getMultiple()) {
                        list_->selection->clear();
                        list_->selection->addAll(items);
                        return true;
                    }
                    return false;
                default:
                    return false;
            }
            list_->setSelectedIndex(index);
            return true;
        }

        bool keyTyped(scene2d::InputEvent&, char16_t character) override {
            if (!list_->typeToSelect) return false;
            // The fake clock of tests drives this too: every compared time is nanoTime.
            int64_t time = utils::TimeUtils::nanosToMillis(utils::TimeUtils::nanoTime());
            // A pause of more than 300 ms starts a new prefix. "b" at 1000 and "a" at 1300 search
            // for "ba", but "a" at 1301 searches for "a" alone.
            if (time > typeTimeout) prefix.clear();
            typeTimeout = time + 300;
            prefix += String(character).toLowerCase().view();
            String wanted(prefix);
            utils::Array<T>& items = *list_->items;
            for (int32_t i = 0; i < items.size; i++) {
                // Both sides are in lower case, so case does not matter. The search starts at row
                // 0, not at the selected row, and with no match the selection stays while the
                // prefix keeps growing.
                if (list_->toString(items.get(i)).toLowerCase().startsWith(wanted)) {
                    list_->setSelectedIndex(i);
                    break;
                }
            }
            return false;
        }

    private:
        List* list_;
        std::u16string prefix;
        int64_t typeTimeout = 0;
    };

    class TouchListener : public scene2d::InputListener {
    public:
        explicit TouchListener(List* list) : list_(list) {}

        bool touchDown(scene2d::InputEvent&, float, float y, int32_t pointer, int32_t button) override {
            // Other fingers and buttons are taken as handled but change nothing, and touchUp()
            // ignores them in the same way.
            if (pointer != 0 || button != 0) return true;
            if (list_->selection->isDisabled()) return true;
            // Focus is taken before the checks for an empty list and a missed row, so a touch
            // there still directs keys to this list.
            if (scene2d::Stage* stage = list_->getStage()) stage->setKeyboardFocus(list_);
            if (list_->items->size == 0) return true;
            int32_t index = list_->getItemIndexAt(y);
            if (index == -1) return true;
            list_->selection->choose(list_->items->get(index));
            list_->pressedIndex = index;
            return true;
        }

        void touchUp(scene2d::InputEvent&, float, float, int32_t pointer, int32_t button) override {
            if (pointer != 0 || button != 0) return;
            list_->pressedIndex = -1;
        }

        void touchDragged(scene2d::InputEvent&, float, float y, int32_t) override {
            // Dragging moves just the hovered row; the pressed row stays where the touch began and
            // the selection does not follow.
            list_->overIndex = list_->getItemIndexAt(y);
        }

        bool mouseMoved(scene2d::InputEvent&, float, float y) override {
            list_->overIndex = list_->getItemIndexAt(y);
            return false;
        }

        void exit(scene2d::InputEvent&, float, float, int32_t pointer, scene2d::Actor*) override {
            // Pointer 0 is the touch that set pressedIndex; pointer -1 is the mouse moving without
            // a button, so it ends the hover instead.
            if (pointer == 0) list_->pressedIndex = -1;
            if (pointer == -1) list_->overIndex = -1;
        }

    private:
        List* list_;
    };
};

// Registers ListStyle for skin files (ruv.ui.List$ListStyle). Call at start-up.
void registerListClasses();

}  // namespace ruv::ui
