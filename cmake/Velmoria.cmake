# Build rules shared by every module and test directory. docs/BUILD.md explains the
# budget these rules keep.

# Unity batches (the sanitizer presets set VELMORIA_UNITY_BATCH; 0 or empty: off).
# At -O0 with the sanitizers most of a source's cost is code generated for the inline
# functions and templates of the headers it includes; a batch of N sources emits them
# once instead of N times.
set(VELMORIA_UNITY_BATCH "" CACHE STRING "Sources per unity batch in the libraries (0: no unity build)")
# A test file costs little beside what its batch parses and instantiates once (gtest,
# the engine's and the product's headers: two thirds of a batch of 8 product test files),
# so test programs take larger batches (docs/BUILD.md). Empty: VELMORIA_UNITY_BATCH.
set(VELMORIA_TEST_UNITY_BATCH "" CACHE STRING "Files per unity batch in the test programs (empty: VELMORIA_UNITY_BATCH)")
# A batch's first source is compiled as if alone (nothing comes before it). The threading
# build lists each library batch's second source first: its compile then stands for that
# source's sources-alone check too (scripts/check_sources_alone.py --led-by, test.sh).
option(VELMORIA_UNITY_ROTATE "List each library batch's second source first" OFF)

find_package(Python3 COMPONENTS Interpreter)

# Sources whose own code the tests spend their time in (decoding every picture of a pack
# under the sanitizers), compiled optimised in the sanitizer builds: still instrumented,
# still warned about, only faster. Paths from the repository root (docs/BUILD.md).
set(VELMORIA_OPTIMISED_SOURCES "" CACHE STRING "Library sources compiled with VELMORIA_OPTIMISED_FLAGS (paths from the repository root)")
set(VELMORIA_OPTIMISED_FLAGS "-O2" CACHE STRING "Extra compile options of VELMORIA_OPTIMISED_SOURCES")

# Third-party code compiled into our libraries from its headers, which the sanitizer
# builds compile optimised and uninstrumented, as they get the system's other libraries
# (zlib, Mesa): our own code around it stays instrumented.
set(VELMORIA_UNINSTRUMENTED_SOURCES engine/graphics/ruv2d/StbImage.cpp)

# The libraries' sources go into batches once every library is known, in one run of
# scripts/unity_batches.py: it keeps sources whose file-scope names would clash in
# different batches and compiles on their own the sources that define macros or
# using-directives. A source with SKIP_UNITY_BUILD_INCLUSION or flags of its own
# (set_source_files_properties(... COMPILE_...)) compiles on its own too. The batches
# include the sources by their path from the repository root, so a clone in another
# folder generates the same files and the compiler cache serves them. Every source is
# a configure dependency: a new file-scope name regroups the batches.
function(_velmoria_unity_all)
  get_property(_targets GLOBAL PROPERTY VELMORIA_UNITY_TARGETS)
  set(_spec "")
  foreach(_t ${_targets})
    get_property(_src GLOBAL PROPERTY VELMORIA_UNITY_SOURCES_${_t})
    get_property(_tests GLOBAL PROPERTY VELMORIA_UNITY_TESTS_${_t})
    list(JOIN _src "|" _src)
    # "*": a test program's files, batched by the stricter rules for tests.
    set(_mark "")
    if(_tests)
      set(_mark "*")
    endif()
    string(APPEND _spec "${_mark}${_t}|${_src}\n")
  endforeach()
  set(_specfile ${CMAKE_BINARY_DIR}/unity/libraries.txt)
  file(WRITE ${_specfile} "${_spec}")
  # Only the test programs may be batched (VELMORIA_TEST_UNITY_BATCH alone): the libraries' size is then 0.
  set(_size "${VELMORIA_UNITY_BATCH}")
  if(NOT _size)
    set(_size 0)
  endif()
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity_batches.py
      ${PROJECT_SOURCE_DIR} ${_size} ${_specfile} "${VELMORIA_TEST_UNITY_BATCH}"
    OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "scripts/unity_batches.py failed")
  endif()
  string(STRIP "${_out}" _out)
  string(REPLACE "\n" ";" _lines "${_out}")
  foreach(_line ${_lines})
    string(REPLACE "|" ";" _parts "${_line}")
    list(POP_FRONT _parts _t)
    list(LENGTH _parts _n)
    if(_n EQUAL 1)
      target_sources(${_t} PRIVATE ${_parts})
      continue()
    endif()
    get_property(_index GLOBAL PROPERTY VELMORIA_UNITY_INDEX_${_t})
    if(NOT _index)
      set(_index 0)
    endif()
    get_property(_tests GLOBAL PROPERTY VELMORIA_UNITY_TESTS_${_t})
    if(VELMORIA_UNITY_ROTATE AND NOT _tests)
      list(POP_FRONT _parts _first)
      list(INSERT _parts 1 ${_first})
    endif()
    set(VELMORIA_UNITY_CONTENT "")
    foreach(_s ${_parts})
      file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_s})
      string(APPEND VELMORIA_UNITY_CONTENT "#include \"${_rel}\"\n")
    endforeach()
    # A test program's batches have a folder of their own: the sources-alone check
    # leaves them out (docs/BUILD.md says why).
    if(_tests)
      set(_f ${CMAKE_BINARY_DIR}/unity/tests/${_t}_${_index}.cpp)
    else()
      set(_f ${CMAKE_BINARY_DIR}/unity/${_t}_${_index}.cpp)
    endif()
    # file(CONFIGURE) writes only on change: an unchanged batch is not rebuilt.
    file(CONFIGURE OUTPUT ${_f} CONTENT "// Unity batch ${_index} of ${_t} (generated).\n@VELMORIA_UNITY_CONTENT@" @ONLY)
    target_sources(${_t} PRIVATE ${_f})
    math(EXPR _index "${_index} + 1")
    set_property(GLOBAL PROPERTY VELMORIA_UNITY_INDEX_${_t} ${_index})
  endforeach()
