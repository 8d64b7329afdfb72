# cmake -DDECLARATIONS=<preprocessed header> -DOUTPUT=<version script> -P MakeVersionScript.cmake
#
# Writes the library's version script: every function declared with TORVI_API (the
# name just before the first "(" after the attribute) is global, everything else local.
file(READ ${DECLARATIONS} text)
string(REGEX MATCHALL "visibility\\(\"default\"\\)\\)\\)[^(]*\\(" declarations "${text}")
set(names)
foreach(declaration IN LISTS declarations)
  string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*\\($" name "${declaration}")
  string(REGEX REPLACE "[ \t\r\n]*\\($" "" name "${name}")
  if(name)
    list(APPEND names "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "no TORVI_API declaration found in ${DECLARATIONS}")
endif()
list(SORT names)
list(JOIN names ";\n    " globals)
file(WRITE ${OUTPUT} "/* Made at build time from the public headers: their C names and nothing else. */
{
  global:
    ${globals};
  local:
    *;
};
")
