// File handles: names and paths, the kinds' roots and refusals, reading and
// writing, directories, copying and moving, temporary files.
#include "tests/support/NullListener.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/backend_ios/ios/IOSFiles.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace test_files {

using namespace ruv;
using namespace ruv::backend;
using Type = Files::FileType;
namespace fs = std::filesystem;

namespace {

using ruv::test::NullListener;

// The harness member is built before the constructor body runs, so its home folder is known when
// the bundle is laid out inside it. The launch comes last, once the bundle and the variable naming
// it are in place.
struct Fixture {
    fs::path bundle;
    HeadlessHarness h{make<NullListener>()};
    Fixture() {
        bundle = fs::path(h.home()) / "bundle";
        fs::create_directories(bundle / "data");
        // The unnamed stream closes at the end of the statement, so the four bytes are on disk
        // before a test reads them.
        std::ofstream(bundle / "data" / "sky.txt") << "blue";
        setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
        h.launch();
    }
    ~Fixture() {
        // The variable and the built-in resource belong to the whole process and would leak into
        // later tests. The removal also runs after tests that never registered the resource.
        unsetenv("VELMORIA_BUNDLE");
        FileHandle::removeClasspathResource(u"res/built.txt");
    }
    Files& files() { return *Ruv::files; }
    // The expected folders are worked out from the harness's home, not asked of Files, so the root
    // checks compare two independent answers.
    fs::path local() { return fs::path(h.home()) / "Library" / "local"; }
    fs::path documents() { return fs::path(h.home()) / "Documents"; }
};

// Turns a refusal into its message, so a test can compare text. Finishing without an exception
// gives a string that matches no expected message, and an exception of another type passes through
// and fails the test.
template <class F>
std::string failure(F&& f) {
    try {
        f();
    } catch (const RuvRuntimeException& e) {
        return e.getMessage().toUtf8();
    }
    return "(no failure)";
}

}  // namespace

