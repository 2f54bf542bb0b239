# vistrel_batch_sources(target): compiles the target a batch of files at a time. Most of the cost
# of a file here is the headers it shares with its neighbours (the kernel's, GoogleTest's and
# the templates both instantiate), which a batch parses and instantiates once.
#
# The files of a batch are one translation unit, so they share one anonymous namespace: two
# files of a target must not give different things the same file-local name. Most such clashes
# fail to compile, but not all: a later file of the batch that reaches a name through a
# using-directive (a test support namespace, say) finds an earlier file's file-local name of
# that spelling first, without a word. Name file-local things after their use in their file,
# and run a new test file's program both ways once. Configure with
# VISTREL_UNITY_BATCH_SIZE=0 (the whole target as one batch) to see at once every clash that
# fails to compile, and with VISTREL_UNITY_BUILD=OFF to compile and step through one file at a
# time.
option(VISTREL_UNITY_BUILD "Compile libraries and test programs a batch of files at a time" ON)
set(VISTREL_UNITY_BATCH_SIZE 8 CACHE STRING "Files per batch; 0 puts a whole target in one")

function(vistrel_batch_sources target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${VISTREL_UNITY_BUILD}
                                             UNITY_BUILD_MODE BATCH
                                             UNITY_BUILD_BATCH_SIZE ${VISTREL_UNITY_BATCH_SIZE})
  # GCC warns when a class with linkage (a GoogleTest case) derives from a file-local one (its
  # fixture) outside the main file, and in a batch every file is an included one. The rule is
  # meant for headers; the batch files are no such thing.
  if(VISTREL_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
