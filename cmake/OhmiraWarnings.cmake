# Strict warnings for our own targets only; Qt's headers stay quiet as system headers.
function(ohmira_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
