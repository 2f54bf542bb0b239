# The configure-time check for Qt's private GUI headers (cmake/QtGuiPrivate.cmake), run in small
# projects against a stand-in Qt package: one that makes Qt6::GuiPrivate with Gui as Qt 6.4 does,
# or only when the GuiPrivate component is asked for, as Qt 6.10 does; its include folder
# present or missing, as without qt6-base-private-dev. A project that configures must link
# through the target, and one that fails must name the package.
# Usage: cmake -DMODULE=cmake/QtGuiPrivate.cmake -DWORK=folder -P QtGuiPrivateCheck.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/qt/Qt6" "${WORK}/headers")

file(WRITE "${WORK}/qt/Qt6/Qt6Config.cmake" [=[
set(Qt6_VERSION ${STANDIN_VERSION})
set(Qt6_FOUND TRUE)
foreach(component IN LISTS Qt6_FIND_COMPONENTS)
  set(Qt6_${component}_FOUND TRUE)
  if(component STREQUAL "GuiPrivate" OR (component STREQUAL "Gui" AND STANDIN_VERSION VERSION_LESS 6.9))
    if(STANDIN_PRIVATE STREQUAL "none" AND component STREQUAL "GuiPrivate")
      set(Qt6_${component}_FOUND FALSE)
      set(Qt6_FOUND FALSE)
    elseif(NOT STANDIN_PRIVATE STREQUAL "none" AND NOT TARGET Qt6::GuiPrivate)
      add_library(Qt6::GuiPrivate INTERFACE IMPORTED)
      set_target_properties(Qt6::GuiPrivate PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${STANDIN_HEADERS}")
    endif()
  endif()
endforeach()
]=])

file(WRITE "${WORK}/project/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.25)
project(QtGuiPrivateCheck NONE)
include(\"${MODULE}\")
find_package(Qt6 REQUIRED COMPONENTS Gui)
vistrel_require_qt_gui_private()
add_library(uses_private INTERFACE)
target_link_libraries(uses_private INTERFACE Qt6::GuiPrivate)
")

# version | the private part: present, missing (its folder is not there) or none (no component)
# | whether configuring succeeds
set(cases
  "6.4.2|present|ok"
  "6.4.2|missing|fails"
  "6.4.2|none|fails"
  "6.10.0|present|ok"
  "6.10.0|missing|fails"
  "6.10.0|none|fails")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 version)
  list(GET fields 1 private)
  list(GET fields 2 expected)
  set(headers "${WORK}/headers")
  if(private STREQUAL "missing")
    set(headers "${WORK}/headers-not-installed")
  endif()
  set(build "${WORK}/build-${version}-${private}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/project" -B "${build}" -DQt6_DIR=${WORK}/qt/Qt6
                          -DSTANDIN_VERSION=${version} -DSTANDIN_PRIVATE=${private} -DSTANDIN_HEADERS=${headers}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(expected STREQUAL "ok" AND result)
    string(APPEND failures "\n${case}: did not configure: ${output}")
  elseif(expected STREQUAL "fails")
    if(NOT result)
      string(APPEND failures "\n${case}: configured")
    elseif(NOT output MATCHES "Install the package qt6-base-private-dev")
      string(APPEND failures "\n${case}: failed without naming the package: ${output}")
    elseif(private STREQUAL "missing" AND NOT output MATCHES "there is no ${WORK}/headers-not-installed")
      string(APPEND failures "\n${case}: failed without naming the missing folder: ${output}")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${WORK}")
