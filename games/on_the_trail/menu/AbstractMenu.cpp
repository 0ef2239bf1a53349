/*
 * Builds the two direction panels and lays them out by hand. Each constructor turns its menu items
 * into buttons whose click listeners pass a direction to the action listener, and adds a finish
 * button that starts disabled and reports to the finish listener. Nothing is placed during
 * construction: the panel must first get its own size, then setComponentsPositionAndSize derives
 * every child's bounds from it. Coordinates run upwards, so the layouts begin at a high y and work
 * down.
 */
#include "games/on_the_trail/menu/AbstractMenu.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "games/on_the_trail/map/CityMap.h"

#include <algorithm>

namespace velmoria::games::on_the_trail::menu {

namespace {

// A direction button's click: the button's own handling first, then the move.
class MenuClickListener : public ruv::scene2d::utils::ClickListener {
public:
    // The listener is held by reference, so it has to outlive the button that carries this click
    // handler.
    MenuClickListener(controller::Direction d, ActionListener& l) : direction(d), listener(l) {}
    void clicked(ruv::scene2d::InputEvent& event, float x, float y) override {
        ClickListener::clicked(event, x, y);
        listener.moveTo(direction);
    }

private:
    controller::Direction direction;
    ActionListener& listener;
};

class FinishClick : public ruv::scene2d::utils::ClickListener {
public:
    explicit FinishClick(FinishListener& l) : listener(l) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { listener.finish(); }

private:
    FinishListener& listener;
};

}  // namespace

// The items are moved into menuItems, so the derived constructors loop over that member; their own
// parameter has been moved from by then.
AbstractMenu::AbstractMenu(FinishListener& f, ActionListener& a, std::vector<MenuItem> items)
    : menuItems(std::move(items)), actionListener(a), finishListener(f) {}

// Defaulted here, where the widget classes are complete; the header only forward-declares them.
AbstractMenu::~AbstractMenu() = default;

// Called from the derived constructors, where virtual dispatch reaches no further than the class
// being built: an override in a subclass of MainMenu or BonusMenu would not be used for these
// buttons.
ruv::Ref<ui::VelmoriaButton> AbstractMenu::createMenuButton(const MenuItem& item) {
    auto b = ruv::make<ui::VelmoriaButton>(ruv::String(u""), false, item.unpressed, item.pressed,
                                           ruv::Ref<ruv::g2d::TextureRegion>(), ruv::Ref<ruv::g2d::TextureRegion>());
    b->sound(false);
    // The actor's name is the direction's name followed by "_button", so a button can be found on
    // the stage by its direction.
    b->setName(ruv::String(controller::directionName(item.direction)) + BUTTON_NAME_SUFFIX);
    b->setInputListener(ruv::make<MenuClickListener>(item.direction, actionListener));
    return b;
}

// Has to run before the finish button is added to a group or positioned, because nothing else
// creates it.
void AbstractMenu::initFinishButton(const ruv::String& text) {
    auto icon = ruv::make<ruv::ui::Image>(
        loader::ApplicationInternalTextureManager::getInstance().getTexture(u"gfx/button/yes_icon.png"));
    finishButton = ruv::make<ui::GameImageVelmoriaButton>(text, icon);
    finishButton->setButtonSize(FINISH_BUTTON_WIDTH, FINISH_BUTTON_HEIGHT);
    // The button stays off until finishEnable(true) is called.
    finishButton->setDisabled();
    finishButton->setName(FINISH_BUT);
    finishButton->setInputListener(ruv::make<FinishClick>(finishListener));
}

void AbstractMenu::finishEnable(bool enabled) {
    // The base constructor leaves finishButton empty, so a call made before initFinishButton does
    // nothing.
    if (finishButton) finishButton->setEnabled(enabled);
}

MainMenu::MainMenu(FinishListener& f, ActionListener& a, std::vector<MenuItem> items,
                   const ruv::Ref<ruv::g2d::TextureRegion>& bg, const ruv::String& finishText)
    : AbstractMenu(f, a, std::move(items)), background(ruv::make<ruv::ui::Image>(bg)),
      menu(ruv::make<ruv::scene2d::Group>()) {
    // The background goes in first so that it is drawn beneath the buttons.
    addActor(background);
    initFinishButton(finishText);
    for (const MenuItem& item : menuItems) {
        buttons.push_back(createMenuButton(item));
        menu->addActor(buttons.back());
    }
    menu->addActor(finishButton);
    addActor(menu);
}

// The table of the panel, laid out by hand: buttons b x b in rows (pairs when there
// are more than four) with a pad of 7 around each cell, the finish button below, the
// whole centred in the panel.
void MainMenu::setComponentsPositionAndSize() {
    const float w = getWidth(), h = getHeight(), pad = MENU_PADDING;
    background->setBounds(0, 0, w, h);
    const bool pairs = menuItems.size() > 4;
    // In a panel 100 wide, four items give one column of buttons 50 wide. Eight items give pairs
    // of buttons 30 wide, and a table of 2 * 30 + 7 = 67.
    const float b = w * (pairs ? BUTTONS_W_RATIO_SMALL : BUTTONS_W_RATIO_BIG);
    const float tableW = pairs ? 2 * b + pad : b;
    menu->setBounds((w - tableW) / 2, 0, tableW, h);
    // Rounds up, so an odd last button still gets a row: seven buttons in pairs make four rows.
    const size_t rows = pairs ? (buttons.size() + 1) / 2 : buttons.size();
    const float content = static_cast<float>(rows) * (b + 2 * pad) + FINISH_BUTTON_HEIGHT + 2 * pad;
    // This is the upper edge of the centred content. With h = 400 and four rows of 30, the content
    // is 4 * 44 + 72 + 14 = 262 and top is 331. The first row then sits at 294 and the finish
    // button at 76, which leaves 69 free above and below the padded content.
    float top = (h + content) / 2;
    for (size_t r = 0; r < rows; ++r) {
        top -= pad + b;
        for (size_t k = 0; k < (pairs ? 2u : 1u); ++k) {
            const size_t i = pairs ? r * 2 + k : r;
            // With an odd count the last row has no second button, so the loop stops before
            // reading past the end.
            if (i >= buttons.size()) break;
            buttons[i]->setButtonBounds(static_cast<float>(k) * (b + pad), top, b, b);
        }
        top -= pad;
    }
    top -= pad + FINISH_BUTTON_HEIGHT;
    finishButton->setButtonBounds(tableW / 2 - FINISH_BUTTON_WIDTH / 2, top, FINISH_BUTTON_WIDTH, FINISH_BUTTON_HEIGHT);
}

BonusMenu::BonusMenu(FinishListener& f, ActionListener& a, std::vector<MenuItem> items,
                     const ruv::Ref<ruv::g2d::TextureRegion>& helpRegion,
                     const ruv::Ref<ruv::g2d::TextureRegion>& keyboardRegion, const ruv::String& finishText)
    : AbstractMenu(f, a, std::move(items)), help(ruv::make<ruv::ui::Image>(helpRegion)),
      keyboard(ruv::make<ruv::ui::Image>(keyboardRegion)), keyboardGroup(ruv::make<ruv::scene2d::Group>()),
      buttonsGroup(ruv::make<ruv::scene2d::Group>()) {
    keyboardGroup->addActor(keyboard);
    for (const MenuItem& item : menuItems) {
        buttons.push_back(createMenuButton(item));
        buttonsGroup->addActor(buttons.back());
    }
    keyboardGroup->addActor(buttonsGroup);
    initFinishButton(finishText);
    addActor(finishButton);
    addActor(keyboardGroup);
    addActor(help);
}

// The width comes from the last layout, so call setComponentsPositionAndSize first. It is then
// 1.545 times the panel's width.
float BonusMenu::getMenuSize() { return keyboardGroup->getWidth(); }

void BonusMenu::setComponentsPositionAndSize() {
    const float w = getWidth(), h = getHeight();
    help->setBounds(0, h - w, w, w);
    // For w = 100, l is 150 and m is 4.5. The keypad group is therefore wider than the panel, and
    // its x of 100 - 154.5 = -54.5 makes it stick out to the left.
    const float l = KEYBOARD_SIZE_RATIO * w, m = KEYBOARD_HOLDER_RATIO * l;
    const float helpH = help->getHeight();
    keyboardGroup->setBounds(w - (l + m), h - helpH - helpH / 3 - l, l + m, l);
    keyboard->setBounds(0, 0, keyboardGroup->getWidth(), keyboardGroup->getWidth());
    const float area = l - 2.5f * m;
    buttonsGroup->setBounds(l / 2 - area / 2, l / 2 - area / 2 + 2 * m, area, area);
    // Rows are filled from the top, which is row 2, down to row 0. Buttons 0 to 2 fill the top
    // row, 3 and 4 the two sides of the middle row, and 5 to 7 the bottom row. The items must come
    // in that order and number at most eight, since a ninth would land in row -1.
    int32_t c = 0, r = ROW_CNT - 1;
    for (const auto& b : buttons) {
        b->setButtonBounds(area * 0.28f * static_cast<float>(c) + 2 * m * static_cast<float>(c),
                           area * 0.35f * static_cast<float>(r), area * 0.28f, area * 0.35f);
        ++c;
        if (r == 1 && c == 1) ++c;  // the keypad's empty centre
        if (c > 2) {
            c = 0;
            --r;
        }
    }
    // The finish button sits 14 left of centre. A button 72 high gets y = 36 + 6 - 7 = 35.
    finishButton->setButtonPosition(w / 2 - finishButton->getWidth() / 2 - 14,
                                    finishButton->getHeight() / 2 + FINIS_BOTTOM_PADDING - MENU_PADDING);
}

}  // namespace velmoria::games::on_the_trail::menu
