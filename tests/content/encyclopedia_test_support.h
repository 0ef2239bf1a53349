#pragma once
// The encyclopedia on the harness: recordings are fake musics the test can inspect,
// and a header's button is pressed the way the toolkit presses it (the button toggles
// itself, then its listener hears the click).

#include "app/screens/screen/encyclopedia/EncyclopediaModule.h"
#include "app/screens/screen/encyclopedia/EncyclopediaScreen.h"
#include "app/screens/screen/encyclopedia/content/ContentParser.h"
#include "app/screens/screen/encyclopedia/menu/MenuWidget.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "tests/content/content_screen_support.h"

#include "engine/utils/reflect/Define.h"

#include <map>
#include <mutex>

namespace velmoria::test::content {

class RecordingEncyclopedia : public screens::encyclopedia::EncyclopediaScreen {
public:
    RecordingEncyclopedia() : EncyclopediaScreen(loader::AssetsStorageType::INTERNAL) {}
    std::map<std::string, ruv::Ref<FakeMusic>> opened;
    int opens = 0;
    State pausedState() {
        State state;
        screenPaused(state);
        return state;
    }

protected:
    ruv::Ref<ruv::backend::Music> openRecording(const ruv::String& path) override {
        ++opens;
        auto music = ruv::make<FakeMusic>();
        opened[path.toUtf8()] = music;
        return music;
    }
};

class EncyclopediaTest : public ContentScreenTest {
protected:
    using Fonts = screens::encyclopedia::ActualEncyclopediaFonts;
    using Font = screens::encyclopedia::EncyclopediaFont;
    void SetUp() override {
        ContentScreenTest::SetUp();
        screens::encyclopedia::registerEncyclopediaClasses();
        static std::once_flag once;
        std::call_once(once, [] {
            // The name rule reads "encyclopedia" from the dotted name: the screen's own folder.
            ruv::utils::reflect::define<RecordingEncyclopedia>(u"test.content.EncyclopediaScreen")
                .base<screens::encyclopedia::EncyclopediaScreen>();
        });
        Fonts::regular = &Font::DEFAULT_REGULAR;
        Fonts::bold = &Font::DEFAULT_BOLD;
        Fonts::header = &Font::DEFAULT_HEADER;
    }
    ruv::Ref<RecordingEncyclopedia> open(const framework::AbstractVelmoriaScreen::State& state = {}) {
        auto screen = ruv::make<RecordingEncyclopedia>();
        screen->setInitialState(state);
        EXPECT_TRUE(host->showVisible(screen, 3000));
        host->settle(2);
        return screen;
    }
    static std::vector<screens::encyclopedia::content::Header*> headers() {
        std::vector<screens::encyclopedia::content::Header*> out;
        for (const auto& b : screens::encyclopedia::content::ContentParser::getContentList())
            if (auto* h = dynamic_cast<screens::encyclopedia::content::Header*>(b.get())) out.push_back(h);
        return out;
    }
    // The first header of the page that has a recording.
    static screens::encyclopedia::content::PlaybackStateButton* recordingButton() {
        for (auto* h : headers())
            if (h->getButton()) return h->getButton();
        return nullptr;
    }
    // Presses the page's first recording button; the recording it opened.
    static ruv::Ref<FakeMusic> startRecording(RecordingEncyclopedia& screen,
                                              screens::encyclopedia::content::PlaybackStateButton*& button) {
        button = recordingButton();
        if (!button) return nullptr;
        press(*button);
        return screen.opened.empty() ? nullptr : screen.opened.begin()->second;
    }
    static void press(ui::VelmoriaButton& button) {
        button.toggleCheckState();
        ruv::scene2d::InputEvent event;
        auto* listener = dynamic_cast<ruv::scene2d::utils::ClickListener*>(button.getInputListener());
        ASSERT_NE(listener, nullptr);
        listener->clicked(event, 1, 1);
    }
};

}  // namespace velmoria::test::content
