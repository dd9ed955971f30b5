# Copies the page's own files from SOURCE (web/) and DATA (data/) into PAGE,
# beside the built zelkora.js (and zelkora.wasm). For a page served by a web
# server (KIND served) it writes the service worker (sw.js) with the list of
# the page's files and a version made from all of them, so that a new build
# replaces what a browser keeps; a page opened as a local file (KIND file) has
# neither a service worker nor a manifest, and its code is in its script.
file(GLOB files RELATIVE ${SOURCE} ${SOURCE}/*)
list(REMOVE_ITEM files sw.js)
if(KIND STREQUAL file)
  list(REMOVE_ITEM files manifest.webmanifest)
endif()
foreach(f IN LISTS files)
  configure_file(${SOURCE}/${f} ${PAGE}/${f} COPYONLY)
endforeach()
# The game's icon, and the licences of what the page holds (the glyphs of the
# Shinonome fonts and GNU Unifont among them).
configure_file(${DATA}/zelkora.svg ${PAGE}/icon.svg COPYONLY)
configure_file(${DATA}/copyright ${PAGE}/copyright.txt COPYONLY)
if(KIND STREQUAL file)
  file(READ ${PAGE}/index.html page)
  string(REPLACE " data-wasm=\"zelkora.wasm\"" "" page "${page}")
  string(REPLACE "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n" "" page "${page}")
  file(WRITE ${PAGE}/index.html "${page}")
  file(WRITE ${STAMP} "${KIND}\n")
  return()
endif()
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
