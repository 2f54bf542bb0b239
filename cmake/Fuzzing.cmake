# The libFuzzer targets are built in the sanitizer build: the project's code gets the fuzzer's
# coverage hooks as well (the sanitizer runtime answers them when no fuzzer is linked, so the
# test programs run as before), and only the fuzz targets link the fuzzer's own main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VISTREL_BUILD_FUZZERS needs clang (libFuzzer); configure with the 'asan' preset")
endif()
if(NOT VISTREL_SANITIZE)
  message(FATAL_ERROR "VISTREL_BUILD_FUZZERS needs VISTREL_SANITIZE: a fuzz target finds faults through the sanitizers")
endif()
add_compile_options(-fsanitize=fuzzer-no-link)
