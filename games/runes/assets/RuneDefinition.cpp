/*
 * Builds the table of 49 runes once and serves every draw from it by address. The pools are static
 * lists of pointers into that table, so a returned Pool stays valid after the call. A distractor
 * is made by turning a target's type into a pool, drawing from that pool while skipping excluded
 * runes, and wrapping the row with its mirroring. A rune's identity is the address of its row.
 * Randomness comes from the generator passed in, so the number and order of draws are part of the
 * result for a given seed.
 */
#include "games/runes/assets/RuneDefinition.h"

#include "engine/utils/lang/Numbers.h"

#include <algorithm>

namespace velmoria::games::runes {

namespace {

const char16_t* const NAMES[RuneDefinition::COUNT] = {
    u"RUNE1",
    u"RUNE2",
    u"RUNE3",
    u"RUNE4",
    u"RUNE5",
    u"RUNE6",
    u"RUNE7",
    u"RUNE8",
    u"RUNE9",
    u"RUNE10",
    u"RUNE11",
    u"RUNE12",
    u"RUNE13",
    u"RUNE14",
    u"RUNE15",
    u"RUNE16",
    u"RUNE17",
    u"RUNE18",
    u"RUNE19",
    u"RUNE20",
    u"RUNE21",
    u"RUNE22",
    u"RUNE23",
    u"RUNE24",
    u"RUNE25",
    u"RUNE26",
    u"RUNE27",
    u"RUNE28",
    u"RUNE29",
    u"RUNE30",
    u"RUNE31",
    u"RUNE32",
    u"RUNE33",
    u"RUNE34",
    u"RUNE35",
    u"RUNE36",
    u"RUNE37",
    u"RUNE38",
    u"RUNE39",
    u"RUNE40",
    u"RUNE41",
    u"RUNE42",
    u"RUNE43",
    u"RUNE44",
    u"RUNE45",
    u"RUNE46",
    u"RUNE47",
    u"RUNE48",
    u"RUNE49"};

template <size_t N>
std::array<const RuneDefinition*, N> runeRows(const int32_t (&numbers)[N]) {
    std::array<const RuneDefinition*, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = &RuneDefinition::rune(numbers[i]);
    return out;
}

bool excluded(const std::vector<const RuneDescription*>& exclude, const RuneDefinition& d) {
    return RuneInstance::hasInstanceWithSameDefinition(exclude, d);
}

}  // namespace

// Ordinals follow construction order: all 49 rows are made here, in order.
const std::array<RuneDefinition, RuneDefinition::COUNT> RuneDefinition::ROWS{{{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 2}, {12, 2}, {13, 2}, {14, 0}, {15, 0}, {16, 1}, {17, 0}, {18, 0}, {19, 0}, {20, 0}, {21, 0}, {22, 2}, {23, 2}, {24, 3}, {25, 0}, {26, 0}, {27, 0}, {28, 3}, {29, 0}, {30, 0}, {31, 0}, {32, 0}, {33, 0}, {34, 0}, {35, 0}, {36, 1}, {37, 1}, {38, 0}, {39, 0}, {40, 0}, {41, 3}, {42, 0}, {43, 3}, {44, 0}, {45, 0}, {46, 0}, {47, 3}, {48, 3}, {49, 3}}};

// The number must be 1 to 49, as it indexes NAMES directly: 7 takes NAMES[6], RUNE7, and the
// resource runes/7.
RuneDefinition::RuneDefinition(int32_t number, int32_t type)
    : Enum(NAMES[number - 1]), resource_(ruv::String(u"runes/") + ruv::num::toString(number)), type_(type) {}

RuneDefinition::Pool RuneDefinition::ALL_RUNES() {
    // Built on first use and kept for the whole run, because the span handed back does not own the
    // pointers.
    static const auto pool = [] {
        std::array<const RuneDefinition*, COUNT> out{};
        for (int32_t i = 0; i < COUNT; ++i) out[static_cast<size_t>(i)] = &ROWS[static_cast<size_t>(i)];
        return out;
    }();
    return pool;
}

RuneDefinition::Pool RuneDefinition::MIRROR_RUNES() {
    static const auto pool = [] {
        std::vector<const RuneDefinition*> out;
        for (const RuneDefinition& r : ROWS) {
            // Ordinals start at 0, so 1 is added to get the rune number; nine numbers are left out
            // and 40 runes remain.
            const int32_t n = r.ordinal() + 1;
            if (n != 1 && n != 14 && n != 15 && n != 19 && n != 21 && n != 24 && n != 36 && n != 38 && n != 39)
                out.push_back(&r);
        }
        return out;
    }();
    return pool;
}

RuneDefinition::Pool RuneDefinition::GROUP1() {
    // 44, 45 and 46 have type 0 in ROWS: they can be drawn as look-alikes for this group, but
    // their own look-alikes come from all runes.
    static const int32_t numbers[] = {1, 16, 36, 37, 44, 45, 46};
    static const auto pool = runeRows(numbers);
    return pool;
}

RuneDefinition::Pool RuneDefinition::GROUP2() {
    static const int32_t numbers[] = {23, 4, 11, 12, 13, 22};
    static const auto pool = runeRows(numbers);
    return pool;
}

RuneDefinition::Pool RuneDefinition::GROUP3() {
    static const int32_t numbers[] = {24, 28, 41, 43, 47, 48, 49};
    static const auto pool = runeRows(numbers);
    return pool;
}

const RuneDefinition& RuneDefinition::getRandomRuneDefinitionFromSelectedPool(Pool pool,
                                                                              framework::VelmoriaRandom& random) {
    const int32_t i = random.nextInt(static_cast<int32_t>(pool.size()));
    return *pool[static_cast<size_t>(i)];
}

const RuneDefinition& RuneDefinition::getRandomRuneDefinition(Pool pool,
                                                              const std::vector<const RuneDescription*>* exclude,
                                                              framework::VelmoriaRandom& random) {
    if (pool.empty()) pool = ALL_RUNES();
    if (!exclude) return getRandomRuneDefinitionFromSelectedPool(pool, random);
    // Checked first because the redraw loop below can end only if at least one rune of the pool is
    // allowed.
    bool anyAllowed = false;
    for (const RuneDefinition* r : pool) anyAllowed = anyAllowed || !excluded(*exclude, *r);
    if (anyAllowed) {
        // Redraw as the stored games did, so seeded layouts stay the same.
        for (;;) {
            const RuneDefinition& r = getRandomRuneDefinitionFromSelectedPool(pool, random);
            if (!excluded(*exclude, r)) return r;
        }
    }
    // The whole pool is excluded (a round whose targets fill a group): the other runes.
    std::vector<const RuneDefinition*> rest;
    for (const RuneDefinition* r : ALL_RUNES())
        if (!excluded(*exclude, *r)) rest.push_back(r);
    if (rest.empty()) throw ruv::ArgumentError(u"Every rune is excluded");
    // The list rest ends with this call, but the result refers to a row of ROWS and so stays
    // valid.
    return getRandomRuneDefinitionFromSelectedPool(rest, random);
}

bool RuneInstance::hasInstanceWithSameDefinition(const std::vector<const RuneDescription*>& descriptions,
                                                 const RuneDefinition& definition) {
    // Compares row addresses and ignores mirroring, so a flipped instance also excludes its plain
    // rune; an empty list excludes nothing.
    for (const RuneDescription* d : descriptions)
        if (&d->getRuneDefinition() == &definition) return true;
    return false;
}

RuneInstance RuneInstance::getSimilarRuneInstance(const RuneDefinition& definition,
                                                  const std::vector<const RuneDescription*>& exclude,
                                                  framework::VelmoriaRandom& random, bool flipped) {
    RuneDefinition::Pool pool;
    // Each rune is a member of the pool chosen for its type, so only the exclusion list keeps the
    // rune itself from being drawn.
    switch (definition.getType()) {
        case 1: pool = RuneDefinition::GROUP1(); break;
        case 2: pool = RuneDefinition::GROUP2(); break;
        case 3: pool = RuneDefinition::GROUP3(); break;
        default: pool = RuneDefinition::ALL_RUNES(); break;
    }
    return RuneInstance(RuneDefinition::getRandomRuneDefinition(pool, &exclude, random), flipped);
}

std::vector<RuneInstance> RuneInstance::getSimilarRuneInstances(const std::vector<const RuneDescription*>& base,
                                                                const std::vector<const RuneDescription*>& exclude,
                                                                framework::VelmoriaRandom& random, int32_t count,
                                                                bool flipped) {
    std::vector<RuneInstance> out;
    // A negative count would turn into a huge size_t, so it is raised to 0 and the result is
    // empty.
    out.reserve(static_cast<size_t>(std::max(count, 0)));
    if (base.empty()) {
        for (int32_t i = 0; i < count; ++i)
            out.emplace_back(RuneDefinition::getRandomRuneDefinition(RuneDefinition::ALL_RUNES(), &exclude, random),
                             flipped);
        return out;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Targets are taken in turn: with 2 targets and a count of 5 the bases are 0, 1, 0, 1, 0.
        // Results are not added to the exclusion list, so distractors may repeat.
        const RuneDescription* b = base[static_cast<size_t>(i) % base.size()];
        out.push_back(getSimilarRuneInstance(b->getRuneDefinition(), exclude, random, flipped));
    }
    // The coin is tossed after the other draws, and only for a mirrored holder that has a
    // distractor to give up. The last look-alike is then replaced, so the count stays the same.
    if (count >= 1 && flipped && !exclude.empty()) {
        const bool plainCopy = random.nextBoolean();
        if (plainCopy) {
            const int32_t k = random.nextInt(static_cast<int32_t>(exclude.size()));
            out.back() = RuneInstance(exclude[static_cast<size_t>(k)]->getRuneDefinition(), false);
        }
    }
    return out;
}

}  // namespace velmoria::games::runes
