# Sourced by run.sh and test.sh: one compiler cache for every checkout of the project.
# The key must not depend on the folder, or a fresh clone (CI's) misses every object.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
# Sanitizer builds differ only in flags; the compiler's identity is its version, not its mtime.
export CCACHE_COMPILERCHECK="${CCACHE_COMPILERCHECK:-content}"
# The test programs precompile their common headers: the cache may serve objects built
# with a precompiled header (it hashes the header itself, not its mtime or the macros
# the compiler defines).
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
unset root
