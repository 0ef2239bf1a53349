#pragma once
// Where the watch stands on the bottom edge: the widest size up to its own, and at that
// size the place nearest the middle, where it overlaps none of the given boxes.

#include <optional>
#include <vector>

namespace velmoria::games::night_watch {

class WatchPlace {
public:
    struct Box {
        float x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Box&) const = default;
    };

    // Boxes that only touch do not overlap.
    static bool overlap(const Box& a, const Box& b);
    // The watch's box (height = width x aspect, standing on bottom, within left..right),
    // or none when even the smallest width finds no free place.
    static std::optional<Box> find(const std::vector<Box>& blockers, float left, float right, float bottom,
                                   float largestWidth, float smallestWidth, float aspect);
};

}  // namespace velmoria::games::night_watch
