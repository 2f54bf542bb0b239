# Warnings for the project's own targets. Never -ffast-math: view volumes rely on infinities.
function(vistrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
