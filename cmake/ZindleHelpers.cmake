# Shared build helpers for the parts of the tree.

include(ZindleRelease)

# zindle_program(target): a shipped program. On Windows it is stripped, gets
# the version resource and manifest its .rc includes, and is registered for
# the import-table check in tests/ (the toolchain file links every program
# statically).
function(zindle_program target)
  if(WIN32)
    zindle_release_program(${target})
    set_property(GLOBAL APPEND PROPERTY ZINDLE_WINDOWS_PROGRAMS ${target})
  endif()
endfunction()

# zindle_gtest(name SOURCES ... LIBS ...): one GoogleTest executable, one ctest
# entry (under Wine every process start costs about a second, so cases are not
# registered one by one).
function(zindle_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZINDLE_TEST_BIN_DIR})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
