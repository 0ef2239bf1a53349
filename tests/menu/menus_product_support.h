#pragma once
// The menus as a child meets them: the whole product (the launcher's flags, the
// generated bundle and pack, real storage) at a screen's real size, driven by touches on
// the view. The fixture finds the menus of the application's stage, starts the product
// with a number of profiles already on its home and tells where a row of a menu lies on
// the view.
#include "tests/play/play_support.h"

#include "app/menu/menu/MenuController.h"
#include "app/menu/menu/main/BottomBar.h"
#include "app/menu/menu/main/MainMenu.h"
#include "app/menu/menu/user/UserMenu.h"
#include "app/model/db/UserDAO.h"
#include "engine/ui/Container.h"
#include "engine/ui/ScrollPane.h"

#include <array>
#include <string>
#include <vector>

namespace velmoria::menu_test {

using ruv::make;
using ruv::Ref;
using ruv::String;
namespace events = platform::app::events;

// The shapes of screens the product's aspect rules handle: a tablet's 4:3 at its real
// size, a smaller 4:3, a wide 16:9 and a tall phone's.
struct ScreenShape {
    const char* name;
    int32_t width, height;
};
inline constexpr ScreenShape TABLET{"1024 x 768", 1024, 768};
inline constexpr ScreenShape WIDE{"16:9 1280 x 720", 1280, 720};
inline constexpr ScreenShape SMALL_43{"4:3 800 x 600", 800, 600};
inline constexpr ScreenShape PHONE_TALL{"tall phone 720 x 1280", 720, 1280};

class MenusInProduct : public play::PlayTest {
protected:
    // The product at that size in that language, with profiles of those names stored
    // before its first frame, until loading is done and the login's user menu stands
    // open.
    void startWith(const ruv::data::Locale& locale, const ScreenShape& shape, const std::vector<std::u16string>& names) {
        ASSERT_NO_FATAL_FAILURE(start(locale, false, shape.width, shape.height));
        for (const std::u16string& n : names)
            ASSERT_TRUE(model::db::UserDAO::createUser(String(n), 9, nullptr, String(u"1"), String(u"[]"))) << String(n).toUtf8();
        ASSERT_TRUE(stepUntil([&] {
            menu::UserMenu* m = userMenu();
            return m && m->isMenuOpen() && !m->hasActions() && m->getUsers().size() == names.size();
        }, 600)) << "the login's user menu, open with every profile";
        step(2);
    }

    static std::vector<std::u16string> profileNames(int n) {
        std::vector<std::u16string> out;
        for (int i = 1; i <= n; ++i) {
            const std::string s = "Profil " + std::to_string(i);
            out.emplace_back(s.begin(), s.end());
        }
        return out;
    }

    static menu::MenuController* controller() {
        ruv::scene2d::Stage* stage = applicationStage();
        return stage ? findUnder<menu::MenuController>(*stage->getRoot()) : nullptr;
    }
    static menu::UserMenu* userMenu() {
        menu::MenuController* c = controller();
        return c ? dynamic_cast<menu::UserMenu*>(c->getMenu(&ruv::Class::of<menu::UserMenu>())) : nullptr;
    }
    static menu::MainMenu* mainMenu() {
        menu::MenuController* c = controller();
        return c ? dynamic_cast<menu::MainMenu*>(c->getMenu(&ruv::Class::of<menu::MainMenu>())) : nullptr;
    }

    template <class T>
    static T* findUnder(ruv::scene2d::Actor& actor) {
        if (auto* found = dynamic_cast<T*>(&actor)) return found;
        if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < group->getChildren().size; ++i)
                if (T* found = findUnder<T>(*group->getChildren().get(i))) return found;
        return nullptr;
    }

