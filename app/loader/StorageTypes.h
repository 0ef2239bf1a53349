#pragma once
// Named storage locations: the application package's read-only files and a private
// root folder (".velmoria/", ".velmoria_<build type key>/" outside release builds)
// with assets/, data/, download/, keystore/ and reports/. Each row knows its folder
// (relative to its file kind) and the resolver of that kind. The rows are computed
// once, on first use, from the settings (LoaderSettings) of that moment.

#include "app/shell/BuildType.h"
#include "engine/assets/FileHandleResolver.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <array>

namespace velmoria::loader {

class StorageType {
public:
    virtual ~StorageType() = default;
    // Empty or ending with "/".
    virtual ruv::String getStoragePath() const = 0;
    virtual ruv::Ref<ruv::assets::FileHandleResolver> getResolver() const = 0;
};

enum class FileKind { Internal, Local, External };

class RootStorageType : public ruv::Enum<RootStorageType>, public StorageType {
public:
    static const RootStorageType INTERNAL, LOCAL, LOCAL2;
    static constexpr const char16_t* VELMORIA_DIRECTORY = u".velmoria";
    ruv::String getStoragePath() const override;
    ruv::Ref<ruv::assets::FileHandleResolver> getResolver() const override;

private:
    using Enum::Enum;
};

class BuildTypeSuffix : public ruv::Enum<BuildTypeSuffix> {
public:
    static const BuildTypeSuffix DEBUG, ITEST, DEVEL;
    // "_" + the build type's key + "/".
    ruv::String getSuffix() const;
    // The first row of that build type's suffix; "/" for none (release).
    static ruv::String getSuffixForBuildType(const shell::BuildType& buildType);

private:
    BuildTypeSuffix(const char16_t* name, const shell::BuildType& type) : Enum(name), buildType_(&type) {}
    const shell::BuildType* buildType_;
};

class BuildTypeFileHandler : public ruv::Enum<BuildTypeFileHandler> {
public:
    static const BuildTypeFileHandler ITEST, INTERNAL, EXTERNAL, LOCAL;
    FileKind getFileHandlerKind() const noexcept { return kind_; }
    ruv::Ref<ruv::assets::FileHandleResolver> getFileHandlerResolver() const;
    // DEBUG takes the first row at once; otherwise the row of that build type, else
    // EXTERNAL on the desktop and LOCAL elsewhere.
    static const BuildTypeFileHandler& getBuildTypeFileHandlerForBuildType(const shell::BuildType& buildType,
                                                                          bool desktop);

private:
    BuildTypeFileHandler(const char16_t* name, const shell::BuildType* type, FileKind kind)
        : Enum(name), buildType_(type), kind_(kind) {}
    const shell::BuildType* buildType_;
    FileKind kind_;
};

enum class Folder { Assets, Data, Download, Keystore, Report };

// The five folder enumerations share one shape: INTERNAL on the package's files,
// EXTERNAL on a root of the private folder.
template <Folder F>
class FolderStorageType : public ruv::Enum<FolderStorageType<F>>, public StorageType {
public:
    static const FolderStorageType INTERNAL, EXTERNAL;
    static const char16_t* const DIRECTORY;
    ruv::String getStoragePath() const override;
    ruv::Ref<ruv::assets::FileHandleResolver> getResolver() const override;

private:
    explicit FolderStorageType(const char16_t* name) : ruv::Enum<FolderStorageType<F>>(name) {}
};

using AssetsStorageType = FolderStorageType<Folder::Assets>;
using DataStorageType = FolderStorageType<Folder::Data>;
using DownloadStorageType = FolderStorageType<Folder::Download>;
using KeystoreStorageType = FolderStorageType<Folder::Keystore>;
using ReportStorageType = FolderStorageType<Folder::Report>;

// Every row's folder and file kind for one build type and platform.
struct StorageTable {
    struct Row {
        ruv::String path;
        FileKind kind;
        ruv::Ref<ruv::assets::FileHandleResolver> resolver;
    };
    std::array<Row, 3> roots;                // RootStorageType by ordinal
    std::array<std::array<Row, 2>, 5> folders;  // [Folder][INTERNAL, EXTERNAL]

    static StorageTable compute(const shell::BuildType& buildType, bool desktop);
    // Computed on first use from LoaderSettings; never changes afterwards.
    static const StorageTable& current();
    static ruv::Ref<ruv::assets::FileHandleResolver> resolverFor(FileKind kind);
};

// Defined, in this order, in StorageTypes.cpp.
template <>
const char16_t* const AssetsStorageType::DIRECTORY;
template <>
const AssetsStorageType AssetsStorageType::INTERNAL;
template <>
const AssetsStorageType AssetsStorageType::EXTERNAL;
template <>
const char16_t* const DataStorageType::DIRECTORY;
template <>
const DataStorageType DataStorageType::INTERNAL;
template <>
const DataStorageType DataStorageType::EXTERNAL;
template <>
const char16_t* const DownloadStorageType::DIRECTORY;
template <>
const DownloadStorageType DownloadStorageType::INTERNAL;
template <>
const DownloadStorageType DownloadStorageType::EXTERNAL;
template <>
const char16_t* const KeystoreStorageType::DIRECTORY;
template <>
const KeystoreStorageType KeystoreStorageType::INTERNAL;
template <>
const KeystoreStorageType KeystoreStorageType::EXTERNAL;
template <>
const char16_t* const ReportStorageType::DIRECTORY;
template <>
const ReportStorageType ReportStorageType::INTERNAL;
template <>
const ReportStorageType ReportStorageType::EXTERNAL;

extern template class FolderStorageType<Folder::Assets>;
extern template class FolderStorageType<Folder::Data>;
extern template class FolderStorageType<Folder::Download>;
extern template class FolderStorageType<Folder::Keystore>;
extern template class FolderStorageType<Folder::Report>;

}  // namespace velmoria::loader
