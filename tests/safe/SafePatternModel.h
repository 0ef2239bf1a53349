#pragma once
// A small pattern solver for the safe's puzzles, written from the rules a child is told:
// the next sound continues the sequence (easy, medium, hard); in the bonus one sound
// breaks the pattern. It reads sounds by their captions ("15", "C", "bell", a pause) and
// knows a few plain kinds of pattern:
// - interleaved progressions: every sound or every other one runs on by steps that repeat (1 3 5, A A B B,
//   1 2 1 3 1 4);
// - two kinds taking turns in a repeating order, each kind its own progression (1 A 2 B 3);
// - a block repeated in the other kind (D B C A 4 2 3);
// - a progression carried on in the other kind from the value it reached (10 8 6 F D);
// - growing groups, a number then as many letters of that value (1 A 2 B B 3 C C);
// - a repeating figure of instruments and pauses (1 2 0 1 2);
// - groups between pauses, each instrument's run growing by its own step.
// Nothing here reads the game's tables or code; the tests feed it what the game plays.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmoria::test::safe_model {

enum class Kind { Number, Letter, Instrument, Pause };

struct Tok {
    Kind kind = Kind::Pause;
    int value = 0;       // numbers and letters (A = 1); 0 otherwise
    std::string name;    // instruments: the caption
    bool operator==(const Tok& o) const {
        return kind == o.kind && (kind == Kind::Instrument ? name == o.name : value == o.value);
    }
    std::string text() const {
        switch (kind) {
            case Kind::Number: return std::to_string(value);
            case Kind::Letter: return std::string(1, static_cast<char>('A' + value - 1));
            case Kind::Instrument: return name;
            case Kind::Pause: return "_";
        }
        return "?";
    }
};

using Seq = std::vector<Tok>;

