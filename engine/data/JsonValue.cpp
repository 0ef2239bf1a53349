#include "engine/data/JsonValue.h"

#include "engine/data/SerializationException.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>
#include <typeinfo>

#if defined(__SANITIZE_ADDRESS__)
#define RUV_JSON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUV_JSON_ASAN 1
#endif
#endif
#ifdef RUV_JSON_ASAN
#include <sanitizer/asan_interface.h>
// Freed and unused slots stay poisoned, so a dangling node is still caught.
#define RUV_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define RUV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define RUV_POISON(p, n) ((void)(p), (void)(n))
#define RUV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace ruv::data {

using VT = JsonValue::ValueType;

const std::vector<VT>& JsonValue::valueTypes() {
    static const std::vector<VT> all{VT::object,      VT::array,        VT::stringValue, VT::doubleValue,
                                     VT::longValue,   VT::booleanValue, VT::nullValue};
    return all;
}

const char16_t* JsonValue::typeName(ValueType t) noexcept {
    switch (t) {
        case VT::object: return u"object";
        case VT::array: return u"array";
        case VT::stringValue: return u"stringValue";
        case VT::doubleValue: return u"doubleValue";
        case VT::longValue: return u"longValue";
        case VT::booleanValue: return u"booleanValue";
        case VT::nullValue: return u"nullValue";
    }
    return u"";
}

JsonValue::ValueType JsonValue::valueTypeOf(const String& name) {
    for (VT t : valueTypes())
        if (name == typeName(t)) return t;
    throw ArgumentError(u"No enum constant ruv.data.JsonValue.ValueType." + valueOrNull(name));
}

namespace {
// Nodes are carved in order from slabs of the creating thread: a parse touches
// memory in sequence and pays one allocation per slab instead of one per node.
// Slabs are aligned to their size, so a node finds its slab from its own address
// and carries nothing in front of it; the slab goes back to
// the heap when its last node is deleted, on whatever thread that happens. A
// thread counts the deletions of one slab in a row locally and hands the sum to
// the slab in one atomic step (a tree is freed in the order it was carved); so
// one slab per thread may wait for the thread's next deletion or its exit.
struct Slab {
    // Nodes not yet deleted plus the slots not yet handed out; the carving thread
    // gives those back in one step when it moves on.
    std::atomic<int64_t> live;
};
// The type and the child count sit in the end of Object's own layout.
static_assert(sizeof(void*) != 8 || sizeof(JsonValue) == 88);
constexpr size_t kSlabBytes = 32 * 1024;
constexpr size_t kAlign = alignof(JsonValue);
constexpr size_t kSlot = (sizeof(JsonValue) + kAlign - 1) / kAlign * kAlign;
constexpr size_t kSlabStart = (sizeof(Slab) + kAlign - 1) / kAlign * kAlign;
static_assert(alignof(std::max_align_t) % kAlign == 0);
static_assert((kSlabBytes & (kSlabBytes - 1)) == 0);

Slab* slabOf(void* node) noexcept {
    return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(node) & ~uintptr_t{kSlabBytes - 1});
}
constexpr int64_t kSlotsPerSlab = static_cast<int64_t>((kSlabBytes - kSlabStart) / kSlot);
static_assert(kSlotsPerSlab > 16);

void dropNodes(Slab* slab, int64_t n) noexcept {
    if (slab->live.fetch_sub(n, std::memory_order_acq_rel) == n) {
        slab->~Slab();
        ::operator delete(static_cast<void*>(slab), std::align_val_t{kSlabBytes});
    }
}

// Trivially destructible, so it may be used while the thread's other locals are
// being destroyed; `Retire` gives the current slab back at thread exit.
struct Carver {
    Slab* slab;
    char* next;
    int64_t left;
    Slab* dropSlab;  // deletions counted here but not yet given to that slab
    int64_t drops;
    bool retired;
};
thread_local Carver carver;

void retireSlab(Carver& c) noexcept {
    if (!c.slab) return;
    if (c.left > 0) RUV_POISON(c.next, static_cast<size_t>(c.left) * kSlot);
    dropNodes(c.slab, c.left);
    c.slab = nullptr;
    c.left = 0;
}

