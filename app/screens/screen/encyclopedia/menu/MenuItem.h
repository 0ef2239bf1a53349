/*
 * Defines the fixed set of encyclopedia pages as constant objects that are compared by address.
 * The menu lists them through values() and uses a row's ordinal as its index there, so both must
 * follow the same order.
 */
#pragma once
// The twelve pages of the encyclopedia: each row's key names its page file (key +
// ".json") and its menu title text.

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

namespace velmoria::screens::encyclopedia::menu {

// The constructor is private, so no rows can exist besides those declared here.
class MenuItem : public ruv::Enum<MenuItem> {
public:
    static const MenuItem ABOUT_ENCYCLOPEDIA, SPECIFIC_LEARNING_DISABILITIES, DYSGRAPHIA, DYSLEXIA, DYSORTHOGRAPHIA,
        MEMORY, SPATIAL_ORIENTATION, SERIALITY, AUDITORY_DISTINCTION, VISUAL_DISTINCTION, VERBAL_SKILLS,
        FAMOUS_DYSLECTICS;

    const ruv::String& getResourcePageName() const noexcept { return resourcePage_; }
    const ruv::String& getTitle() const noexcept { return title_; }

private:
    // One key fills both fields: "memory" becomes the page name and the title key, so a new page
    // needs a file and a text under the same key.
    MenuItem(const char16_t* name, const char16_t* page) : Enum(name), resourcePage_(page), title_(page) {}
    ruv::String resourcePage_;
    ruv::String title_;
};

// The key need not follow the constant's name: this page is read from introduction.json.
inline const MenuItem MenuItem::ABOUT_ENCYCLOPEDIA{u"ABOUT_ENCYCLOPEDIA", u"introduction"};
inline const MenuItem MenuItem::SPECIFIC_LEARNING_DISABILITIES{u"SPECIFIC_LEARNING_DISABILITIES",
                                                               u"specific_learning_disabilities"};
inline const MenuItem MenuItem::DYSGRAPHIA{u"DYSGRAPHIA", u"dysgraphia"};
inline const MenuItem MenuItem::DYSLEXIA{u"DYSLEXIA", u"dyslexia"};
inline const MenuItem MenuItem::DYSORTHOGRAPHIA{u"DYSORTHOGRAPHIA", u"dysorthographia"};
inline const MenuItem MenuItem::MEMORY{u"MEMORY", u"memory"};
inline const MenuItem MenuItem::SPATIAL_ORIENTATION{u"SPATIAL_ORIENTATION", u"spatial_orientation"};
inline const MenuItem MenuItem::SERIALITY{u"SERIALITY", u"seriality"};
inline const MenuItem MenuItem::AUDITORY_DISTINCTION{u"AUDITORY_DISTINCTION", u"auditory_distinction"};
inline const MenuItem MenuItem::VISUAL_DISTINCTION{u"VISUAL_DISTINCTION", u"visual_distinction"};
inline const MenuItem MenuItem::VERBAL_SKILLS{u"VERBAL_SKILLS", u"verbal_skills"};
inline const MenuItem MenuItem::FAMOUS_DYSLECTICS{u"FAMOUS_DYSLECTICS", u"famous_dyslectics"};

}  // namespace velmoria::screens::encyclopedia::menu
