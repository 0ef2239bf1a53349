#pragma once
// The application's two distance-field fonts (regular and bold, one page each, drawn
// at size / 32), their encyclopedia variants with a taller line, and the shader that
// draws them. Read from the application package, so text is ready before any pack.
// Main thread only. The manager owns its two page textures and disposes them: a font
// built on a region does not dispose the region's texture.

#include "app/loader/IApplicationLoader.h"
#include "engine/g2d/DistanceFieldFont.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/utils/lang/Enum.h"

namespace velmoria::loader {

class ApplicationFontManager : public ruv::Object, public IApplicationLoader {
public:
    static constexpr const char16_t* ROBOTO_REGULAR_FONT_FILE = u"font/roboto-regular";
    static constexpr const char16_t* ROBOTO_BOLD_FONT_FILE = u"font/roboto-bold";
    static constexpr const char16_t* FONT_FILE_EXTENSION = u".fnt";
    static constexpr const char16_t* FONT_BITMAP_EXTENSION = u".png";
    static constexpr int32_t DISTANCE_FIELD_FONT_SIZE = 32;
    static constexpr int32_t DISTANCE_FIELD_FONT_DEFAULT_SMOOTHING = 6;
    static constexpr int32_t ENCYCLOPEDIA_LINE_HEIGHT = 50;

    class FontType : public ruv::Enum<FontType> {
    public:
        static const FontType REGULAR_10, REGULAR_12, REGULAR_14, REGULAR_16, REGULAR_18, REGULAR_20, REGULAR_26, REGULAR_30, REGULAR_35, REGULAR_40, REGULAR_45, REGULAR_50, REGULAR_55, BOLD_10, BOLD_12, BOLD_14, BOLD_16, BOLD_18, BOLD_20, BOLD_26, BOLD_30, BOLD_35, BOLD_40, BOLD_45, BOLD_50, BOLD_55, BOLD_65, ENCYCLOPEDIA_REGULAR_10, ENCYCLOPEDIA_REGULAR_12, ENCYCLOPEDIA_REGULAR_14, ENCYCLOPEDIA_REGULAR_16, ENCYCLOPEDIA_REGULAR_18, ENCYCLOPEDIA_REGULAR_20, ENCYCLOPEDIA_REGULAR_26, ENCYCLOPEDIA_REGULAR_30, ENCYCLOPEDIA_REGULAR_35, ENCYCLOPEDIA_REGULAR_40, ENCYCLOPEDIA_REGULAR_45, ENCYCLOPEDIA_REGULAR_50, ENCYCLOPEDIA_REGULAR_55, ENCYCLOPEDIA_BOLD_10, ENCYCLOPEDIA_BOLD_12, ENCYCLOPEDIA_BOLD_14, ENCYCLOPEDIA_BOLD_16, ENCYCLOPEDIA_BOLD_18, ENCYCLOPEDIA_BOLD_20, ENCYCLOPEDIA_BOLD_26, ENCYCLOPEDIA_BOLD_30, ENCYCLOPEDIA_BOLD_35, ENCYCLOPEDIA_BOLD_40, ENCYCLOPEDIA_BOLD_45, ENCYCLOPEDIA_BOLD_50, ENCYCLOPEDIA_BOLD_55, ENCYCLOPEDIA_BOLD_65;
        int32_t getSize() const noexcept { return size; }
        bool isBold() const noexcept { return bold; }
        bool isEncyclopediaFont() const noexcept { return encyclopediaFont; }
        // size times the float 1/32.
        float getScale() const noexcept { return static_cast<float>(size) * (1.0f / 32.0f); }
        // The plain row of that weight nearest to size; ties go to the smaller.
        static const FontType& getProximateFontTypeForSize(int32_t size, bool bold);

    private:
        FontType(const char16_t* name, int32_t size, bool bold, bool encyclopedia)
            : Enum(name), size(size), bold(bold), encyclopediaFont(encyclopedia) {}
        int32_t size;
        bool bold;
        bool encyclopediaFont;
    };

    static ApplicationFontManager& getInstance();
    // Creates the four fonts and the shader, releasing any that exist.
    void load();
    bool isLoaded() const noexcept;
    // Loads when needed; always true.
    bool update() override;
    ruv::Ref<ruv::g2d::DistanceFieldFont> getDistanceFieldFont(const FontType& type);
    ruv::Ref<ruv::graphics::ShaderProgram> getDistanceFieldShader() const { return distanceFieldShader; }
    // Fonts, their two pages, then the shader; clears the instance.
    void dispose() override;

private:
    void releaseAll();
    static ruv::Ref<ruv::graphics::Texture> page(const char16_t* base);
    static ruv::Ref<ruv::g2d::DistanceFieldFont> font(const char16_t* base, const ruv::Ref<ruv::graphics::Texture>& page,
                                                      bool encyclopedia);

    ruv::Ref<ruv::graphics::Texture> regularPage, boldPage;
    ruv::Ref<ruv::g2d::DistanceFieldFont> robotoRegularFont, robotoBoldFont, encyclopediaRobotoRegularFont,
        encyclopediaRobotoBoldFont;
    ruv::Ref<ruv::graphics::ShaderProgram> distanceFieldShader;
};

}  // namespace velmoria::loader
