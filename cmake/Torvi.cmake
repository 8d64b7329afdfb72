# Build helpers shared by every folder.

# Warnings for our own code only; third-party headers come in as SYSTEM.
set(TORVI_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
set(TORVI_C_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wformat=2)
if(TORVI_WERROR)
  list(APPEND TORVI_WARNINGS -Werror)
  list(APPEND TORVI_C_WARNINGS -Werror)
endif()

# TORVI_SANITIZER_FLAGS: what a program built outside the tree against a sanitizer
# build of the library needs too (the sanitizer's runtime must come first in a process).
set(TORVI_SANITIZER_FLAGS)
if(TORVI_SANITIZE)
  set(TORVI_SANITIZER_FLAGS -fsanitize=address,undefined)
  add_compile_options(${TORVI_SANITIZER_FLAGS} -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(${TORVI_SANITIZER_FLAGS})
endif()
if(TORVI_TSAN)
  set(TORVI_SANITIZER_FLAGS -fsanitize=thread)
  add_compile_options(${TORVI_SANITIZER_FLAGS} -fno-omit-frame-pointer)
  add_link_options(${TORVI_SANITIZER_FLAGS})
endif()
if(TORVI_FUZZ)
  # Instrument every library for coverage; the fuzz targets add the libFuzzer driver.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(torvi_warnings target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:${TORVI_WARNINGS}>
    $<$<COMPILE_LANGUAGE:C>:${TORVI_C_WARNINGS}>)
endfunction()

# torvi_subsystem(<name> [DEPS <targets>...])
#
# Makes the static library torvi_<name> from every .cpp under the calling folder.
# Its headers are reached as "<name>/..." only by targets that depend on it: the
# include root is a private folder in the build tree holding one link to this source
# folder, so an include of a layer that is not a declared dependency fails to compile.
function(torvi_subsystem name)
  cmake_parse_arguments(ARG "" "INCLUDE_AS" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_INCLUDE_AS)
    set(ARG_INCLUDE_AS ${name})
  endif()
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  get_filename_component(link_dir ${root}/${ARG_INCLUDE_AS} DIRECTORY)
  file(MAKE_DIRECTORY ${link_dir})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${ARG_INCLUDE_AS} SYMBOLIC)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(sources)
    add_library(torvi_${name} STATIC ${sources})
    target_include_directories(torvi_${name} PUBLIC ${root})
    target_link_libraries(torvi_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    # The library's own code exports what TORVI_API marks (include/torvi/core.h).
    target_compile_definitions(torvi_${name} PRIVATE TORVI_BUILDING)
    torvi_warnings(torvi_${name})
    set_property(GLOBAL APPEND PROPERTY TORVI_SUBSYSTEMS torvi_${name})
  else()
    add_library(torvi_${name} INTERFACE)
    target_include_directories(torvi_${name} INTERFACE ${root})
    target_link_libraries(torvi_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# torvi_gtest(<name> [LIBS <targets>...])
#
# One GoogleTest executable from every .cpp under the calling folder; each test case
# becomes its own CTest test so `ctest -j` spreads them over the cores.
function(torvi_gtest name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Fixtures several test programs share (tests/support).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    TORVI_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TORVI_BINARY_DIR="${PROJECT_BINARY_DIR}")
  torvi_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
