/*
 * Opens a sound file as interleaved 16-bit samples, choosing between a RIFF parser and mpg123 by
 * the first four bytes. Decoder::open hands out a decoder only after its own open has succeeded,
 * so channels and rate are already known to the caller. Reads then advance a position kept inside
 * the decoder, which seek can move. decodeAll follows the same path in steps of 4096 frames and
 * collects the result in a Pcm.
 */
#include "platform/audio/Decoder.h"

#include <mpg123.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace platform::audio {

namespace {

class WavDecoder : public Decoder {
public:
    ~WavDecoder() override {
        if (file_) std::fclose(file_);
    }

    bool open(const std::string& path) {
        file_ = std::fopen(path.c_str(), "rb");
        if (!file_) return false;
        char riff[12];
        // The header is the RIFF tag, four bytes of size that are not checked, then the WAVE tag.
        if (std::fread(riff, 1, 12, file_) != 12 || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4))
            return false;
        bool haveFormat = false;
        for (;;) {
            unsigned char hdr[8];
            if (std::fread(hdr, 1, 8, file_) != 8) return false;
            // Chunk sizes are little-endian. The top byte is widened to unsigned before the shift,
            // since shifting a value of 128 or more by 24 does not fit an int.
            uint32_t size = hdr[4] | hdr[5] << 8 | hdr[6] << 16 | static_cast<uint32_t>(hdr[7]) << 24;
            if (!std::memcmp(hdr, "fmt ", 4)) {
                unsigned char fmt[16];
                if (size < 16 || std::fread(fmt, 1, 16, file_) != 16) return false;
                int format = fmt[0] | fmt[1] << 8;
                channels_ = fmt[2] | fmt[3] << 8;
                rate_ = static_cast<int>(fmt[4] | fmt[5] << 8 | fmt[6] << 16 | static_cast<uint32_t>(fmt[7]) << 24);
                int bits = fmt[14] | fmt[15] << 8;
                if (format != 1 || bits != 16 || channels_ < 1 || channels_ > 2 || rate_ <= 0) return false;
                // Skips the rest of a longer format chunk plus the pad byte that follows an odd
                // size: size 18 skips 2 bytes, size 17 skips 1 + 1.
                if (size > 16 && std::fseek(file_, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR)) return false;
                haveFormat = true;
            } else if (!std::memcmp(hdr, "data", 4)) {
                // Without the format the frame size is unknown, so a data chunk that comes first
                // is refused.
                if (!haveFormat) return false;
                dataStart_ = std::ftell(file_);
                // A frame is 2 bytes per channel, so 400 bytes of stereo make 100 frames.
                // Returning here leaves the file at the first sample, where read() starts.
                frames_ = size / (2 * static_cast<uint32_t>(channels_));
                return true;
            } else if (std::fseek(file_, static_cast<long>(size + (size & 1)), SEEK_CUR)) {
                return false;
            }
        }
    }

    int read(int16_t* out, int maxFrames) override {
        // Counting against frames_ keeps chunks stored after the data from being played as sound.
        int64_t left = frames_ - position_;
        int n = static_cast<int>(left < maxFrames ? left : maxFrames);
        if (n <= 0) return 0;
        unsigned char buf[8192];
        int done = 0;
        while (done < n) {
            // The buffer holds 2048 stereo or 4096 mono frames, so larger requests take several
            // rounds.
            int chunk = std::min(n - done, static_cast<int>(sizeof buf / (2 * channels_)));
            size_t got = std::fread(buf, 2 * static_cast<size_t>(channels_), static_cast<size_t>(chunk), file_);
            for (size_t i = 0; i < got * static_cast<size_t>(channels_); ++i)
                out[static_cast<size_t>(done * channels_) + i] = static_cast<int16_t>(buf[2 * i] | buf[2 * i + 1] << 8);
            done += static_cast<int>(got);
            // The file is shorter than its header claims: return the frames that were there.
            if (got < static_cast<size_t>(chunk)) break;
        }
        position_ += done;
        return done;
    }

    bool seek(int64_t frame) override {
        // Seeking to frames_ itself is allowed; the next read then returns 0.
        if (frame < 0 || frame > frames_) return false;
        if (std::fseek(file_, static_cast<long>(dataStart_ + frame * 2 * channels_), SEEK_SET)) return false;
        position_ = frame;
        return true;
    }

private:
    FILE* file_ = nullptr;
    long dataStart_ = 0;
    int64_t frames_ = 0;
    int64_t position_ = 0;
};

class Mp3Decoder : public Decoder {
public:
    ~Mp3Decoder() override {
        if (handle_) {
            mpg123_close(handle_);
            mpg123_delete(handle_);
        }
    }

    bool open(const std::string& path) {
        static std::once_flag once;
        // Decoders may be opened on several threads, and the library is set up once for the
        // process.
        std::call_once(once, [] { mpg123_init(); });
        int err = 0;
        handle_ = mpg123_new(nullptr, &err);
        if (!handle_) return false;
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        // One output format: 16-bit at the file's own rate and channels.
        mpg123_format_none(handle_);
        for (long r : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
            mpg123_format(handle_, r, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        if (mpg123_open(handle_, path.c_str()) != MPG123_OK) return false;
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK) return false;
        // Accept only the format just detected from here on, so that rate_ and channels_ hold for
        // the whole stream.
        mpg123_format_none(handle_);
        mpg123_format(handle_, rate, channels, encoding);
        rate_ = static_cast<int>(rate);
        channels_ = channels;
        return channels_ >= 1 && channels_ <= 2;
    }

    int read(int16_t* out, int maxFrames) override {
        size_t want = static_cast<size_t>(maxFrames) * 2 * static_cast<size_t>(channels_);
        size_t total = 0;
        while (total < want) {
            size_t got = 0;
            int r = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out) + total, want - total, &got);
            total += got;
            // A format notice is not the end of the stream; bytes delivered with it are already
            // counted.
            if (r == MPG123_NEW_FORMAT) continue;
            // The end of the stream and a decoding error both stop here, and what was decoded
            // before is still returned.
            if (r != MPG123_OK) break;
            if (got == 0) break;
        }
        return static_cast<int>(total / (2 * static_cast<size_t>(channels_)));
    }

    bool seek(int64_t frame) override { return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0; }

private:
    mpg123_handle* handle_ = nullptr;
};

}  // namespace

std::unique_ptr<Decoder> Decoder::open(const std::string& path) {
    char magic[4] = {};
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        size_t n = std::fread(magic, 1, 4, f);
        std::fclose(f);
        if (n == 4 && !std::memcmp(magic, "RIFF", 4)) {
            auto w = std::make_unique<WavDecoder>();
            // A RIFF file that the WAV parser refuses is not tried again as MP3.
            if (w->open(path)) return w;
            return nullptr;
        }
    } else {
        return nullptr;
    }
    auto m = std::make_unique<Mp3Decoder>();
    if (m->open(path)) return m;
    return nullptr;
}

bool decodeAll(const std::string& path, Pcm& out) {
    auto d = Decoder::open(path);
    if (!d) return false;
    out.channels = d->channels();
    out.rate = d->rate();
    out.samples.clear();
    std::vector<int16_t> chunk(4096 * static_cast<size_t>(out.channels));
    for (;;) {
        int n = d->read(chunk.data(), 4096);
        if (n <= 0) break;
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + n * out.channels);
    }
    // A file that opens but yields no samples counts as a failure; out has been overwritten by
    // then.
    return !out.samples.empty();
}

}  // namespace platform::audio
