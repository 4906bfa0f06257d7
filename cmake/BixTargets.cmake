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

# folder_library(DEPS...): bix_library for the calling folder of src/, named bix_<folder>;
# the name is left in folder_target for the rest of the folder's build file.
function(folder_library)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  bix_library(bix_${folder} ${ARGN})
  set(folder_target bix_${folder} PARENT_SCOPE)
endfunction()

function(bix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(BIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# bix_link(TARGET LIBS...): links into a program the objects of the named libraries and of
# every library they depend on. Object libraries hand their objects only to the targets that
# name them directly, so the closure of the bix_library dependencies is walked here.
function(bix_link target)
  set(pending ${ARGN})
  set(closure "")
  while(pending)
    list(POP_FRONT pending lib)
    if(lib MATCHES "^bix_" AND NOT TARGET ${lib})
      message(FATAL_ERROR "${target} links ${lib}, which is not a library")
    endif()
    if(lib IN_LIST closure OR NOT TARGET ${lib})
      continue()
    endif()
    get_target_property(type ${lib} TYPE)
    if(NOT type STREQUAL "OBJECT_LIBRARY")
      continue()
    endif()
    list(APPEND closure ${lib})
    get_target_property(deps ${lib} LINK_LIBRARIES)
    if(deps)
      list(APPEND pending ${deps})
    endif()
  endwhile()
  target_link_libraries(${target} PRIVATE ${closure})
endfunction()

# The whole game: what the program links, and the tests and benchmarks that run it whole.
set(BIX_GAME_LIBS bix_startup bix_session bix_keepsakes bix_online)

# bix_test(NAME SOURCES... [ALONE] [LIBS libs...] [LOCK name] [LABEL label]): one GoogleTest
# executable registered with CTest; tests of programs that share a LOCK never run at the same
# time, and a LABEL lets a test preset leave them out. ALONE leaves out the runtime harness of
# tests/support, for code that needs no runtime (an unoptimised build would otherwise pull the
# harness in for a library template it happens to define, and the runtime with it).
function(bix_test name)
  cmake_parse_arguments(T "ALONE" "LOCK;LABEL" "LIBS" ${ARGN})
  set(lock "")
  if(T_LOCK)
    set(lock RESOURCE_LOCK ${T_LOCK})
  endif()
  if(T_LABEL)
    list(APPEND lock LABELS ${T_LABEL})
  endif()
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  if(T_ALONE)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE bix_test_support GTest::gtest_main GTest::gmock)
  endif()
  bix_link(${name} ${T_LIBS})
  bix_warnings(${name})
  # One variable only: the discovery script splits a list value into further property names,
  # which would swallow the lock and the label after it. The harness sets the audio driver.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" ${lock})
endfunction()
