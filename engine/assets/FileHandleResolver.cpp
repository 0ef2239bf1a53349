/*
 * Passes an asset's file name unchanged to the global file service, with the resolver's class
 * choosing internal, external or local storage; Ruv::files has to be set before a resolver is
 * used.
 */
#include "engine/assets/FileHandleResolver.h"

#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"

namespace ruv::assets {

using backend::Ruv;

Ref<backend::FileHandle> InternalFileHandleResolver::resolve(const String& fileName) {
    return Ruv::files->internal(fileName);
}

Ref<backend::FileHandle> ExternalFileHandleResolver::resolve(const String& fileName) {
    return Ruv::files->external(fileName);
}

Ref<backend::FileHandle> LocalFileHandleResolver::resolve(const String& fileName) {
    return Ruv::files->local(fileName);
}

}  // namespace ruv::assets
