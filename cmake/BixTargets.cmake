# bix_library(NAME DEPS...): a library of every .cpp in the calling folder (and its
# subfolders), with headers beside the sources and includes rooted at src/. It is an object
# library: component types and systems register themselves from static objects in their own
# files, and a static archive would let the linker drop files that nothing else names.
function(bix_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  bix_warnings(${name})
endfunction()

function(bix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(BIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Links the objects of every named library that exists into a program.
function(bix_link_whole target)
  foreach(lib ${ARGN})
    if(TARGET ${lib})
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

set(BIX_ALL_LIBS bix_platform bix_tools bix_catalogue bix_save bix_sound bix_ui bix_startup
    bix_session bix_online)

# bix_test(NAME SOURCES... [LIBS libs...] [LOCK name]): one GoogleTest executable registered
# with CTest; tests of programs that share a LOCK never run at the same time.
function(bix_test name)
  cmake_parse_arguments(T "" "LOCK" "LIBS" ${ARGN})
  set(lock "")
  if(T_LOCK)
    set(lock RESOURCE_LOCK ${T_LOCK})
  endif()
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE bix_test_support GTest::gtest_main GTest::gmock)
  bix_link_whole(${name} ${T_LIBS})
  bix_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;ALSOFT_DRIVERS=null;ALSOFT_LOGLEVEL=1;BIX_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets"
               ${lock})
endfunction()
