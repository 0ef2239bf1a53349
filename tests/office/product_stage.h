#pragma once
// The whole product on the headless harness at a screen's real size, for the cases that
// reproduce what a child meets on one screen: launched in a language at a size, a
// profile logged in by a finger at the login where one is wanted, a screen opened
// through its change-screen event, and the frame read back where a stage point lies.

#include "app/menu/menu/user/UserMenu.h"
#include "app/menu/screen/createuser/PanoramaScreen.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/velmoria/Velmoria.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/Hooks.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/Stage.h"
#include "tests/support/ErrorLineTap.h"
#include "tests/support/ProductFingers.h"
#include "tests/support/ProductHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace velmoria::test {

// A finished game of the user, judged `stars` by its game's resolver, as the writer
// leaves it in the database.
inline void storeFinishedGame(const ruv::Ref<model::User>& user, const model::definitions::GameDefinition& game,
                              const model::definitions::GameDifficulty& difficulty, int64_t start,
                              const model::definitions::GameResultDefinition& stars) {
    using namespace model::db;
    auto g = GameDAO::createGame(user, difficulty, game, 1, 0);
    GameDAO::startGame(*g, start);
    GameDAO::endGame(*g, start + 1000);
    auto* dd = model::definitions::DifficultyDefinition::getDifficultyDefinitionForDifficultyNumber(
        difficulty.getDifficultyNumber());
    auto example = game.getCurrentGameScoreResolver()->getExampleScoreForGameResult(dd, &stars);
    eachOf(example.get(), [&](const ruv::Ref<model::GameScore>& s) {
        GameScoreDAO::insertGameScore(g->getId(), s->getKey(), s->getValue());
    });
}

// The shapes the product meets: a tablet's 1024 x 768, another 4:3 and a wide 16:9.
struct Shape {
    const char* name;
    int32_t width, height;
};
inline constexpr Shape PRODUCT_SHAPES[] = {{"1024x768", 1024, 768}, {"4:3", 800, 600}, {"16:9", 1024, 576}};

class ProductStageTest : public ::testing::Test, protected ProductFingers {
protected:
    void TearDown() override { stop(); }

    // The product's languages, each with its country.
    static ruv::data::Locale locale(const std::string& language) {
        if (language == "sk") return ruv::data::Locale(u"sk", u"SK");
        if (language == "de") return ruv::data::Locale(u"de", u"DE");
        return ruv::data::Locale(u"cs", u"CZ");
    }

    void stop() {
        harness.reset();
        product.app = nullptr;
        shell::VelmoriaSettings::services() = {};
    }

    // The product in that language at that size, until the bundled pack and the loaders are done.
    void launch(const char* language, int32_t width, int32_t height) {
        ASSERT_TRUE(product.start(locale(language), {}, width, height))
            << "the generated bundle";
        harness = std::move(product.harness);
        harness->setFrameNanos(FRAME_NANOS);
        errors = ruv::make<ErrorLineTap>(ruv::Ref<ruv::backend::ApplicationLogger>(harness->app().getApplicationLogger()));
        harness->app().setApplicationLogger(errors);
        ASSERT_TRUE(stepUntil([&] { return product.app->isLoadingComplete(); }, 3000)) << "the pack and the loaders";
    }

    // Launched, and a child logged in by a finger on the profile's name: the office.
    void boot(const char* language, int32_t width, int32_t height) {
        ASSERT_NO_FATAL_FAILURE(launch(language, width, height));
        user = model::db::UserDAO::createUser(ruv::String(u"Ema"), 9, nullptr, ruv::String(u"1"), ruv::String(u"[]"));
        ASSERT_TRUE(user);
        ASSERT_TRUE(tapNamed(user->getName())) << "the profile's row at the login";
        ASSERT_TRUE(settle(*ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN))) << "the office";
        ASSERT_TRUE(stepUntil([] { return coverOfScreen() == nullptr; }, 600)) << "the login's menu closes";
    }

    // Launched with no profile: the login's new-profile row leads into the story.
    void newProfile(const char* language, int32_t width, int32_t height) {
        ASSERT_NO_FATAL_FAILURE(launch(language, width, height));
        ASSERT_TRUE(tapNamed(ruv::String(menu::UserMenu::NEW_USER_BUTTON))) << "the login's new-profile row";
        ASSERT_TRUE(settle(ruv::Class::of<menu::createuser::PanoramaScreen>())) << "the story";
    }

    bool settledOn(const ruv::Class* screen) {
        return app::VelmoriaApplication::getActualScreenClass() == screen && !product.app->isTransitionRunning();
    }
    bool settle(const ruv::Class& screen, int frames = 3000) {
        return stepUntil([&] { return settledOn(&screen); }, frames);
    }
    void change(const ruv::Class& screen, std::vector<ruv::Ref<ruv::Object>> parameters = {}) {
        shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<app::Velmoria::ChangeScreenEvent>(
            &screen, &app::VelmoriaApplication::ScreenTransaction::FADE, nullptr, std::move(parameters)));
    }
    // Opens the screen and waits until it shows, loaded.
    template <class T>
    T* open(std::vector<ruv::Ref<ruv::Object>> parameters = {}) {
        change(ruv::Class::of<T>(), std::move(parameters));
        if (!settle(ruv::Class::of<T>())) return nullptr;
        return current<T>();
    }
    template <class T>
    static T* current() {
        return dynamic_cast<T*>(app::VelmoriaApplication::getActualScreen().get());
    }

    // The same size told to the application again, as a rotation or the system's
    // keyboard does: every screen and stage is laid out anew.
    void resizeAgain() {
        auto* g = ruv::backend::Ruv::graphics;
        harness->app().getApplicationListener()->resize(g->getWidth(), g->getHeight());
    }

    // ---- pixels --------------------------------------------------------------------

    // The frame last drawn, RGBA, bottom row first.
    struct Frame {
        std::vector<uint8_t> rgba;
        int32_t width = 0, height = 0;
        // The pixel under a point of the view (points, y down), as RGB.
        std::array<int, 3> at(const ruv::math::Vector2& view) const {
            auto* g = ruv::backend::Ruv::graphics;
            int32_t x = int32_t(view.x * float(width) / float(g->getWidth()));
            int32_t y = height - 1 - int32_t(view.y * float(height) / float(g->getHeight()));
            x = std::clamp(x, 0, width - 1);
            y = std::clamp(y, 0, height - 1);
            const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            return {p[0], p[1], p[2]};
        }
        // The pixel under a point of the actor (its own coordinates).
        std::array<int, 3> at(ruv::scene2d::Actor& actor, float x, float y) const { return at(onView(actor, x, y)); }
    };
    Frame frame() {
        auto* g = ruv::backend::Ruv::graphics;
        Frame f;
        f.width = g->getBackBufferWidth();
        f.height = g->getBackBufferHeight();
        f.rgba = harness->readPixels(0, 0, f.width, f.height);
        return f;
    }
    // Relative luminance (sRGB) and the contrast ratio of two colours, as the web's
    // accessibility guidelines define them.
    static double luminance(const std::array<int, 3>& c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2]);
    }
    static double contrast(const std::array<int, 3>& a, const std::array<int, 3>& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    ProductHost product;
    ruv::Ref<ErrorLineTap> errors;
    ruv::Ref<model::User> user;
};

}  // namespace velmoria::test
