#pragma once
// Helpers of the asset tests: a resolver under a folder, and error messages.

#include "engine/assets/FileHandleResolver.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/utils/lang/Throwable.h"

#include <exception>
#include <string>
#include <vector>

namespace ruv::assets::test {

using backend::FileHandle;

// Names resolve under a root folder; absolute names stay.
class RootResolver : public FileHandleResolver {
public:
    explicit RootResolver(String root) : root(std::move(root)) {}
    Ref<FileHandle> resolve(const String& fileName) override {
        if (fileName.startsWith(u"/")) return make<FileHandle>(fileName);
        return make<FileHandle>(root + u"/" + fileName);
    }
    String root;
};

template <class F>
inline std::string messageOf(F&& f) {
    try {
        f();
    } catch (const Throwable& e) {
        return e.getMessage().toUtf8();
    }
    return "(nothing thrown)";
}

// The messages down a cause chain, outermost first.
inline std::vector<std::string> causeChain(std::exception_ptr p) {
    std::vector<std::string> out;
    while (p) {
        try {
            std::rethrow_exception(p);
        } catch (const Throwable& t) {
            out.push_back(t.getMessage().toUtf8());
            p = t.getCause();
        } catch (...) {
            p = nullptr;
        }
    }
    return out;
}

}  // namespace ruv::assets::test
