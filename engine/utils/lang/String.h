#pragma once
// The engine's text: immutable UTF-16 code units, implicitly shared, nullable,
// with the cached 31-based hash that hash-table iteration orders depend on.
// Files, logs, SQLite, HTTP and SDL speak UTF-8: convert at those edges.

#include <atomic>
#include <compare>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace ruv {

class String {
public:
    // The null string (distinct from the empty string "").
    String() noexcept = default;
    String(std::nullptr_t) noexcept {}
    String(const char16_t* s);                      // null pointer gives the null string
    String(const char16_t* s, int32_t length);
    String(std::u16string_view s);
    String(const std::u16string& s) : String(std::u16string_view(s)) {}
    // UTF-8 text; bad bytes become U+FFFD.
    String(const char* utf8);
    String(const std::string& utf8) : String(fromUtf8(utf8)) {}
    explicit String(char16_t c) : String(&c, 1) {}

    String(const String& o) noexcept : rep_(o.rep_) { retain(); }
    String(String&& o) noexcept : rep_(o.rep_) { o.rep_ = nullptr; }
    String& operator=(const String& o) noexcept;
    String& operator=(String&& o) noexcept;
    ~String() { releaseRep(); }

    static String fromUtf8(std::string_view utf8);
    // Code points (e.g. from ICU or a font); invalid ones become U+FFFD.
    static String fromCodePoint(int32_t cp);
    // Empty-string singleton (never null).
    static const String& empty();

    bool isNull() const noexcept { return rep_ == nullptr; }
    bool isEmpty() const noexcept { return length() == 0; }  // the null string is empty too
    int32_t length() const noexcept { return rep_ ? rep_->length : 0; }
    const char16_t* data() const noexcept;
    std::u16string_view view() const noexcept { return {data(), static_cast<size_t>(length())}; }
    const char16_t* begin() const noexcept { return data(); }
    const char16_t* end() const noexcept { return data() + length(); }

    // Checked: an index outside [0, length) raises IndexError.
    char16_t charAt(int32_t index) const;
    int32_t codePointAt(int32_t index) const;

    int32_t hashCode() const noexcept;
    bool equals(const String& o) const noexcept;
    bool equalsIgnoreCase(const String& o) const;
    // Lexicographic by code unit, as Java's compareTo.
    int32_t compareTo(const String& o) const noexcept;
    int32_t compareToIgnoreCase(const String& o) const;

    int32_t indexOf(char16_t c, int32_t from = 0) const noexcept;
    int32_t indexOf(const String& s, int32_t from = 0) const noexcept;
    int32_t lastIndexOf(char16_t c) const noexcept;
    int32_t lastIndexOf(char16_t c, int32_t from) const noexcept;
    int32_t lastIndexOf(const String& s) const noexcept;
    int32_t lastIndexOf(const String& s, int32_t from) const noexcept;
    bool contains(const String& s) const noexcept { return indexOf(s) >= 0; }
    bool startsWith(const String& prefix, int32_t offset = 0) const noexcept;
    bool endsWith(const String& suffix) const noexcept;

    // Checked like Java: raises IndexError for bad ranges.
    String substring(int32_t begin) const;
    String substring(int32_t begin, int32_t end) const;
    String concat(const String& o) const;
    String replace(char16_t from, char16_t to) const;
    String replace(const String& target, const String& replacement) const;
    // Removes code units <= ' ' at both ends, as Java's trim.
    String trim() const;
    // Per-character simple case mapping (locale-independent, as Java's Character.toLowerCase).
    String toLowerCase() const;
    String toUpperCase() const;
    // Splits at every occurrence of a literal separator (no regular expressions);
    // trailing empty parts are dropped as Java's split does.
    std::vector<String> split(char16_t separator) const;

    std::string toUtf8() const;  // lone surrogates become U+FFFD; the null string gives ""
    std::u16string toU16() const { return std::u16string(view()); }

