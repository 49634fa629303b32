# Installation (GNUInstallDirs, any prefix) and the Debian package (CPack DEB).
#
#   bin/KiVoGUI, bin/kivogui-cli
#   share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/scalable/apps/<id>.svg and <n>x<n>/apps/<id>.png, made from the SVG
#   share/man/man1/KiVoGUI.1.gz, kivogui-cli.1.gz, made from the programs' --help
#   share/bash-completion/completions/kivogui-cli
#   share/doc/kivogui/copyright, changelog.gz

include(GNUInstallDirs)

set(KIVO_PACKAGE_NAME kivogui)
set(KIVO_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence expression of the metainfo")
set(KIVO_HOMEPAGE "https://github.com/kivogui/KiVoGUI" CACHE STRING "The project's home page")
set(KIVO_SCREENSHOT_URL "https://raw.githubusercontent.com/kivogui/KiVoGUI/main/docs/screenshot-panel.png"
    CACHE STRING "Where software centres fetch the main window's screenshot (docs/screenshot-panel.png)")
set(KIVO_MAINTAINER "KiVoGUI developers <kivogui@users.noreply.github.com>")
set(KIVO_RELEASE_DATE 2026-12-12)
set(KIVO_RELEASE_DATE_RFC2822 "Sat, 12 Dec 2026 00:00:00 +0000")

set(pkg ${CMAKE_SOURCE_DIR}/packaging)
set(gen ${CMAKE_BINARY_DIR}/packaging)
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${KIVO_PACKAGE_NAME})

configure_file(${pkg}/KiVoGUI.desktop.in ${gen}/${KIVO_APP_ID}.desktop @ONLY)
configure_file(${pkg}/KiVoGUI.metainfo.xml.in ${gen}/${KIVO_APP_ID}.metainfo.xml @ONLY)
configure_file(${pkg}/changelog.in ${gen}/changelog @ONLY)

install(TARGETS kivogui-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET KiVoGUI)
  install(TARGETS KiVoGUI RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${gen}/${KIVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${gen}/${KIVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${pkg}/${KIVO_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${pkg}/kivogui-cli.bash DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
        RENAME kivogui-cli)
install(FILES ${pkg}/copyright DESTINATION ${doc_dir})

find_program(KIVO_RSVG_CONVERT rsvg-convert)
find_program(KIVO_HELP2MAN help2man)
find_program(KIVO_GZIP gzip REQUIRED)

set(generated)

# The changelog as Debian keeps it: compressed, reproducibly.
add_custom_command(OUTPUT ${gen}/changelog.gz
                   COMMAND ${KIVO_GZIP} -9nc ${gen}/changelog > ${gen}/changelog.gz
                   DEPENDS ${gen}/changelog VERBATIM)
list(APPEND generated ${gen}/changelog.gz)
install(FILES ${gen}/changelog.gz DESTINATION ${doc_dir})

# PNG icons for the sizes desktops look up first, drawn from the one SVG.
if(KIVO_RSVG_CONVERT)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${gen}/icons/${size}x${size}/${KIVO_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/icons/${size}x${size}
                       COMMAND ${KIVO_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${pkg}/${KIVO_APP_ID}.svg
                       DEPENDS ${pkg}/${KIVO_APP_ID}.svg VERBATIM)
    list(APPEND generated ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (librsvg2-bin): the PNG icons are not made")
endif()

# Manual pages from the programs' own --help and --version, so the two never disagree.
if(KIVO_HELP2MAN)
  set(man_pages kivogui-cli "command-line front end to the kivo arcade emulator's catalogue and launcher")
  if(TARGET KiVoGUI)
    list(APPEND man_pages KiVoGUI "desktop front end for the kivo arcade emulator")
  endif()
  while(man_pages)
    list(POP_FRONT man_pages program summary)
    set(man ${gen}/man/${program}.1)
    add_custom_command(OUTPUT ${man}.gz
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/man
                       COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                               ${KIVO_HELP2MAN} --no-info --no-discard-stderr --section=1 --name=${summary}
                               --include=${pkg}/KiVoGUI.h2m --output=${man} $<TARGET_FILE:${program}>
                       COMMAND ${KIVO_GZIP} -9nf ${man}
                       DEPENDS ${program} ${pkg}/KiVoGUI.h2m VERBATIM)
    list(APPEND generated ${man}.gz)
    install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endwhile()
else()
  message(WARNING "help2man not found: the manual pages are not made")
endif()

add_custom_target(kivo_install_data ALL DEPENDS ${generated})

# The Debian package: scripts/package runs cpack on this build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KIVO_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KIVO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "front end for the kivo arcade emulator")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "KiVoGUI lists the games of the command-line arcade emulator kivo with their\n"
    "ROM status and screenshots, edits how each game runs (emulator options,\n"
    "renderer plug-ins, controller keys, combos, trainer cheats), audits the ROM\n"
    "sets and starts the emulator with the right command line.\n\n"
    "kivogui-cli offers the catalogue and launch operations without a window.")
# Debian files emulators and their front ends under otherosfs ("games" is for /usr/games).
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KIVO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

include(CPack)
