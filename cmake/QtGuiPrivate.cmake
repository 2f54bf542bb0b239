# Qt's private GUI headers (QPlatformWindow and its kin) are a package of their own on Debian and
# Ubuntu, qt6-base-private-dev. Without it Qt6::GuiPrivate still exists but names include folders
# that are missing, and CMake's complaint about them names no package; this check names it.
# From Qt 6.9 the private part is a component of its own, which Qt 6.10 no longer loads with Gui.
function(vistrel_require_qt_gui_private)
  if(Qt6_VERSION VERSION_GREATER_EQUAL 6.9)
    find_package(Qt6 QUIET COMPONENTS GuiPrivate)
  endif()
  set(missing "")
  if(NOT TARGET Qt6::GuiPrivate)
    set(missing "Qt6::GuiPrivate was not found")
  else()
    get_target_property(folders Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
    foreach(folder IN LISTS folders)
      # A generator expression is resolved only when the build is generated.
      if(folder AND NOT folder MATCHES "\\$<" AND NOT EXISTS "${folder}")
        set(missing "there is no ${folder}")
        break()
      endif()
    endforeach()
  endif()
  if(missing)
    message(FATAL_ERROR "Qt's private GUI headers are missing (${missing}). Install the package "
                        "qt6-base-private-dev (Debian, Ubuntu: tools/install-deps.sh installs it), "
                        "or the private headers of your Qt ${Qt6_VERSION}.")
  endif()
endfunction()
