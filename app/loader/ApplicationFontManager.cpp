#include "app/loader/ApplicationFontManager.h"

#include "app/loader/Holders.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/glutils/MipMapGenerator.h"

#include <cstdlib>

namespace velmoria::loader {

using ruv::Ref;
using ruv::String;
using FontType = ApplicationFontManager::FontType;

const FontType FontType::REGULAR_10{u"REGULAR_10", 10, false, false};
const FontType FontType::REGULAR_12{u"REGULAR_12", 12, false, false};
const FontType FontType::REGULAR_14{u"REGULAR_14", 14, false, false};
const FontType FontType::REGULAR_16{u"REGULAR_16", 16, false, false};
const FontType FontType::REGULAR_18{u"REGULAR_18", 18, false, false};
const FontType FontType::REGULAR_20{u"REGULAR_20", 20, false, false};
const FontType FontType::REGULAR_26{u"REGULAR_26", 26, false, false};
const FontType FontType::REGULAR_30{u"REGULAR_30", 30, false, false};
const FontType FontType::REGULAR_35{u"REGULAR_35", 35, false, false};
const FontType FontType::REGULAR_40{u"REGULAR_40", 40, false, false};
const FontType FontType::REGULAR_45{u"REGULAR_45", 45, false, false};
const FontType FontType::REGULAR_50{u"REGULAR_50", 50, false, false};
const FontType FontType::REGULAR_55{u"REGULAR_55", 55, false, false};
const FontType FontType::BOLD_10{u"BOLD_10", 10, true, false};
const FontType FontType::BOLD_12{u"BOLD_12", 12, true, false};
const FontType FontType::BOLD_14{u"BOLD_14", 14, true, false};
const FontType FontType::BOLD_16{u"BOLD_16", 16, true, false};
const FontType FontType::BOLD_18{u"BOLD_18", 18, true, false};
const FontType FontType::BOLD_20{u"BOLD_20", 20, true, false};
const FontType FontType::BOLD_26{u"BOLD_26", 26, true, false};
const FontType FontType::BOLD_30{u"BOLD_30", 30, true, false};
const FontType FontType::BOLD_35{u"BOLD_35", 35, true, false};
const FontType FontType::BOLD_40{u"BOLD_40", 40, true, false};
const FontType FontType::BOLD_45{u"BOLD_45", 45, true, false};
const FontType FontType::BOLD_50{u"BOLD_50", 50, true, false};
const FontType FontType::BOLD_55{u"BOLD_55", 55, true, false};
const FontType FontType::BOLD_65{u"BOLD_65", 65, true, false};
const FontType FontType::ENCYCLOPEDIA_REGULAR_10{u"ENCYCLOPEDIA_REGULAR_10", 10, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_12{u"ENCYCLOPEDIA_REGULAR_12", 12, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_14{u"ENCYCLOPEDIA_REGULAR_14", 14, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_16{u"ENCYCLOPEDIA_REGULAR_16", 16, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_18{u"ENCYCLOPEDIA_REGULAR_18", 18, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_20{u"ENCYCLOPEDIA_REGULAR_20", 20, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_26{u"ENCYCLOPEDIA_REGULAR_26", 26, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_30{u"ENCYCLOPEDIA_REGULAR_30", 30, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_35{u"ENCYCLOPEDIA_REGULAR_35", 35, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_40{u"ENCYCLOPEDIA_REGULAR_40", 40, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_45{u"ENCYCLOPEDIA_REGULAR_45", 45, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_50{u"ENCYCLOPEDIA_REGULAR_50", 50, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_55{u"ENCYCLOPEDIA_REGULAR_55", 55, false, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_10{u"ENCYCLOPEDIA_BOLD_10", 10, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_12{u"ENCYCLOPEDIA_BOLD_12", 12, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_14{u"ENCYCLOPEDIA_BOLD_14", 14, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_16{u"ENCYCLOPEDIA_BOLD_16", 16, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_18{u"ENCYCLOPEDIA_BOLD_18", 18, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_20{u"ENCYCLOPEDIA_BOLD_20", 20, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_26{u"ENCYCLOPEDIA_BOLD_26", 26, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_30{u"ENCYCLOPEDIA_BOLD_30", 30, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_35{u"ENCYCLOPEDIA_BOLD_35", 35, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_40{u"ENCYCLOPEDIA_BOLD_40", 40, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_45{u"ENCYCLOPEDIA_BOLD_45", 45, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_50{u"ENCYCLOPEDIA_BOLD_50", 50, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_55{u"ENCYCLOPEDIA_BOLD_55", 55, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_65{u"ENCYCLOPEDIA_BOLD_65", 65, true, true};

const FontType& FontType::getProximateFontTypeForSize(int32_t size, bool bold) {
    const FontType* candidate = nullptr;
    for (const FontType* row : values()) {
        if (row->bold != bold) continue;
        if (!candidate || std::abs(row->size - size) < std::abs(candidate->size - size)) candidate = row;
    }
    return *candidate;
}

ApplicationFontManager& ApplicationFontManager::getInstance() { return Singleton<ApplicationFontManager>::instance(); }

// The pages' smaller levels are computed on the CPU, some 20 ms for both: the GL's own
// generation builds its programs the first time it runs, some 120 ms on the software
// rasteriser, and the pages are the start's first mipmapped pictures (the loader's first
// text, in its first frame). The fonts draw from level 0 (a distance-field font sets its
// pages to Linear).
Ref<ruv::graphics::Texture> ApplicationFontManager::page(const char16_t* base) {
    ruv::graphics::MipMapGenerator::CpuChain cpuChain;
    auto texture = ruv::make<ruv::graphics::Texture>(
        ruv::backend::Ruv::files->internal(String(base) + FONT_BITMAP_EXTENSION), true);
    texture->setFilter(&ruv::graphics::TextureFilter::MipMapLinearNearest,
                       &ruv::graphics::TextureFilter::MipMapLinearNearest);
    return texture;
}

Ref<ruv::g2d::DistanceFieldFont> ApplicationFontManager::font(const char16_t* base,
                                                              const Ref<ruv::graphics::Texture>& page,
                                                              bool encyclopedia) {
    auto region = ruv::make<ruv::g2d::TextureRegion>(page);
    auto f = ruv::make<ruv::g2d::DistanceFieldFont>(
        ruv::backend::Ruv::files->internal(String(base) + FONT_FILE_EXTENSION), region);
    f->setUseIntegerPositions(false);
    f->setDistanceFieldSmoothing(static_cast<float>(DISTANCE_FIELD_FONT_SIZE));
    f->getData()->markupEnabled = false;
    if (encyclopedia) f->getData()->lineHeight = static_cast<float>(ENCYCLOPEDIA_LINE_HEIGHT);
    return f;
}

void ApplicationFontManager::releaseAll() {
    for (auto* f : {&robotoRegularFont, &robotoBoldFont, &encyclopediaRobotoRegularFont, &encyclopediaRobotoBoldFont}) {
        if (*f) (*f)->dispose();
        *f = nullptr;
    }
    for (auto* p : {&regularPage, &boldPage}) {
        if (*p) (*p)->dispose();
        *p = nullptr;
    }
    if (distanceFieldShader) distanceFieldShader->dispose();
    distanceFieldShader = nullptr;
}

void ApplicationFontManager::load() {
    releaseAll();
    regularPage = page(ROBOTO_REGULAR_FONT_FILE);
    robotoRegularFont = font(ROBOTO_REGULAR_FONT_FILE, regularPage, false);
    boldPage = page(ROBOTO_BOLD_FONT_FILE);
    robotoBoldFont = font(ROBOTO_BOLD_FONT_FILE, boldPage, false);
    encyclopediaRobotoRegularFont = font(ROBOTO_REGULAR_FONT_FILE, regularPage, true);
    encyclopediaRobotoBoldFont = font(ROBOTO_BOLD_FONT_FILE, boldPage, true);
    distanceFieldShader = ruv::g2d::DistanceFieldFont::createDistanceFieldShader();
}

bool ApplicationFontManager::isLoaded() const noexcept {
    return robotoRegularFont && robotoBoldFont && encyclopediaRobotoRegularFont && encyclopediaRobotoBoldFont &&
           distanceFieldShader;
}

bool ApplicationFontManager::update() {
    if (!isLoaded()) load();
    return true;
}

Ref<ruv::g2d::DistanceFieldFont> ApplicationFontManager::getDistanceFieldFont(const FontType& type) {
    if (!isLoaded()) load();
    if (type.isEncyclopediaFont()) return type.isBold() ? encyclopediaRobotoBoldFont : encyclopediaRobotoRegularFont;
    return type.isBold() ? robotoBoldFont : robotoRegularFont;
}

void ApplicationFontManager::dispose() {
    Ref<ApplicationFontManager> self(this);
    Singleton<ApplicationFontManager>::clear(this);
    releaseAll();
}

}  // namespace velmoria::loader
