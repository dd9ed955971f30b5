# Copies the page's own files from SOURCE (web/) and DATA (data/) into PAGE, beside the built
# zelkora.js and zelkora.wasm, and writes the service worker (sw.js) with the
# list of the page's files and a version made from all of them, so that a
# new build replaces what a browser keeps.
file(GLOB files RELATIVE ${SOURCE} ${SOURCE}/*)
list(REMOVE_ITEM files sw.js)
foreach(f IN LISTS files)
  configure_file(${SOURCE}/${f} ${PAGE}/${f} COPYONLY)
endforeach()
# The game's icon, and the licences of what the page holds (the glyphs of the
# Shinonome fonts and GNU Unifont among them).
configure_file(${DATA}/zelkora.svg ${PAGE}/icon.svg COPYONLY)
configure_file(${DATA}/copyright ${PAGE}/copyright.txt COPYONLY)
list(APPEND files icon.svg copyright.txt zelkora.js zelkora.wasm)
list(SORT files)
set(digests "")
set(list "'./'")
foreach(f IN LISTS files)
  file(MD5 ${PAGE}/${f} digest)
  string(APPEND digests ${digest})
  string(APPEND list ", './${f}'")
endforeach()
string(MD5 version "${RELEASE}${digests}")
string(SUBSTRING ${version} 0 12 version)
set(ZELKORA_PAGE_VERSION ${version})
set(ZELKORA_PAGE_FILES ${list})
configure_file(${SOURCE}/sw.js ${PAGE}/sw.js @ONLY)
file(WRITE ${STAMP} "${version}\n")
