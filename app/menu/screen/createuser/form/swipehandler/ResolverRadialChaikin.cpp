/*
 * Turns the raw points of a stroke into a smooth line in two stages: simplify() thins them into
 * tmp, then smooth() runs as often as iterations says, with pass as scratch space. Both buffers
 * are members so that repeated calls reuse their storage, which also means one instance serves one
 * call at a time.
 */
#include "app/menu/screen/createuser/form/swipehandler/ResolverRadialChaikin.h"

namespace velmoria::menu::createuser {

using ruv::math::Vector2;

void ResolverRadialChaikin::resolve(std::span<const Vector2> input, std::vector<Vector2>& output) {
    output.clear();
    // Up to two points have no corner to cut and are copied unchanged; an empty input gives an
    // empty output.
    if (input.size() <= 2) {
        output.insert(output.end(), input.begin(), input.end());
        return;
    }
    std::span<const Vector2> points = input;
    if (input.size() > 3 && simplifyTolerance > 0) {
        // The distances are compared squared, so 35 is passed as 1225.
        simplify(input, simplifyTolerance * simplifyTolerance, tmp);
        points = tmp;
    }
    if (iterations <= 0) {
        output.assign(points.begin(), points.end());
    } else if (iterations == 1) {
        smooth(points, output);
    } else {
        // The passes alternate between the scratch copy and the output; the output
        // keeps the last pass.
        for (int32_t i = 0; i < iterations; ++i) {
            smooth(points, output);
            if (i + 1 < iterations) {
                // smooth() clears its output before reading its input, so the next pass must read
                // from a copy. Five thinned points become 10 and then 20.
                pass.assign(output.begin(), output.end());
                points = pass;
            }
        }
    }
}

void ResolverRadialChaikin::smooth(std::span<const Vector2> input, std::vector<Vector2>& output) {
    output.clear();
    if (input.empty()) return;
    output.reserve(input.size() * 2);
    output.push_back(input.front());
    for (size_t i = 0; i + 1 < input.size(); ++i) {
        const Vector2& p0 = input[i];
        const Vector2& p1 = input[i + 1];
        // The segment from (0, 0) to (100, 0) yields (25, 0) and (75, 0).
        output.emplace_back(0.75f * p0.x + 0.25f * p1.x, 0.75f * p0.y + 0.25f * p1.y);
        output.emplace_back(0.25f * p0.x + 0.75f * p1.x, 0.25f * p0.y + 0.75f * p1.y);
    }
    output.push_back(input.back());
}

void ResolverRadialChaikin::simplify(std::span<const Vector2> points, float sqTolerance, std::vector<Vector2>& output) {
    output.clear();
    if (points.empty()) return;
    Vector2 reference = points.front();
    output.push_back(reference);
    for (size_t i = 1; i < points.size(); ++i) {
        // Measured from the last kept point, not the previous one: of points at 0, 20, 40 and 60
        // on a line, 0 and 40 are kept here and 60 is added below as the end.
        if (distSq(points[i], reference) > sqTolerance) {
            output.push_back(points[i]);
            reference = points[i];
        }
    }
    const Vector2& last = points.back();
    // Skipped when the end equals the last kept point, which would otherwise appear twice.
    if (reference.x != last.x || reference.y != last.y) output.push_back(last);
}

float ResolverRadialChaikin::distSq(const Vector2& p1, const Vector2& p2) {
    float dx = p1.x - p2.x;
    float dy = p1.y - p2.y;
    return dx * dx + dy * dy;
}

}  // namespace velmoria::menu::createuser
