# Parsing the standard library's headers is most of the time of a library's compile (they are
# nine tenths of what a kernel source reads). The project's libraries parse them once, into one
# precompiled header that every library built with the same flags reads. A library whose flags
# differ falls back to reading the headers themselves, so the set changes only build time.
set(VISTREL_STANDARD_HEADERS <algorithm> <cmath> <cstring> <functional> <map> <memory> <set>
    <stdexcept> <string> <string_view> <unordered_map> <vector>)

# vistrel_share_standard_headers(target...): the first target that exists makes the precompiled
# header, the others reuse it.
function(vistrel_share_standard_headers)
  set(owner "")
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      continue()
    endif()
    if(owner STREQUAL "")
      set(owner ${target})
      target_precompile_headers(${target} PRIVATE ${VISTREL_STANDARD_HEADERS})
    else()
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
  endforeach()
endfunction()
