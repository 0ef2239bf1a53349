// Menu, dialog and mute events published from another thread through the application
// bus while a game's music really plays (the platform's OpenAL path, streamed on its
// own thread), is replaced, completes and goes with the screen: the handlers change
// pauses and volumes on the main thread only, and a disposed music is never touched.
#include "app/menu/MenuMessages.h"
#include "app/ui/dialog/DialogVisibleEvent.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "tests/framework/framework_test_support.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace velmoria::test {
namespace {

ruv::String toneFile() {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return ruv::String::fromUtf8(std::string(root ? root : ".") + "/tests/data/audio/tone440_1s.mp3");
}

class ScreenMusicThreads : public FrameworkTest {
protected:
    void SetUp() override {
        // Mesa's own threads are not what this test watches.
        ::setenv("LP_NUM_THREADS", "0", 0);
        FrameworkTest::SetUp();
        ASSERT_TRUE(ruv::backend::Ruv::audio);
    }
    void TearDown() override {
        setMuted(false);
        ui::DialogVisibleEvent::clearVisibleDialogCount();
        FrameworkTest::TearDown();
    }
    // The switch and its event on the bus (the host keeps the settings' own publishing
    // quiet).
    static void setMuted(bool muted) {
        auto settings = shell::VelmoriaSettings::getInstance();
        if (settings->isSoundMuted() != muted) settings->toggleSoundMute();
        shell::bus::ApplicationBus::getInstance().publishAsync(make<shell::VelmoriaSettings::SoundMuteEvent>(muted));
    }
    Ref<ruv::backend::Music> tone(bool looping) {
        Ref<ruv::backend::Music> music = ruv::backend::Ruv::audio->newMusic(ruv::backend::FileHandle(toneFile()));
        music->setLooping(looping);
        return music;
    }
};

TEST_F(ScreenMusicThreads, EventsFromAnotherThreadWhileMusicPlaysAndIsDisposed) {
    framework::SeedSource::fix(7);
    auto game = make<ProbeGame>();
    ASSERT_TRUE(host->showVisible(game));
    auto settings = shell::VelmoriaSettings::getInstance();
    auto& bus = shell::bus::ApplicationBus::getInstance();

    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    std::thread publisher([&] {
        for (int i = 0; !stop.load(); ++i) {
            bus.publishAsync(menuPauseEvent(i % 2 == 0));
            bus.publishAsync(make<shell::VelmoriaSettings::SoundMuteEvent>(i % 3 == 0));
            // A dialog opened and closed: the count stays whole whoever reads it.
            bus.publishAsync(make<ui::DialogVisibleEvent>(true));
            bus.publishAsync(make<ui::DialogVisibleEvent>(false));
            rounds.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        bus.publishAsync(menuPauseEvent(false));
    });

    // Speech after speech, each disposing the one before; some end on their own (1 s
    // on the real clock) and are disposed by their completion.
    Ref<ruv::backend::Music> last;
    for (int frame = 0; frame < 160; ++frame) {
        if (frame % 4 == 0) {
            last = tone(frame >= 156);
            game->playPreloaderSpeech(last);
        }
        if (frame % 30 == 0) setMuted(!settings->isSoundMuted());
        host->step();
    }
    ASSERT_GT(rounds.load(), 0);
    stop = true;
    publisher.join();
    ASSERT_TRUE(host->stepUntil([&] { return !game->isScreenPaused(); }, 300));
    host->settle(20);
    EXPECT_FALSE(game->isScreenPaused());
    EXPECT_EQ(game->getOpenMusicCount(), 1u) << "every replaced or finished speech was released";
    ASSERT_TRUE(last->isPlaying());

    // The mute switch reaches the music that plays, on the main thread.
    setMuted(true);
    ASSERT_TRUE(host->stepUntil([&] { return last->getVolume() == 0.0f; }, 120));
    setMuted(false);
    ASSERT_TRUE(host->stepUntil([&] { return last->getVolume() == settings->getSoundLevel(); }, 120));
    ASSERT_GT(settings->getSoundLevel(), 0.0f);

    // The screen goes while its music plays and events keep coming from the other thread:
    // the music, logged as left open, fades out over its second and is released; the
    // mute events (both ways) no longer reach it, so its volume only falls.
    std::thread late([&] {
        for (int i = 0; i < 200; ++i) {
            bus.publishAsync(make<shell::VelmoriaSettings::SoundMuteEvent>(i % 2 == 0));
            bus.publishAsync(menuPauseEvent(i % 2 == 0));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    host->step();
    host->dispose();
    EXPECT_EQ(game->getOpenMusicCount(), 0u);
    float volume = last->getVolume();
    int frames = 0;
    for (; frames < 90 && last->isPlaying(); ++frames) {
        host->step();
        const float now = last->getVolume();
        EXPECT_LE(now, volume) << "frame " << frames;
        volume = now;
    }
    late.join();
    EXPECT_FALSE(last->isPlaying()) << "faded out and stopped";
    EXPECT_GE(frames, 50) << "the fade lasts its second";
    host->settle(10);
    EXPECT_FALSE(last->isPlaying());
}

}  // namespace
}  // namespace velmoria::test
