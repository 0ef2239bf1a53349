/*
 * Declares the service that makes the players and the two kinds of player. The play and loop
 * shortcuts of a sound end in one private start, whose returned id steers that single playback
 * later; music has just one playback and needs no id. The library's types are only forward
 * declared, so users of this header do not depend on its headers. Music is reached from two
 * threads, which is why its listener has a lock and its disposed flag is atomic.
 */
#pragma once
// The iOS sound service and its players, driving our audio playback library.

#include "engine/backend_ios/ios/IOSAudio.h"
#include "engine/utils/IntArray.h"
#include "engine/utils/lang/String.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::audio {
class EffectBuffer;
class ChannelSource;
class Source;
class AudioTrack;
}  // namespace platform::audio

namespace ruv::backend {

class IOSApplicationConfiguration;

class IOSSound final : public Sound {
public:
    // soundPath: the file's resolved path; backslashes are turned into '/'.
    explicit IOSSound(const String& soundPath);
    // The shorter overloads fill in volume 1, pitch 1 and pan 0, the centre.
    int64_t play() override { return play(1.f, 1.f, 0.f); }
    int64_t play(float volume) override { return play(volume, 1.f, 0.f); }
    int64_t play(float volume, float pitch, float pan) override { return start(volume, pitch, pan, false); }
    int64_t loop() override { return loop(1.f, 1.f, 0.f); }
    int64_t loop(float volume) override { return loop(volume, 1.f, 0.f); }
    int64_t loop(float volume, float pitch, float pan) override { return start(volume, pitch, pan, true); }
    void stop() override;
    void pause() override;
    void resume() override;
    void dispose() override;
    void stop(int64_t soundId) override;
    void pause(int64_t soundId) override;
    void resume(int64_t soundId) override;
    void setLooping(int64_t soundId, bool looping) override;
    void setPitch(int64_t soundId, float pitch) override;
    void setVolume(int64_t soundId, float volume) override;
    void setPan(int64_t soundId, float pan, float volume) override;

    const utils::IntArray& getStreamIds() const { return streamIds; }

private:
    // Returns the id of the new playback, or -1 if none was started.
    int64_t start(float volume, float pitch, float pan, bool loop);
    platform::audio::Source* sourceOf(int64_t soundId);

    String soundPath;
    // This class keeps raw pointers to library objects and never deletes them.
    platform::audio::EffectBuffer* soundBuffer = nullptr;
    platform::audio::ChannelSource* channel = nullptr;
    std::vector<platform::audio::Source*> sourcePool;
    // Newest id first. start tests the size against its own literal 8, so a new limit has to be
    // set in both places.
    utils::IntArray streamIds{8};
    bool disposed = false;
};

class IOSMusic final : public Music {
public:
    IOSMusic(std::shared_ptr<platform::audio::AudioTrack> track, const String& filePath);
    ~IOSMusic() override;
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() override;
    void setLooping(bool looping) override;
    bool isLooping() override;
    void setVolume(float volume) override;
    float getVolume() override;
    void setPan(float pan, float volume) override;
    void setPosition(float position) override;
    float getPosition() override;
    // Decoded once, on the first ask.
    float getDuration() override;
    void dispose() override;
    void setOnCompletionListener(const Ref<OnCompletionListener>& listener) override;
    // Loads the file without playing; the result becomes `initialized`.
    bool preload();

private:
    // Called from the library's streaming thread when the track ends.
    void finished();

    // Another holder may keep the track alive longer than this object, so the destructor takes the
    // finish callback off.
    std::shared_ptr<platform::audio::AudioTrack> track;
    String filePath;
    Ref<OnCompletionListener> onCompletionListener;  // read and written under listenerLock
    std::mutex listenerLock;                         // the listener is read on the streaming thread
    std::atomic<bool> disposed{false};
    // True once the file has loaded; until then play hands the path to the track.
    bool initialized = false;
    // Remembered for the first play, which passes the loop count together with the file.
    bool looping = false;
    std::optional<float> duration;
};

class IOSAudioEngine final : public IOSAudio {
public:
    explicit IOSAudioEngine(const IOSApplicationConfiguration& config);
    // Audio devices and recorders are not offered here: both calls return null, which callers have
    // to test for.
    Ref<AudioDevice> newAudioDevice(int32_t, bool) override { return nullptr; }
    Ref<AudioRecorder> newAudioRecorder(int32_t, bool) override { return nullptr; }
    Ref<Sound> newSound(const FileHandle& fileHandle) override;
    Ref<Music> newMusic(const FileHandle& file) override;
    // The same, from a resolved path.
    Ref<Sound> newSoundAt(const String& path);
    Ref<Music> newMusicAt(const String& path);

    void didBecomeActive() override;
    void willEnterForeground() override;
    // Nothing is done on leaving; interruptions are ended on the way back, in the two calls above.
    void willResignActive() override {}
    void willTerminate() override {}

private:
    void endInterruption();
    // Kept because didBecomeActive consults it on each activation, long after the configuration
    // was read.
    bool allowIpod;
    bool useAudio;
};

}  // namespace ruv::backend
