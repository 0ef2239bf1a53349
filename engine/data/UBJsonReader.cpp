/*
 * Decodes a stream of Universal Binary JSON into a linked tree of JsonValue nodes. DataInput hands
 * out bytes from a refillable buffer and assembles big-endian numbers from them. The stream and
 * file overloads of parse lead to the one taking a DataInput, whose loop works on an explicit
 * stack with one frame per open container. startValue turns a marker into a node and pushes a
 * frame if the node still has elements to read; the loop then links that node under its owner and
 * carries on with the top frame.
 */
#include "engine/data/UBJsonReader.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/StreamUtils.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>
#include <cstring>

namespace ruv::data {

// --- the data view ---

bool DataInput::fill() {
    // Refills only once every buffered byte is consumed, so unread data is never overwritten.
    if (pos_ < len_) return true;
    int32_t n;
    // A read of 0 bytes is tried again; a negative result means the end and leaves the buffer
    // state as it was.
    while ((n = in_->read(buf_, 0, static_cast<int32_t>(sizeof buf_))) == 0) {
    }
    if (n < 0) return false;
    pos_ = 0;
    len_ = static_cast<size_t>(n);
    return true;
}

uint8_t DataInput::readUnsignedByte() {
    if (!fill()) throw IOException(u"Unexpected end of data");
    return buf_[pos_++];
}

// Copies across refills: with 3 bytes buffered and 8 wanted, it takes 3, refills, then takes 5. If
// the data ends midway, dst has already been partly written.
void DataInput::readFully(uint8_t* dst, size_t n) {
    while (n > 0) {
        if (!fill()) throw IOException(u"Unexpected end of data");
        size_t k = std::min(n, len_ - pos_);
        std::memcpy(dst, buf_ + pos_, k);
        pos_ += k;
        dst += k;
        n -= k;
    }
}

uint16_t DataInput::readUnsignedShort() {
    uint8_t b[2];
    readFully(b, 2);
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
}
int16_t DataInput::readShort() { return static_cast<int16_t>(readUnsignedShort()); }
int32_t DataInput::readInt() {
    uint8_t b[4];
    readFully(b, 4);
    // Widened to unsigned before shifting, so a first byte of 0x80 or more does not shift into the
    // sign bit of an int.
    return static_cast<int32_t>((uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3]);
}
int64_t DataInput::readLong() {
    uint8_t b[8];
    readFully(b, 8);
    uint64_t v = 0;
    for (uint8_t x : b) v = (v << 8) | x;
    return static_cast<int64_t>(v);
}
float DataInput::readFloat() {
    int32_t bits = readInt();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
double DataInput::readDouble() {
    int64_t bits = readLong();
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
bool DataInput::available() { return fill(); }
void DataInput::close() { StreamUtils::closeQuietly(in_); }

// --- the reader ---

struct UBJsonReader::Frame {
    // Not owning: the tree under the root keeps the node alive while its frame is on the stack.
    JsonValue* node;
    uint8_t kind;   // '[', '{' or 'A' (a typed data block)
    uint8_t type;   // the shared element marker, 0 for none
    uint8_t c = 0;  // the pending marker byte
    int64_t size;   // -1 without a count
    int64_t count = 0;
    // Set when a child is started; the move to the next element waits until this frame is on top
    // again, after the child's own content is read.
    bool needAdvance = false;
    // Tail of the child list, so appending needs no walk along the siblings.
    JsonValue* last = nullptr;
};

namespace {
[[noreturn]] void unrecognized() { throw RuvRuntimeException(u"Unrecognized data type"); }

// Markers whose values carry no bytes.
bool withoutData(uint8_t marker) { return marker == 'Z' || marker == 'T' || marker == 'F'; }

void checkElementsWithoutData(uint8_t type, int64_t count) {
    if (withoutData(type) && count > UBJsonReader::kMaxElementsWithoutData)
        throw RuvRuntimeException(String(u"Too many elements without data: ") + num::toString(count));
}

void link(JsonValue* container, JsonValue*& last, Ref<JsonValue> child) {
    child->parent = container;
    JsonValue* raw = child.get();
    if (!last) {
        container->child = std::move(child);
        container->size = 1;
    } else {
        raw->prev = last;
        last->next = std::move(child);
        container->size++;
    }
    last = raw;
}
}  // namespace

Ref<JsonValue> UBJsonReader::parse(const Ref<InputStream>& input) {
    DataInput din(input);
    try {
        return parse(din);
    } catch (const IOException&) {
        // Only I/O failures are wrapped here; an unrecognized marker leaves as the
        // RuvRuntimeException it was thrown as.
        throw SerializationException(std::current_exception());
    }
}

Ref<JsonValue> UBJsonReader::parse(const backend::FileHandle& file) {
    try {
        return parse(file.read(8192));
    } catch (const std::exception&) {
        throw SerializationException(u"Error parsing file: " + file.path(), std::current_exception());
    }
}

Ref<JsonValue> UBJsonReader::parse(DataInput& din) {
    // Closes the input on return and on a throw alike.
    struct Closer {
        DataInput& d;
        ~Closer() { d.close(); }
    } closer{din};
    std::vector<Frame> stack;
    bool pushed = false;
    // A scalar or an empty container pushes no frame, so the loop is skipped and the root is
    // returned at once.
    Ref<JsonValue> root = startValue(din, din.readUnsignedByte(), stack, pushed);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.needAdvance) {
            f.needAdvance = false;
            if (f.kind == 'A') {
                ++f.count;
            } else {
                // A counted container ends here, before another byte is read, because it has no
                // closing bracket: with size 2, the second finished child pops the frame and the
                // next byte belongs to the parent.
                if (f.size > 0 && ++f.count >= f.size) {
                    stack.pop_back();
                    continue;
                }
                // Elements of a typed array have no marker of their own, so the shared one is
                // reused; otherwise this byte is an element marker, a key's first byte or the
                // closing bracket.
                f.c = f.kind == '[' && f.type != 0 ? f.type : din.readUnsignedByte();
            }
        }
        uint8_t marker;
        String key;
        if (f.kind == 'A') {
            if (f.count >= f.size) {
                stack.pop_back();
                continue;
            }
            marker = f.type;
        } else if (f.kind == '[') {
            // Only a container without a count ends with the input; a counted one that
            // ends early is truncated, and the next read says so.
            if ((f.size < 0 && !din.available()) || f.c == ']') {
                stack.pop_back();
                continue;
            }
            marker = f.c;
            // Without a count nothing else ends a run of elements that read no bytes.
            if (f.size < 0 && f.type != 0) checkElementsWithoutData(f.type, ++f.count);
        } else {
            if ((f.size < 0 && !din.available()) || f.c == '}') {
                stack.pop_back();
                continue;
            }
            // The pending byte already belongs to the key: the bytes i, 3, a, b, c give the key
            // "abc", with i as the pending one.
            key = parseString(din, true, f.c);
            marker = f.type != 0 ? f.type : din.readUnsignedByte();
        }
        f.needAdvance = true;
        JsonValue* container = f.node;
        uint8_t kind = f.kind;
        // startValue may push a frame: finish with f before it moves.
        size_t index = stack.size() - 1;
        Ref<JsonValue> child = startValue(din, marker, stack, pushed);
        if (kind == '{') child->name = key;
        // Looked up again by index, since a push may have reallocated the stack; a new frame lies
        // above the owner, so the index still fits.
        Frame& owner = stack[index];
        link(container, owner.last, child);
    }
    return root;
}

Ref<JsonValue> UBJsonReader::startValue(DataInput& din, uint8_t marker, std::vector<Frame>& stack, bool& pushed) {
    pushed = false;
    if (marker == '[' || marker == '{') {
        auto node = make<JsonValue>(marker == '[' ? JsonValue::ValueType::array : JsonValue::ValueType::object);
        uint8_t c = din.readUnsignedByte();
        uint8_t type = 0;
        if (c == '$') {
            type = din.readUnsignedByte();
            c = din.readUnsignedByte();
        }
        int64_t size = -1;
        if (c == '#') {
            size = parseSize(din, din.readUnsignedByte(), false, -1);
            // Covers both an unknown size marker (the default -1) and a negative length from l or
            // L.
            if (size < 0) unrecognized();
            // No frame for an empty counted container, and no closing bracket is looked for.
            if (size == 0) return node;
            // Objects need no such check, as each entry reads at least its key's bytes.
            if (marker == '[') checkElementsWithoutData(type, size);
            c = marker == '[' && type != 0 ? type : din.readUnsignedByte();
        }
        Frame f{node.get(), marker, type, c, size};
        stack.push_back(f);
        pushed = true;
        return node;
    }
    if (marker == 'A' || marker == 'a') {
        auto node = make<JsonValue>(JsonValue::ValueType::array);
        uint8_t type = din.readUnsignedByte();
        int64_t size = marker == 'A' ? din.readInt() : din.readUnsignedByte();
        checkElementsWithoutData(type, size);
        // A count of zero or less gives an empty array.
        if (size > 0) {
            Frame f{node.get(), 'A', type, 0, size};
            stack.push_back(f);
            pushed = true;
        }
        return node;
    }
    return scalar(din, marker);
}

Ref<JsonValue> UBJsonReader::scalar(DataInput& din, uint8_t marker) {
    switch (marker) {
        case 'Z': return make<JsonValue>(JsonValue::ValueType::nullValue);
        case 'T': return make<JsonValue>(true);
        case 'F': return make<JsonValue>(false);
        case 'B':
        case 'U': return make<JsonValue>(static_cast<int64_t>(din.readUnsignedByte()));
        // The bytes 0, 5 after i make 5 in the older format; in the newer one the value is 0 and 5
        // is left as the next byte.
        case 'i': return make<JsonValue>(static_cast<int64_t>(oldFormat ? din.readShort() : din.readByte()));
        case 'I': return make<JsonValue>(static_cast<int64_t>(oldFormat ? din.readInt() : din.readShort()));
        case 'l': return make<JsonValue>(static_cast<int64_t>(din.readInt()));
        case 'L': return make<JsonValue>(din.readLong());
        case 'd': return make<JsonValue>(static_cast<double>(din.readFloat()));
        case 'D': return make<JsonValue>(din.readDouble());
        case 's':
        case 'S': return make<JsonValue>(parseString(din, false, marker));
        // One byte of text, as the standard and its encoders write one-character
        // strings; decoded as the longer strings are.
        case 'C': {
            const char c = static_cast<char>(din.readUnsignedByte());
            return make<JsonValue>(String::fromUtf8(std::string_view(&c, 1)));
        }
        default: unrecognized();
    }
}

int64_t UBJsonReader::parseSize(DataInput& din, uint8_t marker, bool useIntOnError, int64_t defaultValue) {
    switch (marker) {
        // "U" is the standard's own marker for lengths below 256; without it every
        // short string or key of a standard encoder would be refused.
        case 'U':
        case 'i': return din.readUnsignedByte();
        case 'I': return din.readUnsignedShort();
        case 'l': return din.readInt();
        case 'L': return din.readLong();
        default: break;
    }
    if (useIntOnError) {
        // The older four-byte length whose first byte stands where the marker would be.
        int64_t result = static_cast<int64_t>(marker) << 24;
        // With a first byte of 0, the bytes 0, 1, 2 that follow give 258. The 64-bit result stays
        // positive even for a first byte of 0x80 or more.
        result |= static_cast<int64_t>(din.readUnsignedByte()) << 16;
        result |= static_cast<int64_t>(din.readUnsignedByte()) << 8;
        result |= din.readUnsignedByte();
        return result;
    }
    return defaultValue;
}

// S is followed by a marked or older four-byte length, s by a single length byte. Under the key
// rule another type byte is itself the length marker, so keys need no S in front.
String UBJsonReader::parseString(DataInput& din, bool keyRule, uint8_t type) {
    int64_t size = -1;
    if (type == 'S')
        size = parseSize(din, din.readUnsignedByte(), true, -1);
    else if (type == 's')
        size = din.readUnsignedByte();
    else if (keyRule)
        size = parseSize(din, type, false, -1);
    if (size < 0) throw RuvRuntimeException(u"Unrecognized data type, string expected");
    return size > 0 ? readString(din, size) : String(u"");
}

String UBJsonReader::readString(DataInput& din, int64_t size) {
    // Grow with the bytes that arrive: a length read from the input is not trusted.
    std::string bytes;
    constexpr int64_t kChunk = 1 << 16;
    while (static_cast<int64_t>(bytes.size()) < size) {
        // A size of 70000 is read as 65536 and then 4464 bytes; an overstated length fails after
        // at most one chunk of excess memory request.
        size_t k = static_cast<size_t>(std::min<int64_t>(kChunk, size - static_cast<int64_t>(bytes.size())));
        size_t at = bytes.size();
        bytes.resize(at + k);
        din.readFully(reinterpret_cast<uint8_t*>(bytes.data()) + at, k);
    }
    // Decoded only when complete, since a multi-byte character may straddle two chunks.
    return String::fromUtf8(bytes);
}

}  // namespace ruv::data
