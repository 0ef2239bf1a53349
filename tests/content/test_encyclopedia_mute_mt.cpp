// A mute published on the bus reaches the encyclopedia on a dispatcher thread; the
// recording is stopped and its button reset on the main thread only.
#include "app/screens/screen/encyclopedia/menu/MenuItem.h"
#include "app/shell/bus/ApplicationBus.h"
#include "tests/content/encyclopedia_test_support.h"

#include <thread>

namespace velmoria::test::content {
namespace {

// Remembers the threads that touched it.
class ThreadCheckedMusic : public FakeMusic {
public:
    void note() {
        std::lock_guard lk(lock);
        threads.insert(std::this_thread::get_id());
    }
    void play() override { note(); FakeMusic::play(); }
    void pause() override { note(); FakeMusic::pause(); }
    void stop() override { note(); FakeMusic::stop(); }
    bool isPlaying() override { note(); return FakeMusic::isPlaying(); }
    void setVolume(float v) override { note(); FakeMusic::setVolume(v); }
    float getVolume() override { note(); return FakeMusic::getVolume(); }
    void dispose() override { note(); FakeMusic::dispose(); }
    void setOnCompletionListener(const ruv::Ref<OnCompletionListener>& l) override {
        note();
        FakeMusic::setOnCompletionListener(l);
    }
    std::set<std::thread::id> touched() {
        std::lock_guard lk(lock);
        return threads;
    }

private:
    std::mutex lock;
    std::set<std::thread::id> threads;
};

class CheckedEncyclopedia : public RecordingEncyclopedia {
public:
    ruv::Ref<ThreadCheckedMusic> music = ruv::make<ThreadCheckedMusic>();

protected:
    ruv::Ref<ruv::backend::Music> openRecording(const ruv::String&) override { return music; }
    // No intro speech: the real audio library's mixer thread is not instrumented.
    ruv::String prepareIntroMusicPath() override { return ruv::String(); }
};

TEST_F(EncyclopediaTest, AMuteFromTheBusStopsTheRecordingOnTheMainThread) {
    static std::once_flag once;
    std::call_once(once, [] {
        ruv::utils::reflect::define<CheckedEncyclopedia>(u"test.content.mt.EncyclopediaScreen")
            .base<RecordingEncyclopedia>();
    });
    auto screen = ruv::make<CheckedEncyclopedia>();
    ASSERT_TRUE(host->showVisible(screen, 3000));
    host->settle(2);
    auto* button = recordingButton();
    ASSERT_NE(button, nullptr);
    press(*button);
    ASSERT_TRUE(screen->music->playing);

    // An unmute changes nothing; a mute stops the recording.
    std::thread publisher([] {
        auto& bus = shell::bus::ApplicationBus::getInstance();
        bus.publishAsync(ruv::make<shell::VelmoriaSettings::SoundMuteEvent>(false));
        bus.publishAsync(ruv::make<shell::VelmoriaSettings::SoundMuteEvent>(true));
    });
    ASSERT_TRUE(host->stepUntil([&] { return !button->isChecked() && !screen->getPlayedMusic(); }, 600));
    publisher.join();
    ASSERT_TRUE(host->stepUntil([&] { return screen->music->disposed.load() == 1; }, 600));
    EXPECT_FALSE(screen->music->playing);
    EXPECT_EQ(screen->music->touched(), std::set<std::thread::id>{std::this_thread::get_id()});
}

}  // namespace
}  // namespace velmoria::test::content