void flushDrops(Carver& c) noexcept {
    if (!c.dropSlab) return;
    Slab* slab = c.dropSlab;
    c.dropSlab = nullptr;
    dropNodes(slab, c.drops);
}

struct Retire {
    ~Retire() {
        flushDrops(carver);
        retireSlab(carver);
        carver.retired = true;
    }
};
thread_local Retire retire;

// Registers the thread-exit hook before the thread keeps anything of a slab.
void hookExit() noexcept { (void)&retire; }

// Inlined into the delete of every node: the common case is a compare and an add.
[[gnu::always_inline]] inline void dropNode(Slab* slab) noexcept {
    Carver& c = carver;
    if (c.dropSlab != slab) {
        flushDrops(c);
        if (c.retired) {
            dropNodes(slab, 1);
            return;
        }
        hookExit();
        c.dropSlab = slab;
        c.drops = 0;
    }
    ++c.drops;
}

void* carveNode() {
    Carver& c = carver;
    if (!c.slab) {
        if (!c.retired) hookExit();
        void* raw = ::operator new(kSlabBytes, std::align_val_t{kSlabBytes});
        Slab* slab = new (raw) Slab{{kSlotsPerSlab}};
        c.slab = slab;
        c.next = static_cast<char*>(raw) + kSlabStart;
        c.left = kSlotsPerSlab;
        RUV_POISON(c.next, static_cast<size_t>(kSlotsPerSlab) * kSlot);
    }
    char* slot = c.next;
    RUV_UNPOISON(slot, kSlot);
    c.next += kSlot;
    // A slab handed out entirely belongs to its nodes alone.
    if (--c.left == 0) c.slab = nullptr;
    // After the thread's exit hook ran, no slab stays open.
    if (c.retired) retireSlab(c);
    return slot;
}
}  // namespace

void* JsonValue::operator new(size_t size) {
    // Derived node types keep the plain heap.
    if (size != sizeof(JsonValue)) return ::operator new(size);
    return carveNode();
}

namespace {
// A slot back to its slab.
[[gnu::always_inline]] inline void freeSlot(void* p) noexcept {
    Slab* slab = slabOf(p);
    RUV_POISON(p, kSlot);
    dropNode(slab);
}
}  // namespace

void JsonValue::operator delete(void* p, size_t size) noexcept {
    if (size != sizeof(JsonValue)) {
        ::operator delete(p);
        return;
    }
    freeSlot(p);
}

String JsonValue::text() const {
    if (!tokenLength_) return stringValue_;
    char16_t units[kShortToken];
    for (size_t i = 0; i < tokenLength_; ++i) units[i] = static_cast<char16_t>(token_[i]);
    return String(units, tokenLength_);
}

void JsonValue::dropToken() noexcept {
    if (!tokenLength_) return;
    tokenLength_ = 0;
    new (&stringValue_) String();
}

void JsonValue::freeLinks() noexcept {
    // Take the owned links apart here, one node at a time: recursion through the
    // destructors would overflow the stack on long chains or deep nesting.
    // Children before siblings: nodes go in document order, which is the order a
    // reader allocated them in.
    // Later siblings, freed after the nodes before them; each holds the count its
    // link held.
    std::vector<JsonValue*> pending;
    if (next) pending.push_back(next.detach());
    // Member names repeat, in one order: the references of the freed nodes' names go
    // back a batch at a time, each a locked step saved. The names in the order first
    // met; the one after the last found is tried first.
    constexpr int kNames = 8;
    String::Shares names[kNames];
    int used = 0, last = 0;
    auto keepName = [&](JsonValue& leaving) {
        String& name = leaving.name;
        if (name.isNull()) return;
        int at = last + 1 < used ? last + 1 : 0;
        if (names[at].keep(name)) {
            last = at;
            return;
        }
        for (at = 0; at < used; ++at)
            if (names[at].keep(name)) {
                last = at;
                return;
            }
        // A name not held: a free entry, or the one after the last found.
        at = used < kNames ? used++ : (last + 1) % kNames;
        names[at].reset(name);
        names[at].keep(name);
        last = at;
    };
    JsonValue* node = child.detach();
    for (;;) {
        while (node) {
            // A node held elsewhere keeps its links and what they own.
            if (node->refCount() != 1) {
                node->release();
                break;
            }
            // A plain node that nothing else can reach goes at once, without the
            // count's release and the destructor's calls: with its links taken and no
            // weak reference, its texts are all the destructor would free.
            const bool plain = typeid(*node) == typeid(JsonValue) && soleOwned(*node);
            keepName(*node);  // only `node` holds it: nobody sees its name go
            // Only a container's later siblings wait; a leaf hands over to its next.
            JsonValue* following = node->next.detach();
            if (JsonValue* first = node->child.detach()) {
                if (following) pending.push_back(following);
                following = first;
            }
            if (plain) {
                node->releaseTexts();
                freeSlot(node);  // a plain node is carved from a slab
            } else {
                node->release();
            }
            node = following;
        }
        if (pending.empty()) break;
        node = pending.back();
        pending.pop_back();
    }
}

