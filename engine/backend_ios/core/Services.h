#pragma once
// Service interfaces whose operations come with their implementations: the sound
// service and networking. The application holds them by these types.

#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Net.h"
