#pragma once
// The sound service (reached as Ruv::audio): short clips played many times at once
// (Sound, each playing instance addressed by an id) and streamed tracks (Music).

#include "engine/backend_ios/core/Disposable.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>

namespace ruv::backend {

class FileHandle;

class Sound : public Object, public Disposable {
public:
    // Ids name the playing instance; -1 when nothing plays.
    virtual int64_t play() = 0;
    virtual int64_t play(float volume) = 0;
    virtual int64_t play(float volume, float pitch, float pan) = 0;
    virtual int64_t loop() = 0;
    virtual int64_t loop(float volume) = 0;
    virtual int64_t loop(float volume, float pitch, float pan) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop(int64_t soundId) = 0;
    virtual void pause(int64_t soundId) = 0;
    virtual void resume(int64_t soundId) = 0;
    virtual void setLooping(int64_t soundId, bool looping) = 0;
    virtual void setPitch(int64_t soundId, float pitch) = 0;
    virtual void setVolume(int64_t soundId, float volume) = 0;
    virtual void setPan(int64_t soundId, float pan, float volume) = 0;
};

class Music : public Object, public Disposable {
public:
    class OnCompletionListener : public Object {
    public:
        virtual void onCompletion(Music* music) = 0;
    };

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() = 0;
    virtual void setLooping(bool isLooping) = 0;
    virtual bool isLooping() = 0;
    virtual void setVolume(float volume) = 0;
    virtual float getVolume() = 0;
    virtual void setPan(float pan, float volume) = 0;
    virtual void setPosition(float position) = 0;
    virtual float getPosition() = 0;
    virtual void setOnCompletionListener(const Ref<OnCompletionListener>& listener) = 0;
    // The length of one play in seconds; negative when unknown (the file cannot be read).
    virtual float getDuration() { return -1; }
};

// Raw PCM devices; not offered on this platform.
class AudioDevice : public Object {};
class AudioRecorder : public Object {};

class Audio : public Object {
public:
    virtual Ref<AudioDevice> newAudioDevice(int32_t samplingRate, bool isMono) = 0;
    virtual Ref<AudioRecorder> newAudioRecorder(int32_t samplingRate, bool isMono) = 0;
    virtual Ref<Sound> newSound(const FileHandle& fileHandle) = 0;
    virtual Ref<Music> newMusic(const FileHandle& file) = 0;
};

}  // namespace ruv::backend