// --- iteration ---

JsonValue* JsonValue::JsonIterator::next() {
    current_ = entry_;
    if (!current_) throw NoSuchElementError();
    entry_ = current_->next.get();
    return current_;
}

Ref<JsonValue> JsonValue::JsonIterator::remove() {
    Ref<JsonValue> node(current_);
    if (node) container_->unlinkChild(node.get());
    return node;
}

// --- lookup and linking ---

JsonValue* JsonValue::get(int32_t index) const noexcept {
    JsonValue* current = child.get();
    while (current && index > 0) {
        --index;
        current = current->next.get();
    }
    return current;
}

JsonValue* JsonValue::get(const String& name) const noexcept {
    for (JsonValue* c = child.get(); c; c = c->next.get())
        if (!c->name.isNull() && c->name.equalsIgnoreCase(name)) return c;
    return nullptr;
}

JsonValue::JsonIterator JsonValue::iterator(const String& name) {
    JsonValue* c = get(name);
    return c ? JsonIterator(c) : JsonIterator::emptyOver(this);
}

JsonValue* JsonValue::require(int32_t index) const {
    JsonValue* c = get(index);
    if (!c) throw ArgumentError(u"Child not found with index: " + num::toString(index));
    return c;
}

JsonValue* JsonValue::require(const String& name) const {
    JsonValue* c = get(name);
    if (!c) throw ArgumentError(u"Child not found with name: " + valueOrNull(name));
    return c;
}

void JsonValue::unlinkChild(JsonValue* n) {
    if (n->prev) {
        n->prev->next = n->next;
        if (n->next) n->next->prev = n->prev;
    } else {
        child = n->next;
        if (child) child->prev = nullptr;
    }
    --size;
}

Ref<JsonValue> JsonValue::remove(int32_t index) {
    Ref<JsonValue> c(get(index));
    if (c) unlinkChild(c.get());
    return c;
}

Ref<JsonValue> JsonValue::remove(const String& name) {
    Ref<JsonValue> c(get(name));
    if (c) unlinkChild(c.get());
    return c;
}

void JsonValue::remove() {
    if (!parent) throw StateError();
    Ref<JsonValue> self(this);
    parent->unlinkChild(this);
}

JsonValue* JsonValue::getChild(const String& name) const noexcept {
    JsonValue* c = get(name);
    return c ? c->child.get() : nullptr;
}

void JsonValue::addChild(const String& name, Ref<JsonValue> value) {
    if (name.isNull()) throw ArgumentError(u"name cannot be null.");
    value->name = name;
    addChild(std::move(value));
}

void JsonValue::addChild(Ref<JsonValue> value) {
    if (type_ == VT::object && value->name.isNull())
        throw StateError(u"An object child requires a name: " + valueOrNull(value->toString()));
    value->parent = this;
    ++size;
    JsonValue* current = child.get();
    if (!current) {
        child = std::move(value);
        return;
    }
    while (current->next) current = current->next.get();
    value->prev = current;
    current->next = std::move(value);
}

void JsonValue::set(const String& value) {
    dropToken();
    stringValue_ = value;
    type_ = value.isNull() ? VT::nullValue : VT::stringValue;
}

void JsonValue::set(double value, const String& text) {
    doubleValue_ = value;
    dropToken();
    stringValue_ = text;
    type_ = VT::doubleValue;
}

void JsonValue::set(int64_t value, const String& text) {
    longValue_ = value;
    dropToken();
    stringValue_ = text;
    type_ = VT::longValue;
}

