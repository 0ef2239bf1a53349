#pragma once

#include "engine/utils/lang/String.h"

namespace ruv::g3d {

// Joins a file name read from a model or material file to the model's folder. "."
// segments and empty segments go; ".." steps back within `base` (a folder below the
// root, "" for the root itself). RuvRuntimeException for an absolute name or one whose
// ".." segments leave the root: a model file names only files beside or below it.
String resolveInside(const String& root, const String& base, const String& name);

// The folder part of a normalised relative path ("" for none).
String folderOf(const String& relativePath);

}  // namespace ruv::g3d
