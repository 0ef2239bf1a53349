#!/usr/bin/env bash
# The sample pack does not depend on the compiler: builds the generator and its tree in
# the release configuration (g++) and in the test configuration (clang), and compares
# every file of the two bundles, the packs included, byte for byte. The tests check the
# test build's pack; the game ships the release build's.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache-env.sh
JOBS="${JOBS:-$(nproc)}"
for preset in release test; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$JOBS" --target velmoria_assets >/dev/null
done
sums() { (cd "build/$1/assets/bundle" && find . -type f -exec md5sum {} + | sort -k2); }
if diff <(sums release) <(sums test); then
  echo "compare_packs: the release and the test build made the same bundle and packs ($(sums test | wc -l) files)"
else
  echo "compare_packs: the bundles differ (lines above: < release, > test)" >&2
  exit 1
fi
