# GoogleTest, built for Windows from its sources, and the one way to declare a test program.
set(VXR_GOOGLETEST_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")

enable_language(C)
set(INSTALL_GTEST OFF)
add_subdirectory("${VXR_GOOGLETEST_DIR}" googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# With WINEDEBUG=warn+heap, Wine checks each pointer that is freed or reallocated and reports a bad
# one, or a damaged block, with the heap and the block. A test that makes it do so fails.
set(VXR_HEAP_FAULT ":heap:.*, block [0-9A-F]+: ")

# vxr_add_test(<name> LABEL <label> SOURCES <file>... LIBRARIES <target>... [LOADS <DLL target>...])
#
# Each test runs in a process of its own, so a crash or a hang fails that test alone.
function(vxr_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" LABEL "SOURCES;LIBRARIES;LOADS")
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} test_main)
  if(arg_LOADS)
    add_dependencies(${name} ${arg_LOADS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES LABELS ${arg_LABEL} TIMEOUT 120 FAIL_REGULAR_EXPRESSION "${VXR_HEAP_FAULT}")
endfunction()
