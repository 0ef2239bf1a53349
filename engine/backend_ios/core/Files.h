#pragma once
// The file service (reached as Ruv::files).
// TODO: file handles and their operations.

#include "engine/utils/lang/Object.h"

namespace ruv::backend {

class Files : public Object {
public:
    ~Files() override = default;
};

}  // namespace ruv::backend
