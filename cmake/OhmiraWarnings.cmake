# Strict warnings for our own targets only; Qt's headers stay quiet as system
# headers. Warnings fail the build in CI and in Debug builds; elsewhere that is
# a choice, so that a newer compiler with new warnings cannot break a user's
# build.
if(DEFINED ENV{CI} OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(ohmira_werror_default ON)
else()
  set(ohmira_werror_default OFF)
endif()
option(OHMIRA_WERROR "Treat compiler warnings as errors" ${ohmira_werror_default})

set(OHMIRA_WARNING_FLAGS
  -Wall -Wextra -Wpedantic
  -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
  -Wconversion -Wdouble-promotion
  -Wcast-qual -Wformat=2 -Wimplicit-fallthrough -Wextra-semi
  -Wmissing-declarations)
# Colour, band and unit indices are ints that index std::arrays throughout;
# clang's -Wconversion would ask for a cast at each, GCC's does not.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND OHMIRA_WARNING_FLAGS -Wno-sign-conversion)
endif()

function(ohmira_warnings target)
  target_compile_options(${target} PRIVATE ${OHMIRA_WARNING_FLAGS})
  if(OHMIRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
