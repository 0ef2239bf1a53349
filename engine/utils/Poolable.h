#pragma once
// Objects that prepare themselves for reuse: a pool calls reset() on every object
// that comes back to it (also on one it then drops because it is full).

namespace ruv::utils {

class Poolable {
public:
    virtual ~Poolable() = default;
    virtual void reset() = 0;
};

}  // namespace ruv::utils
