#pragma once
// Everything of the reflection layer: the registration DSL, the dynamic value and the
// wrappers (ClassReflection, ArrayReflection, Constructor, Method, Field, Annotation).

#include "engine/utils/reflect/Annotation.h"
#include "engine/utils/reflect/Any.h"
#include "engine/utils/reflect/ArrayReflection.h"
#include "engine/utils/reflect/ClassReflection.h"
#include "engine/utils/reflect/Constructor.h"
#include "engine/utils/reflect/Define.h"
#include "engine/utils/reflect/Field.h"
#include "engine/utils/reflect/Members.h"
#include "engine/utils/reflect/Method.h"
