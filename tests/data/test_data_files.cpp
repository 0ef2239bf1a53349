// The file entry points of the JSON readers, the serialiser and the bundles.

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/I18NBundle.h"
#include "engine/data/Json.h"
#include "engine/data/UBJsonReader.h"

#include <gtest/gtest.h>

namespace test_data_files {

using namespace ruv;
using namespace ruv::data;
using backend::FileHandle;

namespace {
class DataFiles : public ::testing::Test {
protected:
    // Each test gets a directory of its own, removed with its content afterwards, so fixed file
    // names cannot clash between tests.
    void SetUp() override { dir = FileHandle::tempDirectory(u"velmoria_data"); }
    void TearDown() override { dir->deleteDirectory(); }
    Ref<FileHandle> dir;
};
// Returns the message and the message of the cause, which is empty when there is none. An
// exception_ptr can be looked into only by rethrowing it, hence the inner try. Exceptions that are
// not SerializationException pass through.
template <class F>
std::pair<std::string, std::string> failure(F f) {
    try {
        f();
    } catch (const SerializationException& e) {
        std::string cause;
        try {
            if (e.getCause()) std::rethrow_exception(e.getCause());
        } catch (const SerializationException& c) {
            cause = c.getMessage().toUtf8();
        } catch (const Throwable& c) {
            cause = c.getMessage().toUtf8();
        }
        return {e.getMessage().toUtf8(), cause};
    }
    return {"<no error>", ""};
}
}  // namespace

TEST_F(DataFiles, JsonReaderReadsFilesAsUtf8) {
    auto file = dir->child(u"doc.json");
    file->writeString(u"{name: \u010cesk\u00fd}", false);
    JsonReader reader;
    EXPECT_EQ(reader.parse(*file)->getString(u"name"), u"\u010cesk\u00fd");

    auto missing = dir->child(u"none.json");
    // A file that cannot be read and one that cannot be parsed give different outer messages; the
    // second also keeps the parser's own error as its cause.
    EXPECT_EQ(failure([&] { reader.parse(*missing); }).first, "Error reading file: " + missing->path().toUtf8());
    auto bad = dir->child(u"bad.json");
    bad->writeString(u"{a:1", false);
    auto f = failure([&] { reader.parse(*bad); });
    EXPECT_EQ(f.first, "Error parsing file: " + bad->path().toUtf8());
    EXPECT_EQ(f.second, "Error parsing JSON, unmatched brace.");
}

TEST_F(DataFiles, UBJsonReaderWrapsFailures) {
    auto file = dir->child(u"model.g3db");
    // A lone byte that is no type marker, so parsing fails at the first value. Below, the same
    // reader then parses an array of true and false, which has size 2.
    file->writeBytes(std::vector<uint8_t>{'X'}, false);
    UBJsonReader reader;
    auto f = failure([&] { reader.parse(*file); });
    EXPECT_EQ(f.first, "Error parsing file: " + file->path().toUtf8());
    EXPECT_EQ(f.second, "Unrecognized data type");
    file->writeBytes(std::vector<uint8_t>{'[', 'T', 'F', ']'}, false);
    EXPECT_EQ(reader.parse(*file)->size, 2);
}

TEST_F(DataFiles, SerialiserWritesAndReadsFiles) {
    Json json(JsonWriter::OutputType::json);
    auto file = dir->child(u"out.json");
    // With no known type the string is wrapped in an object that names its class, which is what
    // lets it be read back as a string.
    json.toJson(Json::Any(String(u"text \u00e9")), nullptr, nullptr, *file);
    EXPECT_EQ(file->readString(), u"{\"class\":\"java.lang.String\",\"value\":\"text \u00e9\"}");
    EXPECT_EQ(json.fromJson(&Class::of<String>(), nullptr, *file).getString(), u"text \u00e9");
    auto missing = dir->child(u"missing.json");
    EXPECT_EQ(failure([&] { json.fromJson(nullptr, nullptr, *missing); }).first,
              "Error reading file: " + missing->path().toUtf8());
    auto blocked = dir->child(u"no/such/dir/out.json");
    // Turns "no/such" into a file, so the folder "no/such/dir" cannot exist and the write has to
    // fail.
    blocked->parent()->parent()->writeString(u"a file where a folder should be", false);
    EXPECT_EQ(failure([&] { json.toJson(Json::Any(int32_t(1)), nullptr, nullptr, *blocked); }).first,
              "Error writing file: " + blocked->path().toUtf8());
}

TEST_F(DataFiles, BundlesReadTheirFamilyBesideTheBaseFile) {
    Locale::setDefault(Locale(u"cs", u"CZ"));
    dir->child(u"texts.properties")->writeString(u"hello=Hello {0}\nonly=root", false);
    dir->child(u"texts_cs.properties")->writeString(u"hello=Ahoj {0}", false);
    // The base handle "texts" names no existing file; the locale suffix and the extension are
    // added to it. "only" is missing in the Czech file and comes from the locale-free one.
    auto bundle = I18NBundle::createBundle(*dir->child(u"texts"), Locale(u"cs", u"CZ"));
    EXPECT_EQ(bundle->format(u"hello", 12345), u"Ahoj 12\u00a0345");
    EXPECT_EQ(bundle->get(u"only"), u"root");
    EXPECT_THROW(I18NBundle::createBundle(*dir->child(u"other")), MissingResourceException);
}

}  // namespace test_data_files
