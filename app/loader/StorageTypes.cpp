/*
 * Works out a path prefix and a file resolver for each storage place. StorageTable::compute()
 * derives them from the build type and the desktop flag: first three roots, then an internal and
 * an external row for each of five folders, each built on one of the roots. current() keeps one
 * computed table for the whole process, and the getters of the storage types index it by ordinal,
 * so ordinals and row order must agree.
 */
#include "app/loader/StorageTypes.h"

#include "app/loader/LoaderSettings.h"

namespace velmoria::loader {

using ruv::Ref;
using ruv::String;
using shell::BuildType;

// The ordinals index roots, which compute() fills in this order.
const RootStorageType RootStorageType::INTERNAL{u"INTERNAL"};
const RootStorageType RootStorageType::LOCAL{u"LOCAL"};
const RootStorageType RootStorageType::LOCAL2{u"LOCAL2"};

const BuildTypeSuffix BuildTypeSuffix::DEBUG{u"DEBUG", BuildType::DEBUG};
const BuildTypeSuffix BuildTypeSuffix::ITEST{u"ITEST", BuildType::ITEST};
const BuildTypeSuffix BuildTypeSuffix::DEVEL{u"DEVEL", BuildType::DEVEL};

const BuildTypeFileHandler BuildTypeFileHandler::ITEST{u"ITEST", &BuildType::ITEST, FileKind::External};
// A null build type never equals the address of a real one, so this row and the two below cannot
// be chosen by their type.
const BuildTypeFileHandler BuildTypeFileHandler::INTERNAL{u"INTERNAL", nullptr, FileKind::Internal};
const BuildTypeFileHandler BuildTypeFileHandler::EXTERNAL{u"EXTERNAL", nullptr, FileKind::External};
const BuildTypeFileHandler BuildTypeFileHandler::LOCAL{u"LOCAL", nullptr, FileKind::Local};

// The trailing slash is needed because paths are joined by plain concatenation.
template <>
const char16_t* const AssetsStorageType::DIRECTORY = u"assets/";
template <>
const char16_t* const DataStorageType::DIRECTORY = u"data/";
template <>
const char16_t* const DownloadStorageType::DIRECTORY = u"download/";
template <>
const char16_t* const KeystoreStorageType::DIRECTORY = u"keystore/";
template <>
const char16_t* const ReportStorageType::DIRECTORY = u"reports/";

// In each folder's pair of rows, internal is at index 0 and external at index 1.
template <>
const AssetsStorageType AssetsStorageType::INTERNAL{u"INTERNAL"};
template <>
const AssetsStorageType AssetsStorageType::EXTERNAL{u"EXTERNAL"};
template <>
const DataStorageType DataStorageType::INTERNAL{u"INTERNAL"};
template <>
const DataStorageType DataStorageType::EXTERNAL{u"EXTERNAL"};
template <>
const DownloadStorageType DownloadStorageType::INTERNAL{u"INTERNAL"};
template <>
const DownloadStorageType DownloadStorageType::EXTERNAL{u"EXTERNAL"};
template <>
const KeystoreStorageType KeystoreStorageType::INTERNAL{u"INTERNAL"};
template <>
const KeystoreStorageType KeystoreStorageType::EXTERNAL{u"EXTERNAL"};
template <>
const ReportStorageType ReportStorageType::INTERNAL{u"INTERNAL"};
template <>
const ReportStorageType ReportStorageType::EXTERNAL{u"EXTERNAL"};

String RootStorageType::getStoragePath() const { return StorageTable::current().roots[ordinal()].path; }
Ref<ruv::assets::FileHandleResolver> RootStorageType::getResolver() const {
    return StorageTable::current().roots[ordinal()].resolver;
}

String BuildTypeSuffix::getSuffix() const { return String(u"_") + buildType_->getKey() + u"/"; }

// Build types are compared by address, so pass the shared constant, not a copy. A type without a
// row gets a bare "/", which still closes the directory name.
String BuildTypeSuffix::getSuffixForBuildType(const BuildType& buildType) {
    for (const BuildTypeSuffix* row : values())
        if (row->buildType_ == &buildType) return row->getSuffix();
    return String(u"/");
}

Ref<ruv::assets::FileHandleResolver> BuildTypeFileHandler::getFileHandlerResolver() const {
    return StorageTable::resolverFor(kind_);
}

const BuildTypeFileHandler& BuildTypeFileHandler::getBuildTypeFileHandlerForBuildType(const BuildType& buildType,
                                                                                     bool desktop) {
    // The DEBUG test does not look at the row, so DEBUG takes whichever row values() lists first.
    // A type that matches no row falls through to the platform's choice below.
    for (const BuildTypeFileHandler* row : values())
        if (row->buildType_ == &buildType || &buildType == &BuildType::DEBUG) return *row;
    return desktop ? EXTERNAL : LOCAL;
}

template <Folder F>
String FolderStorageType<F>::getStoragePath() const {
    return StorageTable::current().folders[static_cast<size_t>(F)][this->ordinal()].path;
}
template <Folder F>
Ref<ruv::assets::FileHandleResolver> FolderStorageType<F>::getResolver() const {
    return StorageTable::current().folders[static_cast<size_t>(F)][this->ordinal()].resolver;
}

// The member bodies are in this source file, so other files link against these instantiations. A
// new Folder value needs its own line here.
template class FolderStorageType<Folder::Assets>;
template class FolderStorageType<Folder::Data>;
template class FolderStorageType<Folder::Download>;
template class FolderStorageType<Folder::Keystore>;
template class FolderStorageType<Folder::Report>;

Ref<ruv::assets::FileHandleResolver> StorageTable::resolverFor(FileKind kind) {
    switch (kind) {
        case FileKind::Internal: return ruv::make<ruv::assets::InternalFileHandleResolver>();
        case FileKind::Local: return ruv::make<ruv::assets::LocalFileHandleResolver>();
        // External leaves the switch for the last return, so the function returns a resolver on
        // each path.
        case FileKind::External: break;
    }
    return ruv::make<ruv::assets::ExternalFileHandleResolver>();
}

StorageTable StorageTable::compute(const BuildType& buildType, bool desktop) {
    StorageTable t;
    String root = String(RootStorageType::VELMORIA_DIRECTORY) + BuildTypeSuffix::getSuffixForBuildType(buildType);
    FileKind localKind = BuildTypeFileHandler::getBuildTypeFileHandlerForBuildType(buildType, desktop).getFileHandlerKind();
    // LOCAL and LOCAL2 share the same path text; they differ in kind, and where localKind is
    // External, as on desktop without a matching row, they name the same place.
    t.roots = {Row{String(u""), FileKind::Internal, resolverFor(FileKind::Internal)},
               Row{root, localKind, resolverFor(localKind)},
               Row{root, FileKind::External, resolverFor(FileKind::External)}};
    // Must follow the order of Folder: f picks the directory here and the slot in folders, which
    // the getters read by the enumerator's value.
    const char16_t* dirs[] = {AssetsStorageType::DIRECTORY, DataStorageType::DIRECTORY, DownloadStorageType::DIRECTORY,
                              KeystoreStorageType::DIRECTORY, ReportStorageType::DIRECTORY};
    for (size_t f = 0; f < 5; ++f) {
        // The assets' internal row is the package itself; the download's external row
        // lies on LOCAL2, the others on LOCAL.
        const Row& internalRoot = t.roots[0];
        const Row& externalRoot = t.roots[f == static_cast<size_t>(Folder::Download) ? 2 : 1];
        String internalDir = f == static_cast<size_t>(Folder::Assets) ? String(u"") : String(dirs[f]);
        // The internal root's path is empty, so internal data lies at "data/", while external data
        // lies at the root path followed by "data/".
        t.folders[f] = {Row{internalRoot.path + internalDir, internalRoot.kind, resolverFor(internalRoot.kind)},
                        Row{externalRoot.path + dirs[f], externalRoot.kind, resolverFor(externalRoot.kind)}};
    }
    return t;
}

const StorageTable& StorageTable::current() {
    // Runs once, on the first path or resolver request; the language makes concurrent first calls
    // wait for it. Settings installed afterwards no longer change the table, so
    // LoaderSettings::set() has to come first.
    static const StorageTable table = [] {
        Ref<ILoaderSettings> s = LoaderSettings::get();
        return compute(s->getBuildType(), s->isDesktop());
    }();
    return table;
}

}  // namespace velmoria::loader
