# Man pages install compressed, as Debian and most systems keep them:
# gzip -9n makes the same bytes on every build (no name, no time stamp).
find_program(JESTWELL_GZIP gzip)

function(jestwell_install_man_page page section)
    get_filename_component(name ${page} NAME)
    if(NOT JESTWELL_GZIP)
        install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
        return()
    endif()
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${JESTWELL_GZIP} -9n -c ${page} > ${compressed}
        DEPENDS ${page} VERBATIM)
    add_custom_target(man_${name} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
