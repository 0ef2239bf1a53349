#!/usr/bin/env bash
# The sample pack does not depend on the compiler: builds the generator and its tree in
# the test configuration (clang) and in the release configuration (g++), and compares
# every file of the two bundles, the packs included, byte for byte. The tests check the
# test build's pack; the game ships the release build's. scripts/compare_compilers.sh
# (a test) is the cheap form: the drawings, recipes and scores alone.
#   scripts/compare_packs.sh [--delete]
#     --delete   one build tree at a time: each is deleted once its checksums are taken
#                (a build tree takes several gigabytes)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache-env.sh
JOBS="${JOBS:-$(nproc)}"
delete=0
case "${1:-}" in
  --delete) delete=1 ;;
  "") ;;
  *) echo "usage: scripts/compare_packs.sh [--delete]" >&2; exit 2 ;;
esac
sums_dir=$(mktemp -d)
trap 'rm -rf "$sums_dir"' EXIT
for preset in test release; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$JOBS" --target velmoria_assets >/dev/null
  (cd "build/$preset/assets/bundle" && find . -type f -exec md5sum {} + | sort -k2) >"$sums_dir/$preset"
  if [ "$delete" = 1 ]; then rm -rf "build/$preset"; fi
done
if diff "$sums_dir/release" "$sums_dir/test"; then
  echo "compare_packs: the release and the test build made the same bundle and packs ($(wc -l <"$sums_dir/test") files)"
else
  echo "compare_packs: the bundles differ (lines above: < release, > test)" >&2
  exit 1
fi
