#pragma once
// Reads Universal Binary JSON (both the older typed-block markers and the newer
// optimised containers) into JsonValue trees. Big-endian numbers, UTF-8 strings.
// Iterative: nesting costs heap, never stack; string lengths from the input are
// never allocated ahead of the bytes that actually arrive.

#include "engine/data/JsonReader.h"
#include "engine/data/Streams.h"

#include <cstdint>
#include <vector>

namespace ruv::data {

// A big-endian view of a byte stream. Reading past the end fails with IOException.
class DataInput {
public:
    explicit DataInput(Ref<InputStream> in) : in_(std::move(in)) {}
    uint8_t readUnsignedByte();
    int8_t readByte() { return static_cast<int8_t>(readUnsignedByte()); }
    int16_t readShort();
    uint16_t readUnsignedShort();
    int32_t readInt();
    int64_t readLong();
    float readFloat();
    double readDouble();
    void readFully(uint8_t* dst, size_t n);
    // Whether another byte can be read (reads ahead into the buffer).
    bool available();
    void close();

private:
    bool fill();
    Ref<InputStream> in_;
    uint8_t buf_[8192];
    size_t pos_ = 0, len_ = 0;
};

class UBJsonReader : public BaseJsonReader {
public:
    // The older format reads "i" as 2 and "I" as 4 bytes; the newer as 1 and 2.
    bool oldFormat = true;

    // Elements of a shared null or boolean marker ("Z", "T", "F") carry no bytes, so
    // their count is not bounded by the input: an array of them holds at most this
    // many, or the read fails with RuvRuntimeException. Every other count grows only
    // with the bytes that arrive.
    static constexpr int64_t kMaxElementsWithoutData = 65536;

    // SerializationException made from an I/O failure (also an early end of data).
    Ref<JsonValue> parse(const Ref<InputStream>& input) override;
    // Through an 8192-byte buffer; any failure becomes "Error parsing file: " + path.
    Ref<JsonValue> parse(const backend::FileHandle& file) override;
    // Reads one value and closes the view.
    Ref<JsonValue> parse(DataInput& din);

private:
    struct Frame;
    Ref<JsonValue> startValue(DataInput& din, uint8_t marker, std::vector<Frame>& stack, bool& pushed);
    Ref<JsonValue> scalar(DataInput& din, uint8_t marker);
    int64_t parseSize(DataInput& din, uint8_t marker, bool useIntOnError, int64_t defaultValue);
    String parseString(DataInput& din, bool keyRule, uint8_t type);
    String readString(DataInput& din, int64_t size);
};

}  // namespace ruv::data
