# The target `deb`: a Debian package of this build (scripts/deb/build-deb.sh), written into the build folder
# as mozaika_<version>_<arch>.deb. It packs what the install rules install, so the program, the icons and
# the manual page are built first; the game folder comes from `make packs`.
add_custom_target(deb
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/deb/build-deb.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
    ${PROJECT_VERSION} ${CMAKE_BINARY_DIR}
  COMMENT "Debian package" USES_TERMINAL VERBATIM)
add_dependencies(deb mozaika mozaika_icons mozaika_man)