void JsonValue::set(bool value) {
    longValue_ = value ? 1 : 0;
    type_ = VT::booleanValue;
}

void JsonValue::setType(ValueType type) noexcept {
    const bool fromDouble = type_ == VT::doubleValue;
    const bool fromLong = type_ == VT::longValue || type_ == VT::booleanValue;
    if (fromDouble && (type == VT::longValue || type == VT::booleanValue)) longValue_ = num::d2l(doubleValue_);
    else if (fromLong && type == VT::doubleValue) doubleValue_ = static_cast<double>(longValue_);
    // A string node reads its text as a String.
    if (type == VT::stringValue && tokenLength_) {
        String kept = text();
        dropToken();
        stringValue_ = std::move(kept);
    }
    type_ = type;
}

// --- conversions ---

void JsonValue::cannotConvert(const char16_t* kind) const {
    throw StateError(String(u"Value cannot be converted to ") + kind + u": " + typeName(type_));
}

void JsonValue::notArray() const { throw StateError(String(u"Value is not an array: ") + typeName(type_)); }

String JsonValue::asString() const {
    switch (type_) {
        case VT::stringValue: return stringValue_;
        case VT::doubleValue: return tokenLength_ || !stringValue_.isNull() ? text() : num::toString(doubleValue_);
        case VT::longValue: return tokenLength_ || !stringValue_.isNull() ? text() : num::toString(longValue_);
        case VT::booleanValue: return String(longValue_ != 0 ? u"true" : u"false");
        case VT::nullValue: return String();
        default: cannotConvert(u"string");
    }
}

float JsonValue::asFloat() const {
    switch (type_) {
        case VT::stringValue: return num::parseFloat(stringValue_);
        case VT::doubleValue: return static_cast<float>(doubleValue_);
        case VT::longValue: return static_cast<float>(longValue_);
        case VT::booleanValue: return longValue_ != 0 ? 1.0f : 0.0f;
        default: cannotConvert(u"float");
    }
}

double JsonValue::asDouble() const {
    switch (type_) {
        case VT::stringValue: return num::parseDouble(stringValue_);
        case VT::doubleValue: return doubleValue_;
        case VT::longValue: return static_cast<double>(longValue_);
        case VT::booleanValue: return longValue_ != 0 ? 1.0 : 0.0;
        default: cannotConvert(u"double");
    }
}

int64_t JsonValue::asLong() const {
    switch (type_) {
        case VT::stringValue: return num::parseLong(stringValue_);
        case VT::doubleValue: return num::d2l(doubleValue_);
        case VT::longValue: return longValue_;
        case VT::booleanValue: return longValue_ != 0 ? 1 : 0;
        default: cannotConvert(u"long");
    }
}

int32_t JsonValue::asInt() const {
    switch (type_) {
        case VT::stringValue: return num::parseInt(stringValue_);
        case VT::doubleValue: return num::d2i(doubleValue_);
        case VT::longValue: return num::l2i(longValue_);
        case VT::booleanValue: return longValue_ != 0 ? 1 : 0;
        default: cannotConvert(u"int");
    }
}

bool JsonValue::asBoolean() const {
    switch (type_) {
        case VT::stringValue: return stringValue_.equalsIgnoreCase(String(u"true"));
        case VT::doubleValue: return doubleValue_ != 0;
        case VT::longValue: return longValue_ != 0;
        case VT::booleanValue: return longValue_ != 0;
        default: cannotConvert(u"boolean");
    }
}

namespace {
// Java's Byte.parseByte / Short.parseShort: parseInt, then a range check.
int32_t parseRanged(const String& s, int32_t lo, int32_t hi) {
    int32_t v = num::parseInt(s);
    if (v < lo || v > hi)
        throw NumberFormatError(u"Value out of range. Value:\"" + s + u"\" Radix:10");
    return v;
}
}  // namespace

int8_t JsonValue::asByte() const {
    switch (type_) {
        case VT::stringValue: return static_cast<int8_t>(parseRanged(stringValue_, -128, 127));
        case VT::doubleValue: return num::i2b(num::d2i(doubleValue_));
        case VT::longValue: return num::i2b(num::l2i(longValue_));
        case VT::booleanValue: return longValue_ != 0 ? 1 : 0;
        default: cannotConvert(u"byte");
    }
}

