# Sourced by the walk's scripts (walk.sh, walk_mutants.sh): the sanitizer options of
# ./test.sh and the headless product's drivers.
symbolizer=""
if command -v llvm-symbolizer >/dev/null 2>&1; then symbolizer=":external_symbolizer_path=$(command -v llvm-symbolizer)"; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:clear_shadow_mmap_threshold=1099511627776:allocator_release_to_os_interval_ms=-1$symbolizer}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export VELMORIA_SOURCE_DIR="$root" SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
unset symbolizer
