#include "engine/utils/StringBuilder.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <typeinfo>

namespace ruv::utils {

namespace {

constexpr int64_t kMaxCapacity = std::numeric_limits<int32_t>::max();

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
int32_t combine(char16_t high, char16_t low) { return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00); }

// Our character c against the other text's x: x upper-cased, or that lower-cased.
bool matchesIgnoreCase(const char16_t* ours, const char16_t* theirs, int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        auto upper = static_cast<char16_t>(u_toupper(theirs[k]));
        if (ours[k] != upper && ours[k] != static_cast<char16_t>(u_tolower(upper))) return false;
    }
    return true;
}

// memcpy/memmove with a null pointer is undefined even for zero characters.
void copyChars(char16_t* to, const char16_t* from, int32_t count) {
    if (count > 0) std::memmove(to, from, static_cast<size_t>(count) * sizeof(char16_t));
}

String withValue(const char16_t* text, int64_t value) { return String(text) + num::toString(value); }

IndexError indexError(int32_t index) { return IndexError(withValue(u"String index out of range: ", index)); }

const String& nullText() {
    static const String text(u"null");
    return text;
}

// Decimal digits of a non-negative value into the end of `buffer`; returns the first used slot.
template <class U>
int32_t formatDigits(U magnitude, char16_t (&buffer)[20]) {
    int32_t at = 20;
    do {
        buffer[--at] = StringBuilder::digits[magnitude % 10];
        magnitude /= 10;
    } while (magnitude != 0);
    return at;
}

template <class I>
int32_t countChars(I value, int32_t radix) {
    if (radix == 0) throw ArithmeticError(u"/ by zero");
    if ((radix == 1 || radix == -1) && value != 0) throw ArgumentError(withValue(u"radix can't be ", radix));
    int32_t result = value < 0 ? 2 : 1;
    while ((value /= static_cast<I>(radix)) != 0) ++result;
    return result;
}

}  // namespace

// --- construction ---

StringBuilder::StringBuilder() : StringBuilder(INITIAL_CAPACITY) {}

StringBuilder::StringBuilder(int32_t capacity) {
    if (capacity < 0) throw ArgumentError();
    chars = new char16_t[static_cast<size_t>(capacity)];
    capacity_ = capacity;
}

StringBuilder::StringBuilder(const String& text) {
    if (text.isNull()) throw NullPointerError(u"text");
    int32_t n = text.length();
    chars = new char16_t[static_cast<size_t>(n) + INITIAL_CAPACITY];
    capacity_ = n + INITIAL_CAPACITY;
    copyChars(chars, text.data(), n);
    length = n;
}

StringBuilder::StringBuilder(std::u16string_view text) : StringBuilder(String(text)) {}

StringBuilder::StringBuilder(const StringBuilder& other) : Object() {
    int32_t n = other.length;
    chars = new char16_t[static_cast<size_t>(n) + INITIAL_CAPACITY];
    capacity_ = n + INITIAL_CAPACITY;
    copyChars(chars, other.chars, n);
    length = n;
}

