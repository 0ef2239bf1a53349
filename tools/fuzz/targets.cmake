# Read into the project by build.sh (CMAKE_PROJECT_INCLUDE): once the project's own
# folders are read, one libFuzzer program per reader, fuzz_<name>.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL velmoria_fuzz_programs)

function(velmoria_fuzz_programs)
  set(_dir ${CMAKE_SOURCE_DIR}/tools/fuzz)
  add_library(velmoria_fuzz_targets STATIC ${_dir}/FuzzTargets.cpp ${_dir}/FuzzAppTargets.cpp ${_dir}/FuzzGL.cpp)
  target_include_directories(velmoria_fuzz_targets PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(velmoria_fuzz_targets PUBLIC velmoria_screens velmoria_reporting velmoria_loader
    velmoria_persistence velmoria_model velmoria_shell
    ruv_ui ruv_scene2d ruv_g2d ruv_graphics ruv_backend_ios ruv_backend_core ruv_data)
  # The image decoder with the sanitizers (the library's copy has none, for speed).
  add_library(velmoria_fuzz_stb OBJECT ${CMAKE_SOURCE_DIR}/engine/graphics/ruv2d/StbImage.cpp)
  target_include_directories(velmoria_fuzz_stb PRIVATE ${CMAKE_SOURCE_DIR})
  # The names of FuzzTargets.cpp's and FuzzAppTargets.cpp's tables.
  foreach(_t ktx zktx etc1 cim image ubjson properties atlas bmfont skin particle
             report sync dbrows screenstate encyclopedia unzip)
    add_executable(fuzz_${_t} ${_dir}/fuzz_main.cpp $<TARGET_OBJECTS:velmoria_fuzz_stb>)
    target_compile_definitions(fuzz_${_t} PRIVATE VELMORIA_FUZZ_TARGET="${_t}")
    target_link_libraries(fuzz_${_t} PRIVATE velmoria_fuzz_targets)
    target_link_options(fuzz_${_t} PRIVATE -fsanitize=fuzzer)
  endforeach()
endfunction()
