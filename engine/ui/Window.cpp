#include "engine/ui/Window.h"

#include "engine/g2d/Batch.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/Touchable.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/Skin.h"
#include "engine/ui/WidgetClasses.h"
#include "engine/utils/Align.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Define.h"

#include <algorithm>

namespace ruv::ui {

using scene2d::Actor;
using scene2d::InputEvent;
using scene2d::InputListener;
using scene2d::Stage;
using ruv::utils::Align;

// The title bar draws only from the window's background step, before the clip.
class Window::TitleTable : public Table {
public:
    explicit TitleTable(Window* window) : window(window) {}
    void draw(g2d::Batch& batch, float parentAlpha) override {
        if (window->drawTitleTable) Table::draw(batch, parentAlpha);
    }
    Window* window;
};

// Moves and resizes the window; a modal window consumes whatever reaches it.
class Window::MoveListener : public InputListener {
public:
    explicit MoveListener(Window* window) : window(window) {}

    bool touchDown(InputEvent&, float x, float y, int32_t, int32_t button) override {
        if (button == 0) {
            window->updateEdge(x, y);
            window->dragging = window->edge != 0;
            startX = x;
            startY = y;
            lastX = x - window->getWidth();
            lastY = y - window->getHeight();
        }
        return window->edge != 0 || window->modal;
    }

    void touchUp(InputEvent&, float, float, int32_t, int32_t) override { window->dragging = false; }

    void touchDragged(InputEvent&, float x, float y, int32_t) override {
        Window& w = *window;
        if (!w.dragging) return;
        float width = w.getWidth(), height = w.getHeight();
        float windowX = w.getX(), windowY = w.getY();
        float minWidth = w.getMinWidth(), minHeight = w.getMinHeight();
        Stage* stage = w.getStage();
        bool clampPosition =
            w.keepWithinStageEnabled && stage && w.getParent() == stage->getRoot();
        const int32_t edge = w.edge;

        if ((edge & MOVE) != 0) {
            windowX += x - startX;
            windowY += y - startY;
        }
        // Dragging the low edge of an axis moves it and shrinks; the high edge grows.
        auto dragLow = [&](float amount, float& size, float& position, float minSize) {
            if (size - amount < minSize) amount = -(minSize - size);
            if (clampPosition && position + amount < 0) amount = -position;
            size -= amount;
            position += amount;
        };
        auto dragHigh = [&](float amount, float& size, float position, float minSize, float limit) {
            if (size + amount < minSize) amount = minSize - size;
            if (clampPosition && position + size + amount > limit) amount = limit - position - size;
            size += amount;
        };
        if ((edge & Align::left) != 0) dragLow(x - startX, width, windowX, minWidth);
        if ((edge & Align::bottom) != 0) dragLow(y - startY, height, windowY, minHeight);
        if ((edge & Align::right) != 0)
            dragHigh(x - lastX - width, width, windowX, minWidth, clampPosition ? stage->getWidth() : 0);
        if ((edge & Align::top) != 0)
            dragHigh(y - lastY - height, height, windowY, minHeight, clampPosition ? stage->getHeight() : 0);
        w.setBounds(static_cast<float>(num::round(windowX)), static_cast<float>(num::round(windowY)),
                    static_cast<float>(num::round(width)), static_cast<float>(num::round(height)));
    }