endfunction()

# Hands a target's sources to the batching at the end of the configure run; TESTS ON
# for a test program.
function(_velmoria_unity_register name tests)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VELMORIA_UNITY_TARGETS ${name})
  set_property(GLOBAL PROPERTY VELMORIA_UNITY_SOURCES_${name} ${ARGN})
  set_property(GLOBAL PROPERTY VELMORIA_UNITY_TESTS_${name} ${tests})
  get_property(_deferred GLOBAL PROPERTY VELMORIA_UNITY_DEFERRED)
  if(NOT _deferred)
    set_property(GLOBAL PROPERTY VELMORIA_UNITY_DEFERRED ON)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _velmoria_unity_all)
  endif()
endfunction()

# velmoria_module(<name> DIR <dir>... [EXCLUDE <regex>...] [DEPS <targets>...] [PUBLIC_LIBS <libs>...])
# One static library per module, made of every .cpp below the DIRs except those whose
# path matches an EXCLUDE pattern (a sub-folder that is a library or a program of its
# own). Headers are included from the repository root ("engine/utils/lang/String.h").
# The layers bottom up; a module may link only modules of its own layer and those
# below it (scripts/check_layers.py checks the includes the same way).
set(VELMORIA_LAYERS platform engine app games product)
function(_velmoria_layer_of dir out)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/.*" "" _top "${_rel}")
  list(FIND VELMORIA_LAYERS "${_top}" _layer)
  set(${out} ${_layer} PARENT_SCOPE)
endfunction()
function(_velmoria_check_module_layers)
  get_property(_modules GLOBAL PROPERTY VELMORIA_MODULES)
  foreach(_m ${_modules})
    get_property(_layer GLOBAL PROPERTY VELMORIA_LAYER_${_m})
    get_property(_deps GLOBAL PROPERTY VELMORIA_DEPS_${_m})
    foreach(_d ${_deps})
      get_property(_dep_layer GLOBAL PROPERTY VELMORIA_LAYER_${_d})
      if(NOT "${_dep_layer}" STREQUAL "" AND _dep_layer GREATER _layer)
        list(GET VELMORIA_LAYERS ${_layer} _a)
        list(GET VELMORIA_LAYERS ${_dep_layer} _b)
        message(FATAL_ERROR "${_m} (${_a}) links ${_d} of the layer above it (${_b})")
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _velmoria_check_module_layers)

