#pragma once
// Service interfaces whose operations come with their implementations: the sound
// service, networking and preferences. The application holds them by these types.

#include "engine/utils/lang/Object.h"

namespace ruv::backend {

// Sounds and music (reached as Ruv::audio).
class Audio : public Object {
public:
    ~Audio() override = default;
};

// HTTP requests and sockets (reached as Ruv::net).
class Net : public Object {
public:
    ~Net() override = default;
};

}  // namespace ruv::backend
