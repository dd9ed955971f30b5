# What the Debian package adds to the install, run by "cmake --install" in a
# tree configured with ZELKORA_DEBIAN_PACKAGE (scripts/package.sh makes one):
# the program stripped as Debian strips programs, without the .comment and
# .note sections, and the Debian changelog, compressed. Set by
# cmake/package.cmake: ZELKORA_BINARY_DIR, ZELKORA_STRIP, ZELKORA_PROGRAM and
# ZELKORA_DOCDIR (relative to the prefix, or absolute).

foreach(path PROGRAM DOCDIR)
  if(IS_ABSOLUTE "${ZELKORA_${path}}")
    set(full_${path} "${ZELKORA_${path}}")
  else()
    set(full_${path} "${CMAKE_INSTALL_PREFIX}/${ZELKORA_${path}}")
  endif()
endforeach()

execute_process(COMMAND "${ZELKORA_STRIP}" --remove-section=.comment --remove-section=.note
                        "$ENV{DESTDIR}${full_PROGRAM}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${ZELKORA_STRIP} could not strip $ENV{DESTDIR}${full_PROGRAM}")
endif()

string(RANDOM LENGTH 12 tag)
set(stage "${ZELKORA_BINARY_DIR}/changelog-${tag}")
file(MAKE_DIRECTORY "${stage}")
execute_process(COMMAND gzip -9nc "${ZELKORA_BINARY_DIR}/debian/changelog"
                OUTPUT_FILE "${stage}/changelog.gz" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the changelog")
endif()
file(INSTALL DESTINATION "${full_DOCDIR}" TYPE FILE FILES "${stage}/changelog.gz")
file(REMOVE_RECURSE "${stage}")
