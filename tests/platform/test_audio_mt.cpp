// The default device (OpenAL Soft's null device on machines without a sound card):
// music streams on the library's own thread and reports its end from there.
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace test_audio_mt {

using namespace platform::audio;

namespace {
std::string dataFile(const char* name) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/data/audio/" + name;
}

template <class F>
bool waitFor(F done, int millis) {
    for (int i = 0; i < millis / 5; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}
}  // namespace

TEST(AudioDefaultDevice, TracksAndEffectsEndInRealTime) {
    ASSERT_TRUE(initialize(DeviceMode::Default));
    auto track = AudioTrack::create();
    ASSERT_TRUE(track);
    std::atomic<int> finishes{0};
    track->setFinishCallback([&](bool) { ++finishes; });
    ASSERT_TRUE(track->playFile(dataFile("tone440_short.wav")));
    EXPECT_TRUE(waitFor([&] { return finishes.load() == 1; }, 5000));
    EXPECT_FALSE(track->isPlaying());

    SimpleAudioEngine* engine = SimpleAudioEngine::sharedInstance();
    ASSERT_NE(engine, nullptr);
    EffectBuffer* clip = engine->preloadEffect(dataFile("tone440_short.wav"));
    Source* s = engine->playBuffer(clip, 1.f, 1.f, 0.f, false);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(waitFor([&] { return !s->isPlaying(); }, 5000));

    // Tracks made and dropped on other threads while the streaming thread runs.
    std::thread other([&] {
        for (int i = 0; i < 5; ++i) {
            auto t = AudioTrack::create();
            t->playFile(dataFile("tone440_1s.mp3"));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    other.join();
    track.reset();
    shutdown();
}

}  // namespace test_audio_mt
