#pragma once
// A table with a title bar that drags it around, optional resizing by its edges, an
// optional modal mode that takes all input on the stage and an optional background
// drawn over the whole stage behind it.

#include "engine/g2d/BitmapFont.h"
#include "engine/graphics/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"

#include <cstdint>

namespace ruv::ui {

class Skin;

class Window : public Table {
public:
    using Drawable = scene2d::utils::Drawable;

    class WindowStyle : public Object {
    public:
        Ref<Drawable> background;
        Ref<g2d::BitmapFont> titleFont;
        graphics::Color titleFontColor{1, 1, 1, 1};
        Ref<Drawable> stageBackground;

        WindowStyle() = default;
        WindowStyle(const Ref<g2d::BitmapFont>& titleFont, const graphics::Color& titleFontColor,
                    const Ref<Drawable>& background)
            : background(background), titleFont(titleFont), titleFontColor(titleFontColor) {}
        WindowStyle(const WindowStyle& style) = default;
    };

    // The "move" value of edge, next to the alignment bits.
    static constexpr int32_t MOVE = 32;

    Window(const String& title, const Ref<Skin>& skin);
    Window(const String& title, const Ref<Skin>& skin, const String& styleName);
    Window(const String& title, const Ref<WindowStyle>& style);

    virtual Ref<Label> newLabel(const String& text, const Ref<Label::LabelStyle>& style);
    virtual void setStyle(const Ref<WindowStyle>& style);
    virtual WindowStyle* getStyle() const { return style.get(); }
    virtual void keepWithinStage();
    virtual void drawStageBackground(g2d::Batch& batch, float parentAlpha, float x, float y, float width,
                                     float height);
    virtual bool isMovable() const { return movable; }
    virtual void setMovable(bool isMovable) { movable = isMovable; }
    virtual bool isModal() const { return modal; }
    virtual void setModal(bool isModal) { modal = isModal; }
    virtual void setKeepWithinStage(bool keepWithinStage) { keepWithinStageEnabled = keepWithinStage; }
    virtual bool isResizable() const { return resizable; }
    virtual void setResizable(bool isResizable) { resizable = isResizable; }
    virtual void setResizeBorder(int32_t resizeBorder) { this->resizeBorder = resizeBorder; }
    virtual bool isDragging() const { return dragging; }
    virtual Table* getTitleTable() const { return titleTable.get(); }
    virtual Label* getTitleLabel() const { return titleLabel.get(); }

    void draw(g2d::Batch& batch, float parentAlpha) override;
    void drawBackground(g2d::Batch& batch, float parentAlpha, float x, float y) override;
    scene2d::Actor* hit(float x, float y, bool touchable) override;
    float getPrefWidth() override;

    // What a touch at (x, y) would drag: sets edge (0, MOVE or edge bits).
    void updateEdge(float x, float y);

protected:
    static inline math::Vector2 tmpPosition, tmpSize;

    Ref<WindowStyle> style;
    bool movable = true;
    bool modal = false;
    bool resizable = false;
    int32_t resizeBorder = 8;
    bool keepWithinStageEnabled = true;
    Ref<Label> titleLabel;
    Ref<Table> titleTable;
    bool drawTitleTable = false;
    int32_t edge = 0;
    bool dragging = false;

private:
    class TitleTable;
    class MoveListener;
};

// Lets skin files name Window.WindowStyle.
void registerWindowClasses();

}  // namespace ruv::ui
