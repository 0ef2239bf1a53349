#!/usr/bin/env bash
# The whole quit-signal sweep over the first start: quit_sweep.sh [moments] [build dir]
# (the test build's sanitizer options come with ctest).
set -euo pipefail
cd "$(dirname "$0")/../.."
VELMORIA_QUIT_SWEEP="${1:-60}" ctest --test-dir "${2:-build/test}" -R '^velmoria/test_quit_signals$' --output-on-failure
