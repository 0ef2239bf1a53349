/*
 * Loads translated texts from a family of properties files and looks up keys along a chain from
 * the most specific locale to the root. The createBundle overloads fill in a default locale or
 * encoding and meet in the one that takes a BaseFile, a locale and an encoding. That one derives
 * candidate locales, has loadBundleChain link the files that exist through parent_, and tries the
 * default locale if only the root, or nothing, was found. get later walks the same links.
 */
#include "engine/data/I18NBundle.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/PropertiesUtils.h"
#include "engine/data/StreamUtils.h"

namespace ruv::data {

// Read when setLocale builds a formatter, so a change does not affect formatters already built.
// The flag below is read by get at the time of the missing key and takes effect at once.
std::atomic<bool> I18NBundle::simpleFormatter_{false};
std::atomic<bool> I18NBundle::exceptionOnMissingKey_{true};

namespace {
class FileBase : public I18NBundle::BaseFile {
public:
    explicit FileBase(const backend::FileHandle& file) : file_(file) {}
    String name() const override { return file_.name(); }
    String path() const override { return file_.path(); }
    Ref<Reader> reader(const String& siblingName, const String& encoding) const override {
        return file_.sibling(siblingName)->reader(encoding);
    }

private:
    // A reference, not a copy: the adapter must not outlive the file handle. The overloads below
    // use it as a temporary for the length of one call.
    const backend::FileHandle& file_;
};
}  // namespace

Ref<I18NBundle> I18NBundle::createBundle(const backend::FileHandle& baseFile) {
    return createBundle(FileBase(baseFile), Locale::getDefault(), String(DEFAULT_ENCODING));
}
Ref<I18NBundle> I18NBundle::createBundle(const backend::FileHandle& baseFile, const Locale& locale) {
    return createBundle(FileBase(baseFile), locale, String(DEFAULT_ENCODING));
}
Ref<I18NBundle> I18NBundle::createBundle(const backend::FileHandle& baseFile, const String& encoding) {
    return createBundle(FileBase(baseFile), Locale::getDefault(), encoding);
}
Ref<I18NBundle> I18NBundle::createBundle(const backend::FileHandle& baseFile, const Locale& locale,
                                         const String& encoding) {
    return createBundle(FileBase(baseFile), locale, encoding);
}

Ref<I18NBundle> I18NBundle::createBundle(const BaseFile& baseFile) {
    return createBundle(baseFile, Locale::getDefault(), String(DEFAULT_ENCODING));
}
Ref<I18NBundle> I18NBundle::createBundle(const BaseFile& baseFile, const Locale& locale) {
    return createBundle(baseFile, locale, String(DEFAULT_ENCODING));
}
Ref<I18NBundle> I18NBundle::createBundle(const BaseFile& baseFile, const String& encoding) {
    return createBundle(baseFile, Locale::getDefault(), encoding);
}

Ref<I18NBundle> I18NBundle::createBundle(const BaseFile& baseFile, const Locale& locale, const String& encoding) {
    if (encoding.isNull()) throw NullPointerError(u"encoding");
    Ref<I18NBundle> bundle, baseBundle;
    std::optional<Locale> target = locale;
    Locale defaultLocale = Locale::getDefault();
    // Runs at most twice, for the requested locale and then for the default. Suppose fr_FR is
    // asked for, the default is en_US, and only the root and en files exist: round one finds the
    // root and keeps it as baseBundle, and round two returns en with that root as its parent.
    do {
        std::vector<Locale> candidates = getCandidateLocales(*target);
        bundle = loadBundleChain(baseFile, encoding, candidates, 0, baseBundle);
        if (bundle) {
            bool isRoot = bundle->locale_ == Locale::ROOT;
            // Stops at a file more specific than the root, or at the root if that is what the
            // caller asked for.
            if (!isRoot || bundle->locale_ == locale) break;
            // A single candidate means that the target is itself the root locale, so there is
            // nothing more specific to look for.
            if (candidates.size() == 1 && bundle->locale_ == candidates[0]) break;
            if (isRoot && !baseBundle) baseBundle = bundle;
        }
        if (*target == defaultLocale)
            target.reset();
        else
            target = defaultLocale;
    } while (target);
    if (!bundle) {
        if (!baseBundle)
            throw MissingResourceException(u"Can't find bundle for base file handle " + baseFile.path() + u", locale " +
                                               locale.toString(),
                                           baseFile.path() + u"_" + locale.toString(), String(u""));
        bundle = baseBundle;
    }
    return bundle;
}

// Goes from specific to general, as de_AT, de, root. The root is added unconditionally, so the
// list is never empty and loadBundleChain can rely on its last entry.
std::vector<Locale> I18NBundle::getCandidateLocales(const Locale& locale) {
    std::vector<Locale> out;
    if (!locale.getVariant().isEmpty()) out.push_back(locale);
    if (!locale.getCountry().isEmpty()) out.push_back(out.empty() ? locale : Locale(locale.getLanguage(), locale.getCountry()));
    if (!locale.getLanguage().isEmpty()) out.push_back(out.empty() ? locale : Locale(locale.getLanguage()));
    out.push_back(Locale::ROOT);
    return out;
}

String I18NBundle::fileName(const BaseFile& baseFile, const Locale& locale) {
    std::u16string name = baseFile.name().toU16();
    if (!(locale == Locale::ROOT)) {
        const String& language = locale.getLanguage();
        const String& country = locale.getCountry();
        const String& variant = locale.getVariant();
        // For a base name of messages, de_AT gives messages_de_AT.properties. An empty country
        // before a variant keeps its underscore, as in messages_de__POSIX.properties.
        name += u"_" + language.toU16();
        if (!variant.isEmpty())
            name += u"_" + country.toU16() + u"_" + variant.toU16();
        else if (!country.isEmpty())
            name += u"_" + country.toU16();
    }
    name += u".properties";
    return String(name);
}

Ref<I18NBundle> I18NBundle::loadBundleChain(const BaseFile& baseFile, const String& encoding,
                                            const std::vector<Locale>& candidates, size_t index,
                                            const Ref<I18NBundle>& baseBundle) {
    const Locale& target = candidates[index];
    Ref<I18NBundle> parent;
    if (index != candidates.size() - 1) {
        // The recursion reaches the general end first, so a parent is ready before the child that
        // links to it.
        parent = loadBundleChain(baseFile, encoding, candidates, index + 1, baseBundle);
    } else if (baseBundle && target == Locale::ROOT) {
        // Reuses the root bundle kept from the first round instead of reading its file again.
        return baseBundle;
    }
    Ref<I18NBundle> bundle = loadBundle(baseFile, encoding, target);
    if (bundle) {
        bundle->parent_ = parent;
        return bundle;
    }
    // A locale without a file is skipped by handing on its parent: if de is missing, de_AT links
    // straight to the root.
    return parent;
}

Ref<I18NBundle> I18NBundle::loadBundle(const BaseFile& baseFile, const String& encoding, const Locale& locale) {
    String name = fileName(baseFile, locale);
    // A file exists when it can be opened for reading.
    Ref<Reader> reader;
    // A failure to open means that this candidate does not exist, and the search goes on. A
    // failure while reading, further down, ends the whole load instead.
    try {
        reader = baseFile.reader(name, encoding);
    } catch (...) {
        return {};
    }
    if (!reader) return {};
    auto bundle = make<I18NBundle>();
    try {
        bundle->load(*reader);
    } catch (const IOException&) {
        StreamUtils::closeQuietly(reader);
        // Passes the IOException on as the cause; other exceptions are rethrown unchanged. The
        // reader is closed first on both paths.
        throw RuvRuntimeException(String(), std::current_exception());
    } catch (...) {
        StreamUtils::closeQuietly(reader);
        throw;
    }
    StreamUtils::closeQuietly(reader);
    // createBundle compares this locale with the root to judge the result, so it must be set
    // before the bundle is returned.
    bundle->setLocale(locale);
    return bundle;
}

void I18NBundle::load(Reader& reader) {
    // Starts from an empty map so that keys from an earlier load do not survive.
    properties_ = utils::ObjectMap<String, String>();
    PropertiesUtils::load(&properties_, &reader);
}

void I18NBundle::setLocale(const Locale& locale) {
    locale_ = locale;
    formatter_ = std::make_unique<TextFormatter>(locale, !simpleFormatter_.load());
}

String I18NBundle::get(const String& key) const {
    // The nearest bundle wins, so a key in de_AT hides the same key in de and in the root.
    for (const I18NBundle* b = this; b; b = b->parent_.get()) {
        if (b->properties_.containsKey(key)) return b->properties_.get(key);
    }
    if (exceptionOnMissingKey_.load())
        throw MissingResourceException(u"Can't find bundle key " + valueOrNull(key), String(u"ruv.data.I18NBundle"), key);
    return u"???" + valueOrNull(key) + u"???";
}

void I18NBundle::debug(const String& placeholder) {
    // The keys are gathered first, so the map is not written to while it is being iterated. Parent
    // bundles keep their texts.
    std::vector<String> keys;
    for (auto& e : properties_) keys.push_back(e.key);
    for (const String& k : keys) properties_.put(k, placeholder);
}

}  // namespace ruv::data
