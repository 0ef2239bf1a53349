#pragma once
// Our audio playback library, standing in for the iOS one: preloaded effects played
// on a shared pool of sources, and streamed music tracks with a finish callback.
// Backed by OpenAL Soft and mpg123 (MP3) or plain 16-bit PCM WAV files.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

enum class DeviceMode {
    // The system's device; on machines without a sound card, OpenAL Soft's null
    // device, which plays in real time and discards the output.
    Default,
    // Nothing plays until renderLoopback() is called: deterministic tests.
    Loopback,
};

// Opens the device once; later calls return the first result. False when no audio.
bool initialize(DeviceMode mode = DeviceMode::Default, int loopbackRate = 44100);
bool isInitialized();
// Whether the device opened is the loopback one (sound advances only by renderLoopback).
bool isLoopback();
// Closes the device; every engine object made before is invalid afterwards.
void shutdown();
// The length in seconds of a sound file the library plays (MP3 or PCM WAV), decoded
// in full; negative when it cannot be read. Needs no device.
double fileDuration(const std::string& path);
// Loopback only: mixes `frames` stereo frames (interleaved float L, R) into out,
// streaming music as it goes. Finish callbacks run on the calling thread.
void renderLoopback(float* out, int frames);

// One playing slot of the shared pool. Identifiers are positive and stable.
class Source {
public:
    virtual ~Source() = default;
    virtual int32_t sourceId() const = 0;
    virtual void stop() = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void setVolume(float volume) = 0;
    virtual void setPitch(float pitch) = 0;
    // -1 all left, 0 centre, +1 all right.
    virtual void setPan(float pan) = 0;
    virtual void setLooping(bool looping) = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isPaused() const = 0;
};

class SourcePool {
public:
    virtual ~SourcePool() = default;
    virtual const std::vector<Source*>& sources() const = 0;
};

class ChannelSource {
public:
    virtual ~ChannelSource() = default;
    virtual SourcePool* sourcePool() = 0;
};

// A decoded clip held by the library, shared by everything that preloaded its path.
class EffectBuffer;

class SimpleAudioEngine {
public:
    // Null when no device could be opened.
    static SimpleAudioEngine* sharedInstance();

    virtual ~SimpleAudioEngine() = default;
    virtual void setAllowIpod(bool allow) = 0;
    virtual bool allowIpod() const = 0;
    virtual void setHonourSilentSwitch(bool honour) = 0;
    virtual void setUseHardwareIfAvailable(bool use) = 0;
    // Decodes the file once per path and counts the preloads; null when it cannot be read.
    virtual EffectBuffer* preloadEffect(const std::string& path) = 0;
    // Drops one preload of the path; the clip goes with the last one.
    virtual void unloadEffect(const std::string& path) = 0;
    // Plays the clip on a free source of the pool, or returns null when none is free.
    virtual Source* playBuffer(EffectBuffer* buffer, float volume, float pitch, float pan, bool loop) = 0;
    virtual ChannelSource* sharedChannelSource() = 0;
    // Number of clips currently cached (for tests).
    virtual int cachedEffectCount() const = 0;
};

class AudioSession {
public:
    static AudioSession* sharedInstance();  // null when no device
    virtual ~AudioSession() = default;
    virtual void forceEndInterruption() = 0;
};

// One streamed player. The finish callback runs on the streaming thread (or the
// loopback renderer), never under the library's lock.
class AudioTrack {
public:
    using FinishCallback = std::function<void(bool successfully)>;

    // Null when no device.
    static std::shared_ptr<AudioTrack> create();

    virtual ~AudioTrack() = default;
    virtual bool preloadFile(const std::string& path) = 0;
    virtual bool playFile(const std::string& path) = 0;
    virtual bool playFile(const std::string& path, int loops) = 0;
    // Plays the loaded file from the current position.
    virtual bool play() = 0;
    // Stops and rewinds to the start.
    virtual void stop() = 0;
    // Stops and unloads the file.
    virtual void clear() = 0;
    virtual bool isPaused() const = 0;
    virtual void setPaused(bool paused) = 0;
    virtual bool isPlaying() const = 0;
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual void setPan(float pan) = 0;
    virtual double currentTime() const = 0;
    virtual void setCurrentTime(double seconds) = 0;
    // -1 loops forever, 0 plays once, n plays n + 1 times.
    virtual int numberOfLoops() const = 0;
    virtual void setNumberOfLoops(int loops) = 0;
    virtual void setFinishCallback(FinishCallback callback) = 0;
};

}  // namespace platform::audio
