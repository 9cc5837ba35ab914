# Writes a compiled catalog (MO) as a C++ array, OUT, named NAME: a Windows program's own copy.
file(READ ${MO} bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
file(WRITE ${OUT} "// Made from a compiled catalog by po/embed_catalog.cmake.\n#include <cstddef>\n\n"
     "extern const unsigned char ${NAME}[];\nextern const std::size_t ${NAME}Size;\n"
     "const unsigned char ${NAME}[] = {${bytes}0};\nconst std::size_t ${NAME}Size = ${size};\n")
