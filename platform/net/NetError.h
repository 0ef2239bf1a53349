#pragma once
// What the network stand-in throws when a connection, a transfer or a socket fails,
// as the framework's own error does: the standard library only, so the layer above
// decides how its callers see it (the engine's backend turns it into its IOException).

#include <stdexcept>

namespace platform::net {

class IOError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform::net
