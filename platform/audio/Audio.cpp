/*
 * Plays sound effects and streamed music through OpenAL. Effects are decoded whole into cached AL
 * buffers and played on a fixed pool of sources; a music track has its own source and decodes a
 * few small buffers ahead. Something must keep refilling those buffers: a background thread on a
 * real device, or renderLoopback itself in loopback mode. One mutex guards the AL objects and the
 * shared state, and it is not recursive, so finish callbacks are collected under it and run after
 * it is released. The engine, the session and new tracks come from functions that call initialize
 * first, and shutdown tears everything down so that initialize can run again.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/Decoder.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace platform::audio {

class EffectBuffer {
public:
    ALuint buffer = 0;
    // Balance of preloadEffect calls over unloadEffect calls for this path; the AL buffer goes
    // when it reaches zero.
    int preloads = 0;
};

namespace {

constexpr int kPoolSize = 32;
// Four buffers of 4096 frames hold 16384 frames, about 0.37 seconds at 44100 Hz, which leaves
// ample slack for a pump that runs roughly every 10 ms.
constexpr int kStreamBuffers = 4;
constexpr int kStreamFrames = 4096;

// One lock for the device and every object of the library; AL calls happen under it.
std::mutex& lock() {
    // Allocated once and never freed, so the mutex still works in the shutdown run at process exit
    // and in destructors that run late.
    static auto* m = new std::mutex();
    return *m;
}

ALenum formatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

void applyPan(ALuint src, float pan) {
    // The negated test also catches NaN, for which every comparison is false. The clamp keeps the
    // square root below from getting a negative argument.
    if (!(pan >= -1.f)) pan = pan > 1.f ? 1.f : -1.f;  // NaN counts as left
    pan = std::min(pan, 1.f);
    // A listener-relative position on the unit circle in front: x is the pan.
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    // With no rolloff the distance to the listener does not change the gain.
    alSourcef(src, AL_ROLLOFF_FACTOR, 0.f);
    // A pan of 0.6, for example, gives z = -0.8, still at distance 1; a pan of 0 lies straight
    // ahead at z = -1.
    alSource3f(src, AL_POSITION, pan, 0.f, -std::sqrt(1.f - pan * pan));
}

ALint stateOf(ALuint src) {
    // Preset, so that a failed query reads as a source that is not playing.
    ALint s = AL_INITIAL;
    alGetSourcei(src, AL_SOURCE_STATE, &s);
    return s;
}

class SourceImpl final : public Source {
public:
    ALuint name = 0;
    int32_t sourceId() const override { return static_cast<int32_t>(name); }
    void stop() override {
        std::lock_guard<std::mutex> lk(lock());
        alSourceStop(name);
    }
    void setPaused(bool paused) override {
        std::lock_guard<std::mutex> lk(lock());
        // Only a playing source pauses and only a paused one resumes. Without the state check,
        // unpausing would start a source that had stopped or had never played.
        ALint s = stateOf(name);
        if (paused && s == AL_PLAYING) alSourcePause(name);
        if (!paused && s == AL_PAUSED) alSourcePlay(name);
    }
    void setVolume(float volume) override {
        std::lock_guard<std::mutex> lk(lock());
        // The order of the arguments matters: std::max returns its first one when the second is
        // NaN, so NaN becomes silence as negative values do.
        alSourcef(name, AL_GAIN, std::max(0.f, volume));
    }
    void setPitch(float pitch) override {
        std::lock_guard<std::mutex> lk(lock());
        // Zero, negative and NaN pitches are ignored and the old pitch stays, since AL accepts
        // only positive values.
        if (pitch > 0.f) alSourcef(name, AL_PITCH, pitch);
    }
    void setPan(float pan) override {
        std::lock_guard<std::mutex> lk(lock());
        applyPan(name, pan);
    }
    void setLooping(bool looping) override {
        std::lock_guard<std::mutex> lk(lock());
        alSourcei(name, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }
    bool isPlaying() const override {
        std::lock_guard<std::mutex> lk(lock());
        return stateOf(name) == AL_PLAYING;
    }
    bool isPaused() const override {
        std::lock_guard<std::mutex> lk(lock());
        return stateOf(name) == AL_PAUSED;
    }
};

class PoolImpl final : public SourcePool, public ChannelSource {
public:
    std::vector<SourceImpl> slots;
    // Pointers into slots, in the same order. slots must not grow or shrink once these are taken,
    // or they would dangle.
    std::vector<Source*> list;
    const std::vector<Source*>& sources() const override { return list; }
    SourcePool* sourcePool() override { return this; }
};

class TrackImpl;

class EngineImpl final : public SimpleAudioEngine {
public:
    PoolImpl pool;
    // Keyed by path. The unique_ptr keeps each EffectBuffer at a fixed address, so the raw
    // pointers handed out survive changes to the map.
    std::map<std::string, std::unique_ptr<EffectBuffer>> effects;
    std::atomic<bool> allowIpod_{false};

    void setAllowIpod(bool allow) override { allowIpod_ = allow; }
    bool allowIpod() const override { return allowIpod_; }
    // No audio session here: these settings only change what an iOS session would do.
    void setHonourSilentSwitch(bool) override {}
    void setUseHardwareIfAvailable(bool) override {}

    EffectBuffer* preloadEffect(const std::string& path) override {
        std::lock_guard<std::mutex> lk(lock());
        auto it = effects.find(path);
        if (it != effects.end()) {
            // Already cached: nothing is decoded again, but this call needs its own unloadEffect.
            ++it->second->preloads;
            return it->second.get();
        }
        Pcm pcm;
        if (!decodeAll(path, pcm)) return nullptr;
        auto e = std::make_unique<EffectBuffer>();
        alGenBuffers(1, &e->buffer);
        alBufferData(e->buffer, formatOf(pcm.channels), pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &e->buffer);
            return nullptr;
        }
        e->preloads = 1;
        EffectBuffer* raw = e.get();
        effects[path] = std::move(e);
        return raw;
    }

    void unloadEffect(const std::string& path) override {
        std::lock_guard<std::mutex> lk(lock());
        auto it = effects.find(path);
        if (it == effects.end()) return;
        // After two preloads the first unload only lowers the count to 1; the second brings it to
        // 0 and frees the buffer. From then on the EffectBuffer pointers handed out for this path
        // are invalid.
        if (--it->second->preloads > 0) return;
        ALuint buffer = it->second->buffer;
        // A buffer still attached to a source cannot be deleted.
        for (auto& s : pool.slots) {
            ALint attached = 0;
            alGetSourcei(s.name, AL_BUFFER, &attached);
            if (static_cast<ALuint>(attached) == buffer) {
                // AL refuses to change the buffer of a playing or paused source, so the stop has
                // to come first.
                alSourceStop(s.name);
                alSourcei(s.name, AL_BUFFER, 0);
            }
        }
        alDeleteBuffers(1, &buffer);
        effects.erase(it);
    }

    // Uses the first pool slot that has never played or has stopped. With all 32 taken the new
    // sound is dropped and the result is null; no running sound is cut off. The returned Source is
    // the slot itself, so once this sound has ended, a kept pointer may refer to a later sound.
    Source* playBuffer(EffectBuffer* buffer, float volume, float pitch, float pan, bool loop) override {
        if (!buffer) return nullptr;
        std::lock_guard<std::mutex> lk(lock());
        for (auto& s : pool.slots) {
            ALint st = stateOf(s.name);
            // A paused source still counts as taken, so that it can be resumed.
            if (st != AL_INITIAL && st != AL_STOPPED) continue;
            alSourceStop(s.name);
            alSourcei(s.name, AL_BUFFER, static_cast<ALint>(buffer->buffer));
            alSourcef(s.name, AL_GAIN, std::max(0.f, volume));
            alSourcef(s.name, AL_PITCH, pitch > 0.f ? pitch : 1.f);
            applyPan(s.name, pan);
            alSourcei(s.name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
            alSourcePlay(s.name);
            return &s;
        }
        return nullptr;
    }

    ChannelSource* sharedChannelSource() override { return &pool; }

    int cachedEffectCount() const override {
        std::lock_guard<std::mutex> lk(lock());
        return static_cast<int>(effects.size());
    }
};

class SessionImpl final : public AudioSession {
public:
    void forceEndInterruption() override {}
};

// Everything that lives from a successful initialize to the next shutdown.
struct System {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    EngineImpl engine;
    SessionImpl session;
    // Weak, so that the callers alone decide how long a track lives; pumpAll drops the entries
    // that have expired.
    std::vector<std::weak_ptr<TrackImpl>> tracks;
    std::thread pump;
    std::atomic<bool> stopPump{false};
    uint64_t generation = 0;
};

System* gSystem = nullptr;
// With gResult, remembers the first attempt, so that a failed device is not opened again on every
// call. shutdown clears it and so allows another try.
bool gTried = false;
bool gResult = false;
// Goes up at each successful initialize and again at the shutdown that ends it. A track made in
// the first session keeps 1; shutdown moves this to 2 and the next session to 3, so the old track
// never matches again.
uint64_t gGeneration = 0;

// Looks only for signs of ALSA devices or a PulseAudio server; it opens nothing.
bool hasAudioHardware() {
    if (access("/dev/snd", F_OK) == 0 || std::getenv("PULSE_SERVER")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        std::string sock = std::string(run) + "/pulse/native";
        if (access(sock.c_str(), F_OK) == 0) return true;
    }
    return false;
}

using Finished = std::vector<std::pair<std::shared_ptr<TrackImpl>, AudioTrack::FinishCallback>>;
// Tracks locked during a pump; released only after the library's lock, since a
// track's destructor takes that lock.
using KeepAlive = std::vector<std::shared_ptr<TrackImpl>>;
void pumpAll(Finished& finished, KeepAlive& alive);

// The body of the refill thread. It may use gSystem without the lock in the loop test because
// shutdown joins this thread before it deletes the object.
void pumpLoop() {
    while (!gSystem->stopPump.load()) {
        Finished finished;
        KeepAlive alive;
        {
            std::lock_guard<std::mutex> lk(lock());
            pumpAll(finished, alive);
        }
        // The lock is free here, so a callback may call methods that take it, such as play or
        // playFile. It runs on this thread, not on the one that started the track.
        for (auto& f : finished)
            if (f.second) f.second(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class TrackImpl final : public AudioTrack {
public:
    ALuint source = 0;
    ALuint buffers[kStreamBuffers] = {};
    uint64_t generation = 0;
    std::unique_ptr<Decoder> decoder;
    bool loaded = false, playing = false, paused = false, eof = false;
    int loops = 0, loopsLeft = 0;
    float volume_ = 1.f;
    // Mirrors the AL source's queue in order; the start frames let currentTime turn an offset in
    // the queue into a position in the file.
    std::deque<std::pair<ALuint, int64_t>> queued;  // buffer, start frame
    int64_t decodePos = 0;                          // frame the decoder reads next
    FinishCallback callback;
    std::vector<int16_t> scratch;

    // Needs a current AL context and the lock already held by the caller, as in
    // AudioTrack::create; locking here as well would deadlock.
    TrackImpl() {
        generation = gGeneration;
        alGenSources(1, &source);
        alGenBuffers(kStreamBuffers, buffers);
        applyPan(source, 0.f);
    }
    ~TrackImpl() override {
        std::lock_guard<std::mutex> lk(lock());
        if (!gSystem || generation != gGeneration) return;  // the device went first
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        alDeleteBuffers(kStreamBuffers, buffers);
    }

    // --- everything below "Locked" runs under lock() ---
    void unqueueAllLocked() {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        queued.clear();
    }
    // Drops the audio already queued and moves the decoder. playing and paused stay as they are,
    // so a caller that wants sound to go on must call startLocked.
    bool seekLocked(int64_t frame) {
        unqueueAllLocked();
        eof = false;
        if (!decoder || !decoder->seek(frame)) return false;
        decodePos = frame;
        return true;
    }
    bool loadLocked(const std::string& path) {
        // The old file goes first, so a failed open leaves the track empty. Volume, pan and the
        // loop count carry over.
        clearLocked();
        decoder = Decoder::open(path);
        if (!decoder) return false;
        loaded = true;
        decodePos = 0;
        return true;
    }
    void clearLocked() {
        unqueueAllLocked();
        playing = paused = eof = false;
        decoder.reset();
        loaded = false;
    }
    // Decodes into one buffer and queues it; false at the end of the last loop.
    bool fillLocked(ALuint buffer) {
        if (eof || !decoder) return false;
        scratch.resize(static_cast<size_t>(kStreamFrames * decoder->channels()));
        int n = decoder->read(scratch.data(), kStreamFrames);
        if (n <= 0) {
            // Zero loops left ends the track; a negative count repeats forever, because only
            // positive counts are lowered. With loops = 2 the file is heard three times: the count
            // goes 2, 1, 0, and the next end sets eof.
            if (loopsLeft == 0 || !decoder->seek(0)) {
                eof = true;
                return false;
            }
            if (loopsLeft > 0) --loopsLeft;
            decodePos = 0;
            n = decoder->read(scratch.data(), kStreamFrames);
            // Still nothing right after the rewind means there are no frames to play; ending here
            // keeps an empty file from looping endlessly.
            if (n <= 0) {
                eof = true;
                return false;
            }
        }
        alBufferData(buffer, formatOf(decoder->channels()), scratch.data(),
                     static_cast<ALsizei>(n * decoder->channels() * static_cast<int>(sizeof(int16_t))),
                     decoder->rate());
        alSourceQueueBuffers(source, 1, &buffer);
        // Records the position before decodePos moves on, so it is the buffer's first frame.
        queued.emplace_back(buffer, decodePos);
        decodePos += n;
        return true;
    }
    // Begins at decodePos, which is 0 after a load and the target after a seek, and renews
    // loopsLeft from loops. A short file may fill fewer than four buffers, which is enough to
    // play.
    bool startLocked() {
        if (!decoder) return false;
        unqueueAllLocked();
        decoder->seek(decodePos);
        eof = false;
        loopsLeft = loops;
        for (ALuint b : buffers)
            if (!fillLocked(b)) break;
        // Nothing was left to decode. playing is not touched, so if setCurrentTime moved a playing
        // track to the end of its last loop, the next pumpLocked finds eof and finishes it
        // normally.
        if (queued.empty()) return false;
        alSourcef(source, AL_GAIN, volume_);
        alSourcePlay(source);
        playing = true;
        paused = false;
        return true;
    }
    // Refills processed buffers; true when the track has just finished.
    bool pumpLocked() {
        if (!playing || !decoder) return false;
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0 && !queued.empty()) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source, 1, &b);
            queued.pop_front();
            // After eof this queues nothing, so the queue drains until the source stops by itself.
            fillLocked(b);
        }
        // Refilling goes on during a pause, but the code below must not run: a paused source is
        // not AL_PLAYING either and would be started again.
        if (paused) return false;
        if (stateOf(source) != AL_PLAYING) {
            if (!queued.empty()) {
                alSourcePlay(source);  // ran dry before the refill: go on
            } else if (eof) {
                playing = false;
                // Rewinds so that the next play starts from the beginning. playing is already
                // false when the finish callback runs; stop also clears it, so a stopped track
                // never reports a finish.
                seekLocked(0);
                return true;
            }
        }
        return false;
    }

    // --- AudioTrack ---
    bool preloadFile(const std::string& path) override {
        std::lock_guard<std::mutex> lk(lock());
        return loadLocked(path);
    }
    // Keeps the loop count set earlier, unlike the overload below.
    bool playFile(const std::string& path) override {
        std::lock_guard<std::mutex> lk(lock());
        return loadLocked(path) && startLocked();
    }
    bool playFile(const std::string& path, int loopCount) override {
        std::lock_guard<std::mutex> lk(lock());
        loops = loopCount;
        return loadLocked(path) && startLocked();
    }
    bool play() override {
        std::lock_guard<std::mutex> lk(lock());
        if (!loaded) return false;
        // Resuming continues the queued audio where it was paused; an already playing track is
        // left alone and not restarted.
        if (paused) {
            alSourcePlay(source);
            paused = false;
            return true;
        }
        if (playing) return true;
        return startLocked();
    }
    void stop() override {
        std::lock_guard<std::mutex> lk(lock());
        // The file stays loaded, so play can start it again from frame 0.
        playing = paused = false;
        if (decoder) seekLocked(0);
        else unqueueAllLocked();
    }
    void clear() override {
        std::lock_guard<std::mutex> lk(lock());
        clearLocked();
    }
    bool isPaused() const override {
        std::lock_guard<std::mutex> lk(lock());
        return paused;
    }
    void setPaused(bool p) override {
        std::lock_guard<std::mutex> lk(lock());
        if (p && playing && !paused) {
            alSourcePause(source);
            paused = true;
        } else if (!p && paused) {
            alSourcePlay(source);
            paused = false;
        }
    }
    bool isPlaying() const override {
        std::lock_guard<std::mutex> lk(lock());
        // Stays true during a pause, unlike SourceImpl::isPlaying, which asks AL for the state.
        return playing;
    }
    float volume() const override {
        std::lock_guard<std::mutex> lk(lock());
        return volume_;
    }
    void setVolume(float v) override {
        std::lock_guard<std::mutex> lk(lock());
        volume_ = std::max(0.f, v);
        alSourcef(source, AL_GAIN, volume_);
    }
    void setPan(float pan) override {
        std::lock_guard<std::mutex> lk(lock());
        applyPan(source, pan);
    }
    double currentTime() const override {
        std::lock_guard<std::mutex> lk(lock());
        if (!decoder) return 0;
        // With nothing queued the track stands at the frame where the next start will begin.
        if (queued.empty()) return static_cast<double>(decodePos) / decoder->rate();
        ALint offset = 0;
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        // AL counts the offset from the start of the whole queue, including played buffers not yet
        // removed, so the front entry is the right base. A front buffer starting at frame 4096
        // with offset 1000 at 44100 Hz gives 5096 / 44100, about 0.116 seconds.
        return static_cast<double>(queued.front().second + offset) / decoder->rate();
    }
    void setCurrentTime(double seconds) override {
        std::lock_guard<std::mutex> lk(lock());
        // Written so that NaN is rejected along with negative times.
        if (!decoder || !(seconds >= 0)) return;
        // The cap keeps the product well within the range of int64_t, even for an infinite time.
        int64_t frame = static_cast<int64_t>(std::min(seconds, 1e7) * decoder->rate());
        bool wasPlaying = playing, wasPaused = paused;
        if (!seekLocked(frame)) return;
        if (wasPlaying) {
            // startLocked copies loops into loopsLeft, so loops is swapped for the call. With
            // loops = 3 and one loop to go, the track goes on with one left and still reports 3
            // afterwards. The lock hides the temporary value.
            int saved = loops;
            loops = loopsLeft;  // keep the loops still to go
            startLocked();
            loops = saved;
            // startLocked has started the source and cleared paused, so the pause must be set
            // again.
            if (wasPaused) {
                alSourcePause(source);
                paused = true;
            }
        }
    }
    int numberOfLoops() const override {
        std::lock_guard<std::mutex> lk(lock());
        return loops;
    }
    void setNumberOfLoops(int n) override {
        std::lock_guard<std::mutex> lk(lock());
        loops = n;
        // A track that is already playing follows the new count from its next end of file.
        loopsLeft = n;
    }
    void setFinishCallback(FinishCallback cb) override {
        std::lock_guard<std::mutex> lk(lock());
        callback = std::move(cb);
    }
};

// The caller holds the lock and has checked that gSystem exists. Callbacks are copied, so
// replacing one later does not affect a finish already collected.
void pumpAll(Finished& finished, KeepAlive& alive) {
    auto& tracks = gSystem->tracks;
    for (size_t i = 0; i < tracks.size();) {
        std::shared_ptr<TrackImpl> t = tracks[i].lock();
        if (!t) {
            // The index stays put, because the next entry moves into this place.
            tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (t->pumpLocked()) finished.emplace_back(t, t->callback);
        alive.push_back(std::move(t));
        ++i;
    }
}

}  // namespace

// Decodes the whole file to count its frames, and needs no audio device. 88200 samples in two
// channels at 44100 Hz are 44100 frames, so 1 second. Returns -1 when the file cannot be decoded.
double fileDuration(const std::string& path) {
    Pcm pcm;
    if (!decodeAll(path, pcm) || pcm.channels <= 0 || pcm.rate <= 0) return -1;
    return static_cast<double>(pcm.samples.size() / static_cast<size_t>(pcm.channels)) / pcm.rate;
}

// The mode and rate count only on the first call; later calls return the stored result until
// shutdown. A caller that needs loopback must therefore come before anything that initializes on
// demand.
bool initialize(DeviceMode mode, int loopbackRate) {
    std::lock_guard<std::mutex> lk(lock());
    if (gTried) return gResult;
    gTried = true;
    auto sys = std::make_unique<System>();
    sys->loopback = mode == DeviceMode::Loopback;
    std::vector<ALCint> attrs;
    if (sys->loopback) {
        sys->device = alcLoopbackOpenDeviceSOFT(nullptr);
        // Pairs of key and value, ended by 0. Stereo float output is the layout renderLoopback
        // writes.
        attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
                 loopbackRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    } else {
        // Without a sound card OpenAL Soft's null device keeps time, so sounds still end.
        if (!std::getenv("ALSOFT_DRIVERS") && !hasAudioHardware()) setenv("ALSOFT_DRIVERS", "null", 0);
        sys->device = alcOpenDevice(nullptr);
        attrs = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    }
    if (!sys->device) return gResult = false;
    sys->context = alcCreateContext(sys->device, attrs.data());
    if (!sys->context || !alcMakeContextCurrent(sys->context)) {
        if (sys->context) alcDestroyContext(sys->context);
        alcCloseDevice(sys->device);
        return gResult = false;
    }
    auto& pool = sys->engine.pool;
    // Sized once, before the addresses of the slots are taken.
    pool.slots.resize(kPoolSize);
    for (auto& s : pool.slots) {
        alGenSources(1, &s.name);
        pool.list.push_back(&s);
    }
    sys->generation = ++gGeneration;
    // gSystem owns the object from here until shutdown deletes it.
    gSystem = sys.release();
    // Close the device when the process ends normally, so OpenAL does not find it open.
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        atExitRegistered = true;
        std::atexit([] { shutdown(); });
    }
    // Comes last, since the thread uses gSystem at once. In loopback mode there is no thread, and
    // playback advances only as frames are rendered.
    if (!gSystem->loopback) gSystem->pump = std::thread(pumpLoop);
    return gResult = true;
}

bool isInitialized() {
    std::lock_guard<std::mutex> lk(lock());
    return gSystem != nullptr;
}

bool isLoopback() {
    std::lock_guard<std::mutex> lk(lock());
    return gSystem != nullptr && gSystem->loopback;
}

// Locks twice: the refill thread needs the lock to finish its round, so joining it while holding
// the lock would deadlock. For the same reason this must not be called from a finish callback on
// that thread, which cannot join itself.
void shutdown() {
    System* sys;
    {
        std::lock_guard<std::mutex> lk(lock());
        sys = gSystem;
        if (!sys) {
            // Nothing is open, but a failed initialize may have been remembered; this lets the
            // next one try again.
            gTried = false;
            return;
        }
        sys->stopPump = true;
    }
    if (sys->pump.joinable()) sys->pump.join();
    std::lock_guard<std::mutex> lk(lock());
    for (auto& e : sys->engine.effects) alDeleteBuffers(1, &e.second->buffer);
    for (auto& s : sys->engine.pool.slots) alDeleteSources(1, &s.name);
    // A context must not be current when it is destroyed, and it must be gone before its device
    // closes.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(sys->context);
    alcCloseDevice(sys->device);
    ++gGeneration;  // tracks still alive must not touch the closed device
    delete sys;
    gSystem = nullptr;
    gTried = false;
    gResult = false;
}

// Writes interleaved stereo, so out must hold 2 * frames floats. Outside loopback mode it returns
// without touching out.
void renderLoopback(float* out, int frames) {
    Finished finished;
    KeepAlive alive;
    {
        std::lock_guard<std::mutex> lk(lock());
        if (!gSystem || !gSystem->loopback) return;
        // Pumping before each chunk keeps the streams filled however many frames are asked for:
        // 1200 frames are rendered as 512, 512 and 176.
        constexpr int kChunk = 512;
        for (int done = 0; done < frames; done += kChunk) {
            int n = std::min(kChunk, frames - done);
            pumpAll(finished, alive);
            alcRenderSamplesSOFT(gSystem->device, out + 2 * done, n);
        }
        // Catches tracks that ended during the last chunk, so their callbacks run in this call and
        // not the next.
        pumpAll(finished, alive);
    }
    for (auto& f : finished)
        if (f.second) f.second(true);
}

SimpleAudioEngine* SimpleAudioEngine::sharedInstance() {
    // Called before the lock is taken, because initialize takes it itself. The returned pointer is
    // valid until shutdown.
    if (!initialize()) return nullptr;
    std::lock_guard<std::mutex> lk(lock());
    return gSystem ? &gSystem->engine : nullptr;
}

AudioSession* AudioSession::sharedInstance() {
    if (!initialize()) return nullptr;
    std::lock_guard<std::mutex> lk(lock());
    return gSystem ? &gSystem->session : nullptr;
}

std::shared_ptr<AudioTrack> AudioTrack::create() {
    if (!initialize()) return nullptr;
    std::lock_guard<std::mutex> lk(lock());
    if (!gSystem) return nullptr;
    auto t = std::make_shared<TrackImpl>();
    // Only a weak reference is kept, so the track and its music end when the caller drops the last
    // shared_ptr.
    gSystem->tracks.push_back(t);
    return t;
}

}  // namespace platform::audio
