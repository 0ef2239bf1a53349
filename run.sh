#!/usr/bin/env bash
# Sets up, builds the release configuration and runs the game.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
source scripts/ccache-env.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target velmoria
# The build kind the launcher reads (release, debug, devel, iTest): a player's release
# unless the environment asks for another (VELMORIA_BUILD_TYPE=devel for the developers').
export VELMORIA_BUILD_TYPE="${VELMORIA_BUILD_TYPE:-release}"
# The application bundle is the tree the build generated (fonts, texts, packs).
export VELMORIA_BUNDLE="${VELMORIA_BUNDLE:-$PWD/build/release/assets/bundle}"
exec ./build/release/product/velmoria "$@"