int16_t JsonValue::asShort() const {
    switch (type_) {
        case VT::stringValue: return static_cast<int16_t>(parseRanged(stringValue_, -32768, 32767));
        case VT::doubleValue: return num::i2s(num::d2i(doubleValue_));
        case VT::longValue: return num::i2s(num::l2i(longValue_));
        case VT::booleanValue: return longValue_ != 0 ? 1 : 0;
        default: cannotConvert(u"short");
    }
}

char16_t JsonValue::asChar() const {
    switch (type_) {
        case VT::stringValue: return stringValue_.isEmpty() ? char16_t(0) : stringValue_.charAt(0);
        case VT::doubleValue: return num::i2c(num::d2i(doubleValue_));
        case VT::longValue: return num::i2c(num::l2i(longValue_));
        case VT::booleanValue: return longValue_ != 0 ? 1 : 0;
        default: cannotConvert(u"char");
    }
}

namespace {
template <class T, class F>
std::vector<T> convertArray(const JsonValue& v, F convert) {
    std::vector<T> out;
    out.reserve(static_cast<size_t>(v.size > 0 ? v.size : 0));
    for (JsonValue* c = v.child.get(); c; c = c->next.get()) out.push_back(convert(*c));
    return out;
}
}  // namespace

std::vector<String> JsonValue::asStringArray() const {
    if (!isArray()) notArray();
    return convertArray<String>(*this, [](const JsonValue& c) { return c.asString(); });
}
std::vector<float> JsonValue::asFloatArray() const {
    if (!isArray()) notArray();
    return convertArray<float>(*this, [](const JsonValue& c) { return c.asFloat(); });
}
std::vector<double> JsonValue::asDoubleArray() const {
    if (!isArray()) notArray();
    return convertArray<double>(*this, [](const JsonValue& c) { return c.asDouble(); });
}
std::vector<int64_t> JsonValue::asLongArray() const {
    if (!isArray()) notArray();
    return convertArray<int64_t>(*this, [](const JsonValue& c) { return c.asLong(); });
}
std::vector<int32_t> JsonValue::asIntArray() const {
    if (!isArray()) notArray();
    return convertArray<int32_t>(*this, [](const JsonValue& c) { return c.asInt(); });
}
std::vector<bool> JsonValue::asBooleanArray() const {
    if (!isArray()) notArray();
    return convertArray<bool>(*this, [](const JsonValue& c) { return c.asBoolean(); });
}
std::vector<int8_t> JsonValue::asByteArray() const {
    if (!isArray()) notArray();
    return convertArray<int8_t>(*this, [](const JsonValue& c) { return c.asByte(); });
}
std::vector<int16_t> JsonValue::asShortArray() const {
    if (!isArray()) notArray();
    return convertArray<int16_t>(*this, [](const JsonValue& c) { return c.asShort(); });
}
std::vector<char16_t> JsonValue::asCharArray() const {
    if (!isArray()) notArray();
    return convertArray<char16_t>(*this, [](const JsonValue& c) { return c.asChar(); });
}

// --- getters ---

JsonValue* JsonValue::named(const String& name) const {
    JsonValue* c = get(name);
    if (!c) throw ArgumentError(u"Named value not found: " + valueOrNull(name));
    return c;
}

JsonValue* JsonValue::indexed(int32_t index) const {
    JsonValue* c = get(index);
    if (!c) throw ArgumentError(u"Indexed value not found: " + valueOrNull(name));
    return c;
}

#define RUV_JSON_GETTERS(T, D, Kind)                                                   \
    T JsonValue::get##Kind(const String& name, D defaultValue) const {              \
        JsonValue* c = get(name);                                                   \
        return (c && c->isValue() && !c->isNull()) ? c->as##Kind() : defaultValue;  \
    }                                                                               \
    T JsonValue::get##Kind(const String& name) const { return named(name)->as##Kind(); } \
    T JsonValue::get##Kind(int32_t index) const { return indexed(index)->as##Kind(); }

