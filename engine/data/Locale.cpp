#include "engine/data/Locale.h"

#include <unicode/locid.h>

#include <mutex>

namespace ruv::data {

const Locale Locale::ROOT;

Locale::Locale(const String& language, const String& country, const String& variant)
    : language_(language.isNull() ? String(u"") : language),
      country_(country.isNull() ? String(u"") : country),
      variant_(variant.isNull() ? String(u"") : variant) {}

String Locale::toString() const {
    std::u16string out = language_.toU16();
    if (!country_.isEmpty() || !variant_.isEmpty()) {
        out.push_back(u'_');
        out += country_.view();
    }
    if (!variant_.isEmpty()) {
        out.push_back(u'_');
        out += variant_.view();
    }
    return String(out);
}

namespace {
std::mutex& defaultLock() {
    static std::mutex* m = new std::mutex();
    return *m;
}
Locale*& defaultSlot() {
    static Locale* slot = nullptr;
    return slot;
}
}  // namespace

Locale Locale::getDefault() {
    std::lock_guard<std::mutex> l(defaultLock());
    if (!defaultSlot()) {
        const icu::Locale& d = icu::Locale::getDefault();
        defaultSlot() = new Locale(String(d.getLanguage()), String(d.getCountry()), String(d.getVariant()));
    }
    return *defaultSlot();
}

void Locale::setDefault(const Locale& locale) {
    std::lock_guard<std::mutex> l(defaultLock());
    if (!defaultSlot())
        defaultSlot() = new Locale(locale);
    else
        *defaultSlot() = locale;
}

}  // namespace ruv::data
