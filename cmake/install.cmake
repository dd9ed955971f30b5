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
# The manual page names the release and where the example is installed.
configure_file(docs/zelkora.6.in ${PROJECT_BINARY_DIR}/zelkora.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zelkora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/zelkora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/zelkora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md docs/how-to-play.md docs/how-to-play.ja.md docs/terminal.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES examples/sample.chd DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The translations (po/*.po) are built into the program: nothing to install.
