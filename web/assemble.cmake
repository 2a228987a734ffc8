# SPDX-License-Identifier: MIT
# Copyright (c) 2026 The Kelvado developers

# cmake -DTEMPLATE= -DSTYLE= -DLIBRARY= -DSCRIPT= -DCHECK_SCRIPT= -DOUT= -DLIMIT=BYTES -P assemble.cmake
# The page's template with its style and its scripts put in place: one file.
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
file(READ ${LIBRARY} library)
file(READ ${SCRIPT} script)
file(READ ${CHECK_SCRIPT} check_script)
# Inside <script> the HTML parser ends the element at the first "</script".
foreach(part library script check_script)
  string(TOLOWER "${${part}}" lowered)
  string(FIND "${lowered}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${part} holds \"</script\", which would end its element early")
  endif()
endforeach()
# Placeholders are replaced one by one, the largest part last, so that no part
# is searched for another's placeholder.
string(REPLACE "@KELVADO_STYLE@" "${style}" page "${page}")
string(REPLACE "@KELVADO_CHECK_SCRIPT@" "${check_script}" page "${page}")
string(REPLACE "@KELVADO_SCRIPT@" "${script}" page "${page}")
string(REPLACE "@KELVADO_LIBRARY@" "${library}" page "${page}")
file(WRITE ${OUT}.part "${page}")
file(SIZE ${OUT}.part size)
if(size GREATER LIMIT)
  file(REMOVE ${OUT}.part)
  message(FATAL_ERROR "The page is ${size} bytes, more than the allowed ${LIMIT}")
endif()
file(RENAME ${OUT}.part ${OUT})
message(STATUS "The page is ${size} bytes")
