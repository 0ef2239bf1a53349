# Read into the project by build.sh (CMAKE_PROJECT_INCLUDE): once the project's own
# folders are read, one libFuzzer program per reader, fuzz_<name>. Each program links
# only what its readers need: the engine's readers the engine modules, the product's
# readers the storage, reports, loader and model, the screens' readers the game
# framework (each with its reader's own files, not the screens' library).
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL velmoria_fuzz_programs)

set(VELMORIA_FUZZ_ENGINE_TARGETS ktx zktx etc1 cim image ubjson properties atlas bmfont skin particle obj g3dj g3db)
set(VELMORIA_FUZZ_APP_TARGETS report reportstore json sync dbrows unzip salvage)
set(VELMORIA_FUZZ_SCREEN_TARGETS screenstate encyclopedia)

function(velmoria_fuzz_programs)
  set(_dir ${CMAKE_SOURCE_DIR}/tools/fuzz)
  add_library(velmoria_fuzz_engine STATIC ${_dir}/FuzzTargets.cpp ${_dir}/FuzzGL.cpp)
  target_include_directories(velmoria_fuzz_engine PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(velmoria_fuzz_engine PUBLIC
    ruv_g3d ruv_ui ruv_scene2d ruv_g2d ruv_graphics ruv_backend_ios ruv_backend_core ruv_data)
  # The signature and encyclopedia page readers are built here from their own files:
  # their library would bring every screen in.
  add_library(velmoria_fuzz_app STATIC ${_dir}/FuzzAppTargets.cpp
    ${CMAKE_SOURCE_DIR}/app/menu/screen/createuser/form/SignatureText.cpp
    ${CMAKE_SOURCE_DIR}/app/ui/Point.cpp)
  target_include_directories(velmoria_fuzz_app PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(velmoria_fuzz_app PUBLIC velmoria_reporting velmoria_loader velmoria_persistence
    velmoria_model velmoria_shell ruv_backend_ios ruv_backend_core ruv_data)
  add_library(velmoria_fuzz_screens STATIC ${_dir}/FuzzScreenTargets.cpp
    ${CMAKE_SOURCE_DIR}/app/screens/screen/encyclopedia/content/ContentParser.cpp
    ${CMAKE_SOURCE_DIR}/app/screens/screen/encyclopedia/content/Content.cpp)
  target_link_libraries(velmoria_fuzz_screens PUBLIC velmoria_fuzz_app velmoria_framework)
  set_target_properties(velmoria_fuzz_engine velmoria_fuzz_app velmoria_fuzz_screens PROPERTIES
    VELMORIA_NO_ASSETS_CHECKSUM ON)
  # The image decoder with the sanitizers (the library's copy has none, for speed).
  add_library(velmoria_fuzz_stb OBJECT ${CMAKE_SOURCE_DIR}/engine/graphics/ruv2d/StbImage.cpp)
  target_include_directories(velmoria_fuzz_stb PRIVATE ${CMAKE_SOURCE_DIR})
  foreach(_t ${VELMORIA_FUZZ_ENGINE_TARGETS} ${VELMORIA_FUZZ_APP_TARGETS} ${VELMORIA_FUZZ_SCREEN_TARGETS})
    add_executable(fuzz_${_t} ${_dir}/fuzz_main.cpp ${_dir}/FuzzRegistry.cpp)
    target_compile_definitions(fuzz_${_t} PRIVATE VELMORIA_FUZZ_TARGET="${_t}")
    if(_t IN_LIST VELMORIA_FUZZ_SCREEN_TARGETS)
      target_compile_definitions(fuzz_${_t} PRIVATE VELMORIA_FUZZ_ENGINE=0 VELMORIA_FUZZ_APP=1 VELMORIA_FUZZ_SCREENS=1)
      target_link_libraries(fuzz_${_t} PRIVATE velmoria_fuzz_screens)
    elseif(_t IN_LIST VELMORIA_FUZZ_APP_TARGETS)
      target_compile_definitions(fuzz_${_t} PRIVATE VELMORIA_FUZZ_ENGINE=0 VELMORIA_FUZZ_APP=1 VELMORIA_FUZZ_SCREENS=0)
      target_link_libraries(fuzz_${_t} PRIVATE velmoria_fuzz_app)
    else()
      target_compile_definitions(fuzz_${_t} PRIVATE VELMORIA_FUZZ_ENGINE=1 VELMORIA_FUZZ_APP=0 VELMORIA_FUZZ_SCREENS=0)
      target_sources(fuzz_${_t} PRIVATE $<TARGET_OBJECTS:velmoria_fuzz_stb>)
      target_link_libraries(fuzz_${_t} PRIVATE velmoria_fuzz_engine)
    endif()
    target_link_options(fuzz_${_t} PRIVATE -fsanitize=fuzzer)
    # No generated pack (its generator links every game): fuzz_main.cpp holds its checksum.
    set_target_properties(fuzz_${_t} PROPERTIES VELMORIA_NO_ASSETS_CHECKSUM ON)
  endforeach()
endfunction()
