# The libFuzzer build: every target of the project is compiled with the fuzzer's coverage
# hooks and the address and undefined-behaviour sanitizers, so that a fault deep inside the
# kernel stops the run where it happens. Only the fuzz targets link the fuzzer's own main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VISTREL_BUILD_FUZZERS needs clang (libFuzzer); configure with the 'fuzz' preset")
endif()
set(VISTREL_SANITIZERS address,undefined)
add_compile_options(-fsanitize=fuzzer-no-link,${VISTREL_SANITIZERS} -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=${VISTREL_SANITIZERS})
