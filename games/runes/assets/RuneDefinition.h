#pragma once
// The 49 runes of the runes game, their pools and look-alike groups, the description
// every drawn rune offers (plain or mirrored), and the seeded draws made with them.

#include "app/framework/random/MediaLibraries.h"
#include "app/framework/random/VelmoriaRandom.h"
#include "engine/utils/lang/Enum.h"

#include <array>
#include <span>
#include <vector>

namespace velmoria::games::runes {

class RuneDefinition;

// A rune as it will be drawn: its row and whether it is mirrored left to right.
class RuneDescription {
public:
    virtual ~RuneDescription() = default;
    virtual const RuneDefinition& getRuneDefinition() const = 0;
    virtual bool isFlipped() const = 0;
};

class RuneDefinition : public ruv::Enum<RuneDefinition>, public framework::AssetDescription, public RuneDescription {
public:
    static constexpr int32_t COUNT = 49;
    // RUNE1 .. RUNE49 by ordinal.
    static const std::array<RuneDefinition, COUNT> ROWS;
    using Pool = std::span<const RuneDefinition* const>;

    static Pool ALL_RUNES();
    static Pool MIRROR_RUNES();
    static Pool GROUP1();
    static Pool GROUP2();
    static Pool GROUP3();

    // "runes/<n>"
    ruv::String getResource() const override { return resource_; }
    // The look-alike group number (0: none).
    int32_t getType() const noexcept { return type_; }
    const RuneDefinition& getRuneDefinition() const override { return *this; }
    bool isFlipped() const override { return false; }
    // The row of RUNE<n>.
    static const RuneDefinition& rune(int32_t n) { return ROWS[static_cast<size_t>(n - 1)]; }

    static const RuneDefinition& getRandomRuneDefinitionFromSelectedPool(Pool pool, framework::VelmoriaRandom& random);
    // A draw from the pool (all runes when empty) whose row no description of the
    // exclusion list has; with every row excluded, a draw from all runes less the
    // excluded ones (ArgumentError when nothing is left at all).
    static const RuneDefinition& getRandomRuneDefinition(Pool pool, const std::vector<const RuneDescription*>* exclude,
                                                         framework::VelmoriaRandom& random);

    RuneDefinition(int32_t number, int32_t type);

private:
    ruv::String resource_;
    int32_t type_;
};

// A value: a row and its mirroring.
class RuneInstance : public RuneDescription {
public:
    explicit RuneInstance(const RuneDefinition& definition, bool flipped = false)
        : definition_(&definition), flipped_(flipped) {}
    const RuneDefinition& getRuneDefinition() const override { return *definition_; }
    bool isFlipped() const override { return flipped_; }
    bool operator==(const RuneInstance& o) const { return definition_ == o.definition_ && flipped_ == o.flipped_; }

    static bool hasInstanceWithSameDefinition(const std::vector<const RuneDescription*>& descriptions,
                                              const RuneDefinition& definition);
    // A look-alike of the rune from its group's pool, avoiding the exclusion list.
    static RuneInstance getSimilarRuneInstance(const RuneDefinition& definition,
                                               const std::vector<const RuneDescription*>& exclude,
                                               framework::VelmoriaRandom& random, bool flipped);
    // The distractors of a holder: look-alikes of its targets in turn (random runes for
    // a holder without targets); mirrored holders may get a plain copy of a round target.
    static std::vector<RuneInstance> getSimilarRuneInstances(const std::vector<const RuneDescription*>& base,
                                                             const std::vector<const RuneDescription*>& exclude,
                                                             framework::VelmoriaRandom& random, int32_t count,
                                                             bool flipped);

private:
    const RuneDefinition* definition_;
    bool flipped_;
};

// Pointers to the descriptions of a list of values, for the exclusion arguments.
template <class T>
std::vector<const RuneDescription*> descriptionsOf(const std::vector<T>& values) {
    std::vector<const RuneDescription*> out;
    out.reserve(values.size());
    for (const auto& v : values) {
        if constexpr (std::is_pointer_v<T>) out.push_back(v);
        else out.push_back(&v);
    }
    return out;
}

}  // namespace velmoria::games::runes
