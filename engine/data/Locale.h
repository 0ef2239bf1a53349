#pragma once
// A locale as the bundles name their files: language, country and variant, any of
// them empty. Text form: "cs_CZ", "cs", "en__POSIX" (not ICU's canonical forms).

#include "engine/utils/lang/String.h"

namespace ruv::data {

class Locale {
public:
    Locale() : language_(u""), country_(u""), variant_(u"") {}
    explicit Locale(const String& language, const String& country = String(u""), const String& variant = String(u""));

    const String& getLanguage() const noexcept { return language_; }
    const String& getCountry() const noexcept { return country_; }
    const String& getVariant() const noexcept { return variant_; }
    bool operator==(const Locale& o) const noexcept {
        return language_ == o.language_ && country_ == o.country_ && variant_ == o.variant_;
    }
    String toString() const;

    // The locale of the locale-free files.
    static const Locale ROOT;
    // The system's default locale (from ICU's default at first use); any thread.
    static Locale getDefault();
    static void setDefault(const Locale& locale);

private:
    String language_, country_, variant_;
};

}  // namespace ruv::data
