/*
 * Keeps one node per object and, on each node, the shifts recorded against the objects it was
 * placed relative to. Nodes have to be added through initRoots or addRoot before computeShift can
 * store a relation on them. countMiddleShifts then walks this graph both ways from one object,
 * adding shifts along its own relations and subtracting those of the nodes that refer to it.
 */
#include "games/protocol/model/gameprotocol/PositionCounter.h"

#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "app/shell/Log.h"

#include <algorithm>

namespace velmoria::games::protocol {

const PositionCounter::Shift* PositionCounter::PositionObject::find(const Type* reference) const {
    for (const auto& [k, shift] : neighbors)
        if (k == reference) return &shift;
    return nullptr;
}

// One shift is kept per reference: a repeated relation overwrites the old value in its place, so
// the neighbour order does not change.
void PositionCounter::put(PositionObject& node, const Type* reference, Shift shift) {
    for (auto& [k, s] : node.neighbors)
        if (k == reference) {
            s = shift;
            return;
        }
    node.neighbors.emplace_back(reference, shift);
}

void PositionCounter::initRoots(const std::vector<const Type*>& objects) {
    for (const Type* t : objects) queueMap_.push_back(PositionObject{t, {}});
}

void PositionCounter::addRoot(const Type& object) { queueMap_.push_back(PositionObject{&object, {}}); }

const PositionCounter::PositionObject* PositionCounter::getRoot(const Type* type) const {
    for (const PositionObject& node : queueMap_)
        if (node.type == type) return &node;
    return nullptr;
}

PositionCounter::PositionObject* PositionCounter::getRoot(const Type* type) {
    for (PositionObject& node : queueMap_)
        if (node.type == type) return &node;
    return nullptr;
}

void PositionCounter::computeShift(const Preposition& preposition, const Type& object, const Type& reference,
                                   const Type* extra, int32_t horizontalCount, int32_t verticalCount) {
    Shift shift;
    PositionObject* node = getRoot(&object);
    if (node == nullptr) {
        shell::Log::err(ruv::String(u"PositionCounter"), ruv::String(u"Counting failed!"));
        return;
    }
    // Prepositions are compared by address, as each is a single static object. NONE, ON, and
    // BETWEEN without an extra match no branch and still record a (0, 0) link, which the walks can
    // follow.
    if (&preposition == &Preposition::LEFT) {
        shift.xShift -= STEP;
    } else if (&preposition == &Preposition::RIGHT) {
        shift.xShift += STEP;
    } else if (&preposition == &Preposition::BEHIND) {
        shift.yShift += STEP;
    } else if (&preposition == &Preposition::FRONT) {
        shift.yShift -= STEP;
    } else if (&preposition == &Preposition::BETWEEN && extra != nullptr) {
        Shift second;
        // A tie goes to the x axis. With counts 1 and 1 the reference gets (-15, 0) and the extra
        // (+15, 0), which cancel in the sum but leave both neighbours reachable.
        if (verticalCount >= horizontalCount) {
            shift.xShift -= STEP;
            second.xShift += STEP;
        } else {
            shift.yShift -= STEP;
            second.yShift += STEP;
        }
        put(*node, extra, second);
    }
    put(*node, &reference, shift);
}

std::vector<const PositionCounter::PositionObject*> PositionCounter::getDependObjects(const PositionObject& node,
                                                                                     const Type& target) const {
    std::vector<const PositionObject*> out;
    for (const PositionObject& d : queueMap_) {
        if (d.find(node.type) == nullptr) continue;
        // Past the target itself, nodes that refer directly to the target are left out, since the
        // walk's first step from the target already takes them.
        if (node.type != &target && d.find(&target) != nullptr) continue;
        out.push_back(&d);
    }
    return out;
}

// If A is LEFT of B, B is BEHIND C and D is RIGHT of A, the downward walk for A gives (-15, 15),
// and subtracting D's (15, 0) makes it (-30, 15).
std::array<float, 2> PositionCounter::countMiddleShifts(const Type& target) const {
    std::array<float, 2> sum{0.0f, 0.0f};
    const PositionObject* root = getRoot(&target);
    if (root == nullptr) return sum;
    // Each stack entry carries its path, so a node already on it is not expanded again.
    using Path = std::vector<const PositionObject*>;
    std::vector<std::pair<const PositionObject*, Path>> down{{root, {}}}, up{{root, {}}};
    while (!down.empty()) {
        auto [node, path] = std::move(down.back());
        down.pop_back();
        // The check is per path, not global, so a node reached by two routes counts twice. A link
        // that closes a cycle is still added once, before the repeated node is dropped here.
        if (std::find(path.begin(), path.end(), node) != path.end()) continue;
        path.push_back(node);
        for (const auto& [k, shift] : node->neighbors) {
            sum[0] += static_cast<float>(shift.xShift);
            sum[1] += static_cast<float>(shift.yShift);
            // A neighbour without a node contributes its shift, but the walk ends there.
            if (const PositionObject* next = getRoot(k)) down.emplace_back(next, path);
        }
    }
    while (!up.empty()) {
        auto [node, path] = std::move(up.back());
        up.pop_back();
        if (std::find(path.begin(), path.end(), node) != path.end()) continue;
        path.push_back(node);
        for (const PositionObject* d : getDependObjects(*node, target)) {
            // Never null here: getDependObjects returns only nodes that hold a shift for this one.
            const Shift* s = d->find(node->type);
            sum[0] -= static_cast<float>(s->xShift);
            sum[1] -= static_cast<float>(s->yShift);
            up.emplace_back(d, path);
        }
    }
    return sum;
}

}  // namespace velmoria::games::protocol
