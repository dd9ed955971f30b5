# The manual page for a given folder of the installed documentation; used
# when the build is configured (the page the tests read) and when the page is
# installed (cmake/install_manual_page.cmake), with the prefix of that install.

# Writes the page from TEMPLATE to OUTPUT, naming DOCDIR (absolute) as the
# folder of the documentation.
function(zelkora_write_manual_page template output docdir version)
  cmake_path(SET docdir NORMALIZE "${docdir}")
  string(REGEX REPLACE "(.)/$" "\\1" docdir "${docdir}")
  # As roff reads it: a backslash is \e, a dash \- (so it is no hyphen) and
  # a double quote \(dq, inside the quotes the template puts around it.
  string(REPLACE "\\" "\\e" docdir "${docdir}")
  string(REPLACE "-" "\\-" docdir "${docdir}")
  string(REPLACE "\"" "\\(dq" docdir "${docdir}")
  set(ZELKORA_MANUAL_DOCDIR "${docdir}")
  set(PROJECT_VERSION "${version}")
  configure_file("${template}" "${output}" @ONLY)
endfunction()
