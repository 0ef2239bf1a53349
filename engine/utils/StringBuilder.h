#pragma once
// Growable UTF-16 text buffer with public storage, digit-by-digit integer appends
// (no temporary text), case-insensitive search and content equality.
//
// Overload rules (see docs/CONVENTIONS.md, "Text"): append('x') and append(u'x')
// append one character; append("lit") and append(u"lit") append the text; bool
// only matches a real bool; a pointer to a non-Object type does not compile.
// `char[]` arguments are std::span<const char16_t>: their two numbers are an
// offset and a count, as for another builder; the two numbers after a text
// (String, view, literal) are a start and an end.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Traits.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace ruv::utils {

class StringBuilder : public Object {
public:
    static constexpr char16_t digits[10] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9'};
    static constexpr int32_t INITIAL_CAPACITY = 16;

    // Storage; capacity() characters, of which the first `length` are in use.
    char16_t* chars = nullptr;
    int32_t length = 0;

    StringBuilder();
    explicit StringBuilder(int32_t capacity);
    // A character is not a capacity.
    StringBuilder(char16_t) = delete;
    StringBuilder(char) = delete;
    StringBuilder(const String& text);
    StringBuilder(const char16_t* text) : StringBuilder(String(text)) {}
    StringBuilder(const char* utf8) : StringBuilder(String(utf8)) {}
    StringBuilder(std::u16string_view text);
    // Capacity: the other's length + 16.
    StringBuilder(const StringBuilder& other);
    StringBuilder(StringBuilder&& other) noexcept;
    StringBuilder& operator=(const StringBuilder& other);
    StringBuilder& operator=(StringBuilder&& other) noexcept;
    ~StringBuilder() override;

    // Characters of `value` in `radix`, a minus sign included. Radix 0 is an
    // ArithmeticError; radix 1 or -1 with a non-zero value an ArgumentError (it
    // would never end).
    static int32_t numChars(int32_t value, int32_t radix);
    static int32_t numChars(int64_t value, int32_t radix);

    // --- access and capacity ---
    virtual char16_t* getValue() noexcept { return chars; }
    virtual int32_t capacity() const noexcept { return capacity_; }
    // length(): the field `length` keeps the name (see CONVENTIONS.md, "Names that clash").
    virtual int32_t getLength() const noexcept { return length; }
    virtual char16_t charAt(int32_t index) const;
    virtual void ensureCapacity(int32_t minimum);
    virtual void getChars(int32_t start, int32_t end, std::span<char16_t> destination, int32_t offset) const;
    virtual void setCharAt(int32_t index, char16_t character);
    virtual void setLength(int32_t newLength);
    virtual void trimToSize();
    virtual bool isEmpty() const noexcept { return length == 0; }
    virtual bool notEmpty() const noexcept { return length != 0; }
    virtual void clear() noexcept { length = 0; }
    // The characters in use, without copying.
    std::u16string_view view() const noexcept { return {chars, static_cast<size_t>(length)}; }

    // --- text out ---
    virtual String substring(int32_t start) const;
    virtual String substring(int32_t start, int32_t end) const;
    String toString() const override;
    virtual String toStringAndClear();
    virtual String subSequence(int32_t start, int32_t end) const { return substring(start, end); }

    // --- searching ---
    virtual int32_t indexOf(const String& text) const { return indexOf(text, 0); }
    virtual int32_t indexOf(const String& text, int32_t start) const;
    virtual int32_t indexOfIgnoreCase(const String& text, int32_t start) const;
    virtual bool contains(const String& text) const { return indexOf(text, 0) != -1; }
    virtual bool containsIgnoreCase(const String& text) const { return indexOfIgnoreCase(text, 0) != -1; }
    virtual int32_t lastIndexOf(const String& text) const { return lastIndexOf(text, length); }
    virtual int32_t lastIndexOf(const String& text, int32_t start) const;

    // --- code points ---
    virtual int32_t codePointAt(int32_t index) const;
    virtual int32_t codePointBefore(int32_t index) const;
    virtual int32_t codePointCount(int32_t start, int32_t end) const;
    virtual int32_t offsetByCodePoints(int32_t index, int32_t offset) const;