// A caption as the help shows it: digits, one letter, blanks for a pause, else an instrument.
inline Tok readCaption(const std::string& caption) {
    if (caption.find_first_not_of(' ') == std::string::npos) return {Kind::Pause, 0, ""};
    if (std::all_of(caption.begin(), caption.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {Kind::Number, std::stoi(caption), ""};
    if (caption.size() == 1 && caption[0] >= 'A' && caption[0] <= 'Z') return {Kind::Letter, caption[0] - 'A' + 1, ""};
    return {Kind::Instrument, 0, caption};
}

inline std::string text(const Seq& s) {
    std::string out;
    for (const Tok& t : s) out += (out.empty() ? "" : " ") + t.text();
    return out;
}

inline bool ordered(Kind k) { return k == Kind::Number || k == Kind::Letter; }
inline bool inRange(int v) { return v >= 1 && v <= 26; }

// Whether the differences of the values repeat with period q (a run too short to show a
// period holds trivially).
inline bool periodicSteps(const std::vector<int>& v, int q) {
    for (size_t i = static_cast<size_t>(q) + 1; i < v.size(); ++i)
        if (v[i] - v[i - 1] != v[i - static_cast<size_t>(q)] - v[i - static_cast<size_t>(q) - 1]) return false;
    return true;
}

// The value after values whose differences repeat with period q, given evidence: q + 1
// differences at least (so the period shows), or for q = 1 a lone pair when `pairs` allows.
inline std::optional<int> nextValue(const std::vector<int>& v, int q, bool pairs) {
    const size_t d = v.size() < 2 ? 0 : v.size() - 1;
    const size_t needed = static_cast<size_t>(q) + 1;
    if (d == 0 || (d < needed && !(pairs && q == 1)) || !periodicSteps(v, q)) return std::nullopt;
    const size_t from = d >= static_cast<size_t>(q) ? d - static_cast<size_t>(q) : 0;  // the step q back
    return v.back() + (v[from + 1] - v[from]);
}

// ---- the kinds of pattern: each says what comes next, or nothing when it does not fit ----

// Every p-th sound, one kind each, runs on by steps repeating with period q.
inline std::optional<Tok> interleaved(const Seq& s, int p, int q, bool needAll, size_t period2Needs = 4) {
    const int n = static_cast<int>(s.size());
    std::optional<Tok> next;
    bool evidence = false;
    for (int r = 0; r < p; ++r) {
        std::vector<int> values;
        Kind kind = Kind::Pause;
        for (int i = r; i < n; i += p) {
            if (!ordered(s[i].kind) || (i > r && s[i].kind != kind)) return std::nullopt;
            kind = s[i].kind;
            values.push_back(s[i].value);
        }
        if (values.empty()) return std::nullopt;
        if (values.size() >= static_cast<size_t>(q + 2)) evidence = true;
        if (!periodicSteps(values, q) || (q == 2 && values.size() < period2Needs)) return std::nullopt;
        if (needAll && values.size() < 2) return std::nullopt;
        if (r == n % p) {
            const auto v = nextValue(values, q, true);
            if (!v || !inRange(*v)) return std::nullopt;
            next = Tok{kind, *v, ""};
        }
    }
    if (!evidence) return std::nullopt;
    return next;
}

// Two kinds taking turns in an order that repeats (period up to 3, seen twice), each
// kind's values a progression of its own (steps repeating with period qn for the numbers,
// ql for the letters). Two pairs rising or falling alike are evidence enough (1 A 2 B).
inline std::optional<Tok> kindsInTurn(const Seq& s, int qn, int ql, size_t period2Needs = 4) {
    const int n = static_cast<int>(s.size());
    for (const Tok& t : s)
        if (!ordered(t.kind)) return std::nullopt;
    for (int period = 2; period <= 3; ++period) {
        if (n < 2 * period) continue;
        bool repeats = true;
        for (int i = period; i < n; ++i) repeats = repeats && s[i].kind == s[i - period].kind;
        if (!repeats) continue;
        std::vector<int> numbers, letters;
        for (const Tok& t : s) (t.kind == Kind::Number ? numbers : letters).push_back(t.value);
        if (numbers.size() < 2 || letters.size() < 2) continue;
        if (!periodicSteps(numbers, qn) || !periodicSteps(letters, ql)) continue;
        if ((qn == 2 && numbers.size() < period2Needs) || (ql == 2 && letters.size() < period2Needs)) continue;
        const bool shown = numbers.size() >= static_cast<size_t>(qn + 2) || letters.size() >= static_cast<size_t>(ql + 2);
        const bool alike = qn == 1 && ql == 1 && numbers[1] - numbers[0] == letters[1] - letters[0];
        if (!shown && !alike) continue;
        const Kind kind = s[n - period].kind;
        const auto v = nextValue(kind == Kind::Number ? numbers : letters, kind == Kind::Number ? qn : ql, true);
        if (v && inRange(*v)) return Tok{kind, *v, ""};
    }
    return std::nullopt;
}

// A block of one kind, then the same values again in the other kind.
inline std::optional<Tok> blockInTheOtherKind(const Seq& s, bool complete) {
    const int n = static_cast<int>(s.size());
    for (int m = 3; m < n; ++m) {
        const int y = n - m;
        if (y < 2 || y > m || (!complete && y == m)) continue;
        bool fits = ordered(s[0].kind);
        for (int i = 1; i < m && fits; ++i) fits = s[i].kind == s[0].kind;
        for (int i = m; i < n && fits; ++i)
            fits = ordered(s[i].kind) && s[i].kind != s[0].kind && s[i].value == s[i - m].value;
        if (!fits) continue;
        if (y == m) return Tok{s[m].kind, 0, "whole"};  // fits, nothing left to say
        return Tok{s[m].kind, s[y].value, ""};
    }
    return std::nullopt;
}

// A progression of one kind carried on in the other from the value it reached.
inline std::optional<Tok> carriedOn(const Seq& s) {
    const int n = static_cast<int>(s.size());
    for (int m = 3; m <= n - 2; ++m) {
        bool fits = ordered(s[0].kind);
        for (int i = 1; i < n && fits; ++i)
            fits = ordered(s[i].kind) && (i < m ? s[i].kind == s[0].kind : s[i].kind != s[0].kind);
        if (!fits) continue;
        const int step = s[1].value - s[0].value;
        if (step == 0) continue;
        for (int i = 1; i < m && fits; ++i) fits = s[i].value - s[i - 1].value == step;
        fits = fits && s[m].value == s[m - 1].value;
        for (int i = m + 1; i < n && fits; ++i) fits = s[i].value - s[i - 1].value == step;
        if (fits && inRange(s[n - 1].value + step)) return Tok{s[m].kind, s[n - 1].value + step, ""};
    }
    return std::nullopt;
}

// Groups: one sound of a kind with value v, then as many sounds of the other kind with that
// value as the group's number (1, 2, 3, ...), v running on by one.
inline std::optional<Tok> growingGroups(const Seq& s) {
    if (s.empty() || !ordered(s[0].kind)) return std::nullopt;
    const Kind head = s[0].kind;
    const int n = static_cast<int>(s.size());
    for (int step : {1, -1}) {
        // Lay the pattern out far enough and compare.
        Seq laid;
        for (int g = 1; static_cast<int>(laid.size()) <= n; ++g) {
            const int v = s[0].value + (g - 1) * step;
            if (!inRange(v)) break;
            laid.push_back({head, v, ""});
            for (int k = 0; k < g; ++k) laid.push_back({head == Kind::Number ? Kind::Letter : Kind::Number, v, ""});
        }
        if (static_cast<int>(laid.size()) <= n) continue;
        if (std::equal(s.begin(), s.end(), laid.begin())) return laid[static_cast<size_t>(n)];
    }
    return std::nullopt;
}

// Instruments have no order: a figure of them that repeats (the shortest period seen at
// least once, one group heard between pauses: a figure with a pause ends with it); the next sound,
// pauses skipped.
inline std::optional<Tok> repeatingFigure(const Seq& s) {
    const int n = static_cast<int>(s.size());
    if (std::none_of(s.begin(), s.end(), [](const Tok& t) { return t.kind == Kind::Instrument; })) return std::nullopt;
    for (int period = 1; period < n; ++period) {
        bool fits = true;
        for (int i = period; i < n && fits; ++i) fits = s[i] == s[i - period];
        int pauses = 0;
        for (int i = 0; i < period; ++i) pauses += s[i].kind == Kind::Pause ? 1 : 0;
        if (!fits || pauses > 1 || (pauses == 1 && s[period - 1].kind != Kind::Pause)) continue;
        for (int k = n; k < n + period; ++k) {
            const Tok& t = s[static_cast<size_t>(k - period * ((k - n) / period + 1))];
            if (t.kind != Kind::Pause) return t;
        }
    }
    return std::nullopt;
}

// Groups between pauses; in each, runs of the same instruments in the same order, each
// instrument's run growing (or shrinking) by its own step from group to group. A run seen
// in one group only grows by the step the others share.
inline std::optional<Tok> growingRuns(const Seq& s) {
    std::vector<Seq> groups(1);
    for (const Tok& t : s) {
        if (t.kind == Kind::Pause)
            groups.emplace_back();
        else
            groups.back().push_back(t);
    }
    if (groups.size() < 2) return std::nullopt;
    auto runs = [](const Seq& g) {
        std::vector<std::pair<Tok, int>> r;
        for (const Tok& t : g) {
            if (!r.empty() && r.back().first == t)
                ++r.back().second;
            else
                r.push_back({t, 1});
        }
        return r;
    };
    const auto first = runs(groups[0]);
    if (first.size() < 2) return std::nullopt;
    std::vector<std::vector<int>> counts(first.size());
    for (size_t g = 0; g + 1 < groups.size(); ++g) {
        const auto r = runs(groups[g]);
        if (r.size() != first.size()) return std::nullopt;
        for (size_t j = 0; j < r.size(); ++j) {
            if (!(r[j].first == first[j].first)) return std::nullopt;
            counts[j].push_back(r[j].second);
        }
    }
    // The group being heard: its runs before the last are whole.
    const auto heardRuns = runs(groups.back());
    if (heardRuns.size() > first.size()) return std::nullopt;
    for (size_t j = 0; j + 1 < heardRuns.size(); ++j) {
        if (!(heardRuns[j].first == first[j].first)) return std::nullopt;
        counts[j].push_back(heardRuns[j].second);
    }
    std::optional<int> shared;
    bool agree = true;
    for (const auto& c : counts)
        if (c.size() >= 2) {
            const int step = c.back() - c[c.size() - 2];
            agree = agree && (!shared || *shared == step);
            shared = step;
        }
    if (!shared || !agree) {
        // Each run needs a step of its own then.
        for (const auto& c : counts)
            if (c.size() < 2) return std::nullopt;
    }
    Seq predicted;
    const size_t whole = groups.size() - 1;  // groups before the one being heard
    for (size_t j = 0; j < first.size(); ++j) {
        const auto& c = counts[j];
        int count = 0;
        if (c.size() > whole) {
            count = c.back();  // heard already in this group
        } else {
            if (c.size() >= 2 && !periodicSteps(c, 1)) return std::nullopt;
            const int step = c.size() >= 2 ? c.back() - c[c.size() - 2] : *shared;
            count = c.back() + step;
        }
        if (count < 1) return std::nullopt;
        for (int k = 0; k < count; ++k) predicted.push_back(first[j].first);
    }
    const Seq& heard = groups.back();
    if (heard.size() > predicted.size() || !std::equal(heard.begin(), heard.end(), predicted.begin())) return std::nullopt;
    if (heard.size() == predicted.size()) return predicted[0];  // a pause, then the next group
    return predicted[heard.size()];
}

// Every continuation some pattern gives.
inline std::vector<Tok> continuations(const Seq& s) {
    std::vector<std::optional<Tok>> found;
    for (int p = 1; p <= 2; ++p)
        for (int q = 1; q <= 2; ++q) found.push_back(interleaved(s, p, q, false));
    for (int qn = 1; qn <= 2; ++qn)
        for (int ql = 1; ql <= 2; ++ql) found.push_back(kindsInTurn(s, qn, ql));
    found.push_back(blockInTheOtherKind(s, false));
    found.push_back(carriedOn(s));
    found.push_back(growingGroups(s));
    found.push_back(repeatingFigure(s));
    found.push_back(growingRuns(s));
    std::vector<Tok> out;
    for (const auto& t : found)
        if (t && t->name != "whole" && std::find(out.begin(), out.end(), *t) == out.end()) out.push_back(*t);
    return out;
}

// Steps repeating every other one are judged over a whole sequence only where they show
// twice (1 2 4 5 7): three steps of a short run fit that by chance too often.
constexpr size_t PERIOD_TWO_WHOLE = 5;

// Whether some pattern holds over the whole sequence (for the bonus: nothing breaks it).
// Each pattern is asked about the sequence without its last sound, which it must predict.
inline bool holds(const Seq& s) {
    if (s.size() < 4) return false;
    const Seq head(s.begin(), s.end() - 1);
    for (int p = 1; p <= 2; ++p)
        for (int q = 1; q <= 2; ++q) {
            const auto t = interleaved(head, p, q, true, PERIOD_TWO_WHOLE);
            if (t && *t == s.back()) return true;
        }
    for (int qn = 1; qn <= 2; ++qn)
        for (int ql = 1; ql <= 2; ++ql) {
            const auto t = kindsInTurn(head, qn, ql, PERIOD_TWO_WHOLE);
            if (t && *t == s.back()) return true;
        }
    if (const auto t = blockInTheOtherKind(head, false); t && *t == s.back()) return true;
    if (const auto t = carriedOn(head); t && *t == s.back()) return true;
    return false;
}

}  // namespace velmoria::test::safe_model
