# Read into the project by build.sh (CMAKE_PROJECT_INCLUDE): once the project's own
# folders are read, one libFuzzer program per reader, fuzz_<name>. The engine's readers
# link the engine modules alone; the product's readers add the application's modules.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL velmoria_fuzz_programs)

set(VELMORIA_FUZZ_ENGINE_TARGETS ktx zktx etc1 cim image ubjson properties atlas bmfont skin particle obj g3dj g3db)
set(VELMORIA_FUZZ_APP_TARGETS report sync dbrows screenstate encyclopedia unzip)

function(velmoria_fuzz_programs)
  set(_dir ${CMAKE_SOURCE_DIR}/tools/fuzz)
  add_library(velmoria_fuzz_engine STATIC ${_dir}/FuzzTargets.cpp ${_dir}/FuzzGL.cpp)
  target_include_directories(velmoria_fuzz_engine PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(velmoria_fuzz_engine PUBLIC
    ruv_g3d ruv_ui ruv_scene2d ruv_g2d ruv_graphics ruv_backend_ios ruv_backend_core ruv_data)
  add_library(velmoria_fuzz_app STATIC ${_dir}/FuzzAppTargets.cpp)
  target_link_libraries(velmoria_fuzz_app PUBLIC velmoria_fuzz_engine velmoria_screens velmoria_reporting
    velmoria_loader velmoria_persistence velmoria_model velmoria_shell)
  add_library(velmoria_fuzz_no_app STATIC ${_dir}/FuzzNoAppTargets.cpp)
  target_link_libraries(velmoria_fuzz_no_app PUBLIC velmoria_fuzz_engine)
  # The image decoder with the sanitizers (the library's copy has none, for speed).
  add_library(velmoria_fuzz_stb OBJECT ${CMAKE_SOURCE_DIR}/engine/graphics/ruv2d/StbImage.cpp)
  target_include_directories(velmoria_fuzz_stb PRIVATE ${CMAKE_SOURCE_DIR})
  foreach(_t ${VELMORIA_FUZZ_ENGINE_TARGETS} ${VELMORIA_FUZZ_APP_TARGETS})
    add_executable(fuzz_${_t} ${_dir}/fuzz_main.cpp $<TARGET_OBJECTS:velmoria_fuzz_stb>)
    target_compile_definitions(fuzz_${_t} PRIVATE VELMORIA_FUZZ_TARGET="${_t}")
    if(_t IN_LIST VELMORIA_FUZZ_APP_TARGETS)
      target_link_libraries(fuzz_${_t} PRIVATE velmoria_fuzz_app)
    else()
      target_link_libraries(fuzz_${_t} PRIVATE velmoria_fuzz_no_app)
    endif()
    target_link_options(fuzz_${_t} PRIVATE -fsanitize=fuzzer)
  endforeach()
endfunction()
