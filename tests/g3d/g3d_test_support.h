// Shared by the model loader tests: a text dump of ModelData (so two loads compare as
// a whole), fixture paths, temporary files and failure messages.
#pragma once

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/g3d/model/data/ModelData.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace g3dtest {

using namespace ruv;
using namespace ruv::g3d;

// Without the variable the path is relative, so the tests then have to run from the source root.
inline std::string sourceDir() {
    const char* dir = std::getenv("VELMORIA_SOURCE_DIR");
    return dir ? dir : ".";
}

inline std::string fixture(const std::string& name) { return sourceDir() + "/tests/g3d/fixtures/" + name; }

// A null string prints as a marker and an empty one as nothing, so the two stay apart in a dump.
inline std::string str(const String& s) { return s.isNull() ? "<null>" : s.toUtf8(); }
inline std::string fnum(float f) { return num::toString(f).toUtf8(); }

// Optional fields are printed only when present, so a node without a translation differs from one
// with a translation of zero. Parts come before children, and each level indents by two more
// spaces.
inline void dumpNode(std::ostringstream& o, const ModelNode& n, int depth) {
    o << std::string(depth * 2, ' ') << "node " << str(n.id) << " mesh=" << str(n.meshId);
    if (n.translation) o << " t=" << fnum(n.translation->x) << "," << fnum(n.translation->y) << "," << fnum(n.translation->z);
    if (n.rotation) o << " r=" << fnum(n.rotation->x) << "," << fnum(n.rotation->y) << "," << fnum(n.rotation->z) << "," << fnum(n.rotation->w);
    if (n.scale) o << " s=" << fnum(n.scale->x) << "," << fnum(n.scale->y) << "," << fnum(n.scale->z);
    o << "\n";
    if (n.parts)
        for (const auto& p : *n.parts) {
            o << std::string(depth * 2 + 2, ' ') << "part " << str(p->meshPartId) << " material=" << str(p->materialId);
            if (p->bones)
                for (int32_t i = 0; i < p->bones->size; i++) {
                    o << " bone " << str(p->bones->keyItems[i]) << "=[";
                    for (float v : p->bones->valueItems[i].val) o << fnum(v) << " ";
                    o << "]";
                }
            o << "\n";
        }
    if (n.children)
        for (const auto& c : *n.children) dumpNode(o, *c, depth + 1);
}

// Prints one animation track on one line. A missing track prints nothing, while a present but
// empty one still prints its name, so the two differ in the dump.
template <class T>
void dumpTrack(std::ostringstream& o, const char* name, const ModelNodeAnimation::Track<T>& track) {
    if (!track) return;
    o << "   " << name << ":";
    for (int32_t i = 0; i < track->size; i++) {
        const auto& k = track->items[i];
        o << " @" << fnum(k->keytime);
        // Chosen at compile time, because the other branch's value type need not have a w for this
        // template to compile.
        if constexpr (std::is_same_v<T, math::Quaternion>) {
            // A key without a value prints its time alone.
            if (k->value) o << "=" << fnum(k->value->x) << "," << fnum(k->value->y) << "," << fnum(k->value->z) << "," << fnum(k->value->w);
        } else {
            if (k->value) o << "=" << fnum(k->value->x) << "," << fnum(k->value->y) << "," << fnum(k->value->z);
        }
    }
    o << "\n";
}

// Walks the sections in a fixed order and each array in stored order, so equal text means that
// every printed field matches, sequence included. Fields left out here cannot make two models
// differ.
inline std::string dump(const ModelData& d) {
    std::ostringstream o;
    o << "model " << str(d.id) << " v" << d.version[0] << "." << d.version[1] << "\n";
    for (int32_t i = 0; i < d.meshes.size; i++) {
        const auto& m = *d.meshes.items[i];
        o << "mesh " << str(m.id) << " attrs=";
        for (const auto& a : m.attributes) o << str(a->alias) << "/" << a->usage << "/" << a->numComponents << " ";
        o << "vertices=";
        for (float v : m.vertices) o << fnum(v) << " ";
        o << "\n";
        for (const auto& p : m.parts) {
            o << " part " << str(p->id) << " type=" << p->primitiveType << " indices=";
            for (auto idx : p->indices) o << idx << " ";
            o << "\n";
        }
    }
    for (int32_t i = 0; i < d.materials.size; i++) {
        const auto& m = *d.materials.items[i];
        o << "material " << str(m.id) << " shininess=" << fnum(m.shininess) << " opacity=" << fnum(m.opacity);
        // An absent colour leaves no trace, which keeps it distinct from a black one.
        auto col = [&](const char* n, const std::optional<graphics::Color>& c) {
            if (c) o << " " << n << "=" << fnum(c->r) << "," << fnum(c->g) << "," << fnum(c->b) << "," << fnum(c->a);
        };
        col("ambient", m.ambient);
        col("diffuse", m.diffuse);
        col("specular", m.specular);
        col("emissive", m.emissive);
        col("reflection", m.reflection);
        o << "\n";
        if (m.textures)
            for (int32_t t = 0; t < m.textures->size; t++) {
                const auto& x = *m.textures->items[t];
                o << " texture " << str(x.id) << " file=" << str(x.fileName) << " usage=" << x.usage;
                if (x.uvTranslation) o << " uvT=" << fnum(x.uvTranslation->x) << "," << fnum(x.uvTranslation->y);
                if (x.uvScaling) o << " uvS=" << fnum(x.uvScaling->x) << "," << fnum(x.uvScaling->y);
                o << "\n";
            }
    }
    for (int32_t i = 0; i < d.nodes.size; i++) dumpNode(o, *d.nodes.items[i], 0);
    for (int32_t i = 0; i < d.animations.size; i++) {
        const auto& a = *d.animations.items[i];
        o << "animation " << str(a.id) << "\n";
        for (int32_t k = 0; k < a.nodeAnimations.size; k++) {
            const auto& n = *a.nodeAnimations.items[k];
            o << "  bone " << str(n.nodeId) << "\n";
            dumpTrack(o, "translation", n.translation);
            dumpTrack(o, "rotation", n.rotation);
            dumpTrack(o, "scaling", n.scaling);
        }
    }
    return o.str();
}

// Runs f and turns its outcome into text that a test can compare. With message "A" and cause "B"
// the result is "A (B)"; only the first cause is followed.
template <class F>
std::string failure(F f) {
    try {
        f();
    } catch (const Throwable& e) {
        std::string text = str(e.getMessage());
        // A reader's wrapper names the file; its cause says what was wrong.
        try {
            // The cause is stored as an exception pointer, so it has to be thrown again to get at
            // its message. The inner catches keep it from leaving the function.
            if (e.getCause()) std::rethrow_exception(e.getCause());
        } catch (const Throwable& c) {
            text += " (" + str(c.getMessage()) + ")";
        } catch (const std::exception& c) {
            text += std::string(" (") + c.what() + ")";
        }
        return text;
    } catch (const std::exception& e) {
        // The prefix keeps a standard library error from passing for an engine error with the same
        // words.
        return std::string("std: ") + e.what();
    }
    // Returned when f does not throw, so a missing error shows up as a readable mismatch.
    return "<no error>";
}

}  // namespace g3dtest