RUV_JSON_GETTERS(String, const String&, String)
RUV_JSON_GETTERS(float, float, Float)
RUV_JSON_GETTERS(double, double, Double)
RUV_JSON_GETTERS(int64_t, int64_t, Long)
RUV_JSON_GETTERS(int32_t, int32_t, Int)
RUV_JSON_GETTERS(bool, bool, Boolean)
RUV_JSON_GETTERS(int8_t, int8_t, Byte)
RUV_JSON_GETTERS(int16_t, int16_t, Short)
RUV_JSON_GETTERS(char16_t, char16_t, Char)
#undef RUV_JSON_GETTERS

// --- text ---

namespace {
void checkDepth(const JsonValue& v, int32_t depth) {
    if (depth > JsonValue::kMaxPrintDepth)
        throw SerializationException(u"JSON nesting deeper than " + num::toString(JsonValue::kMaxPrintDepth) +
                                     u" levels at: " + v.trace());
}
template <class Out>
void indent(Out& out, int32_t count) {
    for (int32_t i = 0; i < count; ++i) out.push_back(u'\t');
}
}  // namespace

template <class Out>
void JsonValue::appendScalar(Out& out, const JsonWriter::OutputType& type) const {
    switch (type_) {
        case VT::stringValue: type.appendValue(out, stringValue_.view(), stringValue_.isNull()); break;
        case VT::doubleValue: JsonWriter::appendNumber(out, doubleValue_); break;
        case VT::longValue: JsonWriter::appendNumber(out, longValue_); break;
        case VT::booleanValue: out.append(longValue_ != 0 ? u"true" : u"false"); break;
        case VT::nullValue: out.append(u"null"); break;
        default: throw SerializationException(u"Unknown object type: " + valueOrNull(toString()));
    }
}

template <class Out>
void JsonValue::appendJson(Out& out, const JsonWriter::OutputType& type, int32_t depth) const {
    checkDepth(*this, depth);
    if (type_ == VT::object) {
        out.push_back(u'{');
        for (JsonValue* c = child.get(); c; c = c->next.get()) {
            type.appendName(out, c->name.view());
            out.push_back(u':');
            c->appendJson(out, type, depth + 1);
            if (c->next) out.push_back(u',');
        }
        out.push_back(u'}');
    } else if (type_ == VT::array) {
        out.push_back(u'[');
        for (JsonValue* c = child.get(); c; c = c->next.get()) {
            c->appendJson(out, type, depth + 1);
            if (c->next) out.push_back(u',');
        }
        out.push_back(u']');
    } else {
        appendScalar(out, type);
    }
}

namespace {
// The printers write straight into the result's storage: no copy at the end. The room
// first taken is the length of the thread's last print (up to kHintChars), since
// documents are printed again and again and growing by steps copies.
constexpr size_t kHintChars = size_t{4} << 20;
thread_local size_t lastPrintChars = 256;

template <class Fill>
String printed(Fill fill) {
    String::Buffer out(lastPrintChars);
    fill(out);
    lastPrintChars = std::clamp(out.size(), size_t{256}, kHintChars);
    return out.take();
}
}  // namespace

String JsonValue::toJson(const JsonWriter::OutputType& outputType) const {
    if (isValue()) return asString();
    return printed([&](String::Buffer& out) { appendJson(out, outputType, 0); });
}

namespace {
bool isFlat(const JsonValue& v) {
    for (JsonValue* c = v.child.get(); c; c = c->next.get())
        if (c->isObject() || c->isArray()) return false;
    return true;
}
bool isNumeric(const JsonValue& v) {
    for (JsonValue* c = v.child.get(); c; c = c->next.get())
        if (!c->isNumber()) return false;
    return true;
}
}  // namespace

template <class Out>
void JsonValue::appendPretty(Out& out, const PrettyPrintSettings& settings, int32_t depth) const {
    checkDepth(*this, depth);
    const JsonWriter::OutputType& type = *settings.outputType;
    bool isObj = type_ == VT::object;
    if (!isObj && type_ != VT::array) {
        appendScalar(out, type);
        return;
    }
    if (!child) {
        out.append(isObj ? u"{}" : u"[]");
        return;
    }
    bool newLines = !isFlat(*this);
    bool wrap = isObj || settings.wrapNumericArrays || !isNumeric(*this);
    size_t start = out.size();
    for (;;) {
        out.append(isObj ? (newLines ? u"{\n" : u"{ ") : (newLines ? u"[\n" : u"[ "));
        bool restart = false;
        for (JsonValue* c = child.get(); c; c = c->next.get()) {
            if (newLines) indent(out, depth);
            if (isObj) {
                type.appendName(out, c->name.view());
                out.append(u": ");
            }
            c->appendPretty(out, settings, depth + 1);
            if ((!newLines || &type != &JsonWriter::OutputType::minimal) && c->next) out.push_back(u',');
            out.push_back(newLines ? u'\n' : u' ');
            if (wrap && !newLines && out.size() - start > static_cast<size_t>(std::max(settings.singleLineColumns, 0))) {
                out.resize(start);
                newLines = true;
                restart = true;
                break;
            }
        }
        if (!restart) break;
    }
    if (newLines) indent(out, depth - 1);
    out.push_back(isObj ? u'}' : u']');
}

