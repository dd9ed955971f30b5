# What "cmake --install" puts where, under CMAKE_INSTALL_PREFIX.

# Debian keeps games in /usr/games; under any other prefix the program goes
# with the other programs.
if(NOT DEFINED ZELKORA_INSTALL_BINDIR)
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(ZELKORA_INSTALL_BINDIR games)
  else()
    set(ZELKORA_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  endif()
endif()

install(TARGETS zelkora RUNTIME DESTINATION ${ZELKORA_INSTALL_BINDIR})
# The manual page names the release and where the README and the example
# are. The page the tests read is written now, for the configured prefix;
# the installed one when it is installed, for the prefix given then
# ("cmake --install --prefix DIR" too).
include(cmake/manual_page.cmake)
zelkora_write_manual_page(${PROJECT_SOURCE_DIR}/docs/zelkora.6.in ${PROJECT_BINARY_DIR}/zelkora.6
                          ${CMAKE_INSTALL_FULL_DOCDIR} ${PROJECT_VERSION})
install(CODE "
  set(ZELKORA_SOURCE_DIR [[${PROJECT_SOURCE_DIR}]])
  set(ZELKORA_BINARY_DIR [[${PROJECT_BINARY_DIR}]])
  set(ZELKORA_VERSION [[${PROJECT_VERSION}]])
  set(ZELKORA_DOCDIR [[${CMAKE_INSTALL_DOCDIR}]])
  set(ZELKORA_MANDIR [[${CMAKE_INSTALL_MANDIR}]])
  set(ZELKORA_COMPRESS_MANUAL_PAGE [[${ZELKORA_DEBIAN_PACKAGE}]])
  include([[${PROJECT_SOURCE_DIR}/cmake/install_manual_page.cmake]])")
install(FILES data/zelkora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/zelkora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The licence goes with every copy: the copyright file, in Debian's
# machine-readable form, names the project's own and those of the fonts.
install(FILES README.md docs/how-to-play.md docs/how-to-play.ja.md docs/terminal.md
        docs/records.md data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES examples/sample.chd DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The translations (po/*.po) are built into the program: nothing to install.
