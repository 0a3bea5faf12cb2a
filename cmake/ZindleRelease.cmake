# What a shipped Windows program carries: the version from VERSION, a version
# resource and the manifest (cmake/resources/program.rc, which the program's
# own .rc includes), and no debug sections.

file(READ ${CMAKE_SOURCE_DIR}/VERSION ZINDLE_VERSION)
string(STRIP "${ZINDLE_VERSION}" ZINDLE_VERSION)
if(NOT ZINDLE_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
  message(FATAL_ERROR "VERSION holds \"${ZINDLE_VERSION}\", not a version number like 1.0.0 (one to four numbers)")
endif()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/VERSION)

# A Windows version has four numbers; the missing ones are 0.
string(REPLACE "." ";" numbers "${ZINDLE_VERSION}")
list(LENGTH numbers count)
while(count LESS 4)
  list(APPEND numbers 0)
  math(EXPR count "${count} + 1")
endwhile()
list(JOIN numbers "," ZINDLE_VERSION_NUMBERS)

set(ZINDLE_RESOURCE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/resources)
set(ZINDLE_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
configure_file(${ZINDLE_RESOURCE_SOURCES}/program_version.h.in ${ZINDLE_RESOURCE_DIR}/program_version.h @ONLY)

# zindle_release_program(target): call where the target is made.
function(zindle_release_program target)
  # windres finds what an .rc includes, the manifest too, along the include path.
  target_include_directories(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:RC>:${ZINDLE_RESOURCE_DIR};${ZINDLE_RESOURCE_SOURCES}>)
  # windres reports no dependencies to the build: name them.
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(source MATCHES "\\.rc$")
      set_property(SOURCE ${source} APPEND PROPERTY OBJECT_DEPENDS
        ${ZINDLE_RESOURCE_DIR}/program_version.h
        ${ZINDLE_RESOURCE_SOURCES}/program.rc
        ${ZINDLE_RESOURCE_SOURCES}/program.manifest)
    endif()
  endforeach()
  # The static runtime libraries bring debug sections; -s leaves them and the
  # symbol table out.
  target_link_options(${target} PRIVATE -s)
endfunction()
