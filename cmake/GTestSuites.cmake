# Registers a GoogleTest program with CTest as one test per test suite rather than one per test
# case. Each case in a process of its own paid the program's start-up (whole-archive kernels,
# static registries, sanitizer runtime) more than a thousand times over; a suite per process
# keeps CTest's parallelism and its report of which suite failed at a fraction of that cost.
#
#   vistrel_add_gtest_suites(my_tests)
#
# The suites are listed after each build, as gtest_discover_tests does for single cases, so a
# new suite needs no CMake change. In the sanitizer build each suite runs through a launcher that
# reruns once a run whose cases all passed but whose leak checker died by itself at exit.
set(VISTREL_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesList.cmake)
if(VISTREL_SANITIZE)
  set(VISTREL_GTEST_LAUNCHER ${PROJECT_SOURCE_DIR}/tests/rerun-on-leak-checker-fault.sh)
else()
  set(VISTREL_GTEST_LAUNCHER "")
endif()

function(vistrel_add_gtest_suites target)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${suites_file}
    COMMAND ${CMAKE_COMMAND}
      -D TEST_PROGRAM=${target}
      -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
      -D TEST_LAUNCHER=${VISTREL_GTEST_LAUNCHER}
      -D TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
      -D SUITES_FILE=${suites_file}
      -P ${VISTREL_GTEST_SUITES_SCRIPT}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${suites_file}\")\n"
    "  include(\"${suites_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
