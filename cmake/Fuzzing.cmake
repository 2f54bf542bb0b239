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
# What the coverage leaves out (see the list). The compiler cache does not read the list, so its
# digest goes into every command line: a changed list compiles anew rather than reusing objects
# built with the old one.
set(VISTREL_COVERAGE_IGNORELIST ${PROJECT_SOURCE_DIR}/fuzz/CoverageIgnorelist.txt)
file(SHA256 ${VISTREL_COVERAGE_IGNORELIST} VISTREL_COVERAGE_IGNORELIST_DIGEST)
string(SUBSTRING ${VISTREL_COVERAGE_IGNORELIST_DIGEST} 0 16 VISTREL_COVERAGE_IGNORELIST_DIGEST)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VISTREL_COVERAGE_IGNORELIST})
add_compile_options(-fsanitize-coverage-ignorelist=${VISTREL_COVERAGE_IGNORELIST}
                    -DVISTREL_COVERAGE_IGNORELIST=${VISTREL_COVERAGE_IGNORELIST_DIGEST})
