# The sanitizer build: every target of the project, tests and fuzz targets alike, is compiled
# with the address and undefined-behaviour sanitizers, so that a fault deep inside the kernel
# stops the program where it happens. Undefined behaviour is fatal, not just reported.
set(VISTREL_SANITIZERS address,undefined)
add_compile_options(-fsanitize=${VISTREL_SANITIZERS} -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=${VISTREL_SANITIZERS})
# clang links the sanitizers' runtime into each program; a shared library takes the runtime's
# symbols from the program that loads it, so it cannot name them all when it is linked.
set(VISTREL_NO_UNDEFINED "")