function(velmoria_module name)
  cmake_parse_arguments(M "" "" "DIR;EXCLUDE;DEPS;PUBLIC_LIBS" ${ARGN})
  list(GET M_DIR 0 _first_dir)
  _velmoria_layer_of(${_first_dir} _layer)
  if(_layer GREATER_EQUAL 0)
    set_property(GLOBAL APPEND PROPERTY VELMORIA_MODULES ${name})
    set_property(GLOBAL PROPERTY VELMORIA_LAYER_${name} ${_layer})
    set_property(GLOBAL PROPERTY VELMORIA_DEPS_${name} ${M_DEPS})
  endif()
  set(_src "")
  foreach(_dir ${M_DIR})
    file(GLOB_RECURSE _dir_src CONFIGURE_DEPENDS ${_dir}/*.cpp)
    list(APPEND _src ${_dir_src})
  endforeach()
  foreach(_pattern ${M_EXCLUDE})
    list(FILTER _src EXCLUDE REGEX "${_pattern}")
  endforeach()
  # The threading-test build makes only what its tests link.
  set(_exclude "")
  if(VELMORIA_TEST_FILTER)
    set(_exclude EXCLUDE_FROM_ALL)
  endif()
  if(_src AND (VELMORIA_OPTIMISED_SOURCES OR VELMORIA_SANITIZE))
    separate_arguments(_oflags UNIX_COMMAND "${VELMORIA_OPTIMISED_FLAGS}")
    foreach(_s ${_src})
      file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_s})
      # Flags of its own: the source also compiles outside the unity batches.
      if(VELMORIA_SANITIZE AND _rel IN_LIST VELMORIA_UNINSTRUMENTED_SOURCES)
        set_source_files_properties(${_s} PROPERTIES COMPILE_OPTIONS "-O2;-fno-sanitize=all")
      elseif(_rel IN_LIST VELMORIA_OPTIMISED_SOURCES)
        set_source_files_properties(${_s} PROPERTIES COMPILE_OPTIONS "${_oflags}")
      endif()
    endforeach()
  endif()
  if(_src)
    set(_own ${_src})
    if(VELMORIA_UNITY_BATCH GREATER 1 AND Python3_Interpreter_FOUND)
      set(_own "")
      set(_batched "")
      foreach(_s ${_src})
        set(_alone OFF)
        foreach(_p SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
          get_source_file_property(_v ${_s} ${_p})
          if(_v)
            set(_alone ON)
          endif()
        endforeach()
        if(_alone)
          list(APPEND _own ${_s})
        else()
          list(APPEND _batched ${_s})
        endif()
      endforeach()
      _velmoria_unity_register(${name} OFF ${_batched})
    endif()
    add_library(${name} STATIC ${_exclude} ${_own})
    # Only programs link the generated assets' checksum; a library never waits for
    # the generated tree (the generator itself links every module's manifests).
    set_target_properties(${name} PROPERTIES VELMORIA_NO_ASSETS_CHECKSUM ON)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_PUBLIC_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS} ${M_PUBLIC_LIBS})
  endif()
endfunction()

# Headers every test source parses: precompiled once per test executable. Named from
# the repository root so that the generated header is the same in every clone.
set(VELMORIA_TEST_PCH
  <gtest/gtest.h>
  <algorithm> <atomic> <cmath> <cstdint> <cstdlib> <cstring> <functional> <memory>
  <random> <string> <thread> <vector>
  [["engine/utils/lang/Object.h"]] [["engine/utils/lang/String.h"]]
  [["engine/utils/lang/Class.h"]] [["engine/utils/lang/Throwable.h"]])

# The long test files and their seconds (tests/test_costs.txt): ctest -j starts the
# costliest first, so a run on two cores does not end on one long test alone (a clone
# has no timings of earlier runs). Read once per configuration.
function(_velmoria_test_costs)
  get_property(_read GLOBAL PROPERTY VELMORIA_TEST_COSTS_READ)
  if(_read)
    return()
  endif()
  set_property(GLOBAL PROPERTY VELMORIA_TEST_COSTS_READ ON)
  set(_file ${PROJECT_SOURCE_DIR}/tests/test_costs.txt)
  if(NOT EXISTS ${_file})
    return()
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_file})
  file(STRINGS ${_file} _lines REGEX "^[^#]")
  foreach(_line ${_lines})
    if(_line MATCHES "^([^ ]+) +([0-9.]+)$")
      set_property(GLOBAL PROPERTY VELMORIA_TEST_COST_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    endif()
  endforeach()
endfunction()

# velmoria_tests(<dir> [PROGRAM <name>] LIBS <targets>...)
# One test executable per test directory (<dir>_tests), made of every test_*.cpp in it;
# threading tests are named test_*_mt.cpp. Directories that name one PROGRAM share one
# executable (<name>_tests), their file names unique in it. Each file is still its own
# CTest test, <dir>/<file>, in a process of its own: the executable runs only that
# file's tests (--test_file, see tests/support/TestMain.cpp). Linking one program per
# file against the sanitizer runtimes, and parsing gtest once per file, cost more than
# the tests; the product's programs are each one link of the whole product, so the
# directories that link it share one. Sets VELMORIA_TESTS_<dir> to the executable.
function(velmoria_tests dir)
  cmake_parse_arguments(T "" "PROGRAM" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/test_*.cpp)
  set(_files "")
  set(_names "")
  foreach(_t ${_tests})
    get_filename_component(_n ${_t} NAME_WE)
    if(VELMORIA_TEST_FILTER STREQUAL "mt" AND NOT _n MATCHES "_mt$")
      continue()
    endif()
    list(APPEND _files ${_t})
    list(APPEND _names ${_n})
  endforeach()
  if(NOT _files)
    return()
  endif()
  string(REPLACE "/" "_" _d ${dir})
  if(NOT T_PROGRAM)
    set(T_PROGRAM ${_d})
  endif()
  set(_exe ${T_PROGRAM}_tests)
  set(VELMORIA_TESTS_${dir} ${_exe} PARENT_SCOPE)

  get_property(_known GLOBAL PROPERTY VELMORIA_TEST_NAMES_${_exe})
  foreach(_n ${_names})
    if(_n IN_LIST _known)
      message(FATAL_ERROR "${dir}/${_n}.cpp: ${_exe} has a test file of that name already")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VELMORIA_TEST_NAMES_${_exe} ${_names})
  set_property(GLOBAL APPEND PROPERTY VELMORIA_TEST_FILES_${_exe} ${_files})
  set_property(GLOBAL APPEND PROPERTY VELMORIA_TEST_DIRS_${_exe} ${dir})

  if(NOT TARGET ${_exe})
    set(_list ${CMAKE_CURRENT_BINARY_DIR}/${_exe}_files.cpp)
    add_executable(${_exe} ${_list})
    set_source_files_properties(${_list} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    # Test sources are mostly template instantiation: optimising them costs most of the
    # build and buys little, so the presets compile them at -O0 (the sanitizer presets
    # compile the engine at -O0 too: -O1 doubles its compile time, the CI budget on two
    # cores). The sanitizer presets also leave out their line tables (-g0, a fifth of a
    # test batch's compile): a report's frames in test code show function names.
    if(VELMORIA_TEST_CXX_FLAGS)
      separate_arguments(_tflags UNIX_COMMAND "${VELMORIA_TEST_CXX_FLAGS}")
      target_compile_options(${_exe} PRIVATE ${_tflags})
    endif()
    target_link_libraries(${_exe} PRIVATE velmoria_test_support GTest::gtest GTest::gmock)
    # A test program is not position-independent: a quarter smaller (no relocation for
    # every pointer in the sanitizers' data), a third quicker to link and to start, and
    # nothing it runs needs address-space randomisation. The game itself stays PIE.
    target_link_options(${_exe} PRIVATE -no-pie)
    if(VELMORIA_TEST_PCH_ENABLED)
      target_precompile_headers(${_exe} PRIVATE ${VELMORIA_TEST_PCH})
    endif()
    set_property(GLOBAL APPEND PROPERTY VELMORIA_TEST_PROGRAMS ${_exe})
    # A deferred call reads its arguments when it runs: the name goes in as text.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _velmoria_test_program [[${_exe}]])")
  endif()
  target_link_libraries(${_exe} PRIVATE ${T_LIBS})

  _velmoria_test_costs()
  foreach(_n ${_names})
    add_test(NAME ${dir}/${_n} COMMAND ${_exe} --test_file=${_n}.cpp)
    set_tests_properties(${dir}/${_n} PROPERTIES
      ENVIRONMENT "VELMORIA_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null"
      TIMEOUT 600)
    get_property(_cost GLOBAL PROPERTY VELMORIA_TEST_COST_${dir}/${_n})
    if(_cost)
      set_tests_properties(${dir}/${_n} PROPERTIES COST ${_cost})
    endif()
    # The former one-program-per-file names still build and run that file's tests.
    add_custom_target(${_d}_${_n} DEPENDS ${_exe})
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${_d}_${_n}
      CONTENT "#!/bin/sh\nexec \"$(dirname \"$0\")/${_exe}\" --test_file=${_n}.cpp \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
endfunction()

# A test program's files, once every directory of it is known: the list of names it
# answers --test_file for, and its sources (in unity batches like the libraries', under
# stricter rules, scripts/unity_batches.py: each file keeps its code in a namespace of
# its own, named after the file, where its helpers or using-directives would reach the
# next file of a batch; __FILE__ still names the test file, so --test_file holds).
function(_velmoria_test_program exe)
  get_property(_names GLOBAL PROPERTY VELMORIA_TEST_NAMES_${exe})
  get_property(_files GLOBAL PROPERTY VELMORIA_TEST_FILES_${exe})
  get_property(_dirs GLOBAL PROPERTY VELMORIA_TEST_DIRS_${exe})
  set(VELMORIA_TEST_FILES "")
  foreach(_n ${_names})
    string(APPEND VELMORIA_TEST_FILES "    \"${_n}.cpp\",\n")
  endforeach()
  list(JOIN _dirs ", " _dirs)
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${exe}_files.cpp CONTENT
    "// The test files of ${_dirs} (generated).\nextern const char* const velmoriaTestFiles[];\nconst char* const velmoriaTestFiles[] = {\n@VELMORIA_TEST_FILES@    nullptr};\n" @ONLY)
  if((VELMORIA_UNITY_BATCH GREATER 1 OR VELMORIA_TEST_UNITY_BATCH GREATER 1) AND Python3_Interpreter_FOUND)
    _velmoria_unity_register(${exe} ON ${_files})
  else()
    target_sources(${exe} PRIVATE ${_files})
  endif()
endfunction()

# The sanitizers' options of every test of a directory, in CTest itself: `ctest -R x`
# alone runs a test as CI does. They go before what the caller's environment already
# holds, so options set there still win (the last of a name counts).
# The leak checker's walk over dynamic TLS (Mesa's drivers are loaded with dlopen) can
# crash its tracer under clang's runtime; without the __tls_get_addr interception it
# skips those blocks. The allocator keeps the memory it has touched: by default it hands
# large shadow ranges and idle chunks back to the kernel, and the next texture or pixmap
# faults them in again (page faults were an eighth of the tests' time, docs/BUILD.md).
# Reports name their functions and lines only with a symbolizer, which clang 16's
# runtime does not find by itself among Debian's.
function(velmoria_sanitizer_environment)
  find_program(VELMORIA_LLVM_SYMBOLIZER llvm-symbolizer)
  set(_symbolizer "")
  if(VELMORIA_LLVM_SYMBOLIZER)
    set(_symbolizer ":external_symbolizer_path=${VELMORIA_LLVM_SYMBOLIZER}")
  endif()
  set(_allocator "clear_shadow_mmap_threshold=1099511627776:allocator_release_to_os_interval_ms=-1")
  set(_asan "detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0:${_allocator}${_symbolizer}")
  set(_ubsan "print_stacktrace=1:halt_on_error=1")
  set(_tsan "suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1${_symbolizer}")
  get_property(_tests DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY TESTS)
  foreach(_t ${_tests})
    set_property(TEST ${_t} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "ASAN_OPTIONS=string_prepend:${_asan}:" "UBSAN_OPTIONS=string_prepend:${_ubsan}:"
      "TSAN_OPTIONS=string_prepend:${_tsan}:")
  endforeach()
endfunction()
