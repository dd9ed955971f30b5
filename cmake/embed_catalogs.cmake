# Writes OUTPUT, a C++ source holding every PO file of PO_DIR, each named for
# its language (en.po is "en").
file(GLOB CATALOGS "${PO_DIR}/*.po")
list(SORT CATALOGS)
set(body "")
set(table "")
set(index 0)
foreach(po IN LISTS CATALOGS)
  get_filename_component(language "${po}" NAME_WE)
  file(READ "${po}" bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
  string(APPEND body "const char po${index}[] = {${bytes} 0};\n")
  string(APPEND table "    {\"${language}\", {po${index}, sizeof po${index} - 1}},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  set(table "    {\"\", {}},\n")
endif()
file(WRITE "${OUTPUT}.new" "// Generated from the catalogs in po/ by the build.
#include \"platform/text/catalog.h\"

namespace zelkora {
namespace {
${body}
const BuiltInPo files[] = {
${table}};
} // namespace

std::span<const BuiltInPo> builtInPoFiles() {
    return std::span<const BuiltInPo>(files, ${index});
}

} // namespace zelkora
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
