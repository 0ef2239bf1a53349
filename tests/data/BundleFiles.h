/*
 * Serves the texts of one bundle family from a map that tests fill through chained file() calls.
 */
#pragma once
// Bundle families held in memory for the bundle tests.

#include "engine/data/I18NBundle.h"

#include <map>

namespace ruv::data::test {

class MemoryBaseFile : public I18NBundle::BaseFile {
public:
    explicit MemoryBaseFile(String name) : name_(std::move(name)) {}
    // Adding a name twice keeps the later content.
    MemoryBaseFile& file(const String& name, const String& content) {
        files_[name.toUtf8()] = content;
        return *this;
    }
    String name() const override { return name_; }
    String path() const override { return u"i18n/" + name_; }
    // The second argument goes unused, since the contents are already decoded strings; a sibling
    // that was not added throws IOException.
    Ref<Reader> reader(const String& siblingName, const String&) const override {
        auto it = files_.find(siblingName.toUtf8());
        if (it == files_.end()) throw IOException(u"File not found: " + siblingName);
        return make<StringReader>(it->second);
    }

private:
    String name_;
    std::map<std::string, String> files_;
};

}  // namespace ruv::data::test