StringBuilder::StringBuilder(StringBuilder&& other) noexcept
    : Object(), chars(std::exchange(other.chars, nullptr)), length(std::exchange(other.length, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

StringBuilder& StringBuilder::operator=(const StringBuilder& other) {
    if (this == &other) return *this;
    length = 0;
    append0(other.chars, other.length);
    return *this;
}

StringBuilder& StringBuilder::operator=(StringBuilder&& other) noexcept {
    if (this == &other) return *this;
    delete[] chars;
    chars = std::exchange(other.chars, nullptr);
    length = std::exchange(other.length, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
}

StringBuilder::~StringBuilder() { delete[] chars; }

int32_t StringBuilder::numChars(int32_t value, int32_t radix) { return countChars(value, radix); }
int32_t StringBuilder::numChars(int64_t value, int32_t radix) { return countChars(value, radix); }

int32_t StringBuilder::textLength(const char16_t* text) noexcept {
    return static_cast<int32_t>(std::char_traits<char16_t>::length(text));
}

// --- storage ---

void StringBuilder::reallocate(int32_t newCapacity) {
    char16_t* fresh = new char16_t[static_cast<size_t>(newCapacity)];
    copyChars(fresh, chars, std::min(length, newCapacity));
    delete[] chars;
    chars = fresh;
    capacity_ = newCapacity;
}

void StringBuilder::enlargeBuffer(int64_t minimum) {
    if (minimum > kMaxCapacity) throw RuvRuntimeException(withValue(u"Required capacity too large: ", minimum));
    int64_t grown = static_cast<int64_t>(capacity_) + capacity_ / 2 + 2;
    reallocate(static_cast<int32_t>(std::min(std::max(minimum, grown), kMaxCapacity)));
}

void StringBuilder::reserveSingles(int32_t count) {
    int64_t needed = static_cast<int64_t>(length) + count;
    if (needed <= capacity_) return;
    if (needed > kMaxCapacity) throw RuvRuntimeException(withValue(u"Required capacity too large: ", needed));
    // One character at a time grows by half plus two each time it is full; the
    // final capacity is the same, with a single copy.
    int64_t c = capacity_;
    while (c < needed) c = c + c / 2 + 2;
    reallocate(static_cast<int32_t>(std::min(c, kMaxCapacity)));
}

void StringBuilder::move(int32_t count, int32_t index) {
    if (capacity_ - length >= count) {
        copyChars(chars + index + count, chars + index, length - index);
        return;
    }
    int64_t needed = static_cast<int64_t>(length) + count;
    if (needed > kMaxCapacity) throw RuvRuntimeException(withValue(u"Required capacity too large: ", needed));
    int64_t doubled = 2 * static_cast<int64_t>(capacity_) + 2;
    int32_t newCapacity = static_cast<int32_t>(std::min(std::max(needed, doubled), kMaxCapacity));
    char16_t* fresh = new char16_t[static_cast<size_t>(newCapacity)];
    copyChars(fresh, chars, index);
    copyChars(fresh + index + count, chars + index, length - index);
    delete[] chars;
    chars = fresh;
    capacity_ = newCapacity;
}

bool StringBuilder::overlapsStorage(const char16_t* source, int32_t count) const noexcept {
    if (!chars || count <= 0) return false;
    std::less<const char16_t*> before;
    return !before(source + count, chars) && before(source, chars + capacity_) && source + count != chars;
}

void StringBuilder::ensureCapacity(int32_t minimum) {
    if (minimum <= capacity_) return;
    int64_t doubled = 2 * static_cast<int64_t>(capacity_) + 2;
    reallocate(static_cast<int32_t>(std::min(std::max<int64_t>(minimum, doubled), kMaxCapacity)));
}

void StringBuilder::trimToSize() {
    if (capacity_ > length) reallocate(length);
}

void StringBuilder::setLength(int32_t newLength) {
    if (newLength < 0) throw indexError(newLength);
    if (newLength > capacity_) enlargeBuffer(newLength);
    if (newLength > length) std::fill(chars + length, chars + newLength, u'\0');
    length = newLength;
}

// --- access ---

void StringBuilder::checkIndex(int32_t index) const {
    if (index < 0 || index >= length) throw indexError(index);
}

char16_t StringBuilder::charAt(int32_t index) const {
    checkIndex(index);
    return chars[index];
}

void StringBuilder::setCharAt(int32_t index, char16_t character) {
    checkIndex(index);
    chars[index] = character;
}

void StringBuilder::getChars(int32_t start, int32_t end, std::span<char16_t> destination, int32_t offset) const {
    if (start < 0 || start > length || end > length || start > end) throw IndexError();
    if (offset < 0 || static_cast<int64_t>(offset) + (end - start) > static_cast<int64_t>(destination.size()))
        throw IndexError();
    copyChars(destination.data() + offset, chars + start, end - start);
}

// --- text out ---

String StringBuilder::substring(int32_t start) const {
    if (start < 0 || start > length) throw indexError(start);
    if (start == length) return String::empty();
    return String(chars + start, length - start);
}

String StringBuilder::substring(int32_t start, int32_t end) const {
    if (start < 0 || start > end || end > length) throw IndexError();
    if (start == end) return String::empty();
    return String(chars + start, end - start);
}

String StringBuilder::toString() const {
    if (length == 0) return String::empty();
    return String(chars, length);
}

String StringBuilder::toStringAndClear() {
    String s = toString();
    clear();
    return s;
}

// --- searching ---

int32_t StringBuilder::indexOf(const String& text, int32_t start) const {
    return searchForward(text, start, false);
}

int32_t StringBuilder::indexOfIgnoreCase(const String& text, int32_t start) const {
    return searchForward(text, start, true);
}

int32_t StringBuilder::searchForward(const String& text, int32_t start, bool ignoreCase) const {
    if (start < 0) start = 0;
    int32_t n = text.length();
    if (n == 0) return start < length || start == 0 ? start : length;
    const char16_t* t = text.data();
    for (int32_t i = start, last = length - n; i <= last; ++i) {
        if (ignoreCase ? matchesIgnoreCase(chars + i, t, n)
                       : std::memcmp(chars + i, t, static_cast<size_t>(n) * sizeof(char16_t)) == 0)
            return i;
    }
    return -1;
}

int32_t StringBuilder::lastIndexOf(const String& text, int32_t start) const {
    int32_t n = text.length();
    if (n > length || start < 0) return -1;
    if (n == 0) return start < length ? start : length;
    if (start > length - n) start = length - n;
    const char16_t* t = text.data();
    for (int32_t i = start; i >= 0; --i) {
        if (std::memcmp(chars + i, t, static_cast<size_t>(n) * sizeof(char16_t)) == 0) return i;
    }
    return -1;
}

// --- code points ---

int32_t StringBuilder::codePointAt(int32_t index) const {
    checkIndex(index);
    char16_t c = chars[index];
    if (isHigh(c) && index + 1 < length && isLow(chars[index + 1])) return combine(c, chars[index + 1]);
    return c;
}

int32_t StringBuilder::codePointBefore(int32_t index) const {
    if (index < 1 || index > length) throw indexError(index);
    char16_t c = chars[index - 1];
    if (isLow(c) && index >= 2 && isHigh(chars[index - 2])) return combine(chars[index - 2], c);
    return c;
}

int32_t StringBuilder::codePointCount(int32_t start, int32_t end) const {
    if (start < 0 || start > end || end > length) throw IndexError();
    int32_t count = 0;
    for (int32_t i = start; i < end; ++i, ++count) {
        if (isHigh(chars[i]) && i + 1 < end && isLow(chars[i + 1])) ++i;
    }
    return count;
}

int32_t StringBuilder::offsetByCodePoints(int32_t index, int32_t offset) const {
    if (index < 0 || index > length) throw indexError(index);
    int32_t at = index;
    if (offset >= 0) {
        for (int32_t k = 0; k < offset; ++k) {
            if (at >= length) throw indexError(index);
            if (isHigh(chars[at]) && at + 1 < length && isLow(chars[at + 1])) ++at;
            ++at;
        }
    } else {
        for (int32_t k = offset; k < 0; ++k) {
            if (at <= 0) throw indexError(index);
            --at;
            if (isLow(chars[at]) && at > 0 && isHigh(chars[at - 1])) --at;
        }
    }
    return at;
}

// --- appending ---

StringBuilder& StringBuilder::appendNull() { return append0(nullText().data(), 4); }

StringBuilder& StringBuilder::append0(const char16_t* source, int32_t count) {
    int64_t needed = static_cast<int64_t>(length) + count;
    if (needed > capacity_) {
        // The source may lie in our own storage: copy it before the old storage goes.
        if (needed > kMaxCapacity) throw RuvRuntimeException(withValue(u"Required capacity too large: ", needed));
        int64_t grown = static_cast<int64_t>(capacity_) + capacity_ / 2 + 2;
        int32_t newCapacity = static_cast<int32_t>(std::min(std::max(needed, grown), kMaxCapacity));
        char16_t* fresh = new char16_t[static_cast<size_t>(newCapacity)];
        copyChars(fresh, chars, length);
        copyChars(fresh + length, source, count);
        delete[] chars;
        chars = fresh;
        capacity_ = newCapacity;
    } else {
        copyChars(chars + length, source, count);
    }
    length += count;
    return *this;
}

StringBuilder& StringBuilder::append0(char16_t character) {
    if (length == capacity_) enlargeBuffer(static_cast<int64_t>(length) + 1);
    chars[length++] = character;
    return *this;
}

StringBuilder& StringBuilder::appendBool(bool value) {
    return value ? append0(u"true", 4) : append0(u"false", 5);
}

StringBuilder& StringBuilder::append(char16_t character) { return append0(character); }

template <class I>
StringBuilder& StringBuilder::appendInteger(I value, int32_t width, char16_t fill, std::u16string_view minText) {
    if (value == std::numeric_limits<I>::min()) return append0(minText.data(), static_cast<int32_t>(minText.size()));
    bool negative = value < 0;
    I magnitude = negative ? static_cast<I>(-value) : value;
    char16_t buffer[20];
    int32_t first = formatDigits(magnitude, buffer);
    int32_t digitCount = 20 - first;
    int32_t fillCount = width > 1 ? std::max(0, width - digitCount) : 0;
    reserveSingles((negative ? 1 : 0) + fillCount + digitCount);
    if (negative) chars[length++] = u'-';
    std::fill(chars + length, chars + length + fillCount, fill);
    length += fillCount;
    copyChars(chars + length, buffer + first, digitCount);
    length += digitCount;
    return *this;
}

StringBuilder& StringBuilder::append(int32_t value, int32_t width, char16_t fill) {
    return appendInteger(value, width, fill, u"-2147483648");
}

StringBuilder& StringBuilder::append(int64_t value, int32_t width, char16_t fill) {
    return appendInteger(value, width, fill, u"-9223372036854775808");
}

StringBuilder& StringBuilder::append(float value) {
    String text = num::toString(value);
    return append0(text.data(), text.length());
}

StringBuilder& StringBuilder::append(double value) {
    String text = num::toString(value);
    return append0(text.data(), text.length());
}

StringBuilder& StringBuilder::append(const Object* object) {
    if (!object) return appendNull();
    String text = object->toString();
    return text.isNull() ? appendNull() : append0(text.data(), text.length());
}

StringBuilder& StringBuilder::append(const String& text) {
    return text.isNull() ? appendNull() : append0(text.data(), text.length());
}

StringBuilder& StringBuilder::append(const char* utf8) {
    if (!utf8) return appendNull();
    size_t n = std::strlen(utf8);
    bool ascii = std::all_of(utf8, utf8 + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) return append(String::fromUtf8(std::string_view(utf8, n)));
    if (n > static_cast<size_t>(kMaxCapacity)) throw RuvRuntimeException(u"Text too long");
    // Grows as any text append does (one step), not character by character.
    if (static_cast<int64_t>(length) + static_cast<int64_t>(n) > capacity_)
        enlargeBuffer(static_cast<int64_t>(length) + static_cast<int64_t>(n));
    for (size_t i = 0; i < n; ++i) chars[length++] = static_cast<char16_t>(utf8[i]);
    return *this;
}

StringBuilder& StringBuilder::append(const String& text, const String& separator) {
    if (length > 0) append(separator);
    return append(text);
}

StringBuilder& StringBuilder::appendLine(const String& text) {
    append(text);
    return append0(u'\n');
}

StringBuilder& StringBuilder::append(std::span<const char16_t> source) {
    return append0(source.data(), static_cast<int32_t>(source.size()));
}

StringBuilder& StringBuilder::append(std::span<const char16_t> source, int32_t offset, int32_t count) {
    auto size = static_cast<int64_t>(source.size());
    if (offset < 0 || offset > size) throw IndexError(withValue(u"Offset out of bounds: ", offset));
    if (count < 0 || count > size - offset) throw IndexError(withValue(u"Length out of bounds: ", count));
    return append0(source.data() + offset, count);
}

StringBuilder& StringBuilder::append(const StringBuilder& builder) { return append0(builder.chars, builder.length); }

StringBuilder& StringBuilder::append(const StringBuilder* builder) {
    return builder ? append0(builder->chars, builder->length) : appendNull();
}

StringBuilder& StringBuilder::append(const StringBuilder* builder, int32_t offset, int32_t count) {
    if (!builder) return appendNull();
    return append(std::span<const char16_t>(builder->chars, static_cast<size_t>(builder->length)), offset, count);
}

StringBuilder& StringBuilder::append(std::u16string_view text, int32_t start, int32_t end) {
    if (start < 0 || end < 0 || start > end || end > static_cast<int64_t>(text.size())) throw IndexError();
    return append0(text.data() + start, end - start);
}

StringBuilder& StringBuilder::append(const String& text, int32_t start, int32_t end) {
    return append(valueOrNull(text).view(), start, end);
}

StringBuilder& StringBuilder::append(const char16_t* text, int32_t start, int32_t end) {
    return append(text ? std::u16string_view(text) : nullText().view(), start, end);
}

StringBuilder& StringBuilder::appendCodePoint(int32_t codePoint) {
    if (codePoint < 0 || codePoint > 0x10FFFF) throw ArgumentError(withValue(u"Not a valid code point: ", codePoint));
    if (codePoint < 0x10000) return append0(static_cast<char16_t>(codePoint));
    int32_t v = codePoint - 0x10000;
    char16_t pair[2] = {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
    return append0(pair, 2);
}

// --- deleting ---

void StringBuilder::delete0(int32_t start, int32_t end) {
    if (start >= 0) {
        if (end > length) end = length;
        if (end == start) return;
        if (end > start) {
            copyChars(chars + start, chars + end, length - end);
            length -= end - start;
            return;
        }
    }
    throw IndexError();
}

StringBuilder& StringBuilder::delete_(int32_t start, int32_t end) {
    delete0(start, end);
    return *this;
}

void StringBuilder::deleteCharAt0(int32_t index) {
    checkIndex(index);
    copyChars(chars + index, chars + index + 1, length - index - 1);
    --length;
}

StringBuilder& StringBuilder::deleteCharAt(int32_t index) {
    deleteCharAt0(index);
    return *this;
}

// --- inserting ---

void StringBuilder::insert0(int32_t index, const char16_t* source, int32_t count) {
    if (index < 0 || index > length) throw indexError(index);
    if (count <= 0) return;
    // Moving the tail would overwrite a source that lies in our own storage.
    std::u16string copy;
    if (overlapsStorage(source, count)) {
        copy.assign(source, static_cast<size_t>(count));
        source = copy.data();
    }
    move(count, index);
    copyChars(chars + index, source, count);
    length += count;
}

void StringBuilder::insert0(int32_t index, char16_t character) {
    if (index < 0 || index > length) throw indexError(index);
    move(1, index);
    chars[index] = character;
    ++length;
}

StringBuilder& StringBuilder::insertBool(int32_t index, bool value) {
    insert0(index, value ? u"true" : u"false", value ? 4 : 5);
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, char16_t character) {
    insert0(index, character);
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, int32_t value) { return insert(index, static_cast<int64_t>(value)); }

StringBuilder& StringBuilder::insert(int32_t index, int64_t value) {
    char16_t buffer[20];
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    int32_t first = formatDigits(magnitude, buffer);
    if (value < 0) buffer[--first] = u'-';
    insert0(index, buffer + first, 20 - first);
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, float value) { return insert(index, num::toString(value)); }

StringBuilder& StringBuilder::insert(int32_t index, double value) { return insert(index, num::toString(value)); }

StringBuilder& StringBuilder::insert(int32_t index, const Object* object) {
    return insert(index, object ? object->toString() : String());
}

StringBuilder& StringBuilder::insert(int32_t index, const String& text) {
    const String t = valueOrNull(text);
    insert0(index, t.data(), t.length());
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, std::u16string_view text) {
    insert0(index, text.data(), static_cast<int32_t>(text.size()));
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, std::span<const char16_t> source) {
    insert0(index, source.data(), static_cast<int32_t>(source.size()));
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, std::span<const char16_t> source, int32_t offset, int32_t count) {
    if (index < 0 || index > length) throw indexError(index);
    auto size = static_cast<int64_t>(source.size());
    if (offset < 0 || count < 0 || count > size - offset)
        throw IndexError(withValue(u"offset ", offset) + withValue(u", length ", count) +
                         withValue(u", char[].length ", size));
    insert0(index, source.data() + offset, count);
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, const StringBuilder& builder) {
    insert0(index, builder.chars, builder.length);
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, const String& text, int32_t start, int32_t end) {
    if (index < 0 || index > length) throw IndexError();
    const String t = valueOrNull(text);
    if (start < 0 || end < 0 || start > end || end > t.length()) throw IndexError();
    insert0(index, t.data() + start, end - start);
    return *this;
}

// --- replacing and reversing ---

void StringBuilder::replace0(int32_t start, int32_t end, const String& text) {
    if (start >= 0) {
        if (end > length) end = length;
        if (end > start) {
            if (text.isNull()) throw NullPointerError(u"text");
            int32_t n = text.length();
            int32_t d = end - start - n;
            if (d > 0) {
                copyChars(chars + start + n, chars + end, length - end);
            } else if (d < 0) {
                move(-d, end);
            }
            copyChars(chars + start, text.data(), n);
            length -= d;
            return;
        }
        if (start == end) {
            if (text.isNull()) throw ArgumentError();
            insert0(start, text.data(), text.length());
            return;
        }
    }
    throw IndexError();
}

StringBuilder& StringBuilder::replace(int32_t start, int32_t end, const String& text) {
    replace0(start, end, text);
    return *this;
}

StringBuilder& StringBuilder::replace(const String& find, const String& replacement) {
    if (find.isNull()) throw NullPointerError(u"find");
    if (replacement.isNull()) throw NullPointerError(u"replacement");
    // An empty find string would match at every position forever.
    if (find.isEmpty()) throw ArgumentError(u"find cannot be empty.");
    int32_t findLength = find.length(), replacementLength = replacement.length();
    int32_t p = 0;
    while ((p = indexOf(find, p)) != -1) {
        replace0(p, p + findLength, replacement);
        p += replacementLength;
    }
    return *this;
}

StringBuilder& StringBuilder::replace(char16_t character, const String& replacement) {
    if (replacement.isNull()) throw NullPointerError(u"replacement");
    int32_t replacementLength = replacement.length();
    int32_t p = 0;
    while (p != length) {
        if (chars[p] == character) {
            replace0(p, p + 1, replacement);
            p += replacementLength;
        } else {
            ++p;
        }
    }
    return *this;
}

void StringBuilder::reverse0() {
    if (length < 2) return;
    std::reverse(chars, chars + length);
    // Pairs came out low-then-high: put each back in order.
    for (int32_t i = 0; i + 1 < length; ++i) {
        if (isLow(chars[i]) && isHigh(chars[i + 1])) {
            std::swap(chars[i], chars[i + 1]);
            ++i;
        }
    }
}

StringBuilder& StringBuilder::reverse() {
    reverse0();
    return *this;
}

// --- comparison ---

int32_t StringBuilder::hashCode() const {
    int32_t h = num::wadd(31, length);
    for (int32_t i = 0; i < length; ++i) h = num::wadd(num::wmul(h, 31), static_cast<int32_t>(chars[i]));
    return h;
}

bool StringBuilder::equals(const Object* other) const {
    if (other == this) return true;
    if (!other || typeid(*other) != typeid(StringBuilder)) return false;
    const auto* b = static_cast<const StringBuilder*>(other);
    return b->length == length && view() == b->view();
}

bool StringBuilder::equalsIgnoreCase(const StringBuilder* other) const {
    if (other == this) return true;
    return other && other->length == length && matchesIgnoreCase(chars, other->chars, length);
}

bool StringBuilder::equalsIgnoreCase(const String& other) const {
    return !other.isNull() && other.length() == length && matchesIgnoreCase(chars, other.data(), length);
}

}  // namespace ruv::utils
