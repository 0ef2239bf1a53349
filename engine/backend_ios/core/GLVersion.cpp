/*
 * Turns a driver's version text into major, minor and release numbers; the application type
 * selects the GL flavour and the word expected just before the first digit. The constructor does
 * the parsing through extract, and the other methods only read the result. Without GL the three
 * numbers keep their initial -1, so a check against any real version fails.
 */
#include "engine/backend_ios/core/GLVersion.h"

#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Numbers.h"

namespace ruv::backend {

GLVersion::GLVersion(Application::ApplicationType appType, const String& versionString, const String& vendorString,
                     const String& rendererString) {
    switch (appType) {
        case Application::ApplicationType::Android:
        case Application::ApplicationType::iOS:
            type_ = Type::GLES;
            extract(u"OpenGL ES ", versionString);
            break;
        case Application::ApplicationType::WebGL:
            type_ = Type::WebGL;
            extract(u"WebGL ", versionString);
            break;
        case Application::ApplicationType::Desktop:
        case Application::ApplicationType::Applet:
            type_ = Type::OpenGL;
            // An empty word matches wherever the search starts, so the scan walks on to the first
            // digit in the text: "4.6.0 Core" gives 4.6.0.
            extract(u"", versionString);
            break;
        default:
            // No GL at all: the strings are not looked at.
            type_ = Type::NONE;
            vendor_ = u"";
            renderer_ = u"";
            return;
    }
    vendor_ = vendorString;
    renderer_ = rendererString;
}

// Finds the first "<word>d(.d){0,2}" anywhere in the text: one digit per component, so a
// two-digit component gives only its first digit ("OpenGL ES 10.2" is 1.0.0). No match
// gives 2.0.0 and an info line.
void GLVersion::extract(std::u16string_view word, const String& versionString) {
    auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    // A null string is read as empty text and so ends in the 2.0.0 fallback.
    std::u16string_view v = versionString.isNull() ? std::u16string_view() : versionString.view();
    size_t at = std::u16string_view::npos;
    for (size_t from = 0; from < v.size();) {
        size_t hit = v.find(word, from);
        if (hit == std::u16string_view::npos) break;
        if (hit + word.size() < v.size() && digit(v[hit + word.size()])) {
            at = hit + word.size();
            break;
        }
        // A word with no digit behind it is skipped: with "WebGL ", the text "WebGL WebGL 2.0" is
        // read from its second word.
        from = hit + 1;
    }
    if (at == std::u16string_view::npos) {
        if (Ruv::app) Ruv::app->log(u"GLVersion", u"Invalid version string: " + versionString);
        major_ = 2;
        minor_ = 0;
        release_ = 0;
        return;
    }
    int32_t parts[3] = {v[at] - u'0', 0, 0};
    size_t i = at + 1;
    // A dot counts only together with a digit after it, so "3." gives 3.0.0 and "3.10" stops after
    // 3.1.
    for (int k = 1; k < 3 && i + 1 < v.size() && v[i] == u'.' && digit(v[i + 1]); k++, i += 2) parts[k] = v[i + 1] - u'0';
    major_ = parts[0];
    minor_ = parts[1];
    release_ = parts[2];
}

bool GLVersion::isVersionEqualToOrHigher(int32_t major, int32_t minor) const {
    // The release number plays no part: 3.2 satisfies 3.1 and 2.9, but not 3.3.
    return major_ > major || (major_ == major && minor_ >= minor);
}

String GLVersion::getDebugVersionString() const {
    return u"Type: " + typeNames.name(type_) +
           u"\nVersion: " + num::toString(major_) + u":" + num::toString(minor_) + u":" + num::toString(release_) +
           u"\nVendor: " + vendor_ + u"\nRenderer: " + renderer_;
}

}  // namespace ruv::backend
