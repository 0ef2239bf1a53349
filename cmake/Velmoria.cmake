# velmoria_module(<name> DIR <dir> [DEPS <targets>...] [PUBLIC_LIBS <libs>...])
# One static library per module, made of every .cpp below DIR. Headers are included
# from the repository root ("engine/utils/lang/String.h").
function(velmoria_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;PUBLIC_LIBS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  # The threading-test build makes only what its tests link.
  set(_exclude "")
  if(VELMORIA_TEST_FILTER)
    set(_exclude EXCLUDE_FROM_ALL)
  endif()
  if(_src)
    add_library(${name} STATIC ${_exclude} ${_src})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_PUBLIC_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS} ${M_PUBLIC_LIBS})
  endif()
endfunction()

# velmoria_tests(<dir> LIBS <targets>...)
# One test executable per test_*.cpp file in <dir>, registered with CTest under
# <dir>/<file>. Threading tests are named test_*_mt.cpp.
function(velmoria_tests dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/test_*.cpp)
  foreach(_t ${_tests})
    get_filename_component(_n ${_t} NAME_WE)
    if(VELMORIA_TEST_FILTER STREQUAL "mt" AND NOT _n MATCHES "_mt$")
      continue()
    endif()
    string(REPLACE "/" "_" _d ${dir})
    set(_exe ${_d}_${_n})
    add_executable(${_exe} ${_t})
    # Test sources are mostly template instantiation: optimising them costs most of the
    # build and buys little, so the presets compile them at -O0 (the sanitizer presets compile
    # the engine at -O0 too: -O1 doubles its compile time, the CI budget on two cores).
    if(VELMORIA_TEST_CXX_FLAGS)
      separate_arguments(_tflags UNIX_COMMAND "${VELMORIA_TEST_CXX_FLAGS}")
      target_compile_options(${_exe} PRIVATE ${_tflags})
    endif()
    target_link_libraries(${_exe} PRIVATE ${T_LIBS} velmoria_test_support GTest::gtest GTest::gmock)
    add_test(NAME ${dir}/${_n} COMMAND ${_exe})
    set_tests_properties(${dir}/${_n} PROPERTIES
      ENVIRONMENT "VELMORIA_SOURCE_DIR=${PROJECT_SOURCE_DIR};SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null"
      TIMEOUT 600)
  endforeach()
endfunction()
