# Sourced by run.sh and test.sh: one compiler cache for every checkout of the project.
# The key must not depend on the folder, or a fresh clone (CI's) misses every object.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
# Sanitizer builds differ only in flags; the compiler's identity is its version, not its mtime.
export CCACHE_COMPILERCHECK="${CCACHE_COMPILERCHECK:-content}"
unset root
