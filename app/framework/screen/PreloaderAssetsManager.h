#pragma once
// Screens and games reach the preloader's assets under the framework's name.

#include "app/shell/screen/PreloaderAssetsManager.h"

namespace velmoria::framework {
using PreloaderAssetsManager = shell::PreloaderAssetsManager;
}
