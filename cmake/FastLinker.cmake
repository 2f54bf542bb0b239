# The test programs link the kernel libraries whole, with debug information; the default BFD
# linker spends much of a clean build on them. mold links the same inputs to the same program in
# a fraction of the time, so the top-level build uses it where it is installed.
function(vistrel_use_fast_linker)
  find_program(VISTREL_MOLD mold)
  if(NOT VISTREL_MOLD)
    return()
  endif()
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=mold" VISTREL_HAVE_FUSE_LD_MOLD)
  if(VISTREL_HAVE_FUSE_LD_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endfunction()
