#pragma once
// The outside addresses the product opens: the web site per language, the maker's
// site, the source repository, the social and mail contacts and the privacy page per
// language. Which rows exist, their groups and which names are shown are fixed here;
// the names and addresses themselves are deployment settings (placeholders until the
// launcher sets the deployment's own). Only http, https and mailto ever open.

#include "engine/data/Locale.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <map>
#include <vector>

namespace velmoria::screens::about {

enum class LinkGroups { OTHER = 0, SOCIAL = 1 };

// Deployment values of the outside tables (link, library and licence names and
// addresses) by key ("Links.<ROW>.address", "LibraryDefinition.<ROW>.url", ...): the
// configured value, else the fallback. A null value configured keeps the fallback.
ruv::String deploymentValue(const ruv::String& key, const ruv::String& fallback);
void configureDeployment(const std::map<ruv::String, ruv::String>& values);
void resetDeployment();

class Links : public ruv::Enum<Links> {
public:
    static const Links PELNOR_CS, PELNOR_EN, VELMORIA, VELMORIA_SK, VELMORIA_DE, VELMORIA_GIT, VELMORIA_FACEBOOK,
        VELMORIA_MAIL, VELMORIA_TWITTER, VELMORIA_ZOOU_CS, VELMORIA_ZOOU_SK, VELMORIA_ZOOU_DE;

    // A deployment's name and address of one row.
    struct Setting {
        ruv::String name, address;
    };

    // The privacy-page rows carry a text key instead of a name.
    static constexpr const char16_t* ZOOU_TEXT_KEY = u"paragraph_3_details_3_2";

    ruv::String getLinkName() const;
    ruv::String getLinkAddress() const;
    LinkGroups getLinkGroup() const noexcept { return group_; }
    // The rows of one group in declaration order.
    static std::vector<const Links*> getGroupLinks(LinkGroups group);

    // Replaces the deployment's values of the rows named (by row name); rows not named
    // keep theirs. Start-up, before other threads read the table.
    static void configure(const std::map<ruv::String, Setting>& settings);
    // Back to the placeholders (of every deployment value).
    static void resetSettings();

private:
    Links(const char16_t* name, const char16_t* linkName, const char16_t* address, LinkGroups group)
        : Enum(name), defaultName_(linkName), defaultAddress_(address), group_(group) {}
    ruv::String defaultName_, defaultAddress_;
    LinkGroups group_;
};

// For each language, the rows that serve as the product site, the maker's site and the
// privacy page.
class LocaleLinks : public ruv::Enum<LocaleLinks> {
public:
    static const LocaleLinks CS, SK, DE;

    ruv::data::Locale getLocale() const;
    const Links& getVelmoriaWeb() const noexcept { return *velmoriaWeb_; }
    const Links& getPelnorWeb() const noexcept { return *pelnorWeb_; }
    const Links& getZOOU() const noexcept { return *zoou_; }

    // RuntimeError "Couldn't get links for locale <locale>" when no row has it.
    static const LocaleLinks& getLocaleLinksByLocale(const ruv::data::Locale& locale);

private:
    LocaleLinks(const char16_t* name, const char16_t* language, const char16_t* country, const Links& web,
                const Links& pelnor, const Links& zoou)
        : Enum(name), language_(language), country_(country), velmoriaWeb_(&web), pelnorWeb_(&pelnor), zoou_(&zoou) {}
    const char16_t* language_;
    const char16_t* country_;
    const Links* velmoriaWeb_;
    const Links* pelnorWeb_;
    const Links* zoou_;
};

// Hands the address to the system through the application's network service; the
// answer is not waited for and is ignored. False when nothing was handed over.
bool openLinkAddress(const ruv::String& address);
inline bool openLink(const Links& link) { return openLinkAddress(link.getLinkAddress()); }

}  // namespace velmoria::screens::about
