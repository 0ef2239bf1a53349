/*
 * Looks up the names and addresses of outside links in one table for the whole process, where
 * configured values win over the constants written in the rows. A link row builds its key from its
 * own row name at every call, so configuring later changes what the same row returns. The language
 * rows hold only pointers to link rows and so follow such changes too. Opening a link takes the
 * resolved address to the application's network service. One mutex guards the table on every read
 * and write.
 */
#include "app/screens/screen/about/Links.h"

#include "app/shell/VelmoriaSettings.h"
#include "app/velmoria/Velmoria.h"
#include "engine/backend_ios/core/Net.h"
#include "engine/utils/lang/Throwable.h"

#include <mutex>

namespace velmoria::screens::about {

using ruv::String;

namespace {

// The deployment's values by key; placeholders (".invalid" hosts, a mailto of such a
// host) stand until the launcher configures its own.
struct DeploymentTable {
    std::mutex lock;
    std::map<String, String> values;
};

// Built on first use and never deleted, so static initialisers may call it and it still exists
// while other statics are destroyed at exit.
DeploymentTable& deployment() {
    static auto* table = new DeploymentTable();
    return *table;
}

}  // namespace

// The result is returned by value, so no reference into the map outlives the lock.
String deploymentValue(const String& key, const String& fallback) {
    auto& table = deployment();
    std::lock_guard lk(table.lock);
    auto it = table.values.find(key);
    return it == table.values.end() || it->second.isNull() ? fallback : it->second;
}

// Merges into the table: a key given again is overwritten, a key not given stays. Storing null
// over an earlier value brings the fallback back.
void configureDeployment(const std::map<String, String>& values) {
    auto& table = deployment();
    std::lock_guard lk(table.lock);
    for (const auto& [key, value] : values) table.values[key] = value;
}

void resetDeployment() {
    auto& table = deployment();
    std::lock_guard lk(table.lock);
    table.values.clear();
}

const Links Links::PELNOR_CS{u"PELNOR_CS", u"Pelnor", u"https://pelnor.invalid/", LinkGroups::OTHER};
const Links Links::PELNOR_EN{u"PELNOR_EN", u"Pelnor", u"https://pelnor.invalid/", LinkGroups::OTHER};
const Links Links::VELMORIA{u"VELMORIA", u"velmoria.invalid", u"https://velmoria.invalid/", LinkGroups::OTHER};
const Links Links::VELMORIA_SK{u"VELMORIA_SK", u"velmoria.invalid", u"https://velmoria.invalid/sk/",
                               LinkGroups::OTHER};
const Links Links::VELMORIA_DE{u"VELMORIA_DE", u"velmoria.invalid", u"https://velmoria.invalid/de/",
                               LinkGroups::OTHER};
const Links Links::VELMORIA_GIT{u"VELMORIA_GIT", u"code.invalid/pelnor", u"https://code.invalid/pelnor/velmoria",
                                LinkGroups::OTHER};
const Links Links::VELMORIA_FACEBOOK{u"VELMORIA_FACEBOOK", u"velmoria", u"https://social.invalid/velmoria",
                                     LinkGroups::SOCIAL};
const Links Links::VELMORIA_MAIL{u"VELMORIA_MAIL", u"velmoria mail", u"mailto:info@velmoria.invalid",
                                 LinkGroups::SOCIAL};
const Links Links::VELMORIA_TWITTER{u"VELMORIA_TWITTER", u"@velmoria", u"https://short.invalid/velmoria",
                                    LinkGroups::SOCIAL};
const Links Links::VELMORIA_ZOOU_CS{u"VELMORIA_ZOOU_CS", Links::ZOOU_TEXT_KEY, u"https://velmoria.invalid/zoou/",
                                    LinkGroups::OTHER};
const Links Links::VELMORIA_ZOOU_SK{u"VELMORIA_ZOOU_SK", Links::ZOOU_TEXT_KEY, u"https://velmoria.invalid/sk/zoou/",
                                    LinkGroups::OTHER};
const Links Links::VELMORIA_ZOOU_DE{u"VELMORIA_ZOOU_DE", Links::ZOOU_TEXT_KEY, u"https://velmoria.invalid/de/zoou/",
                                    LinkGroups::OTHER};

// For VELMORIA_GIT the key is "Links.VELMORIA_GIT.name"; configure() must build the same form, or
// the setting is not found.
String Links::getLinkName() const { return deploymentValue(u"Links." + name() + u".name", defaultName_); }

String Links::getLinkAddress() const { return deploymentValue(u"Links." + name() + u".address", defaultAddress_); }

// The pointers lead to static rows, so the caller owns nothing. SOCIAL gives three rows:
// VELMORIA_FACEBOOK, VELMORIA_MAIL and VELMORIA_TWITTER.
std::vector<const Links*> Links::getGroupLinks(LinkGroups group) {
    std::vector<const Links*> out;
    for (const Links* row : values())
        if (row->group_ == group) out.push_back(row);
    return out;
}

// Each setting becomes two keys, gathered first and handed over in one call, so a reader sees
// either none or all of the new values of this call.
void Links::configure(const std::map<String, Setting>& settings) {
    std::map<String, String> values;
    for (const auto& [row, setting] : settings) {
        values[u"Links." + row + u".name"] = setting.name;
        values[u"Links." + row + u".address"] = setting.address;
    }
    configureDeployment(values);
}

void Links::resetSettings() { resetDeployment(); }

// CS and SK share the PELNOR_CS row, while DE takes PELNOR_EN; the other two links differ for each
// language.
const LocaleLinks LocaleLinks::CS{u"CS", u"cs", u"CZ", Links::VELMORIA, Links::PELNOR_CS, Links::VELMORIA_ZOOU_CS};
const LocaleLinks LocaleLinks::SK{u"SK", u"sk", u"SK", Links::VELMORIA_SK, Links::PELNOR_CS,
                                  Links::VELMORIA_ZOOU_SK};
const LocaleLinks LocaleLinks::DE{u"DE", u"de", u"DE", Links::VELMORIA_DE, Links::PELNOR_EN,
                                  Links::VELMORIA_ZOOU_DE};

// The row's language as the settings define it.
ruv::data::Locale LocaleLinks::getLocale() const {
    using Definition = shell::VelmoriaSettings::LocaleDefinition;
    // Matched by language and country, not by position, and a definition without a locale is
    // passed over.
    const Definition* rows[] = {&Definition::cs_CZ, &Definition::sk_SK, &Definition::de_DE};
    for (const Definition* row : rows)
        if (auto locale = row->getLocale(); locale && locale->getLanguage() == language_ && locale->getCountry() == country_)
            return *locale;
    // With no matching definition the row's own codes make the locale, so the caller gets one
    // either way.
    return ruv::data::Locale(String(language_), String(country_));
}

// Whole locales are compared, so the right language with another country finds no row and ends in
// the exception.
const LocaleLinks& LocaleLinks::getLocaleLinksByLocale(const ruv::data::Locale& locale) {
    for (const LocaleLinks* row : values())
        if (row->getLocale() == locale) return *row;
    throw ruv::RuntimeError(String(u"Couldn't get links for locale ") + locale.toString());
}

// Without a network service or with an empty address nothing is called; otherwise the result is
// what openURI reports.
bool openLinkAddress(const String& address) {
    ruv::backend::Net* net = app::Velmoria::getNet();
    if (!net || address.isEmpty()) return false;
    return net->openURI(address);
}

}  // namespace velmoria::screens::about