String JsonValue::prettyPrint(const JsonWriter::OutputType& outputType, int32_t singleLineColumns) const {
    PrettyPrintSettings settings;
    settings.outputType = &outputType;
    settings.singleLineColumns = singleLineColumns;
    return prettyPrint(settings);
}

String JsonValue::prettyPrint(const PrettyPrintSettings& settings) const {
    if (!settings.outputType) throw NullPointerError(u"outputType");
    return printed([&](String::Buffer& out) { appendPretty(out, settings, 0); });
}

void JsonValue::writePretty(const JsonWriter::OutputType& type, Writer& writer, int32_t depth,
                            std::u16string& line) const {
    checkDepth(*this, depth);
    bool isObj = type_ == VT::object;
    if (!isObj && type_ != VT::array) {
        line.clear();
        appendScalar(line, type);
        writer.write(line);
        return;
    }
    if (!child) {
        writer.write(isObj ? u"{}" : u"[]");
        return;
    }
    bool newLines = !isFlat(*this) || (isObj && size >= 7);
    writer.write(isObj ? (newLines ? u"{\n" : u"{ ") : (newLines ? u"[\n" : u"[ "));
    for (JsonValue* c = child.get(); c; c = c->next.get()) {
        line.clear();
        if (newLines) indent(line, depth);
        if (isObj) {
            type.appendName(line, c->name.view());
            line.append(u": ");
        }
        writer.write(line);
        c->writePretty(type, writer, depth + 1, line);
        line.clear();
        if ((!newLines || &type != &JsonWriter::OutputType::minimal) && c->next) line.push_back(u',');
        line.push_back(newLines ? u'\n' : u' ');
        writer.write(line);
    }
    line.clear();
    if (newLines) indent(line, depth - 1);
    line.push_back(isObj ? u'}' : u']');
    writer.write(line);
}

void JsonValue::prettyPrint(const JsonWriter::OutputType& outputType, Writer& writer) const {
    std::u16string line;
    writePretty(outputType, writer, 0, line);
}

String JsonValue::toString() const {
    if (isValue()) {
        if (name.isNull()) return asString();
        return name + u": " + valueOrNull(asString());
    }
    String body = prettyPrint(JsonWriter::OutputType::minimal, 0);
    return name.isNull() ? body : name + u": " + body;
}

String JsonValue::trace() const {
    // Walk up once, then write the path from the root down (no recursion).
    std::vector<const JsonValue*> path;
    for (const JsonValue* v = this; v; v = v->parent) path.push_back(v);
    const JsonValue* root = path.back();
    std::u16string out;
    if (root->type_ == VT::array) out = u"[]";
    else if (root->type_ == VT::object) out = u"{}";
    for (size_t k = path.size() - 1; k-- > 0;) {
        const JsonValue* node = path[k];
        const JsonValue* p = path[k + 1];
        if (p->type_ == VT::array) {
            int32_t i = 0;
            bool found = false;
            for (JsonValue* c = p->child.get(); c; c = c->next.get(), ++i)
                if (c == node) {
                    found = true;
                    break;
                }
            out += found ? u"[" + num::toString(i).toU16() + u"]" : std::u16string(u"[]");
        } else if (node->name.indexOf(u'.') != -1) {
            out += u".\"" + node->name.replace(String(u"\""), String(u"\\\"")).toU16() + u"\"";
        } else {
            out += u"." + valueOrNull(node->name).toU16();
        }
    }
    return String(out);
}

}  // namespace ruv::data
