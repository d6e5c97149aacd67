# `make install`: the program in bin/, the game folder in share/mozaika/, a desktop entry, the icon in
# the hicolor theme, the AppStream metainfo and the manual page. The program finds its game folder as
# ../share/mozaika beside its own folder, so the two destinations are fixed below the prefix
# (CMAKE_INSTALL_PREFIX or `cmake --install --prefix`); DESTDIR is honoured. The Debian package moves
# both to Debian's places for games (cmake/deb.cmake). Every installed file is listed in install_manifest.txt, which `make uninstall` reads.
include(${CMAKE_CURRENT_LIST_DIR}/icons.cmake)

set(install_game_dir ${MOZAIKA_GAME_DIR})
if(NOT install_game_dir)
  set(install_game_dir ${CMAKE_BINARY_DIR}/game)
endif()

# Every hicolor size is made by the normal build, so installing needs no tool.
add_custom_target(mozaika_icons ALL)
foreach(size ${MOZAIKA_ICON_SIZES})
  mozaika_icon_png(${size} png)
  if(png)
    add_dependencies(mozaika_icons mozaika_icon_${size})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endif()
endforeach()

install(TARGETS mozaika RUNTIME DESTINATION bin)
# The game folder is made by `make packs`; installing without it would give a game that cannot start.
install(CODE "
  if(NOT IS_DIRECTORY \"${install_game_dir}/DATA\")
    message(FATAL_ERROR \"No built game folder at ${install_game_dir} (run make packs first)\")
  endif()")
install(DIRECTORY ${install_game_dir}/ DESTINATION share/mozaika)
install(FILES ${MOZAIKA_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../assets/desktop/mozaika.desktop DESTINATION share/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../assets/metainfo/io.github.mozaika.Mozaika.metainfo.xml
  DESTINATION share/metainfo)

# The manual page, gzip-compressed as Debian keeps them; -n leaves the name and time out, so every build
# makes the same bytes.
set(man_page ${CMAKE_BINARY_DIR}/man/mozaika.6)
add_custom_command(OUTPUT ${man_page}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/../man/mozaika.6 ${man_page}
  COMMAND gzip -9nf ${man_page}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../man/mozaika.6
  COMMENT "Manual page" VERBATIM)
add_custom_target(mozaika_man ALL DEPENDS ${man_page}.gz)
install(FILES ${man_page}.gz DESTINATION share/man/man6)

# Removes what the last installation put in place (its manifest), and the folders left empty below share/mozaika.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
  VERBATIM)

# `make deb`: the Debian package of this build.
include(${CMAKE_CURRENT_LIST_DIR}/deb.cmake)
