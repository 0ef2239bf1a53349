// The logout question played by the mouse and the keyboard on the product as the
// launcher makes it (Escape is its back key), at the tablet's real size: whatever Escape
// and a drag over its dimmer did before (the question closed, asked again, the dimmer
// dragged while it fades), the "Yes" of the question shown then logs the child out.
#include "tests/play/play_support.h"

#include "app/shell/VelmoriaSettings.h"
#include "tests/support/ButtonSearch.h"

namespace velmoria::walk {
namespace {

using ruv::String;
using test::buttonLabelled;

class LogoutQuestion : public play::PlayTest {
protected:
    static ruv::scene2d::Actor* question() {
        ruv::scene2d::Stage* stage = applicationStage();
        ruv::scene2d::Actor* d = stage ? stage->getRoot()->findActor(String(shell::VelmoriaSettings::LOGOUT_DIALOG)) : nullptr;
        return d && d->isVisible() ? d : nullptr;
    }
    // The questions shown at once: a second one would lie under the first's dimmer.
    static int questionsShown(ruv::scene2d::Actor& a) {
        int n = a.isVisible() && a.getName() == String(shell::VelmoriaSettings::LOGOUT_DIALOG) ? 1 : 0;
        if (auto* g = dynamic_cast<ruv::scene2d::Group*>(&a))
            for (const auto& child : g->getChildren().walk()) n += questionsShown(*child);
        return n;
    }
    static bool loggedIn() { return shell::VelmoriaSettings::getInstance()->getSelectedUser() != nullptr; }
    // The child at the login clicks its row and comes to the office, its help closed.
    void logIn() {
        ASSERT_TRUE(clickNamed(String(u"Ema"))) << "the child's row at the login";
        ASSERT_TRUE(arriveAt(*office)) << "the office";
        ASSERT_NO_FATAL_FAILURE(closeOfficeHelp());
        ASSERT_TRUE(stepUntil([] { return coverOfScreen() == nullptr; }, 600));
    }
};

TEST_F(LogoutQuestion, ItsYesLogsOutWhateverEscapeAndADragOverTheDimmerDidBefore) {
    ASSERT_NO_FATAL_FAILURE(start(ruv::data::Locale(u"de", u"DE"), false, 1024, 768));
    ASSERT_TRUE(model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"[]")));
    struct Case {
        const char* what;
        bool askedByEscape;   // the question asked by Escape in the office, not its back button
        int escapes;          // Escape presses after the question shows (or asks it)
        int framesBetween;    // between them (0: in one frame, as a quick double press)
        bool dragBefore;      // a drag over the dimmer before the presses
        bool dragAfter;       // and after them
    };
    const Case cases[] = {
        {"a drag over the dimmer", false, 0, 0, false, true},
        {"Escape once", false, 1, 0, false, false},
        {"Escape twice at once, then a drag over the dimmer", false, 2, 0, false, true},
        {"Escape twice slowly, then a drag over the dimmer", false, 2, 30, false, true},
        {"a drag, Escape twice, a drag", false, 2, 2, true, true},
        // Escape in the office asks the question; pressed twice before it shows, or as it fades in.
        {"asked by Escape twice at once, then a drag over the dimmer", true, 2, 0, false, true},
        {"asked by Escape twice a frame apart, then a drag over the dimmer", true, 2, 1, false, true},
        {"asked by Escape three times, then a drag over the dimmer", true, 3, 4, false, true},
    };
    auto dragOverTheDimmer = [&] {
        // Beside the question, across the left of the window.
        const auto c = windowCentre();
        dragAlong(line({c.x * 0.15f, c.y * 0.5f}, {c.x * 0.35f, c.y * 1.5f}, 10));
        stepOnce();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(stepUntil([this] { return settledOn(ruv::Class::forName(screens::LOADER_SCREEN)) && !loggedIn(); }, 1200));
        ASSERT_NO_FATAL_FAILURE(logIn());
        // The office's back button asks whether the child logs out (or Escape, its back key).
        if (!c.askedByEscape) {
            ASSERT_TRUE(clickNamed(String(app::Velmoria::BACK_BUTTON_NAME)));
            ASSERT_TRUE(stepUntil([] { return question() != nullptr; }, 300)) << "the logout question";
            step(10);
        }
        if (c.dragBefore) dragOverTheDimmer();
        for (int i = 0; i < c.escapes; ++i) {
            if (c.framesBetween == 0) {
                platform::app::events::keyDown(SDL_SCANCODE_ESCAPE);
                platform::app::events::keyUp(SDL_SCANCODE_ESCAPE);
            } else {
                key(SDL_SCANCODE_ESCAPE);
                step(c.framesBetween);
            }
        }
        if (c.framesBetween == 0) step(2);
        if (c.dragAfter) dragOverTheDimmer();
        step(30);
        ASSERT_TRUE(loggedIn()) << "nothing so far logs out";
        // The question shown now, or asked again by the back button as a child would.
        if (!question()) {
            ASSERT_TRUE(clickNamed(String(app::Velmoria::BACK_BUTTON_NAME), 300)) << "the back button after the question went";
            ASSERT_TRUE(stepUntil([] { return question() != nullptr; }, 300)) << "the logout question again";
            step(10);
        }
        EXPECT_EQ(questionsShown(*applicationStage()->getRoot()), 1) << "one question at a time";
        ui::StandardVelmoriaButton* yes = nullptr;
        ASSERT_TRUE(stepUntil([&] {
            yes = question() ? buttonLabelled(*question(), loader::ApplicationTextManager::getInstance().getText(String(u"system_yes"))) : nullptr;
            return yes && yes->isEnabled() && reachable(*yes) && !question()->hasActions();
        }, 300)) << "the question's yes";
        clickActor(*yes);
        EXPECT_TRUE(stepUntil([this] { return !loggedIn() && settledOn(ruv::Class::forName(screens::LOADER_SCREEN)); }, 600))
            << "the yes logged out";
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace velmoria::walk
