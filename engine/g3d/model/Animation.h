#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <memory>

namespace ruv::g3d {

class Node;

// One key of a track; the value object may be shared by the keyframes of several
// instances (copies that do not share keyframes still share values).
template <class T>
class NodeKeyframe : public Object {
public:
    float keytime = 0;
    std::shared_ptr<T> value;

    NodeKeyframe(float keytime, std::shared_ptr<T> value) : keytime(keytime), value(std::move(value)) {}
};

// The keyframe tracks of one node; a track is null when the node has none.
class NodeAnimation : public Object {
public:
    template <class T>
    using Track = Ref<utils::Array<Ref<NodeKeyframe<T>>>>;

    Ref<Node> node;
    Track<math::Vector3> translation;
    Track<math::Quaternion> rotation;
    Track<math::Vector3> scaling;
};

// Keyframe animation of a node tree; duration in seconds (the latest key time).
class Animation : public Object {
public:
    String id;
    float duration = 0;
    utils::Array<Ref<NodeAnimation>> nodeAnimations;
};

}  // namespace ruv::g3d
