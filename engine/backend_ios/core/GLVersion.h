#pragma once
// The driver's version, parsed for the application type, and how sizes are
// reported (points or pixels). The graphics core uses both.

#include "engine/backend_ios/core/Application.h"
#include "engine/utils/lang/EnumNames.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <string_view>

namespace ruv::backend {

enum class HdpiMode { Logical, Pixels };
inline constexpr EnumNames<HdpiMode, 2> hdpiModeNames(u"ruv.backend.HdpiMode", {u"Logical", u"Pixels"});

class GLVersion : public Object {
public:
    enum class Type { OpenGL, GLES, WebGL, NONE };
    static constexpr EnumNames<Type, 4> typeNames{u"ruv.backend.GLVersion.Type", {u"OpenGL", u"GLES", u"WebGL", u"NONE"}};

    // iOS and Android read an OpenGL ES version ("OpenGL ES 3.2 Mesa 22.3.6" is 3.2.0).
    GLVersion(Application::ApplicationType appType, const String& versionString, const String& vendorString,
              const String& rendererString);

    Type getType() const { return type_; }
    int32_t getMajorVersion() const { return major_; }
    int32_t getMinorVersion() const { return minor_; }
    int32_t getReleaseVersion() const { return release_; }
    const String& getVendorString() const { return vendor_; }
    const String& getRendererString() const { return renderer_; }
    // Whether the version is at least major.minor.
    bool isVersionEqualToOrHigher(int32_t major, int32_t minor) const;
    String getDebugVersionString() const;

private:
    void extract(std::u16string_view word, const String& versionString);
    Type type_ = Type::NONE;
    int32_t major_ = -1, minor_ = -1, release_ = -1;
    String vendor_, renderer_;
};

}  // namespace ruv::backend
