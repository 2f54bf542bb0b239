# Installs the build into a fresh prefix and checks what the desktop needs to open ".glm" files
# with the viewer: the program, a MIME type whose glob is "*.glm", a desktop entry that runs
# the installed program on a file of that type and shows the installed icon, and the desktop's
# cache of which entry opens which type, through which GIO and file managers find the viewer;
# and what a host of the control needs: the two modules, the command that registers them, the
# host library, the headers with the interfaces and dispatch identifiers, and the CMake package.
# With -DINSTALLED=ON it checks a prefix that cmake --install has already filled, and keeps it.
if(NOT INSTALLED)
  # The install replaces the build's list of installed files, with which the user removes an
  # install of their own again: that list is put back.
  set(manifest "${BUILD_DIR}/install_manifest.txt")
  if(EXISTS "${manifest}")
    file(READ "${manifest}" users_manifest)
  endif()
  file(REMOVE_RECURSE "${PREFIX}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE failed
                  OUTPUT_QUIET)
  if(DEFINED users_manifest)
    file(WRITE "${manifest}" "${users_manifest}")
  else()
    file(REMOVE "${manifest}")
  endif()
  if(failed)
    message(FATAL_ERROR "cmake --install failed")
  endif()
endif()

set(program "${PREFIX}/bin/Vistrel")
set(mime "${PREFIX}/share/mime/packages/vistrel-model.xml")
set(entry "${PREFIX}/share/applications/vistrel.desktop")
set(icon "${PREFIX}/share/icons/hicolor/scalable/apps/vistrel.svg")
foreach(path IN ITEMS "${program}" "${mime}" "${entry}" "${icon}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

foreach(path IN ITEMS ${LIBDIR}/vistrel/libBrenvixNet.so ${LIBDIR}/vistrel/libBrenvix.so bin/vistrel-register
                      ${LIBDIR}/libvistrel_host.so include/vistrel/ControlIds.h include/vistrel/ControlInterfaces.h
                      include/vistrel/ComCreate.h include/vistrel/IModel.h include/vistrel/ISection.h
                      include/vistrel/ComString.h ${LIBDIR}/cmake/Vistrel/VistrelConfig.cmake
                      ${LIBDIR}/cmake/Vistrel/VistrelConfigVersion.cmake)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${PREFIX}/${path}")
  endif()
endforeach()

file(READ "${mime}" mime_text)
string(REGEX MATCH "<mime-type type=\"([^\"]+)\">" found "${mime_text}")
set(type "${CMAKE_MATCH_1}")
if(NOT type)
  message(FATAL_ERROR "the MIME file names no type")
endif()
string(FIND "${mime_text}" "<glob pattern=\"*.glm\"/>" glob_at)
if(glob_at EQUAL -1)
  message(FATAL_ERROR "the MIME type has no *.glm glob")
endif()

file(STRINGS "${entry}" lines)
set(exec "")
set(types "")
set(icon_name "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Exec=(.*)$")
    set(exec "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Icon=(.*)$")
    set(icon_name "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^MimeType=(.*)$")
    set(types "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT exec STREQUAL "\"${program}\" %f")
  message(FATAL_ERROR "the entry runs '${exec}', not the installed program on a file")
endif()
if(NOT icon_name STREQUAL "vistrel")
  message(FATAL_ERROR "the entry shows the icon '${icon_name}', not the installed vistrel.svg")
endif()
string(FIND "${types};" "${type};" type_at)
if(type_at EQUAL -1)
  message(FATAL_ERROR "the entry does not open ${type}")
endif()

# update-desktop-database (desktop-file-utils) writes the cache at install; without it GIO answers
# "No default applications" for the type.
set(cache "${PREFIX}/share/applications/mimeinfo.cache")
if(NOT EXISTS "${cache}")
  message(FATAL_ERROR "not installed: ${cache} (is update-desktop-database, from desktop-file-utils, installed?)")
endif()
file(STRINGS "${cache}" cache_lines)
list(FIND cache_lines "${type}=vistrel.desktop;" cache_at)
if(cache_at EQUAL -1)
  message(FATAL_ERROR "${cache} does not name vistrel.desktop for ${type}")
endif()
# What a file manager asks: the default application for the type, with the prefix on
# XDG_DATA_DIRS and nothing of the user's.
find_program(gio gio)
if(gio)
  set(user "${PREFIX}.user")
  file(REMOVE_RECURSE "${user}")
  file(MAKE_DIRECTORY "${user}/data" "${user}/config")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_DIRS=${PREFIX}/share" "XDG_DATA_HOME=${user}/data"
                          "XDG_CONFIG_HOME=${user}/config" "XDG_CONFIG_DIRS=${user}/config" --unset=XDG_CURRENT_DESKTOP
                          "${gio}" mime "${type}"
                  OUTPUT_VARIABLE answer ERROR_VARIABLE answer)
  file(REMOVE_RECURSE "${user}")
  if(NOT answer MATCHES "Default application for [^\n:]*${type}[^\n:]*: vistrel\\.desktop")
    message(FATAL_ERROR "GIO does not open ${type} with the viewer: ${answer}")
  endif()
endif()

if(NOT INSTALLED)
  file(REMOVE_RECURSE "${PREFIX}")
endif()
