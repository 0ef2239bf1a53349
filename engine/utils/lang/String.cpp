/*
 * Decodes and encodes text at the UTF-8 edge and implements the shared, reference-counted UTF-16
 * string with its search, comparison and editing methods. Each non-null string points at one
 * malloc'd block holding the count, length, cached hash and zero-terminated characters; copies
 * share the block and the last holder frees it. Editing methods build a new block, or hand back
 * the same one when nothing changes. Buffer writes characters straight into such a block and fills
 * in its header last, while Shares moves references in batches. Null reads as empty through
 * data(), length() and view(), so methods test for null just where the two differ.
 */
#include "engine/utils/lang/String.h"

#include "engine/utils/lang/Throwable.h"
#include "engine/utils/lang/Utf8.h"

#include <unicode/uchar.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

namespace ruv {

namespace {
constexpr char16_t kReplacement = 0xFFFD;

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Appends one unit below U+10000, else a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
// upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
void appendCodePoint(std::u16string& out, uint32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}
}  // namespace

// Decodes into memory the caller has sized and returns the end of what was written. The caller
// needs room for in.size() units, because no byte yields more than one: a four-byte sequence gives
// two units and an ill-formed run gives one. No terminating zero is written.
char16_t* utf8ToUtf16(std::string_view in, char16_t* w) noexcept {
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    size_t i = 0, n = in.size();
    while (i < n) {
        // Plain ASCII (file and HTTP bodies are mostly that): sixteen bytes widened at
        // once, then eight at a time.
#if defined(__SSE2__)
        while (i + 16 <= n) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            // The mask gathers the top bit of each byte, so a nonzero value means that some byte
            // is not ASCII; the slower steps below then take over at the same position.
            if (_mm_movemask_epi8(chunk)) break;
            const __m128i zero = _mm_setzero_si128();
            // Interleaving with zero bytes turns each byte into a little-endian 16-bit unit, the
            // low eight bytes here and the high eight next.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w + 8), _mm_unpackhi_epi8(chunk, zero));
            w += 16;
            i += 16;
        }
#endif
        while (i + 8 <= n) {
            uint64_t chunk;
            // memcpy reads the eight bytes without requiring alignment, and the mask is the same
            // for each byte, so byte order does not matter.
            std::memcpy(&chunk, p + i, 8);
            if (chunk & 0x8080808080808080ull) break;
            for (int k = 0; k < 8; ++k) *w++ = p[i + k];
            i += 8;
        }
        // The fast loops may have used up the input; without this test the next read would go past
        // its end.
        if (i >= n) break;
        unsigned char b0 = p[i];
        if (b0 < 0x80) {
            *w++ = b0;
            ++i;
            continue;
        }
        // Well-formed sequences per Unicode table 3-7; an ill-formed one is replaced by one
        // U+FFFD per maximal subpart.
        int need;
        uint32_t cp;
        // Allowed range of the second byte, narrowed below for four lead bytes: E0 and F0 raise
        // the lower bound to refuse overlong forms, ED lowers the upper one to refuse surrogates,
        // and F4 lowers it to stop at U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) { need = 1; cp = b0 & 0x1F; }
        else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2; cp = b0 & 0x0F;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3; cp = b0 & 0x07;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            *w++ = kReplacement;
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            if (j >= n) { ok = false; break; }
            unsigned char b = p[j];
            unsigned char l = k == 0 ? lo : 0x80, h = k == 0 ? hi : 0xBF;
            if (b < l || b > h) { ok = false; break; }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        // The byte that broke a sequence is not consumed, as it may start the next one: E2 41
        // gives U+FFFD and then 'A'.
        i = j;  // an ill-formed sequence skips the maximal subpart read so far
        if (!ok) {
            *w++ = kReplacement;
        } else if (cp < 0x10000) {
            *w++ = static_cast<char16_t>(cp);
        } else {
            cp -= 0x10000;
            *w++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *w++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return w;
}

std::u16string utf8ToUtf16(std::string_view in) {
    // Never more UTF-16 units than bytes: the output is sized once and trimmed.
    std::u16string out(in.size(), u'\0');
    // The decoder's end pointer gives the real length: the two bytes C3 A9 reserve two units and
    // keep one.
    out.resize(static_cast<size_t>(utf8ToUtf16(in, out.data()) - out.data()));
    return out;
}

// Joins surrogate pairs before encoding, so a pair becomes one four-byte sequence and not two
// three-byte ones. The reserve is exact for ASCII; other text may make the output grow.
std::string utf16ToUtf8(std::u16string_view in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        uint32_t cp = in[i];
        if (isHigh(in[i]) && i + 1 < in.size() && isLow(in[i + 1])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (isHigh(in[i]) || isLow(in[i])) {
            // A half without its partner is replaced and encoded as EF BF BD.
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Returns a block with a count of one, which the caller owns and passes to String(Rep*); that
// constructor adds no reference. The memory comes from malloc because Buffer resizes such blocks
// with realloc and they are released with free. The characters are left unset except the
// terminating zero.
String::Rep* String::allocate(int32_t length) {
    if (length < 0) throw ArgumentError(u"Negative string length: " + String::fromUtf8(std::to_string(length)));
    size_t bytes = offsetof(Rep, chars) + (static_cast<size_t>(length) + 1) * sizeof(char16_t);
    void* mem = std::malloc(bytes);
    if (!mem) throw std::bad_alloc();
    Rep* r = static_cast<Rep*>(mem);
    new (&r->refs) std::atomic<int32_t>(1);
    r->length = length;
    new (&r->hash) std::atomic<int32_t>(0);
    r->chars[length] = 0;
    return r;
}

String::Buffer::~Buffer() { std::free(rep_); }

// Makes room for n characters beyond those written, growing by at least half so that repeated
// appends stay cheap: a full buffer of 16 asked for one more gets max(17, 24) = 24. The first call
// has a null block, which realloc treats as a plain allocation. If it throws, the old block and
// pointers are unchanged.
void String::Buffer::grow(size_t n) {
    // A Rep counts its characters in int32_t, the terminating zero included.
    constexpr size_t kMaxChars = static_cast<size_t>(INT32_MAX) - 1;
    const size_t used = size();
    const size_t capacity = static_cast<size_t>(end_ - begin_);
    // Subtracting on the right avoids the overflow that used + n could have.
    if (n > kMaxChars - used) throw ArgumentError(u"String too long");
    size_t wanted = std::max(used + n, capacity + capacity / 2);
    if (wanted > kMaxChars) wanted = kMaxChars;
    // realloc moves big blocks by remapping their pages, not by copying them.
    void* mem = std::realloc(rep_, offsetof(Rep, chars) + (wanted + 1) * sizeof(char16_t));
    if (!mem) throw std::bad_alloc();
    rep_ = static_cast<Rep*>(mem);
    begin_ = rep_->chars;
    // The block may have moved, so the write position is rebuilt from the count saved before the
    // realloc.
    cur_ = begin_ + used;
    end_ = begin_ + wanted;
}

// room() may move the block, so cur_ is set from begin_ afterwards.
void String::Buffer::resize(size_t n) {
    if (n > size()) room(n - size());
    cur_ = begin_ + n;
}

// Turns the block itself into the string. The header fields stay unset while text is being written
// and are constructed here, after the last realloc. The buffer can be written again, starting from
// a null block.
String String::Buffer::take() {
    if (!rep_) return String(u"");
    const size_t length = size();
    Rep* r = rep_;
    // Give back a large unused share (a shrinking realloc stays in place).
    if (static_cast<size_t>(end_ - cur_) > length / 4 + 64) {
        // A failed shrink leaves the old block valid, so the text simply keeps its spare room.
        if (void* mem = std::realloc(r, offsetof(Rep, chars) + (length + 1) * sizeof(char16_t)))
            r = static_cast<Rep*>(mem);
    }
    // Ownership passes to the string; the destructor must not free the block as well.
    rep_ = nullptr;
    begin_ = cur_ = end_ = nullptr;
    new (&r->refs) std::atomic<int32_t>(1);
    r->length = static_cast<int32_t>(length);
    new (&r->hash) std::atomic<int32_t>(0);
    r->chars[length] = 0;
    return String(r);
}

// Adds a batch to the count in one step; copyTo() then hands the references out by lowering left_
// alone. The count therefore includes references no string holds yet.
void String::Shares::refill() noexcept {
    // Far below the count's range with any number of holders, and a text long shared
    // costs one locked step a batch.
    constexpr int32_t kBatch = 1024;
    rep_->refs.fetch_add(kBatch, std::memory_order_relaxed);
    left_ = kBatch;
}

// fetch_sub gives the count before the subtraction, so equality with left_ means that no one else
// held the text. The new text is stored without a reference, since copyTo() takes a batch when the
// first copy is asked for.
void String::Shares::reset(const String& text) noexcept {
    // The references not handed out; the last of them frees a text nobody else holds.
    if (rep_ && left_ > 0 && rep_->refs.fetch_sub(left_, std::memory_order_acq_rel) == left_) std::free(rep_);
    rep_ = text.rep_;
    left_ = 0;
}

// The acquire side makes the other owners' last uses of the text come before the free. Clearing
// rep_ makes a second call harmless.
void String::releaseRep() noexcept {
    // A sole owner frees without the locked decrement: nobody else can reach the count.
    if (rep_ && (rep_->refs.load(std::memory_order_acquire) == 1 ||
                 rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1))
        std::free(rep_);
    rep_ = nullptr;
}

String& String::operator=(const String& o) noexcept {
    // Strings already sharing a block, self-assignment included, need no change to the count.
    if (rep_ != o.rep_) {
        o.retain();
        releaseRep();
        rep_ = o.rep_;
    }
    return *this;
}

String& String::operator=(String&& o) noexcept {
    // Without this test a self-move would release the text and end up null.
    if (this != &o) {
        releaseRep();
        rep_ = o.rep_;
        o.rep_ = nullptr;
    }
    return *this;
}

String::String(const char16_t* s) {
    if (!s) return;
    size_t n = std::char_traits<char16_t>::length(s);
    *this = String(s, static_cast<int32_t>(n));
}

String::String(const char16_t* s, int32_t length) : rep_(allocate(length)) {
    // Skipped for length zero, when s may be null; the result is still the non-null empty string.
    if (length) std::memcpy(rep_->chars, s, static_cast<size_t>(length) * sizeof(char16_t));
}

String::String(std::u16string_view s) : String(s.data(), static_cast<int32_t>(s.size())) {}

String::String(const char* utf8) {
    if (utf8) *this = fromUtf8(utf8);
}

String String::fromUtf8(std::string_view utf8) {
    std::u16string u = utf8ToUtf16(utf8);
    return String(std::u16string_view(u));
}

String String::fromCodePoint(int32_t cp) {
    std::u16string u;
    if (cp < 0 || cp > 0x10FFFF) cp = kReplacement;
    appendCodePoint(u, static_cast<uint32_t>(cp));
    return String(std::u16string_view(u));
}

const String& String::empty() {
    static const String e(u"");
    return e;
}

// Gives the null string a zero-terminated empty text, so callers can read the result without a
// null test.
const char16_t* String::data() const noexcept {
    static const char16_t none[1] = {0};
    return rep_ ? rep_->chars : none;
}

namespace {
String rangeError(int32_t index) { return u"String index out of range: " + String::fromUtf8(std::to_string(index)); }
}  // namespace

char16_t String::charAt(int32_t index) const {
    // The null string has length 0, so each index fails here before rep_ is used.
    if (index < 0 || index >= length()) throw IndexError(rangeError(index));
    return rep_->chars[index];
}

// Combines a pair only when index is at its high half: D83D DE00 gives 0x1F600. At the low half,
// or at a lone surrogate, the unit itself is returned.
int32_t String::codePointAt(int32_t index) const {
    char16_t c = charAt(index);
    if (isHigh(c) && index + 1 < length() && isLow(rep_->chars[index + 1]))
        return 0x10000 + ((c - 0xD800) << 10) + (rep_->chars[index + 1] - 0xDC00);
    return c;
}

// Computes h = 31 * h + unit, so "ab" gives 97 * 31 + 98 = 3105; unsigned arithmetic makes the
// overflow wrap. Zero in the cache means not yet computed, so a text that hashes to 0 is computed
// on each call. Threads racing here store the same value, which is why relaxed order is enough.
int32_t String::hashCode() const noexcept {
    if (!rep_) return 0;
    int32_t h = rep_->hash.load(std::memory_order_relaxed);
    if (h == 0 && rep_->length > 0) {
        uint32_t u = 0;
        for (int32_t i = 0; i < rep_->length; ++i) u = 31u * u + rep_->chars[i];
        h = static_cast<int32_t>(u);
        rep_->hash.store(h, std::memory_order_relaxed);
    }
    return h;
}

bool String::equals(const String& o) const noexcept {
    if (rep_ == o.rep_) return true;
    // Null equals null, by the test above, but not the empty string.
    if (!rep_ || !o.rep_) return false;
    return view() == o.view();
}

// Unlike equals(), a null on either side gives false, even when both are null.
bool String::equalsIgnoreCase(const String& o) const {
    if (isNull() || o.isNull()) return false;
    if (length() != o.length()) return false;
    return compareToIgnoreCase(o) == 0;
}

// Returns the difference of the first unequal units, else of the lengths: "ab" against "abcd"
// gives -2. Null compares like the empty string.
int32_t String::compareTo(const String& o) const noexcept {
    int32_t n = std::min(length(), o.length());
    const char16_t *a = data(), *b = o.data();
    for (int32_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] - b[i];
    return length() - o.length();
}

int32_t String::compareToIgnoreCase(const String& o) const {
    int32_t n = std::min(length(), o.length());
    const char16_t *a = data(), *b = o.data();
    for (int32_t i = 0; i < n; ++i) {
        char16_t x = a[i], y = b[i];
        if (x == y) continue;
        x = static_cast<char16_t>(u_toupper(x));
        y = static_cast<char16_t>(u_toupper(y));
        if (x == y) continue;
        // Some letters meet only in lower case: U+0130 and 'i' still differ as capitals, but both
        // become 'i' here.
        x = static_cast<char16_t>(u_tolower(x));
        y = static_cast<char16_t>(u_tolower(y));
        if (x != y) return x - y;
    }
    return length() - o.length();
}

int32_t String::indexOf(char16_t c, int32_t from) const noexcept {
    if (from < 0) from = 0;
    for (int32_t i = from; i < length(); ++i)
        if (data()[i] == c) return i;
    return -1;
}

int32_t String::indexOf(const String& s, int32_t from) const noexcept {
    if (from < 0) from = 0;
    // find() reports no match past the end, even for an empty text, so that case is answered here
    // with the length.
    if (from > length()) return s.isEmpty() ? length() : -1;
    auto pos = view().find(s.view(), static_cast<size_t>(from));
    return pos == std::u16string_view::npos ? -1 : static_cast<int32_t>(pos);
}

int32_t String::lastIndexOf(char16_t c) const noexcept { return lastIndexOf(c, length() - 1); }

int32_t String::lastIndexOf(char16_t c, int32_t from) const noexcept {
    if (from >= length()) from = length() - 1;
    for (int32_t i = from; i >= 0; --i)
        if (data()[i] == c) return i;
    return -1;
}

int32_t String::lastIndexOf(const String& s) const noexcept { return lastIndexOf(s, length()); }

int32_t String::lastIndexOf(const String& s, int32_t from) const noexcept {
    if (from < 0) return -1;
    // from limits where a match may start, not where it ends: the last "ab" in "abab" from 1 is at
    // 0.
    auto pos = view().rfind(s.view(), static_cast<size_t>(from));
    return pos == std::u16string_view::npos ? -1 : static_cast<int32_t>(pos);
}

bool String::startsWith(const String& prefix, int32_t offset) const noexcept {
    // The subtraction cannot overflow, as offset plus the prefix length might. It also refuses the
    // negative offset endsWith() passes for a suffix longer than the text, and keeps substr() from
    // throwing inside a noexcept method.
    if (offset < 0 || offset > length() - prefix.length()) return false;
    return view().substr(static_cast<size_t>(offset), static_cast<size_t>(prefix.length())) == prefix.view();
}

bool String::endsWith(const String& suffix) const noexcept { return startsWith(suffix, length() - suffix.length()); }

String String::substring(int32_t begin) const { return substring(begin, length()); }

String String::substring(int32_t begin, int32_t end) const {
    if (begin < 0) throw IndexError(rangeError(begin));
    if (end > length()) throw IndexError(rangeError(end));
    // Reports the negative length as the index: substring(3, 1) names -2.
    if (begin > end) throw IndexError(rangeError(end - begin));
    // The whole range shares the block. The null string fails the rep_ test and yields the
    // non-null empty string instead.
    if (begin == 0 && end == length() && rep_) return *this;
    return String(data() + begin, end - begin);
}

// Shares an operand when the other is empty, and turns null plus null into the empty string.
String String::concat(const String& o) const {
    if (o.isEmpty()) return isNull() ? String::empty() : *this;
    if (isEmpty()) return o;
    Rep* r = allocate(length() + o.length());
    std::memcpy(r->chars, data(), static_cast<size_t>(length()) * 2);
    std::memcpy(r->chars + length(), o.data(), static_cast<size_t>(o.length()) * 2);
    return String(r);
}

String String::replace(char16_t from, char16_t to) const {
    if (indexOf(from) < 0) return *this;
    std::u16string u(view());
    for (auto& c : u)
        if (c == from) c = to;
    return String(std::u16string_view(u));
}

// Replaces matches from left to right without rescanning what was inserted: "aaa" with "aa"
// replaced by "b" gives "ba".
String String::replace(const String& target, const String& replacement) const {
    std::u16string out;
    std::u16string_view v = view(), t = target.view(), r = replacement.view();
    if (t.empty()) {
        // Java inserts the replacement before every char and at the end.
        for (char16_t c : v) {
            out.append(r);
            out.push_back(c);
        }
        out.append(r);
        return String(std::u16string_view(out));
    }
    size_t pos = 0;
    for (;;) {
        size_t hit = v.find(t, pos);
        if (hit == std::u16string_view::npos) break;
        out.append(v.substr(pos, hit - pos));
        out.append(r);
        pos = hit + t.size();
    }
    // The target is not empty here, so any match has moved pos above zero; zero means there was
    // none.
    if (pos == 0) return *this;
    out.append(v.substr(pos));
    return String(std::u16string_view(out));
}

String String::trim() const {
    int32_t b = 0, e = length();
    while (b < e && data()[b] <= u' ') ++b;
    while (e > b && data()[e - 1] <= u' ') --e;
    return substring(b, e);
}

// Maps unit by unit, so the length stays the same and surrogate halves pass through unchanged.
// Null stays null.
String String::toLowerCase() const {
    std::u16string u(view());
    for (auto& c : u) c = static_cast<char16_t>(u_tolower(c));
    return isNull() ? String() : String(std::u16string_view(u));
}

String String::toUpperCase() const {
    std::u16string u(view());
    for (auto& c : u) c = static_cast<char16_t>(u_toupper(c));
    return isNull() ? String() : String(std::u16string_view(u));
}

std::vector<String> String::split(char16_t separator) const {
    std::vector<String> parts;
    int32_t start = 0;
    // Running to i == length() adds the part after the last separator; the end test comes first,
    // so no unit is read there.
    for (int32_t i = 0; i <= length(); ++i) {
        if (i == length() || data()[i] == separator) {
            parts.push_back(substring(start, i));
            start = i + 1;
        }
    }
    while (!parts.empty() && parts.back().isEmpty() && parts.size() > 1) parts.pop_back();
    // A text made only of separators, such as ",,", gives no parts, while an empty or null text
    // gives one empty part.
    if (parts.size() == 1 && parts[0].isEmpty() && length() > 0) parts.clear();
    return parts;
}

std::string String::toUtf8() const { return utf16ToUtf8(view()); }

// Prints "null" for the null string, where toUtf8() gives an empty text.
std::ostream& operator<<(std::ostream& os, const String& s) { return os << (s.isNull() ? std::string("null") : s.toUtf8()); }

}  // namespace ruv