TEST(FileNames, PathsNamesAndExtensions) {
    // path() turns backslashes into slashes, folds doubled slashes and drops a trailing one, while
    // name() keeps the backslash: a\b.txt has the path a/b.txt but the name a\b.txt.
    // pathWithoutExtension() cuts at the last dot of the whole path, so dir.old/readme becomes dir
    // although its extension is empty.
    struct Case {
        const char16_t* stored;
        const char16_t *path, *name, *extension, *nameWithout, *pathWithout;
    } cases[] = {
        {u"a/b/archive.tar.gz", u"a/b/archive.tar.gz", u"archive.tar.gz", u"gz", u"archive.tar", u"a/b/archive.tar"},
        {u"dir.old/readme", u"dir.old/readme", u"readme", u"", u"readme", u"dir"},
        {u"a/b/", u"a/b", u"b", u"", u"b", u"a/b"},
        {u"a\\b.txt", u"a/b.txt", u"a\\b.txt", u"txt", u"a\\b", u"a/b"},
        {u"//x//y", u"/x/y", u"y", u"", u"y", u"/x/y"},
        {u"", u"", u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        FileHandle f(c.stored, Type::Local);
        EXPECT_EQ(f.path(), c.path) << String(c.stored);
        EXPECT_EQ(f.name(), c.name) << String(c.stored);
        EXPECT_EQ(f.extension(), c.extension) << String(c.stored);
        EXPECT_EQ(f.nameWithoutExtension(), c.nameWithout) << String(c.stored);
        EXPECT_EQ(f.pathWithoutExtension(), c.pathWithout) << String(c.stored);
    }
}

TEST(FileNames, ParentsChildrenSiblingsAndEquality) {
    EXPECT_EQ(FileHandle(u"/x").parent()->path(), u"/");
    EXPECT_EQ(FileHandle(u"/").parent()->path(), u"/");
    // A single relative name has the empty path as its parent, of the same kind, and a child of
    // that empty path gets no leading slash.
    Ref<FileHandle> p = FileHandle(u"x", Type::Local).parent();
    EXPECT_EQ(p->path(), u"");
    EXPECT_EQ(p->type(), Type::Local);
    EXPECT_EQ(p->child(u"y")->path(), u"y");
    EXPECT_EQ(FileHandle(u"a/b", Type::Internal).sibling(u"c")->path(), u"a/c");
    EXPECT_EQ(FileHandle(u"b", Type::Internal).sibling(u"c")->path(), u"c");
    EXPECT_EQ(failure([] { FileHandle(u"", Type::Local).sibling(u"c"); }), "Cannot get the sibling of the root.");

    // Equality goes by the normalised path and the kind: a and b differ only in the stored slash
    // and must share a hash code, while c has b's path but another kind.
    FileHandle a(u"a\\b.txt", Type::Local), b(u"a/b.txt", Type::Local), c(u"a/b.txt", Type::External);
    EXPECT_TRUE(a.equals(&b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_FALSE(b.equals(&c));
}

TEST(Files, RootsFollowTheKinds) {
    Fixture f;
    // The test creates neither folder itself; both have to be there once the application has
    // launched.
    EXPECT_TRUE(fs::is_directory(f.local()));
    EXPECT_TRUE(fs::is_directory(f.documents()));
    EXPECT_EQ(f.files().local(u"a.txt")->file(), String::fromUtf8((f.local() / "a.txt").string()));
    EXPECT_EQ(f.files().external(u"a.txt")->file(), String::fromUtf8((f.documents() / "a.txt").string()));
    EXPECT_EQ(f.files().internal(u"data/sky.txt")->file(), String::fromUtf8((f.bundle / "data/sky.txt").string()));
    EXPECT_EQ(f.files().absolute(u"/tmp/z")->file(), u"/tmp/z");
    // Handles made from handles keep resolving against the same roots.
    EXPECT_EQ(f.files().internal(u"data")->child(u"sky.txt")->readString(), u"blue");
    // The handle the sibling is taken from names no existing file, as the step works on the path
    // alone.
    EXPECT_EQ(f.files().internal(u"data/x")->sibling(u"sky.txt")->readString(), u"blue");
}

TEST(Files, InternalLengthDoesNotDependOnTheWorkingFolder) {
    Fixture f;
    char cwd[4096];
    // The working folder is shared by the whole process, so it is remembered here and put back at
    // the end.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    Ref<FileHandle> sky = f.files().internal(u"data/sky.txt");
    EXPECT_EQ(sky->length(), 4);
    ASSERT_EQ(chdir(f.bundle.c_str()), 0);  // now the stored path also names the file relative to here
    EXPECT_EQ(sky->length(), 4);
    // From here the stored path would mean /data/sky.txt, so a length taken from it without the
    // bundle root would miss the file.
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(sky->length(), 4);
    ASSERT_EQ(chdir(cwd), 0);
}

TEST(Files, BuiltInResourcesBackInternalAndLocalReads) {
    Fixture f;
    FileHandle::putClasspathResource(u"res/built.txt", {'o', 'k'});
    EXPECT_EQ(f.files().internal(u"res/built.txt")->readString(), u"ok");
    EXPECT_TRUE(f.files().internal(u"res/built.txt")->exists());
    // Reading a local file falls back to the built-in resource, but exists() on the same handle
    // looks past it and says no. The internal handle above counts the resource as existing.
    EXPECT_EQ(f.files().local(u"res/built.txt")->readString(), u"ok");
    EXPECT_FALSE(f.files().local(u"res/built.txt")->exists());
    EXPECT_EQ(f.files().classpath(u"res/built.txt")->length(), 2);
    EXPECT_FALSE(f.files().classpath(u"res")->isDirectory());
    EXPECT_EQ(failure([&] { f.files().classpath(u"res")->list(); }), "Cannot list a classpath directory: res");
    // A missing built-in resource makes length() fail, unlike a missing absolute file, whose
    // length is 0.
    EXPECT_EQ(failure([&] { f.files().classpath(u"missing")->length(); }), "File not found: missing (Classpath)");
    EXPECT_EQ(failure([&] { f.files().internal(u"data/sky.png")->read(); }), "File not found: data/sky.png (Internal)");
}

TEST(Files, RefusalsByKindComeBeforeAnyDiskAccess) {
    Fixture f;
    // No file called x or y is ever made, so these messages have to come from the check of the
    // kind and not from a failed disk operation.
    struct Case {
        std::function<void()> op;
        const char* message;
    } cases[] = {
        {[&] { f.files().internal(u"x")->write(false); }, "Cannot write to an internal file: x"},
        {[&] { f.files().classpath(u"x")->write(false); }, "Cannot write to a classpath file: x"},
        {[&] { f.files().internal(u"x")->delete_(); }, "Cannot delete an internal file: x"},
        {[&] { f.files().classpath(u"x")->deleteDirectory(); }, "Cannot delete a classpath file: x"},
        {[&] { f.files().internal(u"x")->mkdirs(); }, "Cannot mkdirs with an internal file: x"},
        {[&] { f.files().classpath(u"x")->map(); }, "Cannot map a classpath file: x"},
        {[&] { f.files().internal(u"x")->moveTo(*f.files().local(u"y")); }, "Cannot move an internal file: x"},
        {[&] { f.files().classpath(u"x")->moveTo(*f.files().local(u"y")); }, "Cannot move a classpath file: x"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.op), c.message);
}

TEST(Files, WritingAndReading) {
    Fixture f;
    Ref<FileHandle> file = f.files().local(u"deep/er/notes.txt");
    file->writeString(u"Žluťoučký ", false);  // makes the folders first
    file->writeString(u"kůň", true);
    EXPECT_EQ(file->readString(), u"Žluťoučký kůň");
    EXPECT_EQ(file->readString(u"UTF-8"), u"Žluťoučký kůň");
    EXPECT_EQ(failure([&] { file->reader(u"EBCDIC"); }), "Error reading file: deep/er/notes.txt");
    // The length counts UTF-8 bytes, not characters: 13 characters, six of them taking two bytes,
    // make 19.
    EXPECT_EQ(file->length(), static_cast<int64_t>(std::string("Žluťoučký kůň").size()));
    EXPECT_GT(file->lastModified(), 0);

    uint8_t buf[4] = {};
    // The arguments are the offset in the buffer and the count, so the bytes land in buf[1] to
    // buf[3] and buf[0] stays untouched.
    EXPECT_EQ(file->readBytes(buf, 1, 3), 3);
    EXPECT_EQ(buf[1], 0xC5);  // the first byte of Ž

    Ref<FileHandle> empty = f.files().local(u"empty.bin");
    empty->writeBytes({}, false);
    EXPECT_TRUE(empty->readBytes().empty());
    // The system's mmap refuses a length of zero, so an empty file needs its own way to an empty
    // buffer.
    Ref<Buffer> mapped = empty->map();
    EXPECT_EQ(mapped->capacity(), 0);

    Ref<FileHandle> bin = f.files().local(u"data.bin");
    bin->writeBytes({1, 2, 3, 4, 5}, false);
    Ref<Buffer> m = bin->map();
    ASSERT_EQ(m->capacity(), 5);
    EXPECT_EQ(static_cast<uint8_t*>(m->address())[4], 5);

    // deep is a folder because writing notes.txt above created it, so these two checks depend on
    // that earlier write.
    EXPECT_EQ(failure([&] { f.files().local(u"deep")->read(); }), "Cannot open a stream to a directory: deep (Local)");
    EXPECT_EQ(failure([&] { f.files().local(u"deep")->write(false); }), "Cannot open a stream to a directory: deep (Local)");
    EXPECT_EQ(f.files().absolute(u"/no/such/file")->length(), 0);
}

TEST(Files, ListingSortsByNameAndFilters) {
    Fixture f;
    // The files are made out of name order, so the sorted result does not simply repeat the order
    // of creation.
    for (const char16_t* n : {u"dir/c.txt", u"dir/a.png", u"dir/b.txt"}) f.files().local(n)->writeString(u"x", false);
    f.files().local(u"dir/sub")->mkdirs();
    auto names = [](const std::vector<Ref<FileHandle>>& v) {
        std::vector<std::string> out;
        for (auto& h : v) out.push_back(h->name().toUtf8());
        return out;
    };
    Ref<FileHandle> dir = f.files().local(u"dir");
    EXPECT_EQ(names(dir->list()), (std::vector<std::string>{"a.png", "b.txt", "c.txt", "sub"}));
    EXPECT_EQ(names(dir->list(String(u".txt"))), (std::vector<std::string>{"b.txt", "c.txt"}));
    // The two filter types are named outright to pick the overload: a FileFilter judges one
    // string, a FilenameFilter gets two, with the name second.
    EXPECT_EQ(names(dir->list(FileHandle::FileFilter([](const String& p) { return p.endsWith(u"sub"); }))),
              (std::vector<std::string>{"sub"}));
    EXPECT_EQ(names(dir->list(FileHandle::FilenameFilter([](const String&, const String& n) { return n.startsWith(u"a"); }))),
              (std::vector<std::string>{"a.png"}));
    EXPECT_EQ(dir->list()[0]->type(), Type::Local);
    // Listing a plain file or a missing folder gives an empty list, not a failure.
    EXPECT_TRUE(f.files().local(u"dir/a.png")->list().empty());
    EXPECT_TRUE(f.files().local(u"nothing")->list().empty());
}

TEST(Files, EmptyingAndDeletingFolders) {
    Fixture f;
    for (const char16_t* n : {u"t/a.txt", u"t/s/b.txt", u"t/s/s2/c.txt"}) f.files().local(n)->writeString(u"x", false);
    Ref<FileHandle> t = f.files().local(u"t");
    // With true the files go at every depth but the folder tree stays. The call without an
    // argument further down clears the subfolders too and keeps just t itself.
    t->emptyDirectory(true);
    EXPECT_TRUE(fs::is_directory(f.local() / "t/s/s2"));
    EXPECT_FALSE(fs::exists(f.local() / "t/s/b.txt"));
    t->emptyDirectory();
    EXPECT_TRUE(fs::is_directory(f.local() / "t"));
    EXPECT_TRUE(fs::is_empty(f.local() / "t"));
    f.files().local(u"t/s/b.txt")->writeString(u"x", false);
    // delete_() answers false for a folder that still has content and leaves it alone, so
    // deleteDirectory() has something to remove recursively.
    EXPECT_FALSE(t->delete_()) << "a folder with content";
    EXPECT_TRUE(t->deleteDirectory());
    EXPECT_FALSE(t->exists());
}

TEST(Files, CopyingAndMoving) {
    Fixture f;
    f.files().local(u"src/a.txt")->writeString(u"A", false);
    f.files().local(u"src/in/b.txt")->writeString(u"B", false);
    Ref<FileHandle> dest = f.files().local(u"dest");
    // dest does not exist yet, and the folder still arrives under its own name as dest/src. This
    // copy also creates the dest folder that the single-file copy below relies on.
    f.files().local(u"src")->copyTo(*dest);
    EXPECT_EQ(f.files().local(u"dest/src/in/b.txt")->readString(), u"B");
    f.files().local(u"src/a.txt")->copyTo(*dest);  // a file into a folder keeps its name
    EXPECT_EQ(f.files().local(u"dest/a.txt")->readString(), u"A");

    f.files().local(u"plain")->writeString(u"p", false);
    EXPECT_EQ(failure([&] { f.files().local(u"src")->copyTo(*f.files().local(u"plain")); }),
              "Destination exists but is not a directory: plain");

    f.files().local(u"src/a.txt")->moveTo(*f.files().local(u"moved.txt"));
    EXPECT_FALSE(f.files().local(u"src/a.txt")->exists());
    EXPECT_EQ(f.files().local(u"moved.txt")->readString(), u"A");

    Ref<FileHandle> ext = f.files().external(u"e.txt");
    ext->writeString(u"E", false);
    ext->moveTo(*f.files().external(u"e2.txt"));
    EXPECT_EQ(f.files().external(u"e2.txt")->readString(), u"E");
    // The source was never written. Finding the text at position 0 means the message starts with
    // it, so whatever follows, such as a cause, is not compared.
    EXPECT_EQ(failure([&] { f.files().local(u"none.txt")->copyTo(*f.files().local(u"x.txt")); }).rfind(
                  "Error copying source file: none.txt (Local)\nTo destination: x.txt (Local)", 0),
              0u);
}

TEST(Files, TemporaryFilesAndFolders) {
    // No Fixture is built here, since the temporary handles come from static functions. Nothing
    // else clears them away, so the test deletes both at the end.
    Ref<FileHandle> t = FileHandle::tempFile(u"velmoria-test-");
    EXPECT_TRUE(t->exists());
    EXPECT_FALSE(t->isDirectory());
    EXPECT_TRUE(t->name().startsWith(u"velmoria-test-"));
    Ref<FileHandle> d = FileHandle::tempDirectory(u"velmoria-test-");
    EXPECT_TRUE(d->isDirectory());
    // Both were asked for with the same prefix, so the rest of the name has to keep them apart.
    EXPECT_NE(d->path(), t->path());
    EXPECT_TRUE(t->delete_());
    EXPECT_TRUE(d->deleteDirectory());
}

}  // namespace test_files
