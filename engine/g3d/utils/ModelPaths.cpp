/*
 * Turns file names found in model data into paths under a root folder, working on the text alone
 * without asking the file system. The base folder and the name are split into one list of
 * segments, so a ".." in the name can use up folders of the base but not the root.
 */
#include "engine/g3d/utils/ModelPaths.h"

#include "engine/utils/lang/Throwable.h"

#include <vector>

namespace ruv::g3d {

namespace {

bool isAbsolute(std::u16string_view n) {
    if (n.empty()) return false;
    if (n[0] == u'/' || n[0] == u'\\') return true;
    // A drive letter counts as absolute even without a slash after it, as in "c:x.png".
    return n.size() >= 2 && n[1] == u':' &&
           ((n[0] >= u'a' && n[0] <= u'z') || (n[0] >= u'A' && n[0] <= u'Z'));
}

void appendSegments(std::vector<std::u16string>& out, std::u16string_view path, const String& name) {
    size_t start = 0;
    // The loop runs one step past the end so that the last segment, which has no separator after
    // it, is handled too.
    for (size_t i = 0; i <= path.size(); i++) {
        if (i < path.size() && path[i] != u'/' && path[i] != u'\\') continue;
        std::u16string_view seg = path.substr(start, i - start);
        start = i + 1;
        if (seg.empty() || seg == u".") continue;
        if (seg == u"..") {
            // With base "a/b", "../c.png" gives "a/c.png", while "../../../c.png" finds the list
            // empty at the third step and throws.
            if (out.empty()) throw RuvRuntimeException(String(u"File name leaves the model's folder: ") + name);
            out.pop_back();
            continue;
        }
        out.emplace_back(seg);
    }
}

}  // namespace

String resolveInside(const String& root, const String& base, const String& name) {
    if (isAbsolute(name.view())) throw RuvRuntimeException(String(u"Absolute file name refused: ") + name);
    std::vector<std::u16string> segments;
    appendSegments(segments, base.view(), name);
    appendSegments(segments, name.view(), name);
    if (segments.empty()) throw RuvRuntimeException(String(u"File name names no file: ") + name);
    std::u16string out(root.view());
    for (const auto& s : segments) {
        if (!out.empty() && out.back() != u'/') out += u'/';
        out += s;
    }
    return String(out);
}

String folderOf(const String& relativePath) {
    const int32_t slash = relativePath.lastIndexOf(u'/');
    return slash < 0 ? String(u"") : relativePath.substring(0, slash);
}

}  // namespace ruv::g3d
