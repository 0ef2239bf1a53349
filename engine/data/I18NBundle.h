#pragma once
// Localised texts read from a family of .properties files (base name + "_" language,
// country, variant + ".properties"). Lookup walks from the most specific locale's file
// to the locale-free one; a locale without a file of its own falls back to the default
// locale's files first. Formatting uses the bundle's locale.

#include "engine/data/Locale.h"
#include "engine/data/Streams.h"
#include "engine/data/TextFormatter.h"
#include "engine/utils/ObjectMap.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace ruv::backend {
class FileHandle;
}

namespace ruv::data {

// A resource that could not be found: a bundle or a key.
class MissingResourceException : public RuntimeError {
public:
    MissingResourceException(const String& message, const String& className, const String& key)
        : RuntimeError(message), className_(className), key_(key) {}
    const String& getClassName() const noexcept { return className_; }
    const String& getKey() const noexcept { return key_; }

private:
    String className_, key_;
};

class I18NBundle : public Object {
public:
    // The family's base file: its name (the stem of every file) and its siblings.
    class BaseFile {
    public:
        virtual ~BaseFile() = default;
        // The last path element, extension included.
        virtual String name() const = 0;
        virtual String path() const = 0;
        // A reader over the sibling file with that name; any failure when it cannot be opened.
        virtual Ref<Reader> reader(const String& siblingName, const String& encoding) const = 0;
    };

    static constexpr char16_t DEFAULT_ENCODING[] = u"UTF-8";

    // The family of a file handle: its siblings, read with the encoding.
    static Ref<I18NBundle> createBundle(const backend::FileHandle& baseFile);
    static Ref<I18NBundle> createBundle(const backend::FileHandle& baseFile, const Locale& locale);
    static Ref<I18NBundle> createBundle(const backend::FileHandle& baseFile, const String& encoding);
    static Ref<I18NBundle> createBundle(const backend::FileHandle& baseFile, const Locale& locale,
                                        const String& encoding);
    static Ref<I18NBundle> createBundle(const BaseFile& baseFile);
    static Ref<I18NBundle> createBundle(const BaseFile& baseFile, const Locale& locale);
    static Ref<I18NBundle> createBundle(const BaseFile& baseFile, const String& encoding);
    static Ref<I18NBundle> createBundle(const BaseFile& baseFile, const Locale& locale, const String& encoding);

    // The text, searched through the chain; MissingResourceException or "???key???".
    String get(const String& key) const;
    template <class... A>
    String format(const String& key, const A&... args) const {
        String pattern = get(key);
        return formatter_->format(pattern, args...);
    }
    const Locale& getLocale() const noexcept { return locale_; }
    I18NBundle* getParent() const noexcept { return parent_.get(); }
    // Replaces every text of this bundle's own map with the placeholder.
    void debug(const String& placeholder);

    static bool getSimpleFormatter() noexcept { return simpleFormatter_.load(); }
    static void setSimpleFormatter(bool enabled) noexcept { simpleFormatter_.store(enabled); }
    static bool getExceptionOnMissingKey() noexcept { return exceptionOnMissingKey_.load(); }
    static void setExceptionOnMissingKey(bool enabled) noexcept { exceptionOnMissingKey_.store(enabled); }

    // The candidate locales, most specific first, the root locale last.
    static std::vector<Locale> getCandidateLocales(const Locale& locale);
    // The file name of the family for that locale ("texts_cs_CZ.properties").
    static String fileName(const BaseFile& baseFile, const Locale& locale);

protected:
    // Replaces the texts with those the reader holds.
    virtual void load(Reader& reader);

private:
    static Ref<I18NBundle> loadBundleChain(const BaseFile& baseFile, const String& encoding,
                                           const std::vector<Locale>& candidates, size_t index,
                                           const Ref<I18NBundle>& baseBundle);
    static Ref<I18NBundle> loadBundle(const BaseFile& baseFile, const String& encoding, const Locale& locale);
    void setLocale(const Locale& locale);

    utils::ObjectMap<String, String> properties_;
    Ref<I18NBundle> parent_;
    Locale locale_;
    std::unique_ptr<TextFormatter> formatter_;

    static std::atomic<bool> simpleFormatter_;
    static std::atomic<bool> exceptionOnMissingKey_;
};

}  // namespace ruv::data
