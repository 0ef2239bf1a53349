/*
 * Plays sound effects and music through the platform audio library. Effects share one engine: a
 * sound preloads its clip, starts it on a pooled source and later finds that source again by the
 * id it handed out. Music holds a track of its own, which loads its file on the first play or on
 * preload; the track's end arrives on the library's streaming thread and reaches the listener
 * through the application's runnable queue. The service creates both kinds and ends audio
 * interruptions when the application comes back.
 */
#include "engine/backend_ios/ios/IOSAudioEngine.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/IOSApplicationConfiguration.h"
#include "engine/utils/lang/Throwable.h"
#include "platform/audio/Audio.h"
#include "platform/foundation/Foundation.h"

namespace ruv::backend {

namespace {
// Falls back to the system log while Ruv::app is unset, so a failure at that stage is still
// reported.
void logAudioError(const char16_t* tag, const String& message) {
    if (Ruv::app) Ruv::app->error(String(tag), message);
    else platform::foundation::logLine("[error] " + String(tag).toUtf8() + ": " + message.toUtf8());
}

// Turns a missing engine into an exception, so callers use the reference without a null test.
// Creating, starting and disposing a sound can therefore throw.
platform::audio::SimpleAudioEngine& audioEngine() {
    platform::audio::SimpleAudioEngine* e = platform::audio::SimpleAudioEngine::sharedInstance();
    if (!e) throw RuvRuntimeException(u"No audio engine available: sounds cannot be created");
    return *e;
}
}  // namespace

// --- Sound ---

IOSSound::IOSSound(const String& path) : soundPath(path.replace(u'\\', u'/')) {
    // dispose unloads by this same normalised path, so the preload uses soundPath and not the raw
    // argument.
    soundBuffer = audioEngine().preloadEffect(soundPath.toUtf8());
    channel = audioEngine().sharedChannelSource();
    sourcePool = channel->sourcePool()->sources();
}

// Ids are kept newest first, at most eight. With sounds 1 to 8 stored as 8..1, a ninth start drops
// 1 and puts 9 in front, leaving 9..2. The calls without an id then no longer reach sound 1, but
// stop(1) still does while a source carries that id.
int64_t IOSSound::start(float volume, float pitch, float pan, bool loop) {
    if (streamIds.size == 8) streamIds.pop();  // the oldest goes on playing, out of our hands
    platform::audio::Source* src = audioEngine().playBuffer(soundBuffer, volume, pitch, pan, loop);
    if (!src || src->sourceId() == -1) return -1;
    streamIds.insert(0, src->sourceId());
    return src->sourceId();
}

// The calls that take a sound id search here. Null means no pooled source carries the id, and the
// call then does nothing.
platform::audio::Source* IOSSound::sourceOf(int64_t soundId) {
    for (platform::audio::Source* s : sourcePool)
        if (s->sourceId() == soundId) return s;
    return nullptr;
}

void IOSSound::stop() {
    for (int32_t i = 0; i < streamIds.size; ++i) stop(streamIds.items[i]);
}
void IOSSound::pause() {
    for (int32_t i = 0; i < streamIds.size; ++i) pause(streamIds.items[i]);
}
void IOSSound::resume() {
    for (int32_t i = 0; i < streamIds.size; ++i) resume(streamIds.items[i]);
}

void IOSSound::dispose() {
    if (disposed) return;  // the clip is shared: unload our preload once
    disposed = true;
    stop();
    audioEngine().unloadEffect(soundPath.toUtf8());
}

void IOSSound::stop(int64_t soundId) {
    if (auto* s = sourceOf(soundId)) s->stop();
}
void IOSSound::pause(int64_t soundId) {
    if (auto* s = sourceOf(soundId)) s->setPaused(true);
}
void IOSSound::resume(int64_t soundId) {
    if (auto* s = sourceOf(soundId)) s->setPaused(false);
}
void IOSSound::setLooping(int64_t soundId, bool looping) {
    if (auto* s = sourceOf(soundId)) s->setLooping(looping);
}
void IOSSound::setPitch(int64_t soundId, float pitch) {
    if (auto* s = sourceOf(soundId)) s->setPitch(pitch);
}
void IOSSound::setVolume(int64_t soundId, float volume) {
    if (auto* s = sourceOf(soundId)) s->setVolume(volume);
}
void IOSSound::setPan(int64_t soundId, float pan, float volume) {
    if (auto* s = sourceOf(soundId)) {
        s->setPan(pan);
        s->setVolume(volume);
    }
}

// --- Music ---

IOSMusic::IOSMusic(std::shared_ptr<platform::audio::AudioTrack> t, const String& path)
    : track(std::move(t)), filePath(path.replace(u'\\', u'/')) {
    // The callback holds a weak reference: a strong one would close a cycle from music to track to
    // callback and keep the music alive.
    WeakRef<IOSMusic> self(this);
    track->setFinishCallback([self](bool) {
        if (Ref<IOSMusic> music = self.lock()) music->finished();
    });
}

IOSMusic::~IOSMusic() {
    if (track) track->setFinishCallback(nullptr);
}

void IOSMusic::finished() {
    Ref<OnCompletionListener> listener;
    {
        std::lock_guard<std::mutex> lk(listenerLock);
        listener = onCompletionListener;
    }
    if (!listener || !Ruv::app) return;
    WeakRef<IOSMusic> self(this);
    // Moves the call to the thread that runs the posted runnables. The music may be gone or
    // disposed by then, so both are checked there. The listener is the one set when the track
    // ended, even if it is replaced in the meantime.
    Ruv::app->postRunnable(Runnable::of([self, listener] {
        Ref<IOSMusic> music = self.lock();
        if (music && !music->disposed.load()) listener->onCompletion(music.get());
    }));
}

void IOSMusic::play() {
    // Tested before isPlaying, because a paused track may still count as playing and the later
    // test would return without resuming it.
    if (track->isPaused()) {
        track->setPaused(false);
        return;
    }
    if (track->isPlaying()) return;
    if (initialized) {
        track->play();
        return;
    }
    std::string path = filePath.toUtf8();
    // The loop count goes in with the file, -1 meaning without end. After a failure initialized
    // stays false, so the next play tries the file again.
    initialized = looping ? track->playFile(path, -1) : track->playFile(path);
    if (!initialized) logAudioError(u"IOSMusic", u"Unable to initialize music " + filePath);
}

void IOSMusic::pause() {
    if (track->isPlaying()) track->setPaused(true);
}
void IOSMusic::stop() { track->stop(); }
bool IOSMusic::isPlaying() { return track->isPlaying() && !track->isPaused(); }
void IOSMusic::setLooping(bool l) {
    track->setNumberOfLoops(l ? -1 : 0);
    looping = l;
}
bool IOSMusic::isLooping() { return track->numberOfLoops() == -1; }
void IOSMusic::setVolume(float volume) { track->setVolume(volume); }
float IOSMusic::getVolume() { return track->volume(); }
void IOSMusic::setPan(float pan, float volume) {
    track->setPan(pan);
    track->setVolume(volume);
}
void IOSMusic::setPosition(float position) { track->setCurrentTime(position); }
float IOSMusic::getPosition() { return static_cast<float>(track->currentTime()); }
float IOSMusic::getDuration() {
    // The optional itself marks the value as known, so a length of 0 is not measured again.
    if (!duration) duration = static_cast<float>(platform::audio::fileDuration(filePath.toUtf8()));
    return *duration;
}
void IOSMusic::dispose() {
    // Set before the track is cleared, so a completion still waiting in the queue finds the flag
    // and skips the listener.
    disposed = true;
    track->clear();
}
void IOSMusic::setOnCompletionListener(const Ref<OnCompletionListener>& listener) {
    std::lock_guard<std::mutex> lk(listenerLock);
    onCompletionListener = listener;
}
bool IOSMusic::preload() {
    initialized = track->preloadFile(filePath.toUtf8());
    return initialized;
}

// --- the service ---

IOSAudioEngine::IOSAudioEngine(const IOSApplicationConfiguration& config)
    : allowIpod(config.allowIpod), useAudio(config.useAudio) {
    if (!useAudio) return;
    platform::audio::SimpleAudioEngine* e = platform::audio::SimpleAudioEngine::sharedInstance();
    if (e) {
        e->setAllowIpod(config.allowIpod);
        // Overriding the ringer switch means not honouring the silent switch, hence the negation.
        e->setHonourSilentSwitch(!config.overrideRingerSwitch);
    } else {
        // Only logged, so start-up goes on; creating a sound later throws if the engine is still
        // missing.
        logAudioError(u"IOSAudio", u"No audio engine instance available, audio will not be available");
    }
}

Ref<Sound> IOSAudioEngine::newSoundAt(const String& path) { return make<IOSSound>(path); }

Ref<Music> IOSAudioEngine::newMusicAt(const String& path) {
    std::shared_ptr<platform::audio::AudioTrack> track = platform::audio::AudioTrack::create();
    if (!track) throw RuvRuntimeException(u"Error creating music audio track");
    return make<IOSMusic>(std::move(track), path);
}

void IOSAudioEngine::endInterruption() {
    if (platform::audio::AudioSession* s = platform::audio::AudioSession::sharedInstance()) s->forceEndInterruption();
}

void IOSAudioEngine::didBecomeActive() {
    endInterruption();
    platform::audio::SimpleAudioEngine* e = platform::audio::SimpleAudioEngine::sharedInstance();
    if (allowIpod && e) e->setUseHardwareIfAvailable(false);
}

void IOSAudioEngine::willEnterForeground() { endInterruption(); }

Ref<Sound> IOSAudioEngine::newSound(const FileHandle& fileHandle) { return newSoundAt(fileHandle.file()); }
Ref<Music> IOSAudioEngine::newMusic(const FileHandle& file) { return newMusicAt(file.file()); }

}  // namespace ruv::backend
