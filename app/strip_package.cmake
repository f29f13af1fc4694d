# Run by CPack on its staging folder before packing: strips the program of its symbols,
# debug information and the .comment and .note sections, as Debian's own tools do.
find_program(STRIP_TOOL strip REQUIRED)
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND ${STRIP_TOOL} --remove-section=.comment --remove-section=.note ${program}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