    // --- appending ---
    template <class B>
        requires std::same_as<B, bool>
    StringBuilder& append(B value) {
        return appendBool(value);
    }
    virtual StringBuilder& append(char16_t character);
    // One character; a byte above 127 is taken as Latin-1.
    StringBuilder& append(char character) { return append(static_cast<char16_t>(static_cast<unsigned char>(character))); }
    virtual StringBuilder& append(int32_t value) { return append(value, 0, u'0'); }
    virtual StringBuilder& append(int32_t value, int32_t width) { return append(value, width, u'0'); }
    virtual StringBuilder& append(int32_t value, int32_t width, char16_t fill);
    virtual StringBuilder& append(int64_t value) { return append(value, 0, u'0'); }
    virtual StringBuilder& append(int64_t value, int32_t width) { return append(value, width, u'0'); }
    virtual StringBuilder& append(int64_t value, int32_t width, char16_t fill);
    // Other integer types (short, unsigned, long long, size_t): as a 32-bit value when
    // they fit one, else as a 64-bit value (wrapping above the largest 64-bit value).
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char> && !std::same_as<I, char16_t> &&
                 !std::same_as<I, char32_t> && !std::same_as<I, wchar_t> && !std::same_as<I, char8_t> &&
                 !std::same_as<I, int32_t> && !std::same_as<I, int64_t>)
    StringBuilder& append(I value, int32_t width = 0, char16_t fill = u'0') {
        if constexpr (sizeof(I) < 4 || (sizeof(I) == 4 && std::is_signed_v<I>))
            return append(static_cast<int32_t>(value), width, fill);
        else
            return append(static_cast<int64_t>(value), width, fill);
    }
    virtual StringBuilder& append(float value);
    virtual StringBuilder& append(double value);
    // "null" for null, or when toString() gives null.
    virtual StringBuilder& append(const Object* object);
    virtual StringBuilder& append(const String& text);
    StringBuilder& append(const char16_t* text) { return text ? append0(text, textLength(text)) : appendNull(); }
    StringBuilder& append(const char* utf8);
    StringBuilder& append(std::u16string_view text) { return append0(text.data(), static_cast<int32_t>(text.size())); }
    StringBuilder& append(const std::u16string& text) { return append(std::u16string_view(text)); }
    StringBuilder& append(std::nullptr_t) { return appendNull(); }
    // The separator first, only when something is already there.
    virtual StringBuilder& append(const String& text, const String& separator);
    virtual StringBuilder& appendLine(const String& text);
    virtual StringBuilder& append(std::span<const char16_t> chars);
    virtual StringBuilder& append(std::span<const char16_t> chars, int32_t offset, int32_t count);
    virtual StringBuilder& append(const StringBuilder& builder);
    virtual StringBuilder& append(const StringBuilder* builder);
    // Offset and count (not start and end); "null" for a null builder.
    virtual StringBuilder& append(const StringBuilder* builder, int32_t offset, int32_t count);
    StringBuilder& append(const StringBuilder& builder, int32_t offset, int32_t count) {
        return append(&builder, offset, count);
    }
    // Start and end of a text ("null" for the null text).
    virtual StringBuilder& append(const String& text, int32_t start, int32_t end);
    StringBuilder& append(std::u16string_view text, int32_t start, int32_t end);
    StringBuilder& append(const char16_t* text, int32_t start, int32_t end);
    virtual StringBuilder& appendCodePoint(int32_t codePoint);
    template <class T>
    StringBuilder& append(const Ref<T>& object) {
        return append(object.get());
    }
    // Values with a text form (math types, colours, objects by reference).
    template <class T>
        requires(!std::is_pointer_v<T> && !std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, String> &&
                 !std::is_convertible_v<const T&, std::u16string_view> && requires(const T& v) {
                     { v.toString() } -> std::convertible_to<String>;
                 })
    StringBuilder& append(const T& value) {
        String text = value.toString();
        return text.isNull() ? appendNull() : append0(text.data(), text.length());
    }

    // --- deleting ---
    // `delete` is a C++ keyword (see CONVENTIONS.md, "Names that clash").
    virtual StringBuilder& delete_(int32_t start, int32_t end);
    virtual StringBuilder& deleteCharAt(int32_t index);

    // --- inserting at index (0 <= index <= length) ---
    template <class B>
        requires std::same_as<B, bool>
    StringBuilder& insert(int32_t index, B value) {
        return insertBool(index, value);
    }
    virtual StringBuilder& insert(int32_t index, char16_t character);
    StringBuilder& insert(int32_t index, char character) {
        return insert(index, static_cast<char16_t>(static_cast<unsigned char>(character)));
    }
    virtual StringBuilder& insert(int32_t index, int32_t value);
    virtual StringBuilder& insert(int32_t index, int64_t value);
    virtual StringBuilder& insert(int32_t index, float value);
    virtual StringBuilder& insert(int32_t index, double value);
    virtual StringBuilder& insert(int32_t index, const Object* object);
    virtual StringBuilder& insert(int32_t index, const String& text);
    StringBuilder& insert(int32_t index, const char16_t* text) { return insert(index, String(text)); }
    StringBuilder& insert(int32_t index, const char* utf8) { return insert(index, String(utf8)); }
    StringBuilder& insert(int32_t index, std::u16string_view text);
    StringBuilder& insert(int32_t index, const std::u16string& text) { return insert(index, std::u16string_view(text)); }
    virtual StringBuilder& insert(int32_t index, std::span<const char16_t> chars);
    virtual StringBuilder& insert(int32_t index, std::span<const char16_t> chars, int32_t offset, int32_t count);
    virtual StringBuilder& insert(int32_t index, const StringBuilder& builder);
    // Start and end of a text ("null" for the null text).
    virtual StringBuilder& insert(int32_t index, const String& text, int32_t start, int32_t end);
    template <class T>
    StringBuilder& insert(int32_t index, const Ref<T>& object) {
        return insert(index, static_cast<const Object*>(object.get()));
    }

    // --- replacing and reversing ---
    virtual StringBuilder& replace(int32_t start, int32_t end, const String& text);
    // Every occurrence of `find` (not empty), scanning on after each replacement.
    virtual StringBuilder& replace(const String& find, const String& replacement);
    virtual StringBuilder& replace(char16_t character, const String& replacement);
    // Reverses code points: surrogate pairs keep their order.
    virtual StringBuilder& reverse();

    // --- comparison ---
    int32_t hashCode() const override;
    // Only another exact StringBuilder with the same characters up to `length`.
    bool equals(const Object* other) const override;
    virtual bool equalsIgnoreCase(const StringBuilder* other) const;
    virtual bool equalsIgnoreCase(const String& other) const;

