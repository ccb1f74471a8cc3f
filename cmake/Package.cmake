# `make package`: the game as a Debian package, made by CPack from the install rules below.
#
#   usr/games/                       hatchling, hatchling-mapgen
#   usr/share/games/hatchling/maps/  the 80 stage map texts (found from the executable, see
#                                    content/game/StageMaps.hpp)
#   usr/share/applications/          the desktop entry
#   usr/share/icons/hicolor/*/apps/  the egg, painted by hatchling-icon at build time
#   usr/share/metainfo/              the AppStream metadata
#   usr/share/man/man6/              manual pages made from each program's own --help
#   usr/share/doc/hatchling/         copyright and changelog
set(HATCHLING_VERSION 1.0.0)
set(HATCHLING_APP_ID org.example.hatchling)
set(pkg ${PROJECT_SOURCE_DIR}/packaging)
set(out ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${out})

install(TARGETS hatchling hatchling-mapgen RUNTIME DESTINATION games)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/maps DESTINATION share/games/hatchling
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${pkg}/${HATCHLING_APP_ID}.desktop DESTINATION share/applications)
configure_file(${pkg}/${HATCHLING_APP_ID}.metainfo.xml ${out}/${HATCHLING_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${out}/${HATCHLING_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${pkg}/copyright DESTINATION share/doc/hatchling)

# Compressed as Debian wants them: gzip -9 without a name or time inside.
set(generated)
add_custom_command(OUTPUT ${out}/changelog.gz
    COMMAND gzip -9nc ${pkg}/changelog > ${out}/changelog.gz
    DEPENDS ${pkg}/changelog VERBATIM)
list(APPEND generated ${out}/changelog.gz)
install(FILES ${out}/changelog.gz DESTINATION share/doc/hatchling)

foreach(side 16 24 32 48 64 128 256 512)
    set(icon ${out}/icons/${side}x${side}/${HATCHLING_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icons/${side}x${side}
        COMMAND hatchling-icon ${side} ${icon}
        DEPENDS hatchling-icon VERBATIM)
    list(APPEND generated ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${side}x${side}/apps)
endforeach()

find_program(HELP2MAN help2man)
if(HELP2MAN)
    foreach(prog hatchling hatchling-mapgen)
        if(prog STREQUAL "hatchling")
            set(what "hatch a creature, shape it, and grow it through 80 stages")
        else()
            set(what "write the stage map texts of the game Hatchling")
        endif()
        add_custom_command(OUTPUT ${out}/${prog}.6.gz
            COMMAND ${HELP2MAN} --no-info --section=6 --name=${what}
                    --version-string=${HATCHLING_VERSION} --output=${out}/${prog}.6
                    $<TARGET_FILE:${prog}>
            COMMAND gzip -9nf ${out}/${prog}.6
            DEPENDS ${prog} VERBATIM)
        list(APPEND generated ${out}/${prog}.6.gz)
        install(FILES ${out}/${prog}.6.gz DESTINATION share/man/man6)
    endforeach()
else()
    message(STATUS "help2man not found: the package will have no manual pages")
endif()
# Made with every build, so `cmake --install` finds them, except in the sanitizer build, which
# only tests (`make package` asks for them by name).
if(HATCHLING_SANITIZE)
    add_custom_target(package-files DEPENDS ${generated})
else()
    add_custom_target(package-files ALL DEPENDS ${generated})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hatchling)
set(CPACK_PACKAGE_VERSION ${HATCHLING_VERSION})
set(CPACK_PACKAGE_VENDOR "The Hatchling team")
set(CPACK_PACKAGE_CONTACT "The Hatchling team <hatchling@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "creature game: hatch it, shape it, grow it in 80 stages")
set(CPACK_PACKAGE_DESCRIPTION
    "Hatch a creature from a speckled egg, shape its body and choose its parts,\n"
    "then take it into the wild: eat what is smaller, run from what is bigger,\n"
    "and grow through 80 stages in five lands. Keyboard, mouse and game pad.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://hatchling.example.org)
# The linked libraries come from dpkg-shlibdeps. Only what the game opens at run time rather
# than links is named: the font it draws with and the GL the window's context needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1 | libgles2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
