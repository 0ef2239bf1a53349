#pragma once
// The three font families of the encyclopedia's pages, three sizes each, and the sizes
// in use now (one value for the whole process, not saved).

#include "app/loader/ApplicationFontManager.h"
#include "engine/utils/lang/Enum.h"

namespace velmoria::screens::encyclopedia {

class EncyclopediaFont : public ruv::Enum<EncyclopediaFont> {
public:
    using FontType = loader::ApplicationFontManager::FontType;
    static const EncyclopediaFont SMALL_REGULAR, DEFAULT_REGULAR, LARGE_REGULAR, SMALL_BOLD, DEFAULT_BOLD, LARGE_BOLD,
        SMALL_HEADER, DEFAULT_HEADER, LARGE_HEADER;

    const FontType& getFontType() const noexcept { return *fontType_; }
    // One step within the family; the family's end stays where it is.
    const EncyclopediaFont& getSmaller() const { return ordinal() % 3 == 0 ? *this : *values()[static_cast<size_t>(ordinal() - 1)]; }
    const EncyclopediaFont& getLarger() const { return ordinal() % 3 == 2 ? *this : *values()[static_cast<size_t>(ordinal() + 1)]; }

private:
    EncyclopediaFont(const char16_t* name, const FontType& type) : Enum(name), fontType_(&type) {}
    const FontType* fontType_;
};

inline const EncyclopediaFont EncyclopediaFont::SMALL_REGULAR{u"SMALL_REGULAR", FontType::ENCYCLOPEDIA_REGULAR_18};
inline const EncyclopediaFont EncyclopediaFont::DEFAULT_REGULAR{u"DEFAULT_REGULAR", FontType::ENCYCLOPEDIA_REGULAR_20};
inline const EncyclopediaFont EncyclopediaFont::LARGE_REGULAR{u"LARGE_REGULAR", FontType::ENCYCLOPEDIA_REGULAR_26};
inline const EncyclopediaFont EncyclopediaFont::SMALL_BOLD{u"SMALL_BOLD", FontType::ENCYCLOPEDIA_BOLD_18};
inline const EncyclopediaFont EncyclopediaFont::DEFAULT_BOLD{u"DEFAULT_BOLD", FontType::ENCYCLOPEDIA_BOLD_20};
inline const EncyclopediaFont EncyclopediaFont::LARGE_BOLD{u"LARGE_BOLD", FontType::ENCYCLOPEDIA_BOLD_26};
inline const EncyclopediaFont EncyclopediaFont::SMALL_HEADER{u"SMALL_HEADER", FontType::ENCYCLOPEDIA_BOLD_20};
inline const EncyclopediaFont EncyclopediaFont::DEFAULT_HEADER{u"DEFAULT_HEADER", FontType::ENCYCLOPEDIA_BOLD_26};
inline const EncyclopediaFont EncyclopediaFont::LARGE_HEADER{u"LARGE_HEADER", FontType::ENCYCLOPEDIA_BOLD_30};

// The fonts the pages use now; main thread only (menu clicks and screen building).
struct ActualEncyclopediaFonts {
    static inline const EncyclopediaFont* regular = &EncyclopediaFont::DEFAULT_REGULAR;
    static inline const EncyclopediaFont* bold = &EncyclopediaFont::DEFAULT_BOLD;
    static inline const EncyclopediaFont* header = &EncyclopediaFont::DEFAULT_HEADER;
};

}  // namespace velmoria::screens::encyclopedia
