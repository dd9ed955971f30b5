# Installs the manual page, run by "cmake --install" (and by CPack): the page
# names the documentation under the prefix of this install, whatever the
# prefix the build was configured with. Set by cmake/install.cmake:
# ZELKORA_SOURCE_DIR, ZELKORA_BINARY_DIR, ZELKORA_VERSION, ZELKORA_DOCDIR and
# ZELKORA_MANDIR (relative to the prefix, or absolute), and
# ZELKORA_COMPRESS_MANUAL_PAGE (gzip -9n, as Debian ships manual pages).
include("${ZELKORA_SOURCE_DIR}/cmake/manual_page.cmake")

foreach(dir DOCDIR MANDIR)
  if(IS_ABSOLUTE "${ZELKORA_${dir}}")
    set(full_${dir} "${ZELKORA_${dir}}")
  else()
    set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${ZELKORA_${dir}}")
  endif()
endforeach()

# A folder of its own for each install, so that two at once do not meet.
string(RANDOM LENGTH 12 tag)
set(stage "${ZELKORA_BINARY_DIR}/manual-page-${tag}")
zelkora_write_manual_page("${ZELKORA_SOURCE_DIR}/docs/zelkora.6.in" "${stage}/zelkora.6"
                          "${full_DOCDIR}" "${ZELKORA_VERSION}")
set(page "${stage}/zelkora.6")
if(ZELKORA_COMPRESS_MANUAL_PAGE)
  execute_process(COMMAND gzip -9n "${page}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress the manual page")
  endif()
  set(page "${page}.gz")
endif()
file(INSTALL DESTINATION "${full_MANDIR}/man6" TYPE FILE FILES "${page}")
file(REMOVE_RECURSE "${stage}")
