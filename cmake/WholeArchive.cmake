# Runtime classes register themselves from static initialisers in the file that implements
# them. A static library member that nothing references by symbol would be dropped by the
# linker, and its classes could then not be created by name while a file is read. Every link to
# one of the project's static libraries, between the libraries themselves and from programs and
# shared libraries, therefore goes through this function, so that the libraries are linked whole
# (CMake requires one feature per library across a link):
#
#   vistrel_link_whole_archive(my_program PRIVATE sections elements primitives platform_afx)
#
# Usage requirements (include folders, further libraries) propagate as with
# target_link_libraries.
function(vistrel_link_whole_archive target scope)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# A program that hands its windows to the control modules it loads: it exports the window
# layer's process slots, which the modules then use instead of their own (platform/win,
# ProcessShared.h).
function(vistrel_window_host target)
  target_link_options(${target} PRIVATE "LINKER:--export-dynamic-symbol=VistrelProcessSlot")
endfunction()