    // The actor's bounds on the stage: left, bottom, right, top.
    static std::array<float, 4> stageBounds(ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 a(0, 0), b(actor.getWidth(), actor.getHeight());
        actor.localToStageCoordinates(a);
        actor.localToStageCoordinates(b);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    // A finger (handle 1, or another for a second finger) along points of the view, a
    // frame for each: set down at the first unless it is already down, lifted at the
    // end when asked.
    void touchAlong(const std::vector<ruv::math::Vector2>& points, uint64_t handle = 1, bool lift = true,
                    bool setDown = true) {
        for (size_t i = 0; i < points.size(); ++i) {
            harness->touch(i == 0 && setDown ? platform::input::TouchPhase::Began : platform::input::TouchPhase::Moved,
                           points[i].x, points[i].y, handle);
            stepOnce();
        }
        if (lift) {
            harness->touch(platform::input::TouchPhase::Ended, points.back().x, points.back().y, handle);
            stepOnce();
        }
    }
    void touchUp(const ruv::math::Vector2& p, uint64_t handle = 1) {
        harness->touch(platform::input::TouchPhase::Ended, p.x, p.y, handle);
        stepOnce();
    }

    // Drags the list by a finger until the row is whole inside the scroll area; whether
    // it got there.
    bool bringIntoList(ruv::ui::ScrollPane& pane, ruv::scene2d::Actor& row) {
        for (int i = 0; i < 20; ++i) {
            step(20);
            const auto area = stageBounds(pane);
            const auto r = stageBounds(row);
            if (r[1] >= area[1] - 0.5f && r[3] <= area[3] + 0.5f) return true;
            // A finger up the list shows what lies below, down the list what lies above.
            const float dy = r[1] < area[1] ? std::min(200.0f, area[1] - r[1] + 20) : -std::min(200.0f, r[3] - area[3] + 20);
            const float x = (area[0] + area[2]) / 2, y0 = (area[1] + area[3]) / 2 - dy / 2;
            touchAlong(line(toView(*applicationStage(), {x, y0}), toView(*applicationStage(), {x, y0 + dy}), 10));
        }
        const auto area = stageBounds(pane);
        const auto r = stageBounds(row);
        ADD_FAILURE() << "list " << area[1] << ".." << area[3] << ", row " << r[1] << ".." << r[3] << ", scrolled "
                      << pane.getScrollY() << " of " << pane.getMaxY();
        return false;
    }

    // A finger drags the menu's list from its top to its bottom (showing what lies below)
    // while, held halfway, a second finger lands and moves (the first moving a little
    // meanwhile), or the window changes its size. Afterwards the panel stands open where
    // it was and the list has moved with the first finger.
    void dragListWhile(menu::AbstractMenu& m, ruv::ui::ScrollPane& pane, bool resize) {
        pane.setScrollY(0);
        step(20);
        const auto area = stageBounds(pane);
        const float x = (area[0] + area[2]) / 2, y = (area[1] + area[3]) / 2;
        const ruv::math::Vector2 from = toView(*applicationStage(), {x, y - 100});
        const ruv::math::Vector2 half = toView(*applicationStage(), {x, y});
        touchAlong(line(from, half, 5), 1, false);
        if (resize) {
            events::resizeWindow(WIDE.width, WIDE.height);
            step(3);
        } else {
            touchAlong(line({half.x + 40, half.y}, {half.x + 40, half.y + 120}, 6), 2, false);
            touchAlong(line(half, {half.x, half.y - 10}, 3), 1, false, false);
            EXPECT_EQ(m.getX(), m.getOpenPositionX()) << "the panel while two fingers are down";
            touchAlong(line({half.x, half.y - 10}, half, 3), 1, false, false);
            touchUp({half.x + 40, half.y + 120}, 2);
        }
        const ruv::math::Vector2 to = toView(*applicationStage(), {x, y + 100});
        touchAlong(line(half, to, 5), 1, false, false);
        touchUp(to);
        step(40);
        EXPECT_EQ(m.getX(), m.getOpenPositionX()) << "the panel stays where it was";
        EXPECT_GT(pane.getScrollY(), 50.0f) << "the list moved with the first finger";
        EXPECT_TRUE(m.isMenuOpen()) << "the menu stays open";
    }

    // The share of the pixels of a stage rectangle (left, bottom, right, top) that change
    // when the actor is hidden for a frame.
    double shownShare(ruv::scene2d::Actor& actor, std::array<float, 4> r) {
        ruv::math::Vector2 lo = toView(*applicationStage(), {r[0], r[1]}), hi = toView(*applicationStage(), {r[2], r[3]});
        // The view is in points, the frame in pixels.
        const float scale = float(frameWidth()) / float(ruv::backend::Ruv::graphics->getWidth());
        const int32_t x0 = int32_t(std::min(lo.x, hi.x) * scale), x1 = int32_t(std::max(lo.x, hi.x) * scale);
        // The view's y runs down; the frame's rows from the bottom.
        const int32_t h = frameHeight();
        const int32_t y0 = h - int32_t(std::max(lo.y, hi.y) * scale), y1 = h - int32_t(std::min(lo.y, hi.y) * scale);
        if (x1 <= x0 || y1 <= y0) return 0;
        step(1);
        const std::vector<uint8_t> with = harness->readPixels(x0, y0, x1 - x0, y1 - y0);
        actor.setVisible(false);
        step(1);
        const std::vector<uint8_t> without = harness->readPixels(x0, y0, x1 - x0, y1 - y0);
        actor.setVisible(true);
        size_t differing = 0;
        for (size_t i = 0; i + 3 < with.size() && i + 3 < without.size(); i += 4)
            if (std::abs(int(with[i]) - int(without[i])) + std::abs(int(with[i + 1]) - int(without[i + 1])) +
                    std::abs(int(with[i + 2]) - int(without[i + 2])) > 30)
                ++differing;
        return with.empty() ? 0 : double(differing) * 4 / double(with.size());
    }
    // Whether a label of the application's stage shows the text now, or within that
    // many frames.
    static bool isShown(const std::string& text) {
        std::vector<std::string> shown;
        tour::shownTexts(*applicationStage()->getRoot(), shown);
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
    bool showsText(const std::string& text, int frames = 300) {
        return stepUntil([&] { return isShown(text); }, frames);
    }
    // Taps the list entry of an open select box that shows this item.
    template <class Box, class Item>
    bool tapListEntry(Box& box, const Item& item) {
        auto& pane = box.getScrollPane();
        auto& list = pane.getList();
        const int32_t index = list.getItems().indexOf(item, false);
        if (index < 0 || !pane.hasParent()) return false;
        const float y = list.getHeight() - (float(index) + 0.5f) * list.getItemHeight();
        if (!reaches(list, list.getWidth() / 2, y)) return false;
        tapView(onView(list, list.getWidth() / 2, y));
        return true;
    }
};

}  // namespace velmoria::menu_test
