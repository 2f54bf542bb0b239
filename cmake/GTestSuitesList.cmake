# Build-time half of vistrel_add_gtest_suites: lists the program's suites and writes one
# add_test per suite into SUITES_FILE. Run as cmake -P with TEST_PROGRAM, TEST_EXECUTABLE,
# TEST_WORKING_DIR and SUITES_FILE defined, and TEST_LAUNCHER (a program that runs the test
# program, or empty). Tests are named program.suite, since both string builds of the COM tests
# run the same suites.
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# Suite lines start in the first column and end in '.', optionally followed by a comment on
# the type parameter; case lines are indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(command "[==[${TEST_EXECUTABLE}]==]")
if(TEST_LAUNCHER)
  set(command "[==[${TEST_LAUNCHER}]==] ${command}")
endif()
set(content "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${TEST_PROGRAM}.${suite}")
    string(APPEND content
      "add_test([==[${name}]==] ${command} [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==])\n")
  endif()
endforeach()
file(WRITE "${SUITES_FILE}" "${content}")
