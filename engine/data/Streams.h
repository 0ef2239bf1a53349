#pragma once
// Byte and character streams: the small I/O vocabulary that files, HTTP bodies, the
// JSON readers and writer, bundles and the stream utilities share. Failures are
// IOException. Character streams carry UTF-16 units; the bridges to byte streams
// speak UTF-8.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ruv::data {

class Closeable {
public:
    virtual ~Closeable() = default;
    virtual void close() {}
};

class InputStream : public Object, public Closeable {
public:
    // Reads up to len bytes into buf[off...]; returns the count, or -1 at the end.
    virtual int32_t read(uint8_t* buf, int32_t off, int32_t len) = 0;
    // One byte (0 to 255), or -1 at the end.
    virtual int32_t read();
    // Bytes that can be read without blocking (an estimate; 0 when unknown).
    virtual int32_t available() { return 0; }
};

class OutputStream : public Object, public Closeable {
public:
    virtual void write(const uint8_t* buf, int32_t off, int32_t len) = 0;
    virtual void write(int32_t byte);
    virtual void flush() {}
};

class Reader : public Object, public Closeable {
public:
    // Reads up to len units into buf[off...]; returns the count, or -1 at the end.
    virtual int32_t read(char16_t* buf, int32_t off, int32_t len) = 0;
    // One unit, or -1 at the end.
    virtual int32_t read();
};

class Writer : public Object, public Closeable {
public:
    virtual void write(const char16_t* buf, int32_t off, int32_t len) = 0;
    void write(const String& s) { write(s.data(), 0, s.length()); }
    void write(std::u16string_view s) { write(s.data(), 0, static_cast<int32_t>(s.size())); }
    void write(const std::u16string& s) { write(std::u16string_view(s)); }
    void write(const char16_t* s) { write(std::u16string_view(s)); }
    void write(char16_t c) { write(&c, 0, 1); }
    virtual void flush() {}
};

// Bytes held in memory.
class ByteArrayInputStream : public InputStream {
public:
    explicit ByteArrayInputStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    ByteArrayInputStream(const uint8_t* data, size_t size) : bytes_(data, data + size) {}
    explicit ByteArrayInputStream(std::string_view bytes)
        : ByteArrayInputStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}
    using InputStream::read;
    int32_t read(uint8_t* buf, int32_t off, int32_t len) override;
    int32_t available() override { return static_cast<int32_t>(bytes_.size() - pos_); }
    // The bytes not read yet, for a reader that takes the whole stream in place (and
    // then skips them with skipToEnd) instead of copying them out.
    std::string_view unread() const noexcept {
        return {reinterpret_cast<const char*>(bytes_.data()) + pos_, bytes_.size() - pos_};
    }
    void skipToEnd() noexcept { pos_ = bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

class ByteArrayOutputStream : public OutputStream {
public:
    using OutputStream::write;
    void write(const uint8_t* buf, int32_t off, int32_t len) override;
    const std::vector<uint8_t>& bytes() const noexcept { return bytes_; }
    std::vector<uint8_t> toByteArray() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Text held in memory.
class StringReader : public Reader {
public:
    explicit StringReader(const String& s) : text_(s) {}
    using Reader::read;
    int32_t read(char16_t* buf, int32_t off, int32_t len) override;

private:
    String text_;
    int32_t pos_ = 0;
};

class StringWriter : public Writer {
public:
    using Writer::write;
    void write(const char16_t* buf, int32_t off, int32_t len) override { text_.append(buf + off, static_cast<size_t>(len)); }
    String toString() const override { return String(text_); }
    const std::u16string& buffer() const noexcept { return text_; }

private:
    std::u16string text_;
};

// Reads a wrapped reader through a buffer and splits it into lines. A line ends at
// "\n", "\r" or "\r\n" and is returned without its end; an unended last line counts.
// mark/reset push back up to the read-ahead limit. Closing it closes the wrapped reader;
// any later use fails with "Stream closed".
class BufferedReader : public Reader {
public:
    static constexpr int32_t DEFAULT_BUFFER_SIZE = 8192;

    // ArgumentError "Buffer size <= 0" for a size below 1.
    explicit BufferedReader(Ref<Reader> in, int32_t bufferSize = DEFAULT_BUFFER_SIZE);
    // `in` itself when it already is a buffered reader, else a new one over it.
    static Ref<BufferedReader> of(Ref<Reader> in, int32_t bufferSize = DEFAULT_BUFFER_SIZE);

    int32_t read() override;
    int32_t read(char16_t* buf, int32_t off, int32_t len) override;
    // The next line, or the null string at the end of the input.
    virtual String readLine();
    // The next line into `line` (its buffer is reused); false at the end of the input.
    bool readLine(std::u16string& line);
    virtual bool markSupported() const { return true; }
    // Remembers the position; a reset works until more than readAheadLimit units have
    // been read past it. ArgumentError "Read-ahead limit < 0".
    virtual void mark(int32_t readAheadLimit);
    // Back to the mark; IOException "Stream not marked", or "Mark invalid" once the
    // read-ahead limit has been passed.
    virtual void reset();
    void close() override;

private:
    static constexpr int32_t UNMARKED = -1, INVALIDATED = -2;
    void ensureOpen() const;
    void fill();
    int32_t read1(char16_t* buf, int32_t off, int32_t len);

    Ref<Reader> in_;
    std::vector<char16_t> buf_;
    int32_t nChars_ = 0, nextChar_ = 0;
    int32_t markedChar_ = UNMARKED, readAheadLimit_ = 0;
    bool skipLF_ = false, markedSkipLF_ = false;
    bool closed_ = false;
    std::u16string line_;  // reused by readLine()
};

// UTF-8 bytes to UTF-16 units. Bad input becomes U+FFFD, one per maximal bad
// subsequence, as String::fromUtf8 does. Closing it closes the stream.
class InputStreamReader : public Reader {
public:
    explicit InputStreamReader(Ref<InputStream> in) : in_(std::move(in)) {}
    using Reader::read;
    int32_t read(char16_t* buf, int32_t off, int32_t len) override;
    void close() override;

private:
    bool fill();
    Ref<InputStream> in_;
    std::u16string pending_;
    size_t pendingPos_ = 0;
    std::string carry_;  // an incomplete sequence at the end of the last chunk
    bool eof_ = false;
};

// UTF-16 units to UTF-8 bytes; a surrogate pair split across writes is kept.
// Lone surrogates become U+FFFD. Closing it closes the stream.
class OutputStreamWriter : public Writer {
public:
    explicit OutputStreamWriter(Ref<OutputStream> out) : out_(std::move(out)) {}
    using Writer::write;
    void write(const char16_t* buf, int32_t off, int32_t len) override;
    void flush() override;
    void close() override;

private:
    Ref<OutputStream> out_;
    char16_t highSurrogate_ = 0;
};

}  // namespace ruv::data
