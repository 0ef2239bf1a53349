/*
 * Gives each test its own home and bundle folders and swaps a new file backend into the global
 * Ruv::files until the test ends.
 */
#pragma once
// A real temporary home and bundle behind Ruv::files for the storage tests.

#include "app/loader/StorageTypes.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/IOSFiles.h"
#include "tests/loader/loader_test_support.h"

#include <cstdlib>

namespace velmoria::loader::test {

class FilesTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        home = tmp / "home";
        bundle = tmp / "bundle";
        fs::create_directories(home);
        fs::create_directories(bundle);
        ::setenv("VELMORIA_HOME", home.c_str(), 1);
        ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
        files = ruv::make<ruv::backend::IOSFiles>();
        previous = ruv::backend::Ruv::files;
        ruv::backend::Ruv::files = files.get();
    }
    void TearDown() override {
        // The global is a raw pointer to the object that the files member owns. The earlier
        // pointer goes back before the fixture is destroyed, or the global would dangle.
        ruv::backend::Ruv::files = previous;
        TempDirTest::TearDown();
    }
    // The folder of a file kind, with its trailing "/".
    std::string rootOf(FileKind kind) const {
        // Only the internal path needs its slash added here; the other two are returned as the
        // backend holds them.
        switch (kind) {
            case FileKind::Internal: return files->internalPath.toUtf8() + "/";
            case FileKind::Local: return files->localPath.toUtf8();
            case FileKind::External: break;
        }
        return files->externalPath.toUtf8();
    }

    fs::path home, bundle;
    ruv::Ref<ruv::backend::IOSFiles> files;
    ruv::backend::Files* previous = nullptr;
};

}  // namespace velmoria::loader::test
