#include "engine/backend_ios/core/GLVersion.h"

#include "engine/utils/lang/Numbers.h"

namespace ruv::backend {

GLVersion::GLVersion(Application::ApplicationType appType, const String& versionString, const String& vendorString,
                     const String& rendererString)
    : vendor_(vendorString.isNull() ? String(u"") : vendorString),
      renderer_(rendererString.isNull() ? String(u"") : rendererString) {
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
        default:
            type_ = Type::OpenGL;
            extract(u"", versionString);
            break;
    }
}

// Reads "d(.d){0,2}" after the word ("OpenGL ES ", "WebGL "), or the first digits without one.
void GLVersion::extract(std::u16string_view word, const String& versionString) {
    major_ = -1;
    minor_ = -1;
    release_ = -1;
    if (versionString.isNull()) return;
    std::u16string_view v = versionString.view();
    size_t start = 0;
    if (!word.empty()) {
        size_t at = v.find(word);
        if (at == std::u16string_view::npos) return;
        start = at + word.size();
    } else {
        while (start < v.size() && !(v[start] >= u'0' && v[start] <= u'9')) start++;
    }
    int32_t parts[3] = {0, 0, 0};
    int count = 0;
    size_t i = start;
    while (count < 3 && i < v.size() && v[i] >= u'0' && v[i] <= u'9') {
        int32_t n = 0;
        while (i < v.size() && v[i] >= u'0' && v[i] <= u'9' && n < 100000000) n = n * 10 + (v[i++] - u'0');
        parts[count++] = n;
        if (i < v.size() && v[i] == u'.' && i + 1 < v.size() && v[i + 1] >= u'0' && v[i + 1] <= u'9')
            i++;
        else
            break;
    }
    if (count == 0) return;
    major_ = parts[0];
    minor_ = parts[1];
    release_ = parts[2];
}

bool GLVersion::isVersionEqualToOrHigher(int32_t major, int32_t minor) const {
    return major_ > major || (major_ == major && minor_ >= minor);
}

String GLVersion::getDebugVersionString() const {
    return u"Type: " + String(type_ == Type::GLES ? u"GLES" : type_ == Type::WebGL ? u"WebGL" : type_ == Type::OpenGL ? u"OpenGL" : u"NONE") +
           u"\nVersion: " + num::toString(major_) + u":" + num::toString(minor_) + u":" + num::toString(release_) +
           u"\nVendor: " + vendor_ + u"\nRenderer: " + renderer_;
}

}  // namespace ruv::backend
