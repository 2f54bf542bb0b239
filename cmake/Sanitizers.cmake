# The sanitizer build: every target of the project, tests and fuzz targets alike, is compiled
# with the address and undefined-behaviour sanitizers, so that a fault deep inside the kernel
# stops the program where it happens. Undefined behaviour is fatal, not just reported.
set(VISTREL_SANITIZERS address,undefined)
add_compile_options(-fsanitize=${VISTREL_SANITIZERS} -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=${VISTREL_SANITIZERS})