    bool mouseMoved(InputEvent&, float x, float y) override {
        window->updateEdge(x, y);
        return window->modal;
    }
    bool scrolled(InputEvent&, float, float, float, float) override { return window->modal; }
    bool keyDown(InputEvent&, int32_t) override { return window->modal; }
    bool keyUp(InputEvent&, int32_t) override { return window->modal; }
    bool keyTyped(InputEvent&, char16_t) override { return window->modal; }

private:
    Window* window;
    float startX = 0, startY = 0, lastX = 0, lastY = 0;
};

namespace {
// Brings the window to the front on every touch-down on it or inside it.
class ToFrontListener : public InputListener {
public:
    explicit ToFrontListener(Window* window) : window(window) {}
    bool touchDown(InputEvent&, float, float, int32_t, int32_t) override {
        window->toFront();
        return false;
    }
    Window* window;
};
}  // namespace

Window::Window(const String& title, const Ref<Skin>& skin) : Window(title, skin, String(u"default")) {}

Window::Window(const String& title, const Ref<Skin>& skin, const String& styleName)
    : Window(title, skin->get<WindowStyle>(styleName)) {
    setSkin(skin);
}

Window::Window(const String& title, const Ref<WindowStyle>& style) {
    if (title.isNull()) throw ArgumentError(String(u"title cannot be null."));
    if (!style) throw ArgumentError(String(u"style cannot be null."));
    setTouchable(scene2d::Touchable::enabled);
    setClip(true);

    titleLabel = newLabel(title, make<Label::LabelStyle>(style->titleFont, style->titleFontColor));
    titleLabel->setEllipsis(true);

    titleTable = make<TitleTable>(this);
    titleTable->add(titleLabel).expandX().fillX().minWidth(0);
    addActor(titleTable);

    setStyle(style);
    setWidth(150);
    setHeight(150);

    addCaptureListener(make<ToFrontListener>(this));
    addListener(make<MoveListener>(this));
}

Ref<Label> Window::newLabel(const String& text, const Ref<Label::LabelStyle>& style) {
    return make<Label>(text, style);
}

void Window::setStyle(const Ref<WindowStyle>& style) {
    if (!style) throw ArgumentError(String(u"style cannot be null."));
    this->style = style;
    setBackground(style->background);
    titleLabel->setStyle(make<Label::LabelStyle>(style->titleFont, style->titleFontColor));
    invalidateHierarchy();
}

void Window::keepWithinStage() {
    if (!keepWithinStageEnabled) return;
    Stage* stage = getStage();
    if (!stage) return;
    graphics::Camera* camera = stage->getCamera();
    if (auto* orthographic = dynamic_cast<graphics::OrthographicCamera*>(camera)) {
        const float halfWidth = stage->getWidth() / 2 / orthographic->zoom;
        const float halfHeight = stage->getHeight() / 2 / orthographic->zoom;
        const float cameraX = camera->position.x, cameraY = camera->position.y;
        if (getX(Align::right) - cameraX > halfWidth)
            setPosition(cameraX + halfWidth, getY(Align::right), Align::right);
        if (getX(Align::left) - cameraX < -halfWidth)
            setPosition(cameraX - halfWidth, getY(Align::left), Align::left);
        if (getY(Align::top) - cameraY > halfHeight)
            setPosition(getX(Align::top), cameraY + halfHeight, Align::top);
        if (getY(Align::bottom) - cameraY < -halfHeight)
            setPosition(getX(Align::bottom), cameraY - halfHeight, Align::bottom);
    } else if (getParent() == stage->getRoot()) {
        const float parentWidth = stage->getWidth(), parentHeight = stage->getHeight();
        if (getX() < 0) setX(0);
        if (getRight() > parentWidth) setX(parentWidth - getWidth());
        if (getY() < 0) setY(0);
        if (getTop() > parentHeight) setY(parentHeight - getHeight());
    }
}

void Window::draw(g2d::Batch& batch, float parentAlpha) {
    if (Stage* stage = getStage()) {
        if (!stage->getKeyboardFocus()) stage->setKeyboardFocus(this);
        keepWithinStage();
        if (style->stageBackground) {
            stageToLocalCoordinates(tmpPosition.set(0, 0));
            stageToLocalCoordinates(tmpSize.set(stage->getWidth(), stage->getHeight()));
            drawStageBackground(batch, parentAlpha, getX() + tmpPosition.x, getY() + tmpPosition.y,
                                getX() + tmpSize.x, getY() + tmpSize.y);
        }
    }
    Table::draw(batch, parentAlpha);
}

void Window::drawStageBackground(g2d::Batch& batch, float parentAlpha, float x, float y, float width,
                                 float height) {
    const graphics::Color& color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    style->stageBackground->draw(batch, x, y, width, height);
}

void Window::drawBackground(g2d::Batch& batch, float parentAlpha, float x, float y) {
    Table::drawBackground(batch, parentAlpha, x, y);
    // The title bar is drawn here, before the table clips its children away from it.
    titleTable->getColor().a = getColor().a;
    const float padTop = getPadTop(), padLeft = getPadLeft();
    titleTable->setSize(getWidth() - padLeft - getPadRight(), padTop);
    // x, y are the window's own position when it does not transform: shift the bar
    // for this draw only, so hits keep seeing it in window coordinates.
    titleTable->setPosition(x + padLeft, y + getHeight() - padTop);
    drawTitleTable = true;
    titleTable->draw(batch, parentAlpha);
    drawTitleTable = false;
    titleTable->setPosition(padLeft, getHeight() - padTop);
}

Actor* Window::hit(float x, float y, bool touchable) {
    if (!isVisible()) return nullptr;
    Actor* hitActor = Table::hit(x, y, touchable);
    if (!hitActor && modal && (!touchable || getTouchable() == scene2d::Touchable::enabled)) return this;
    const float height = getHeight();
    if (!hitActor || hitActor == this) return hitActor;
    if (y <= height && y >= height - getPadTop() && x >= 0 && x <= getWidth()) {
        // The child of the window that holds the hit: cells give way to the title bar.
        Actor* current = hitActor;
        while (current->getParent() != this) current = current->getParent();
        if (getCell(current)) return this;
    }
    return hitActor;
}

float Window::getPrefWidth() {
    return std::max(Table::getPrefWidth(), titleTable->getPrefWidth() + getPadLeft() + getPadRight());
}

void Window::updateEdge(float x, float y) {
    float border = static_cast<float>(resizeBorder) / 2.0f;
    const float width = getWidth(), height = getHeight();
    const float padTop = getPadTop(), padLeft = getPadLeft(), padBottom = getPadBottom(),
                padRight = getPadRight();
    const float left = padLeft, right = width - padRight, bottom = padBottom;
    edge = 0;
    if (resizable && x >= left - border && x <= right + border && y >= bottom - border) {
        if (x < left + border) edge |= Align::left;
        if (x > right - border) edge |= Align::right;
        if (y < bottom + border) edge |= Align::bottom;
        if (edge != 0) border += 25;
        if (x < left + border) edge |= Align::left;
        if (x > right - border) edge |= Align::right;
        if (y < bottom + border) edge |= Align::bottom;
    }
    if (movable && edge == 0 && y <= height && y >= height - padTop && x >= left && x <= right) edge = MOVE;
}

void registerWindowClasses() {
    detail::registerActorBases();
    using Style = Window::WindowStyle;
    utils::reflect::define<Style>(u"ruv.ui.Window$WindowStyle")
        .ctor()
        .field(u"background", &Style::background)
        .field(u"titleFont", &Style::titleFont)
        .field(u"titleFontColor", &Style::titleFontColor)
        .field(u"stageBackground", &Style::stageBackground);
    detail::defineStyledWidget<Window, Table>(u"ruv.ui.Window");
    utils::reflect::define<Dialog>(u"ruv.ui.Dialog").base<Window>();
}

}  // namespace ruv::ui
