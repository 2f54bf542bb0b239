# vistrel_layered_library(name LAYERS folder...): a static library whose sources lie in one
# folder per layer below the current source folder. Every layer folder is a public include
# folder, so that code includes a header by its name alone wherever it lives.
option(VISTREL_UNITY_BUILD "Compile the kernel's libraries a batch of files at a time" ON)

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
  # Compiled a few files at a time: the kernel's files share most of their headers, which are
  # then parsed once per batch. The files of a batch share one anonymous namespace, so two
  # files of a library must not give different things the same file-local name.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${VISTREL_UNITY_BUILD} UNITY_BUILD_MODE BATCH
                                           UNITY_BUILD_BATCH_SIZE 8)
  target_include_directories(${name} PUBLIC ${includes})
  vistrel_warnings(${name})
endfunction()
