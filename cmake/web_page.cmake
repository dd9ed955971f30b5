# The page: the game built with emscripten into zelkora.js and zelkora.wasm,
# beside the page's own files of web/, in ZELKORA_PAGE_DIR (scripts/build-web.sh
# writes build/web/). Included by CMakeLists.txt when EMSCRIPTEN.

set(ZELKORA_PAGE_DIR ${PROJECT_BINARY_DIR}/page CACHE PATH "Where the page is written")
# Debian's emscripten runs node at the link with its JavaScript modules (acorn
# and the like) from Debian's node-* packages, which a node that is not
# Debian's own does not search.
set(ZELKORA_NODE_PATH /usr/share/nodejs CACHE PATH "Where Debian's node-acorn is")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ZELKORA_NODE_PATH})

# The game ends itself (quit, a fatal error, the keys of a replay) by an
# exception, which emscripten leaves out unless it is asked for.
target_compile_options(zelkora_core PUBLIC -sDISABLE_EXCEPTION_CATCHING=0)

set(ZELKORA_GLYPH_SOURCE ${PROJECT_BINARY_DIR}/generated/glyph_data.cpp)
add_custom_command(
  OUTPUT ${ZELKORA_GLYPH_SOURCE}
  COMMAND make_glyph_data ${ZELKORA_GLYPH_SOURCE}
  DEPENDS make_glyph_data
  VERBATIM)

# - A page of its own (web/index.html) loads zelkora.js, which runs only in a
#   browser.
# - The game's waits for a key are blocking calls: ASYNCIFY lets each give
#   the browser back its thread and resume when a key comes
#   (docs/architecture.md says why this and not a worker).
# - The game's folder is IndexedDB (IDBFS), mounted by the page; a file the
#   game makes sure on the disk (the log's close, once a turn) is written
#   there before the game goes on.
set(ZELKORA_PAGE_LINK_OPTIONS
  -sENVIRONMENT=web -sDISABLE_EXCEPTION_CATCHING=0
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16MB -sTOTAL_STACK=1MB
  -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency)

# Two pages: ZELKORA_PAGE_DIR for a web server, with the code in zelkora.wasm
# beside the script and a service worker; and ZELKORA_FILE_PAGE_DIR, to be
# opened as a local file, with the code inside zelkora.js (a browser loads no
# other file into a page opened from the disk).
set(ZELKORA_FILE_PAGE_DIR ${ZELKORA_PAGE_DIR}-file CACHE PATH
    "Where the page to open as a local file is written")
foreach(kind served file)
  if(kind STREQUAL served)
    set(target zelkora_page)
    set(folder ${ZELKORA_PAGE_DIR})
    set(single "")
  else()
    set(target zelkora_file_page)
    set(folder ${ZELKORA_FILE_PAGE_DIR})
    set(single -sSINGLE_FILE=1)
  endif()
  add_executable(${target} src/program/web_main.cpp ${ZELKORA_GLYPH_SOURCE})
  target_link_libraries(${target} PRIVATE zelkora_core)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME zelkora SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${folder})
  target_link_options(${target} PRIVATE ${ZELKORA_PAGE_LINK_OPTIONS} ${single})

  # The page's own files; the served page's service worker lists every file
  # of the page under a name that changes with any of them.
  file(GLOB ZELKORA_PAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
  set(stamp ${PROJECT_BINARY_DIR}/${kind}_page_files.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/web -DDATA=${PROJECT_SOURCE_DIR}/data
            -DPAGE=${folder} -DKIND=${kind} -DSTAMP=${stamp} -DRELEASE=${PROJECT_VERSION}
            -P ${PROJECT_SOURCE_DIR}/cmake/write_page_files.cmake
    DEPENDS ${target} ${ZELKORA_PAGE_FILES} ${PROJECT_SOURCE_DIR}/data/zelkora.svg
            ${PROJECT_SOURCE_DIR}/data/copyright ${PROJECT_SOURCE_DIR}/cmake/write_page_files.cmake
    VERBATIM)
  add_custom_target(${kind}_page ALL DEPENDS ${stamp})
endforeach()

# The number texts of the log as the page's build prints them, run by node
# for the page's tests (tests/web/number_texts.test.mjs).
add_executable(zelkora_number_texts tests/web/number_texts.cpp)
target_link_libraries(zelkora_number_texts PRIVATE zelkora_core)
set_target_properties(zelkora_number_texts PROPERTIES SUFFIX .js)
target_link_options(zelkora_number_texts PRIVATE -sENVIRONMENT=node -sDISABLE_EXCEPTION_CATCHING=0
                    -sALLOW_MEMORY_GROWTH=1)
