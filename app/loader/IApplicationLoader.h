#pragma once
// The contract of the application-wide loaders: polled once per frame until done,
// then disposed together when the language changes or the application ends.

namespace velmoria::loader {

class IApplicationLoader {
public:
    virtual ~IApplicationLoader() = default;
    // Advances loading by one step; true once done.
    virtual bool update() = 0;
    virtual void dispose() = 0;
};

}  // namespace velmoria::loader
