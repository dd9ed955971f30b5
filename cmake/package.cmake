# The Debian package, made by "cpack -G DEB" in a tree configured with the
# prefix /usr, ZELKORA_DEBIAN_PACKAGE and ZELKORA_MAINTAINER; scripts/package.sh
# configures one with Debian's build flags and packs it.

set(ZELKORA_MAINTAINER "" CACHE STRING
    "The maintainer named in the Debian package, \"Full Name <address>\"")

set(CPACK_PACKAGE_NAME zelkora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZELKORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELKORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ゼルコラ, a turn-based racing card game")
set(CPACK_PACKAGE_DESCRIPTION
    "Up to three players, each a human or a computer character, play speed cards to\n\
stop as near to the goal as they can when the last turn ends, without passing\n\
it; targets and lasers come in the later games. A faithful re-creation of the\n\
1990s PC-9801 game Piriraka Zelkora 0.59O, with its Japanese texts, rules,\n\
game log and character files, played in a terminal or a window of its own.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# The program is stripped by the install itself (cmake/debian_install.cmake).
set(CPACK_STRIP_FILES OFF)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; what it only
# opens at run time is listed here: FreeType, which reads the fonts of the
# composed picture, and SDL2 for the window. The fonts themselves are
# recommended: without them the picture shows boxes and the game says which
# font is missing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(ZELKORA_RUNTIME_PACKAGES libfreetype6 libsdl2-2.0-0)
set(ZELKORA_RECOMMENDED_PACKAGES xfonts-shinonome unifont)
list(JOIN ZELKORA_RUNTIME_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN ZELKORA_RECOMMENDED_PACKAGES ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)

if(ZELKORA_DEBIAN_PACKAGE)
  if(NOT ZELKORA_MAINTAINER MATCHES "^[^<>]*[^<> ] <[^<>@ ]+@[^<>@ ]+>$")
    message(FATAL_ERROR "ZELKORA_DEBIAN_PACKAGE needs ZELKORA_MAINTAINER as \"Full Name <address>\"; "
                        "scripts/package.sh takes it from DEBFULLNAME and DEBEMAIL")
  endif()
  configure_file(data/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
  install(CODE "
    set(ZELKORA_BINARY_DIR [[${PROJECT_BINARY_DIR}]])
    set(ZELKORA_STRIP [[${CMAKE_STRIP}]])
    set(ZELKORA_PROGRAM [[${ZELKORA_INSTALL_BINDIR}/zelkora]])
    set(ZELKORA_DOCDIR [[${CMAKE_INSTALL_DOCDIR}]])
    include([[${PROJECT_SOURCE_DIR}/cmake/debian_install.cmake]])")
endif()

set(CPACK_GENERATOR DEB)
include(CPack)
