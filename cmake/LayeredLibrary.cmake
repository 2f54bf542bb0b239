# vistrel_layered_library(name LAYERS folder...): a static library whose sources lie in one
# folder per layer below the current source folder. Every layer folder is a public include
# folder, so that code includes a header by its name alone wherever it lives.
function(vistrel_layered_library name)
  cmake_parse_arguments(ARG "" "" "LAYERS" ${ARGN})
  set(sources)
  set(includes)
  foreach(layer IN LISTS ARG_LAYERS)
    file(GLOB layer_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
    list(APPEND sources ${layer_sources})
    list(APPEND includes ${CMAKE_CURRENT_SOURCE_DIR}/${layer})
  endforeach()
  add_library(${name} STATIC ${sources})
  vistrel_batch_sources(${name})
  target_include_directories(${name} PUBLIC ${includes})
  vistrel_warnings(${name})
endfunction()
