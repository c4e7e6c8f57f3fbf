# add_help_file(TARGET SOURCE file.txt OUTPUT name.hlp [DESTINATION dir])
# Compiles a help source with helpc at build time into DESTINATION/OUTPUT
# (default: the calling folder's build directory). TARGET is built by "all"
# and may be named in add_dependencies of the programs that read the file.
function(add_help_file target)
  cmake_parse_arguments(ARG "" "SOURCE;OUTPUT;DESTINATION" "" ${ARGN})
  if(NOT ARG_SOURCE OR NOT ARG_OUTPUT)
    message(FATAL_ERROR "add_help_file(${target}) needs SOURCE and OUTPUT")
  endif()
  if(NOT ARG_DESTINATION)
    set(ARG_DESTINATION ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  get_filename_component(source ${ARG_SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(output ${ARG_DESTINATION}/${ARG_OUTPUT})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_DESTINATION}
    COMMAND $<TARGET_FILE:helpc> ${source} ${output}
    DEPENDS helpc ${source}
    COMMENT "Compiling help file ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
