# Build kinds. A development build (every kind but Release) may fall back to the assets of this
# source tree, so that the game runs straight from its build folder. A release build knows
# nothing of the machine it was built on: no source path is embedded, the file names in its
# debugging data are relative, and two builds of one source in two folders give the same bytes.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(default_development OFF)
else()
  set(default_development ON)
endif()
option(BIX_DEVELOPMENT_BUILD "Let the game fall back to the assets of this source tree"
       ${default_development})
# What the runtime's build reads: whether the source tree's assets are its last fallback.
set(RUNTIME_SOURCE_ASSETS_FALLBACK ${BIX_DEVELOPMENT_BUILD})
if(NOT BIX_DEVELOPMENT_BUILD)
  # The source folder is mapped first so that the build folder, often inside it, wins.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()

# Debian's hardening flags (fortify, stack protector, relocations read-only and bound at start)
# for every optimised build; the optimisation and debugging levels stay the build type's.
option(BIX_HARDENING "Compile optimised builds with the flags of dpkg-buildflags" ON)
find_program(BIX_DPKG_BUILDFLAGS dpkg-buildflags)
if(BIX_HARDENING AND BIX_DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${BIX_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()
