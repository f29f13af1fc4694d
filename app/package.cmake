# What `cmake --install` puts in place on Linux, and the .deb CPack makes of it.
# Included by app/CMakeLists.txt; the Windows packages are made by scripts/build-windows.
set(VELMORA_ID kz.velmora.velmora)
install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(WIN32)
    return()
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/${VELMORA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${VELMORA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/velmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VELMORA_ID}.svg)

# Debian wants the manual page and the changelog compressed, reproducibly (no time stamp).
set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed)
foreach(file velmora.1 velmora-fill.1 debian/changelog)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${compressed}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed}
        COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/${file} > ${compressed}/${name}.gz
        DEPENDS ${PROJECT_SOURCE_DIR}/data/${file})
    list(APPEND compressed_files ${compressed}/${name}.gz)
endforeach()
add_custom_target(velmora_compressed_docs ALL DEPENDS ${compressed_files})
install(FILES ${compressed}/velmora.1.gz ${compressed}/velmora-fill.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${compressed}/changelog.gz ${PROJECT_SOURCE_DIR}/data/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "Velmora developers <dev@velmora.kz>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "labour and personnel document templates for Kazakhstan")
set(CPACK_PACKAGE_DESCRIPTION "Velmora shows 53 Russian-language templates of labour and
personnel documents for the Republic of Kazakhstan, formatted: acts, employment
contracts, orders, statements, instructions, schedules and regulations. Send to
Word opens a template in the default word processor to fill in, save and print.")
set(CPACK_GENERATOR DEB)
# Stripped as Debian's own packages are, whatever the build type.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_package.cmake)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmora.kz/")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Send to Word goes through xdg-open where no desktop portal answers.
# qt6-translations-l10n: Qt's own dialogs and context menus in Russian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