protected:
    // The primitives every public operation ends in.
    virtual StringBuilder& appendNull();
    virtual StringBuilder& append0(const char16_t* source, int32_t count);
    virtual StringBuilder& append0(char16_t character);
    virtual void delete0(int32_t start, int32_t end);
    virtual void deleteCharAt0(int32_t index);
    virtual void insert0(int32_t index, const char16_t* source, int32_t count);
    virtual void insert0(int32_t index, char16_t character);
    virtual void replace0(int32_t start, int32_t end, const String& text);
    virtual void reverse0();

private:
    StringBuilder& appendBool(bool value);
    StringBuilder& insertBool(int32_t index, bool value);
    static int32_t textLength(const char16_t* text) noexcept;
    // Growth rules: appends, inserts, ensureCapacity.
    void enlargeBuffer(int64_t minimum);
    void move(int32_t count, int32_t index);
    void reallocate(int32_t newCapacity);
    // Room for `count` more characters appended one by one.
    void reserveSingles(int32_t count);
    void checkIndex(int32_t index) const;
    bool overlapsStorage(const char16_t* source, int32_t count) const noexcept;
    int32_t searchForward(const String& text, int32_t start, bool ignoreCase) const;
    template <class I>
    StringBuilder& appendInteger(I value, int32_t width, char16_t fill, std::u16string_view minText);

    int32_t capacity_ = 0;
};

}  // namespace ruv::utils