    friend bool operator==(const String& a, const String& b) noexcept {
        if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
        return a.equals(b);
    }
    friend bool operator==(const String& a, const char16_t* b) noexcept {
        return !a.isNull() && b && a.view() == std::u16string_view(b);
    }
    friend std::strong_ordering operator<=>(const String& a, const String& b) noexcept {
        return a.compareTo(b) <=> 0;
    }
    friend String operator+(const String& a, const String& b) { return a.concat(b); }
    friend String operator+(const String& a, const char16_t* b) { return a.concat(String(b)); }
    friend String operator+(const char16_t* a, const String& b) { return String(a).concat(b); }
    String& operator+=(const String& o) { return *this = concat(o); }

    // Text written in place for a string of unknown length: room grows ahead of the
    // writes and take() hands the characters over without a copy. The append, push_back,
    // size, data and resize members match std::u16string's, so one printer serves both.
    class Buffer;
    // Copies of one text for a holder that hands out many on one thread (a reader's
    // member names), or takes many back (a tree being freed): references are taken and
    // given back a batch at a time, so a copy costs no locked step; those not handed out
    // go back with reset() or the holder's end.
    class Shares;

private:
    struct Rep {
        std::atomic<int32_t> refs;
        int32_t length;
        mutable std::atomic<int32_t> hash;
        char16_t chars[1];
    };
    static Rep* allocate(int32_t length);
    void retain() const noexcept {
        if (rep_) rep_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void releaseRep() noexcept;
    explicit String(Rep* r) noexcept : rep_(r) {}

    Rep* rep_ = nullptr;
};

class String::Buffer {
public:
    explicit Buffer(size_t capacity = 16) { grow(capacity); }
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    size_t size() const noexcept { return static_cast<size_t>(cur_ - begin_); }
    char16_t* data() noexcept { return begin_; }
    const char16_t* data() const noexcept { return begin_; }
    // Room for at least n more characters: write them at the pointer, then advance().
    char16_t* room(size_t n) {
        if (static_cast<size_t>(end_ - cur_) < n) grow(n);
        return cur_;
    }
    void advance(char16_t* to) noexcept { cur_ = to; }
    void push_back(char16_t c) {
        if (cur_ == end_) grow(1);
        *cur_++ = c;
    }
    void append(const char16_t* s, size_t n) {
        char16_t* to = room(n);
        for (size_t i = 0; i < n; ++i) to[i] = s[i];
        cur_ = to + n;
    }
    void append(const char16_t* s) { append(s, std::char_traits<char16_t>::length(s)); }
    // Shrinks, or grows with unspecified characters.
    void resize(size_t n);
    // The text so far; the buffer is empty afterwards.
    String take();

private:
    void grow(size_t n);

    Rep* rep_ = nullptr;
    char16_t* begin_ = nullptr;
    char16_t* cur_ = nullptr;
    char16_t* end_ = nullptr;
};

class String::Shares {
public:
    Shares() noexcept = default;
    Shares(const Shares&) = delete;
    Shares& operator=(const Shares&) = delete;
    ~Shares() { reset(); }
    // Copies of `text` from now on (the null string: none); the references left of the
    // text before go back. The text must stay held while copies are taken.
    void reset(const String& text = String()) noexcept;
    // Makes `to` a copy of the text (the null string when none).
    void copyTo(String& to) noexcept {
        if (to.rep_) to.releaseRep();
        if (!rep_) return;
        if (left_ == 0) refill();
        --left_;
        to.rep_ = rep_;
    }
    String take() noexcept {
        String copy;
        copyTo(copy);
        return copy;
    }
    // Takes over the reference of a copy of this text (which becomes null); false for
    // another text.
    bool keep(String& copy) noexcept {
        if (!rep_ || copy.rep_ != rep_) return false;
        copy.rep_ = nullptr;
        ++left_;
        return true;
    }

private:
    void refill() noexcept;
    Rep* rep_ = nullptr;
    int32_t left_ = 0;
};

// Java's String.valueOf: "null" for the null string.
inline String valueOrNull(const String& s) { return s.isNull() ? String(u"null") : s; }
std::ostream& operator<<(std::ostream& os, const String& s);

// UTF-8 <-> UTF-16 at the edges.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace ruv

template <>
struct std::hash<ruv::String> {
    size_t operator()(const ruv::String& s) const noexcept { return static_cast<size_t>(s.hashCode()); }
};
