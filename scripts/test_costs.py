#!/usr/bin/env python3
"""Writes tests/test_costs.txt from the timings of a ctest run in a build folder.

    python3 scripts/test_costs.py build/test [build/tsan] > tests/test_costs.txt

ctest keeps each test's average time in Testing/Temporary/CTestCostData.txt; the tests
of at least MIN_SECONDS go into the list (the longest of the folders given), which the
build gives ctest as their COST, so a clone's first run starts them first.
"""
import os
import sys

MIN_SECONDS = 5.0


def costs(build):
    out = {}
    path = os.path.join(build, 'Testing', 'Temporary', 'CTestCostData.txt')
    with open(path) as f:
        for line in f:
            if line.startswith('---'):
                break
            parts = line.split()
            if len(parts) == 3:
                out[parts[0]] = float(parts[2])
    return out


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    merged = {}
    for build in sys.argv[1:]:
        for name, seconds in costs(build).items():
            merged[name] = max(seconds, merged.get(name, 0.0))
    print('# Seconds of the long test files (scripts/test_costs.py): ctest starts the costliest first.')
    for name, seconds in sorted(merged.items(), key=lambda kv: (-kv[1], kv[0])):
        if seconds >= MIN_SECONDS:
            print('%s %.0f' % (name, seconds))


if __name__ == '__main__':
    main()
