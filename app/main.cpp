// The game's entry point. Until the application shell exists it starts what of the
// engine runs so far and reports it.
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/String.h"

#include <cstdio>

int main() {
    ruv::String version = u"Velmoria " + ruv::num::toString(0.1f);
    std::printf("%s: engine foundation only; no window yet.\n", version.toUtf8().c_str());
    return 0;
}
