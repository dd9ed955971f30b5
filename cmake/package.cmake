# The Debian package, made by "cpack -G DEB" in a tree configured with the
# prefix /usr (scripts/package.sh does both).

set(CPACK_PACKAGE_NAME zelkora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zelkora maintainers <zelkora@localhost>"
    CACHE STRING "The maintainer named in the package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ゼルコラ, a turn-based racing card game")
set(CPACK_PACKAGE_DESCRIPTION
    "Up to three players, each a human or a computer character, play speed cards to\n\
stop as near to the goal as they can when the last turn ends, without passing\n\
it; targets and lasers come in the later games. A faithful re-creation of the\n\
1990s PC-9801 game Piriraka Zelkora 0.59O, with its Japanese texts, rules,\n\
game log and character files, played in a terminal or a window of its own.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; what it only
# opens at run time (the fonts of the composed picture and FreeType, which
# reads them, SDL2 for the window) is listed here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(ZELKORA_RUNTIME_PACKAGES xfonts-shinonome unifont libfreetype6 libsdl2-2.0-0)
list(JOIN ZELKORA_RUNTIME_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

set(CPACK_GENERATOR DEB)
include(CPack)
