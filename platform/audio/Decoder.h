#pragma once
// Streaming decoders for the sound files the game ships: MP3 (mpg123) and 16-bit
// PCM WAV. Internal to the audio library.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

class Decoder {
public:
    virtual ~Decoder() = default;
    int channels() const { return channels_; }
    int rate() const { return rate_; }
    // Reads up to maxFrames frames of interleaved 16-bit samples; 0 at the end.
    virtual int read(int16_t* out, int maxFrames) = 0;
    // Moves to a frame from the start; false when the file cannot seek there.
    virtual bool seek(int64_t frame) = 0;

    // Chooses the decoder by content (RIFF header, else MP3); null when unreadable.
    static std::unique_ptr<Decoder> open(const std::string& path);

protected:
    int channels_ = 0;
    int rate_ = 0;
};

struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;
};

// Decodes a whole file; false when it cannot be read.
bool decodeAll(const std::string& path, Pcm& out);

}  // namespace platform::audio
